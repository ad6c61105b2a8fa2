#pragma once

class MIntPoint;
class MIntRect;
class MIntSize;

// Walks down pages in twips (y up, the top edge of a page at 0), placing rectangular blocks
// in rows and columns and beginning a new page when a block no longer fits.
class MPageCursor
{
public:
    enum Mode : int
    {
        // The block takes a column: as many columns of its width as the usable width holds.
        ByWidth = 0,
        // The block takes the whole usable width.
        FullWidth = 1
    };
    // The width a block of no width counts as.
    static constexpr int kDefaultBlockWidth = 4320;

    MPageCursor() = default;
    bool operator==(const MPageCursor& other) const = default;

    // Refused (0) for a negative width or height; otherwise starts again on page 1 (1).
    int setPage(const MIntSize& pageSize, const MIntRect& margins);
    // Places a block; its width becomes the column width. 1 when a new page was begun for it.
    int place(MIntSize& size, MIntPoint& position, int mode);
    // 1 when place would not begin a new page; only the size's width changes.
    int fitsOnCurrentPage(MIntSize& size, int mode) const;
    void newPage();
    // The same place that many pages later (earlier when negative).
    void shiftPages(int delta) { m_page += delta; }
    // Whether a block placed by width would start at the current row top. Null stands for
    // a block 0 wide and 180 high; a given size's width receives the column width.
    bool wouldStartAtRowTop(MIntSize* size) const;
    bool rowIsClosed() const;
    int currentPage() const { return m_page; }
    // Whole pages before the current one plus the used part of the current one.
    double pagesUsed() const;
    // Leaves a discarded working copy unusable.
    void invalidate();

    int pageWidth() const { return m_pageWidth; }
    int pageHeight() const { return m_pageHeight; }
    int leftMargin() const { return m_leftMargin; }
    int topMargin() const { return m_topMargin; }
    int rightMargin() const { return m_rightMargin; }
    int bottomMargin() const { return m_bottomMargin; }
    int rowTop() const { return m_rowTop; }
    int rowBottom() const { return m_rowBottom; }
    int x() const { return m_x; }
    int usableWidth() const { return m_pageWidth - m_leftMargin - m_rightMargin; }
    // The lowest y a block may reach.
    int lowestY() const { return -(m_pageHeight - m_bottomMargin); }

private:
    int columnWidth(MIntSize& size, int mode) const;

    int m_pageWidth = 11520;
    int m_pageHeight = 15120;
    int m_leftMargin = 720;
    int m_topMargin = 720;
    int m_rightMargin = 720;
    int m_bottomMargin = 720;
    int m_page = 1;
    int m_rowTop = -720;
    int m_rowBottom = -720;
    int m_x = 720;
};
