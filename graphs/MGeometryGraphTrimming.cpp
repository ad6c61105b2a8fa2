// Trimming a coordinate plane into a chart frame: the charts build an ordinary plane and then
// take off what a chart does not show, finding the parts by the names addAxesAndGrid gives.

#include "graphs/MGeometryGraph.h"

#include "core/model/CObList.h"
#include "core/util/NumericUtils.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "math/tree/MExpression.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr double kWholeUlps = 400;

template <class T> std::vector<T*> collected(const CObList& list)
{
    std::vector<T*> out;
    for (ListPosition pos = list.GetHeadPosition(); pos; pos = pos->next)
        out.push_back(static_cast<T*>(pos->data));
    return out;
}

std::vector<MSimpleLineSegment*> segmentsOf(const MShape& shape)
{
    CObList list;
    shape.collectSimpleLineSegments(list);
    std::vector<MSimpleLineSegment*> out = collected<MSimpleLineSegment>(list);
    list.RemoveAll();
    return out;
}

std::vector<MLabel*> labelsOf(const MShape& shape)
{
    CObList list;
    shape.collectLabels(list);
    std::vector<MLabel*> out = collected<MLabel>(list);
    list.RemoveAll();
    return out;
}

// A decimal number at the start of the text (blanks skipped); reading stops at the first
// character that cannot continue it. False when no number stands there.
bool leadingDecimal(const CString& text, double& value)
{
    const char* begin = text.data();
    const char* end = begin + text.GetLength();
    while (begin < end && *begin == ' ')
        ++begin;
    if (begin < end && *begin == '+')
        ++begin;
    const auto result = std::from_chars(begin, end, value);
    return result.ec == std::errc();
}

bool namedAfterFirst(const MGeometryElement& e, const char* text)
{
    return e.name.Find(text, 1) >= 0;
}

} // namespace

MGeometryElement* MGeometryGraph::xAxisElement() const
{
    MGeometryElement* first = elementAt(0);
    return first && first->name.Find("X-Axis") >= 0 ? first : nullptr;
}

void MGeometryGraph::removeAxisArrowheads()
{
    const char* axisNames[] = { "X-Axis", "Y-Axis" };
    for (int i = 0; i < 2; ++i) {
        auto* axis = dynamic_cast<MShape*>(elementAt(i));
        if (axis && axis->name.Find(axisNames[i]) >= 0)
            axis->moveElementsOfType<MSimplePolygon>(nullptr);
    }
}

void MGeometryGraph::takeXGridLines(MShape* target)
{
    for (MSimpleLineSegment* line : segmentsOf(*this)) {
        if (line->name.Find(" x = ") < 0)
            continue;
        removeElement(line);
        if (target)
            target->addElement(line);
        else
            delete line;
    }
}

void MGeometryGraph::takeXTickLabels(MShape* target)
{
    for (MLabel* label : labelsOf(*this)) {
        if (label->name.Find("x = ") < 0)
            continue;
        removeElement(label);
        if (target)
            target->addElement(label);
        else
            delete label;
    }
}

void MGeometryGraph::removeFractionalXGridLines()
{
    for (MSimpleLineSegment* line : segmentsOf(*this)) {
        if (!namedAfterFirst(*line, " x = "))
            continue;
        double value = 0;
        const int blank = line->name.ReverseFind(' ');
        if (leadingDecimal(line->name.Mid(blank + 1), value) && isNearlyInteger(value, kWholeUlps))
            continue;
        deleteElement(line);
    }
}

void MGeometryGraph::removeFractionalXTickLabels()
{
    for (MLabel* label : labelsOf(*this)) {
        const int at = label->name.Find(" x = ", 1);
        if (at < 0)
            continue;
        // Tick values are written in the input language with blanks ("1 / 2", "3 / 4"), then
        // " Label": the whole value up to the last blank is read as an expression, so that a
        // fraction is not taken for its numerator.
        const int from = at + 5;
        const int blank = label->name.ReverseFind(' ');
        const CString number = blank < from ? label->name.Mid(from) : label->name.Mid(from, blank - from);
        double value = 0;
        const MExpression parsed(number.data());
        const bool known = parsed.isValid() ? parsed.evaluate(value, 0, 0) : leadingDecimal(number, value);
        if (known && std::isfinite(value) && isNearlyInteger(value, kWholeUlps))
            continue;
        deleteElement(label);
    }
}

void MGeometryGraph::extendHorizontalGridLines(int startTwips, int endTwips)
{
    for (MSimpleLineSegment* line : segmentsOf(*this)) {
        if (!namedAfterFirst(*line, " y = "))
            continue;
        line->extendStart(startTwips);
        line->extendEnd(endTwips);
    }
}

double MGeometryGraph::yGridUnit() const
{
    if (yFineStep > 0)
        return yFineStep;
    return yGridStep > 0 ? yGridStep : -1;
}

bool MGeometryGraph::isOnYGrid(double y) const
{
    const double unit = yGridUnit();
    return unit > 0 && isNearlyInteger(y / unit, kWholeUlps);
}
