// Each "Provide" setting gives the question and answer parts it names, the answer in red;
// every diagram kind is drawn as question and answer into kit-diagram-pairs.png.

#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "figures/MDoubleNumberLine.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MRatioTapeDiagram.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "kit/diagrams/MBatchDiagram.h"
#include "kit/diagrams/MEquivalentFractionDiagram.h"
#include "kit/diagrams/MFractionProductDiagram.h"
#include "kit/diagrams/MNumberLineDiagram.h"
#include "kit/diagrams/MUnitConversionDiagram.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/figures/FigureLegibility.h"
#include "tests/kit/diagrams/PairSheet.h"

#include <QtCore/QStringList>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace diagram_pairs_test {

namespace {

using Owned = std::unique_ptr<MShape>;

MExpression pairNum(int value)
{
    return MExpression(MNumber(value));
}

std::string pairText(const CString& text)
{
    return std::string(static_cast<const char*>(text));
}

// What a builder is expected to give: the part drawn directly, the answer recoloured red.
Owned expectedPart(MShape* part, bool answer)
{
    // The raw pointer gets an owner before anything else happens, so the part is freed however the
    // caller leaves.
    Owned shape(part);
    // Question parts keep the colours they were built with; answers are recoloured through the
    // whole tree, 255 being red in the packed colour.
    if (answer)
        MShape::setColorRecursive(shape.get(), 255, nullptr, 1);
    return shape;
}

// Both pointers are borrowed. A null ends this helper only, so the caller still goes on to compare
// the other figure of the pair.
void expectSameFigure(MShape* got, MShape* expected, const char* which)
{
    SCOPED_TRACE(which);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(expected, nullptr);
    EXPECT_EQ(pairText(got->descriptionText), pairText(expected->descriptionText));
    EXPECT_EQ(got->signature(), expected->signature());
    EXPECT_EQ(got->elementCount(), expected->elementCount());
}

using PairBuilder = std::function<void(int provide, MShape*& question, MShape*& answer)>;
using PartBuilder = std::function<MShape*(int part, bool answer)>;

// One row ties two routes to the same drawing: pair runs the function under test, part builds a
// single part directly from the diagram class, and parts says which part numbers the two should
// agree on.
struct ProvideCase
{
    const char* name;
    PairBuilder pair;
    PartBuilder part;
    // Question and answer parts for provide 0, 1 and 2.
    int parts[3][2];
};

// The part numbers follow two patterns. For batches, number lines and the ratio tape they are bit
// sets in which question and answer share no bit and together make the whole: 3 and 4 make 7, 3
// and 28 make 31. For the fraction product, unit conversion and equivalent fraction they are plain
// indices, 2 × provide for the question and one more for the answer.
std::vector<ProvideCase> provideCases()
{
    const MExpression three = pairNum(3), four = pairNum(4), ten = pairNum(10), seven = pairNum(7);
    return {
        { "batch",
            [](int provide, MShape*& q, MShape*& a) {
                // With a first argument of 0 the group count is expected to be the second of the
                // two counts, so 2 and not 5 reaches the directly built diagram.
                makeBatchDiagrams(0, provide, 5, 2, pairNum(2), pairNum(3), "cups sugar", "cups milk", q, a);
            },
            [](int part, bool) { return MBatchDiagram("cups sugar", "cups milk", 2, 3, pairNum(2)).build(part); },
            { { 0, 3 }, { 1, 2 }, { 3, 0 } } },
        { "batch with alternate groups",
            [](int provide, MShape*& q, MShape*& a) {
                // With a first argument of 1 the other count is used: 3 groups here, not 2. The
                // counts differ in both batch rows so that a mix-up shows.
                makeBatchDiagrams(1, provide, 3, 2, pairNum(1), pairNum(4), "tsp salt", "cups flour", q, a);
            },
            [](int part, bool) { return MBatchDiagram("tsp salt", "cups flour", 1, 4, pairNum(3)).build(part); },
            { { 0, 3 }, { 1, 2 }, { 3, 0 } } },
        { "fraction product",
            [](int provide, MShape*& q, MShape*& a) {
                // The product passed in has to agree with the factors: 3/10 times 7/10 is 21/100,
                // or 0.21.
                makeFractionProductDiagrams(provide, pairNum(3), pairNum(10), pairNum(7), pairNum(10), false, 0.21, q, a);
            },
            [](int part, bool) {
                return MFractionProductDiagram(pairNum(3), pairNum(10), pairNum(7), pairNum(10), false, 0.21).build(part);
            },
            { { 0, 1 }, { 2, 3 }, { 4, 5 } } },
        { "unit conversion",
            [](int provide, MShape*& q, MShape*& a) {
                // The four quantities are consistent, 1 foot to 12 inches and 3 feet to 36 inches,
                // and the direct construction below repeats them in the same order.
                makeUnitConversionDiagrams(
                    provide, pairNum(1), pairNum(12), pairNum(3), pairNum(36), "foot", "inches", "feet", "inches", "=", q, a);
            },
            [](int part, bool) {
                return MUnitConversionDiagram(
                    pairNum(1), pairNum(12), pairNum(3), pairNum(36), "foot", "inches", "feet", "inches", "=")
                    .build(part);
            },
            { { 0, 1 }, { 2, 3 }, { 4, 5 } } },
        { "equivalent fraction",
            [](int provide, MShape*& q, MShape*& a) {
                // The factor 25 takes 3/4 to 75/100, so top and bottom agree with the target
                // fraction.
                makeEquivalentFractionDiagrams(provide, pairNum(3), pairNum(4), pairNum(75), pairNum(100), "", "", "", "",
                    pairNum(25), true, "=", q, a);
            },
            [](int part, bool) {
                return MEquivalentFractionDiagram(
                    pairNum(3), pairNum(4), pairNum(75), pairNum(100), "", "", "", "", pairNum(25), true, "=")
                    .build(part);
            },
            { { 0, 1 }, { 2, 3 }, { 4, 5 } } },
        { "number line",
            [](int provide, MShape*& q, MShape*& a) {
                makeNumberLineDiagrams(provide, 4, MExpression("1/2"), MExpression("3/4"), "Cups", 0, 4, q, a);
            },
            [](int part, bool answer) {
                // This builder takes the answer flag as well as the part number, so it is passed
                // on; the rows with an unnamed bool draw a part the same way for question and
                // answer.
                return MNumberLineDiagram("Cups", MExpression("1/2"), 4, MExpression("3/4"), 4).build(part, answer);
            },
            { { 0, 7 }, { 3, 4 }, { 7, 0 } } },
        { "double number line",
            [](int provide, MShape*& q, MShape*& a) {
                makeDoubleNumberLineDiagrams(provide, 2, 5, pairNum(3), pairNum(20), "Dollars", "Percent", true, true,
                    false, true, true, q, a);
            },
            [](int part, bool answer) {
                // A new line is made for each call and fully set up before build, so nothing
                // carries over between parts. The marks at 2 and 5 are the two numbers passed
                // after provide in the pair call.
                MDoubleNumberLine line("Dollars", "Percent", pairNum(3), pairNum(20), 5, 2.5);
                line.setMoneyTop(1);
                line.setPercentBottom(1);
                line.markPosition(2);
                line.markPosition(5);
                return line.build(part, answer);
            },
            { { 0, 31 }, { 3, 28 }, { 31, 0 } } },
        { "ratio tape",
            [](int provide, MShape*& q, MShape*& a) {
                makeRatioTapeDiagrams(false, false, false, false, 0, provide, MMathList(), MMathList(MMathObject("5")),
                    pairNum(2), pairNum(3), "Red", "Blue", q, a);
            },
            [](int part, bool answer) {
                // The tape's lengths are plain integers here, while the pair function receives
                // them as expressions; both sides must describe the same 2 to 3 ratio.
                return MRatioTapeDiagram(false, "Red", "Blue", 2, 3, MMathList(MMathObject("5")), false, false, false)
                    .build(part, answer);
            },
            { { 0, 3 }, { 1, 2 }, { 3, 0 } } },
    };
}

TEST(DiagramPairs, EachProvideSettingGivesThePartsItNames)
{
    for (const ProvideCase& c : provideCases()) {
        SCOPED_TRACE(c.name);
        // provide also indexes the three rows of parts, so this loop must stay within 0 to 2;
        // other settings are tried separately below without touching the table.
        for (int provide = 0; provide <= 2; ++provide) {
            SCOPED_TRACE(provide);
            MShape *question = nullptr, *answer = nullptr;
            c.pair(provide, question, answer);
            // The pair function hands over ownership through its two output pointers, so they are
            // wrapped before anything is compared.
            Owned q(question), a(answer);
            // The expected figures are built afresh for every setting, and the answer flag goes
            // both to the builder and to the recolouring so that the two cannot disagree.
            Owned expectedQuestion = expectedPart(c.part(c.parts[provide][0], false), false);
            Owned expectedAnswer = expectedPart(c.part(c.parts[provide][1], true), true);
            expectSameFigure(q.get(), expectedQuestion.get(), "question");
            expectSameFigure(a.get(), expectedAnswer.get(), "answer");
        }
        // Unknown settings produce nothing, leaving the callers' nulls.
        for (int provide : { -1, 3, 7 }) {
            MShape *question = nullptr, *answer = nullptr;
            c.pair(provide, question, answer);
            EXPECT_EQ(question, nullptr);
            EXPECT_EQ(answer, nullptr);
        }
    }
}

TEST(DiagramPairs, BoxCountsNeedWholeNumbersAndAnswersAreRed)
{
    MShape *question = nullptr, *answer = nullptr;
    // The first quantity, 3/2, is not whole. The expected text has 0 boxes in both rows, so one
    // fractional quantity empties the other row too, although its 3 is whole.
    makeBatchDiagrams(0, 0, 0, 2, MExpression("3/2"), pairNum(3), "a", "b", question, answer);
    Owned q(question), a(answer);
    EXPECT_EQ(pairText(q->descriptionText), "");
    EXPECT_EQ(pairText(a->descriptionText),
        "A diagram of 2 circled groups, each containing 0 boxes of a in the top row and 0 boxes of b in the bottom row.");
    // The colour is read from an element inside the answer and not from the answer itself, which
    // shows that the recolouring reached its contents.
    EXPECT_EQ(a->elementAt(2)->style.packedColor(), 255);
}

TEST(DiagramPairs, FractionDoubleNumberLineWorkAreas)
{
    struct Case
    {
        int provide;
        int workArea;
        int question;
        int answer;
    };
    // The work area matters only for provide 1; the values 5 and 9 show it being ignored for 0 and
    // 2. Area 1 moves bit 8 from answer to question, turning 3 and 28 into 11 and 20, and area 2
    // moves bit 16, giving 19 and 12. Each pair still adds up to 31.
    const std::vector<Case> cases = { { 0, 5, 0, 31 }, { 1, 0, 3, 28 }, { 1, 1, 11, 20 }, { 1, 2, 19, 12 },
        { 2, 9, 31, 0 } };
    // One line serves every case, so each build has to depend on its arguments alone and leave the
    // line fit for the next build. The mark is set once, before the first of them.
    MDoubleNumberLine line("Cups", "Servings", MExpression("1/3"), pairNum(2), 6, 6);
    line.markPosition(6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.workArea);
        MShape *question = nullptr, *answer = nullptr;
        makeFractionDoubleNumberLineDiagrams(c.provide, 6, 1, MExpression("1/3"), pairNum(2), "Cups", "Servings",
            false, false, false, true, false, c.workArea, question, answer);
        Owned q(question), a(answer);
        Owned eq = expectedPart(line.build(c.question, false), false);
        Owned ea = expectedPart(line.build(c.answer, true), true);
        expectSameFigure(q.get(), eq.get(), "question");
        expectSameFigure(a.get(), ea.get(), "answer");
    }
    MShape *question = nullptr, *answer = nullptr;
    // Work area 3 is outside the known range for provide 1, and unlike the ignored values above it
    // produces no figures.
    makeFractionDoubleNumberLineDiagrams(
        1, 6, 1, MExpression("1/3"), pairNum(2), "Cups", "Servings", false, false, false, true, false, 3, question, answer);
    EXPECT_EQ(question, nullptr);
    EXPECT_EQ(answer, nullptr);
}

