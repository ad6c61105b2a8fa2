/*
 * Turns values into number text and builds the named pieces that stacked fractions and blank boxes
 * are made of. Label pieces start with their lower-left corner on the origin, and the stacking
 * step relies on that when it measures, centres and lowers them around a bar. Ownership moves
 * inwards: a label belongs to its piece, and a stacked piece to its quotient. Lookup by name
 * serves both removal and boxing.
 */
#include "kit/diagrams/DiagramPieces.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MMathList.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <cmath>

namespace {

constexpr int kDiagramLabelAnchor = MLabel::AnchorCentreX | MLabel::AnchorCentreY;
constexpr int kDiagramBarDrop = 100;
constexpr int kDiagramFractionGap = 200;

// A denominator whose only prime factors are 2 and 5 gives a terminating decimal.
bool hasTerminatingDecimal(int denominator)
{
    // Zero has to leave here: 0 % 2 is 0, so the first loop below would never end.
    if (denominator == 0)
        return false;
    if (denominator < 0)
        denominator = -denominator;
    while (denominator % 2 == 0)
        denominator /= 2;
    while (denominator % 5 == 0)
        denominator /= 5;
    // 8 comes down to 1, as 3/8 is 0.375; 6 stops at 3, as 1/6 never ends.
    return denominator == 1;
}

MShape* diagramLabelPiece(MLabel* label, const CString& pieceName)
{
    auto* piece = new MShape(label, pieceName);
    piece->alignCorner(1);
    return piece;
}

} // namespace

CString diagramPlainText(const MExpression& value)
{
    MExpression copy(value);
    CString text;
    copy.toDescriptionText(text, false, 0);
    return text;
}

CString diagramSeparatedText(const MExpression& value)
{
    return addThousandsSeparators(diagramPlainText(value));
}

// Tests run from the most certain form to the least. A fraction over 3 or 7 returns as text before
// the last evaluation, which would otherwise give it a rounded decimal.
CString diagramExactText(const MExpression& value)
{
    if (value.isInteger())
        return diagramPlainText(value);
    double v = 0;
    if (value.isDecimalConstant() && value.evaluate(v, 0, 0.0))
        return plainNumberText(v);
    if (value.isConstantFraction()) {
        MExpression denominator;
        int d = 0;
        if (value.denominator(denominator) && denominator.asInteger(d) && !hasTerminatingDecimal(d))
            return diagramPlainText(value);
    }
    // Reached by 3/8, for example; a value that cannot be evaluated, or is infinite or not a
    // number, falls through to its plain text.
    if (value.evaluate(v, 0, 0.0) && std::isfinite(v))
        return plainNumberText(v);
    return diagramPlainText(value);
}

MShape* makeDiagramTextPiece(const CString& text, const CString& pieceName)
{
    MMathList content;
    content.append(MMathObject(text));
    return diagramLabelPiece(new MLabel(content, MPoint(0, 0), kDiagramLabelAnchor, CString()), pieceName);
}

MShape* makeDiagramMathPiece(const MExpression& value, const CString& pieceName)
{
    MMathList content;
    content.append(MMathObject(value));
    return diagramLabelPiece(new MLabel(content, MPoint(0, 0), kDiagramLabelAnchor, CString()), pieceName);
}

MShape* makeDiagramBarPiece(int width, const CString& pieceName)
{
    auto* bar = new MShape(new MSimpleLineSegment(0, 0, width, 0, CString()), pieceName);
    // The bar is not aligned to the origin as labels are, so it keeps this drop, halfway into the
    // gap of 200.
    bar->translate(0, -kDiagramBarDrop);
    return bar;
}

// Both parts must still stand at the origin, since the bar runs from 0 to the greater width. With
// widths 300 and 500 the top moves right by 100 and the bar is 500 long.
MShape* stackDiagramFraction(MShape* top, const CString& barName, MShape* bottom, const CString& quotientName)
{
    const int topWidth = diagramWidth(*top);
    const int bottomWidth = diagramWidth(*bottom);
    const int width = topWidth > bottomWidth ? topWidth : bottomWidth;
    if (topWidth < bottomWidth)
        top->translate((bottomWidth - topWidth) / 2.0, 0);
    else if (bottomWidth < topWidth)
        bottom->translate((topWidth - bottomWidth) / 2.0, 0);
    bottom->translate(0, -(diagramHeight(*top) + kDiagramFractionGap));
    auto* quotient = new MShape(quotientName);
    quotient->addElement(top);
    quotient->addElement(makeDiagramBarPiece(width, barName));
    quotient->addElement(bottom);
    return quotient;
}

MLabel* makeDiagramTitleLabel(const CString& text, const CString& labelName)
{
    const MFancyText fancy(text, 0, 12, CString("Times New Roman"), 0);
    return new MLabel(MMathObject(fancy), MPoint(0, 0), MLabel::AnchorBaseline | MLabel::AnchorLeft, labelName);
}

int diagramWidth(const MShape& piece)
{
    return piece.size().cx;
}

int diagramHeight(const MShape& piece)
{
    return piece.size().cy;
}

MShape* findDiagramPiece(MShape& outer, const char* pieceName)
{
    // The cast also gives null when the name belongs to an element that is not an MShape, such as
    // a bare label.
    return dynamic_cast<MShape*>(MShape::findElement(&outer, CString(pieceName), 0));
}

void removeDiagramPieces(MShape& outer, std::initializer_list<const char*> pieceNames)
{
    for (const char* pieceName : pieceNames) {
        MShape* piece = findDiagramPiece(outer, pieceName);
        // The outer shape can carry the name itself; deleting it would destroy the caller's
        // figure.
        if (piece && piece != &outer)
            delete outer.removeElement(piece);
    }
}

// The box becomes an element of the outer shape, not of the piece, so it stays when the piece is
// removed. Box first and remove afterwards, because the piece must be present to be measured.
void addDiagramBox(MShape& outer, const char* pieceName, const char* boxName)
{
    if (MShape* piece = findDiagramPiece(outer, pieceName))
        outer.addElement(piece->makeBoundingRectangle(kDiagramBoxMarginX, kDiagramBoxMarginY, CString(boxName)));
}
