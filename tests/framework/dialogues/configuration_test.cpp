/*
 * Drives the configuration dialog through its real widgets: rows are clicked in the LbParams tree,
 * each editor a row opens is answered by a QuandModal callback set before the click, and the
 * values string is checked once Configurer returns. The fixture supplies a list source with two
 * printer names and a temporary folder holding a calculs subfolder, note.htm and style.css for the
 * file choices. Description gives one parameter of each type under a heading; values are joined
 * with SepConfig, each position matching a row.
 */
#include "framework/dialogues/configuration.h"

#include "framework/choixfichier.h"
#include "framework/dialoguestest.h"
#include "framework/impression.h"

#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <type_traits>

// The dialog is made only by its entry routine.
static_assert(!std::is_constructible_v<TFConfig, QWidget *>);
static_assert(!std::is_default_constructible_v<TFConfig>);

namespace {

// The literals hold accented text, so each is read as UTF-8.
QString S(const char *t)
{
    return QString::fromUtf8(t);
}

// Values in the form the dialog reads and writes, so the nth field is the nth row of Description.
QString Valeurs(const QStringList &champs)
{
    return champs.join(SepConfig);
}

// One parameter of each type, under a heading.
QString Description()
{
    // Nine rows, the heading first; the file row passes htm and a filter, the file-name row an
    // empty third field and a filter, and the rows are joined by CRLF.
    return QStringList{
        LigneParamConfig(TypeConfig::Titre, S("Dossiers et fichiers")),
        LigneParamConfig(TypeConfig::Dossier, S("dossier par défaut")),
        LigneParamConfig(TypeConfig::Fichier, S("modèle de sortie"), S("htm"), S("Pages HTML|*.htm;*.html")),
        LigneParamConfig(TypeConfig::OuiNon, S("sauvegarde automatique")),
        LigneParamConfig(TypeConfig::Entier, S("nombre de copies")),
        LigneParamConfig(TypeConfig::Texte, S("auteur")),
        LigneParamConfig(TypeConfig::NomFichier, S("feuille de style"), QString(), S("Styles|*.css")),
        LigneParamConfig(TypeConfig::Couleur, S("couleur du dessin")),
        LigneParamConfig(TypeConfig::Liste, S("imprimante")),
    }
        .join(CRLF);
}

QTreeWidget *Liste(QDialog *d)
{
    return d->findChild<QTreeWidget *>(QStringLiteral("LbParams"));
}

QPushButton *Bouton(QDialog *d, const char *nom)
{
    return d->findChild<QPushButton *>(QString::fromLatin1(nom));
}

void ChoisirLigne(QDialog *d, int i)
{
    QTreeWidget *l = Liste(d);
    // Clicks the middle of the row on the viewport, as a user would, so the dialog's own selection
    // handling updates the buttons; the row must be visible for its rectangle to be usable.
    const QRect r = l->visualItemRect(l->topLevelItem(i));
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
}

// Types a text in the text input that the click opens, then Enter.
void Saisir(QDialog *d, int ligne, const char *bouton, const QString &texte, QString *avant = nullptr,
            QString *libelle = nullptr)
{
    ChoisirLigne(d, ligne);
    // Set before the button click, since the modal input would block; avant and libelle, when
    // given, take its starting text and its title / label.
    QuandModal<QInputDialog>([=](QInputDialog *saisie) {
        if (avant)
            *avant = saisie->textValue();
        if (libelle)
            *libelle = saisie->windowTitle() + S(" / ") + saisie->labelText();
        auto *champ = saisie->findChild<QLineEdit *>();
        // Selecting all first makes the typed text replace the old value instead of being added to
        // it.
        champ->selectAll();
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
    });
    QTest::mouseClick(Bouton(d, bouton), Qt::LeftButton);
}

void ChoisirFichier(QDialog *d, int ligne, const QString &chemin)
{
    ChoisirLigne(d, ligne);
    // AccepterFichier answers by typing the path, so the same call serves a folder row and a file
    // row.
    QuandModal<QFileDialog>([=](QFileDialog *f) { AccepterFichier(f, chemin); });
    QTest::mouseClick(Bouton(d, "BtRechercher"), Qt::LeftButton);
}

class Configuration : public ReglagesDialogues
{
protected:
    // Holds the folder and files the file rows choose; removed with the fixture.
    QTemporaryDir fichiers;
    void SetUp() override
    {
        ReglagesDialogues::SetUp();
        // List rows draw their choices from this source; TearDown clears it so later tests start
        // without one.
        DefinirSourceListeConfig([] { return QStringList{S("HP LaserJet"), S("Brother HL")}; });
        QDir(fichiers.path()).mkdir(S("calculs"));
        // The files are left empty: the file dialog only needs to find them on disk.
        for (const char *nom : {"note.htm", "style.css"}) {
            QFile f(fichiers.filePath(S(nom)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override
    {
        DefinirSourceListeConfig({});
        ReglagesDialogues::TearDown();
    }
};

} // namespace

// Every type edited with its own editor, then OK: the values read back what
// the user gave.
TEST_F(Configuration, UnParametreDeChaqueType)
{
    // Eight fields for nine rows; the colour 255 opens the colour dialog as pure red below.
    QString valeurs = Valeurs({"", "/tmp/ancien", "", "T", "3", "Martin", "", "255"}); // one value missing
    const QString depart = valeurs;
    QStringList affiches;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), S("Configuration Talmir"));
            QTreeWidget *l = Liste(d);
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                affiches << l->topLevelItem(i)->text(1);

            ChoisirFichier(d, 1, fichiers.filePath(S("calculs")));
            ChoisirFichier(d, 2, fichiers.filePath(S("note.htm")));
            ChoisirLigne(d, 3);
            // The yes/no row asks with a question box; answering No turns T into F.
            QuandModal<QMessageBox>([](QMessageBox *b) {
                EXPECT_EQ(b->text(), S("sauvegarde automatique ?"));
                b->button(QMessageBox::No)->click();
            });
            QTest::mouseClick(Bouton(d, "BtModifier"), Qt::LeftButton);
            // The spaces around 12 are dropped: 12 is stored.
            Saisir(d, 4, "BtModifier", S(" 12 "));
            Saisir(d, 5, "BtModifier", S("Dupont & fils"));
            // style.css is chosen by full path but stored by file name only, while note.htm on row
            // 2 keeps its full path.
            ChoisirFichier(d, 6, fichiers.filePath(S("style.css")));
            ChoisirLigne(d, 7);
            QuandModal<QColorDialog>([](QColorDialog *c) {
                EXPECT_EQ(c->currentColor(), QColor(255, 0, 0)); // starts from the value
                // Stored as 16744448, that is 255 × 65536 + 128 × 256 + 0: blue goes in the high
                // byte and red in the low one.
                c->setCurrentColor(QColor(0, 128, 255));
                c->accept();
            });
            QTest::mouseClick(Bouton(d, "BtModifier"), Qt::LeftButton);
            ChoisirLigne(d, 8);
            // The chooser is a dialog named FSelListe; row 1 of its list is the second name from
            // the source.
            QuandModal<QDialog>(
                [](QDialog *s) {
                    EXPECT_EQ(s->windowTitle(), S("choisir l'imprimante"));
                    auto *noms = s->findChild<QListWidget *>(QStringLiteral("LBx"));
                    noms->setCurrentRow(1);
                    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("BBok")), Qt::LeftButton);
                },
                QStringLiteral("FSelListe"));
            // For the list row, BtRechercher opens the chooser.
            QTest::mouseClick(Bouton(d, "BtRechercher"), Qt::LeftButton);

