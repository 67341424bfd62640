#include "serveurx.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QStandardPaths>

#include <thread>
#include <vector>

#include <unistd.h>

// Xlib's macros (None, Bool, KeyPress...) stay in this file.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// The window the manager names in _NET_SUPPORTING_WM_CHECK; 0 when none.
Window fenetreDeControle(Display *d, Window w)
{
    const Atom controle = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    Window resultat = 0;
    if (XGetWindowProperty(d, w, controle, 0, 1, False, XA_WINDOW, &type, &format, &n, &reste, &valeur) == Success &&
        valeur != nullptr && type == XA_WINDOW && format == 32 && n == 1)
        resultat = *reinterpret_cast<Window *>(valeur);
    if (valeur != nullptr)
        XFree(valeur);
    return resultat;
}

// A property of a window holding windows (the manager's lists); empty when
// it has none.
std::vector<Window> fenetres(Display *d, Window w, const char *propriete)
{
    Atom type = 0;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char *valeur = nullptr;
    std::vector<Window> resultat;
    if (XGetWindowProperty(d, w, XInternAtom(d, propriete, False), 0, 4096, False, XA_WINDOW, &type, &format, &n,
                           &reste, &valeur) == Success &&
        valeur != nullptr && type == XA_WINDOW && format == 32) {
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
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, w, &a) == 0)
        return texte + QStringLiteral(" (gone)");
    int x = 0, y = 0;
    Window enfant = 0;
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
    return 0;
}

} // namespace

QStringList ServeurX::ProgrammesManquants()
{
    QStringList manquants;
    for (const char *p : {"Xvfb", "openbox", "xdotool"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(p)).isEmpty())
            manquants << QString::fromLatin1(p);
    return manquants;
}

ServeurX::~ServeurX()
{
    m_gestionnaire.reset();
    m_serveur.reset();
}

QString ServeurX::journal(const QString &nom) const
{
    QFile f(m_dossier.filePath(nom));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(f.readAll().right(2000));
}

bool ServeurX::Demarrer(QString &erreur, std::chrono::seconds delai)
{
    if (!m_dossier.isValid()) {
        erreur = QStringLiteral("no temporary folder");
        return false;
    }
    // Servers of other tests may start at the same moment, on numbers they
    // chose themselves: a number taken meanwhile is given up for another.
    const auto fin = std::chrono::steady_clock::now() + delai;
    int numero = 20 + int(::getpid() % 2000);
    for (int essai = 0; essai < 8 && std::chrono::steady_clock::now() < fin; ++essai, ++numero) {
        while (numeroPris(numero))
            ++numero;
        if (essayer(numero, erreur, fin))
            return true;
        m_gestionnaire.reset();
        m_serveur.reset();
    }
    return false;
}

bool ServeurX::numeroPris(int numero)
{
    const QString n = QString::number(numero);
    if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)) ||
        QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
        return true;
    // The abstract socket of that display, which clients try first.
    QFile sockets(QStringLiteral("/proc/net/unix"));
    return sockets.open(QIODevice::ReadOnly) &&
           sockets.readAll().contains(QByteArray("@/tmp/.X11-unix/X") + n.toLatin1() + '\n');
}

