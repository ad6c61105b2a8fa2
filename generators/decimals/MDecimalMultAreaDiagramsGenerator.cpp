#include "generators/decimals/MDecimalMultAreaDiagramsGenerator.h"

#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "generators/decimals/DecimalProductSteps.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include <memory>

ZV_IMPLEMENT_SERIAL(MDecimalMultAreaDiagramsGenerator, "CObject", 1)

namespace {

// The factored simplification: a product or sum of constants becomes one constant.
constexpr int kAreaProductSimplifyMode = 601;
// Room between the area model and the vertical calculation beside it, in twips.
constexpr double kAreaProductLayoutGap = 500;

// A number a.t with ones digit 1..9 whose tenths are at least a tenth of its ones (so the
// model's tenths strip is not a sliver); false when the capped draws found none.
bool drawAreaProductOnesAndTenths(double& value)
{
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int ones = randomInt(1, 9);
        const double tenths = randomInt(1, 9) / 10.0;
        if (tenths / ones >= 0.1) {
            value = ones + tenths;
            return true;
        }
    }
    return false;
}

// The factor as the question writes it: 5.7, 0.57 or 3.
CString areaProductFactorText(double value)
{
    CString text;
    text.Format("%f", value);
    stripTrailingZeros(text);
    return text;
}

} // namespace

MDecimalMultAreaDiagramsGenerator::MDecimalMultAreaDiagramsGenerator()
    : MTopicGenerator(kDecimalMultAreaDiagramsTable, kKindCode, WrongAnswersFromBuilder)
{
}

bool MDecimalMultAreaDiagramsGenerator::drawFactors(int type, double& first, double& second) const
{
    const bool withColumns = fields.complexity == 2 || fields.complexity == 3;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        double x = 0;
        double y = 0;
        if (!drawAreaProductOnesAndTenths(x) || !drawAreaProductOnesAndTenths(y))
            return false;
        if (y > x)
            std::swap(x, y);
        if (type == 0 || type == 2) {
            // One factor is a single digit; beside a vertical calculation it is always the
            // second, the bottom row of the columns.
            if (withColumns || !randomChance(50))
                y = floorToInt(y);
            else
                x = floorToInt(x);
        }
        if (type >= 2) {
            x /= 10;
            y /= 10;
        }
        if (x > 1.8 * y || 1.4 * y > x)
            continue;
        first = x;
        second = y;
        return true;
    }
    return false;
}

void MDecimalMultAreaDiagramsGenerator::buildQuestion(bool answerOnly)
{
    buildProductQuestion();
    if (!answerOnly && !restartRequested())
        setSpaceAfter(decimalProductSpaceAfter(answerType() != 0, m_answerContent));
}

