// The whole program, started as main starts it (off screen), driven by the
// keys and commands a user reaches for: Delete and Enter in the fields and on
// the buttons, an emptied mark, the note after the Calcul command, and the
// file properties confirmed without a change.
#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/profilsdefaut.h"
#include "bell/talmir.h"
#include "framework/datacontrol.h"
#include "framework/dcgenedit.h"
#include "framework/dcmemo.h"
#include "framework/dctabcontrol.h"
#include "framework/docfich.h"
#include "framework/fbasem2.h"
#include "framework/fenetrelancee.h"
#include "framework/fichpb.h"
#include "framework/hooksappli.h"
#include "framework/modaux.h"
#include "framework/proprietesfichier.h"
#include "framework/saisiemultiple.h"
#include "framework/vuepageweb.h"
#include "utility/listechamps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace {

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

class GestesProgramme : public FenetreLancee
{
protected:
    // The program on a document of bell calculations named after their tabs.
    void demarrerSur(const QStringList &onglets)
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        for (const QString &onglet : onglets) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = onglet;
            DA(c.get()).Repere = onglet;
            DA(c.get()).Data = ClocheExemple();
            doc.AddCalcul(std::move(c));
        }
        const QString nom = chemin(S("Gestes.TLM"));
        doc.Ecrire(nom);
        montrer(DemarrerTalmir({nom}));
    }

    static TCalcul *Calcul(int onglet) { return dynamic_cast<TCalcul *>(FBaseM2->TC->ObjetTab(onglet)); }
    static TDonneesAppli &DA(TCalcul *c) { return static_cast<DonneesCloche &>(c->DAP()).Donnees(); }

    void selectionner(int ix)
    {
        f->TC->SelectTab(ix, Qt::NoModifier);
        attendre();
    }

    static void allerPage(int page)
    {
        QTabBar *barre = FTalmir->PC->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(page).center());
        attendre();
    }

    static void donnerFocus(QWidget *w)
    {
        w->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), w);
    }

    // The key as X11 and Wayland send it: Delete carries the text DEL.
    static void suppr(QWidget *w)
    {
        QKeyEvent appui(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(w, &appui);
        QKeyEvent relache(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
        QApplication::sendEvent(w, &relache);
    }

    static void entree(QWidget *w)
    {
        QTest::keyClick(w, Qt::Key_Return);
        attendre();
    }

    static QString note() { return FTalmir->WB->Page()->Texte(); }
    static QStringList lignesNote() { return note().split(CRLF); }
};

} // namespace

// Delete in a numeric field of the form removes the character after the
// cursor, and the value left is recorded on Enter.
TEST_F(GestesProgramme, SupprDansUnChampNumerique)
{
    demarrerSur({S("A")});
    selectionner(1);
    QLineEdit *masse = FTalmir->GEdMasseJoug;
    donnerFocus(masse);
    EXPECT_EQ(masse->QLineEdit::text(), S("150"));
    masse->setCursorPosition(0);
    suppr(masse);
    EXPECT_EQ(masse->QLineEdit::text(), S("50"));
    entree(masse);
    EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, 50.0);
    EXPECT_EQ(QApplication::focusWidget(), FTalmir->GEdZJoug);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
