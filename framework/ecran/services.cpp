#include "services.h"

#include "framework/ecran/curseurs.h"
#include "framework/ecran/messages.h"

#include "utility/systeme.h"
#include "utility/winreg.h"

#include <QApplication>
#include <QGuiApplication>

void InstallerServicesFenetres(QApplication &appli)
{
    ChargerTraductionQt(appli);
    DefinirAfficheurMessage(&AfficherMessageCentre);
    DefinirCurseurOccupe(&EmpilerCurseurSablier, &DepilerCurseur);
    // Qt does not tell the left Ctrl key from the right one: either resets.
    TWinReg::DefinirTestCtrl([] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ControlModifier); });
}
