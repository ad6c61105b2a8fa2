/*
 * Makes questions that show a labelled prism or pyramid and ask for its labelled net (complexity
 * 0), for a net and the surface area (1) or for the area alone (2). Measures are drawn first, then
 * the solid and its nets are built from them, and the whole draw is repeated until the labels read
 * well. The measures, the nets and netFactor are members that later steps share, so
 * makeSolidAndNet has to succeed before the answer, the placed nets and the wrong choices are
 * made. Wrong nets reprint the same geometry with misplaced measures, and wrong areas come from
 * faulty formulas. Where no usable figure or wrong answer can be had, the question asks for a
 * restart.
 */
#include "generators/solids/MNetsAndSurfaceAreaOfPolyhedraGenerator.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/solids/SolidMarks.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "graphs/MMathList.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MNetsAndSurfaceAreaOfPolyhedraGenerator, "CObject", 1)

namespace {

using NetsSaGenerator = MNetsAndSurfaceAreaOfPolyhedraGenerator;
using NetsSaOptions = MNetsAndSurfaceAreaOfPolyhedraOptions;

constexpr int kNetsSaRed = 255;
constexpr int kNetsSaLabelAnchor = 68;

// The solid's names: in the set's title, and in its directions.
struct NetsSaSolidNames
{
    const char* title;
    const char* name;
};

// Indexed by solidKind, so the order must follow the kinds; the right and the isosceles triangular
// prism are two kinds with one name.
constexpr NetsSaSolidNames kNetsSaSolidNames[6] = {
    { "Triangular Prism", "triangular prism" },
    { "Triangular Prism", "triangular prism" },
    { "Square Prism", "square prism" },
    { "Rectangular Prism", "rectangular prism" },
    { "Triangular Pyramid", "triangular pyramid" },
    { "Square Pyramid", "square pyramid" },
};

// A tenth to a whole number: 1 to 9 tenths.
double netsSaTenths() { return randomInt(1, 9) / 10.0; }

// Half a measure, rounded to a whole number: the measure a student halves by mistake.
double netsSaHalfWhole(double x) { return roundToFraction(x / 2, 1); }

// Sums of products of tenths carry the noise of binary fractions; every area here is a
// multiple of 0.005, so four places give the decimal it stands for.
double netsSaCleanDecimal(double value) { return std::round(value * 10000) / 10000; }

// The comparison is exact, which works because the caller passes whole numbers, before tenths are
// added to the height.
bool netsSaDiffersFromAll(double value, std::initializer_list<double> sides)
{
    return std::none_of(sides.begin(), sides.end(), [value](double side) { return value == side; });
}

// Builds spent finding the scale at which a net, labels and all, fits its box.
constexpr int kNetFitPasses = 4;
// A little under the box, so that the last build seldom leaves anything to shrink.
constexpr double kNetFitMargin = 0.99;

// The net made by make (scale factor, bare-net out or null) from the solid's measures shrunk
// until the net, labels and all, fits the box beside the solid, so that the net maker places
// each label, and judges whether it fits its face, at the size the page shows: a net labelled
// first and fitted afterwards squeezes its faces under labels that keep their size. The bare
// net, when asked for, comes at the same size. A factor above 0 is used as it is; otherwise
// the one found is written back. The faces grow with the factor while what the labels add
// beyond them keeps its size, so one build tells the factor at which the next fits.
template <class Make>
std::unique_ptr<MShape> netsSaNetAtDrawnSize(const Make& make, std::unique_ptr<MShape>* bare, double& factor)
{
    // With a factor given, the loop makes one build at that size and does not look for a better
    // one.
    const bool search = !(factor > 0);
    double f = search ? 1 : factor;
    std::unique_ptr<MShape> net;
    std::unique_ptr<MShape> faces;
    for (int pass = 0; pass < (search ? kNetFitPasses : 1); ++pass) {
        MShape* bareOut = nullptr;
        net.reset(make(f, &bareOut));
        faces.reset(bareOut);
        const MIntSize size = net ? net->size() : MIntSize();
        const MIntSize facesSize = faces ? faces->size() : MIntSize();
        // Leaving before factor is written means that a net without a measurable size does not
        // pass its scale on to the caller.
        if (size.cx <= 0 || size.cy <= 0 || facesSize.cx <= 0 || facesSize.cy <= 0)
            break;
        // Written before the fit is tested, so factor belongs to the build now held in net and not
        // to the next f, which the last pass computes but does not build.
        factor = f;
        if (size.cx <= NetsSaGenerator::kNetWidth && size.cy <= NetsSaGenerator::kNetHeight)
            break;
        // Labels keep their size, so they are taken off the limit before the faces are scaled.
        // With a limit of 3000, a whole of 3600 and faces of 3000, the labels add 600, the room is
        // 2400 and f is multiplied by 0.8. The plain ratio 3000 / 3600 would leave faces of 2500
        // plus 600, still too wide. That ratio serves where the labels alone fill the limit.
        const auto fitting = [&](double limit, int whole, int ofFaces) {
            const double room = limit - (whole - ofFaces);
            return room > 0 ? f * room / ofFaces : f * limit / whole;
        };
        const double wanted = std::min(fitting(NetsSaGenerator::kNetWidth, size.cx, facesSize.cx),
                                  fitting(NetsSaGenerator::kNetHeight, size.cy, facesSize.cy))
            * kNetFitMargin;
        // The lower bound keeps the next build from shrinking to almost nothing when the labels
        // leave hardly any room: 10 of 3000 would ask for 0.003 of f, and gets 0.05.
        f = std::clamp(wanted, f * 0.05, f * kNetFitMargin);
    }
    // What is still over shrinks with the labels riding along, the bare net by the same
    // factors; the net's legibility is judged after this, on the net as it is drawn.
    if (net)
        net->attachLabels();
    // The 1.0 in the minimum means a net is not enlarged here. This shrink is not part of factor,
    // so a net built later from the same factor passes through this loop as well.
    for (int pass = 0; net && pass < kNetFitPasses; ++pass) {
        const MIntSize size = net->size();
        const double shrink = std::min(
            { 1.0, NetsSaGenerator::kNetWidth / size.cx, NetsSaGenerator::kNetHeight / size.cy });
        if (shrink >= 1 || size.cx <= 0 || size.cy <= 0)
            break;
        net->scale(shrink);
        if (faces)
            faces->scale(shrink);
    }
    // Without a taker the bare net is freed on return.
    if (bare)
        *bare = std::move(faces);
    return net;
}

} // namespace

