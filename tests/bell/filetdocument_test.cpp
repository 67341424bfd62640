// The safety net of a damaged document, through the whole program: a
// document damaged in one of the ways files are damaged is opened, a value
// edited, saved; every line of the damaged file is then in the saved
// document or in the file kept beside it, and a second save changes nothing
// more. A damage no reading places triggers the net for certain: the
// warning counts and quotes, the save keeps the file and names it.
#include "talmirlance.h"

#include "common/lignesdocument.h"

#include "bell/clocheexemple.h"
#include "framework/documents/fichierconserve.h"
#include "framework/documents/lignesnonplacees.h"
#include "utility/ansi.h"
#include "utility/fileheader.h"
#include "utility/listechamps.h"
#include "utility/textes.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// The index of the line that holds exactly texte, from debut on; -1 when none.
qsizetype ligneDe(const QStringList &lignes, const QString &texte, qsizetype debut = 0)
{
    return lignes.indexOf(texte, debut);
}

// A damage: the sound file's lines in, the damaged file's bytes out; the
// tab of the calculation then edited (the damaged one where the reading
// keeps one; null: a line added to the memo), and whether its first save
// must keep the file beside it: a save that would lose a line of it.
struct Dommage
{
    const char *nom;
    std::function<QByteArray(QStringList)> abimer;
    const char *onglet;
    bool conserve;
};

void PrintTo(const Dommage &d, std::ostream *os)
{
    *os << d.nom;
}

const Dommage Dommages[] = {
    {"FinDeLigneApresLaSignature",
     [](QStringList l) {
         l.insert(1, QString());
         return OctetsDocument(l);
     },
     "Cloche 1", false},
    // Text after a calculation's data, in its block, stays there when the
    // calculation is edited.
    {"NoteDansLeBlocDUnCalcul",
     [](QStringList l) {
         l.insert(BlocDuCalcul(l, S("<Bourdon>")).second, S("note : joug remplacé en 2019"));
         return OctetsDocument(l);
     },
     "<Bourdon>", false},
    {"DerniereBaliseRemplaceeParUneNote",
     [](QStringList l) {
         l.last() = S("notes : vérifier le battant");
         return OctetsDocument(l);
     },
     "Cloche 2", false},
    {"BaliseDuMemoPerdue",
     [](QStringList l) {
         l.removeAt(ligneDe(l, S("<à compléter>")) - 1);
         return OctetsDocument(l);
     },
     "Cloche 1", false},
    // A calculation kept as its text, unread: edited, its data are those
    // of a new calculation, and its lines would go.
    {"BaliseDUnCalculPerdueSonNomEntreChevrons",
     [](QStringList l) {
         l.removeAt(BlocDuCalcul(l, S("<Bourdon>")).first);
         return OctetsDocument(l);
     },
     "<Bourdon>", true},
    {"BaliseDUnCalculPerdueSonRepereEstSonNom",
     [](QStringList l) {
         l.removeAt(BlocDuCalcul(l, S("Cloche 2")).first);
         return OctetsDocument(l);
     },
     "Cloche 2", true},
    {"NotesApresLeDernierBloc",
     [](QStringList l) {
         l << S("Notes du 12/12");
         return OctetsDocument(l);
     },
     "Cloche 2", false},
    // Damaged data keep their text until edited: then the line goes.
    {"BlocJusquALaFinAvecUneVirguleDecimale",
     [](QStringList l) {
         l.removeLast();
         const auto [ouvre, ferme] = BlocDuCalcul(l, S("Cloche 2"));
         (void)ferme;
         for (qsizetype i = ouvre; i < l.size(); ++i)
             l[i].replace(S("8600.00"), S("8600,00"));
         return OctetsDocument(l);
     },
     "Cloche 2", true},
    // Lines at risk in one calculation, another edited: every line is
    // still written, and nothing is kept.
    {"VirguleDecimaleDansUnAutreCalcul",
     [](QStringList l) {
         const auto [ouvre, ferme] = BlocDuCalcul(l, S("Cloche 2"));
         for (qsizetype i = ouvre; i <= ferme; ++i)
             l[i].replace(S("8600.00"), S("8600,00"));
         return OctetsDocument(l);
     },
     "Cloche 1", false},
    {"UnCalculAuxFinsDeLigneLF",
     [](QStringList l) {
         const auto [ouvre, ferme] = BlocDuCalcul(l, S("<Bourdon>"));
         const QByteArray avant = OctetsDocument(l.mid(0, ouvre));
         const QByteArray bloc = OctetsDocument(l.mid(ouvre, ferme - ouvre + 1), "\n");
         return avant + bloc + OctetsDocument(l.mid(ferme + 1));
     },
     "<Bourdon>", false},
    {"UnMemoSeulementModifie",
     [](QStringList l) {
         l.insert(1, QString());
         return OctetsDocument(l);
     },
     nullptr, false},
};

