#include "generators/number-lines/MPlottingPointsOnPlaneGenerator.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MVerticalList.h"
#include "kit/values/DrawLimit.h"
#include "kit/values/QuestionValues.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QStringList>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

ZV_IMPLEMENT_SERIAL(MPlottingPointsOnPlaneGenerator, "CObject", 1)

namespace {

constexpr int kPlotBlue = 0xFF0000;
constexpr int kPlotRed = 0x0000FF;
constexpr int kPlotBlack = 0;
// Each attempt builds whole planes, so the letters get fewer tries than a plain draw.
constexpr int kMaxPlaneAttempts = 100;

// The answer key shows the plane smaller than the question's blank one.
double answerPlaneFactor(int rangeOfPoints) { return rangeOfPoints == 2 ? 0.7 : 0.65; }

MOrderedPair wholePair(int x, int y) { return MOrderedPair(MExpression(x), MExpression(y)); }

// The whole coordinates of a pair; false when either has no value or is not whole.
bool wholeCoordinates(const MOrderedPair& p, int& x, int& y)
{
    double vx = 0, vy = 0;
    if (!p.x.evaluate(vx, 0, 0) || !p.y.evaluate(vy, 0, 0))
        return false;
    if (std::abs(vx - std::round(vx)) > 1e-9 || std::abs(vy - std::round(vy)) > 1e-9 || std::abs(vx) > 1e6
        || std::abs(vy) > 1e6)
        return false;
    x = static_cast<int>(std::lround(vx));
    y = static_cast<int>(std::lround(vy));
    return true;
}

// Columns of lines side by side, as vertical-list items with the gap text between them;
// empty columns are left out.
MMathList joinColumns(std::vector<std::unique_ptr<MVerticalList>>& columns, const char* gap)
{
    MMathList out;
    for (auto& column : columns) {
        if (column->lineCount() == 0)
            continue;
        if (!out.isEmpty())
            out.append(MMathObject(gap));
        out.appendOwned(new MMathObject(column.release()));
    }
    return out;
}

std::vector<std::unique_ptr<MVerticalList>> emptyColumns(int count)
{
    std::vector<std::unique_ptr<MVerticalList>> columns;
    for (int i = 0; i < count; ++i)
        columns.push_back(std::make_unique<MVerticalList>());
    return columns;
}

} // namespace

MPlottingPointsOnPlaneGenerator::MPlottingPointsOnPlaneGenerator()
    : MTopicGenerator(kPlottingPointsOnPlaneTable, kKindCode, WrongAnswersFromBuilder)
{
}

MPlottingPointsOnPlaneGenerator::~MPlottingPointsOnPlaneGenerator() = default;

int MPlottingPointsOnPlaneGenerator::rangeFor(int rangeOfPoints)
{
    switch (rangeOfPoints) {
    case 1:
        return 10;
    case 2:
        return 20;
    default:
        return 5;
    }
}

double MPlottingPointsOnPlaneGenerator::unitSizeFor(int rangeOfPoints, bool firstQuadrantOnly)
{
    double size = 489.6;
    if (rangeOfPoints == 0)
        size = 633.6;
    else if (rangeOfPoints == 1)
        size = 432;
    return firstQuadrantOnly ? size / 2 : size;
}

int MPlottingPointsOnPlaneGenerator::pointCountFor(int numberOfPoints)
{
    switch (numberOfPoints) {
    case 0:
        return 1;
    case 1:
        return 3;
    case 2:
        return 5;
    default:
        return kMaxPoints;
    }
}

std::unique_ptr<MGeometryGraph> MPlottingPointsOnPlaneGenerator::makePlane(double side) const
{
    const int low = fields.firstQuadrantOnly ? 0 : -range;
    return std::make_unique<MGeometryGraph>(low, range, low, range, side, side, 1, 1, 1, 1, CString(), 1, 1, 1);
}

