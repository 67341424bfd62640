/*
 * Runs the single active document, held in m_ficActif, through new, open, save, save as and close.
 * Reading and writing are delegated to the OnLire and OnEcrire callbacks. Each public command is
 * ignored while another one runs: Occupation counts m_occupe for the length of the command. The
 * command then passes commandePossible before the private worker runs. A document's access lock is
 * taken when it is opened or saved under a new name, recorded in FCheminVerrou, and released on
 * close or on failure. After each load or save, noterContenu records the content as the reference
 * for automatic copies. Each command ends with maj, which fires OnMaj.
 */
#include "docfich.h"

#include "framework/documents/lignecommande.h"
#include "framework/documents/nomsdocument.h"
#include "utility/exception.h"
#include "utility/lecteurs.h"
#include "utility/listechamps.h"
#include "utility/systeme.h"
#include "utility/verrou.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <exception>

namespace {

bool EstFichier(const QString &chemin)
{
    return QFileInfo(chemin).isFile();
}

QString DossierDe(const QString &chemin)
{
    return QFileInfo(chemin).absolutePath();
}

} // namespace

// ---------------------------------------------------------------- TCtrlFic

bool TCtrlFic::Modified()
{
    // An attached tracker takes precedence; OnCheckModified is asked only when the flag is used
    // instead.
    if (FCompDoUndo)
        return FCompDoUndo->Modified();
    if (OnCheckModified)
        OnCheckModified();
    return FModified;
}

void TCtrlFic::SetModified(bool modifie)
{
    if (FCompDoUndo)
        FCompDoUndo->SetModified(modifie);
    else
        FModified = modifie;
}

// ---------------------------------------------------------------- TDocFich

TDocFich::TDocFich(QObject *proprietaire) : QObject(proprietaire)
{
    // The default folder for copies of untitled and read-only documents; callers may replace it
    // before any copy is written.
    DossierCopies = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    m_ralenti.setSingleShot(true);
    m_ralenti.setInterval(0); // runs once the pending events are handled: the idle moment
    // The interval timer only notes a tick; the copy itself waits for m_ralenti, so it is written
    // once pending events are handled.
    connect(&m_timer, &QTimer::timeout, this, [this] { topSvg(); });
    connect(&m_ralenti, &QTimer::timeout, this, [this] { etapeRalenti(); });
}

TDocFich::~TDocFich()
{
    m_timer.stop();
    m_ralenti.stop();
    // Releases the lock of a document still open at destruction, since fermerDocActif never ran
    // for it.
    if (m_ficActif)
        libererVerrou(*m_ficActif);
    lacherCopies();
}

QString TDocFich::texteException(const std::exception &e)
{
    // The framework's Exception carries its own message; any other exception's what() is decoded
    // as local 8-bit text.
    if (const auto *ex = dynamic_cast<const Exception *>(&e))
        return ex->Message();
    return QString::fromLocal8Bit(e.what());
}

void TDocFich::maj()
{
    if (OnMaj)
        OnMaj();
}

void TDocFich::message(const QString &texte)
{
    if (AfficherMessage)
        AfficherMessage(texte);
    else
        MessageCentre(texte);
}

bool TDocFich::ouiNon(const QString &question, bool aLaSouris)
{
    // With no callback the answer is No.
    return QuestionOuiNon && QuestionOuiNon(question, aLaSouris);
}

int TDocFich::modeVerrou() const
{
    // vfNomPC gives 1 and every other setting gives 2. Callers reach this only when locking is on,
    // so 2 stands for vfNomUtil.
    return VerrouillerAcces == vfNomPC ? 1 : 2;
}

void TDocFich::libererVerrou(TCtrlFic &hf)
{
    // Clearing the path makes a second call a no-op, so close and destruction can both call it.
    if (hf.FCheminVerrou.isEmpty())
        return;
    DeverrouillerAccesAuFichier(hf.FCheminVerrou);
    hf.FCheminVerrou.clear();
}

