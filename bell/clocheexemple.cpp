/*
 * Fills a calculation with the worked example's inputs and profiles, parsed into points; its
 * results stay unset until computed.
 */
#include "bell/clocheexemple.h"

#include "bell/profilsdefaut.h"

TData ClocheExemple()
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
    // The points are parsed from the text just set, so both forms of each profile agree.
    d.GeomExt = LireProfil(d.GeomExtTxt);
    d.GeomInt = LireProfil(d.GeomIntTxt);
    return d;
}
