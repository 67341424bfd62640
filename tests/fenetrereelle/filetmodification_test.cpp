// A damaged document edited where it is damaged, in a real window: the
// program started on the file, the opening's warning read and answered, the
// yoke of the damaged calculation typed, the tool bar's Save clicked, typed
// again, saved again. On disk every line of the damaged file is then in
// the saved document or in a file kept beside it, which is the file as it
// was read, and where only the kept file holds a line the opening said so.
#include "documentabime.h"

#include "common/documentabime.h"
#include "common/lignesgardees.h"

#include "framework/saisie/dcmemo.h"

#include <functional>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

struct CasFenetre
{
    const char *nom;
    const char *calcul; // the calculation the damage touches, which the user edits
    std::function<QByteArray(const QStringList &, const QString &)> abimer;
    const char *version; // the version line as the damaged file has it
};

void PrintTo(const CasFenetre &c, std::ostream *os)
{
    *os << c.nom;
}

const CasFenetre Cas[] = {
    {"SeptiemeValeurSurLaLigneDesEntrees", "<Bourdon>",
     [](const QStringList &l, const QString &nom) { return Octets(AvecSeptiemeValeur(l, nom)); }, "5_1"},
    {"NoteEntreLesEntreesEtLeProfil", "Cloche 1",
     [](const QStringList &l, const QString &nom) { return Octets(AvecNoteApresLesEntrees(l, nom)); }, "5_1"},
    {"FinsDeLigneCRCRLFEtVersionAbimee", "<Bourdon>",
     [](QStringList l, const QString &) {
         l[l.indexOf(S("5_1"))] = S("S_1");
         return Octets(l, "\r\r\n");
     },
     "S_1"},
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
        const QString ligne = S("ajout ") + QString::number(joug);
        return pilote->Cliquer(pilote->Gui([&] { return ongletEcran(0); })) &&
               pilote->Attendre([&] { return f->MemoFich->isVisible(); }) &&
               pilote->Cliquer(pilote->Gui([&] { return milieu(f->MemoFich); })) &&
               pilote->Attendre([&] { return f->focusWidget() == f->MemoFich; }) &&
               pilote->Touches({QStringLiteral("ctrl+End"), QStringLiteral("Return")}) && pilote->Taper(ligne) &&
               pilote->Attendre([&] { return f->MemoFich->TexteMemo().endsWith(ligne); });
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
};

} // namespace

TEST_P(FiletModificationFenetre, AucuneLigneNEstPerdueParDeuxEnregistrements)
{
    const CasFenetre &cas = GetParam();
    const QString nom = S(cas.calcul);
    EcrireDocumentSain(chemin(S("sain.TLM")));
    const QByteArray abime = cas.abimer(LignesDocument(lire(S("sain.TLM"))), nom);
    ecrire(S("a.TLM"), abime);
    const QString c = chemin(S("a.TLM"));

    QString ouverture;
    demarrerPendantLeScript(c);
    pilote->Jouer([&] {
        ASSERT_TRUE(ouvertureFinie()) << "neither the window nor a box came";
        ouverture = messageOuvert();
        if (!ouverture.isEmpty()) {
            ASSERT_TRUE(repondre(QMessageBox::Ok));
            ASSERT_TRUE(pilote->Attendre([&] { return boite() == nullptr && f != nullptr && f->isVisible(); }));
        }
        ASSERT_TRUE(fenetreServie());
        ASSERT_TRUE(pilote->Gui([&] { return documentOuvert(c); }));

        ASSERT_TRUE(editer(nom, 222));
        ASSERT_NO_FATAL_FAILURE(enregistrerEtRepondre());
        ASSERT_TRUE(editer(nom, 233));
        ASSERT_NO_FATAL_FAILURE(enregistrerEtRepondre());
    });
    if (HasFatalFailure())
        return;

    // On disk.
    const QByteArray enregistre = lire(S("a.TLM"));
    QList<QByteArray> gardes;
    for (const QString &k : conserves()) {
        gardes << lire(k);
        EXPECT_TRUE(gardes.last() == abime) << k.toStdString() << " is not the file as it was read";
    }
    for (const QString &p : LignesPerdues(abime, S(cas.version), enregistre, gardes, 233))
        ADD_FAILURE() << "perdue, " << p.toStdString();
    const QStringList sansConserve = LignesPerdues(abime, S(cas.version), enregistre, {}, 233);
    if (!sansConserve.isEmpty()) {
        EXPECT_FALSE(ouverture.isEmpty())
            << "the saved document lacks " << sansConserve.first().toStdString() << ", and the opening said nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(FenetreReelle, FiletModificationFenetre, ::testing::ValuesIn(Cas),
                         [](const ::testing::TestParamInfo<CasFenetre> &i) { return std::string(i.param.nom); });