// The content as loaded or saved: the reference of the next automatic copy.
void TDocFich::noterContenu(TCtrlFic &hf)
{
    // Without a tracker the count is 0. FEmpreinteConnue records whether a fingerprint callback
    // existed now, so FEmpreinteSvg means something only when it is true.
    hf.FNbModifsFichierSvg = hf.FCompDoUndo ? hf.FCompDoUndo->NbModifsFichierCumulees() : 0;
    hf.FEmpreinteConnue = bool(hf.Empreinte);
    if (hf.Empreinte)
        hf.FEmpreinteSvg = hf.Empreinte();
}

// ---- State

QString TDocFich::PathFichier() const
{
    return m_ficActif ? m_ficActif->FPathF : QString();
}

bool TDocFich::DocNouveau() const
{
    return m_ficActif && m_ficActif->FDocNouveau;
}

bool TDocFich::LectureSeule() const
{
    return m_ficActif && m_ficActif->FLectureSeule;
}

void TDocFich::SetLectureSeule(bool lectureSeule)
{
    // A lock held stays held until the document closes.
    if (m_ficActif)
        m_ficActif->FLectureSeule = lectureSeule;
}

bool TDocFich::Modified() const
{
    return m_ficActif && m_ficActif->Modified();
}

void TDocFich::SetModified(bool modifie)
{
    if (m_ficActif)
        m_ficActif->SetModified(modifie);
}

void TDocFich::SetDirDossDefaut(const QString &dossier)
{
    m_dirDossDefaut = AvecSeparateurFinal(NormaliserRepertoire(dossier));
}

void TDocFich::SetFiltreModeles(const QString &filtre)
{
    m_filtreModeles = Trim(filtre).isEmpty() ? QString() : CheminComplet(filtre);
}

TCtrlFic *TDocFich::Path2HF(const QString &pf) const
{
    // Only the active document can match, since one document is open at a time. The path is
    // trimmed and made full before comparison.
    if (m_ficActif && MemeChemin(CheminComplet(Trim(pf)), m_ficActif->FPathF))
        return m_ficActif.get();
    return nullptr;
}

bool TDocFich::Switch(const QString &nom) const
{
    QString valeur;
    // A switch given with a value gives false, as does an absent one.
    return ValeurCommutateur(m_paramsLC, nom, valeur) && valeur.isEmpty();
}

// ---- Closing

bool TDocFich::saisieEnregistree()
{
    return !m_ficActif || !OnAvantCommande || OnAvantCommande();
}

bool TDocFich::commandePossible(bool laisserDocument)
{
    // Short-circuit order: the save question is asked only when the typed value was recorded and
    // the command leaves the document.
    if (saisieEnregistree() && (!laisserDocument || confirmerEnregistrement()))
        return true;
    maj();
    return false;
}

bool TDocFich::confirmerEnregistrement()
{
    if (!m_ficActif || !m_ficActif->Modified())
        return true;
    // A never-saved document is named by its proposed path.
    const QString nom = m_ficActif->FDocNouveau ? m_ficActif->FPathNv : m_ficActif->FPathF;
    const TReponse r =
        QuestionOuiNonAnnuler
            ? QuestionOuiNonAnnuler(nom + QStringLiteral(" : ") + CRLF +
                                    QStringLiteral("  les modifications de ce document ne sont pas enregistrées ;") +
                                    CRLF + QStringLiteral("  faut-il les enregistrer ?"))
            : TReponse::Annuler;
    switch (r) {
    case TReponse::Annuler:
        return false;
    case TReponse::Non:
        return true;
    case TReponse::Oui:
        break;
    }
    // Yes means the command goes on only if the save succeeds. A read-only document goes through
    // Save as, and cancelling that dialog also stops the command.
    return m_ficActif->FLectureSeule ? enregistrerSous() : enregistrer();
}

