// The main window's document events: the document manager creates, reads,
// writes and closes the open document through them, and the data-binding
// panel displays and reads back the selected tabs.
#include "framework/fenetre/fbasem2.h"

#include "framework/dialogues/aide.h"
#include "framework/dialogues/proprietesfichier.h"
#include "framework/dialogues/revision.h"
#include "framework/documents/docfich.h"
#include "framework/documents/fichpb.h"
#include "framework/ecran/application.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/onglets/dctabcontrol.h"
#include "framework/saisie/datacontrol.h"
#include "framework/saisie/dcmemo.h"

#include "utility/crc.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

// What the revision box tells of the program's history.
const QString NotesDeRevision =
    QStringLiteral("Calcul des efforts d'une cloche en volée sur son axe.\r\n"
                   "\r\n"
                   "Documents au format 5_1 : un mémo et autant de calculs que d'onglets.\r\n"
                   "Les anciens formats (0 à 4) sont lus ; seul le format 5 est écrit.\r\n"
                   "Un calcul illisible est gardé tel quel et réécrit inchangé.\r\n"
                   "La valeur en cours de saisie est enregistrée avec le document.");

// After a save that put "?" in place of characters the file cannot hold:
// the window shows the document as the file now holds it.
void montrerTextesEcrits(TdcTabControl &tc, TDataControl &dc, TFichPb &doc)
{
    // The tabs take their calculations' new names; their text is the
    // reference of the document's CRC, which, saved, matches the file.
    for (int i = 1; i < tc.TabsCount(); ++i)
        if (TObjTab *o = tc.ObjetTab(i); o && tc.Tabs(i) != o->nomtab)
            tc.SetTabs(i, o->nomtab);
    tc.update();
    doc.MajCRCTabs();
    doc.pbCRCdsk = doc.pbCRC;
    // The memo or the form shows its objects again, as they now stand: left
    // as typed, they would be read back into the document at the next move.
    dc.AfficherMaintenant();
}

} // namespace

void TFBaseM2::definirDocument(std::unique_ptr<TFichPb> document)
{
    // The global follows the window's own: nobody keeps a freed document.
    FichPb = nullptr;
    m_fichPb = std::move(document);
    FichPb = m_fichPb.get();
}

void TFBaseM2::DFDebutAppli()
{
    CreerFinfoRev(this);
    if (TFinfoRev *r = FinfoRev()) {
        r->setWindowTitle(QStringLiteral("Talmir"));
        r->Init(0, QStringLiteral("%1_%2").arg(TFichPb::VersionBase).arg(TFichPb::VersionAppli));
        r->DefinirTexte(NotesDeRevision);
    }
    CreerFPropEdit(this);
    // The help pages beside the executable, as the manager named them.
    if (!DF->FichierAide().isEmpty())
        DefinirFichierAide(DF->FichierAide());
    if (HooksAppli.AppliDebut)
        HooksAppli.AppliDebut(PnData, DC);
    // The smallest window still shows either page whole: the pages' room
    // is at least the larger of their minimum sizes, and the window's own
    // minimum follows from its layout.
    const QSize data = PnData->minimumSizeHint().expandedTo(PnData->minimumSize());
    const QSize memo = PnPG->minimumSizeHint().expandedTo(PnPG->minimumSize());
    PnPgs->setMinimumSize(data.expandedTo(memo));
    if (TFinfoRev *r = FinfoRev())
        r->InitialShow();
}

void TFBaseM2::DFInit()
{
    // The document goes, then its calculations with the tabs (and those kept
    // for undo, and the tabs' clipboard), then the panel's records of them.
    definirDocument(nullptr);
    TC->Init();
    TC->update();
    if (QWidget *f = QApplication::focusWidget(); f && f->window() == this)
        f->clearFocus();
    DC->Init();
    // Emptied as the first object of a fresh pass: the closed memo's text
    // stays nowhere.
    MemoFich->AfficherValeur(QString());
    if (OnInit)
        OnInit();
    AfficherPanneau(Panneau::Aucun);
    MajEtat();
}

void TFBaseM2::DFNouveau(TEvtNouveau &e)
{
    e.ok = false;
    try {
        auto document = std::make_unique<TFichPb>(TC);
        TC->Init();
        if (!e.PathModele.isEmpty()) {
            // A template brings its memo, its header and its calculations
            // (into the tabs, as an open does); the new document is not the
            // template's file.
            bool lu = false, modif = false;
            QString raison;
            document->Lire(e.PathModele, lu, modif, &raison);
            if (!lu)
                MessageCentre(raison);
        }
        document->pathF = e.PF;
        document->HF = e.HF;
        document->MajCRCTabs();
        document->pbCRCdsk = document->pbCRC;
        document->DU.ClearActions();
        definirDocument(std::move(document));
        e.DU = &FichPb->DU;
        e.HF->Empreinte = [] {
            return FichPb ? CalCRCChaine(FichPb->FH.TexteEntrees() + FichPb->SaveToString(false)) : 0u;
        };
        e.ok = true;
        TC->SetSelection(0, true);
        AfficherPanneau(Panneau::Memo);
        DC->Afficher();
        MajCalculs();
        MajEtat();
        MemoFich->setFocus();
        if (HooksAppli.AppliApresOuverture)
            HooksAppli.AppliApresOuverture();
    } catch (...) {
        // A half-made document is dropped, and the user learns why.
        definirDocument(nullptr);
        TC->Init();
        e.ok = false;
        MessageCentre(TexteException(std::current_exception()));
    }
}

