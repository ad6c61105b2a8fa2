/*
 * Wraps a number in a math list, using its mixed form only when quotientToMixedNumber reports that
 * there is one.
 */
#include "graphs/NumberValueList.h"

#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

MMathList numberValueList(const MExpression& value)
{
    MExpression mixed;
    if (value.quotientToMixedNumber(mixed))
        return MMathList(MMathObject(mixed));
    return MMathList(MMathObject(value));
}
