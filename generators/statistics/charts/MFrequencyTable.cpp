/*
 * Counts how often the values occur and draws the counts as a two-column table. Table and
 * description are both made from the one list that rows() returns, so they agree. hasNamedRows
 * chooses between a row per value found and a named row per whole number in the range; it is asked
 * anew at several steps, so values and itemNames must stay unchanged during a build.
 */
#include "generators/statistics/charts/MFrequencyTable.h"

#include "core/util/NumericUtils.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "graphs/MTable.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

namespace {

constexpr int kFrequencyColumnGap = 144;
const MElementStyle kFrequencyHeaderRule(0x000000, 15, 0);
const MElementStyle kFrequencyColumnRule(0x000000, 15, 0);
const MElementStyle kFrequencyRowRule(0x969696, 7, 0);

MMathList frequencyTextCell(const CString& text)
{
    return MMathList(MMathObject(text));
}

MMathList frequencyNumberCell(const MExpression& number)
{
    return MMathList(MMathObject(number));
}

} // namespace

MFrequencyTable::MFrequencyTable(const MRealWorldData& data)
    : MChart(data, CString("Frequency Table"))
{
    titleGap = 140;
    title = data.chartTitle();
    horizontalAxisLabel = data.m_strValueLabel;
}

// Needs whole values and exactly one name for each number from the minimum to the maximum: values
// from 1 to 4 need 4 names. The constructor sets no names, so this form appears only after
// itemNames has been filled.
bool MFrequencyTable::hasNamedRows() const
{
    if (!values || values->isEmpty() || !values->allIntegers())
        return false;
    // Widened before subtracting, because the distance between two ints may not fit in an int.
    const qint64 span = static_cast<qint64>(roundToInt(values->maximum())) - roundToInt(values->minimum());
    return itemNames.size() == span + 1;
}

QList<MFrequencyTable::Row> MFrequencyTable::rows() const
{
    QList<Row> out;
    if (!values || values->isEmpty())
        return out;
    if (!hasNamedRows()) {
        for (const MFrequencyPair& pair : values->frequencies())
            out.append({ CString(), pair.value, pair.count });
        return out;
    }
    const int lo = roundToInt(values->minimum());
    // Rows start at a count of 0, so a number that does not occur still has its row.
    for (int r = 0; r < itemNames.size(); ++r)
        out.append({ CString(itemNames.at(r)), static_cast<double>(lo + r), 0 });
    // One walk over the sorted values, each row taking the run of its value.
    int r = 0;
    const MStatisticsData sorted = values->sortedCopy();
    for (double v : sorted.values()) {
        const int whole = roundToInt(v);
        // The row index only moves forward, which is why the values must be sorted. It stays put
        // after counting, so repeats meet the same row: 1, 1, 3 with three names gives the counts
        // 2, 0, 1.
        while (r < out.size() && lo + r < whole)
            ++r;
        if (r < out.size())
            ++out[r].count;
    }
    return out;
}

void MFrequencyTable::fillTable(MTable& table, const QList<Row>& rows) const
{
    const bool named = hasNamedRows();
    // One more than the data rows, for the header in row 0.
    const int n = static_cast<int>(rows.size()) + 1;
    table.resize(n, 2);
    if (!horizontalAxisLabel.IsEmpty())
        table.setCell(0, 0, frequencyTextCell(horizontalAxisLabel));
    const CString frequency(QCoreApplication::translate("MFrequencyTable", "Frequency"));
    // The chart's own label heads the counts only for named rows; otherwise the translated word is
    // used.
    table.setCell(0, 1, frequencyTextCell(named && !verticalAxisLabel.IsEmpty() ? verticalAxisLabel : frequency));
    for (int i = 1; i < n; ++i) {
        const Row& row = rows.at(i - 1);
        table.setCell(i, 0, named ? frequencyTextCell(row.name) : frequencyNumberCell(MExpression(row.value)));
        table.setCell(i, 1, frequencyNumberCell(MExpression(row.count)));
    }
    table.columnCopy(0).setRightPadding(kFrequencyColumnGap);
    MTableColumn counts = table.columnCopy(1);
    counts.setLeftPadding(kFrequencyColumnGap);
    counts.setHorizontalAlignment(MTableEntry::AlignCentre);
    table.setHorizontalBorder(0, 1, 2, kFrequencyHeaderRule);
    table.setVerticalBorder(1, 0, n, kFrequencyColumnRule);
    // Boundary 1 already has the header rule. Running up to n also closes the table below its last
    // row: 3 data rows make n = 4 and rules at 2, 3 and 4.
    for (int boundary = 2; boundary <= n; ++boundary)
        table.setHorizontalBorder(0, boundary, 2, kFrequencyRowRule);
}

bool MFrequencyTable::build()
{
    const QList<Row> list = rows();
    if (list.isEmpty())
        return false;
    MTable table;
    fillTable(table, list);
    if (MShape* shape = table.toShape()) {
        // The elements are handed over first, so deleting the shape removes only the emptied
        // holder.
        moveElementsFrom(*shape);
        delete shape;
    }
    addTitle(nullptr);
    crowded = isPoor();
    finishBuild(describe(list));
    return true;
}

bool MFrequencyTable::isPoor() const
{
    if (!values || values->isEmpty())
        return true;
    MStatisticsData counts;
    int ones = 0;
    for (const MFrequencyPair& pair : values->frequencies()) {
        counts.append(pair.count);
        ones += pair.count == 1 ? 1 : 0;
    }
    // Judges the counts, not the values: the table is poor when they vary too little or when more
    // than half of the distinct values occur once. Counts of 1, 1 and 3 are poor, as 2 * 2 exceeds
    // 3. Named rows with a count of 0 play no part.
    return counts.standardDeviation() < 0.8 || counts.changeRatio() < 0.25 || ones * 2 > counts.count();
}

CString MFrequencyTable::describe(const QList<Row>& rows) const
{
    const bool named = hasNamedRows();
    CString text = describeFrame(CString("A frequency table")) + ": ";
    for (int i = 0; i < rows.size(); ++i) {
        if (i > 0)
            text += "; ";
        const Row& row = rows.at(i);
        text += (named ? row.name : formatValue(row.value)) + ": " + formatValue(row.count);
    }
    return text + ".";
}
