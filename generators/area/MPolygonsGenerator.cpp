#include "generators/area/MPolygonsGenerator.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/MLineSegment.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MTriangle.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QList>
#include <algorithm>
#include <cmath>

ZV_IMPLEMENT_SERIAL(MPolygonsGenerator, "CObject", 1)

namespace {

constexpr int kPolygonsRed = 255;
// Figures drawn again while one is too tall or its labels collide, and turns tried for
// labels that collide, before the question is built again from the start.
constexpr int kMaxFigureAttempts = 200;
constexpr int kMaxFigureTurns = 50;
// Draws of a side pair before a setting is taken for one that admits none.
constexpr int kMaxSidePairDraws = 1000;

// Appends a closed outline through the piece's vertices: shaded, or a white hole outlined in
// black, drawn over whatever lies below it.
void addPieceFill(MPolygon& piece, MPolygonsGenerator::PieceFill fill)
{
    if (fill == MPolygonsGenerator::PlainPiece)
        return;
    const auto outline = [&piece](int filled) {
        auto* polygon = new MSimplePolygon(filled, CString());
        for (int i = 1; i <= piece.count; ++i)
            polygon->addPoint(piece.vertex(i));
        return polygon;
    };
    if (fill == MPolygonsGenerator::ShadedPiece) {
        MSimplePolygon* shade = outline(1);
        shade->style.setColor(0xFF0000, 64);
        piece.addElement(shade);
        return;
    }
    MSimplePolygon* hole = outline(1);
    hole->style.setColor(0xFFFFFF, 255);
    piece.addElement(hole);
    piece.addElement(outline(0));
}

// The box of the piece's vertices (the bounds of the drawn elements are whole twips).
void vertexBox(const MPolygon& piece, double& left, double& bottom, double& right, double& top)
{
    left = bottom = 1e300;
    right = top = -1e300;
    for (int i = 1; i <= piece.count; ++i) {
        const MPoint v = piece.vertex(i);
        left = std::min(left, v.x);
        right = std::max(right, v.x);
        bottom = std::min(bottom, v.y);
        top = std::max(top, v.y);
    }
}

} // namespace

MPolygonsGenerator::MPolygonsGenerator()
    : MTopicGenerator(kPolygonsTable, kKindCode, WrongAnswersFromBuilder)
{
}

MPolygonsGenerator::~MPolygonsGenerator() = default;

int MPolygonsGenerator::largestNumber(int sizeIndex)
{
    static constexpr std::array<int, 7> kLargest { 10, 12, 14, 16, 20, 25, 50 };
    if (sizeIndex < 0 || sizeIndex >= static_cast<int>(kLargest.size()))
        return 12;
    return kLargest[static_cast<size_t>(sizeIndex)];
}

std::pair<int, int> MPolygonsGenerator::kindRange(const PolygonsFields& f)
{
    const int first = f.find == 1 ? 9 : 0;
    switch (f.numberOfShapes) {
    case 0: return { first, f.find == 1 ? 13 : 6 };
    case 1: return { f.find == 1 ? 14 : 7, first + 8 };
    default: return { first, first + 8 };
    }
}

// --- the figure operations

double MPolygonsGenerator::randomSidePair(double& p, double& q) const
{
    const int low = m_largest / 3;
    for (int draw = 0; draw < kMaxSidePairDraws; ++draw) {
        p = randomInt(low, m_largest);
        q = randomInt(low, m_largest);
        if (fields.integersOnly == 0 && randomChance(20))
            (randomChance(50) ? p : q) += 0.5;
        const double ratio = p / q;
        if (ratio <= 4 && ratio >= 0.25)
            break;
    }
    return p / q;
}

void MPolygonsGenerator::randomRightTriangleLegs(double& hypotenuse, double& p, double& q) const
{
    for (int draw = 0; draw < kMaxSidePairDraws; ++draw) {
        randomSidePair(p, q);
        if (fields.integersOnly == 0 || isNearlyInteger(p * q / 2, 400))
            break;
    }
    hypotenuse = std::sqrt(p * p + q * q);
}

std::unique_ptr<MRectangle> MPolygonsGenerator::makeRectanglePiece(double width, double height, PieceFill fill)
{
    auto piece = std::make_unique<MRectangle>(height, width, CString());
    addPieceFill(*piece, fill);
    return piece;
}

std::unique_ptr<MTriangle> MPolygonsGenerator::makeTrianglePiece(double hypotenuse, double height, double base, PieceFill fill)
{
    // Placed from its corners rather than its side lengths, so that the legs lie exactly on
    // the axes; the hypotenuse is their distance.
    (void)hypotenuse;
    auto piece = std::make_unique<MTriangle>(0.0, 0.0, base, height, base, 0.0, CString());
    addPieceFill(*piece, fill);
    return piece;
}

