/*
 * Joins the number text, the unit and a raised 2 into one string and stores it in the caller's
 * list, which it also returns.
 */
#include "kit/solids/SquareUnitAnswer.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "graphs/MMathList.h"
#include "kit/words/WordProblemTexts.h"
#include "math/tree/MExpression.h"

MMathList& squareUnitAnswer(MMathList& out, const MExpression& number, const CString& unit)
{
    const CString text = formatString("%s %s²", wordProblemNumberText(number, false).data(), unit.data());
    out.setText(text, 8640, nullptr);
    return out;
}