            // The second reading of the rows is compared with affiches.mid(9).
            for (int i = 0; i < l->topLevelItemCount(); ++i)
                affiches << l->topLevelItem(i)->text(1);
            EnregistrerImage(d, QStringLiteral("configuration"));
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FConfig"));
    EXPECT_TRUE(Configurer(S("Configuration Talmir"), Description(), valeurs));
    // The folder comes back through NormaliserRepertoire; the tenth expected field is the list
    // choice that padded the missing one.
    EXPECT_EQ(valeurs,
              Valeurs({"", NormaliserRepertoire(fichiers.filePath(S("calculs"))), fichiers.filePath(S("note.htm")), "F",
                       "12", "Dupont & fils", "style.css", "16744448", "Brother HL"}));
    // Shown: nothing for the heading and the colour (drawn), "T" or "F" for yes/no.
    EXPECT_EQ(affiches.mid(0, 9), QStringList({"", "/tmp/ancien", "", "T", "3", "Martin", "", "", ""}));
    EXPECT_EQ(affiches.mid(9),
              QStringList({"", NormaliserRepertoire(fichiers.filePath(S("calculs"))), fichiers.filePath(S("note.htm")),
                           "F", "12", "Dupont & fils", "style.css", "", "Brother HL"}));
    EXPECT_NE(valeurs, depart);
}

