/*
 * Exercises TWinReg, which keeps every form's settings in one table of case-insensitive "form,
 * tab, name" entries. The main form loads that table with ChargeReg and writes it back with
 * RangeReg, either to the QSettings store of organisation KDW or to an INI file. Other forms reach
 * the loaded table through ChargeFenReg. FicheFactice overrides the placement hooks so that a
 * form's position lives in its fields. The Reglages fixture points every QSettings user path at a
 * fresh temporary folder and collects the messages shown. Order matters: before the main form
 * loads, puts are dropped, gets return empty and RangeReg writes nothing.
 */
#include "utility/winreg.h"

#include "utility/systeme.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "common/cheminreglages.h"
#include "common/processuslimite.h"

#include <cstring>
#include <memory>

namespace {

// A form as the store sees it: a name, a placement, nothing on a screen.
class FicheFactice : public TWinReg
{
public:
    // SetNomAppli sets the application name that the store path and the Ctrl message use, which is
    // why the file lands in KDW/TalmirTest.conf.
    explicit FicheFactice(const QString &nom, bool principale = false) : TWinReg(nom, principale)
    {
        SetNomAppli(QStringLiteral("TalmirTest"));
    }
    // LirePlacement hands this value to the store on saving, and AppliquerPlacement updates it on
    // loading.
    PlacementFiche placement;
    // Counts only the calls that restore, so the Ctrl test can check that no saved placement was
    // applied.
    int restaurations = 0;
    bool restaure = false;

protected:
    bool AUneFiche() const override { return true; }
    PlacementFiche LirePlacement() const override { return placement; }
    // A call with restaurer false only records the flag. The rectangle is copied only when the
    // text held one, so a bare "I" changes the state and keeps the previous size.
    void AppliquerPlacement(const PlacementFiche &p, bool restaurer) override
    {
        restaure = restaurer;
        if (!restaurer)
            return;
        ++restaurations;
        if (p.rectangleLu) {
            placement.gauche = p.gauche;
            placement.haut = p.haut;
            placement.largeur = p.largeur;
            placement.hauteur = p.hauteur;
        }
        placement.etat = p.etat;
    }
};

// Every test gets its own configuration folder: nothing reaches the user's.
class Reglages : public ::testing::Test
{
protected:
    GardeCheminReglages gardeReglages;
    QTemporaryDir dossier;
    QStringList messages;

    // Both the native and the INI user paths are redirected, since the store may use either
    // format. Messages are captured so tests can assert on them instead of showing them. The Ctrl
    // hook is cleared so that no earlier test's key state leaks in.
    void SetUp() override
    {
        ASSERT_TRUE(dossier.isValid());
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dossier.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dossier.path());
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
        TWinReg::DefinirTestCtrl({});
    }
    // Both hooks are reset here because the message lambda captures this and would otherwise
    // outlive the fixture.
    void TearDown() override
    {
        DefinirAfficheurMessage({});
        TWinReg::DefinirTestCtrl({});
    }

    // Opens the same store separately, so tests can seed values before loading and inspect them
    // after saving. Passing another organisation reaches a different key, as with Vasq below.
    static std::unique_ptr<QSettings> Stockage(const QString &organisation = QStringLiteral("KDW"))
    {
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organisation,
                                           QStringLiteral("TalmirTest"));
    }
};

} // namespace

