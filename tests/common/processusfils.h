#pragma once
// Another program for the tests of what two programs do to one file: a child
// process (fork) that runs its body, answers its parent with one character
// through a pipe, and may then wait for the parent's one-character order, or
// be killed.
// The child leaves with _exit: no static destructor runs there, so the
// parent's locks and files are never the child's to release.
#include <functional>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

class ProcessusFils
{
public:
    struct Canal
    {
        int lecture = -1;  // the parent's orders
        int ecriture = -1; // the answer to the parent
        void Repondre(char c) const { (void)!::write(ecriture, &c, 1); }
        char AttendreOrdre() const
        {
            char ordre = 0;
            (void)!::read(lecture, &ordre, 1);
            return ordre;
        }
    };

    explicit ProcessusFils(const std::function<void(const Canal &)> &corps)
    {
        int versParent[2], versEnfant[2];
        if (::pipe(versParent) != 0 || ::pipe(versEnfant) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(versParent[0]);
            ::close(versEnfant[1]);
            corps(Canal{versEnfant[0], versParent[1]});
            ::_exit(0);
        }
        ::close(versParent[1]);
        ::close(versEnfant[0]);
        m_parent = Canal{versParent[0], versEnfant[1]};
        if (m_pid > 0 && ::read(m_parent.lecture, &m_reponse, 1) != 1)
            m_reponse = 0;
    }
    ~ProcessusFils() { Finir('f'); }
    ProcessusFils(const ProcessusFils &) = delete;
    ProcessusFils &operator=(const ProcessusFils &) = delete;

    // The child's answer; 0 when it gave none.
    char Reponse() const { return m_reponse; }

    // Kills the child with SIGKILL, as a crash or "kill -9" ends a program:
    // nothing of its own runs any more. True when it died of that signal.
    bool Tuer()
    {
        if (m_pid <= 0)
            return false;
        ::kill(m_pid, SIGKILL);
        int etat = 0;
        ::waitpid(m_pid, &etat, 0);
        ::close(m_parent.lecture);
        ::close(m_parent.ecriture);
        m_pid = -1;
        return WIFSIGNALED(etat) && WTERMSIG(etat) == SIGKILL;
    }

    // Sends the order and waits for the child to end; only the first call acts.
    void Finir(char ordre)
    {
        if (m_pid <= 0)
            return;
        m_parent.Repondre(ordre);
        int etat = 0;
        ::waitpid(m_pid, &etat, 0);
        ::close(m_parent.lecture);
        ::close(m_parent.ecriture);
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    Canal m_parent;
    char m_reponse = 0;
};
