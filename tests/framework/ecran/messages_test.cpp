/*
 * Tests the program's message boxes: placement under the mouse within the screen, the French
 * Yes/No confirmation, the centred OK box, and the shortening of long messages. Each box is modal
 * and blocks until closed, so QuandBoite is armed before the call and clicks a button from a timer
 * once the box shows. What the box held is copied into locals and checked after the call returns.
 */
#include "framework/ecran/messages.h"

#include "framework/ecran/curseurs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QMap>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the next modal box as soon as it shows (bounded: about two seconds).
void QuandBoite(std::function<void(QMessageBox *)> action)
{
    // The timer lives on the heap and removes itself with deleteLater, since it must outlive this
    // function and fire inside the box's own event loop.
    auto *minuterie = new QTimer;
    // A shared_ptr lets the lambda's copy count the tries. At 10 ms a tick, 200 tries is about two
    // seconds, after which the timer stops waiting.
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        // Only a QMessageBox that is the active modal widget counts. The timer is stopped before
        // the action so that closing the box cannot trigger it again.
        if (auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            action(b);
        } else if (++*essais > 200) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(10);
}

} // namespace

TEST(MessageALaSouris, PositionSousLaSourisSansSortirDeLEcran)
{
    const QRect ecran(0, 0, 1920, 1080);
    const struct
    {
        QPoint souris;
        QPoint attendu;
    } cas[] = {
        {{100, 200}, {100, 200}},
        {{1900, 200}, {1520, 200}},  // right edge
        {{100, 1070}, {100, 780}},   // bottom edge
        {{1919, 1079}, {1520, 780}}, // corner
    };
    // A 400×300 box at x 1900 would cross the right edge at 1920, so x becomes 1920 - 400 = 1520.
    // At y 1070, y becomes 1080 - 300 = 780. Well inside the screen, the top-left stays at the
    // mouse.
    for (const auto &c : cas)
        EXPECT_EQ(PositionALaSouris(c.souris, QSize(400, 300), ecran), c.attendu);
}

TEST(Confirmer, BoutonsFrancaisEtOuiParDefaut)
{
    // The Qt translation must load for the standard buttons to read in French.
    ASSERT_TRUE(ChargerTraductionQt(*QCoreApplication::instance()));
    QString texteOui, texteNon, texte;
    bool ouiParDefaut = false;
    int curseurPendant = 0;
    QuandBoite([&](QMessageBox *b) {
        texteOui = b->button(QMessageBox::Yes)->text();
        texteNon = b->button(QMessageBox::No)->text();
        texte = b->text();
        // defaultButton returns a QPushButton; it is cast to compare with Yes's QAbstractButton.
        ouiParDefaut = static_cast<QAbstractButton *>(b->defaultButton()) == b->button(QMessageBox::Yes);
        // Read while the box is open: the cursor is an arrow then, and it is the default again
        // once Confirmer has returned.
        curseurPendant = CurseurEcran();
        b->button(QMessageBox::Yes)->click();
    });
    EXPECT_TRUE(Confirmer(QStringLiteral("document déjà ouvert")));
    EXPECT_EQ(texte, QStringLiteral("document déjà ouvert"));
    // "&" marks a keyboard accelerator in a button's text, so it is removed before comparing.
    EXPECT_EQ(texteOui.remove('&'), QStringLiteral("Oui"));
    EXPECT_EQ(texteNon.remove('&'), QStringLiteral("Non"));
    EXPECT_TRUE(ouiParDefaut);
    EXPECT_EQ(curseurPendant, crArrow);
    EXPECT_EQ(CurseurEcran(), crDefault); // popped after the box

    QuandBoite([](QMessageBox *b) { b->button(QMessageBox::No)->click(); });
    EXPECT_FALSE(Confirmer(QStringLiteral("ce choix est il définitif?")));
}

TEST(AfficherMessageCentre, UneBoiteAvecOK)
{
    QString texte;
    bool ok = false;
    QRect cadre;
    QuandBoite([&](QMessageBox *b) {
        texte = b->text();
        cadre = b->frameGeometry();
        ok = b->button(QMessageBox::Ok) != nullptr;
        b->button(QMessageBox::Ok)->click();
    });
    AfficherMessageCentre(QStringLiteral("erreur au chargement du registre"));
    EXPECT_EQ(texte, QStringLiteral("erreur au chargement du registre"));
    EXPECT_TRUE(ok);
    // A frame centre within 4 pixels, in Manhattan distance, of the primary screen's centre counts
    // as centred, allowing for rounding.
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    EXPECT_LE((cadre.center() - centre).manhattanLength(), 4) << cadre.x() << "," << cadre.y();
}

