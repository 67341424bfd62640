/*
 * Holds the one pointer through which every calculation reaches the bell form.
 */
#include "formecloche.h"

IFormeCloche *FormeCloche = nullptr;
