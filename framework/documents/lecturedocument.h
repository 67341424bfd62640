#pragma once
// What the readers of a document file share: the version line, the texts
// their warnings quote, and the text of an exception they report.
#include <QString>
#include <QStringView>

#include <exception>

class LectureCorps;

// The version line this program writes, "5_1", with its CR LF.
QString LigneVersionEcrite();

// A line that reads as a version line: "5_1" or, in old files, "4".
bool EstLigneVersion(const QString &ligne);

// A whole decimal number (false when the field is missing or is not one; a
// number too large for an int is not one).
bool VersionEntiere(const QString &champ, int &v);

// A line that was meant as a block tag: a tag as EncadrerDelim writes them
// with at most two characters altered, added or removed (a letter, the
// accent, or the accent read as two characters). A name or a line of the
// memo between chevrons is no tag, nor is a line with text before its "<"
// or after its ">": that text is no damage of a tag.
bool RessembleABalise(const QString &ligne);

// A line that holds a tag as EncadrerDelim writes them with text beside it
// (typed before or after it, or a line end lost): avant gets the text
// before the tag as it stands, apres the text after it without the blanks
// next to the tag. False when the line holds no tag, or nothing but blanks
// beside it.
bool BaliseAvecTexte(const QString &ligne, QString &avant, QString &apres);

// A name or a line quoted in a message: its first line, at most n
// characters of it; a text cut short ends with "…". A damaged file may hold
// a whole calculation on what reads as its first line.
QString ExtraitCite(QStringView texte, qsizetype n = 40);

// What a warning says, after the part of the document it names, of lines
// that end otherwise than with CR LF: read as lines, saved with CR LF.
QString FinsDeLigneAutresLues();

// The French text of an exception caught while reading.
QString MessageDe(const std::exception &e);

// The layout of the body that follows a version line announcing an older
// one (vbase): 5 when blocks run on past the memo and the global data, 4
// when lines without blocks follow them, else vbase (an older layout's own
// lines, no block at its start, tell nothing). The reader is left where it
// stood.
int DispositionDuCorps(LectureCorps &corps, int vbase);
