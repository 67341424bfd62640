/*
 * Manages the data tab strip. Tab 0 holds the memo page FOTPG, and every other tab holds an object
 * owned in FPossedes under its identity. Each command (add, rename, delete, cut, copy, paste,
 * drop) changes the tabs inside GrouperChangements and pushes a record built by the Enreg*
 * functions through FDataControl. AppliquerUROnglets reads such a record back and replays it in
 * either direction. Deleted tabs keep their owned objects, listed in FTabsSupprimes, so that undo
 * can bring them back. The clipboard is a list of identities and is emptied whenever the tab set
 * may change under it.
 */
#include "dctabcontrol.h"

#include "framework/ecran/uneligne.h"
#include "framework/onglets/enregonglets.h"
#include "framework/onglets/selectiononglets.h"

#include <QSet>

#include <algorithm>

namespace {

// Base prompts for demanderNomLibre, which adds the reason for a refusal behind them.
const QString InviteAjouter = QStringLiteral("Nom de la page");
const QString InviteRenommer = QStringLiteral("Nouveau nom");

} // namespace

// A drag that the base strip ends at insertion index ix becomes a cut and paste through
// DeposerTabs.
TdcTabControl::TdcTabControl(QWidget *parent) : TCustomTabsKD(parent)
{
    OnDropTabs = [this](int ix) { DeposerTabs(ix); };
}

TdcTabControl::~TdcTabControl()
{
    // No event may reach the window while the strip goes.
    FDataControl = nullptr;
    OnChange = nullptr;
    OnChangeSel = nullptr;
    // Tabs 1 and up go first and every owned object is freed; the memo page is released last.
    ClearObjects();
    FOTPG.reset();
}

// ---------------------------------------------------------------- objects

TObjTab *TdcTabControl::possede(uint64_t id) const
{
    // Only objects adopted by this strip are found. FOTPG is never adopted, so it gives nullptr
    // here.
    const auto it = FPossedes.find(id);
    return it == FPossedes.end() ? nullptr : it->second.get();
}

// The map keeps the object alive, so the returned raw pointer stays valid until ClearObjects. An
// object with an identity already present replaces the earlier one, which is then freed.
TObjTab *TdcTabControl::adopter(std::unique_ptr<TObjTab> obj)
{
    TObjTab *brut = obj.get();
    FPossedes[brut->Identite()] = std::move(obj);
    return brut;
}

// The application's factory is tried first; a plain TObjTab is used when it is unset or returns
// nothing.
std::unique_ptr<TObjTab> TdcTabControl::nouvelObjet()
{
    if (OndcGetNouvelObjet)
        if (auto obj = OndcGetNouvelObjet())
            return obj;
    return std::make_unique<TObjTab>();
}

TObjTab *TdcTabControl::ObjetTab(int i) const
{
    // nullptr when the tab's object is not a TObjTab.
    return dynamic_cast<TObjTab *>(ObjetVivant(i));
}

// The identities in tab order, tab 0 included; undo records and clipboard checks work on these
// lists.
QList<uint64_t> TdcTabControl::identitesOnglets() const
{
    QList<uint64_t> ids;
    ids.reserve(TabsCount());
    for (int i = 0; i < TabsCount(); ++i)
        ids << Objets(i);
    return ids;
}

// Does nothing once the memo page exists. Otherwise the memo page is placed at index 0, and Init
// then deletes every later tab, so only the memo page is left.
void TdcTabControl::InitPG()
{
    if (FOTPG)
        return;
    FOTPG = std::make_unique<TObjTab>();
    FOTPG->nomtab = QStringLiteral("PG");
    GrouperChangements([this] {
        if (TabsCount() == 0)
            AddTabObjet(FOTPG->nomtab, FOTPG.get());
        else
            InsertTabObjet(0, FOTPG->nomtab, FOTPG.get());
        Init();
    });
}

// Leaves tab 0 selected alone and signals a change, even when nothing was deleted.
void TdcTabControl::Init()
{
    GrouperChangements([this] {
        ClearObjects();
        SetSelection(0, false);
        SignalerChange();
    });
}

