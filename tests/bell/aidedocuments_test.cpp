// What the help page on documents and their tabs says, held against the
// whole program as main starts it: where each command of the tab pop-up
// puts the tabs and what it leaves selected, the window's title, an Open
// cancelled, a recent file that cannot be read, the file properties
// confirmed, and what the automatic copy takes of a value being typed. Each
// statement here was once missing from the page or said wrongly.
#include "pageaide.h"
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/documents/docfich.h"
#include "framework/modaux.h"
#include "framework/saisie/datacontrol.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include <vector>

namespace {

QString S(const char *t)
{
    return QString::fromUtf8(t);
}

class AideDocuments : public TalmirLance
{
protected:
    // The program on a document of the calculations A, B and C.
    void demarrerSurABC()
    {
        const TData d = ClocheExemple();
        demarrer({document(S("abc.TLM"), {{S("A"), d}, {S("B"), d}, {S("C"), d}})});
    }

    // The tabs' names in order, and the selected ones'.
    QString noms() const
    {
        QStringList l;
        for (int i = 0; i < f->TC->TabsCount(); ++i)
            l << f->TC->Tabs(i);
        return l.join(QLatin1Char(','));
    }
    QString choisis() const
    {
        QStringList l;
        for (int i = 0; i < f->TC->TabsCount(); ++i)
            if (f->TC->Selection(i))
                l << f->TC->Tabs(i);
        return l.join(QLatin1Char(','));
    }

    // A command of the tab pop-up, as the user chooses it: the pop-up opens
    // (which sets what it offers), then the command runs.
    void commande(QAction *a)
    {
        QMenu *menu = f->Menus.PPmTab;
        QTimer::singleShot(50, menu, [menu] { menu->close(); });
        emit f->TC->customContextMenuRequested(QPoint(5, 5));
        EXPECT_TRUE(a->isEnabled()) << a->text().toStdString();
        a->trigger();
        attendre();
    }

