#include "graphs/MGeometryGraph.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/util/TextUtils.h"
#include "figures/DrawnLabelNames.h"
#include "figures/ElementCopyHook.h"
#include "figures/MElementStyle.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "graphs/PlaneDescription.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MOrderedPair.h"
#include "math/numbers/MTerm.h"
#include "core/model/ArchiveChecks.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtCore/QHashFunctions>
#include <QtCore/QList>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <unordered_map>

ZV_IMPLEMENT_SERIAL(MGeometryGraph, "MShape", 1)

namespace {

// Planes inside figures (ratio graphs, answer planes) are copied whenever a choice or a
// question is: by the copy constructor, with the description as it was.
MGeometryElement* copyGeometryGraph(const MGeometryElement& e)
{
    auto* copy = new MGeometryGraph(static_cast<const MGeometryGraph&>(e));
    copy->descriptionText = e.descriptionText;
    return copy;
}
[[maybe_unused]] const bool geometryGraphCopyRegistered
    = (registerElementCopy(&MGeometryGraph::classMGeometryGraph, &copyGeometryGraph), true);

constexpr qint32 kGeometryGraphSchema = 2;
// The shown items are this, then the items joined by "; ".
const char* const kShownItemsHead = "Showing ";
// Tick numbers stand this far off their axis (twips): beside it, never on it, at any zoom.
constexpr double kTickLabelGap = 30;
// A row of numbers that fits the first cell beside its axis stands there by its digits' ink:
// this far (twips) from the axis, with at least the second gap of paper to the next grid line,
// wider than a number's cleared margin, so that the grid line beside the row stays whole.
constexpr double kTickInkGap = 40;
constexpr double kTickInkLineGap = 30;
// An axis title keeps this much paper (twips) between its ink and any tick number: a word
// space of the numbers' size, so that the last number never reads as part of the title.
constexpr double kTitleClearance = 80;

// The axis titles anywhere in the shape, outer before inner, in list order. Every added
// element looks for them, so the walk reads a name before it asks an element's type.
void collectAxisTitles(const MShape& shape, QList<MLabel*>& titles)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        if (e->name.EndsWith("-Axis Label")) {
            if (auto* label = dynamic_cast<MLabel*>(e))
                titles.append(label);
        }
        if (const MShape* sub = e->asShape())
            collectAxisTitles(*sub, titles);
    }
}

// The words of an axis title as drawn and read: blanks a caller put around them (to push a
// centred title off the axis's end) would be measured differently at each resolution and
// only move the words, and a reader has nothing to say for them.
CString titleWords(CString title)
{
    title.Trim(' ');
    return title;
}

// The laid-out words of an axis title, to be copied at once: the next call may move them. A
// set's planes repeat their titles, and laying the words out is most of what placing a title
// costs: each thread keeps every title it has measured, and a copy of the list carries its
// measured box along. The box follows from the words, their fixed font and the drawing
// settings, which are all in the key, so a kept title measures exactly as a fresh one would.
// The store is emptied when it grows large.
const MMathList& axisTitleContent(const CString& text)
{
    constexpr int kMaxKeptTitles = 256;
    thread_local QHash<QByteArray, MMathList> kept;
    const CString words = titleWords(text);
    struct Settings
    {
        int unicode;
        int greatInt;
        int vector;
        double thickness;
    } settings;
    // The key is the struct's bytes: its padding is cleared too.
    std::memset(&settings, 0, sizeof settings);
    settings.unicode = int(theGlobalObject.unicodeSymbolOutput.load());
    settings.greatInt = theGlobalObject.preferences.GreatIntStyle.load();
    settings.vector = theGlobalObject.preferences.VectorStyle.load();
    settings.thickness = theGlobalObject.preferences.LineThickness.load();
    QByteArray key;
    key.reserve(qsizetype(sizeof settings) + words.GetLength());
    key.append(reinterpret_cast<const char*>(&settings), qsizetype(sizeof settings));
    key.append(words.data(), words.GetLength());
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    if (kept.size() >= kMaxKeptTitles)
        kept.clear();
    MMathList content;
    content.appendOwned(new MMathObject(MFancyText(words, 2, 8, CString("Times New Roman"), 0)));
    content.measure();
    return *kept.insert(key, std::move(content));
}

// An axis title's ink keeps this far (twips) from the lines of its own axis: past half the
// axis's width, with paper between. The title's first place is measured by its layout box,
// and an italic letter's ink may rise out of that box, under the barbs of the arrowhead.
constexpr int kTitleAxisClearance = 20;
// Each step a title takes out from its axis, and the most steps taken.
constexpr double kTitleAxisStep = 10;
constexpr int kTitleAxisSteps = 30;

// Neighbouring grid lines and tick labels stand more than this far apart (twips).
constexpr double kMinTickSpacingTwips = 170;

int grey(double level)
{
    const int g = roundToInt(level);
    return g | (g << 8) | (g << 16);
}

MElementStyle solidStyle(int packedColor, int width)
{
    MElementStyle style;
    style.setColor(packedColor, 255).setWidth(width).setLineStyle(0);
    return style;
}

MExpression piTerm()
{
    return MExpression(MTerm(static_cast<unsigned char>(1), 1, 1));
}

MExpression fraction(int numerator, int denominator)
{
    MExpression out;
    MExpression::makeQuotient(MExpression(numerator), out, MExpression(denominator));
    return out;
}

