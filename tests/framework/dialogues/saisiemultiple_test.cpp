/*
 * Tests TFSaisieM, the dialog that asks several questions at once. Questions come joined by '$',
 * and answers come in and out through a data string joined by a separator chosen by the caller.
 * executer builds one label and one line edit per question inside the Defilement scroll area. It
 * returns true on OK and writes the answers back into data. Refused or cancelled input leaves data
 * as it was. Each test registers its QuandModal callback before executer, which blocks until the
 * dialog closes. The tests cover layout and scrolling, per-question options, Enter navigation, the
 * position kept between showings, and a numeric overload that checks typed numbers against limits.
 */
#include "framework/dialogues/saisiemultiple.h"

#include "common/messagesvus.h"
#include "common/nomcas.h"
#include "framework/imagetest.h"
#include "framework/impression.h"
#include "framework/modaux.h"

#include "utility/listechamps.h"
#include "utility/systeme.h"
#include "utility/winreg.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// For n = 2, this gives "valeur n° 1$valeur n° 2".
QString questions(int n)
{
    QStringList q;
    for (int i = 1; i <= n; ++i)
        q << QStringLiteral("valeur n° %1").arg(i);
    return q.join(QLatin1Char('$'));
}

// For n = 3, this gives "10\r\n20\r\n30".
QString reponses(int n)
{
    QStringList r;
    for (int i = 1; i <= n; ++i)
        r << QString::number(10 * i);
    return r.join(CRLF);
}

void enregistrerImage(QWidget *w, const QString &nom)
{
    SauverImage(w, nom);
}

// The edit's rectangle inside the dialog, as the user sees it.
QRect rectangleVu(TFSaisieM *d, QLineEdit *e)
{
    // The edit's rectangle in viewport coordinates is clipped to the viewport and mapped back into
    // the dialog. A row scrolled partly out of view therefore comes back smaller than the edit.
    const QRect dansVue(e->mapTo(d->Defilement->viewport(), QPoint(0, 0)), e->size());
    const QRect visible = dansVue.intersected(d->Defilement->viewport()->rect());
    return QRect(d->Defilement->viewport()->mapTo(d, visible.topLeft()), visible.size());
}

// Key clicks go to the focused widget, so the window must be active. When nothing has focus yet,
// the window's own focus widget, or else the window itself, is given focus.
void activer(QWidget *f)
{
    f->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(f));
    if (!QApplication::focusWidget())
        f->focusWidget() ? f->focusWidget()->setFocus() : f->setFocus();
}

// The messages the dialog shows, instead of boxes.
using Messages = CollecteMessages<>;

} // namespace

struct CasPreRemplissage
{
    int nbQuestions;
    const char *image;
};

class SaisieLignes : public ::testing::TestWithParam<CasPreRemplissage>
{
};

// Every row shows its question and its pre-filled answer, all of them inside
// the dialog without scrolling (there is room on the screen for fifteen), and
// OK gives back the answers joined by the separator.
TEST_P(SaisieLignes, ToutesLesLignesVisiblesEtPreRemplies)
{
    const int n = GetParam().nbQuestions;
    TFSaisieM d;
    QString data = reponses(n);
    QStringList labels, textes;
    bool barre = true;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        for (QLabel *l : std::as_const(f->Labs))
            labels << l->text();
        for (QLineEdit *e : std::as_const(f->Edits)) {
            textes << e->text();
            const QRect vu = rectangleVu(f, e);
            // Equal sizes mean that no part of the edit is clipped by the scroll area.
            EXPECT_EQ(vu.size(), e->size()) << textes.size();
            EXPECT_TRUE(f->rect().contains(vu)) << vu.x() << "," << vu.y() << " " << f->width() << "x" << f->height();
        }
        barre = f->Defilement->verticalScrollBar()->isVisible();
        enregistrerImage(f, QString::fromLatin1(GetParam().image));
        // One answer is changed before OK, to check that what is given back is the edited text and
        // not the pre-filled one.
        f->Edits[1]->setText(QStringLiteral("81"));
        f->OKBtn->click();
    });
    ASSERT_TRUE(d.executer(QStringLiteral("Profil"), QStringLiteral("dimensions de la cloche"), questions(n), QString(),
                           data, CRLF));
    ASSERT_EQ(labels.size(), n);
    EXPECT_EQ(labels.first(), QStringLiteral("valeur n° 1"));
    EXPECT_EQ(labels.last(), QStringLiteral("valeur n° %1").arg(n));
    EXPECT_EQ(textes.join(CRLF), reponses(n));
    EXPECT_FALSE(barre);
    // The expected data is the pre-filled answers with the second one replaced by "81".
    QStringList attendu = reponses(n).split(CRLF);
    attendu[1] = QStringLiteral("81");
    EXPECT_EQ(data, attendu.join(CRLF));
}