    // Drags the tab ix with the mouse and drops it on the left edge of tab vers.
    void glisser(int ix, int vers)
    {
        const QPoint depart = MilieuOnglet(*f->TC, ix);
        const QPoint arrivee(GaucheOnglet(*f->TC, vers) + 1, depart.y());
        QTest::mousePress(f->TC, Qt::LeftButton, {}, depart);
        for (const QPoint &p : {QPoint((depart.x() + arrivee.x()) / 2, depart.y()), arrivee}) {
            QMouseEvent bouge(QEvent::MouseMove, p, f->TC->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                              Qt::NoModifier);
            QApplication::sendEvent(f->TC, &bouge);
        }
        QTest::mouseRelease(f->TC, Qt::LeftButton, {}, arrivee);
        attendre();
    }
};

// ---- The tab pop-up -----------------------------------------------------------

// One gesture of the user: a click on a tab, then a command of the tab
// pop-up (by its name), or a drag of the clicked tab to the left edge of
// another one.
struct Geste
{
    int clic;             // -1: none
    const char *commande; // nullptr: none
    int glisserVers;      // -1: no drag
};

struct CasOnglets
{
    const char *nom;
    std::vector<Geste> gestes;
    const char *noms;    // the tabs afterwards
    const char *choisis; // the selected tabs afterwards
};

void PrintTo(const CasOnglets &c, std::ostream *os)
{
    *os << c.nom;
}

class CommandesDesOnglets : public AideDocuments, public ::testing::WithParamInterface<CasOnglets>
{
};

// Each command puts the tabs where the page says, leaves selected what it
// says, and is one undo step.
TEST_P(CommandesDesOnglets, OuLaPageLeDit)
{
    const CasOnglets &cas = GetParam();
    demarrerSurABC();
    QStringList invites;
    f->TC->OnDemanderNom = [&](const QString &, const QString &invite, QString &nom) {
        // A name that another tab bears, in other letters, is asked again.
        nom = invites.isEmpty() ? S("b") : S("N");
        invites << invite;
        return true;
    };
    for (const Geste &g : cas.gestes) {
        if (g.clic >= 0)
            cliquerOnglet(g.clic);
        if (g.commande) {
            auto *a = f->findChild<QAction *>(S(g.commande));
            ASSERT_NE(a, nullptr) << g.commande;
            commande(a);
        }
        if (g.glisserVers >= 0)
            glisser(g.clic, g.glisserVers);
    }
    EXPECT_EQ(noms(), S(cas.noms));
    EXPECT_EQ(choisis(), S(cas.choisis));
    if (!invites.isEmpty()) {
        EXPECT_EQ(invites, (QStringList{S("Nom de la page"), S("Nom de la page (« b » existe déjà)")}));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    f->DC->Undo();
    attendre();
    EXPECT_EQ(noms(), S("PG,A,B,C"));

    const QString page = PageAide("documents.html");
    for (const char *phrase : {
             "<td>Coller avant</td><td>Les onglets coupés ou copiés, placés juste <i>après</i> l'onglet choisi (un "
             "seul onglet doit être choisi).</td>",
             "<td>Coller en fin</td><td>Les onglets coupés ou copiés, à la fin.</td>",
             "chaque copie porte le nom de son original suivi de (2).",
             "<td>Ajouter</td><td>Un nouveau calcul à la fin, sous le nom que vous tapez : il ne peut être vide ni "
             "être celui d'un autre onglet (majuscules et minuscules confondues).</td>",
             "<td>Insérer</td><td>Un nouveau calcul juste avant l'onglet choisi, nommé de même.</td>",
             "Vous pouvez aussi faire glisser les onglets choisis à une autre place de la barre. Après un collage, "
             "une duplication ou un déplacement, aucun onglet n'est choisi",
         })
        EXPECT_TRUE(page.contains(S(phrase))) << phrase;
    EXPECT_FALSE(page.contains(S("avant la sélection")));
}

INSTANTIATE_TEST_SUITE_P(
    Commandes, CommandesDesOnglets,
    ::testing::Values(
        CasOnglets{"CopierCollerAvant", {{1, "MITbCopier", -1}, {2, "MITbCollerAvant", -1}}, "PG,A,B,A(2),C", ""},
        CasOnglets{"CouperCollerAvant", {{1, "MITbCouper", -1}, {3, "MITbCollerAvant", -1}}, "PG,B,C,A", ""},
        CasOnglets{"CopierCollerEnFin", {{2, "MITbCopier", -1}, {-1, "MITbCollerEnFin", -1}}, "PG,A,B,C,B(2)", ""},
        CasOnglets{"DupliquerEnFin", {{1, "MiTbDupliquerEnFin", -1}}, "PG,A,B,C,A(2)", ""},
        CasOnglets{"Glisser", {{3, nullptr, 1}}, "PG,C,A,B", ""},
        CasOnglets{"Ajouter", {{2, "MITbAjouter", -1}}, "PG,A,B,C,N", "N"},
        CasOnglets{"Inserer", {{2, "MITbInserer", -1}}, "PG,A,N,B,C", "N"}),
    [](const ::testing::TestParamInfo<CasOnglets> &i) { return std::string(i.param.nom); });

// ---- The Fichiers menu and the title --------------------------------------------

// The title names the document open, the name proposed to a new one, or
// nothing; an Open whose choice is cancelled leaves no document.
TEST_F(AideDocuments, LeTitreEtUnOuvrirAnnule)
{
    demarrer();
    EXPECT_EQ(f->windowTitle(), S("Talmir : (rien en cours)"));
    f->Menus.MiNouveau->actions().first()->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    EXPECT_EQ(f->windowTitle(), S("Talmir : ") + chemin(S("Talmir01.TLM")));
    EXPECT_FALSE(QFile::exists(chemin(S("Talmir01.TLM"))));

    QuandModal<QFileDialog>([](QFileDialog *d) { d->reject(); });
    f->Menus.AcFichOuv->trigger();
    attendre();
    EXPECT_EQ(FichPb, nullptr);
    EXPECT_EQ(f->windowTitle(), S("Talmir : (rien en cours)"));

    const QString page = PageAide("documents.html");
    EXPECT_TRUE(page.contains(S("La barre de titre montre « Talmir : » suivi du chemin du document ouvert (pour un "
                                "nouveau document, le nom qui lui est proposé), ou « Talmir : (rien en cours) » "
                                "quand aucun document n'est ouvert.")));
    EXPECT_TRUE(page.contains(S("si vous annulez le choix, la fenêtre reste sans document.")));
    EXPECT_TRUE(page.contains(S("Le sous-menu <b>Nouveau</b>, ou le premier bouton de la barre d'outils")));
    EXPECT_TRUE(TexteSource(S("README.md"))
                    .contains(S("le titre de la fenêtre, « Talmir : » suivi du chemin du document, dit lequel est "
                                "ouvert (« (rien en cours) » sans document)")));
}

// A recent document that is gone, or a folder now: the document in use was
// closed all the same and nothing was said. Now nothing is asked or closed,
// the document stays as it was, the change made in it included, a message
// names the file and says why, as the page tells; the item stays.
TEST_F(AideDocuments, UnRecentIllisibleNeFermeRienEtLeDit)
{
    const struct
    {
        const char *nom;
        bool dossier; // a folder in the file's place, else the file deleted
        const char *raison;
    } cas[] = {
        {"supprimé", false, "n'existe plus"},
        {"devenu un dossier", true, "ne peut être lu (c'est un dossier)"},
    };
    for (const auto &k : cas) {
        SCOPED_TRACE(k.nom);
        const QString parti = document(S("parti.TLM"), {{S("A"), ClocheExemple()}});
        const QString reste = document(S("reste.TLM"), {{S("B"), ClocheExemple()}});
        demarrer({parti});
        ASSERT_TRUE(f->DF->Ouvrir(reste));
        cliquerOnglet(1);
        taper(FTalmir->GEdMasseJoug, S("123"));
        quitter(FTalmir->GEdMasseJoug);
        ASSERT_TRUE(FichPb->DU.Modified());
        QStringList questions;
        f->DF->QuestionOuiNonAnnuler = [&questions](const QString &q) {
            questions << q;
            return TReponse::Non;
        };
        ASSERT_TRUE(QFile::remove(parti));
        if (k.dossier) {
            ASSERT_TRUE(QDir().mkdir(parti));
        }
        ASSERT_TRUE(f->DF->Recents().contains(parti));
        for (QAction *a : f->Menus.MiRecents->actions())
            if (a->data().toString() == parti)
                a->trigger();
        attendre();

        ASSERT_NE(FichPb, nullptr);
        EXPECT_EQ(FichPb->pathF, reste);
        EXPECT_TRUE(FichPb->DU.Modified());
        EXPECT_EQ(f->windowTitle(), S("Talmir : ") + reste);
        EXPECT_EQ(DA(Calcul(1)).Data.MasseJoug, 123.0);
        EXPECT_EQ(FTalmir->GEdMasseJoug->ReadText(), S("123"));
        EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('\n')).toStdString();
        const QString attendu = S("Le fichier « ") + parti + S(" » ") + S(k.raison) + S(" : il n'a pas été ouvert.");
        EXPECT_EQ(messages, QStringList{attendu});
        EXPECT_TRUE(f->DF->Recents().contains(parti));
        EXPECT_TRUE(PageAide("documents.html").contains(S(k.raison) + S(" : il n'a pas été ouvert. »")));

        f->DF->QuestionOuiNonAnnuler = [](const QString &) { return TReponse::Non; };
        f->close();
        f.reset();
        messages.clear();
        QDir().rmdir(parti);
    }
    EXPECT_TRUE(PageAide("documents.html")
                    .contains(S("Les derniers documents ouverts ou enregistrés ; cliquez pour rouvrir. Le document "
                                "en cours est d'abord fermé, après la question sur ses modifications. Un document qui "
                                "n'existe plus, ou ne peut plus être lu (un dossier à sa place, des droits retirés), "
                                "n'est pas ouvert : rien n'est demandé ni fermé, le document en cours reste tel quel, "
                                "et un message nomme le fichier et dit pourquoi")));
}

// Fichiers > Propriétés: OK without a change leaves the document as it was,
// a changed comment makes it modified.
TEST_F(AideDocuments, LesProprietesNeModifientQueSiOnChange)
{
    demarrerSurABC();
    for (const QString &ajout : {QString(), S("beffroi nord")}) {
        QuandModal<TFPropEdit>([=](TFPropEdit *d) {
            if (!ajout.isEmpty())
                QTest::keyClicks(d->findChild<QPlainTextEdit *>(S("MmComm")), ajout);
            d->findChild<QPushButton *>(S("BBok"))->click();
        });
        f->Menus.MIproprietes->trigger();
        f->activateWindow();
        attendre();
        EXPECT_EQ(FichPb->DU.Modified(), !ajout.isEmpty());
        EXPECT_EQ(f->Menus.AcFichEnr->isEnabled(), !ajout.isEmpty());
    }
    EXPECT_TRUE(PageAide("documents.html")
                    .contains(S("Un changement rend le document modifié ; <b>OK</b> sans rien changer le laisse tel "
                                "quel.")));
}

// ---- The automatic copy -------------------------------------------------------

// A value typed and not left is no part of the automatic copy: the copy
// takes it once it is noted (here by a click on the tab).
TEST_F(AideDocuments, LaCopieAutomatiqueNePrendPasLaSaisieEnCours)
{
    demarrer();
    f->Menus.MiNouveau->actions().first()->trigger();
    attendre();
    ASSERT_NE(FichPb, nullptr);
    taper(f->MemoFich, S("brouillon du memo"));
    f->DF->DefinirIntervalleSvg(5);
    QTest::qWait(300);
    EXPECT_TRUE(f->DF->SLSVG().isEmpty());
    cliquerOnglet(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f->DF->SLSVG().isEmpty(); }, 30000));
    const std::unique_ptr<TFichPb> copie = relire(f->DF->SLSVG().first());
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->MemoFich, S("brouillon du memo"));
    EXPECT_TRUE(PageAide("sauvegardes.html")
                    .contains(S("Ce que vous tapez dans un champ ou dans le mémo n'entre dans la copie qu'une fois "
                                "noté, quand vous le quittez ou choisissez un onglet ou une commande : la copie ne "
                                "prend jamais une saisie en cours.")));
}

} // namespace
