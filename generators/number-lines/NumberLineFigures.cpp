/*
 * Thins, moves and recolours parts of a finished number-line figure, which it finds by element
 * name. tickLabelSpacing measures how many ticks apart labels must stand, and keepTickLabelsEvery
 * then applies that number with the same multiple test, so the labels kept are the ones measured.
 * The last three functions split a figure into the student's part and an answer overlay.
 */
#include "generators/number-lines/NumberLineFigures.h"

#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"

#include <QtCore/QList>
#include <algorithm>

namespace {

// 0xBBGGRR
constexpr int kNumberLineAnswerRed = 255;

// The labels kept at that spacing, in order along the line.
QList<MGeometryElement*> spacedTickLabels(MShape& figure, int min, int max, int step, int spacing)
{
    QList<MGeometryElement*> labels;
    // Multiples count from 0, not from min: from -10 to 25 with step 5 and spacing 2, the labels
    // -10, 0, 10 and 20 stay. The 64-bit type keeps the product and the loop from overflowing.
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

// Whether two neighbouring labels keep a third of a label apart, side by side on a level
// line or one above the other on an upright one (as the blank axis of MLineGraph thins its
// labels).
bool tickLabelsApart(const MGeometryElement& a, const MGeometryElement& b)
{
    int al, ar, ab, at, bl, br, bb, bt;
    if (!a.getBounds(MIntPoint(0, 0), al, ar, ab, at, 0) || !b.getBounds(MIntPoint(0, 0), bl, br, bb, bt, 0))
        return true;
    // The gap is negative where the labels overlap. Labels from 0 to 30 and 40 to 70 are 10 apart,
    // and 10 * 3 reaches the width of 30, so they just pass.
    const qint64 across = std::max<qint64>(qint64(bl) - ar, qint64(al) - br);
    const qint64 along = std::max<qint64>(qint64(bb) - at, qint64(ab) - bt);
    if (across >= along)
        return across * 3 >= std::max<qint64>(qint64(ar) - al, qint64(br) - bl);
    return along * 3 >= std::max<qint64>(qint64(at) - ab, qint64(bt) - bb);
}

} // namespace

int tickLabelSpacing(MShape& figure, int min, int max, int step)
{
    if (step <= 0 || max <= min)
        return 1;
    const qint64 ticks = (qint64(max) - min) / step;
    const auto apartAt = [&](int spacing) {
        const QList<MGeometryElement*> labels = spacedTickLabels(figure, min, max, step, spacing);
        for (qsizetype i = 1; i < labels.size(); ++i) {
            if (!tickLabelsApart(*labels.at(i - 1), *labels.at(i)))
                return false;
        }
        return true;
    };
    // Spacings that keep the labels at both ends (and 0) come first.
    for (int spacing = 1; spacing <= ticks; ++spacing) {
        const qint64 every = qint64(step) * spacing;
        if (min % every == 0 && max % every == 0 && apartAt(spacing))
            return spacing;
    }
    // No spacing that fits both ends worked, so it doubles. From -10 to 25 with step 5 there are 7
    // ticks: 2 and 4 are tested, and 8 is returned untested, since multiples of 40 leave only 0.
    int spacing = 2;
    while (spacing < ticks && !apartAt(spacing))
        spacing *= 2;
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

void moveLabelsAwayFromZero(MShape& figure, int halfRange, int tickStep, MShape* target)
{
    for (int i = -halfRange; i <= halfRange; ++i) {
        if (i == 0 || i == tickStep || i == -tickStep)
            continue;
        CString name;
        name.Format("x = %d Label", i);
        figure.moveElementsNamed<MLabel>(name, 1, target);
    }
}

void moveDotsInto(MShape& figure, MShape& target) { figure.moveElementsNamed<MShape>(CString("Intervals"), 1, &target); }

void colorAnswerOverlayRed(MShape& overlay)
{
    MShape::setColorRecursive(&overlay, kNumberLineAnswerRed, nullptr, 1);
    for (MLabel* label : overlay.labelList())
        label->content().colorRed();
}