INSTANTIATE_TEST_SUITE_P(TroisEtQuinze, SaisieLignes,
                         ::testing::Values(CasPreRemplissage{3, "saisiemultiple_3.png"},
                                           CasPreRemplissage{15, "saisiemultiple_15.png"}),
                         [](const ::testing::TestParamInfo<CasPreRemplissage> &i) {
                             return NomCas({QString::number(i.param.nbQuestions), QStringLiteral("questions")});
                         });

// Eighty rows cannot fit on the screen, so the dialog must stay within the available height and
// scroll instead.
TEST(SaisieMultiple, PlusDeLignesQueLEcranNeMontreDefilent)
{
    const int n = 80;
    TFSaisieM d;
    QString data = reponses(n);
    bool barre = false, dansLEcran = false;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        barre = f->Defilement->verticalScrollBar()->isVisible();
        dansLEcran = f->screen()->availableGeometry().height() >= f->height();
        activer(f);
        // Moving from field to field brings each one into view.
        for (int i = 0; i < n - 1; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Lets the scroll area finish bringing the focused edit into view before its visible
        // rectangle is measured.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), f->Edits.last());
        EXPECT_EQ(rectangleVu(f, f->Edits.last()).size(), f->Edits.last()->size());
        f->OKBtn->click();
    });
    ASSERT_TRUE(d.executer(QStringLiteral("Profil"), QString(), questions(n), QString(), data, CRLF));
    EXPECT_TRUE(barre);
    EXPECT_TRUE(dansLEcran);
    EXPECT_EQ(data, reponses(n));
}

// The height inside the dialog: 24 pixels a row plus 32, never below 86.
TEST(SaisieMultiple, HauteurSelonLeNombreDeLignes)
{
    const struct
    {
        int lignes;
        int hauteur;
    } cas[] = {{1, 86}, {2, 86}, {3, 104}, {4, 128}, {10, 272}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.lignes);
        TFSaisieM d;
        QString data;
        int hauteur = 0;
        QuandModal<TFSaisieM>([&](TFSaisieM *f) {
            hauteur = f->height();
            // Cancelling is enough here, because only the height is measured.
            f->reject();
        });
        d.executer(QString(), QString(), questions(c.lignes), QString(), data, CRLF);
        EXPECT_EQ(hauteur, c.hauteur);
    }
}

TEST(SaisieMultiple, UneQuestionVideTermineLaListe)
{
    TFSaisieM d;
    QString data = QStringLiteral("a;b;c");
    int lignes = -1;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        lignes = static_cast<int>(f->Edits.size());
        f->OKBtn->click();
    });
    // The empty second question ends the list, so only "première" gets a row. The answers after it
    // are dropped, and data comes back as "a".
    ASSERT_TRUE(
        d.executer(QString(), QString(), QStringLiteral("première$$troisième"), QString(), data, QStringLiteral(";")));
    EXPECT_EQ(lignes, 1);
    EXPECT_EQ(data, QStringLiteral("a"));
}

TEST(SaisieMultiple, SansQuestionRienNEstMontre)
{
    TFSaisieM d;
    QString data = QStringLiteral("inchangé");
    // With no question, executer returns false at once without showing anything or touching data.
    EXPECT_FALSE(d.executer(QString(), QString(), QString(), QString(), data, CRLF));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(data, QStringLiteral("inchangé"));
}

// A required answer left empty brings the dialog back with that edit
// focused; Cancel then leaves data as it was on entry.
TEST(SaisieMultiple, ReponseVideRequiseRameneLeDialogue)
{
    TFSaisieM d;
    const QString entree = QStringLiteral("100\r\n80\r\n4");
    QString data = entree;
    bool toujoursVisible = false, focusSurLaDeuxieme = false;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        // Without an option, an answer is required, so clearing the second one makes OK refuse to
        // close.
        f->Edits[1]->clear();
        f->OKBtn->click();
        QApplication::processEvents();
        toujoursVisible = f->isVisible();
        focusSurLaDeuxieme = QApplication::focusWidget() == f->Edits[1];
        f->CancelBtn->click();
    });
    EXPECT_FALSE(d.executer(QString(), QString(), questions(3), QString(), data, CRLF));
    EXPECT_TRUE(toujoursVisible);
    EXPECT_TRUE(focusSurLaDeuxieme);
    EXPECT_EQ(data, entree);
}