// A text pasted on several lines, or holding the character that parts the
// values, is one value of one line: the values after it stay in their
// places. Kept as pasted, it shifted them.
TEST_F(Configuration, UnTexteColleResteUneValeur)
{
    // Nine fields this time, one for each row.
    QString valeurs = Valeurs({"", "/tmp/ancien", "", "T", "3", "Martin", "", "255", ""});
    QString montre;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            ChoisirLigne(d, 5);
            QuandModal<QInputDialog>([&](QInputDialog *saisie) {
                auto *champ = saisie->findChild<QLineEdit *>();
                champ->selectAll();
                // A line break and the separator go in: CRLF becomes one space and the separator
                // is dropped, so "Dupont", CRLF, "& fils", separator, "3" gives "Dupont & fils3".
                QApplication::clipboard()->setText(S("Dupont\r\n& fils") + SepConfig + S("3"));
                champ->paste();
                montre = champ->text();
                QTest::keyClick(champ, Qt::Key_Return);
            });
            QTest::mouseClick(Bouton(d, "BtModifier"), Qt::LeftButton);
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FConfig"));
    EXPECT_TRUE(Configurer(S("Configuration Talmir"), Description(), valeurs));
    EXPECT_EQ(montre, S("Dupont & fils3"));
    EXPECT_EQ(valeurs, Valeurs({"", "/tmp/ancien", "", "T", "3", "Dupont & fils3", "", "255", ""}));
}

TEST_F(Configuration, AnnulerLaisseLesValeursMemeApresDesModifications)
{
    QString valeurs = Valeurs({"", "/tmp/ancien"});
    const QString depart = valeurs;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            // Changes row 1 in the list only; cancelling must throw that away.
            Saisir(d, 1, "BtModifier", S("/tmp/nouveau"));
            EXPECT_EQ(Liste(d)->topLevelItem(1)->text(1), S("/tmp/nouveau"));
            QTest::mouseClick(Bouton(d, "BBann"), Qt::LeftButton);
        },
        QStringLiteral("FConfig"));
    // Configurer returns false on cancel and leaves valeurs as they were.
    EXPECT_FALSE(Configurer(S("Configuration"), Description(), valeurs));
    EXPECT_EQ(valeurs, depart);
}

// "Modifier ..." on a folder, a file or a list edits the text itself.
TEST_F(Configuration, ModifierSurUnDossierOuvreLaSaisieDeTexte)
{
    QString valeurs = Valeurs({"", "/tmp/ancien"});
    QString avant, libelle;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            Saisir(d, 1, "BtModifier", S("/srv/calculs"), &avant, &libelle);
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FConfig"));
    EXPECT_TRUE(Configurer(S("Configuration"), Description(), valeurs));
    EXPECT_EQ(avant, S("/tmp/ancien"));
    // The input is titled Configurer and labelled with the row's name.
    EXPECT_EQ(libelle, S("Configurer / dossier par défaut"));
    // Field 1 of the values is row 1, the folder.
    EXPECT_EQ(ValeurConfig(valeurs, 1), S("/srv/calculs"));
}

