#pragma once
// The bell of the worked example: profiles generated for a mouth diameter of
// 100 cm, a height of 80 cm and series 4, axis at 0.96 m, alloy 8600 kg/m3,
// a yoke of 150 kg at 1.05 m, a clapper of 40 kg, a swing of 90 degrees.
#include "bell/donnees.h"
#include "bell/profilsdefaut.h"

inline TData ClocheExemple()
{
    TData d;
    d.ZAxeRot = 0.96;
    d.MasseJoug = 150;
    d.ZJoug = 1.05;
    d.MasseBattant = 40;
    d.MasseVolAlliage = 8600;
    d.AngleBalancementDeg = 90;
    d.GeomExtTxt = ProfilExtDefaut(1.0f, 0.8f);
    d.GeomIntTxt = ProfilIntDefaut(1.0f, 0.8f, 4);
    d.GeomExt = LireProfil(d.GeomExtTxt);
    d.GeomInt = LireProfil(d.GeomIntTxt);
    return d;
}