// Four additions yield three entries, because the last one matches the first when case is ignored
// and replaces its value in place. A lookup needs the whole key, and Entrees come out sorted
// without regard to case: A, b, FBaseM2.
TEST(TableEntrees, SansEgardALaCasseEtRemplaceeSurPlace)
{
    TTableEntrees t;
    t.AjouterEntree("FBaseM2\tWinLTWH", "1 2 3 4");
    t.AjouterEntree("b\tx", "bx");
    t.AjouterEntree("A\ty", "ay");
    t.AjouterEntree("fbasem2\twinltwh", "5 6 7 8"); // the same entry
    EXPECT_EQ(t.Taille(), 3);
    QString v;
    ASSERT_TRUE(t.Trouver("FBASEM2\tWINLTWH", v));
    EXPECT_EQ(v, "5 6 7 8");
    EXPECT_FALSE(t.Trouver("FBaseM2\tWinLTW", v));
    const auto e = t.Entrees();
    ASSERT_EQ(e.size(), 3);
    EXPECT_EQ(e[0].first, "A\ty");
    EXPECT_EQ(e[1].first, "b\tx");
    EXPECT_EQ(e[2].first, "FBaseM2\tWinLTWH"); // the first spelling stays
    EXPECT_EQ(e[2].second, "5 6 7 8");
}

TEST(WinLTWH, LectureEtEcriture)
{
    struct Cas
    {
        const char *texte;
        PlacementFiche::Etat etat;
        bool lu;
        int g, h, l, ht;
    };
    // The two negative rows show that a negative left and top both come back as 0 0, while the
    // width and height are kept.
    const Cas cas[] = {
        {"12 34 800 600", PlacementFiche::Normal, true, 12, 34, 800, 600},
        {"A0 0 1024 700", PlacementFiche::Maximise, true, 0, 0, 1024, 700},
        {"a1 2 3 4", PlacementFiche::Maximise, true, 1, 2, 3, 4},
        {"I", PlacementFiche::Minimise, false, 0, 0, 0, 0},
        {"-30 -5 800 600", PlacementFiche::Normal, true, 0, 0, 800, 600},
        {"-10 -5 800 600", PlacementFiche::Normal, true, 0, 0, 800, 600},
        {"10 20 300", PlacementFiche::Normal, false, 0, 0, 0, 0},
        {"", PlacementFiche::Normal, false, 0, 0, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.texte);
        const PlacementFiche p = LireWinLTWH(QString::fromUtf8(c.texte));
        EXPECT_EQ(p.etat, c.etat);
        EXPECT_EQ(p.rectangleLu, c.lu);
        if (c.lu) {
            EXPECT_EQ(p.gauche, c.g);
            EXPECT_EQ(p.haut, c.h);
            EXPECT_EQ(p.largeur, c.l);
            EXPECT_EQ(p.hauteur, c.ht);
        }
    }
    PlacementFiche p;
    p.etat = PlacementFiche::Maximise;
    p.gauche = 5;
    p.haut = 6;
    p.largeur = 1024;
    p.hauteur = 700;
    // A maximised placement is written as the letter A directly followed by the rectangle, and
    // reading that text back gives the same text again.
    EXPECT_EQ(TexteWinLTWH(p), "A5 6 1024 700");
    const PlacementFiche q = LireWinLTWH(TexteWinLTWH(p));
    EXPECT_TRUE(q.rectangleLu);
    EXPECT_EQ(TexteWinLTWH(q), "A5 6 1024 700");
}

