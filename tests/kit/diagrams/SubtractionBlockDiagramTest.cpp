// Base-ten blocks of a subtraction: the panels of each layout, blocks crossed out, marked
// and unbundled, the arrows between panels, and operands outside what the generator sends.

#include "core/drawing/MIntRect.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimpleRoundedRect.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "tests/kit/diagrams/KitDiagramTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using namespace kittest;

namespace {

// One drawn column of a panel: its blocks, how many are crossed out and which is marked.
struct BlockColumn
{
    std::string name;
    std::string kind;
    int blocks = 0;
    int crossed = 0;
    int marked = 0;
    bool operator==(const BlockColumn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const BlockColumn& c)
{
    return out << "{" << c.name << " " << c.kind << " " << c.blocks << " x" << c.crossed << " m" << c.marked << "}";
}

// The columns of a panel, left to right; columns that drew nothing are left out.
std::vector<BlockColumn> panelColumns(const MShape& panel)
{
    std::vector<BlockColumn> out;
    const auto* columns = dynamic_cast<const MShape*>(panel.elementAt(0));
    for (int i = 0; columns && i < columns->elements.GetCount(); ++i) {
        const auto* column = dynamic_cast<const MShape*>(columns->elementAt(i));
        BlockColumn c;
        c.name = column->name.data();
        for (int j = 0; j < column->elements.GetCount(); ++j) {
            const auto* block = dynamic_cast<const MShape*>(column->elementAt(j));
            c.kind = block->elementAt(0)->name.data();
            ++c.blocks;
            c.crossed += named<MSimpleLineSegment>(*block, "CrossOut").size() == 2;
            for (const MSimpleRoundedRect* r : all<MSimpleRoundedRect>(*block))
                c.marked += r->name.Find("UnbundleMe") == 0 ? 1 : 0;
        }
        if (c.blocks > 0)
            out.push_back(c);
    }
    return out;
}

Built diagram(const char* top, const char* bottom, int layout)
{
    MVerticalCalculation calc;
    calc.setOperands(CString(top), CString(bottom));
    return Built(calc.subtractionBlockDiagram(layout));
}

int arrowCount(const MShape& shape)
{
    int arrows = 0;
    for (int i = 0; i < shape.elements.GetCount(); ++i)
        arrows += dynamic_cast<const MLineSegment*>(shape.elementAt(i)) ? 1 : 0;
    return arrows;
}

// The earlier panels appended to the last one, in the order appended (P2, then P1).
std::vector<const MShape*> earlierPanels(const MShape& shape)
{
    std::vector<const MShape*> panels;
    for (int i = 1; i < shape.elements.GetCount(); ++i) {
        const MGeometryElement* e = shape.elementAt(i);
        if (dynamic_cast<const MShape*>(e) && !dynamic_cast<const MLineSegment*>(e))
            panels.push_back(static_cast<const MShape*>(e));
    }
    return panels;
}

} // namespace

TEST(SubtractionBlocks, PanelsOfEachLayout)
{
    struct Row
    {
        const char* top;
        const char* bottom;
        int layout;
        // The outer panel's own columns, then the earlier panels' in stacking order.
        std::vector<std::vector<BlockColumn>> panels;
        int arrows;
    };
    const Row rows[] = {
        // Layout 0 never regroups: 8 tenths are to be crossed out but only 3 exist.
        { "5.3", "2.8", 0, { { { "", "ones", 5, 2, 0 }, { "", "tenths", 3, 3, 0 } } }, 0 },
        { "5.3", "2.8", 1,
            { { { "", "ones", 4, 2, 0 }, { "IAmUnbundled0", "tenths", 13, 8, 0 } },
                { { "", "ones", 5, 0, 1 }, { "", "tenths", 3, 0, 0 } } },
            1 },
        // Counted from the left: the one is unbundled first, then a tenth.
        { "5.03", "2.18", 4,
            { { { "", "ones", 4, 2, 0 }, { "IAmUnbundled0", "tenths", 9, 1, 0 },
                  { "IAmUnbundled1", "hundredths", 13, 8, 0 } },
                { { "", "ones", 4, 0, 0 }, { "IAmUnbundled0", "tenths", 10, 0, 1 }, { "", "hundredths", 3, 0, 0 } },
                { { "", "ones", 5, 0, 1 }, { "", "hundredths", 3, 0, 0 } } },
            2 },
        // Counted from the right: the hundredths borrow first, from a tenths column of 0
        // that drops below 0 and draws nothing.
        { "5.03", "2.18", 3,
            { { { "", "ones", 4, 2, 0 }, { "IAmUnbundled0", "tenths", 9, 1, 0 },
                  { "IAmUnbundled1", "hundredths", 13, 8, 0 } },
                { { "", "ones", 5, 0, 1 }, { "IAmUnbundled1", "hundredths", 13, 0, 0 } },
                { { "", "ones", 5, 0, 0 }, { "", "hundredths", 3, 0, 0 } } },
            1 },
        // Two of three borrows unbundled; the tenths lend their last block and draw none,
        // so no outline marks them and no arrow is drawn.
        { "4.005", "1.009", 2,
            { { { "", "ones", 4, 1, 0 }, { "IAmUnbundled1", "hundredths", 9, 0, 0 },
                  { "IAmUnbundled2", "thousdandths", 15, 9, 0 } },
                { { "", "ones", 4, 0, 1 }, { "", "thousdandths", 5, 0, 0 } } },
            0 },
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.top) + " - " + r.bottom + " layout " + std::to_string(r.layout));
        const Built shape = diagram(r.top, r.bottom, r.layout);
        EXPECT_EQ(
            shape->descriptionText, CString("A base-ten block diagram for ") + r.top + " minus " + r.bottom + ".");
        EXPECT_EQ(panelColumns(*shape), r.panels[0]);
        const std::vector<const MShape*> earlier = earlierPanels(*shape);
        ASSERT_EQ(earlier.size(), r.panels.size() - 1);
        for (size_t i = 1; i < r.panels.size(); ++i)
            EXPECT_EQ(panelColumns(*earlier[i - 1]), r.panels[i]) << "panel " << i;
        EXPECT_EQ(arrowCount(*shape), r.arrows);
    }
}

