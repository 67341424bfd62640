#pragma once
// The languages of the calculation notes: the file "textesndc.txt" beside
// the executable lists them, then gives numbered texts in each of them.
// This file holds the reading of that file and the current language, with
// no widget; the choice dialog is in framework/dialogues/selectionlangue.h.
//
// File layout (lines trimmed; ";;" starts a comment up to the end of line):
//   - the language names, one per line, ended by the first blank line
//     (a line holding only a comment is skipped and does not end the list);
//   - then entries until the end: a line holding the text number (1 or
//     more), then exactly one line per language, in the order of the list,
//     of the form ">" text "<"; in a text "_" stands for a TAB.
#include <QString>
#include <QStringList>

// Text numbers above this make the file unreadable: the texts are kept in
// an array indexed by number, and a number of two thousand million would
// have it exhaust memory at start-up.
inline constexpr int NumeroTexteMaxNdC = 99999;

// What the file gives, and the current language.
struct TextesNdC
{
    // The language names in lower case, joined by CR LF, in file order.
    QString Langues;
    int NbLangues = 0;
    // Index from 0 of the current language in Langues.
    int LangueIdx = 0;
    // For each text number, the texts of all languages, each followed by
    // CR LF, with every "_" replaced by a TAB; empty where no entry is.
    QStringList Textes;
};

// Reads the content of the file into etat: its texts, its languages and
// LangueIdx 0 are replaced. False when an entry is unreadable (a bad or
// out-of-range number, a missing line, a line without its ">" and "<"
// marks); what was read before the fault stays in etat.
bool LireTextesNdC(const QString &contenu, TextesNdC &etat);

// Index of the line of langues equal to nom in lower case; 0 when none is.
int IndiceLangue(const QString &langues, const QString &nom);

// The name of the current language; "erreur" when there is none.
QString LangueCourante(const TextesNdC &etat);

// ---- The program's own state -------------------------------------------------
// The program keeps one TextesNdC, empty at start; every start begins with
// the first language (the choice is not stored).
const TextesNdC &EtatTextesNdC();

// The file read: RepertoireAppli() + "textesndc.txt", unless another path
// was given (tests, or another installation layout); an empty path gives
// the default back.
QString FichierTextesNdC();
void DefinirFichierTextesNdC(const QString &chemin);

// Reads the file into the program's state; true on success. A missing or
// empty file leaves the state as it was; with messages, a box centred on the
// screen says "pas trouvé le fichier des textes de NdC : " + path. A file
// that cannot be read, or is unreadable from some entry on, gives "fichier
// des textes de NdC illisible : " + path; the languages read stay known.
// The main window calls it at start without messages and hides its
// "Langue" menu when it gives false.
bool ChargerTextesNdC(bool messages);

// Makes nom the current language (compared in lower case; the first
// language when nom is none of them). Reads the file first, with messages,
// when no text is loaded yet.
void SetLangue(const QString &nom);

// The name of the program's current language; "erreur" when there is none.
// The main window shows it in the caption "Langue (" + name + ")".
QString LangueCourante();

// Empties the program's state, as at start (tests).
void ViderTextesNdC();