// A save-and-reload cycle. The first instance writes through OnRangeReg and its placement. After
// it is destroyed, a second instance must get everything back, including multi-line, leading-space
// and accented text.
TEST_F(Reglages, LesReglagesSurviventAUnRedemarrage)
{
    const QString multi = QStringLiteral("ligne 1\r\nligne 2 é;=,\"x\"");
    {
        FicheFactice principale("FBaseM2", true);
        principale.AutoFile1._1ext = "TLM";
        // OnRangeReg runs within RangeReg, so the values put here are among those stored.
        principale.OnRangeReg = [&] {
            principale.PutStr("HistoFichiers", "/a/b.TLM,/c/d e.TLM");
            principale.PutStr("Multi", multi);
            principale.PutStr("Espaces", "  devant");
            principale.PutLong("Nombre", -12);
            principale.PutDouble("Reel", 1.5);
        };
        principale.ChargeReg(0);
        EXPECT_TRUE(principale.ChargementFait());
        EXPECT_EQ(principale.GetStr("HistoFichiers"), ""); // first run
        principale.AutoFile1.NoAutoAssoc = true;           // the user said no, once and for all
        principale.placement = {PlacementFiche::Maximise, true, 10, 20, 800, 600};
        principale.RangeReg(0);
    }
    EXPECT_TRUE(QFile::exists(dossier.filePath("KDW/TalmirTest.conf")));

    FicheFactice principale("FBaseM2", true);
    principale.AutoFile1._1ext = "TLM";
    QString lu;
    // OnChargeReg runs once the table is filled, so the history is already readable inside it.
    principale.OnChargeReg = [&] { lu = principale.GetStr("HistoFichiers"); };
    principale.ChargeReg(0);
    EXPECT_EQ(lu, "/a/b.TLM,/c/d e.TLM");
    EXPECT_EQ(principale.GetStr("Multi"), multi);
    EXPECT_EQ(principale.GetStr("Espaces"), "  devant");
    EXPECT_EQ(principale.GetLong("Nombre", 0), -12);
    EXPECT_EQ(principale.GetDouble("Reel", 0), 1.5);
    EXPECT_EQ(principale.GetStr("WinLTWH"), "A10 20 800 600");
    // There is one letter per AutoFile slot. Only AutoFile1 was set, giving TFF, and reading it
    // back restores the flag.
    EXPECT_EQ(principale.GetStr("NoAutoAssociation"), "TFF");
    EXPECT_TRUE(principale.AutoFile1.NoAutoAssoc);
    EXPECT_EQ(principale.placement.etat, PlacementFiche::Maximise);
    EXPECT_EQ(principale.placement.largeur, 800);
    EXPECT_EQ(principale.PixelsPerInchDsgn, 96);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// A key stored all in lower case is found under any spelling. A second form named FBASEM2 shares
// the main form's entries through ChargeFenReg.
TEST_F(Reglages, LesNomsSontTrouvesQuelleQueSoitLeurCasse)
{
    {
        auto s = Stockage();
        s->setValue("fbasem2/winltwh", "1 2 300 400");
    }
    FicheFactice principale("FBaseM2", true);
    principale.ChargeReg(0);
    EXPECT_EQ(principale.GetStr("WinLTWH"), "1 2 300 400");
    EXPECT_EQ(principale.placement.largeur, 300);
    principale.PutStr("WINLTWH", "5 6 7 8");
    EXPECT_EQ(principale.GetStr("winltwh"), "5 6 7 8");
    FicheFactice autre("FBASEM2");
    autre.ChargeFenReg(QString()); // finds the master
    EXPECT_EQ(autre.GetStr("WinLtwh"), "5 6 7 8");
}

// With configuration 3, entries of the main section are read when CONFIG_3 has none, and writes go
// under CONFIG_3. Saving puts the whole loaded table there, which is why FConfig/Sep also appears
// under CONFIG_3.
TEST_F(Reglages, LaConfiguration3LitLesEntreesPrincipalesEtEcritLesSiennes)
{
    {
        auto s = Stockage();
        s->setValue("FBaseM2/DossierParDefaut", "/principal");
        s->setValue("FConfig/Sep", "80");
    }
    {
        FicheFactice principale("FBaseM2", true);
        principale.ChargeReg(3);
        EXPECT_EQ(principale.CleConfig(), "CONFIG_3");
        EXPECT_EQ(principale.NumConfig(), 3);
        EXPECT_EQ(principale.GetStr("DossierParDefaut"), "/principal");
        principale.PutStr("DossierParDefaut", "/config3");
        principale.RangeReg(3);
    }
    {
        auto s = Stockage();
        EXPECT_EQ(s->value("FBaseM2/DossierParDefaut").toString(), "/principal");
        EXPECT_EQ(s->value("CONFIG_3/FBaseM2/DossierParDefaut").toString(), "/config3");
        EXPECT_EQ(s->value("CONFIG_3/FConfig/Sep").toString(), "80");
    }
    FicheFactice principale("FBaseM2", true);
    principale.ChargeReg(3);
    EXPECT_EQ(principale.GetStr("DossierParDefaut"), "/config3");
    principale.ChargeReg(0);
    EXPECT_EQ(principale.GetStr("DossierParDefaut"), "/principal");
    // A negative number is not rejected; it only changes the section name.
    principale.ChargeReg(-1);
    EXPECT_EQ(principale.CleConfig(), "CONFIG_-1");
}

// These values come back from QSettings as bytes. The eight bytes are taken as a double (1.5 here)
// and saved back as text. Other byte arrays read as empty and are left untouched on saving, and
// the load still completes.
TEST_F(Reglages, UneValeurIlisibleEstSauteeEtLeRangementContinue)
{
    double unEtDemi = 1.5;
    QByteArray huit(8, '\0');
    std::memcpy(huit.data(), &unEtDemi, 8);
    {
        auto s = Stockage();
        s->setValue("FBaseM2/Binaire", QByteArray("\x01\x02\x03\x04\x05", 5));
        s->setValue("FBaseM2/Reel", huit);
        s->setValue("FBaseM2/Ok", "v");
        s->setValue("FBaseM2/Vide", "");
        s->setValue("FBaseM2/Liste", QStringList{"a", "b"});
    }
    {
        FicheFactice principale("FBaseM2", true);
        principale.ChargeReg(0);
        EXPECT_TRUE(principale.ChargementFait());
        EXPECT_EQ(principale.GetStr("Ok"), "v");
        EXPECT_EQ(principale.GetStr("Reel"), "1.5");
        EXPECT_EQ(principale.GetStr("Binaire"), "");
        EXPECT_EQ(principale.GetStr("Vide"), "");
        principale.PutStr("Ok", "w");
        principale.RangeReg(0);
    }
    auto s = Stockage();
    EXPECT_EQ(s->value("FBaseM2/Ok").toString(), "w");
    EXPECT_EQ(s->value("FBaseM2/Reel").toString(), "1.5");          // written back as a text
    EXPECT_EQ(s->value("FBaseM2/Binaire").toByteArray().size(), 5); // left as it was
    EXPECT_TRUE(s->contains("FBaseM2/Vide"));
}

// Nothing is stored under KDW, only an entry under organisation Vasq. Loading reads that entry,
// and saving writes it under KDW.
TEST_F(Reglages, LaCleDuDistributeurSertALaLectureSeulement)
{
    {
        auto s = Stockage("Vasq");
        s->setValue("FBaseM2/HistoFichiers", "/x.TLM");
    }
    {
        FicheFactice principale("FBaseM2", true);
        principale.ChargeReg(0);
        EXPECT_EQ(principale.GetStr("HistoFichiers"), "/x.TLM");
        principale.RangeReg(0);
    }
    EXPECT_EQ(Stockage()->value("FBaseM2/HistoFichiers").toString(), "/x.TLM");
}

// The hook makes Ctrl appear held during loading. One message is shown, no placement is applied
// and the stored 144 resolution gives way to 96. The skip still holds for a form opened after the
// hook is cleared.
TEST_F(Reglages, CtrlEnfonceSauteLesPlacementsEtPrevient)
{
    {
        auto s = Stockage();
        s->setValue("FBaseM2/WinLTWH", "A10 20 800 600");
        s->setValue("FBaseM2/PixelsPerInchDsgn", "144");
        s->setValue("FConfig/WinLTWH", "1 2 3 4");
    }
    TWinReg::DefinirTestCtrl([] { return true; });
    FicheFactice principale("FBaseM2", true);
    principale.ChargeReg(0);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("réinitialisation des positions de fenêtres ; redémarrez TalmirTest"));
    EXPECT_EQ(principale.restaurations, 0);
    EXPECT_EQ(principale.placement.etat, PlacementFiche::Normal);
    EXPECT_EQ(principale.PixelsPerInchDsgn, 96);
    TWinReg::DefinirTestCtrl({});
    FicheFactice dialogue("FConfig"); // opened later in the same run
    dialogue.ChargeFenReg(QString());
    EXPECT_EQ(dialogue.restaurations, 0);
}

