#pragma once
// A real window system for the tests that need one: an X server without a
// screen (Xvfb, on a display number it finds free itself, reachable from this
// machine only) with a window manager (openbox), the user's gestures given
// by xdotool. Offscreen, Qt decides alone which window is active; here the
// window manager does, as on the user's desktop. A witness (temoinx.h)
// watches the screen from the start, so that a test that waits in vain can
// tell what the manager did with each window.
#include "common/programmefils.h"
#include "common/temoinx.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class ServeurX
{
public:
    // The programs that are missing on this machine (Xvfb, openbox, xdotool).
    static QStringList ProgrammesManquants();

    ServeurX() = default;
    // The witness goes first, then the window manager, then the server.
    ~ServeurX();
    ServeurX(const ServeurX &) = delete;
    ServeurX &operator=(const ServeurX &) = delete;

    // Starts the server, then the window manager, and waits until each
    // serves, at most delai in all; false, with the reason, when one does
    // not. The manager serves once its start-up is over and it has managed
    // a window of the test server's own: mapped, framed, and gone with its
    // frame. auNommage, when given, is called with the manager's process
    // the moment it names itself on the root window, which it does early in
    // its start-up (for a test of this wait).
    bool Demarrer(QString &erreur, std::chrono::seconds delai = std::chrono::seconds(60),
                  const std::function<void(pid_t)> &auNommage = {});
    // The server alone, without a window manager, ready for clients by fin.
    bool DemarrerServeur(QString &erreur, std::chrono::steady_clock::time_point fin);
    // ":N".
    QString Affichage() const { return m_affichage; }

    struct Resultat
    {
        bool ok = false; // ended in time with code 0
        QByteArray sortie;
    };
    // xdotool on this display; killed when it has not ended within delai.
    Resultat Xdotool(const QStringList &arguments, std::chrono::milliseconds delai = std::chrono::seconds(30)) const;

    // Where a window stands on the screen (the inside of its frame), as
    // the server has it; nothing when it is not mapped or is gone.
    std::optional<QRect> Place(unsigned long fenetre) const;

    // Where the pointer stands on the screen; nothing when the server does
    // not answer.
    std::optional<QPoint> Pointeur() const;

    // What the window system shows at this moment, for a test that waited
    // in vain: the windows the manager holds (title, place and size on the
    // screen, mapped or not), the menus and pop-ups over them, the active
    // window, the one with the keyboard's focus, and the pointer; then, for
    // each of fenetres (the program's windows; when none is given, every
    // window created for a manager to take), what the witness saw happen to
    // it and what the manager's log says of it; how the manager's start
    // went, what its process is doing and its last words.
    QString Etat(const std::vector<unsigned long> &fenetres = {}) const;

    // Asks the window manager to close a window, as a task bar or the close
    // button of its title bar does: the window manager then tells the
    // program, which may refuse.
    bool DemanderFermeture(unsigned long fenetre) const;

private:
    bool demarrerGestionnaire(QString &erreur, std::chrono::steady_clock::time_point fin,
                              const std::function<void(pid_t)> &auNommage);
    bool gererUneSonde(QString &erreur, std::chrono::steady_clock::time_point fin);
    bool enVie() const;
    // A log of the test server's folder: its last fin bytes, or all of it.
    QString journal(const QString &nom, qsizetype fin = 2000) const;
    // What the manager's process is doing, as the system has it.
    QString processusGestionnaire() const;

    QTemporaryDir m_dossier;
    std::unique_ptr<ProgrammeFils> m_serveur;
    std::unique_ptr<ProgrammeFils> m_gestionnaire;
    std::unique_ptr<TemoinX> m_temoin;
    QString m_affichage;
};
