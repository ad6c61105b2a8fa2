/*
 * Only a count of exactly 1 takes the singular; -1 gets the plural.
 */
#include "core/util/CountedNoun.h"

#include "core/util/TextUtils.h"

CString countedNoun(long count, const char* singular, const char* plural)
{
    return formatString("%ld %s", count, count == 1 ? singular : plural);
}
