#include "generators/rational-numbers/NumberLineDots.h"

#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "graphs/MInterval.h"
#include "graphs/MLineGraph.h"
#include <memory>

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
