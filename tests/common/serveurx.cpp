/*
 * Starts a private headless X server (Xvfb) with the openbox window manager on it for the tests,
 * and gives them ways to look at and act on its windows. Demarrer must come first: it starts the
 * server, which fixes the display name m_affichage, then the manager, which counts as ready only
 * once it has named itself, run its start-up command and framed and unframed a probe window, as
 * the witness m_temoin observes. Everything else opens its own short connection to m_affichage.
 * The logs of both programs sit in the temporary folder m_dossier, which Etat reads back to
 * explain a failure.
 */
#include "serveurx.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QStandardPaths>

#include <algorithm>
#include <thread>
#include <vector>

#include <unistd.h>

#include <xcb/xcb.h>

// Xlib's macros (None, Bool, KeyPress...) stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// A property of a window holding windows (the manager's lists); empty when
// it has none.
std::vector<Window> fenetres(Display *d, Window w, const char *propriete)
{
    // A property that is missing or of another type leaves resultat empty; at most 4096 windows
    // are read.
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    std::vector<Window> resultat;
    if (XGetWindowProperty(d, w, XInternAtom(d, propriete, False), 0, 4096, False, XA_WINDOW, &type, &format, &n,
                           &reste, &valeur) == Success &&
        valeur != nullptr && type == XA_WINDOW && format == 32) {
        // Xlib hands back format-32 data as an array of longs, which is what Window is, so the
        // bytes are read as they stand.
        const auto *ws = reinterpret_cast<const Window *>(valeur);
        resultat.assign(ws, ws + n);
    }
    if (valeur != nullptr)
        XFree(valeur);
    return resultat;
}

// The title of a window as the manager shows it.
QString titre(Display *d, Window w)
{
    // _NET_WM_NAME, in UTF-8, is tried first, and the older name through XFetchName only when it
    // gives nothing.
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    QString resultat;
    if (XGetWindowProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), 0, 256, False,
                           XInternAtom(d, "UTF8_STRING", False), &type, &format, &n, &reste, &valeur) == Success &&
        valeur != nullptr && format == 8)
        resultat = QString::fromUtf8(reinterpret_cast<const char *>(valeur), qsizetype(n));
    if (valeur != nullptr)
        XFree(valeur);
    if (resultat.isEmpty()) {
        char *nom = nullptr;
        if (XFetchName(d, w, &nom) != 0 && nom != nullptr)
            resultat = QString::fromLocal8Bit(nom);
        if (nom != nullptr)
            XFree(nom);
    }
    return resultat;
}

// "0x1a00007 "Talmir" 718x520+281+212 mapped": a window, its place on the
// screen and whether it shows.
QString decrire(Display *d, Window w)
{
    QString texte = QStringLiteral("0x%1 \"%2\"").arg(QString::number(w, 16), titre(d, w));
    // XGetWindowAttributes fails for a window destroyed since it was listed, so the description
    // then ends with "(gone)".
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, w, &a) == 0)
        return texte + QStringLiteral(" (gone)");
    int x = 0, y = 0;
    Window enfant = 0;
    // Translating the window's own corner (0,0) to root coordinates gives its place on the screen,
    // whatever frame holds it.
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &enfant);
    return texte + QStringLiteral(" %1x%2+%3+%4 %5")
                       .arg(a.width)
                       .arg(a.height)
                       .arg(x)
                       .arg(y)
                       .arg(a.map_state == IsViewable     ? QStringLiteral("mapped")
                            : a.map_state == IsUnviewable ? QStringLiteral("unviewable")
                                                          : QStringLiteral("unmapped"));
}

// A server's error while a window is looked at (the manager's window gone)
// is no reason to end the test.
int ignorerErreur(Display *, XErrorEvent *)
{
    // Returning 0 means the error is simply dropped, where Xlib's default handler would end the
    // process.
    return 0;
}

} // namespace

