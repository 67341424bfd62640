/*
 * Tests the output-language dialog on its own (sorted list, current language, picture) and through
 * ChoisirLangue, which reads textesndc.txt from the LangueTemp folder and runs the dialog modally.
 * ChoisirLangue blocks until the dialog closes, so each test first queues a QuandDialogue action.
 * That action runs from a timer inside the dialog's modal loop, picks the OK or cancel button, and
 * lets the test check what ChoisirLangue returns and which language is current afterwards.
 */
#include "framework/dialogues/selectionlangue.h"

#include "common/dossiertemp.h"
#include "framework/dialogues/langues.h"
#include "framework/impression.h"
#include "framework/languetemp.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Acts on the language dialog as soon as it shows (bounded: about two seconds).
void QuandDialogue(std::function<void(TFSelLangue *)> action)
{
    // The timer has no parent; both ways out stop it and call deleteLater, so it neither leaks nor
    // fires again.
    auto *minuterie = new QTimer;
    // Shared so that every copy of the by-value lambda counts the same tries.
    auto essais = std::make_shared<int>(0);
    QObject::connect(minuterie, &QTimer::timeout, [=] {
        if (auto *d = qobject_cast<TFSelLangue *>(QApplication::activeModalWidget())) {
            minuterie->stop();
            minuterie->deleteLater();
            action(d);
        } else if (++*essais > 200) {
            minuterie->stop();
            minuterie->deleteLater();
        }
    });
    minuterie->start(10);
}

class ChoixLangue : public LangueTemp
{
protected:
    void SetUp() override
    {
        LangueTemp::SetUp();
        // Three language names in file order, then a blank line and further lines, all ending in
        // CRLF.
        ecrire("textesndc.txt", "Français\r\nEnglish\r\nDeutsch\r\n\r\n1\r\n>a<\r\n>b<\r\n>c<\r\n");
    }
};

} // namespace

TEST(TFSelLangue, ListeTrieeEtLangueCouranteChoisie)
{
    TFSelLangue d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Sélection de la langue pour les sorties"));
    // The CRLF-separated names are listed sorted, so "deutsch" comes first although it is given
    // last.
    d.Remplir(QStringLiteral("français\r\nenglish\r\ndeutsch"), QStringLiteral("english"));
    QStringList items;
    for (int i = 0; i < d.CBxLng()->count(); ++i)
        items << d.CBxLng()->itemText(i);
    EXPECT_EQ(items, QStringList({"deutsch", "english", "français"}));
    EXPECT_EQ(d.Choix(), QStringLiteral("english"));

    // A current language missing from the list leaves no row selected, and Choix then gives an
    // empty text.
    d.Remplir(QStringLiteral("français\r\nenglish"), QStringLiteral("erreur"));
    EXPECT_EQ(d.CBxLng()->currentIndex(), -1);
    EXPECT_EQ(d.Choix(), QString());
}

TEST(TFSelLangue, Image)
{
    TFSelLangue d;
    d.Remplir(QStringLiteral("français\r\nenglish"), QStringLiteral("français"));
    d.show();
    QDir().mkpath(QStringLiteral(TALMIR_TEST_OUT));
    EXPECT_TRUE(d.grab().toImage().save(QStringLiteral(TALMIR_TEST_OUT "/selectionlangue.png")));
}

TEST_F(ChoixLangue, OKRendCouranteLaLangueChoisie)
{
    QString choisieAvant;
    QuandDialogue([&](TFSelLangue *d) {
        choisieAvant = d->Choix();
        d->CBxLng()->setCurrentIndex(d->CBxLng()->findText(QStringLiteral("english")));
        // BitBtn2 is the button that confirms; the cancel test uses BitBtn1.
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BitBtn2")), Qt::LeftButton);
    });
    EXPECT_TRUE(ChoisirLangue());
    EXPECT_EQ(choisieAvant, QStringLiteral("français")); // the file was read, its first language current
    EXPECT_EQ(LangueCourante(), QStringLiteral("english"));
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ChoixLangue, AnnulerNeChangeRien)
{
    SetLangue(QStringLiteral("deutsch"));
    QuandDialogue([](TFSelLangue *d) {
        d->CBxLng()->setCurrentIndex(d->CBxLng()->findText(QStringLiteral("english")));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("BitBtn1")), Qt::LeftButton);
    });
    EXPECT_FALSE(ChoisirLangue());
    EXPECT_EQ(LangueCourante(), QStringLiteral("deutsch"));
}

TEST_F(ChoixLangue, OKSansLangueChoisieDonneLaPremiere)
{
    SetLangue(QStringLiteral("deutsch"));
    QuandDialogue([](TFSelLangue *d) {
        // With no row selected, the accepted dialog yields "français", first in file order, not
        // "deutsch", first in the sorted list.
        d->CBxLng()->setCurrentIndex(-1);
        d->accept();
    });
    EXPECT_TRUE(ChoisirLangue());
    EXPECT_EQ(LangueCourante(), QStringLiteral("français"));
}

TEST_F(ChoixLangue, FichierAbsentDitPourquoi)
{
    // Without the file, the dialog still opens with an empty list and ChoisirLangue reports the
    // missing path as a message.
    QFile::remove(chemin("textesndc.txt"));
    int items = -1;
    QuandDialogue([&](TFSelLangue *d) {
        items = d->CBxLng()->count();
        d->reject();
    });
    EXPECT_FALSE(ChoisirLangue());
    EXPECT_EQ(items, 0);
    EXPECT_EQ(messages,
              QStringList(QStringLiteral("pas trouvé le fichier des textes de NdC : ") + chemin("textesndc.txt")));
}
