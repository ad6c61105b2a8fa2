#include "generators/number-lines/NumberLineFigures.h"

#include "figures/MLabel.h"
#include "figures/MShape.h"

#include <QtCore/QList>

namespace {

// The labels kept at that spacing, in order along the line.
QList<MGeometryElement*> spacedTickLabels(MShape& figure, int min, int max, int step, int spacing)
{
    QList<MGeometryElement*> labels;
    const qint64 every = qint64(step) * spacing;
    for (qint64 v = min; v <= max && step > 0; v += step) {
        if (v % every != 0)
            continue;
        CString name;
        name.Format("x = %i Label", int(v));
        if (MGeometryElement* label = MShape::findElement(&figure, name, 0))
            labels << label;
    }
    return labels;
}

} // namespace

int tickLabelSpacing(MShape& figure, int min, int max, int step)
{
    // A fifth of a label height between neighbours at 7 points.
    constexpr int kLabelGap = 14;
    if (step <= 0 || max <= min)
        return 1;
    const qint64 ticks = (qint64(max) - min) / step;
    int spacing = 1;
    for (; spacing < ticks; spacing *= 2) {
        const QList<MGeometryElement*> labels = spacedTickLabels(figure, min, max, step, spacing);
        bool touching = false;
        for (qsizetype i = 1; i < labels.size() && !touching; ++i)
            touching = labels.at(i - 1)->overlaps(*labels.at(i), kLabelGap / 2, 0);
        if (!touching)
            break;
    }
    return spacing;
}

void keepTickLabelsEvery(MShape& figure, int min, int max, int step, int spacing)
{
    if (step <= 0 || spacing <= 1)
        return;
    const qint64 every = qint64(step) * spacing;
    for (qint64 v = min; v <= max; v += step) {
        if (v % every == 0)
            continue;
        CString name;
        name.Format("x = %i Label", int(v));
        figure.moveElementsNamed<MLabel>(name, 1, nullptr);
    }
}
