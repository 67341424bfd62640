#pragma once
// The document the tests of damaged documents start from, built and saved
// by the program: a header with a comment and a property, a memo, and three
// calculations whose yokes differ, so that each line of inputs is its own.
// Then the ways its lines are damaged, as files are (by hand, by an editor,
// by a transfer), and the same document written in the older layouts the
// program reads.
#include "common/lignesdocument.h"

#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "framework/documents/fichpb.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

struct ClocheDuDocument
{
    const char *nom; // the tab's name and the bell's mark
    double joug;     // its yoke mass
};
inline const ClocheDuDocument ClochesDuDocument[] = {{"Cloche 1", 200.0}, {"<Bourdon>", 250.0}, {"Cloche 2", 300.0}};
inline const char *const MemoDuDocument = "<à compléter>\r\ndevis du fondeur";

// The sound document, written at chemin by the program itself.
inline void EcrireDocumentSain(const QString &chemin)
{
    using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    TFichPb doc;
    doc.FH.SetValeur(QStringLiteral("comments"), QStringLiteral("clocher de Saint-Martin"));
    doc.FH.SetValeur(QStringLiteral("Auteur"), QStringLiteral("B. Fondeur"));
    doc.MemoFich = QString::fromUtf8(MemoDuDocument);
    for (const ClocheDuDocument &k : ClochesDuDocument) {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = QString::fromUtf8(k.nom);
        TDonneesAppli &da = static_cast<DonneesCloche &>(c->DAP()).Donnees();
        da.Repere = c->nomtab;
        da.Data = ClocheExemple();
        da.Data.MasseJoug = k.joug;
        doc.AddCalcul(std::move(c));
    }
    doc.Ecrire(chemin);
}

// ---- Where things stand in the document's lines ----------------------------

// The line of inputs of the calculation named nom: its name's line, the
// index, the date and the mark come before it. -1 when it has none.
inline qsizetype LigneDesEntrees(const QStringList &l, const QString &nom)
{
    const qsizetype i = l.indexOf(nom);
    return i < 0 ? -1 : i + 4;
}

// The line that closes the block opened at debut: the first after it that
// ends with its tag (a value without a final line end has the tag glued to
// its last line).
inline qsizetype FinDuBloc(const QStringList &l, qsizetype debut)
{
    for (qsizetype j = debut + 1; j < l.size(); ++j)
        if (l[j].endsWith(l[debut]))
            return j;
    return -1;
}

// The lines of the calculation named nom, its name's line to the end of its
// inner profile: first and last.
inline std::pair<qsizetype, qsizetype> LignesDuCalcul(const QStringList &l, const QString &nom)
{
    const qsizetype exterieur = LigneDesEntrees(l, nom) + 1;
    return {l.indexOf(nom), FinDuBloc(l, FinDuBloc(l, exterieur) + 1)};
}

// The bytes of lines, each ended with fin; none for no line.
inline QByteArray Octets(const QStringList &lignes, const char *fin = "\r\n")
{
    return lignes.isEmpty() ? QByteArray() : OctetsDocument(lignes, fin);
}

// ---- Damages of one calculation's lines -------------------------------------

// A word of the calculation's line of inputs replaced (0 the axis, 1 the
// yoke, 3 the clapper, 4 the density, 5 the swing).
inline QStringList AvecEntree(QStringList l, const QString &nom, int mot, const QString &texte)
{
    const qsizetype i = LigneDesEntrees(l, nom);
    QStringList mots = l[i].split(u' ');
    mots[mot] = texte;
    l[i] = mots.join(u' ');
    return l;
}

inline QStringList AvecSeptiemeValeur(QStringList l, const QString &nom)
{
    l[LigneDesEntrees(l, nom)] += QStringLiteral(" 12.50");
    return l;
}

inline QStringList AvecVirguleDecimale(const QStringList &l, const QString &nom)
{
    return AvecEntree(l, nom, 4, QStringLiteral("8600,00"));
}

// A line of notes typed between the inputs and the outer profile.
inline QStringList AvecNoteApresLesEntrees(QStringList l, const QString &nom)
{
    l.insert(LigneDesEntrees(l, nom) + 1, QString::fromUtf8("note : battant changé en 2019"));
    return l;
}

// The outer profile's block without its closing tag.
inline QStringList SansFinDuProfilExterieur(QStringList l, const QString &nom)
{
    const qsizetype ouvre = LigneDesEntrees(l, nom) + 1;
    const qsizetype ferme = FinDuBloc(l, ouvre);
    if (l[ferme] == l[ouvre])
        l.removeAt(ferme);
    else
        l[ferme].chop(l[ouvre].size());
    return l;
}

// The lines of one calculation ended with LF CR, the others with CR LF.
inline QByteArray AvecFinsLFCR(const QStringList &l, const QString &nom)
{
    const auto [premiere, derniere] = LignesDuCalcul(l, nom);
    return Octets(l.mid(0, premiere)) + Octets(l.mid(premiere, derniere - premiere + 1), "\n\r") +
           Octets(l.mid(derniere + 1));
}

// ---- Damages of the whole file -----------------------------------------------

// The file converted to UTF-8 by an editor, whose line end of the header's
// empty line became LF CR.
inline QByteArray EnUtf8AvecFinDEnTeteLFCR(const QStringList &l)
{
    const qsizetype vide = l.indexOf(QString());
    return (l.mid(0, vide).join(CRLF) + CRLF).toUtf8() + "\n\r" + (l.mid(vide + 1).join(CRLF) + CRLF).toUtf8();
}

// ---- The older layouts ----------------------------------------------------------

// The sound document's lines (layout 5) written in an older layout, its
// version line version: 4 and 4_0 keep the memo and global data blocks;
// 2 and 3 skip five lines, keep the global data block, then skip lines
// through the first empty one; 0 and 1 skip five lines, then lines through
// the first empty one. The calculations have no block around them: each is
// its name's line and its text form. The lines skipped are sautees (five,
// then those before the empty one); blank when not given.
inline QStringList EnAncienneDisposition(const QStringList &l, const QString &version, QStringList sautees = {})
{
    const int vbase = version.left(1).toInt();
    while (sautees.size() < 5)
        sautees << QString();
    const qsizetype v = l.indexOf(QStringLiteral("5_1"));
    const qsizetype finMemo = FinDuBloc(l, v + 1);
    const qsizetype finGlobales = FinDuBloc(l, finMemo + 1);
    QStringList r = l.mid(0, v);
    r << version;
    if (vbase >= 4)
        r << l.mid(v + 1, finMemo - v);
    else
        r << sautees.mid(0, 5);
    if (vbase >= 2)
        r << l.mid(finMemo + 1, finGlobales - finMemo);
    if (vbase < 4)
        r << sautees.mid(5) << QString();
    for (qsizetype i = finGlobales + 1; i < l.size();) {
        const qsizetype fin = FinDuBloc(l, i);
        r << l.mid(i + 1, fin - i - 1);
        i = fin + 1;
    }
    return r;
}
