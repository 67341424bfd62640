/*
 * Keeps window placements and other per-form settings in one in-memory table of name/value texts,
 * read from QSettings or an INI file and written back at exit. Each TWinReg adds itself to a
 * shared list of instances; the first one marked principale is the master, and all instances read
 * and write through its table under names "form key TAB value name". ChargeReg on the master loads
 * the store and then has every live instance with a form restore itself; RangeReg has each one put
 * its placement and then writes the table. Nothing is written unless a load has completed
 * (m_loadOK).
 */
#include "winreg.h"

#include "clereglages.h"
#include "lecteurs.h"
#include "listechamps.h"
#include "nombres.h"
#include "systeme.h"

#include <QCoreApplication>
#include <QSettings>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// Built on first use, so an instance constructed during static initialization still finds the
// list.
std::vector<TWinReg *> &instances()
{
    static std::vector<TWinReg *> v;
    return v;
}

// Empty by default; when set and it returns true, the next load ignores saved placements (see
// ChargerLeRegistre).
std::function<bool()> &testCtrl()
{
    static std::function<bool()> f;
    return f;
}

// The table's order ignores case, so "WinLTWH" and "winltwh" name one entry.
bool Avant(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

enum class Lecture
{
    Lu,
    Ignore,
    Illisible
};

// A stored value as text: texts as they are, integers as signed 32-bit
// decimals, 8 raw bytes as a real; other kinds are ignored, raw data of
// another length cannot be read.
Lecture ValeurEnTexte(const QVariant &v, QString &texte)
{
    switch (v.typeId()) {
    case QMetaType::QString:
        texte = v.toString();
        return Lecture::Lu;
    case QMetaType::Int:
    case QMetaType::UInt: // 32-bit integers only; wider ones are ignored
        // The low 32 bits are read as signed: a stored 4294967295 becomes "-1".
        texte = QString::number(static_cast<int32_t>(static_cast<uint32_t>(v.toULongLong())));
        return Lecture::Lu;
    case QMetaType::QByteArray: {
        const QByteArray o = v.toByteArray();
        if (o.size() != 8)
            return Lecture::Illisible;
        double d;
        // The 8 bytes are taken in the machine's own byte order.
        std::memcpy(&d, o.constData(), 8);
        texte = FloatToStr(d);
        return Lecture::Lu;
    }
    default:
        return Lecture::Ignore;
    }
}

QString Quoi(const std::exception &e)
{
    return QString::fromUtf8(e.what());
}

} // namespace

// ---- Placement texts ---------------------------------------------------------

QString TexteWinLTWH(const PlacementFiche &p)
{
    QString s;
    if (p.etat == PlacementFiche::Maximise)
        s = QStringLiteral("A");
    else if (p.etat == PlacementFiche::Minimise)
        s = QStringLiteral("I");
    // A maximised form at 10,20 sized 800x600 gives "A" followed by the four numbers separated by
    // spaces.
    return s + Format(QStringLiteral("%d %d %d %d"), {p.gauche, p.haut, p.largeur, p.hauteur});
}

PlacementFiche LireWinLTWH(const QString &texte)
{
    PlacementFiche p;
    QString s = texte;
    if (!s.isEmpty()) {
        // An optional leading A or I, in either case, gives the state and is removed before the
        // numbers are read.
        const QChar c = s[0].toUpper();
        if (c == QLatin1Char('A') || c == QLatin1Char('I')) {
            p.etat = c == QLatin1Char('A') ? PlacementFiche::Maximise : PlacementFiche::Minimise;
            s.remove(0, 1);
        }
    }
    int32_t v[4] = {};
    for (int32_t &x : v)
        if (!LireEntier(s, x))
            return p;
    p.rectangleLu = true;
    // Left and top below 1 become 0; width and height are kept as read, so "-8 -8 1936 1056" gives
    // 0 0 1936 1056.
    p.gauche = v[0] < 1 ? 0 : v[0];
    p.haut = v[1] < 1 ? 0 : v[1];
    p.largeur = v[2];
    p.hauteur = v[3];
    return p;
}

// ---- Table -------------------------------------------------------------------

void TTableEntrees::Vider()
{
    m_noms.clear();
    m_valeurs.clear();
}

void TTableEntrees::AjouterEntree(const QString &nom, const QString &valeur)
{
    // m_noms stays sorted by Avant; the name found is equal when neither name sorts before the
    // other. A name that is already present only has its value replaced, and it keeps the spelling
    // it was first stored with.
    auto it = std::lower_bound(m_noms.begin(), m_noms.end(), nom,
                               [](const Nom &n, const QString &cle) { return Avant(n.nom, cle); });
    if (it != m_noms.end() && !Avant(nom, it->nom)) {
        m_valeurs[it->indice] = valeur;
        return;
    }
    m_valeurs.append(valeur);
    // Values are only appended, so every index held in m_noms stays valid while names are
    // inserted.
    m_noms.insert(it, Nom{nom, m_valeurs.size() - 1});
}

