/*
 * Records what the window system does, as seen from a second XCB connection. A thread of its own
 * waits on that connection's root-window events, turns those of interest into Evenement entries
 * stamped with their moment, and appends them under m_verrou to m_journal, waking waiters through
 * m_nouveau. Ouvrir must succeed before anything else, and the destructor stops the thread through
 * the m_arret pipe before closing the connection. Attendre reads the journal under the lock;
 * Recit, Notes and FenetresAGerer read a copy, so the thread can go on adding while they format
 * it.
 */
#include "temoinx.h"

#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <set>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <xcb/xcb.h>

namespace {

// So much of a busy test's moves is enough to tell what happened.
constexpr std::size_t journalMax = 200000;

// Window ids in hexadecimal, as the X tools print them: 4194306 reads "0x400002".
QString hex(std::uint32_t fenetre)
{
    return QStringLiteral("0x") + QString::number(fenetre, 16);
}

// A rectangle as width x height + x + y: a 640 by 480 window at (10, 20) reads "640x480+10+20".
QString place(const QRect &r)
{
    return QStringLiteral("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

// Seconds since the witness opened, to the millisecond: 1234 ms reads "+1.234 s".
QString moment(TemoinX::Horloge::duration d)
{
    return QStringLiteral("+%1 s").arg(std::chrono::duration<double>(d).count(), 0, 'f', 3);
}

// Interns the name with only_if_exists 0, so the server creates the atom if needed; blocks for the
// reply, and gives 0 when there is none.
std::uint32_t atome(xcb_connection_t *c, const char *nom)
{
    xcb_intern_atom_reply_t *r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(qstrlen(nom)), nom), nullptr);
    const std::uint32_t a = r != nullptr ? r->atom : 0;
    free(r);
    return a;
}

} // namespace

TemoinX::~TemoinX()
{
    // A byte on the pipe wakes the poll in boucle, which then returns; the join must come before
    // xcb_disconnect because the thread still uses the connection. The write is retried when a
    // signal interrupts it.
    if (m_fil.joinable()) {
        const char c = 0;
        while (::write(m_arret[1], &c, 1) < 0 && errno == EINTR) {
        }
        m_fil.join();
    }
    for (int fd : m_arret)
        if (fd >= 0)
            ::close(fd);
    if (m_connexion != nullptr)
        xcb_disconnect(m_connexion);
}

bool TemoinX::Ouvrir(const QString &affichage, QString &erreur)
{
    // Taken first, so every moment counts from the opening.
    m_debut = Horloge::now();
    m_connexion = xcb_connect(affichage.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(m_connexion) != 0) {
        erreur = QStringLiteral("the server %1 does not answer the witness").arg(affichage);
        return false;
    }
    m_racine = xcb_setup_roots_iterator(xcb_get_setup(m_connexion)).data->root;
    m_atomeControle = atome(m_connexion, "_NET_SUPPORTING_WM_CHECK");
    m_atomeListe = atome(m_connexion, "_NET_CLIENT_LIST");
    m_atomeActive = atome(m_connexion, "_NET_ACTIVE_WINDOW");
    // SUBSTRUCTURE_NOTIFY on the root reports creation, reparenting, mapping, unmapping, moves and
    // destruction of its children; PROPERTY_CHANGE reports changes to the root's properties, where
    // the manager publishes its check window, its list and its active window.
    const std::uint32_t masque = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    // A checked request, so a refusal is known here, before any thread starts.
    xcb_generic_error_t *e = xcb_request_check(
        m_connexion, xcb_change_window_attributes_checked(m_connexion, m_racine, XCB_CW_EVENT_MASK, &masque));
    if (e != nullptr) {
        free(e);
        erreur = QStringLiteral("the witness cannot watch the root window of %1").arg(affichage);
        return false;
    }
    // O_CLOEXEC keeps the pipe's ends out of the programs started by the tests.
    if (::pipe2(m_arret, O_CLOEXEC) != 0) {
        erreur = QStringLiteral("no pipe for the witness");
        return false;
    }
    // Started last: on any earlier failure there is no thread, and the destructor only closes what
    // was opened.
    m_fil = std::thread([this] { boucle(); });
    return true;
}

