/*
 * Turns any exception escaping an event into a shown message: notify wraps each delivery in
 * TraiterSansException, which catches everything, shows TexteException's text and reports the
 * event as not handled.
 */
#include "application.h"

#include "utility/exception.h"
#include "utility/systeme.h"

QString TexteException(std::exception_ptr e)
{
    try {
        // A null exception_ptr is not rethrown and falls through to the generic text.
        if (e)
            std::rethrow_exception(e);
    } catch (const Exception &ex) {
        return ex.Message();
    } catch (const std::exception &ex) {
        const QString t = QString::fromUtf8(ex.what());
        return t.isEmpty() ? QStringLiteral("erreur inconnue") : t;
    } catch (...) {
    }
    return QStringLiteral("erreur inconnue");
}

bool TraiterSansException(const std::function<bool()> &traitement)
{
    try {
        return traitement();
    } catch (...) {
        MessageCentre(TexteException(std::current_exception()));
    }
    return false;
}

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool TApplication::notify(QObject *destinataire, QEvent *evenement)
{
    return TraiterSansException([&] { return QApplication::notify(destinataire, evenement); });
}
