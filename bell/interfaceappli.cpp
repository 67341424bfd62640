/*
 * Connects the bell application to the framework: it registers the data factory and the hooks,
 * docks the bell form into the main window, runs the options dialog and computes when the data
 * page is left.
 */
#include "bell/interfaceappli.h"

#include "bell/donneesappli.h"
#include "bell/talmir.h"
#include "framework/dialogues/configuration.h"
#include "framework/documents/docfich.h"
#include "framework/documents/donneescalcul.h"
#include "framework/fenetre/fbasem2.h"
#include "framework/fenetre/hooksappli.h"
#include "framework/sorties/frmpbx.h"

#include <QLayout>
#include <QVBoxLayout>

void InstallerApplicationTalmir()
{
    EnregistrerFabriqueDonnees([] { return std::make_unique<TDonneesAdaptees<TDonneesAppli>>(); });
    // The hooks are reset first so that none set earlier survives; only the start and options
    // hooks are then set.
    HooksAppli = {};
    HooksAppli.AppliDebut = &AppliDebut;
    HooksAppli.AppliOptions = &AppliOptions;
    // Opening, writing and "Enregistrer l'onglet comme défaut" ask nothing of
    // this application: those hooks stay unset.
}

void AppliDebut(QWidget *hote, TDataControl *dc)
{
    // Without the form or a host, there is nothing to dock.
    if (!FTalmir || !hote)
        return;
    hote->resize(FTalmir->size());
    QLayout *disposition = hote->layout();
    if (!disposition) {
        disposition = new QVBoxLayout(hote);
        disposition->setContentsMargins(0, 0, 0, 0);
    }
    disposition->addWidget(FTalmir);
    FTalmir->SetDataControl(dc);
    if (FrmPbx)
        FrmPbx->SetParents(FTalmir, FTalmir->PnDessin);
    FTalmir->show();
}

void AppliOptions()
{
    if (!FBaseM2 || !FBaseM2->DF)
        return;
    // The dialog edits a copy of the current default folder, which is stored back only when
    // Configurer accepts.
    QString valeurs = FBaseM2->DF->DirDossDefaut();
    if (Configurer(QStringLiteral("Configuration Talmir"),
                   LigneParamConfig(TypeConfig::Dossier, QStringLiteral("dossier par défaut")), valeurs, FBaseM2))
        FBaseM2->DF->SetDirDossDefaut(ValeurConfig(valeurs, 0));
}

void AppliCalculer()
{
    if (FBaseM2)
        FBaseM2->CalculerLesResultats(false, true);
}
