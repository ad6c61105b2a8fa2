/*
 * Turns a drawn plane into a finished chart: names replace the x numbers, the y numbers are set
 * anew in the same style, everything moves from the plane into the chart, and axis labels and
 * title go around it. Derived charts draw on the plane first, then call finishLayout, or
 * takePlaneElements followed by addFrameLabels. The plane itself is kept after it is emptied,
 * since its scale and tick step are still asked for.
 */
#include "generators/statistics/charts/MTwoAxisChart.h"

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "figures/MLabel.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MGeometryGraph.h"
#include <QtCore/QString>

namespace {

// Room kept free between neighbouring category names.
constexpr double kCategorySpacing = 170;
// Room between the vertical axis and the right edge of its numbers.
constexpr double kValueLabelGap = 80;

// The value a plane's tick number stands for, as its name records it ("... y = 5 Label"),
// written with a true minus sign; empty when the name is not a y tick number's.
QString valueOfTickName(const CString& name)
{
    // "Plot y = -5 Label" gives −5. The last "y = " is taken, so one earlier in the chart's name
    // does no harm, and it must begin the name or follow a space.
    const QString text = name.ToQString();
    const QString suffix = QStringLiteral(" Label");
    const int at = text.lastIndexOf(QStringLiteral("y = "));
    if (at < 0 || (at > 0 && text.at(at - 1) != QLatin1Char(' ')) || !text.endsWith(suffix))
        return {};
    QString value = text.mid(at + 4, text.size() - at - 4 - suffix.size()).trimmed();
    if (value.startsWith(QLatin1Char('-')))
        value.replace(0, 1, QChar(0x2212));
    return value;
}

} // namespace

MTwoAxisChart::MTwoAxisChart(const MRealWorldData& data, const CString& name)
    : MChart(data, name)
{
    title = data.m_strTitle;
    horizontalAxisLabel = data.m_strItemLabel;
    verticalAxisLabel = data.m_strValueLabel;
    itemNames = data.m_itemNames;
}

MTwoAxisChart::MTwoAxisChart(const MStatisticsData* list, const CString& name)
    : MChart(list, name)
{
}

// Defined here, where MGeometryGraph is complete: the header only declares it, and the unique_ptr
// has to delete it.
MTwoAxisChart::~MTwoAxisChart() = default;

void MTwoAxisChart::setPlane(MGeometryGraph* newPlane)
{
    plane.reset(newPlane);
}

void MTwoAxisChart::addCategoryLabels(int firstX, int count, const QStringList* names)
{
    const QStringList& list = names ? *names : itemNames;
    // Leaves before anything is removed, so a plane with too few names keeps its own numbers.
    if (!plane || list.size() < count)
        return;
    plane->removeXLabels();
    // The distance between two neighbouring points less the free room: points 600 twips apart
    // leave a name 430.
    const double slot = plane->xLengthToFigure(1) - plane->xLengthToFigure(0) - kCategorySpacing;
    auto* group = new MShape(CString("Category Labels"));
    bool tooWide = false;
    for (int e = 1; e <= count; ++e) {
        MPoint at(firstX + e - 1, 0);
        MPoint figure = plane->toFigureCopy(at);
        figure.y -= categoryLabelDrop;
        CString name;
        name.Format("Category %i", e);
        MLabel* label = makeTextLabel(CString(list.at(e - 1)), figure, MLabel::AnchorCentreX | MLabel::AnchorBelow,
            categoryLabelSize, name);
        tooWide = tooWide || label->size().cx > slot;
        group->addElement(label);
    }
    plane->addElement(group);
    if (!tooWide)
        return;
    // One wide name turns them all. The anchor moves to the right end along with the turn, so that
    // each name hangs from its point by its end.
    for (MLabel* label : group->labelList()) {
        label->setAnchor(MLabel::AnchorRight | MLabel::AnchorCentreY);
        label->rotation = 90;
    }
}

void MTwoAxisChart::finishLayout(int firstX, int count, const QStringList* names)
{
    if (!plane)
        return;
    // Measured before the names are added and the plane is emptied, so that the vertical label
    // lines up with the plot alone.
    const MIntRect plotArea = plane->boundingRect(MIntPoint(0, 0));
    addCategoryLabels(firstX, count, names);
    takePlaneElements();
    const MIntRect all = boundingRect(MIntPoint(0, 0));
    MIntRect underPlot = plotArea;
    // As wide as the plot but as deep as everything drawn, which puts the horizontal label below
    // names that were turned upright.
    underPlot.bottom = all.bottom;
    addVerticalAxisLabel(&plotArea, true);
    addHorizontalAxisLabel(&underPlot);
    addTitle(nullptr);
}

void MTwoAxisChart::takePlaneElements()
{
    if (!plane)
        return;
    for (MLabel* label : plane->labelList()) {
        const QString value = valueOfTickName(label->name);
        // Only the plane's own numbers, which lie directly in it.
        if (value.isEmpty() || !plane->removeElement(label))
            continue;
        // The new label takes its height and name from the old one, which therefore is deleted
        // only afterwards; having left the plane, it has no other owner.
        plane->addElement(makeTextLabel(CString(value), MPoint(-kValueLabelGap, label->position.y),
            MLabel::AnchorRight | MLabel::AnchorCentreY, categoryLabelSize, label->name));
        delete label;
    }
    moveElementsFrom(*plane);
}

void MTwoAxisChart::addFrameLabels()
{
    // Taken once, before any label is added, so that all three are placed around the same drawing.
    const MIntRect bounds = boundingRect(MIntPoint(0, 0));
    addVerticalAxisLabel(&bounds, true);
    addHorizontalAxisLabel(&bounds);
    addTitle(&bounds);
}

bool MTwoAxisChart::valuesOnGrid() const
{
    return values && valuesOnPlaneGrid(plane.get(), *values);
}

bool valuesOnPlaneGrid(const MGeometryGraph* plane, const MStatisticsData& values)
{
    const double step = plane ? plane->yTickStep() : -1;
    for (double value : values.values()) {
        if (step > 0 && isNearlyInteger(value / step, 400))
            continue;
        // The first value off the step decides for the whole list: on a step of 5, a 12 fails; on
        // a step of 2, a 7 passes if all values are whole.
        return step > 0 && step <= 2 && values.allIntegers();
    }
    return true;
}
