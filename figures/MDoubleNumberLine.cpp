#include "figures/MDoubleNumberLine.h"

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

namespace {

constexpr int kLineTickWidth = 16;
constexpr int kLineAxisWidth = 24;
constexpr int kLineAxisOverhang = 500;
constexpr int kLineScaleStart = 250;
constexpr int kLineLabelSize = -140;
// The form in which step values are shown.
constexpr int kLineValueForm = 601;

MLineSegment* numberLineAxis(double y, int length, const char* axisName, int ink)
{
    auto* axis = new MLineSegment(0, y, length + kLineAxisOverhang, y, CString(axisName));
    MSimpleLineSegment* line = axis->segment();
    line->style.setLineStyle(0);
    line->style.setWidth(kLineAxisWidth);
    line->style.setColor(ink, 255);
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

MExpression numberLineStepValue(int i, const MExpression& step)
{
    MExpression value;
    MExpression::makeProduct(MExpression(MNumber(i)), value, step);
    value.transform(kLineValueForm, nullptr);
    return value;
}

MLabel* numberLineLabel(const MMathList& content, double x, double y, int anchor, int i, int ink)
{
    CString labelName;
    labelName.Format("x = %i Label", i);
    auto* label = new MLabel(content, MPoint(x, y), anchor, labelName);
    label->content().setTextSize(kLineLabelSize);
    label->setTextColor(ink);
    return label;
}

} // namespace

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

MDoubleNumberLine::~MDoubleNumberLine() = default;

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
    const int length = int(inches * 1440);
    // With no steps only the zero ticks stand, at the start of the scale.
    auto tickX = [&](int i) { return double(steps > 0 ? roundToInt(double(i) / steps * length) : 0) + kLineScaleStart; };

    auto* line = new MShape(CString("Line Graph Top"));
    if (parts & 1) {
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

    for (int i = 0; i <= steps; ++i) {
        const double x = tickX(i);
        if (parts & 2) {
            CString tickName;
            tickName.Format("x = %i Tick Top", i);
            line->addElement(numberLineTick(x, 48, -48, tickName, ink));
        }
        if (parts & 8) {
            const MExpression value = numberLineStepValue(i, *valueTop);
            const MMathList content
                = moneyTop == 1 ? MMathList(MMathObject(formatMoney(value))) : numberValueList(value);
            line->addElement(
                numberLineLabel(content, x, 64, MLabel::AnchorCentreX | MLabel::AnchorAbove, i, ink));
        }
    }
    for (int i = 0; i <= steps; ++i) {
        const double x = tickX(i);
        if (parts & 2) {
            CString tickName;
            tickName.Format("x = %i Tick Bottom", i);
            line->addElement(numberLineTick(x, -452, -548, tickName, ink));
        }
        if (parts & 16) {
            MMathList content = numberValueList(numberLineStepValue(i, *valueBottom));
            if (percentBottom == 1)
                content.append(MMathObject("%"));
            line->addElement(
                numberLineLabel(content, x, -564, MLabel::AnchorCentreX | MLabel::AnchorBelow, i, ink));
        }
    }
    if (parts & 4) {
        const bool wide = wideRings != 0;
        for (int i = 0; i <= std::min(steps, kMarkablePositions - 1); ++i)
            if (marked[size_t(i)])
                line->addElement(
                    new MSimpleEllipse(MPoint(tickX(i), -250), wide ? 1500 : 1200, wide ? 500 : 400, CString()));
    }
    line->verticalAlignment = 3;
    return line;
}