void TDocFich::fermerDocActif()
{
    if (m_ficActif) {
        // Moving the handle out first leaves DocActif false while OnInit runs. The modified state
        // is cleared before OnInit, because the window may free the tracker there.
        std::unique_ptr<TCtrlFic> hf = std::move(m_ficActif);
        hf->SetModified(false);
        if (OnInit)
            OnInit();
        // Whatever lock it holds, read-only or not: a document saved under a
        // new name holds the lock of that name.
        libererVerrou(*hf);
        // The note of a failing copy spoke of this document.
        if (m_echecCopieSignale && AfficherEtat)
            AfficherEtat(QString());
        m_echecCopieSignale = false;
    }
    maj();
}

bool TDocFich::Fermer(bool checkSiModifie)
{
    // A command arriving during another one is refused without touching anything.
    if (m_occupe)
        return false;
    // The guard's destructor decrements the count on every return path.
    const Occupation occupation(*this);
    if (checkSiModifie && !commandePossible(true))
        return false;
    fermerDocActif();
    maj();
    return true;
}

// ---- New

bool TDocFich::Nouveau()
{
    if (m_occupe)
        return false;
    const Occupation occupation(*this);
    return nouveau();
}

bool TDocFich::nouveau()
{
    if (!commandePossible(true))
        return false;
    fermerDocActif();

    auto hf = std::make_unique<TCtrlFic>();
    QString modele = Trim(m_modeleNouveau);
    if (!modele.isEmpty())
        modele = QFileInfo(m_filtreModeles).path() + QLatin1Char('/') + modele;
    // The counter only rises during a run, so a number is not reused. For example, with the
    // counter at 2 and the name for 3 already on disk, the new document takes 4.
    do {
        ++m_numNouveau;
        hf->FPathNv = NomNouveauDocument(m_dirDossDefaut, FormatNouveau, m_numNouveau, ExtensionFichiers);
    } while (QFileInfo::exists(hf->FPathNv));

    // Without OnNouveau, ok stays false and no document is created.
    bool ok = false;
    if (OnNouveau) {
        TEvtNouveau e;
        e.PathModele = modele;
        e.PF = hf->FPathNv;
        e.HF = hf.get();
        e.DU = hf->FCompDoUndo;
        try {
            OnNouveau(e);
            ok = e.ok;
        } catch (const std::exception &ex) {
            ok = false;
            message(texteException(ex));
        }
        // Copied back even on refusal, when the handle is dropped anyway.
        hf->FCompDoUndo = e.DU;
        hf->FPathNv = e.PF;
        if (!ok && OnInit)
            OnInit(); // the window drops what it may have built
    }
    bool resultat = false;
    if (ok) {
        hf->FDocNouveau = true;
        hf->FDocActif = true;
        hf->FLectureSeule = false;
        hf->SetModified(false);
        // Noted after the modified state is cleared, so the reference is the pristine new
        // document.
        noterContenu(*hf);
        m_ficActif = std::move(hf);
        // A new document has no file yet, so enregistrerDoc goes to Save as. If that dialog is
        // cancelled, the document stays active but the result is false.
        resultat = EnregistrerNouveau ? enregistrerDoc(*m_ficActif) : true;
    }
    maj();
    return resultat;
}

// ---- Open

bool TDocFich::Ouvrir(const QString &nom)
{
    // The result reports whether a document is active, not whether this call opened one. After the
    // close, a failed open leaves none, so false.
    if (m_occupe)
        return DocActif();
    const Occupation occupation(*this);
    if (!commandePossible(true))
        return DocActif();
    fermerDocActif();
    if (!Trim(nom).isEmpty()) {
        ouvrirFichier(CheminComplet(Trim(nom)));
    } else {
        TDemandeFichier d;
        d.Titre = TitDialOuv.isEmpty() ? QStringLiteral("ouvrir le document") : TitDialOuv;
        d.Dossier = m_dirDossDefaut;
        d.Filtre = FiltreFichiers;
        d.ExtensionDefaut = ExtensionFichiers;
        const QString choisi = DialogueOuvrir ? DialogueOuvrir(d) : QString();
        if (!Trim(choisi).isEmpty()) {
            const QString pf = CheminComplet(choisi);
            // The default folder is taken from the first file opened through the dialog, only
            // while none is set.
            if (ouvrirFichier(pf) && m_dirDossDefaut.isEmpty())
                SetDirDossDefaut(DossierDe(pf));
        }
    }
    maj();
    return DocActif();
}

