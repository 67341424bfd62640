#pragma once
// What the saves of a damaged document kept of the file's lines: each line
// of the file is in the document last saved or in a file kept beside it,
// counted with its multiplicity, whatever the damage and however the
// program read it.
#include "common/lignesdocument.h"

#include "framework/documents/lignesnonplacees.h"
#include "utility/ansi.h"
#include "utility/fileheader.h"
#include "utility/textes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>

// The text of a document file as an editor shows it: UTF-8 when its bytes
// are valid UTF-8 holding a character beyond ASCII (a file an editor
// converted), else Windows-1252 (every file the program writes).
inline QString TexteDuFichier(const QByteArray &octets)
{
    const bool ascii = std::all_of(octets.begin(), octets.end(), [](char c) { return (c & 0x80) == 0; });
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString texte = utf8.decode(octets);
        if (!utf8.hasError())
            return texte;
    }
    return AnsiVersTexte(octets);
}

// The lines of a document file, a closing tag glued to a value's last line
// put apart, cut at every line end (CR LF, LF alone, CR alone).
inline QStringList LignesDuFichier(const QByteArray &octets)
{
    return LignesDuTexte(BalisesAPart(TexteDuFichier(octets)));
}

// Lines held somewhere (the saved document, the files kept beside it), each
// as often as it stands there: a line of the damaged file is held when one
// of them is left to take.
class LignesTenues
{
public:
    void Ajouter(const QStringList &lignes)
    {
        for (const QString &l : lignes)
            ++m_nombres[l];
    }
    bool Prendre(const QString &l)
    {
        const auto it = m_nombres.find(l);
        if (it == m_nombres.end() || it.value() == 0)
            return false;
        --it.value();
        return true;
    }

private:
    QHash<QString, int> m_nombres;
};

// A line of six inputs with its yoke mass (its second value) as the text
// form writes the one typed; empty for a line of fewer values.
inline QString AvecJoug(const QString &ligne, double joug)
{
    QStringList mots = ligne.split(u' ');
    if (mots.size() < 2)
        return {};
    mots[1] = QString::number(joug, 'f', 2);
    return mots.join(u' ');
}

// The lines of the damaged file that neither the document saved last nor
// any kept file holds, each as "ligne n : texte" (n counted from 1 in the
// file), in the order of the file. A line the file holds twice must be
// there twice, in one place or the other. What every save makes anew is
// not counted: blank lines, block tags, the header's signature and the
// file's version line (the first line equal to versionLue; none when it is
// empty). The line of inputs of the calculation the user edited counts as
// held when the saved document holds it with only its yoke mass changed to
// the one typed last (jougTape): nothing else of that line may go.
inline QStringList LignesPerdues(const QByteArray &abime, const QString &versionLue, const QByteArray &enregistre,
                                 const QList<QByteArray> &conserves, double jougTape)
{
    LignesTenues tenues;
    tenues.Ajouter(LignesDuFichier(enregistre));
    for (const QByteArray &c : conserves)
        tenues.Ajouter(LignesDuFichier(c));
    bool versionVue = versionLue.isEmpty();
    bool editeeVue = false;
    QStringList perdues;
    const QStringList lignes = LignesDuFichier(abime);
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const QString &l = lignes[i];
        if (l.trimmed().isEmpty() || EstBaliseDelim(l) || l == TFileHeader::Signature)
            continue;
        if (!versionVue && l == versionLue) {
            versionVue = true;
            continue;
        }
        if (tenues.Prendre(l))
            continue;
        if (!editeeVue && !AvecJoug(l, jougTape).isEmpty() && tenues.Prendre(AvecJoug(l, jougTape))) {
            editeeVue = true;
            continue;
        }
        perdues << QStringLiteral("ligne %1 : %2").arg(i + 1).arg(l);
    }
    return perdues;
}
