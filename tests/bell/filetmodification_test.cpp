// The safety net of a damaged document once the user edits it, through the
// whole program: the program started on a damaged file, the damaged
// calculation itself edited and saved, edited and saved again (or closed
// with Yes to the save question, opened again and edited; or closed by
// Fermer or Quitter with Yes before any save). Every line of the
// file is then in the document saved last, or in a file kept beside it
// that is the file as it was read, byte for byte, and the opening said so.
// The same for documents read without damage, in every layout the program
// reads: nothing said, nothing kept, nothing lost.
#include "talmirlance.h"

#include "common/documentabime.h"
#include "common/lignesgardees.h"

#include "bell/calcul.h"
#include "framework/modaux.h"
#include "utility/nombres.h"

#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

struct CasModification
{
    std::string nom;
    // The calculation the damage touches, which the user edits.
    const char *calcul;
    // The sound file's lines and that calculation's name in, the damaged
    // file's bytes out.
    std::function<QByteArray(const QStringList &, const QString &)> abimer;
    // The version line as the damaged file has it; empty when it has none.
    const char *version = "5_1";
    // The clapper's field holds a value with more decimals than it shows.
    bool battantArrondi = false;
};

void PrintTo(const CasModification &c, std::ostream *os)
{
    *os << c.nom;
}

std::vector<CasModification> CasModifications()
{
    std::vector<CasModification> cas = {
        {"SeptiemeValeurSurLaLigneDesEntrees", "<Bourdon>",
         [](const QStringList &l, const QString &nom) { return Octets(AvecSeptiemeValeur(l, nom)); }},
        {"VirguleDecimaleDansLaMasseVolumique", "Cloche 2",
         [](const QStringList &l, const QString &nom) { return Octets(AvecVirguleDecimale(l, nom)); }},
        {"NoteEntreLesEntreesEtLeProfil", "Cloche 1",
         [](const QStringList &l, const QString &nom) { return Octets(AvecNoteApresLesEntrees(l, nom)); }},
        {"BattantPlusPrecisQueSonChamp", "<Bourdon>",
         [](const QStringList &l, const QString &nom) { return Octets(AvecEntree(l, nom, 3, S("95.40"))); }, "5_1",
         true},
        // As the text form writes inputs that are not finite.
        {"EntreesNonFinies", "Cloche 2",
         [](const QStringList &l, const QString &nom) {
             return Octets(AvecEntree(AvecEntree(l, nom, 2, S("INF")), nom, 3, S("NAN")));
         }},
        // A text-mode conversion done twice.
        {"FinsDeLigneCRCRLF", "<Bourdon>", [](const QStringList &l, const QString &) { return Octets(l, "\r\r\n"); }},
        {"FinsDeLigneCRCRLFEtVersionAbimee", "<Bourdon>",
         [](QStringList l, const QString &) {
             l[l.indexOf(S("5_1"))] = S("S_1");
             return Octets(l, "\r\r\n");
         },
         "S_1"},
        {"FinsDeLigneCRCRLFSansVersion", "<Bourdon>",
         [](QStringList l, const QString &) {
             l.removeAt(l.indexOf(S("5_1")));
             return Octets(l, "\r\r\n");
         },
         ""},
        {"Utf8EtFinDEnTeteLFCR", "<Bourdon>",
         [](const QStringList &l, const QString &) { return EnUtf8AvecFinDEnTeteLFCR(l); }},
        // A document of this layout whose version line says an older one.
        {"Disposition5SousLaVersion4_0", "Cloche 1",
         [](QStringList l, const QString &) {
             l[l.indexOf(S("5_1"))] = S("4_0");
             return Octets(l);
         },
         "4_0"},
        // Lines of text where the oldest layouts skip lines: what the
        // reading passes over.
        {"Disposition1LignesSauteesEcrites", "<Bourdon>",
         [](const QStringList &l, const QString &) {
             return Octets(EnAncienneDisposition(
                 l, S("1"),
                 {S("Saint-Martin"), S("1987"), S("B. Fondeur"), S("3"), S("bronze"), S("relevé du 12/12")}));
         },
         "1"},
    };
    // The damages of one calculation in each of the older layouts.
    const struct
    {
        const char *nom;
        std::function<QByteArray(const QStringList &, const QString &)> abimer;
        std::vector<const char *> versions;
    } anciennes[] = {
        {"VirguleDecimale",
         [](const QStringList &l, const QString &nom) { return Octets(AvecVirguleDecimale(l, nom)); },
         {"4", "3", "1"}},
        {"SeptiemeValeur",
         [](const QStringList &l, const QString &nom) { return Octets(AvecSeptiemeValeur(l, nom)); },
         {"4_0", "2", "0"}},
        {"ProfilSansBaliseDeFin",
         [](const QStringList &l, const QString &nom) { return Octets(SansFinDuProfilExterieur(l, nom)); },
         {"4", "2", "1"}},
        {"FinsDeLigneLFCRDansUnCalcul",
         [](const QStringList &l, const QString &nom) { return AvecFinsLFCR(l, nom); },
         {"4_0", "3", "0"}},
    };
    for (const auto &a : anciennes) {
        for (const char *version : a.versions) {
            const QString v = S(version);
            cas.push_back({"Disposition" + std::string(version) + a.nom, "<Bourdon>",
                           [v, abimer = a.abimer](const QStringList &l, const QString &nom) {
                               return abimer(EnAncienneDisposition(l, v), nom);
                           },
                           version});
        }
    }
    return cas;
}