// FtT stores one letter per slot, and only an upper-case T means true. The flags therefore load as
// false, false, true and save back as FFT.
TEST_F(Reglages, AssociationsEtDialogues)
{
    {
        auto s = Stockage();
        s->setValue("FBaseM2/NoAutoAssociation", "FtT");
        s->setValue("FSaisieM/WinLTWH", "30 40 302 115");
    }
    FicheFactice principale("FBaseM2", true);
    principale.AutoFile1._1ext = "TLM";
    principale.AutoFile1.NoAutoAssoc = true;
    principale.AutoFile2.NoAutoAssoc = true;
    // This dialog has no stored association, so its flag is cleared on load and no association is
    // written for it, though its resolution is.
    FicheFactice dialogue("FPropEdit");
    dialogue.PixelsPerInchDsgn = 120;
    dialogue.AutoFile1.NoAutoAssoc = true; // no stored value: all three become False
    // Two forms without a placement of their own (never shown): none is
    // stored for them, and the one the settings held stays.
    FicheFactice saisie("FSaisieM");
    principale.ChargeReg(0);
    EXPECT_FALSE(principale.AutoFile1.NoAutoAssoc);
    EXPECT_FALSE(principale.AutoFile2.NoAutoAssoc); // only the upper-case T counts
    EXPECT_TRUE(principale.AutoFile3.NoAutoAssoc);
    EXPECT_FALSE(dialogue.AutoFile1.NoAutoAssoc);
    principale.RangeReg(0);
    auto s = Stockage();
    EXPECT_EQ(s->value("FBaseM2/NoAutoAssociation").toString(), "FFT");
    EXPECT_FALSE(s->contains("FPropEdit/NoAutoAssociation"));
    EXPECT_EQ(s->value("FPropEdit/PixelsPerInchDsgn").toString(), "120");
    EXPECT_FALSE(s->contains("FPropEdit/WinLTWH"));
    EXPECT_EQ(s->value("FSaisieM/WinLTWH").toString(), "30 40 302 115");
}

