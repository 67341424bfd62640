#include "bell/apercu.h"
#include "framework/messages.h"
#include "framework/services.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talmir"));
    InstallerServicesFenetres(app);

    const QStringList arguments = QApplication::arguments();
    const QString document = arguments.size() > 1 ? arguments.at(1) : QString();
    QString message;
    QWidget *fenetre = CreerApercu(document, message);
    if (!message.isEmpty())
        AfficherMessageCentre(message);
    if (!fenetre)
        return 1;
    fenetre->setAttribute(Qt::WA_DeleteOnClose);
    fenetre->show();
    return app.exec();
}
