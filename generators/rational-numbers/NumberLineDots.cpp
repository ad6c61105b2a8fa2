#include "generators/rational-numbers/NumberLineDots.h"

#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Twips of paper kept between the names of neighbouring dots.
constexpr int kDotLabelGap = 60;

// Names of dots close together would meet over the line: each is moved along the line, away
// from the one before it, until the paper between them shows. The names keep their order,
// so each still stands over its own dot's side.
void spreadDotLabels(MShape& dots, bool upright)
{
    struct Placed
    {
        MLabel* label; // owned by its dot
        int from, to;
    };
    std::vector<Placed> placed;
    const std::function<void(MShape&)> walk = [&](MShape& group) {
        for (ListPosition pos = group.elements.GetHeadPosition(); pos;) {
            auto* e = static_cast<MGeometryElement*>(group.elements.GetNext(pos));
            if (auto* label = dynamic_cast<MLabel*>(e)) {
                int left = 0, right = 0, bottom = 0, top = 0;
                if (label->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
                    placed.push_back(upright ? Placed { label, std::min(bottom, top), std::max(bottom, top) }
                                             : Placed { label, std::min(left, right), std::max(left, right) });
            } else if (MShape* sub = e->asShape()) {
                walk(*sub);
            }
        }
    };
    walk(dots);
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.from < b.from; });
    for (size_t i = 1; i < placed.size(); ++i) {
        const int push = placed[i - 1].to + kDotLabelGap - placed[i].from;
        if (push <= 0)
            continue;
        if (upright)
            placed[i].label->translate(0, push);
        else
            placed[i].label->translate(push, 0);
        placed[i].from += push;
        placed[i].to += push;
    }
}

} // namespace

MShape* numberLineWithDots(MLineGraph& line, const QList<double>& values, const QList<MLabel>& labels,
    int sizeAndOrientation)
{
    for (double v : values)
        line.addInterval(MInterval(1, v, v, 1));
    std::unique_ptr<MShape> axis(line.toShape(0, 255, 7, 0, 0, sizeAndOrientation));
    std::unique_ptr<MShape> dots(line.intervalsToShape(0xFF0000, 128, sizeAndOrientation));
    if (!axis || !dots)
        return nullptr;
    for (int i = 0; i < labels.size() && i < values.size(); ++i) {
        CString name;
        name.Format("Interval %i Group", i + 1);
        auto* dot = dynamic_cast<MLineSegment*>(MShape::findElement(dots.get(), name, 1));
        if (!dot)
            continue;
        // The dot's segment has no length, so its start label lands on the dot; moved left
        // and up it stands above the dot.
        if (MLabel* label = dot->addStartLabel(labels.at(i), 0, 40, CString()))
            label->translate(-30, 200);
    }
    spreadDotLabels(*dots, sizeAndOrientation == 2);
    auto* figure = new MShape;
    figure->addElement(axis.release());
    figure->addElement(dots.release());
    return figure;
}

void keepOnlyZeroLabel(MShape& figure, int range)
{
    for (int i = -range; i <= range; ++i) {
        if (i == 0)
            continue;
        CString name;
        name.Format("x = %d Label", i);
        figure.moveElementsNamed<MLabel>(name, 1, nullptr);
    }
}