void MPolygonsGenerator::placePiece(MPolygon& piece, double x, double y)
{
    double left = 0, bottom = 0, right = 0, top = 0;
    vertexBox(piece, left, bottom, right, top);
    piece.translate(x - left, y - bottom);
}

double MPolygonsGenerator::scaleFigure(MShape& figure)
{
    const int width = figure.size().cx;
    if (width <= 0)
        return 0;
    const double factor = 2800.0 / width;
    figure.scale(factor);
    return factor;
}

void MPolygonsGenerator::flipLeftRight(MPolygon& piece)
{
    double left = 0, bottom = 0, right = 0, top = 0;
    vertexBox(piece, left, bottom, right, top);
    const double middle = (left + right) / 2;
    piece.reflect(MSimpleLineSegment(MPoint(middle, bottom), MPoint(middle, top), CString()));
}

void MPolygonsGenerator::flipTopBottom(MPolygon& piece)
{
    double left = 0, bottom = 0, right = 0, top = 0;
    vertexBox(piece, left, bottom, right, top);
    const double middle = (bottom + top) / 2;
    piece.reflect(MSimpleLineSegment(MPoint(left, middle), MPoint(right, middle), CString()));
}

MMathList MPolygonsGenerator::areaAnswerList(double value) const
{
    return MMathList(MMathObject(formatString("%s %s²", formatNumberGrouped(value).data(), m_unit.data())));
}

bool MPolygonsGenerator::drawUntil(const std::function<bool()>& drawAccepted)
{
    for (int draw = 0; draw < kMaxDimensionDraws; ++draw) {
        if (drawAccepted())
            return true;
    }
    return false;
}

MPolygon& MPolygonsGenerator::addPiece(MShape& figure, std::unique_ptr<MPolygon> piece)
{
    MPolygon& placed = *piece;
    figure.addElement(piece.release());
    return placed;
}

// --- drawing conventions

MLabel* MPolygonsGenerator::addSideValue(MPolygon& piece, int side, double value, bool outside, bool red)
{
    MLineSegment* s = piece.side(side);
    if (!s)
        return nullptr;
    MLabel label = makeValueLabel(value, m_unit, 9, 0);
    if (red)
        label.setTextColor(kPolygonsRed);
    // The sides run clockwise, so the left of a side is the outside of its piece.
    return s->addSideLabel(label, outside ? 1 : 0, 0.5, 0, 40, CString(), 0);
}

void MPolygonsGenerator::markCorners(MPolygon& piece, std::initializer_list<int> vertices)
{
    if (fields.indicateRightAngles == 0)
        return;
    for (int v : vertices)
        piece.addRightAngleBracket(v, 1, kPolygonsRed);
}

void MPolygonsGenerator::markRightAngles(MPolygon& piece)
{
    if (fields.indicateRightAngles != 0)
        piece.addRightAngleBrackets(1, kPolygonsRed, 1e-11);
}

void MPolygonsGenerator::dashSide(MPolygon& piece, int side)
{
    if (MLineSegment* s = piece.side(side)) {
        s->style.setLineStyle(1).setColor(kPolygonsRed, 255);
        s->propagateStyle();
    }
}

void MPolygonsGenerator::dashOrHideSide(MPolygon& piece, int side)
{
    if (fields.indicateRightAngles != 0)
        dashSide(piece, side);
    else
        hideSide(piece, side);
}

void MPolygonsGenerator::hideSide(MPolygon& piece, int side)
{
    if (MLineSegment* s = piece.side(side))
        s->deleteAllElements();
}

void MPolygonsGenerator::shortenSideStart(MPolygon& piece, int side, double twips)
{
    if (MLineSegment* s = piece.side(side))
        s->extendStart(-twips);
}

void MPolygonsGenerator::shortenSideEnd(MPolygon& piece, int side, double twips)
{
    if (MLineSegment* s = piece.side(side))
        s->extendEnd(-twips);
}

void MPolygonsGenerator::moveToTop(MShape& figure, MShape& holder, MGeometryElement* element)
{
    if (MGeometryElement* taken = holder.removeElement(element))
        figure.addElement(taken);
}

bool MPolygonsGenerator::inkClearOfLines(const MShape& figure, const MLabel& label)
{
    // Ink that comes within half a point of a line reads as touching it.
    constexpr int kInkClearance = 10;
    MIntRect box;
    return !MLabelClearance::inkBox(label, box) || !MLabelClearance(figure).boxMeetsInk(box, kInkClearance);
}

// --- the question

std::unique_ptr<MShape> MPolygonsGenerator::buildFigure(int kind)
{
    switch (kind) {
    case 0: return compositeKind0();
    case 1: return compositeKind1();
    case 2: return compositeKind2();
    case 3: return compositeKind3();
    case 4: return compositeKind4();
    case 5: return compositeKind5();
    case 6: return compositeKind6();
    case 7: return compositeKind7();
    case 8: return compositeKind8();
    case 9: return shadedKind9();
    case 10: return shadedKind10();
    case 11: return shadedKind11();
    case 12: return shadedKind12();
    case 13: return shadedKind13();
    case 14: return shadedKind14();
    case 15: return shadedKind15();
    case 16: return shadedKind16();
    case 17: return shadedKind17();
    default: return nullptr;
    }
}

