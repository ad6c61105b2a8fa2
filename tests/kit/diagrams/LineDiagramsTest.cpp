// The kit's diagrams: each part's pieces, label texts, places and description sentence.

#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MRoundedRect.h"
#include "figures/MShape.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/MBatchDiagram.h"
#include "kit/diagrams/MEquivalentFractionDiagram.h"
#include "kit/diagrams/MFractionProductDiagram.h"
#include "kit/diagrams/MNumberLineDiagram.h"
#include "kit/diagrams/MUnitConversionDiagram.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace line_diagrams_test {

namespace {

using Owned = std::unique_ptr<MShape>;

// Builds line-style diagrams from small exact values and checks them through the names of their
// pieces. The helpers look a piece up by name, then read its label text or its bounding box, while
// tables of cases list what a given part number must show and leave out. Question and answer parts
// are built separately and compared by position, since one is meant to lie over the other. The
// batch and number line tests also collect top-level figures in drawing order and read them by
// index, so a change in drawing order breaks them.
MExpression num(int value)
{
    return MExpression(MNumber(value));
}

// Used where a value isn't a plain integer: a fraction, a decimal or a variable such as x.
MExpression parsed(const char* text)
{
    return MExpression(text);
}

// Gives null for an absent name. The tests rely on that both to prove absence and to let a
// dynamic_cast of the result yield null.
MGeometryElement* lineDiagramFind(MShape& shape, const char* name)
{
    return MShape::findElement(&shape, CString(name), 0);
}

// The text of the piece's label: its one text item, or the list's description.
std::string lineDiagramText(MShape& shape, const char* name)
{
    // A name that belongs to a bare label also ends as "<absent>", because the cast wants a shape
    // holding labels. Read such a label by casting the found element to MLabel.
    auto* piece = dynamic_cast<MShape*>(lineDiagramFind(shape, name));
    if (!piece)
        return "<absent>";
    const QList<MLabel*> labels = piece->labelList();
    if (labels.isEmpty())
        return "<no label>";
    const MMathList& content = labels.first()->content();
    // A lone text item is returned as stored, blanks included, which is how " = " can be told from
    // "=". Everything else, such as an expression, goes through the description text.
    if (content.count() == 1 && content.itemAt(0)->text())
        return std::string(static_cast<const char*>(*content.itemAt(0)->text()));
    return std::string(static_cast<const char*>(content.toDescriptionText()));
}

MIntRect lineDiagramBounds(MShape& shape, const char* name)
{
    // A missing piece gives a default rectangle and no test failure, so presence needs a check of
    // its own.
    MGeometryElement* e = lineDiagramFind(shape, name);
    return e ? e->boundingRect(MIntPoint(0, 0)) : MIntRect();
}

// With y growing upward, the outer top must be the larger and the outer bottom the smaller.
// Touching edges still count as inside.
bool lineDiagramContains(const MIntRect& outer, const MIntRect& inner)
{
    return outer.left <= inner.left && outer.right >= inner.right && outer.top >= inner.top
        && outer.bottom <= inner.bottom;
}

// One row of a table: the part number given to build, the exact description sentence, and the
// names to look for. A name in neither list is left unchecked.
struct PartCase
{
    int part;
    const char* description;
    std::vector<const char*> present;
    std::vector<const char*> absent;
};

void expectPart(MShape& shape, const PartCase& c)
{
    // Adds the part number to every failure message from this function, since all cases of a table
    // fail on the same lines.
    SCOPED_TRACE(c.part);
    EXPECT_EQ(std::string(static_cast<const char*>(shape.descriptionText)), c.description);
    for (const char* name : c.present)
        EXPECT_NE(lineDiagramFind(shape, name), nullptr) << name;
    for (const char* name : c.absent)
        EXPECT_EQ(lineDiagramFind(shape, name), nullptr) << name;
}

// --- Fraction product ---------------------------------------------------------------

MFractionProductDiagram threeTenthsTimesSevenTenths()
{
    // 3/10 times 7/10 is 21/100. The decimal 0.21 is handed in beside the factors, so it must be
    // kept in step with them by hand.
    return MFractionProductDiagram(num(3), num(10), num(7), num(10), false, 0.21);
}

TEST(FractionProductDiagram, EachPartHasItsPiecesAndSentence)
{
    // Part 4 is the question with a blank product and part 5 is its answer alone. Part 0 still has
    // the three Quotient holders though no values, and part 3 has every value but an empty
    // sentence.
    const std::vector<PartCase> cases = {
        { 0, "A blank work area for multiplying with equivalent fractions.", { "Quotient1", "Quotient2", "Quotient3" },
            { "a", "FirstDiv", "Mult", "PEqual", "e", "ThirdDiv", "f_v", "PEqual2", "Decimal" } },
        { 1, "An equivalent-fraction diagram: 3 over 10 times 7 over 10 equals 21 over 100, equals 0.21.",
            { "a", "b", "c", "d", "e", "f_v", "Mult", "PEqual", "PEqual2", "Decimal" }, { "Box1" } },
        { 2, "An equivalent-fraction diagram with blank boxes for every value.",
            { "Box1", "Box2N", "Box2D", "Box3", "Box4", "Box5", "Decimal", "Mult" },
            { "a", "b", "c", "d", "e", "f_v" } },
        { 3, "", { "a", "b", "c", "d", "e", "f_v", "Decimal" }, { "Box1" } },
        { 4, "An equivalent-fraction diagram: 3 over 10 times 7 over 10 equals a blank fraction, equals a blank box.",
            { "a", "Box4", "Box5", "Box6" }, { "e", "f_v", "Decimal" } },
        { 5, "The final answer filled into the diagram: 21 over 100, equals 0.21.", { "e", "f_v", "Decimal" },
            { "a", "Mult", "b", "FirstDiv", "SecondDiv", "c", "d", "PEqual", "ThirdDiv", "PEqual2" } },
    };
    const MFractionProductDiagram diagram = threeTenthsTimesSevenTenths();
    for (const PartCase& c : cases) {
        Owned shape(diagram.build(c.part));
        EXPECT_EQ(std::string(static_cast<const char*>(shape->name)), "Equivalent fraction diagram");
        expectPart(*shape, c);
    }
    Owned full(diagram.build(1));
    // The bytes are the UTF-8 form of the multiplication sign, kept as escapes so the source
    // encoding doesn't matter.
    EXPECT_EQ(lineDiagramText(*full, "Mult"), "\xC3\x97");
    EXPECT_EQ(lineDiagramText(*full, "e"), "21");
    EXPECT_EQ(lineDiagramText(*full, "f_v"), "100");
    EXPECT_EQ(lineDiagramText(*full, "PEqual2"), " = ");
}

TEST(FractionProductDiagram, AnswerValuesFillTheBlankBoxesOfTheQuestion)
{
    const MFractionProductDiagram diagram = threeTenthsTimesSevenTenths();
    Owned question(diagram.build(4));
    Owned answer(diagram.build(5));
    // The two parts come from separate build calls, so this holds only while leaving pieces out
    // does not shift the ones that remain.
    EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*question, "Box4"), lineDiagramBounds(*answer, "e")));
    EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*question, "Box5"), lineDiagramBounds(*answer, "f_v")));
    EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*question, "Box6"), lineDiagramBounds(*answer, "Decimal")));
    // Left to right on one line.
    Owned full(diagram.build(1));
    // Carries the right edge of the piece before. The comparison is strict, so neighbours that
    // merely touch fail as well as overlapping ones.
    int x = lineDiagramBounds(*full, "Quotient1").right;
    for (const char* next : { "Mult", "Quotient2", "PEqual", "Quotient3", "PEqual2", "Decimal" }) {
        const MIntRect r = lineDiagramBounds(*full, next);
        EXPECT_GT(r.left, x) << next;
        x = r.right;
    }
}