// Deletes from the last tab down to tab 1, so tab 0 is kept. The objects of deleted tabs are freed
// here too, so an older undo record that names them later finds nothing through possede and is
// skipped.
void TdcTabControl::ClearObjects()
{
    GrouperChangements([this] {
        for (int i = TabsCount() - 1; i >= 1; --i)
            DeleteTab(i);
    });
    FTabsSupprimes.clear();
    // The clipboard and the objects go together: a paste may never bring back
    // an object freed here.
    viderPressePapiers();
    FPossedes.clear();
    update();
}

// The strip takes ownership of each object. Null entries are skipped and the others are appended
// in vector order after a memo page, which is made first when missing.
void TdcTabControl::AddTOs(std::vector<std::unique_ptr<TObjTab>> objets)
{
    if (!FOTPG)
        InitPG();
    GrouperChangements([&] {
        for (auto &o : objets) {
            if (!o)
                continue;
            TObjTab *obj = adopter(std::move(o));
            AddTabObjet(obj->nomtab, obj);
        }
    });
}

// A tab whose object is not a TObjTab is skipped, so the list can be shorter than TabsCount.
QList<TObjTab *> TdcTabControl::ObjTabs() const
{
    QList<TObjTab *> r;
    for (int i = 0; i < TabsCount(); ++i)
        if (TObjTab *o = ObjetTab(i))
            r << o;
    return r;
}

QList<TObjTab *> TdcTabControl::ObjTabsSel() const
{
    QList<TObjTab *> r;
    for (int i = 0; i < TabsCount(); ++i)
        if (Selection(i))
            if (TObjTab *o = ObjetTab(i))
                r << o;
    return r;
}

// The lists passed here come in tab order, so the memo page can only be first.
QList<TObjTab *> TdcTabControl::ExclurePG(QList<TObjTab *> objets) const
{
    if (!objets.isEmpty() && FOTPG && objets.first() == FOTPG.get())
        objets.removeFirst();
    return objets;
}

// Objects not on the strip are ignored. For example, [memo page, an object on tab 2] gives indexes
// [0, 2], then [2]. Only the first selected tab is scrolled into view.
void TdcTabControl::SetObjSel(const QList<TObjTab *> &objets)
{
    QList<int> indexes;
    for (TObjTab *o : objets) {
        const int ix = IndexObjet(o);
        if (ix >= 0)
            indexes << ix;
    }
    // Tab 0 is only ever selected alone.
    if (indexes.size() > 1)
        indexes.removeAll(0);
    DeSelect();
    for (int ix : indexes)
        SetSelection(ix, true);
    if (!indexes.isEmpty())
        MontrerTab(indexes.first());
    update();
}

void TdcTabControl::RendreVisible(int ix)
{
    MontrerTab(ix);
    update();
}

// Refuses a change that would select the first tab together with others, as PremierAvecAutres
// judges selSrt.
bool TdcTabControl::CanChangeSel(int, const QString &selSrt)
{
    return !PremierAvecAutres(selSrt);
}

// ---------------------------------------------------------------- clipboard

void TdcTabControl::viderPressePapiers()
{
    FTabsCC.clear();
    FcouperTabs = false;
}

// Keeps, in clipboard order, only identities that are non-zero, still on a tab after tab 0, and
// held by a TObjTab. For example, with [5, 9] on the clipboard and tab 9 deleted since, the result
// is [5].
QList<uint64_t> TdcTabControl::pressePapiersValide() const
{
    QList<uint64_t> r;
    if (FTabsCC.isEmpty())
        return r;
    const QList<uint64_t> ids = identitesOnglets();
    QSet<uint64_t> dansOnglets(ids.cbegin(), ids.cend());
    if (!ids.isEmpty())
        dansOnglets.remove(ids.first()); // tab 0 is never pasted
    for (uint64_t id : FTabsCC)
        if (id != 0 && dansOnglets.contains(id) && ObjetTab(IndexObjet(id)))
            r << id;
    return r;
}