bool MPolygonsGenerator::fillQuestion()
{
    m_unit = randomLengthUnit();
    m_largest = largestNumber(fields.sizeIndex);
    dims = {};
    const auto [low, high] = kindRange(fields);
    const int kind = randomInt(low, high);
    // Labels whose boxes come within a point of each other read as one ("12 m4 m"), so a
    // small margin counts as meeting. Two kinds place their labels where the boxes may touch
    // by design; there labels meet only where their boxes overlap by more than that margin,
    // but a label still keeps clear of every line drawn, as in the other kinds.
    const bool boxesMayTouch = kind == 7 || kind == 11;
    const auto labelsCollide = [boxesMayTouch](const MShape& shape) {
        constexpr int kLabelMargin = 10;
        if (!boxesMayTouch)
            return shape.labelsCollide(kLabelMargin, 0);
        if (shape.labelsOverlap(-kLabelMargin, 0))
            return true;
        const QList<MLabel*> labels = shape.labelList();
        return std::any_of(labels.cbegin(), labels.cend(),
            [&shape](const MLabel* label) { return !inkClearOfLines(shape, *label); });
    };

    std::unique_ptr<MShape> figure;
    for (int attempt = 0; attempt < kMaxFigureAttempts && !figure; ++attempt) {
        m_area = 0;
        m_wrong = {};
        figure = buildFigure(kind);
        if (!figure)
            return false;
        const MIntSize size = figure->size();
        if (size.cy > 1.3 * size.cx || labelsCollide(*figure))
            figure.reset();
    }
    if (!figure)
        return false;

    bool clear = false;
    for (int turn = 0; turn < kMaxFigureTurns && !clear; ++turn) {
        static constexpr double kTurns[] = { 0, 90, -90, 180 };
        if (const double degrees = kTurns[randomInt(0, 3)]; degrees != 0)
            figure->rotate(MPoint(0, 0), degrees);
        clear = !labelsCollide(*figure);
    }
    if (!clear)
        return false;

    m_questionContent = MMathList();
    m_questionContent.appendShape(figure.release());
    m_signatureInts = { kind, roundToInt(10 * dims.h1), roundToInt(10 * dims.w1), roundToInt(10 * dims.h2),
        roundToInt(10 * dims.w2), roundToInt(10 * dims.w3) + roundToInt(10 * dims.h3) };

    // A slip the figure suggests is offered when it reads like the area does, whole or not;
    // the others come from makeWrongAnswer in the area's form.
    const bool wholeArea = isNearlyInteger(m_area, 400);
    for (double& w : m_wrong) {
        if (fields.integersOnly != 0)
            w = roundToInt(w);
        if (w > 0.5 && isNearlyInteger(w, 400) == wholeArea)
            addCandidate(areaAnswerList(w));
    }
    m_answerContent = areaAnswerList(m_area);
    return true;
}

void MPolygonsGenerator::buildQuestion(bool answerOnly)
{
    if (!fillQuestion()) {
        requestRestart();
        return;
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MPolygonsGenerator::makeWrongAnswer()
{
    // The area or a wrong-answer value the figure suggests; a kind sets at least the area.
    double value = 0;
    for (int draw = 0; draw < 100 && value < 0.5; ++draw) {
        const int pick = randomInt(0, 3);
        value = pick == 0 ? m_area : m_wrong[static_cast<size_t>(pick - 1)];
    }
    if (value < 0.5)
        value = m_area;
    MExpression guess(value);
    guess.perturbByPercent(10, 5, 40, true);
    if (!guess.evaluate(value, 0, 0))
        value = m_area;
    value = roundToFraction(value, 10);
    if (value < 0.5)
        value = 1;
    // In the area's form: a whole area among decimals, or the one decimal among whole numbers,
    // would give the answer away. With whole sides an area that is not whole is a half (a
    // triangle's), and so are its wrong values.
    const bool wholeArea = isNearlyInteger(m_area, 400);
    if (wholeArea)
        value = std::max(1, roundToInt(value));
    else if (fields.integersOnly != 0)
        value = std::floor(value) + 0.5;
    else if (isNearlyInteger(value, 400))
        value += 0.5;
    return areaAnswerList(value);
}

void MPolygonsGenerator::setDirections()
{
    const bool shaded = fields.find == 1;
    setDescription(shaded ? "Finding Areas of Shaded Regions" : "Finding Areas of Polygons");
    CString text(shaded ? "Find the area of each shaded region." : "Find the area of each polygon.");
    if (fields.indicateRightAngles == 0)
        text += CString("  Assume angles that look like right angles are right angles.");
    setGeneratedDirections(text);
}