void MDecimalMultAreaDiagramsGenerator::buildProductQuestion()
{
    const DecimalMultAreaDiagramsFields& f = fields;
    const int type = randomEnabledOption4(f.factorType1, f.factorType2, f.factorType3, f.factorType4);
    double x = 0;
    double y = 0;
    if (!drawFactors(type, x, y)) {
        requestRestart();
        return;
    }
    m_signatureInts = { floorToInt(1000 * x), floorToInt(1000 * y), 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    const CString first = areaProductFactorText(x);
    const CString second = areaProductFactorText(y);

    const MDiagramMaker maker;
    bool labelTooWide = false;
    std::unique_ptr<MShape> model(maker.placeValueAreaModel(first, second, &labelTooWide));
    if (labelTooWide) {
        requestRestart();
        return;
    }

    m_questionContent = MMathList(MMathObject(decimalProductText(first, second, f.symbol != 0)));
    MExpression product;
    // The answer multiplies the factors the question shows.
    MExpression::makeProduct(MExpression(first), product, MExpression(second));
    product.transform(kAreaProductSimplifyMode, nullptr);
    answerExpression = product;
    lastFactorType = type;
    m_answerContent = MMathList(MMathObject(answerExpression));

    auto workRoot = std::make_unique<MShape>(CString());
    auto answerRoot = std::make_unique<MShape>(CString());
    std::unique_ptr<MShape> workArea;
    std::unique_ptr<MShape> answerArea;
    if (f.complexity == 0) {
        // The student writes the partial products; the factors' parts on the sides stay. A
        // product set outside its cell goes with its leader.
        answerArea = std::make_unique<MShape>(CString());
        model->moveElementsNamed<MLabel>(CString("Area Label"), 1, answerArea.get());
        model->moveElementsNamed<MLineSegment>(CString("Area Label"), 1, answerArea.get());
        workArea = std::move(model);
    } else {
        answerArea = std::move(model);
        workArea = std::make_unique<MShape>(CString());
    }
    if (f.complexity == 2 || f.complexity == 3) {
        CString unused;
        std::unique_ptr<MShape> layout(decimalMultiplicationLayout(first, second, f.complexity == 3, unused));
        auto standIn = std::make_unique<MShape>(CString());
        workArea->placeRight(*standIn, kAreaProductLayoutGap);
        workArea->alignTopEdge(*standIn);
        answerArea->placeRight(*layout, kAreaProductLayoutGap);
        answerArea->alignTopEdge(*layout);
        workRoot->addElement(standIn.release());
        answerRoot->addElement(layout.release());
    }
    workRoot->addElement(workArea.release());
    answerRoot->addElement(answerArea.release());
    showDecimalProductFigures(*m_current, workRoot.release(), answerRoot.release());
}

MMathList MDecimalMultAreaDiagramsGenerator::makeWrongAnswer()
{
    MExpression half;
    MExpression::makeQuotient(answerExpression, half, MExpression(2));
    half.transform(kAreaProductSimplifyMode, nullptr);
    MExpression twice;
    MExpression::makeProduct(answerExpression, twice, MExpression(2));
    twice.transform(kAreaProductSimplifyMode, nullptr);

    // Offsets of -3..3 in the places the factors' type makes likely slips in. A product that
    // comes out whole gets whole wrong values, and one that does not gets none: a lone whole
    // number among decimals (or the other way round) gives the answer away by its form.
    MExpression answerCopy(answerExpression);
    double answerValue = 0;
    const bool wholeAnswer = answerCopy.evaluate(answerValue, 'x', 0) && isNearlyInteger(answerValue, 400);
    const int wholes = lastFactorType <= 1 || wholeAnswer ? 1 : 0;
    const int decimals
        = wholeAnswer ? 0 : lastFactorType == 0 ? 1 : lastFactorType == 1 ? 2 : lastFactorType == 2 ? 3 : 4;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        MExpression w(answerExpression);
        const auto addOffset = [&w](const MExpression& offset) {
            MExpression sum;
            MExpression::makeSum(w, sum, offset);
            w.moveFrom(sum);
        };
        if (wholes)
            addOffset(MExpression(randomEnabledOption7(true, true, true, !wholeAnswer, true, true, true) - 3));
        double divisor = 1;
        for (int place = 0; place < decimals; ++place) {
            divisor *= 10;
            addOffset(MExpression((randomEnabledOption7(true, true, true, true, true, true, true) - 3) / divisor));
        }
        w.transform(kAreaProductSimplifyMode, nullptr);
        if (expressionAtMost(w, half) || expressionAtLeast(w, twice))
            continue;
        double value = 0;
        if (!w.evaluate(value, 'x', 0) || isNearlyInteger(value, 400) != wholeAnswer)
            continue;
        return MMathList(MMathObject(MExpression(value)));
    }
    requestRestart();
    return MMathList();
}

void MDecimalMultAreaDiagramsGenerator::setDirections()
{
    setDescription("Decimal Multiplication with Area Diagrams");
    switch (fields.complexity) {
    case 0: setGeneratedDirections(CString("Find the product by completing the area diagram.")); break;
    case 1: setGeneratedDirections(CString("Find the product using an area diagram.")); break;
    case 2:
    case 3:
        setGeneratedDirections(
            CString("Find the product two ways.  Use an area diagram and then use a vertical calculation."));
        break;
    default: break;
    }
}
