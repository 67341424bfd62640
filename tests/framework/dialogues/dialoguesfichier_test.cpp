/*
 * Tests the file dialogs and the centred question box. It covers turning a pipe-separated
 * label|pattern filter string into Qt name filters, opening and saving through a real QFileDialog,
 * refusing a read-only file on save, and the French Yes/No/Cancel box placed at the screen centre.
 * Each dialog test first queues its answer with QuandModal and only then calls the function that
 * shows the dialog, because the modal call returns only after the dialog closes. The Dialogues
 * fixture adds a temporary folder (dossier, ecrire, chemin) and the list vus to each test.
 */
#include "framework/dialogues/dialoguesfichier.h"

#include "common/dossiertemp.h"
#include "common/messagesvus.h"
#include "framework/choixfichier.h"
#include "framework/ecran/messages.h"
#include "framework/impression.h"
#include "framework/modaux.h"

#include "utility/systeme.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>

namespace {

// Fields alternate label and pattern, split on '|'. So this string makes two filters, the TLM
// files and all files.
const QString filtreTLM = QStringLiteral("fichiers TLM (*.TLM)|*.TLM|tous fichiers (*.*)|*.*");

// Types a name into the next file dialog, as the user would, optionally
// with a filter entry, and accepts it. A dialog that refuses the name is
// cancelled, so that the test fails instead of waiting.
void choisirFichier(const QString &nom, int filtre = 0, QStringList *filtresVus = nullptr)
{
    // The lambda captures by value because it runs later, when the dialog opens, after
    // choisirFichier has returned.
    QuandModal<QFileDialog>([=](QFileDialog *d) {
        if (filtresVus)
            *filtresVus = d->nameFilters();
        // filtre counts from 1, and 0 keeps the dialog's default filter. For example, filtre 2
        // selects nameFilters().at(1), the second entry.
        if (filtre > 0)
            d->selectNameFilter(d->nameFilters().at(filtre - 1));
        AccepterFichier(d, nom);
    });
}

using Dialogues = CollecteMessages<DossierTemp>;

} // namespace

TEST(FiltresDialogue, LibellesGardesMotifsSansEgardALaCasse)
{
    // Each label is kept as written, and the dialog's own pattern list is appended in parentheses;
    // "*.*" becomes "*".
    EXPECT_EQ(FiltresDialogue(filtreTLM),
              (QStringList{"fichiers TLM (*.TLM) (*.TLM *.tlm)", "tous fichiers (*.*) (*)"}));
    const struct
    {
        const char *motif;
        QStringList attendu;
    } cas[] = {
        {"*.TLM", {"*.TLM", "*.tlm"}},
        {"*.tlm", {"*.tlm", "*.TLM"}},
        {"*.*", {"*"}},
        {"*.Txt;*.csv", {"*.Txt", "*.TXT", "*.txt", "*.csv", "*.CSV"}},
        {"", {}},
    };
    // The pattern as written comes first, followed by its other case forms. A mixed-case "*.Txt"
    // adds both "*.TXT" and "*.txt", an all-lower or all-upper pattern adds only the opposite
    // case, and an empty pattern gives nothing.
    for (const auto &c : cas)
        EXPECT_EQ(MotifsDialogue(QString::fromLatin1(c.motif)), c.attendu) << c.motif;
    // An odd field without its pattern makes no entry.
    EXPECT_EQ(FiltresDialogue(QStringLiteral("seul")), QStringList{});
}

TEST_F(Dialogues, OuvrirDonneLeCheminComplet)
{
    ecrire(QStringLiteral("essai1.tlm"), "x");
    QStringList filtres;
    // The filter list is captured inside the dialog, to check that both TLM entries reached it.
    choisirFichier(QStringLiteral("essai1.tlm"), 0, &filtres);
    QString choisi;
    ASSERT_TRUE(DialogueOuvrir(nullptr, QStringLiteral("ouvrir le document"), dossier.path(), filtreTLM,
                               QStringLiteral("TLM"), choisi));
    EXPECT_EQ(choisi, chemin(QStringLiteral("essai1.tlm")));
    EXPECT_EQ(filtres.size(), 2);

    // A rejected dialog makes DialogueOuvrir return false. Presetting rien to "avant" shows that
    // the out-string is left untouched.
    QuandModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
    QString rien = QStringLiteral("avant");
    EXPECT_FALSE(DialogueOuvrir(nullptr, QString(), dossier.path(), filtreTLM, QStringLiteral("TLM"), rien));
    EXPECT_EQ(rien, QStringLiteral("avant"));
}