TEST(FractionProductDiagram, NumbersAreWrittenExactlyWithSeparatorsOnlyOnTheFactors)
{
    // The dot flag picks the multiplication sign. The two texts at the end are the first
    // numerator, written with separators, and the product's numerator, written without.
    struct Case
    {
        int a, b, c, d;
        bool dot;
        double decimal;
        const char* description;
        const char* aText;
        const char* eText;
    };
    // The products follow from the factors: 1200 x 3 = 3600 over 100 x 10 = 1000, and 15 x 25 =
    // 375 over 100 x 100 = 10000. Only the factors carry commas, so 1,200 and 3600 stand in one
    // sentence.
    const std::vector<Case> cases = {
        // A whole first factor has no denominator and no " over ".
        { 4, 1, 7, 10, true, 2.8,
            "An equivalent-fraction diagram: 4 times 7 over 10 equals 28 over 10, equals 2.8.", "4", "28" },
        { 1200, 100, 3, 10, false, 3.6,
            "An equivalent-fraction diagram: 1,200 over 100 times 3 over 10 equals 3600 over 1000, equals 3.6.",
            "1,200", "3600" },
        // Products of a million or more are digits, never an exponent form.
        { 1000, 1000, 2000, 1000, false, 2,
            "An equivalent-fraction diagram: 1,000 over 1,000 times 2,000 over 1,000 equals 2000000 over 1000000, "
            "equals 2.",
            "1,000", "2000000" },
        { 15, 100, 25, 100, false, 0.0375,
            "An equivalent-fraction diagram: 15 over 100 times 25 over 100 equals 375 over 10000, equals 0.0375.", "15",
            "375" },
    };
    const auto diagramOf = [](const Case& c) {
        return MFractionProductDiagram(num(c.a), num(c.b), num(c.c), num(c.d), c.dot, c.decimal);
    };
    for (const Case& c : cases) {
        Owned shape(diagramOf(c).build(1));
        EXPECT_EQ(std::string(static_cast<const char*>(shape->descriptionText)), c.description);
        EXPECT_EQ(lineDiagramText(*shape, "a"), c.aText);
        EXPECT_EQ(lineDiagramText(*shape, "e"), c.eText);
    }
    Owned dot(diagramOf(cases[0]).build(1));
    // The first case sets the dot flag, so the sign is a middle dot in UTF-8 instead of the cross.
    EXPECT_EQ(lineDiagramText(*dot, "Mult"), "\xC2\xB7");
    // A denominator of 1 makes the factor whole: 4 / 1 is shown as 4, with neither a denominator
    // nor a bar.
    EXPECT_EQ(lineDiagramFind(*dot, "b"), nullptr);
    EXPECT_EQ(lineDiagramFind(*dot, "FirstDiv"), nullptr);
    // The whole factor stands on the line's middle, below the stacked fractions' top.
    EXPECT_LT(lineDiagramBounds(*dot, "Quotient1").top, lineDiagramBounds(*dot, "Quotient2").top);
    // Boxes go only where pieces are.
    Owned boxes(diagramOf(cases[0]).build(2));
    // The question form follows the same rule: the whole factor keeps Box1 for its value and has
    // no Box2N for a denominator.
    EXPECT_EQ(lineDiagramFind(*boxes, "Box2N"), nullptr);
    EXPECT_NE(lineDiagramFind(*boxes, "Box1"), nullptr);
}

