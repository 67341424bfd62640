#pragma once
// The lines of a document file that a save would not write again: what the
// reading of a damaged file could place nowhere in the document (a line left
// over in a block, a tag turned into text...), and what a save writes in
// another form (a number "8600" written "8600.00"). Nothing here knows the
// document: it compares the text read with the text a save would write.
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

// The lines of a text, cut at every line end: CR LF, LF alone, CR alone. A
// line end at the very end opens no further line; the empty text has none.
QStringList LignesDuTexte(QStringView texte);

struct TLigneNonPlacee
{
    qsizetype numero = 0; // in the text read, counted from 1
    QString texte;
};

// The lines of lu that ecrit does not hold, in the order of lu. Counted as a
// multiset: a line that lu holds twice must be in ecrit twice. Lines are
// compared whole and exactly (blanks and case count); their line ends do not.
// A line for which regeneree (when set) answers true is one the writer makes
// anew whatever the file held (a tag, a blank line...) and is not counted;
// it is asked once for each line of lu, in order, with the line's index in
// lu, from 0. With cle, a line that ecrit does not hold as it stands is
// looked for again among the lines of ecrit left over, by its key (lines
// of equal keys are one line: "8600" and "8600.00" as numbers).
QList<TLigneNonPlacee> LignesNonPlacees(QStringView lu, QStringView ecrit,
                                        const std::function<bool(qsizetype index, QStringView ligne)> &regeneree = {},
                                        const std::function<QString(QStringView ligne)> &cle = {});
