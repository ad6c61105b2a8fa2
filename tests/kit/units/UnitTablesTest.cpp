#include "kit/units/MUnit.h"
#include "kit/words/NumberTexts.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>
#include <map>
#include <numeric>
#include <set>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace unit_tables_test {

namespace {

// An exact positive rational in lowest terms.
struct Ratio
{
    long long num = 1;
    long long den = 1;
};

Ratio reduced(long long n, long long d)
{
    const long long g = std::gcd(n, d);
    return { n / g, d / g };
}

Ratio times(Ratio a, Ratio b)
{
    const Ratio x = reduced(a.num, b.den);
    const Ratio y = reduced(b.num, a.den);
    return reduced(x.num * y.num, x.den * y.den);
}

// How many of a's unit make one b: num a = den b, so one b is num / den of a.
Ratio sizeOfBInA(const MUnitConversion& row)
{
    return reduced(row.num, row.den);
}

bool isRoundedRow(int index)
{
    return index >= static_cast<int>(ConversionId::FeetToMetersRounded)
        && index <= static_cast<int>(ConversionId::QuartsToLitersRounded);
}

bool isFourDigitRow(int index)
{
    return index >= static_cast<int>(ConversionId::FeetToMeters);
}

} // namespace

TEST(UnitTables, CountsAndNoRepeatedTexts)
{
    EXPECT_EQ(kUnitCount, 35);
    EXPECT_EQ(kUnitConversionCount, 49);
    std::set<std::string> singulars, abbreviations;
    for (int i = 0; i < kUnitCount; ++i) {
        const MUnit& u = *unitAt(i);
        EXPECT_TRUE(singulars.insert(u.singular.data()).second) << u.singular.data();
        EXPECT_TRUE(abbreviations.insert(u.abbreviation.data()).second) << u.abbreviation.data();
        EXPECT_NE(u.singular, u.plural) << "a unit's plural differs from its singular";
    }
    EXPECT_EQ(unitAt(-1), nullptr);
    EXPECT_EQ(unitAt(kUnitCount), nullptr);
    EXPECT_EQ(conversionAt(kUnitConversionCount), nullptr);

    // The inch-centimeter fact is exact and stands in both customary-to-metric groups; no
    // other row repeats.
    std::map<std::string, int> rows;
    for (int i = 0; i < kUnitConversionCount; ++i) {
        const MUnitConversion& c = *conversionAt(i);
        rows[std::to_string(c.num) + c.a.singular.data() + "=" + std::to_string(c.den) + c.b.singular.data()]++;
    }
    for (const auto& [row, count] : rows)
        EXPECT_EQ(count, row == "100inch=254centimeter" ? 2 : 1) << row;
}

TEST(UnitTables, UnitTextsByCount)
{
    const MUnit& pound = unitOf(UnitId::Pound);
    const MUnit& foot = unitOf(UnitId::Foot);
    struct Case
    {
        const char* count;
        const CString& singular;
        const CString& plural;
        const char* expected;
    } cases[] = {
        { "1", pound.singular, pound.plural, "pound" },
        { "2", pound.singular, pound.plural, "pounds" },
        { "2", pound.abbreviation, pound.abbreviationPlural, "lbs" },
        { "1", pound.abbreviation, pound.abbreviationPlural, "lb" },
        { "2", foot.abbreviation, foot.abbreviationPlural, "ft" },
        { "2", foot.singular, foot.plural, "feet" },
        { "4/4", foot.singular, foot.plural, "foot" },
    };
    for (const Case& c : cases) {
        CString out;
        pluralFor(MExpression(c.count), c.singular, c.plural, out);
        EXPECT_STREQ(out.data(), c.expected) << c.count;
    }
    EXPECT_STREQ(unitOf(UnitId::Cup).abbreviation.data(), "C");
    EXPECT_EQ(findUnitByText("lbs"), UnitId::Pound);
    EXPECT_EQ(findUnitByText("fl oz"), UnitId::FluidOunce);
    EXPECT_EQ(findUnitByText("Pound"), std::nullopt);
}

