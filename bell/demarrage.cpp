#include "bell/demarrage.h"

#include "bell/interfaceappli.h"
#include "bell/talmir.h"
#include "framework/fenetre/fbasem2.h"

std::unique_ptr<TFBaseM2> DemarrerTalmir(const QStringList &parametres)
{
    InstallerApplicationTalmir();
    auto fenetre = std::make_unique<TFBaseM2>();
    // The form waits, hidden, for the start hook to dock it.
    auto *forme = new TFTalmir(fenetre.get());
    forme->hide();
    fenetre->DebutAppli(parametres);
    return fenetre;
}
