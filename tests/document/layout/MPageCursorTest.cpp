/*
 * Walks blocks through MPageCursor and checks where they land, when a page begins and how much
 * paper is used. Blocks fill a row column by column, a full row sends the next block below its
 * tallest one, and a block that does not fit from the row top goes to a new page. The y axis
 * points down as negative numbers, so the first block sits at (720, -720). Each result depends on
 * the blocks placed before it on the same cursor, so the order of calls matters.
 */
#include "core/drawing/MIntRect.h"
#include "document/layout/MPageCursor.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

struct Placed
{
    MIntPoint at;
    int newPage;
    int width;
};

// place may widen the size it is given to the column's width, so the local size is read only after
// the call.
Placed placeBlock(MPageCursor& cursor, int width, int height, int mode = MPageCursor::ByWidth)
{
    MIntSize size(width, height);
    MIntPoint at;
    const int newPage = cursor.place(size, at, mode);
    return { at, newPage, size.cx };
}

} // namespace

TEST(PageCursor, BlocksShareRowsByColumnWidth)
{
    MPageCursor cursor;
    const Placed a = placeBlock(cursor, 4000, 1000);
    const Placed b = placeBlock(cursor, 4000, 1500);
    const Placed c = placeBlock(cursor, 4000, 500);
    // 10080 / 4000 leaves two whole columns, each 10080 / 2 = 5040 wide, so the second starts at
    // 720 + 5040 = 5760.
    EXPECT_EQ(a.width, 5040) << "two columns of the usable 10080";
    EXPECT_EQ(a.at, MIntPoint(720, -720));
    EXPECT_EQ(b.at, MIntPoint(5760, -720));
    EXPECT_EQ(c.at, MIntPoint(720, -720 - 1500)) << "a new row below the taller block";
    EXPECT_EQ(a.newPage + b.newPage + c.newPage, 0);

    MPageCursor zero;
    // 10080 / 4320 gives two columns; a width of 3000 gives three of 3360.
    EXPECT_EQ(placeBlock(zero, 0, 100).width, 5040) << "no width counts as 4320";
    EXPECT_EQ(placeBlock(zero, 3000, 100).width, 3360);
    EXPECT_EQ(placeBlock(zero, 20000, 100).width, 10080) << "wider than the page still takes one column";
    EXPECT_EQ(placeBlock(zero, 100, 100, MPageCursor::FullWidth).width, 10080);
}

TEST(PageCursor, PagesBeginWhenABlockNoLongerFits)
{
    MPageCursor cursor; // usable height 13680
    placeBlock(cursor, 0, 13000);
    const Placed joins = placeBlock(cursor, 0, 13680);
    EXPECT_EQ(joins.newPage, 0) << "joins the row: the row top has room for it";
    // Both columns are taken, so the next row would start at -720 - 13680, the very bottom of the
    // usable area, and the block moves to page 2.
    const Placed next = placeBlock(cursor, 0, 1000);
    EXPECT_EQ(next.newPage, 1);
    EXPECT_EQ(next.at, MIntPoint(720, -720));
    EXPECT_EQ(cursor.currentPage(), 2);

    const Placed tall = placeBlock(cursor, 0, 40000);
    EXPECT_EQ(tall.newPage, 1) << "a block taller than a page takes the top of a new one";
    EXPECT_EQ(tall.at, MIntPoint(720, -720));
    EXPECT_EQ(cursor.rowBottom(), -720 - 40000) << "and runs past the bottom margin";
    EXPECT_EQ(placeBlock(cursor, 0, 10).newPage, 0) << "a column beside it is still free";
    // A full-width block cannot join the row; below the tall block there is no room, so it opens
    // page 4.
    EXPECT_EQ(placeBlock(cursor, 0, 10, MPageCursor::FullWidth).newPage, 1);
    EXPECT_EQ(cursor.currentPage(), 4);
}

TEST(PageCursor, LookAheadLeavesTheCursorAlone)
{
    MPageCursor cursor;
    placeBlock(cursor, 4000, 1000);
    MIntSize size(4000, 20000);
    // The answer is no, yet the size still comes back with its column width of 5040.
    EXPECT_EQ(cursor.fitsOnCurrentPage(size, MPageCursor::ByWidth), 0);
    EXPECT_EQ(size.cx, 5040);
    MIntSize block(3000, 200);
    EXPECT_TRUE(cursor.wouldStartAtRowTop(&block)) << "a second column is free";
    EXPECT_EQ(block.cx, 3360);
    EXPECT_FALSE(cursor.rowIsClosed());
    EXPECT_EQ(cursor.x(), 5760);
    EXPECT_EQ(cursor.rowBottom(), -1720);
    placeBlock(cursor, 4000, 1000);
    EXPECT_TRUE(cursor.rowIsClosed());

    // Two blocks side by side use the height of one, 1000 of 13680. After newPage the first page
    // counts as wholly used.
    EXPECT_NEAR(cursor.pagesUsed(), 1000.0 / 13680.0, 1e-12);
    cursor.newPage();
    EXPECT_EQ(cursor.currentPage(), 2);
    EXPECT_DOUBLE_EQ(cursor.pagesUsed(), 1.0);
    MPageCursor copy(cursor);
    copy.invalidate();
    EXPECT_EQ(copy.x(), -1);
    EXPECT_EQ(copy.pageWidth(), 0);
}

TEST(PageCursor, SetPageRefusesNegativeSizesAndRestarts)
{
    MPageCursor cursor;
    // Too tall for any page, this block leaves even the untouched first page, so the walk stands
    // on page 2.
    placeBlock(cursor, 0, 30000);
    EXPECT_EQ(cursor.setPage(MIntSize(12240, -1), MIntRect(0, 0, 0, 0)), 0);
    EXPECT_EQ(cursor.pageHeight(), 15120);
    EXPECT_EQ(cursor.currentPage(), 2) << "a refused size leaves the walk as it was";
    EXPECT_EQ(cursor.setPage(MIntSize(12240, 15840), MIntRect(972, 576, 720, 432)), 1);
    EXPECT_EQ(cursor.currentPage(), 1);
    EXPECT_EQ(cursor.rowTop(), -576);
    EXPECT_EQ(cursor.x(), 972);
    // The margins are left, top, right and bottom, so the lowest y is the page height less the
    // bottom 432, or -15408.
    EXPECT_EQ(cursor.lowestY(), -(15840 - 432));
}

TEST(PageCursor, PagesWithoutPrintableAreaStillMoveOn)
{
    // Margins exceed the page in both cases, for example 12240 - 16000 across, so the usable area
    // is negative. The cursor must still advance, and pagesUsed must not divide by such a height.
    for (const auto& [page, margins] : { std::pair { MIntSize(0, 0), MIntRect(720, 720, 720, 720) },
             std::pair { MIntSize(12240, 15840), MIntRect(8000, 9000, 8000, 9000) } }) {
        MPageCursor cursor;
        ASSERT_EQ(cursor.setPage(page, margins), 1);
        for (int i = 0; i < 50; ++i)
            placeBlock(cursor, 0, 100);
        EXPECT_EQ(cursor.currentPage(), 51) << "every block takes a page of its own";
        EXPECT_TRUE(std::isfinite(cursor.pagesUsed()));
        EXPECT_DOUBLE_EQ(cursor.pagesUsed(), 51.0);
    }
}