MNetsAndSurfaceAreaOfPolyhedraGenerator::MNetsAndSurfaceAreaOfPolyhedraGenerator()
    : MTopicGenerator(kNetsAndSurfaceAreaTable, kKindCode, WrongAnswersFromBuilder)
    , labelTemplate(MPoint(0, 0), kNetsSaLabelAnchor, CString())
{
    // The candidates are offered in a random order.
    m_choiceMode = 2;
    // Both texts stand in until setDirections replaces them, which needs the solid kind to be
    // known.
    setGeneratedDirections(CString("DIRECTIONS NOT SET"));
    setDescription(CString("DESCRIPTION NOT SET"));
}

MNetsAndSurfaceAreaOfPolyhedraGenerator::~MNetsAndSurfaceAreaOfPolyhedraGenerator() = default;

CString MNetsAndSurfaceAreaOfPolyhedraGenerator::formatLength(double value) const
{
    return plainDecimalText(value, 6) + CString(" ") + lengthUnit;
}

// The right area and the wrong ones both come through here, so they are rounded and given their
// square unit in the same way and cannot be told apart by their form.
MMathList MNetsAndSurfaceAreaOfPolyhedraGenerator::formatArea(double value) const
{
    MMathList area;
    squareUnitAnswer(area, MExpression(netsSaCleanDecimal(value)), lengthUnit);
    return area;
}

MLabel MNetsAndSurfaceAreaOfPolyhedraGenerator::measureLabel(double value) const
{
    return MLabel(formatLength(value), MPoint(0, 0), kNetsSaLabelAnchor, CString());
}

// ---- the question

void MNetsAndSurfaceAreaOfPolyhedraGenerator::buildQuestion(bool answerOnly)
{
    // Figures of an earlier attempt are dropped first, so that a restart cannot mix them with the
    // new solid.
    solid.reset();
    net.reset();
    answerNet.reset();
    lengthUnit = randomLengthUnit();
    switch (fields.shapeChoice) {
    case NetsSaOptions::TriangularPrism:
        // One menu choice covers two kinds: half of the triangular prisms stand on a right
        // triangle and half on an isosceles one.
        solidKind = randomChance(50) ? RightTrianglePrism : IsoscelesTrianglePrism;
        break;
    case NetsSaOptions::SquarePrism:
        solidKind = SquarePrism;
        break;
    case NetsSaOptions::TriangularPyramid:
        solidKind = TriangularPyramid;
        break;
    case NetsSaOptions::SquarePyramid:
        solidKind = SquarePyramid;
        break;
    default:
        solidKind = RectangularPrism;
        break;
    }
    // False means a repeat or too many illegible draws. The restart begins with this method's
    // random choices again, including the kind of triangle.
    if (!makeSolidAndNet()) {
        requestRestart();
        return;
    }

    m_questionContent = MMathList(MMathObject(static_cast<const MShape&>(*solid)));
    solid.reset();
    if (fields.complexity == 0) {
        // The answer takes a copy because placeNets later strips answerNet down to its labels and
        // gives it to the question.
        auto shown = std::unique_ptr<MShape>(MShape::copyOfShape(*answerNet));
        shown->attachLabels();
        shown->fitWithin(0, kNetHeight, kNetWidth);
        m_answerContent = MMathList();
        m_answerContent.appendShape(shown.release());
    } else {
        m_answerContent = formatArea(surfaceArea);
    }
    // The answer is complete at this point; the nets for the page and the wrong choices are
    // skipped.
    if (answerOnly)
        return;

    // This gives the nets away. The wrong choices can still follow, since they are built from the
    // measures and netFactor and not from these shapes.
    placeNets();
    if (fields.complexity == 0)
        addWrongNetCandidates();
    else
        addWrongAreaCandidates();
    // The answer key of a free-response net or area needs room for the student's sketch.
    setSpaceAfter(answerType() != 0 ? 400 : 1300);
}