bool TTableEntrees::Trouver(const QString &nom, QString &valeur) const
{
    auto it = std::lower_bound(m_noms.begin(), m_noms.end(), nom,
                               [](const Nom &n, const QString &cle) { return Avant(n.nom, cle); });
    if (it == m_noms.end() || Avant(nom, it->nom))
        return false;
    valeur = m_valeurs[it->indice];
    return true;
}

QList<QPair<QString, QString>> TTableEntrees::Entrees() const
{
    QList<QPair<QString, QString>> r;
    r.reserve(qsizetype(m_noms.size()));
    // Entries come out in case-insensitive name order, not in insertion order.
    for (const Nom &n : m_noms)
        r.append({n.nom, m_valeurs[n.indice]});
    return r;
}

// ---- Instances ----------------------------------------------------------------

TWinReg::TWinReg(const QString &nomFiche, bool principale)
    : m_nomFiche(nomFiche), m_principale(principale), m_cleFiche(nomFiche)
{
    instances().push_back(this);
}

TWinReg::~TWinReg()
{
    auto &v = instances();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    // Nobody keeps a reference to a master that is gone.
    for (TWinReg *w : v)
        if (w->m_mainWR == this)
            w->m_mainWR = nullptr;
}

std::vector<TWinReg *> TWinReg::Instances()
{
    return instances();
}

void TWinReg::DefinirTestCtrl(std::function<bool()> test)
{
    testCtrl() = std::move(test);
}

// The first principale instance in construction order, or null.
TWinReg *TWinReg::TrouverMaitre()
{
    for (TWinReg *w : instances())
        if (w->m_principale)
            return w;
    return nullptr;
}

QString TWinReg::NomAppli() const
{
    if (!SansEspaces(m_nomAppli).isEmpty())
        return m_nomAppli;
    // A blank application name falls back to a part of the executable's path taken by
    // PartieChemin.
    return PartieChemin(QCoreApplication::applicationFilePath(), 2);
}

void TWinReg::SetCleFiche(const QString &cle)
{
    const QString s = SansEspaces(cle);
    m_cleFiche = s.isEmpty() ? NomFiche() : s;
}

TTableEntrees *TWinReg::Table() const
{
    // Null until the master has loaded, so GetStr then returns an empty text and PutStr does
    // nothing.
    TWinReg *m = m_mainWR ? m_mainWR : TrouverMaitre();
    return m && m->m_table ? &*m->m_table : nullptr;
}

void TWinReg::ChoisirConfig(int numcfg, bool garderSiNegatif)
{
    // Store calls pass true, so a negative number keeps the configuration chosen at load:
    // ChargeReg(3) followed by RangeReg(-1) writes to group CONFIG_3. Zero selects the main
    // entries.
    if (garderSiNegatif && numcfg <= -1)
        return;
    m_cleConfig = numcfg == 0 ? QString() : QStringLiteral("CONFIG_") + QString::number(numcfg);
}

// ---- Entries ------------------------------------------------------------------

QString TWinReg::GetStr(const QString &nomValeur) const
{
    QString v;
    if (const TTableEntrees *t = Table())
        t->Trouver(m_cleFiche + TAB + nomValeur, v);
    return v;
}

int32_t TWinReg::GetLong(const QString &nomValeur, int32_t defaut) const
{
    int32_t v = 0;
    // defaut is returned whenever ValeurEntiere rejects the text read.
    return ValeurEntiere(GetStr(nomValeur), v) ? v : defaut;
}

double TWinReg::GetDouble(const QString &nomValeur, double defaut) const
{
    return StrToFloatDef(GetStr(nomValeur), defaut);
}

void TWinReg::PutStr(const QString &nomValeur, const QString &donnees)
{
    if (TTableEntrees *t = Table())
        t->AjouterEntree(m_cleFiche + TAB + nomValeur, donnees);
}

void TWinReg::PutLong(const QString &nomValeur, int32_t donnees)
{
    PutStr(nomValeur, QString::number(donnees));
}

void TWinReg::PutDouble(const QString &nomValeur, double donnees)
{
    PutStr(nomValeur, FloatToStr(donnees));
}

// ---- Load and store -------------------------------------------------------------