// --- Unit conversion ----------------------------------------------------------------

TEST(UnitConversionDiagram, EachPartHasItsPiecesAndSentence)
{
    // The argument order isn't the reading order. The rate comes first, bottom then top (1 foot,
    // 12 inches), followed by the starting value and the result (3 feet, 36 inches), and the units
    // are listed in the same order.
    const MUnitConversionDiagram diagram(num(1), num(12), num(3), num(36), "foot", "inches", "feet", "inches", "=");
    // Parts 2 and 4 blank out values but keep the units, while parts 3 and 5 hold bare values.
    // Laying 3 over 2, or 5 over 4, therefore completes the figure without drawing a unit twice.
    const std::vector<PartCase> cases = {
        { 0, "A blank work area for a unit conversion.", { "b", "c", "QuotientWithConversion" },
            { "a_v", "a_u", "Mult", "b_v", "b_u", "Div", "c_v", "c_u", "PEqual", "d_v", "d_u" } },
        { 1, "A unit-conversion diagram: 3 feet times the fraction 12 inches over 1 foot, equals 36 inches.",
            { "a_v", "a_u", "Mult", "b_v", "b_u", "Div", "c_v", "c_u", "PEqual", "d_v", "d_u" }, {} },
        { 2,
            "A unit-conversion diagram with blank boxes for the values: blank feet times blank inches over blank "
            "foot, equals blank inches.",
            { "Box1", "Box2N", "Box2D", "Box3", "a_u", "d_u" }, { "a_v", "b_v", "c_v", "d_v" } },
        { 3, "The values filled into the unit-conversion diagram: 3 times 12 over 1, equals 36.",
            { "a_v", "b_v", "c_v", "d_v" }, { "a_u", "Mult", "b_u", "Div", "c_u", "PEqual", "d_u" } },
        { 4,
            "A unit-conversion diagram: 3 feet times the fraction 12 inches over 1 foot, equals a blank box labeled "
            "inches.",
            { "Box3", "d_u", "a_v" }, { "d_v" } },
        { 5, "The final answer filled into the unit-conversion diagram: 36 inches.", { "d_v" },
            { "a_v", "a_u", "Mult", "QuotientWithConversion", "PEqual", "d_u" } },
    };
    for (const PartCase& c : cases) {
        Owned shape(diagram.build(c.part));
        EXPECT_EQ(std::string(static_cast<const char*>(shape->name)), "Dimensional Analysis Diagram");
        expectPart(*shape, c);
    }
    Owned full(diagram.build(1));
    // The sign has a blank on each side here, unlike the one in the fraction product diagram, and
    // the comparison includes them.
    EXPECT_EQ(lineDiagramText(*full, "Mult"), " \xC3\x97 ");
    EXPECT_EQ(lineDiagramText(*full, "PEqual"), " = ");
    // Part 3 fills exactly the boxes of part 2, part 5 the box of part 4.
    Owned boxes(diagram.build(2));
    Owned values(diagram.build(3));
    // Pairs each blank box with the value that must fall inside it. Box2N and Box2D are the top
    // and bottom of the rate.
    const std::vector<std::pair<const char*, const char*>> filled
        = { { "Box1", "a_v" }, { "Box2N", "b_v" }, { "Box2D", "c_v" }, { "Box3", "d_v" } };
    for (const auto& [box, value] : filled)
        EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*boxes, box), lineDiagramBounds(*values, value))) << box;
    Owned question(diagram.build(4));
    Owned answer(diagram.build(5));
    EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*question, "Box3"), lineDiagramBounds(*answer, "d_v")));
}