class FiletDocument : public TalmirLance, public ::testing::WithParamInterface<Dommage>
{
protected:
    // A header, a memo and three calculations of their own yoke masses (no
    // two calculations share their line of inputs), saved by the program.
    QByteArray documentSain()
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        doc.FH.SetValeur(S("comments"), S("clocher de Saint-Martin"));
        doc.MemoFich = S("<à compléter>\r\ndevis du fondeur");
        double masse = 200;
        for (const char *nom : {"Cloche 1", "<Bourdon>", "Cloche 2"}) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = S(nom);
            DA(c.get()).Repere = S(nom);
            DA(c.get()).Data = ClocheExemple();
            DA(c.get()).Data.MasseJoug = masse;
            masse += 50;
            doc.AddCalcul(std::move(c));
        }
        doc.Ecrire(chemin("sain.TLM"));
        return lire("sain.TLM");
    }

    // The tab of the calculation named nom, read or kept as its text.
    static int ongletDe(const QString &nom)
    {
        for (int i = 1; i <= FBaseM2->TC->NbCalculs(); ++i)
            if (TCalcul *c = Calcul(i); c && c->nomtab == nom)
                return i;
        return -1;
    }

    QStringList conserves() const
    {
        return QDir(dossier.path()).entryList({"*.original*"}, QDir::Files | QDir::Hidden | QDir::System);
    }

    void enregistrer()
    {
        f->Menus.AcFichEnr->trigger();
        attendre();
    }
};

} // namespace

TEST_P(FiletDocument, AucuneLigneNEstPerdue)
{
    const Dommage &dommage = GetParam();
    const QByteArray sain = documentSain();
    // The line of inputs of the calculation edited below, as the sound file
    // has it: the edit replaces it.
    const QStringList lignesSaines = LignesDocument(sain);
    const QString entreesAvant =
        dommage.onglet ? lignesSaines[ligneDe(lignesSaines, S(dommage.onglet)) + 4] : QString();
    const QByteArray abime = dommage.abimer(lignesSaines);
    ASSERT_NE(abime, sain);
    ecrire("a.TLM", abime);
    const QString c = chemin("a.TLM");
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);
    // Lines at risk are said at the opening, the net's sentence first.
    const bool filet = !FichPb->Filet().LignesEnRisque().isEmpty();
    if (dommage.conserve) {
        ASSERT_TRUE(filet);
        ASSERT_FALSE(messages.isEmpty());
        EXPECT_TRUE(messages[0].startsWith(c + S(" :\r\n") + FichPb->Filet().Avertissement()))
            << messages[0].toStdString();
    }

    if (dommage.onglet) {
        const int onglet = ongletDe(S(dommage.onglet));
        ASSERT_GT(onglet, 0);
        cliquerOnglet(onglet);
        taper(FTalmir->GEdZAxeRot, S("1.31"));
        quitter(FTalmir->GEdZAxeRot);
        ASSERT_EQ(DA(Calcul(onglet)).Data.ZAxeRot, 1.31);
    } else {
        cliquerOnglet(0);
        f->MemoFich->setFocus();
        QTest::keyClick(f->MemoFich, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(f->MemoFich, Qt::Key_Return);
        QTest::keyClicks(f->MemoFich, S("ajout"));
        cliquerOnglet(1);
    }
    messages.clear();
    enregistrer();
    EXPECT_FALSE(FichPb->DU.Modified()) << messages.join('\n').toStdString();
    const QByteArray enregistre = lire("a.TLM");
    ASSERT_NE(enregistre, abime);

    // The file is kept when, and only when, the save would lose a line of
    // it; every other line of the damaged file is in the saved document,
    // the one edited aside, each as often as the file held it.
    const QStringList gardes = conserves();
    if (dommage.conserve) {
        ASSERT_EQ(gardes, QStringList{"a.original.TLM"});
        EXPECT_EQ(lire("a.original.TLM"), abime);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(chemin("a.original.TLM"))) << messages[0].toStdString();
    } else {
        EXPECT_EQ(gardes, QStringList());
        QString lu = BalisesAPart(AnsiVersTexte(abime));
        if (!entreesAvant.isEmpty() && lu.indexOf(entreesAvant) >= 0)
            lu.replace(lu.indexOf(entreesAvant), entreesAvant.size(), QString());
        const QList<TLigneNonPlacee> perdues = LignesNonPlacees(
            lu, BalisesAPart(AnsiVersTexte(enregistre)), [](qsizetype, QStringView l) { return LigneRegeneree(l); });
        for (const TLigneNonPlacee &p : perdues)
            ADD_FAILURE() << "ligne " << p.numero << " perdue : " << p.texte.toStdString();
    }

    // A second save changes nothing more and keeps nothing more.
    enregistrer();
    EXPECT_EQ(lire("a.TLM"), enregistre);
    EXPECT_EQ(conserves(), gardes);
    if (dommage.conserve) {
        EXPECT_EQ(lire("a.original.TLM"), abime);
    }
}

INSTANTIATE_TEST_SUITE_P(Dommages, FiletDocument, ::testing::ValuesIn(Dommages),
                         [](const ::testing::TestParamInfo<Dommage> &i) { return std::string(i.param.nom); });

