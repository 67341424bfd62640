#pragma once
// What the window system does with the windows on the screen, as a program
// beside the tests sees it: each window created on the root, put in a frame
// by the window manager, mapped, moved, unmapped or destroyed, the manager's
// list of the windows it manages and its active window, and the moment of
// each, read by a thread of its own on its own connection to the server. It
// watches from before the window manager starts: the test server waits on it
// for the manager to serve, and a test that waits in vain tells from it what
// the manager did for each window of the program.
#include <QRect>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct xcb_connection_t;

class TemoinX
{
public:
    using Horloge = std::chrono::steady_clock;

    enum class Genre
    {
        Creee,      // a window created on the root (place, horsGestion)
        Encadree,   // a window put into a frame (autre) by the manager
        Rendue,     // a window given back to the root by its frame
        Montree,    // mapped
        Cachee,     // unmapped
        Placee,     // moved or resized (place)
        Detruite,   // destroyed
        Nommee,     // the manager named its window (autre) on the root
        ListeGeree, // the manager's list of its windows (liste)
        Active,     // the manager's active window (autre, 0 for none)
        Note,       // what the test server says of a step (texte)
    };

    struct Evenement
    {
        Horloge::duration moment{}; // since the witness opened
        Genre genre = Genre::Note;
        std::uint32_t fenetre = 0;
        std::uint32_t autre = 0;
        QRect place;
        bool horsGestion = false; // override-redirect: no manager takes it
        std::vector<std::uint32_t> liste;
        QString texte;
    };

    TemoinX() = default;
    // The thread ends, then the connection.
    ~TemoinX();
    TemoinX(const TemoinX &) = delete;
    TemoinX &operator=(const TemoinX &) = delete;

    // Connects to the display and starts watching; false, with the reason,
    // when the server does not answer.
    bool Ouvrir(const QString &affichage, QString &erreur);

    // Waits until condition holds over the journal (asked again at each new
    // event), at the latest until fin, or until enVie says what it waits on
    // is gone; false when it does not hold.
    bool Attendre(const std::function<bool(const std::vector<Evenement> &)> &condition, Horloge::time_point fin,
                  const std::function<bool()> &enVie) const;

    // A step of the test server, put in the journal among the events.
    void Noter(const QString &texte);

    // What happened to one window and to its frames, a line an event with
    // its moment; "never seen" when the journal does not name it.
    QString Recit(std::uint32_t fenetre) const;

    // The notes of the test server, with their moments, on one line.
    QString Notes() const;

    // The windows created on the root that a manager may take (not
    // override-redirect), that are no frame and are not destroyed.
    std::vector<std::uint32_t> FenetresAGerer() const;

private:
    // The journal as it stands, taken under the lock.
    std::vector<Evenement> copie() const;
    void boucle();
    void traiter(const void *evenement);
    std::vector<std::uint32_t> proprieteFenetres(std::uint32_t atome);
    void ajouter(Evenement e);

    xcb_connection_t *m_connexion = nullptr;
    std::uint32_t m_racine = 0;
    std::uint32_t m_atomeControle = 0, m_atomeListe = 0, m_atomeActive = 0;
    int m_arret[2] = {-1, -1};
    std::thread m_fil;
    Horloge::time_point m_debut;

    mutable std::mutex m_verrou;
    mutable std::condition_variable m_nouveau;
    std::vector<Evenement> m_journal;
};
