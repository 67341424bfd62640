// A damaged document edited where it is damaged, in a real window: the
// program started on the file, the opening's warning read and answered, the
// yoke of the damaged calculation typed, the tool bar's Save clicked, typed
// again, saved again; or, typed once, the document closed by Fichiers >
// Fermer or Quitter, whose save question is answered Yes, so that the first
// save over the file is the close's. On disk every line of the damaged file
// is then in the saved document or in a file kept beside it, which is the
// file as it was read, and where only the kept file holds a line the
// opening said so.
#include "documentabime.h"

#include "common/documentabime.h"
#include "common/lignesgardees.h"

#include <functional>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// How the edits are saved.
enum class Fin
{
    Enregistrer, // the tool bar's Save, after each of two edits
    Fermer,      // Fichiers > Fermer after one edit, its question answered Yes
    Quitter,     // Fichiers > Quitter after one edit, its question answered Yes
};

using Abimer = std::function<QByteArray(const QStringList &, const QString &)>;

struct CasFenetre
{
    const char *nom;
    const char *calcul; // the calculation the damage touches, which the user edits
    Abimer abimer;
    const char *version; // the version line as the damaged file has it
    Fin fin = Fin::Enregistrer;
};

void PrintTo(const CasFenetre &c, std::ostream *os)
{
    *os << c.nom;
}

const Abimer SeptiemeValeur = [](const QStringList &l, const QString &nom) {
    return Octets(AvecSeptiemeValeur(l, nom));
};
const Abimer NoteApresLesEntrees = [](const QStringList &l, const QString &nom) {
    return Octets(AvecNoteApresLesEntrees(l, nom));
};
const Abimer CRCRLFEtVersionAbimee = [](QStringList l, const QString &) {
    l[l.indexOf(S("5_1"))] = S("S_1");
    return Octets(l, "\r\r\n");
};

const CasFenetre Cas[] = {
    {"SeptiemeValeurSurLaLigneDesEntrees", "<Bourdon>", SeptiemeValeur, "5_1"},
    {"NoteEntreLesEntreesEtLeProfil", "Cloche 1", NoteApresLesEntrees, "5_1"},
    {"FinsDeLigneCRCRLFEtVersionAbimee", "<Bourdon>", CRCRLFEtVersionAbimee, "S_1"},
    {"SeptiemeValeurSurLaLigneDesEntrees_Fermer", "<Bourdon>", SeptiemeValeur, "5_1", Fin::Fermer},
    {"NoteEntreLesEntreesEtLeProfil_Fermer", "Cloche 1", NoteApresLesEntrees, "5_1", Fin::Fermer},
    {"FinsDeLigneCRCRLFEtVersionAbimee_Fermer", "<Bourdon>", CRCRLFEtVersionAbimee, "S_1", Fin::Fermer},
    {"SeptiemeValeurSurLaLigneDesEntrees_Quitter", "<Bourdon>", SeptiemeValeur, "5_1", Fin::Quitter},
    {"NoteEntreLesEntreesEtLeProfil_Quitter", "Cloche 1", NoteApresLesEntrees, "5_1", Fin::Quitter},
    {"FinsDeLigneCRCRLFEtVersionAbimee_Quitter", "<Bourdon>", CRCRLFEtVersionAbimee, "S_1", Fin::Quitter},
};

class FiletModificationFenetre : public FenetreDocumentAbime, public ::testing::WithParamInterface<CasFenetre>
{
protected:
    // The tab of the calculation named nom (a line end the damage left in
    // its name aside); where the reading found none, the first
    // calculation's; 0 (the memo) when it found no calculation.
    static int ongletAEditer(const QString &nom)
    {
        const int n = FBaseM2->TC->NbCalculs();
        for (int i = 1; i <= n; ++i)
            if (auto *c = dynamic_cast<TCalcul *>(FBaseM2->TC->ObjetTab(i)); c && c->nomtab.trimmed() == nom)
                return i;
        return n > 0 ? 1 : 0;
    }

