/*
 * Draws two parallel number lines, the top axis at y = 0 and the bottom one at y = -500, with
 * ticks, multiples of a step value and rings around chosen pairs. The object only holds settings;
 * build() turns them into a new shape and leaves them unchanged, so it can be called repeatedly
 * with different part bits. Positions depend on the step count and length alone, which lets shapes
 * built from different parts line up. Labels are made by shared helpers, so that a ring is
 * measured around the same numbers that another part draws.
 */
#include "figures/MDoubleNumberLine.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/RatioDiagramParts.h"
#include "graphs/MMathList.h"
#include "graphs/NumberValueList.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/ExpressionUtils.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>

namespace {

constexpr int kLineTickWidth = 16;
constexpr int kLineAxisWidth = 24;
// The axis runs this far past the scale length. As ticks are shifted by kLineScaleStart, 250
// remain between the last tick and the end of the axis.
constexpr int kLineAxisOverhang = 500;
constexpr int kLineScaleStart = 250;
constexpr int kLineLabelSize = -140;
// The form in which step values are shown.
constexpr int kLineValueForm = 601;
// A ring marks a pair of values: centred between the two axes, around both numbers.
constexpr int kLineRingCentreY = -250;
constexpr double kLineRingMargin = 40;

// Grows the ring (its full height and width) until it holds every corner of the labels' ink,
// drawn at x = 0, with a margin: a long number (16000) is wider than the ring's default. The
// ring grows in height first, so that its sides stand nearly upright beside the numbers and
// keep out of the neighbouring ones. A ring that already clears them stays as it was.
void ringAround(std::initializer_list<const MLabel*> labels, double centreY, double& height, double& width)
{
    // Distances are taken from x = 0 and centreY, so the labels must be built at x = 0, not at
    // their tick. A label without bounds is skipped.
    double farX = 0, farY = 0;
    for (const MLabel* label : labels) {
        int left = 0, right = 0, bottom = 0, top = 0;
        if (!label->getBounds(MIntPoint(0, 0), left, right, bottom, top, 1))
            continue;
        farX = std::max({ farX, std::abs(double(left)), std::abs(double(right)) });
        farY = std::max({ farY, std::abs(bottom - centreY), std::abs(top - centreY) });
    }
    farX += kLineRingMargin;
    farY += kLineRingMargin;
    // Half the width an ellipse of half height b needs to pass through the corner (farX, farY). It
    // needs b > farY, or the root is of zero or a negative number; the test below therefore
    // compares the heights first.
    const auto halfWidthAt = [&](double b) { return farX / std::sqrt(1 - (farY / b) * (farY / b)); };
    if (farY < height / 2 && halfWidthAt(height / 2) <= width / 2)
        return;
    // Taking b as at least 1.5 times farY keeps the root at 0.745 or more. With farX 260 and farY
    // 450, a ring 1200 high and 400 wide would need a half width of 393; b becomes 675, the height
    // 1350 and the width about 698.
    const double b = std::max(height / 2, 1.5 * farY);
    height = 2 * b;
    width = std::max(width, 2 * halfWidthAt(b));
}

MLineSegment* numberLineAxis(double y, int length, const char* axisName, int ink)
{
    auto* axis = new MLineSegment(0, y, length + kLineAxisOverhang, y, CString(axisName));
    MSimpleLineSegment* line = axis->segment();
    line->style.setLineStyle(0);
    line->style.setWidth(kLineAxisWidth);
    line->style.setColor(ink, 255);
    // The arrow is coloured separately from the line, and only when one was made.
    if (MSimplePolygon* arrow = axis->addEndArrow(1.25, 1))
        arrow->style.setColor(ink, 255);
    return axis;
}

MSimpleLineSegment* numberLineTick(double x, double top, double bottom, const CString& tickName, int ink)
{
    auto* tick = new MSimpleLineSegment(x, top, x, bottom, tickName);
    tick->style.setWidth(kLineTickWidth);
    tick->style.setLineStyle(0);
    tick->style.setColor(ink, 255);
    return tick;
}

// Multiplies the step by i afresh instead of adding to the previous value, so labels can be made
// in any order and again for the rings.
MExpression numberLineStepValue(int i, const MExpression& step)
{
    MExpression value;
    MExpression::makeProduct(MExpression(MNumber(i)), value, step);
    value.transform(kLineValueForm, nullptr);
    return value;
}

MLabel* numberLineLabel(const MMathList& content, double x, double y, int anchor, int i, int ink)
{
    // The name carries the step index, not the drawing coordinate, and is the same for the top and
    // bottom label of a position.
    CString labelName;
    labelName.Format("x = %i Label", i);
    auto* label = new MLabel(content, MPoint(x, y), anchor, labelName);
    label->content().setTextSize(kLineLabelSize);
    label->setTextColor(ink);
    return label;
}

} // namespace