void MPlottingPointsOnPlaneGenerator::refreshBlankPlanes()
{
    const BlankPlaneKey key { range, unitSize, fields.firstQuadrantOnly != 0, answerPlaneFactor(fields.rangeOfPoints),
        theGlobalObject.preferences.LineThickness.load(),
        theGlobalObject.unicodeSymbolOutput.load(std::memory_order_relaxed) };
    if (blankWorkPlane && key == blankKey)
        return;
    blankWorkPlane = makePlane(range * unitSize);
    blankAnswerPlane = makeAnswerPlane();
    blankWorkLabelsOverlap = blankWorkPlane->labelsOverlap(0, 0);
    const auto labelBounds = [](const MShape& plane) {
        std::vector<MIntRect> bounds;
        for (const MLabel* label : plane.labelList())
            appendBounds(*label, bounds);
        return bounds;
    };
    blankWorkLabelBounds = labelBounds(*blankWorkPlane);
    blankAnswerLabelBounds = labelBounds(*blankAnswerPlane);
    blankKey = key;
}

bool MPlottingPointsOnPlaneGenerator::choosePoints()
{
    const int low = fields.firstQuadrantOnly ? 0 : -range;
    const bool quadrantQuestion = fields.complexity >= 2;
    for (int i = 0; i < pointCount; ++i) {
        bool found = false;
        for (int draw = 0; draw < kMaxKitDraws && !found; ++draw) {
            const int y = randomInt(low, range);
            const int x = randomInt(low, range);
            points[i] = wholePair(x, y);
            found = !(quadrantQuestion && x == 0 && y == 0);
            for (int j = 0; j < i && found; ++j)
                found = !(points[j] == points[i]);
        }
        if (!found)
            return false;
    }
    return true;
}

void MPlottingPointsOnPlaneGenerator::plotPoints(
    MGeometryGraph& plane, const MOrderedPair* pairs, int color, const std::vector<MIntRect>* labelBounds) const
{
    const bool lettered = fields.complexity == 1 || pointCount >= 2;
    // A letter keeps clear of the plane's numbers, of every dot and of the letters placed
    // before it: all dots go on first, so that no letter is put over a later one.
    std::vector<MIntRect> taken;
    if (lettered && labelBounds) {
        taken = *labelBounds;
    } else if (lettered) {
        for (const MLabel* number : plane.labelList())
            appendBounds(*number, taken);
    }
    struct Plotted
    {
        MPointElement* dot; // owned by the plane
        int index;
        size_t box; // where the dot's box is among the taken ones
    };
    std::vector<Plotted> dots;
    for (int i = 0; i < pointCount; ++i) {
        MPointElement* dot = plane.plotOrderedPair(pairs[i], 0);
        if (!dot)
            continue;
        dot->style.setColor(color, 255);
        dot->style.setWidth(90);
        dots.push_back({ dot, i, taken.size() });
        if (lettered)
            appendBounds(*dot, taken);
    }
    if (!lettered)
        return;
    // The axes run through the dots on them: a letter beside such a dot must not stand on
    // its axis, where the line strikes it through.
    const MPoint origin = plane.toFigure(MPoint(0, 0));
    const int ox = roundToInt(origin.x), oy = roundToInt(origin.y);
    constexpr int kFar = 1 << 28;
    const std::vector<MIntRect> axes = { MIntRect(-kFar, oy + kAxisHalfWidth, kFar, oy - kAxisHalfWidth),
        MIntRect(ox - kAxisHalfWidth, kFar, ox + kAxisHalfWidth, -kFar) };
    for (const Plotted& plotted : dots) {
        if (plotted.index >= pointNames.GetLength())
            continue;
        int x = 0, y = 0;
        wholeCoordinates(pairs[plotted.index], x, y);
        const char letter = pointNames.GetAt(plotted.index);
        auto* label = new MLabel(makeItalicLabel(letter, 10, color));
        label->setName(formatString("Point Label %c", letter));
        // A letter stands a fixed step from its own dot, nearer than the clearance it keeps
        // from everything else: its own dot would take every side.
        std::vector<MIntRect> others = taken;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(plotted.box));
        placeLetter(*label, plotted.dot->position, MVector(x >= 0 ? 1 : -1, y >= 0 ? 1 : -1), others, axes);
        appendBounds(*label, taken);
        plane.addElement(label);
    }
}