    // The yoke typed in the calculation's field, not left (Save records
    // it); where no calculation was read, a line typed at the end of the
    // memo.
    bool editer(const QString &nom, double joug)
    {
        const int onglet = pilote->Gui([&] { return ongletAEditer(nom); });
        if (onglet > 0)
            return cliquerOnglet(onglet) && taperMasse(QString::number(joug));
        return taperDansLeMemo(S("ajout ") + QString::number(joug));
    }

    // Saved by the tool bar, which the edit must have enabled; the box the
    // save shows answered.
    void enregistrerEtRepondre()
    {
        ASSERT_TRUE(pilote->Gui([&] { return f->Menus.AcFichEnr->isEnabled(); }))
            << "nothing to save: the edit did not change the document";
        const std::optional<QString> dit = enregistrer();
        ASSERT_TRUE(dit.has_value()) << "the save did not end";
        if (!dit->isEmpty()) {
            ASSERT_TRUE(repondre(QMessageBox::Ok));
        }
        ASSERT_TRUE(pilote->Attendre([] { return boite() == nullptr && !FichPb->DU.Modified(); }));
    }

    // The document closed by the command of the Fichiers menu, its save
    // question answered Yes, the box the save then shows answered: what it
    // said, empty when it said nothing.
    void fermerEtRepondre(QAction *commande, QString &dit)
    {
        const auto ferme = [&] { return commande == f->Menus.MiQuitter ? !f->isVisible() : FichPb == nullptr; };
        ASSERT_TRUE(menu(f->Menus.MIfichiers, commande));
        ASSERT_TRUE(pilote->Attendre([] { return boite() != nullptr; })) << "no save question";
        ASSERT_TRUE(pilote->Gui([] { return boite()->text().contains(S("faut-il les enregistrer")); }))
            << messageOuvert().toStdString();
        ASSERT_TRUE(repondre(QMessageBox::Yes));
        // The box the save shows comes before the close ends.
        ASSERT_TRUE(pilote->Attendre([&] {
            return (boite() != nullptr && !boite()->text().contains(S("faut-il les enregistrer"))) || ferme();
        }));
        dit = messageOuvert();
        if (!dit.isEmpty()) {
            ASSERT_TRUE(repondre(QMessageBox::Ok));
        }
        ASSERT_TRUE(pilote->Attendre([&] { return boite() == nullptr && ferme(); })) << "the document did not close";
    }
};

} // namespace

