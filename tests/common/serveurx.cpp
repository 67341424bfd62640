#include "serveurx.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <thread>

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
    int numero = 20 + int(::getpid() % 2000);
    for (int essai = 0; essai < 8; ++essai, ++numero) {
        while (numeroPris(numero))
            ++numero;
        if (essayer(numero, erreur, delai))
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

bool ServeurX::essayer(int numero, QString &erreur, std::chrono::seconds delai)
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
    if (m_serveur->LireLigne(delai).trimmed() != QByteArray::number(numero) || !serveurEnService()) {
        erreur = QStringLiteral("Xvfb did not start on %1: %2").arg(m_affichage, journal(QStringLiteral("xvfb.log")));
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
    const auto fin = std::chrono::steady_clock::now() + delai;
    while (!gestionnaireEnService()) {
        if (!m_gestionnaire->EnVie() || !m_serveur->EnVie() || std::chrono::steady_clock::now() >= fin) {
            erreur = QStringLiteral("openbox did not start on %1: %2; Xvfb: %3")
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
