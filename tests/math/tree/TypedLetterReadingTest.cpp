// A teacher's typed letters are read alike wherever they stand: a signed or subscripted letter,
// a letter with a digit subscript and a keyword keep their reading under a power, and letters
// after a keyword are factors of their own. The trees are checked against a reading made
// here without the parser, and every text the engine prints for such trees reads back.
#include "core/model/CString.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/tree/ExpressionValues.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace typed_letter_reading_test {

namespace {

constexpr int kPiCode = 1;
constexpr int kThetaCode = 2;
constexpr int kAlphaCode = 4;

// The canonical expanded text, the same for any two trees of one value.
std::string expandedText(const MExpression& e)
{
    MExpression copy(e);
    copy.transform(600, nullptr);
    return zvtest::text(copy);
}

// The kinds of typed monomial whose reading went wrong, each counted apart.
enum Family
{
    kSignedSubscript, // -x_[2]^2, a-b_1^2
    kDigitSubscript, // x12^2, 3a2^3
    kKeyword, // pi^2, 2pix, theta r^3
    kSubscriptBeforeLetters, // a_1b^2, x_[2]yz^3
    kFunctionName, // sinx^2, cos t^3, 2lnx
    kKeywordAfterBlank, // x pi, ab theta^2
    kFamilies
};

const char* familyName(int family)
{
    static constexpr const char* kNames[] = { "signed subscripted letter under a power",
        "digit subscript under a power", "keyword in a monomial", "subscript followed by letters",
        "function name without brackets", "keyword after a blank" };
    return kNames[family];
}

// One symbol of a monomial: how it is typed and the leaf it stands for.
struct Symbol
{
    std::string text;
    MExpression leaf;
};

// Monomials typed as a teacher types them, each with the tree it means, built from nodes.
class MonomialMaker
{
public:
    explicit MonomialMaker(unsigned seed)
        : m_random(seed)
    {
    }

    // "[c±]coefficient symbols^k" and its meaning.
    std::pair<std::string, MExpression> make(int family)
    {
        std::string text;
        const bool before = pick(3) == 0;
        const bool negative = family == kSignedSubscript || pick(2) == 0;
        if (before)
            text += "c";
        if (negative)
            text += "-";
        else if (before)
            text += "+";
        const int coefficient = pick(3) == 0 ? 2 + pick(8) : 1;
        if (coefficient != 1)
            text += std::to_string(coefficient);
        if (family == kFunctionName)
            return withSign(text, before, negative ? -coefficient : coefficient, functionPower(text));
        std::vector<Symbol> symbols;
        if (family == kKeyword)
            symbols.push_back(keyword());
        const int plain = pick(3) + (family == kKeywordAfterBlank ? 1 : 0);
        for (int i = 0; i < plain; ++i)
            symbols.push_back(letter(""));
        if (family == kSignedSubscript)
            symbols.push_back(subscripted());
        else if (family == kDigitSubscript)
            symbols.push_back(letter(std::to_string(1 + pick(pick(2) ? 9 : 30))));
        else if (family == kSubscriptBeforeLetters)
            symbols.push_back(closedSubscript());
        else if (family == kKeywordAfterBlank)
            symbols.push_back(keyword());
        const bool subscriptLast = family == kSignedSubscript || family == kDigitSubscript;
        if (family == kSubscriptBeforeLetters || (!subscriptLast && pick(2)))
            symbols.push_back(letter(""));
        const int exponent = family == kKeyword && pick(3) == 0 ? 1 : 2 + pick(3);
        for (size_t i = 0; i < symbols.size(); ++i) {
            // The blank goes before the keyword, or before a letter after it.
            if (family == kKeywordAfterBlank && i > 0 && symbols[i - 1].leaf.term.variables().count() == 1
                && (symbols[i].text.size() > 1 || pick(2)))
                text += std::string(size_t(1 + pick(2)), ' ');
            text += symbols[i].text;
        }
        if (exponent != 1)
            text += "^" + std::to_string(exponent);

        MExpression meaning(MExpression::Product, nullptr, nullptr);
        for (size_t i = 0; i + 1 < symbols.size(); ++i)
            meaning.appendChild(new MExpression(symbols[i].leaf));
        const MExpression& last = symbols.back().leaf;
        meaning.appendChild(
            new MExpression(exponent == 1 ? last : exprval::power(last, MExpression(exponent))));
        return withSign(text, before, negative ? -coefficient : coefficient, meaning);
    }

private:
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    // No e or i (constants), no vowel that could spell a keyword at the start of a run, and
    // no a or s, without which no run spells a function name (tan, abs, sqrt, csc).
    Symbol letter(const std::string& digits)
    {
        static constexpr char kLetters[] = "bcdfghjkmnpqrtvwxyz";
        const char c = kLetters[pick(int(sizeof kLetters) - 1)];
        if (digits.empty())
            return { std::string(1, c), MExpression(MTerm(c, 1)) };
        const MExpression subscript(std::stoi(digits));
        return { std::string(1, c) + digits, MExpression(c, &subscript, 1) };
    }

