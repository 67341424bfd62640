#pragma once
// The calculation note of a bell: its mark as title, the input data, both wall
// profiles as tables, optionally the calculation method, then the results,
// written through the listing writer as HTML tables into a results page.
#include <QString>

#include "bell/donnees.h"

class PageWeb;
class TDonneesAppli;

// The note's style sheet; the bell form puts it into StyleHtmlListeur when it
// is created, so that every page the writer loads carries it.
QString StyleNote();

// The method section: an HTML fragment of 24 lines, each ended by CR LF.
QString TexteMethode();

// One profile table; which is "ex" (outer wall) or "in" (inner wall).
void ListerProfil(const QString &which, const TAryPtsParoi &profile);

// Writes the whole note of DA on a fresh page of WB: data and profiles, then,
// when DA passed validation, the method (when asked) and the results. Data
// that did not pass have no computed mass: its line shows "—". A computed
// value that is not finite is written as its pattern writes it ("NAN", "INF").
void AfficherNdC(PageWeb &WB, const TDonneesAppli &DA, bool afficherMethode);
void AfficherNdC(PageWeb &WB, const QString &repere, const TData &D, bool donneesValides, bool afficherMethode);
