#pragma once
// The document manager: it runs the life of documents without knowing what
// they hold. It asks the user its questions, shows the open and save dialogs
// (all through callbacks that the window layer supplies), takes and releases
// the access lock of a document file (utility/verrou.h), names the backup
// that a save under the same name leaves, keeps the recent-files submenu and
// its stored list, writes automatic copies of a changed document, reads the
// command line and loads and stores the settings at start and finish. The
// reading, writing and showing of a document are the application's, through
// the events below, which receive the document handle (TCtrlFic).
//
// One document at a time. Every operation ends with OnMaj.
#include "framework/documents/doundo.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class QMenu;
class TWinReg;

// What the lock of an open document holds: no lock, the computer's name or
// the user's name.
enum TSetVerr
{
    vfAucun,
    vfNomPC,
    vfNomUtil
};

// Modes of the read and write events.
enum : int
{
    ModeLecture = 0,            // read, the document locked
    ModeEcritureMemeNom = 1,    // save under the document's own name
    ModeEcritureNouveauNom = 2, // save under a new name: PF becomes the document's path
    ModeCopieAuto = 3,          // automatic copy: the document stays as it is
    ModeLectureSeule = 4        // read without lock; a save goes through Save as
};

// One open document: the handle that the events receive.
class TCtrlFic
{
public:
    // The tracker's answer when the application handed one back, else the
    // flag (after OnCheckModified).
    bool Modified();
    // True counts one change; false clears the tracker (the document counts as saved).
    void SetModified(bool modifie);

    const QString &PathF() const { return FPathF; }   // empty for a document never saved
    const QString &PathNv() const { return FPathNv; } // the name proposed for a new document
    bool DocNouveau() const { return FDocNouveau; }
    bool DocActif() const { return FDocActif; }
    bool LectureSeule() const { return FLectureSeule; }
    TDoUndo *CompDoUndo() const { return FCompDoUndo; }
    int TypeFichier() const { return FTypeFichier; }
    int64_t NbModifsFichierSvg() const { return FNbModifsFichierSvg; }
    // The document file whose access lock this document holds; empty for none.
    const QString &CheminVerrou() const { return FCheminVerrou; }

    // Asked before the flag is read when no tracker is attached.
    std::function<void()> OnCheckModified;
    // A CRC of the document's whole content as it would be written, set by
    // the application in its new and read events. An automatic copy is
    // written whenever it differs from its value at the last copy, load or
    // save, so that every edit counts, whether the tracker counted it or not.
    std::function<uint32_t()> Empreinte;

private:
    friend class TDocFich;
    bool FModified = false;
    QString FPathF;
    QString FPathNv;
    bool FDocNouveau = false;
    bool FDocActif = false;
    bool FLectureSeule = false;
    TDoUndo *FCompDoUndo = nullptr;
    int64_t FNbModifsFichierSvg = 0;
    int FTypeFichier = 0;
    QString FCheminVerrou;
    bool FEmpreinteConnue = false;
    uint32_t FEmpreinteSvg = 0;
};

// The new event: the application creates the document. PF, the proposed
// name, may be changed; DU is to be set to the document's tracker; ok false
// refuses.
struct TEvtNouveau
{
    QString PathModele; // a template to start from; empty for none
    QString PF;
    TCtrlFic *HF = nullptr;
    TDoUndo *DU = nullptr;
    bool ok = true;
};

// The read and write events. DU is to be set to the document's tracker (read)
// or holds it (write); ok false refuses or reports a failure, whose French
// reason goes into Message (shown by the manager; leave it empty for a
// refusal the user already answered). modif true leaves the document modified.
// A write event may also raise Exception: its text is shown the same way.
struct TEvtLecEcr
{
    QString PF;
    TCtrlFic *HF = nullptr;
    int mode = ModeLecture;
    // Save under the same name of an existing file: the backup that the
    // previous file must become once the new content is complete (the writer
    // does it, all-or-nothing); empty otherwise, and then no backup is made.
    QString FichierBak;
    TDoUndo *DU = nullptr;
    bool ok = true;
    bool modif = false;
    QString Message;
    // A write that succeeded with reservations the user must hear of (the
    // backup could not be made, the folder could not be synced): why, in
    // French, one a line; shown by the manager.
    QString Avertissement;
};

// What the open and save dialogs are given.
struct TDemandeFichier
{
    QString Titre;
    QString Dossier;    // initial folder
    QString NomFichier; // initial file name, without folder (save dialog)
    QString Filtre;     // "label|pattern|label|pattern..."
    QString ExtensionDefaut;
};

enum class TReponse
{
    Oui,
    Non,
    Annuler
};

class TDocFich : public QObject
{
public:
    explicit TDocFich(QObject *proprietaire = nullptr);
    ~TDocFich() override;

