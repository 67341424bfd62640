// A damaged document met as a user meets it: the program started on it, the
// opening's warning read and answered, a value typed in a calculation, the
// tool bar's Save clicked, the save's message read. On disk, every line of
// the damaged file is then in the saved document or in the file kept beside
// it; a second edit and save lose nothing more and keep nothing more.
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

struct CasAbime
{
    const char *nom;
    std::function<QByteArray(QStringList)> abimer; // the sound file's lines in, the damaged bytes out
    const char *avertissement;                     // what the opening's warning quotes; null: no warning
    bool enRisque;                                 // lines of the file are at risk: the opening says so first
    bool conserve;                                 // the first save keeps the file beside it
    bool entier;                                   // the memo and each calculation read whole
    const char *version = "5_1";                   // the version line as the damaged file has it
};

void PrintTo(const CasAbime &c, std::ostream *os)
{
    *os << c.nom;
}

// The line of the opening tag of the calculation named nom.
qsizetype ouvertureDe(const QStringList &l, const char *nom)
{
    return BlocDuCalcul(l, S(nom)).first;
}

const CasAbime Cas[] = {
    {"FinDeLigneApresLaSignature",
     [](QStringList l) {
         l.insert(1, QString());
         return OctetsDocument(l);
     },
     nullptr, false, false, true},
    {"NoteDansLeBlocDUnCalcul",
     [](QStringList l) {
         l.insert(BlocDuCalcul(l, S("<Bourdon>")).second, S("note : joug remplacé en 2019"));
         return OctetsDocument(l);
     },
     "(« note : joug remplacé en 2019 »)", false, false, true},
    {"BaliseDUnCalculPerdueSonNomEntreChevrons",
     [](QStringList l) {
         l.removeAt(ouvertureDe(l, "<Bourdon>"));
         return OctetsDocument(l);
     },
     "le calcul n° 2 ne commence pas par une balise de bloc : son texte, de « <Bourdon> »", true, false, false},
    {"NotesApresLeDernierBloc",
     [](QStringList l) {
         l << S("Notes du 12/12");
         return OctetsDocument(l);
     },
     "de « Notes du 12/12 » jusqu'à la fin du fichier, est gardé tel quel", false, false, false},
    // The density of the calculation edited written with a decimal comma:
    // its text is kept as it stood until the edit, which the first save
    // would lose: the file is kept.
    {"UneVirguleDansLeCalculModifie",
     [](QStringList l) {
         l[l.indexOf(S("Cloche 1")) + 4].replace(S("8600.00"), S("8600,00"));
         return OctetsDocument(l);
     },
     "1 ligne du fichier risque d'être perdue par un enregistrement : « 0.96 200.00 1.05 40.00 8600,00 90.00 »", true,
     true, false},
    // The version line deleted, its line end left, or with it: the blocks
    // tell the layout.
    {"SansLigneDeVersionSaFinDeLigneLaissee",
     [](QStringList l) {
         l[l.indexOf(S("5_1"))].clear();
         return OctetsDocument(l);
     },
     "le fichier est endommagé : la ligne de version du document manque", false, false, true, ""},
    {"SansLigneDeVersion",
     [](QStringList l) {
         l.removeAt(l.indexOf(S("5_1")));
         return OctetsDocument(l);
     },
     "le fichier est endommagé : la ligne de version du document manque", false, false, true, ""},
    // Text typed after a calculation's tags, on their lines: no damaged tag,
    // and no text dropped.
    {"TexteColleALaBaliseDOuvertureDUnCalcul",
     [](QStringList l) {
         l[ouvertureDe(l, "<Bourdon>")] += S("12");
         return OctetsDocument(l);
     },
     "du texte suit la balise d'ouverture, sur la même ligne (« 12 »)", false, false, true},
    {"TexteColleALaBaliseDeFinDUnCalcul",
     [](QStringList l) {
         l[BlocDuCalcul(l, S("<Bourdon>")).second] += S(" vu le 12/12");
         return OctetsDocument(l);
     },
     "du texte suit la balise de fin, sur la même ligne (« vu le 12/12 »)", false, false, true},
};