// The label content of a tick value: expanded with its coefficient in front (unless raw),
// decimal unless the axis is in radians, "°" after it on a degree axis, at 7 points.
MMathList tickLabel(MExpression value, bool raw, int kind)
{
    if (!raw)
        value.transform(600, nullptr);
    if (kind != 3)
        value.roundToDecimal(100);
    MMathList list;
    list.append(MMathObject(value));
    if (kind == 2)
        list.append(MMathObject("\xC2\xB0"));
    list.setTextSize(140);
    return list;
}

// index × step, as the tick numbers read it.
MExpression tickValue(int index, const MExpression& step)
{
    MExpression value;
    MExpression::makeProduct(MExpression(index), value, step);
    return value;
}

// A tick number's label content and the input text its name reads, of one expanded value.
struct TickNumber
{
    MMathList content;
    CString input;
};

TickNumber makeTickNumber(int index, const MExpression& step, int kind, int color)
{
    // The label and its name read the same expanded value, so it is expanded once.
    MExpression value = tickValue(index, step);
    value.transform(600, nullptr);
    TickNumber number { tickLabel(value, true, kind), CString() };
    number.content.setTextColor(color);
    // Most ticks are whole numbers, whose input text is their digits: the general writer is
    // spared for the many labels of a grid.
    int whole = 0;
    if (value.asInteger(whole))
        number.input.Format("%d", whole);
    else
        value.toInputText(number.input);
    return number;
}

// The measured boxes that decide how many numbers an axis skips: the negated step and the
// first number along the axis.
struct TickSpacing
{
    MLayoutBox negatedStep;
    MLayoutBox first;
};

TickSpacing makeTickSpacing(int firstIndex, const MExpression& step, int kind)
{
    MExpression negated;
    MExpression::makeNegation(step, negated);
    return { tickLabel(negated, true, kind).measure(), tickLabel(tickValue(firstIndex, step), false, kind).measure() };
}

// Planes of every set number their axes in whole steps, and the same numbers come back plane
// after plane: their labels and measures are made once per thread for each whole step, index,
// kind and colour, and copied. Other steps (fractions, multiples of pi) are made each time.
// A minus sign is measured in the symbol font, which posting to a classroom switches.
struct TickKey
{
    int step = 0;
    int index = 0;
    int kind = 0;
    int color = 0;
    bool unicodeSymbols = theGlobalObject.unicodeSymbolOutput.load(std::memory_order_relaxed);
    bool operator==(const TickKey&) const = default;
};

struct TickKeyHash
{
    size_t operator()(const TickKey& k) const
    {
        return qHashMulti(0, k.step, k.index, k.kind, k.color, k.unicodeSymbols);
    }
};

// Enough for every number of many windows; past it the kept ones start over.
constexpr size_t kKeptTickLimit = 4096;

template <class Value, class Make> const Value& keptTick(const TickKey& key, Make make)
{
    thread_local std::unordered_map<TickKey, Value, TickKeyHash> kept;
    if (auto found = kept.find(key); found != kept.end())
        return found->second;
    if (kept.size() >= kKeptTickLimit)
        kept.clear();
    return kept.emplace(key, make()).first->second;
}

const TickNumber& tickNumber(int index, const MExpression& step, int kind, int color)
{
    int whole = 0;
    if (!step.asInteger(whole)) {
        thread_local TickNumber single;
        single = makeTickNumber(index, step, kind, color);
        return single;
    }
    return keptTick<TickNumber>(
        TickKey { whole, index, kind, color }, [&] { return makeTickNumber(index, step, kind, color); });
}

TickSpacing tickSpacing(int firstIndex, const MExpression& step, int kind)
{
    int whole = 0;
    if (!step.asInteger(whole))
        return makeTickSpacing(firstIndex, step, kind);
    return keptTick<TickSpacing>(
        TickKey { whole, firstIndex, kind, -1 }, [&] { return makeTickSpacing(firstIndex, step, kind); });
}

// The equation solved for the variable (mode 600); false when it cannot be.
bool isolate(const MEquation& equation, char symbol, MEquation& out)
{
    return equation.isolateVariable(symbol, out, 600) != 0;
}

} // namespace

MGeometryGraph::MGeometryGraph(const CString& name)
    : MShape(name)
    , xAxisLabel("x")
    , yAxisLabel("y")
{
    describePlane();
}

MGeometryGraph::MGeometryGraph(int xmin, int xmax, int ymin, int ymax, double height, double width, const CString& name)
    : MShape(name)
    , width(width)
    , height(height)
    , xmin(xmin)
    , xmax(xmax)
    , ymin(ymin)
    , ymax(ymax)
    , xAxisLabel("x")
    , yAxisLabel("y")
{
    describePlane();
}

MGeometryGraph::MGeometryGraph(int xmin, int xmax, int ymin, int ymax, double height, double width, int showAxisLabels,
    int showGrid, int equalScale, int showTickLabels, const CString& name, int xTickKind, int yTickKind, int wholeSteps)
    : MGeometryGraph(xmin, xmax, ymin, ymax, height, width, name)
{
    addAxesAndGrid(showAxisLabels, showGrid, equalScale, showTickLabels, xTickKind, yTickKind, wholeSteps);
}

MGeometryGraph::MGeometryGraph(const MGeometryGraph& other)
    : MShape(CString())
{
    MShape::operator=(other);
    shownItems = other.shownItems;
    hasContent = other.hasContent;
    width = other.width;
    height = other.height;
    xmin = other.xmin;
    xmax = other.xmax;
    ymin = other.ymin;
    ymax = other.ymax;
    xAxisLabel = other.xAxisLabel;
    yAxisLabel = other.yAxisLabel;
    xTickKind = other.xTickKind;
    yTickKind = other.yTickKind;
    xGridStep = other.xGridStep;
    yGridStep = other.yGridStep;
    xFineStep = other.xFineStep;
    yFineStep = other.yFineStep;
}

