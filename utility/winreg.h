#pragma once
// The settings store. One table of named text values for every form of the
// program, held in memory by the main window's instance (the master), loaded
// once at start-up (ChargeReg) and written back once at exit (RangeReg).
// Every instance reads and writes its own form's values through the master,
// each name scoped by the instance's form key ("FBaseM2" TAB "WinLTWH"), and
// restores and stores its form's placement (WinLTWH).
//
// Back end: QSettings in native format under the organisation "KDW" and the
// application name (the registry key \Software\KDW\<appli> on Windows, the
// file ~/.config/KDW/<appli>.conf here); read only, "Vasq" takes its place
// when the first holds nothing. One group per form key; configuration n lives
// under the group "CONFIG_n". Only texts are written.
//
// This layer links no widget: the window layer binds an instance to its form
// by overriding the placement hooks (framework/ecran/placement.h).
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// The stored placement of a form: "A" (maximised) or "I" (minimised), then
// the left, top, width and height of its normal rectangle ("A0 0 1024 700").
struct PlacementFiche
{
    enum Etat
    {
        Normal,
        Maximise,
        Minimise
    };
    Etat etat = Normal;
    // False when the text did not hold four integers: the form is not moved.
    bool rectangleLu = false;
    int gauche = 0;
    int haut = 0;
    int largeur = 0;
    int hauteur = 0;
};

// The WinLTWH text of a placement ("%d %d %d %d" after the letter).
QString TexteWinLTWH(const PlacementFiche &p);
// Reads a WinLTWH text: "a"/"i" count as "A"/"I"; the four integers are read
// from the front (LireEntier); a left or top below 1 becomes 0.
PlacementFiche LireWinLTWH(const QString &texte);

// One file-type association of an instance. Associations are not made on
// this platform; the flags persist all the same ("NoAutoAssociation").
struct TAutoFile
{
    QString _1ext, _2titre, _3appli, _4param;
    bool TestAssoc = false;
    bool NoAutoAssoc = false;
};

// The master's table: names compared without regard to letter case, kept
// sorted for binary search; each name carries the index of its value, and
// values are never moved, so adding costs one insertion and one append.
class TTableEntrees
{
public:
    void Vider();
    void AjouterEntree(const QString &nom, const QString &valeur);
    // False when there is no such entry.
    bool Trouver(const QString &nom, QString &valeur) const;
    qsizetype Taille() const { return qsizetype(m_noms.size()); }
    // Name and value of every entry, in the order of the names (case-insensitive).
    QList<QPair<QString, QString>> Entrees() const;

private:
    struct Nom
    {
        QString nom;
        qsizetype indice;
    };
    std::vector<Nom> m_noms;
    QList<QString> m_valeurs;
};

class TWinReg
{
public:
    // nomFiche: the form's name, the default form key. principale: this
    // instance sits on the application's main form (the master's place).
    explicit TWinReg(const QString &nomFiche = {}, bool principale = false);
    virtual ~TWinReg();
    TWinReg(const TWinReg &) = delete;
    TWinReg &operator=(const TWinReg &) = delete;

    // ---- Settings as the forms' descriptions set them
    bool OuvrirReduit = false; // kept for the descriptions; the window layer acts on it
    bool fichierINI = false;   // the INI-file back end instead of QSettings
    int PixelsPerInchDsgn = 96;
    TAutoFile AutoFile1, AutoFile2, AutoFile3;
    std::function<void()> OnChargeReg; // after the form is restored
    std::function<void()> OnRangeReg;  // after the placement is stored
    std::function<void(int index, void *pdata)> OnMajFiche;
    // INI back end: the last file tried by the INI load, and the folder of the
    // settings files (empty: the executable's folder).
    QString PathINILecGenerique;
    QString DossierINI;