bool TDocFich::AutoOuvrir(const QString &pf)
{
    if (m_occupe)
        return false;
    const Occupation occupation(*this);
    // No save question and no close happen here; the file is opened directly.
    return ouvrirFichier(CheminComplet(pf));
}

bool TDocFich::ouvrirFichier(const QString &pf)
{
    bool go = false;
    // A path that is not a plain file, or no OnLire, opens nothing.
    if (EstFichier(pf) && OnLire) {
        auto hf = std::make_unique<TCtrlFic>();
        int mode = ModeLecture;
        go = true;
        // The branches exclude each other. A read-only file and a duplicate are opened without a
        // lock; only a writable file that is not yet open tries to take one.
        if (EstEnLectureSeule(pf)) {
            go = ouiNon(QStringLiteral("le fichier est en lecture seule, ouvrir quand même?"), false);
            hf->FLectureSeule = true;
            mode = ModeLectureSeule;
        } else if (Path2HF(pf)) {
            go = ouiNon(pf + QStringLiteral(" :") + CRLF + QStringLiteral("document déjà ouvert") + CRLF +
                            QStringLiteral("voulez-vous l'ouvrir en double?"),
                        true);
            hf->FLectureSeule = true;
            mode = ModeLectureSeule;
        } else if (VerrouillerAcces != vfAucun) {
            int cause = 0;
            const PriseVerrou prise = PrendreVerrouAcces(pf, modeVerrou(), &cause);
            if (prise == PriseVerrou::Pris) {
                // Recorded so that a failed read or a later close releases exactly this lock.
                hf->FCheminVerrou = pf;
            } else {
                // In use by another program, or a folder where the lock
                // cannot be made (nobody uses the document then): each said
                // as it is; either way it may be opened read-only.
                const QString raison =
                    prise == PriseVerrou::Tenu
                        ? QStringLiteral("document en cours d'utilisation, ne peut être ouvert")
                        : QStringLiteral("ce document ne peut être verrouillé : ") + TexteVerrouImpossible(pf, cause);
                // Centred on the screen: it may come as the program starts,
                // before any window shows, when the mouse means nothing.
                go = ouiNon(pf + QStringLiteral(" :") + CRLF + raison + CRLF +
                                QStringLiteral("voulez-vous l'ouvrir en lecture seule?") + CRLF +
                                QStringLiteral("Remarque : vos modifications ne seront pas enregistrées"),
                            false);
                hf->FLectureSeule = true;
                mode = ModeLectureSeule;
            }
        }
        if (go) {
            TEvtLecEcr e;
            e.PF = pf;
            e.HF = hf.get();
            e.mode = mode;
            e.DU = hf->FCompDoUndo;
            try {
                OnLire(e);
            } catch (const std::exception &ex) {
                e.ok = false;
                e.Message = texteException(ex);
            }
            go = e.ok;
            hf->FCompDoUndo = e.DU;
            if (go) {
                hf->FDocNouveau = false;
                hf->FDocActif = true;
                // Added to the recent files before the path is stored on the handle.
                AjouterRecent(pf);
                hf->FPathF = pf;
                hf->SetModified(e.modif);
                noterContenu(*hf);
                m_ficActif = std::move(hf);
            } else {
                // Dropped before OnInit, so the handle that is discarded never points to a tracker
                // the window freed.
                hf->FCompDoUndo = nullptr; // the window may free it in OnInit
                if (OnInit)
                    OnInit();
                if (!e.Message.isEmpty())
                    message(e.Message);
            }
        }
        // When the user refused at the question, no lock was taken and the release does nothing.
        if (!go)
            libererVerrou(*hf);
    }
    if (go)
        annoncerCopiesRestees(pf);
    if (go && OnAfterLire)
        OnAfterLire();
    maj();
    return go;
}

