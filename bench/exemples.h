#pragma once
// Documents the benchmarks share: many calculations of the worked-example
// bell, and one calculation whose outer profile has very many points.
#include <QString>

#include <memory>

class TFBaseM2;
class TFichPb;

// The number of calculations of the measured document.
constexpr int NbCalculsMesure = 1000;

// nb calculations of the example bell (tabs C1, C2...), the bell's data
// factory registered.
void RemplirDocument(TFichPb &doc, int nb = NbCalculsMesure);

// Writes at chemin the measured document (as RemplirDocument fills it).
void EcrireDocumentMesure(const QString &chemin);

// Writes at chemin a document of one calculation of the example bell whose
// outer profile is cut into about n points; returns the points written.
int EcrireDocumentDense(const QString &chemin, int n);

// One calculation of the example bell whose outer profile holds n lines, each
// a different block tag ("< délimstr A >", "< délimstr B >" ... then with
// one underscore more every 26), the bell's data factory registered.
void RemplirDocumentBalises(TFichPb &doc, int n);

// The program started on the document at chemin (its settings kept in the
// folder reglages), its window shown, the calculation of the first tab
// selected and computed as when the user leaves the data page for the
// results: its note and its drawing are written.
std::unique_ptr<TFBaseM2> OuvrirEtCalculer(const QString &chemin, const QString &reglages);