    Symbol subscripted()
    {
        static constexpr std::array<std::pair<const char*, const char*>, 5> kSubscripts { {
            { "_1", "1" }, { "_[2]", "2" }, { "_[n]", "n" }, { "_k", "k" }, { "_[n+1]", "n+1" } } };
        const auto& [typed, meant] = kSubscripts[size_t(pick(int(kSubscripts.size())))];
        Symbol s = letter("");
        const char c = s.text[0];
        const MExpression subscript(meant);
        return { s.text + typed, MExpression(c, &subscript, 1) };
    }

    std::pair<std::string, MExpression> withSign(
        const std::string& text, bool before, int coefficient, const MExpression& rest)
    {
        const MExpression meaning = exprval::product(MExpression(coefficient), rest);
        if (before)
            return { text, exprval::sum(MExpression(MTerm('c', 1)), meaning) };
        return { text, meaning };
    }

    // A subscript that ends before the letters after it: a number, with or without its mark,
    // or a group in square brackets.
    Symbol closedSubscript()
    {
        const int number = 1 + pick(pick(2) ? 9 : 30);
        static constexpr const char* kForms[] = { "_%", "_[%]", "%" };
        std::string form = kForms[pick(3)];
        form.replace(form.find('%'), 1, std::to_string(number));
        Symbol s = letter("");
        const char c = s.text[0];
        const MExpression subscript(number);
        return { s.text + form, MExpression(c, &subscript, 1) };
    }

    // A function typed without brackets, perhaps after a blank, taking a letter:
    // "sinx^2" is sin(x)^2.
    MExpression functionPower(std::string& text)
    {
        static constexpr std::array<std::pair<const char*, int>, 8> kFunctions { { { "sin", MExpression::Sin },
            { "cos", MExpression::Cos }, { "tan", MExpression::Tan }, { "cot", MExpression::Cot },
            { "arcsin", MExpression::Asin }, { "ln", MExpression::Log }, { "sqrt", MExpression::Root },
            { "abs", MExpression::Abs } } };
        const auto& [name, kind] = kFunctions[size_t(pick(int(kFunctions.size())))];
        const Symbol argument = letter("");
        text += name;
        if (pick(2))
            text += " ";
        text += argument.text;
        MExpression call;
        if (kind == MExpression::Log)
            MExpression::makeLn(call, argument.leaf);
        else if (kind == MExpression::Root)
            MExpression::makeSquareRoot(call, argument.leaf);
        else if (kind == MExpression::Abs)
            MExpression::makeAbs(call, argument.leaf);
        else
            MExpression::makeFunction(call, kind, argument.leaf);
        const int exponent = pick(3) == 0 ? 1 : 2 + pick(3);
        if (exponent == 1)
            return call;
        text += "^" + std::to_string(exponent);
        return exprval::power(call, MExpression(exponent));
    }

    Symbol keyword()
    {
        static constexpr std::array<std::pair<const char*, int>, 4> kKeywords { {
            { "pi", kPiCode }, { "PI", kPiCode }, { "theta", kThetaCode }, { "alpha", kAlphaCode } } };
        const auto& [typed, code] = kKeywords[size_t(pick(int(kKeywords.size())))];
        return { typed, MExpression(code, nullptr, 1) };
    }

    std::mt19937 m_random;
};

} // namespace

