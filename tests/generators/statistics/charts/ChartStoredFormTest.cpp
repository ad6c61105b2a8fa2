/*
 * Checks the bytes in which built charts are saved, and what comes back when they are loaded. Each
 * chart made from one small data set is written to an archive, compared with an expected head and
 * with a plain copy of itself, then loaded and written again. Comparing bytes shows whether the
 * stored form has moved at all; comparing the loaded shape with the chart shows whether the
 * content survived. A second test spells out one histogram bar field by field, taking its corners
 * from the built chart.
 */
#include "generators/statistics/charts/MBarGraph.h"
#include "generators/statistics/charts/MDataList.h"
#include "generators/statistics/charts/MFrequencyTable.h"
#include "generators/statistics/charts/MHistogram.h"
#include "generators/statistics/charts/MLineGraphChart.h"

#include "core/model/CArchive.h"
#include "figures/MSimplePolygon.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "tests/figures/FigureTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace chart_stored_form_test {

using zvtest::Bytes;

// The archive writes into the local array through a pointer, so it is closed before the array is
// returned.
QByteArray storedAsObject(const CObject& object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar.WriteObject(&object);
    ar.Close();
    return bytes;
}

// The bytes come in by value because the archive wants a pointer to an array it may change; the
// caller's copy stays as it was. The returned pointer owns the loaded object.
std::unique_ptr<CObject> loadedObject(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> object(ar.ReadOwnedObject());
    ar.Close();
    return object;
}

// Six values with six names, so the same data suits the charts that need item names and the
// histogram, which takes the numbers alone.
MRealWorldData storedData()
{
    MRealWorldData data;
    data.m_data = MStatisticsData({ 4, 9, 2, 7, 7, 3 });
    data.m_itemNames = QStringList { "Ann", "Ben", "Cy", "Dee", "Eve", "Fay" };
    data.m_strTitle = "Books read";
    data.m_strItemLabel = "Reader";
    data.m_strValueLabel = "Books";
    return data;
}

// Every chart kind, built: a chart lives on only as the plain figure of its elements.
TEST(ChartStoredFormTest, EveryChartIsStoredAsAPlainShape)
{
    const MRealWorldData data = storedData();
    // The makers hold data by reference and are called inside this test, while it still exists.
    // Each returns its chart as an MShape, which is all the checks below use.
    const std::function<std::unique_ptr<MShape>()> makers[] = {
        [&] {
            auto c = std::make_unique<MHistogram>(&data.m_data, QColor(Qt::blue));
            EXPECT_TRUE(c->build());
            return std::unique_ptr<MShape>(std::move(c));
        },
        [&] {
            auto c = std::make_unique<MBarGraph>(data, QColor(Qt::blue));
            EXPECT_TRUE(c->build());
            return std::unique_ptr<MShape>(std::move(c));
        },
        [&] {
            auto c = std::make_unique<MLineGraphChart>(data, QColor(Qt::blue));
            EXPECT_TRUE(c->build());
            return std::unique_ptr<MShape>(std::move(c));
        },
        [&] {
            auto c = std::make_unique<MFrequencyTable>(data);
            EXPECT_TRUE(c->build());
            return std::unique_ptr<MShape>(std::move(c));
        },
        [&] {
            auto c = std::make_unique<MDataList>(data);
            EXPECT_TRUE(c->build(2.75));
            return std::unique_ptr<MShape>(std::move(c));
        },
    };
    for (const auto& make : makers) {
        const std::unique_ptr<MShape> chart = make();
        // Names the chart in each failure message, since all kinds run through the same checks.
        SCOPED_TRACE(chart->name.data());
        const QByteArray bytes = storedAsObject(*chart);

        // Golden head: the class record names MShape, then the element part and the shape's
        // schema and element count.
        Bytes head;
        // The 6 is the length of the class name written after it, so the two must change together.
        head.u16(0xFFFF).u16(1).u16(6).raw("MShape");
        head.raw(figtest::elementPart(chart->name.data()));
        head.i32(2).u16(static_cast<unsigned>(chart->elements.GetCount()));
        // Only as many bytes as the expected head holds are compared; the elements after it are
        // covered by the checks below.
        EXPECT_EQ(zvtest::toHex(bytes.left(head.bytes().size())), zvtest::toHex(head));

        // The same bytes as a plain shape holding copies of the elements.
        MShape plain(*chart);
        // Copying into an MShape drops the chart's own class, so equal bytes mean that nothing of
        // that class reaches the archive.
        EXPECT_EQ(zvtest::toHex(storedAsObject(plain)), zvtest::toHex(bytes));

        // Round trip: a plain MShape with the same primitives, stored again to the same bytes.
        const std::unique_ptr<CObject> back = loadedObject(bytes);
        auto* shape = dynamic_cast<MShape*>(back.get());
        // Stops here on a wrong type, because the checks below use the pointer.
        ASSERT_NE(shape, nullptr);
        EXPECT_STREQ(back->GetRuntimeClass()->className(), "MShape");
        EXPECT_TRUE(shape->isSameAs(*chart));
        EXPECT_EQ(shape->labelList().size(), chart->labelList().size());
        EXPECT_EQ(chartread::textRows(*shape), chartread::textRows(*chart));
        EXPECT_EQ(zvtest::toHex(storedAsObject(*shape)), zvtest::toHex(bytes));

        // A record cut short is refused, never read in part.
        EXPECT_ANY_THROW(loadedObject(bytes.left(bytes.size() / 2)));
    }
}

// One bar's stored form built by hand: its name, fill colour, four corners and fill flag.
TEST(ChartStoredFormTest, GoldenBytesOfABar)
{
    const MStatisticsData data({ 1, 1, 2 });
    MHistogram chart(&data, QColor(0, 0, 128));
    ASSERT_TRUE(chart.build());
    MSimplePolygon* bar = chartread::polygonNamed(chart, QStringLiteral("Bar 1"));
    ASSERT_NE(bar, nullptr);
    const chartread::Box box = chartread::boxOf(*bar);
    const QColor fill = QColor(0, 0, 128).lighter(150);
    // Red goes in the lowest byte and blue in the third. Here lighter(150) raises blue from 128 to
    // 192, which packs to 0xC00000.
    const quint32 packed = static_cast<quint32>(fill.red() | fill.green() << 8 | fill.blue() << 16);
    Bytes want;
    want.i32(1);
    figtest::text(want, "Bar 1");
    figtest::style(want, packed, 10, 0x2000).i32(1);
    // The order of the corners is part of the stored form: up the left side, then down the right.
    figtest::pointList(want, { { box.left, box.bottom }, { box.left, box.top }, { box.right, box.top },
                                 { box.right, box.bottom } });
    want.i32(1);
    EXPECT_EQ(zvtest::toHex(figtest::stored(*bar)), zvtest::toHex(want));
}

} // namespace chart_stored_form_test
