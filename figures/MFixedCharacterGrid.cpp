/*
 * Builds column arithmetic out of labels and strokes placed on a lattice of equal cells. A row and
 * column become a corner point through the stored pitches; labels take their baseline from that
 * corner, while lines and cross-outs take fixed insets from it. The calls for digits, points and
 * numbers differ in text, weight, size and name but share one helper that creates the label and
 * hands it to the shape, and strokes have a helper of their own. Names carry meaning, since a
 * cross-out is recognised by how its name begins.
 */
#include "figures/MFixedCharacterGrid.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MPoint.h"
#include "figures/MLabel.h"
#include "figures/MSimpleLineSegment.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QString>

#include <algorithm>

ZV_IMPLEMENT_SERIAL(MFixedCharacterGrid, "MShape", 1)

namespace {

constexpr qint32 kCharacterGridSchema = 1;
constexpr int kGridStrokeColor = 0x323232;
constexpr int kGridStrokeWidth = 10;
// Baseline, centred horizontally.
constexpr int kGridLabelAnchor = MLabel::AnchorBaseline | MLabel::AnchorCentreX;
constexpr int kGridBold = 1;
// Larger sizes only make fonts no page can hold.
constexpr int kGridMaxPointSize = 1000;
// Shared by makeCrossOut and isCrossOut. Names go into the archive with their elements, so
// changing this text would leave strokes from saved grids unrecognised.
constexpr const char* kCrossOutName = "Cross out in row ";

qint32 gridMetric(unsigned value)
{
    // The cap is applied while the value is still unsigned, so 4294967295 becomes 14400 instead of
    // turning negative in the cast.
    return qint32(std::min(value, MFixedCharacterGrid::kMaxMetric));
}

qint32 gridPointSize(int points)
{
    return std::clamp(points, 1, kGridMaxPointSize);
}

} // namespace

MFixedCharacterGrid::MFixedCharacterGrid()
    : fontFamily("Times New Roman")
{
}

MFixedCharacterGrid::MFixedCharacterGrid(unsigned charW, unsigned charH, unsigned padX, unsigned padY,
    int points, int smallPoints, const CString& gridName)
    : MShape(gridName)
    , charWidth(gridMetric(charW))
    , charHeight(gridMetric(charH))
    , margins { gridMetric(padX), gridMetric(padY), gridMetric(padX), gridMetric(padY) }
    , fontSize(gridPointSize(points))
    , smallFontSize(gridPointSize(smallPoints))
    , fontFamily("Symbol")
{
    // cellPoint reads only the pitches, so code that later changes charWidth, charHeight or
    // margins must update these sums too. A width of 121 with 15 on each side gives a column pitch
    // of 151.
    rowPitch = charHeight + margins.top + margins.bottom;
    columnPitch = charWidth + margins.left + margins.right;
}

MFixedCharacterGrid::~MFixedCharacterGrid() = default;

void MFixedCharacterGrid::Serialize(CArchive& ar)
{
    MShape::Serialize(ar);
    if (ar.IsStoring())
        ar << kCharacterGridSchema;
    else
        readSchema(ar, kCharacterGridSchema);
}

// Positions are formed in doubles: any row and column is allowed, and a product of an
// extreme index and a pitch would overflow an int.
MPoint MFixedCharacterGrid::cellPoint(int row, int col) const
{
    return MPoint(double(col) * columnPitch, double(row) * rowPitch);
}

MPoint MFixedCharacterGrid::charAnchor(int row, int col) const
{
    const MPoint corner = cellPoint(row, col);
    // charWidth / 2 is a whole-number division, so 121 gives 60. With the default metrics row 2,
    // column 3 has its corner at (453, 516) and its anchor at (528, 556).
    return MPoint(corner.x + charWidth / 2 + margins.left, corner.y + margins.bottom);
}