void TFBaseM2::DFLire(TEvtLecEcr &e)
{
    e.ok = false;
    try {
        definirDocument(std::make_unique<TFichPb>(TC));
        FichPb->HF = e.HF;
        e.DU = &FichPb->DU;
        bool lu = false, modif = false;
        QString raison;
        // The calculations go straight into the tabs as they are read.
        FichPb->Lire(e.PF, lu, modif, &raison);
        if (!lu) {
            // Nothing is opened; the manager shows the reason.
            definirDocument(nullptr);
            TC->Init();
            e.Message = raison;
        } else {
            e.HF->Empreinte = [] {
                return FichPb ? CalCRCChaine(FichPb->FH.TexteEntrees() + FichPb->SaveToString(false)) : 0u;
            };
            TC->SetSelection(0, true);
            TC->ChangeSel();
            e.modif = modif;
            e.ok = true;
        }
    } catch (...) {
        definirDocument(nullptr);
        TC->Init();
        e.ok = false;
        e.Message = TexteException(std::current_exception());
    }
    MajTitre();
    if (FichPb)
        FichPb->MajCRCTabs(); // the tabs as read: the reference for changes
    DC->Clear();
    TC->RendreVisible(0);
    if (FichPb) {
        if (HooksAppli.AppliApresOuverture)
            HooksAppli.AppliApresOuverture();
        montrerAvertissements();
    }
    MajEtat();
}

void TFBaseM2::montrerAvertissements()
{
    if (!FichPb)
        return;
    // The net's sentence first: a long message is shortened from its end,
    // and the lines at risk and the kept file's name must be read.
    QStringList avertissements = FichPb->Avertissements();
    if (const QString filet = FichPb->Filet().Avertissement(); !filet.isEmpty())
        avertissements.prepend(filet);
    if (!avertissements.isEmpty())
        MessageCentre(FichPb->pathF + QStringLiteral(" :") + CRLF + avertissements.join(CRLF));
}

void TFBaseM2::DFEcrire(TEvtLecEcr &e)
{
    e.ok = false;
    if (!FichPb) {
        e.Message = QStringLiteral("aucun document à enregistrer");
        return;
    }
    const bool copie = e.mode == ModeCopieAuto;
    // The value being typed goes with the document, whatever command asked
    // for the save (menu, shortcut, tool bar). Not for the automatic copy,
    // which must never record an edit under the user's hands.
    if (!copie && !EnregistrerTousChangements())
        return; // a text that does not read: the user was told, nothing is written
    if (HooksAppli.AppliAvantEcriture)
        HooksAppli.AppliAvantEcriture();
    // Characters the file cannot hold are asked about as the other save
    // questions are, centred on the screen. Accepted, they change the
    // document's texts, which the window then shows as the file holds them.
    bool textesChanges = false;
    FichPb->OnConfirmer = [this, &textesChanges](const QString &question) {
        textesChanges = DF->QuestionOuiNon && DF->QuestionOuiNon(question, false);
        return textesChanges;
    };
    const struct Oubli
    {
        TFichPb *doc;
        ~Oubli() { doc->OnConfirmer = nullptr; }
    } oubli{FichPb};
    try {
        // A save under the same name makes the previous file the backup
        // once the new content is complete, all or nothing.
        if (!FichPb->Ecrire(e.PF, copie, e.FichierBak, &e.Avertissement))
            return; // refused by the user's answer: nothing to show
        // The records name the state that was saved: a save closes them.
        // An automatic copy leaves the user's undo steps alone.
        if (!copie)
            DC->Clear();
        e.ok = true;
    } catch (...) {
        // The manager shows the reason; the document stays modified.
        e.Message = TexteException(std::current_exception());
        return;
    }
    if (e.mode == ModeEcritureNouveauNom)
        FichPb->pathF = e.PF;
    if (textesChanges)
        montrerTextesEcrits(*TC, *DC, *FichPb);
    MajEtat();
}

void TFBaseM2::DFMaj()
{
    MajEtat();
}

void TFBaseM2::DCDataChanged()
{
    MajEtat();
}

void TFBaseM2::DCAfficher(TObjetVivant *pdata)
{
    if (!FichPb)
        return;
    if (pdata == nullptr) {
        AfficherPanneau(Panneau::Aucun);
    } else if (pdata == TC->ObjetPG()) {
        AfficherPanneau(Panneau::Memo);
        MemoFich->AfficherValeur(FichPb->MemoFich);
    } else if (auto *c = dynamic_cast<TCalcul *>(pdata)) {
        AfficherPanneau(Panneau::Donnees);
        c->AfficherDonnees();
    }
}

void TFBaseM2::DCLireFiche(TObjetVivant *pdata)
{
    if (!FichPb || pdata == nullptr)
        return;
    if (pdata == TC->ObjetPG()) {
        MemoFich->LireValeur(FichPb->MemoFich);
        FichPb->CalCRC();
    } else if (auto *c = dynamic_cast<TCalcul *>(pdata)) {
        c->LireFiche();
    }
}