QStringList ServeurX::ProgrammesManquants()
{
    // Empty when Xvfb, openbox and xdotool are all on the PATH; otherwise it names each one
    // missing.
    QStringList manquants;
    for (const char *p : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            manquants << QString::fromLatin1(p);
    return manquants;
}

ServeurX::~ServeurX()
{
    // The reverse order of start-up: the witness's connection and the manager go before the server
    // they are connected to, which is killed last.
    m_temoin.reset();
    m_gestionnaire.reset();
    m_serveur.reset();
}

// A negative fin gives the whole log, otherwise only its last fin bytes; a log that cannot be
// opened gives an empty text.
QString ServeurX::journal(const QString &nom, qsizetype fin) const
{
    QFile f(m_dossier.filePath(nom));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray tout = f.readAll();
    return QString::fromLocal8Bit(fin < 0 ? tout : tout.right(fin));
}

bool ServeurX::Demarrer(QString &erreur, std::chrono::seconds delai, const std::function<void(pid_t)> &auNommage)
{
    // One deadline covers both steps, and the manager is started only once the server has given
    // its number.
    const auto fin = std::chrono::steady_clock::now() + delai;
    return DemarrerServeur(erreur, fin) && demarrerGestionnaire(erreur, fin, auNommage);
}

bool ServeurX::DemarrerServeur(QString &erreur, std::chrono::steady_clock::time_point fin)
{
    // The logs and the manager's settings all live in this folder, so nothing can start without
    // it.
    if (!m_dossier.isValid()) {
        erreur = QStringLiteral("no temporary folder");
        return false;
    }
    // Given no number, the server takes the first one free on this machine,
    // which no other server can take meanwhile, and writes it on its output
    // once it accepts clients: two runs of the tests side by side each have
    // their own. -noreset: otherwise the server starts afresh each time its
    // last client leaves, and refuses whoever connects meanwhile (the
    // window manager, when it came right after a check had left).
    m_serveur = std::make_unique<ProgrammeFils>(QStringLiteral("Xvfb"),
                                                QStringList{QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                            QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                                            QStringLiteral("tcp"), QStringLiteral("-screen"),
                                                            QStringLiteral("0"), QStringLiteral("1280x1024x24")},
                                                QStringList{}, true, m_dossier.filePath(QStringLiteral("xvfb.log")));
    // -displayfd 1 makes Xvfb write its display number on its output, which ProgrammeFils pipes
    // back because sortie is true.
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    bool ok = false;
    // A line "99" gives the display ":99"; no line in time gives an empty text, which toInt
    // refuses, and the server is killed.
    const int numero = m_serveur->LireLigne(reste).trimmed().toInt(&ok);
    if (!ok || numero < 0) {
        erreur = QStringLiteral("Xvfb did not start in time: %1").arg(journal(QStringLiteral("xvfb.log")));
        m_serveur.reset();
        return false;
    }
    m_affichage = QLatin1Char(':') + QString::number(numero);
    return true;
}

// True only while both the manager and the server run; the waits below use it to stop at once when
// either of them dies.
bool ServeurX::enVie() const
{
    return m_gestionnaire && m_gestionnaire->EnVie() && m_serveur && m_serveur->EnVie();
}

bool ServeurX::demarrerGestionnaire(QString &erreur, std::chrono::steady_clock::time_point fin,
                                    const std::function<void(pid_t)> &auNommage)
{
    // The witness watches before the manager comes.
    m_temoin = std::make_unique<TemoinX>();
    // The witness connects before openbox starts, so it also catches the moment the manager names
    // itself.
    if (!m_temoin->Ouvrir(m_affichage, erreur))
        return false;
    // openbox names itself on the root window early in its start-up; later
    // it takes in the windows already there, and what the server sent it
    // meanwhile (a window's map, as that of a program started at once)
    // goes into a queue of its own, which it reads only when something
    // new comes on its connection: that window waits for ever. It runs its
    // start-up command last, right before it serves; the command's file
    // says so.
    const QString fait = m_dossier.filePath(QStringLiteral("gestionnaire-demarre"));
    QString commande = fait;
    // The path goes inside single quotes for the shell, so each quote in it becomes '\'' (close,
    // escaped quote, reopen): a'b becomes a'\''b.
    commande.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    // The manager's settings are those of the system, whatever the user
    // running the tests has set for himself; its account of what it does
    // goes to its log.
    m_gestionnaire = std::make_unique<ProgrammeFils>(
        QStringLiteral("openbox"),
        QStringList{QStringLiteral("--sm-disable"), QStringLiteral("--debug"), QStringLiteral("--startup"),
                    QStringLiteral("touch '%1'").arg(commande)},
        QStringList{QStringLiteral("DISPLAY=") + m_affichage,
                    QStringLiteral("XDG_CONFIG_HOME=") + m_dossier.filePath(QStringLiteral("config")),
                    QStringLiteral("XDG_CACHE_HOME=") + m_dossier.filePath(QStringLiteral("cache"))},
        false, m_dossier.filePath(QStringLiteral("openbox.log")));
    // Every failure from here on returns false with both logs and the witness's notes, so the
    // message alone shows how far the start got.
    const auto echec = [&](const QString &quoi) {
        erreur = QStringLiteral("openbox %1 on %2 in time: %3; the start: %4; Xvfb: %5")
                     .arg(quoi, m_affichage, journal(QStringLiteral("openbox.log")), m_temoin->Notes(),
                          journal(QStringLiteral("xvfb.log")));
        return false;
    };
    // As called here, this waits until the witness has recorded a Nommee event with a non-zero
    // autre, until fin, or until one of the two programs dies.
    const bool nomme = m_temoin->Attendre(
        [](const std::vector<TemoinX::Evenement> &j) {
            return std::any_of(j.begin(), j.end(), [](const TemoinX::Evenement &e) {
                return e.genre == TemoinX::Genre::Nommee && e.autre != 0;
            });
        },
        fin, [this] { return enVie(); });
    if (!nomme)
        return echec(QStringLiteral("did not name itself"));
    // The caller gets the manager's process number right after it named itself, while its start-up
    // is still going on.
    if (auNommage)
        auNommage(m_gestionnaire->Pid());
    // The file appears only when openbox runs the --startup command given above, so its presence
    // marks the end of its start-up; it is checked every 10 ms.
    while (!QFileInfo::exists(fait)) {
        if (!enVie() || std::chrono::steady_clock::now() >= fin)
            return echec(QStringLiteral("did not end its start-up"));
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    m_temoin->Noter(QStringLiteral("its start-up is over"));
    // The probe writes its own error, and echec then wraps it with the logs.
    return gererUneSonde(erreur, fin) || echec(erreur);
}

bool ServeurX::gererUneSonde(QString &erreur, std::chrono::steady_clock::time_point fin)
{
    // A connection of its own through xcb, apart from the witness's, so the probe is a client like
    // any program under test.
    xcb_connection_t *c = xcb_connect(m_affichage.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c) != 0) {
        xcb_disconnect(c);
        erreur = QStringLiteral("the server does not answer the probe");
        return false;
    }
    const xcb_screen_t *ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const std::uint32_t sonde = xcb_generate_id(c);
    // A plain 64x32 window on the root with a title, which a working manager has to take in and
    // frame.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, sonde, ecran->root, 0, 0, 64, 32, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      ecran->root_visual, 0, nullptr);
    const QByteArray titre("sonde du serveur de test");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, sonde, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        std::uint32_t(titre.size()), titre.constData());
    xcb_map_window(c, sonde);
    xcb_flush(c);
    const QString nom = QStringLiteral("0x") + QString::number(sonde, 16);
    m_temoin->Noter(QStringLiteral("the probe %1 mapped").arg(nom));
    // Framed: put into a frame, and the frame mapped.
    std::uint32_t cadre = 0;
    // Events are scanned in order: cadre remembers the frame the probe was put into, and the wait
    // is over only once that frame is itself seen mapped.
    const auto encadree = [&](const std::vector<TemoinX::Evenement> &j) {
        for (const TemoinX::Evenement &e : j) {
            if (e.genre == TemoinX::Genre::Encadree && e.fenetre == sonde)
                cadre = e.autre;
            else if (cadre != 0 && e.genre == TemoinX::Genre::Montree && e.fenetre == cadre)
                return true;
        }
        return false;
    };
    // On failure cadre stays 0 and the probe is left as it is; the disconnect below takes it away
    // with the connection.
    bool ok = m_temoin->Attendre(encadree, fin, [this] { return enVie(); });
    if (!ok) {
        erreur = QStringLiteral("did not frame the probe %1").arg(nom);
    } else {
        m_temoin->Noter(QStringLiteral("the probe framed in 0x%1").arg(QString::number(cadre, 16)));
        // Destroying the probe and waiting for its frame to be destroyed shows that the manager
        // also handles a window that goes away.
        xcb_destroy_window(c, sonde);
        xcb_flush(c);
        ok = m_temoin->Attendre(
            [&](const std::vector<TemoinX::Evenement> &j) {
                return std::any_of(j.begin(), j.end(), [&](const TemoinX::Evenement &e) {
                    return e.genre == TemoinX::Genre::Detruite && e.fenetre == cadre;
                });
            },
            fin, [this] { return enVie(); });
        if (ok)
            m_temoin->Noter(QStringLiteral("the probe's frame gone"));
        else
            erreur = QStringLiteral("did not take the frame of the probe %1 away").arg(nom);
    }
    // Reached on every path after connecting, so the probe's connection never outlives this call.
    xcb_disconnect(c);
    return ok;
}

