#pragma once

#include "core/model/CString.h"

// A count and its noun as a sentence says them: "1 box", "0 boxes", "3 boxes".
CString countedNoun(long count, const char* singular, const char* plural);