void MNetsAndSurfaceAreaOfPolyhedraGenerator::placeNets()
{
    // At complexity 0 the bare net becomes the work shape, and what is left of the labelled net,
    // in red, becomes the answer shape. Complexity 2 has no net, and nothing is placed.
    if (fields.complexity == 0) {
        // The labels and what the net maker drew with them stay red over the bare net.
        answerNet->removeElementsOf(*net);
        // The stripped answerNet no longer has the net's extent, so it cannot be fitted to the box
        // by itself. It takes the net's own change of width instead: if the net goes from 4000 to
        // 3600, the labels are scaled by 0.9 and stay over their edges.
        const double widthBefore = net->size().cx;
        net->attachLabels();
        net->fitWithin(0, kNetHeight, kNetWidth);
        answerNet->attachLabels();
        if (widthBefore > 0)
            answerNet->scale(net->size().cx / widthBefore);
        MShape::setColorRecursive(answerNet.get(), kNetsSaRed, nullptr, 1);
        m_current->setAnswerShape(answerNet.release());
        m_current->setWorkShape(net.release());
    } else if (fields.complexity == 1) {
        // Here the work shape holds no drawing, and the whole labelled net is coloured red as the
        // answer shape.
        m_current->setWorkShape(new MShape(CString()));
        net->attachLabels();
        net->fitWithin(0, kNetHeight, kNetWidth);
        MShape::setColorRecursive(net.get(), kNetsSaRed, nullptr, 1);
        m_current->setAnswerShape(net.release());
        m_current->setAlwaysShowWorkShape(1);
        m_current->setStillShowAnswerWithWorkShape(1);
    }
}

// Names one setting at a time: the limit on size first, whole numbers once that limit is off. The
// string is empty when neither narrows the choice.
QString MNetsAndSurfaceAreaOfPolyhedraGenerator::widerChoiceSetting() const
{
    // Below 10 a triangular prism has one right triangle and two isosceles ones to stand on,
    // a triangular pyramid eight sides; tenths give every whole measure nine neighbours.
    if (fields.smallNumbers != 0)
        return QCoreApplication::translate(
            "MNetsAndSurfaceAreaOfPolyhedraGenerator", "uncheck \"Dimensions less than 10\"");
    if (fields.integersOnly != 0)
        return QCoreApplication::translate("MNetsAndSurfaceAreaOfPolyhedraGenerator", "uncheck \"Integers only\"");
    return QString();
}

void MNetsAndSurfaceAreaOfPolyhedraGenerator::setDirections()
{
    // Reads the kind chosen by buildQuestion, so it must run afterwards. The texts put \"a\"
    // before the title, which suits these names because each begins with a consonant.
    const NetsSaSolidNames& names = kNetsSaSolidNames[std::clamp(solidKind, 0, 5)];
    CString description;
    CString text;
    switch (fields.complexity) {
    case 0:
        description = formatString("Labeling a Net of a %s", names.title);
        text = formatString("For each %s, copy the measurements onto the net.", names.name);
        break;
    case 1:
        description = formatString("Nets and Surface Area of a %s", names.title);
        text = formatString("Sketch a net and find the surface area of each %s.", names.name);
        break;
    default:
        description = formatString("Surface Area of a %s", names.title);
        text = formatString("Find the surface area of each %s.", names.name);
        break;
    }
    // The figure is labelled with the base sides and one slant height, so this sentence is what
    // lets a student apply them to the other faces.
    if (solidKind == TriangularPyramid)
        text += CString("  All faces of the triangular pyramid are identical equilateral triangles.");
    setDescription(description);
    setGeneratedDirections(text);
}

// ---- the measures

