#pragma once
// The bell engineers know as the worked example: profiles generated for a
// mouth diameter of 100 cm, a height of 80 cm and series 4, axis at 0.96 m,
// alloy 8600 kg/m3, a yoke of 150 kg at 1.05 m, a clapper of 40 kg, a swing of
// 90 degrees. The tests, the benchmarks and the README's pictures use it.
#include "bell/donnees.h"

TData ClocheExemple();
