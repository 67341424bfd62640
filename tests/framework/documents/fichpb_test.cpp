#include "framework/documents/fichpb.h"

#include "common/dossiertemp.h"
#include "common/processuslimite.h"
#include "common/utf16.h"
#include "framework/donneestest.h"
#include "utility/ansi.h"
#include "utility/listechamps.h"

#include <QBuffer>
#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace {

const QByteArray SIG = "TFileHeader V1.00 030504 01234kdwvasq43210\r\n";
const QByteArray TAG_A = "< d\xE9limstr A >\r\n";
const QByteArray TAG_B = "< d\xE9limstr B >\r\n";

class FichPb : public DossierTemp
{
protected:
    void SetUp() override
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesTestAdaptees>(); });
    }
    void TearDown() override { EnregistrerFabriqueDonnees(nullptr); }

    static std::unique_ptr<TCalcul> calcul(const QString &nom, const QString &repere, const QString &valeur,
                                           const QString &profil)
    {
        auto c = std::make_unique<TCalcul>();
        c->nomtab = nom;
        auto &d = donneesDe(*c);
        d.Repere = repere;
        d.valeur = valeur;
        d.profil = profil;
        d.CalCRC();
        d.ClearModified();
        return c;
    }

    // Reads a file that the test wrote, expecting success.
    void lireDoc(TFichPb &doc, const QString &nom)
    {
        bool ok = false, modif = true;
        QString message;
        doc.Lire(chemin(nom), ok, modif, &message);
        ASSERT_TRUE(ok) << message.toStdString();
        EXPECT_FALSE(modif);
    }
};

} // namespace