class DocumentAbime : public FenetreDocumentAbime, public ::testing::WithParamInterface<CasAbime>
{
protected:
    // The lines of the damaged file that are neither in the saved document
    // nor in a kept file (the line of inputs of Cloche 1 with the yoke typed
    // last counts as held).
    QStringList lignesPerdues(const QByteArray &abime, double joug) const
    {
        QList<QByteArray> gardees;
        for (const QString &nom : conserves())
            gardees << lire(nom);
        return LignesPerdues(abime, S(GetParam().version), lire(QStringLiteral("a.TLM")), gardees, joug);
    }
};

} // namespace

TEST_P(DocumentAbime, AucuneLigneNEstPerdueParLaFenetre)
{
    const CasAbime &cas = GetParam();
    EcrireDocumentSain(chemin(QStringLiteral("sain.TLM")));
    const QStringList sain = LignesDocument(lire(QStringLiteral("sain.TLM")));
    const QByteArray abime = cas.abimer(sain);
    ecrire(QStringLiteral("a.TLM"), abime);
    const QString c = chemin(QStringLiteral("a.TLM"));
    const QString conserve = chemin(QStringLiteral("a.original.TLM"));

    demarrerPendantLeScript(c);
    pilote->Jouer([&] {
        ASSERT_TRUE(ouvertureFinie()) << "neither the window nor a box came";
        const QString avertissement = messageOuvert();
        if (cas.avertissement == nullptr) {
            EXPECT_EQ(avertissement.toStdString(), "");
        } else {
            EXPECT_TRUE(avertissement.startsWith(c + QStringLiteral(" :")) &&
                        avertissement.contains(S(cas.avertissement)))
                << avertissement.toStdString();
            // The net's sentence comes first: a long message is cut from its end.
            if (cas.enRisque) {
                EXPECT_TRUE(
                    avertissement.startsWith(c + S(" :\r\n")) &&
                    avertissement.section(S("\r\n"), 1, 1)
                        .endsWith(S(" conservera d'abord le fichier tel qu'il est, à côté de lui, sous le nom « "
                                    "a.original.TLM »")))
                    << avertissement.toStdString();
            }
        }
        if (!avertissement.isEmpty()) {
            ASSERT_TRUE(repondre(QMessageBox::Ok));
            ASSERT_TRUE(pilote->Attendre([&] { return boite() == nullptr && f != nullptr && f->isVisible(); }));
        }
        ASSERT_TRUE(fenetreServie());
        ASSERT_TRUE(pilote->Gui([&] { return documentOuvert(c); }));
        EXPECT_EQ(pilote->Gui([] { return FichPb->Filet().LignesEnRisque().isEmpty(); }), !cas.enRisque);

        // Read whole: the memo and each calculation show as they were written.
        if (cas.entier) {
            ASSERT_EQ(pilote->Gui([&] { return f->TC->NbCalculs(); }), 3);
            for (const ClocheDuDocument &k : ClochesDuDocument) {
                const int onglet = pilote->Gui([&] { return ongletDe(S(k.nom)); });
                ASSERT_GT(onglet, 0) << k.nom;
                ASSERT_TRUE(cliquerOnglet(onglet)) << k.nom;
                EXPECT_EQ(pilote->Gui([] { return texte(FTalmir->GEdMasseJoug); }), QString::number(k.joug)) << k.nom;
            }
            ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] { return ongletEcran(0); })));
            EXPECT_TRUE(pilote->Attendre([&] { return f->MemoFich->isVisible(); }));
            EXPECT_EQ(pilote->Gui([&] { return f->MemoFich->TexteMemo(); }), S(MemoDuDocument));
        }

        // Edited, saved.
        const int onglet = pilote->Gui([&] { return ongletDe(S("Cloche 1")); });
        ASSERT_GT(onglet, 0);
        ASSERT_TRUE(cliquerOnglet(onglet));
        ASSERT_TRUE(taperMasse(QStringLiteral("222")));
        const std::optional<QString> dit = enregistrer();
        ASSERT_TRUE(dit.has_value()) << "the save did not end";
        const QStringList gardes = conserves();
        if (cas.conserve) {
            EXPECT_EQ(dit->toStdString(), (c + S(" :\r\nle fichier tel qu'il était est conservé sous le nom « ") +
                                           conserve + S(" » : 1 de ses lignes n'est pas dans le document enregistré"))
                                              .toStdString());
            EXPECT_EQ(gardes.join(u' ').toStdString(), "a.original.TLM");
            EXPECT_TRUE(lire(QStringLiteral("a.original.TLM")) == abime) << "the kept file is not the file as it was";
            if (!dit->isEmpty()) {
                ASSERT_TRUE(repondre(QMessageBox::Ok));
            }
        } else {
            EXPECT_EQ(dit->toStdString(), "");
            EXPECT_EQ(gardes.join(u' ').toStdString(), "");
        }
        ASSERT_TRUE(pilote->Attendre([] { return boite() == nullptr && !FichPb->DU.Modified(); }));
        for (const QString &l : lignesPerdues(abime, 222))
            ADD_FAILURE() << "perdue au premier enregistrement, " << l.toStdString();
        const QByteArray premier = lire(QStringLiteral("a.TLM"));
        EXPECT_TRUE(premier != abime) << "the save wrote nothing";

        // Edited again, saved: nothing more is lost, nothing more is kept,
        // nothing is said.
        ASSERT_TRUE(cliquerOnglet(pilote->Gui([&] { return ongletDe(S("Cloche 1")); })));
        ASSERT_TRUE(taperMasse(QStringLiteral("233")));
        const std::optional<QString> dit2 = enregistrer();
        ASSERT_TRUE(dit2.has_value()) << "the second save did not end";
        EXPECT_EQ(dit2->toStdString(), "");
        EXPECT_EQ(conserves().join(u' ').toStdString(), gardes.join(u' ').toStdString());
        if (cas.conserve) {
            EXPECT_TRUE(lire(QStringLiteral("a.original.TLM")) == abime) << "the kept file changed";
        }
        for (const QString &l : lignesPerdues(abime, 233))
            ADD_FAILURE() << "perdue au second enregistrement, " << l.toStdString();
        // Only the edited line differs from the first save.
        QStringList avant = LignesDocument(premier), apres = LignesDocument(lire(QStringLiteral("a.TLM")));
        ASSERT_EQ(avant.size(), apres.size());
        for (qsizetype i = 0; i < avant.size(); ++i) {
            if (avant[i] != apres[i]) {
                EXPECT_TRUE(avant[i].contains(QStringLiteral("222")) && apres[i].contains(QStringLiteral("233")))
                    << avant[i].toStdString() << " / " << apres[i].toStdString();
            }
        }
    });

    // The values typed are those saved.
    TFichPb doc;
    bool ok = false, modif = false;
    doc.Lire(c, ok, modif);
    ASSERT_TRUE(ok);
    bool trouve = false;
    for (int i = 0; i < doc.Calculs().NbCalculs(); ++i) {
        if (TCalcul *k = doc.Calculs().Calcul(i); k->nomtab == S("Cloche 1") && !k->Illisible()) {
            trouve = true;
            EXPECT_EQ(DA(k).Data.MasseJoug, 233.0);
        }
    }
    EXPECT_TRUE(trouve);
}

INSTANTIATE_TEST_SUITE_P(FenetreReelle, DocumentAbime, ::testing::ValuesIn(Cas),
                         [](const ::testing::TestParamInfo<CasAbime> &i) { return std::string(i.param.nom); });
