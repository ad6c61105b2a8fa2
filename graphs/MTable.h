#pragma once

#include "core/model/CObList.h"
#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/drawing/MLayoutBox.h"
#include "figures/MElementStyle.h"
#include "graphs/MMathList.h"

#include <vector>

class MIntRect;
class MShape;

// A table lays math content out in rows and columns and is converted once into a figure.
// Generators fill it, convert it and drop it: none of these classes is ever stored, so they
// keep the plain object serialisation. Lengths are twips with y up; colours 0xBBGGRR.

// The four edges of a cell; a side of width 0 is not drawn.
class MTableEntryBorder : public CObject
{
public:
    MTableEntryBorder();
    MTableEntryBorder(const MTableEntryBorder& other) = default;
    MTableEntryBorder& operator=(const MTableEntryBorder& other) = default;

    // Black, opaque, solid, width 0: the side is there but not drawn.
    static MElementStyle noLine();

    MElementStyle left;
    MElementStyle right;
    MElementStyle top;
    MElementStyle bottom;
};

// One cell: its content with the box measured when the content was set, paddings,
// alignments, border and background.
class MTableEntry : public CObject
{
public:
    enum VerticalAlignment : qint32
    {
        AlignBaseline = 1,
        AlignMiddle = 2,
        AlignTop = 3,
        AlignBottom = 4
    };
    enum HorizontalAlignment : qint32
    {
        AlignLeft = 1,
        AlignCentre = 2,
        AlignRight = 3
    };
    static constexpr qint32 kNoFill = 0xFFFFFF;

    MTableEntry();
    MTableEntry(const MTableEntry& other) = default;
    MTableEntry& operator=(const MTableEntry& other) = default;

    // Copies the list and measures it on a fresh measuring context.
    void setContent(const MMathList& list);
    // The content box grown by the paddings; the bottom padding counts as descent.
    MLayoutBox paddedBox() const;
    void reset();
    // The cell's figure with its top-left corner at (x, y), in a cell of the column's width
    // and the row's box. The caller owns the figure.
    MShape* toShape(int x, int y, int width, const MLayoutBox& rowBox) const;
    // Where the content starts, from the cell's left edge, in a column of the width.
    int contentOffset(int width) const;
    // An item of the content is in the answer text colour.
    bool holdsAnswerText() const;

    MMathList content;
    MLayoutBox contentBox;
    CString name;
    qint32 leftPadding = 36;
    qint32 topPadding = 36;
    qint32 rightPadding = 36;
    qint32 bottomPadding = 36;
    qint32 verticalAlignment = AlignBaseline;
    qint32 horizontalAlignment = AlignLeft;
    MTableEntryBorder border;
    qint32 backgroundColor = kNoFill;
};

// A row or column of cells. A list that owns its cells deletes them; a copy, by construction
// or assignment, is always a view onto the same cells, so changes through it reach the table.
class MTableEntryList : public CObject
{
public:
    explicit MTableEntryList(int owns = 0);
    MTableEntryList(const MTableEntryList& other);
    MTableEntryList& operator=(const MTableEntryList& other);
    ~MTableEntryList() override;

    int count() const { return entries.GetCount(); }
    // Null out of range; owned by the row that holds the cell.
    MTableEntry* cellAt(int index) const;
    // Appends default cells until there are n; never removes any.
    void resize(int n);
    // Empties the list, deleting the cells when it owns them.
    void clear();
    // Baseline cells join side by side; a taller cell of another alignment stretches the
    // row, half of the extra going below the baseline. The width is 0.
    MLayoutBox rowBox() const;
    int columnWidth() const;

    void setBackgroundColor(int color);
    void setHorizontalAlignment(int alignment);
    // left, top, right, bottom
    void setPaddings(const MIntRect& paddings);
    void setLeftPadding(int twips);
    void setTopPadding(int twips);
    void setRightPadding(int twips);
    void setBottomPadding(int twips);

    CObList entries; // of MTableEntry*, owned only when ownsEntries is set
    qint32 ownsEntries = 0;

private:
    template <class F> void forEachCell(F&& f) const;
    void deleteOwned();
};

class MTableRow : public MTableEntryList
{
public:
    MTableRow()
        : MTableEntryList(1)
    {
    }
    // A view of the other row's cells.
    MTableRow(const MTableRow& other) = default;
    MTableRow& operator=(const MTableRow& other) = default;
};

class MTableColumn : public MTableEntryList
{
public:
    MTableColumn()
        : MTableEntryList(0)
    {
    }
    MTableColumn(const MTableColumn& other) = default;
    MTableColumn& operator=(const MTableColumn& other) = default;
};

class MTable
{
public:
    // Where the converted figure stands against the text baseline.
    enum Anchor : qint32
    {
        AnchorTopEdge = 0,
        AnchorHalfHeight = -20,
        AnchorBottomEdge = -30,
        AnchorFirstBaseline = -40,
        AnchorMathAxis = -50
    };

    MTable();
    MTable(const MTable&) = delete;
    MTable& operator=(const MTable&) = delete;
    ~MTable();

    int rowCount() const { return m_rows.GetCount(); }
    // The largest number of cells in any row.
    int columnCount() const;
    // Null out of range; owned by the table.
    MTableEntry* cellAt(int row, int column) const;
    MTableRow* rowAt(int row) const;
    // Grows the table to hold the cell and sets its content; null, nothing changed, for a
    // negative row or column. The cell stays owned by the table.
    MTableEntry* setCell(int row, int column, const MMathList& content);
    void resize(int rows, int columns);
    // Views that must not outlive the table.
    MTableRow rowCopy(int n) const;
    MTableColumn columnCopy(int n);

    void setHorizontalAlignment(int alignment);
    void setCellPaddings(const MIntRect& paddings);
    void setLeftPadding(int twips);
    void setRightPadding(int twips);

    // Each marks the table as bordered, then styles count cells along the boundary; a
    // boundary index equal to the row (column) count is the bottom (right) edge.
    void setHorizontalBorder(int column, int rowBoundary, int count, const MElementStyle& style);
    void setVerticalBorder(int columnBoundary, int row, int count, const MElementStyle& style);
    void setAllBorders(const MElementStyle& style);
    // The style drawn on the edge shared by two cells: the wider of the two sides.
    MElementStyle horizontalBoundaryStyle(int row, int column) const;
    MElementStyle verticalBoundaryStyle(int row, int column) const;

    // A new figure the caller owns, or null for a table without rows. Short rows are grown
    // with default cells first. A caller that describes the figure in its own words asks
    // for it without the spoken texts of the table and its answer cells: the figure looks
    // the same.
    MShape* toShape(bool withDescriptions = true);
    // The width of the figure toShape makes (its size), without making it: a caller trying
    // layouts against a width converts only the one it keeps.
    int figureWidth();
    // The figure as the one item of a list, or the text "<Table Empty>".
    MMathList toMathList();

    qint32 verticalAnchor = AnchorFirstBaseline;
    qint32 hasBorders = 0;

private:
    template <class F> void forEachRow(F&& f) const;
    std::vector<int> columnWidths();

    CObList m_rows; // of MTableRow*, owned
};