// ---- Save

void TDocFich::montrerReserves(const QString &pf, const QString &reserves)
{
    if (reserves.isEmpty())
        return;
    QString texte;
    // Each reservation line becomes its own paragraph. A line about the backup is reworded to say
    // that the save itself stood.
    for (const QString &r : reserves.split(CRLF, Qt::SkipEmptyParts)) {
        if (!texte.isEmpty())
            texte += CRLF;
        // Saved all the same, without the backup of the previous file.
        if (r.startsWith(QStringLiteral("la copie de sauvegarde")))
            texte += QStringLiteral("erreur à la création du bak de ") + pf + CRLF + r + CRLF +
                     QStringLiteral("le document est enregistré, sans copie de sauvegarde du fichier précédent");
        else
            texte += pf + QStringLiteral(" :") + CRLF + r;
    }
    message(texte);
}

bool TDocFich::Enregistrer()
{
    if (m_occupe)
        return false;
    const Occupation occupation(*this);
    if (!commandePossible(false))
        return false;
    return enregistrer();
}

bool TDocFich::enregistrer()
{
    // With no document there is nothing to save, so the command counts as done.
    const bool r = m_ficActif ? enregistrerDoc(*m_ficActif) : true;
    maj();
    return r;
}

bool TDocFich::enregistrerDoc(TCtrlFic &hf)
{
    // A blank path (never saved) or a read-only document goes to Save as, since its own file
    // cannot be written.
    if (SansEspaces(hf.FPathF).isEmpty() || hf.FLectureSeule)
        return enregistrerSous();
    // Replacing a file the user may not write would go round its protection
    // (the folder's owner can replace it): offer another name instead.
    if (EstFichier(hf.FPathF) && EstEnLectureSeule(hf.FPathF)) {
        if (ouiNon(hf.FPathF + QStringLiteral(" :") + CRLF +
                       QStringLiteral("le fichier est en lecture seule, il ne peut être remplacé") + CRLF +
                       QStringLiteral("voulez-vous l'enregistrer sous un autre nom?"),
                   false))
            return enregistrerSous();
        maj();
        return false;
    }
    const bool r = ecrireFichier(QString(), hf);
    maj();
    return r;
}

bool TDocFich::EnregistrerSous()
{
    if (m_occupe)
        return false;
    const Occupation occupation(*this);
    if (!commandePossible(false))
        return false;
    return enregistrerSous();
}

bool TDocFich::enregistrerSous()
{
    TCtrlFic *hf = m_ficActif.get();
    // Without a document or a save dialog, Save as fails and no question is asked.
    if (!hf || !DialogueEnregistrer) {
        maj();
        return false;
    }
    // The dialog starts from the saved path, or else from the name proposed for a new document.
    const QString base = CheminComplet(hf->FPathF.isEmpty() ? hf->FPathNv : hf->FPathF);
    TDemandeFichier d;
    d.Titre = TitDialEnr.isEmpty() ? QStringLiteral("enregistrer le document") : TitDialEnr;
    d.Dossier = DossierDe(base);
    d.NomFichier = QFileInfo(base).fileName();
    d.Filtre = FiltreFichiersEcriture.isEmpty() ? FiltreFichiers : FiltreFichiersEcriture;
    d.ExtensionDefaut = ExtensionFichiers;
    QString choisi;
    // The filter entry is numbered from 1; 1 is the default if the dialog leaves it unchanged.
    int index = 1;
    if (!DialogueEnregistrer(d, choisi, index) || Trim(choisi).isEmpty()) {
        maj();
        return false;
    }
    // The final name comes from NomEnregistrement, applied to the chosen name and the chosen
    // filter entry.
    const QString n = NomEnregistrement(CheminComplet(choisi), d.Filtre, index);
    // Its own file, which it holds: a save under the same name.
    if (!hf->FLectureSeule && !hf->FPathF.isEmpty() && MemeChemin(n, hf->FPathF)) {
        // The chosen filter entry sets the file type before the rewrite.
        hf->FTypeFichier = index;
        const bool r = enregistrerDoc(*hf);
        maj();
        return r;
    }
    // An existing target is refused when read-only; otherwise it is replaced only if the user
    // confirms.
    if (QFileInfo::exists(n)) {
        if (EstFichier(n) && EstEnLectureSeule(n)) {
            message(n + QStringLiteral(" :") + CRLF +
                    QStringLiteral("le fichier est en lecture seule, il ne peut être remplacé"));
            maj();
            return false;
        }
        if (!ouiNon(n + QStringLiteral(" :") + CRLF +
                        QStringLiteral(" ce fichier existe déjà ; voulez-vous le remplacer?"),
                    false)) {
            maj();
            return false;
        }
    }
    hf->FTypeFichier = index;
    const bool r = ecrireFichier(n, *hf);
    maj();
    return r;
}

