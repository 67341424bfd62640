// The safety net on its own: which lines of a file read are at risk, how a
// text about to be written is found lacking them, and the file it keeps.
#include "framework/documents/filetdocument.h"

#include "common/dossiertemp.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

bool blanche(qsizetype, QStringView l)
{
    return l.trimmed().isEmpty();
}

struct CasCle
{
    const char *a;
    const char *b;
    bool memeLigne;
};

const CasCle CasCles[] = {
    {"8600", "8600.00", true},
    {"0.96 150 1.05", "0.96 150.00 1.05", true},
    {"  0.96  150.00 ", "0.96 150.00", true},
    {"1e3", "1000.00", true},
    {"-0.00", "0.00", true},
    {"NAN INF -INF", "NAN INF -INF", true},
    {"NAN", "0.00", false},
    {"95.40", "95.00", false},
    {"0.96 150.00 1.05 40.00 8600.00 90.00 12.50", "0.96 150.00 1.05 40.00 8600.00 90.00", false},
    {"8600,00", "8600.00", false},
    {"note  12", "note 12", false},
    {"Cloche 1", "Cloche 1", true},
    {"Cloche 1", "cloche 1", false},
};

} // namespace

TEST(FiletCle, LesNombresSeComparentParLeurValeur)
{
    for (const CasCle &c : CasCles)
        EXPECT_EQ(TFiletDocument::Cle(S(c.a)) == TFiletDocument::Cle(S(c.b)), c.memeLigne) << c.a << " / " << c.b;
    // A line of numbers never stands for a line of text.
    EXPECT_NE(TFiletDocument::Cle(u"12"), QStringLiteral("12"));
}

class Filet : public DossierTemp
{
protected:
    TFiletDocument filet;

    void armer(const char *lu, const char *ecrit, const QStringList &disposition = {})
    {
        ecrire("a.TLM", QByteArray(lu));
        filet.Armer(chemin("a.TLM"), QByteArray(lu), -1, S(lu), S(ecrit), blanche, disposition);
    }

    QStringList enRisque() const
    {
        QStringList l;
        for (const TLigneNonPlacee &p : filet.LignesEnRisque())
            l << QStringLiteral("%1:%2").arg(p.numero).arg(p.texte);
        return l;
    }
};

// Lines are counted as often as they stand: a line the file holds twice
// and the text to write once is at risk once; blank lines, and the lines
// an older layout passes over as its own, never.
TEST_F(Filet, LesLignesEnRisqueSontComptees)
{
    armer("a\r\nb\r\n\r\nb\r\n8600\r\nskip\r\nc", "a\r\nb\r\n8600.00\r\n", {S("skip")});
    EXPECT_EQ(enRisque(), QStringList({"4:b", "7:c"}));
    EXPECT_TRUE(filet.Arme());
    EXPECT_EQ(filet.Avertissement(),
              S("2 lignes du fichier risquent d'être perdues par un enregistrement, dont la première : « b » ; le "
                "premier enregistrement sous ce nom qui ne les contiendrait plus toutes conservera d'abord le fichier "
                "tel qu'il est, à côté de lui, sous le nom « a.original.TLM »"));

    // The text about to be written lacks a line when it holds it fewer
    // times than the file did.
    EXPECT_EQ(filet.Manquantes(u"a\r\nb\r\nb\r\nc\r\n"), 0);
    EXPECT_EQ(filet.Manquantes(u"b\r\nc\r\n"), 1);
    EXPECT_EQ(filet.Manquantes(u"a\r\n"), 3);
    // A tag glued to a value's last line leaves the line whole.
    EXPECT_EQ(filet.Manquantes(S("b\r\nb< délimstr A >\r\nc< délimstr B >\r\n")), 0);
}

// Text beside a tag on its line is a line of its own, compared as any
// other (the blanks next to the tag aside): a tag with text after it is no
// tag that the writer makes anew.
TEST_F(Filet, LeTexteCollePresDUneBaliseEstUneLigne)
{
    armer("< délimstr B >  12\r\nx< délimstr A >y\r\n", "< délimstr B >\r\n< délimstr A >\r\n");
    QStringList textes;
    for (const TLigneNonPlacee &p : filet.LignesEnRisque())
        textes << p.texte;
    EXPECT_EQ(textes, QStringList({"12", "x", "y"}));
    EXPECT_EQ(filet.Manquantes(S("< délimstr B >\r\n12\r\nx\r\ny\r\n")), 0);
    EXPECT_EQ(filet.Manquantes(S("< délimstr B >12\r\nx< délimstr A >\r\ny\r\n")), 0);
    EXPECT_EQ(filet.Manquantes(S("< délimstr B >\r\n< délimstr A >\r\n")), 3);
}

TEST_F(Filet, RienEnRisqueRienAConserver)
{
    armer("x\r\n\r\n1 2\r\n", "1.00 2.00\r\nx\r\n");
    EXPECT_FALSE(filet.Arme());
    EXPECT_EQ(filet.Avertissement(), QString());
    EXPECT_EQ(filet.Manquantes(u""), 0);
    EXPECT_TRUE(filet.OctetsLus().isEmpty());
}

// The file kept is the file as read, even when the file at its name has
// changed since; once kept, nothing is at risk any more.
TEST_F(Filet, LeFichierLuEstConserveTelQuIlEtaitLu)
{
    armer("a\r\nperdue\r\n", "a\r\n");
    EXPECT_EQ(filet.Avertissement(),
              S("1 ligne du fichier risque d'être perdue par un enregistrement : « perdue » ; le premier "
                "enregistrement sous ce nom qui ne la contiendrait plus conservera d'abord le fichier tel qu'il est, "
                "à côté de lui, sous le nom « a.original.TLM »"));
    ecrire("a.TLM", "remplacé depuis");
    const QString conserve = filet.Conserver();
    EXPECT_EQ(conserve, chemin("a.original.TLM"));
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("a\r\nperdue\r\n"));
    // A save that failed afterwards leaves that copy to the next one.
    EXPECT_EQ(filet.Conserver(), conserve);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files).size(), 2);
    filet.Desarmer();
    EXPECT_FALSE(filet.Arme());
    EXPECT_EQ(filet.Manquantes(u""), 0);
    EXPECT_EQ(filet.FichierConserve(), conserve);
    EXPECT_EQ(TFiletDocument::TexteConservation(conserve, 1),
              S("le fichier tel qu'il était est conservé sous le nom « ") + conserve +
                  S(" » : 1 de ses lignes n'est pas dans le document enregistré"));
}