MGeometryGraph::~MGeometryGraph() = default;

void MGeometryGraph::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kGeometryGraphSchema << width << height << xmin << xmax << ymin << ymax << xAxisLabel << yAxisLabel;
        return;
    }
    const qint32 schema = readSchema(ar, kGeometryGraphSchema);
    double w = 0, h = 0;
    ar >> w >> h;
    // A size that is no number would reach every mapping and drawing call.
    if (!std::isfinite(w) || !std::isfinite(h) || w < 0 || h < 0)
        MArchiveCorruptData().raise();
    width = w;
    height = h;
    ar >> xmin >> xmax >> ymin >> ymax;
    if (schema >= 2) {
        ar >> xAxisLabel >> yAxisLabel;
    } else {
        xAxisLabel = CString("x");
        yAxisLabel = CString("y");
    }
}

CString MGeometryGraph::description(int showAnswers) const
{
    // The plane's sentence lists what was plotted; names put beside points afterwards join it.
    return DrawnLabelNames::withNames(*this, showAnswers, MGeometryElement::description(showAnswers),
        [this](const MGeometryElement& part) { return drawnItem(part); });
}

// --- Mapping -------------------------------------------------------------------------------

bool MGeometryGraph::scales(double& sx, double& sy) const
{
    const double dx = double(xmax) - xmin;
    const double dy = double(ymax) - ymin;
    if (!(dx > 0) || !(dy > 0) || !(width > 0) || !(height > 0)) {
        sx = sy = 0;
        return false;
    }
    sx = width / dx;
    sy = height / dy;
    return true;
}

double MGeometryGraph::xScale() const
{
    double sx = 0, sy = 0;
    scales(sx, sy);
    return sx;
}

void MGeometryGraph::mapElementToPlane(MGeometryElement* element)
{
    double sx = 0, sy = 0;
    if (element && scales(sx, sy))
        element->transform(MVector(1 / sx, 0), MVector(0, 1 / sy));
}

void MGeometryGraph::mapElementToFigure(MGeometryElement* element)
{
    double sx = 0, sy = 0;
    if (element && scales(sx, sy))
        element->transform(MVector(sx, 0), MVector(0, sy));
}

void MGeometryGraph::toPlaneInPlace(MPoint& point)
{
    double sx = 0, sy = 0;
    if (!scales(sx, sy))
        return;
    point.x /= sx;
    point.y /= sy;
}

MPoint MGeometryGraph::toPlane(MPoint& point)
{
    toPlaneInPlace(point);
    return point;
}

void MGeometryGraph::toFigureInPlace(MPoint& point)
{
    double sx = 0, sy = 0;
    if (!scales(sx, sy))
        return;
    point.x *= sx;
    point.y *= sy;
}

MPoint MGeometryGraph::toFigure(const MPoint& point)
{
    MPoint p(point);
    toFigureInPlace(p);
    return p;
}

MPoint MGeometryGraph::toFigureCopy(MPoint& point)
{
    toFigureInPlace(point);
    return point;
}

double MGeometryGraph::xLengthToFigure(double x)
{
    return x * xScale();
}

double MGeometryGraph::yLengthToFigure(double y)
{
    double sx = 0, sy = 0;
    scales(sx, sy);
    return y * sy;
}

int MGeometryGraph::containsXY(const double& x, const double& y)
{
    return xmin <= x && x <= xmax && ymin <= y && y <= ymax ? 1 : 0;
}

int MGeometryGraph::contains(const MPoint& point)
{
    return containsXY(point.x, point.y);
}

// --- Settings ------------------------------------------------------------------------------

void MGeometryGraph::setWindow(int newXmin, int newXmax, int newYmin, int newYmax, double newHeight, double newWidth)
{
    xmin = newXmin;
    xmax = newXmax;
    ymin = newYmin;
    ymax = newYmax;
    height = newHeight;
    width = newWidth;
    describePlane();
}

void MGeometryGraph::setXAxisLabel(const CString& label)
{
    xAxisLabel = label;
    describePlane();
}

void MGeometryGraph::setYAxisLabel(const CString& label)
{
    yAxisLabel = label;
    describePlane();
}

void MGeometryGraph::getWindow(int& outXmin, int& outXmax, int& outYmin, int& outYmax) const
{
    outXmin = xmin;
    outXmax = xmax;
    outYmin = ymin;
    outYmax = ymax;
}

// --- Axes and grid -------------------------------------------------------------------------