ServeurX::Resultat ServeurX::Xdotool(const QStringList &arguments, std::chrono::milliseconds delai) const
{
    // xdotool runs with only DISPLAY changed and its output piped back.
    ProgrammeFils p(QStringLiteral("xdotool"), arguments, {QStringLiteral("DISPLAY=") + m_affichage}, true);
    Resultat r;
    const std::optional<int> code = p.Attendre(delai);
    // ok only when xdotool ended within delai with code 0; one still running then is killed by
    // Attendre, which gives no code.
    r.ok = code && *code == 0;
    r.sortie = p.Sortie();
    return r;
}

std::optional<QRect> ServeurX::Place(unsigned long fenetre) const
{
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return std::nullopt;
    // The window may be gone already, so its errors are ignored for the length of these two calls,
    // and the previous handler is put back before the connection closes.
    const auto avant = XSetErrorHandler(ignorerErreur);
    std::optional<QRect> place;
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window enfant = 0;
    // Only a window that shows (IsViewable) has a place; an unmapped or vanished one gives
    // nothing.
    if (XGetWindowAttributes(d, fenetre, &a) != 0 && a.map_state == IsViewable &&
        XTranslateCoordinates(d, fenetre, DefaultRootWindow(d), 0, 0, &x, &y, &enfant) != 0)
        place = QRect(x, y, a.width, a.height);
    XSetErrorHandler(avant);
    XCloseDisplay(d);
    return place;
}