void MPlottingPointsOnPlaneGenerator::placeLetter(
    MLabel& label, const MPoint& dot, const MVector& away, const std::vector<MIntRect>& taken,
    const std::vector<MIntRect>& lines)
{
    // Diagonally outside the dot, away from both axes, so no grid line number hides it; where
    // that side is taken, the other diagonals, then straight beside the dot.
    const MVector sides[] = { away, MVector(away.x, -away.y), MVector(-away.x, away.y), MVector(-away.x, -away.y),
        MVector(away.x, 0), MVector(0, away.y), MVector(-away.x, 0), MVector(0, -away.y) };
    for (const MVector& side : sides) {
        label.position = dot + side.unit() * kLetterDistance;
        label.setDirection(side);
        std::vector<MIntRect> own;
        appendBounds(label, own);
        const bool free = std::none_of(taken.begin(), taken.end(), [&own](const MIntRect& box) {
            return !own.empty() && MGeometryElement::boundsMeet(own.front(), box, kLetterClearance);
        }) && std::none_of(lines.begin(), lines.end(), [&own](const MIntRect& line) {
            return !own.empty() && MGeometryElement::boundsMeet(own.front(), line, 0);
        });
        if (free)
            return;
    }
    // Every side is taken: the first, which the question's checks then refuse.
    label.position = dot + away.unit() * kLetterDistance;
    label.setDirection(away);
}

bool MPlottingPointsOnPlaneGenerator::lettersApart(const MShape* plane)
{
    if (!plane)
        return true;
    if (plane->labelsOverlap(0, 0))
        return false;
    // A letter with no free side falls back to one: over another point's dot it names the
    // wrong point.
    std::vector<MIntRect> dots;
    for (ListPosition pos = plane->elements.GetHeadPosition(); pos;) {
        const auto* e = static_cast<const MGeometryElement*>(plane->elements.GetNext(pos));
        if (dynamic_cast<const MPointElement*>(e))
            appendBounds(*e, dots);
    }
    std::vector<MIntRect> letters;
    for (const MLabel* label : plane->labelList()) {
        if (!label->name.StartsWith("Point Label"))
            continue;
        std::vector<MIntRect> own;
        appendBounds(*label, own);
        if (own.empty())
            continue;
        for (const MIntRect& dot : dots)
            if (MGeometryElement::boundsMeet(own.front(), dot, 0))
                return false;
        // Two letters whose boxes keep apart may still meet by the ink that leans out of them.
        for (const MIntRect& letter : letters)
            if (MGeometryElement::boundsMeet(own.front(), letter, 0))
                return false;
        letters.push_back(own.front());
    }
    return wordsClearOfDots(*plane, *plane);
}

