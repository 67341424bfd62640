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

// A damage: the sound file's lines in, the damaged file's bytes out.
struct Dommage
{
    const char *nom;
    std::function<QByteArray(QStringList)> abimer;
};

const Dommage Dommages[] = {
    {"FinDeLigneApresLaSignature",
     [](QStringList l) {
         l.insert(1, QString());
         return OctetsDocument(l);
     }},
    {"NoteDansLeBlocDUnCalcul",
     [](QStringList l) {
         l.insert(BlocDuCalcul(l, S("<Bourdon>")).second, S("note : joug remplacé en 2019"));
         return OctetsDocument(l);
     }},
    {"DerniereBaliseRemplaceeParUneNote",
     [](QStringList l) {
         l.last() = S("notes : vérifier le battant");
         return OctetsDocument(l);
     }},
    {"BaliseDuMemoPerdue",
     [](QStringList l) {
         l.removeAt(ligneDe(l, S("<à compléter>")) - 1);
         return OctetsDocument(l);
     }},
    {"BaliseDUnCalculPerdueSonNomEntreChevrons",
     [](QStringList l) {
         l.removeAt(BlocDuCalcul(l, S("<Bourdon>")).first);
         return OctetsDocument(l);
     }},
    {"BaliseDUnCalculPerdueSonRepereEstSonNom",
     [](QStringList l) {
         l.removeAt(BlocDuCalcul(l, S("Cloche 2")).first);
         return OctetsDocument(l);
     }},
    {"NotesApresLeDernierBloc",
     [](QStringList l) {
         l << S("Notes du 12/12");
         return OctetsDocument(l);
     }},
    {"BlocJusquALaFinAvecUneVirguleDecimale",
     [](QStringList l) {
         l.removeLast();
         const auto [ouvre, ferme] = BlocDuCalcul(l, S("Cloche 2"));
         (void)ferme;
         for (qsizetype i = ouvre; i < l.size(); ++i)
             l[i].replace(S("8600.00"), S("8600,00"));
         return OctetsDocument(l);
     }},
    {"UnCalculAuxFinsDeLigneLF",
     [](QStringList l) {
         const auto [ouvre, ferme] = BlocDuCalcul(l, S("<Bourdon>"));
         const QByteArray avant = OctetsDocument(l.mid(0, ouvre));
         const QByteArray bloc = OctetsDocument(l.mid(ouvre, ferme - ouvre + 1), "\n");
         return avant + bloc + OctetsDocument(l.mid(ferme + 1));
     }},
};