// The program on a damaged document, and the user's gestures on it.
class DocumentAbimeEdite : public TalmirLance
{
protected:
    // The sound document, saved by the program; its lines.
    QStringList documentSain()
    {
        EcrireDocumentSain(chemin(S("sain.TLM")));
        return LignesDocument(lire(S("sain.TLM")));
    }

    // The tab of the calculation named nom (a line end the damage left in
    // its name aside); where the reading found none, the first
    // calculation's; 0 (the memo) when it found no calculation.
    static int ongletAEditer(const QString &nom)
    {
        const int n = FBaseM2->TC->NbCalculs();
        for (int i = 1; i <= n; ++i)
            if (TCalcul *c = Calcul(i); c && c->nomtab.trimmed() == nom)
                return i;
        return n > 0 ? 1 : 0;
    }

    // The tabs as the reading made them, for the failures' messages.
    static QString onglets()
    {
        QStringList noms;
        for (int i = 1; i <= FBaseM2->TC->NbCalculs(); ++i)
            noms << (Calcul(i) ? Calcul(i)->nomtab : QString()).replace(u'\r', S("\\r")).replace(u'\n', S("\\n"));
        return S("[") + noms.join(S("] [")) + S("]");
    }

    // The yoke mass typed in the calculation's field and the field left;
    // where no calculation was read, a line typed at the end of the memo.
    // The document is then to be saved.
    void editer(const QString &nom, double joug)
    {
        const int onglet = ongletAEditer(nom);
        RecordProperty("onglet_edite", onglet > 0 ? Calcul(onglet)->nomtab.toStdString() : std::string("PG"));
        if (onglet > 0) {
            cliquerOnglet(onglet);
            taper(FTalmir->GEdMasseJoug, QString::number(joug));
            quitter(FTalmir->GEdMasseJoug);
            EXPECT_EQ(DA(Calcul(onglet)).Data.MasseJoug, joug) << messages.join('\n').toStdString();
        } else {
            cliquerOnglet(0);
            f->MemoFich->setFocus();
            QTest::keyClick(f->MemoFich, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClick(f->MemoFich, Qt::Key_Return);
            QTest::keyClicks(f->MemoFich, S("ajout ") + QString::number(joug));
            attendre();
        }
    }

    // The Save command, as the tool bar gives it: it must be enabled, else
    // it does nothing.
    void enregistrer()
    {
        ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled()) << "nothing to save: the edit did not change the document";
        f->Menus.AcFichEnr->trigger();
        attendre();
        EXPECT_FALSE(FichPb->DU.Modified()) << messages.join('\n').toStdString();
    }