double MGeometryGraph::chooseTickStep(double length, double range, MExpression& step, int kind, int wholeSteps)
{
    const double u = length / range;
    // An empty axis has no spacing to search for; every search below would never end.
    if (!(length > 0) || !(range > 0) || !std::isfinite(u) || !(u > 0))
        return -1;
    auto fits = [u](double c) { return c * u > kMinTickSpacingTwips; };
    double value = 1;
    if (kind == 2) {
        value = 0;
        for (int c : { 1, 2, 5, 10, 15, 30, 45, 90, 180, 360 })
            if (fits(c)) {
                value = c;
                break;
            }
        if (value == 0)
            for (value = 720; value * u < kMinTickSpacingTwips;)
                value *= 2;
        step = MExpression(MTerm(MNumber(value, 0)));
        if (value <= 2147483647.0)
            step = MExpression(int(value));
    } else if (kind == 3) {
        bool found = false;
        for (int d : { 12, 8, 4, 2 }) {
            if (fits(M_PI / d)) {
                MExpression::makeQuotient(piTerm(), step, MExpression(d));
                found = true;
                break;
            }
        }
        if (!found && fits(M_PI)) {
            step = piTerm();
            found = true;
        }
        if (!found) {
            MExpression::makeProduct(MExpression(2), step, piTerm());
            for (double c = 2 * M_PI; c * u < kMinTickSpacingTwips; c *= 2)
                step.appendFactor(MExpression(2));
        }
        step.evaluate(value, 0, 0);
    } else if (kind == 1) {
        value = 0;
        if (!wholeSteps) {
            for (int d : { 10, 4, 2 })
                if (fits(1.0 / d)) {
                    value = 1.0 / d;
                    step = fraction(1, d);
                    break;
                }
        }
        if (value == 0)
            for (int c : { 1, 2, 5 })
                if (fits(c)) {
                    value = c;
                    break;
                }
        if (value == 0) {
            double f = 1;
            while (f * u < kMinTickSpacingTwips)
                f *= 10;
            if (fits(f / 5))
                value = f / 5;
            else if (f > 10 && fits(f / 4))
                value = f / 4;
            else if (fits(f / 2))
                value = f / 2;
            else
                value = f;
            value = std::max(value, 1.0);
        }
        if (value >= 1)
            step = value <= 2147483647.0 ? MExpression(int(value)) : MExpression(MTerm(MNumber(std::trunc(value), 0)));
    } else {
        return 1;
    }
    step.transform(600, nullptr);
    return value;
}

void MGeometryGraph::addAxesAndGrid(int showAxisLabels, int showGrid, int equalScale, int showTickLabels,
    int newXTickKind, int newYTickKind, int wholeSteps)
{
    const double thickness = theGlobalObject.preferences.LineThickness.load();
    const MElementStyle axisStyle = solidStyle(0, 14);
    const MElementStyle majorStyle = solidStyle(grey(100 / thickness), 8);
    const MElementStyle minorStyle = solidStyle(grey(210 / thickness), 8);

    xTickKind = newXTickKind;
    yTickKind = newYTickKind;
    double sx = 0, sy = 0;
    // A plane without a window or a size has no axes to draw.
    if (!scales(sx, sy))
        return;
    if (equalScale) {
        if (sx > sy)
            width = sy * (double(xmax) - xmin);
        else
            height = sx * (double(ymax) - ymin);
        scales(sx, sy);
    }

    const double h = std::abs(double(xmin)) * sx;
    const double o = std::abs(double(ymin)) * sy;
    auto* xAxis = new MLineSegment(-(h > 0 ? h + 170 : 0), 0, width - h + 170, 0, name + " X-Axis");
    auto* yAxis = new MLineSegment(0, -(o > 0 ? o + 170 : 0), 0, height - o + 170, name + " Y-Axis");
    for (MLineSegment* axis : { xAxis, yAxis }) {
        axis->addEndArrow(1.0, 0);
        if ((axis == xAxis && h > 0) || (axis == yAxis && o > 0))
            axis->addStartArrow(1.0, 0);
        axis->style = axisStyle;
        axis->propagateStyle();
    }
    insertElement(0, xAxis);
    insertElement(1, yAxis);

    MLabel* xTitle = nullptr; // both owned by their axes
    MLabel* yTitle = nullptr;
    if (showAxisLabels) {
        auto axisLabel
            = [](const CString& text) { return MLabel(axisTitleContent(text), MPoint(0, 0), 68, CString()); };
        xTitle = xAxis->addSideLabel(axisLabel(xAxisLabel), 0, 1.0, 0, 40, name + " X-Axis Label", 0);
        // Centred under the arrow, a long title would reach back under the grid: it begins
        // no further left than the grid's end.
        int l = 0, r = 0, b = 0, t = 0;
        if (xTitle->getBounds(MIntPoint(0, 0), l, r, b, t, 1) && l < width - h)
            xTitle->translate(width - h - l, 0);
        yTitle = yAxis->addSideLabel(
            axisLabel(yAxisLabel), 0, (width + 462.5) / (width + 500), 50, 40, name + " Y-Axis Label", 0);
    }

    xGridStep = yGridStep = xFineStep = yFineStep = -1;
    if (showGrid) {
        MExpression unused;
        const double v = chooseTickStep(width, double(xmax) - xmin, unused, xTickKind, wholeSteps);
        const double w = chooseTickStep(height, double(ymax) - ymin, unused, yTickKind, wholeSteps);
        xGridStep = std::max(v, 1.0);
        yGridStep = std::max(w, 1.0);
        if (!wholeSteps) {
            if (v < 1)
                xFineStep = v;
            if (w < 1)
                yFineStep = w;
        }
        describePlane();
        for (int i = ceilToInt(xmin / v), last = floorToInt(xmax / v); i <= last; ++i) {
            if (i == 0)
                continue;
            const double at = i * v;
            const double x = at * sx;
            CString lineName;
            lineName.Format("%s x = %g", name.data(), at);
            auto* line = new MSimpleLineSegment(x, -o, x, height - o, lineName);
            line->style = isNearlyInteger(at, 400) ? majorStyle : minorStyle;
            addElement(line);
        }
        for (int j = ceilToInt(ymin / w), last = floorToInt(ymax / w); j <= last; ++j) {
            if (j == 0)
                continue;
            const double at = j * w;
            const double y = at * sy;
            CString lineName;
            lineName.Format("%s y = %g", name.data(), at);
            auto* line = new MSimpleLineSegment(-h, y, width - h, y, lineName);
            line->style = isNearlyInteger(at, 400) ? majorStyle : minorStyle;
            addElement(line);
        }
    }
    if (showTickLabels)
        addTickLabels(wholeSteps);
    // Numbers further along their axis are tried first: a title stands at the far end, and
    // the first number found wholly before it has every later one before it too.
    QList<MLabel*> labels = labelList();
    if (xTitle) {
        std::stable_sort(labels.begin(), labels.end(),
            [](const MLabel* a, const MLabel* b) { return a->position.x > b->position.x; });
        keepTitleClearOf(*xTitle, 'x', labels, true);
        keepTitleOffItsAxis(*xTitle, 'x');
    }
    if (yTitle) {
        std::stable_sort(labels.begin(), labels.end(),
            [](const MLabel* a, const MLabel* b) { return a->position.y > b->position.y; });
        keepTitleClearOf(*yTitle, 'y', labels, true);
        keepTitleOffItsAxis(*yTitle, 'y');
    }
}