// A length that is NaN or infinite becomes 0, since std::clamp would let NaN through. Other values
// are held to the limits: 250 steps become 200 and 60 inches become 50.
MDoubleNumberLine::MDoubleNumberLine(const CString& top, const CString& bottom, const MExpression& stepTop,
    const MExpression& stepBottom, int steps, double inches)
    : labelTop(top)
    , labelBottom(bottom)
    , valueTop(std::make_unique<MExpression>(stepTop))
    , valueBottom(std::make_unique<MExpression>(stepBottom))
    , count(std::clamp(steps, 0, kMaxSteps))
    , lengthInches(std::isfinite(inches) ? std::clamp(inches, 0.0, kMaxLengthInches) : 0)
{
}

// The expressions are cloned, so both objects can change theirs independently. Both pointers of
// the source must be set.
MDoubleNumberLine::MDoubleNumberLine(const MDoubleNumberLine& other)
    : labelTop(other.labelTop)
    , labelBottom(other.labelBottom)
    , valueTop(std::make_unique<MExpression>(*other.valueTop))
    , valueBottom(std::make_unique<MExpression>(*other.valueBottom))
    , percentBottom(other.percentBottom)
    , moneyTop(other.moneyTop)
    , count(other.count)
    , wideRings(other.wideRings)
    , marked(other.marked)
    , lengthInches(other.lengthInches)
{
}

MDoubleNumberLine& MDoubleNumberLine::operator=(const MDoubleNumberLine& other)
{
    if (this != &other) {
        labelTop = other.labelTop;
        labelBottom = other.labelBottom;
        valueTop = std::make_unique<MExpression>(*other.valueTop);
        valueBottom = std::make_unique<MExpression>(*other.valueBottom);
        percentBottom = other.percentBottom;
        moneyTop = other.moneyTop;
        count = other.count;
        wideRings = other.wideRings;
        marked = other.marked;
        lengthInches = other.lengthInches;
    }
    return *this;
}

// Defined here because the header only declares MExpression, and unique_ptr needs the complete
// type to delete it.
MDoubleNumberLine::~MDoubleNumberLine() = default;

// Marks may lie beyond the step count: with 5 steps a mark at 8 is kept but build() draws nothing
// for it.
void MDoubleNumberLine::markPosition(int i)
{
    if (i >= 0 && i < kMarkablePositions)
        marked[size_t(i)] = true;
}