bool MPlottingPointsOnPlaneGenerator::wordsClearOfDots(const MShape& drawing, const MShape& plane)
{
    // Mapping a point changes nothing of the plane; the plane's mappings are not const only.
    auto* graph = const_cast<MGeometryGraph*>(dynamic_cast<const MGeometryGraph*>(&plane));
    const MPoint origin = graph ? graph->toFigure(MPoint(0, 0)) : MPoint(0, 0);
    struct Dot
    {
        MIntRect box;
        MPoint centre;
    };
    std::vector<Dot> dots;
    for (ListPosition pos = drawing.elements.GetHeadPosition(); pos;) {
        const auto* e = static_cast<const MGeometryElement*>(drawing.elements.GetNext(pos));
        int left = 0, right = 0, bottom = 0, top = 0;
        if (const auto* dot = dynamic_cast<const MPointElement*>(e))
            if (dot->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
                dots.push_back({ MIntRect(left, top, right, bottom), dot->position });
    }
    if (dots.empty())
        return true;
    for (const MLabel* word : plane.labelList()) {
        MIntRect ink;
        if (word->name.StartsWith("Point Label") || !MLabelClearance::inkBox(*word, ink))
            continue;
        for (const Dot& dot : dots) {
            // A point on an axis stands at its own coordinate's number, which the axis writes
            // beside it across the line: that number names the point's place, as on any plane.
            const bool onX = std::abs(dot.centre.y - origin.y) < 1;
            const bool onY = std::abs(dot.centre.x - origin.x) < 1;
            const bool ownNumber = MShape::isPlaneTickNumber(*word)
                && ((onX && ink.left <= dot.centre.x && dot.centre.x <= ink.right)
                    || (onY && ink.bottom <= dot.centre.y && dot.centre.y <= ink.top));
            if (!ownNumber && MGeometryElement::boundsMeet(ink, dot.box, MShape::kLeastLabelClearance))
                return false;
        }
    }
    return true;
}

bool MPlottingPointsOnPlaneGenerator::lettersClearOf(const MShape& overlay, const MShape& plane)
{
    std::vector<MIntRect> words;
    for (const MLabel* label : plane.labelList())
        appendBounds(*label, words);
    for (const MLabel* letter : overlay.labelList()) {
        std::vector<MIntRect> own;
        appendBounds(*letter, own);
        for (const MIntRect& word : words)
            if (!own.empty() && MGeometryElement::boundsMeet(own.front(), word, 0))
                return false;
    }
    return wordsClearOfDots(overlay, plane);
}

void MPlottingPointsOnPlaneGenerator::appendBounds(const MGeometryElement& element, std::vector<MIntRect>& boxes)
{
    // The ink as well as the layout box: an italic letter's ink leans out past its box on the
    // right, where it would touch a dot or a letter that its box keeps clear of.
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!element.getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        return;
    int inkLeft = left, inkRight = right, inkBottom = bottom, inkTop = top;
    element.getBounds(MIntPoint(0, 0), inkLeft, inkRight, inkBottom, inkTop, 1);
    boxes.emplace_back(std::min({ left, right, inkLeft, inkRight }), std::max({ top, bottom, inkTop, inkBottom }),
        std::max({ left, right, inkLeft, inkRight }), std::min({ top, bottom, inkTop, inkBottom }));
}

MMathList MPlottingPointsOnPlaneGenerator::coordinateList(const MOrderedPair* pairs, bool questionSide) const
{
    int columnCount = 3;
    if (questionSide && fields.complexity != 3 && range == 20)
        columnCount = fields.firstQuadrantOnly ? 4 : 5;
    const bool lettered = fields.complexity == 1 || pointCount >= 2;
    auto columns = emptyColumns(columnCount);
    for (int i = 0; i < pointCount; ++i) {
        MMathList line;
        if (lettered && i < pointNames.GetLength())
            line.append(MMathObject(MExpression(CString(pointNames.GetAt(i)))));
        line.append(MMathObject(pairs[i]));
        columns[static_cast<size_t>(i % columnCount)]->addLine(line);
    }
    return joinColumns(columns, "     ");
}

MMathList MPlottingPointsOnPlaneGenerator::quadrantAnswers(const MOrderedPair* pairs) const
{
    if (pointCount == 1)
        return MMathList(MMathObject(pairs[0].locationName()));
    auto columns = emptyColumns(3);
    for (int i = 0; i < pointCount; ++i) {
        MMathList line;
        if (i < pointNames.GetLength())
            line.append(MMathObject(MExpression(CString(pointNames.GetAt(i)))));
        line.append(MMathObject(": "));
        line.append(MMathObject(pairs[i].locationName()));
        columns[static_cast<size_t>(i % 3)]->addLine(line);
    }
    return joinColumns(columns, "   ");
}

MMathList MPlottingPointsOnPlaneGenerator::makeQuestionList() const
{
    if (fields.complexity == 0 || fields.complexity == 3)
        return coordinateList(points.data(), true);
    // The question's plane is the blank one the student would plot on, with the points.
    std::unique_ptr<MGeometryGraph> plane
        = blankWorkPlane ? std::make_unique<MGeometryGraph>(*blankWorkPlane) : makePlane(range * unitSize);
    plotPoints(*plane, points.data(), kPlotBlue, blankWorkPlane ? &blankWorkLabelBounds : nullptr);
    MMathList list;
    list.appendShape(plane.release());
    return list;
}

MMathList MPlottingPointsOnPlaneGenerator::makeAnswerList(const MOrderedPair* pairs) const
{
    if (fields.complexity == 1)
        return coordinateList(pairs, false);
    if (fields.complexity != 0)
        return quadrantAnswers(pairs);
    // The choices draw on copies of the blank plane: copying it costs less than laying out
    // its grid again.
    std::unique_ptr<MGeometryGraph> plane
        = blankAnswerPlane ? std::make_unique<MGeometryGraph>(*blankAnswerPlane) : makeAnswerPlane();
    plotPoints(*plane, pairs, kPlotBlack, blankAnswerPlane ? &blankAnswerLabelBounds : nullptr);
    MMathList list;
    list.appendShape(plane.release());
    return list;
}

std::unique_ptr<MGeometryGraph> MPlottingPointsOnPlaneGenerator::makeAnswerPlane() const
{
    return makePlane(range * unitSize * answerPlaneFactor(fields.rangeOfPoints));
}

bool MPlottingPointsOnPlaneGenerator::wrongPoint(const MOrderedPair& p, MOrderedPair& out) const
{
    int x = 0, y = 0;
    if (!wholeCoordinates(p, x, y))
        return false;
    const auto within = [](const MOrderedPair& c, int low, int high, int& cx, int& cy) {
        return wholeCoordinates(c, cx, cy) && cx >= low && cx <= high && cy >= low && cy <= high;
    };
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        int cx = x, cy = y;
        if (fields.firstQuadrantOnly) {
            bool inside = false;
            for (int near = 0; near < kMaxKitDraws && !inside; ++near) {
                MOrderedPair moved;
                p.randomNearby(moved, 2, MExpression(1));
                if (randomChance(30))
                    std::swap(moved.x, moved.y);
                inside = within(moved, 0, range, cx, cy);
            }
            if (!inside)
                return false;
        } else if (randomChance(80)) {
            bool maySwap = true;
            if (randomChance(25)) {
                cx = -x, cy = -y;
            } else if (randomChance(33)) {
                cx = -x;
            } else if (randomChance(50)) {
                cy = -y;
            } else {
                std::swap(cx, cy);
                maySwap = false;
            }
            if (maySwap && randomChance(50))
                std::swap(cx, cy);
        } else {
            bool inside = false;
            for (int near = 0; near < kMaxKitDraws && !inside; ++near) {
                MOrderedPair variant(p);
                variant.randomVariant(1);
                inside = within(variant, -range, range, cx, cy);
            }
            if (!inside)
                return false;
        }
        // Written as plain whole numbers, as the question writes its own points.
        if (cx != x || cy != y) {
            out = wholePair(cx, cy);
            return true;
        }
    }
    return false;
}