struct CasOption
{
    const char *options;
    const char *saisie; // typed into the second row
    bool accepte;
    const char *resultat;
};

class OptionsDeLigne : public ::testing::TestWithParam<CasOption>
{
};

TEST_P(OptionsDeLigne, KRogneVAccepteLeVide)
{
    const CasOption &c = GetParam();
    TFSaisieM d;
    QString data = QStringLiteral("a|b|c");
    bool ferme = false;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        f->Edits[1]->setText(QString::fromUtf8(c.saisie));
        f->OKBtn->click();
        QApplication::processEvents();
        ferme = !f->isVisible();
        if (!ferme)
            f->CancelBtn->click();
    });
    // Options are split by '$' like the questions, so the first group belongs to question 1. "$K"
    // therefore applies K to the second question. "K$$V" puts K on the first and V on the third,
    // which leaves the second required.
    const bool ok =
        d.executer(QString(), QString(), questions(3), QString::fromUtf8(c.options), data, QStringLiteral("|"));
    EXPECT_EQ(ok, c.accepte);
    EXPECT_EQ(ferme, c.accepte);
    EXPECT_EQ(data, QString::fromUtf8(c.resultat));
}

INSTANTIATE_TEST_SUITE_P(Options, OptionsDeLigne,
                         ::testing::Values(CasOption{"", "  x  ", true, "a|  x  |c"}, // kept as typed
                                           CasOption{"$K", "  x  ", true, "a|x|c"},   // trimmed
                                           CasOption{"$K", "   ", false, "a|b|c"},    // blanks only count as empty
                                           CasOption{"", "   ", true, "a|   |c"},     // blanks are an answer
                                           CasOption{"$V", "", true, "a||c"},         // empty accepted
                                           CasOption{"$KV", "  ", true, "a||c"},      // trimmed, then accepted empty
                                           CasOption{"K$$V", "", false, "a|b|c"},     // the groups follow the questions
                                           CasOption{"$k", "  x  ", true, "a|  x  |c"}), // letters are case-sensitive
                         [](const ::testing::TestParamInfo<CasOption> &i) {
                             QString options = QString::fromUtf8(i.param.options);
                             const QString saisie = QString::fromUtf8(i.param.saisie);
                             // The case name shows the '$' of the options as spaces and names the
                             // input as empty, blanks or its trimmed text.
                             return NomCas({options.isEmpty() ? QStringLiteral("sans option")
                                                              : QStringLiteral("options ") +
                                                                    options.replace(QLatin1Char('$'), QLatin1Char(' ')),
                                            saisie.isEmpty()             ? QStringLiteral("vide")
                                            : saisie.trimmed().isEmpty() ? QStringLiteral("blancs")
                                                                         : saisie.trimmed()});
                         });

// Enter moves from each row to the next one, as the user would see it:
// checked inside the dialog, while its rows exist. In the last row Enter is
// OK, and the answers come back as typed; an empty required answer brings the
// dialog back on that row.
TEST(SaisieMultiple, EntreePasseAuChampSuivantPuisValide)
{
    GardeModales garde; // a dialog that Enter failed to close fails the test
    TFSaisieM d;
    QString data = reponses(3);
    QList<int> suivis;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        activer(f);
        for (int r = 0; r < 2; ++r) {
            // Return on the first row and the keypad Enter on the second, so that both keys are
            // checked to move to the next row.
            QTest::keyClick(f->Edits[r], r == 0 ? Qt::Key_Return : Qt::Key_Enter);
            QApplication::processEvents();
            // Records which row holds the focus after each Enter: −1 would mean the focus is on
            // none of the edits.
            suivis << static_cast<int>(f->Edits.indexOf(qobject_cast<QLineEdit *>(QApplication::focusWidget())));
            EXPECT_TRUE(f->isVisible()); // Enter in a row that is not the last does not close the dialog
        }
        f->Edits[2]->setText(QStringLiteral("4"));
        // Enter in the last row acts as OK, so this callback ends with the dialog already closed.
        QTest::keyClick(f->Edits[2], Qt::Key_Return);
    });
    EXPECT_TRUE(d.executer(QString(), QString(), questions(3), QString(), data, CRLF));
    EXPECT_EQ(suivis, (QList<int>{1, 2}));
    EXPECT_EQ(data, QStringLiteral("10\r\n20\r\n4"));
    EXPECT_EQ(d.Edits.size(), 0); // the rows are freed

    // The first answer is empty here, so Enter in the last row triggers the check. The check
    // refuses and moves the focus back to row 0.
    QString vide = QStringLiteral("\r\n20\r\n30");
    int ouEstLeFocus = -1;
    bool revenu = false;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        activer(f);
        f->Edits[2]->setFocus();
        QTest::keyClick(f->Edits[2], Qt::Key_Return);
        QApplication::processEvents();
        revenu = f->isVisible();
        ouEstLeFocus = static_cast<int>(f->Edits.indexOf(qobject_cast<QLineEdit *>(QApplication::focusWidget())));
        f->reject();
    });
    EXPECT_FALSE(d.executer(QString(), QString(), questions(3), QString(), vide, CRLF));
    EXPECT_TRUE(revenu);
    EXPECT_EQ(ouEstLeFocus, 0);
    EXPECT_EQ(vide, QStringLiteral("\r\n20\r\n30"));
}