std::optional<QPoint> ServeurX::Pointeur() const
{
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return std::nullopt;
    int xr = 0, yr = 0, xf = 0, yf = 0;
    unsigned int masque = 0;
    Window sousRacine = 0, sous = 0;
    std::optional<QPoint> p;
    // The pointer's coordinates relative to the root, in other words on the whole screen.
    if (XQueryPointer(d, DefaultRootWindow(d), &sousRacine, &sous, &xr, &yr, &xf, &yf, &masque) != 0)
        p = QPoint(xr, yr);
    XCloseDisplay(d);
    return p;
}

QString ServeurX::processusGestionnaire() const
{
    // Also "gone" when the manager was never started.
    if (!m_gestionnaire || !m_gestionnaire->EnVie())
        return QStringLiteral("gone");
    const pid_t pid = m_gestionnaire->Pid();
    QFile wchan(QStringLiteral("/proc/%1/wchan").arg(pid));
    // Its state letter from /proc/<pid>/stat, and from wchan where in the kernel it waits.
    const char lettre = ProgrammeFils::EtatDe(pid);
    const QString attente = wchan.open(QIODevice::ReadOnly) ? QString::fromLatin1(wchan.readAll()) : QString();
    const QString quoi = lettre == 'R'   ? QStringLiteral("running")
                         : lettre == 'S' ? QStringLiteral("sleeping")
                         : lettre == 'D' ? QStringLiteral("waiting for the disk")
                         : lettre == 'T' ? QStringLiteral("stopped")
                                         : QStringLiteral("in state %1").arg(QLatin1Char(lettre));
    // For instance "running (process 1234, sleeping)"; the " in ..." part is added only when wchan
    // gives something other than empty or "0".
    return QStringLiteral("running (process %1, %2%3)")
        .arg(QString::number(pid), quoi,
             attente.isEmpty() || attente == QLatin1String("0") ? QString() : QStringLiteral(" in ") + attente);
}