bool MNetsAndSurfaceAreaOfPolyhedraGenerator::makeSolidAndNet()
{
    // solidKind stays fixed over the attempts; each one draws new measures, rebuilds the figures
    // and tests them. On success the members hold the solid and the nets that this complexity
    // needs.
    const int complexity = fields.complexity;
    for (int attempt = 0; attempt < kLegibleDrawCap; ++attempt) {
        solid.reset();
        net.reset();
        answerNet.reset();
        drawMeasures();
        // The signature has to describe the new measures before the check for repeats below.
        fillSignature();
        // A repeat would be refused anyway; refusing it here costs no drawing.
        if (repeatsHeldQuestion())
            return false;
        // The values are the numbers to print, in the order in which the kind's maker hands them
        // to its labels. A kind with three labels leaves the last place at 0. The wrong nets use
        // the same order.
        LabelValues values {};
        switch (solidKind) {
        case RightTrianglePrism:
        case IsoscelesTrianglePrism:
            values = { sideA, sideB, sideC, height };
            break;
        case SquarePrism:
        case RectangularPrism:
            values = { sideA, sideB, height, 0 };
            break;
        case TriangularPyramid:
            values = { sideA, sideA, sideA, slantHeight };
            break;
        default:
            values = { sideA, sideA, slantHeight, 0 };
            break;
        }
        // 0 asks for a search of the scale. The factor found stays in the member, and
        // addWrongNetCandidates builds its nets with it.
        netFactor = 0;
        SolidFigures figures = makeSolid(values, complexity, netFactor);
        solid = std::move(figures.solid);
        net = std::move(figures.net);
        answerNet = std::move(figures.answerNet);
        if (legible())
            return true;
    }
    return false;
}

// The net tested is the one that carries labels: answerNet at complexity 0, where net is bare, and
// net at complexity 1. At complexity 2 clear labels on the solid are enough.
bool MNetsAndSurfaceAreaOfPolyhedraGenerator::legible() const
{
    if (!solid || solid->labelsCollide(0, 0))
        return false;
    if (fields.complexity == 0)
        return net && answerNet && solidmarks::netMeasureFaults(*answerNet).isEmpty();
    if (fields.complexity == 1)
        return net && solidmarks::netMeasureFaults(*net).isEmpty();
    return true;
}

