#include "figures/SegmentMeasures.h"

#include "core/model/CObList.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"

#include <QtCore/QList>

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

} // namespace

SegmentMeasures SegmentMeasures::of(const MLineSegment& segment, int showAnswers)
{
    constexpr double kWholeShare = 0.9;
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
        // A measuring line carries no name of its own.
        if (inner && inner->name.IsEmpty()) {
            addLabelsOf(*inner, showAnswers, inner->length() >= segment.length() * kWholeShare ? wholeLines : along);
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
