/*
 * Keeps a running position on a page and hands out block positions left to right, then row by row,
 * then page by page. setPage fixes the geometry and returns to the first row, and place moves the
 * state on; fitsOnCurrentPage and wouldStartAtRowTop try place on a copy, so asking leaves the
 * cursor where it was. y is negative below a page's top edge, so moving down means subtracting.
 */
#include "document/layout/MPageCursor.h"

#include "core/drawing/MIntRect.h"

int MPageCursor::setPage(const MIntSize& pageSize, const MIntRect& margins)
{
    // A refused size leaves the earlier geometry and position untouched.
    if (pageSize.cx < 0 || pageSize.cy < 0)
        return 0;
    m_pageWidth = pageSize.cx;
    m_pageHeight = pageSize.cy;
    m_leftMargin = margins.left;
    m_topMargin = margins.top;
    m_rightMargin = margins.right;
    m_bottomMargin = margins.bottom;
    m_page = 1;
    m_rowTop = -m_topMargin;
    m_rowBottom = -m_topMargin;
    m_x = m_leftMargin;
    return 1;
}

int MPageCursor::columnWidth(MIntSize& size, int mode) const
{
    const int usable = usableWidth();
    int width = usable;
    if (mode != FullWidth) {
        if (size.cx <= 0)
            size.cx = kDefaultBlockWidth;
        // With 10080 usable and a block 4320 wide, 2 columns fit and each becomes 5040 wide; a
        // block wider than the usable width still gets one column.
        int columns = usable / size.cx;
        if (columns <= 0)
            columns = 1;
        width = usable / columns;
    }
    size.cx = width;
    return width;
}

int MPageCursor::place(MIntSize& size, MIntPoint& position, int mode)
{
    const int width = columnWidth(size, mode);
    const int height = size.cy;
    if (m_x + width > m_pageWidth - m_rightMargin) {
        // The row is full, so the next one starts at the lowest bottom reached in this one.
        if (m_rowBottom - height >= lowestY()) {
            position.set(m_leftMargin, m_rowBottom);
            m_rowTop = m_rowBottom;
            m_rowBottom = m_rowTop - height;
            m_x = m_leftMargin + width;
            return 0;
        }
    } else if (m_rowTop - height >= lowestY()) {
        position.set(m_x, m_rowTop);
        m_x += width;
        if (m_rowTop - height < m_rowBottom)
            m_rowBottom = m_rowTop - height;
        return 0;
    }
    // A block taller than the usable height still starts a page of its own and runs past
    // the bottom margin, so the walk always moves on.
    position.set(m_leftMargin, -m_topMargin);
    m_rowTop = -m_topMargin;
    m_rowBottom = m_rowTop - height;
    m_x = m_leftMargin + width;
    ++m_page;
    return 1;
}

int MPageCursor::fitsOnCurrentPage(MIntSize& size, int mode) const
{
    MPageCursor probe(*this);
    MIntPoint position;
    return probe.place(size, position, mode) == 0 ? 1 : 0;
}

void MPageCursor::newPage()
{
    ++m_page;
    m_x = m_leftMargin;
    m_rowTop = -m_topMargin;
    m_rowBottom = -m_topMargin;
}

bool MPageCursor::wouldStartAtRowTop(MIntSize* size) const
{
    MIntSize block(0, 180);
    if (size) {
        block = *size;
        if (block.cx < 1)
            block.cx = kDefaultBlockWidth;
    }
    MPageCursor probe(*this);
    MIntPoint position;
    probe.place(block, position, ByWidth);
    if (size)
        size->cx = block.cx;
    // The probe has moved on, so its block is compared with this cursor's own unmoved row top.
    return position.y == m_rowTop;
}

bool MPageCursor::rowIsClosed() const { return !wouldStartAtRowTop(nullptr); }

double MPageCursor::pagesUsed() const
{
    const double usableHeight = double(m_pageHeight) - m_bottomMargin - m_topMargin;
    const double whole = m_page - 1;
    // Margins that leave no printable height count the current page as used.
    if (usableHeight <= 0)
        return whole + 1;
    // With the default page, a row bottom of -7560 on page 1 gives 6840 / 13680, so 0.5.
    return whole - (double(m_rowBottom) + m_topMargin) / usableHeight;
}

void MPageCursor::invalidate()
{
    m_pageWidth = 0;
    m_pageHeight = 0;
    m_rowTop = -1;
    m_rowBottom = -1;
    m_x = -1;
}