TEST(DiagramPairs, DecimalDivisionGoesToTheAnswerUnlessFullyProvided)
{
    // The value 5 stands for an unknown setting. This function differs from the other pair
    // functions in that it still returns two figures then, both without labels.
    for (int provide : { 0, 1, 2, 5 }) {
        MShape *question = nullptr, *answer = nullptr;
        makeDecimalDivisionDiagrams(provide, 0, pairNum(3), pairNum(4), "miles", "hours", question, answer);
        Owned q(question), a(answer);
        ASSERT_TRUE(q && a);
        EXPECT_EQ(q->labelList().size(), provide == 2 ? 1 : 0) << provide;
        EXPECT_EQ(a->labelList().size(), provide == 0 || provide == 1 ? 1 : 0) << provide;
        // The quotient sits in the question only for provide 2. For 5 this picks the answer, which
        // has no label, and the check below skips it before first() is called on an empty list.
        MShape* holder = provide == 2 ? q.get() : a.get();
        if (holder->labelList().isEmpty())
            continue;
        const MMathList& content = holder->labelList().first()->content();
        ASSERT_GE(content.count(), 1);
        // 3 divided by 4 is 0.75; the search is for the number alone, so the wording around it may
        // change.
        EXPECT_NE(pairText(content.toDescriptionText()).find("0.75"), std::string::npos);
    }
    // Order 1 divides the other way.
    MShape *question = nullptr, *answer = nullptr;
    // Swapping the operands gives 4 / 3, which has no finite decimal, so the division itself is
    // looked for in the text.
    makeDecimalDivisionDiagrams(0, 1, pairNum(3), pairNum(4), "", "", question, answer);
    Owned q(question), a(answer);
    EXPECT_NE(pairText(a->labelList().first()->content().toDescriptionText()).find("4 / 3"), std::string::npos)
        << pairText(a->labelList().first()->content().toDescriptionText());
}

