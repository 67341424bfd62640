#include "bell/profilcolle.h"

#include "bell/donnees.h"
#include "bell/profilsdefaut.h"
#include "bell/saisiecloche.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// A profile as written with points, made a French spreadsheet's copy: TABs
// between the columns, decimal commas.
QString EnFrancais(const QString &profil)
{
    QString s;
    for (const QString &l : profil.split(S("\r\n"), Qt::SkipEmptyParts))
        s += l.simplified().replace(u' ', u'\t').replace(u'.', u',') + S("\r\n");
    return s;
}

void ExpectMemesPoints(const TAryPtsParoi &a, const TAryPtsParoi &b)
{
    ASSERT_EQ(a.size(), b.size());
    for (size_t k = 0; k < a.size(); ++k) {
        EXPECT_EQ(a[k].ray, b[k].ray) << k;
        EXPECT_EQ(a[k].niv, b[k].niv) << k;
        EXPECT_EQ(a[k].comm, b[k].comm) << k;
    }
}

} // namespace

// What the memo receives: TABs made two spaces, decimal commas made points
// inside the radius and the level only; the table with points as before.
TEST(CollageProfil, VirgulesDecimalesEtTabulations)
{
    const struct
    {
        const char *colle, *pris;
    } cas[] = {
        {"0,500\t0,000\n0,496\t0,044\n", "0.500  0.000\n0.496  0.044\n"},
        {"0,500\t0,000\r\n0,496\t0,044", "0.500  0.000\r\n0.496  0.044"},
        {"0,500 0,000", "0.500 0.000"},                               // a blank between the columns
        {"-0,5\t1,5E-3", "-0.5  1.5E-3"},                             // sign and exponent
        {"0,5\t0 ;bord, à 0,5 m", "0.5  0 ;bord, à 0,5 m"},             // a comment keeps its commas
        {"0.5\t0\r\n0.45\t0.1\r\n", "0.5  0\r\n0.45  0.1\r\n"},       // points, as before
        {"0.5  0 ;bord", "0.5  0 ;bord"},                             // already the reader's
        {"; profil de 1850\n\n0,5\t0\n", "; profil de 1850\n\n0.5  0\n"}, // comment and blank lines kept
        {"", ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.colle);
        const TCollageProfil r = PreparerCollageProfil(S(c.colle));
        EXPECT_TRUE(r.refus.isEmpty()) << r.refus.toStdString();
        EXPECT_EQ(r.texte, S(c.pris));
    }
}

// The worked example's profiles copied from a French spreadsheet read as the
// same points as the tables with points.
TEST(CollageProfil, UnTableurFrancaisDonneLesPointsDuTableauAPoints)
{
    for (const QString &profil : {ProfilExtDefaut(1.0f, 0.8f), ProfilIntDefaut(1.0f, 0.8f, 4)}) {
        const TCollageProfil r = PreparerCollageProfil(EnFrancais(profil));
        ASSERT_TRUE(r.refus.isEmpty()) << r.refus.toStdString();
        ExpectMemesPoints(LireProfil(r.texte), LireProfil(profil));
    }
}

// A line that does not read as two numbers refuses the whole paste, named by
// its number (counted from 1, blank lines included) and an excerpt.
TEST(CollageProfil, UneLigneIllisibleEstRefuseeEtNommee)
{
    const struct
    {
        const char *colle, *ligne;
    } cas[] = {
        {"0,5,0\t0", "la ligne 1 (« 0,5,0 0 »)"},                 // the comma is no separator
        {"0,500\t0,000\n0,5,0\n", "la ligne 2 (« 0,5,0 »)"},      // one number
        {"rayon\tniveau\n0,5\t0\n", "la ligne 1 (« rayon niveau »)"},
        {"0,5\t0\t1", "la ligne 1 (« 0,5 0 1 »)"},               // three columns
        {"0,5\t0\n\n0,4", "la ligne 3 (« 0,4 »)"},
        {"0,5\t0;x\r0,4 ;y", "la ligne 2 (« 0,4 ;y »)"},          // CR alone ends a line too
        {"0.5\t0\n0.4\tNAN\n", "la ligne 2 (« 0.4 NAN »)"},
        {"0,5 ,0", "la ligne 1 (« 0,5 ,0 »)"},                    // a comma outside a number
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.colle);
        const TCollageProfil r = PreparerCollageProfil(S(c.colle));
        EXPECT_TRUE(r.texte.isEmpty());
        EXPECT_EQ(r.refus, S("Le profil collé n'a pas été pris : ") + S(c.ligne) +
                               S(" ne se lit pas comme deux nombres, le rayon et le niveau."));
    }
    // A long line is cut in the message.
    const TCollageProfil r = PreparerCollageProfil(QString(100, u'x'));
    EXPECT_TRUE(r.refus.contains(QString(40, u'x') + S("…"))) << r.refus.toStdString();
    EXPECT_FALSE(r.refus.contains(QString(41, u'x')));
}

// Every Unicode blank of a pasted table becomes a plain space, which the
// profile reader knows: what the paste takes always reads as the points of
// the same table written with plain spaces. The paste took such a table,
// and the computation then refused its lines.
TEST(CollageProfil, LesBlancsUnicodeDeviennentDesEspaces)
{
    const struct
    {
        const char *nom, *colle;
    } cas[] = {
        {"cadratin avant la tabulation", "0,500\u2003\t0,000\n0,496\u2003\t0,044\n"},
        {"insécable étroite avant la tabulation", "0,500\u202F\t0,000\n0,496\u202F\t0,044\n"},
        {"insécable", "0,500\u00A0\t0,000\n0,496\u00A0\t0,044\n"},
        {"ligne idéographique", "\u3000\n0,500\t0,000\n\u3000\u3000\n0,496\t0,044\n"},
        {"ligne finie par NEL", "0,500\t0,000\u0085\n0,496\t0,044\u0085\n"},
        {"blancs seuls entre les colonnes", "\u20020,500\u2009\u20000,000\r\n0,496\u205F0,044\u2028\r\n"},
    };
    const QString simple = S("0.500  0.000\n0.496  0.044\n");
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        const TCollageProfil r = PreparerCollageProfil(S(c.colle));
        ASSERT_TRUE(r.refus.isEmpty()) << r.refus.toStdString();
        for (const QChar ch : r.texte)
            EXPECT_FALSE(ch.isSpace() && ch != u' ' && ch != u'\r' && ch != u'\n') << std::hex << int(ch.unicode());
        EXPECT_EQ(PremiereLigneIllisible(r.texte).numero, 0) << r.texte.toStdString();
        ExpectMemesPoints(LireProfil(r.texte), LireProfil(simple));
    }
    // A comment keeps its words, parted by plain spaces, and its no-break
    // spaces, which the document keeps.
    EXPECT_EQ(PreparerCollageProfil(S("0,5\t0 ;bord\u202Fnord\u00A0!")).texte, S("0.5  0 ;bord nord\u00A0!"));
}
