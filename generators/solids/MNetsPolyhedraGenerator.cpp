/*
 * Makes questions that pair a polyhedron with its net: name the solid, sketch the solid from its
 * net, or sketch a net of the solid, by complexity 0, 1 or 2. A kind of solid is drawn, then
 * measures for it, and from these a matching solid and net are built into members. The wrong
 * choices that are figures reuse those members for the other kinds, so the question, answer and
 * signature must be taken first. A failure at any of these steps passes up as false and ends as a
 * null question.
 */
#include "generators/solids/MNetsPolyhedraGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MPolygon.h"
#include "figures/MTriangle.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "graphs/MMathList.h"
#include "kit/solids/SolidFacts.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include <algorithm>
#include <numeric>
#include <utility>

ZV_IMPLEMENT_SERIAL(MNetsPolyhedraGenerator, "CObject", 1)

// Named: the sources of a folder are built together in one unit.
namespace nets_polyhedra_generator {
namespace {

// The texts of each complexity: the set's directions and its title.
struct ComplexityTexts
{
    const char* directions;
    const char* description;
};

// Indexed by the complexity, so the order must match the cases in buildQuestionParts.
constexpr ComplexityTexts kComplexityTexts[3] = {
    { "For each problem, identify the polyhedron that can be assembled from the given net.",
        "Identifying Polyhedra Given Nets" },
    { "For each problem, sketch the polyhedron that can be assembled from the given net.",
        "Sketching a Polyhedron Given a Net" },
    { "For each problem, sketch a possible net of the given polyhedron.", "Sketching a Net Given a Polyhedron" },
};

// Red, as 0xBBGGRR.
constexpr int kMarkColour = 255;

// Edges in a ratio near 1 read as equal, and one edge far longer than another squeezes the
// drawing: a ratio must lie in [5/13, 2.6] and outside (5/6, 1.2).
bool isDrawableRatio(double ratio)
{
    // The limits come in reciprocal pairs (5/13 with 2.6, 5/6 with 1.2), so it does not matter
    // which measure is divided by which. The ends of the excluded band pass: 6 to 5 is accepted at
    // 1.2, while 7 to 6 is refused at about 1.17.
    return ratio >= 5.0 / 13.0 && ratio <= 2.6 && !(ratio > 5.0 / 6.0 && ratio < 1.2);
}

int hundredths(double measure)
{
    // Whole numbers are needed for the common divisor in the signature; a measure of 12 becomes
    // 1200.
    return roundToInt(100 * measure);
}

MMathList textItem(const CString& text)
{
    MMathList list;
    list.append(MMathObject(text));
    return list;
}

MMathList figureItem(const MShape& figure)
{
    return MMathList(MMathObject(figure));
}

// The base face of a solid drawing (its first element).
MPolygon* baseOf(MShape& solid)
{
    // Null when the first element is not a polygon, so callers test the result before marking it.
    return dynamic_cast<MPolygon*>(solid.elementAt(0));
}

// One tick on each side of a triangular base.
void tickTriangleSides(MShape& solid)
{
    if (MPolygon* base = baseOf(solid)) {
        for (int side = 1; side <= 3; ++side)
            base->addSideTicks(1, side, 1.0, kMarkColour);
    }
}

// A measure drawn at the figure's size, where the longest measure is drawn at `span`. The
// figures carry no labels, so measures in the same proportion must draw the very same
// figure: multiplying before dividing rounds their one exact ratio once, where a scale
// factor taken first rounds it differently for each size and makes one figure into two
// questions.
double drawn(double measure, double span, double longest)
{
    // With a span of 1120, a measure of 6 where the longest is 15 and one of 10 where the longest
    // is 25 both give 448.
    return measure * span / longest;
}

} // namespace
} // namespace nets_polyhedra_generator

namespace netsGen = nets_polyhedra_generator;

// The label template has empty text and is passed for every label a net asks for, so no net shows
// its measures.
MNetsPolyhedraGenerator::MNetsPolyhedraGenerator()
    : MOnePassTopicGenerator(kNetsPolyhedraTable)
    , labelTemplate(MPoint(0, 0), 68, CString())
{
}

MNetsPolyhedraGenerator::~MNetsPolyhedraGenerator() = default;