void TWinReg::ChargeReg(int numcfg)
{
    // The message does not stop the call; this instance still loads as master.
    if (!m_principale)
        MessageCentre(QStringLiteral("erreur CWinReg : seule MainForm peut appeler ChargeReg"));
    // Linked before loading so that Table(), used by every restore, finds this table.
    m_mainWR = this;
    m_loadOK = false;
    ChoisirConfig(numcfg, false);
    m_numConfig = numcfg;
    ChargerLeRegistre(); // an error here leaves the store unloaded: nothing is written at exit
    try {
        // A copy, since instances can be created or destroyed while events are handled.
        const std::vector<TWinReg *> liste = instances();
        for (TWinReg *w : liste) {
            // A restore handles events: an instance may have gone meanwhile.
            const auto &vivantes = instances();
            if (std::find(vivantes.begin(), vivantes.end(), w) == vivantes.end() || !w->AUneFiche())
                continue;
            w->m_mainWR = this;
            try {
                // A std::exception raised while one form restores is shown, and the other forms
                // still restore.
                w->ChargeFenReg(QString());
            } catch (const std::exception &e) {
                MessageCentre(Quoi(e) + QStringLiteral(" dans ") + w->NomFiche() +
                              QStringLiteral(",TWinReg.ChargeFenReg"));
            }
        }
        m_loadOK = true;
    } catch (...) {
        if (!m_loadOK)
            MessageCentre(QStringLiteral("erreur au chargement du registre"));
        throw;
    }
}

void TWinReg::RangeReg(int numcfg)
{
    // Without a completed load nothing is stored, so settings that failed to load are never
    // overwritten.
    if (!m_loadOK)
        return;
    if (!m_principale)
        MessageCentre(QStringLiteral("erreur CWinReg : seule MainForm peut appeler RangeReg"));
    ChoisirConfig(numcfg, true);
    // A copy, for the same reason as in ChargeReg.
    const std::vector<TWinReg *> liste = instances();
    for (TWinReg *w : liste)
        if (w->AUneFiche())
            w->RangeFenReg();
    RangerLeRegistre();
}

void TWinReg::ChargeRegLocal(int numcfg)
{
    // Restores this instance's own form from the master's table, without reading the store again.
    m_loadOK = false;
    ChoisirConfig(numcfg, false);
    m_numConfig = numcfg;
    try {
        ChargeFenReg(QString());
    } catch (...) {
        // Set even on failure so that RangeRegLocal still stores this form, after which the
        // exception goes on.
        m_loadOK = true;
        MessageCentre(QStringLiteral("erreur au chargement du registre"));
        throw;
    }
    m_loadOK = true;
}

void TWinReg::RangeRegLocal(int numcfg)
{
    if (!m_loadOK)
        return;
    ChoisirConfig(numcfg, true);
    RangeFenReg();
    // Only this form was put, but the master writes its whole table.
    TWinReg *m = m_mainWR ? m_mainWR : TrouverMaitre();
    if (m)
        m->RangerLeRegistre();
}

void TWinReg::ChargerLeRegistre()
{
    // Once set, m_initAlign is never cleared here, so every ChargeFenReg afterwards skips saved
    // placements and resolutions.
    if (testCtrl() && testCtrl()())
        m_initAlign = true;
    // A reload replaces the table's content rather than merging into it.
    if (m_table)
        m_table->Vider();
    else
        m_table.emplace();
    if (fichierINI && ChargerFichierINI()) {
        // Ctrl still resets the placements, but the INI load shows no message.
        m_loadOK = true;
        return;
    }
    LireReglages();
    m_loadOK = true;
    if (m_initAlign)
        MessageCentre(QStringLiteral("réinitialisation des positions de fenêtres ; redémarrez ") + NomAppli());
}

void TWinReg::LireReglages()
{
    std::unique_ptr<QSettings> s = OuvrirCleLecture(NomAppli());
    if (!m_cleConfig.isEmpty()) {
        s->beginGroup(m_cleConfig);
        if (!CleExiste(*s))
            s->endGroup(); // a configuration not stored yet starts from the main entries
    }
    // One value that cannot be read is skipped: the rest still loads, and the
    // store at exit still writes.
    const auto lireCle = [&](const QString &prefixe) {
        // Keys of the opened key itself are stored without a prefix, and keys of each direct
        // subgroup as "group TAB key". Deeper groups are not read, and empty texts are not kept.
        for (const QString &nom : s->childKeys()) {
            QString texte;
            if (ValeurEnTexte(s->value(nom), texte) == Lecture::Lu && !texte.isEmpty())
                m_table->AjouterEntree(prefixe.isEmpty() ? nom : prefixe + TAB + nom, texte);
        }
    };
    lireCle(QString());
    for (const QString &groupe : s->childGroups()) {
        s->beginGroup(groupe);
        lireCle(groupe);
        s->endGroup();
    }
}

