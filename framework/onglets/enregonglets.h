#pragma once
// The texts of the data tab strip's undo records and the tab orders that its
// paste commands build. A record's text (urData) starts with a letter that
// names the command, its fields separated by #3; objects are named by their
// live identities in decimal, lists of them joined by single spaces:
//   "A" pos #3 id                 a tab added at pos (0: appended at the end)
//   "S" ix #3 id #3 ix #3 id ...  tabs deleted, by increasing former index
//   "R" new name #3 old name #3 id
//   "C" before #3 after           a copy pasted: every tab's object, before and after
//   "X" before #3 after           a cut pasted (or tabs dragged)
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

using TIdentites = QList<uint64_t>;

constexpr QChar SepEnregOnglets = QChar(u'\x03');

// Identities in decimal joined by single spaces, and back (what does not read
// as a number is skipped).
QString TexteIdentites(const TIdentites &ids);
TIdentites LireIdentites(const QString &texte);

// A tab's name as the strip can hold it: made one line as a one-line text
// is (TexteSurUneLigne, a TAB too becoming a space: a line break or a
// separator inside a name would cut the strip's texts and the document),
// then its blanks and control characters removed at both ends.
QString NettoyerNomOnglet(const QString &nom);

// The name that the undo list shows for a record of that letter; empty for an
// unknown letter.
QString NomEnregOnglets(QChar lettre);

struct TEnregOnglets
{
    QChar lettre;
    int pos = 0;                             // A
    uint64_t id = 0;                         // A, R
    QList<std::pair<int, uint64_t>> onglets; // S: (former index, object)
    QString nouveauNom, ancienNom;           // R
    TIdentites avant, apres;                 // C, X
};

QString EnregAjout(int pos, uint64_t id);
QString EnregSuppression(const QList<std::pair<int, uint64_t>> &onglets);
QString EnregRenommage(const QString &nouveauNom, const QString &ancienNom, uint64_t id);
QString EnregCollage(QChar lettre, const TIdentites &avant, const TIdentites &apres);

// Reads a record; false for an empty text or an unknown letter.
bool LireEnregOnglets(const QString &urData, TEnregOnglets &e);

// The order of the tabs after a cut is pasted after the tab holding cible:
// the cut objects leave their places and arrive, in clipboard order, right
// after cible (when cible is cut itself, the group takes its place). Objects
// of the clipboard that hold no tab are ignored; when no tab holds cible the
// order stays as it is.
TIdentites OrdreCouperColler(const TIdentites &onglets, const TIdentites &coupes, uint64_t cible);