int pairLabelCount(MShape& shape)
{
    return int(shape.labelList().size());
}

TEST(DiagramPairs, RatioTableRowsAndTheFirstColumnSetting)
{
    MShape *question = nullptr, *answer = nullptr;
    // In the calls of this test the larger of the two counts sets the number of value rows: 6 for
    // (2, 6), 3 for (1, 3) and the table's limit for (1000000, 0).
    makeRatioTableDiagrams(3, 2, 6, pairNum(2), pairNum(5), "Cups", "Servings", question, answer);
    Owned q(question), a(answer);
    // Both headers, six first-column values and row 2's second value.
    EXPECT_EQ(pairLabelCount(*q), 2 + 6 + 1);
    // A full table of six rows has 2 × (6 + 1) = 14 labels. The question shows 9 of them, which
    // leaves the 5 missing second values for the answer.
    EXPECT_EQ(pairLabelCount(*a), 5);
    // Row numbers in the text count the header as row 1, so the second multiple, 4 and 10, is
    // described as row 3.
    EXPECT_EQ(pairText(q->descriptionText),
        "A table with 7 rows and 2 columns.  Row 1: Cups, Servings.  The Cups column is filled in: 2, 4, 6, 8, 10, "
        "12.  The Servings column is blank except row 3: 10.");
    EXPECT_EQ(pairText(a->descriptionText),
        "The Servings values filled in:  Row 2: 5.  Row 4: 15.  Row 5: 20.  Row 6: 25.  Row 7: 30.");

    struct Case
    {
        int provide;
        int questionLabels;
        int answerLabels;
    };
    // Three value rows and the header make 8 labels, and each case splits them without loss or
    // overlap. With provide 1 the question keeps just the two headers.
    for (const Case& c : std::vector<Case> { { 0, 0, 8 }, { 1, 2, 6 }, { 2, 8, 0 } }) {
        MShape *tq = nullptr, *ta = nullptr;
        makeRatioTableDiagrams(c.provide, 1, 3, pairNum(2), pairNum(5), "Cups", "Servings", tq, ta);
        Owned oq(tq), oa(ta);
        EXPECT_EQ(pairLabelCount(*oq), c.questionLabels) << c.provide;
        EXPECT_EQ(pairLabelCount(*oa), c.answerLabels) << c.provide;
        if (c.provide == 1)
            EXPECT_EQ(pairText(oq->descriptionText),
                "A table with 4 rows and 2 columns.  Row 1: Cups, Servings.  Rows 2 to 4 are blank.");
    }
    // Absurd row counts are held to the table's limit.
    MShape *bq = nullptr, *ba = nullptr;
    makeRatioTableDiagrams(2, 1000000, 0, pairNum(1), pairNum(1), "A", "B", bq, ba);
    Owned big(bq), bigAnswer(ba);
    // Provide 2 puts every label in the question: two columns, each with the header and as many
    // values as the limit allows.
    EXPECT_EQ(pairLabelCount(*big), 2 * (kMaxRatioTableRows + 1));
}

