/*
 * Tests of the bell data checks: ControlerDonnees is expected to return the message of the first
 * failing rule, or an empty string when every rule passes, and ValiderDonneesCloche to report it
 * through a callback and store the outcome. Each case starts from a fresh TDonneesAppli with the
 * mark "Cloche 1" and the example bell's data, changes it through a std::function, and compares
 * the result. Taken together the cases fix the order of the checks: the mark, then the numeric
 * inputs in field order, then the profiles' points, first levels and first radii.
 */
#include "bell/validation.h"

#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <functional>

TEST(ControlerDonnees, PremiereRegleEnDefaut)
{
    const QString repere = QStringLiteral("Indiquer un repère");
    const QString ext = QStringLiteral("il faut au moins 3 points sur le profil extérieur de la talmir");
    const QString in = QStringLiteral("il faut au moins 3 points sur le profil intérieur de la talmir");
    const QString niveau = QStringLiteral("le 1er point du profil doit partir de Z = 0");
    const QString identique = QStringLiteral("le 1er point des profils doit être identique");
    // Three points each is the smallest count expected to pass, since two points are refused just
    // above.
    const auto troisPoints = [](TAryPtsParoi &p) { p.resize(3); };
    struct Cas
    {
        const char *nom;
        // Takes the data by reference and damages it in place; the empty lambda of the first case
        // leaves the valid example untouched.
        std::function<void(TDonneesAppli &)> abimer;
        QString message;
    };
    const Cas cas[] = {
        {"valide", [](TDonneesAppli &) {}, QString()},
        {"repere vide", [](TDonneesAppli &d) { d.Repere.clear(); }, repere},
        {"repere vide et profil court",
         [](TDonneesAppli &d) {
             // Both the mark and the outer profile fail here, and only the mark's message is
             // expected, so the mark is checked before the point count.
             d.Repere.clear();
             d.Data.GeomExt.resize(2);
         },
         repere},
        {"profil exterieur vide", [](TDonneesAppli &d) { d.Data.GeomExt.clear(); }, ext},
        {"profil exterieur d'un point", [](TDonneesAppli &d) { d.Data.GeomExt.resize(1); }, ext},
        {"profil exterieur de deux points", [](TDonneesAppli &d) { d.Data.GeomExt.resize(2); }, ext},
        {"profil interieur de deux points", [](TDonneesAppli &d) { d.Data.GeomInt.resize(2); }, in},
        {"trois points chacun",
         [&](TDonneesAppli &d) {
             troisPoints(d.Data.GeomExt);
             troisPoints(d.Data.GeomInt);
         },
         QString()},
        {"bord exterieur au-dessus de 0", [](TDonneesAppli &d) { d.Data.GeomExt[0].niv = 0.0001; }, niveau},
        {"bord interieur au-dessous de 0", [](TDonneesAppli &d) { d.Data.GeomInt[0].niv = -1e-300; }, niveau},
        {"bord a un niveau NAN", [](TDonneesAppli &d) { d.Data.GeomExt[0].niv = NAN; }, niveau},
        {"bord a -0", [](TDonneesAppli &d) { d.Data.GeomExt[0].niv = -0.0; }, QString()},
        {"rayons differents", [](TDonneesAppli &d) { d.Data.GeomInt[0].ray = 0.499; }, identique},
        {"rayons NAN",
         [](TDonneesAppli &d) {
             // NaN never compares equal to NaN, so two NaN radii count as different and are
             // refused.
             d.Data.GeomExt[0].ray = NAN;
             d.Data.GeomInt[0].ray = NAN;
         },
         identique},
        {"rayons infinis egaux",
         [](TDonneesAppli &d) {
             // Two positive infinities compare equal, so equal infinite radii pass this rule.
             d.Data.GeomExt[0].ray = INFINITY;
             d.Data.GeomInt[0].ray = INFINITY;
         },
         QString()},
    };
    // Fresh data for each case, so one case's damage never carries into the next.
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli DA;
        DA.Repere = QStringLiteral("Cloche 1");
        DA.Data = ClocheExemple();
        c.abimer(DA);
        // An empty QString() as the expected message means no rule is expected to fail.
        EXPECT_EQ(ControlerDonnees(DA), c.message);
    }
}

