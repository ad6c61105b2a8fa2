// Numbers that go through a linear text and are read again keep their value: every writer
// whose text the parser takes back (the input text, the description text, and the subscript
// text inside either) writes a decimal with all the digits its double needs and a wide
// integer whole. A text that only reaches a fixed point after losing digits is the fault.
#include "core/model/CString.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableFactor.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <random>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace number_read_back_property_test {

namespace {

std::string inputText(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out.data() ? out.data() : "";
}

std::string descriptionText(const MExpression& e)
{
    MExpression copy(e); // the writer rewrites fraction leaves of the tree it is given
    CString out;
    copy.toDescriptionText(out, false, 0);
    return out.data() ? out.data() : "";
}

using Writer = std::string (*)(const MExpression&);

// A decimal of 15 to 17 significant digits and at most 18 places (the places an exact
// decimal keeps; a longer run is read as its double), as typed.
std::string drawDecimal(std::mt19937_64& draw)
{
    const int significant = 15 + int(draw() % 3);
    std::string digits = std::to_string(1 + draw() % 9);
    for (int i = 1; i < significant; ++i)
        digits += char('0' + draw() % 10);
    // Digits before the point; 0 or less: that many zeros after it.
    const int point = significant - 18 + int(draw() % std::uint64_t(28 - significant));
    if (point <= 0)
        return "0." + std::string(size_t(-point), '0') + digits;
    if (point >= significant)
        return digits;
    return digits.substr(0, size_t(point)) + "." + digits.substr(size_t(point));
}

double valueOf(const std::string& decimal)
{
    double value = 0;
    std::from_chars(decimal.data(), decimal.data() + decimal.size(), value);
    return value;
}

// The expression attached to the last factor of a leaf that has one, or null.
const MExpression* subscriptOf(const MExpression& leaf)
{
    if (leaf.kind != MExpression::Leaf)
        return nullptr;
    for (int i = leaf.term.variables().count() - 1; i >= 0; --i) {
        if (const MMathObject* attached = leaf.term.variables()[i].attached)
            return attached->expression();
    }
    return nullptr;
}

} // namespace

// A decimal alone, as a coefficient, and inside a bracket subscript comes back as the very
// double typed, through either writer, and after a transform too.
TEST(NumberReadBackProperty, DecimalsKeepEveryDigit)
{
    std::mt19937_64 draw(20261216);
    const Writer writers[] = { &inputText, &descriptionText };
    for (int n = 0; n < 400 && !HasFailure(); ++n) {
        const std::string d = drawDecimal(draw);
        const double want = valueOf(d);
        for (const Writer write : writers) {
            for (const int mode : { 0, 600 }) {
                MExpression plain((d + "x").c_str());
                MExpression subscripted(("x_[" + d + "+y]").c_str());
                if (mode) {
                    plain.transform(mode, nullptr);
                    subscripted.transform(mode, nullptr);
                }
                const std::string plainText = write(plain);
                const MExpression plainBack(plainText.c_str());
                double got = 0;
                ASSERT_TRUE(plainBack.evaluate(got, 'x', 1.0)) << d << " wrote " << plainText;
                EXPECT_EQ(got, want) << d << " wrote " << plainText;

                const std::string subscriptText = write(subscripted);
                const MExpression subscriptBack(subscriptText.c_str());
                const MExpression* sub = subscriptOf(subscriptBack);
                ASSERT_NE(sub, nullptr) << d << " wrote " << subscriptText;
                ASSERT_TRUE(sub->evaluate(got, 'y', 0.0)) << d << " wrote " << subscriptText;
                EXPECT_EQ(got, want) << d << " wrote " << subscriptText;
            }
        }
    }
}

// Integers past 32 bits in subscripts, as digit runs and inside brackets, come back whole,
// and a subscript that no transform can hold (1/0) gains nothing at each write and read.
TEST(NumberReadBackProperty, WideIntegersAndUnheldSubscriptsReadBackAsThemselves)
{
    std::mt19937_64 draw(20261217);
    const Writer writers[] = { &inputText, &descriptionText };
    for (int n = 0; n < 300 && !HasFailure(); ++n) {
        const qint64 wide = qint64(draw() >> (1 + draw() % 31)); // 33 to 63 bits
        const std::string w = std::to_string(wide);
        for (const Writer write : writers) {
            for (const std::string& start : { "x_[" + w + "]", "x_[" + w + "-y]", "2x_[1/0]x_[" + w + "-y]" }) {
                MExpression e(start.c_str());
                e.transform(600, nullptr);
                const std::string once = write(e);
                const MExpression back(once.c_str());
                const std::string twice = write(back);
                EXPECT_EQ(write(MExpression(twice.c_str())), twice) << start;
                EXPECT_EQ(once.find("1 *"), std::string::npos) << start << " wrote " << once;
                // The description keeps subscripted factors apart with "*": a product of leaves.
                const bool product = back.kind == MExpression::Product && back.childCount() > 0;
                const MExpression* sub = subscriptOf(product ? *back.childAt(back.childCount() - 1) : back);
                ASSERT_NE(sub, nullptr) << start << " wrote " << once;
                MExpression value(*sub);
                value.transform(600, nullptr);
                const MExpression* number = value.kind == MExpression::Sum ? value.childAt(0) : &value;
                ASSERT_EQ(number->kind, MExpression::Leaf) << start << " wrote " << once;
                const MNumber c = number->term.coefficient();
                ASSERT_EQ(c.kind, MNumber::Integer) << start << " wrote " << once;
                EXPECT_EQ(c.integer, wide) << start << " wrote " << once;
            }
        }
    }
}

} // namespace number_read_back_property_test