namespace {

class FiletDocumentSur : public FiletDocument
{
};

} // namespace

// A density written with a decimal comma in the last calculation: its data
// do not read, its text is kept as it stood, and its line is at risk. The
// opening says so first; saves that keep the text (another calculation
// edited) keep nothing; the first save once that calculation is edited
// keeps the file under a free name and says so.
TEST_F(FiletDocumentSur, LeFichierOriginalEstConserveEtNomme)
{
    QStringList l = LignesDocument(documentSain());
    const qsizetype entrees = ligneDe(l, S("Cloche 2")) + 4;
    ASSERT_TRUE(l[entrees].contains(S("8600.00"))) << l[entrees].toStdString();
    l[entrees].replace(S("8600.00"), S("8600,00"));
    const QString ligne = l[entrees];
    const QByteArray abime = OctetsDocument(l);
    ecrire("a.TLM", abime);
    ecrire("a.original.TLM", "un fichier de l'utilisateur");
    const QString c = chemin("a.TLM");
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].startsWith(
        c + S(" :\r\n1 ligne du fichier risque d'être perdue par un enregistrement : « ") + ligne +
        S(" » ; le premier enregistrement sous ce nom qui ne la contiendrait plus "
          "conservera d'abord le fichier tel qu'il est, à côté de lui, sous le nom « "
          "a.original-2.TLM »\r\nle fichier est endommagé : ")))
        << messages[0].toStdString();

    // Another calculation edited: the damaged one's text is written as it
    // stood, and nothing is kept. Nor does the automatic copy keep anything.
    f->DF->DefinirIntervalleSvg(5);
    cliquerOnglet(ongletDe(S("Cloche 1")));
    taper(FTalmir->GEdZAxeRot, S("1.31"));
    quitter(FTalmir->GEdZAxeRot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->DF->SLSVG().isEmpty(); }, 10000));
    f->DF->SetDelaiSvgAuto(0);
    messages.clear();
    enregistrer();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(conserves(), QStringList{"a.original.TLM"});
    EXPECT_TRUE(LignesDocument(lire("a.TLM")).contains(ligne));

    // The damaged calculation edited: its line would go, the file is kept.
    cliquerOnglet(ongletDe(S("Cloche 2")));
    taper(FTalmir->GEdZAxeRot, S("1.32"));
    quitter(FTalmir->GEdZAxeRot);
    enregistrer();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(conserves(), QStringList({"a.original-2.TLM", "a.original.TLM"}));
    EXPECT_EQ(lire("a.original-2.TLM"), abime);
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("un fichier de l'utilisateur"));
    EXPECT_EQ(messages, QStringList{c + S(" :\r\nle fichier tel qu'il était est conservé sous le nom « ") +
                                    chemin("a.original-2.TLM") +
                                    S(" » : 1 de ses lignes n'est pas dans le document enregistré")});
    EXPECT_FALSE(LignesDocument(lire("a.TLM")).contains(ligne));

    // Later saves and the end of the program leave both alone.
    messages.clear();
    cliquerOnglet(ongletDe(S("Cloche 2")));
    taper(FTalmir->GEdZAxeRot, S("1.33"));
    quitter(FTalmir->GEdZAxeRot);
    enregistrer();
    EXPECT_EQ(messages, QStringList());
    f->close();
    f.reset();
    EXPECT_EQ(conserves(), QStringList({"a.original-2.TLM", "a.original.TLM"}));
    EXPECT_EQ(lire("a.original-2.TLM"), abime);
}

// A document read without damage: nothing at risk, no warning. Saved
// through the real command once a value is changed, it differs from the
// file by that value's line alone; saved again with the value typed back,
// it is the file byte for byte. Nothing is kept.
TEST_F(FiletDocumentSur, UnDocumentSainSEnregistreOctetPourOctet)
{
    const QByteArray sain = documentSain();
    ecrire("a.TLM", sain);
    demarrer({chemin("a.TLM")});
    ASSERT_NE(FichPb, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(FichPb->Filet().LignesEnRisque().isEmpty());
    cliquerOnglet(1);
    const QString avant = FTalmir->GEdZAxeRot->ReadText();
    taper(FTalmir->GEdZAxeRot, S("1.31"));
    quitter(FTalmir->GEdZAxeRot);
    ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled());
    enregistrer();
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    const QStringList lignesSaines = LignesDocument(sain), lignes = LignesDocument(lire("a.TLM"));
    ASSERT_EQ(lignes.size(), lignesSaines.size());
    QStringList differentes;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        if (lignes[i] != lignesSaines[i])
            differentes << lignes[i];
    }
    ASSERT_EQ(differentes.size(), 1) << differentes.join('\n').toStdString();
    EXPECT_TRUE(differentes[0].startsWith(S("1.31 "))) << differentes[0].toStdString();

    taper(FTalmir->GEdZAxeRot, avant);
    quitter(FTalmir->GEdZAxeRot);
    ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled());
    enregistrer();
    EXPECT_EQ(lire("a.TLM"), sain);
    EXPECT_EQ(conserves(), QStringList());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