// Looks only at the graph's direct elements, so points nested inside another shape are not
// counted.
int pairPointsOfColour(MShape& graph, int colour)
{
    int n = 0;
    for (int i = 0; i < graph.elements.GetCount(); ++i)
        if (auto* p = dynamic_cast<MPointElement*>(graph.elementAt(i)))
            n += p->style.packedColor() == colour;
    return n;
}

TEST(DiagramPairs, RatioGraphPlotsTheMultiplesOnTheNamedPlane)
{
    for (int provide : { 0, 1, 2 }) {
        MShape *question = nullptr, *answer = nullptr;
        makeRatioGraphDiagrams(provide, true, pairNum(6), pairNum(4), pairNum(9), pairNum(6), pairNum(3), pairNum(2),
            "Apples", "Pears", question, answer);
        Owned q(question), a(answer);
        auto* work = dynamic_cast<MGeometryGraph*>(q.get());
        auto* answerGraph = dynamic_cast<MGeometryGraph*>(a.get());
        ASSERT_TRUE(work && answerGraph);
        EXPECT_EQ(pairText(work->name), "Work Graph");
        EXPECT_EQ(pairText(answerGraph->name), "Answer Graph");
        int xmin, xmax, ymin, ymax;
        work->getWindow(xmin, xmax, ymin, ymax);
        // The window ends one past the largest pair, (9, 6), giving 10 and 7, so that the last
        // point is still plotted inside it.
        EXPECT_EQ(xmax, 10);
        EXPECT_EQ(ymax, 7);
        // (3, 2), (6, 4) and (9, 6) lie below the limits.
        EXPECT_EQ(pairPointsOfColour(*work, 0xFF0000), provide == 2 ? 3 : 0);
        EXPECT_EQ(pairPointsOfColour(*answerGraph, 255), provide == 2 ? 0 : 3);
        // Provide 0 and 1 both leave the points to the answer; what separates them is which graph
        // has the axis names, the answer for 0 and the question for 1.
        MGeometryGraph* titled = provide == 0 ? answerGraph : work;
        // The nine leading blanks belong to the label's stored text, so the comparison is exact
        // and includes them; the y label has none.
        EXPECT_EQ(pairText(titled->xAxisLabel), std::string(9, ' ') + "Apples");
        EXPECT_EQ(pairText(titled->yAxisLabel), "Pears");
    }
}