TEST(AbregerMessage, LignesEtLargeurBornees)
{
    const struct
    {
        const char *nom;
        QString message;
        int lignes, largeur;
        QString attendu;
    } cas[] = {
        {"court", "a\r\nb", 5, 10, "a\r\nb"},
        {"court, fins de ligne gardées", "a\rb\nc", 5, 10, "a\rb\nc"},
        {"trop de lignes", "1\r\n2\r\n3\r\n4", 3, 10, "1\r\n2\r\n…"},
        {"fins LF et CR", "1\n2\r3\r\n4", 3, 10, "1\r\n2\r\n…"},
        {"ligne trop longue", "abcdefghij\r\nk", 5, 4, "abcd…\r\nk"},
        {"jamais au milieu d'un caractère", QString("ab") + QString::fromUcs4(U"\U0001F514"), 5, 3, "ab…"},
    };
    // Past the line limit, the last kept line becomes "…": 3 lines of "1,2,3,4" give "1", "2",
    // "…". A line wider than the width is cut and "…" is added. Shortened lines are joined with CR
    // LF, while a message within limits keeps its own breaks. A character outside the basic plane
    // is never split, so width 3 keeps only "ab".
    for (const auto &c : cas)
        EXPECT_EQ(AbregerMessage(c.message, c.lignes, c.largeur), c.attendu) << c.nom;
}

// A message of thousands of lines, or of one line of 95 KB, keeps its box
// and its OK button within the screen.
TEST(AfficherMessageCentre, UnLongMessageTientDansLEcran)
{
    QString lignes;
    // 3000 lines of about 65 characters, or one 95000-character line: both are too long, so the
    // shown text must start as the message does and end with "…".
    for (int i = 1; i <= 3000; ++i)
        lignes += QStringLiteral("le calcul n° %1 n'a pu être lu ; son texte est gardé tel quel\r\n").arg(i);
    const QString messages[] = {lignes, QString(95000, QLatin1Char('x'))};
    QScreen *ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    const QRect disponible = ecran->availableGeometry();
    for (const QString &message : messages) {
        SCOPED_TRACE(message.size());
        QString texte;
        QRect cadre, bouton;
        QuandBoite([&](QMessageBox *b) {
            texte = b->text();
            cadre = b->frameGeometry();
            QAbstractButton *ok = b->button(QMessageBox::Ok);
            // mapToGlobal gives the button's place on the screen, so the button can be checked
            // against the available area.
            bouton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            ok->click();
        });
        AfficherMessageCentre(message);
        ASSERT_FALSE(cadre.isNull());
        EXPECT_LE(cadre.height(), disponible.height());
        EXPECT_TRUE(disponible.contains(cadre)) << cadre.y() << " " << cadre.height();
        EXPECT_TRUE(disponible.contains(bouton));
        EXPECT_TRUE(texte.startsWith(message.left(40)));
        EXPECT_TRUE(texte.endsWith(QStringLiteral("…")));
    }
}

TEST(MessageALaSouris, LaBoiteSOuvreALaSourisEtResteDansLEcran)
{
    QScreen *ecran = QGuiApplication::primaryScreen();
    ASSERT_NE(ecran, nullptr);
    const QRect g = ecran->geometry();
    // One point near the top-left and one at the bottom-right corner, where the box must be pushed
    // back inside.
    const QPoint souris[] = {{g.left() + 40, g.top() + 30}, {g.right() - 5, g.bottom() - 5}};
    for (const QPoint &p : souris) {
        SCOPED_TRACE(p.x());
        QCursor::setPos(p);
        // Some platforms ignore setPos, so the test is skipped when the mouse did not move.
        if (QCursor::pos() != p)
            GTEST_SKIP() << "this platform does not move the mouse";
        QRect cadre;
        QuandBoite([&](QMessageBox *b) {
            cadre = b->frameGeometry();
            b->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(MessageALaSouris(QStringLiteral("valeur hors limites"), QMessageBox::Warning, QMessageBox::Ok),
                  QMessageBox::Ok);
        // The box's real top-left must equal what PositionALaSouris computes for its actual size
        // on this screen.
        EXPECT_EQ(cadre.topLeft(), PositionALaSouris(p, cadre.size(), g));
        EXPECT_TRUE(g.contains(cadre)) << cadre.x() << "," << cadre.y() << " " << cadre.width() << "x"
                                       << cadre.height();
    }
}

TEST(MessageALaSouris, BoutonsEnFrancais)
{
    ASSERT_TRUE(ChargerTraductionQt(*QCoreApplication::instance()));
    const struct
    {
        QMessageBox::StandardButton bouton;
        const char *texte;
    } cas[] = {
        {QMessageBox::Yes, "Oui"},
        {QMessageBox::No, "Non"},
        {QMessageBox::Cancel, "Annuler"},
        {QMessageBox::Ok, "OK"},
    };
    QMap<int, QString> textes;
    QuandBoite([&](QMessageBox *b) {
        // Only buttons present are read. The box is closed with Cancel, which MessageALaSouris
        // then returns.
        for (const auto &c : cas)
            if (QAbstractButton *bouton = b->button(c.bouton))
                textes[c.bouton] = bouton->text().remove('&');
        b->button(QMessageBox::Cancel)->click();
    });
    EXPECT_EQ(MessageALaSouris(QStringLiteral("faut-il les enregistrer ?"), QMessageBox::Warning,
                               QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok),
              QMessageBox::Cancel);
    for (const auto &c : cas)
        EXPECT_EQ(textes.value(c.bouton), QString::fromUtf8(c.texte)) << c.texte;
}
