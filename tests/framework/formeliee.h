#pragma once
// A form with bound controls on a data-binding panel, for the tests of the
// panel, the relays and undo: a mark (text edit), a mass (real edit, "%.3f"),
// a profile (memo), and a plain field to move the focus to. Its objects are
// the selected ones of a fake tab strip; the messages the user would see are
// collected instead of shown.
#include "framework/documents/objtab.h"
#include "framework/impression.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcgenedit.h"
#include "framework/saisie/dcmemo.h"
#include "framework/saisie/relais.h"
#include "gestesforme.h"

#include "utility/systeme.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

struct ObjetTest : TObjTab
{
    QString repere;
    double masse = 0.0;
    QString profil;
    bool sansRepere = false; // its display and read handlers leave the mark alone
};

// What the panel asks of the data tab strip, with the calls kept.
class FauxOnglets : public ISelectionOnglets
{
public:
    IPanneauUndo *panneau = nullptr;
    QList<TObjTab *> sel;
    int nbSelections = 0;
    QList<QPair<int, QString>> appliques;

    QList<TObjTab *> ObjTabsSel() const override { return sel; }
    void SetObjSel(const QList<TObjTab *> &objets) override
    {
        sel = objets;
        ++nbSelections;
    }
    void AppliquerUROnglets(int mode, const QString &urData) override
    {
        appliques << qMakePair(mode, urData);
        panneau->EmpilerInverseOnglets(mode, QStringLiteral("inverse"), urData + QStringLiteral("'"));
    }
};

class FormeLiee : public ::testing::Test, protected GestesForme
{
protected:
    QWidget forme;
    TDataControl *DC = nullptr;
    TdcGenEdit *GEdRepere = nullptr;
    TdcGenEdit *GEdMasse = nullptr;
    TdcMemo *MmProfil = nullptr;
    QLineEdit *autre = nullptr;
    FauxOnglets onglets;
    std::vector<std::unique_ptr<ObjetTest>> objets;
    QStringList messages;
    int affichages = 0;  // calls of the display handler
    int changements = 0; // OnDataChanged

    void SetUp() override
    {
        auto *disposition = new QVBoxLayout(&forme);
        DC = new TDataControl(&forme);
        DC->setObjectName(QStringLiteral("DC"));
        DC->setFixedSize(86, 25);
        GEdRepere = new TdcGenEdit(&forme);
        GEdRepere->setObjectName(QStringLiteral("GEdRepere"));
        GEdRepere->SetURtext(QStringLiteral("Repère"));
        GEdRepere->SetGE_TypeVal(TTypeVal::_string);
        GEdMasse = new TdcGenEdit(&forme);
        GEdMasse->setObjectName(QStringLiteral("GEdMasse"));
        GEdMasse->SetURtext(QStringLiteral("Masse_joug"));
        GEdMasse->SetGE_TypeVal(TTypeVal::_double);
        GEdMasse->SetGE_ChnFrmt(QStringLiteral("%.3f"));
        MmProfil = new TdcMemo(&forme);
        MmProfil->setObjectName(QStringLiteral("MmProfil"));
        MmProfil->SetURtext(QStringLiteral("Edit.Joints"));
        autre = new QLineEdit(&forme);
        for (QWidget *w :
             {static_cast<QWidget *>(DC), static_cast<QWidget *>(GEdRepere), static_cast<QWidget *>(GEdMasse),
              static_cast<QWidget *>(MmProfil), static_cast<QWidget *>(autre)})
            disposition->addWidget(w);
        GEdRepere->SetDataControl(DC);
        GEdMasse->SetDataControl(DC);
        MmProfil->SetDataControl(DC);
        onglets.panneau = DC;
        DC->SetTabControl(&onglets);
        DC->SetDC_listes(true);
        DC->OnAfficher = [this](TObjetVivant *p) {
            ++affichages;
            auto *o = dynamic_cast<ObjetTest *>(p);
            if (o == nullptr)
                return;
            if (!o->sansRepere)
                GEdRepere->AfficherValeurS(o->repere);
            GEdMasse->AfficherValeurD(o->masse);
            MmProfil->AfficherValeur(o->profil);
        };
        DC->OnLireFiche = [](TObjetVivant *p) {
            auto *o = dynamic_cast<ObjetTest *>(p);
            if (o == nullptr)
                return;
            LireObjet(*o);
        };
        DC->OnDataChanged = [this](TDataControl *) { ++changements; };
        courante() = this;
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
        forme.resize(300, 260);
        forme.show();
        forme.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&forme));
    }

    void TearDown() override
    {
        DefinirAfficheurMessage({});
        courante() = nullptr;
    }

    static FormeLiee *&courante()
    {
        static FormeLiee *f = nullptr;
        return f;
    }

    static void LireObjet(ObjetTest &o)
    {
        FormeLiee *f = courante();
        if (!o.sansRepere)
            f->GEdRepere->LireValeurS(o.repere);
        f->GEdMasse->LireValeurD(o.masse);
        f->MmProfil->LireValeur(o.profil);
    }

    ObjetTest *Objet(const QString &repere, double masse, const QString &profil = QString())
    {
        objets.push_back(std::make_unique<ObjetTest>());
        ObjetTest *o = objets.back().get();
        o->repere = repere;
        o->masse = masse;
        o->profil = profil;
        return o;
    }

    void Selectionner(const QList<ObjetTest *> &sel)
    {
        onglets.sel.clear();
        for (ObjetTest *o : sel)
            onglets.sel << o;
        DC->Afficher();
        Attendre();
    }

    // Moves the focus out of the fields: the panel records the change.
    void Quitter()
    {
        autre->setFocus();
        Attendre();
    }

    // The values of one control in a record, null when it is not there.
    static const TValeursRelais *ValeursDe(const EnregUR &e, const TdcBaseRelais *r)
    {
        for (const TValeursRelais &v : e.relais)
            if (v.relais == r->Identite())
                return &v;
        return nullptr;
    }
};