TEST_F(FichPb, DocumentVideOctetPourOctet)
{
    TFichPb doc;
    EXPECT_EQ(doc.SaveToString(false), AnsiVersTexte("5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A));
    ASSERT_TRUE(doc.Ecrire(chemin("vide.TLM")));
    EXPECT_EQ(lire("vide.TLM"), SIG + "\r\n5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A);
}

TEST_F(FichPb, MemoQuiContientLaBaliseA)
{
    TFichPb doc;
    doc.MemoFich = AnsiVersTexte("avant " + TAG_A.trimmed() + " apr\xE8s");
    doc.FH.SetValeur("comments", "note\r\nsur deux lignes");
    ASSERT_TRUE(doc.Ecrire(chemin("m.TLM")));
    const QByteArray octets = lire("m.TLM");
    EXPECT_EQ(octets, SIG + "comments=note\x07sur deux lignes\r\n\r\n5_1\r\n" + TAG_B + "avant " + TAG_A.trimmed() +
                          " apr\xE8s" + TAG_B + TAG_A + TAG_A);
    TFichPb relu;
    lireDoc(relu, "m.TLM");
    EXPECT_EQ(relu.MemoFich, doc.MemoFich);
    EXPECT_EQ(relu.FH.GetValeur("Comments"), QString("note\r\nsur deux lignes"));
}

// The memo comes back exactly, blanks and empty lines at either end
// included. Such a memo is framed with the second tag its text does not
// hold; a memo in any other block, as every file written before had it, is
// trimmed as it always was (see also AnciennesVersions).
TEST_F(FichPb, LeMemoRevientAvecSesBlancsDeBordure)
{
    const QString memo = "\r\n  texte\r\n\r\n";
    TFichPb doc;
    doc.MemoFich = memo;
    const QString tagA = AnsiVersTexte(TAG_A), tagB = AnsiVersTexte(TAG_B);
    EXPECT_EQ(doc.SaveToString(false), "5_1\r\n" + tagB + memo + tagB + tagA + tagA);
    TFichPb ancien;
    ancien.LoadFromString("5_1\r\n" + tagA + memo + tagA + tagA + tagA, false);
    EXPECT_EQ(ancien.MemoFich, QString("texte"));

    const struct
    {
        const char *nom;
        QString memo;
    } cas[] = {
        {"lignes vides et blancs autour", "\r\n  texte\r\n\r\n"},
        {"blancs en tete et en fin", "  deux blancs avant, trois après   "},
        {"seulement des blancs", " \r\n\t\r\n  "},
        {"une ligne vide", "\r\n"},
        {"vide", ""},
        {"avec les balises A et B",
         " a " + AnsiVersTexte(TAG_A.trimmed()) + " b " + AnsiVersTexte(TAG_B.trimmed()) + "\r\n"},
        {"sans blanc autour", "a  b\r\n\r\nc"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFichPb doc;
        doc.MemoFich = c.memo;
        ASSERT_TRUE(doc.Ecrire(chemin("m.TLM")));
        TFichPb relu;
        lireDoc(relu, "m.TLM");
        EXPECT_EQ(relu.MemoFich.toStdString(), c.memo.toStdString());
        EXPECT_FALSE(relu.DU.Modified());
        EXPECT_TRUE(relu.Avertissements().isEmpty());
        ASSERT_TRUE(relu.Ecrire(chemin("m2.TLM")));
        EXPECT_EQ(lire("m2.TLM"), lire("m.TLM"));
    }
}

TEST_F(FichPb, PlusieursCalculsAllerRetourOctetPourOctet)
{
    TFichPb doc;
    doc.MemoFich = "mémo";
    doc.SetGlobData("globales\r\n");
    doc.AddCalcul(calcul("C1", "cloche 1", "1.00 2.00", "0.5 0\r\n0.6 0.1\r\n"));
    doc.AddCalcul(calcul("C2", "", "", ""));
    doc.AddCalcul(calcul("grande", "é", "3.25", AnsiVersTexte(TAG_A)));
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    const QByteArray premier = lire("a.TLM");

    TFichPb relu;
    lireDoc(relu, "a.TLM");
    ASSERT_EQ(relu.Calculs().NbCalculs(), 3);
    EXPECT_EQ(relu.Calculs().Calcul(2)->nomtab, QString("grande"));
    EXPECT_EQ(donneesDe(*relu.Calculs().Calcul(0)).profil, QString("0.5 0\r\n0.6 0.1\r\n"));
    EXPECT_EQ(donneesDe(*relu.Calculs().Calcul(2)).profil, AnsiVersTexte(TAG_A));
    EXPECT_EQ(donneesDe(*relu.Calculs().Calcul(0)).versionLue, 1);
    EXPECT_EQ(relu.GlobData(), QString("globales\r\n"));
    EXPECT_TRUE(relu.Avertissements().isEmpty());
    ASSERT_TRUE(relu.Ecrire(chemin("b.TLM")));
    EXPECT_EQ(lire("b.TLM"), premier);
}

// A tab name holding a line end would be read back as the name and the
// calculation's first line: the block writes it on one line.
TEST_F(FichPb, UnNomEstEcritSurUneLigne)
{
    TFichPb doc;
    doc.AddCalcul(calcul("C\n1", "r", "1.00", "0.5 0\r\n"));
    doc.AddCalcul(calcul("C2\r", "r", "2.00", "0.5 0\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    EXPECT_TRUE(FinsDeLigneCRLF(AnsiVersTexte(lire("a.TLM"))));
    TFichPb relu;
    lireDoc(relu, "a.TLM");
    EXPECT_TRUE(relu.Avertissements().isEmpty()) << relu.Avertissements().join('\n').toStdString();
    ASSERT_EQ(relu.Calculs().NbCalculs(), 2);
    EXPECT_EQ(relu.Calculs().Calcul(0)->nomtab, QString("C 1"));
    EXPECT_EQ(relu.Calculs().Calcul(1)->nomtab, QString("C2 "));
    EXPECT_EQ(donneesDe(*relu.Calculs().Calcul(1)).valeur, QString("2.00"));
}

TEST_F(FichPb, AnciennesVersions)
{
    const QString calculs = "N1\r\nR1\r\n1.00\r\n< délimstr A >\r\np1\r\n< délimstr A >\r\n"
                            "N2\r\nR2\r\n2.00\r\n< délimstr A >\r\n< délimstr A >\r\n";
    const QString bloc = "< délimstr A >\r\n";
    struct Cas
    {
        const char *nom;
        QString corps;
        QString memo, glob;
        int via;
    } cas[] = {
        {"version 4", "4\r\n" + bloc + "  mémo 4 \r\n" + bloc + bloc + "g4" + bloc + calculs, "mémo 4", "g4", 0},
        {"version 3_2", "3_2\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\n" + bloc + "g3" + bloc + "x\r\ny\r\n\r\n" + calculs, "",
         "g3", 2},
        {"version 2", "2\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\n" + bloc + "g2" + bloc + "\r\n" + calculs, "", "g2", 0},
        {"version 1_7", "1_7\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\nz\r\n\r\n" + calculs, "", "", 7},
        {"version 0", "texte libre\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\n\r\n" + calculs, "", "", 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFichPb doc;
        doc.LoadFromString(c.corps, false);
        EXPECT_EQ(doc.MemoFich, c.memo);
        EXPECT_EQ(doc.GlobData(), c.glob);
        ASSERT_EQ(doc.Calculs().NbCalculs(), 2);
        auto &d1 = donneesDe(*doc.Calculs().Calcul(0));
        auto &d2 = donneesDe(*doc.Calculs().Calcul(1));
        EXPECT_EQ(doc.Calculs().Calcul(0)->nomtab, QString("N1"));
        EXPECT_EQ(doc.Calculs().Calcul(1)->nomtab, QString("N2"));
        EXPECT_EQ(d1.Repere, QString("R1"));
        EXPECT_EQ(d1.profil, QString("p1\r\n"));
        EXPECT_EQ(d2.valeur, QString("2.00"));
        EXPECT_EQ(d1.versionLue, c.via);
        EXPECT_FALSE(doc.DU.Modified());
        EXPECT_EQ(doc.Avertissements(), QStringList());
    }
}

TEST_F(FichPb, VersionsSuivantesLuesCommeLaVersion5)
{
    for (const char *version : {"5_1", "6_3", "12"}) {
        SCOPED_TRACE(version);
        TFichPb doc;
        doc.LoadFromString(QString(version) + "\r\n< délimstr A >\r\nm\r\n< délimstr A >\r\n< délimstr A >\r\ng"
                                              "< délimstr A >\r\n< délimstr A >\r\nC1\r\nR\r\nv\r\n< délimstr "
                                              "B >\r\n< délimstr B >\r\n< délimstr A >\r\n",
                           false);
        EXPECT_EQ(doc.MemoFich, QString("m"));
        EXPECT_EQ(doc.GlobData(), QString("g"));
        ASSERT_EQ(doc.Calculs().NbCalculs(), 1);
        EXPECT_EQ(doc.Calculs().Calcul(0)->nomtab, QString("C1"));
        EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(0)).valeur, QString("v"));
        EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(0)).versionLue, QString(version).section('_', 1).toInt());
    }
}

TEST_F(FichPb, CorpsVideOuBlanc)
{
    for (const char *corps : {"", "\r\n", " \r\n\t"}) {
        SCOPED_TRACE(corps);
        TFichPb doc;
        doc.LoadFromString(corps, false);
        EXPECT_EQ(doc.Calculs().NbCalculs(), 0);
        EXPECT_TRUE(doc.MemoFich.isEmpty());
        EXPECT_FALSE(doc.DU.Modified());
    }
}

TEST_F(FichPb, FichierSansSignatureLuEntierCommeCorps)
{
    ecrire("s.TLM",
           "5_1\r\n" + TAG_A + "m\xE9mo" + TAG_A + TAG_A + TAG_A + TAG_B + "C1\r\nR\r\nv\r\n" + TAG_A + TAG_A + TAG_B);
    TFichPb doc;
    lireDoc(doc, "s.TLM");
    EXPECT_EQ(doc.FH.NbValeurs(), 0);
    EXPECT_EQ(doc.MemoFich, QString("mémo"));
    ASSERT_EQ(doc.Calculs().NbCalculs(), 1);
    EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(0)).valeur, QString("v"));
}

TEST_F(FichPb, FichierAuxFinsDeLigneConvertiesEnLF)
{
    TFichPb doc;
    doc.MemoFich = "ligne 1\r\nligne 2";
    doc.FH.SetValeur("comments", "c");
    doc.AddCalcul(calcul("C1", "r", "1.00", "0.5 0\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("crlf.TLM")));
    const QByteArray octets = lire("crlf.TLM");
    ecrire("lf.TLM", QByteArray(octets).replace("\r\n", "\n"));
    TFichPb relu;
    lireDoc(relu, "lf.TLM");
    EXPECT_EQ(relu.FH.GetValeur("comments"), QString("c"));
    EXPECT_EQ(relu.MemoFich, doc.MemoFich);
    ASSERT_EQ(relu.Calculs().NbCalculs(), 1);
    EXPECT_EQ(donneesDe(*relu.Calculs().Calcul(0)).profil, QString("0.5 0\r\n"));
    ASSERT_TRUE(relu.Ecrire(chemin("relu.TLM")));
    EXPECT_EQ(lire("relu.TLM"), octets);
}

TEST_F(FichPb, MarqueDOrdreAvantLEnTete)
{
    ecrire("bom.TLM", "\xEF\xBB\xBF" + SIG + "a=1\r\n\r\n5_1\r\n" + TAG_A + "m" + TAG_A + TAG_A + TAG_A);
    TFichPb doc;
    lireDoc(doc, "bom.TLM");
    EXPECT_EQ(doc.FH.GetValeur("a"), QString("1"));
    EXPECT_EQ(doc.MemoFich, QString("m"));
}

TEST_F(FichPb, EtatModifie)
{
    TFichPb doc;
    doc.AddCalcul(calcul("C1", "r", "1", ""));
    doc.AddCalcul(calcul("C2", "r", "2", ""));
    ASSERT_TRUE(doc.Ecrire(chemin("e.TLM")));

    TFichPb lu;
    lireDoc(lu, "e.TLM");
    EXPECT_FALSE(lu.DU.Modified()) << "loading leaves it clear";

    // A calculation's text form.
    auto &d = donneesDe(*lu.Calculs().Calcul(1));
    d.valeur = "2.5";
    d.LireFiche();
    EXPECT_TRUE(lu.DU.Modified());
    d.valeur = "2";
    d.LireFiche();
    EXPECT_FALSE(lu.DU.Modified()) << "the old text back";

    // The memo, once read back from its control.
    lu.MemoFich = "changé";
    lu.CalCRC();
    EXPECT_TRUE(lu.DU.Modified());
    lu.MemoFich.clear();
    lu.CalCRC();
    EXPECT_FALSE(lu.DU.Modified());

    // The tab list: a new name, then only a new order.
    auto &liste = static_cast<TListeCalculsSimple &>(lu.Calculs());
    liste.Calcul(0)->nomtab = "renommé";
    lu.MajCRCTabs();
    EXPECT_TRUE(lu.DU.Modified());
    liste.Calcul(0)->nomtab = "C1";
    lu.MajCRCTabs();
    EXPECT_FALSE(lu.DU.Modified());
    liste.DeplacerCalcul(1, 0);
    lu.MajCRCTabs();
    EXPECT_TRUE(lu.DU.Modified());
    liste.DeplacerCalcul(1, 0);
    lu.MajCRCTabs();
    EXPECT_FALSE(lu.DU.Modified());

    // The header's entries (comments, properties).
    lu.FH.SetValeur("comments", "une remarque");
    EXPECT_TRUE(lu.DU.Modified());
    lu.FH.SetValeur("comments", "");
    EXPECT_FALSE(lu.DU.Modified());

    // An automatic copy leaves it modified; a save clears it.
    d.valeur = "9";
    d.LireFiche();
    lu.MemoFich = "m";
    lu.CalCRC();
    ASSERT_TRUE(lu.Ecrire(chemin("e.TLM.SVG"), true));
    EXPECT_TRUE(lu.DU.Modified());
    EXPECT_TRUE(d.Modified());
    EXPECT_NE(lu.pbCRC, lu.pbCRCdsk);
    lu.FH.SetValeur("comments", "c");
    ASSERT_TRUE(lu.Ecrire(chemin("e.TLM.SVG"), true));
    EXPECT_TRUE(lu.FH.Modified());
    ASSERT_TRUE(lu.Ecrire(chemin("e.TLM")));
    EXPECT_FALSE(lu.DU.Modified());
    EXPECT_FALSE(d.Modified());
    EXPECT_FALSE(lu.FH.Modified());
}

// The message says why: a link that loops or leads nowhere is no missing file.
TEST_F(FichPb, LectureRateeNOuvreRien)
{
    QDir(dossier.path()).mkdir("dossier.TLM");
    ASSERT_TRUE(QFile::link(chemin("boucle2.TLM"), chemin("boucle.TLM")));
    ASSERT_TRUE(QFile::link(chemin("boucle.TLM"), chemin("boucle2.TLM")));
    ASSERT_TRUE(QFile::link(chemin("parti.TLM"), chemin("perdu.TLM")));
    const struct
    {
        const char *nom;
        QString raison; // after the line break
    } cas[] = {
        {"absent.TLM", "le fichier n'existe pas"},
        {"dossier.TLM", "le fichier " + chemin("dossier.TLM") + " ne peut être ouvert en lecture : c'est un dossier"},
        {"boucle.TLM", "le fichier " + chemin("boucle.TLM") +
                           " ne peut être ouvert en lecture : trop de niveaux de liens symboliques"},
        {"perdu.TLM", "le fichier " + chemin("perdu.TLM") +
                          " ne peut être ouvert en lecture : c'est un lien symbolique qui ne mène à aucun fichier"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        TFichPb doc;
        doc.MemoFich = "ancien";
        bool ok = true, modif = true;
        QString message;
        doc.Lire(chemin(c.nom), ok, modif, &message);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(modif);
        EXPECT_EQ(message, "le document " + chemin(c.nom) + " n'a pu être lu :\r\n" + c.raison);
        EXPECT_TRUE(doc.MemoFich.isEmpty());
        EXPECT_EQ(doc.Calculs().NbCalculs(), 0);
    }
}

TEST_F(FichPb, EcritureInterrompueGardeLeFichierPrecedent)
{
    TFichPb doc;
    doc.AddCalcul(calcul("C1", "r", "1", ""));
    ASSERT_TRUE(doc.Ecrire(chemin("p.TLM")));
    const QByteArray avant = lire("p.TLM");

    doc.MemoFich = "nouveau mémo";
    doc.CalCRC();
    // The body is written, then the disk fails before the file is complete.
    const TFHLSevent ecrireCorps = doc.FH.OnSave;
    doc.FH.OnSave = [&](QIODevice &fs, void *data) {
        ecrireCorps(fs, data);
        throw Exception("disque plein");
    };
    EXPECT_THROW(doc.Ecrire(chemin("p.TLM")), Exception);
    EXPECT_EQ(lire("p.TLM"), avant);
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList({"p.TLM"}));
    EXPECT_TRUE(doc.DU.Modified()) << "still to be saved";

    doc.FH.OnSave = ecrireCorps;
    try {
        doc.Ecrire(chemin("manque/p.TLM"));
        FAIL();
    } catch (const Exception &e) {
        EXPECT_TRUE(e.Message().contains("p.TLM")) << e.Message().toStdString();
    }
    EXPECT_TRUE(doc.DU.Modified());
}

// A save under the document's own name makes the previous file its backup,
// replacing an older backup; the automatic copy makes none.
TEST_F(FichPb, EnregistrementAvecCopieDeSauvegarde)
{
    TFichPb doc;
    doc.AddCalcul(calcul("C1", "r", "1", ""));
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM")));
    const QByteArray precedent = lire("a.TLM");
    ecrire("a.TLM.bak", "ancienne sauvegarde");

    doc.MemoFich = "nouveau mémo";
    doc.CalCRC();
    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM.SVG"), true, chemin("a.TLM.bak")));
    EXPECT_EQ(lire("a.TLM.bak"), QByteArray("ancienne sauvegarde"));
    EXPECT_TRUE(doc.DU.Modified());

    ASSERT_TRUE(doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak")));
    EXPECT_EQ(lire("a.TLM.bak"), precedent);
    EXPECT_TRUE(lire("a.TLM").contains("nouveau m\xE9mo"));
    EXPECT_FALSE(doc.DU.Modified());
    EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"a.TLM", "a.TLM.bak", "a.TLM.SVG"}));
}

// The disk fills up during a save: the document and its backup keep their
// bytes, the failure is reported and the document stays to be saved. A small
// document and a large one, the limit reached at once or late.
TEST_F(FichPb, UnDisquePleinNAbimeNiLeDocumentNiSaSauvegarde)
{
    const struct
    {
        const char *nom;
        rlim_t limite;
        int nbCalculs;
    } cas[] = {
        {"petit document, limite à 1000 octets", 1000, 20},
        {"grand document, limite à 1000 octets", 1000, 20000},
        {"grand document, limite à 256 Kio", 256 * 1024, 20000},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("a.TLM", "document précédent");
        ecrire("a.TLM.bak", "sauvegarde précédente");
        TFichPb doc;
        for (int i = 0; i < c.nbCalculs; ++i)
            doc.AddCalcul(calcul(QString("C%1").arg(i), "repère", "1.00", "0.5 0\r\n0.6 1\r\n"));
        doc.MajCRCTabs();
        ASSERT_TRUE(doc.DU.Modified());
        const QString reponse = DansProcessusLimite(c.limite, [&] {
            QString r;
            try {
                r = doc.Ecrire(chemin("a.TLM"), false, chemin("a.TLM.bak")) ? "réussite" : "refus";
            } catch (const Exception &e) {
                r = e.Message();
            }
            return r + (doc.DU.Modified() ? " (modifié)" : " (enregistré)");
        });
        EXPECT_EQ(reponse, "impossible d'enregistrer le fichier « " + chemin("a.TLM") +
                               " » : taille de fichier maximale dépassée (modifié)");
        EXPECT_EQ(lire("a.TLM"), QByteArray("document précédent"));
        EXPECT_EQ(lire("a.TLM.bak"), QByteArray("sauvegarde précédente"));
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.TLM", "a.TLM.bak"}));
    }
}

// A file cut short opens as today (a block without its end takes the rest of
// the text) and says so, naming what was cut; a whole file says nothing.
TEST_F(FichPb, FichierTronqueSignale)
{
    TFichPb doc;
    doc.MemoFich = "mémo du document";
    doc.SetGlobData("données générales");
    doc.AddCalcul(calcul("C1", "r1", "1.00", "0.5 0\r\n"));
    doc.AddCalcul(calcul("C2", "r2", "2.00", "0.6 0\r\n"));
    doc.AddCalcul(calcul("Dernier", "r3", "3.00", "0.7 0\r\n0.8 1\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("entier.TLM")));
    const QByteArray entier = lire("entier.TLM");
    const auto finDe = [&](const QByteArray &morceau) { return entier.indexOf(morceau) + morceau.size(); };
    const struct
    {
        const char *nom;
        qsizetype longueur;
        int nbCalculs;
        QString avertissement; // empty: none
    } cas[] = {
        {"entier", entier.size(), 3, {}},
        {"dans le mémo", finDe("m\xE9mo du"), 0, "le fichier semble tronqué : il s'arrête dans le mémo du document"},
        {"dans les données générales", finDe(QByteArray("donn\xE9") + "es"), 0,
         "le fichier semble tronqué : il s'arrête dans les données générales du document"},
        {"dans le deuxième calcul", finDe("r2\r\n"), 2,
         "le fichier semble tronqué : le calcul n° 2 « C2 » s'arrête avant sa fin, ses données peuvent être "
         "incomplètes"},
        {"dans le profil du dernier calcul", finDe("0.7 0\r\n"), 3,
         "le fichier semble tronqué : le calcul n° 3 « Dernier » s'arrête avant sa fin, ses données peuvent être "
         "incomplètes"},
        {"avant la dernière balise", entier.size() - 3, 3,
         "le fichier semble tronqué : le calcul n° 3 « Dernier » s'arrête avant sa fin, ses données peuvent être "
         "incomplètes"},
        {"dans la fin de ligne de la dernière balise", entier.size() - 1, 3,
         "le fichier semble tronqué : le calcul n° 3 « Dernier » s'arrête avant sa fin, ses données peuvent être "
         "incomplètes"},
        {"après la dernière balise", entier.size() - 2, 3,
         "le fichier semble tronqué : le calcul n° 3 « Dernier » s'arrête avant sa fin, ses données peuvent être "
         "incomplètes"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("t.TLM", entier.left(c.longueur));
        TFichPb lu;
        lireDoc(lu, "t.TLM");
        EXPECT_EQ(lu.Calculs().NbCalculs(), c.nbCalculs);
        EXPECT_EQ(lu.Avertissements(), c.avertissement.isEmpty() ? QStringList() : QStringList(c.avertissement));
    }
    // Cut in the line end of the memo's or the global data's closing tag:
    // the tag is no text of theirs.
    for (const QByteArray &fin : {TAG_A.chopped(1), TAG_A.chopped(2)}) {
        SCOPED_TRACE(fin.size());
        ecrire("t.TLM", entier.left(finDe("document" + fin)));
        TFichPb memo;
        lireDoc(memo, "t.TLM");
        EXPECT_EQ(memo.MemoFich, QString("mémo du document"));
        ecrire("t.TLM", entier.left(finDe("rales" + fin)));
        TFichPb globales;
        lireDoc(globales, "t.TLM");
        EXPECT_EQ(globales.GlobData(), QString("données générales"));
    }
}

// A file cut inside its header, or right after it, opens as an empty
// document, as it always did, but says that it seems cut short.
TEST_F(FichPb, EnTeteTronqueSignale)
{
    TFichPb doc;
    doc.FH.SetValeur("comments", "Clocher de l'église Saint-Étienne");
    doc.FH.SetValeur("auteur", "Service des cloches");
    doc.AddCalcul(calcul("C1", "r1", "1.00", "0.5 0\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("entier.TLM")));
    const QByteArray entier = lire("entier.TLM");
    const qsizetype finEnTete = entier.indexOf("\r\n\r\n") + 4;
    ASSERT_GT(finEnTete, 100);
    const QString dansLEnTete =
        QStringLiteral("le fichier semble tronqué : il s'arrête dans son en-tête, avant les données du document");
    const struct
    {
        qsizetype longueur;
        QString avertissement; // empty: none
    } cas[] = {
        {44, dansLEnTete}, // the signature line alone
        {45, dansLEnTete},
        {60, dansLEnTete},
        {100, dansLEnTete},
        {finEnTete - 1, dansLEnTete}, // the empty line without its LF
        // Inside the signature line: cut short as well, not another file.
        {25, dansLEnTete},
        {30, dansLEnTete},
        {43, dansLEnTete},
        {finEnTete, "le fichier semble tronqué : il s'arrête après son en-tête, avant les données du document"},
        {finEnTete + 5, "le fichier semble tronqué : il s'arrête avant le mémo du document"},
        {entier.size(), {}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.longueur);
        ecrire("t.TLM", entier.left(c.longueur));
        TFichPb lu;
        lireDoc(lu, "t.TLM");
        EXPECT_EQ(lu.Avertissements(), c.avertissement.isEmpty() ? QStringList() : QStringList(c.avertissement));
    }
}

// Bytes damaged in the middle of a file: a block that does not begin with a
// tag, an end tag missing while other blocks follow, text that belongs to no
// calculation. The user is told that the file is damaged ("endommagé", not
// only cut short) and where, before deciding whether to save.
TEST_F(FichPb, FichierEndommageSignale)
{
    TFichPb doc;
    doc.MemoFich = "Clocher de l'église\r\nsur la place";
    for (int i = 1; i <= 3; ++i)
        doc.AddCalcul(calcul(QString("C%1").arg(i), QString("r%1").arg(i), "1.00", "0.5 0\r\n0.6 1\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("entier.TLM")));
    const QByteArray entier = lire("entier.TLM");
    const qsizetype memo = entier.indexOf("5_1\r\n") + 5;
    const qsizetype calcul2 = entier.indexOf(TAG_B + "C2\r\n");
    const qsizetype finCalcul2 = entier.indexOf(TAG_B + "C3\r\n") - TAG_B.size();
    ASSERT_TRUE(memo > 5 && calcul2 > memo && finCalcul2 > calcul2);
    const auto inverser = [&](qsizetype debut, qsizetype n) {
        QByteArray o = entier;
        for (qsizetype i = debut; i < debut + n; ++i)
            o[i] = char(~o[i]);
        return o;
    };
    const struct
    {
        const char *nom;
        QByteArray octets;
        QStringList endroits; // the start of each warning, after "le fichier est endommagé : "
    } cas[] = {
        {"40 octets sur la balise du mémo", inverser(memo, 40), {"le mémo du document ne commence pas"}},
        {"40 octets sur la balise du deuxième calcul", inverser(calcul2, 40), {"le calcul n° 2 "}},
        {"la balise de fin du deuxième calcul",
         inverser(finCalcul2, TAG_B.size() - 2),
         {"le calcul n° 2 « C2 » est suivi", "le calcul n° 3 ne commence pas"}},
        {"une ligne entre deux calculs",
         QByteArray(entier).insert(calcul2, "texte \xE9gar\xE9\r\n"),
         {"le calcul n° 2 ne commence pas par une balise de bloc : son texte, de « texte égaré » jusqu'au bloc "
          "suivant, est gardé"}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("abime.TLM", c.octets);
        TFichPb lu;
        lireDoc(lu, "abime.TLM");
        ASSERT_EQ(lu.Avertissements().size(), c.endroits.size()) << lu.Avertissements().join("\n").toStdString();
        for (qsizetype i = 0; i < c.endroits.size(); ++i)
            EXPECT_TRUE(lu.Avertissements()[i].startsWith("le fichier est endommagé : " + c.endroits[i]))
                << lu.Avertissements()[i].toStdString();
    }
    // The memo takes nothing after it: its damaged text is kept, the
    // calculations are read.
    ecrire("abime.TLM", inverser(memo, 40));
    TFichPb lu;
    lireDoc(lu, "abime.TLM");
    EXPECT_TRUE(
        lu.Avertissements().first().endsWith("il est lu jusqu'à la balise qui le ferme, et la suite du fichier aussi"));
    EXPECT_EQ(lu.Calculs().NbCalculs(), 3);
    EXPECT_EQ(lu.MemoFich, AnsiVersTexte(inverser(memo, 40).mid(memo, 40) + " la place"));
}

// A file that holds no document fails to read and opens nothing, so that a
// save cannot replace it; an empty file is still an empty document.
TEST_F(FichPb, UnFichierQuiNEstPasUnDocumentNeSOuvrePas)
{
    const struct
    {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"texte", "Liste des courses\r\npain\r\nlait\r\n"},
        {"texte en LF", "# Notes\nune ligne\n"},
        {"octets", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"version sans calcul", "5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A},
        {"une ligne", "bonjour"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("autre.txt", c.octets);
        TFichPb doc;
        bool ok = true, modif = true;
        QString message;
        doc.Lire(chemin("autre.txt"), ok, modif, &message);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(message.contains("« " + chemin("autre.txt") + " » n'est pas un document : "))
            << message.toStdString();
        EXPECT_EQ(doc.Calculs().NbCalculs(), 0);
        EXPECT_EQ(lire("autre.txt"), c.octets);
    }
    for (const QByteArray &vide : {QByteArray(), QByteArray("\r\n \r\n")}) {
        ecrire("vide.TLM", vide);
        TFichPb doc;
        lireDoc(doc, "vide.TLM");
        EXPECT_EQ(doc.Calculs().NbCalculs(), 0);
    }
}

// A document converted to UTF-8 or UTF-16 by an editor (with its byte-order
// mark, its lines in LF or CR LF) reads with its accents whole, and is saved
// back in Windows-1252 byte for byte.
TEST_F(FichPb, DocumentConvertiEnUnicode)
{
    TFichPb doc;
    doc.FH.SetValeur("comments", "Église Saint-Étienne");
    doc.MemoFich = "Clocher de Saint-Étienne";
    doc.SetGlobData("œuvre");
    doc.AddCalcul(calcul("Bourdon é", "Saint-Étienne", "1.00", "0.5 0 lèvre\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("origine.TLM")));
    const QByteArray origine = lire("origine.TLM");
    const QString texte = AnsiVersTexte(origine);
    const struct
    {
        const char *nom;
        QByteArray octets;
    } cas[] = {
        {"UTF-8", "\xEF\xBB\xBF" + texte.toUtf8()},
        {"UTF-8 en LF", "\xEF\xBB\xBF" + QString(texte).replace("\r\n", "\n").toUtf8()},
        {"UTF-16LE", EnUtf16(texte, false)},
        {"UTF-16BE", EnUtf16(texte, true)},
        {"UTF-16LE en LF", EnUtf16(QString(texte).replace("\r\n", "\n"), false)},
        // Converted without a mark: read as UTF-8, not with doubled accents.
        {"UTF-8 sans marque", texte.toUtf8()},
        {"UTF-8 sans marque en LF", QString(texte).replace("\r\n", "\n").toUtf8()},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("converti.TLM", c.octets);
        TFichPb lu;
        lireDoc(lu, "converti.TLM");
        EXPECT_EQ(lu.FH.GetValeur("comments"), QString("Église Saint-Étienne"));
        EXPECT_EQ(lu.MemoFich, doc.MemoFich);
        EXPECT_EQ(lu.GlobData(), doc.GlobData());
        ASSERT_EQ(lu.Calculs().NbCalculs(), 1);
        EXPECT_EQ(lu.Calculs().Calcul(0)->nomtab, QString("Bourdon é"));
        EXPECT_EQ(donneesDe(*lu.Calculs().Calcul(0)).Repere, QString("Saint-Étienne"));
        EXPECT_TRUE(lu.Avertissements().isEmpty());
        ASSERT_TRUE(lu.Ecrire(chemin("relu.TLM")));
        EXPECT_EQ(lire("relu.TLM"), origine);
    }
}

TEST_F(FichPb, CalculIlliseGardeEtSignale)
{
    const QByteArray corps = "5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A + TAG_B + "C1\r\n#illisible\r\nabc\r\n" + TAG_A +
                             TAG_A + TAG_B + TAG_B + "C2\r\nR2\r\nv2\r\n" + TAG_A + TAG_A + TAG_B;
    ecrire("i.TLM", SIG + "\r\n" + corps);
    TFichPb doc;
    lireDoc(doc, "i.TLM");
    ASSERT_EQ(doc.Calculs().NbCalculs(), 2);
    EXPECT_TRUE(doc.Calculs().Calcul(0)->Illisible());
    EXPECT_EQ(doc.Calculs().Calcul(0)->nomtab, QString("C1"));
    EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(1)).valeur, QString("v2"));
    ASSERT_EQ(doc.Avertissements().size(), 1);
    EXPECT_EQ(doc.Avertissements()[0],
              QString("le calcul n° 1 « C1 » n'a pu être lu (texte illisible) ; son texte est gardé tel quel"));
    EXPECT_FALSE(doc.DU.Modified());
    ASSERT_TRUE(doc.Ecrire(chemin("i2.TLM")));
    EXPECT_EQ(lire("i2.TLM"), SIG + "\r\n" + corps);

    // In an old layout the rest of the text is kept, nothing is lost.
    TFichPb ancien;
    ancien.LoadFromString("4\r\n" + AnsiVersTexte(TAG_A + TAG_A + TAG_A + TAG_A) +
                              "C1\r\nR1\r\nv1\r\n< délimstr A >\r\n< délimstr A >\r\nC2\r\n#illisible\r\nC3\r\nR3\r\n",
                          false);
    ASSERT_EQ(ancien.Calculs().NbCalculs(), 2);
    EXPECT_EQ(ancien.Calculs().Calcul(1)->TexteBrut(), QString("#illisible\r\nC3\r\nR3\r\n"));
    EXPECT_EQ(ancien.Avertissements(),
              QStringList("le calcul n° 2 « C2 » n'a pu être lu (texte illisible) ; son texte et la suite du fichier "
                          "sont gardés tels quels dans ce calcul"));
    // Saved in the current layout, it reads back with the same text.
    TFichPb relu;
    relu.LoadFromString(ancien.SaveToString(false), false);
    ASSERT_EQ(relu.Calculs().NbCalculs(), 2);
    EXPECT_EQ(relu.Calculs().Calcul(1)->nomtab, QString("C2"));
    EXPECT_EQ(relu.Calculs().Calcul(1)->TexteBrut(), QString("#illisible\r\nC3\r\nR3\r\n"));
    EXPECT_EQ(relu.SaveToString(false), ancien.SaveToString(false));
}

TEST_F(FichPb, CaracteresHorsAnsiAnnoncesAvantLEnregistrement)
{
    TFichPb doc;
    doc.MemoFich = "cloche Ω";
    doc.AddCalcul(calcul("Ж1", "r", "1", ""));
    QStringList questions;
    bool reponse = false;
    doc.OnConfirmer = [&](const QString &q) {
        questions << q;
        return reponse;
    };
    EXPECT_FALSE(doc.Ecrire(chemin("x.TLM")));
    EXPECT_FALSE(QFile::exists(chemin("x.TLM")));
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0], QString("ces caractères ne peuvent être enregistrés dans le fichier et y seront remplacés "
                                    "par « ? » : Ω Ж\r\nils se trouvent dans le mémo et le calcul « Ж1 »\r\n"
                                    "enregistrer quand même ?"));
    EXPECT_TRUE(doc.DU.Modified());

    ASSERT_TRUE(doc.Ecrire(chemin("x.TLM.SVG"), true)); // the automatic copy asks nothing
    EXPECT_EQ(questions.size(), 1);

    reponse = true;
    ASSERT_TRUE(doc.Ecrire(chemin("x.TLM")));
    EXPECT_TRUE(lire("x.TLM").contains("cloche ?"));
    EXPECT_TRUE(lire("x.TLM").contains("?1\r\n"));
    EXPECT_FALSE(doc.DU.Modified());
}

TEST_F(FichPb, CalculAssignationEtCalcul)
{
    auto a = calcul("A", "ra", "1.00", "p");
    TCalcul b;
    b.Assign(*a);
    EXPECT_EQ(b.nomtab, QString("A(2)"));
    EXPECT_EQ(donneesDe(b).valeur, QString("1.00"));
    EXPECT_EQ(donneesDe(b).Calcul_, &b);
    EXPECT_EQ(b.TitreCalcul(), QString("ra"));

    TObjTab pg;
    pg.nomtab = "PG";
    try {
        b.Assign(pg);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QString("mauvaise assignation à TCalcul"));
    }
    EXPECT_EQ(b.nomtab, QString("PG(2)"));

    auto &d = donneesDe(b);
    b.LireFiche();
    EXPECT_EQ(d.lectures, 0) << "never shown, never read back";
    b.AfficherDonnees();
    b.LireFiche();
    EXPECT_EQ(d.lectures, 1);

    d.valide = false;
    b.Calculer(true);
    EXPECT_EQ(b.EtatCalcul(), -1);
    EXPECT_EQ(d.calculs, 0);
    b.Calculer(false);
    EXPECT_EQ(d.calculs, 1);
    EXPECT_EQ(b.EtatCalcul(), 1);
}

TEST_F(FichPb, CalculsDuDocument)
{
    TFichPb doc;
    doc.AddCalcul(calcul("A", "", "", ""));
    doc.AddCalcul(calcul("B", "", "", ""));
    doc.AddCalcul(calcul("A", "second", "", ""));
    EXPECT_EQ(doc.TabToCalcul("A"), doc.Calculs().Calcul(0));
    EXPECT_EQ(doc.TabToCalcul("a"), nullptr);
    doc.CalculerTout();
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(i)).calculs, 1);
    donneesDe(*doc.Calculs().Calcul(1)).valide = false;
    doc.CalculsSel = {doc.Calculs().Calcul(1)};
    doc.ExecCalculs();
    EXPECT_EQ(doc.Calculs().Calcul(1)->EtatCalcul(), -1);
    EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(0)).calculs, 1);
}

TEST(FichPbSansApplication, UnCalculSansFabriqueEchoue)
{
    EnregistrerFabriqueDonnees(nullptr);
    EXPECT_THROW(TCalcul(), Exception);
    TFichPb doc; // an empty document needs no data class
    doc.LoadFromString("5_1\r\n", false);
    EXPECT_EQ(doc.Calculs().NbCalculs(), 0);
}

// Random and damaged documents are read without a crash or a hang.
TEST_F(FichPb, LectureDeTextesAleatoiresEtAbimes)
{
    TFichPb modele;
    modele.MemoFich = "mémo";
    modele.SetGlobData("g");
    for (int i = 0; i < 4; ++i)
        modele.AddCalcul(calcul(QString("C%1").arg(i), "r", "1.00", "0.5 0\r\n"));
    const QByteArray base = SIG + "a=1\r\n\r\n" + TexteVersAnsi(modele.SaveToString(false));
    const QByteArray morceaux[] = {"\r\n",
                                   "\r",
                                   "\n",
                                   "_",
                                   "5_1",
                                   "4",
                                   "3_2",
                                   "< d\xE9limstr A >",
                                   "< d\xE9limstr ",
                                   "#illisible\r\n",
                                   "\xEF\xBB\xBF",
                                   SIG,
                                   QByteArray(1, '\0'),
                                   "\xFF\xFE"};
    std::mt19937 alea(20261213);
    auto entier = [&](int n) { return static_cast<int>(alea() % static_cast<unsigned>(n)); };
    for (int essai = 0; essai < 3000; ++essai) {
        QByteArray octets;
        if (essai % 3 == 0) {
            const int n = entier(300);
            for (int i = 0; i < n; ++i)
                octets += entier(4) == 0 ? morceaux[entier(std::size(morceaux))] : QByteArray(1, char(entier(256)));
        } else {
            octets = base;
            for (int m = entier(6) + 1; m > 0; --m) {
                const int p = entier(octets.size() + 1);
                switch (entier(4)) {
                case 0:
                    octets.remove(p, entier(40));
                    break;
                case 1:
                    octets.insert(p, morceaux[entier(std::size(morceaux))]);
                    break;
                case 2:
                    if (p < octets.size())
                        octets[p] = char(entier(256));
                    break;
                default:
                    octets.truncate(p);
                }
            }
        }
        TFichPb doc;
        QBuffer b(&octets);
        b.open(QIODevice::ReadOnly);
        ASSERT_NO_THROW(doc.FH.LoadFromStream(b, nullptr)) << essai;
        // Whatever was read writes out, with CR LF line ends only, and reads
        // back to the same body.
        const QString corps = doc.SaveToString(false);
        ASSERT_TRUE(FinsDeLigneCRLF(corps)) << essai;
        TFichPb relu;
        relu.LoadFromString(corps, false);
        ASSERT_EQ(relu.Calculs().NbCalculs(), doc.Calculs().NbCalculs()) << essai;
        ASSERT_EQ(relu.SaveToString(false).toStdString(), corps.toStdString()) << essai;
    }
}

// Blank lines between or after the blocks (a final line break added by an
// editor or a transfer) neither add a calculation nor take the next block's
// tag as their own.
TEST_F(FichPb, LignesBlanchesEntreLesBlocs)
{
    const QByteArray c1 = TAG_B + "C1\r\nR1\r\nv1\r\n" + TAG_A + TAG_A + TAG_B;
    const QByteArray c2 = TAG_B + "C2\r\nR2\r\nv2\r\n" + TAG_A + TAG_A + TAG_B;
    const QByteArray tete = "5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A;
    const QByteArray cas[] = {
        tete + c1 + c2 + "\r\n",
        tete + c1 + c2 + "\r\n\r\n \r\n\t",
        tete + "\r\n" + c1 + "\r\n\r\n" + c2,
        tete + c1 + " \r\n" + c2 + "\r\n",
    };
    for (const QByteArray &corps : cas) {
        SCOPED_TRACE(corps.toStdString());
        ecrire("b.TLM", SIG + "\r\n" + corps);
        TFichPb doc;
        lireDoc(doc, "b.TLM");
        ASSERT_EQ(doc.Calculs().NbCalculs(), 2);
        EXPECT_EQ(doc.Calculs().Calcul(0)->nomtab, QString("C1"));
        EXPECT_EQ(doc.Calculs().Calcul(1)->nomtab, QString("C2"));
        EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(1)).valeur, QString("v2"));
        EXPECT_TRUE(doc.Avertissements().isEmpty());
        EXPECT_EQ(doc.SaveToString(false), AnsiVersTexte(tete + c1 + c2));
    }
}

// A calculation that could not be read and that the user then edits is saved
// with its new data, and keeps them at every later save and copy: its old text
// must not come back once the edit is saved. Edited and undone before the
// save, it keeps its old text.
TEST_F(FichPb, CalculIlliseModifiePuisEnregistre)
{
    const QByteArray corps = "5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A + TAG_B + "C1\r\n#illisible\r\nabc\r\n" + TAG_B;
    struct Cas
    {
        const char *nom;
        bool edite;  // the data are edited
        bool defait; // and the edit is undone before the first save
        bool copie;  // the second write is an automatic copy
    };
    const Cas cas[] = {
        {"édité, deux enregistrements", true, false, false},
        {"édité, enregistré puis copié", true, false, true},
        {"édité puis défait", true, true, false},
        {"jamais édité", false, false, true},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("e.TLM", SIG + "\r\n" + corps);
        TFichPb doc;
        lireDoc(doc, "e.TLM");
        ASSERT_EQ(doc.Calculs().NbCalculs(), 1);
        TCalcul &calc = *doc.Calculs().Calcul(0);
        ASSERT_TRUE(calc.Illisible());
        auto &d = donneesDe(calc);
        const QString avant = d.Repere;
        if (c.edite) {
            d.Repere = QStringLiteral("R1");
            d.valeur = QStringLiteral("9.50");
            d.CalCRC();
        }
        if (c.defait) {
            d.Repere = avant;
            d.valeur = QStringLiteral("0.00");
            d.CalCRC();
        }
        const bool nouveau = c.edite && !c.defait;
        ASSERT_TRUE(doc.Ecrire(chemin("e1.TLM")));
        ASSERT_TRUE(doc.Ecrire(chemin("e2.TLM"), c.copie));
        for (const char *f : {"e1.TLM", "e2.TLM"}) {
            SCOPED_TRACE(f);
            const QByteArray ecrit = lire(f);
            EXPECT_EQ(ecrit.contains("9.50"), nouveau);
            EXPECT_EQ(ecrit.contains("#illisible\r\nabc"), !nouveau);
        }
        EXPECT_EQ(donneesDe(calc).valeur, nouveau ? QString("9.50") : QString("0.00"));
    }
}

// A calculation whose opening tag is damaged takes nothing with it: the
// calculations after it are read, its own text is read (only its tag was
// altered) or kept as it is (the tag replaced or removed), and two edits and
// two saves, with their backup, keep every byte of what was readable.
TEST_F(FichPb, UneBaliseDOuvertureAbimeeNEmportePasLaSuite)
{
    TFichPb doc;
    doc.MemoFich = "mémo";
    for (int i = 1; i <= 3; ++i)
        doc.AddCalcul(calcul(QString("C%1").arg(i), QString("r%1").arg(i), "1.00", "0.5 0\r\n0.6 1\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("entier.TLM")));
    const QByteArray entier = lire("entier.TLM");
    const qsizetype ouverture2 = entier.indexOf(TAG_B + "C2\r\n");
    const qsizetype ouverture3 = entier.indexOf(TAG_B + "C3\r\n");
    ASSERT_GT(ouverture2, 0);
    ASSERT_GT(ouverture3, ouverture2);
    const QByteArray bloc2 = entier.mid(ouverture2, ouverture3 - ouverture2);
    const QByteArray bloc3 = entier.mid(ouverture3);
    const QByteArray texte2 = bloc2.mid(TAG_B.size(), bloc2.size() - 2 * TAG_B.size()); // "C2" CR LF ...
    const auto remplacerTag = [&](const QByteArray &ligne) {
        return QByteArray(entier).replace(ouverture2, TAG_B.size(), ligne);
    };
    const struct
    {
        const char *nom;
        QByteArray octets;
        bool lu;            // calculation 2 is read; else kept as its text
        QString nomCalcul2; // the name of its tab
        QByteArray garde;   // what a save writes of it, between its tags
    } cas[] = {
        {"une lettre du tag changée", remplacerTag("< d\xE9limstr Q >\r\n"), true, "C2", texte2},
        {"une lettre du mot changée", remplacerTag("< d\xE9limstx B >\r\n"), true, "C2", texte2},
        {"l'accent perdu", remplacerTag("< delimstr B >\r\n"), true, "C2", texte2},
        {"la lettre effacée", remplacerTag("< d\xE9limstr >\r\n"), true, "C2", texte2},
        {"la ligne remplacée", remplacerTag("n'importe quoi\r\n"), false, "n'importe quoi",
         "n'importe quoi\r\n" + texte2},
        {"la ligne supprimée", remplacerTag(""), false, "C2", texte2},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("abime.TLM", c.octets);
        TFichPb lu;
        lireDoc(lu, "abime.TLM");
        ASSERT_EQ(lu.Calculs().NbCalculs(), 3);
        EXPECT_EQ(lu.MemoFich, QString("mémo"));
        EXPECT_EQ(lu.Calculs().Calcul(1)->nomtab, c.nomCalcul2);
        EXPECT_EQ(lu.Calculs().Calcul(1)->Illisible(), !c.lu);
        EXPECT_EQ(lu.Calculs().Calcul(2)->nomtab, QString("C3"));
        EXPECT_EQ(donneesDe(*lu.Calculs().Calcul(2)).profil, QString("0.5 0\r\n0.6 1\r\n"));
        // One warning, which says what was read and what was kept.
        ASSERT_EQ(lu.Avertissements().size(), 1) << lu.Avertissements().join("\n").toStdString();
        const QString &avertissement = lu.Avertissements()[0];
        EXPECT_TRUE(avertissement.startsWith("le fichier est endommagé : le calcul n° 2 "))
            << avertissement.toStdString();
        EXPECT_TRUE(avertissement.contains(c.lu ? "il est lu" : "gardé tel quel")) << avertissement.toStdString();
        EXPECT_TRUE(avertissement.contains("les calculs qui suivent")) << avertissement.toStdString();

        // Two edits of the first calculation, two saves with a backup.
        for (const char *valeur : {"2.00", "3.00"}) {
            auto &d = donneesDe(*lu.Calculs().Calcul(0));
            d.valeur = valeur;
            d.CalCRC();
            ASSERT_TRUE(lu.Ecrire(chemin("abime.TLM"), false, chemin("abime.bak")));
        }
        for (const char *f : {"abime.TLM", "abime.bak"}) {
            SCOPED_TRACE(f);
            const QByteArray ecrit = lire(f);
            EXPECT_TRUE(ecrit.endsWith(bloc3));
            EXPECT_TRUE(ecrit.contains(TAG_B + c.garde + TAG_B));
            TFichPb relu;
            lireDoc(relu, f);
            ASSERT_EQ(relu.Calculs().NbCalculs(), 3);
            EXPECT_TRUE(relu.Avertissements().isEmpty()) << relu.Avertissements().join("\n").toStdString();
        }
    }
}

// A file that does not begin with its version line where it should, whose
// version line does not read or stands on the memo tag's line, or that has
// none, is read whole and says so when it is damaged; a save then keeps
// everything that was read.
TEST_F(FichPb, LigneDeVersionDecaleeOuAbimee)
{
    TFichPb doc;
    doc.FH.SetValeur("comments", "Clocher");
    doc.MemoFich = "mémo du document";
    doc.SetGlobData("données générales");
    for (int i = 1; i <= 3; ++i)
        doc.AddCalcul(calcul(QString("C%1").arg(i), QString("r%1").arg(i), "0.815", "0.5 0\r\n0.6 1\r\n"));
    ASSERT_TRUE(doc.Ecrire(chemin("entier.TLM")));
    const QByteArray entier = lire("entier.TLM");
    const auto version = [&](const QByteArray &ligne) { return QByteArray(entier).replace("\r\n5_1\r\n", ligne); };
    const struct
    {
        const char *nom;
        QByteArray octets;
        QString avertissement; // its start; empty: none
        QString autre = {};    // the start of a second one
    } cas[] = {
        {"une ligne vide de plus après l'en-tête", version("\r\n\r\n5_1\r\n"), {}},
        {"deux lignes vides de plus", version("\r\n\r\n \r\n5_1\r\n"), {}},
        {"fins de ligne CR seules", QByteArray(entier).replace("\r\n", "\r"), {}},
        {"version S_1", version("\r\nS_1\r\n"),
         "le fichier est endommagé : la ligne de version du document (« S_1 ») ne se lit pas"},
        {"version trop grande", version("\r\n9999999999_1\r\n"),
         "le fichier est endommagé : la ligne de version du document (« 9999999999_1 ») ne se lit pas"},
        {"version vide", version("\r\n_\r\n"),
         "le fichier est endommagé : la ligne de version du document (« _ ») ne se lit pas"},
        {"version future", version("\r\n6_1\r\n"), "le document est d'une version plus récente (6_1)"},
        {"version effacée, sa fin de ligne laissée", version("\r\n\r\n"),
         "le fichier est endommagé : la ligne de version du document manque"},
        {"version effacée avec sa fin de ligne", version("\r\n"),
         "le fichier est endommagé : la ligne de version du document manque"},
        {"version collée à la balise du mémo", version("\r\n5_1"),
         "le fichier est endommagé : la ligne de version du document est suivie, sur la même ligne, de la balise d'un "
         "bloc (« 5_1< délimstr A > ») ; chacune est lue pour ce qu'elle est"},
        {"version effacée, la balise du mémo abîmée",
         [&] {
             QByteArray o = version("\r\n");
             return o.replace(o.indexOf(TAG_A), TAG_A.size(), "< delimstr A >\r\n");
         }(),
         "le fichier est endommagé : la ligne de version du document manque",
         "le fichier est endommagé : le mémo du document a une balise d'ouverture abîmée"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        ecrire("v.TLM", c.octets);
        TFichPb lu;
        lireDoc(lu, "v.TLM");
        if (c.avertissement.isEmpty())
            EXPECT_TRUE(lu.Avertissements().isEmpty()) << lu.Avertissements().join("\n").toStdString();
        else {
            ASSERT_EQ(lu.Avertissements().size(), c.autre.isEmpty() ? 1 : 2)
                << lu.Avertissements().join("\n").toStdString();
            EXPECT_TRUE(lu.Avertissements()[0].startsWith(c.avertissement)) << lu.Avertissements()[0].toStdString();
            if (!c.autre.isEmpty()) {
                EXPECT_TRUE(lu.Avertissements()[1].startsWith(c.autre)) << lu.Avertissements()[1].toStdString();
            }
        }
        EXPECT_EQ(lu.FH.GetValeur("comments"), QString("Clocher"));
        EXPECT_EQ(lu.MemoFich, doc.MemoFich);
        EXPECT_EQ(lu.GlobData(), doc.GlobData());
        ASSERT_EQ(lu.Calculs().NbCalculs(), 3);
        EXPECT_EQ(lu.Calculs().Calcul(2)->nomtab, QString("C3"));
        // Saved in this program's version, nothing lost.
        ASSERT_TRUE(lu.Ecrire(chemin("v.TLM")));
        EXPECT_EQ(lire("v.TLM"), entier);
    }
}

// Lines that an old layout passes over hold no block tag: when they do, the
// version line did not tell the layout, and data would be left unread.
TEST_F(FichPb, DispositionAncienneQuiSauteDesBalises)
{
    TFichPb doc;
    doc.LoadFromString("1\r\n" + AnsiVersTexte(TAG_A) + "mémo\r\n" + AnsiVersTexte(TAG_A + TAG_A + TAG_A) +
                           "\r\nN1\r\nR1\r\n1.00\r\n< délimstr A >\r\n< délimstr A >\r\n",
                       false);
    ASSERT_EQ(doc.Avertissements().size(), 1);
    EXPECT_TRUE(doc.Avertissements()[0].startsWith("le fichier est endommagé : sa ligne de version annonce la "
                                                   "disposition 1"));
}

// A warning quotes a name in a few characters: a damaged file may hold a
// whole calculation on what reads as the name's line (its lines ended with
// LF alone), or a line of any length.
TEST_F(FichPb, UnNomCiteEnQuelquesCaracteres)
{
    QByteArray grand;
    for (int i = 0; i < 4000; ++i)
        grand += "0.5 0.000 ligne de profil " + QByteArray::number(i) + "\n";
    const QByteArray corps = "5_1\r\n" + TAG_A + TAG_A + TAG_A + TAG_A + TAG_A + "C1\n" + grand + "\r\n#illisible\r\n" +
                             TAG_A + TAG_A + QByteArray(100000, 'x') + "\r\n#illisible\r\n" + TAG_A;
    ecrire("long.TLM", SIG + "\r\n" + corps);
    TFichPb doc;
    lireDoc(doc, "long.TLM");
    ASSERT_EQ(doc.Avertissements().size(), 2);
    // A block whose lines were turned to LF alone reads them as lines.
    EXPECT_TRUE(doc.Avertissements()[0].startsWith("le fichier est endommagé : le calcul n° 1 « C1 » a des lignes qui "
                                                   "finissent par LF seul"))
        << doc.Avertissements()[0].left(300).toStdString();
    EXPECT_TRUE(doc.Avertissements()[1].startsWith("le calcul n° 2 « " + QString(40, 'x') + "… » n'a pu être lu"))
        << doc.Avertissements()[1].left(300).toStdString();
    // Both kept all the same, the LF alone written CR LF.
    ASSERT_TRUE(doc.Ecrire(chemin("long2.TLM")));
    const QByteArray ecrit = lire("long2.TLM");
    EXPECT_TRUE(ecrit.contains("C1\r\n0.5 0.000 ligne de profil 0\r\n0.5 0.000 ligne de profil 1\r\n"));
    EXPECT_TRUE(ecrit.contains("ligne de profil 3\r\n0.5 0.000 ligne de profil 4\r\n"));
    EXPECT_TRUE(ecrit.contains("ligne de profil 3999\r\n\r\n#illisible\r\n"));
    EXPECT_TRUE(ecrit.endsWith(TAG_A + QByteArray(100000, 'x') + "\r\n#illisible\r\n" + TAG_A));
}

// A file of the oldest layouts has no block tag to tell its encoding: its
// Windows-1252 accents that happen to form UTF-8 ("Ã‰") stay as written.
TEST_F(FichPb, AncienneDispositionAuxAccentsQuiRessemblentAUtf8)
{
    ecrire("ancien.TLM", SIG + "comments=\xC3\x89glise\r\n\r\n1\r\nl1\r\nl2\r\nl3\r\nl4\r\nl5\r\n\r\n"
                               "N1\r\nR\xC3\x89\r\n1.00\r\nFIN\r\nFIN\r\n");
    TFichPb doc;
    lireDoc(doc, "ancien.TLM");
    EXPECT_EQ(doc.FH.GetValeur("comments"), QString("Ã‰glise"));
    ASSERT_EQ(doc.Calculs().NbCalculs(), 1);
    EXPECT_EQ(donneesDe(*doc.Calculs().Calcul(0)).Repere, QString("RÃ‰"));
    ASSERT_TRUE(doc.Ecrire(chemin("nouveau.TLM")));
    EXPECT_TRUE(lire("nouveau.TLM").contains("comments=\xC3\x89glise\r\n"));
    EXPECT_TRUE(lire("nouveau.TLM").contains("N1\r\nR\xC3\x89\r\n1.00\r\n"));
}
