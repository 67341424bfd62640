#include "bell/donneesappli.h"

#include "bell/calcul.h"
#include "bell/clocheexemple.h"
#include "bell/entrees.h"
#include "bell/formecloche.h"
#include "framework/documents/donneescalcul.h"
#include "utility/crc.h"
#include "utility/listechamps.h"
#include "utility/nombres.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const QString TagA = QStringLiteral("< délimstr A >");

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

// Equal, or both not numbers.
bool MemeValeur(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Stands for the bell form: records what it is asked and plays the user's edits.
class FormeFactice : public IFormeCloche
{
public:
    FormeFactice() { FormeCloche = this; }
    ~FormeFactice() override { FormeCloche = nullptr; }

    void AfficherDonnees(TDonneesAppli &DA) override
    {
        journal.push_back("afficher");
        enCoursPendantAffichage = DA.AffichageEnCours();
        if (echecAffichage)
            throw std::runtime_error("dessin");
    }
    void LireFiche(TDonneesAppli &DA) override
    {
        journal.push_back("lire");
        DA.Data.ZAxeRot = zAxeSaisi;
    }
    bool ValiderDonnees(TDonneesAppli &DA) override
    {
        journal.push_back("valider");
        DA.DonneesValides = reponseValidation;
        return reponseValidation;
    }
    void Calculer(TDonneesAppli &DA) override
    {
        journal.push_back("calculer");
        CalculerTalmir(DA.Data);
    }
    void OublierDonnees(const TDonneesAppli *DA) override { oublies.push_back(DA); }

    std::vector<std::string> journal;
    std::vector<const TDonneesAppli *> oublies;
    bool enCoursPendantAffichage = false;
    bool echecAffichage = false;
    bool reponseValidation = true;
    double zAxeSaisi = 0;
};

void RemplirExemple(TDonneesAppli &da)
{
    da.Indice = QStringLiteral("B");
    da.DateIndice = QStringLiteral("12/03/2024");
    da.Repere = QStringLiteral("Cloche n° 2 « Marie »");
    da.Data = ClocheExemple();
    da.CalCRC();
}

} // namespace

TEST(DonneesAppli, TexteDUnCalculNeuf)
{
    TDonneesAppli da;
    const QString attendu = QStringLiteral("\r\n\r\n\r\n0.00 0.00 0.00 0.00 8600.00 0.00\r\n") + TagA +
                            QStringLiteral("\r\n") + TagA + QStringLiteral("\r\n") + TagA + QStringLiteral("\r\n") +
                            TagA + QStringLiteral("\r\n");
    EXPECT_EQ(da.DAToStr(false), attendu);
    EXPECT_EQ(da.DAToStr(true), attendu);
    EXPECT_FALSE(da.Modified());
    EXPECT_EQ(da.Data.MasseVolAlliage, 8600.0);
    EXPECT_EQ(da.ResultatCalcul(), 0);
    EXPECT_FALSE(da.DonneesValides);
}

TEST(DonneesAppli, InitDARemetANeufSansToucherLEtat)
{
    TDonneesAppli da;
    RemplirExemple(da);
    CalculerTalmir(da.Data);
    da.SetResultatCalcul(-1);
    da.DonneesValides = true;
    da.PremierAffichageFait = true;
    da.InitDA();
    EXPECT_TRUE(da.Indice.isEmpty());
    EXPECT_TRUE(da.DateIndice.isEmpty());
    EXPECT_TRUE(da.Repere.isEmpty());
    EXPECT_EQ(da.Data.MasseVolAlliage, 8600.0);
    // Every other number, input or result, is back to 0.
    const std::pair<const char *, double TData::*> nombres[] = {
        {"ZAxeRot", &TData::ZAxeRot},
        {"MasseJoug", &TData::MasseJoug},
        {"ZJoug", &TData::ZJoug},
        {"MasseBattant", &TData::MasseBattant},
        {"AngleBalancementDeg", &TData::AngleBalancementDeg},
        {"MomentInertieJrot", &TData::MomentInertieJrot},
        {"MomentInertieJcdg", &TData::MomentInertieJcdg},
        {"MasseTotale", &TData::MasseTotale},
        {"MomentStat", &TData::MomentStat},
        {"ZCdG", &TData::ZCdG},
        {"DistAxeRotCdg_S", &TData::DistAxeRotCdg_S},
        {"CoefDeForme_C", &TData::CoefDeForme_C},
        {"EffHMax", &TData::EffHMax},
        {"AngHMaxDeg", &TData::AngHMaxDeg},
        {"EffVHMax", &TData::EffVHMax},
        {"EffVMax", &TData::EffVMax},
        {"AngVMaxDeg", &TData::AngVMaxDeg},
        {"Periode", &TData::Periode},
        {"Frequence", &TData::Frequence},
    };
    for (const auto &[nom, champ] : nombres)
        EXPECT_EQ(da.Data.*champ, 0.0) << nom;
    EXPECT_TRUE(da.Data.GeomExtTxt.isEmpty());
    EXPECT_TRUE(da.Data.GeomIntTxt.isEmpty());
    EXPECT_TRUE(da.Data.GeomExt.empty());
    EXPECT_TRUE(da.Data.GeomInt.empty());
    EXPECT_TRUE(da.Data.courbesHV.empty());
    EXPECT_FALSE(da.Modified());
    EXPECT_EQ(da.ResultatCalcul(), -1);
    EXPECT_TRUE(da.DonneesValides);
    EXPECT_TRUE(da.PremierAffichageFait);
}

