#pragma once

#include "core/model/CString.h"

// The indefinite article for the value as it is read aloud: "an" for "8", "80%", "8/9",
// "$8", "11", "18.5", "11,000" and "8000" (eight, eleven, eighteen ... as their first word),
// and for a word that opens with a, e, i or o ("an eight", but "a one"); "a" for anything
// else ("a 7", "a 110", "a 1/8", "a -8"). Math markup and a dollar sign before the value are
// read through ("[ 8 ]", "$8").
CString indefiniteArticleFor(const CString& value);
