#pragma once
// Column formats of listings: each line of a column list ("00 G70
// D30": a table number, then one token per column, an alignment letter G, C or
// D followed by a width in percent) becomes one format of the table
// TabColonnes. A format gives the HTML tables their column list and lays out a
// TAB-separated row as a fixed-width text line of 132 characters.
#include <QString>
#include <vector>

// One column of a text format.
struct ColonneFormat
{
    int largeurPc = 0; // width in percent, as written
    int premier = 0;   // first character position, counted from 1
    int dernier = 0;   // last character position
    QChar alignement;  // the token's first character, kept whatever it is
};

struct FormatColonnes
{
    int numeroTable = 0;
    QString texteColonnes; // the line after its table number, cut to 63 characters
    std::vector<ColonneFormat> colonnes;
    int NbColonnes() const { return static_cast<int>(colonnes.size()); }
};

inline constexpr int LargeurLigneListage = 132;

// Replaces the whole table with one format per non-empty line of specs.
void DefinirColonnesListage(const QString &specs);
// The format at that index, nullptr when the table is empty; an index outside
// a non-empty table raises EErrTbl "lecture hors tableau". The pointer is valid until
// the next DefinirColonnesListage.
const FormatColonnes *FormatColonnesIndex(int index);
int NbFormatsColonnes();
// The 132-character line of a TAB-separated row laid out by the format at
// IxCols; entete centres every cell (column headers).
QString FormaterLigneColonnes(const QString &texte, bool entete, int IxCols);
