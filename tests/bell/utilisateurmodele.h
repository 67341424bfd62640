#pragma once
// A user of the real window whose every gesture is mirrored in a plain model
// of the document (modeledocument.h), and the checks that the window and the
// files it saves agree with that model: the selected tab, the page shown, the
// texts of the form or of the memo, the undo and redo buttons, and every
// calculation and the memo in a saved file.
#include "modeledocument.h"
#include "talmirlance.h"

#include "bell/clocheexemple.h"
#include "bell/profilsdefaut.h"
#include "framework/saisie/datacontrol.h"

#include <QToolButton>

class UtilisateurModele : public TalmirLance
{
protected:
    // Three calculations, A, B and C, that differ in every input, and a memo.
    void ouvrirTroisCalculs()
    {
        TData a = ClocheExemple();
        TData b = a;
        b.ZAxeRot = 1.2;
        b.MasseJoug = 200;
        b.ZJoug = 1.3;
        b.MasseBattant = 55;
        b.MasseVolAlliage = 8700;
        b.AngleBalancementDeg = 70;
        b.GeomExtTxt = ProfilExtDefaut(1.2f, 0.9f);
        b.GeomIntTxt = ProfilIntDefaut(1.2f, 0.9f, 3);
        TData c = a;
        c.ZAxeRot = 0.75;
        c.MasseJoug = 90;
        c.ZJoug = 0.85;
        c.MasseBattant = 25;
        c.MasseVolAlliage = 8500;
        c.AngleBalancementDeg = 110;
        c.GeomExtTxt = ProfilExtDefaut(0.8f, 0.6f);
        c.GeomIntTxt = ProfilIntDefaut(0.8f, 0.6f, 5);
        cheminDoc = document(QStringLiteral("Trois.TLM"),
                             {{QStringLiteral("A"), a}, {QStringLiteral("B"), b}, {QStringLiteral("C"), c}},
                             QStringLiteral("mémo d'origine"));
        demarrer({cheminDoc});
        ASSERT_NE(FichPb, nullptr);
        modele.valeurs = {{FichPb->MemoFich}};
        for (const TData &d : {a, b, c}) {
            QStringList t;
            t << QString(); // the mark: the tab's name, below
            for (int champ = ModeleDocument::ZAxeRot; champ <= ModeleDocument::Angle; ++champ)
                t << edit(champ)->FormaterD(entree(d, champ));
            t << d.GeomExtTxt << d.GeomIntTxt;
            modele.valeurs << t;
        }
        for (int i = 1; i <= 3; ++i)
            modele.valeurs[i][ModeleDocument::Repere] = f->TC->Tabs(i);
        modele.enregistre = modele.valeurs;
        modele.selection = 0;
    }

    static double entree(const TData &d, int champ)
    {
        switch (champ) {
        case ModeleDocument::ZAxeRot:
            return d.ZAxeRot;
        case ModeleDocument::MasseJoug:
            return d.MasseJoug;
        case ModeleDocument::ZJoug:
            return d.ZJoug;
        case ModeleDocument::MasseBattant:
            return d.MasseBattant;
        case ModeleDocument::MasseVolAlliage:
            return d.MasseVolAlliage;
        default:
            return d.AngleBalancementDeg;
        }
    }

    // The control of a text of the model, on the page of the selected tab.
    QWidget *controle(int champ) const
    {
        if (modele.selection == 0)
            return f->MemoFich;
        switch (champ) {
        case ModeleDocument::Repere:
            return FTalmir->GEdRepere;
        case ModeleDocument::ProfilExt:
            return FTalmir->MmGeomExt;
        case ModeleDocument::ProfilInt:
            return FTalmir->MmGeomInt;
        default:
            return edit(champ);
        }
    }

    static TdcGenEdit *edit(int champ)
    {
        TdcGenEdit *const edits[] = {
            FTalmir->GEdRepere,       FTalmir->GEdZAxeRot,         FTalmir->GEdMasseJoug,          FTalmir->GEdZJoug,
            FTalmir->GEdMasseBattant, FTalmir->GEdMasseVolAlliage, FTalmir->GEdAngleBalancementDeg};
        return edits[champ];
    }

    static QString texteDe(QWidget *w)
    {
        if (auto *e = qobject_cast<TdcGenEdit *>(w))
            return e->ReadText();
        if (auto *m = qobject_cast<TdcMemo *>(w))
            return m->TexteMemo();
        return {};
    }

    // ---- Gestures, each mirrored in the model ------------------------------

    void cliquer(int onglet)
    {
        journal << QStringLiteral("onglet %1").arg(onglet);
        cliquerOnglet(onglet);
        modele.selectionner(onglet);
    }

    // Types over a text of the selected tab (the memo on tab 0) without
    // leaving it; CR LF in texte is typed as Enter.
    void saisir(int champ, const QString &texte)
    {
        journal << QStringLiteral("saisie %1 « %2 »").arg(champ).arg(texte);
        if (modele.selection == 0)
            champ = ModeleDocument::Memo;
        QWidget *w = controle(champ);
        if (QApplication::focusWidget() != w)
            modele.enregistrer(); // the focus leaves the field it was in
        const QStringList lignes = texte.split(QStringLiteral("\r\n"));
        taper(w, lignes.first());
        for (qsizetype i = 1; i < lignes.size(); ++i) {
            QTest::keyClick(w, Qt::Key_Return);
            QTest::keyClicks(w, lignes[i]);
        }
        modele.taper(modele.selection, champ, texte);
        attendre();
    }

