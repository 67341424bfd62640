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

// One profile table; which is "ex" (outer wall) or "in" (inner wall). When
// the points were read from texte, a line of it that does not read as a
// radius and a level (a note typed among the points) is shown as that
// line, marked unreadable, and not as the point of zeros the reader made
// of it; the points keep their numbers.
void ListerProfil(const QString &which, const TAryPtsParoi &profile, const QString &texte = {});

// Writes the whole note of DA on a fresh page of WB: data and profiles, then,
// when DA passed validation, the method (when asked) and the results. Data
// that did not pass have no computed mass: its line shows "—". A computed
// value that is not finite is written as its pattern writes it ("NAN", "INF").
void AfficherNdC(PageWeb &WB, const TDonneesAppli &DA, bool afficherMethode);
void AfficherNdC(PageWeb &WB, const QString &repere, const TData &D, bool donneesValides, bool afficherMethode);