bool TdcTabControl::TabsAColler() const
{
    return !pressePapiersValide().isEmpty();
}

// Only identities are kept and nothing moves yet; the move happens at the paste. Both cut and copy
// replace any earlier clipboard.
void TdcTabControl::CouperTab()
{
    FTabsCC.clear();
    for (TObjTab *o : ExclurePG(ObjTabsSel()))
        FTabsCC << o->Identite();
    FcouperTabs = true;
}

void TdcTabControl::CopierTab()
{
    CouperTab();
    FcouperTabs = false;
}

// Needs exactly one selected tab, whose object becomes the paste target.
void TdcTabControl::CollerAvant()
{
    int ixdebsel0 = -1, nbsel = 0;
    bool contigue = false;
    InfoSelection(ixdebsel0, nbsel, contigue);
    if (nbsel != 1)
        return;
    coller(Objets(ixdebsel0));
}

// The target is the object of the last tab.
void TdcTabControl::CollerEnFin()
{
    if (TabsCount() > 0)
        coller(Objets(TabsCount() - 1));
}

// Any earlier cut or copy is replaced, and coller empties the clipboard afterwards.
void TdcTabControl::DupliquerEnFin()
{
    CopierTab();
    CollerEnFin();
}

void TdcTabControl::coller(uint64_t cible)
{
    // One paste per cut or copy, also when the paste raises.
    const bool couper = FcouperTabs;
    // The destructor of Vider runs on every exit from coller, including an exception, after
    // GrouperChangements has returned.
    struct Vider
    {
        TdcTabControl &s;
        ~Vider() { s.viderPressePapiers(); }
    } vider{*this};
    GrouperChangements([&] {
        if (couper)
            couperColler(cible);
        else
            copierColler(cible);
        actualiserNomsTabs();
    });
}

// Records the full order before and after the move, so undo and redo can restore the whole list.
void TdcTabControl::couperColler(uint64_t cible)
{
    const QList<uint64_t> coupes = pressePapiersValide();
    if (coupes.isEmpty())
        return;
    const QList<uint64_t> avant = identitesOnglets();
    const QList<uint64_t> apres = OrdreCouperColler(avant, coupes, cible);
    if (apres == avant)
        return; // nothing moves: no step to undo
    empiler(QLatin1Char('X'), EnregCollage(QLatin1Char('X'), avant, apres));
    retablirOnglets(apres);
}

// For example, with tabs [memo, A, B], target A and clipboard [A], the new order is [memo, A, A',
// B]. The copies follow the target in clipboard order, and Assign names each one after its source
// with "(2)" behind.
void TdcTabControl::copierColler(uint64_t cible)
{
    const QList<uint64_t> sources = pressePapiersValide();
    if (sources.isEmpty() || IndexObjet(cible) < 0)
        return;
    // Every copy is made before any tab changes: a copy that cannot be made
    // raises and leaves the tabs as they were.
    std::vector<std::unique_ptr<TObjTab>> copies;
    for (uint64_t id : sources) {
        auto copie = nouvelObjet();
        copie->Assign(*ObjetTab(IndexObjet(id)));
        copies.push_back(std::move(copie));
    }
    const QList<uint64_t> avant = identitesOnglets();
    QList<uint64_t> apres;
    apres.reserve(avant.size() + static_cast<qsizetype>(copies.size()));
    for (uint64_t id : avant) {
        apres << id;
        if (id == cible)
            for (const auto &c : copies)
                apres << c->Identite();
    }
    // The copies are adopted before retablirOnglets, which only places objects this strip owns.
    for (auto &c : copies)
        adopter(std::move(c));
    empiler(QLatin1Char('C'), EnregCollage(QLatin1Char('C'), avant, apres));
    retablirOnglets(apres);
}

// ---------------------------------------------------------------- commands

void TdcTabControl::empiler(QChar lettre, const QString &urData)
{
    if (FDataControl)
        FDataControl->EmpilerSelection(NomEnregOnglets(lettre), urData);
}

