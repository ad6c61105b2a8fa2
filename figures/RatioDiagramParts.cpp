/*
 * Wraps a text label in a shape of its own and reports how wide the label is, so that the caller
 * can place it.
 */
#include "figures/RatioDiagramParts.h"

#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

MShape* makeRatioRowTitle(const CString& text, const CString& titleName, const CString& shapeName, int ink,
    int& width)
{
    const MFancyText fancy(text, 0, 12, CString("Times New Roman"), 0);
    auto* title = new MLabel(MMathObject(fancy), MPoint(0, 0), MLabel::AnchorBaseline | MLabel::AnchorLeft,
        titleName);
    title->setTextColor(ink);
    // Measured while the label is at hand; the caller gets back only the shape around it.
    width = title->size().cx;
    return new MShape(title, shapeName);
}
