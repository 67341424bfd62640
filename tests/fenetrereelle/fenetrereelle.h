#pragma once
// The whole program in a real window, on the tests' X server: started as
// main starts it, its settings in a temporary folder, its documents in the
// test's folder, and the gestures of the user to drive it (pilote.h). A
// test is skipped when the machine has no Xvfb, openbox or xdotool.
#include "environnementx.h"
#include "pilote.h"

#include "bell/clocheexemple.h"
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/talmir.h"
#include "common/dossiertemp.h"
#include "framework/dialogues/aide.h"
#include "framework/dialogues/fenetreaide.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/positiononglet.h"
#include "framework/saisie/dcgenedit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolBar>

#include <functional>
#include <memory>
#include <optional>

class FenetreReelle : public DossierTemp
{
protected:
    using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

    void SetUp() override
    {
        if (!EnvironnementX::ProgrammesManquants().isEmpty())
            GTEST_SKIP() << "no real window system here, missing: "
                         << EnvironnementX::ProgrammesManquants().toStdString();
        ASSERT_NE(EnvironnementX::Serveur(), nullptr) << EnvironnementX::Echec().toStdString();
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, reglages.path());
        pilote.emplace(*EnvironnementX::Serveur(), EnvironnementX::Echeance());
    }

    void TearDown() override
    {
        delete FenetreAideOuverte();
        if (f) {
            f->DF->QuestionOuiNonAnnuler = [](const QString &) { return TReponse::Non; };
            f->close();
            f.reset();
        }
        HooksAppli = {};
    }

    // The program started on its parameters, its window shown; the script
    // waits for it (fenetreServie).
    void demarrer(const QStringList &parametres = {})
    {
        f = DemarrerTalmir(parametres);
        // The program looks for its help beside itself; the tests' program
        // is elsewhere.
        DefinirFichierAide(QStringLiteral(TALMIR_AIDE));
        f->DF->SetDirDossDefaut(dossier.path());
        f->DF->DossierCopies = dossier.path();
        f->show();
    }

    // A document of two bell calculations, A and B, whose yokes weigh 200
    // and 300 kg; completer, when given, adds to it before it is written.
    QString document(const QString &nom, const std::function<void(TFichPb &)> &completer = {})
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        for (const auto &[onglet, masse] : {std::pair{"A", 200.0}, std::pair{"B", 300.0}}) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = QString::fromLatin1(onglet);
            TDonneesAppli &da = DA(c.get());
            da.Repere = c->nomtab;
            da.Data = ClocheExemple();
            da.Data.MasseJoug = masse;
            doc.AddCalcul(std::move(c));
        }
        if (completer)
            completer(doc);
        const QString c = chemin(nom);
        doc.Ecrire(c);
        return c;
    }

    // Calculation A of a saved file; nothing when the file does not read.
    static std::optional<TData> donneesA(const QString &chemin)
    {
        TFichPb doc;
        bool ok = false, modif = false;
        doc.Lire(chemin, ok, modif);
        if (!ok)
            return std::nullopt;
        for (int i = 0; i < doc.Calculs().NbCalculs(); ++i)
            if (doc.Calculs().Calcul(i)->nomtab == QLatin1String("A"))
                return DA(doc.Calculs().Calcul(i)).Data;
        return std::nullopt;
    }

    // The yoke of calculation A in a saved document; nothing when the file
    // does not read.
    static std::optional<double> masseJougA(const QString &chemin)
    {
        const std::optional<TData> d = donneesA(chemin);
        return d ? std::optional<double>(d->MasseJoug) : std::nullopt;
    }

    static TDonneesAppli &DA(TCalcul *c) { return static_cast<DonneesCloche &>(c->DAP()).Donnees(); }

    // ---- What the script asks the windows (in their thread) -----------------

    static QPoint milieu(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

    QPoint ongletEcran(int ix) const { return f->TC->mapToGlobal(MilieuOnglet(*f->TC, ix)); }

    QWidget *boutonOutil(QAction *a) const { return f->TBrEdit->widgetForAction(a); }

    static QMessageBox *boite()
    {
        auto *b = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        return b != nullptr && b->isVisible() ? b : nullptr;
    }

    static QLineEdit *champNomDialogue()
    {
        auto *d = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        return d != nullptr && d->isVisible() ? d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")) : nullptr;
    }

    static QString texte(const QLineEdit *champ) { return champ->text(); }

    // The open document is this file (named as the user sees it).
    static bool documentOuvert(const QString &chemin)
    {
        return FichPb != nullptr && QFileInfo(FichPb->pathF).fileName() == QFileInfo(chemin).fileName() &&
               QFileInfo(FichPb->pathF).dir() == QFileInfo(chemin).dir();
    }

    // ---- Gestures of the script ---------------------------------------------

    // A window stands on the screen where the program believes it does:
    // the window manager has mapped and placed it, and the program has
    // heard where. Until then a click aimed from the program's coordinates
    // may land beside its target.
    bool placee(const QWidget *w) const
    {
        if (w == nullptr || !w->isVisible())
            return false;
        const std::optional<QRect> x = pilote->X().Place(w->winId());
        return x && *x == QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }

    // The main window mapped and placed by the window manager and given
    // the focus.
    bool fenetreServie()
    {
        const bool ok = pilote->Attendre([&] { return f->isActiveWindow() && placee(f.get()); });
        EXPECT_TRUE(ok) << "the main window was not mapped, placed and given the focus";
        return ok;
    }

    // A command chosen in a menu of the menu bar with the mouse.
    bool menu(QMenu *m, QAction *a)
    {
        return pilote->Cliquer(pilote->Gui([&] {
            return f->menuBar()->mapToGlobal(f->menuBar()->actionGeometry(m->menuAction()).center());
        })) && pilote->Attendre([&] { return m->isVisible() && m->isActiveWindow(); }) &&
               pilote->Cliquer(pilote->Gui([&] { return m->mapToGlobal(m->actionGeometry(a).center()); }));
    }

    // In the file dialog that opens: the name typed over the field's text,
    // the completer's list waited for, and Enter.
    bool nommerParEntree(const QString &nom)
    {
        const bool pret = pilote->Attendre([] {
            QLineEdit *e = champNomDialogue();
            return e != nullptr && e->window()->isActiveWindow() && e->hasFocus();
        });
        EXPECT_TRUE(pret) << "the file dialog did not come with the focus in its name";
        if (!pret || !pilote->Touches({QStringLiteral("ctrl+a")}) || !pilote->Taper(nom))
            return false;
        const bool liste = pilote->Attendre([&] {
            QLineEdit *e = champNomDialogue();
            return e != nullptr && e->text() == nom && e->completer() != nullptr &&
                   e->completer()->popup()->isVisible();
        });
        EXPECT_TRUE(liste) << "the completer's list did not show";
        return liste && pilote->Touches({QStringLiteral("Return")});
    }

    // The box that asks is answered with one of its buttons, clicked once
    // the window manager has placed it and given it the focus, and the
    // program knows where: a box just shown still moves, and the click went
    // beside the button.
    bool repondre(QMessageBox::StandardButton bouton)
    {
        const bool prete =
            pilote->Attendre([&] { return boite() != nullptr && boite()->isActiveWindow() && placee(boite()); });
        EXPECT_TRUE(prete) << "the box did not take the focus";
        return prete && pilote->Cliquer(pilote->Gui([&] {
            QMessageBox *b = boite();
            return b != nullptr && b->button(bouton) != nullptr ? milieu(b->button(bouton)) : QPoint(-1, -1);
        }));
    }

    // A tab of the strip clicked; the calculation's yoke displayed.
    bool cliquerOnglet(int ix)
    {
        return pilote->Cliquer(pilote->Gui([&] { return ongletEcran(ix); })) && pilote->Attendre([&] {
            const QList<TObjTab *> sel = f->TC->ObjTabsSel();
            return sel.size() == 1 && sel.first() == f->TC->ObjetTab(ix) && FTalmir->GEdMasseJoug->isVisible() &&
                   !texte(FTalmir->GEdMasseJoug).isEmpty();
        });
    }

    // The yoke's field clicked and its text typed over.
    bool taperMasse(const QString &valeur)
    {
        return pilote->Cliquer(pilote->Gui([&] { return milieu(FTalmir->GEdMasseJoug); })) &&
               pilote->Attendre([&] { return f->focusWidget() == FTalmir->GEdMasseJoug; }) &&
               pilote->Touches({QStringLiteral("ctrl+a")}) && pilote->Taper(valeur) &&
               pilote->Attendre([&] { return texte(FTalmir->GEdMasseJoug) == valeur; });
    }

    QTemporaryDir reglages;
    std::unique_ptr<TFBaseM2> f;
    std::optional<Pilote> pilote;
};