void MPlottingPointsOnPlaneGenerator::buildQuestion(bool answerOnly)
{
    const PlottingPointsOnPlaneFields& f = fields;
    range = rangeFor(f.rangeOfPoints);
    points.fill(MOrderedPair());
    pointCount = pointCountFor(f.numberOfPoints);
    pointNames = randomVertexLetters(pointCount, "OXY");
    sharedWrongs.clear();
    sharedWrongsGiven = 0;
    unitSize = unitSizeFor(f.rangeOfPoints, f.firstQuadrantOnly != 0);
    if (pointNames.GetLength() != pointCount) {
        requestRestart();
        return;
    }

    // The plane the student plots on does not depend on the points: made and checked once
    // for the settings.
    refreshBlankPlanes();
    std::unique_ptr<MGeometryGraph> workShape;
    if (f.complexity == 0) {
        if (blankWorkLabelsOverlap) {
            requestRestart();
            return;
        }
        workShape = std::make_unique<MGeometryGraph>(*blankWorkPlane);
    }
    std::unique_ptr<MGeometryGraph> answerShape;
    MMathList question;
    MMathList answer;
    bool clear = false;
    for (int attempt = 0; attempt < kMaxPlaneAttempts && !clear; ++attempt) {
        answerShape.reset();
        if (!choosePoints()) {
            requestRestart();
            return;
        }
        if (workShape) {
            answerShape = std::make_unique<MGeometryGraph>(*workShape);
            const int blankElements = answerShape->elements.GetCount();
            plotPoints(*answerShape, points.data(), kPlotRed, &blankWorkLabelBounds);
            // Only the dots and their letters stay, drawn over the blank plane. The copies
            // of the blank plane's elements are the first ones, so they go without
            // comparing every element with every other.
            for (int i = 0; i < blankElements; ++i)
                delete answerShape->takeElementAt(0);
        }
        // The plane a question shows its points on must keep its letters apart just as
        // the plane the student plots on does.
        question = makeQuestionList();
        answer = makeAnswerList(points.data());
        clear = lettersApart(answerShape.get()) && (!answerShape || lettersClearOf(*answerShape, *workShape))
            && lettersApart(question.singleShape())
            && lettersApart(answer.singleShape());
    }
    if (!clear) {
        requestRestart();
        return;
    }

    m_questionContent = question;
    m_answerContent = answer;
    if (workShape)
        m_current->setWorkShape(workShape.release());
    if (answerShape)
        m_current->setAnswerShape(answerShape.release());

    std::array<quint32, kMaxPoints> h {};
    for (int i = 0; i < kMaxPoints; ++i)
        h[static_cast<size_t>(i)] = points[static_cast<size_t>(i)].hash();
    m_signatureInts[0] = f.complexity * 100 + pointCount;
    for (int k = 1; k < 6; ++k)
        m_signatureInts[static_cast<size_t>(k)] = static_cast<qint32>(10u * h[2 * k - 2] + h[2 * k - 1]);

    if (!answerOnly)
        setStandardSpaceAfter();
}