void MNetsAndSurfaceAreaOfPolyhedraGenerator::drawMeasures()
{
    // Kinds that do not use a measure leave it at 0, so nothing from an earlier draw gets into the
    // signature.
    height = sideA = sideB = sideC = slantHeight = surfaceArea = 0;
    triangleHeight = 0;
    const bool small = fields.smallNumbers != 0;
    const bool tenths = fields.integersOnly == 0;
    const int top = small ? 9 : 19;
    switch (solidKind) {
    case RightTrianglePrism:
    case IsoscelesTrianglePrism: {
        int shortLeg = 3;
        int longLeg = 4;
        int hypotenuse = 5;
        if (solidKind == RightTrianglePrism) {
            randomPythagoreanTriple(shortLeg, longLeg, hypotenuse, small ? 9 : 29);
            sideA = shortLeg;
            sideB = longLeg;
            sideC = hypotenuse;
        } else {
            // Two equal right triangles joined along a leg make an isosceles one with a whole
            // height. From 3, 4, 5 come base 6 with height 4, or base 8 with height 3, each with
            // equal sides of 5; the coin below picks one.
            randomPythagoreanTriple(shortLeg, longLeg, hypotenuse, small ? 5 : 17);
            int halfBase = shortLeg;
            triangleHeight = longLeg;
            if (!randomChance(50))
                std::swap(halfBase, triangleHeight);
            sideB = 2 * halfBase;
            sideA = sideC = hypotenuse;
        }
        const int shortest = std::min({ roundToInt(sideA), roundToInt(sideB), roundToInt(sideC) });
        const int longest = std::max({ roundToInt(sideA), roundToInt(sideB), roundToInt(sideC) });
        // For sides 3, 4, 5 the limits are 2 (2.25 cut) and 7 (7.5 cut), so the length suits the
        // size of the triangle.
        const int low = static_cast<int>(0.75 * shortest);
        const int high = static_cast<int>(1.5 * longest);
        // Some length always suits: the ranges are wider than the three sides.
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            height = randomInt(low, high);
            // At complexity 0 the length may not equal a side, because several wrong nets swap the
            // two and equal numbers would undo the swap. Sides 3, 4, 5 then leave 2, 6 and 7 out
            // of 2 to 7.
            const bool sideLength = fields.complexity == 0 && !netsSaDiffersFromAll(height, { sideA, sideB, sideC });
            if (!sideLength && !(small && height > 9.5))
                break;
        }
        // Added after the test above: one to nine tenths cannot turn the length into a whole side,
        // and a length of at most 9 stays below 10.
        if (tenths && randomChance(33))
            height += netsSaTenths();
        // The two base triangles together, hence no division by 2. Sides 3, 4, 5 and length 6 give
        // 6 * 12 + 12 = 84.
        const double triangles = solidKind == RightTrianglePrism ? sideB * sideA : sideB * triangleHeight;
        surfaceArea = height * (sideA + sideB + sideC) + triangles;
        break;
    }
    case SquarePrism: {
        const int s = randomInt(2, top);
        sideA = sideB = s;
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            height = randomInt(2, top);
            // The height must differ from the side, or the solid would be a cube, and neither may
            // exceed 2.6 times the other. With heights up to 19, a side of 4 accepts 2 to 10
            // except 4.
            if (height != s && height / s <= 2.6 && s / height <= 2.6)
                break;
        }
        // Tenths move the height towards the side, so the ratio does not grow. Whole numbers that
        // differ are at least 1 apart, so the two cannot meet: side 4 and height 5 give 4.1 to
        // 4.9.
        if (tenths && randomChance(33))
            height += height > s ? -netsSaTenths() : netsSaTenths();
        surfaceArea = 2.0 * s * s + 4.0 * s * height;
        break;
    }
    case RectangularPrism: {
        const int m = small ? 5 : 9;
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            sideB = randomInt(2, m);
            // sideB is the smallest measure, and the coin decides which of the others is the
            // middle one. Each step adds at least 1, so the three differ.
            if (randomChance(50)) {
                sideA = sideB + randomInt(1, m);
                height = sideA + randomInt(1, m);
            } else {
                height = sideB + randomInt(1, m);
                sideA = height + randomInt(1, m);
            }
            // No measure may exceed four times sideB or 2m - 1, which is 9 or 17. With sideB 2 and
            // sideA 5, a height of 8 passes and 9 is refused.
            if (height / sideB <= 4 && sideA / sideB <= 4 && height <= 2 * m - 1 && sideA <= 2 * m - 1)
                break;
        }
        // The other measures are at least 1 larger, so up to 0.9 more leaves sideB the smallest.
        if (tenths && randomChance(33))
            sideB += netsSaTenths();
        surfaceArea = 2 * (height * sideB + sideB * sideA + height * sideA);
        break;
    }
    case TriangularPyramid: {
        const int s = randomInt(2, top);
        sideA = sideB = sideC = s;
        // The height of an equilateral face, rounded to a tenth: side 7 gives 6.06 and so 6.1. The
        // area uses this rounded value, as a student does who reads the label: 2 * 7 * 6.1 = 85.4,
        // four faces of half that product's base times height.
        slantHeight = roundToFraction(std::sqrt(s * s - s * s / 4.0), 10);
        // The distance from the centre of the base to a side. With the slant height it forms the
        // right triangle that gives the solid's height, which is used for drawing and the
        // signature but is not printed.
        const double inradius = s * std::sqrt(3.0) / 6;
        height = std::sqrt(slantHeight * slantHeight - inradius * inradius);
        surfaceArea = 2 * s * slantHeight;
        break;
    }
    default: {
        const int s = randomInt(2, top);
        sideA = sideB = s;
        // The slant height must exceed half the side, or the root taken for the height below would
        // not be positive. Side 7 gives the larger of 4 and 5, so slant heights run from 5 to 15.
        const int low = std::max(s / 2 + 1, static_cast<int>(1.6 * s / 2));
        for (int draw = 0; draw < kMaxKitDraws; ++draw) {
            slantHeight = randomInt(low, 3 * low);
            // Two odd numbers give a face an area ending in .5, such as 7 * 5 / 2 = 17.5, so they
            // are refused when whole numbers are asked for. Side 7 then keeps the even slant
            // heights.
            const bool bothOdd = s % 2 == 1 && static_cast<int>(slantHeight) % 2 == 1;
            if (slantHeight != s && !(fields.integersOnly != 0 && bothOdd))
                break;
        }
        if (tenths && randomChance(33))
            slantHeight += netsSaTenths();
        // Half the side, the height and the slant height form a right triangle. Side 6 and slant
        // height 5 give height 4 and the area 4 * 15 + 36 = 96.
        height = std::sqrt(slantHeight * slantHeight - s * s / 4.0);
        surfaceArea = 4 * (s / 2.0 * slantHeight) + s * s;
        break;
    }
    }
}

// Hundredths keep tenths apart as whole numbers: 4.1 becomes 410. The slant height has no entry of
// its own, but it enters through the height and the area computed from it.
void MNetsAndSurfaceAreaOfPolyhedraGenerator::fillSignature()
{
    // The unit plays no part: the same solid in other units is the same question.
    m_signatureInts = { roundToInt(100 * height), roundToInt(100 * sideA), roundToInt(100 * sideB),
        roundToInt(100 * sideC), roundToInt(100 * surfaceArea), solidKind };
}

// ---- the solids and their nets

NetsSaGenerator::SolidFigures MNetsAndSurfaceAreaOfPolyhedraGenerator::makeSolid(
    const LabelValues& values, int complexity, double& netFactor) const
{
    // The geometry comes from the members, while values holds just the numbers to print; the two
    // may therefore disagree, which is how wrong nets are made.
    switch (solidKind) {
    case RightTrianglePrism:
    case IsoscelesTrianglePrism:
        return makeTriangularPrism(values, complexity, netFactor);
    case SquarePrism:
    case RectangularPrism:
        return makeRectangularPrism(values, complexity, netFactor);
    case TriangularPyramid:
        return makeTriangularPyramid(values, complexity, netFactor);
    default:
        return makeSquarePyramid(values, complexity, netFactor);
    }
}

