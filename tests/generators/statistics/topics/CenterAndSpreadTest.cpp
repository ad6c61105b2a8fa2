/*
 * Tests the generator of questions on mode, median, mean and spread by working the answers again
 * from what the page states. csReadValues turns a figure's description into exact fractions,
 * csStatistics computes from them, and csCheckAnswer compares the results with the answer text;
 * csCheckQuestion joins these steps and the sweep runs it over sampled settings. Other tests cover
 * the dialog, the stored record, the directions and the drawing of data sets. Settings travel as
 * an array of 18 numbers, the size and then 17 flags, and many literals here depend on that order.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "generators/statistics/topics/MCenterAndSpreadMSGenerator.h"
#include "generators/statistics/data/MRealWorldData.h"
#include "generators/statistics/data/RealWorldDataCatalogue.h"
#include "graphs/MMathList.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/statistics/charts/ChartReading.h"
#include "figures/MLabel.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace center_and_spread_test {

using namespace zvtest;

namespace {

using Fields = CenterAndSpreadFields;
using Gen = MCenterAndSpreadMSGenerator;

class CenterAndSpread : public TopicTest
{
};

// The fields in table order, the size first.
std::array<int, 18> csArray(const Fields& f)
{
    // Element 0 is the size, 1 to 3 the data rules, 4 to 9 the displays and 10 to 17 the
    // statistics. Tests that change only the statistics copy eight flags in at position 10.
    return { f.dataSetSize, f.sortValues, f.integerData, f.integerMean, f.givenList, f.givenTable, f.givenDotPlot,
        f.givenBarGraph, f.givenLineGraph, f.givenFrequencyTable, f.findMode, f.findMedian, f.findMean, f.findRange,
        f.findLowerQuartile, f.findUpperQuartile, f.findInterquartileRange, f.findMeanAbsoluteDeviation };
}

// The inverse of csArray: flag i takes element i + 1, so the pointer list must keep the same order
// as the array there.
Fields csFields(const std::array<int, 18>& a)
{
    Fields f {};
    f.dataSetSize = a[0];
    qint32* flags[] = { &f.sortValues, &f.integerData, &f.integerMean, &f.givenList, &f.givenTable, &f.givenDotPlot,
        &f.givenBarGraph, &f.givenLineGraph, &f.givenFrequencyTable, &f.findMode, &f.findMedian, &f.findMean,
        &f.findRange, &f.findLowerQuartile, &f.findUpperQuartile, &f.findInterquartileRange,
        &f.findMeanAbsoluteDeviation };
    for (int i = 0; i < 17; ++i)
        *flags[i] = a[i + 1];
    return f;
}

// Widget names in the order of the flags, without the size: name i belongs to element i + 1 of the
// settings array. A flag added to the fields needs a name at the same place.
const char* const kCsCheckNames[] = { "sortValues", "checkBoxIntegerData", "checkBoxIntegerMean", "list", "table",
    "dotPlot", "barGraph", "lineGraph", "frequencyTable", "mode", "median", "mean", "checkBoxRange", "lowerQuartile",
    "upperQuartile", "interquartileRange", "checkBoxMeanAbsoluteDeviation" };

// Each click acts on the state the earlier ones left, so the steps cannot be reordered or removed
// singly.
TEST_F(CenterAndSpread, DialogRulesPresetsAndExchange)
{
    Gen set;
    auto* d = set.dialog();
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Center and Spread of Data"));
    // Small size, sorted whole data with a whole mean, shown as a list, asking for median and
    // mean.
    const std::array<int, 18> defaults { 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0 };
    EXPECT_EQ(csArray(d->fields), defaults);
    EXPECT_TRUE(widget<QRadioButton>(d, "smallSize")->isChecked());
    EXPECT_EQ(widget<QCheckBox>(d, "frequencyTable")->text(), QStringLiteral("Frequency table"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxMeanAbsoluteDeviation")->text(), QStringLiteral("Mean absolute deviation"));
    for (int i = 0; i < 17; ++i)
        EXPECT_EQ(widget<QCheckBox>(d, kCsCheckNames[i])->isChecked(), defaults[i + 1] != 0) << kCsCheckNames[i];

    // The last display and the last statistic cannot be unticked.
    clickIndicator(widget<QCheckBox>(d, "list"));
    EXPECT_TRUE(widget<QCheckBox>(d, "list")->isChecked());
    EXPECT_EQ(d->fields.givenList, 1);
    clickIndicator(widget<QCheckBox>(d, "mean"));
    clickIndicator(widget<QCheckBox>(d, "mode"));
    clickIndicator(widget<QCheckBox>(d, "median"));
    // Only the mode is ticked by now: mean was removed, mode added, median removed. Unticking it
    // would leave no statistic, so the median comes back in its place and the mode really is
    // cleared.
    clickIndicator(widget<QCheckBox>(d, "mode"));
    EXPECT_TRUE(widget<QCheckBox>(d, "median")->isChecked());
    EXPECT_EQ(d->fields.findMedian, 1);
    EXPECT_EQ(d->fields.findMode, 0);

    // A line graph alone keeps its time order: "Sort the data" is cleared and greyed, and comes
    // back unticked with another display.
    auto* sort = widget<QCheckBox>(d, "sortValues");
    clickIndicator(widget<QCheckBox>(d, "lineGraph"));
    EXPECT_TRUE(sort->isEnabled());
    // With the list gone the line graph is the only display left, which is what triggers the rule;
    // beside the list it had no effect.
    clickIndicator(widget<QCheckBox>(d, "list"));
    EXPECT_FALSE(sort->isChecked());
    EXPECT_FALSE(sort->isEnabled());
    EXPECT_EQ(d->fields.sortValues, 0);
    clickIndicator(widget<QCheckBox>(d, "barGraph"));
    EXPECT_TRUE(sort->isEnabled());
    EXPECT_FALSE(sort->isChecked());

    // A whole mean needs whole data.
    auto* mean = widget<QCheckBox>(d, "checkBoxIntegerMean");
    // Unticking whole data clears and greys the whole mean. Ticking it again below only enables
    // the box, so the earlier choice is not restored.
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegerData"));
    EXPECT_FALSE(mean->isChecked());
    EXPECT_FALSE(mean->isEnabled());
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegerData"));
    EXPECT_TRUE(mean->isEnabled());
    EXPECT_FALSE(mean->isChecked());

    // Each preset sets every topic field, the small size always; the answer format stays.
    clickIndicator(widget<QRadioButton>(d, "largeSize"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        std::array<int, 18> expected;
    };
    // The large size was chosen just before, so the small size seen after the first preset is the
    // preset's own doing. Easy comes last, when the fields differ from the defaults and there is
    // something to put back.
    for (const Preset& p : { Preset { "medium", { 0, 1, 1, 1, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0 } },
             Preset { "hard", { 0, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1 } },
             Preset { "easy", defaults } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(csArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "smallSize")->isChecked()) << p.button;
        for (int i = 0; i < 17; ++i)
            EXPECT_EQ(widget<QCheckBox>(d, kCsCheckNames[i])->isChecked(), p.expected[i + 1] != 0) << p.button << kCsCheckNames[i];
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's settings over and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(csArray(set.fields), csArray(d->fields));
    EXPECT_TRUE(set.isMultipleChoice());
    // Changes the generator's copy only. The dialog still shows the hard preset until the fields
    // are handed over and brought into the widgets by the two calls that follow.
    set.fields.dataSetSize = 1;
    set.fields.findMode = 1;
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, "mediumSize")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "mode")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(CenterAndSpread, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    Gen set;
    set.setMultipleChoice(true);
    set.fields = csFields({ 2, 0, 1, 0, 0, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 0, 1 });
    // The size as a 32-bit int, then one byte per flag.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(0).u8(1).u8(0).u8(0).u8(1).u8(1).u8(0).u8(1).u8(0).u8(1)
        .u8(0).u8(1).u8(0).u8(1).u8(0).u8(0).u8(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out of range sizes come back in range, any nonzero byte reads as ticked, and the rules
    // settle what no dialog could show: no display, no statistic, a whole mean of any data.
    struct Row
    {
        qint32 size;
        std::array<unsigned, 17> bytes;
        std::array<int, 18> expected;
    };
    // The first row cuts size 7 to 2, reads 9 as ticked, drops the whole mean because the data
    // need not be whole, and falls back to a list and the median. The second raises size -3 to 0
    // and clears sorting, since a line graph is its only display.
    for (const Row& r : {
             Row { 7, { 9, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 },
                 { 2, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 } },
             Row { -3, { 1, 1, 1, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 2, 0 },
                 { 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0 } },
         }) {
        Bytes bad;
        // The second number carries the answer type: the original record has 1 for multiple
        // choice, and the 0 here comes back as free response.
        bad.i32(1).i32(0).i32(r.size);
        for (unsigned b : r.bytes)
            bad.u8(b);
        Gen clamped;
        // The new tail is as long as the one it replaces, three ints and 17 bytes, so only its
        // values differ from the good record.
        loadSet(clamped, withTail(record, tail.size(), bad));
        EXPECT_EQ(csArray(clamped.fields), r.expected) << r.size;
        EXPECT_FALSE(clamped.isMultipleChoice());
        // Settled settings must also be usable: a question has to come out of them, not just a
        // plausible set of fields.
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }
    expectNewerAndCutRecordsRefused<Gen>(record, tail);
}

TEST_F(CenterAndSpread, DirectionsAndDescriptionNameTheAskedStatistics)
{
    Gen set;
    struct Row
    {
        std::array<int, 8> find; // mode … mean absolute deviation
        const char* directions;
        const char* description;
    };
    // The rows cover one, two, three and seven statistics, since the joining words differ with the
    // count. The rounding sentence belongs to the mean absolute deviation, and the description
    // uses short names where the directions spell them out.
    for (const Row& r : {
             Row { { 0, 1, 1, 0, 0, 0, 0, 0 }, "Find the median and mean for each data set.", "Finding Median, Mean" },
             Row { { 1, 0, 0, 0, 0, 0, 0, 0 }, "Find the mode for each data set.", "Finding Mode" },
             Row { { 0, 1, 1, 1, 1, 1, 1, 1 },
                 "Find the median, mean, range, lower quartile, upper quartile, interquartile range, and mean absolute "
                 "deviation for each data set.  Round the mean absolute deviation to the nearest hundredth if necessary.",
                 "Finding Median, Mean, Range, Lower Quartile, Upper Quartile, IQR, MAD" },
             Row { { 1, 0, 0, 1, 0, 0, 1, 0 }, "Find the mode, range, and interquartile range for each data set.",
                 "Finding Mode, Range, IQR" },
         }) {
        // Only the eight statistics are replaced; the size, data rules and displays stay as the
        // generator had them.
        std::array<int, 18> a = csArray(set.fields);
        std::copy(r.find.begin(), r.find.end(), a.begin() + 10);
        set.fields = csFields(a);
        // The fields were assigned directly, so the directions have to be worked out again before
        // they are read.
        set.setDirections();
        EXPECT_STREQ(set.directions().data(), r.directions);
        EXPECT_STREQ(set.getDescription().data(), r.description);
        // Each question says what it asks in its own directions: the set's without the tail.
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // Cutting at this phrase also removes the rounding sentence behind it. The second row
        // leaves "Find the mode", and the full stop is added in the comparison.
        const std::string own = std::string(r.directions).substr(0, std::string(r.directions).find(" for each data set."));
        EXPECT_EQ(std::string(q->questionDirections.data()), own + ".");
    }
}

// --- reading a question back --------------------------------------------------------------

// "12", "7.25", "1,234.5" exactly; nothing for other text.
std::optional<ExactRational> csNumber(QString text)
{
    // Anchored at both ends, so a name or a number with trailing text gives nothing instead of a
    // partial value. A decimal point needs digits after it.
    static const QRegularExpression number(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = number.match(text.remove(QLatin1Char(',')).trimmed());
    if (!m.hasMatch())
        return std::nullopt;
    const QString decimals = m.captured(3);
    qint64 den = 1;
    for (int i = 0; i < decimals.size(); ++i)
        den *= 10;
    // The digits before and after the point are joined into one whole number over a power of ten:
    // "1,234.5" becomes 12345 over 10, with no floating point involved.
    const qint64 magnitude = (m.captured(2) + decimals).toLongLong();
    return ExactRational(m.captured(1).isEmpty() ? magnitude : -magnitude, den);
}

// The values a display states in its description, as a reader of the page hears them: a list
// (plain or name and value), the dots above each number, the bars or points, the rows of a
// frequency table.
QString csReadValues(const QString& description, int kind, QList<ExactRational>& values)
{
    // Only the first colon divides heading from values; later ones belong to the bars, points or
    // table rows and stay in the body.
    const qsizetype colon = description.indexOf(QStringLiteral(": "));
    if (colon < 0)
        return QStringLiteral("description '%1'").arg(description);
    QString body = description.mid(colon + 2).trimmed();
    // The closing full stop has to go, or the last value would read as "12." and be rejected by
    // csNumber.
    if (body.endsWith(QLatin1Char('.')))
        body.chop(1);
    // Takes what follows the last separator, so a name may contain the separator itself. With a
    // blank as separator a bare number is read whole, which lets one branch serve plain and named
    // lists.
    const auto last = [](const QString& item, const QString& separator) {
        return csNumber(item.mid(item.lastIndexOf(separator) + separator.size()));
    };
    switch (kind) {
    case Gen::ListOfNumbers:
    case Gen::TableOfValues: {
        // The heading states how many values follow, which gives a count to hold the reading
        // against.
        static const QRegularExpression count(QStringLiteral(" of (\\d+) values$"));
        const QRegularExpressionMatch m = count.match(description.left(colon));
        if (!m.hasMatch())
            return QStringLiteral("list '%1'").arg(description);
        // A name may hold a comma; its pieces before the comma hold no value.
        for (const QString& item : body.split(QStringLiteral(", "))) {
            // "Korea, Rep. 1.24" splits into "Korea", which gives no number, and "Rep. 1.24",
            // which gives 1.24.
            if (std::optional<ExactRational> v = last(item, QStringLiteral(" ")))
                values << *v;
        }
        // Catches a value that was not read as well as a piece of a name that ended in a number
        // and was wrongly taken for one.
        if (values.size() != m.captured(1).toInt())
            return QStringLiteral("%1 values read of '%2'").arg(values.size()).arg(description);
        return {};
    }
    case Gen::DotPlot: {
        static const QRegularExpression column(QStringLiteral("(\\d+) dots? above (-?[\\d.]+)"));
        for (auto it = column.globalMatch(body); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // "3 dots above 7" puts 7 into the list three times, so the statistics see each item
            // and not each column.
            for (int k = 0; k < m.captured(1).toInt(); ++k)
                values << *csNumber(m.captured(2));
        }
        break;
    }
    case Gen::LineGraph:
        // 17 is the length of "connected points " with its blank. What follows has the same "name:
        // value" items as a bar graph, hence the fall through.
        body = body.mid(body.indexOf(QStringLiteral("connected points ")) + 17);
        [[fallthrough]];
    case Gen::BarGraph:
        for (const QString& item : body.split(QStringLiteral("; "))) {
            // The value stands after the last colon, so a colon inside a name does no harm.
            const std::optional<ExactRational> v = last(item, QStringLiteral(": "));
            if (!v)
                return QStringLiteral("item '%1'").arg(item);
            values << *v;
        }
        break;
    case Gen::FrequencyTable:
        for (const QString& item : body.split(QStringLiteral("; "))) {
            const QStringList parts = item.split(QStringLiteral(": "));
            // A row is "value: count" and must have exactly these two parts. The value is then
            // repeated count times, so "5: 3" gives 5, 5, 5.
            const std::optional<ExactRational> value = parts.size() == 2 ? csNumber(parts[0]) : std::nullopt;
            if (!value)
                return QStringLiteral("row '%1'").arg(item);
            for (int k = 0; k < parts[1].toInt(); ++k)
                values << *value;
        }
        break;
    default: return QStringLiteral("display kind %1").arg(kind);
    }
    // Nothing read counts as an error, because the statistics divide by the number of values and
    // take the first and last.
    return values.isEmpty() ? QStringLiteral("no values in '%1'").arg(description) : QString();
}

// The statistics worked here on exact fractions.
struct CsStatistics
{
    // All values that reach the highest count, in ascending order. If no value repeats, that is
    // the whole set of values.
    QList<ExactRational> modes;
    // Kept unrounded; the mean and the mean absolute deviation are rounded only when compared with
    // the text.
    ExactRational median, mean, range, q1, q3, iqr, mad;
};

// The list must be sorted and not empty. An even count gives the exact half between the two middle
// values.
ExactRational csMedianOf(const QList<ExactRational>& sorted)
{
    const qsizetype n = sorted.size();
    return n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / ExactRational(2);
}

// Half away from zero, to hundredths.
ExactRational csHundredths(const ExactRational& x)
{
    const ExactRational scaled = x * ExactRational(100);
    // Adding one denominator to twice the numerator adds a half, and the integer division then
    // cuts toward zero. 4.225 scales to 845/2, so (1690 + 2) / 4 = 423 and the result is 4.23; the
    // sign test makes -4.225 give -4.23.
    const qint64 twice = 2 * scaled.num + (scaled.num >= 0 ? scaled.den : -scaled.den);
    return ExactRational(twice / (2 * scaled.den), 100);
}

// Sorts its own copy, so the caller keeps the order of the page for the sorting check. The values
// must not be empty.
CsStatistics csStatistics(QList<ExactRational> values)
{
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    CsStatistics s;
    ExactRational sum;
    for (const ExactRational& v : values)
        sum = sum + v;
    s.mean = sum / ExactRational(n);
    s.median = csMedianOf(values);
    s.range = values.last() - values.first();
    // The quartiles are the medians of the lower and upper half, and an odd count leaves the
    // middle value out of both. For 2, 4, 4, 5, 7, 9, 10, 12, 15 the halves are 2, 4, 4, 5 and 9,
    // 10, 12, 15, giving 4 and 11.
    s.q1 = csMedianOf(values.mid(0, n / 2));
    s.q3 = csMedianOf(values.mid(n - n / 2));
    s.iqr = s.q3 - s.q1;
    ExactRational deviations;
    // Distances are taken from the exact mean, not the rounded one, so no rounding error adds up
    // before the final rounding.
    for (const ExactRational& v : values)
        deviations = deviations + (v < s.mean ? s.mean - v : v - s.mean);
    s.mad = deviations / ExactRational(n);
    // The map orders its keys, so the modes come out ascending, as csCheckAnswer expects them in
    // the text. Exact fractions make equal values share a key.
    std::map<ExactRational, int> counts;
    for (const ExactRational& v : values)
        ++counts[v];
    int most = 0;
    for (const auto& [v, c] : counts)
        most = std::max(most, c);
    for (const auto& [v, c] : counts) {
        if (c == most)
            s.modes << v;
    }
    return s;
}

// The answer's text with the list markup dropped: "Median = 4, Mean = 5.5 and Range = 7".
QString csFlatAnswer(const MMathList& answer)
{
    // Line breaks and repeated blanks end up as single blanks, which the label and joining word
    // searches below rely on.
    static const QRegularExpression tag(QStringLiteral("</?[VL][^>]*>|`"));
    return answer.accessibleText(1).ToQString().remove(tag).simplified();
}

// The value texts of an answer by label; a bare value stands under "".
std::map<QString, QString> csAnswerParts(const QString& flat)
{
    static const QRegularExpression label(QStringLiteral("(Mode|Median|Mean|Range|Q_1|Q_3|IQR|MAD) = "));
    std::map<QString, QString> parts;
    QList<QRegularExpressionMatch> found;
    for (auto it = label.globalMatch(flat); it.hasNext();)
        found << it.next();
    // No label means one statistic was asked for, and the entire text is its value. csCheckAnswer
    // looks under the same empty key in that case.
    if (found.isEmpty()) {
        parts[QString()] = flat;
        return parts;
    }
    for (int i = 0; i < found.size(); ++i) {
        // A value runs up to the next label and not to the next comma, because a list of modes has
        // commas and an "and" of its own.
        const qsizetype end = i + 1 < found.size() ? found[i + 1].capturedStart() : flat.size();
        QString value = flat.mid(found[i].capturedEnd(), end - found[i].capturedEnd()).trimmed();
        // Removes only the word joining two statistics. From "Mode = 1, 4 and 7 and Median = 4"
        // the piece "1, 4 and 7 and" becomes "1, 4 and 7".
        if (value.endsWith(QStringLiteral(" and")))
            value.chop(4);
        if (value.endsWith(QLatin1Char(',')))
            value.chop(1);
        parts[found[i].captured(1)] = value;
    }
    return parts;
}

// "3", "3 and 8", "1, 4 and 7".
std::optional<QList<ExactRational>> csModeList(QString text)
{
    QList<ExactRational> modes;
    // Turning "and" into a comma leaves one separator: "1, 4 and 7" splits into three pieces. One
    // unreadable piece rejects the whole list.
    for (const QString& piece : text.replace(QStringLiteral(" and "), QStringLiteral(", ")).split(QStringLiteral(", "))) {
        const std::optional<ExactRational> v = csNumber(piece);
        if (!v)
            return std::nullopt;
        modes << *v;
    }
    return modes;
}

// Checks the answer against the statistics of the values: each asked one, in order, and only those.
QString csCheckAnswer(const Fields& f, const QString& flat, const CsStatistics& s)
{
    // Ties a setting to its label and expected value through a pointer to the field, so one loop
    // can serve all the statistics.
    struct Asked
    {
        qint32 Fields::*flag;
        const char* label;
        ExactRational expected;
    };
    // The order of this table is the order required in the answer. Mean and mean absolute
    // deviation are expected in hundredths and the others exactly; the mode has no single value
    // and is compared as a list further down.
    const Asked all[] = { { &Fields::findMode, "Mode", {} }, { &Fields::findMedian, "Median", s.median },
        { &Fields::findMean, "Mean", csHundredths(s.mean) }, { &Fields::findRange, "Range", s.range },
        { &Fields::findLowerQuartile, "Q_1", s.q1 }, { &Fields::findUpperQuartile, "Q_3", s.q3 },
        { &Fields::findInterquartileRange, "IQR", s.iqr }, { &Fields::findMeanAbsoluteDeviation, "MAD", csHundredths(s.mad) } };
    int asked = 0;
    for (const Asked& a : all)
        asked += f.*a.flag ? 1 : 0;
    const std::map<QString, QString> parts = csAnswerParts(flat);
    // An equal count together with the lookups below means that no statistic is missing and none
    // is there unasked.
    if (int(parts.size()) != asked)
        return QStringLiteral("%1 statistics in '%2'").arg(parts.size()).arg(flat);
    QString order;
    for (const Asked& a : all) {
        if (!(f.*a.flag))
            continue;
        const QString key = asked == 1 ? QString() : QLatin1String(a.label);
        if (!parts.count(key))
            return QStringLiteral("no %1 in '%2'").arg(QLatin1String(a.label), flat);
        const QString text = parts.at(key);
        if (a.flag == &Fields::findMode) {
            if (csModeList(text) != s.modes)
                return QStringLiteral("mode '%1' in '%2'").arg(text, flat);
        } else if (csNumber(text) != a.expected) {
            return QStringLiteral("%1 '%2', expected %3").arg(QLatin1String(a.label), text, a.expected.text());
        }
        // order holds the text up to and including the first letter of the previous label, so its
        // length is the earliest place for the next one. In "Median = 4, Mean = 5.5" it has length
        // 1 and "Mean" stands at 12.
        if (asked > 1 && flat.indexOf(key + QStringLiteral(" = ")) < order.size())
            return QStringLiteral("order in '%1'").arg(flat);
        order = flat.left(flat.indexOf(key + QStringLiteral(" = ")) + 1);
    }
    return {};
}

// Brings the rounded fraction to hundredths whatever its denominator is, as that divides 100: 9/2
// gives 9 * 50 = 450.
qint64 csRoundedHundredths(const ExactRational& x) { return csHundredths(x).num * (100 / csHundredths(x).den); }

// Returns an empty text for a good question, otherwise the first thing found wrong. The order
// matters: the signature's length is tested before its entries, the kind before it is used as an
// index, and the reading before anything takes the first or last value.
QString csCheckQuestion(const Fields& f, MExpQuestion& q)
{
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != Gen::kKindCode)
        return QStringLiteral("signature kind");
    const int kind = sig[1];
    // Indexed by the display kind from the signature. Slot 3 is false because no setting here asks
    // for that kind, so a question showing it is refused.
    const bool given[] = { f.givenList != 0, f.givenTable != 0, f.givenDotPlot != 0, false, f.givenBarGraph != 0,
        f.givenLineGraph != 0, f.givenFrequencyTable != 0 };
    if (kind < 0 || kind > 6 || !given[kind])
        return QStringLiteral("display %1 not asked for").arg(kind);
    MMathList shown = q.getQuestion();
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    QList<ExactRational> values;
    // The values come from the figure's description and not from the generator, so the answer is
    // judged by what a reader is given.
    const QString read = csReadValues(figures.first()->description(1).ToQString(), kind, values);
    if (!read.isEmpty())
        return read;

    // A dot plot reads numbers under its ticks, never the items' names: only its title and
    // axis label are words.
    if (kind == Gen::DotPlot) {
        int words = 0;
        for (const MLabel* label : figures.first()->labelList()) {
            const QString text = chartread::labelText(*label).trimmed();
            words += !text.isEmpty() && !csNumber(text) ? 1 : 0;
        }
        if (words > 2)
            return QStringLiteral("%1 words on the dot plot").arg(words);
    }

    const int n = int(values.size());
    const int lowest[] = { 9, 15, 21 };
    // Sizes span three counts, 9 to 11, 15 to 17 and 21 to 23, except that a medium bar graph
    // holds 14 or 15. The size has to lie between 0 and 2 to index the table.
    const int fewest = f.dataSetSize == 1 && kind == Gen::BarGraph ? 14 : lowest[f.dataSetSize];
    const int most = f.dataSetSize == 1 && kind == Gen::BarGraph ? 15 : lowest[f.dataSetSize] + 2;
    if (n < fewest || n > most)
        return QStringLiteral("%1 values").arg(n);
    QList<ExactRational> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.last() > ExactRational(100))
        return QStringLiteral("value %1 above 100").arg(sorted.last().text());
    const bool whole = std::all_of(values.begin(), values.end(), [](const ExactRational& v) { return v.whole(); });
    if ((f.integerData || kind == Gen::DotPlot) && !whole)
        return QStringLiteral("values not whole");
    // Only lists and tables are held to the sorting setting; the order in which the other displays
    // state their values is not judged.
    if (f.sortValues && (kind == Gen::ListOfNumbers || kind == Gen::TableOfValues) && values != sorted)
        return QStringLiteral("values not sorted");
    const CsStatistics s = csStatistics(values);
    if (f.integerMean && !s.mean.whole())
        return QStringLiteral("mean %1 not whole").arg(s.mean.text());

    // The signature: the display, then the count with the least value and the greatest value,
    // median, mean and standard deviation in hundredths. The program rounds its doubles, so a
    // value that lies exactly on a half hundredth (a sales tax rate of 4.225, a mean of 1.845)
    // may land on either side.
    ExactRational variance;
    for (const ExactRational& v : values)
        variance = variance + (v - s.mean) * (v - s.mean);
    // Divides by the count and not by one less, so this is the deviation of the values as a whole
    // population. It stays exact until the square root.
    variance = variance / ExactRational(n);
    const qint64 deviation = std::llround(100 * std::sqrt(double(variance.num) / double(variance.den)));
    // The first of these entries packs two numbers: nine values with a least value of 3.5 give 9 *
    // 10000 + 350 = 90350.
    if (std::abs(sig[2] - (n * 10000 + csRoundedHundredths(sorted.first()))) > 1
        || std::abs(sig[3] - csRoundedHundredths(sorted.last())) > 1 || std::abs(sig[4] - csRoundedHundredths(s.median)) > 1 || std::abs(sig[5] - csRoundedHundredths(s.mean)) > 1
        || std::abs(sig[6] - deviation) > 1)
        return QStringLiteral("signature does not summarise the values");

    const QString answer = csFlatAnswer(q.choice(q.answerIndex()));
    const QString wrongAnswer = csCheckAnswer(f, answer, s);
    if (!wrongAnswer.isEmpty())
        return wrongAnswer;
    int asked = 0;
    for (qint32 Fields::*flag : { &Fields::findMode, &Fields::findMedian, &Fields::findMean, &Fields::findRange,
             &Fields::findLowerQuartile, &Fields::findUpperQuartile, &Fields::findInterquartileRange,
             &Fields::findMeanAbsoluteDeviation })
        asked += f.*flag ? 1 : 0;
    // Room to work grows with the number of statistics asked: two give 360 + 288 = 648.
    if (q.spaceAfter() != 360 + 144 * asked)
        return QStringLiteral("space after %1").arg(q.spaceAfter());
    if (f.findMode && s.modes.size() > 3)
        return QStringLiteral("%1 modes asked about").arg(s.modes.size());
    // A free-response question has a single choice, the answer, so there is nothing to compare.
    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        // A line of the key's in one wrong choice is a slip; in more it marks the key.
        const auto linesOf = [](MMathList choice) {
            QStringList lines;
            for (int k = 0; k < choice.lineCount(); ++k)
                lines << choice.line(k)->toInputText().ToQString();
            return lines;
        };
        const QStringList keyLines = linesOf(q.choice(q.answerIndex()));
        int sharing = 0;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            // Here an empty result is the failure: the choice states each asked statistic
            // correctly and would be a second right answer.
            if (csCheckAnswer(f, csFlatAnswer(q.choice(i)), s).isEmpty())
                return QStringLiteral("wrong choice '%1' is right").arg(csFlatAnswer(q.choice(i)));
            const QStringList lines = linesOf(q.choice(i));
            // Counts a choice once however many lines it shares. A key of one line is left out,
            // since sharing that line would make the choice equal to the key.
            sharing += keyLines.size() > 1
                && std::any_of(keyLines.cbegin(), keyLines.cend(), [&lines](const QString& l) { return lines.contains(l); });
        }
        if (sharing > 1)
            return QStringLiteral("a line of the key in %1 wrong choices").arg(sharing);
    }
    return {};
}

// Runs questions from sampled settings through csCheckQuestion, which does its own arithmetic on
// fractions and so does not repeat a rounding slip of the generator.
TEST_F(CenterAndSpread, SweepAnswersFromTheDisplayedValues)
{
    Gen set;
    const QList<Fields> combos = sampleSettings(kCenterAndSpreadTable, 24, 791);
    sweepQuestions<Gen, Fields>(set, combos, 792, csCheckQuestion);
}

// A fixed list of values through the answer step: one statistic alone is the bare value, more
// are labelled in order; three modes are refused now and then, four always, and the mode
// count matters only when the mode is asked for.
TEST_F(CenterAndSpread, AnswerWordingAndModeCounts)
{
    Gen set;
    // Sets only the statistics and leaves the rest of the fields alone. The last parameter reports
    // whether the values are refused for their modes, and the answer text is returned either way.
    const auto answerOf = [&set](std::array<int, 8> find, const QList<double>& values, bool& flagged) {
        std::array<int, 18> a = csArray(set.fields);
        std::copy(find.begin(), find.end(), a.begin() + 10);
        set.fields = csFields(a);
        return csFlatAnswer(set.makeStatisticsAnswer(MStatisticsData(values), flagged)).toStdString();
    };
    // Starts as true so that the false expected after the first call shows it was written.
    bool flagged = true;
    const QList<double> twoModes { 3, 8, 3, 8, 5, 1, 12 };
    EXPECT_EQ(answerOf({ 1, 0, 0, 0, 0, 0, 0, 0 }, twoModes, flagged), "3 and 8");
    EXPECT_FALSE(flagged);
    // The values arrive unsorted: in order they are 1, 2, 4, 9, and the median is (2 + 4) / 2 = 3.
    EXPECT_EQ(answerOf({ 0, 1, 0, 0, 0, 0, 0, 0 }, { 4, 1, 2, 9 }, flagged), "3");
    // The sum is 31, and 31 / 7 = 4.428… is shown as 4.43, while median and range stay whole.
    EXPECT_EQ(answerOf({ 0, 1, 1, 1, 0, 0, 0, 0 }, { 1, 8, 2, 3, 4, 6, 7 }, flagged),
        "Median = 4, Mean = 4.43 and Range = 7");
    zvSrand(7);
    EXPECT_EQ(answerOf({ 0, 1, 1, 1, 1, 1, 1, 1 }, { 2, 4, 4, 5, 7, 9, 10, 12, 15 }, flagged),
        "Median = 7, Mean = 7.56, Range = 13, Q_1 = 4, Q_3 = 11, IQR = 7 and MAD = 3.51");
    // The answer step also sets the space for working, here for seven statistics.
    EXPECT_EQ(set.spaceAfter(), 360 + 7 * 144);

    const QList<double> threeModes { 1, 1, 4, 4, 7, 7, 9 };
    const QList<double> fourModes { 1, 1, 4, 4, 7, 7, 9, 9, 10 };
    int threeRefused = 0;
    for (int i = 0; i < 200; ++i) {
        answerOf({ 1, 1, 0, 0, 0, 0, 0, 0 }, fourModes, flagged);
        EXPECT_TRUE(flagged);
        // The text is complete even when the values are refused, so it can be compared on each
        // pass; only the flag varies.
        EXPECT_EQ(answerOf({ 1, 1, 0, 0, 0, 0, 0, 0 }, threeModes, flagged), "Mode = 1, 4 and 7 and Median = 4");
        threeRefused += flagged ? 1 : 0;
        // The same four modes that were refused above pass here, because the mode is not asked
        // for.
        answerOf({ 0, 1, 1, 0, 0, 0, 0, 0 }, fourModes, flagged);
        EXPECT_FALSE(flagged);
    }
    // Refusal of three modes is random, so only its share is checked: more than 45 % and less than
    // 75 % of the 200 passes. The seed set above makes the count repeat.
    EXPECT_GT(threeRefused, 90);
    EXPECT_LT(threeRefused, 150);
}

// With whole-number data (or a whole mean) the wrong choices are statistics that such data can
// have: whole modes and ranges, medians in halves, whole means.
TEST_F(CenterAndSpread, WrongChoicesFollowTheDataRounding)
{
    Gen set;
    set.setAnswerType(1);
    zvSrand(1044);
    // Each row asks for a single statistic, so the numbers in its choices all belong to that
    // statistic and share one step.
    struct Asked
    {
        std::array<int, 18> fields;
        int step; // the statistic's values are whole multiples of 1/step
    };
    const Asked asked[] = {
        { { 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0 }, 1 }, // mode
        { { 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0 }, 2 }, // median
        { { 0, 1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0 }, 1 }, // range
        { { 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0 }, 1 }, // a whole mean
    };
    static const QRegularExpression number(QStringLiteral("\\d+(?:\\.\\d+)?"));
    for (const Asked& a : asked) {
        set.fields = csFields(a.fields);
        for (int i = 0; i < 25; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            for (const QString& choice : choiceTexts(*q)) {
                auto it = number.globalMatch(choice);
                while (it.hasNext()) {
                    // Scaling by the step turns allowed values into whole numbers: a median of 7.5
                    // gives 15, while 7.25 gives 14.5 and fails. Halves are exact in binary, so no
                    // tolerance is needed.
                    const double v = it.next().captured(0).toDouble() * a.step;
                    EXPECT_EQ(v, std::round(v)) << choice.toStdString();
                }
            }
        }
    }
}

// Within one set, a question's data set is none of the last five questions' while other sets
// are at hand; and a set with no display ticked shows lists of numbers.
TEST_F(CenterAndSpread, RecentSetsAreNotDrawnAgain)
{
    zvSrand(55);
    Gen set;
    QList<int> ids;
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        // The fields were never set here, so this is the case of no display ticked.
        EXPECT_EQ(q->signature()[1], Gen::ListOfNumbers);
        // The newest id stands first in the generator's list, while ids below is kept oldest
        // first.
        const int id = set.recentDataSetIds().first();
        // Looks at the last five ids only. The lower limit of 0 covers the first questions, when
        // fewer than five have been drawn.
        EXPECT_FALSE(ids.mid(std::max<qsizetype>(0, ids.size() - 5)).contains(id)) << i;
        ids << id;
        EXPECT_LE(set.recentDataSetIds().size(), 5);
    }
}

// The sets a draw may take are the catalogue's sets whose values mostly stay within the
// ceiling (in one of their unit systems), and no others.
TEST_F(CenterAndSpread, DrawnSetsAreThoseWithinTheCeiling)
{
    zvSrand(9);
    // The catalogue's ids fall into three separate ranges, and the ids between them are not tried.
    for (const auto& [first, last] : { std::pair { kFirstItemSet, kLastItemSet }, std::pair { kFirstSampleSet, kLastSampleSet },
             std::pair { kFirstSeriesSet, kLastSeriesSet } }) {
        for (int id = first; id <= last; ++id) {
            bool within = false;
            // A build may come out in either unit system, so one build over the ceiling proves
            // nothing. Up to eight are tried, and one within it is enough.
            for (int build = 0; build < 8 && !within; ++build) {
                MRealWorldData data;
                ASSERT_TRUE(buildRealWorldSet(data, id, 200)) << id;
                const QList<double>& v = data.m_data.values();
                const auto low = std::count_if(v.begin(), v.end(), [](double x) { return x <= Gen::kValueCeiling; });
                // At least three quarters of the values must not exceed the ceiling, written
                // without division: 9 of 12 gives 36 >= 36 and passes, 8 of 12 gives 32 and fails.
                within = 4 * low >= 3 * v.size();
            }
            // Equality checks both directions: no suitable set is left out and no unsuitable one
            // is let in.
            EXPECT_EQ(Gen::setWithinCeiling(id), within) << id;
        }
    }
}

} // namespace

} // namespace center_and_spread_test
