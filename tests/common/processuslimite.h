#pragma once
// Runs part of a test in a child process whose files cannot grow beyond a
// given size, as on a disk that fills up: a write past the limit fails
// (EFBIG, SIGXFSZ being ignored) after the bytes that still fit. Nothing is
// mocked: the code under test meets the system's own failure.
//
// The child's answer is the text faire returns, carried back through a pipe;
// a child that dies or answers nothing gives a text that says so.
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <csignal>
#include <exception>
#include <functional>

#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

inline QString DansProcessusLimite(rlim_t tailleMax, const std::function<QString()> &faire)
{
    int tube[2];
    if (::pipe(tube) != 0)
        return QStringLiteral("(tube impossible)");
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(tube[0]);
        ::close(tube[1]);
        return QStringLiteral("(fork impossible)");
    }
    if (pid == 0) {
        ::close(tube[0]);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limite;
        ::getrlimit(RLIMIT_FSIZE, &limite);
        limite.rlim_cur = tailleMax;
        QByteArray reponse;
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) {
            reponse = "(limite impossible)";
        } else {
            try {
                reponse = faire().toUtf8();
            } catch (const std::exception &e) {
                reponse = QByteArray("(exception imprévue : ") + e.what() + ')';
            }
        }
        for (qsizetype fait = 0; fait < reponse.size();) {
            const ssize_t n = ::write(tube[1], reponse.constData() + fait, size_t(reponse.size() - fait));
            if (n <= 0)
                break;
            fait += n;
        }
        ::_exit(0);
    }
    ::close(tube[1]);
    QByteArray reponse;
    char tampon[4096];
    for (;;) {
        const ssize_t n = ::read(tube[0], tampon, sizeof tampon);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        reponse.append(tampon, n);
    }
    ::close(tube[0]);
    int statut = 0;
    while (::waitpid(pid, &statut, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(statut))
        return QStringLiteral("(le processus enfant s'est arrêté anormalement)");
    return QString::fromUtf8(reponse);
}
