/*
 * Defines the single shared instance of the application's framework procedures.
 */
#include "hooksappli.h"

THooksAppli HooksAppli;