    QString NomAppli() const;
    void SetNomAppli(const QString &nom) { m_nomAppli = nom; }
    const QString &CleConfig() const { return m_cleConfig; }
    int NumConfig() const { return m_numConfig; }
    const QString &CleFiche() const { return m_cleFiche; }
    void SetCleFiche(const QString &cle);
    bool InitAlign() const { return m_initAlign; }
    bool ChargementFait() const { return m_loadOK; }

    // ---- Master load and store
    void ChargeReg(int numcfg);
    void RangeReg(int numcfg);
    void ChargeRegLocal(int numcfg);
    void RangeRegLocal(int numcfg);
    void ChargerLeRegistre();
    // False when the settings could not be written (the message was shown).
    bool RangerLeRegistre();

    // ---- Entries of this instance's form, through the master
    QString GetStr(const QString &nomValeur) const;
    int32_t GetLong(const QString &nomValeur, int32_t defaut) const;
    double GetDouble(const QString &nomValeur, double defaut) const;
    void PutStr(const QString &nomValeur, const QString &donnees);
    void PutLong(const QString &nomValeur, int32_t donnees);
    void PutDouble(const QString &nomValeur, double donnees);

    // ---- Placement of the form (with the events)
    virtual void RangeFenReg();
    virtual void ChargeFenReg(const QString &cleFicheForcee);
    static TWinReg *TrouverMaitre();
    TWinReg *Maitre() const { return m_mainWR; }

    // ---- INI back end and broadcast (registreini.cpp)
    // The settings file of the INI back end, with or without the configuration part.
    QString NomFichierINI(bool avecConfig) const;
    // Parameter text of name=value lines.
    void LoadINI(const QString &fichier);
    void SaveINI(const QString &fichier) const;
    QString GetINIStr(const QString &nomValeur) const;
    void PutINIStr(const QString &nomValeur, const QString &donnees);
    // Values read and written at once, without the table: in the
    // application key itself (the distributor's when the first holds nothing,
    // for reading), or in the organisation-wide key.
    QString GetAsyncStr(const QString &nomValeur) const;
    void PutAsyncStr(const QString &nomValeur, const QString &donnees) const;
    bool ExisteCleAppli() const;
    static QString GetGLBStr(const QString &nomValeur);
    static void PutGLBStr(const QString &nomValeur, const QString &donnees);
    // Calls OnMajFiche of every instance that has one, in creation order.
    static void MettreAJourFiches(int index, void *pdata);

    // Asked at each load: is the Ctrl key held? The window layer installs it;
    // a held key skips the restoring of every placement for the whole run.
    static void DefinirTestCtrl(std::function<bool()> test);

    // Every live instance, in creation order.
    static std::vector<TWinReg *> Instances();

protected:
    // Hooks of the window layer. An instance without a form (the default)
    // neither stores nor restores a placement and fires no event.
    virtual bool AUneFiche() const { return false; }
    virtual QString NomFiche() const { return m_nomFiche; }
    // The form's show state and normal rectangle; rectangleLu false when
    // the form has no placement to keep (it was never shown): none is stored.
    virtual PlacementFiche LirePlacement() const { return {}; }
    // restaurer: a stored placement is to be applied (normal state first,
    // the rectangle when read, then the state); in every case the form is
    // kept on the screen.
    virtual void AppliquerPlacement(const PlacementFiche &p, bool restaurer);
    virtual void TraiterMessages();

private:
    TTableEntrees *Table() const;
    void ChoisirConfig(int numcfg, bool garderSiNegatif);
    void LireReglages();
    bool ChargerFichierINI();
    bool RangerFichierINI();

    QString m_nomFiche;
    bool m_principale;
    QString m_nomAppli;
    QString m_cleConfig;
    int m_numConfig = 0;
    bool m_loadOK = false;
    bool m_initAlign = false;
    QString m_cleFiche;
    TWinReg *m_mainWR = nullptr;
    QString m_prmIni;
    std::optional<TTableEntrees> m_table; // master only, from the first load
};