TEST(TypedLetterReading, PowersReadTheLettersAsTheyReadElsewhere)
{
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        // A minus before a subscripted letter under a power is a sign of the whole power.
        { "x_1^2-x_2^2", "sum(power(1 x_1, 2), product(-1, power(1 x_2, 2)))" },
        { "-a_1^2", "product(-1, power(1 a_1, 2))" },
        { "x-y_[2]^2", "sum(1 x, product(-1, power(1 y_2, 2)))" },
        { "-x_[n]^2", "product(-1, power(1 x_n, 2))" },
        { "-x_\"a\"^2", "product(-1, power(1 x_a, 2))" },
        { "-x_(n+1)^2", "product(-1, power(1 x_n + 1, 2))" },
        // Nor does the power take a coefficient or letter before the subscripted one.
        { "2x_[n]^2", "product(2, power(1 x_n, 2))" },
        { "xy_[2]^3", "product(1 x, power(1 y_2, 3))" },
        { "x_nm^2", "power(1 x_nm, 2)" },
        // A digit subscript stays the letter's.
        { "x1^2", "power(1 x_1, 2)" },
        { "x1^2+x2^2", "sum(power(1 x_1, 2), power(1 x_2, 2))" },
        { "x12^2", "power(1 x_12, 2)" },
        { "3a2b^2", "product(3 a_2, power(1 b, 2))" },
        // A keyword is one symbol, and letters after it are factors of their own.
        { "pi^2", "power(1 #1, 2)" },
        { "-2pi^3", "product(-2, power(1 #1, 3))" },
        { "theta^2", "power(1 #2, 2)" },
        { "2pix", "2 #1 x" },
        { "pi x", "1 #1 x" },
        { "pir", "1 #1 r" },
        { "pir^2", "product(1 #1, power(1 r, 2))" },
        { "thetas", "1 #2 s" },
        // Letters before a power stay letters.
        { "thetant^4", "product(1 #2 n, power(1 t, 4))" },
        // What always read so stays.
        { "-x^2", "product(-1, power(1 x, 2))" },
        { "3x^2", "product(3, power(1 x, 2))" },
        { "12^2", "power(12, 2)" },
        { "x2.5^2", "product(1 x, power(2.5, 2))" },
        { "xpi", "1 x p i" },
        { "(x_1)^2", "power(1 x_1, 2)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(zvtest::shape(c.text), c.tree) << c.text;
}

// Readings that the rules for powers once lost, each with the bracketed text it must read as.
TEST(TypedLetterReading, EarlierReadingsHold)
{
    const struct
    {
        const char* typed;
        const char* meant;
    } cases[] = {
        // A number subscript ends before the letters after it; the power takes the last letter.
        { "a_1b^2", "a_1*b^2" },
        { "x_1y^2", "x_1*y^2" },
        { "y_1n^2", "y_1*n^2" },
        { "3x_2yz^3", "3*x_2*y*z^3" },
        { "a_1b", "a_1*b" },
        // A subscript in brackets, then letters, then a power.
        { "x_[2]b^2", "x_2*b^2" },
        { "ab_[2]c^2", "a*b_2*c^2" },
        { "-pix_[1]z^2", "-pi*x_1*z^2" },
        // A function name without brackets applies to the letters after it, and a power after
        // them to its value.
        { "sinx^2", "(sin(x))^2" },
        { "lnx^2", "(ln(x))^2" },
        { "sqrtx^2", "(sqrt(x))^2" },
        { "absx^2", "(abs(x))^2" },
        { "cos t^2", "(cos(t))^2" },
        { "cost^2", "(cos(t))^2" },
        { "sinx", "sin(x)" },
        { "2tanx", "2*tan(x)" },
        { "x sinx", "x*sin(x)" },
        // A keyword after a blank, or after a subscript, is a factor of its own.
        { "x pi", "x*pi" },
        { "2x pi", "2*x*pi" },
        { "x_1pi", "x_1*pi" },
        { "ab theta^2", "a*b*theta^2" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(expandedText(MExpression(c.typed)), expandedText(MExpression(c.meant))) << c.typed;
}

// Random monomials of each family, typed as a teacher types them and compared with the tree
// they mean. The misreadings are counted per family.
TEST(TypedLetterReading, RandomMonomialsReadAsMeant)
{
    MonomialMaker maker(20261217);
    constexpr int kPerFamily = 400;
    std::array<int, kFamilies> misread {};
    for (int family = 0; family < kFamilies; ++family) {
        for (int n = 0; n < kPerFamily; ++n) {
            const auto [text, meaning] = maker.make(family);
            const MExpression read(text.c_str());
            if (expandedText(read) == expandedText(meaning))
                continue;
            if (++misread[size_t(family)] <= 3)
                ADD_FAILURE() << text << " reads as " << zvtest::shape(read) << ", meant " << zvtest::shape(meaning);
        }
    }
    for (int family = 0; family < kFamilies; ++family)
        EXPECT_EQ(misread[size_t(family)], 0) << familyName(family) << ": misread of " << kPerFamily;
}

// The input text (raw and tidied) and the description text the engine prints for trees of
// many-letter, subscripted and keyword leaves, signed and under powers, read back as the tree
// they were printed from.
TEST(TypedLetterReading, PrintedFormsReadBack)
{
    MonomialMaker maker(20261218);
    std::mt19937 random(20261219);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    int failures = 0;
    for (int n = 0; n < 600 && failures < 10; ++n) {
        MExpression e = maker.make(pick(kFamilies)).second;
        if (pick(2))
            e = exprval::sum(e, maker.make(pick(kFamilies)).second);
        if (pick(3) == 0)
            e = exprval::quotient(e, maker.make(pick(kFamilies)).second);
        const std::string expected = expandedText(e);
        CString raw, tidy, description;
        e.writeInputText(raw);
        e.toInputText(tidy);
        MExpression described(e);
        described.toDescriptionText(description, false, 0);
        for (const CString* printed : { &raw, &tidy, &description }) {
            const MExpression read(printed->data());
            if (expandedText(read) == expected)
                continue;
            ++failures;
            ADD_FAILURE() << printed->data() << "\n  printed from " << zvtest::shape(e) << "\n  reads as "
                          << zvtest::shape(read);
        }
    }
}

} // namespace typed_letter_reading_test
