#include "figures/SegmentMeasures.h"

#include "core/drawing/MPoint.h"
#include "core/model/CObList.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <algorithm>

namespace {

bool contains(const CString& text, const char* part)
{
    return text.Find(part, 0) >= 0;
}

void addLabelsOf(const MShape& shape, int showAnswers, std::vector<CString>& to)
{
    for (MLabel* label : shape.labelList()) {
        const CString d = label->description(showAnswers);
        if (!d.IsEmpty())
            to.push_back(d);
    }
}

// A measuring line carries no name of its own: a line's group takes the line's name with a
// suffix, so a measuring line's group is named by the suffix alone.
bool hasNoOwnName(const CString& name)
{
    QString own = name.ToQString().trimmed();
    if (own.endsWith(QLatin1String("Group")))
        own.chop(5);
    return own.trimmed().isEmpty();
}

// A measuring line measures the whole segment when it reaches from one of its ends to the
// other: its end bars stand at most a small inset from them. On a short segment the line
// itself is much shorter than the segment, so its length alone cannot tell; a line without
// bars is judged by its length.
bool measuresWhole(const MLineSegment& line, const MLineSegment& segment)
{
    constexpr double kWholeShare = 0.9;
    constexpr double kEndSlack = 40;
    const double total = segment.length();
    const MPoint start = segment.startPoint();
    const MVector u = segment.direction();
    const double unit = u.length();
    if (total <= 0 || unit <= 0)
        return false;
    double first = total;
    double last = 0;
    int bars = 0;
    for (const MSimpleLineSegment* s : line.simpleSegmentList()) {
        if (!hasNoOwnName(s->name))
            continue;
        const MPoint mid = s->midpoint();
        const double along = ((mid.x - start.x) * u.x + (mid.y - start.y) * u.y) / unit;
        first = std::min(first, along);
        last = std::max(last, along);
        ++bars;
    }
    if (bars < 2)
        return line.length() >= total * kWholeShare;
    return first <= kEndSlack && last >= total - kEndSlack;
}

} // namespace

SegmentMeasures SegmentMeasures::of(const MLineSegment& segment, int showAnswers)
{
    SegmentMeasures m;
    std::vector<CString> along;
    std::vector<CString> wholeLines;
    for (ListPosition pos = segment.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (const auto* label = dynamic_cast<const MLabel*>(e)) {
            const CString d = label->description(showAnswers);
            if (!d.IsEmpty())
                along.push_back(d);
            continue;
        }
        const auto* inner = dynamic_cast<const MLineSegment*>(e);
        if (inner && contains(inner->name, "Altitude") && !contains(inner->name, "Extension")) {
            std::vector<CString> heights;
            addLabelsOf(*inner, showAnswers, heights);
            for (const CString& h : heights) {
                if (!m.height.IsEmpty())
                    m.height += ", ";
                m.height += h;
            }
            continue;
        }
        if (inner && hasNoOwnName(inner->name)) {
            addLabelsOf(*inner, showAnswers, measuresWhole(*inner, segment) ? wholeLines : along);
            continue;
        }
        if (const auto* other = dynamic_cast<const MShape*>(e))
            addLabelsOf(*other, showAnswers, along);
    }
    for (MSimpleLineSegment* s : segment.simpleSegmentList())
        if (contains(s->name, " Tick "))
            ++m.ticks;
    if (!wholeLines.empty()) {
        m.whole = wholeLines.front();
        m.parts = along;
        m.parts.insert(m.parts.end(), wholeLines.begin() + 1, wholeLines.end());
    } else if (along.size() == 1) {
        m.whole = along.front();
    } else {
        m.parts = along;
    }
    return m;
}

CString SegmentMeasures::text() const
{
    if (parts.empty())
        return whole;
    if (whole.IsEmpty())
        return listedText(parts, " plus ", " plus ");
    return whole + (parts.size() == 1 ? ", with a part of " : ", with parts of ") + listedText(parts, ", ", " and ");
}

CString listedText(const std::vector<CString>& items, const char* between, const char* last)
{
    CString text;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += i + 1 == items.size() ? last : between;
        text += items[i];
    }
    return text;
}
