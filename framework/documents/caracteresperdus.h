#pragma once
// The characters of a document that its file cannot hold. The file is
// written in Windows-1252, where each of them becomes "?". Before a save the
// user learns which are lost and where they stand, and decides; once the
// user accepts, the document's texts are made what the file holds, so that
// the window shows the file as it is and the document counts as saved.
#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

class TFichPb;

// One place of the document whose text the file cannot hold.
struct TPerteCaracteres
{
    QString endroit;    // "le mémo", "le calcul « bourdon »"...
    QString caracteres; // each once, in order
};

// The places of the document that hold such characters, in the order of
// the file: the header (its properties, its comment), the memo, the general
// data, each calculation (its tab name and its data) by its tab name.
QList<TPerteCaracteres> CaracteresPerdus(TFichPb &doc);

// The tab names of the calculations, in tab order, as the file will hold
// them: each in Windows-1252, "?" for what it cannot hold. A name that
// would so become one name with another (CleNomOnglet: the tabs, and the
// file once read again, could not tell them apart) is kept apart by a
// number, the first that makes a name of its own: "X?(2)", "X?(3)"... A name
// the file holds as it is never changes, and a name whose conversion is
// free keeps it.
QStringList NomsCommeEcrits(const QStringList &noms);

// The tab names of the document's calculations, in tab order.
QStringList NomsDesCalculs(TFichPb &doc);

// The question asked before such a save: the characters, each once, then
// where they stand; then, for names of calculations that would become one
// name (noms: NomsDesCalculs), which are kept apart and under what name
// (NomsCommeEcrits); then whether to save all the same. Every list is cut
// short with "…" so that the box fits on the screen whatever the document
// holds; a character that cannot be seen (a control, a mark or a blank) is
// written as its code.
QString QuestionCaracteresPerdus(const QList<TPerteCaracteres> &pertes, const QStringList &noms = {});

// Makes every text of the document what its file will hold, the tab names
// kept apart (NomsCommeEcrits), and keeps what it replaced, so that a write
// that fails can put the document back as it was. The tab names are changed
// in the calculations only: the holder of the tabs shows them anew itself.
class TTextesCommeEcrits
{
public:
    explicit TTextesCommeEcrits(TFichPb &doc);
    // The texts as they were before, the document's CRC with them.
    void Retablir();
    // A calculation got another tab name.
    bool NomsChanges() const { return m_nomsChanges; }

private:
    struct Calcul
    {
        int index;
        QString nom;        // the tab name before, when it changed
        QString texte;      // the text form before, when it changed
        QString horsCalcul; // the notes kept after the data, when they changed
        bool nomChange = false, texteChange = false, illisible = false, horsCalculChange = false;
    };

    TFichPb &m_doc;
    bool m_entreesChangees = false;
    QStringList m_entrees;
    bool m_memoChange = false;
    QString m_memo;
    bool m_globChangees = false;
    QString m_glob;
    std::vector<Calcul> m_calculs;
    bool m_nomsChanges = false;
};
