#pragma once
// A fixture for the language tests: the program's texts read from
// textesndc.txt in a temporary folder (the test writes it), forgotten before
// and after, and the messages the user would see kept in a list.
#include "common/dossiertemp.h"
#include "framework/dialogues/langues.h"
#include "utility/systeme.h"

#include <QStringList>

class LangueTemp : public DossierTemp
{
protected:
    QStringList messages;

    void SetUp() override
    {
        ViderTextesNdC();
        DefinirFichierTextesNdC(chemin("textesndc.txt"));
        DefinirAfficheurMessage([this](const QString &m) { messages << m; });
    }
    void TearDown() override
    {
        DefinirAfficheurMessage({});
        DefinirFichierTextesNdC(QString());
        ViderTextesNdC();
    }
};