// Before the main form loads, a dialog's put is lost and RangeReg leaves the store empty.
// Afterwards, each form's entries are kept under its own name.
TEST_F(Reglages, AvantLeChargementRienNePasse)
{
    FicheFactice principale("FBaseM2", true);
    FicheFactice dialogue("FSaisieM");
    dialogue.ChargeFenReg(QString()); // finds the master, which has not loaded
    dialogue.PutStr("X", "perdu");
    EXPECT_EQ(dialogue.GetStr("X"), "");
    principale.RangeReg(0); // not loaded: writes nothing
    EXPECT_TRUE(Stockage()->allKeys().isEmpty());
    principale.ChargeReg(0);
    dialogue.PutStr("X", "garde");
    EXPECT_EQ(dialogue.GetStr("X"), "garde");
    EXPECT_EQ(principale.GetStr("X"), ""); // another form key
}

// A form that is not the main one gets an error message from ChargeReg, yet ChargementFait still
// reports true.
TEST_F(Reglages, SeuleLaFichePrincipaleChargeEtRange)
{
    FicheFactice principale("FBaseM2", true);
    FicheFactice dialogue("FConfig");
    dialogue.ChargeReg(0);
    ASSERT_FALSE(messages.isEmpty());
    EXPECT_EQ(messages[0], QStringLiteral("erreur CWinReg : seule MainForm peut appeler ChargeReg"));
    EXPECT_TRUE(dialogue.ChargementFait());
}