    QStringList conserves() const
    {
        return QDir(dossier.path()).entryList({S("*.original*")}, QDir::Files | QDir::Hidden | QDir::System);
    }

    // The clapper's field against what is computed: the figures are those of
    // the value the field shows.
    void verifierBattant(const QString &nom)
    {
        const int onglet = ongletAEditer(nom);
        ASSERT_GT(onglet, 0);
        cliquerOnglet(onglet);
        const QString montre = FTalmir->GEdMasseBattant->ReadText();
        double battant = 0;
        ASSERT_TRUE(TexteVersReel(montre, battant)) << montre.toStdString();
        allerPage(TFTalmir::PageResultats);
        const TData &calcule = DA(Calcul(onglet)).Data;
        TData attendu = calcule;
        attendu.MasseBattant = battant;
        CalculerTalmir(attendu);
        EXPECT_EQ(calcule.MasseTotale, attendu.MasseTotale)
            << "the clapper's field shows " << montre.toStdString() << " kg, the figures are those of "
            << calcule.MasseBattant << " kg";
        allerPage(TFTalmir::PageDonnees);
    }

    // After the last save, on disk: every kept file is the damaged file as
    // it was read, every line of that file is in the saved document or in
    // a kept file, and where only a kept file holds one the opening said
    // something.
    void verifierLignes(const QByteArray &abime, const QString &version, const QStringList &ouverture, double joug)
    {
        const QByteArray enregistre = lire(S("a.TLM"));
        QList<QByteArray> gardes;
        for (const QString &nom : conserves()) {
            gardes << lire(nom);
            EXPECT_TRUE(gardes.last() == abime) << nom.toStdString() << " is not the file as it was read";
        }
        for (const QString &p : LignesPerdues(abime, version, enregistre, gardes, joug))
            ADD_FAILURE() << "perdue, " << p.toStdString() << "\n(onglets lus : " << onglets().toStdString()
                          << " ; fichiers conservés : " << conserves().join(' ').toStdString() << ")";
        const QStringList sansConserve = LignesPerdues(abime, version, enregistre, {}, joug);
        if (!sansConserve.isEmpty()) {
            EXPECT_FALSE(ouverture.isEmpty()) << "the saved document lacks " << sansConserve.first().toStdString()
                                              << ", and the opening said nothing";
        }
    }

    // The damaged file of the case written as a.TLM, the program started on it.
    QByteArray ouvrirAbime(const CasModification &cas)
    {
        const QByteArray abime = cas.abimer(documentSain(), S(cas.calcul));
        ecrire(S("a.TLM"), abime);
        demarrer({chemin(S("a.TLM"))});
        return abime;
    }
};

class FiletModification : public DocumentAbimeEdite, public ::testing::WithParamInterface<CasModification>
{
protected:
    QByteArray ouvrirAbime() { return DocumentAbimeEdite::ouvrirAbime(GetParam()); }
};

} // namespace

TEST_P(FiletModification, AucuneLigneNEstPerdueParDeuxEnregistrements)
{
    const CasModification &cas = GetParam();
    const QString nom = S(cas.calcul);
    const QByteArray abime = ouvrirAbime();
    ASSERT_NE(FichPb, nullptr) << messages.join('\n').toStdString();
    const QStringList ouverture = messages;
    if (cas.battantArrondi) {
        verifierBattant(nom);
    }
    messages.clear();

    editer(nom, 222);
    ASSERT_NO_FATAL_FAILURE(enregistrer());
    editer(nom, 233);
    ASSERT_NO_FATAL_FAILURE(enregistrer());
    verifierLignes(abime, S(cas.version), ouverture, 233);
}