class FiletDocument : public TalmirLance, public ::testing::WithParamInterface<Dommage>
{
protected:
    // A header, a memo and three calculations, saved by the program.
    QByteArray documentSain()
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        doc.FH.SetValeur(S("comments"), S("clocher de Saint-Martin"));
        doc.MemoFich = S("<à compléter>\r\ndevis du fondeur");
        for (const char *nom : {"Cloche 1", "<Bourdon>", "Cloche 2"}) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = S(nom);
            DA(c.get()).Repere = S(nom);
            DA(c.get()).Data = ClocheExemple();
            doc.AddCalcul(std::move(c));
        }
        doc.Ecrire(chemin("sain.TLM"));
        return lire("sain.TLM");
    }

    // The tab of the calculation read from a block of its own, named nom.
    static int ongletDe(const QString &nom)
    {
        for (int i = 1; i <= FBaseM2->TC->NbCalculs(); ++i)
            if (TCalcul *c = Calcul(i); c && c->nomtab == nom && !c->Illisible())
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
    const QByteArray sain = documentSain();
    // The line of inputs of the calculation edited below, as it stands.
    QString entreesAvant = LignesDocument(sain)[ligneDe(LignesDocument(sain), S("Cloche 1")) + 4];
    const QByteArray abime = GetParam().abimer(LignesDocument(sain));
    ASSERT_NE(abime, sain);
    ecrire("a.TLM", abime);
    const QString c = chemin("a.TLM");
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);
    const bool filet = !FichPb->LignesNonGardees().isEmpty();

    // A value of a calculation the damage left alone, edited; where the
    // reading found none, a line added at the end of the memo.
    const int onglet = ongletDe(S("Cloche 1"));
    if (onglet > 0) {
        cliquerOnglet(onglet);
        taper(FTalmir->GEdZAxeRot, S("1.31"));
        quitter(FTalmir->GEdZAxeRot);
        ASSERT_EQ(DA(Calcul(onglet)).Data.ZAxeRot, 1.31);
    } else {
        entreesAvant.clear();
        cliquerOnglet(0);
        f->MemoFich->setFocus();
        QTest::keyClick(f->MemoFich, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(f->MemoFich, Qt::Key_Return);
        QTest::keyClicks(f->MemoFich, S("ajout"));
        cliquerOnglet(1);
    }
    RecordProperty("filet", filet ? "oui" : "non");
    messages.clear();
    enregistrer();
    EXPECT_FALSE(FichPb->DU.Modified()) << messages.join('\n').toStdString();
    const QByteArray enregistre = lire("a.TLM");
    ASSERT_NE(enregistre, abime);

    // Every line of the damaged file is in the saved document, the one
    // edited aside, or in the file kept beside it.
    const QStringList gardes = conserves();
    if (filet) {
        ASSERT_EQ(gardes, QStringList{"a.original.TLM"});
        EXPECT_EQ(lire("a.original.TLM"), abime);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(chemin("a.original.TLM"))) << messages[0].toStdString();
    } else {
        EXPECT_EQ(gardes, QStringList());
        QString lu = BalisesAPart(AnsiVersTexte(abime));
        if (!entreesAvant.isEmpty()) {
            ASSERT_GE(lu.indexOf(entreesAvant), 0);
            lu.replace(lu.indexOf(entreesAvant), entreesAvant.size(), QString());
        }
        const QList<TLigneNonPlacee> perdues = LignesNonPlacees(lu, BalisesAPart(AnsiVersTexte(enregistre)),
                                                                [](qsizetype, QStringView l) { return LigneRegeneree(l); });
        for (const TLigneNonPlacee &p : perdues)
            ADD_FAILURE() << "ligne " << p.numero << " perdue : " << p.texte.toStdString();
    }

    // A second save changes nothing more and keeps nothing more.
    enregistrer();
    EXPECT_EQ(lire("a.TLM"), enregistre);
    EXPECT_EQ(conserves(), gardes);
    if (filet) {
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

// A document of a newer version whose density is written "8600": the save
// writes "8600.00", so that line cannot be kept as it is, whatever the
// reading learns to place.
TEST_F(FiletDocumentSur, LeFichierOriginalEstConserveEtNomme)
{
    QStringList l = LignesDocument(documentSain());
    l[ligneDe(l, S("5_1"))] = S("5_7");
    const qsizetype entrees = ligneDe(l, S("Cloche 2")) + 4;
    ASSERT_TRUE(l[entrees].contains(S("8600.00"))) << l[entrees].toStdString();
    l[entrees].replace(S("8600.00"), S("8600"));
    const QString ligne = l[entrees];
    const QByteArray abime = OctetsDocument(l);
    ecrire("a.TLM", abime);
    ecrire("a.original.TLM", "un fichier de l'utilisateur");
    const QString c = chemin("a.TLM");
    demarrer({c});
    ASSERT_NE(FichPb, nullptr);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].endsWith(S("1 ligne du fichier ne peut être gardée dans le document : « ") + ligne +
                                     S(" » ; le premier enregistrement sous ce nom conservera d'abord le fichier tel "
                                       "qu'il est, à côté de lui, sous le nom « a.original-2.TLM »")))
        << messages[0].toStdString();

    // The automatic copy replaces nothing and keeps nothing.
    f->DF->DefinirIntervalleSvg(5);
    cliquerOnglet(1);
    taper(FTalmir->GEdZAxeRot, S("1.31"));
    quitter(FTalmir->GEdZAxeRot);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->DF->SLSVG().isEmpty(); }, 10000));
    f->DF->SetDelaiSvgAuto(0);
    EXPECT_EQ(conserves(), QStringList{"a.original.TLM"});

    messages.clear();
    enregistrer();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(conserves(), QStringList({"a.original-2.TLM", "a.original.TLM"}));
    EXPECT_EQ(lire("a.original-2.TLM"), abime);
    EXPECT_EQ(lire("a.original.TLM"), QByteArray("un fichier de l'utilisateur"));
    EXPECT_EQ(messages, QStringList{c + S(" :\r\nle fichier tel qu'il était est conservé sous le nom « ") +
                                    chemin("a.original-2.TLM") +
                                    S(" » : 1 de ses lignes ne trouvait place nulle part dans le document")});
    EXPECT_TRUE(lire("a.TLM").contains("8600.00"));

    // Later saves and the end of the program leave both alone.
    messages.clear();
    cliquerOnglet(1);
    taper(FTalmir->GEdZAxeRot, S("1.32"));
    quitter(FTalmir->GEdZAxeRot);
    enregistrer();
    EXPECT_EQ(messages, QStringList());
    f->close();
    f.reset();
    EXPECT_EQ(conserves(), QStringList({"a.original-2.TLM", "a.original.TLM"}));
    EXPECT_EQ(lire("a.original-2.TLM"), abime);
}

// A document read without a warning is saved byte for byte as it was
// read, and nothing is kept.
TEST_F(FiletDocumentSur, UnDocumentSainSEnregistreOctetPourOctet)
{
    const QByteArray sain = documentSain();
    ecrire("a.TLM", sain);
    demarrer({chemin("a.TLM")});
    ASSERT_NE(FichPb, nullptr);
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(FichPb->LignesNonGardees().isEmpty());
    enregistrer();
    EXPECT_EQ(lire("a.TLM"), sain);
    EXPECT_EQ(conserves(), QStringList());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}