MLabel* MFixedCharacterGrid::addText(
    int row, int col, const CString& text, int bold, int pointSize, const CString& family, const CString& labelName)
{
    const MFancyText fancy(text, bold, pointSize, family.IsEmpty() ? fontFamily : family, 0);
    auto* label = new MLabel(MMathObject(fancy), charAnchor(row, col), kGridLabelAnchor, labelName);
    addElement(label);
    return label;
}

MLabel* MFixedCharacterGrid::addChar(int row, int col, QChar ch, const CString& family)
{
    CString labelName;
    labelName.Format("Char at %i, %i", row, col);
    return addText(row, col, CString(QString(ch)), 0, fontSize, family, labelName);
}

MLabel* MFixedCharacterGrid::addCharBefore(int row, int col, const CString& family)
{
    CString labelName;
    labelName.Format("Char at %i, %i", row, col);
    MLabel* label = addText(row, col, CString("."), kGridBold, fontSize, family, labelName);
    labelName.Format("Char before %i, %i", row, col);
    label->setName(labelName);
    // addText centred the dot in the cell, so x moves back to the left edge while the baseline
    // stays level with the digits: row 0, column 2 gives (302, 40) by default.
    label->position = MPoint(cellPoint(row, col).x, cellPoint(row, col).y + margins.bottom);
    return label;
}

MLabel* MFixedCharacterGrid::addPoint(int row, int col, const CString& family)
{
    CString labelName;
    labelName.Format("Point at %i, %i", row, col);
    return addText(row, col, CString("."), kGridBold, fontSize, family, labelName);
}

MLabel* MFixedCharacterGrid::addNumber(int row, int col, int value, int role, const CString& family)
{
    const char* format = "Sum at %i, %i";
    switch (role) {
    case 0:
        format = "FirstAddend at %i, %i";
        break;
    case 1:
        format = "SecondAddend at %i, %i";
        break;
    case 2:
        format = "Regrouping at %i, %i";
        break;
    default:
        break;
    }
    CString labelName;
    labelName.Format(format, row, col);
    CString digits;
    digits.Format("%i", value);
    return addText(row, col, digits, 0, role == 2 ? smallFontSize : fontSize, family, labelName);
}

MSimpleLineSegment* MFixedCharacterGrid::addStroke(double x1, double y1, double x2, double y2, const CString& strokeName)
{
    auto* stroke = new MSimpleLineSegment(x1, y1, x2, y2, strokeName);
    stroke->style = MElementStyle(kGridStrokeColor, kGridStrokeWidth, 0);
    addElement(stroke);
    return stroke;
}

MSimpleLineSegment* MFixedCharacterGrid::addLine(int row, int fromCol, int toCol)
{
    if (toCol == kSameColumn)
        toCol = fromCol;
    CString strokeName;
    strokeName.Format("Line in row %i from col %i to %i", row, fromCol, toCol);
    const MPoint corner = cellPoint(row, fromCol);
    // The end column counts in full, hence the + 1. By default, row 0 from column 1 to 2 spans
    // 302, and the line runs from x = 163 to x = 441 at y = 21.
    const double span = (double(toCol) - fromCol + 1) * columnPitch;
    return addStroke(corner.x + 12, corner.y + 21, span + corner.x - 12, corner.y + 21, strokeName);
}

MSimpleLineSegment* MFixedCharacterGrid::makeCrossOut(int row, int col)
{
    CString strokeName;
    strokeName.Format("%s%i and col %i", kCrossOutName, row, col);
    const MPoint corner = cellPoint(row, col);
    // A rising diagonal inset from the cell's edges: for row 0, column 0 of a default grid it goes
    // from (12, 21) to (139, 234).
    return addStroke(
        corner.x + 12, corner.y + 21, corner.x + columnPitch - 12, corner.y + rowPitch - 24, strokeName);
}

bool MFixedCharacterGrid::isCrossOut(const MGeometryElement& element)
{
    // Both tests are needed: a label could bear such a name, and addLine makes the same type of
    // stroke under another name.
    return dynamic_cast<const MSimpleLineSegment*>(&element) && element.name.StartsWith(kCrossOutName);
}