QString ServeurX::Etat(const std::vector<unsigned long> &programme) const
{
    // The whole log is read once here, for the per-window lines and for its end.
    const QString gestionnaire = journal(QStringLiteral("openbox.log"), -1);
    QStringList lignes;
    lignes << QStringLiteral("window manager ") + processusGestionnaire();
    if (Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData()); d == nullptr) {
        lignes << QStringLiteral("the server %1 does not answer").arg(m_affichage);
    } else {
        const auto avant = XSetErrorHandler(ignorerErreur);
        const Window racine = DefaultRootWindow(d);
        // The windows the manager says it manages, in the order it stacks them.
        for (Window w : fenetres(d, racine, "_NET_CLIENT_LIST_STACKING"))
            lignes << QStringLiteral("managed ") + decrire(d, w);
        // The windows straight on the root: the manager's frames, what stands
        // over them without the manager (menus, completers' lists, tool tips),
        // and a program's window that no manager has taken.
        Window r = 0, parent = 0, *enfants = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, racine, &r, &parent, &enfants, &n) != 0) {
            for (unsigned int i = 0; i < n; ++i) {
                XWindowAttributes a{};
                // override_redirect windows are placed by their program, bypassing the manager,
                // which sets them apart from the manager's frames.
                if (XGetWindowAttributes(d, enfants[i], &a) != 0)
                    lignes << (a.override_redirect ? QStringLiteral("on the root, unmanaged ")
                                                   : QStringLiteral("on the root ")) +
                                  decrire(d, enfants[i]);
            }
            if (enfants != nullptr)
                XFree(enfants);
        }
        // _NET_ACTIVE_WINDOW holds one window; a missing property or a 0 both read as "none".
        const std::vector<Window> active = fenetres(d, racine, "_NET_ACTIVE_WINDOW");
        lignes << QStringLiteral("active ") +
                      (active.empty() || active.front() == 0 ? QStringLiteral("none") : decrire(d, active.front()));
        Window focus = 0;
        int retour = 0;
        XGetInputFocus(d, &focus, &retour);
        // XGetInputFocus may also give a special value rather than a window; it is printed in hex
        // as it stands.
        lignes << QStringLiteral("keyboard focus 0x%1").arg(focus, 0, 16);
        int xr = 0, yr = 0, xf = 0, yf = 0;
        unsigned int masque = 0;
        Window sousRacine = 0, sous = 0;
        if (XQueryPointer(d, racine, &sousRacine, &sous, &xr, &yr, &xf, &yf, &masque) != 0)
            lignes << QStringLiteral("pointer at %1,%2 over 0x%3").arg(xr).arg(yr).arg(sous, 0, 16);
        XSetErrorHandler(avant);
        XCloseDisplay(d);
    }
    if (m_temoin) {
        // The windows the caller names, or, when it names none, those the witness lists as
        // FenetresAGerer.
        std::vector<std::uint32_t> recits(programme.begin(), programme.end());
        if (recits.empty())
            recits = m_temoin->FenetresAGerer();
        const QStringList log = gestionnaire.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (std::uint32_t w : recits) {
            const QString nom = QStringLiteral("0x") + QString::number(w, 16);
            lignes << QStringLiteral("what the window system did with %1:").arg(nom) << m_temoin->Recit(w);
            // The lookahead keeps 0x1a0000 from matching inside 0x1a00007, since no hexadecimal
            // digit may follow the name.
            const QRegularExpression nomme(QRegularExpression::escape(nom) + QStringLiteral("(?![0-9a-fA-F])"));
            QStringList dit = log.filter(nomme);
            // Only the last 20 lines that name the window are kept, so a busy window does not
            // flood the report.
            if (dit.size() > 20)
                dit = dit.mid(dit.size() - 20);
            if (dit.isEmpty())
                lignes << QStringLiteral("  the window manager's log never names it");
            else
                lignes << QStringLiteral("  the window manager's log of it:")
                       << QStringLiteral("    ") + dit.join(QStringLiteral("\n    "));
        }
        lignes << QStringLiteral("the window manager's start: ") + m_temoin->Notes();
    }
    // The log's last 2000 characters, whatever window they concern.
    const QString dernier = gestionnaire.right(2000).trimmed();
    if (!dernier.isEmpty())
        lignes << QStringLiteral("the window manager said last: ") + dernier;
    return lignes.join(QLatin1Char('\n'));
}

bool ServeurX::DemanderFermeture(unsigned long fenetre) const
{
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fenetre;
    // A _NET_CLOSE_WINDOW request asks the manager to close the window, as a click on its close
    // button would, rather than destroying it.
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // asked by a pager or a task bar
    // Sent to the root with the substructure masks, so it reaches the manager, which listens
    // there.
    const Status envoye =
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    // XSync makes sure the request has left before the connection closes.
    XSync(d, False);
    XCloseDisplay(d);
    // True only means the request was sent, not that the window closed.
    return envoye != 0;
}