TEST(SaisieMultiple, LaPlaceDuDialogueEstGardee)
{
    // Loads the FBaseM2 settings store before the two SaisieMultiple calls.
    TWinReg maitre(QStringLiteral("FBaseM2"), true);
    maitre.ChargerLeRegistre();
    QString data = QStringLiteral("1");
    QuandModal<TFSaisieM>([](TFSaisieM *f) {
        f->move(123, 77);
        f->OKBtn->click();
    });
    ASSERT_TRUE(SaisieMultiple(QString(), QString(), questions(1), QString(), data, CRLF));
    QPoint place;
    QuandModal<TFSaisieM>([&](TFSaisieM *f) {
        place = f->pos();
        f->CancelBtn->click();
    });
    // The second showing opens where the first one was moved to, and Cancel leaves data as it was.
    EXPECT_FALSE(SaisieMultiple(QString(), QString(), questions(1), QString(), data, CRLF));
    EXPECT_EQ(place, QPoint(123, 77));
}

// The numeric form: values with their decimals, refused texts and limits
// with their messages, the values given back on OK.
TEST_F(Messages, FormeNumerique)
{
    const struct
    {
        const char *saisie;
        const char *message; // empty: accepted
    } cas[] = {
        {"2.5", ""},
        {"abc", "vous n'avez pas tapé un nombre"},
        {"-1", "le nombre doit être > ou = à 0"},
        {"12", "le nombre doit être < ou = à 10.5"},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.saisie);
        vus.clear();
        TFSaisieM d;
        // The starting values are 1.25 and 3. The callback reads them back from the edits as
        // "1.25" and "3".
        TFSMresult v{};
        v[0] = 1.25;
        v[1] = 3;
        QString affiche0, affiche1;
        bool ferme = false;
        QuandModal<TFSaisieM>([&](TFSaisieM *f) {
            affiche0 = f->Edits[0]->text();
            affiche1 = f->Edits[1]->text();
            // Only the second value is replaced. The first, 1.25, stays within its limits of 0 and
            // 5, so any refusal comes from the second.
            f->Edits[1]->setText(QString::fromLatin1(c.saisie));
            f->OKBtn->click();
            QApplication::processEvents();
            ferme = !f->isVisible();
            if (!ferme)
                f->CancelBtn->click();
        });
        // The strings after the questions hold one lower limit and one upper limit per question,
        // separated by a space: 0 to 5, and 0 to 10.5.
        const bool ok = d.executer(QString(), QString(), QStringLiteral("longueur$largeur"), QStringLiteral("0 0"),
                                   QStringLiteral("5 10.5"), QStringLiteral("20"), v);
        EXPECT_EQ(affiche0, QStringLiteral("1.25"));
        EXPECT_EQ(affiche1, QStringLiteral("3"));
        // An empty expected message marks a case that must be accepted.
        const bool accepte = *c.message == 0;
        EXPECT_EQ(ok, accepte);
        EXPECT_EQ(ferme, accepte);
        if (accepte) {
            EXPECT_TRUE(vus.isEmpty());
            EXPECT_DOUBLE_EQ(v[1], 2.5);
        } else {
            ASSERT_FALSE(vus.isEmpty());
            EXPECT_EQ(vus.first(), QString::fromUtf8(c.message));
            // A refused entry shows the collected message instead of a box and leaves v[1] at its
            // starting 3.
            EXPECT_DOUBLE_EQ(v[1], 3);
        }
    }
}
