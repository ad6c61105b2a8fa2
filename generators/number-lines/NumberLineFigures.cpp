#include "generators/number-lines/NumberLineFigures.h"

#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"

namespace {

// 0xBBGGRR
constexpr int kNumberLineAnswerRed = 255;

} // namespace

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