TEST(UnitTables, EveryRowAndItsInverseMultiplyToOne)
{
    for (int i = 0; i < kUnitConversionCount; ++i) {
        const MUnitConversion& row = *conversionAt(i);
        SCOPED_TRACE(i);
        // The row's units are the table's units, texts and all.
        EXPECT_TRUE(findUnitByText(row.a.singular) && unitOf(*findUnitByText(row.a.singular)) == row.a);
        EXPECT_TRUE(findUnitByText(row.b.singular) && unitOf(*findUnitByText(row.b.singular)) == row.b);
        EXPECT_GT(row.num, 0);
        EXPECT_GT(row.den, 0);

        const MUnitConversion inverse = invertConversion(row);
        EXPECT_EQ(inverse.a, row.b);
        EXPECT_EQ(inverse.b, row.a);
        // a → b → a: (num / den) × (inverse num / inverse den) is exactly 1.
        const Ratio there = sizeOfBInA(row);
        const Ratio back = sizeOfBInA(inverse);
        const Ratio roundTrip = times(there, back);
        EXPECT_EQ(roundTrip.num, 1);
        EXPECT_EQ(roundTrip.den, 1);
        EXPECT_EQ(invertConversion(inverse), row);
    }
    const MUnitConversion pints = invertConversion(conversionOf(ConversionId::CupsPerPint));
    EXPECT_EQ(pints.num, 1);
    EXPECT_STREQ(pints.a.singular.data(), "pint");
    EXPECT_EQ(pints.den, 2);
    EXPECT_STREQ(pints.b.singular.data(), "cup");
}

// The exact facts agree along every path: sizes found by walking some rows predict every
// other row exactly (inches per yard from inches per foot and feet per yard, fluid ounces
// per gallon through cups, pints and quarts, the metric prefixes).
TEST(UnitTables, ExactFactsAgreeWithEachOther)
{
    std::map<std::string, Ratio> size; // in the first unit met of each family
    std::vector<const MUnitConversion*> exact;
    for (int i = 0; i < kUnitConversionCount; ++i) {
        if (!isRoundedRow(i) && !isFourDigitRow(i))
            exact.push_back(conversionAt(i));
    }
    exact.push_back(&conversionOf(ConversionId::InchesToCentimeters));

    bool grew = true;
    while (grew) {
        grew = false;
        for (const MUnitConversion* row : exact) {
            const std::string a = row->a.singular.data(), b = row->b.singular.data();
            // one b = num/den a
            if (size.empty()) {
                size[a] = { 1, 1 };
                grew = true;
            }
            if (size.count(a) && !size.count(b)) {
                size[b] = times(size[a], sizeOfBInA(*row));
                grew = true;
            } else if (size.count(b) && !size.count(a)) {
                size[a] = times(size[b], reduced(row->den, row->num));
                grew = true;
            }
        }
        if (!grew) {
            // Start the next family.
            for (const MUnitConversion* row : exact) {
                if (!size.count(row->a.singular.data()) && !size.count(row->b.singular.data())) {
                    size[row->a.singular.data()] = { 1, 1 };
                    grew = true;
                    break;
                }
            }
        }
    }
    for (const MUnitConversion* row : exact) {
        const Ratio predicted = times(size[row->a.singular.data()], sizeOfBInA(*row));
        const Ratio b = size[row->b.singular.data()];
        EXPECT_EQ(predicted.num, b.num) << row->num << " " << row->a.singular.data() << " = " << row->den << " "
                                        << row->b.singular.data();
        EXPECT_EQ(predicted.den, b.den);
    }
}

// The rounded customary-to-metric facts stay within 2 % of the four-digit ones.
TEST(UnitTables, RoundedFactsAgreeWithPreciseOnes)
{
    const int firstRounded = static_cast<int>(ConversionId::FeetToMetersRounded);
    const int firstPrecise = static_cast<int>(ConversionId::FeetToMeters);
    for (int k = 0; k < 7; ++k) {
        const MUnitConversion& rounded = *conversionAt(firstRounded + k);
        const MUnitConversion& precise = *conversionAt(firstPrecise + k);
        SCOPED_TRACE(rounded.a.singular.data());
        EXPECT_EQ(rounded.a, precise.a);
        EXPECT_EQ(rounded.b, precise.b);
        const double r = double(rounded.num) / rounded.den;
        const double p = double(precise.num) / precise.den;
        EXPECT_NEAR(r / p, 1.0, 0.02);
    }
}

} // namespace unit_tables_test