TEST(DiagramPairs, TwoStepDiagramsChainTheirParts)
{
    MShape *question = nullptr, *answer = nullptr;
    // The factor 25/2 is split into two steps: its denominator divides, taking 6/8 to 3/4, then
    // its numerator multiplies, taking 3/4 to 75/100. Neither step needs a fraction in a box.
    makeTwoStepEquivalentFractionDiagrams(2, pairNum(6), pairNum(8), pairNum(75), pairNum(100), "", "", "", "",
        MExpression("25/2"), "=", question, answer);
    Owned q(question), a(answer);
    ASSERT_EQ(q->elements.GetCount(), 2);
    auto* first = dynamic_cast<MShape*>(q->elementAt(0));
    auto* second = dynamic_cast<MShape*>(q->elementAt(1));
    EXPECT_EQ(pairText(first->descriptionText),
        "An equivalent-fraction diagram: the fraction 6  over 8 , with top and bottom each divided by 2, equals a "
        "blank box  over a blank box .");
    EXPECT_EQ(pairText(second->descriptionText),
        "An equivalent-fraction diagram: the fraction 3  over 4 , with top and bottom each times 25, equals a blank "
        "box  over a blank box .");
    EXPECT_EQ(pairText(dynamic_cast<MShape*>(a->elementAt(0))->descriptionText),
        "The final answer filled into the equivalent-fraction diagram: 3 over 4.");
    // The same named element is measured in both steps, so the difference of the left edges is the
    // distance between the steps, here 2000 to the right.
    const MIntRect r1 = MShape::findElement(first, "QuotientWithConversion", 0)->boundingRect(MIntPoint(0, 0));
    const MIntRect r2 = MShape::findElement(second, "QuotientWithConversion", 0)->boundingRect(MIntPoint(0, 0));
    EXPECT_EQ(r2.left - r1.left, 2000);

    // Provide 1 is a valid setting, so the factor alone causes the refusal: a variable has no
    // numeric value, and 3/0 has a zero denominator.
    for (const char* factor : { "x", "3/0" }) {
        MShape *fq = nullptr, *fa = nullptr;
        makeTwoStepEquivalentFractionDiagrams(
            1, pairNum(6), pairNum(8), pairNum(75), pairNum(100), "", "", "", "", MExpression(factor), "=", fq, fa);
        EXPECT_EQ(fq, nullptr) << factor;
        EXPECT_EQ(fa, nullptr) << factor;
    }

    MShape *cq = nullptr, *ca = nullptr;
    // The steps are chained by the shared 6 feet: 2 yards give 6 feet, and 6 times 12 gives 72
    // inches. The result of the first must be the starting quantity of the second.
    makeTwoStepConversionDiagrams(1, pairNum(1), pairNum(3), pairNum(2), pairNum(6), "yard", "feet", "yards", "feet",
        pairNum(1), pairNum(12), pairNum(6), pairNum(72), "foot", "inches", "feet", "inches", "=", "=", cq, ca);
    Owned conversionQuestion(cq), conversionAnswer(ca);
    ASSERT_EQ(conversionAnswer->elements.GetCount(), 2);
    EXPECT_EQ(pairText(dynamic_cast<MShape*>(conversionAnswer->elementAt(1))->descriptionText),
        "The values filled into the unit-conversion diagram: 6 times 12 over 1, equals 72.");
    const MIntRect top = MShape::findElement(dynamic_cast<MShape*>(conversionQuestion->elementAt(0)), "Box1", 0)
                             ->boundingRect(MIntPoint(0, 0));
    const MIntRect below = MShape::findElement(dynamic_cast<MShape*>(conversionQuestion->elementAt(1)), "Box1", 0)
                               ->boundingRect(MIntPoint(0, 0));
    // Here y grows upwards, so a positive difference means the second step stands below the first,
    // by 1000.
    EXPECT_EQ(top.bottom - below.bottom, 1000);
    EXPECT_EQ(conversionAnswer->elementAt(1)->style.packedColor(), 255);
}