TEST_F(Configuration, EtatDesBoutonsSelonLaLigne)
{
    // With no row chosen both buttons are off; Modifier is on for every row, the heading included,
    // and Rechercher only for the folder, file, file-name and list rows.
    const struct
    {
        int ligne;
        bool modifier, rechercher;
    } cas[] = {
        {-1, false, false}, {0, true, false}, {1, true, true}, {2, true, true},  {3, true, false},
        {4, true, false},   {5, true, false}, {6, true, true}, {7, true, false}, {8, true, true},
    };
    // No values at all: the buttons follow the row's type only.
    QString valeurs;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            for (const auto &c : cas) {
                if (c.ligne >= 0)
                    ChoisirLigne(d, c.ligne);
                EXPECT_EQ(Bouton(d, "BtModifier")->isEnabled(), c.modifier) << c.ligne;
                EXPECT_EQ(Bouton(d, "BtRechercher")->isEnabled(), c.rechercher) << c.ligne;
            }
            d->reject();
        },
        QStringLiteral("FConfig"));
    // The dialog is rejected, so the result is not checked.
    Configurer(S("Configuration"), Description(), valeurs);
}

// An integer with a unit is refused with a message; the value stays.
TEST_F(Configuration, EntierRefuseLaValeurReste)
{
    QString valeurs = Valeurs({"", "", "", "", "3"});
    QString message;
    QuandModal<QDialog>(
        [&](QDialog *d) {
            // Set before Saisir so that it is already waiting when the error box comes after the
            // input closes.
            QuandModal<QMessageBox>([&](QMessageBox *b) {
                message = b->text();
                b->accept();
            });
            Saisir(d, 4, "BtModifier", S("12 cm"));
            // The list still shows the old value while the error is shown and after.
            EXPECT_EQ(Liste(d)->topLevelItem(4)->text(1), S("3"));
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FConfig"));
    EXPECT_TRUE(Configurer(S("Configuration"), Description(), valeurs));
    EXPECT_EQ(message, S("« 12 cm » n'est pas un nombre entier : la valeur reste 3"));
    EXPECT_EQ(ValeurConfig(valeurs, 4), S("3"));
}

// Values given for fewer lines: editing a later line pads the list; a No on
// an empty yes/no stores "F"; a double-click edits as "Modifier ..." does.
TEST_F(Configuration, ValeursManquantesCompletees)
{
    // One field for nine rows.
    QString valeurs = S("x");
    QuandModal<QDialog>(
        [&](QDialog *d) {
            QTreeWidget *l = Liste(d);
            EXPECT_EQ(l->topLevelItem(3)->text(1), QString());
            const QRect r = l->visualItemRect(l->topLevelItem(3));
            // The single click selects row 3; the double-click then opens the yes/no question,
            // answered No.
            QuandModal<QMessageBox>([](QMessageBox *b) { b->button(QMessageBox::No)->click(); });
            QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseClick(Bouton(d, "BBok"), Qt::LeftButton);
        },
        QStringLiteral("FConfig"));
    EXPECT_TRUE(Configurer(S("Configuration"), Description(), valeurs));
    // Padded with empty fields up to row 3, which gets F.
    EXPECT_EQ(valeurs, QString(S("x")) + SepConfig + SepConfig + SepConfig + S("F"));
}

// The label column: as wide as its longest label at first use, then as
// wide as the user left it, but never narrower than its labels.
TEST_F(Configuration, LargeurDeLaColonneDesLibellesGardee)
{
    // Opens the dialog once and rejects it, returning the label column's width at opening; a
    // positive nouvelle resizes the column first.
    const auto largeur = [&](int nouvelle) {
        int vue = -1;
        QuandModal<QDialog>(
            [&](QDialog *d) {
                vue = Liste(d)->header()->sectionSize(0);
                if (nouvelle > 0)
                    Liste(d)->header()->resizeSection(0, nouvelle);
                d->reject();
            },
            QStringLiteral("FConfig"));
        QString valeurs;
        Configurer(S("Configuration"), Description(), valeurs);
        return vue;
    };
    // The width fitted to the labels at first use.
    const int juste = largeur(0);
    EXPECT_GT(juste, 50);
    // The width left in one run comes back in the next, stored under Sep for FConfig.
    EXPECT_EQ(largeur(juste + 60), juste);
    EXPECT_EQ(Reglage(QStringLiteral("FConfig"), QStringLiteral("Sep")), QString::number(juste + 60));
    EXPECT_EQ(largeur(0), juste + 60);
    // After a restart the stored width still holds; the 20 set in that run is narrower than the
    // labels.
    Relancer();
    EXPECT_EQ(largeur(20), juste + 60);
    // The 20 left last time is raised back to the labels' width rather than kept.
    EXPECT_EQ(largeur(0), juste); // never narrower than its labels
}

// At the size the dialog opens with, every label and the column's heading
// show whole, and the values keep room: on first use, and with the
// narrow column that earlier versions stored (80, or the 50 of their first
// use). The Options command's own description is among the cases.
TEST_F(Configuration, LesLibellesEntiersALaTailleParDefaut)
{
    const struct
    {
        const char *cas;
        QString description;
        const char *sep; // stored before; null: nothing
    } cas[] = {
        {"options du programme", LigneParamConfig(TypeConfig::Dossier, S("dossier par défaut")), nullptr},
        {"options, colonne de 50", LigneParamConfig(TypeConfig::Dossier, S("dossier par défaut")), "50"},
        {"un paramètre de chaque type", Description(), nullptr},
        {"un paramètre de chaque type, colonne de 80", Description(), "80"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.cas);
        {
            QWidget fiche;
            fiche.setObjectName(QStringLiteral("FConfig"));
            TWinRegFiche wr(&fiche);
            wr.PutStr(QStringLiteral("Sep"), c.sep ? QString::fromLatin1(c.sep) : QString());
        }
        QuandModal<QDialog>(
            [&](QDialog *d) {
                QTreeWidget *l = Liste(d);
                QHeaderView *entete = l->header();
                const int colonne = entete->sectionSize(0);
                EXPECT_LE(entete->sectionSizeHint(0), colonne) << "paramètre";
                const QFontMetrics fm(l->font());
                for (int i = 0; i < l->topLevelItemCount(); ++i) {
                    const QTreeWidgetItem *item = l->topLevelItem(i);
                    // Drawn 2 pixels in from each side, all but the headings
                    // 10 pixels further right.
                    const int retrait = item->data(0, Qt::UserRole).toChar() == TypeConfig::Titre ? 0 : 10;
                    // Text width plus indent plus 2 pixels on each side: a row label 100 pixels
                    // wide needs a column of 114, a heading one of 104.
                    EXPECT_LE(fm.horizontalAdvance(item->text(0)) + retrait + 4, colonne)
                        << item->text(0).toStdString();
                }
                // At least 100 pixels are left for the value column.
                EXPECT_LT(colonne + 100, l->viewport()->width());
                // Pictures only for the cases with nothing stored, named by the case's index in
                // the table.
                if (c.sep == nullptr)
                    EnregistrerImage(d, QStringLiteral("configuration_") + QString::number(&c - cas));
                d->reject();
            },
            QStringLiteral("FConfig"));
        QString valeurs;
        Configurer(S("Configuration Talmir"), c.description, valeurs);
    }
}

// "Aide" opens what the program gives it, and is disabled without it.
TEST_F(Configuration, AideSelonLeProgramme)
{
    int appels = 0;
    for (bool avecAide : {false, true}) {
        // Without a handler Aide must be disabled and the click does nothing; with one, the click
        // calls it once.
        DefinirAideConfiguration(avecAide ? std::function<void()>([&] { ++appels; }) : std::function<void()>());
        // Starts opposite to the value expected, so a dialog that never opened fails the check.
        bool active = !avecAide;
        QuandModal<QDialog>(
            [&](QDialog *d) {
                active = Bouton(d, "BBaide")->isEnabled();
                QTest::mouseClick(Bouton(d, "BBaide"), Qt::LeftButton);
                d->reject();
            },
            QStringLiteral("FConfig"));
        QString valeurs;
        Configurer(S("Configuration"), Description(), valeurs);
        EXPECT_EQ(active, avecAide);
    }
    // Cleared so the handler, which refers to the local counter, outlives no test.
    DefinirAideConfiguration({});
    // One call in all: the click in the run without a handler counted nothing.
    EXPECT_EQ(appels, 1);
}