// What net means depends on the complexity: at 0 it is the bare net beside a labelled answerNet,
// at 1 it is the labelled net itself, and at 2 neither is built. makeNet refers to local variables
// of the maker, so it has to be called before the maker returns.
template <class Make>
NetsSaGenerator::SolidFigures MNetsAndSurfaceAreaOfPolyhedraGenerator::withNets(
    std::unique_ptr<MShape> solid, const Make& makeNet, int complexity, double& netFactor)
{
    SolidFigures figures;
    if (complexity == 0)
        figures.answerNet = netsSaNetAtDrawnSize(makeNet, &figures.net, netFactor);
    else if (complexity == 1)
        figures.net = netsSaNetAtDrawnSize(makeNet, nullptr, netFactor);
    figures.solid = std::move(solid);
    return figures;
}

// Each maker draws the solid from the working measures, scaled so that its largest measure
// has a fixed length, and labels it and its net with the values given.

NetsSaGenerator::SolidFigures MNetsAndSurfaceAreaOfPolyhedraGenerator::makeTriangularPrism(
    const LabelValues& values, int complexity, double& netFactor) const
{
    // The length counts half, so a long prism does not make its triangle tiny. Sides 3, 4, 5 with
    // length 14 are scaled by 1800 / 7, which draws the length 3600 long.
    const double k = 1800 / std::max({ sideA, sideB, sideC, height / 2 });
    auto prism = std::make_unique<MTriangularPrismEx>(sideA * k, sideB * k, sideC * k, height * k, CString());
    const MLabel l1 = measureLabel(values[0]);
    const MLabel l2 = measureLabel(values[1]);
    const MLabel l3 = measureLabel(values[2]);
    const MLabel l4 = measureLabel(values[3]);
    // The net maker takes a fifth label in either case. A right triangle has no separate height to
    // print, so it passes the template and is marked with a right-angle bracket instead.
    const MLabel l5 = solidKind == IsoscelesTrianglePrism ? measureLabel(triangleHeight) : labelTemplate;
    prism->labelSide(1, l1);
    prism->labelSide(2, l2);
    prism->labelSide(3, l3);
    prism->labelHeightEdge(l4);
    if (solidKind == IsoscelesTrianglePrism)
        prism->labelTriangleHeight(l5);
    else if (MPolygon* base = prism->baseFace())
        base->addRightAngleBracket(2, 0.75, kNetsSaRed);

    // The net is made from a solid of its own, at the size the net is drawn.
    const auto makeNet = [&](double factor, MShape** bare) {
        const double s = k * factor;
        const MTriangularPrismEx drawn(sideA * s, sideB * s, sideC * s, height * s, CString());
        return drawn.makeNet(l1, l2, l3, l4, l5, 2, bare);
    };
    return withNets(std::move(prism), makeNet, complexity, netFactor);
}

NetsSaGenerator::SolidFigures MNetsAndSurfaceAreaOfPolyhedraGenerator::makeRectangularPrism(
    const LabelValues& values, int complexity, double& netFactor) const
{
    const double k = 1440 / std::max({ sideA, sideB, height });
    auto prism = std::make_unique<MRectangularPrismEx>(sideA * k, sideB * k, height * k, CString());
    const MLabel l1 = measureLabel(values[0]);
    const MLabel l2 = measureLabel(values[1]);
    const MLabel l3 = measureLabel(values[2]);
    prism->labelBaseSide1(l1);
    prism->labelBaseSide4(l2);
    prism->labelBaseEdge(l3);

    // The figure is enlarged by factor but the labels are passed on as they are, which is what the
    // search for a fitting scale relies on.
    const auto makeNet = [&](double factor, MShape** bare) {
        const double s = k * factor;
        const MRectangularPrismEx drawn(sideA * s, sideB * s, height * s, CString());
        return drawn.makeNet(l1, l2, l3, 0, bare);
    };
    return withNets(std::move(prism), makeNet, complexity, netFactor);
}