TEST_P(FiletModification, AucuneLigneNEstPerdueParUneFermetureEtUneReouverture)
{
    const CasModification &cas = GetParam();
    const QString nom = S(cas.calcul);
    const QByteArray abime = ouvrirAbime();
    ASSERT_NE(FichPb, nullptr) << messages.join('\n').toStdString();
    const QStringList ouverture = messages;
    messages.clear();

    editer(nom, 222);
    ASSERT_NO_FATAL_FAILURE(enregistrer());
    editer(nom, 233);
    // Closed: the question to save answered Yes.
    bool demande = false;
    f->DF->QuestionOuiNonAnnuler = [&demande](const QString &) {
        demande = true;
        return TReponse::Oui;
    };
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_TRUE(demande);
    ASSERT_EQ(FichPb, nullptr) << messages.join('\n').toStdString();
    // Opened again from the recent files, edited, saved.
    ASSERT_FALSE(f->Menus.MiRecents->actions().isEmpty());
    f->Menus.MiRecents->actions().first()->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr) << messages.join('\n').toStdString();
    ASSERT_EQ(FichPb->pathF, chemin(S("a.TLM")));
    editer(nom, 244);
    ASSERT_NO_FATAL_FAILURE(enregistrer());
    verifierLignes(abime, S(cas.version), ouverture, 244);
}

INSTANTIATE_TEST_SUITE_P(Dommages, FiletModification, ::testing::ValuesIn(CasModifications()),
                         [](const ::testing::TestParamInfo<CasModification> &i) { return i.param.nom; });

namespace {

// The command that closes the document, its save question answered Yes.
enum class Fin
{
    Fermer,  // Fichiers > Fermer
    Quitter, // Fichiers > Quitter: the window closes
};

void PrintTo(Fin fin, std::ostream *os)
{
    *os << (fin == Fin::Fermer ? "Fermer" : "Quitter");
}

class FiletALaFermeture : public DocumentAbimeEdite,
                          public ::testing::WithParamInterface<std::tuple<CasModification, Fin>>
{
};

} // namespace

// The damaged calculation edited, then the document closed with Fermer or
// Quitter and Yes to the save question, with nothing saved before: that save
// is the first over the file, and the net must hold there as at Enregistrer.
TEST_P(FiletALaFermeture, AucuneLigneNEstPerdueQuandLaFermetureEnregistreLaPremiere)
{
    const auto &[cas, fin] = GetParam();
    const QString nom = S(cas.calcul);
    const QByteArray abime = ouvrirAbime(cas);
    ASSERT_NE(FichPb, nullptr) << messages.join('\n').toStdString();
    const QStringList ouverture = messages;
    messages.clear();

    editer(nom, 222);
    bool demande = false;
    f->DF->QuestionOuiNonAnnuler = [&demande](const QString &) {
        demande = true;
        return TReponse::Oui;
    };
    ASSERT_TRUE(lire(S("a.TLM")) == abime) << "saved before the close";
    if (fin == Fin::Fermer) {
        f->Menus.AcFichFerm->trigger();
        attendre();
        ASSERT_EQ(FichPb, nullptr) << messages.join('\n').toStdString();
    } else {
        f->Menus.MiQuitter->trigger();
        attendre();
        ASSERT_FALSE(f->isVisible()) << messages.join('\n').toStdString();
    }
    EXPECT_TRUE(demande);
    ASSERT_FALSE(lire(S("a.TLM")) == abime) << "the close did not save";
    verifierLignes(abime, S(cas.version), ouverture, 222);
    // The save said where it kept the file.
    for (const QString &k : conserves())
        EXPECT_TRUE(messages.join('\n').contains(chemin(k))) << messages.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dommages, FiletALaFermeture,
                         ::testing::Combine(::testing::ValuesIn(CasModifications()),
                                            ::testing::Values(Fin::Fermer, Fin::Quitter)),
                         [](const ::testing::TestParamInfo<std::tuple<CasModification, Fin>> &i) {
                             return std::get<0>(i.param).nom +
                                    (std::get<1>(i.param) == Fin::Fermer ? "_Fermer" : "_Quitter");
                         });