// nom is both the default shown to the user and the result; it changes only when the user
// confirms. OnDemanderNom, when set, replaces the dialog.
bool TdcTabControl::demanderNom(const QString &titre, const QString &invite, QString &nom)
{
    if (OnDemanderNom)
        return OnDemanderNom(titre, invite, nom);
    // A name is a line of the document and a line of the strip's text,
    // whose TABs part its fields.
    const std::optional<QString> saisie = DemanderUneLigne(this, titre, invite, nom, false);
    if (saisie)
        nom = *saisie;
    return saisie.has_value();
}

QString TdcTabControl::demanderNomLibre(const QString &titre, const QString &invite, QString nom, bool &ok)
{
    // Asked again, with the reason, until the name is neither empty nor the
    // name of a tab (letter case ignored), or the user cancels.
    QString question = invite;
    for (;;) {
        ok = demanderNom(titre, question, nom);
        if (!ok)
            return QString();
        // The cleaned name is also the default shown if the question is asked again. For example,
        // a name that cleans to empty is asked again with " (il ne peut être vide)" added.
        nom = NettoyerNomOnglet(nom);
        if (nom.isEmpty())
            question = invite + QStringLiteral(" (il ne peut être vide)");
        else if (ExisteTab(nom))
            question = invite + QStringLiteral(" (« ") + nom + QStringLiteral(" » existe déjà)");
        else
            return nom;
    }
}

// pos 0 means "append at the end". With one tab or fewer the new tab is always appended. Otherwise
// a selection starting at index 3 gives pos 3. A selection starting at the memo page, or no
// selection at all, keeps pos 0 and so appends.
TObjTab *TdcTabControl::Ajouter(bool enFin)
{
    int pos = 0;
    if (TabsCount() <= 1)
        enFin = true;
    if (!enFin) {
        int ixdebsel0 = -1, nbsel = 0;
        bool contigue = false;
        InfoSelection(ixdebsel0, nbsel, contigue);
        if (ixdebsel0 > 0)
            pos = ixdebsel0;
    }
    bool ok = false;
    const QString nom = demanderNomLibre(QStringLiteral("Ajouter"), InviteAjouter, QStringLiteral("page "), ok);
    if (!ok)
        return nullptr;
    auto neuf = nouvelObjet();
    // A name set by the factory wins over the typed one.
    if (neuf->nomtab.isEmpty())
        neuf->nomtab = nom;
    TObjTab *obj = adopter(std::move(neuf));
    viderPressePapiers();
    GrouperChangements([&] {
        placerNouveauTab(pos, obj);
        actualiserNomsTabs();
    });
    empiler(QLatin1Char('A'), EnregAjout(pos, obj->Identite()));
    return obj;
}

void TdcTabControl::Renommer()
{
    int ix = -1, nbsel = 0;
    bool contigue = false;
    InfoSelection(ix, nbsel, contigue);
    // The memo page keeps its name.
    if (nbsel != 1 || ix < 1)
        return;
    TObjTab *obj = ObjetTab(ix);
    if (!obj)
        return;
    bool ok = false;
    const QString nom = demanderNomLibre(QStringLiteral("Renommer"), InviteRenommer, Tabs(ix), ok);
    if (!ok)
        return;
    // The old name is kept for the undo record.
    const QString ancien = obj->nomtab;
    obj->nomtab = nom;
    viderPressePapiers();
    GrouperChangements([this] {
        actualiserNomsTabs();
        // A new name changes the document even though no tab came or went.
        SignalerChange();
    });
    empiler(QLatin1Char('R'), EnregRenommage(nom, ancien, obj->Identite()));
}

// The pairs hold index and identity, starting from index 1, in ascending index order;
// supprimerListe and the undo of 'S' rely on that order.
void TdcTabControl::Supprimer()
{
    QList<std::pair<int, uint64_t>> liste;
    for (int i = 1; i < TabsCount(); ++i)
        if (Selection(i))
            liste << std::make_pair(i, Objets(i));
    if (liste.isEmpty())
        return;
    GrouperChangements([&] {
        supprimerListe(liste);
        actualiserNomsTabs();
    });
    empiler(QLatin1Char('S'), EnregSuppression(liste));
    viderPressePapiers();
}