// Each "Provide" setting of a conversion, one step or two, read as the key prints it (the
// answer over the question): the blank boxes keep clear of the signs beside them, whose own
// blanks are narrower than a box's margin (" = " before the result).
TEST(DiagramPairs, ConversionTextsStandClearOfTheirBlankBoxes)
{
    using Make = std::function<void(int, MShape*&, MShape*&)>;
    // Both kinds are wrapped in the same signature so that one loop can run every setting through
    // the same legibility check.
    const std::pair<const char*, Make> kinds[] = {
        { "one step",
            [](int provide, MShape*& q, MShape*& a) {
                makeUnitConversionDiagrams(provide, pairNum(1), pairNum(8), pairNum(7), pairNum(56), "cup",
                    "fluid ounces", "cups", "fluid ounces", "=", q, a);
            } },
        { "two steps",
            [](int provide, MShape*& q, MShape*& a) {
                makeTwoStepConversionDiagrams(provide, pairNum(1), pairNum(3), pairNum(2), pairNum(6), "yard", "feet",
                    "yards", "feet", pairNum(1), pairNum(12), pairNum(6), pairNum(72), "foot", "inches", "feet",
                    "inches", "=", "=", q, a);
            } },
    };
    for (const auto& [kind, make] : kinds) {
        for (int provide = 0; provide <= 2; ++provide) {
            MShape *question = nullptr, *answer = nullptr;
            make(provide, question, answer);
            Owned q(question), a(answer);
            // Without this check a refused setting would be dereferenced when the figures are
            // copied below.
            ASSERT_TRUE(q && a) << kind << ", provide " << provide;
            // The key receives copies, so q and a keep ownership of their figures. Putting both
            // into one shape lets the check see collisions between question and answer as well as
            // within each.
            MShape key;
            key.addShapeCopy(*q);
            key.addShapeCopy(*a);
            // The faults are joined into one string and compared with an empty one, so a failure
            // prints what is wrong and not merely that something is.
            EXPECT_EQ(zvtest::figurelegibility::faults(key).join(QStringLiteral("; ")).toStdString(), "")
                << kind << ", provide " << provide;
        }
    }
}

