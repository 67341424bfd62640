// What is typed goes into the document whatever window the window manager
// calls active. After a file dialog closed by Enter on its completer's list
// the window system may leave the main window without being the active one
// while the user goes on typing in it; and the main window may be closed
// from outside (a task bar, its title bar) while another window has the
// focus. A value typed and not left is then still asked about when the
// document is closed, and a value left with Tab is recorded.
#include "fenetrereelle.h"

#include <iostream>

namespace {

enum class Dialogue
{
    Ouvrir,
    EnregistrerSous
};
enum class Saisie
{
    NonQuittee,   // typed, the field not left
    QuitteeParTab // left with Tab, then tab B and back to A
};
enum class Fin
{
    BoutonFermer, // the tool bar's Close
    FenetreFermee // the window closed through the window manager
};

struct CasApresDialogue
{
    const char *nom;
    Dialogue dialogue;
    Saisie saisie;
    Fin fin;
};

void PrintTo(const CasApresDialogue &c, std::ostream *os)
{
    *os << c.nom;
}

class ApresDialogue : public FenetreReelle, public ::testing::WithParamInterface<CasApresDialogue>
{
};

TEST_P(ApresDialogue, LaValeurTapeeEstEnregistree)
{
    const CasApresDialogue &c = GetParam();
    // Open: the program starts without a document and doc1.TLM is chosen.
    // Save as: doc1.TLM is open and saved under its own name.
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    if (c.dialogue == Dialogue::EnregistrerSous)
        demarrer({doc1});
    else
        demarrer();

    pilote->Jouer([&] {
        ASSERT_TRUE(fenetreServie());
        ASSERT_TRUE(
            menu(f->Menus.MIfichiers, c.dialogue == Dialogue::Ouvrir ? f->Menus.AcFichOuv : f->Menus.AcFichEnrSous));
        ASSERT_TRUE(nommerParEntree(QStringLiteral("doc1.TLM")));
        ASSERT_TRUE(pilote->Attendre([&] {
            return QApplication::activeModalWidget() == nullptr && documentOuvert(doc1);
        })) << "doc1.TLM is not the open document";
        // What the window system left, for the log: most often no active
        // window at all, which is what lost the values.
        const bool active = pilote->Gui([&] { return QApplication::activeWindow() == f.get(); });
        std::cout << "after the dialog, the main window " << (active ? "is" : "is not") << " the active window\n";

        ASSERT_TRUE(cliquerOnglet(1));
        ASSERT_TRUE(taperMasse(QStringLiteral("999")));
        if (c.saisie == Saisie::QuitteeParTab) {
            ASSERT_TRUE(pilote->Touches({QStringLiteral("Tab")}));
            ASSERT_TRUE(pilote->Attendre([&] { return f->focusWidget() != FTalmir->GEdMasseJoug; }));
            ASSERT_TRUE(cliquerOnglet(2));
            EXPECT_EQ(pilote->Gui([&] { return texte(FTalmir->GEdMasseJoug); }), QStringLiteral("300"));
            ASSERT_TRUE(cliquerOnglet(1));
            EXPECT_EQ(pilote->Gui([&] { return texte(FTalmir->GEdMasseJoug); }), QStringLiteral("999"))
                << "the value left with Tab was not recorded";
        }

        if (c.fin == Fin::BoutonFermer)
            ASSERT_TRUE(pilote->Cliquer(pilote->Gui([&] { return milieu(boutonOutil(f->Menus.AcFichFerm)); })));
        else
            ASSERT_TRUE(pilote->X().DemanderFermeture(pilote->Gui([&] { return f->winId(); })));
        // Either the question comes, or the document is closed without it.
        ASSERT_TRUE(pilote->Attendre([&] { return boite() != nullptr || FichPb == nullptr; }));
        const QString question = pilote->Gui([] { return boite() != nullptr ? boite()->text() : QString(); });
        ASSERT_TRUE(question.contains(QStringLiteral("faut-il les enregistrer ?")))
            << "closed without a question: the typed value is lost";
        ASSERT_TRUE(repondre(QMessageBox::Yes));
        EXPECT_TRUE(pilote->Attendre([&] { return masseJougA(doc1) == 999.0; })) << "999 is not in the saved file";
    });
}

INSTANTIATE_TEST_SUITE_P(
    FenetreReelle, ApresDialogue,
    ::testing::Values(
        CasApresDialogue{"Ouvrir_NonQuittee_BoutonFermer", Dialogue::Ouvrir, Saisie::NonQuittee, Fin::BoutonFermer},
        CasApresDialogue{"Ouvrir_NonQuittee_FenetreFermee", Dialogue::Ouvrir, Saisie::NonQuittee, Fin::FenetreFermee},
        CasApresDialogue{"Ouvrir_QuitteeParTab_BoutonFermer", Dialogue::Ouvrir, Saisie::QuitteeParTab,
                         Fin::BoutonFermer},
        CasApresDialogue{"EnregistrerSous_NonQuittee_BoutonFermer", Dialogue::EnregistrerSous, Saisie::NonQuittee,
                         Fin::BoutonFermer},
        CasApresDialogue{"EnregistrerSous_QuitteeParTab_BoutonFermer", Dialogue::EnregistrerSous, Saisie::QuitteeParTab,
                         Fin::BoutonFermer}),
    [](const ::testing::TestParamInfo<CasApresDialogue> &i) { return std::string(i.param.nom); });

// The help window has the focus when the main window is closed from outside:
// the value typed there and not left is asked about all the same.
TEST_F(FenetreReelle, FermeeQuandLAideALeFocus)
{
    const QString doc1 = document(QStringLiteral("doc1.TLM"));
    demarrer({doc1});

    pilote->Jouer([&] {
        ASSERT_TRUE(fenetreServie());
        ASSERT_TRUE(cliquerOnglet(1));
        ASSERT_TRUE(taperMasse(QStringLiteral("999")));
        ASSERT_TRUE(menu(f->Menus.MiHelp, f->Menus.MiIndexAide));
        ASSERT_TRUE(pilote->Attendre([] {
            FenetreAide *aide = FenetreAideOuverte();
            return aide != nullptr && QApplication::activeWindow() == aide;
        })) << "the help window did not take the focus: "
            << pilote->Gui([] {
                   QWidget *a = QApplication::activeWindow();
                   QWidget *m = QApplication::activeModalWidget();
                   return QStringLiteral("help %1, active %2, modal %3")
                       .arg(FenetreAideOuverte() ? FenetreAideOuverte()->windowTitle() : QStringLiteral("none"),
                            a ? a->windowTitle() : QStringLiteral("none"),
                            m ? m->windowTitle() : QStringLiteral("none"))
                       .toStdString();
               });

        ASSERT_TRUE(pilote->X().DemanderFermeture(pilote->Gui([&] { return f->winId(); })));
        ASSERT_TRUE(pilote->Attendre([&] { return boite() != nullptr || FichPb == nullptr; }));
        const QString question = pilote->Gui([] { return boite() != nullptr ? boite()->text() : QString(); });
        ASSERT_TRUE(question.contains(QStringLiteral("faut-il les enregistrer ?")))
            << "closed without a question: the typed value is lost";
        ASSERT_TRUE(repondre(QMessageBox::Yes));
        EXPECT_TRUE(pilote->Attendre([&] { return masseJougA(doc1) == 999.0; })) << "999 is not in the saved file";
        EXPECT_TRUE(pilote->Attendre([&] { return !f->isVisible(); })) << "the window stayed open";
    });
}

} // namespace
