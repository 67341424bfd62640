// Documents of the layouts without blocks (versions 0 to 4 of the body),
// read with the bell's calculations: a sound one opens without a word and
// with nothing at risk; damage is looked for and told as in the layout of
// blocks, the damaged calculation keeps its text, and no line of the file
// goes once it is edited without the file being kept. A version line that
// does not fit its body is read by what the body is.
#include "bell/clocheexemple.h"
#include "bell/donneesappli.h"
#include "common/dossiertemp.h"
#include "common/lignesdocument.h"
#include "framework/documents/fichpb.h"
#include "utility/ansi.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

TDonneesAppli &cloche(TCalcul &c)
{
    return static_cast<DonneesCloche &>(c.DAP()).Donnees();
}

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

const QByteArray SIG = "TFileHeader V1.00 030504 01234kdwvasq43210\r\ncomments=beffroi\r\n\r\n";
const QString BLOC_A = S("< délimstr A >\r\n");

// The calculations of an old document: each its name line and its text
// form, three bells of their own yoke masses.
QString calculs()
{
    QString r;
    double masse = 200;
    for (const char *nom : {"Cloche 1", "Bourdon", "Cloche 2"}) {
        TDonneesAppli da;
        da.Data = ClocheExemple();
        da.Data.MasseJoug = masse;
        da.Repere = S(nom);
        masse += 50;
        r += S(nom) + CRLF + da.DAToStr(false);
    }
    return r;
}

// The body of each layout, before its calculations.
struct Disposition
{
    const char *nom;
    QString debut;
    QString memo;
};

const Disposition Dispositions[] = {
    {"Version4", S("4\r\n") + BLOC_A + S("mémo du beffroi") + BLOC_A + BLOC_A + BLOC_A, S("mémo du beffroi")},
    {"Version4_0", S("4_0\r\n") + BLOC_A + S("mémo du beffroi") + BLOC_A + BLOC_A + S("g") + BLOC_A,
     S("mémo du beffroi")},
    {"Version3_2", S("3_2\r\n\r\n\r\n\r\n\r\n\r\n") + BLOC_A + BLOC_A + S("\r\n"), QString()},
    {"Version2", S("2\r\n\r\n\r\n\r\n\r\n\r\n") + BLOC_A + BLOC_A + S("\r\n"), QString()},
    {"Version1", S("1\r\n\r\n\r\n\r\n\r\n\r\n\r\n"), QString()},
    {"Version0", S("0\r\n\r\n\r\n\r\n\r\n\r\n\r\n"), QString()},
};

class AnciennesDispositions : public DossierTemp, public ::testing::WithParamInterface<Disposition>
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    void lireDoc(TFichPb &doc, const QByteArray &octets)
    {
        ecrire("a.TLM", octets);
        bool ok = false, modif = false;
        QString message;
        doc.Lire(chemin("a.TLM"), ok, modif, &message);
        ASSERT_TRUE(ok) << message.toStdString();
    }

    QStringList noms(TFichPb &doc) const
    {
        QStringList r;
        for (int i = 0; i < doc.Calculs().NbCalculs(); ++i)
            r << doc.Calculs().Calcul(i)->nomtab;
        return r;
    }

    QStringList conserves() const { return QDir(dossier.path()).entryList({"*.original*"}, QDir::Files); }
};

} // namespace

