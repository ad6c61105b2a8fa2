/*
 * Supplies the steps for decimal questions worked in columns: choosing where the numbers begin,
 * placing the point, splitting a worked layout into question and answer, and making wrong results.
 * The place code drawn by drawDecimalColumnPlace is what placeDecimalColumnPoint expects.
 * Complexity 0 means the same form in both the layout and the wrong results, so the digit hidden
 * in the layout is the one a wrong choice changes.
 */
#include "generators/decimals/DecimalColumnSteps.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/decimals/MDecimalColumnOptions.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <memory>

namespace {

constexpr int kDecimalColumnRed = 255;
// Digit changes tried for one wrong result; a valid change always exists, so this only
// guards against a text no build makes.
constexpr int kDecimalColumnWrongDrawCap = 1000;

bool decimalColumnIsDigitToChange(char c) { return c >= '1' && c <= '9'; }

} // namespace

int drawDecimalColumnPlace(const DecimalColumnFields& f)
{
    // The argument order defines the place codes, from 0 for thousandths to 5 for hundreds or
    // higher.
    return randomEnabledOption6(f.pvThousandths, f.pvHundredths, f.pvTenths, f.pvOnes, f.pvTens, f.pvHundredsUp);
}

void placeDecimalColumnPoint(CString& first, CString& second, int place, int digits)
{
    // The digits 456 become 0.00456 for place 0, 4.56 for place 3 and 45.6 for place 4.
    switch (place) {
    case 0:
        first.Insert(0, "0.00");
        second.Insert(0, "0.00");
        break;
    case 1:
        first.Insert(0, "0.0");
        second.Insert(0, "0.0");
        break;
    case 2:
        first.Insert(0, "0.");
        second.Insert(0, "0.");
        break;
    default: {
        // Hundreds or higher needs at least four digits, or the range is empty. With five digits
        // the point goes after the third or fourth. It is drawn once for both numbers so that
        // their columns line up.
        const int after = place == 3 ? 1 : place == 4 ? 2 : randomInt(3, digits - 1);
        first.Insert(after, '.');
        second.Insert(after, '.');
        break;
    }
    }
}

void showDecimalColumnLayout(
    MExpQuestion& question, MFixedCharacterGrid* layout, int complexity, const char* result)
{
    // Holds the layout until release() hands it to the question at the end.
    std::unique_ptr<MShape> work(layout);
    auto answer = std::make_unique<MShape>(CString());
    const CString name(result);
    if (complexity == 0) {
        work->moveElementsNamed<MLabel>(name + "DigitDeleteMe", 1, answer.get());
        // A carry out of the leftmost column writes the result's leading digit beside the
        // digit columns; it is the digit the wrong choices change, so it is hidden too.
        work->moveElementsNamed<MLabel>(name + " at", 1, answer.get());
    } else {
        work->moveElementsNamed<MSimpleLineSegment>(CString("Cross out"), 1, answer.get());
        work->moveElementsNamed<MLabel>(CString("Regrouping"), 1, answer.get());
        work->moveElementsNamed<MLabel>(name, 1, answer.get());
    }
    // A lower-case copy serves the description, while name keeps its case for matching the element
    // names.
    CString what(result);
    what.MakeLower();
    MDiagramMaker::describeWrittenDigits(
        *answer, (complexity == 0 ? "leading digits of the " : "regrouping and the ") + what);
    // Colouring comes after the moves, so the red reaches the moved parts and the work shape keeps
    // its own colours.
    MShape::setColorRecursive(answer.get(), kDecimalColumnRed, nullptr, 1);
    question.setWorkShape(work.release());
    question.setAnswerShape(answer.release());
    question.setAlwaysShowWorkShape(1);
}

void writeDecimalColumnLine(MMathList& question, const CString& first, const char* op, const CString& second)
{
    question.append(MMathObject(first));
    question.append(MMathObject(MFancyText(CString(op), 0, 12, CString("Symbol"), 0)));
    question.append(MMathObject(second));
}

bool makeDecimalColumnWrongResult(const CString& answer, int complexity, CString& wrong)
{
    // On failure wrong still holds the right answer, so a caller must test the return value before
    // using it.
    wrong = answer;
    const int length = wrong.GetLength();
    int k = -1;
    // The leading significant digit is the first character that is neither 0 nor the point: in
    // 0.052 that is the 5 at index 3.
    if (complexity == 0) {
        for (int i = 0; i < length && k < 0; ++i) {
            if (wrong.GetAt(i) != '0' && wrong.GetAt(i) != '.')
                k = i;
        }
    } else {
        for (int tries = 0; tries < kDecimalColumnWrongDrawCap && k < 0; ++tries) {
            const int at = randomInt(2, length - 1);
            if (wrong.GetAt(at) != '0' && wrong.GetAt(at) != '.')
                k = at;
        }
    }
    // The searches skip just zeros and points, so this also rejects any other character that is
    // not a digit.
    if (k < 0 || !decimalColumnIsDigitToChange(wrong.GetAt(k)))
        return false;
    const int digit = wrong.GetAt(k) - '0';
    for (int tries = 0; tries < kDecimalColumnWrongDrawCap; ++tries) {
        // Option 4 of 0 to 8 is switched off, so subtracting 4 gives -4 to 4 without 0. The other
        // form gives -1 or 1. A 9 can thus become 5 to 8, or just 8.
        const int offset = complexity == 0
            ? randomEnabledOption9(true, true, true, true, false, true, true, true, true) - 4
            : randomEnabledOption3(true, false, true) - 1;
        const int changed = digit + offset;
        if (changed >= 1 && changed <= 9) {
            wrong.SetAt(k, char('0' + changed));
            return true;
        }
    }
    return false;
}

qint32 decimalColumnHash(const CString& number)
{
    return static_cast<qint32>(MExpression::hash(MExpression(number)));
}