TEST_F(Dialogues, EnregistrerDonneLeFiltreChoisi)
{
    const struct
    {
        int filtre;
    } cas[] = {{1}, {2}};
    for (const auto &c : cas) {
        // The typed name differs from the proposed "Talmir01.TLM", so the result must come from
        // the dialog. The returned index counts from 1, like filtre.
        choisirFichier(QStringLiteral("Essai2.TLM"), c.filtre);
        QString choisi;
        int index = 0;
        ASSERT_TRUE(DialogueEnregistrer(nullptr, QStringLiteral("enregistrer le document"), dossier.path(),
                                        QStringLiteral("Talmir01.TLM"), filtreTLM, QStringLiteral("TLM"), choisi,
                                        index));
        EXPECT_EQ(choisi, chemin(QStringLiteral("Essai2.TLM")));
        EXPECT_EQ(index, c.filtre);
    }
}

// A file that cannot be written is refused with a message and the dialog
// comes back; an existing file that can be written is given without question.
TEST_F(Dialogues, EnregistrerRefuseUnFichierEnLectureSeule)
{
    ecrire(QStringLiteral("protege.TLM"), "x");
    ecrire(QStringLiteral("libre.TLM"), "x");
    // Owner read only. An account that can write anyway, such as root, makes the check below false
    // and the test is skipped.
    QFile::setPermissions(chemin(QStringLiteral("protege.TLM")), QFile::ReadOwner);
    if (!EstEnLectureSeule(chemin(QStringLiteral("protege.TLM"))))
        GTEST_SKIP() << "running with rights that write anything";
    choisirFichier(QStringLiteral("protege.TLM"));
    QString choisi;
    int index = 0;
    // The message comes through the hook synchronously: the second answer
    // is queued once the first is given.
    DefinirAfficheurMessage([this](const QString &m) {
        vus << m;
        choisirFichier(QStringLiteral("libre.TLM"));
    });
    // An empty title and an empty proposed name are allowed. The first answer is refused, and the
    // second, queued from the hook, is accepted.
    ASSERT_TRUE(DialogueEnregistrer(nullptr, QString(), dossier.path(), QString(), filtreTLM, QStringLiteral("TLM"),
                                    choisi, index));
    EXPECT_EQ(choisi, chemin(QStringLiteral("libre.TLM")));
    // Exactly one message means the writable file was given without another refusal.
    ASSERT_EQ(vus.size(), 1);
    EXPECT_TRUE(vus.first().contains(QStringLiteral("lecture seule")));
}

TEST(QuestionCentree, BoutonsFrancaisCentreeEtReponse)
{
    // The French translation must be loaded, or the buttons would read Yes/No/Cancel.
    ASSERT_TRUE(ChargerTraductionQt(*QCoreApplication::instance()));
    const struct
    {
        QMessageBox::StandardButton reponse;
    } cas[] = {{QMessageBox::Yes}, {QMessageBox::No}, {QMessageBox::Cancel}};
    for (const auto &c : cas) {
        QStringList boutons;
        QRect cadre;
        QuandModal<QMessageBox>([&](QMessageBox *b) {
            for (auto *btn : b->buttons())
                boutons << btn->text().remove(QLatin1Char('&'));
            cadre = b->frameGeometry();
            // Clicking a button closes the box, and QuestionCentree must return that same button.
            b->button(c.reponse)->click();
        });
        EXPECT_EQ(QuestionCentree(QStringLiteral("faut-il les enregistrer ?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel),
                  c.reponse);
        // The buttons are sorted because their order depends on the platform style.
        boutons.sort();
        EXPECT_EQ(boutons, (QStringList{"Annuler", "Non", "Oui"}));
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        // A 4-pixel Manhattan tolerance allows for rounding when the frame is centred.
        EXPECT_LE((cadre.center() - centre).manhattanLength(), 4);
    }
}