NetsSaGenerator::SolidFigures MNetsAndSurfaceAreaOfPolyhedraGenerator::makeTriangularPyramid(
    const LabelValues& values, int complexity, double& netFactor) const
{
    const double k = 1800 / std::max(sideA, height);
    auto pyramid = std::make_unique<MTriangularPyramidEx>(sideA * k, sideA * k, sideA * k, height * k, CString());
    const MLabel l1 = measureLabel(values[0]);
    const MLabel l2 = measureLabel(values[1]);
    const MLabel l3 = measureLabel(values[2]);
    const MLabel l4 = measureLabel(values[3]);
    pyramid->labelBaseSide(1, l1, 0);
    pyramid->labelBaseSide(2, l2, 1);
    pyramid->labelBaseSide(3, l3, 0);
    pyramid->labelSlantHeight(3, l4, 0);

    // Stands in the label places of the net that carry no measure; the three sides and one slant
    // height fill the others.
    const MLabel& blank = labelTemplate;
    const auto makeNet = [&](double factor, MShape** bare) {
        const double s = k * factor;
        const MTriangularPyramidEx drawn(sideA * s, sideA * s, sideA * s, height * s, CString());
        return drawn.makeNet(l1, l2, l3, blank, blank, l4, blank, 0, bare);
    };
    return withNets(std::move(pyramid), makeNet, complexity, netFactor);
}

NetsSaGenerator::SolidFigures MNetsAndSurfaceAreaOfPolyhedraGenerator::makeSquarePyramid(
    const LabelValues& values, int complexity, double& netFactor) const
{
    // Either measure can be the larger one: side 2 with slant height 6 has a height of about 5.9.
    const double k = 1800 / std::max(sideA, height);
    auto pyramid = std::make_unique<MRectangularPyramidEx>(sideA * k, sideA * k, height * k, CString());
    const MLabel l1 = measureLabel(values[0]);
    const MLabel l2 = measureLabel(values[1]);
    const MLabel l3 = measureLabel(values[2]);
    pyramid->labelBaseSide1(l1, 0);
    pyramid->labelBaseSide4(l2, 0);
    pyramid->labelSlantHeight(l3);

    const auto makeNet = [&](double factor, MShape** bare) {
        const double s = k * factor;
        const MRectangularPyramidEx drawn(sideA * s, sideA * s, height * s, CString());
        return drawn.makeNet(l1, l2, labelTemplate, l3, 0, bare, 1);
    };
    return withNets(std::move(pyramid), makeNet, complexity, netFactor);
}

// ---- the wrong choices

void MNetsAndSurfaceAreaOfPolyhedraGenerator::addWrongNetCandidates()
{
    const double a = sideA;
    const double b = sideB;
    const double c = sideC;
    const double h = height;
    const double s = sideA;
    const double l = slantHeight;
    QList<LabelValues> wrong;
    switch (solidKind) {
    case RightTrianglePrism:
    case IsoscelesTrianglePrism:
        // The right order is a, b, c, h. With 3, 4, 5 and length 6, the first set prints 4, 3, 5,
        // 6 and the third 3, 6, 5, 4. An isosceles triangle's own height is not among these values
        // and keeps its right number.
        wrong = { { b, a, c, h }, { b, a, b, h }, { a, h, c, b }, { h, a, c, b }, { h, b, h, a }, { b, h, b, a } };
        break;
    case SquarePrism:
        // The right order is s, s, h. These sets use one measure for both, or print rounded
        // halves.
        wrong = { { s, s, s }, { h, h, h }, { h, h, s }, { netsSaHalfWhole(s), netsSaHalfWhole(s), netsSaHalfWhole(h) },
            { netsSaHalfWhole(s), netsSaHalfWhole(s), netsSaHalfWhole(s) }, { netsSaHalfWhole(h), netsSaHalfWhole(h), netsSaHalfWhole(h) },
            { netsSaHalfWhole(h), netsSaHalfWhole(h), netsSaHalfWhole(s) } };
        break;
    case RectangularPrism:
        // Against the right a, b, h, each set prints a square base and so loses one of the three
        // measures.
        wrong = { { a, a, h }, { b, b, h }, { h, h, a }, { h, h, b } };
        break;
    case TriangularPyramid:
        // Against the right s, s, s, l, the first set swaps side and slant height throughout; the
        // others misplace some of them.
        wrong = { { l, l, l, s }, { s, s, l, s }, { s, s, l, l }, { l, l, l, l }, { s, l, l, s } };
        break;
    default:
        wrong = { { l, l, s }, { l, s, s }, { l, s, l } };
        if (randomChance(50))
            wrong.append(LabelValues { l, l, l });
        wrong.append(LabelValues { s, s, s });
        break;
    }
    // The geometry stays the question's, at the net's size; only the printed values change.
    for (const LabelValues& values : wrong) {
        // A factor found earlier is above 0, so one build is made for each set. Complexity 1 is
        // passed, although the question has 0, because it yields a labelled net without a bare
        // one; the solid made with it is thrown away.
        double factor = netFactor;
        addNetCandidate(std::move(makeSolid(values, 1, factor).net), 100);
    }
}