    // ---- Settings
    QString ExtensionFichiers;
    QString ExtBak;                 // "+bak": the backup is the full name + ".bak"
    QString FiltreFichiers;         // of the open dialog
    QString FiltreFichiersEcriture; // of the save dialog; empty: FiltreFichiers
    QString FormatNouveau;          // the new-document name, one integer ("Talmir%2.2d")
    bool EnregistrerNouveau = false;
    TSetVerr VerrouillerAcces = vfAucun;
    int MaxHisto = 8; // recent files kept in the submenu by AjouterRecent; 0: no limit
    QString TitDialOuv, TitDialEnr;
    QPointer<QMenu> EltMenuNouveau; // the "Nouveau" submenu, the window's
    QPointer<QMenu> EltMenuRecents; // the recent-files submenu, the window's; filled here only
    TWinReg *CompWinReg = nullptr;  // the master settings store
    QString NomHisto;               // the settings value of the recent files
    bool AutoOuvrirRecent = false;
    QString NomFicAide; // the help file, in the program's folder

    // Minutes between automatic copies (the timer runs from then on; 0 stops it).
    void SetDelaiSvgAuto(int minutes);
    int DelaiSvgAuto() const { return m_delaiSvg; }
    // The same in milliseconds (tests).
    void DefinirIntervalleSvg(int ms);
    // Where the copies of documents that have no file of their own (untitled)
    // or that this program does not lock go, each named after this process.
    // Default: the user's data folder of the application. A copy that another
    // program left behind is never overwritten nor removed: this program's
    // copy then takes a numbered name (NomFichierSvg), and the copy left
    // behind is announced once, when its document is opened (at start for
    // this folder).
    QString DossierCopies;

    // The default documents folder, stored full with one final "/"; a blank
    // value gives the current folder.
    QString DirDossDefaut() const { return m_dirDossDefaut; }
    void SetDirDossDefaut(const QString &dossier);
    // The templates: a folder and a file pattern, stored full.
    QString FiltreModeles() const { return m_filtreModeles; }
    void SetFiltreModeles(const QString &filtre);

    // ---- Filled by DebutAppli
    const QString &DirAppli() const { return m_dirAppli; }       // the executable's folder, final "/"
    const QString &DirInitial() const { return m_dirInitial; }   // the current folder at start, final "/"
    const QString &DirWinTemp() const { return m_dirTemp; }      // the temporary folder, final "/"
    const QString &FichierAide() const { return m_fichierAide; } // DirAppli + NomFicAide
    const QStringList &ParamsLC() const { return m_paramsLC; }   // the switches, "NAME=value"
    const QString &FichiersAOuvrir() const { return m_fichierAOuvrir; }
    int ConfigActive() const { return m_configActive; }

    // ---- State
    TCtrlFic *FicActif() const { return m_ficActif.get(); }
    bool DocActif() const { return m_ficActif != nullptr; }
    QString PathFichier() const;
    bool DocNouveau() const;
    bool LectureSeule() const;
    void SetLectureSeule(bool lectureSeule);
    bool Modified() const;
    void SetModified(bool modifie);
    int NumNouveau() const { return m_numNouveau; }
    // The paths of the recent-files submenu, the most recent first.
    QStringList Recents() const;
    // The automatic copies written during this run.
    const QStringList &SLSVG() const { return m_slsvg; }

    // ---- Commands. A command that arrives while another runs (the lock
    // attempts keep the window alive) is ignored.
    bool Nouveau();
    // Nom empty: the open dialog. Result: a document is active afterwards.
    bool Ouvrir(const QString &nom = QString());
    bool Enregistrer();
    bool EnregistrerSous();
    bool Fermer(bool checkSiModifie);
    // A recent item: the save question, the closing, then the open. A file
    // that cannot be read (gone, a folder now, not readable) is said by a
    // message and closes nothing; its item stays.
    bool OuvrirRecent(const QString &chemin);
    // Opens a document (no save question: none is open yet).
    bool AutoOuvrir(const QString &pf);

    // ---- Start and finish
    // Reads the command line (the application's arguments), folders, help
    // file, loads every setting, builds the "Nouveau" submenu, fires
    // OnDebutAppli and opens the document named on the command line.
    void DebutAppli(QChar modeInstance = QLatin1Char(' '));
    void DebutAppli(QChar modeInstance, const QStringList &parametres);
    // Stores the settings and deletes the automatic copies of this run (only
    // those: copies that other programs wrote or left behind stay).
    void FinAppli();

    // ---- Recent files
    void AjouterRecent(const QString &pf);
    void GetHistoF();
    void PutHistoF();
    void CreerSousMenuNouveau();

