#pragma once
// The kinds of listing lines, shared by the listing writer and the HTML
// rendering of each kind.
enum StyleLigne : int
{
    LigTitre1 = 1,
    LigTitre2 = 2,
    LigTitre3 = 3,
    LigEnTeteColonnes = 4,
    LigColonnes = 5, // shading alternates
    LigTexte = 6,    // italic
    LigTexteGras = 7,
    LigTexteGrasItalique = 8,
    LigColonnesSimple = 9, // no alternation
    LigBalisee = 10,       // marked-up text
    LigTexteSimple = 11,
    LigImage = 12, // caption TAB image source
    LigVide = 13,
    LigGenerique = 14, // layout in ParamsLigneGen
    LigDeuxCellules = 15,
    LigMiseEnPage = 16, // layout line CR LF cells
};
