#pragma once
// The text a user types or pastes, as the document keeps it, without any
// widget: what a multi-line box gives once its own separators are made
// CR LF.
#include <QString>

// The raw text of a multi-line box (its paragraphs parted by U+2029, its
// forced line breaks U+2028, as a text document keeps them) with each of
// those separators made CR LF. Every other character stays as it is: the
// no-break space (U+00A0), which French puts before « : ; ! ? » and inside
// guillemets, is a character of the text, never a space.
QString FinsDeLigneCRLF(const QString &brut);