bool TDocFich::ecrireFichier(const QString &pfDemande, TCtrlFic &hf)
{
    // A blank requested name means a save under the document's own name, which already holds its
    // lock if it has one.
    const bool nv = !SansEspaces(pfDemande).isEmpty();
    const QString pf = nv ? pfDemande : hf.FPathF;
    if (!OnEcrire) {
        maj();
        return false;
    }
    bool verrouNouveau = false;
    // Only a new name needs a lock. It is taken before writing, so a file held by another program
    // is never overwritten.
    if (nv && VerrouillerAcces != vfAucun) {
        int cause = 0;
        const PriseVerrou prise = PrendreVerrouAcces(pf, modeVerrou(), &cause);
        if (prise != PriseVerrou::Pris) {
            message(pf + QStringLiteral(" :") + CRLF +
                    (prise == PriseVerrou::Tenu
                         ? QStringLiteral("document en cours d'utilisation, ne peut être remplacé")
                         : QStringLiteral("le document ne peut être enregistré ici : ") +
                               TexteVerrouImpossible(pf, cause)));
            maj();
            return false;
        }
        verrouNouveau = true;
    }
    TEvtLecEcr e;
    e.PF = pf;
    e.HF = &hf;
    e.mode = nv ? ModeEcritureNouveauNom : ModeEcritureMemeNom;
    // A backup is named only when a previous file exists to become it.
    if (!nv && EstFichier(pf))
        e.FichierBak = NomFichierBak(pf, ExtBak);
    e.DU = hf.FCompDoUndo;
    try {
        OnEcrire(e);
    } catch (const std::exception &ex) {
        e.ok = false;
        e.Message = texteException(ex);
    }
    // Kept whatever the outcome, because the writer may have replaced the tracker.
    hf.FCompDoUndo = e.DU;
    if (!e.ok) {
        // Nothing changes: the document keeps its name, its lock and its
        // modified state; the lock taken for the new name goes.
        if (verrouNouveau)
            DeverrouillerAccesAuFichier(pf);
        if (!e.Message.isEmpty())
            message(e.Message);
        maj();
        return false;
    }
    if (verrouNouveau) {
        // Only now that the new file is written is the old one let go.
        libererVerrou(hf);
        hf.FCheminVerrou = pf;
    }
    // The new content is in place: the document counts as saved, under its
    // new name and with its lock, whatever could not be done after it.
    montrerReserves(pf, e.Avertissement);
    if (nv)
        hf.FLectureSeule = false; // a file of its own now, locked when locks are on
    hf.FDocNouveau = false;
    // The writer decides through modif whether the document stays modified; the content noted next
    // is the new reference for copies.
    hf.SetModified(e.modif);
    noterContenu(hf);
    AjouterRecent(pf);
    hf.FPathF = pf;
    maj();
    return true;
}