void MGeometryGraph::keepTitlesClearOf(const QList<MLabel*>& added)
{
    QList<MLabel*> titles;
    collectAxisTitles(*this, titles);
    for (MLabel* label : titles) {
        const char axis = label->name.EndsWith(" X-Axis Label") || label->name == "X-Axis Label" ? 'x'
            : label->name.EndsWith(" Y-Axis Label") || label->name == "Y-Axis Label"               ? 'y'
                                                                                                   : 0;
        if (!axis)
            continue;
        // Moved along, a title may come under its axis's arrowhead.
        if (keepTitleClearOf(*label, axis, added, false))
            keepTitleOffItsAxis(*label, axis);
    }
}

void MGeometryGraph::keepTitleOffItsAxis(MLabel& title, char axis) const
{
    const MLineSegment* holder = nullptr;
    for (int i = 0; const MGeometryElement* e = elementAt(i); ++i) {
        const auto* line = dynamic_cast<const MLineSegment*>(e);
        if (line && line->elements.Find(&title)) {
            holder = line;
            break;
        }
    }
    if (!holder)
        return;
    // The x title stands below its axis and the y title to the right of its own.
    const MVector out = axis == 'x' ? MVector(0, -1) : MVector(1, 0);
    const MLabelClearance axisInk(*holder);
    for (int step = 0; step < kTitleAxisSteps; ++step) {
        MIntRect ink;
        if (!MLabelClearance::inkBox(title, ink) || !axisInk.boxMeetsInk(ink, kTitleAxisClearance))
            return;
        title.translate(out.x * kTitleAxisStep, out.y * kTitleAxisStep);
    }
}

bool MGeometryGraph::keepTitleClearOf(MLabel& title, char axis, const QList<MLabel*>& labels, bool alongAxis) const
{
    // A label's ink is found by drawing it, and a plane holds dozens of numbers: only the
    // labels whose layout boxes come near each other are measured by their ink. Ink may stand
    // out of the layout box by a sliver (an italic's overhang), hence the margin.
    int ll = 0, lr = 0, lb = 0, lt = 0;
    if (!title.getBounds(MIntPoint(0, 0), ll, lr, lb, lt, 0))
        return false;
    const double reach = kTitleClearance + (lt - lb) / 4.0;
    const CString marker = formatString(" %c = ", axis);
    const CString start = formatString("%c = ", axis);
    // The axis's own numbers, and every name or measure the plane shows (a point's name
    // beside the end of an axis); the other axis's numbers and titles stand elsewhere.
    QList<const MLabel*> near;
    for (const MLabel* tick : labels) {
        if (tick == &title || tick->name.EndsWith("-Axis Label"))
            continue;
        if (liesOnTop(*tick) && !tick->name.StartsWith(start) && tick->name.Find(marker) < 0)
            continue;
        int tl = 0, tr = 0, tb = 0, tt = 0;
        if (!tick->getBounds(MIntPoint(0, 0), tl, tr, tb, tt, 0))
            continue;
        if (!(tr + reach <= ll || tl - reach >= lr || tt + reach <= lb || tb - reach >= lt))
            near.append(tick);
        else if (alongAxis && liesOnTop(*tick) && (axis == 'x' ? tr + reach <= ll : tt + reach <= lb))
            break;
    }
    int l = 0, r = 0, b = 0, t = 0;
    if (near.isEmpty() || !title.getBounds(MIntPoint(0, 0), l, r, b, t, 1))
        return false;
    double shift = 0;
    for (const MLabel* tick : near) {
        int tl = 0, tr = 0, tb = 0, tt = 0;
        if (!tick->getBounds(MIntPoint(0, 0), tl, tr, tb, tt, 1))
            continue;
        // Only a number beside the title's own stretch of the axis can meet it.
        if (axis == 'x' ? (tt + kTitleClearance <= b || tb - kTitleClearance >= t)
                        : (tr + kTitleClearance <= l || tl - kTitleClearance >= r))
            continue;
        const double needed = axis == 'x' ? tr + kTitleClearance - l : tt + kTitleClearance - b;
        // A number beyond the title (on its far side) is passed by: the title sits at the end.
        if (axis == 'x' ? tl >= r : tb >= t)
            continue;
        shift = std::max(shift, needed);
    }
    if (shift <= 0)
        return false;
    if (axis == 'x')
        title.translate(shift, 0);
    else
        title.translate(0, shift);
    return true;
}