// ix is an insertion index, and the target is the tab just before it, so ix 1 lands right after
// the memo page. A selection that includes tab 0 is not moved. The clipboard is emptied in every
// case, also when the drop is refused.
void TdcTabControl::DeposerTabs(int ix)
{
    int ixdebsel0 = -1, nbsel = 0;
    bool contigue = false;
    InfoSelection(ixdebsel0, nbsel, contigue);
    // Nothing lands before tab 0, and tab 0 never moves.
    if (ix > 0 && ix <= TabsCount() && ixdebsel0 > 0) {
        CouperTab();
        const uint64_t cible = Objets(ix - 1);
        GrouperChangements([&] { couperColler(cible); });
    }
    viderPressePapiers();
}

// ---------------------------------------------------------------- tab moves

void TdcTabControl::actualiserNomsTabs()
{
    // Copies each object's name onto its caption, touching only captions that differ.
    for (int i = 0; i < TabsCount(); ++i)
        if (TObjTab *o = ObjetTab(i))
            if (Tabs(i) != o->nomtab)
                SetTabs(i, o->nomtab);
    update();
}

// Only owned objects are kept, without duplicates, newest first.
void TdcTabControl::ajouterTabSupprime(uint64_t id)
{
    if (possede(id) && !FTabsSupprimes.contains(id))
        FTabsSupprimes.prepend(id);
}

void TdcTabControl::retirerTabSupprime(uint64_t id)
{
    FTabsSupprimes.removeOne(id);
}

// pos 0 appends the tab; a negative pos inserts it at 1. The new tab ends up as the only one
// selected.
void TdcTabControl::placerNouveauTab(int pos, TObjTab *obj)
{
    if (pos != 0)
        InsertTabObjet(std::max(pos, 1), obj->nomtab, obj);
    else
        AddTabObjet(obj->nomtab, obj);
    const int ix = IndexObjet(obj);
    DeSelect();
    if (ix >= 0)
        SetSelection(ix, true);
    else
        ajouterTabSupprime(obj->Identite()); // refused by an empty strip: kept, not lost
    SignalerChange();
}

void TdcTabControl::supprimerListe(const QList<std::pair<int, uint64_t>> &onglets)
{
    // From the highest index down, so the lower indexes stay valid; a tab is
    // found by its object, never deleted on its index alone.
    for (auto it = onglets.crbegin(); it != onglets.crend(); ++it) {
        const uint64_t id = it->second;
        // Uses the stored index while it still holds this object; otherwise the tab is looked up
        // by its object. A result of -1 or 0 is skipped.
        const int ix = Objets(it->first) == id ? it->first : IndexObjet(id);
        if (ix < 1 || id == 0)
            continue;
        ajouterTabSupprime(id);
        DeleteTab(ix);
    }
    SignalerChange();
}

// For example, with tabs [memo, A, B] and ordre [B, A, C, B], where C is owned but was deleted,
// the result is [memo, B, A, C]. Duplicates are dropped. Tabs left out of ordre go to
// FTabsSupprimes, and every placed identity leaves it.
void TdcTabControl::retablirOnglets(const QList<uint64_t> &ordre)
{
    const QList<uint64_t> avant = identitesOnglets();
    const QSet<uint64_t> presents(avant.cbegin(), avant.cend());
    QList<uint64_t> ids;
    QSet<uint64_t> pris;
    // Tab 0 stays the memo page whatever the list says.
    if (FOTPG && !avant.isEmpty() && avant.first() == FOTPG->Identite()) {
        ids << avant.first();
        pris.insert(avant.first());
    }
    for (uint64_t id : ordre) {
        if (pris.contains(id) || (FOTPG && id == FOTPG->Identite()))
            continue;
        // Only objects of this strip come back: a freed one is not found.
        if (!possede(id) && !(presents.contains(id) && TObjetVivant::TrouverObjet(id)))
            continue;
        ids << id;
        pris.insert(id);
    }
    QStringList legendes;
    legendes.reserve(ids.size());
    for (uint64_t id : ids) {
        // An identity whose object cannot be found gets an empty caption.
        TObjTab *o = TObjetVivant::Trouver<TObjTab>(id);
        legendes << (o ? o->nomtab : QString());
    }
    for (uint64_t id : avant)
        if (!pris.contains(id))
            ajouterTabSupprime(id);
    for (uint64_t id : ids)
        retirerTabSupprime(id);
    RemplacerTabs(legendes, ids);
}

