// The main window's menus and commands, the document manager's dialogs, and
// the two calculation operations (Calcul over every calculation, and the
// selected ones with validation when the application asks).
#include "framework/fenetre/fbasem2.h"

#include "framework/dialogues/dialoguesfichier.h"
#include "framework/dialogues/fenetreaide.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/dialogues/revision.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/ecran/application.h"
#include "framework/ecran/messages.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"

#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QAction>

void TFBaseM2::relierCommandes()
{
    connect(Menus.AcFichNv, &QAction::triggered, this, [this] { AcFichNvExecute(); });
    connect(Menus.AcFichOuv, &QAction::triggered, this, [this] { AcFichOuvExecute(); });
    connect(Menus.AcFichEnr, &QAction::triggered, this, [this] { AcFichEnrExecute(); });
    connect(Menus.AcFichEnrSous, &QAction::triggered, this, [this] { AcFichEnrSousExecute(); });
    connect(Menus.AcFichFerm, &QAction::triggered, this, [this] { AcFichFermExecute(); });
    connect(Menus.MiQuitter, &QAction::triggered, this, [this] { MiQuitterClick(); });
    connect(Menus.MIproprietes, &QAction::triggered, this, [this] { MIproprietesClick(); });
    connect(Menus.MiCalcul, &QAction::triggered, this, [this] { MiCalculClick(); });
    connect(Menus.MIoptions, &QAction::triggered, this, [this] { MIoptionsClick(); });
    connect(Menus.MiIndexAide, &QAction::triggered, this, [this] { MiIndexAideClick(); });
    connect(Menus.MiAbout, &QAction::triggered, this, [this] { MiAboutClick(); });

    // The manager's dialogs and questions: Qt's own dialogs with French
    // texts; the questions centred on the screen unless asked at the mouse.
    DF->DialogueOuvrir = [this](const TDemandeFichier &d) {
        QString chemin;
        return ::DialogueOuvrir(this, d.Titre, d.Dossier, d.Filtre, d.ExtensionDefaut, chemin) ? chemin : QString();
    };
    DF->DialogueEnregistrer = [this](const TDemandeFichier &d, QString &choisi, int &indexFiltre) {
        return ::DialogueEnregistrer(this, d.Titre, d.Dossier, d.NomFichier, d.Filtre, d.ExtensionDefaut, choisi,
                                     indexFiltre);
    };
    DF->QuestionOuiNon = [](const QString &question, bool aLaSouris) {
        if (aLaSouris)
            return Confirmer(question);
        return QuestionCentree(question, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    DF->QuestionOuiNonAnnuler = [](const QString &question) {
        switch (QuestionCentree(question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes:
            return TReponse::Oui;
        case QMessageBox::No:
            return TReponse::Non;
        default:
            return TReponse::Annuler;
        }
    };
}

void TFBaseM2::AcFichNvExecute()
{
    DF->Nouveau();
}

void TFBaseM2::AcFichOuvExecute()
{
    DF->Ouvrir(QString());
}

void TFBaseM2::AcFichEnrExecute()
{
    DF->Enregistrer();
}

void TFBaseM2::AcFichEnrSousExecute()
{
    DF->EnregistrerSous();
}

void TFBaseM2::AcFichFermExecute()
{
    DF->Fermer(true);
}

void TFBaseM2::MiQuitterClick()
{
    close();
}

void TFBaseM2::MIproprietesClick()
{
    if (!FichPb)
        return;
    EditerProprietes(FichPb->FH, QString(), this);
    MajEtat(); // the header counts in the document's modified state
}

void TFBaseM2::MIoptionsClick()
{
    if (HooksAppli.AppliOptions)
        HooksAppli.AppliOptions();
}

void TFBaseM2::MiIndexAideClick()
{
    AfficherIndexAide();
}

void TFBaseM2::MiAboutClick()
{
    if (TFinfoRev *r = FinfoRev())
        r->executer();
}

// ---- Calculations -----------------------------------------------------------

void TFBaseM2::MiCalculClick()
{
    // Every calculation of the document, whatever the selection, without
    // validation; then the selected tabs are shown again. What is being
    // typed counts, and the display must not wipe it: it is recorded first,
    // and a text that does not read stops here.
    if (!EnregistrerTousChangements())
        return;
    if (FichPb)
        CalculerLesResultats(true, false);
    DC->Afficher();
}

void TFBaseM2::CalculerLesResultats(bool tout, bool avecValidation)
{
    if (!FichPb)
        return;
    QStringList echecs;
    for (int i = 1; i < TC->TabsCount(); ++i) {
        if (!tout && !TC->Selection(i))
            continue;
        auto *c = dynamic_cast<TCalcul *>(TC->ObjetTab(i));
        if (!c)
            continue;
        // One calculation that fails stops none of the others: it is marked
        // (its tab turns red) and the failures are told once at the end.
        try {
            c->Calculer(avecValidation);
        } catch (...) {
            c->DAP().SetResultatCalcul(-1);
            echecs << QStringLiteral("« ") + c->nomtab + QStringLiteral(" » : ") +
                          TexteException(std::current_exception());
        }
    }
    TC->update();
    if (!echecs.isEmpty())
        MessageCentre((echecs.size() == 1 ? QStringLiteral("ce calcul n'a pu être fait :")
                                          : QStringLiteral("ces calculs n'ont pu être faits :")) +
                      CRLF + echecs.join(CRLF));
}

bool TFBaseM2::ValiderLesDonnees()
{
    if (!FichPb || m_panneau == Panneau::Memo || TC->TabsCount() < 2)
        return true;
    for (int i = 1; i < TC->TabsCount(); ++i)
        if (TC->Selection(i))
            if (auto *c = dynamic_cast<TCalcul *>(TC->ObjetTab(i)); c && !c->ValiderDonnees())
                return false;
    return true;
}

void TFBaseM2::MajCalculs()
{
    if (!FichPb)
        return;
    // The document's calculations are the tabs themselves; only the
    // selection is kept here, without the memo page.
    FichPb->CalculsSel.clear();
    for (TObjTab *o : TC->ExclurePG(TC->ObjTabsSel()))
        if (auto *c = dynamic_cast<TCalcul *>(o))
            FichPb->CalculsSel << c;
}