MShape* MDoubleNumberLine::build(int parts, bool answer) const
{
    const int ink = ratioDiagramInk(answer);
    // The fields are public: held to their caps again here.
    const int steps = std::clamp(int(count), 0, kMaxSteps);
    const double inches = std::isfinite(lengthInches) ? std::clamp(lengthInches, 0.0, kMaxLengthInches) : 0;
    // In twips, 1440 to the inch. Six inches give 8640; with 4 steps, tick 1 stands at 2160 + 250
    // = 2410 and tick 4 at 8890. Each position is rounded from the whole length, so rounding
    // errors do not add up.
    const int length = int(inches * 1440);
    // With no steps only the zero ticks stand, at the start of the scale.
    auto tickX = [&](int i) { return double(steps > 0 ? roundToInt(double(i) / steps * length) : 0) + kLineScaleStart; };

    auto* line = new MShape(CString("Line Graph Top"));
    if (parts & 1) {
        // Filled in by makeRatioRowTitle, so each title has to be made before it can be moved: one
        // 700 wide shifts left by 800.
        int widthA = 0;
        int widthB = 0;
        MShape* titleA
            = makeRatioRowTitle(labelTop, CString("Item A Title"), CString("Item A Title Shape"), ink, widthA);
        MShape* titleB
            = makeRatioRowTitle(labelBottom, CString("Item B Title"), CString("Item B Title Shape"), ink, widthB);
        titleA->translate(-widthA - 100, -120);
        titleB->translate(-widthB - 100, -600);
        line->addElement(titleA);
        line->addElement(numberLineAxis(0, length, "Axis Top", ink));
        line->addElement(titleB);
        line->addElement(numberLineAxis(-500, length, "Axis Bottom", ink));
    }

    // The numbers at each position, made whether or not these parts draw them: a ring is
    // drawn in one part around numbers another part draws.
    const auto topLabel = [&](int i, double x) {
        // Only the value 1 selects money here, as it does for the percent sign below, whereas any
        // nonzero wideRings gives wide rings.
        const MExpression value = numberLineStepValue(i, *valueTop);
        const MMathList content = moneyTop == 1 ? MMathList(MMathObject(formatMoney(value))) : numberValueList(value);
        return numberLineLabel(content, x, 64, MLabel::AnchorCentreX | MLabel::AnchorAbove, i, ink);
    };
    const auto bottomLabel = [&](int i, double x) {
        MMathList content = numberValueList(numberLineStepValue(i, *valueBottom));
        if (percentBottom == 1)
            content.append(MMathObject("%"));
        return numberLineLabel(content, x, -564, MLabel::AnchorCentreX | MLabel::AnchorBelow, i, ink);
    };

    // The end is included, so n steps give n + 1 positions. The top row is finished before the
    // bottom one starts, which sets the order of the elements in the shape.
    for (int i = 0; i <= steps; ++i) {
        const double x = tickX(i);
        if (parts & 2) {
            CString tickName;
            tickName.Format("x = %i Tick Top", i);
            line->addElement(numberLineTick(x, 48, -48, tickName, ink));
        }
        if (parts & 8)
            line->addElement(topLabel(i, x));
    }
    for (int i = 0; i <= steps; ++i) {
        const double x = tickX(i);
        if (parts & 2) {
            CString tickName;
            tickName.Format("x = %i Tick Bottom", i);
            line->addElement(numberLineTick(x, -452, -548, tickName, ink));
        }
        if (parts & 16)
            line->addElement(bottomLabel(i, x));
    }
    if (parts & 4) {
        const bool wide = wideRings != 0;
        // Stops at the last markable position even when there are more steps, because marked has
        // only 21 entries.
        for (int i = 0; i <= std::min(steps, kMarkablePositions - 1); ++i) {
            if (!marked[size_t(i)])
                continue;
            // Measuring copies at x = 0, as ringAround requires. They are not added to the shape
            // and are freed after each ring; the ring itself is placed at the real tick.
            const std::unique_ptr<MLabel> top(topLabel(i, 0));
            const std::unique_ptr<MLabel> bottom(bottomLabel(i, 0));
            double height = wide ? 1500 : 1200;
            double width = wide ? 500 : 400;
            ringAround({ top.get(), bottom.get() }, kLineRingCentreY, height, width);
            line->addElement(new MSimpleEllipse(MPoint(tickX(i), kLineRingCentreY), height, width, CString()));
        }
    }
    line->verticalAlignment = 3;
    return line;
}
