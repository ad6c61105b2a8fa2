// The typed lines of a custom question's graph: their stored form, copies, plotting onto a
// plane, and what they drew staying safe to ask for after the plane changes.

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "figures/MGeometryElement.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MUserGraphElement.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QByteArray>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace {

QByteArray storedList(MUserGraphElementList& list)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    list.Serialize(ar);
    ar.Close();
    return bytes;
}

void loadList(MUserGraphElementList& list, QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    list.Serialize(ar);
    ar.Close();
}

zvtest::Bytes& elementRecord(zvtest::Bytes& b, const char* command, qint32 color, double thickness, const char* name)
{
    b.i32(1).u8(unsigned(qstrlen(command))).raw(command).i32(color).f64(thickness);
    return b.u8(unsigned(qstrlen(name))).raw(name);
}

MUserGraphElement* line(const char* command, int color = 0xAA0000, double thickness = 1.0)
{
    auto* e = new MUserGraphElement;
    e->command = command;
    e->color = color;
    e->thickness = thickness;
    return e;
}

std::unique_ptr<MGeometryGraph> listPlane()
{
    return std::make_unique<MGeometryGraph>(-8, 8, -8, 8, 1872, 1872, 1, 1, 0, 1, CString("P"), 1, 1, 0);
}

} // namespace

TEST(UserGraphElements, StoredFormMatchesGoldenBytes)
{
    MUserGraphElementList list;
    list.append(new MUserGraphElement);
    MUserGraphElement* named = line("circle(2, 1, 3)", 255, 1.5);
    named->name = "Ring";
    named->errorText = "not stored";
    list.append(named);

    zvtest::Bytes expected;
    expected.i32(1).i32(2);
    elementRecord(expected, "", 0xAA0000, 1.0, "");
    elementRecord(expected, "circle(2, 1, 3)", 255, 1.5, "Ring");
    EXPECT_EQ(zvtest::toHex(storedList(list)), zvtest::toHex(expected));

    MUserGraphElementList back;
    loadList(back, expected);
    ASSERT_EQ(back.count(), 2);
    EXPECT_EQ(back.at(1)->command, CString("circle(2, 1, 3)"));
    EXPECT_EQ(back.at(1)->color, 255);
    EXPECT_EQ(back.at(1)->thickness, 1.5);
    EXPECT_EQ(back.at(1)->name, CString("Ring"));
    EXPECT_TRUE(back.at(1)->errorText.IsEmpty());
    EXPECT_EQ(back.at(1)->element(), nullptr);
    EXPECT_EQ(storedList(back), expected.bytes());
}

TEST(UserGraphElements, LoadingReplacesTheListAndRefusesBadRecords)
{
    MUserGraphElementList list;
    list.resize(3);

    // A count of zero (or below) loads an empty list in place of what was held.
    for (qint32 count : { 0, -5 }) {
        MUserGraphElementList held;
        held.resize(3);
        loadList(held, zvtest::Bytes().i32(1).i32(count));
        EXPECT_EQ(held.count(), 0) << count;
    }

    struct Bad
    {
        const char* why;
        QByteArray bytes;
        bool futureVersion;
    };
    zvtest::Bytes cut;
    cut.i32(1).i32(2);
    elementRecord(cut, "line(0, 0, 1, 1)", 0, 1.0, "");
    cut.i32(1).u8(4).raw("x^2"); // the second record stops inside its command
    zvtest::Bytes futureElement;
    futureElement.i32(1).i32(1).i32(2).fill(14, 0);
    const Bad bad[] = {
        { "future list schema", zvtest::Bytes().i32(2).i32(0), true },
        { "future element schema", futureElement, true },
        { "count beyond the bytes", zvtest::Bytes().i32(1).i32(1000), false },
        { "count beyond any editor", zvtest::Bytes().i32(1).i32(0x7FFFFFFF).fill(64, 0), false },
        { "record cut short", cut, false },
        { "no count", zvtest::Bytes().i32(1), false },
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.why);
        MUserGraphElementList held;
        held.append(line("y = x"));
        if (b.futureVersion)
            EXPECT_THROW(loadList(held, b.bytes), MLoadingFutureVersionException);
        else
            EXPECT_THROW(loadList(held, b.bytes), MArchiveException);
        // Nothing was changed by the refused record.
        ASSERT_EQ(held.count(), 1);
        EXPECT_EQ(held.at(0)->command, CString("y = x"));
    }
}