    // The open document at that path (the same file), or none.
    TCtrlFic *Path2HF(const QString &pf) const;
    // True when the command line held the switch without a value.
    bool Switch(const QString &nom) const;

    // ---- Questions and dialogs, supplied by the window layer. Without them
    // a dialog counts as cancelled and a question as answered No (Cancel).
    std::function<QString(const TDemandeFichier &demande)> DialogueOuvrir; // the full path, empty: cancelled
    // True with the chosen name and the chosen filter entry (from 1).
    std::function<bool(const TDemandeFichier &demande, QString &choisi, int &indexFiltre)> DialogueEnregistrer;
    // aLaSouris: the box opens at the mouse, else centred on the screen.
    std::function<bool(const QString &question, bool aLaSouris)> QuestionOuiNon;
    std::function<TReponse(const QString &question)> QuestionOuiNonAnnuler;
    // A message centred on the screen; MessageCentre when unset.
    std::function<void(const QString &message)> AfficherMessage;
    // A note that must not interrupt the user's typing (the window's status
    // bar): the failure of the automatic copy; the empty text takes it away.
    std::function<void(const QString &note)> AfficherEtat;

    // ---- Events
    // Before a command leaves or saves the open document (new, open, a
    // recent file, save, save as, close with its question): the window
    // records into the document what is being typed. False stops the
    // command; the window has told the user why.
    std::function<bool()> OnAvantCommande;
    std::function<void()> OnInit; // a document was closed, or a new or read one refused: drop it
    std::function<void()> OnMaj;  // after every operation
    std::function<void()> OnAfterLire;
    std::function<void()> OnDebutAppli;
    std::function<void(TEvtNouveau &e)> OnNouveau;
    std::function<void(TEvtLecEcr &e)> OnLire;
    std::function<void(TEvtLecEcr &e)> OnEcrire;

private:
    // Held while a command runs.
    class Occupation
    {
    public:
        explicit Occupation(TDocFich &df) : m_df(df) { ++m_df.m_occupe; }
        ~Occupation() { --m_df.m_occupe; }
        Occupation(const Occupation &) = delete;
        Occupation &operator=(const Occupation &) = delete;

    private:
        TDocFich &m_df;
    };
    int m_occupe = 0;

    bool nouveau();
    // OnAvantCommande with a document open; true without one.
    bool saisieEnregistree();
    bool confirmerEnregistrement();
    // What every document command does first: the value being typed
    // recorded and, when the command leaves the active document, the save
    // question answered; otherwise the window is refreshed and the command
    // stops.
    bool commandePossible(bool laisserDocument);
    void fermerDocActif();
    bool ouvrirFichier(const QString &pf);
    bool enregistrer();
    bool enregistrerDoc(TCtrlFic &hf);
    bool enregistrerSous();
    bool ecrireFichier(const QString &pf, TCtrlFic &hf);
    // What a save that stands could not do (the backup, the folder's sync).
    void montrerReserves(const QString &pf, const QString &reserves);
    void libererVerrou(TCtrlFic &hf);
    int modeVerrou() const;
    void noterContenu(TCtrlFic &hf);

    void listerModeles();
    void cliquerModele(const QString &nom);

    void topSvg();
    void etapeRalenti();
    void sauvegardeAuto(TCtrlFic *hf);
    QString nomCopieAuto(const TCtrlFic &hf) const;
    // The copy just written holds on: held from before it took its name
    // (tenue), or, when the write handed nothing over, opened again.
    void tenirCopie(const QString &nom, int tenue);
    void lacherCopies();
    // True when the file at that name is the copy this program holds.
    bool copieANous(const QString &nom) const;
    // Tells of the copies that programs ended abruptly left behind, each once a run.
    void annoncerCopiesRestees(const QString &document);

    static QString texteException(const std::exception &e);
    void maj();
    void message(const QString &texte);
    bool ouiNon(const QString &question, bool aLaSouris);

    std::unique_ptr<TCtrlFic> m_ficActif;
    int m_numNouveau = 0;
    QString m_modeleNouveau;
    QString m_dirDossDefaut;
    QString m_filtreModeles;
    QString m_dirAppli, m_dirInitial, m_dirTemp, m_fichierAide;
    QStringList m_paramsLC;
    QString m_fichierAOuvrir;
    int m_configActive = 0;

    int m_delaiSvg = 0;
    QTimer m_timer;   // the automatic copies
    QTimer m_ralenti; // the next idle moment after a tick
    bool m_needSvg = false;
    QStringList m_slsvg;
    QHash<QString, int> m_copiesTenues; // the copies of this run, held while it lasts
    QSet<QString> m_copiesAnnoncees;    // copies left behind, already told of (path and time)
    bool m_echecCopieSignale = false;   // the failure of the copy is shown, until one succeeds
};
