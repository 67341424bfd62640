#pragma once
// The fields of the data page that show the six inputs, in the order of
// their line in the text form, each with the value it shows.
#include "bell/donnees.h"
#include "bell/talmir.h"

struct ChampDEntree
{
    TdcGenEdit *TFTalmir::*champ;
    double TData::*valeur;
};

inline const ChampDEntree ChampsDesEntrees[] = {
    {&TFTalmir::GEdZAxeRot, &TData::ZAxeRot},
    {&TFTalmir::GEdMasseJoug, &TData::MasseJoug},
    {&TFTalmir::GEdZJoug, &TData::ZJoug},
    {&TFTalmir::GEdMasseBattant, &TData::MasseBattant},
    {&TFTalmir::GEdMasseVolAlliage, &TData::MasseVolAlliage},
    {&TFTalmir::GEdAngleBalancementDeg, &TData::AngleBalancementDeg},
};
