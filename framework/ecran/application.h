#pragma once
// The application object of the window programs: an exception that escapes
// an event handler is shown in a box centred on the screen, and the program
// carries on with the next event.
#include <QApplication>
#include <QString>

#include <exception>
#include <functional>

// The text to show for an exception: the program's own French text, else
// what the exception says, else "erreur inconnue".
QString TexteException(std::exception_ptr e);

// Runs one handling of an event; an exception escaping it is shown through
// the message hook (utility/systeme.h) and counts as not handled.
bool TraiterSansException(const std::function<bool()> &traitement);

class TApplication : public QApplication
{
public:
    TApplication(int &argc, char **argv);
    bool notify(QObject *destinataire, QEvent *evenement) override;
};