// GetLong accepts only a fully numeric text: decimal with a leading minus, or hexadecimal after $,
// 0x or x. A leading space is allowed. A trailing space, a plus sign or a decimal beyond 32 bits
// gives the default 7, while hexadecimal $FFFFFFFF wraps to -1.
TEST_F(Reglages, EntiersEtReels)
{
    FicheFactice principale("FBaseM2", true);
    principale.ChargeReg(0);
    const struct
    {
        const char *texte;
        int32_t attendu;
    } cas[] = {{"12abc", 7},      {"$1F", 31},
               {"-5", -5},        {"", 7},
               {"0x10", 16},      {" 12", 12},
               {"12 ", 7},        {"+7", 7},
               {"-$10", -16},     {"$", 7},
               {"x1f", 31},       {"4294967295", 7},
               {"$FFFFFFFF", -1}, {"-2147483648", INT32_MIN}};
    for (const auto &c : cas) {
        principale.PutStr("N", c.texte);
        EXPECT_EQ(principale.GetLong("N", 7), c.attendu) << c.texte;
    }
    // Reals need a dot, so 2,5 gives the default, and 0.1 is written in its shortest form.
    principale.PutStr("R", "2,5");
    EXPECT_EQ(principale.GetDouble("R", -1), -1);
    principale.PutDouble("R", 0.1);
    EXPECT_EQ(principale.GetStr("R"), "0.1");
}

// In INI mode the file goes in DossierINI and is named with the user and the configuration, and no
// QSettings file is created.
TEST_F(Reglages, LaFormeINIFaitLAllerRetour)
{
    const QString valeur = QStringLiteral("ligne 1\r\nligne 2 <x> ✓");
    {
        FicheFactice principale("FBaseM2", true);
        principale.fichierINI = true;
        principale.DossierINI = dossier.path();
        principale.OnRangeReg = [&] { principale.PutStr("Valeur", valeur); };
        principale.ChargeReg(2); // no INI file yet: the QSettings store is read
        EXPECT_TRUE(principale.ChargementFait());
        principale.placement = {PlacementFiche::Normal, true, 3, 4, 500, 400};
        principale.RangeReg(2);
        EXPECT_TRUE(principale.NomFichierINI(true).endsWith("_" + NomUtilisateur() + "_CONFIG_2.INI"));
        EXPECT_TRUE(QFile::exists(principale.NomFichierINI(true)));
    }
    EXPECT_FALSE(QFile::exists(dossier.filePath("KDW/TalmirTest.conf")));

    FicheFactice principale("FBaseM2", true);
    principale.fichierINI = true;
    principale.DossierINI = dossier.path();
    principale.ChargeReg(2);
    EXPECT_EQ(principale.GetStr("Valeur"), valeur);
    EXPECT_EQ(principale.GetStr("WinLTWH"), "3 4 500 400");
    EXPECT_EQ(principale.placement.largeur, 500);
    // PathINILecGenerique records the file that the load actually read.
    EXPECT_EQ(principale.PathINILecGenerique, principale.NomFichierINI(true));
}

// The disk fills up while the settings are written at exit, in an INI file of
// the program's or in the settings key (which Qt itself would cut short and
// report as saved): the previous file keeps its bytes, the failure is shown,
// nothing is left behind. A small file (which would fit in a write buffer) and
// a large one.
TEST_F(Reglages, UnDisquePleinGardeLeFichierDeReglagesPrecedent)
{
    // For each mode and size, a good save is made first to serve as the reference bytes.
    for (const bool ini : {true, false}) {
        for (const qsizetype taille : {qsizetype(3000), qsizetype(400000)}) {
            SCOPED_TRACE(std::string(ini ? "fichier INI, " : "clé, ") + std::to_string(taille));
            FicheFactice principale("FBaseM2", true);
            principale.fichierINI = ini;
            principale.DossierINI = dossier.path();
            QString valeur = QStringLiteral("avant");
            principale.OnRangeReg = [&] { principale.PutStr("Valeur", valeur); };
            principale.ChargeReg(2);
            principale.RangeReg(2);
            // In key mode, the file checked is the one QSettings itself uses for the store.
            const QString fichier = ini ? principale.NomFichierINI(true) : Stockage()->fileName();
            QFile f(fichier);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray avant = f.readAll();
            f.close();

            valeur = QString(taille, QLatin1Char('x'));
            // DansProcessusLimite runs the save under the given limit and returns what the lambda
            // returns, here the messages the save showed.
            const QString reponse = DansProcessusLimite(1000, [&] {
                messages.clear();
                principale.RangeReg(2);
                return messages.join(QLatin1Char('|'));
            });
            EXPECT_EQ(reponse, ini ? "impossible d'enregistrer le fichier « " + fichier +
                                         " » : taille de fichier maximale dépassée"
                                   : "les réglages n'ont pas pu être enregistrés dans " + fichier);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), avant);
            f.close();
            // Hidden files are listed too, so any temporary file left beside the settings file
            // would show up here.
            EXPECT_EQ(QDir(QFileInfo(fichier).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                      QStringList(QFileInfo(fichier).fileName()));

            // With room enough, the same values are stored and read back.
            principale.RangeReg(2);
            // A fresh main form reads the large value back, showing that the retried save
            // completed.
            FicheFactice relue("FBaseM2", true);
            relue.fichierINI = ini;
            relue.DossierINI = dossier.path();
            relue.ChargeReg(2);
            EXPECT_EQ(relue.GetStr("Valeur"), valeur);
        }
    }
}