TEST(UnitConversionDiagram, ValuesAreExactDecimalsOrFractionsNeverExponents)
{
    struct Case
    {
        MExpression a;
        MExpression d;
        const char* aText;
        const char* dText;
    };
    // A result with a finite decimal form is written as one, 5/4 as 1.25, while 1/3 has none and
    // stays "1 / 3". The first row shows the same number with commas as the starting value and
    // without them as the result.
    const std::vector<Case> cases = {
        { num(1234567), num(1234567), "1,234,567", "1234567" },
        { num(2), parsed("2.5"), "2", "2.5" },
        { num(3), parsed("1234567.5"), "3", "1234567.5" },
        { num(5), parsed("5/4"), "5", "1.25" },
        { num(1), parsed("1/3"), "1", "1 / 3" },
        { parsed("0.25"), parsed("0.000001"), "0.25", "0.000001" },
    };
    for (const Case& c : cases) {
        // The result is an argument and isn't worked out from the rate, which is why 2 can stand
        // beside 2.5 under a rate of 1 to 1.
        const MUnitConversionDiagram diagram(num(1), num(1), c.a, c.d, "u", "u", "u", "u", "=");
        Owned shape(diagram.build(1));
        EXPECT_EQ(lineDiagramText(*shape, "a_v"), c.aText);
        EXPECT_EQ(lineDiagramText(*shape, "d_v"), c.dText);
        const std::string description = static_cast<const char*>(shape->descriptionText);
        // The unit and full stop close the match, so a longer number that merely begins with the
        // expected digits doesn't pass.
        EXPECT_NE(description.find(std::string("equals ") + c.dText + " u."), std::string::npos) << description;
        // Catches large values that slip into a form like 1.23457e+06.
        EXPECT_EQ(description.find("e+"), std::string::npos) << description;
    }
}

// --- Equivalent fraction ------------------------------------------------------------