TEST(DonneesAppli, AllerRetourParLeTexte)
{
    TDonneesAppli a;
    RemplirExemple(a);
    const QString texte = a.DAToStr();
    EXPECT_TRUE(texte.startsWith(QStringLiteral("B\r\n12/03/2024\r\nCloche n° 2 « Marie »\r\n"
                                                "0.96 150.00 1.05 40.00 8600.00 90.00\r\n") +
                                 TagA + QStringLiteral("\r\n 0.500   0.000\r\n")));
    // Byte for byte: the two profile texts each framed as a block, nothing after.
    EXPECT_EQ(texte, QStringLiteral("B\r\n12/03/2024\r\nCloche n° 2 « Marie »\r\n"
                                    "0.96 150.00 1.05 40.00 8600.00 90.00\r\n") +
                         TagA + CRLF + a.Data.GeomExtTxt + TagA + CRLF + TagA + CRLF + a.Data.GeomIntTxt + TagA + CRLF);
    // Every version of the calculation's data reads the same layout.
    for (int32_t version : {0, 1, 2, 5}) {
        SCOPED_TRACE(version);
        QString s = texte;
        TDonneesAppli b;
        b.StrToDA(s, version);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(b.DAToStr(), texte);
    }
    QString s = texte;
    TDonneesAppli b;
    b.StrToDA(s, 1);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(b.DAToStr(), texte);
    EXPECT_EQ(b.Repere, a.Repere);
    EXPECT_EQ(b.Data.GeomExtTxt, a.Data.GeomExtTxt);
    EXPECT_EQ(b.Data.GeomIntTxt, a.Data.GeomIntTxt);
    EXPECT_EQ(b.Data.GeomExt, a.Data.GeomExt);
    EXPECT_EQ(b.Data.GeomInt, a.Data.GeomInt);
    EXPECT_EQ(b.Data.AngleBalancementDeg, 90.0);
    EXPECT_EQ(b.CRC(), a.CRC());
}

TEST(DonneesAppli, StrToDALaisseLaSuite)
{
    TDonneesAppli a;
    RemplirExemple(a);
    TDonneesAppli vide;
    const QString suite = QStringLiteral("SUITE\r\n") + TagA + QStringLiteral("\r\nreste");
    QString s = a.DAToStr() + vide.DAToStr() + suite;
    TDonneesAppli b, c;
    b.StrToDA(s, 0);
    EXPECT_EQ(b.DAToStr(), a.DAToStr());
    c.StrToDA(s, 0);
    EXPECT_EQ(c.DAToStr(), vide.DAToStr());
    EXPECT_EQ(s, suite);
}