void MPlottingPointsOnPlaneGenerator::setDirections()
{
    switch (fields.complexity) {
    case 0:
        setGeneratedDirections("Plot each point.");
        setDescription("Plotting Points");
        break;
    case 1:
        setGeneratedDirections("State the coordinates of each point.");
        setDescription("Writing the Coordinates of Points");
        break;
    default:
        setGeneratedDirections("State the quadrant or axis that each point lies in.");
        setDescription("Quadrants of Points");
        break;
    }
}

bool MPlottingPointsOnPlaneGenerator::makeSharedWrongAnswers()
{
    const bool quadrants = fields.complexity >= 2;
    const QString key = m_answerContent.toDescriptionText().ToQString();
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        std::array<MOrderedPair, kMaxPoints> moved = points;
        bool drawn = true;
        for (int i = 0; i < pointCount && drawn; ++i) {
            const size_t at = static_cast<size_t>(i);
            drawn = wrongPoint(points[at], moved[at]);
            // A point moved within its quadrant names it as the key does.
            if (drawn && quadrants && moved[at].locationName() == points[at].locationName()) {
                drawn = false;
                for (int near = 0; near < kMaxKitDraws && !drawn; ++near)
                    drawn = wrongPoint(points[at], moved[at]) && moved[at].locationName() != points[at].locationName();
            }
        }
        if (!drawn)
            return false;
        std::vector<MMathList> made;
        QStringList texts { key };
        for (int k = 0; k < kSharedWrongAnswers; ++k) {
            std::array<MOrderedPair, kMaxPoints> wrong = points;
            for (int i = 0; i < pointCount; ++i) {
                if (k == kSharedWrongAnswers - 1 || i % (kSharedWrongAnswers - 1) != k)
                    wrong[static_cast<size_t>(i)] = moved[static_cast<size_t>(i)];
            }
            if (MOrderedPair::hasDuplicates(wrong.data(), pointCount))
                break;
            MMathList list = makeAnswerList(wrong.data());
            // Points of different places may name the same quadrants.
            const QString text = quadrants ? list.toDescriptionText().ToQString() : QString();
            if ((quadrants && texts.contains(text)) || !lettersApart(list.singleShape()))
                break;
            texts << text;
            made.push_back(std::move(list));
        }
        if (made.size() == static_cast<size_t>(kSharedWrongAnswers)) {
            sharedWrongs = std::move(made);
            return true;
        }
    }
    return false;
}

MMathList MPlottingPointsOnPlaneGenerator::makeWrongAnswer()
{
    if (pointCount > 1 && sharedWrongsGiven == 0 && sharedWrongs.empty() && !makeSharedWrongAnswers()) {
        requestRestart();
        return {};
    }
    if (sharedWrongsGiven < sharedWrongs.size())
        return sharedWrongs[sharedWrongsGiven++];
    std::array<MOrderedPair, kMaxPoints> wrong;
    for (int attempt = 0; attempt < kMaxKitDraws; ++attempt) {
        wrong = points;
        bool replaced = false;
        for (int i = 0; i < pointCount; ++i) {
            if (pointCount == 1 || randomChance(10)) {
                if (!wrongPoint(points[static_cast<size_t>(i)], wrong[static_cast<size_t>(i)])) {
                    requestRestart();
                    return {};
                }
                replaced = true;
            }
        }
        if (!replaced || MOrderedPair::hasDuplicates(wrong.data(), pointCount))
            continue;
        MMathList made = makeAnswerList(wrong.data());
        if (lettersApart(made.singleShape()))
            return made;
    }
    requestRestart();
    return {};
}
