/*
 * Provides the text and figure steps for base-ten block diagram questions. Results are tidied for
 * display or comparison, expressions are assembled as math lists, and drawn parts are moved from
 * the diagram to the answer before both are attached to the question. Wrong choices come from
 * changing a digit of a result or of both operands, with capped draws that report failure through
 * the return value.
 */
#include "generators/decimals/DecimalDiagramSteps.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSimpleRoundedRect.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

namespace {

constexpr int kDecimalDiagramRed = 255;

bool decimalDiagramHasPoint(const CString& text)
{
    return text.Find('.', 0) >= 0;
}

// A digit after the point that is not 0: the text's index, or -1 when the cap ran out.
int decimalDiagramDigitPosition(const CString& text)
{
    // With one digit before the point, index 2 is the first decimal digit, so a shorter text has
    // none to offer.
    if (text.GetLength() < 3)
        return -1;
    for (int tries = 0; tries < kDecimalDiagramDraws; ++tries) {
        const int i = randomInt(2, text.GetLength() - 1);
        const char c = text.GetAt(i);
        if (c != '.' && c != '0')
            return i;
    }
    return -1;
}

} // namespace

bool tidyDecimalDiagramResult(CString& result)
{
    if (!decimalDiagramHasPoint(result))
        return false;
    stripTrailingZeros(result);
    // The second test catches whole results: 5.00 loses its zeros and its point, and is refused.
    // The text has already been changed by then.
    if (!decimalDiagramHasPoint(result))
        return false;
    stripLeadingZeros(result);
    return true;
}

CString decimalDiagramValueText(CString text)
{
    // Without a point, trailing zeros carry value, and stripping them would turn 10 into 1.
    if (decimalDiagramHasPoint(text))
        stripTrailingZeros(text);
    // A single character is left alone so that a lone 0 is not stripped away.
    if (text.GetLength() > 1)
        stripLeadingZeros(text);
    return text;
}

MMathList decimalDiagramSign(const char* sign)
{
    return MMathList(MMathObject(MFancyText(CString(sign), 0, 12, CString("Symbol"), 0)));
}

MMathList decimalDiagramExpression(const CString& top, const char* sign, const CString& bottom, const CString* result)
{
    MMathList list { MMathObject(top) };
    list.appendList(decimalDiagramSign(sign));
    list.append(MMathObject(bottom));
    // A null result leaves the expression open, with three items instead of five.
    if (result) {
        list.appendList(decimalDiagramSign(" = "));
        list.append(MMathObject(*result));
    }
    return list;
}

void moveDecimalDiagramDrawing(MShape& diagram, MShape& answer)
{
    diagram.moveElementsOfType<MSimpleLineSegment>(&answer);
    diagram.moveElementsOfType<MSimpleRoundedRect>(&answer);
    diagram.moveElementsOfType<MSimplePolygon>(&answer);
}

void colourDecimalDiagramAnswer(MShape& answer)
{
    // Call this after the drawing has been moved, because parts added to the answer later would
    // not be coloured.
    MShape::setColorRecursive(&answer, kDecimalDiagramRed, nullptr, 1);
}

bool shiftDecimalDiagramDigit(CString& text)
{
    const int i = decimalDiagramDigitPosition(text);
    if (i < 0)
        return false;
    const int digit = text.GetAt(i) - '0';
    for (int tries = 0; tries < kDecimalDiagramDraws; ++tries) {
        // Option 3 is off, so c - 3 runs from -3 to 3 without 0. A digit 2 can become 1, 3, 4 or
        // 5, while results below 1 are drawn again.
        const int c = randomEnabledOption7(true, true, true, false, true, true, true);
        const int changed = digit + c - 3;
        if (changed >= 1 && changed <= 9) {
            text.SetAt(i, char('0' + changed));
            return true;
        }
    }
    return false;
}

bool nudgeDecimalDiagramOperands(CString& top, CString& bottom)
{
    int i = -1;
    int j = -1;
    for (int tries = 0; tries < kDecimalDiagramDraws && (i < 0 || j < 0); ++tries) {
        i = top.GetLength() < 3 ? -1 : randomInt(2, top.GetLength() - 1);
        j = bottom.GetLength() < 3 ? -1 : randomInt(2, bottom.GetLength() - 1);
        const auto unusable = [](const CString& text, int k) {
            return k < 0 || text.GetAt(k) == '.' || text.GetAt(k) == '0';
        };
        // Both positions are dropped when either is unusable, so the loop ends only with a usable
        // pair or at the cap.
        if (unusable(top, i) || unusable(bottom, j))
            i = j = -1;
    }
    if (i < 0 || j < 0)
        return false;
    const int a = top.GetAt(i) - '0';
    const int b = bottom.GetAt(j) - '0';
    for (int tries = 0; tries < kDecimalDiagramDraws; ++tries) {
        // Both offsets may be 0, so the operands can come back unchanged with true.
        const int da = randomEnabledOption3(true, true, true) - 1;
        const int db = randomEnabledOption3(true, true, true) - 1;
        // Both new digits must fit before either text is written, so a failed call leaves the two
        // operands as they were.
        if (a + da >= 1 && a + da <= 9 && b + db >= 1 && b + db <= 9) {
            top.SetAt(i, char('0' + a + da));
            bottom.SetAt(j, char('0' + b + db));
            return true;
        }
    }
    return false;
}

void attachDecimalDiagram(MExpQuestion& question, MShape* diagram, MShape* answer)
{
    // The question takes over both figures, so the caller must not delete them.
    question.setWorkShape(diagram);
    question.setAnswerShape(answer);
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}
