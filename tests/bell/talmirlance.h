#pragma once
// The whole program started as main starts it (off screen), with the gestures
// the tests of what the user types need: documents of bell calculations
// written beforehand, tabs clicked with the mouse, text typed into a field
// without leaving it, the tool bar's buttons, and a saved file read back.
#include "bell/demarrage.h"
#include "bell/donneesappli.h"
#include "bell/talmir.h"
#include "framework/documents/fichpb.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetrelancee.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/positiononglet.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

class TalmirLance : public FenetreLancee
{
protected:
    using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

    void demarrer(const QStringList &parametres = {}) { montrer(DemarrerTalmir(parametres)); }

    // A document of bell calculations, each a tab name and its data; its
    // memo as given.
    QString document(const QString &nom, const QList<QPair<QString, TData>> &calculs, const QString &memo = {})
    {
        EnregistrerFabriqueDonnees([] { return std::make_unique<DonneesCloche>(); });
        TFichPb doc;
        doc.MemoFich = memo;
        for (const auto &[onglet, data] : calculs) {
            auto c = std::make_unique<TCalcul>();
            c->nomtab = onglet;
            TDonneesAppli &da = DA(c.get());
            da.Repere = onglet;
            da.Data = data;
            doc.AddCalcul(std::move(c));
        }
        const QString c = chemin(nom);
        doc.Ecrire(c);
        return c;
    }

    // A saved document read back; null when it does not read.
    static std::unique_ptr<TFichPb> relire(const QString &chemin)
    {
        auto doc = std::make_unique<TFichPb>();
        bool ok = false, modif = false;
        doc->Lire(chemin, ok, modif);
        return ok ? std::move(doc) : nullptr;
    }

    static TCalcul *Calcul(int onglet) { return dynamic_cast<TCalcul *>(FBaseM2->TC->ObjetTab(onglet)); }
    static TDonneesAppli &DA(TCalcul *c) { return static_cast<DonneesCloche &>(c->DAP()).Donnees(); }

    // A click on a tab of the strip, as the mouse gives it.
    void cliquerOnglet(int ix)
    {
        QTest::mouseClick(f->TC, Qt::LeftButton, {}, MilieuOnglet(*f->TC, ix));
        attendre();
    }

    // Text typed over a field's text, the field not left.
    static void taper(QWidget *champ, const QString &texte)
    {
        champ->setFocus();
        QApplication::processEvents();
        if (auto *e = qobject_cast<QLineEdit *>(champ))
            e->selectAll();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(champ))
            m->selectAll();
        QTest::keyClicks(champ, texte);
    }

    // Leaves a one-line field as the user does with the Tab key.
    static void quitter(QWidget *champ)
    {
        QTest::keyClick(champ, Qt::Key_Tab);
        attendre();
    }

    // A tab of the strip chosen as the strip's own selection does (the
    // modifiers for a range or a set of tabs).
    void selectionner(int ix, Qt::KeyboardModifiers touches = Qt::NoModifier)
    {
        f->TC->SelectTab(ix, touches);
        attendre();
    }

    // A page of the bell form (data, drawing, results) clicked in its bar.
    static void allerPage(int page)
    {
        QTabBar *barre = FTalmir->PC->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(page).center());
        attendre();
    }

    QToolButton *boutonOutil(QAction *a) const { return qobject_cast<QToolButton *>(f->TBrEdit->widgetForAction(a)); }
};