TEST_P(AnciennesDispositions, UnDocumentSainSOuvreSansRienEnRisque)
{
    const QByteArray octets = SIG + TexteVersAnsi(GetParam().debut + calculs());
    TFichPb doc;
    lireDoc(doc, octets);
    EXPECT_EQ(doc.Avertissements(), QStringList());
    EXPECT_FALSE(doc.Filet().Arme()) << doc.Filet().Avertissement().toStdString();
    EXPECT_EQ(noms(doc), QStringList({"Cloche 1", "Bourdon", "Cloche 2"}));
    EXPECT_EQ(doc.MemoFich, GetParam().memo);
    EXPECT_EQ(cloche(*doc.Calculs().Calcul(1)).Data.MasseJoug, 250.0);
    EXPECT_EQ(cloche(*doc.Calculs().Calcul(2)).Repere, S("Cloche 2"));

    // Saved in the layout of blocks, every calculation edited: nothing is
    // kept, and every line of the file is in the saved document but the
    // version line, the lines the old layout passes over as its own and the
    // lines of inputs edited.
    for (int i = 0; i < 3; ++i) {
        cloche(*doc.Calculs().Calcul(i)).Data.ZAxeRot = 1.5;
        cloche(*doc.Calculs().Calcul(i)).CalCRC();
    }
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_EQ(conserves(), QStringList());
    const QStringList ecrit = LignesDocument(lire("a.TLM"));
    for (const QString &l : LignesDuTexte(calculs())) {
        EXPECT_TRUE(l.startsWith(S("0.96 ")) || ecrit.contains(l)) << l.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Dispositions, AnciennesDispositions, ::testing::ValuesIn(Dispositions),
                         [](const ::testing::TestParamInfo<Disposition> &i) { return std::string(i.param.nom); });

namespace {

// A damage of the second calculation ("Bourdon") of an old document.
struct DommageAncien
{
    const char *nom;
    std::function<QString(QString)> abimer; // the calculations' text in, damaged out
    const char *dit;                        // a part of what the opening says
    QStringList noms;                       // the tabs read (not looked at when empty)
    bool conserve;                          // edited, a line of it would go: the first save keeps the file
};

const DommageAncien DommagesAnciens[] = {
    {"VirguleDecimale",
     [](QString t) { return t.replace(S("250.00 1.05 40.00 8600.00"), S("250.00 1.05 40.00 8600,00")); },
     "le fichier est endommagé : le calcul n° 2 « Bourdon » : la masse volumique de l'alliage « 8600,00 » n'est pas un "
     "nombre",
     {"Cloche 1", "Bourdon", "Cloche 2"},
     true},
    {"SeptiemeValeur",
     [](QString t) {
         return t.replace(S(" 250.00 1.05 40.00 8600.00 90.00"), S(" 250.00 1.05 40.00 8600.00 90.00 12.50"));
     },
     "le calcul n° 2 « Bourdon » : la ligne des six valeurs en compte 7",
     {"Cloche 1", "Bourdon", "Cloche 2"},
     true},
    // The exterior profile's closing tag lost: the interior profile's tag
    // closes it, and every field after it shifts one place (the tabs after
    // it read from the shifted lines); all of it is kept as it stood.
    {"BaliseDeFinDeProfilPerdue",
     [](QString t) {
         const qsizetype bourdon = t.indexOf(S("Bourdon\r\n"));
         const qsizetype ouvre = t.indexOf(S("< délimstr A >\r\n"), bourdon);
         const qsizetype ferme = t.indexOf(S("< délimstr A >\r\n"), ouvre + 1);
         return t.remove(ferme, 16);
     },
     "le calcul n° 2 « Bourdon » : le profil intérieur ne commence pas par sa balise",
     {},
     true},
    // The lines of a calculation ended LF CR: read as lines all the same,
    // and nothing is at risk.
    {"FinsDeLigneLFCR",
     [](QString t) {
         const qsizetype debut = t.indexOf(S("Bourdon\r\n"));
         const qsizetype fin = t.indexOf(S("Cloche 2\r\n"));
         return t.left(debut) + t.mid(debut, fin - debut).replace(CRLF, S("\n\r")) + t.mid(fin);
     },
     "le calcul n° 2 « Bourdon » a des lignes qui ne finissent pas par CR LF",
     {"Cloche 1", "Bourdon", "Cloche 2"},
     false},
};

class AnciensAbimes : public AnciennesDispositions
{
};

} // namespace

// Told, the damaged calculation kept as it stood; untouched it is written
// back whole, and once edited its lines go only with the file kept.
TEST_F(AnciensAbimes, LeDommageEstDitEtRienNeSePerd)
{
    for (const Disposition &disposition : Dispositions) {
        for (const DommageAncien &dommage : DommagesAnciens) {
            SCOPED_TRACE(std::string(disposition.nom) + " " + dommage.nom);
            for (const QString &n : conserves())
                QFile::remove(chemin(n));
            const QByteArray octets = SIG + TexteVersAnsi(disposition.debut + dommage.abimer(calculs()));
            TFichPb doc;
            lireDoc(doc, octets);
            const QString dit = doc.Avertissements().join(u'\n');
            EXPECT_TRUE(dit.contains(S(dommage.dit))) << dit.toStdString();
            if (!dommage.noms.isEmpty()) {
                EXPECT_EQ(noms(doc).join(u'|').toStdString(), dommage.noms.join(u'|').toStdString())
                    << dit.toStdString();
            }

            // Untouched: every line of it written (LF CR as CR LF), nothing kept.
            ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
            EXPECT_EQ(conserves(), QStringList());
            const QStringList ecrit = LignesDocument(lire("a.TLM"));
            for (const QString &l : LignesDuTexte(AnsiVersTexte(octets).section(disposition.debut, 1)))
                EXPECT_TRUE(l.isEmpty() || ecrit.contains(l)) << "perdue : " << l.toStdString();

            // The damaged calculation edited: the first save keeps the file
            // as read, where a line would go; else every line but the one
            // edited is in the saved document.
            TFichPb relu;
            lireDoc(relu, octets);
            TCalcul *bourdon = relu.TabToCalcul(S("Bourdon"));
            ASSERT_NE(bourdon, nullptr);
            cloche(*bourdon).Data.MasseJoug = 260;
            cloche(*bourdon).CalCRC();
            QString avertissement;
            ASSERT_TRUE(relu.Ecrire(chemin("a.TLM"), false, {}, &avertissement));
            if (dommage.conserve) {
                EXPECT_EQ(conserves(), QStringList{"a.original.TLM"}) << avertissement.toStdString();
                EXPECT_EQ(lire("a.original.TLM"), octets);
            } else {
                EXPECT_EQ(conserves(), QStringList()) << avertissement.toStdString();
                const QStringList ecrit2 = LignesDocument(lire("a.TLM"));
                for (const QString &l : LignesDuTexte(AnsiVersTexte(octets).section(disposition.debut, 1)))
                    EXPECT_TRUE(l.isEmpty() || l.startsWith(S("0.96 250.00")) || ecrit2.contains(l))
                        << "perdue : " << l.toStdString();
            }
        }
    }
}

// A document of the layout of blocks whose version line says "4_0": read
// as what its body is, every calculation whole, and said.
TEST_F(AnciennesDispositions, UneLigneDeVersionQuiNeVaPasAvecSonCorps)
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    TFichPb sain;
    sain.MemoFich = S("mémo");
    double masse = 200;
    for (const char *nom : {"Cloche 1", "Bourdon", "Cloche 2"}) {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = S(nom);
        cloche(*c).Data = ClocheExemple();
        cloche(*c).Data.MasseJoug = masse;
        cloche(*c).Repere = S(nom);
        masse += 50;
        sain.AddCalcul(std::move(c));
    }
    ASSERT_TRUE(sain.Ecrire(chemin("sain.TLM")));
    for (const char *version : {"4_0", "4", "3_2", "1"}) {
        SCOPED_TRACE(version);
        QByteArray octets = lire("sain.TLM");
        octets.replace("\r\n5_1\r\n", "\r\n" + QByteArray(version) + "\r\n");
        TFichPb doc;
        lireDoc(doc, octets);
        EXPECT_EQ(noms(doc), QStringList({"Cloche 1", "Bourdon", "Cloche 2"}));
        EXPECT_EQ(doc.MemoFich, S("mémo"));
        EXPECT_EQ(cloche(*doc.Calculs().Calcul(0)).Repere, S("Cloche 1"));
        EXPECT_EQ(cloche(*doc.Calculs().Calcul(0)).Data.MasseJoug, 200.0);
        ASSERT_EQ(doc.Avertissements().size(), 1);
        EXPECT_TRUE(doc.Avertissements()[0].contains(S("mais son corps est celui de la disposition 5 : il est lu selon "
                                                       "son corps")))
            << doc.Avertissements()[0].toStdString();
        EXPECT_FALSE(doc.Filet().Arme()) << doc.Filet().Avertissement().toStdString();
    }
}