TEST_P(FiletModificationFenetre, AucuneLigneNEstPerdue)
{
    const CasFenetre &cas = GetParam();
    const QString nom = S(cas.calcul);
    EcrireDocumentSain(chemin(S("sain.TLM")));
    const QByteArray abime = cas.abimer(LignesDocument(lire(S("sain.TLM"))), nom);
    ecrire(S("a.TLM"), abime);
    const QString c = chemin(S("a.TLM"));

    QString ouverture, ditALaFermeture;
    const double joug = cas.fin == Fin::Enregistrer ? 233 : 222;
    demarrerPendantLeScript(c);
    pilote->Jouer([&] {
        const std::optional<QString> ouverte = ouvertureRepondue(c);
        ASSERT_TRUE(ouverte.has_value());
        ouverture = *ouverte;

        ASSERT_TRUE(editer(nom, 222));
        switch (cas.fin) {
        case Fin::Enregistrer:
            ASSERT_NO_FATAL_FAILURE(enregistrerEtRepondre());
            ASSERT_TRUE(editer(nom, 233));
            ASSERT_NO_FATAL_FAILURE(enregistrerEtRepondre());
            break;
        case Fin::Fermer:
            ASSERT_NO_FATAL_FAILURE(fermerEtRepondre(f->Menus.AcFichFerm, ditALaFermeture));
            break;
        case Fin::Quitter:
            ASSERT_NO_FATAL_FAILURE(fermerEtRepondre(f->Menus.MiQuitter, ditALaFermeture));
            break;
        }
    });
    if (HasFatalFailure())
        return;

    // On disk.
    const QByteArray enregistre = lire(S("a.TLM"));
    ASSERT_FALSE(enregistre == abime) << "nothing was saved";
    QList<QByteArray> gardes;
    for (const QString &k : conserves()) {
        gardes << lire(k);
        EXPECT_TRUE(gardes.last() == abime) << k.toStdString() << " is not the file as it was read";
        if (cas.fin != Fin::Enregistrer) {
            EXPECT_TRUE(ditALaFermeture.contains(chemin(k))) << ditALaFermeture.toStdString();
        }
    }
    for (const QString &p : LignesPerdues(abime, S(cas.version), enregistre, gardes, joug))
        ADD_FAILURE() << "perdue, " << p.toStdString();
    const QStringList sansConserve = LignesPerdues(abime, S(cas.version), enregistre, {}, joug);
    if (!sansConserve.isEmpty()) {
        EXPECT_FALSE(ouverture.isEmpty())
            << "the saved document lacks " << sansConserve.first().toStdString() << ", and the opening said nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(FenetreReelle, FiletModificationFenetre, ::testing::ValuesIn(Cas),
                         [](const ::testing::TestParamInfo<CasFenetre> &i) { return std::string(i.param.nom); });

// A calculation kept as it stood reads back as kept: its block's opening
// tag damaged and its lines turned to LF alone, the document is opened in
// the window, its memo edited and saved; the program is started again on
// the saved file, the memo edited and saved again. The damaged calculation
// is written the same by both saves, and no line of the file is lost.
class TexteGardeFenetre : public FenetreDocumentAbime
{
protected:
    // One session: the program started on the file, the opening's box
    // answered, a line typed in the memo, saved by the tool bar; then the
    // window closed.
    void session(const QString &c, const QString &ligne)
    {
        demarrerPendantLeScript(c);
        pilote->Jouer([&] {
            ASSERT_TRUE(ouvertureRepondue(c).has_value());
            ASSERT_TRUE(taperDansLeMemo(ligne));
            const std::optional<QString> dit = enregistrer();
            ASSERT_TRUE(dit.has_value()) << "the save did not end";
            if (!dit->isEmpty()) {
                ASSERT_TRUE(repondre(QMessageBox::Ok));
            }
            ASSERT_TRUE(pilote->Attendre([] { return boite() == nullptr && !FichPb->DU.Modified(); }));
        });
        // Saved, the window closes without a question; after a failure,
        // what was typed is left.
        f->DF->QuestionOuiNonAnnuler = [](const QString &) { return TReponse::Non; };
        f->close();
        f.reset();
        HooksAppli = {};
    }
};

TEST_F(TexteGardeFenetre, UnSecondEnregistrementEcritLeCalculCommeLePremier)
{
    EcrireDocumentSain(chemin(S("sain.TLM")));
    const QByteArray sain = lire(S("sain.TLM"));
    const QByteArray balise = "< d\xE9limstr B >\r\n";
    const qsizetype debut = sain.indexOf(balise + "<Bourdon>\r\n");
    const qsizetype fin = sain.indexOf(balise + "Cloche 2\r\n");
    ASSERT_TRUE(debut > 0 && fin > debut);
    const QByteArray abime = QByteArray(sain).replace(
        debut, fin - debut,
        "< delimstr B >\r\n" + sain.mid(debut + balise.size(), fin - debut - balise.size()).replace("\r\n", "\n"));
    ecrire(S("a.TLM"), abime);
    const QString c = chemin(S("a.TLM"));

    session(c, S("visite un"));
    if (HasFatalFailure())
        return;
    const QByteArray premier = lire(S("a.TLM"));
    session(c, S("visite deux"));
    if (HasFatalFailure())
        return;
    const QByteArray second = lire(S("a.TLM"));

    // The memo aside (it comes before the calculations), the same bytes.
    const QByteArray calculs = "Cloche 1\r\n";
    ASSERT_GT(premier.indexOf(calculs), 0);
    EXPECT_EQ(second.mid(second.indexOf(calculs)).toStdString(), premier.mid(premier.indexOf(calculs)).toStdString());
    QList<QByteArray> gardes;
    for (const QString &k : conserves())
        gardes << lire(k);
    // The damaged tag is the writer's to write anew, as any tag.
    const QByteArray commeLu = QByteArray(abime).replace("< delimstr B >", balise.chopped(2));
    for (const QString &p : LignesPerdues(commeLu, S("5_1"), second, gardes, 0))
        ADD_FAILURE() << "perdue, " << p.toStdString();
}
