#pragma once
// A real window system for the tests that need one: an X server without a
// screen (Xvfb, on a display number found free, reachable from this
// machine only) with a window manager (openbox), the user's gestures given
// by xdotool. Offscreen, Qt decides alone which window is active; here the
// window manager does, as on the user's desktop.
#include "common/programmefils.h"

#include <QByteArray>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <optional>

class ServeurX
{
public:
    // The programs that are missing on this machine (Xvfb, openbox, xdotool).
    static QStringList ProgrammesManquants();

    ServeurX() = default;
    // The window manager goes first, then the server.
    ~ServeurX();
    ServeurX(const ServeurX &) = delete;
    ServeurX &operator=(const ServeurX &) = delete;

    // Starts the server, then the window manager, and waits until each
    // serves, at most delai in all (a display number taken meanwhile
    // included); false, with the reason, when one does not.
    bool Demarrer(QString &erreur, std::chrono::seconds delai = std::chrono::seconds(60));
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
    // window, the one with the keyboard's focus, and the pointer.
    QString Etat() const;

    // Asks the window manager to close a window, as a task bar or the close
    // button of its title bar does: the window manager then tells the
    // program, which may refuse.
    bool DemanderFermeture(unsigned long fenetre) const;

private:
    // A display number that a server of this machine uses already.
    static bool numeroPris(int numero);
    bool essayer(int numero, QString &erreur, std::chrono::steady_clock::time_point fin);
    bool serveurEnService() const;
    bool gestionnaireEnService() const;
    QString journal(const QString &nom) const;

    QTemporaryDir m_dossier;
    std::unique_ptr<ProgrammeFils> m_serveur;
    std::unique_ptr<ProgrammeFils> m_gestionnaire;
    QString m_affichage;
};
