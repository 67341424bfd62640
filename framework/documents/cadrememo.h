#pragma once
// The memo's block in the document file. The files written before kept no
// mark of a memo's blanks and line breaks at either end, and had their memo
// trimmed when read, as they still have; a memo that holds such blanks is
// now framed with a tag of its own so that it comes back as typed. Every
// other memo is framed as EncadrerDelim frames any value, byte for byte.
#include <QString>

// The memo framed as a delimited block in block layout: with the first tag
// its text does not hold, or, when it begins or ends with blanks or control
// characters, with the second one.
QString EncadrerMemo(const QString &memo);

// The tag that marks a memo kept whole: a memo read from a block of that
// tag is taken as it stands, from any other block trimmed.
QString BaliseMemoEntier(const QString &memo);