TEST(EquivalentFractionDiagram, EachPartHasItsPiecesAndSentence)
{
    // The start is 3/4, the result 75/100 and the factor 25. The true after the factor means top
    // and bottom are multiplied by it, and 3 x 25 = 75 and 4 x 25 = 100 agree with the result.
    const MEquivalentFractionDiagram diagram(num(3), num(4), num(75), num(100), "", "", "", "", num(25), true, "=");
    // Sentences are compared exactly, odd blanks included. The double blank in "3  over 4 ," is
    // the gap where a unit stands when there is one, as in "45 cm over".
    const std::vector<PartCase> cases = {
        { 0, "A blank work area for an equivalent-fraction conversion.",
            { "a", "b", "axb", "c", "d", "cxd", "QuotientWithConversion", "e", "f", "Quotient2" },
            { "a_v", "a_u", "Mult", "b_v", "c_v", "Mult2", "d_v", "Div", "PEqual", "e_v", "f_v", "Div2" } },
        { 1,
            "An equivalent-fraction diagram: the fraction 3  over 4 , with top and bottom each times 25, equals 75  "
            "over 100 .",
            { "a_v", "b_v", "c_v", "d_v", "e_v", "f_v", "Div", "Div2", "PEqual" }, { "Box1" } },
        { 2,
            "An equivalent-fraction diagram with blank boxes for the values: blank  over blank , with top and bottom "
            "each times the same blank number, equals blank  over blank .",
            { "Box1", "Box2N", "Box2D", "Box3", "Box4", "Box5", "Mult", "Div" },
            { "a_v", "b_v", "c_v", "d_v", "e_v", "f_v" } },
        { 3, "The values filled into the equivalent-fraction diagram: 3 times 25 over 4 times 25, equals 75 over 100.",
            { "a_v", "b_v", "c_v", "d_v", "e_v", "f_v" },
            { "a_u", "Mult", "Mult2", "c_u", "Div", "PEqual", "e_u", "Div2", "f_u" } },
        { 4,
            "An equivalent-fraction diagram: the fraction 3  over 4 , with top and bottom each times 25, equals a "
            "blank box  over a blank box .",
            { "Box4", "Box5", "a_v", "Div2" }, { "e_v", "f_v" } },
        { 5, "The final answer filled into the equivalent-fraction diagram: 75 over 100.", { "e_v", "f_v" },
            { "QuotientWithConversion", "a_v", "PEqual", "Div2", "e_u", "f_u" } },
    };
    for (const PartCase& c : cases) {
        Owned shape(diagram.build(c.part));
        EXPECT_EQ(std::string(static_cast<const char*>(shape->name)), "Equivalent fraction diagram");
        expectPart(*shape, c);
    }
    Owned boxes(diagram.build(4));
    Owned values(diagram.build(5));
    // Question and answer are separate builds, so both blanks of the result are checked to enclose
    // their values when the two are laid together.
    EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*boxes, "Box4"), lineDiagramBounds(*values, "e_v")));
    EXPECT_TRUE(lineDiagramContains(lineDiagramBounds(*boxes, "Box5"), lineDiagramBounds(*values, "f_v")));
}

TEST(EquivalentFractionDiagram, DividingShowsTheDivisorAndUnitsStandBesideTheirValues)
{
    // With the flag false the factor is given as a multiplier, 1/3, but shown as division by its
    // reciprocal, 3. The result is printed as given: 45 divided by 3 is 15, yet the top reads
    // 12.5.
    const MEquivalentFractionDiagram divided(
        num(45), num(300), parsed("12.5"), num(100), "cm", "cm", "", "", parsed("1/3"), false, "=");
    // The diagram stores the divisor rather than the fraction passed in, so readers of factor get
    // 3.
    EXPECT_TRUE(MExpression::isEqual(*divided.factor, num(3)));
    Owned shape(divided.build(1));
    EXPECT_EQ(lineDiagramText(*shape, "Mult"), "\xC3\xB7");
    EXPECT_EQ(lineDiagramText(*shape, "Mult2"), "\xC3\xB7");
    EXPECT_EQ(lineDiagramText(*shape, "e_v"), "12.5");
    EXPECT_EQ(std::string(static_cast<const char*>(shape->descriptionText)),
        "An equivalent-fraction diagram: the fraction 45 cm over 300 cm, with top and bottom each divided by 3, "
        "equals 12.5  over 100 .");
    // The unit starts at least 100 to the right of its value, so the two can't run together.
    EXPECT_GE(lineDiagramBounds(*shape, "a_u").left, lineDiagramBounds(*shape, "a_v").right + 100);
    // The left fraction's parts: top above the bar above the bottom.
    EXPECT_GT(lineDiagramBounds(*shape, "axb").bottom, lineDiagramBounds(*shape, "Div").top);
    EXPECT_LT(lineDiagramBounds(*shape, "cxd").top, lineDiagramBounds(*shape, "Div").bottom);
    // A factor of 1/500 turns into "divided by 500": 1500 / 500 = 3 and 2000 / 500 = 4.
    Owned thousands(MEquivalentFractionDiagram(num(1500), num(2000), num(3), num(4), "", "", "", "", parsed("1/500"),
        false, "=")
                        .build(1));
    EXPECT_EQ(lineDiagramText(*thousands, "a_v"), "1,500");
    EXPECT_NE(std::string(static_cast<const char*>(thousands->descriptionText)).find("divided by 500"),
        std::string::npos);
}

