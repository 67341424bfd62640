#pragma once
// The record of one bell calculation: its inputs, its wall profiles (typed text
// and parsed points), the results of its last computation and the force curves.
#include "utility/geometrie.h"

#include <QString>

#include <vector>

// One point of a wall profile: radius and level in metres, and its comment.
struct TPtParoi
{
    double ray = 0.0;
    double niv = 0.0;
    QString comm;
    friend bool operator==(const TPtParoi &, const TPtParoi &) = default;
};

using TAryPtsParoi = std::vector<TPtParoi>;

// Units: metres, kilograms, kg/m3, degrees, kg.m2, seconds, newtons.
struct TData
{
    // Inputs
    double ZAxeRot = 0.0;             // level of the rotation axis
    double MasseJoug = 0.0;           // mass of the yoke
    double ZJoug = 0.0;               // level of the yoke's centre of gravity
    double MasseBattant = 0.0;        // mass of the clapper
    double MasseVolAlliage = 0.0;     // density of the alloy (8600 for a new calculation)
    double AngleBalancementDeg = 0.0; // swing angle from the vertical
    // Wall profiles, rising from the rim at level 0, as typed and as parsed
    QString GeomExtTxt;
    QString GeomIntTxt;
    TAryPtsParoi GeomExt;
    TAryPtsParoi GeomInt;
    // Results of the last computation (never stored in a file)
    double MomentInertieJrot = 0.0; // about the rotation axis
    double MomentInertieJcdg = 0.0; // about the centre of gravity
    double MasseTotale = 0.0;       // bell, yoke and clapper
    double MomentStat = 0.0;        // static moment about level 0
    double ZCdG = 0.0;              // level of the centre of gravity
    double DistAxeRotCdg_S = 0.0;   // s, from the centre of gravity to the axis
    double CoefDeForme_C = 0.0;     // c = m.s2 / J
    double EffHMax = 0.0;           // largest horizontal force on the axis
    double AngHMaxDeg = 0.0;
    double EffVHMax = 0.0; // vertical force at that angle
    double EffVMax = 0.0;  // largest vertical force
    double AngVMaxDeg = 0.0;
    double Periode = 0.0;
    double Frequence = 0.0;
    // Over one swing there and back: 4n + 1 entries (horizontal force, minus the
    // vertical force); entry n + k belongs to +k degrees on the way out.
    std::vector<TV2R> courbesHV;
};

// Parses a wall profile as typed: one point a line, radius and level separated
// by spaces, then optionally blanks, ";" and a comment. Blank lines and lines
// starting with ";" are skipped; any other line gives a point, 0 for what does
// not read.
TAryPtsParoi LireProfil(const QString &s);

// The first line of a profile whose radius or level does not read as a
// number (a decimal comma, a letter, a missing level), which LireProfil
// takes as 0: its number counting every line from 1, and its text. A
// number of 0 when every point reads.
struct TLigneIllisible
{
    int numero = 0;
    QString texte;
};
TLigneIllisible PremiereLigneIllisible(const QString &s);

// The lines of a profile that give a point (neither blank nor a comment),
// one for each point of LireProfil(s) in their order: the line's number
// counting every line from 1, its text without the blanks around it, and
// whether its radius and level read as numbers (LireProfil takes what does
// not read as 0).
struct TLigneProfil
{
    int numero = 0;
    QString texte;
    bool lisible = true;
};
std::vector<TLigneProfil> LignesProfil(const QString &s);
