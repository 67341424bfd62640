/*
 * Builds the application and its window services, starts the main window with the arguments after
 * the program's name, and keeps that window alive while the event loop runs.
 */
#include "bell/demarrage.h"
#include "framework/ecran/application.h"
#include "framework/ecran/services.h"
#include "framework/fenetre/fbasem2.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Talmir"));
    InstallerServicesFenetres(app);

    QStringList parametres = QApplication::arguments();
    if (!parametres.isEmpty())
        parametres.removeFirst(); // the program itself
    const std::unique_ptr<TFBaseM2> fenetre = DemarrerTalmir(parametres);
    fenetre->show();
    return app.exec();
}