TEST(DiagramPairs, SheetOfEveryKind)
{
    std::vector<PairSheetRow> rows;
    // Collects one row for the sheet; the figures' ownership passes straight into the row, which
    // keeps them alive until the sheet is saved after the last call.
    const auto add = [&](const QString& title, const PairBuilder& builder, int provide) {
        MShape *question = nullptr, *answer = nullptr;
        builder(provide, question, answer);
        rows.push_back({ title + QStringLiteral(" (provide %1)").arg(provide), Owned(question), Owned(answer) });
    };
    // Provide 0 is left off the sheet; the two settings kept are the ones where the question
    // already shows something of the diagram.
    for (const ProvideCase& c : provideCases())
        for (int provide : { 1, 2 })
            add(QString::fromUtf8(c.name), c.pair, provide);
    add(QStringLiteral("fraction double number line, work area 1"),
        [](int provide, MShape*& q, MShape*& a) {
            makeFractionDoubleNumberLineDiagrams(provide, 6, 1, MExpression("1/3"), pairNum(2), "Cups", "Servings",
                false, false, false, true, false, 1, q, a);
        },
        1);
    add(QStringLiteral("decimal division"),
        [](int provide, MShape*& q, MShape*& a) {
            makeDecimalDivisionDiagrams(provide, 0, pairNum(3), pairNum(8), "", "", q, a);
        },
        1);
    // These extra kinds are not in provideCases because their arguments or settings do not fit its
    // table; this one uses provide 3, which goes beyond the three settings listed there.
    add(QStringLiteral("ratio table, first column given"),
        [](int provide, MShape*& q, MShape*& a) {
            makeRatioTableDiagrams(provide, 2, 4, pairNum(3), pairNum(5), "Cups", "Servings", q, a);
        },
        3);
    add(QStringLiteral("ratio graph"),
        [](int provide, MShape*& q, MShape*& a) {
            makeRatioGraphDiagrams(provide, true, pairNum(6), pairNum(4), pairNum(9), pairNum(6), pairNum(3),
                pairNum(2), "Apples", "Pears", q, a);
        },
        1);
    add(QStringLiteral("two-step conversion"),
        [](int provide, MShape*& q, MShape*& a) {
            makeTwoStepConversionDiagrams(provide, pairNum(1), pairNum(3), pairNum(2), pairNum(6), "yard", "feet",
                "yards", "feet", pairNum(1), pairNum(12), pairNum(6), pairNum(72), "foot", "inches", "feet", "inches",
                "=", "=", q, a);
        },
        1);
    add(QStringLiteral("two-step equivalent fraction"),
        [](int provide, MShape*& q, MShape*& a) {
            makeTwoStepEquivalentFractionDiagrams(provide, pairNum(6), pairNum(8), pairNum(75), pairNum(100), "", "",
                "", "", MExpression("25/2"), "=", q, a);
        },
        2);
    // All rows have to be collected before this call, since the whole sheet is written at once; a
    // failed save fails the test.
    EXPECT_TRUE(savePairSheet(rows, QStringLiteral("kit-diagram-pairs.png")));
}

} // namespace

} // namespace diagram_pairs_test