void MGeometryGraph::addTickLabels(int wholeSteps)
{
    const double thickness = theGlobalObject.preferences.LineThickness.load();
    const int labelColor = grey(60 / thickness);
    double sx = 0, sy = 0;
    if (!scales(sx, sy))
        return;
    MExpression xStep, yStep;
    const double v = chooseTickStep(width, double(xmax) - xmin, xStep, xTickKind, wholeSteps);
    const double w = chooseTickStep(height, double(ymax) - ymin, yStep, yTickKind, wholeSteps);

    auto addTickLabel = [&](int index, const MExpression& stepExpression, int kind, char axis, const MPoint& at,
                            int anchor) {
        const TickNumber& number = tickNumber(index, stepExpression, kind, labelColor);
        CString labelName;
        labelName.Format("%s %c = %s Label", name.data(), axis, number.input.data());
        return static_cast<MLabel*>(addElement(new MLabel(number.content, at, anchor, labelName)));
    };
    // The first grid line off an axis, on the numbers' side, bounds their cell; without one
    // the cell is open.
    const auto cellBeside = [](double gridStep, double step, double scale, int low) {
        return gridStep > 0 && step > 0 && low <= -step ? step * scale : std::numeric_limits<double>::infinity();
    };

    if (v > 0) {
        const TickSpacing spacing = tickSpacing(ceilToInt(xmin / v), xStep, xTickKind);
        const int m = std::max(spacing.negatedStep.width(), spacing.first.width());
        const int k = m + 80 > 2 * v * sx ? 4 : (m + 60 > v * sx ? 2 : 1);
        QList<MLabel*> row; // owned by the plane
        for (int i = k * ceilToInt(xmin / (k * v)), last = k * floorToInt(xmax / (k * v)); i <= last; i += k) {
            if (i == 0)
                continue;
            row.append(addTickLabel(i, xStep, xTickKind, 'x', MPoint(i * v * sx, -kTickLabelGap), 12));
        }
        placeRowByInk(row, 'x', cellBeside(yGridStep, w, sy, ymin));
    }
    if (w > 0) {
        const TickSpacing spacing = tickSpacing(ceilToInt(ymin / w), yStep, yTickKind);
        const int k = std::max(spacing.negatedStep.height(), spacing.first.height()) + 60 > w * sy ? 2 : 1;
        QList<MLabel*> row; // owned by the plane
        for (int j = k * ceilToInt(ymin / (k * w)), last = k * floorToInt(ymax / (k * w)); j <= last; j += k) {
            if (j == 0)
                continue;
            row.append(addTickLabel(j, yStep, yTickKind, 'y', MPoint(-kTickLabelGap, j * w * sy), 66));
        }
        placeRowByInk(row, 'y', cellBeside(xGridStep, v, sx, xmin));
    }
}

