#include "core/util/MPreferences.h"

MPreferences thePreferences;