// A body whose lines yield neither a memo nor a calculation is said.
TEST_F(AnciennesDispositions, UnCorpsDontRienNeSeLitEstDit)
{
    TFichPb doc;
    lireDoc(doc, SIG + "1\r\nl1\r\nl2\r\n");
    EXPECT_TRUE(doc.Avertissements().join(u'\n').contains(S("on n'y lit ni mémo ni calcul")))
        << doc.Avertissements().join(u'\n').toStdString();
    // Its lines are at risk: a save keeps the file first.
    EXPECT_EQ(doc.Filet().LignesEnRisque().size(), 2);
}

// The lines an old layout passes over are written by no save: text there
// is at risk, and the first save keeps the file.
TEST_F(AnciennesDispositions, DuTexteDansLesLignesSauteesEstEnRisque)
{
    const QByteArray octets = SIG + TexteVersAnsi(S("1\r\nSaint-Martin\r\n\r\n\r\n\r\n\r\nrévisé\r\n\r\n") + calculs());
    TFichPb doc;
    lireDoc(doc, octets);
    ASSERT_EQ(doc.Filet().LignesEnRisque().size(), 2);
    EXPECT_EQ(doc.Filet().LignesEnRisque()[0].texte, S("Saint-Martin"));
    EXPECT_EQ(doc.Filet().LignesEnRisque()[1].texte, S("révisé"));
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_EQ(lire("a.original.TLM"), octets);
}