void MGeometryGraph::placeRowByInk(const QList<MLabel*>& row, char axis, double cell)
{
    // One row moves together or not at all: numbers standing at different distances from
    // their axis would read as out of line.
    QList<MIntRect> inks;
    for (const MLabel* number : row) {
        int left = 0, right = 0, bottom = 0, top = 0;
        if (!number->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
            return;
        const double across = axis == 'x' ? top - bottom : right - left;
        if (across + kTickInkGap + kTickInkLineGap > cell)
            return;
        inks.append(MIntRect(left, top, right, bottom));
    }
    for (qsizetype n = 0; n < row.size(); ++n) {
        MLabel& number = *row[n];
        const MIntRect& ink = inks[n];
        // An x number's digits hang under the axis; a y number's stand left of it. Each stays
        // on its grid line, which runs through its anchor (the line a side may run along).
        if (axis == 'x')
            number.position.y += -kTickInkGap - ink.top;
        else
            number.position.x += -kTickInkGap - ink.right;
    }
}

bool MGeometryGraph::liesOnTop(const MGeometryElement& element) const
{
    // Tick labels are known by the names addTickLabels gives them, which files keep; the
    // plane's own numbers lie on top whether or not it shows its axes.
    return isPlaneTickNumber(element);
}

bool MGeometryGraph::isBackdrop(const MGeometryElement& element) const
{
    return isPlaneGridLine(element);
}

// --- Adding things -------------------------------------------------------------------------

void MGeometryGraph::markContent()
{
    if (hasContent)
        return;
    hasContent = 1;
    describePlane();
}

MLabel* MGeometryGraph::addLabel(MLabel* label)
{
    markContent();
    label->position = toFigure(label->position);
    addElement(label);
    return label;
}

MPointElement* MGeometryGraph::addPoint(MPointElement* point)
{
    markContent();
    appendToDescription(CString("a point at ") + pointText(point->position.x, point->position.y), 1);
    toFigureInPlace(point->position);
    addElement(point);
    return point;
}

MPointElement* MGeometryGraph::makePointElement(MPoint point)
{
    markContent();
    if (!contains(point))
        return nullptr;
    appendToDescription(CString("a point at ") + pointText(point.x, point.y), 1);
    auto* element = new MPointElement(point, CString());
    mapElementToFigure(element);
    addElement(element);
    return element;
}

MPointElement* MGeometryGraph::plotOrderedPair(const MOrderedPair& pair, int swap)
{
    markContent();
    MExpression first(pair.x);
    MExpression second(pair.y);
    const int unit = xTickKind == 3 ? 91 : 90;
    first.setTreePrintStyle(unit);
    second.setTreePrintStyle(unit);
    double a = 0, b = 0;
    if (!first.evaluate(a, 0, 0) || !second.evaluate(b, 0, 0))
        return nullptr;
    return makePointElement(swap ? MPoint(b, a) : MPoint(a, b));
}

MShape* MGeometryGraph::plotOpenCircle(MPoint point, int color)
{
    markContent();
    if (!contains(point))
        return nullptr;
    appendToDescription(CString("an open circle at ") + pointText(point.x, point.y), 1);
    auto group = std::make_unique<MShape>(CString());
    const MPoint at = toFigureCopy(point);
    auto* hole = new MPointElement(at, CString());
    hole->style.setColor(MElementStyle::kPackedPaper, 255).setWidth(80);
    group->addElement(hole);
    auto* ring = new MSimpleCircle(at, 40, CString());
    ring->style.setColor(color, 255).setWidth(20);
    group->addElement(ring);
    return static_cast<MShape*>(addElement(group.release()));
}

MShape* MGeometryGraph::plotOpenCircleAt(const MOrderedPair& pair, int color, int swap)
{
    markContent();
    double a = 0, b = 0;
    if (!pair.x.evaluate(a, 0, 0) || !pair.y.evaluate(b, 0, 0))
        return nullptr;
    return plotOpenCircle(swap ? MPoint(b, a) : MPoint(a, b), color);
}

MGeometryElement* MGeometryGraph::addPlaneElement(MGeometryElement* element)
{
    markContent();
    mapElementToFigure(element);
    return addElement(element);
}

MGeometryElement* MGeometryGraph::addPlanePolygon(MGeometryElement* element)
{
    markContent();
    if (auto* polygon = dynamic_cast<MSimplePolygon*>(element)) {
        MPoint p;
        for (int i = 0; polygon->getPoint(i, p); ++i)
            polygon->setPoint(i, toFigureCopy(p));
    } else if (dynamic_cast<MSimplePolyLine*>(element)) {
        mapElementToFigure(element);
    }
    return addElement(element);
}

// --- Descriptions --------------------------------------------------------------------------

bool MGeometryGraph::windowSentenceCurrent() const
{
    const WindowSentence& w = m_windowSentence;
    return w.written && w.xmin == xmin && w.xmax == xmax && w.ymin == ymin && w.ymax == ymax
        && w.xTickKind == xTickKind && w.yTickKind == yTickKind && w.hasContent == hasContent
        && w.xGridStep == xGridStep && w.yGridStep == yGridStep && w.xAxisLabel == xAxisLabel
        && w.yAxisLabel == yAxisLabel;
}

void MGeometryGraph::writeWindowSentence()
{
    CString sentence;
    if (xmin < xmax && ymin < ymax) {
        const char* head = hasContent ? "A coordinate plane" : "An empty coordinate plane";
        if (xmin == ymin && xmax == ymax)
            sentence.Format("%s with both axes from %i to %i", head, int(xmin), int(xmax));
        else
            sentence.Format(
                "%s with x from %i to %i and y from %i to %i", head, int(xmin), int(xmax), int(ymin), int(ymax));
        if (xGridStep > 0 && yGridStep > 0) {
            if (xGridStep != yGridStep)
                sentence += CString(", x gridlines every ") + stepText(xGridStep, xTickKind) + " and y gridlines every "
                    + stepText(yGridStep, yTickKind);
            else
                sentence += CString(", gridlines every ") + stepText(xGridStep, xTickKind);
        }
        sentence += ".";
        if (xTickKind == 2)
            sentence += "  The horizontal axis is in degrees.";
        else if (xTickKind == 3)
            sentence += "  The horizontal axis is in radians, labeled in multiples of \xCF\x80.";
        if (yTickKind == 2)
            sentence += "  The vertical axis is in degrees.";
        else if (yTickKind == 3)
            sentence += "  The vertical axis is in radians, labeled in multiples of \xCF\x80.";
        const CString xTitle = titleWords(xAxisLabel);
        const CString yTitle = titleWords(yAxisLabel);
        if (!xTitle.IsEmpty() && xTitle != CString("x"))
            sentence += CString("  The horizontal axis is labeled ") + xTitle + ".";
        if (!yTitle.IsEmpty() && yTitle != CString("y"))
            sentence += CString("  The vertical axis is labeled ") + yTitle + ".";
    }
    m_windowSentence = WindowSentence { xmin, xmax, ymin, ymax, xTickKind, yTickKind, hasContent, xGridStep, yGridStep,
        xAxisLabel, yAxisLabel, sentence, true };
}

void MGeometryGraph::describePlane()
{
    if (!windowSentenceCurrent())
        writeWindowSentence();
    const CString& window = m_windowSentence.text;
    if (shownItems.IsEmpty()) {
        descriptionText = window;
        return;
    }
    descriptionText = window.IsEmpty() ? shownItems + "." : window + "  " + shownItems + ".";
}

void MGeometryGraph::appendToDescription(const CString& text, int force)
{
    if (text.IsEmpty() || (describeDepth > 0 && !force))
        return;
    shownItems = shownItems.IsEmpty() ? CString(kShownItemsHead) + text : shownItems + "; " + text;
    hasContent = 1;
    describePlane();
}

CString MGeometryGraph::drawnItem(const MGeometryElement& element) const
{
    double sx = 0, sy = 0;
    return scales(sx, sy) ? drawnElementItem(element, sx, sy) : CString();
}

int MGeometryGraph::shownItemAt(const CString& item) const
{
    const int first = int(std::strlen(kShownItemsHead));
    if (item.IsEmpty() || !shownItems.StartsWith(kShownItemsHead))
        return -1;
    // An item begins after the head or after "; ", and ends at the next "; " or at the end.
    for (int from = first; (from = shownItems.Find(item.data(), from)) >= 0; ++from) {
        const bool starts = from == first || shownItems.Mid(from - 2, 2) == CString("; ");
        const int end = from + item.GetLength();
        const bool ends = end == shownItems.GetLength() || shownItems.Mid(end, 2) == CString("; ");
        if (starts && ends)
            return from;
    }
    return -1;
}

void MGeometryGraph::elementAdded(const MGeometryElement& element)
{
    // A plot that draws a point lists it before adding it; the point is not listed twice.
    const CString item = drawnItem(element);
    if (!item.IsEmpty() && shownItemAt(item) < 0)
        appendToDescription(item, 1);
    // A point's name may land where an axis title stands: the title moves on along its axis.
    // (The numbers are checked once, when the axes are made.) Only what was just added is
    // measured: a plane that gains hundreds of names one by one stays linear.
    QList<MLabel*> added;
    if (auto* label = dynamic_cast<MLabel*>(const_cast<MGeometryElement*>(&element)); label && !liesOnTop(element))
        added.append(label);
    else if (const auto* shape = element.asShape())
        added = shape->labelList();
    if (!added.isEmpty())
        keepTitlesClearOf(added);
}

void MGeometryGraph::elementLeaving(const MGeometryElement& element)
{
    const CString item = drawnItem(element);
    const int at = shownItemAt(item);
    if (at < 0)
        return;
    const int end = at + item.GetLength();
    if (at == int(std::strlen(kShownItemsHead)))
        shownItems = end == shownItems.GetLength() ? CString() : kShownItemsHead + shownItems.Mid(end + 2);
    else
        shownItems = shownItems.Left(at - 2) + shownItems.Mid(end);
    describePlane();
}

void MGeometryGraph::describeCurve(
    CString& out, const MExpression& function, int ofX, const MValueInterval* domain, const char* styleWord)
{
    out = describeCurveInWindow(function, ofX, xmin, xmax, ymin, ymax, domain, styleWord);
}

// --- Straight lines ------------------------------------------------------------------------

MLineSegment* MGeometryGraph::plotEquation(const MEquation& equation)
{
    markContent();
    const int variableCount = equation.countVariables(true, true);
    if (variableCount < 1 || variableCount > 2)
        return nullptr;
    for (const MExpression* side : { &equation.left, &equation.right }) {
        const int d = MExpression::degree(*side, false, false);
        if (d != 0 && d != 1)
            return nullptr;
    }
    int count = 0;
    const std::unique_ptr<char[]> symbols = equation.listVariables(count, true, true);
    char xSymbol = 0, ySymbol = 0;
    for (int i = 0; i < count; ++i) {
        const char lower = char(std::tolower(static_cast<unsigned char>(symbols[i])));
        if (lower == 'x')
            xSymbol = symbols[i];
        else if (lower == 'y')
            ySymbol = symbols[i];
        else
            return nullptr;
    }
    // The other side once the variable stands alone; false when that fails.
    auto solvedFor = [&](char symbol, MExpression& out) {
        MEquation solved;
        if (!isolate(equation, symbol, solved))
            return false;
        out = solved.right;
        return true;
    };

    MPoint start, end;
    CString item;
    if (count == 1) {
        const char symbol = xSymbol ? xSymbol : ySymbol;
        MExpression other;
        double c = 0;
        if (!solvedFor(symbol, other) || !other.evaluate(c, 0, 0))
            return nullptr;
        if (xSymbol) {
            if (!(xmin <= c && c <= xmax))
                return nullptr;
            start = MPoint(c, ymin);
            end = MPoint(c, ymax);
            item = CString("a vertical line at x = ") + numberText(c);
        } else {
            if (!(ymin <= c && c <= ymax))
                return nullptr;
            start = MPoint(xmin, c);
            end = MPoint(xmax, c);
            item = CString("a horizontal line at y = ") + numberText(c);
        }
    } else {
        MExpression f, g;
        if (!solvedFor(ySymbol, f) || !solvedFor(xSymbol, g) || !f.hasVariable(xSymbol) || !g.hasVariable(ySymbol))
            return nullptr;
        double f1 = 0, f2 = 0, g3 = 0, g4 = 0;
        if (!f.evaluateAt(xmin, f1, xSymbol) || !f.evaluateAt(xmax, f2, xSymbol) || !g.evaluateAt(ymin, g3, ySymbol)
            || !g.evaluateAt(ymax, g4, ySymbol))
            return nullptr;
        const MPoint p1(xmin, f1), p2(xmax, f2), p3(g3, ymin), p4(g4, ymax);
        std::vector<MPoint> taken;
        for (const MPoint& p : { p1, p2 })
            if (contains(p))
                taken.push_back(p);
        // The window's corners are met by two candidates: each point counts once.
        for (const MPoint& p : { p3, p4 })
            if (contains(p) && p != p1 && p != p2 && taken.size() < 2)
                taken.push_back(p);
        if (taken.size() != 2)
            return nullptr;
        start = taken[0].x <= taken[1].x ? taken[0] : taken[1];
        end = taken[0].x <= taken[1].x ? taken[1] : taken[0];
        describeCurve(item, f, 1, nullptr, nullptr);
    }

    auto line = std::make_unique<MLineSegment>(start, end, CString());
    mapElementToFigure(line.get());
    line->style.setWidth(20).setLineStyle(0);
    line->propagateStyle();
    line->addArrows(1.0, 0);
    MLineSegment* added = static_cast<MLineSegment*>(addElement(line.release()));
    appendToDescription(item, 0);
    return added;
}