TEST(UserGraphElements, LoadedThicknessIsKeptWithinBounds)
{
    const struct
    {
        double stored, loaded;
    } cases[] = {
        { 0.65, 0.65 },
        { 1.2, 1.2 },
        { std::numeric_limits<double>::quiet_NaN(), 1.0 },
        { std::numeric_limits<double>::infinity(), 1.0 },
        { -3, 0 },
        { 1e300, MUserGraphElement::kMaxThickness },
    };
    for (const auto& c : cases) {
        zvtest::Bytes bytes;
        bytes.i32(1).i32(1);
        elementRecord(bytes, "x", 0, c.stored, "");
        MUserGraphElementList list;
        loadList(list, bytes);
        ASSERT_EQ(list.count(), 1);
        EXPECT_EQ(list.at(0)->thickness, c.loaded) << c.stored;
    }
}

TEST(UserGraphElements, ListOperations)
{
    MUserGraphElementList list;
    list.resize(2);
    EXPECT_EQ(list.count(), 2);
    list.resize(1); // never removes
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.at(2), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
    list.resize(1 << 30); // bounded
    EXPECT_EQ(list.count(), MUserGraphElementList::kMaxElements);

    MUserGraphElementList small;
    small.resize(2);
    small.setColorAll(255);
    small.setCommandAll("x");
    small.setThicknessAll(1.5);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(small.at(i)->color, 255);
        EXPECT_EQ(small.at(i)->command, CString("x"));
        EXPECT_EQ(small.at(i)->thickness, 1.5);
    }

    // Copies are deep; assigning over deletes what was held (the sanitizers watch).
    MUserGraphElementList copy(small);
    copy.at(0)->command = "y";
    EXPECT_EQ(small.at(0)->command, CString("x"));
    copy = small;
    copy = copy;
    EXPECT_EQ(copy.at(0)->command, CString("x"));

    // Detaching hands the elements back without deleting them.
    MUserGraphElement kept;
    MUserGraphElementList borrowed;
    borrowed.append(&kept);
    borrowed.detachAll();
    EXPECT_EQ(borrowed.count(), 0);
}

TEST(UserGraphElements, PlotOnLeavesEachLinesOutcome)
{
    auto plane = listPlane();
    MUserGraphElementList list;
    list.append(line("circle(2, 1, 3)"));
    list.append(line("circle(2, 1, 30)"));
    list.append(line("function(x^2, x > 0)"));
    list.append(line("(1, 2, 3)"));
    list.append(line("y < x", 255, 2.0));

    EXPECT_EQ(list.plotOn(plane.get()), 2);
    EXPECT_TRUE(list.at(0)->errorText.IsEmpty());
    EXPECT_NE(list.at(0)->element(), nullptr);
    EXPECT_EQ(std::string(list.at(1)->errorText.data()), "Circle goes off graph");
    EXPECT_EQ(list.at(1)->element(), nullptr);
    EXPECT_TRUE(list.at(2)->errorText.IsEmpty());
    EXPECT_EQ(list.at(2)->element(), nullptr);
    EXPECT_TRUE(list.at(3)->errorText.IsEmpty());
    EXPECT_EQ(list.at(3)->element(), nullptr);
    ASSERT_NE(list.at(4)->element(), nullptr);
    EXPECT_EQ(list.at(4)->element()->name, CString(""));

    // The plane is not cleared: plotting again draws every line again and points at the
    // second drawing, while the first stays on the plane.
    MGeometryElement* first = list.at(0)->element();
    const int before = plane->elements.GetCount();
    EXPECT_EQ(list.plotOn(plane.get()), 2);
    EXPECT_GT(plane->elements.GetCount(), before);
    EXPECT_NE(list.at(0)->element(), first);
    EXPECT_NE(list.at(0)->element(), nullptr);
}

TEST(UserGraphElements, DrawnElementIsNeverUsedAfterThePlaneChanges)
{
    auto plane = listPlane();
    MUserGraphElementList list;
    list.append(line("circle(0, 0, 2)"));
    list.append(line("system(y < 2x, y > -x)"));
    list.append(line("(1, 1)"));
    ASSERT_EQ(list.plotOn(plane.get()), 3);
    MUserGraphElementList copy(list);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.at(i)->element(), list.at(i)->element()) << "a copy keeps the same drawing";

    // Cleared and plotted again: the earlier drawings are gone, and a new drawing may sit at
    // the same address. Only the list that plotted again reaches the new drawings.
    plane->deleteAllElements();
    ASSERT_EQ(list.plotOn(plane.get()), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(copy.at(i)->element(), nullptr) << i;
        ASSERT_NE(list.at(i)->element(), nullptr) << i;
        EXPECT_TRUE(plane->elements.Find(list.at(i)->element()) != nullptr) << i;
        list.at(i)->element()->setName(CString("still here")); // a use the sanitizers check
    }

    // A copy of an element made before the plane is destroyed is as safe as the original.
    MUserGraphElement single(*list.at(0));
    MUserGraphElement assigned;
    assigned = single;
    plane.reset();
    for (const MUserGraphElement* e : { list.at(0), list.at(1), list.at(2), &single, &assigned })
        EXPECT_EQ(e->element(), nullptr);
}
