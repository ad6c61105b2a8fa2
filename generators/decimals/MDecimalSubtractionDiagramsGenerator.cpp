/*
 * Draws a minuend and a subtrahend digit by digit, then checks by a real column subtraction
 * whether the number of borrows fits the regrouping setting. The random draw only makes regrouping
 * likely, so drawOperands reports by its return value whether this pair can be used. The same
 * calculation object later supplies the block diagram, whose crossing-out strokes can be moved to
 * the answer. A separate path recomputes the difference from two given texts.
 */
#include "generators/decimals/MDecimalSubtractionDiagramsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MSimpleLineSegment.h"
#include "kit/words/WordProblemTexts.h"

ZV_IMPLEMENT_SERIAL(MDecimalSubtractionDiagramsGenerator, "CObject", 1)

namespace {

const char* const kDecimalSubtractionDiagramsDirections[4] = {
    "For each problem, find the difference.  A diagram representation is provided.",
    "For each problem, complete the diagram to find the difference.",
    "For each problem, draw a diagram to find the difference.",
    "For each diagram, write the subtraction expression and find the difference.",
};

// Indexed by highestPlace; entry 0 is not read, because numbers starting at the ones get their
// point inserted after the first digit instead.
const char* const kDecimalSubtractionDiagramsLeads[4] = { "", "0.", "0.0", "0.00" };

// The chance, in percent, that a column must regroup, by the regrouping setting.
int decimalSubtractionRegroupChance(int regroup)
{
    // The 60 serves settings 3 and 4; setting 0 does not reach this call, since makeOperands tests
    // for it first.
    return regroup == 1 ? 15 : regroup == 2 ? 25 : 60;
}

} // namespace

MDecimalSubtractionDiagramsGenerator::MDecimalSubtractionDiagramsGenerator()
    : MDecimalDiagramsGenerator(kDecimalSubtractionDiagramsTable, kKindCode, " - ", false,
          "Decimal Subtraction with Diagrams", kDecimalSubtractionDiagramsDirections)
{
}

void MDecimalSubtractionDiagramsGenerator::makeOperands(
    CString& minuend, CString& subtrahend, int regroup, int highestPlace, int lowestPlace, int zero)
{
    // Counts the columns: the two codes start one place apart, so ones to hundredths (0 and 1)
    // gives 3 and tenths to hundredths (1 and 1) gives 2.
    const int n = lowestPlace - highestPlace + 2;
    const int m = zero == 0 ? 1 : 0;
    // Becomes true once a higher column has a smaller subtrahend digit. Until then no subtrahend
    // digit may exceed the one above it, or the difference would turn negative.
    bool lender = false;
    for (int i = 0; i < n; ++i) {
        const bool here = regroup != 0 && randomChance(decimalSubtractionRegroupChance(regroup));
        // A column that is to regroup needs a larger digit below it, so its minuend digit stops at
        // 8 to leave at least 9 for the subtrahend.
        const int u = here ? 8 : 9;
        const bool last = i == n - 1;
        int t = 0;
        if (i == 0)
            t = highestPlace == 0 ? randomInt(1, 2) : randomInt(1, u);
        else if (zero == 2 && !last && randomChance(50))
            t = 0;
        else
            t = randomInt(last ? 1 : m, u);
        int b = 0;
        if (i == 0)
            b = randomInt(m, t);
        else if (last && n >= 4)
            b = !lender ? randomInt(1, t - 1) : here ? randomInt(t + 1, 9) : randomInt(1, t);
        else
            b = lender && here ? randomInt(t + 1, 9) : randomInt(m, t);
        // For example, columns 2 over 1, 4 over 7 and 6 over 2 give 2.46 - 1.72: the first column
        // sets the flag, which lets the second take the larger 7.
        lender = lender || b < t;
        minuend += char('0' + t);
        subtrahend += char('0' + b);
    }
    if (highestPlace == 0) {
        minuend.Insert(1, '.');
        subtrahend.Insert(1, '.');
    } else if (highestPlace >= 1 && highestPlace <= 3) {
        // With highestPlace 2 the digits 52 become 0.052, so the first drawn digit lands in the
        // hundredths.
        minuend = CString(kDecimalSubtractionDiagramsLeads[highestPlace]) + minuend;
        subtrahend = CString(kDecimalSubtractionDiagramsLeads[highestPlace]) + subtrahend;
    }
    stripLeadingZeros(subtrahend);
    alignDecimalOperands(minuend, subtrahend);
}

bool MDecimalSubtractionDiagramsGenerator::drawOperands(
    MVerticalCalculation& calculation, CString& top, CString& bottom, CString& result)
{
    const DecimalSubtractionDiagramsFields& f = fields;
    // The two-column case is tested first, so it wins over setting 4 and its inner zeros.
    const int zero = f.regroup > 0 && f.highestPlace == f.lowestPlace ? 1 : f.regroup == 4 ? 2 : 0;
    makeOperands(top, bottom, f.regroup, f.highestPlace, f.lowestPlace, zero);
    calculation.setOperands(top, bottom);
    int borrows = 0;
    bool acrossZero = false;
    // The borrows are counted on the finished numbers, because a column picked to regroup does not
    // do so while no higher column can lend.
    calculation.differenceDigits(result, &borrows, &acrossZero);
    switch (f.regroup) {
    case 0:
        return borrows == 0;
    case 1:
        return borrows == 1;
    case 4:
        return borrows == 2 && acrossZero;
    default:
        return borrows == 2 && !acrossZero;
    }
}

MShape* MDecimalSubtractionDiagramsGenerator::makeDiagram(const MVerticalCalculation& calculation, bool& usable)
{
    usable = true;
    return calculation.subtractionBlockDiagram(fields.regroup);
}

void MDecimalSubtractionDiagramsGenerator::moveCompletionParts(MShape& diagram, MShape& answer)
{
    // The strokes leave the diagram and join the answer, so the student has to draw them.
    diagram.moveElementsNamed<MSimpleLineSegment>(CString("CrossOut"), 1, &answer);
}

bool MDecimalSubtractionDiagramsGenerator::combine(const CString& top, const CString& bottom, CString& result)
{
    // Operands without their trailing zeros need not have the same places any more.
    CString minuend = top;
    CString subtrahend = bottom;
    alignDecimalOperands(minuend, subtrahend);
    MVerticalCalculation calculation;
    calculation.setOperands(minuend, subtrahend);
    calculation.differenceDigits(result, nullptr, nullptr);
    // A larger subtrahend leaves no difference.
    return result != CString("0");
}