// --- Batch --------------------------------------------------------------------------

std::vector<MIntRect> batchRects(MShape& shape)
{
    // Looks at top-level elements only and keeps their order. For each group that is the ring,
    // then the top row's boxes, then the bottom row's, and the tests index the list by this
    // pattern.
    std::vector<MIntRect> rects;
    for (int i = 0; i < shape.elements.GetCount(); ++i)
        if (auto* r = dynamic_cast<MRoundedRect*>(shape.elementAt(i)))
            rects.push_back(r->boundingRect(MIntPoint(0, 0)));
    return rects;
}

TEST(BatchDiagram, SpoonsGetSmallerBoxesAndRowsSitInTheirRing)
{
    const MBatchDiagram diagram("tsp salt", "cups flour", 2, 3, num(2));
    Owned shape(diagram.build(3));
    EXPECT_EQ(std::string(static_cast<const char*>(shape->name)), "Batch Diagram");
    EXPECT_EQ(std::string(static_cast<const char*>(shape->descriptionText)),
        "A diagram of 2 circled groups, each containing 2 boxes of tsp salt in the top row and 3 boxes of cups "
        "flour in the bottom row.");
    auto* labelA = dynamic_cast<MLabel*>(lineDiagramFind(*shape, "Item A Title"));
    auto* labelB = dynamic_cast<MLabel*>(lineDiagramFind(*shape, "Item B Title"));
    ASSERT_TRUE(labelA && labelB);
    // Each label is level with the middle of its row: the top boxes run from -100 to -240, middle
    // -170, and the bottom ones from -440 to -660, middle -550.
    EXPECT_DOUBLE_EQ(labelA->position.y, -170);
    EXPECT_DOUBLE_EQ(labelB->position.y, -550);
    // Both labels end at one x.
    EXPECT_NEAR(labelA->boundingRect(MIntPoint(0, 0)).right, labelB->boundingRect(MIntPoint(0, 0)).right, 2);

    const std::vector<MIntRect> rects = batchRects(*shape);
    // Two groups, each with one ring, 2 top boxes and 3 bottom boxes, make 12. So index 1 is the
    // first top box, 3 the first bottom box and 6 the second ring.
    ASSERT_EQ(rects.size(), 2u * (1 + 2 + 3));
    const MIntRect ring = rects[0];
    EXPECT_NEAR(ring.top, 0, 20);
    EXPECT_NEAR(ring.bottom, -760, 20);
    // Boxes of the tsp row are 140 high, against 220 for the cups row checked below.
    EXPECT_NEAR(rects[1].top - rects[1].bottom, 140, 20);
    EXPECT_NEAR(rects[1].top, -100, 20);
    EXPECT_NEAR(rects[3].top, -440, 20);
    EXPECT_NEAR(rects[3].bottom, -660, 20);
    EXPECT_NEAR(rects[3].top - rects[3].bottom, 220, 20);
    // The second group stands W + 240 to the right of the first (W = 3 × 260).
    EXPECT_NEAR(rects[6].left - ring.left, 3 * 260 + 240, 2);
}

TEST(BatchDiagram, NarrowerRowIsCentredAndPartsChooseWhatStays)
{
    const MBatchDiagram diagram("apples", "pears", 3, 5, num(1));
    Owned shape(diagram.build(3));
    const std::vector<MIntRect> rects = batchRects(*shape);
    ASSERT_EQ(rects.size(), 1u + 3 + 5);
    // Index 4 is the first bottom box, after one ring and 3 top boxes. The top row is two boxes
    // shorter, so centring moves it right by 2 x 260 / 2 = 260.
    EXPECT_NEAR(rects[1].left - rects[4].left, 260, 2);

    struct Case
    {
        // Adds up flags: 1 keeps the row labels, 2 keeps the rings and boxes, 3 keeps both and 0
        // leaves nothing.
        int parts;
        const char* description;
        size_t rects;
        bool labels;
    };
    const std::vector<Case> cases = {
        { 0, "", 0, false },
        { 1, "A diagram with row labels apples and pears.", 0, true },
        { 2, "A diagram of 1 circled group, each containing 3 boxes in the top row and 5 boxes in the bottom row.", 9,
            false },
    };
    for (const Case& c : cases) {
        Owned part(diagram.build(c.parts));
        EXPECT_EQ(std::string(static_cast<const char*>(part->descriptionText)), c.description);
        EXPECT_EQ(batchRects(*part).size(), c.rects);
        EXPECT_EQ(lineDiagramFind(*part, "Item A Title") != nullptr, c.labels);
    }
}