// An input that is not a number or is infinite, as a file may hold it: its
// field refuses the same value typed (« … n'est pas une valeur correcte »)
// and it never reaches a computation, so data read with it are refused in
// those words, naming the field by its label, after the mark and before the
// profiles. Values of any size and sign that are numbers pass.
TEST(ControlerDonnees, UneEntreeNonFinieEstRefuseeCommeTapee)
{
    struct Cas
    {
        const char *nom;
        std::function<void(TDonneesAppli &)> changer;
        const char *message;
    };
    const Cas cas[] = {
        {"niveau de l'axe NAN", [](TDonneesAppli &d) { d.Data.ZAxeRot = NAN; },
         "Niveau de l'axe de rotation (m) : « NAN » n'est pas une valeur correcte"},
        {"masse du joug infinie", [](TDonneesAppli &d) { d.Data.MasseJoug = INFINITY; },
         "Masse du joug (kg) : « INF » n'est pas une valeur correcte"},
        {"niveau du joug -INF", [](TDonneesAppli &d) { d.Data.ZJoug = -INFINITY; },
         "Niveau du CdG du joug (m) : « -INF » n'est pas une valeur correcte"},
        {"battant NAN", [](TDonneesAppli &d) { d.Data.MasseBattant = -NAN; },
         "Masse du battant (kg) : « NAN » n'est pas une valeur correcte"},
        {"masse volumique infinie", [](TDonneesAppli &d) { d.Data.MasseVolAlliage = INFINITY; },
         "Masse volumique de l'alliage de la talmir (kg/m3) : « INF » n'est pas une valeur correcte"},
        {"angle NAN", [](TDonneesAppli &d) { d.Data.AngleBalancementDeg = NAN; },
         "Angle de balancement par rapport à la verticale (deg, 0 à 180) : « NAN » n'est pas une valeur correcte"},
        {"le premier dans l'ordre des champs",
         [](TDonneesAppli &d) {
             // Two bad inputs: the joug level comes before the angle in field order, so only its «
             // INF » is reported.
             d.Data.AngleBalancementDeg = NAN;
             d.Data.ZJoug = INFINITY;
         },
         "Niveau du CdG du joug (m) : « INF » n'est pas une valeur correcte"},
        {"apres le repere",
         [](TDonneesAppli &d) {
             // The empty mark wins over the NaN input, so the mark is checked before the numeric
             // inputs.
             d.Repere.clear();
             d.Data.ZAxeRot = NAN;
         },
         "Indiquer un repère"},
        {"avant les profils",
         [](TDonneesAppli &d) {
             // The NaN mass wins over the empty outer profile, so the inputs are checked before
             // the profiles.
             d.Data.GeomExt.clear();
             d.Data.MasseJoug = NAN;
         },
         "Masse du joug (kg) : « NAN » n'est pas une valeur correcte"},
        {"grands et negatifs",
         [](TDonneesAppli &d) {
             // Huge, negative and tiny finite values are expected to pass, so only finiteness is
             // checked here, not range or sign.
             d.Data.MasseJoug = 1e300;
             d.Data.ZJoug = -5;
             d.Data.MasseVolAlliage = -1e-300;
         },
         ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli DA;
        DA.Repere = QStringLiteral("Cloche 1");
        DA.Data = ClocheExemple();
        c.changer(DA);
        // Compared as std::string, so an empty result matches the expected "" and a mismatch
        // prints readable text.
        EXPECT_EQ(ControlerDonnees(DA).toStdString(), c.message);
    }
}

// A point whose radius or level does not read would be taken as 0 and give
// the figures of another bell: the calculation is refused, naming the line
// (counting blank and comment lines) of the profile that holds it.
TEST(ControlerDonnees, UnPointIllisibleEstNomme)
{
    // Three "radius level" lines separated by CR LF, the first at level 0.
    const QString ext = QStringLiteral("0.5 0\r\n0.45 0.2\r\n0.3 0.6\r\n");
    struct Cas
    {
        const char *nom;
        QString exterieur;
        QString interieur;
        QString message;
    };
    const Cas cas[] = {
        {"tout se lit", ext, QString(), QString()},
        {"commentaires et lignes vides", QStringLiteral("; bord\r\n\r\n0.5 0 ; pied\r\n0.45  0.2;x\r\n0.3 0.6 reste"),
         QString(), QString()},
        {"virgule decimale", QStringLiteral("0.5 0\r\n0,45 0,2\r\n0.3 0.6"), QString(),
         QStringLiteral("la ligne 2 du profil extérieur (« 0,45 0,2 ») ne se lit pas comme deux nombres, le rayon et "
                        "le niveau")},
        {"niveau manquant apres un commentaire", QStringLiteral("; bord\r\n0.5 0\r\n  0.45  \r\n0.3 0.6"), QString(),
         QStringLiteral("la ligne 3 du profil extérieur (« 0.45 ») ne se lit pas comme deux nombres, le rayon et le "
                        "niveau")},
        {"lettre dans l'interieur", ext, QStringLiteral("0.5 0\r\n0.4 O.1\r\n0.2 0.5"),
         QStringLiteral("la ligne 2 du profil intérieur (« 0.4 O.1 ») ne se lit pas comme deux nombres, le rayon et "
                        "le niveau")},
        {"tabulation", QStringLiteral("0.5\t0\r\n0.45 0.2\r\n0.3 0.6"), QString(),
         QStringLiteral("la ligne 1 du profil extérieur (« 0.5\t0 ») ne se lit pas comme deux nombres, le rayon et le "
                        "niveau")},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli DA;
        DA.Repere = QStringLiteral("Cloche 1");
        DA.Data = ClocheExemple();
        // The text and the points read from it are set together, so a line named in the message is
        // a line of this text.
        DA.Data.GeomExtTxt = c.exterieur;
        DA.Data.GeomExt = LireProfil(c.exterieur);
        // An empty inner text keeps the example's inner profile and its parsed points.
        if (!c.interieur.isEmpty()) {
            DA.Data.GeomIntTxt = c.interieur;
            DA.Data.GeomInt = LireProfil(c.interieur);
        }
        const QString m = ControlerDonnees(DA);
        // With no message expected, only a "la ligne" message is forbidden: other rules may still
        // fail here, for instance when the new outer profile's first radius differs from the
        // example's inner one.
        if (c.message.isEmpty())
            EXPECT_FALSE(m.startsWith(QStringLiteral("la ligne"))) << m.toStdString();
        else
            EXPECT_EQ(m.toStdString(), c.message.toStdString());
    }
}

// The form's check: the mark field's own check comes first and, refused,
// says that the mark is missing; then the first failing rule is shown once;
// the outcome is kept in the data.
TEST(ValiderDonneesCloche, ChampReperePuisRegles)
{
    struct Cas
    {
        // repereOK stands for the mark field's own check, passed in; refused, it yields the mark
        // message even when the mark is "C1".
        const char *nom;
        bool repereOK;
        QString repere;
        int pointsExt;
        bool attendu;
        QStringList messages;
    };
    const QString repere = QStringLiteral("Indiquer un repère");
    const QString ext = QStringLiteral("il faut au moins 3 points sur le profil extérieur de la talmir");
    const Cas cas[] = {
        {"tout bon", true, QStringLiteral("C1"), 32, true, {}},
        {"champ repere refuse, calcul bon", false, QStringLiteral("C1"), 32, false, {repere}},
        {"champ repere refuse, calcul mauvais", false, QString(), 2, false, {repere}},
        {"repere vide et profil court", true, QString(), 2, false, {repere}},
        {"profil court", true, QStringLiteral("C1"), 2, false, {ext}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli DA;
        DA.Data = ClocheExemple();
        DA.Repere = c.repere;
        DA.Data.GeomExt.resize(c.pointsExt);
        // Set to the opposite of the expected outcome, so the check is seen to overwrite it.
        DA.DonneesValides = !c.attendu; // the check must overwrite it
        QStringList montres;
        // The callback collects every message shown; each case expects at most one.
        const bool ok = ValiderDonneesCloche(DA, c.repereOK, [&](const QString &m) { montres << m; });
        EXPECT_EQ(ok, c.attendu);
        EXPECT_EQ(DA.DonneesValides, c.attendu);
        EXPECT_EQ(montres, c.messages);
    }
}
