#pragma once
// Documents the benchmarks share: many calculations of the worked-example
// bell, and one calculation whose outer profile has very many points.
#include <QString>

class TFichPb;

// The number of calculations of the measured document.
constexpr int NbCalculsMesure = 1000;

// nb calculations of the example bell (tabs C1, C2...), the bell's data
// factory registered.
void RemplirDocument(TFichPb &doc, int nb = NbCalculsMesure);

// Writes at chemin a document of one calculation of the example bell whose
// outer profile is cut into about n points; returns the points written.
int EcrireDocumentDense(const QString &chemin, int n);
