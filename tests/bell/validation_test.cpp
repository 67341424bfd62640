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
    const auto troisPoints = [](TAryPtsParoi &p) { p.resize(3); };
    struct Cas
    {
        const char *nom;
        std::function<void(TDonneesAppli &)> abimer;
        QString message;
    };
    const Cas cas[] = {
        {"valide", [](TDonneesAppli &) {}, QString()},
        {"repere vide", [](TDonneesAppli &d) { d.Repere.clear(); }, repere},
        {"repere vide et profil court",
         [](TDonneesAppli &d) {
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
             d.Data.GeomExt[0].ray = NAN;
             d.Data.GeomInt[0].ray = NAN;
         },
         identique},
        {"rayons infinis egaux",
         [](TDonneesAppli &d) {
             d.Data.GeomExt[0].ray = INFINITY;
             d.Data.GeomInt[0].ray = INFINITY;
         },
         QString()},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli DA;
        DA.Repere = QStringLiteral("Cloche 1");
        DA.Data = ClocheExemple();
        c.abimer(DA);
        EXPECT_EQ(ControlerDonnees(DA), c.message);
    }
}

// The form's check: the mark field's own check comes first and, refused,
// says that the mark is missing; then the first failing rule is shown once;
// the outcome is kept in the data.
TEST(ValiderDonneesCloche, ChampReperePuisRegles)
{
    struct Cas
    {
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
        DA.DonneesValides = !c.attendu; // the check must overwrite it
        QStringList montres;
        const bool ok = ValiderDonneesCloche(DA, c.repereOK, [&](const QString &m) { montres << m; });
        EXPECT_EQ(ok, c.attendu);
        EXPECT_EQ(DA.DonneesValides, c.attendu);
        EXPECT_EQ(montres, c.messages);
    }
}
