#pragma once
// The data tab strip: the tab strip holding the document's tab objects. Tab 0
// holds the memo page (a plain TObjTab named "PG", never selected together
// with another tab, never deleted, cut, copied or moved); every other tab
// holds a calculation. The strip owns these objects and carries out the tab
// commands of the main window: add, insert, rename, delete, cut, copy, paste
// after the selected tab, paste at the end, duplicate, and moving tabs by
// dragging. Each command but cut and copy leaves one undo record with the
// data-binding panel, and the strip undoes or redoes its records when the
// panel hands them back.
//
// A removed tab's object is not freed at once: it waits in the strip, so the
// removal can be undone, until the strip is cleared (a document is closed) or
// destroyed. Texts and records name objects by their live identities: a
// record or a clipboard that outlives its objects finds nothing.
//
// The strip is also the holder of a document's calculations: a TFichPb built
// with the strip as holder puts the calculations it reads into tabs 1 to n.
#include "framework/documents/fichpb.h"
#include "framework/documents/objtab.h"
#include "framework/onglets/liaisononglets.h"
#include "framework/onglets/tabcontrol.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TdcTabControl : public TCustomTabsKD, public ISelectionOnglets, public TListeCalculs
{
    Q_OBJECT

public:
    explicit TdcTabControl(QWidget *parent = nullptr);
    ~TdcTabControl() override;

    // A new, empty object for a new or pasted tab (the main window gives a
    // calculation); unset, a plain TObjTab.
    std::function<std::unique_ptr<TObjTab>()> OndcGetNouvelObjet;
    // The one-line input box of Ajouter and Renommer: shows the title, the
    // prompt and nom, and gives back the answer in nom; false when cancelled.
    // Unset, a French input dialog.
    using TDemanderNom = std::function<bool(const QString &titre, const QString &invite, QString &nom)>;
    TDemanderNom OnDemanderNom;

    // The panel that keeps the undo records; not owned.
    IPanneauUndo *DataControl() const { return FDataControl; }
    void SetDataControl(IPanneauUndo *panneau) { FDataControl = panneau; }

    // The object of tab 0 once InitPG has made it.
    TObjTab *ObjetPG() const { return FOTPG.get(); }
    // Makes tab 0 and its object "PG" (once), then Init.
    void InitPG();
    // Frees every tab but tab 0, unselects tab 0, fires OnChange.
    void Init();
    // Frees the objects of tabs 1 to n and those kept for undo, and empties
    // the tab clipboard; tab 0 and its object stay.
    void ClearObjects();
    // Fills a strip that holds tab 0 alone with these objects, in order.
    void AddTOs(std::vector<std::unique_ptr<TObjTab>> objets);

    // The object of tab i, when alive.
    TObjTab *ObjetTab(int i) const;
    QList<TObjTab *> ObjTabs() const;
    QList<TObjTab *> ObjTabsSel() const override;
    // The list without its first element when that is the PG object.
    QList<TObjTab *> ExclurePG(QList<TObjTab *> objets) const;
    // Selects the tabs of these objects (no event); tab 0 only when alone.
    void SetObjSel(const QList<TObjTab *> &objets) override;
    // Brings tab ix into view and repaints.
    void RendreVisible(int ix);

    // ---- commands
    bool TabsAColler() const;
    void CouperTab();
    void CopierTab();
    // Pastes after the one selected tab.
    void CollerAvant();
    void CollerEnFin();
    void DupliquerEnFin();
    void Supprimer();
    // Asks for a name and adds a tab at the end (enFin) or before the first
    // selected tab; returns its object, nullptr when cancelled.
    TObjTab *Ajouter(bool enFin);
    void Renommer();
    // Drop handler: the selected tabs move before tab ix.
    void DeposerTabs(int ix);

    bool CanChangeSel(int ixNvTab, const QString &selSrt) override;
    void AppliquerUROnglets(int mode, const QString &urData) override;

    // Identities of the objects kept for undo, newest first.
    const QList<uint64_t> &TabsSupprimes() const { return FTabsSupprimes; }
    // Identities of the tabs cut or copied, and whether it was a cut.
    const QList<uint64_t> &PressePapiersOnglets() const { return FTabsCC; }
    bool CouperTabs() const { return FcouperTabs; }

    // ---- the document's calculations: tabs 1 to n
    int NbCalculs() const override;
    TCalcul *Calcul(int i) const override;
    void AjouterCalcul(std::unique_ptr<TCalcul> c) override;
    void ViderCalculs() override;
    QString TexteOnglets() const override { return TCtoStr(false); }

    // Mode of AppliquerUROnglets.
    static constexpr int ModeUndo = 11;
    static constexpr int ModeRedo = 12;

private:
    IPanneauUndo *FDataControl = nullptr;
    std::unique_ptr<TObjTab> FOTPG;
    // Every object the strip owns (tabs 1 to n and those kept for undo), by identity.
    std::unordered_map<uint64_t, std::unique_ptr<TObjTab>> FPossedes;
    QList<uint64_t> FTabsSupprimes;
    QList<uint64_t> FTabsCC;
    bool FcouperTabs = false;

    TObjTab *possede(uint64_t id) const;
    TObjTab *adopter(std::unique_ptr<TObjTab> obj);
    std::unique_ptr<TObjTab> nouvelObjet();
    bool demanderNom(const QString &titre, const QString &invite, QString &nom);
    QString demanderNomLibre(const QString &titre, const QString &invite, QString nom, bool &ok);
    void empiler(QChar lettre, const QString &urData);
    void viderPressePapiers();
    QList<uint64_t> identitesOnglets() const;
    // The clipboard's objects that a tab still holds, tab 0 never.
    QList<uint64_t> pressePapiersValide() const;

    void actualiserNomsTabs();
    void ajouterTabSupprime(uint64_t id);
    void retirerTabSupprime(uint64_t id);
    void placerNouveauTab(int pos, TObjTab *obj);
    void supprimerListe(const QList<std::pair<int, uint64_t>> &onglets);
    void retablirOnglets(const QList<uint64_t> &ordre);
    void couperColler(uint64_t cible);
    void copierColler(uint64_t cible);
    void coller(uint64_t cible);
};