// Takes over the shape and drops it when it is null, loses the draw or reads badly, so fewer
// candidates may be offered than there are sets of values.
void MNetsAndSurfaceAreaOfPolyhedraGenerator::addNetCandidate(std::unique_ptr<MShape> candidate, int percent)
{
    if (!candidate || !randomChance(percent))
        return;
    candidate->attachLabels();
    candidate->fitWithin(0, kNetHeight, kNetWidth);
    // A wrong net reads as well as the right one, as it is drawn: its measures keep clear too.
    if (!solidmarks::netMeasureFaults(*candidate).isEmpty())
        return;
    MMathList list;
    list.appendShape(candidate.release());
    addCandidate(list);
}

void MNetsAndSurfaceAreaOfPolyhedraGenerator::addWrongAreaCandidates()
{
    const double a = sideA;
    const double b = sideB;
    const double h = height;
    const double s = sideA;
    const double l = slantHeight;
    const double lateral = height * (sideA + sideB + sideC);
    switch (solidKind) {
    case RightTrianglePrism:
    case IsoscelesTrianglePrism: {
        // Twice a base triangle, and the box its legs would make with the length.
        const double pair = solidKind == RightTrianglePrism ? a * b : triangleHeight * b;
        // For 3, 4, 5 and length 6, pair is 12, lateral 72 and the right area 84. The volume, 36,
        // is the likeliest choice; the others count the triangles wrongly or leave out a part: 96,
        // 72, 78, 12 and 90.
        addAreaCandidate(pair * h / 2, 85);
        addAreaCandidate(lateral + 2 * pair, 50);
        addAreaCandidate(lateral, 50);
        addAreaCandidate(lateral + pair / 2, 50);
        addAreaCandidate(pair, 50);
        addAreaCandidate(lateral + 1.5 * pair, 50);
        break;
    }
    case SquarePrism:
        // Side 3 and height 5 have the area 78. The volume is 45, two side faces left out give 48,
        // both bases left out 60, one base left out 69, and a cube on the side 54.
        addAreaCandidate(s * s * h, 85);
        addAreaCandidate(2 * s * s + 2 * s * h, 50);
        addAreaCandidate(4 * s * h, 50);
        addAreaCandidate(s * s + 4 * s * h, 50);
        addAreaCandidate(6 * s * s, 50);
        addAreaCandidate(6 * s * h, 50);
        addAreaCandidate(8 * s * s, 50);
        addAreaCandidate(8 * s * h, 50);
        break;
    case RectangularPrism:
        // For a = 5, b = 2, h = 8 the area is 132. The volume is 80, a missing base gives 122, and
        // taking the four side faces as equal gives 180 or 84.
        addAreaCandidate(a * b * h, 85);
        addAreaCandidate(a * b + 2 * b * h + 2 * a * h, 50);
        addAreaCandidate(4 * a * h + 2 * a * b, 50);
        addAreaCandidate(4 * b * h + 2 * a * b, 50);
        addAreaCandidate(6 * a * b, 50);
        addAreaCandidate(4 * a * b + 2 * b * h + 2 * a * h, 50);
        break;
    case TriangularPyramid:
        // The right area is 2 * s * l, four faces; the first two count three and five. With 7 and
        // 6.1 they give 64.05 and 106.75 instead of 85.4.
        addAreaCandidate(1.5 * s * l, 50);
        addAreaCandidate(2.5 * s * l, 50);
        addAreaCandidate(2 * s * s, 50);
        addAreaCandidate(2 * l * l, 50);
        break;
    default:
        // Side 6 and slant height 5 have the area 96. Without the base it is 60, with the base
        // counted twice 132, and with three, two or six side faces 81, 66 or 126.
        addAreaCandidate(2 * s * l, 50);
        addAreaCandidate(2 * s * l + 2 * s * s, 50);
        addAreaCandidate(1.5 * s * l + s * s, 50);
        addAreaCandidate(s * l + s * s, 50);
        addAreaCandidate(3 * s * l + s * s, 50);
        break;
    }
}

// Each value has its own draw, so a question may end up with few of these candidates or none.
void MNetsAndSurfaceAreaOfPolyhedraGenerator::addAreaCandidate(double value, int percent)
{
    if (randomChance(percent))
        addCandidate(formatArea(value));
}

MMathList MNetsAndSurfaceAreaOfPolyhedraGenerator::makeWrongAnswer()
{
    // A wrong net cannot be made from a number, so this complexity asks for a new question and
    // returns an empty list.
    if (fields.complexity == 0) {
        requestRestart();
        return MMathList();
    }
    // Whole steps from the answer, never below 5; the answer itself is refused by the question.
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        // Whole steps keep the decimals of the answer, so 85.4 gets neighbours such as 80.4 and
        // the fraction gives nothing away. For a small area of 6.8, a step of -1 gives 5.8 and
        // passes, while -2 gives 4.8 and is drawn again.
        const double value = surfaceArea + randomInt(-25, 25);
        if (value >= 5)
            return formatArea(value);
    }
    requestRestart();
    return MMathList();
}