bool TWinReg::RangerLeRegistre()
{
    if (fichierINI)
        return RangerFichierINI();
    const TTableEntrees *t = Table();
    // A table never loaded counts as stored.
    if (!t)
        return true;
    ValeursCle valeurs;
    for (const auto &[nom, valeur] : t->Entrees()) {
        // Names without TAB were read from the key itself: they go back there.
        const qsizetype tab = nom.indexOf(TAB);
        const QString fiche = tab < 0 ? QString() : nom.left(tab);
        const QString valeurNom = tab < 0 ? nom : nom.mid(tab + 1);
        // An entry named with a trailing TAB has no value name and is dropped.
        if (valeurNom.isEmpty())
            continue;
        // "Principale TAB WinLTWH" is written as "Principale/WinLTWH", that is, a value inside the
        // form's group.
        valeurs.emplace_back(fiche.isEmpty() ? valeurNom : fiche + QLatin1Char('/') + valeurNom, valeur);
    }
    QString fichier;
    // On failure, fichier receives the destination shown in the message.
    if (!EcrireCle(OrganisationReglages, NomAppli(), m_cleConfig, valeurs, fichier)) {
        MessageCentre(QStringLiteral("les réglages n'ont pas pu être enregistrés dans ") + fichier);
        return false;
    }
    return true;
}

// ---- Placement --------------------------------------------------------------------

void TWinReg::AppliquerPlacement(const PlacementFiche &, bool) {}

void TWinReg::TraiterMessages()
{
    // Only when an application object exists, so code without one can still load and store.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TWinReg::RangeFenReg()
{
    if (!AUneFiche())
        return;
    try {
        if (!m_mainWR)
            m_mainWR = TrouverMaitre();
        if (!m_mainWR)
            return;
        // A blank key falls back to the form's name.
        if (m_cleFiche.isEmpty())
            m_cleFiche = NomFiche();
        PutLong(QStringLiteral("PixelsPerInchDsgn"), PixelsPerInchDsgn);
        // A form without a placement of its own (never shown) keeps the
        // one the settings held.
        const PlacementFiche placement = LirePlacement();
        if (placement.rectangleLu)
            PutStr(QStringLiteral("WinLTWH"), TexteWinLTWH(placement));
        // Written only when at least one of the three auto-file extensions is set. Each of the
        // three characters comes from CarBool, one per AutoFile, and ChargeFenReg reads 'T' as
        // set.
        if (!Trim(AutoFile1._1ext + AutoFile2._1ext + AutoFile3._1ext).isEmpty()) {
            const QString t = QString(QLatin1Char(CarBool[AutoFile1.NoAutoAssoc])) +
                              QLatin1Char(CarBool[AutoFile2.NoAutoAssoc]) + QLatin1Char(CarBool[AutoFile3.NoAutoAssoc]);
            PutStr(QStringLiteral("NoAutoAssociation"), t);
        }
        if (OnRangeReg)
            OnRangeReg();
    } catch (const std::exception &) {
        // What was already put stays put.
    }
}

void TWinReg::ChargeFenReg(const QString &cleFicheForcee)
{
    if (!AUneFiche())
        return;
    try {
        // Pending events are handled before the placement is applied and again after it.
        TraiterMessages();
        if (!m_mainWR)
            m_mainWR = TrouverMaitre();
        if (!m_mainWR)
            return;
        // The key is reset here on every load, so a key set earlier by SetCleFiche holds only when
        // it is passed in as cleFicheForcee.
        m_cleFiche = cleFicheForcee.isEmpty() ? NomFiche() : cleFicheForcee;
        PlacementFiche p;
        bool restaurer = false;
        // After a Ctrl reset, the resolution and placement are left unread: p keeps its defaults
        // and restaurer stays false, yet AppliquerPlacement is still called.
        if (!m_mainWR->m_initAlign) {
            const int n = GetLong(QStringLiteral("PixelsPerInchDsgn"), 0);
            // A missing entry reads as 0 and keeps the current resolution.
            if (n != 0)
                PixelsPerInchDsgn = n;
            const QString s = GetStr(QStringLiteral("WinLTWH"));
            if (!s.isEmpty()) {
                p = LireWinLTWH(s);
                restaurer = true;
            }
        }
        AppliquerPlacement(p, restaurer);
        TraiterMessages();
        // Padding with "FFF" makes indices 0 to 2 always valid: no entry gives three false flags,
        // and "T" gives "TFF".
        const QString t = GetStr(QStringLiteral("NoAutoAssociation")) + QStringLiteral("FFF");
        AutoFile1.NoAutoAssoc = t[0] == QLatin1Char('T');
        AutoFile2.NoAutoAssoc = t[1] == QLatin1Char('T');
        AutoFile3.NoAutoAssoc = t[2] == QLatin1Char('T');
        if (OnChargeReg)
            OnChargeReg();
    } catch (const std::exception &) {
        // The form stays as it is.
    }
}