MExpQuestion* MNetsPolyhedraGenerator::makeQuestion()
{
    clearCandidates();
    MMathList question;
    MMathList answer;
    qint32 s[6] {};
    if (!buildQuestionParts(question, answer, s))
        return nullptr;

    // Held by a unique_ptr so that the early return for missing wrong choices frees it; release
    // hands it to the caller at the end.
    auto q = std::make_unique<MExpQuestion>();
    const bool multipleChoice = answerType() != 0;
    q->setAnswerFormat(multipleChoice ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    q->setChoicesShown(theGlobalObject.preferences.NumChoices.load());
    q->setAnswersRevealed(answersRevealed());
    q->setSignature(kKindCode, s[0], s[1], s[2], s[3], s[4], s[5]);

    const netsGen::ComplexityTexts& texts = netsGen::kComplexityTexts[std::clamp(int(fields.complexity), 0, 2)];
    setGeneratedDirections(CString(texts.directions));
    setDescription(CString(texts.description));

    q->setQuestion(question);
    q->setChoice(0, answer, true);
    // Every choice is filled, also in free response, so the set can switch to multiple
    // choice later.
    if (!addWrongChoiceCandidates())
        return nullptr;
    // Choice 0 already holds the right answer, so filling starts at 1. The shuffle has to wait
    // until the filling is done, because until then the answer is known by its place.
    int filled = 1;
    fillChoicesFromCandidates(filled, q.get(), 2, 0);

    const int space = multipleChoice ? 400 : 1300;
    setSpaceAfter(space);
    q->setSpaceAfter(space);
    q->shuffleChoices(true);
    return q.release();
}

bool MNetsPolyhedraGenerator::buildQuestionParts(MMathList& question, MMathList& answer, qint32 signature[6])
{
    const NetsPolyhedraFields& f = fields;
    // The position in this list, counted from 0, is the code of the solid: the rectangular prism
    // is 3 and the hexagonal pyramid 11. The places that are always false keep the later codes in
    // step, so none may be dropped.
    const int slot = randomEnabledOption12(false, f.triangularPrism, false, f.rectangularPrism, false,
        f.pentagonalPrism, f.hexagonalPrism, f.triangularPyramid, false, f.rectangularPyramid, f.pentagonalPyramid,
        f.hexagonalPyramid);
    // Only a damaged record can offer no solid (the dialog and the loader keep one): the
    // triangular prism stands in, as the dialog would have made it.
    solidKind = slot == 0 ? TriangularPrism : slot;
    // Drawn once per question, 65 times in 100 when creative nets are on. The wrong choices are
    // built with the same value.
    creativeLayout = f.creativeNets != 0 && randomChance(65) ? 1 : 0;
    if (!makeSolidAndNet())
        return false;

    question = netsGen::figureItem(f.complexity == 2 ? *solid : *net);
    switch (f.complexity) {
    case 1:
        answer = netsGen::figureItem(*solid);
        break;
    case 2:
        answer = netsGen::figureItem(*net);
        break;
    default:
        answer = netsGen::textItem(polyhedronName(solidKind));
        break;
    }
    // The figures carry no measures: solids in one proportion show the same, so the measures
    // are named in lowest terms.
    const int measures[4] = { netsGen::hundredths(height), netsGen::hundredths(sideA), netsGen::hundredths(sideB),
        netsGen::hundredths(sideC) };
    // The divisor of 0 and m is m, so 0 is a neutral start, and sides that a solid leaves at 0 do
    // not disturb the result.
    int common = 0;
    for (int m : measures)
        common = std::gcd(common, m);
    // A prism with height 10 and sides 6, 8 and 10 gives 1000, 600, 800 and 1000, whose common
    // divisor 200 leaves 5, 3, 4 and 5. One twice as large gets the same signature and so counts
    // as the same question.
    for (int i = 0; i < 4; ++i)
        signature[i] = common > 0 ? measures[i] / common : measures[i];
    signature[4] = solidKind;
    signature[5] = 0;
    return true;
}

bool MNetsPolyhedraGenerator::addWrongChoiceCandidates()
{
    // Kept apart because the loop overwrites solidKind when it builds figures.
    const int kind = solidKind;
    for (int other : kSolidKinds) {
        if (other == kind)
            continue;
        // Names need no drawing, so this path leaves the kind and measures of the question
        // untouched. The figure path below replaces them and does not put them back.
        if (fields.complexity != 1 && fields.complexity != 2) {
            addCandidate(netsGen::textItem(polyhedronName(other)));
            continue;
        }
        solidKind = other;
        if (!makeSolidAndNet())
            return false;
        addCandidate(netsGen::figureItem(fields.complexity == 1 ? *solid : *net));
    }
    solid.reset();
    net.reset();
    return true;
}

// ---- the solids and their nets

bool MNetsPolyhedraGenerator::drawRectangularMeasures()
{
    // The first side is drawn once and kept; only the other two are redrawn, as a pair, until all
    // three ratios pass. Measures 10, 15 and 20 pass, while 10, 11 and 20 fail because 10 to 11 is
    // about 0.91. False means the draw cap ran out.
    sideA = randomInt(5, 20);
    for (int draw = 0; draw < kDrawCap; ++draw) {
        sideB = randomInt(5, 20);
        height = randomInt(5, 20);
        if (netsGen::isDrawableRatio(sideA / sideB) && netsGen::isDrawableRatio(sideA / height)
            && netsGen::isDrawableRatio(sideB / height))
            return true;
    }
    return false;
}

bool MNetsPolyhedraGenerator::makeSolidAndNet()
{
    solid.reset();
    net.reset();
    // Cleared because the signature reads all four measures: a pentagonal prism sets only sideA
    // and height, and old values of the other sides would make equal figures look different.
    height = sideA = sideB = sideC = 0;
    // The marks on the base are added only where the solid itself is the question.
    const bool marked = fields.complexity == 2;
    const MLabel& l = labelTemplate;
    switch (solidKind) {
    case TriangularPrism:
        if (!makeTriangularPrism())
            return false;
        break;
    case RectangularPrism: {
        if (!drawRectangularMeasures())
            return false;
        // The longest measure is drawn at 1120 and the others in proportion: 10, 15 and 20 become
        // 560, 840 and 1120.
        const double longest = std::max({ sideA, sideB, height });
        auto prism = std::make_unique<MRectangularPrismEx>(netsGen::drawn(sideA, 1120, longest),
            netsGen::drawn(sideB, 1120, longest), netsGen::drawn(height, 1120, longest), CString());
        if (marked) {
            prism->markBaseRightAngles(0.75, netsGen::kMarkColour);
            prism->addBaseTicks(1, 2, 1.0, netsGen::kMarkColour);
        }
        // The net has to be made before the move below, which leaves the local pointer empty. The
        // same order holds for every solid here.
        net.reset(prism->makeNet(l, l, l, creativeLayout, nullptr));
        solid = std::move(prism);
        break;
    }
    case PentagonalPrism:
    case HexagonalPrism: {
        sideA = randomInt(3, 15);
        height = randomInt(5, 20);
        const double longest = std::max(sideA, height);
        // The code of the solid doubles as its number of base sides, 5 or 6.
        auto prism = std::make_unique<MPolygonPrismEx>(
            solidKind, netsGen::drawn(sideA, 1050, longest), netsGen::drawn(height, 1050, longest), CString());
        // Prisms on a pentagon, hexagon or triangle take 1 for the creative layout and 2 for the
        // plain one; the other solids take 1 and 0.
        net.reset(prism->makeNet(l, l, l, creativeLayout ? 1 : 2, nullptr));
        solid = std::move(prism);
        break;
    }
    case TriangularPyramid:
        if (!makeTriangularPyramid())
            return false;
        break;
    case RectangularPyramid: {
        if (!drawRectangularMeasures())
            return false;
        const double longest = std::max({ sideA, sideB, height });
        auto pyramid = std::make_unique<MRectangularPyramidEx>(netsGen::drawn(sideA, 1400, longest),
            netsGen::drawn(sideB, 1400, longest), netsGen::drawn(height, 1400, longest), CString());
        if (marked) {
            pyramid->markBaseRightAngles(0.75, netsGen::kMarkColour);
            pyramid->addBaseTicks(1, 2, 1.0, netsGen::kMarkColour);
        }
        net.reset(pyramid->makeNet(l, l, l, l, creativeLayout, nullptr, 0));
        solid = std::move(pyramid);
        break;
    }
    case PentagonalPyramid:
    case HexagonalPyramid: {
        sideA = randomInt(3, 15);
        // The height is never less than the base side: a side of 12 allows 12 to 20.
        height = randomInt(roundToInt(sideA), 20);
        const double longest = std::max(sideA, height);
        // Subtracting 5 turns the codes 10 and 11 into 5 and 6 base sides.
        auto pyramid = std::make_unique<MPolygonPyramidEx>(
            solidKind - 5, netsGen::drawn(sideA, 1050, longest), netsGen::drawn(height, 1050, longest), CString());
        net.reset(pyramid->makeNet(l, l, l, creativeLayout, nullptr));
        solid = std::move(pyramid);
        break;
    }
    default:
        return false;
    }
    if (!solid || !net)
        return false;
    // Both figures are fitted to the same limits, whatever span they were built at.
    solid->fitWithin(0, kFitHeight, kFitWidth);
    net->fitWithin(0, kFitHeight, kFitWidth);
    return true;
}

bool MNetsPolyhedraGenerator::makeTriangularPrism()
{
    // Decided once, outside the retry loop; drawn again on each attempt, the share of equilateral
    // bases would rise above 30 in 100, since they always pass the angle test and some right
    // triangles do not.
    const bool equilateral = randomChance(30);
    bool readable = false;
    for (int attempt = 0; attempt < kDrawCap && !readable; ++attempt) {
        if (equilateral) {
            sideA = sideB = sideC = randomInt(3, 20);
        } else {
            // Legs that differ enough for the right angle to show.
            bool distinctLegs = false;
            for (int draw = 0; draw < kDrawCap && !distinctLegs; ++draw) {
                int shortLeg = 0;
                int longLeg = 0;
                int hypotenuse = 0;
                if (!randomPythagoreanTriple(shortLeg, longLeg, hypotenuse, 25))
                    return false;
                sideA = shortLeg;
                sideB = longLeg;
                sideC = hypotenuse;
                // A 3-4-5 triangle passes at 0.75.
                distinctLegs = std::min(sideA, sideB) / std::max(sideA, sideB) <= 0.8;
            }
            if (!distinctLegs)
                return false;
        }
        const MTriangle measured(sideC, sideA, sideB, 0, CString());
        // Refuses slivers that the leg test lets through: 5-12-13 has a smallest angle of about
        // 22.6 degrees and is drawn again, while 8-15-17 passes at about 28.
        readable = measured.smallestAngle() >= 25;
    }
    if (!readable)
        return false;
    const double longest = std::max({ sideA, sideB, sideC });
    height = randomInt(5, int(1.5 * roundToInt(longest)));

    const double span = std::max(longest, height / 2);
    // The base sets the scale, so the height may be drawn longer than 1400: sides 6, 8 and 10 with
    // height 15 become 840, 1120, 1400 and 2100.
    auto prism = std::make_unique<MTriangularPrismEx>(netsGen::drawn(sideA, 1400, span),
        netsGen::drawn(sideB, 1400, span), netsGen::drawn(sideC, 1400, span), netsGen::drawn(height, 1400, span),
        CString());
    if (fields.complexity == 2) {
        if (MPolygon* base = netsGen::baseOf(*prism)) {
            // Vertex 2 lies between the legs, opposite the hypotenuse.
            if (equilateral)
                netsGen::tickTriangleSides(*prism);
            else
                base->addRightAngleBracket(2, 0.75, netsGen::kMarkColour);
        }
    }
    const MLabel& l = labelTemplate;
    net.reset(prism->makeNet(l, l, l, l, l, creativeLayout ? 1 : 2, nullptr));
    solid = std::move(prism);
    return true;
}

bool MNetsPolyhedraGenerator::makeTriangularPyramid()
{
    const int s = randomInt(5, 20);
    sideA = sideB = sideC = s;
    bool drawable = false;
    for (int draw = 0; draw < kDrawCap && !drawable; ++draw) {
        height = randomInt(5, 20);
        // The height stays near the base side in size: a side of 10 accepts heights from 8 to 15.
        // As height is a double, the division keeps its fraction.
        drawable = height / s >= 0.8 && height / s <= 1.5;
    }
    if (!drawable)
        return false;
    // The type is spelled out because s is an int and height a double, which std::max cannot
    // reconcile by itself.
    const double longest = std::max<double>(s, height);
    const double side = netsGen::drawn(s, 1400, longest);
    auto pyramid = std::make_unique<MTriangularPyramidEx>(side, side, side, netsGen::drawn(height, 1400, longest), CString());
    if (fields.complexity == 2)
        netsGen::tickTriangleSides(*pyramid);
    const MLabel& l = labelTemplate;
    net.reset(pyramid->makeNet(l, l, l, l, l, l, l, creativeLayout, nullptr));
    solid = std::move(pyramid);
    return true;
}