// ---------------------------------------------------------------- undo and redo

void TdcTabControl::AppliquerUROnglets(int mode, const QString &urData)
{
    TEnregOnglets e;
    if (!LireEnregOnglets(urData, e))
        return; // an unknown record is consumed and changes nothing
    if (FDataControl)
        FDataControl->EmpilerInverseOnglets(mode, NomEnregOnglets(e.lettre), urData);
    // What was cut or copied before may be gone now, or come back.
    viderPressePapiers();
    const bool refaire = mode == ModeRedo;
    GrouperChangements([&] {
        switch (e.lettre.unicode()) {
        case 'A':
            if (TObjTab *obj = possede(e.id)) {
                const int ix = IndexObjet(e.id);
                // Undo removes the added tab but keeps its object owned, so a redo can place it
                // again at the same pos.
                if (!refaire && ix >= 1) {
                    ajouterTabSupprime(e.id);
                    DeleteTab(ix);
                } else if (refaire && ix < 0) {
                    placerNouveauTab(e.pos, obj);
                    retirerTabSupprime(e.id);
                }
            }
            break;
        case 'S':
            if (refaire) {
                supprimerListe(e.onglets);
            } else {
                // Tabs come back in ascending index order, so each one restores the indexes that
                // the later ones need. An index past the end appends the tab.
                for (const auto &[ix, id] : e.onglets) {
                    TObjTab *obj = possede(id);
                    if (!obj || IndexObjet(id) >= 0)
                        continue;
                    if (ix < TabsCount())
                        InsertTabObjet(std::max(ix, 1), obj->nomtab, obj);
                    else
                        AddTabObjet(obj->nomtab, obj);
                    retirerTabSupprime(id);
                }
                SignalerChange();
            }
            break;
        case 'R':
            if (TObjTab *obj = possede(e.id)) {
                obj->nomtab = refaire ? e.nouveauNom : e.ancienNom;
                SignalerChange();
            }
            break;
        default: // C, X
            // Undoing a copy takes the copies off the strip but keeps them owned in
            // FTabsSupprimes, and redo puts them back.
            retablirOnglets(refaire ? e.apres : e.avant);
            break;
        }
        actualiserNomsTabs();
    });
}

// ---------------------------------------------------------------- the document's calculations

int TdcTabControl::NbCalculs() const
{
    // The first tab is skipped only when it really holds the memo page; for example, 4 tabs with
    // the memo page first give 3.
    const int premier = FOTPG && Objets(0) == FOTPG->Identite() ? 1 : 0;
    return std::max(0, TabsCount() - premier);
}

TCalcul *TdcTabControl::Calcul(int i) const
{
    // i counts calculations, so i 0 is tab 1 when the memo page is first. A tab whose object is
    // not a TCalcul gives nullptr.
    const int premier = FOTPG && Objets(0) == FOTPG->Identite() ? 1 : 0;
    if (i < 0)
        return nullptr;
    return dynamic_cast<TCalcul *>(ObjetVivant(i + premier));
}

// Appends without an undo record, without touching the clipboard and without signalling a change;
// a null calculation is ignored.
void TdcTabControl::AjouterCalcul(std::unique_ptr<TCalcul> c)
{
    if (!c)
        return;
    if (!FOTPG)
        InitPG();
    TObjTab *obj = adopter(std::move(c));
    AddTabObjet(obj->nomtab, obj);
}

void TdcTabControl::ViderCalculs()
{
    // Leaves only the memo page and frees every owned object, the ones that undo could bring back
    // included.
    Init();
}
