#include "figures/BarOutlines.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "figures/MGeometryElement.h"
#include "figures/MShape.h"

void keepBarOutlinesApart(MShape& shape)
{
    // The colour itself marks an answer's elements, so the outline keeps it and the fill
    // becomes a wash of it: paler, and still the answer's colour.
    constexpr int kWashAlpha = 110;
    for (int k = 1;; ++k) {
        MGeometryElement* bar = MShape::findElement(&shape, formatString("Bar %i", k), 0);
        const MGeometryElement* outline = MShape::findElement(&shape, formatString("Bar Outline %i", k), 0);
        if (!bar || !outline)
            return;
        if (bar->style.color.rgb() == outline->style.color.rgb() && bar->style.color.alpha() > kWashAlpha)
            bar->style.color.setAlpha(kWashAlpha);
    }
}