void TemoinX::boucle()
{
    const int fd = xcb_get_file_descriptor(m_connexion);
    for (;;) {
        // Events already read into XCB's queue do not make the descriptor readable again, so the
        // queue is drained before each poll, or they would wait for the next event.
        while (xcb_generic_event_t *e = xcb_poll_for_event(m_connexion)) {
            traiter(e);
            free(e);
        }
        if (xcb_connection_has_error(m_connexion) != 0) {
            Noter(QStringLiteral("the witness lost the server"));
            return;
        }
        pollfd p[2] = {{fd, POLLIN, 0}, {m_arret[0], POLLIN, 0}};
        // Without a timeout, the thread only wakes for the server's data or the stop byte; a poll
        // error other than EINTR ends it without a note.
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (p[1].revents != 0)
            return;
    }
}

// Reads at most 4096 32-bit values of type WINDOW from a property of the root; the value length is
// in bytes, hence the division by 4. Empty when the property is absent or of another type or
// format. It blocks for the reply on the thread's connection; events that arrive meanwhile stay
// queued for the next xcb_poll_for_event.
std::vector<std::uint32_t> TemoinX::proprieteFenetres(std::uint32_t atome)
{
    std::vector<std::uint32_t> fenetres;
    xcb_get_property_reply_t *r = xcb_get_property_reply(
        m_connexion, xcb_get_property(m_connexion, 0, m_racine, atome, XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (r != nullptr && r->format == 32) {
        const auto *v = static_cast<const std::uint32_t *>(xcb_get_property_value(r));
        fenetres.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    free(r);
    return fenetres;
}

void TemoinX::traiter(const void *evenement)
{
    const auto *g = static_cast<const xcb_generic_event_t *>(evenement);
    Evenement e;
    // Masking 0x7f clears the bit of events sent by a client, so they are taken as the server's
    // own.
    switch (g->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        const auto *c = static_cast<const xcb_create_notify_event_t *>(evenement);
        if (c->parent != m_racine)
            return;
        e.genre = Genre::Creee;
        e.fenetre = c->window;
        e.place = QRect(c->x, c->y, c->width, c->height);
        e.horsGestion = c->override_redirect != 0;
        break;
    }
    case XCB_REPARENT_NOTIFY: {
        const auto *r = static_cast<const xcb_reparent_notify_event_t *>(evenement);
        // A reparent to the root is a window given back; any other parent is the frame, kept in
        // autre.
        e.genre = r->parent == m_racine ? Genre::Rendue : Genre::Encadree;
        e.fenetre = r->window;
        e.autre = r->parent;
        break;
    }
    case XCB_MAP_NOTIFY:
        e.genre = Genre::Montree;
        e.fenetre = static_cast<const xcb_map_notify_event_t *>(evenement)->window;
        break;
    case XCB_UNMAP_NOTIFY:
        e.genre = Genre::Cachee;
        e.fenetre = static_cast<const xcb_unmap_notify_event_t *>(evenement)->window;
        break;
    case XCB_CONFIGURE_NOTIFY: {
        const auto *c = static_cast<const xcb_configure_notify_event_t *>(evenement);
        if (c->event != m_racine)
            return;
        e.genre = Genre::Placee;
        e.fenetre = c->window;
        e.place = QRect(c->x, c->y, c->width, c->height);
        break;
    }
    case XCB_DESTROY_NOTIFY:
        e.genre = Genre::Detruite;
        e.fenetre = static_cast<const xcb_destroy_notify_event_t *>(evenement)->window;
        break;
    case XCB_PROPERTY_NOTIFY: {
        const auto *p = static_cast<const xcb_property_notify_event_t *>(evenement);
        if (p->window != m_racine)
            return;
        // The property is read when its notification is handled, not when it changed: two quick
        // changes may both record the later value. A deleted property gives an empty list, hence
        // autre 0.
        if (p->atom == m_atomeControle) {
            e.genre = Genre::Nommee;
            const std::vector<std::uint32_t> f = proprieteFenetres(p->atom);
            e.autre = f.empty() ? 0 : f.front();
        } else if (p->atom == m_atomeListe) {
            e.genre = Genre::ListeGeree;
            e.liste = proprieteFenetres(p->atom);
        } else if (p->atom == m_atomeActive) {
            e.genre = Genre::Active;
            const std::vector<std::uint32_t> f = proprieteFenetres(p->atom);
            e.autre = f.empty() ? 0 : f.front();
        } else {
            return;
        }
        break;
    }
    default:
        return;
    }
    ajouter(std::move(e));
}

void TemoinX::ajouter(Evenement e)
{
    // The moment is taken outside the lock, so it is that of the handling, not of the append.
    e.moment = Horloge::now() - m_debut;
    {
        const std::lock_guard<std::mutex> l(m_verrou);
        // Beyond journalMax entries, only moves are dropped; creations, frames, maps and
        // destructions still reach Recit and FenetresAGerer.
        if (m_journal.size() >= journalMax && e.genre == Genre::Placee)
            return;
        m_journal.push_back(std::move(e));
    }
    // Notified after the lock is released, so a woken Attendre can take it at once.
    m_nouveau.notify_all();
}

// May be called from any thread: ajouter takes the lock.
void TemoinX::Noter(const QString &texte)
{
    Evenement e;
    e.genre = Genre::Note;
    e.texte = texte;
    ajouter(std::move(e));
}

bool TemoinX::Attendre(const std::function<bool(const std::vector<Evenement> &)> &condition, Horloge::time_point fin,
                       const std::function<bool()> &enVie) const
{
    // condition runs under m_verrou; it must not call Noter or anything else that takes this
    // mutex, which is not recursive.
    std::unique_lock<std::mutex> l(m_verrou);
    for (;;) {
        if (condition(m_journal))
            return true;
        if (Horloge::now() >= fin)
            return false;
        // What is waited on may die without a word on the server: it is
        // looked at between the events, at the latest every 20 ms.
        l.unlock();
        // enVie runs without the lock, so a slow look at the process does not hold up the thread's
        // appends. When it says dead, the condition gets one last look at the journal.
        const bool vivant = !enVie || enVie();
        l.lock();
        if (!vivant)
            return condition(m_journal);
        m_nouveau.wait_until(l, std::min(fin, Horloge::now() + std::chrono::milliseconds(20)));
    }
}

std::vector<TemoinX::Evenement> TemoinX::copie() const
{
    const std::lock_guard<std::mutex> l(m_verrou);
    return m_journal;
}

QString TemoinX::Recit(std::uint32_t fenetre) const
{
    const std::vector<Evenement> journal = copie();
    // A first pass gathers the frames the window was put into, so that their own events, their
    // creation included, appear in its story.
    std::set<std::uint32_t> cadres;
    for (const Evenement &e : journal)
        if (e.genre == Genre::Encadree && e.fenetre == fenetre)
            cadres.insert(e.autre);
    QStringList lignes;
    // The list and the active window are told only when the window's state in them changes, not at
    // each new value of the property.
    bool geree = false, active = false;
    for (const Evenement &e : journal) {
        QString quoi;
        const bool sienne = e.fenetre == fenetre;
        const bool cadre = !sienne && cadres.count(e.fenetre) != 0;
        switch (e.genre) {
        case Genre::Creee:
            if (sienne)
                quoi = QStringLiteral("created %1%2")
                           .arg(place(e.place), e.horsGestion ? QStringLiteral(", override-redirect") : QString());
            else if (cadre)
                quoi = QStringLiteral("its frame %1 created %2").arg(hex(e.fenetre), place(e.place));
            break;
        case Genre::Encadree:
            if (sienne)
                quoi = QStringLiteral("put into the frame %1").arg(hex(e.autre));
            break;
        case Genre::Rendue:
            if (sienne)
                quoi = QStringLiteral("given back to the root");
            break;
        case Genre::Montree:
        case Genre::Cachee:
        case Genre::Placee:
        case Genre::Detruite: {
            const QString verbe = e.genre == Genre::Montree  ? QStringLiteral("mapped")
                                  : e.genre == Genre::Cachee ? QStringLiteral("unmapped")
                                  : e.genre == Genre::Placee ? QStringLiteral("placed at ") + place(e.place)
                                                             : QStringLiteral("destroyed");
            if (sienne)
                quoi = verbe;
            else if (cadre)
                quoi = QStringLiteral("its frame %1 %2").arg(hex(e.fenetre), verbe);
            break;
        }
        case Genre::ListeGeree: {
            const bool dedans = std::find(e.liste.begin(), e.liste.end(), fenetre) != e.liste.end();
            if (dedans != geree)
                quoi = dedans ? QStringLiteral("in the manager's list of its windows")
                              : QStringLiteral("out of the manager's list of its windows");
            geree = dedans;
            break;
        }
        case Genre::Active:
            if ((e.autre == fenetre) != active)
                quoi = e.autre == fenetre ? QStringLiteral("made the active window")
                                          : QStringLiteral("no longer the active window");
            active = e.autre == fenetre;
            break;
        case Genre::Nommee:
        case Genre::Note:
            break;
        }
        if (!quoi.isEmpty())
            lignes << QStringLiteral("  %1 %2").arg(moment(e.moment), quoi);
    }
    if (lignes.isEmpty())
        return QStringLiteral("  never seen on the root");
    // A window moved a great deal: its first and last moves tell enough.
    constexpr qsizetype bout = 25;
    // Sixty lines become the first 25, "(10 more)" and the last 25; at 51 or fewer nothing is cut,
    // since the placeholder would save no line.
    if (lignes.size() > 2 * bout + 1) {
        const qsizetype omises = lignes.size() - 2 * bout;
        lignes = lignes.mid(0, bout) + QStringList{QStringLiteral("  (%1 more)").arg(omises)} +
                 lignes.mid(lignes.size() - bout);
    }
    return lignes.join(QLatin1Char('\n'));
}

QString TemoinX::Notes() const
{
    QStringList notes;
    for (const Evenement &e : copie()) {
        // A Nommee with autre 0 (the property removed) is left out.
        if (e.genre == Genre::Note)
            notes << moment(e.moment) + QLatin1Char(' ') + e.texte;
        else if (e.genre == Genre::Nommee && e.autre != 0)
            notes << moment(e.moment) +
                         QStringLiteral(" the window manager named its window %1 on the root").arg(hex(e.autre));
    }
    return notes.join(QStringLiteral("; "));
}

std::vector<std::uint32_t> TemoinX::FenetresAGerer() const
{
    const std::vector<Evenement> journal = copie();
    // Frames, the manager's own named window and destroyed windows are excluded whatever their
    // place in the journal; the remaining windows keep their order of creation.
    std::set<std::uint32_t> exclues;
    for (const Evenement &e : journal) {
        if (e.genre == Genre::Encadree)
            exclues.insert(e.autre);
        else if (e.genre == Genre::Nommee || e.genre == Genre::Detruite)
            exclues.insert(e.genre == Genre::Nommee ? e.autre : e.fenetre);
    }
    std::vector<std::uint32_t> fenetres;
    for (const Evenement &e : journal)
        if (e.genre == Genre::Creee && !e.horsGestion && exclues.count(e.fenetre) == 0)
            fenetres.push_back(e.fenetre);
    return fenetres;
}