namespace {

// A document read without damage, in a layout the program reads: its
// version line.
class DocumentLuDansSaDisposition : public TalmirLance, public ::testing::WithParamInterface<const char *>
{
};

} // namespace

// Opened without a word, edited, saved: nothing kept, nothing lost.
TEST_P(DocumentLuDansSaDisposition, RienNEstDitNiConserveNiPerdu)
{
    const QString version = S(GetParam());
    EcrireDocumentSain(chemin(S("sain.TLM")));
    QStringList l = LignesDocument(lire(S("sain.TLM")));
    if (version != S("5_1"))
        l = EnAncienneDisposition(l, version);
    const QByteArray fichier = Octets(l);
    ecrire(S("a.TLM"), fichier);
    demarrer({chemin(S("a.TLM"))});
    ASSERT_NE(FichPb, nullptr) << messages.join('\n').toStdString();
    EXPECT_EQ(messages.join('\n').toStdString(), "");
    ASSERT_EQ(f->TC->NbCalculs(), 3);

    int onglet = -1;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(Calcul(i)->nomtab, S(ClochesDuDocument[i - 1].nom));
        EXPECT_EQ(DA(Calcul(i)).Data.MasseJoug, ClochesDuDocument[i - 1].joug) << i;
        if (Calcul(i)->nomtab == S("<Bourdon>"))
            onglet = i;
    }
    ASSERT_GT(onglet, 0);
    cliquerOnglet(onglet);
    taper(FTalmir->GEdMasseJoug, S("222"));
    quitter(FTalmir->GEdMasseJoug);
    ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled());
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(messages.join('\n').toStdString(), "");
    EXPECT_EQ(QDir(dossier.path()).entryList({S("*.original*")}, QDir::Files).join(' ').toStdString(), "");
    for (const QString &p : LignesPerdues(fichier, version, lire(S("a.TLM")), {}, 222))
        ADD_FAILURE() << "perdue, " << p.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Dispositions, DocumentLuDansSaDisposition,
                         ::testing::Values("5_1", "4", "4_0", "3", "2", "1", "0"),
                         [](const ::testing::TestParamInfo<const char *> &i) {
                             return "Version" + QString::fromLatin1(i.param).remove('_').toStdString();
                         });

