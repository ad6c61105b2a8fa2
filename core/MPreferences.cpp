/*
 * Defines the program-wide preferences object, which lives until the program exits.
 */
#include "core/MPreferences.h"

MPreferences thePreferences;