    // Leaves the field being typed in: Tab or Enter in a one-line field, a
    // click in the mark's field from a profile. The memo of tab 0 has nowhere
    // to go.
    void quitterChamp(bool entree = false)
    {
        journal << (entree ? QStringLiteral("entrée") : QStringLiteral("quitter"));
        QWidget *w = QApplication::focusWidget();
        if (qobject_cast<QLineEdit *>(w)) {
            if (entree)
                QTest::keyClick(w, Qt::Key_Return);
            else
                quitter(w);
            modele.enregistrer();
        } else if (w != nullptr && w != f->MemoFich && qobject_cast<TdcMemo *>(w)) {
            QTest::mouseClick(FTalmir->GEdRepere, Qt::LeftButton);
            modele.enregistrer();
        }
        attendre();
    }

    void defaire()
    {
        journal << QStringLiteral("défaire");
        QToolButton *b = f->DC->Bouton(1);
        EXPECT_EQ(b->isEnabled(), modele.peutDefaire()) << contexte();
        if (!b->isEnabled())
            return;
        QTest::mouseClick(b, Qt::LeftButton);
        attendre();
        modele.annuler();
    }

    void refaire()
    {
        journal << QStringLiteral("refaire");
        QToolButton *b = f->DC->Bouton(3);
        EXPECT_EQ(b->isEnabled(), modele.peutRefaire()) << contexte();
        if (!b->isEnabled())
            return;
        QTest::mouseClick(b, Qt::LeftButton);
        attendre();
        modele.retablir();
    }

    // Save from the tool bar: the file holds the model, and nothing is left
    // to save or to undo. A disabled button must have nothing to save.
    void sauver()
    {
        journal << QStringLiteral("enregistrer");
        QToolButton *b = boutonOutil(f->Menus.AcFichEnr);
        if (!b->isEnabled()) {
            EXPECT_FALSE(modele.aEnregistrer()) << "Enregistrer inactif" << contexte();
            return;
        }
        QTest::mouseClick(b, Qt::LeftButton);
        attendre();
        modele.sauver();
        verifierFichier();
        EXPECT_FALSE(f->Menus.AcFichEnr->isEnabled()) << contexte();
        EXPECT_FALSE(f->DC->Bouton(1)->isEnabled()) << contexte();
        EXPECT_FALSE(f->DC->Bouton(3)->isEnabled()) << contexte();
    }

    void calculer()
    {
        journal << QStringLiteral("calcul");
        f->Menus.MiCalcul->trigger();
        attendre();
        modele.enregistrer();
    }

    // ---- Checks -------------------------------------------------------------

    std::string contexte() const
    {
        return QStringLiteral("\naprès : %1")
            .arg(journal.mid(std::max<qsizetype>(0, journal.size() - 12)).join(QStringLiteral(" / ")))
            .toStdString();
    }

    // The window shows the selected tab, and its texts are the model's; Undo
    // and Redo are enabled exactly when there is a step to take, Save
    // whenever there is something to save.
    void verifier()
    {
        EXPECT_EQ(f->DC->Bouton(1)->isEnabled(), modele.peutDefaire()) << "Défaire" << contexte();
        EXPECT_EQ(f->DC->Bouton(3)->isEnabled(), modele.peutRefaire()) << "Refaire" << contexte();
        if (modele.aEnregistrer()) {
            EXPECT_TRUE(f->Menus.AcFichEnr->isEnabled()) << "Enregistrer" << contexte();
        }
        for (int i = 0; i < f->TC->TabsCount(); ++i)
            EXPECT_EQ(f->TC->Selection(i), i == modele.selection) << "onglet " << i << contexte();
        if (modele.selection == 0) {
            EXPECT_EQ(f->PanneauAffiche(), Panneau::Memo) << contexte();
            EXPECT_EQ(f->MemoFich->TexteMemo().toStdString(), modele.valeurs[0][ModeleDocument::Memo].toStdString())
                << contexte();
            return;
        }
        EXPECT_EQ(f->PanneauAffiche(), Panneau::Donnees) << contexte();
        for (int champ = 0; champ < ModeleDocument::NbChamps; ++champ)
            EXPECT_EQ(texteDe(controle(champ)).toStdString(), modele.valeurs[modele.selection][champ].toStdString())
                << "calcul " << modele.selection << ", champ " << champ << contexte();
    }

    // The saved file holds the model's texts, calculation by calculation.
    void verifierFichier()
    {
        const std::unique_ptr<TFichPb> doc = relire(cheminDoc);
        ASSERT_NE(doc, nullptr) << contexte();
        EXPECT_EQ(doc->MemoFich.toStdString(), modele.enregistre[0][ModeleDocument::Memo].toStdString()) << contexte();
        ASSERT_EQ(doc->Calculs().NbCalculs(), modele.enregistre.size() - 1);
        for (int i = 1; i < modele.enregistre.size(); ++i) {
            const QStringList &t = modele.enregistre[i];
            TDonneesAppli &da = DA(doc->Calculs().Calcul(i - 1));
            EXPECT_EQ(da.Repere.toStdString(), t[ModeleDocument::Repere].toStdString()) << "calcul " << i << contexte();
            for (int champ = ModeleDocument::ZAxeRot; champ <= ModeleDocument::Angle; ++champ)
                EXPECT_EQ(edit(champ)->FormaterD(entree(da.Data, champ)).toStdString(), t[champ].toStdString())
                    << "calcul " << i << ", champ " << champ << contexte();
            EXPECT_EQ(da.Data.GeomExtTxt.toStdString(), t[ModeleDocument::ProfilExt].toStdString())
                << "calcul " << i << contexte();
            EXPECT_EQ(da.Data.GeomIntTxt.toStdString(), t[ModeleDocument::ProfilInt].toStdString())
                << "calcul " << i << contexte();
        }
    }

    ModeleDocument modele;
    QString cheminDoc;
    QStringList journal;
};
