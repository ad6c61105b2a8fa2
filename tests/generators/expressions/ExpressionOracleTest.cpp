#include "tests/generators/expressions/ExpressionOracle.h"

#include <gtest/gtest.h>

namespace zvtest {
namespace {

// The checks of the expression topics stand on this reader, so it is checked first on the
// forms the engine writes.
TEST(ExpressionOracle, ReadsTheWrittenForms)
{
    const Values at { { QLatin1Char('x'), { 3, 1 } }, { QLatin1Char('y'), { -2, 1 } }, { QLatin1Char('z'), { 1, 2 } },
        { QChar(kBoxVariable), { 7, 1 } } };
    const struct {
        const char* text;
        const char* value;
    } rows[] = {
        { "3x + 4(2x - 5)", "13" },
        { "2x ^ 2", "18" },
        { "(x) ^ 2 + 1", "10" },
        { "-x ^ 2", "-9" },
        { "(-x) ^ 2", "9" },
        { "x / 2 + z", "2" },
        { "1 / 2 / 4", "1/8" },
        { "2 ^ -2", "1/4" },
        { "2 ^ 3 ^ 2", "512" },
        { "0.25x - 1.5", "-3/4" },
        { "xy + 2yz", "-8" },
        { "3 \u00B7 4 \u2212 6 \u00F7 4", "21/2" },
        { "[2(x + y)] ^ 3", "8" },
        { "|y - x|", "5" },
        { "4 * (z - 1) ^ -1", "-8" },
        { "6 (BOX + (-1 * 3))", "24" },
        { "BOX (x + 1)", "28" },
        { "6 / 2x", "1" },
        { "x / yz + 1", "-2" },
        { "2 / 3x ^ 2 * 9", "2/3" },
    };
    for (const auto& row : rows) {
        const Evaluation e = evaluate(QString::fromUtf8(row.text), at);
        ASSERT_TRUE(e.value.has_value()) << row.text << ": " << e.error.toStdString();
        EXPECT_EQ(e.value->text().toStdString(), row.value) << row.text;
    }
}

TEST(ExpressionOracle, RefusesWhatItCannotRead)
{
    const Values at { { QLatin1Char('x'), { 1, 1 } } };
    for (const char* text : { "", "2 +", "(x + 1", "x @ 2", "y + 1", "2 ^ (1 / 2)", "1 / (x - 1)" })
        EXPECT_FALSE(evaluate(QString::fromUtf8(text), at).value.has_value()) << text;
}

TEST(ExpressionOracle, DisagreementFindsUnequalForms)
{
    EXPECT_TRUE(disagreement(QStringLiteral("4(2x - 5) + 3x"), QStringLiteral("11x - 20")).isEmpty());
    EXPECT_TRUE(disagreement(QStringLiteral("6xy + 9x"), QStringLiteral("3x(2y + 3)")).isEmpty());
    // Equal at every whole point would not be enough: x and x^3 agree at -1, 0 and 1.
    EXPECT_FALSE(disagreement(QStringLiteral("x ^ 3"), QStringLiteral("x")).isEmpty());
    EXPECT_FALSE(disagreement(QStringLiteral("4(2x - 5)"), QStringLiteral("8x - 5")).isEmpty());
    EXPECT_FALSE(disagreement(QStringLiteral("x +"), QStringLiteral("x")).isEmpty());
    // The box is one variable, not the letters B, O and X.
    EXPECT_EQ(variablesOf(QStringLiteral("x + BOX")), QStringLiteral("x") + QChar(kBoxVariable));
    EXPECT_TRUE(disagreement(QStringLiteral("3 (BOX + 2)"), QStringLiteral("3BOX + 6")).isEmpty());
}

} // namespace
} // namespace zvtest