// The parameter table is separate from the settings. Names ignore case, an "=" inside a value
// survives SaveINI and LoadINI, and an empty value reads back as empty.
TEST_F(Reglages, TexteDeParametres)
{
    FicheFactice f("F");
    f.PutINIStr("Nom", "a=b");
    f.PutINIStr("Autre", "2");
    f.PutINIStr("NOM", "c");
    EXPECT_EQ(f.GetINIStr("nom"), "c");
    EXPECT_EQ(f.GetINIStr("Absent"), "");
    const QString fichier = dossier.filePath("prm.ini");
    f.SaveINI(fichier);
    FicheFactice g("G");
    g.LoadINI(fichier);
    EXPECT_EQ(g.GetINIStr("Autre"), "2");
    g.PutINIStr("Autre", "");
    EXPECT_EQ(g.GetINIStr("Autre"), "");
    EXPECT_EQ(g.GetINIStr("Nom"), "c");
}

// MettreAJourFiches passes the number and the pointer to each form that has an OnMajFiche handler,
// A and then C here, and skips B, which has none.
TEST_F(Reglages, MettreAJourFichesPrevientChaqueFiche)
{
    FicheFactice a("A", true), b("B"), c("C");
    QStringList vus;
    int donnee = 42;
    a.OnMajFiche = [&](int i, void *p) { vus << QString("A%1:%2").arg(i).arg(*static_cast<int *>(p)); };
    c.OnMajFiche = [&](int i, void *) { vus << QString("C%1").arg(i); };
    TWinReg::MettreAJourFiches(3, &donnee);
    EXPECT_EQ(vus, QStringList({"A3:42", "C3"}));
}

// The Async and GLB calls read and write the store directly, without loading. The application key
// exists only once something has been written.
TEST_F(Reglages, ValeursDirectesSansLaTable)
{
    FicheFactice f("FBaseM2", true);
    EXPECT_FALSE(f.ExisteCleAppli());
    EXPECT_EQ(f.GetAsyncStr("Direct"), "");
    f.PutAsyncStr("Direct", "d");
    EXPECT_TRUE(f.ExisteCleAppli());
    EXPECT_EQ(f.GetAsyncStr("Direct"), "d");
    TWinReg::PutGLBStr("path_fichier_environnement_glb", "/env/EnvironnementGlb.txt");
    EXPECT_EQ(TWinReg::GetGLBStr("path_fichier_environnement_glb"), "/env/EnvironnementGlb.txt");
    EXPECT_EQ(TWinReg::GetGLBStr("absent"), "");
    // The direct value sits in the application key itself: the table loads it
    // under its bare name, and the store writes it back there.
    f.ChargeReg(0);
    f.RangeReg(0);
    EXPECT_EQ(f.GetAsyncStr("Direct"), "d");
}
