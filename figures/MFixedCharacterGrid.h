#pragma once

#include "figures/MShape.h"

#include <QtCore/QChar>

class MGeometryElement;
class MLabel;
class MPoint;
class MSimpleLineSegment;

// Column arithmetic laid out on fixed-pitch cells: row r, column c (both from 0, rows
// upward) is the cell whose lower-left corner is (c * columnPitch, r * rowPitch). Every add
// appends one named label or stroke, so that callers can find, move or delete it by name.
//
// Only the elements are stored; a grid read back has the loading factory's metrics.
class MFixedCharacterGrid : public MShape
{
    ZV_DECLARE_SERIAL(MFixedCharacterGrid)
public:
    // The loading factory's grid: cells 151 by 258, 12 points, "Times New Roman".
    MFixedCharacterGrid();
    // Each metric is brought into 0 .. kMaxMetric, so that pitches stay far inside int.
    MFixedCharacterGrid(unsigned charWidth, unsigned charHeight, unsigned padX, unsigned padY, int fontSize,
        int smallFontSize, const CString& name);
    ~MFixedCharacterGrid() override;

    void Serialize(CArchive& ar) override;

    // An empty family means the grid's own. The returned element stays owned by the grid.
    MLabel* addChar(int row, int col, QChar ch, const CString& family = CString());
    // A bold "." on the left edge of the cell, where a decimal point stands between digits.
    MLabel* addCharBefore(int row, int col, const CString& family = CString());
    // A bold "." centred in a cell of its own, named "Point at row, col": a decimal point
    // that keeps a column's room clear of the digits and of a guide drawn down its column.
    MLabel* addPoint(int row, int col, const CString& family = CString());
    // Roles: 0 first addend, 1 second addend, 2 regrouping digit (small), others the sum.
    MLabel* addNumber(int row, int col, int value, int role, const CString& family = CString());
    // toCol kSameColumn means fromCol.
    MSimpleLineSegment* addLine(int row, int fromCol, int toCol = kSameColumn);
    MSimpleLineSegment* makeCrossOut(int row, int col);
    // Whether the element is a stroke that makeCrossOut drew through the digit of its cell,
    // known by its name, so that a grid read back from a file is known too.
    static bool isCrossOut(const MGeometryElement& element);
    MPoint cellPoint(int row, int col) const;
    // Where a character of the cell stands: its baseline, centred across the cell.
    MPoint charAnchor(int row, int col) const;

    static constexpr int kSameColumn = -999;
    // Ten inches: far beyond any cell a page can show.
    static constexpr unsigned kMaxMetric = 14400;

    qint32 charWidth = 121;
    qint32 charHeight = 178;
    // Space around the character box inside a cell.
    struct Margins
    {
        qint32 left = 15;
        qint32 top = 40;
        qint32 right = 15;
        qint32 bottom = 40;
    };
    Margins margins;
    qint32 rowPitch = 258;
    qint32 columnPitch = 151;
    qint32 fontSize = 12;
    qint32 smallFontSize = 8;
    CString fontFamily;

private:
    MLabel* addText(int row, int col, const CString& text, int bold, int pointSize, const CString& family,
        const CString& name);
    MSimpleLineSegment* addStroke(double x1, double y1, double x2, double y2, const CString& name);
};
