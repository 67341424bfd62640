/*
 * Tests SelectionnerDansListe, which shows the list dialog named FSelListe with one row per
 * CRLF-separated line, returns the chosen text and writes the chosen row into idx. Each test
 * queues a QuandModal action before the blocking call. The ReglagesDialogues fixture gives the
 * dialog a settings store in a temporary folder, so the remembered placement can be checked across
 * a simulated restart.
 */
#include "framework/dialogues/selectionliste.h"

#include "framework/dialoguestest.h"
#include "framework/impression.h"

#include "utility/listechamps.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <type_traits>

// The dialog is made only by its entry routine.
static_assert(!std::is_constructible_v<TFSelListe, QWidget *>);
// Neither a parent-taking nor a default constructor is available.
static_assert(!std::is_default_constructible_v<TFSelListe>);

namespace {
const QString Imprimantes = QStringLiteral("HP LaserJet\r\nBrother HL\r\nPDF");

class SelectionListe : public ReglagesDialogues
{
};
} // namespace

TEST_F(SelectionListe, ChoixOKSansChoixEtAnnuler)
{
    const struct
    {
        int ligne; // clicked row, -1 none
        const char *bouton;
        const char *resultat;
        int idx; // idx after the call, starting from 7
    } cas[] = {
        {1, "BBok", "Brother HL", 1}, {0, "BBok", "HP LaserJet", 0}, {-1, "BBok", "", -1}, // confirmed without choosing
        {2, "BBann", "", 7},                                                               // cancelled: idx as it was
        {-1, "BBann", "", 7},
    };
    // idx starts at 7 in each case: OK sets it to the clicked row, or -1 when none was clicked,
    // while cancel leaves 7 and returns an empty text.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.ligne);
        SCOPED_TRACE(c.bouton);
        // Only a dialog whose object name is FSelListe is acted on.
        QuandModal<QDialog>(
            [&](QDialog *d) {
                auto *liste = d->findChild<QListWidget *>(QStringLiteral("LBx"));
                ASSERT_NE(liste, nullptr);
                EXPECT_EQ(liste->count(), 3);
                if (c.ligne >= 0) {
                    // Clicking the centre of the row's rectangle on the viewport selects it as a
                    // user would.
                    const QRect r = liste->visualItemRect(liste->item(c.ligne));
                    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, r.center());
                }
                QTest::mouseClick(d->findChild<QPushButton *>(QString::fromLatin1(c.bouton)), Qt::LeftButton);
            },
            QStringLiteral("FSelListe"));
        int idx = 7;
        EXPECT_EQ(SelectionnerDansListe(idx, Imprimantes, QStringLiteral("choisir l'imprimante")),
                  QString::fromUtf8(c.resultat));
        EXPECT_EQ(idx, c.idx);
    }
}

TEST_F(SelectionListe, TitreDonneOuTitreDuDessin)
{
    const struct
    {
        const char *titre, *affiche;
    } cas[] = {
        {"choisir l'imprimante", "choisir l'imprimante"},
        {"", "Sélectionner un répertoire"},
    };
    for (const auto &c : cas) {
        QString titre;
        QuandModal<QDialog>([&](QDialog *d) {
            titre = d->windowTitle();
            // The picture is saved once, from the untitled case, which shows the default title.
            if (QString::fromUtf8(c.titre).isEmpty())
                EnregistrerImage(d, QStringLiteral("selectionliste"));
            d->reject();
        });
        int idx = 0;
        SelectionnerDansListe(idx, Imprimantes, QString::fromUtf8(c.titre));
        EXPECT_EQ(titre, QString::fromUtf8(c.affiche));
    }
}

// Its size and position come back the next time, and the next run.
TEST_F(SelectionListe, PlacementGarde)
{
    QuandModal<QDialog>([](QDialog *d) {
        d->setGeometry(40, 60, 320, 410);
        d->accept();
    });
    int idx = 0;
    SelectionnerDansListe(idx, Imprimantes, QString());
    // The placement is stored under the form key as left, top, width and height separated by
    // spaces.
    EXPECT_EQ(Reglage(QStringLiteral("FSelListe"), QStringLiteral("WinLTWH")), QStringLiteral("40 60 320 410"));
    // Saves the master store and loads it again, as the next run of the program would.
    Relancer();
    QRect cadre;
    QuandModal<QDialog>([&](QDialog *d) {
        cadre = d->geometry();
        d->reject();
    });
    SelectionnerDansListe(idx, Imprimantes, QString());
    EXPECT_EQ(cadre, QRect(40, 60, 320, 410));
}