TEST(BatchDiagram, GroupsThatAreNoWholeNumberAndBadCountsDrawNothingUnbounded)
{
    // One and a half groups can't be drawn as rings, so no boxes appear at all, but the labels
    // stay. A variable or a negative count of groups gives no boxes either.
    Owned fraction(MBatchDiagram("a", "b", 2, 2, parsed("3/2")).build(3));
    EXPECT_TRUE(batchRects(*fraction).empty());
    EXPECT_NE(lineDiagramFind(*fraction, "Item A Title"), nullptr);
    Owned variable(MBatchDiagram("a", "b", 2, 2, parsed("x")).build(3));
    EXPECT_TRUE(batchRects(*variable).empty());
    Owned negative(MBatchDiagram("a", "b", -4, 0, num(-3)).build(3));
    EXPECT_TRUE(batchRects(*negative).empty());
    // Oversized counts are cut to the limits instead of refused. Each group then has one ring,
    // kMaxBoxes boxes in the top row and the single box asked for in the bottom row.
    Owned huge(MBatchDiagram("a", "b", 1000000, 1, num(1000000)).build(2));
    EXPECT_EQ(batchRects(*huge).size(),
        size_t(MBatchDiagram::kMaxGroups) * (1 + MBatchDiagram::kMaxBoxes + 1));
}

// --- Number line with jumps ---------------------------------------------------------

std::vector<MSimpleBezierFigure*> jumpArcs(MShape& shape)
{
    // Keeps drawing order, which for the jumps runs from left to right, so index 0 is the jump
    // that starts at zero.
    std::vector<MSimpleBezierFigure*> arcs;
    for (int i = 0; i < shape.elements.GetCount(); ++i)
        if (auto* arc = dynamic_cast<MSimpleBezierFigure*>(shape.elementAt(i)))
            arcs.push_back(arc);
    return arcs;
}

TEST(NumberLineDiagram, TicksLabelsAndJumpsCutShortAtTheEnd)
{
    // Four intervals of 1/2 make a line from 0 to 2. Jumps of 3/4 fit 2 / 0.75 = 2 2/3 times, so
    // two whole arcs and one shortened arc are expected.
    const MNumberLineDiagram line("Cups", parsed("1/2"), 4, parsed("3/4"), 4);
    Owned shape(line.build(7, false));
    EXPECT_EQ(std::string(static_cast<const char*>(shape->name)), "Line Graph Top");
    EXPECT_EQ(shape->verticalAlignment, 3);
    // Four intervals need five ticks, hence the inclusive bound. Tick i stands at 250 + 1440 * i,
    // so tick 2 is at 3130.
    for (int i = 0; i <= 4; ++i) {
        auto* tick = dynamic_cast<MSimpleLineSegment*>(lineDiagramFind(*shape, ("x = " + std::to_string(i) + " Tick Top").c_str()));
        ASSERT_NE(tick, nullptr) << i;
        EXPECT_DOUBLE_EQ(tick->startPoint.x, 250 + 1440 * i);
        auto* label = dynamic_cast<MLabel*>(lineDiagramFind(*shape, ("x = " + std::to_string(i) + " Label").c_str()));
        ASSERT_NE(label, nullptr) << i;
        ASSERT_EQ(label->content().count(), 1);
        // Starts at -1, a value no label here has, so an evaluation that left it untouched
        // couldn't pass for the 0 of the first label.
        double value = -1;
        ASSERT_TRUE(label->content().itemAt(0)->expression());
        EXPECT_TRUE(label->content().itemAt(0)->expression()->evaluate(value, 0, 0.0));
        EXPECT_DOUBLE_EQ(value, 0.5 * i);
        EXPECT_DOUBLE_EQ(label->position.y, -64);
    }
    const std::vector<MSimpleBezierFigure*> arcs = jumpArcs(*shape);
    ASSERT_EQ(arcs.size(), 3u);
    const MIntRect first = arcs[0]->boundingRect(MIntPoint(0, 0));
    const MIntRect second = arcs[1]->boundingRect(MIntPoint(0, 0));
    const MIntRect last = arcs[2]->boundingRect(MIntPoint(0, 0));
    EXPECT_NEAR(first.left, 250, 10);
    // A jump of 3/4 spans one and a half intervals: 1.5 x 1440 = 2160.
    EXPECT_NEAR(first.right, 250 + 2160, 10);
    EXPECT_NEAR(second.right, 250 + 4320, 10);
    // Two thirds of a jump, ending on the line's last tick.
    EXPECT_NEAR(last.left, 250 + 4320, 10);
    EXPECT_NEAR(last.right, 250 + 5760, 60);
    // A third full jump would end at 250 + 3 x 2160 = 6730, beyond the last tick at 6010. This
    // bound holds even if the closer check above is loosened.
    EXPECT_LT(last.right, 250 + 6480);
    MGeometryElement* axis = lineDiagramFind(*shape, "Axis Top");
    ASSERT_NE(axis, nullptr);
    EXPECT_EQ(axis->style.packedColor(), 0);
    // The segment ends under its arrow head.
    EXPECT_NEAR(axis->boundingRect(MIntPoint(0, 0)).right, 5760 + 500, 100);
    EXPECT_NE(lineDiagramFind(*shape, "Item A Title Shape"), nullptr);
}

