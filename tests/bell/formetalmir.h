#pragma once
// The bell form on a data-binding panel of its own, in a window that stands
// for the main window: the panel's objects are the selected calculations of a
// fake tab strip, leaving the data page validates and computes the selected
// ones (as the main window does), the generator's dialog answers from a list,
// and the messages the user would see are collected.
#include "bell/donneesappli.h"
#include "bell/talmir.h"
#include "framework/documents/fichpb.h"
#include "framework/gestesforme.h"
#include "framework/imagetest.h"
#include "framework/impression.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "utility/exception.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using DonneesCloche = TDonneesAdaptees<TDonneesAppli>;

class OngletsCloche : public ISelectionOnglets
{
public:
    QList<TObjTab *> sel;
    QList<TObjTab *> ObjTabsSel() const override { return sel; }
    void SetObjSel(const QList<TObjTab *> &objets) override { sel = objets; }
    void AppliquerUROnglets(int, const QString &) override {}
};

class FormeTalmir : public ::testing::Test, protected GestesForme
{
protected:
    QWidget fenetre;
    TDataControl *DC = nullptr;
    TFTalmir *F = nullptr;
    QLineEdit *autre = nullptr;
    OngletsCloche onglets;
    std::vector<std::unique_ptr<TCalcul>> calculs;
    QStringList messages;
    QStringList reponsesGenerateur;  // answers in turn; "!" cancels
    QStringList dialoguesGenerateur; // what each dialog showed
    int quitterDonnees = 0;

    void SetUp() override
    {
        auto *disposition = new QVBoxLayout(&fenetre);
        DC = new TDataControl(&fenetre);
        DC->setObjectName(QStringLiteral("DC"));
        DC->setFixedSize(86, 25);
        F = new TFTalmir(&fenetre);
        autre = new QLineEdit(&fenetre);
        disposition->addWidget(DC);
        disposition->addWidget(F, 1);
        disposition->addWidget(autre);
        F->SetDataControl(DC);
        DC->SetTabControl(&onglets);
        DC->OnAfficher = [](TObjetVivant *p) {
            if (auto *c = dynamic_cast<TCalcul *>(p))
                c->AfficherDonnees();
        };
        DC->OnLireFiche = [](TObjetVivant *p) {
            if (auto *c = dynamic_cast<TCalcul *>(p))
                c->LireFiche();
        };
        F->OnQuitterDonnees = [this] {
            ++quitterDonnees;
            // As the main window: a calculation that raises is marked refused
            // and its failure told.
            for (TObjTab *o : onglets.sel)
                if (auto *c = dynamic_cast<TCalcul *>(o)) {
                    try {
                        c->Calculer(true);
                    } catch (const Exception &e) {
                        c->DAP().SetResultatCalcul(-1);
                        messages << e.Message();
                    }
                }
        };
        F->OnSaisirGeneration = [this](QString &r) {
            dialoguesGenerateur << r;
            const QString reponse = reponsesGenerateur.value(dialoguesGenerateur.size() - 1, QStringLiteral("!"));
            if (reponse == QStringLiteral("!"))
                return false;
            r = reponse;
            return true;
        };
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
        fenetre.resize(800, 640);
        fenetre.show();
        fenetre.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fenetre));
    }

    void TearDown() override
    {
        DefinirAfficheurMessage({});
        onglets.sel.clear();
        calculs.clear();
    }

    TCalcul *Calcul(const QString &repere, const TData &d = TData{})
    {
        calculs.push_back(std::make_unique<TCalcul>(std::make_unique<DonneesCloche>()));
        TCalcul *c = calculs.back().get();
        TDonneesAppli &da = DA(c);
        da.Repere = repere;
        da.Data = d;
        if (d.MasseVolAlliage == 0.0)
            da.Data.MasseVolAlliage = 8600.0;
        da.CalCRC();
        da.ClearModified();
        return c;
    }

    static TDonneesAppli &DA(TCalcul *c) { return static_cast<DonneesCloche &>(c->DAP()).Donnees(); }

    void Selectionner(const QList<TCalcul *> &sel)
    {
        onglets.sel.clear();
        for (TCalcul *c : sel)
            onglets.sel << c;
        DC->Afficher();
        Attendre();
    }

    // Moves the focus out of the form: the panel records the change.
    void Quitter()
    {
        autre->setFocus();
        Attendre();
    }

    // Clicks the tab of a page, as the user does.
    void AllerPage(int page)
    {
        QTabBar *barre = F->PC->tabBar();
        QTest::mouseClick(barre, Qt::LeftButton, {}, barre->tabRect(page).center());
        Attendre();
    }

    static void Capturer(QWidget *w, const char *nom) { SauverImage(w, QString::fromLatin1(nom)); }
};
