/*
 * Recolours the overlay's shapes first, then goes through its labels for text with its own colour.
 */
#include "generators/number-lines/AnswerOverlayColor.h"

#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"

void colorAnswerOverlayRed(MShape& overlay)
{
    MShape::setColorRecursive(&overlay, 255, nullptr, 1);
    for (MLabel* label : overlay.labelList())
        label->content().colorRed();
}
