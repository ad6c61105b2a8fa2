/*
 * Supplies the steps that chart builds share: keeping a copy of the values, placing the title and
 * axis labels around a rectangle, opening the spoken description and closing the build. A label
 * method given no rectangle measures the chart at that moment, so labels added earlier can shift
 * the ones added later. finishBuild belongs at the end, because it aligns everything drawn so far
 * and replaces the descriptions.
 */
#include "generators/statistics/charts/MChart.h"

#include "core/drawing/MIntRect.h"
#include "core/util/SpokenParts.h"
#include "figures/MLabel.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

#include <cmath>

namespace {

// A label's centre above the point, its centre below, its right edge beside it.
constexpr int kAnchorAbove = MLabel::AnchorCentreX | MLabel::AnchorAbove;
constexpr int kAnchorBelow = MLabel::AnchorCentreX | MLabel::AnchorBelow;
constexpr int kAnchorLeftOf = MLabel::AnchorRight | MLabel::AnchorCentreY;

} // namespace

MChart::MChart(const MRealWorldData& data, const CString& name)
    : MShape(name)
    , values(data.m_data)
{
}

MChart::MChart(const MStatisticsData* list, const CString& name)
    : MShape(name)
{
    if (list)
        values = *list;
}

MChart::~MChart() = default;

MLabel* MChart::makeTextLabel(const CString& text, const MPoint& at, int anchor, int points, const CString& name)
{
    const MFancyText styled(text, 0, points, CString("Arial"), 0);
    return new MLabel(MMathObject(styled), at, anchor, name);
}

MIntRect MChart::frameRect(const MIntRect* rectangle) const
{
    return rectangle ? *rectangle : boundingRect(MIntPoint(0, 0));
}

void MChart::addTitle(const MIntRect* rectangle)
{
    if (title.IsEmpty())
        return;
    // Heights grow upwards, so the gap is added to the top here and subtracted from the bottom for
    // the horizontal axis label.
    const MIntRect r = frameRect(rectangle);
    addElement(makeTextLabel(title, MPoint((r.left + r.right) / 2.0, r.top + titleGap), kAnchorAbove, titleSize,
        CString("Chart Title Label")));
}

void MChart::addHorizontalAxisLabel(const MIntRect* rectangle)
{
    if (horizontalAxisLabel.IsEmpty())
        return;
    const MIntRect r = frameRect(rectangle);
    addElement(makeTextLabel(horizontalAxisLabel, MPoint((r.left + r.right) / 2.0, r.bottom - horizontalLabelGap),
        kAnchorBelow, horizontalLabelSize, CString("Horizontal Axis Label")));
}

void MChart::addVerticalAxisLabel(const MIntRect* rectangle, bool turned)
{
    if (verticalAxisLabel.IsEmpty())
        return;
    const MIntRect r = frameRect(rectangle);
    MLabel* label = makeTextLabel(verticalAxisLabel, MPoint(r.left - verticalLabelGap, (r.top + r.bottom) / 2.0),
        turned ? kAnchorAbove : kAnchorLeftOf, verticalLabelSize, CString("Vertical Axis Label"));
    if (turned)
        label->rotation = 90;
    addElement(label);
}

CString MChart::describeFrame(const CString& kind) const
{
    // Titles are said as a reader reads them ("# Words" is "number of Words").
    CString text = kind;
    if (!title.IsEmpty())
        text += CString(" titled ") + spokenNumberSigns(title);
    if (!horizontalAxisLabel.IsEmpty())
        text += CString(", horizontal axis ") + spokenNumberSigns(horizontalAxisLabel);
    if (!verticalAxisLabel.IsEmpty())
        text += CString(", vertical axis ") + spokenNumberSigns(verticalAxisLabel);
    return text;
}

CString MChart::formatValue(double value)
{
    CString text;
    // The bound keeps the cast inside a 64-bit long, whose limit is about 9.22e18, since
    // converting a double beyond the range is undefined. So 3.0 gives "3" and 2.5 gives "2.5",
    // while 1e19, infinities and NaN go to "%g".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        text.Format("%li", static_cast<long>(value));
    else
        text.Format("%g", value);
    return text;
}

void MChart::finishBuild(const CString& description)
{
    // Twips again, at 20 to the point: a 14-point title gives 280, and an untitled chart is
    // aligned as if its text were 12 points, 240.
    alignWithText((title.IsEmpty() ? 12 : titleSize) * 20);
    descriptionText = description;
    clearDescriptions();
}