TEST(NumberLineDiagram, PartsColoursAndDegenerateInput)
{
    // Jumps of 1/2 reach 2 in exactly four steps, yet the list holds a fifth arc whose box has its
    // left and right at 0. Code that counts arcs has to allow for this empty one.
    Owned whole(MNumberLineDiagram("Cups", parsed("1/2"), 4, parsed("1/2"), 4).build(4, true));
    const std::vector<MSimpleBezierFigure*> arcs = jumpArcs(*whole);
    ASSERT_EQ(arcs.size(), 5u);
    EXPECT_TRUE(arcs[4]->boundingRect(MIntPoint(0, 0)).left == 0 && arcs[4]->boundingRect(MIntPoint(0, 0)).right == 0);
    // Part 4 alone leaves out the axis and its ticks but keeps the labels and arcs, whereas 7 asks
    // for everything.
    EXPECT_EQ(lineDiagramFind(*whole, "Axis Top"), nullptr);
    EXPECT_EQ(lineDiagramFind(*whole, "x = 0 Tick Top"), nullptr);
    auto* label = dynamic_cast<MLabel*>(lineDiagramFind(*whole, "x = 1 Label"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(arcs[0]->style.packedColor(), 255);

    MNumberLineDiagram money("Dollars", parsed("1/4"), 2, parsed("1/4"), 3);
    // Label kind 1 writes money as a text item, so the label is read through text() and not
    // through expression() as on the plain line.
    money.setLabelKind(1);
    Owned moneyShape(money.build(4, false));
    // The label stands in the diagram directly rather than inside a shape, so the text helper
    // can't see it and the cast below is needed.
    EXPECT_EQ(lineDiagramText(*moneyShape, "x = 1 Label"), "<absent>");
    auto* moneyLabel = dynamic_cast<MLabel*>(lineDiagramFind(*moneyShape, "x = 1 Label"));
    ASSERT_NE(moneyLabel, nullptr);
    EXPECT_EQ(std::string(static_cast<const char*>(*moneyLabel->content().itemAt(0)->text())), "$0.25");

    Owned empty(MNumberLineDiagram("Cups", parsed("1/2"), 4, parsed("3/4"), 4).build(0, false));
    EXPECT_EQ(empty->elements.GetCount(), 0);
    // No intervals, a jump of 0 and an absurd number of jumps: the axis alone, no loops.
    for (const auto& [intervals, jump] : std::vector<std::pair<int, const char*>> {
             { 0, "1" }, { -5, "1" }, { 4, "0" }, { 4, "1/1000000" }, { 4, "x" } }) {
        // On this line from 0 to 2, a jump of 1/1000000 would call for 2,000,000 arcs, and a jump
        // of 0 would never reach the end. The axis must still appear in every case.
        Owned shape(MNumberLineDiagram("Cups", parsed("1/2"), intervals, parsed(jump), 4).build(7, false));
        EXPECT_TRUE(jumpArcs(*shape).empty()) << intervals << " " << jump;
        EXPECT_NE(lineDiagramFind(*shape, "Axis Top"), nullptr);
    }
}

} // namespace

} // namespace line_diagrams_test