namespace {

// What is changed, then put back: the yoke mass of a calculation, or the
// memo.
class DocumentSainModifiePuisRetabli : public TalmirLance, public ::testing::WithParamInterface<bool>
{
protected:
    // The change, or taking it back, made and left; then saved by the Save
    // command, which the change must have enabled.
    void changer(bool retablir)
    {
        if (GetParam()) {
            cliquerOnglet(0);
            f->MemoFich->setFocus();
            QTest::keyClick(f->MemoFich, Qt::Key_End, Qt::ControlModifier);
            if (retablir) {
                for (int i = 0; i < 6; ++i)
                    QTest::keyClick(f->MemoFich, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(f->MemoFich, S(" ajout"));
            }
            cliquerOnglet(1);
        } else {
            cliquerOnglet(2);
            taper(FTalmir->GEdMasseJoug, retablir ? S("250") : S("222"));
            quitter(FTalmir->GEdMasseJoug);
        }
        ASSERT_TRUE(f->Menus.AcFichEnr->isEnabled()) << "the edit left nothing to save";
        f->Menus.AcFichEnr->trigger();
        attendre();
        EXPECT_FALSE(FichPb->DU.Modified());
    }
};

} // namespace

// Changed and saved, put back and saved: the document is as it was read,
// and the file holds its own bytes again.
TEST_P(DocumentSainModifiePuisRetabli, LeFichierRetrouveSesOctets)
{
    EcrireDocumentSain(chemin(S("a.TLM")));
    const QByteArray fichier = lire(S("a.TLM"));
    demarrer({chemin(S("a.TLM"))});
    ASSERT_NE(FichPb, nullptr);
    ASSERT_NO_FATAL_FAILURE(changer(false));
    ASSERT_FALSE(lire(S("a.TLM")) == fichier) << "the change was not saved";
    ASSERT_NO_FATAL_FAILURE(changer(true));
    EXPECT_TRUE(lire(S("a.TLM")) == fichier) << TexteDuFichier(lire(S("a.TLM"))).toStdString();
    EXPECT_EQ(messages.join('\n').toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(Retablis, DocumentSainModifiePuisRetabli, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &i) { return i.param ? "Memo" : "MasseDuJoug"; });

namespace {

// A damage in the calculation then edited (its density written with a
// decimal comma): its line goes with the edit, and the net keeps the file.
QByteArray AbimeAvecLeFilet(QStringList l)
{
    l[LigneDesEntrees(l, S("Cloche 1"))].replace(S("8600.00"), S("8600,00"));
    return Octets(l);
}

// Another program's version of the document, written over it while it is open.
QByteArray Remplacant(QStringList l)
{
    l[l.indexOf(S("devis du fondeur< délimstr A >"))] = S("devis révisé< délimstr A >");
    return Octets(l);
}

class FichierRemplace : public FiletModification
{
protected:
    void TearDown() override
    {
        FiletModification::TearDown();
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
    }

    // Edited and saved twice; then on disk the file kept is the file as it
    // was read, and no line of it is lost.
    void editerEtVerifier(const QByteArray &abime, const QStringList &ouverture)
    {
        messages.clear();
        editer(S("Cloche 1"), 222);
        ASSERT_NO_FATAL_FAILURE(enregistrer());
        editer(S("Cloche 1"), 233);
        ASSERT_NO_FATAL_FAILURE(enregistrer());
        EXPECT_EQ(conserves().join(' ').toStdString(), "a.original.TLM");
        verifierLignes(abime, S("5_1"), ouverture, 233);
    }
};

} // namespace

// Replaced after the opening: the save keeps the file as the opening read it.
TEST_F(FichierRemplace, ApresLOuvertureLeFichierConserveEstCeluiQuiAEteLu)
{
    const QStringList sain = documentSain();
    const QByteArray abime = AbimeAvecLeFilet(sain);
    ecrire(S("a.TLM"), abime);
    demarrer({chemin(S("a.TLM"))});
    ASSERT_NE(FichPb, nullptr);
    const QStringList ouverture = messages;
    ecrire(S("a.TLM"), Remplacant(sain));
    editerEtVerifier(abime, ouverture);
}

// Replaced while it is read (between the bytes read and the calculations
// made of them): the net counts the lines of the file as it was read, and
// keeps those bytes, not the file found afterwards.
TEST_F(FichierRemplace, PendantLaLectureLeFichierConserveEstCeluiQuiAEteLu)
{
    const QStringList sain = documentSain();
    const QByteArray abime = AbimeAvecLeFilet(sain);
    const QByteArray remplacant = Remplacant(sain);
    ecrire(S("a.TLM"), abime);
    demarrer();
    // The first calculation made from the file's bytes replaces the file.
    auto arme = std::make_shared<bool>(true);
    const QString c = chemin(S("a.TLM"));
    EnregistrerFabriqueDonnees([arme, c, remplacant] {
        if (*arme) {
            *arme = false;
            QFile fichier(c);
            if (fichier.open(QIODevice::WriteOnly))
                fichier.write(remplacant);
        }
        return std::make_unique<DonneesCloche>();
    });
    RepondreFichier(c);
    f->Menus.AcFichOuv->trigger();
    attendre();
    ASSERT_TRUE(QTest::qWaitFor([&] { return FichPb != nullptr; }, 10000)) << messages.join('\n').toStdString();
    ASSERT_FALSE(*arme);
    ASSERT_TRUE(lire(S("a.TLM")) == remplacant);
    // The window active again once the file dialog has gone.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    const QStringList ouverture = messages;
    editerEtVerifier(abime, ouverture);
}
