// The whole program, started as main starts it (off screen), driven by the
// keys and commands a user reaches for: Delete and Enter in the fields and on
// the buttons, an emptied mark, the note after the Calcul command, and the
// file properties confirmed without a change.
#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/profilsdefaut.h"
#include "bell/talmir.h"
#include "bell/talmirlance.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/dialogues/saisiemultiple.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/fenetrelancee.h"
#include "framework/modaux.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "framework/sorties/vuepageweb.h"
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

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

class GestesProgramme : public TalmirLance
{
protected:
    // The program on a document of the worked example's bell under each tab
    // name given, its mark the tab's name.
    void demarrerSur(const QStringList &onglets)
    {
        QList<QPair<QString, TData>> calculs;
        for (const QString &onglet : onglets)
            calculs.append({onglet, ClocheExemple()});
        demarrer({document(S("Gestes.TLM"), calculs)});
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

// The generator by the keyboard alone: Enter on its button opens it, Enter
// goes from answer to answer and, in the last one, answers it.
TEST_F(GestesProgramme, EntreeSurLeBoutonDuGenerateur)
{
    demarrerSur({S("A")});
    selectionner(1);
    QStringList montrees;
    QuandModal<TFSaisieM>([&](TFSaisieM *d) {
        d->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(d));
        for (QLineEdit *e : std::as_const(d->Edits))
            montrees << e->text();
        for (const char *reponse : {"120", "90", "5"}) {
            QWidget *champ = QApplication::focusWidget();
            ASSERT_TRUE(d->Edits.contains(qobject_cast<QLineEdit *>(champ)));
            static_cast<QLineEdit *>(champ)->selectAll();
            QTest::keyClicks(champ, S(reponse));
            QTest::keyClick(champ, Qt::Key_Return);
            QApplication::processEvents();
        }
    });
    donnerFocus(FTalmir->BtGenTalmir);
    entree(FTalmir->BtGenTalmir);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    attendre();
    EXPECT_EQ(montrees, (QStringList{QString(), QString(), QString()}));
    EXPECT_EQ(FTalmir->GenTalmir, S("120\r\n90\r\n5"));
    EXPECT_EQ(FTalmir->MmGeomExt->TexteMemo(), ProfilExtDefaut(1.2f, 0.9f));
    EXPECT_EQ(FTalmir->MmGeomInt->TexteMemo(), ProfilIntDefaut(1.2f, 0.9f, 5));
    EXPECT_EQ(DA(Calcul(1)).Data.GeomIntTxt, FTalmir->MmGeomInt->TexteMemo()); // recorded
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Enter on the method box of the results page checks it, and the note shows
// the method; Enter again unchecks it.
TEST_F(GestesProgramme, EntreeSurLaCaseDeLaMethode)
{
    demarrerSur({S("A")});
    selectionner(1);
    allerPage(TFTalmir::PageResultats);
    const QString sansMethode = FTalmir->WB->Page()->Html();
    QCheckBox *methode = FTalmir->CkBxAffiMethode;
    donnerFocus(methode);
    entree(methode);
    EXPECT_TRUE(methode->isChecked());
    EXPECT_NE(FTalmir->WB->Page()->Html(), sansMethode);
    entree(methode);
    EXPECT_FALSE(methode->isChecked());
    EXPECT_EQ(FTalmir->WB->Page()->Html(), sansMethode);
}

// The mark emptied (Delete on the selected text, as X11 sends it), then the
// data page left: the tab turns red and the user is told why, once.
TEST_F(GestesProgramme, RepereVideDitPourquoi)
{
    demarrerSur({S("A")});
    selectionner(1);
    QLineEdit *repere = FTalmir->GEdRepere;
    donnerFocus(repere);
    repere->selectAll();
    suppr(repere);
    EXPECT_EQ(repere->QLineEdit::text(), QString());
    allerPage(TFTalmir::PageResultats);
    EXPECT_EQ(messages, QStringList{S("Indiquer un repère")});
    EXPECT_EQ(Calcul(1)->EtatCalcul(), -1);
    EXPECT_TRUE(DA(Calcul(1)).Repere.isEmpty());
}

// After the Calcul command, the drawing or results page that stays in front
// shows the selected calculation, not the last one computed; so does the
// method box.
class NoteApresCalcul : public GestesProgramme, public ::testing::WithParamInterface<int>
{
};

TEST_P(NoteApresCalcul, CelleDuCalculAffiche)
{
    const int page = GetParam();
    demarrerSur({S("Premiere"), S("Seconde")});
    selectionner(1);
    allerPage(page);
    f->Menus.MiCalcul->trigger();
    attendre();
    EXPECT_EQ(FTalmir->PC->currentIndex(), page);
    allerPage(TFTalmir::PageResultats);
    EXPECT_TRUE(lignesNote().contains(S("Premiere"))) << note().left(200).toStdString();
    EXPECT_FALSE(lignesNote().contains(S("Seconde")));
    FTalmir->CkBxAffiMethode->click();
    attendre();
    EXPECT_TRUE(lignesNote().contains(S("Premiere")));
    EXPECT_FALSE(lignesNote().contains(S("Seconde")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Pages, NoteApresCalcul, ::testing::Values(TFTalmir::PageResultats, TFTalmir::PageDessin),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(i.param == TFTalmir::PageDessin ? "PageDessin" : "PageResultats");
                         });

// Fichiers > Propriétés confirmed without a change leaves the document as it
// was (nothing to save, no question on closing); a changed comment makes it
// modified, and it is saved.
TEST_F(GestesProgramme, ProprietesSansChangementNeModifientRien)
{
    demarrerSur({S("A")});
    int questions = 0;
    f->DF->QuestionOuiNonAnnuler = [&](const QString &) {
        ++questions;
        return TReponse::Annuler;
    };
    auto proprietes = [&](const QString &ajout) {
        QuandModal<TFPropEdit>([=](TFPropEdit *d) {
            if (!ajout.isEmpty())
                QTest::keyClicks(d->findChild<QPlainTextEdit *>(S("MmComm")), ajout);
            d->findChild<QPushButton *>(S("BBok"))->click();
        });
        f->Menus.MIproprietes->trigger();
        f->activateWindow();
        attendre();
    };
    proprietes(QString());
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled());
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(FichPb, nullptr);

    f->Menus.MiRecents->actions().first()->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    proprietes(S("beffroi nord"));
    EXPECT_TRUE(FichPb->DU.Modified());
    EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled());
    f->Menus.AcFichFerm->trigger();
    attendre();
    EXPECT_EQ(questions, 1); // Annuler: the document stays open
    ASSERT_NE(FichPb, nullptr);
    f->Menus.AcFichEnr->trigger();
    attendre();
    EXPECT_FALSE(FichPb->DU.Modified());
    EXPECT_EQ(FichPb->FH.GetValeur(S("comments")), S("beffroi nord"));
}