bool ServeurX::essayer(int numero, QString &erreur, std::chrono::steady_clock::time_point fin)
{
    m_affichage = QLatin1Char(':') + QString::number(numero);
    // The server writes its display's number on its output once it
    // accepts clients.
    m_serveur = std::make_unique<ProgrammeFils>(QStringLiteral("Xvfb"),
                                                QStringList{m_affichage, QStringLiteral("-displayfd"),
                                                            QStringLiteral("1"), QStringLiteral("-nolisten"),
                                                            QStringLiteral("tcp"), QStringLiteral("-screen"),
                                                            QStringLiteral("0"), QStringLiteral("1280x1024x24")},
                                                QStringList{}, true, m_dossier.filePath(QStringLiteral("xvfb.log")));
    const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
    if (m_serveur->LireLigne(reste).trimmed() != QByteArray::number(numero) || !serveurEnService()) {
        erreur = QStringLiteral("Xvfb did not start on %1 in time: %2")
                     .arg(m_affichage, journal(QStringLiteral("xvfb.log")));
        return false;
    }

    // The manager's settings are those of the system, whatever the user
    // running the tests has set for himself.
    m_gestionnaire = std::make_unique<ProgrammeFils>(
        QStringLiteral("openbox"), QStringList{QStringLiteral("--sm-disable")},
        QStringList{QStringLiteral("DISPLAY=") + m_affichage,
                    QStringLiteral("XDG_CONFIG_HOME=") + m_dossier.filePath(QStringLiteral("config")),
                    QStringLiteral("XDG_CACHE_HOME=") + m_dossier.filePath(QStringLiteral("cache"))},
        false, m_dossier.filePath(QStringLiteral("openbox.log")));
    while (!gestionnaireEnService()) {
        if (!m_gestionnaire->EnVie() || !m_serveur->EnVie() || std::chrono::steady_clock::now() >= fin) {
            erreur = QStringLiteral("openbox did not start on %1 in time: %2; Xvfb: %3")
                         .arg(m_affichage, journal(QStringLiteral("openbox.log")), journal(QStringLiteral("xvfb.log")));
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool ServeurX::serveurEnService() const
{
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return false;
    XCloseDisplay(d);
    return true;
}

bool ServeurX::gestionnaireEnService() const
{
    // A manager that follows the desktop conventions names one of its
    // windows on the root window, and names it there again.
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return false;
    const auto avant = XSetErrorHandler(ignorerErreur);
    const Window w = fenetreDeControle(d, DefaultRootWindow(d));
    const bool pret = w != 0 && fenetreDeControle(d, w) == w;
    XSetErrorHandler(avant);
    XCloseDisplay(d);
    return pret;
}

ServeurX::Resultat ServeurX::Xdotool(const QStringList &arguments, std::chrono::milliseconds delai) const
{
    ProgrammeFils p(QStringLiteral("xdotool"), arguments, {QStringLiteral("DISPLAY=") + m_affichage}, true);
    Resultat r;
    const std::optional<int> code = p.Attendre(delai);
    r.ok = code && *code == 0;
    r.sortie = p.Sortie();
    return r;
}

std::optional<QRect> ServeurX::Place(unsigned long fenetre) const
{
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return std::nullopt;
    const auto avant = XSetErrorHandler(ignorerErreur);
    std::optional<QRect> place;
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window enfant = 0;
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
    if (XQueryPointer(d, DefaultRootWindow(d), &sousRacine, &sous, &xr, &yr, &xf, &yf, &masque) != 0)
        p = QPoint(xr, yr);
    XCloseDisplay(d);
    return p;
}

QString ServeurX::Etat() const
{
    Display *d = XOpenDisplay(m_affichage.toLocal8Bit().constData());
    if (d == nullptr)
        return QStringLiteral("the server %1 does not answer").arg(m_affichage);
    const auto avant = XSetErrorHandler(ignorerErreur);
    const Window racine = DefaultRootWindow(d);
    QStringList lignes;
    lignes << QStringLiteral("window manager %1")
                  .arg(m_gestionnaire && m_gestionnaire->EnVie() ? QStringLiteral("running")
                                                                 : QStringLiteral("gone"));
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
            if (XGetWindowAttributes(d, enfants[i], &a) != 0)
                lignes << (a.override_redirect ? QStringLiteral("on the root, unmanaged ")
                                               : QStringLiteral("on the root ")) +
                              decrire(d, enfants[i]);
        }
        if (enfants != nullptr)
            XFree(enfants);
    }
    const std::vector<Window> active = fenetres(d, racine, "_NET_ACTIVE_WINDOW");
    lignes << QStringLiteral("active ") +
                  (active.empty() || active.front() == 0 ? QStringLiteral("none") : decrire(d, active.front()));
    Window focus = 0;
    int retour = 0;
    XGetInputFocus(d, &focus, &retour);
    lignes << QStringLiteral("keyboard focus 0x%1").arg(focus, 0, 16);
    int xr = 0, yr = 0, xf = 0, yf = 0;
    unsigned int masque = 0;
    Window sousRacine = 0, sous = 0;
    if (XQueryPointer(d, racine, &sousRacine, &sous, &xr, &yr, &xf, &yf, &masque) != 0)
        lignes << QStringLiteral("pointer at %1,%2 over 0x%3").arg(xr).arg(yr).arg(sous, 0, 16);
    XSetErrorHandler(avant);
    XCloseDisplay(d);
    const QString gestionnaire = journal(QStringLiteral("openbox.log")).trimmed();
    if (!gestionnaire.isEmpty())
        lignes << QStringLiteral("the window manager said: ") + gestionnaire;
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
    e.xclient.message_type = XInternAtom(d, "_NET_CLOSE_WINDOW", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = CurrentTime;
    e.xclient.data.l[1] = 2; // asked by a pager or a task bar
    const Status envoye =
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XSync(d, False);
    XCloseDisplay(d);
    return envoye != 0;
}
