#pragma once
// Another program run by a test: started with the environment the test gives
// (fork and exec, nothing else between them, so a test with threads may use
// it), its standard output kept when asked for, its errors in a file when
// one is named, and ended by the test. It dies with the test's process, so a
// test that crashes leaves no server behind.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStandardPaths>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

class ProgrammeFils
{
public:
    // environnement: the variables added to (or replacing those of) the
    // test's own; sortie: whether the standard output comes back to the test.
    ProgrammeFils(const QString &programme, const QStringList &arguments, const QStringList &environnement = {},
                  bool sortie = false, const QString &journal = {})
    {
        // Found before the fork: the child only calls what is safe there.
        const QString trouve = QStandardPaths::findExecutable(programme);
        if (trouve.isEmpty())
            return;
        std::vector<QByteArray> args{trouve.toLocal8Bit()};
        for (const QString &a : arguments)
            args.push_back(a.toLocal8Bit());
        std::vector<QByteArray> env;
        for (char **e = environ; *e != nullptr; ++e) {
            const QByteArray v(*e);
            bool remplacee = false;
            for (const QString &n : environnement)
                if (v.startsWith(n.section(QLatin1Char('='), 0, 0).toLocal8Bit() + '='))
                    remplacee = true;
            if (!remplacee)
                env.push_back(v);
        }
        for (const QString &n : environnement)
            env.push_back(n.toLocal8Bit());
        std::vector<char *> argv, envp;
        for (QByteArray &a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        for (QByteArray &e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const QByteArray cheminJournal = journal.isEmpty() ? QByteArray("/dev/null") : journal.toLocal8Bit();

        int tube[2] = {-1, -1};
        if (sortie && ::pipe2(tube, O_CLOEXEC) != 0)
            return;
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent)
                ::_exit(127);
            const int nul = ::open("/dev/null", O_RDONLY);
            if (nul >= 0)
                ::dup2(nul, 0);
            const int err = ::open(cheminJournal.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            if (err >= 0)
                ::dup2(err, 2);
            ::dup2(sortie ? tube[1] : (err >= 0 ? err : 2), 1);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (sortie) {
            ::close(tube[1]);
            m_sortie = tube[0];
            if (m_pid < 0) {
                ::close(m_sortie);
                m_sortie = -1;
            }
        }
    }
    ~ProgrammeFils() { Tuer(); }
    ProgrammeFils(const ProgrammeFils &) = delete;
    ProgrammeFils &operator=(const ProgrammeFils &) = delete;

    bool Lance() const { return m_pid > 0; }
    // Its process number while it runs (or until it is waited for).
    pid_t Pid() const { return m_pid; }

    // The state of a process as the system has it: 'R' running, 'S'
    // sleeping, 'D' waiting for a disk, 'T' stopped...; '?' when it is gone.
    static char EtatDe(pid_t pid)
    {
        QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
        const QByteArray stat = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        // The program's name, in parentheses, may hold anything.
        const qsizetype fin = stat.lastIndexOf(')');
        return fin >= 0 && fin + 2 < stat.size() ? stat.at(fin + 2) : '?';
    }

    // The standard output up to its first end of line, waited for at most
    // delai; empty when the program wrote none in time.
    QByteArray LireLigne(std::chrono::milliseconds delai)
    {
        const auto fin = std::chrono::steady_clock::now() + delai;
        while (m_sortie >= 0 && !m_lu.contains('\n')) {
            const auto reste =
                std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
            if (reste.count() <= 0)
                break;
            if (!lireUnPeu(int(reste.count())))
                break;
        }
        const qsizetype n = m_lu.indexOf('\n');
        if (n < 0)
            return {};
        const QByteArray ligne = m_lu.left(n);
        m_lu.remove(0, n + 1);
        return ligne;
    }

    // Waits for the end of the program, at most delai; its exit code, or
    // nothing when it was still running (it is then killed) or was killed.
    std::optional<int> Attendre(std::chrono::milliseconds delai)
    {
        const auto fin = std::chrono::steady_clock::now() + delai;
        while (m_pid > 0) {
            int etat = 0;
            const pid_t r = ::waitpid(m_pid, &etat, WNOHANG);
            if (r == m_pid) {
                m_pid = -1;
                fermerSortie(true);
                if (WIFEXITED(etat))
                    return WEXITSTATUS(etat);
                return std::nullopt;
            }
            if (r < 0 || std::chrono::steady_clock::now() >= fin)
                break;
            // Its output is drained meanwhile, so that a full pipe never
            // holds it up.
            if (m_sortie >= 0)
                lireUnPeu(20);
            else
                ::usleep(10000);
        }
        Tuer();
        return std::nullopt;
    }

    // Everything the program wrote on its standard output so far.
    QByteArray Sortie() const { return m_lu; }

    bool EnVie()
    {
        if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) != 0)
            m_pid = -1;
        return m_pid > 0;
    }

    void Tuer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            // A program that does not go on SIGTERM within two seconds is
            // killed outright.
            for (int i = 0; i < 200; ++i) {
                if (::waitpid(m_pid, nullptr, WNOHANG) != 0) {
                    m_pid = -1;
                    break;
                }
                ::usleep(10000);
            }
            if (m_pid > 0) {
                ::kill(m_pid, SIGKILL);
                ::waitpid(m_pid, nullptr, 0);
                m_pid = -1;
            }
        }
        fermerSortie(false);
    }

private:
    // False at the end of the output or on an error.
    bool lireUnPeu(int delaiMs)
    {
        pollfd p{m_sortie, POLLIN, 0};
        const int r = ::poll(&p, 1, delaiMs);
        if (r < 0)
            return false;
        if (r == 0)
            return true;
        char tampon[4096];
        const ssize_t n = ::read(m_sortie, tampon, sizeof tampon);
        if (n <= 0) {
            fermerSortie(false);
            return false;
        }
        m_lu.append(tampon, n);
        return true;
    }

    // toutLire: what the program wrote before it ended is read first.
    void fermerSortie(bool toutLire)
    {
        while (toutLire && m_sortie >= 0) {
            pollfd p{m_sortie, POLLIN, 0};
            if (::poll(&p, 1, 0) <= 0 || !lireUnPeu(0))
                break;
        }
        if (m_sortie >= 0)
            ::close(m_sortie);
        m_sortie = -1;
    }

    pid_t m_pid = -1;
    int m_sortie = -1;
    QByteArray m_lu;
};
