#pragma once
// The text a user types or pastes, as the document keeps it, without any
// widget: what a multi-line box gives once its own separators are made
// CR LF, and what a one-line text may hold.
#include <QString>

// The raw text of a multi-line box (its paragraphs parted by U+2029, its
// forced line breaks U+2028, as a text document keeps them) with each of
// those separators made CR LF. Every other character stays as it is: the
// no-break space (U+00A0), which French puts before « : ; ! ? » and inside
// guillemets, is a character of the text, never a space.
QString SeparateursEnCRLF(const QString &brut);

// A text put into a one-line text (a field, a property's value, a tab's
// name): each line break, CR LF, CR, LF, NEL (U+0085), U+2028 or U+2029,
// becomes one space, and every other control character is dropped; TAB stays
// when garderTabulation, else it becomes a space too. What such a field
// shows is then what its line in the file holds, and what reading the file
// gives back. Every other character stays as it is.
QString TexteSurUneLigne(const QString &texte, bool garderTabulation = true);
