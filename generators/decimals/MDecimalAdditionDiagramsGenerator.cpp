#include "generators/decimals/MDecimalAdditionDiagramsGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MSimpleLineSegment.h"
#include <memory>
#include "kit/words/WordProblemTexts.h"

ZV_IMPLEMENT_SERIAL(MDecimalAdditionDiagramsGenerator, "CObject", 1)

namespace {

const char* const kDecimalAdditionDiagramsDirections[4] = {
    "For each problem, find the sum.  A diagram representation is provided.",
    "For each problem, complete the diagram to find the sum.",
    "For each problem, draw a diagram to find the sum.",
    "For each diagram, write the addition expression and find the sum.",
};

// What the point needs in front of the digits when the highest place is below the ones.
const char* const kDecimalAdditionDiagramsLeads[4] = { "", "0.", "0.0", "0.00" };

} // namespace

MDecimalAdditionDiagramsGenerator::MDecimalAdditionDiagramsGenerator()
    : MDecimalDiagramsGenerator(kDecimalAdditionDiagramsTable, kKindCode, " + ", true,
          "Decimal Addition with Diagrams", kDecimalAdditionDiagramsDirections)
{
}

void MDecimalAdditionDiagramsGenerator::makeOperands(
    CString& top, CString& bottom, int regroupings, int highestPlace, int lowestPlace)
{
    const int n = lowestPlace - highestPlace + 2;
    bool forced = false;
    for (int i = 0; i < n; ++i) {
        int a = 1;
        int b = 1;
        if (i == 0 && highestPlace == 0) {
            // 1 + 1 never regroups, so every regrouping lies after the point.
        } else if (!forced && highestPlace == 0 && regroupings > 0 && n >= 4 && i <= 3 && randomChance(50)) {
            forced = true;
        } else {
            a = randomInt(1, 9);
            b = randomInt(1, 9);
        }
        top += char('0' + a);
        bottom += char('0' + b);
    }
    if (highestPlace == 0) {
        top.Insert(1, '.');
        bottom.Insert(1, '.');
    } else if (highestPlace >= 1 && highestPlace <= 3) {
        top = CString(kDecimalAdditionDiagramsLeads[highestPlace]) + top;
        bottom = CString(kDecimalAdditionDiagramsLeads[highestPlace]) + bottom;
    }
    stripLeadingZeros(top);
    stripLeadingZeros(bottom);
    alignDecimalOperands(top, bottom);
}

bool MDecimalAdditionDiagramsGenerator::drawOperands(
    MVerticalCalculation& calculation, CString& top, CString& bottom, CString& result)
{
    const DecimalAdditionDiagramsFields& f = fields;
    makeOperands(top, bottom, f.regroupings, f.highestPlace, f.lowestPlace);
    calculation.setOperands(top, bottom);
    int carries = 0;
    result = calculation.sumDigits(carries);
    return carries == f.regroupings;
}

MShape* MDecimalAdditionDiagramsGenerator::makeDiagram(const MVerticalCalculation& calculation, bool& usable)
{
    // The columns put together, before any regrouping, hold the most blocks; when they alone
    // are too wide, so is the diagram, and the other stages need not be drawn.
    const std::unique_ptr<MShape> combined(calculation.additionBlocks(2));
    if (combined->size().cx > kWidestDiagram) {
        usable = false;
        return nullptr;
    }
    return calculation.additionBlockDiagram(fields.regroupings, usable);
}

void MDecimalAdditionDiagramsGenerator::moveCompletionParts(MShape& diagram, MShape& answer)
{
    // The combined stages, then the lines drawn above the later ones.
    const CString name("PartOfAnswerShape");
    diagram.moveElementsNamed<MShape>(name, 0, &answer);
    diagram.moveElementsNamed<MSimpleLineSegment>(name, 0, &answer);
}

bool MDecimalAdditionDiagramsGenerator::combine(const CString& top, const CString& bottom, CString& result)
{
    MVerticalCalculation calculation;
    calculation.setOperands(top, bottom);
    int carries = 0;
    result = calculation.sumDigits(carries);
    return true;
}