TEST(SubtractionBlocks, PanelsStackDownwardWithAnArrowIntoTheUnbundledColumn)
{
    const Built shape = diagram("5.3", "2.8", 1);
    const MShape* first = earlierPanels(*shape).at(0);
    const MIntRect top = first->boundingRect(MIntPoint(0, 0));
    const MIntRect bottom = shape->elementAt(0)->boundingRect(MIntPoint(0, 0));
    EXPECT_EQ(top.top, 0 + 72); // the dashed outline reaches 40 above its block, scaled by 1.8
    EXPECT_GT(top.bottom, bottom.top);
    const auto separators = all<MSimpleLineSegment>(*shape);
    int separatorY = 1;
    for (int i = 0; i < shape->elements.GetCount(); ++i)
        if (auto* s = dynamic_cast<const MSimpleLineSegment*>(shape->elementAt(i)))
            separatorY = int(s->startPoint.y);
    // The last panel's y = 0 lies 250 below the first panel's height, the separator 125
    // above that, between the two panels.
    EXPECT_EQ(separatorY - 125, -250 - first->size().cy);
    EXPECT_LT(separatorY, top.bottom);
    EXPECT_GT(separatorY, bottom.top);

    // Thirteen tenths in columns of up to five bars.
    const auto* columns = dynamic_cast<const MShape*>(shape->elementAt(0));
    const auto* tenths
        = dynamic_cast<const MShape*>(MShape::findElement(const_cast<MShape*>(columns), CString("IAmUnbundled0"), 1));
    ASSERT_NE(tenths, nullptr);
    std::set<int> lefts;
    for (int i = 0; i < tenths->elements.GetCount(); ++i)
        lefts.insert(tenths->elementAt(i)->boundingRect(MIntPoint(0, 0)).left);
    EXPECT_EQ(lefts.size(), 3u);

    const MLineSegment* arrow = nullptr;
    for (int i = 0; i < shape->elements.GetCount(); ++i)
        if (auto* a = dynamic_cast<const MLineSegment*>(shape->elementAt(i)))
            arrow = a;
    ASSERT_NE(arrow, nullptr);
    const MIntRect column = tenths->boundingRect(MIntPoint(0, 0));
    EXPECT_DOUBLE_EQ(arrow->endPoint().x, column.left + 50);
    EXPECT_DOUBLE_EQ(arrow->endPoint().y, column.top + 50);
    EXPECT_GT(arrow->startPoint().y, arrow->endPoint().y);
}

// Operands the generator never sends still build: longer than ten characters, digits left
// of the ones, no point, a point in the leftmost column.
TEST(SubtractionBlocks, OperandsOutsideTheGeneratorsRangeStayInBounds)
{
    struct Row
    {
        const char* top;
        const char* bottom;
    };
    for (const Row& r : std::initializer_list<Row> { { "98765432.1234", "12345678.9999" }, { "523", "178" },
             { ".53", ".28" }, { "", "" }, { "1.00000000000000000003", "0.99999999999999999999" } })
        for (int layout = 0; layout <= 4; ++layout) {
            SCOPED_TRACE(std::string(r.top) + " - " + r.bottom + " layout " + std::to_string(layout));
            const Built shape = diagram(r.top, r.bottom, layout);
            ASSERT_NE(shape, nullptr);
            for (const BlockColumn& c : panelColumns(*shape))
                EXPECT_LE(c.blocks, 19);
        }
}