TEST(DonneesAppli, TexteIncompletOuIlisible)
{
    struct Cas
    {
        const char *texte;
        const char *indice, *date, *repere;
        double entrees[6];
    };
    const Cas cas[] = {
        {"A\r\nB", "A", "B", "", {0, 0, 0, 0, 0, 0}},
        {"", "", "", "", {0, 0, 0, 0, 0, 0}},
        {"i\r\nd\r\nr\r\n1,5 abc 2.5\r\n", "i", "d", "r", {0, 0, 2.5, 0, 0, 0}},
        {"\r\n\r\n\r\n  1.5   2  3 4 5 6 7 8  \r\n", "", "", "", {1.5, 2, 3, 4, 5, 6}},
        // The density shows no decimal: .5 is rounded as its field rounds it.
        {"\r\n\r\n\r\nNAN INF -INF 1e2 .5 -3\r\n", "", "", "", {NAN, INFINITY, -INFINITY, 100, 1, -3}},
        {"\r\n\r\n\r\n1 2 3\r\n", "", "", "", {1, 2, 3, 0, 0, 0}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        TDonneesAppli da;
        QString s = QString::fromUtf8(c.texte);
        da.StrToDA(s, 1);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(da.Indice, QString::fromUtf8(c.indice));
        EXPECT_EQ(da.DateIndice, QString::fromUtf8(c.date));
        EXPECT_EQ(da.Repere, QString::fromUtf8(c.repere));
        const TData &d = da.Data;
        const double lus[6] = {d.ZAxeRot,      d.MasseJoug,       d.ZJoug,
                               d.MasseBattant, d.MasseVolAlliage, d.AngleBalancementDeg};
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(MemeValeur(lus[k], c.entrees[k])) << k << " : " << lus[k];
        EXPECT_TRUE(d.GeomExtTxt.isEmpty());
        EXPECT_TRUE(d.GeomExt.empty());
        EXPECT_TRUE(d.GeomIntTxt.isEmpty());
        EXPECT_TRUE(d.GeomInt.empty());
    }
}

// A line of inputs that does not read whole (a number that is not one, a
// count other than six) is said damaged, naming the value, while what reads
// is taken as before: the file's reader tells the user in which calculation.
TEST(DonneesAppli, LigneDesEntreesEndommagee)
{
    const struct
    {
        const char *nom;
        const char *ligne;
        double entrees[6];
        const char *defaut; // empty: nothing damaged
    } cas[] = {
        {"virgule decimale",
         "0.96 620,00 1.05 40.00 8600.00 90.00",
         {0.96, 0, 1.05, 40, 8600, 90},
         "la masse du joug « 620,00 » n'est pas un nombre"},
        {"deux nombres illisibles",
         "x 150.00 1.05 40.00 8600.00 9O",
         {0, 150, 1.05, 40, 8600, 0},
         "le niveau de l'axe de rotation « x » n'est pas un nombre ; l'angle de balancement « 9O » n'est pas un "
         "nombre"},
        {"septieme nombre",
         "0.96 150.00 1.05 40.00 8600.00 90.00 12.00",
         {0.96, 150, 1.05, 40, 8600, 90},
         "la ligne des six valeurs en compte 7"},
        {"cinq nombres",
         "0.96 150.00 1.05 40.00 8600.00",
         {0.96, 150, 1.05, 40, 8600, 0},
         "la ligne des six valeurs n'en compte que 5"},
        {"ligne vide", "", {0, 0, 0, 0, 0, 0}, "la ligne des six valeurs est vide"},
        {"tabulation entre deux nombres",
         "0.96\t150.00 1.05 40.00 8600.00 90.00",
         {0, 1, 40, 8600, 90, 0},
         "le niveau de l'axe de rotation « 0.96\t150.00 » n'est pas un nombre ; la ligne des six valeurs n'en "
         "compte que 5"},
        {"illisible et en trop",
         "1 2 3 4 5 6,5 7",
         {1, 2, 3, 4, 5, 0},
         "l'angle de balancement « 6,5 » n'est pas un nombre ; la ligne des six valeurs en compte 7"},
        // What reads whole is not damaged, whatever its layout.
        {"blancs autour et entre", "  1.5   2  3 4 5 6  ", {1.5, 2, 3, 4, 5, 6}, ""},
        // Each rounded to the decimals its field shows, which is no damage.
        {"exposant et sans zero", "1e2 .5 -3 +4 00.96 1.23456", {100, 1, -3, 4, 1, 1}, ""},
        // Values that are not numbers are written so by this program.
        {"non finis", "NAN INF -INF 1 2 3", {NAN, INFINITY, -INFINITY, 1, 2, 3}, ""},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        QString s = QStringLiteral("i\r\nd\r\nr\r\n") + QString::fromUtf8(c.ligne) + CRLF + TagA + CRLF +
                    QStringLiteral("0.5 0\r\n") + TagA + CRLF + TagA + CRLF + TagA + CRLF;
        TDonneesAppli da;
        da.StrToDA(s, 1);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_EQ(da.DefautDeLecture().toStdString(), c.defaut);
        const TData &d = da.Data;
        const double lus[6] = {d.ZAxeRot,      d.MasseJoug,       d.ZJoug,
                               d.MasseBattant, d.MasseVolAlliage, d.AngleBalancementDeg};
        for (int k = 0; k < 6; ++k)
            EXPECT_TRUE(MemeValeur(lus[k], c.entrees[k])) << k << " : " << lus[k];
        // The rest of the calculation reads as before.
        EXPECT_EQ(d.GeomExtTxt, QStringLiteral("0.5 0\r\n"));
        EXPECT_EQ(da.CRC(), CalCRCChaine(da.DAToStr()));
    }
    // A text that stops early lacks its last parts: the first one missing is
    // named, and a text cut short explains it (a line cut in the middle
    // too), but not a value that is no number.
    const struct
    {
        const char *texte;
        const char *defaut;
        const char *avantLaFin;
    } coupes[] = {
        {"", "le texte s'arrête avant la ligne des six valeurs", ""},
        {"i\r\nd", "le texte s'arrête avant la ligne des six valeurs", ""},
        {"i\r\nd\r\nr\r\n", "le texte s'arrête avant la ligne des six valeurs", ""},
        {"i\r\nd\r\nr\r\n0.96 150.00 1.05",
         "la ligne des six valeurs n'en compte que 3 ; le texte s'arrête avant "
         "le profil extérieur",
         ""},
        {"i\r\nd\r\nr\r\n0.96 150,00 1.05 40.00 8600.00 90.00\r\n",
         "la masse du joug « 150,00 » n'est pas un nombre ; le texte s'arrête avant le profil extérieur",
         "la masse du joug « 150,00 » n'est pas un nombre"},
        {"i\r\nd\r\nr\r\n1 2 3 4 5 6\r\n< délimstr A >\r\n0.5 0\r\n", "le profil extérieur n'a pas de fin", ""},
        {"i\r\nd\r\nr\r\n1 2 3 4 5 6\r\n0.5 0\r\n0.6 1\r\n", "le profil extérieur ne commence pas par sa balise",
         "le profil extérieur ne commence pas par sa balise"},
        {"i\r\nd\r\nr\r\n1 2 3 4 5 6\r\n< délimstr", "le profil extérieur ne commence pas par sa balise", ""},
    };
    for (const auto &c : coupes) {
        SCOPED_TRACE(c.texte);
        QString s = QString::fromUtf8(c.texte);
        TDonneesAppli da;
        da.StrToDA(s, 1);
        EXPECT_EQ(da.DefautDeLecture().toStdString(), c.defaut);
        EXPECT_EQ(da.DefautAvantLaFin().toStdString(), c.avantLaFin);
    }
}

// The CRC taken at reading is the CRC of the text form the data write back,
// whether the text read is that very text (taken as it stands) or another
// one that reads to the same data (the text form is then rebuilt).
TEST(DonneesAppli, LeCRCLuEstCeluiDuTexteReecrit)
{
    TDonneesAppli exemple;
    RemplirExemple(exemple);
    const QString ecrit = exemple.DAToStr();
    const QString entrees = StrLigne(3, ecrit);
    const auto remplacer = [&](const QString &avant, const QString &apres) {
        QString t = ecrit;
        return t.replace(avant, apres);
    };
    const QString tagB = QStringLiteral("< délimstr B >");
    const struct
    {
        const char *nom;
        QString texte;
    } cas[] = {
        {"tel qu'écrit", ecrit},
        {"suivi d'autre chose", ecrit + QStringLiteral("suite\r\n")},
        {"entrées sans décimales", remplacer(entrees, QStringLiteral("0.96 150 1.05 40 8600 90"))},
        {"entrées avec des blancs", remplacer(entrees, QStringLiteral(" ") + entrees + QStringLiteral("  "))},
        {"entrées à trois décimales", remplacer(entrees, QStringLiteral("0.960 150.00 1.05 40.00 8600.00 90.00"))},
        {"zéro en tête", remplacer(entrees, QStringLiteral("00.96 150.00 1.05 40.00 8600.00 90.00"))},
        {"zéro négatif", remplacer(entrees, QStringLiteral("-0.00 150.00 1.05 40.00 8600.00 90.00"))},
        {"septième nombre", remplacer(entrees, entrees + QStringLiteral(" 1.00"))},
        {"nombres longs", remplacer(entrees, QStringLiteral("123456789012345678.00 150.00 1.05 40.00 8600.00 90.00"))},
        {"balise B sans raison", remplacer(TagA, tagB)},
        {"dernière balise absente", ecrit.left(ecrit.size() - TagA.size() - 2)},
        {"sans dernier CR LF", ecrit.left(ecrit.size() - 2)},
        {"lignes manquantes", QStringLiteral("i\r\nd")},
        {"vide", QString()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli lu;
        QString s = c.texte;
        lu.StrToDA(s, 1);
        EXPECT_EQ(lu.CRC(), CalCRCChaine(lu.DAToStr()));
    }
}

TEST(DonneesAppli, ResultatsGardesALaLecture)
{
    TDonneesAppli a;
    RemplirExemple(a);
    CalculerTalmir(a.Data);
    const double masse = a.Data.MasseTotale;
    QString s = a.DAToStr();
    a.StrToDA(s, 1);
    EXPECT_EQ(a.Data.MasseTotale, masse);
    EXPECT_EQ(a.Data.courbesHV.size(), 361u);
}

// Each input is written with as many decimals as its value needs to read
// back exactly, never fewer than two: a value of two decimals or fewer
// keeps the very bytes, hence the CRC, of the two-decimal text form, so
// that the files already written read and write back unchanged. Read back,
// a value is the one its field shows (three decimals for the levels, none
// for the angle); a value its field shows whole reads back to the same
// text and CRC.
TEST(DonneesAppli, EntreesEcritesAvecLesDecimalesQuIlFaut)
{
    const struct
    {
        const char *nom;
        double valeur;
        const char *ecrit; // empty: as "%.2f" writes it, the two-decimal form
        double niveauLu;   // read back in a field of three decimals
        double angleLu;    // read back in a field of none
    } cas[] = {
        {"zero", 0.0, "0.00", 0, 0},
        {"zero negatif", -0.0, "0.00", 0, 0},
        {"une decimale", 1.2, "1.20", 1.2, 1},
        {"negatif", -0.5, "-0.50", -0.5, -1},
        {"entier", 620.0, "620.00", 620, 620},
        {"deux decimales", 0.96, "0.96", 0.96, 1},
        {"trois decimales", 1.237, "1.237", 1.237, 1},
        {"trois decimales negatif", -1.237, "-1.237", -1.237, -1},
        {"quatre decimales", 0.1234, "0.1234", 0.123, 0},
        {"juste sous l'egalite", 1.005, "1.005", 1.005, 1},
        {"egalite exacte", 0.125, "0.125", 0.125, 0},
        {"somme inexacte", 0.1 + 0.2, "0.30000000000000004", 0.3, 0},
        {"tres petit", 1e-7, "0.0000001", 0, 0},
        {"grand a decimales", 123456789.123, "123456789.123", 123456789.123, 123456789},
        {"tres grand", 1e20, "100000000000000000000.00", 1e20, 1e20},
        {"immense", 1e300, "", 1e300, 1e300},
        {"au-dela des entiers exacts", 9007199254740993.0, "", 9007199254740993.0, 9007199254740993.0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TDonneesAppli a;
        a.Data.ZAxeRot = c.valeur;
        a.Data.MasseJoug = 150;
        a.Data.ZJoug = c.valeur;
        a.Data.MasseBattant = 40;
        a.Data.MasseVolAlliage = 8600;
        a.Data.AngleBalancementDeg = c.valeur;
        a.CalCRC();
        const QString attendu = *c.ecrit ? QString::fromUtf8(c.ecrit) : Format(QStringLiteral("%.2f"), {c.valeur});
        const QString ligne =
            attendu + QStringLiteral(" 150.00 ") + attendu + QStringLiteral(" 40.00 8600.00 ") + attendu;
        const QString texte = QStringLiteral("\r\n\r\n\r\n") + ligne + QStringLiteral("\r\n") + TagA + CRLF + TagA +
                              CRLF + TagA + CRLF + TagA + CRLF;
        EXPECT_EQ(a.DAToStr().toStdString(), texte.toStdString());
        EXPECT_EQ(a.CRC(), CalCRCChaine(texte));

        // Read back: the values the fields show; the same text and CRC
        // when they are the values written.
        QString s = texte;
        TDonneesAppli b;
        b.StrToDA(s, 1);
        b.ClearModified();
        EXPECT_EQ(b.Data.ZAxeRot, c.niveauLu);
        EXPECT_EQ(b.Data.ZJoug, c.niveauLu);
        EXPECT_EQ(b.Data.AngleBalancementDeg, c.angleLu);
        const bool entier = c.niveauLu == c.valeur && c.angleLu == c.valeur;
        EXPECT_EQ(b.DAToStr() == texte, entier);
        EXPECT_EQ(b.CRC() == a.CRC(), entier);
        EXPECT_EQ(b.CRC(), CalCRCChaine(b.DAToStr()));
        EXPECT_EQ(b.LuTelQuEcrit(), entier);
        EXPECT_EQ(b.AvisDeLecture().isEmpty(), entier) << b.AvisDeLecture().toStdString();
        EXPECT_TRUE(b.DefautDeLecture().isEmpty()) << b.DefautDeLecture().toStdString();

        // A copy goes through the same text form and keeps the value as it
        // stands, with its CRC.
        TDonneesAppli copie;
        copie.CopierDA(a);
        EXPECT_EQ(copie.Data.ZAxeRot, c.valeur);
        EXPECT_EQ(copie.Data.AngleBalancementDeg, c.valeur);
        EXPECT_EQ(copie.CRC(), CalCRCChaine(copie.DAToStr()));
    }
}

// A value with more decimals than its field shows (a file written by hand
// or by another program) showed rounded while the figures were computed
// with it, and was lost without a word at the first edit of another field.
// Read, it is rounded as its field rounds it, and the reading says so; the
// CRC is that of the text written back, which differs from the text read.
TEST(DonneesAppli, EntreesArrondiesCommeLeursChampsLesMontrent)
{
    const struct
    {
        const char *ligne;
        double lues[6];
        const char *avis;
    } cas[] = {
        {"0.96 150.00 1.05 95.40 8600.00 90.00",
         {0.96, 150, 1.05, 95, 8600, 90},
         "la masse du battant « 95.40 » est arrondie à 95, les décimales que son champ montre"},
        {"1.0005 150.00 1.05 40.00 8600.00 90.00",
         {1, 150, 1.05, 40, 8600, 90},
         "le niveau de l'axe de rotation « 1.0005 » est arrondi à 1.000, les décimales que son champ montre"},
        {"0.96 150.4 1.05 40.00 8600.00 90.00",
         {0.96, 150, 1.05, 40, 8600, 90},
         "la masse du joug « 150.4 » est arrondie à 150, les décimales que son champ montre"},
        {"0.96 150.00 1.0496 40.00 8600.00 90.00",
         {0.96, 150, 1.05, 40, 8600, 90},
         "le niveau du CdG du joug « 1.0496 » est arrondi à 1.050, les décimales que son champ montre"},
        {"0.96 150.00 1.05 40.00 8599.5 90.00",
         {0.96, 150, 1.05, 40, 8600, 90},
         "la masse volumique de l'alliage « 8599.5 » est arrondie à 8600, les décimales que son champ montre"},
        {"0.96 150.00 1.05 40.00 8600.00 -0.40",
         {0.96, 150, 1.05, 40, 8600, 0},
         "l'angle de balancement « -0.40 » est arrondi à 0, les décimales que son champ montre"},
        // Halves away from zero, as the field writes them; several said in
        // the order of the line.
        {"0.9615 149.5 1.05 40.5 8600.00 1e-1",
         {0.962, 150, 1.05, 41, 8600, 0},
         "le niveau de l'axe de rotation « 0.9615 » est arrondi à 0.962, les décimales que son champ montre ; "
         "la masse du joug « 149.5 » est arrondie à 150, les décimales que son champ montre ; "
         "la masse du battant « 40.5 » est arrondie à 41, les décimales que son champ montre ; "
         "l'angle de balancement « 1e-1 » est arrondi à 0, les décimales que son champ montre"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ligne);
        const QString ecrit = QStringLiteral("i\r\nd\r\nr\r\n") + QString::fromUtf8(c.ligne) + CRLF + TagA + CRLF +
                              QStringLiteral("0.5 0\r\n") + TagA + CRLF + TagA + CRLF + TagA + CRLF;
        QString s = ecrit;
        DonneesCloche adaptees;
        adaptees.StrToDA(s, 1);
        const TDonneesAppli &da = adaptees.Donnees();
        EXPECT_TRUE(s.isEmpty());
        const TData &d = da.Data;
        const double lues[6] = {d.ZAxeRot,      d.MasseJoug,       d.ZJoug,
                                d.MasseBattant, d.MasseVolAlliage, d.AngleBalancementDeg};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(lues[k], c.lues[k]) << k;
        // Through the framework's interface, as the document's reader asks.
        EXPECT_EQ(adaptees.AvisDeLecture().toStdString(), c.avis);
        EXPECT_FALSE(adaptees.LuTelQuEcrit());
        EXPECT_TRUE(adaptees.DefautDeLecture().isEmpty()) << adaptees.DefautDeLecture().toStdString();
        EXPECT_EQ(da.CRC(), CalCRCChaine(da.DAToStr()));
        EXPECT_NE(da.DAToStr(), ecrit);
        EXPECT_EQ(d.GeomExtTxt, QStringLiteral("0.5 0\r\n"));

        // What is written back reads as it stands.
        QString relu = da.DAToStr();
        TDonneesAppli b;
        b.StrToDA(relu, 1);
        EXPECT_TRUE(b.AvisDeLecture().isEmpty());
        EXPECT_TRUE(b.LuTelQuEcrit());
        EXPECT_EQ(b.CRC(), da.CRC());
    }
    // Values the fields show as they stand change nothing: a text of
    // another layout is only not the one written back.
    for (const char *ligne : {"0.96 150.00 1.05 40.00 8600.00 90.00", "0.960 150 1.050 40 8600 90"}) {
        SCOPED_TRACE(ligne);
        QString s = QStringLiteral("i\r\nd\r\nr\r\n") + QString::fromUtf8(ligne) + CRLF + TagA + CRLF + TagA + CRLF +
                    TagA + CRLF + TagA + CRLF;
        DonneesCloche adaptees;
        adaptees.StrToDA(s, 1);
        EXPECT_TRUE(adaptees.AvisDeLecture().isEmpty());
        EXPECT_EQ(adaptees.LuTelQuEcrit(), QString::fromUtf8(ligne).startsWith(QStringLiteral("0.96 ")));
    }
}

// Values that are not numbers, or infinite, are written "NAN", "INF" and
// "-INF"; they read as 0 and a save then wrote 0.00 without a word. In any
// of the six positions they read back as written: the same values, the
// same text and CRC, nothing said, not modified.
TEST(DonneesAppli, EntreesNonFiniesRelues)
{
    const struct
    {
        double valeur;
        const char *ecrit;
    } nonFinis[] = {{NAN, "NAN"}, {INFINITY, "INF"}, {-INFINITY, "-INF"}};
    const QStringList ligne = QStringLiteral("0.96 150.00 1.05 40.00 8600.00 90.00").split(u' ');
    for (size_t k = 0; k < EntreesCloche.size(); ++k) {
        for (const auto &n : nonFinis) {
            SCOPED_TRACE(std::to_string(k) + " " + n.ecrit);
            TDonneesAppli a;
            a.Data = ClocheExemple();
            a.Data.*EntreesCloche[k].valeur = n.valeur;
            a.CalCRC();
            QStringList attendue = ligne;
            attendue[qsizetype(k)] = QString::fromLatin1(n.ecrit);
            EXPECT_EQ(StrLigne(3, a.DAToStr()), attendue.join(u' '));

            QString s = a.DAToStr();
            DonneesCloche adaptees;
            adaptees.StrToDA(s, 1);
            adaptees.ClearModified();
            const TDonneesAppli &b = adaptees.Donnees();
            EXPECT_TRUE(MemeValeur(b.Data.*EntreesCloche[k].valeur, n.valeur));
            EXPECT_EQ(b.DAToStr(), a.DAToStr());
            EXPECT_EQ(b.CRC(), a.CRC());
            EXPECT_TRUE(adaptees.LuTelQuEcrit());
            EXPECT_TRUE(adaptees.DefautDeLecture().isEmpty()) << adaptees.DefautDeLecture().toStdString();
            EXPECT_TRUE(adaptees.AvisDeLecture().isEmpty()) << adaptees.AvisDeLecture().toStdString();
            EXPECT_FALSE(adaptees.Modified());

            // A copy keeps them too.
            TDonneesAppli copie;
            copie.CopierDA(a);
            EXPECT_TRUE(MemeValeur(copie.Data.*EntreesCloche[k].valeur, n.valeur));
        }
    }
    // Only the texts the program writes: others are no numbers.
    for (const char *mot : {"nan", "-NAN", "+INF", "Inf"}) {
        SCOPED_TRACE(mot);
        QString s = QStringLiteral("i\r\nd\r\nr\r\n") + QString::fromUtf8(mot) +
                    QStringLiteral(" 150 1.05 40 8600 90\r\n") + TagA + CRLF + TagA + CRLF + TagA + CRLF + TagA + CRLF;
        TDonneesAppli b;
        b.StrToDA(s, 1);
        EXPECT_EQ(b.Data.ZAxeRot, 0.0);
        EXPECT_EQ(b.DefautDeLecture(), QStringLiteral("le niveau de l'axe de rotation « ") + QString::fromUtf8(mot) +
                                           QStringLiteral(" » n'est pas un nombre"));
    }
}

TEST(DonneesAppli, ModifieSuitLeCRCDuTexte)
{
    FormeFactice forme;
    TDonneesAppli da;
    RemplirExemple(da);
    da.Data.ZAxeRot = 1.0;
    da.CalCRC();
    da.ClearModified();
    EXPECT_FALSE(da.Modified());

    forme.zAxeSaisi = 1.003; // the third decimal is part of the text form
    da.LireFiche();
    EXPECT_TRUE(da.Modified());
    forme.zAxeSaisi = 1.01;
    da.LireFiche();
    EXPECT_TRUE(da.Modified());
    forme.zAxeSaisi = 1.0; // back as it was saved
    da.LireFiche();
    EXPECT_FALSE(da.Modified());

    // A computation changes no part of the text form.
    CalculerTalmir(da.Data);
    da.CalCRC();
    EXPECT_FALSE(da.Modified());

    da.Repere += QStringLiteral("x");
    EXPECT_FALSE(da.Modified()); // not until the CRC is taken again
    da.CalCRC();
    EXPECT_TRUE(da.Modified());
    da.ClearModified();
    EXPECT_FALSE(da.Modified());
}

TEST(DonneesAppli, MemeTexteMemeCRC)
{
    TDonneesAppli a, b;
    RemplirExemple(a);
    RemplirExemple(b);
    CalculerTalmir(b.Data);
    b.CalCRC();
    EXPECT_EQ(a.CRC(), b.CRC());
    b.Data.GeomIntTxt += QStringLiteral(" ");
    b.CalCRC();
    EXPECT_NE(a.CRC(), b.CRC());
}

TEST(DonneesAppli, CopieAvecLEtatModifieDeLaSource)
{
    TDonneesAppli src;
    RemplirExemple(src);
    src.ClearModified();
    src.Repere = QStringLiteral("autre");
    src.CalCRC();
    ASSERT_TRUE(src.Modified());
    CalculerTalmir(src.Data);

    TDonneesAppli copie;
    copie.CopierDA(src);
    EXPECT_TRUE(copie.Modified());
    EXPECT_EQ(copie.CRC(), src.CRC());
    EXPECT_EQ(copie.DAToStr(), src.DAToStr());
    EXPECT_EQ(copie.Data.GeomExt, src.Data.GeomExt);
    EXPECT_EQ(copie.Data.MasseTotale, 0.0); // no result is copied
    EXPECT_TRUE(copie.Data.courbesHV.empty());

    const QString avant = src.DAToStr();
    src.CopierDA(src); // onto itself: nothing is lost
    EXPECT_EQ(src.DAToStr(), avant);
    EXPECT_TRUE(src.Modified());
}

TEST(DonneesAppli, ProfilContenantLaBaliseRevientIntact)
{
    TDonneesAppli a;
    a.Data.GeomExtTxt = QStringLiteral("0.5 0 ;") + TagA + QStringLiteral("\r\n0.4 0.1\r\n");
    a.Data.GeomIntTxt = QStringLiteral("0.5 0\r\n\r\n");
    QString s = a.DAToStr();
    TDonneesAppli b;
    b.StrToDA(s, 1);
    EXPECT_EQ(b.Data.GeomExtTxt, a.Data.GeomExtTxt);
    EXPECT_EQ(b.Data.GeomIntTxt, a.Data.GeomIntTxt);
    ASSERT_EQ(b.Data.GeomExt.size(), 2u);
    EXPECT_EQ(b.Data.GeomExt[0].comm, TagA);
}

TEST(DonneesAppli, SautDeLigneDansUnChampLigne)
{
    // A line field holding a line end (CR LF, a CR or a LF alone, LF CR)
    // must not shift the lines that follow it: the text form writes it on
    // one line, with CR LF line ends only.
    for (const char *fin : {"\r\n", "\r", "\n", "\n\r"}) {
        SCOPED_TRACE(QString::fromLatin1(fin).toHtmlEscaped().toStdString());
        TDonneesAppli a;
        a.Indice = QStringLiteral("B") + QString::fromLatin1(fin);
        a.DateIndice = QString::fromLatin1(fin) + QStringLiteral("12/03/2024");
        a.Repere = QStringLiteral("Cloche") + QString::fromLatin1(fin) + QStringLiteral("nord");
        a.Data.ZAxeRot = 1.2;
        QString s = a.DAToStr();
        EXPECT_TRUE(FinsDeLigneCRLF(s));
        TDonneesAppli b;
        b.StrToDA(s, 1);
        EXPECT_EQ(b.Indice, QStringLiteral("B "));
        EXPECT_EQ(b.DateIndice, QStringLiteral(" 12/03/2024"));
        EXPECT_EQ(b.Repere, QStringLiteral("Cloche nord"));
        EXPECT_EQ(b.Data.ZAxeRot, 1.2);
        EXPECT_EQ(b.Data.MasseVolAlliage, 8600.0);
    }
}

TEST(DonneesAppli, PassageParLaForme)
{
    FormeFactice forme;
    TDonneesAppli da;
    RemplirExemple(da);
    da.AfficherDonnees();
    EXPECT_TRUE(forme.enCoursPendantAffichage);
    EXPECT_FALSE(da.AffichageEnCours());

    forme.echecAffichage = true;
    EXPECT_THROW(da.AfficherDonnees(), std::runtime_error);
    EXPECT_FALSE(da.AffichageEnCours());

    forme.reponseValidation = false;
    EXPECT_FALSE(da.ValiderDonnees());
    EXPECT_FALSE(da.DonneesValides);
    forme.reponseValidation = true;
    EXPECT_TRUE(da.ValiderDonnees());
    da.Calculer();
    EXPECT_EQ(da.Data.courbesHV.size(), 361u);
    EXPECT_EQ(forme.journal, (std::vector<std::string>{"afficher", "afficher", "valider", "valider", "calculer"}));
}

TEST(DonneesAppli, SansFormeRienNeSeFait)
{
    ASSERT_EQ(FormeCloche, nullptr);
    TDonneesAppli da;
    RemplirExemple(da);
    da.ClearModified();
    da.AfficherDonnees();
    EXPECT_FALSE(da.ValiderDonnees());
    da.Calculer();
    EXPECT_EQ(da.Data.MasseTotale, 0.0);
    da.LireFiche();
    EXPECT_FALSE(da.Modified());
}

TEST(DonneesAppli, LaFormeOublieLeCalculDetruit)
{
    FormeFactice forme;
    const TDonneesAppli *adresse;
    {
        TDonneesAppli da;
        adresse = &da;
    }
    ASSERT_EQ(forme.oublies.size(), 1u);
    EXPECT_EQ(forme.oublies[0], adresse);
}
