// Random expressions written as LaTeX and AsciiMath and read back the way a renderer groups
// them: LaTeX scripts and arguments take one token, AsciiMath scripts after a function apply
// to the whole function, and digits that stand next to each other read as one number. The
// value read back must be the expression's own.
#include "core/model/CString.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionSource.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace math_text_read_back_test {

namespace {

// The value of x on both sides of the comparison: it is passed to evaluate() and returned by the
// readers wherever they meet the letter x.
constexpr double kX = 0.7;
constexpr double kPi = 3.14159265358979323846;

// A root with an odd whole index has a real value for a negative radicand too.
double rootOf(double radicand, double index)
{
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken out
    // first: radicand -8 with index 3 becomes -pow(8, 1/3) = -2. An even or fractional index falls
    // through and gives NaN.
    if (radicand < 0 && index == std::floor(index) && std::fmod(index, 2) != 0)
        return -std::pow(-radicand, 1 / index);
    return std::pow(radicand, 1 / index);
}

double factorial(double n)
{
    // Outside whole numbers from 0 to 20 the result is NaN. It carries through the later
    // arithmetic and ends in close(), which is false for NaN.
    if (n < 0 || n > 20 || n != std::floor(n))
        return NAN;
    double f = 1;
    for (int i = 2; i <= int(n); ++i)
        f *= i;
    return f;
}

// Trigonometric arguments are degrees, as the expressions evaluate them by default.
double applyFunction(const std::string& name, double a, double base)
{
    // The base matters for "log" only, so callers may pass 10 for the other names. With base 2,
    // log of 8 is ln 8 / ln 2 = 3.
    if (name == "sin")
        return std::sin(a * kPi / 180);
    if (name == "cos")
        return std::cos(a * kPi / 180);
    if (name == "tan")
        return std::tan(a * kPi / 180);
    if (name == "ln")
        return std::log(a);
    if (name == "log")
        return std::log(a) / std::log(base);
    return NAN;
}

// One piece of a formula as a reader sees it: a value, or an operator between values.
struct Item
{
    char op = 0; // '+', '-', '*', '/' or 0 for a value
    double value = 0;
    // Any step that changes the value, such as a power, a factorial or a sign, has to clear this.
    // Otherwise a number written next to it would be glued on as further digits.
    std::string digits; // set when the value is a plain written number
    bool numberFraction = false; // a fraction of two plain numbers, as in a mixed number
};

// Evaluates the pieces with the usual precedence. Numbers written next to each other read as
// one number, a number before a fraction of numbers as a mixed number, and any other two
// neighbouring values as a product.
std::optional<double> evaluateItems(std::vector<Item> items)
{
    // First pass: joins neighbours that read as one number, before any precedence is applied.
    // Values that are neighbours but do not join stay separate and are multiplied in the second
    // pass.
    std::vector<Item> merged;
    for (const Item& item : items) {
        if (!merged.empty() && merged.back().op == 0 && item.op == 0) {
            Item& last = merged.back();
            // The digit strings are joined and converted again, so "2 3" becomes "23" and then 23,
            // not 6.
            if (!last.digits.empty() && !item.digits.empty()) {
                last.digits += item.digits;
                last.value = std::stod(last.digits);
                continue;
            }
            // A mixed number: 1 followed by the fraction 1/2 gives 1.5. The digits are cleared
            // because a further number next to it can no longer extend the 1.
            if (!last.digits.empty() && item.numberFraction) {
                last.value += item.value;
                last.digits.clear();
                continue;
            }
        }
        merged.push_back(item);
    }
    // Products and quotients first, a leading or doubled minus sign negating what follows.
    std::vector<double> terms;
    // Runs parallel to terms: signs[k] is the plus or minus that stood before terms[k].
    std::vector<int> signs;
    size_t i = 0;
    // Reads one value with all the signs in front of it, so two minus signs cancel. It fails at
    // the end of the list or when a product or quotient sign stands where a value is due.
    auto factor = [&](double& out) -> bool {
        int sign = 1;
        while (i < merged.size() && (merged[i].op == '-' || merged[i].op == '+')) {
            if (merged[i].op == '-')
                sign = -sign;
            ++i;
        }
        if (i >= merged.size() || merged[i].op != 0)
            return false;
        out = sign * merged[i++].value;
        return true;
    };
    // The first term counts as added; a leading minus is taken by factor() instead. In 2-3*4 the
    // minus is stored as the sign of the second term, which is 12, and the sum is -10.
    int sign = 1;
    while (i < merged.size()) {
        double term = 0;
        if (!factor(term))
            return std::nullopt;
        // Neighbouring values multiply with the same precedence as a written sign, strictly from
        // left to right, so the pieces 1, /, 2, x give (1/2)x.
        while (i < merged.size() && (merged[i].op == 0 || merged[i].op == '*' || merged[i].op == '/')) {
            const char op = merged[i].op;
            // Only a written operator is stepped over. For two neighbouring values the current
            // piece is already the next factor, and skipping it would lose it.
            if (op != 0)
                ++i;
            double next = 0;
            if (!factor(next))
                return std::nullopt;
            term = op == '/' ? term / next : term * next;
        }
        terms.push_back(term);
        signs.push_back(sign);
        if (i < merged.size()) {
            if (merged[i].op != '+' && merged[i].op != '-')
                return std::nullopt;
            sign = merged[i].op == '-' ? -1 : 1;
            ++i;
            // An operator with nothing after it is an error, so "2+" does not read as 2.
            if (i >= merged.size())
                return std::nullopt;
        }
    }
    // No pieces at all is an error too, which makes empty brackets fail.
    if (terms.empty())
        return std::nullopt;
    double sum = 0;
    for (size_t k = 0; k < terms.size(); ++k)
        sum += signs[k] * terms[k];
    return sum;
}

bool isFunctionName(const std::string& name)
{
    // These are the names applyFunction can compute. A name added only here would be accepted by
    // the LaTeX reader and evaluate to NaN.
    return name == "sin" || name == "cos" || name == "tan" || name == "ln" || name == "log";
}

// ---------------------------------------------------------------- LaTeX

class LatexReader
{
public:
    explicit LatexReader(std::string text)
        : s(std::move(text))
    {
    }

    // The whole text has to be used up. expression() also stops quietly at a stray closing brace
    // or bracket, and the position check is what turns that into a failure.
    std::optional<double> read()
    {
        const std::optional<double> v = expression("");
        if (!v || p != s.size())
            return std::nullopt;
        return v;
    }

private:
    std::string s;
    // The reading position, shared by all the methods. It is not put back after a failure: the
    // failure is passed up until the whole reading is given up.
    size_t p = 0;

    void skipSpaces()
    {
        while (p < s.size() && s[p] == ' ')
            ++p;
    }
    // Tests for a word without stepping over it, though leading spaces are skipped even when it
    // does not match. The letter check below applies to words that end in a letter, so "\\left("
    // is not subject to it.
    bool at(const char* word)
    {
        skipSpaces();
        const size_t n = std::strlen(word);
        if (s.compare(p, n, word) != 0)
            return false;
        // A control word ends where its letters end.
        if (word[0] == '\\' && std::isalpha(static_cast<unsigned char>(word[n - 1])) && p + n < s.size()
            && std::isalpha(static_cast<unsigned char>(s[p + n])))
            return false;
        return true;
    }
    bool take(const char* word)
    {
        if (!at(word))
            return false;
        p += std::strlen(word);
        return true;
    }
    // Returns the name without its backslash and leaves the position on the backslash. The result
    // is empty when no backslash stands here or no letter follows it.
    std::string peekControlWord()
    {
        skipSpaces();
        if (p >= s.size() || s[p] != '\\')
            return std::string();
        size_t e = p + 1;
        while (e < s.size() && std::isalpha(static_cast<unsigned char>(s[e])))
            ++e;
        return s.substr(p + 1, e - p - 1);
    }
    // The test for an empty closing text is needed because at("") matches everywhere, which would
    // end the outermost expression before its first piece.
    bool atClose(const char* close) { return *close && at(close); }
    bool atOperator() { return at("+") || at("-") || at("\\cdot") || at("\\times") || at("\\div"); }

    // Pieces up to the closing text (empty: the end of the formula).
    std::optional<double> expression(const char* close)
    {
        std::vector<Item> items;
        while (true) {
            skipSpaces();
            // Stops at any closing sign, not only its own, and does not step over it. The caller
            // then tries to take the sign it expects, and a wrong one fails there.
            if (p >= s.size() || atClose(close) || at("}") || at("\\right") || at("]"))
                break;
            Item item;
            if (take("+"))
                item.op = '+';
            else if (take("-"))
                item.op = '-';
            else if (take("\\cdot") || take("\\times"))
                item.op = '*';
            else if (take("\\div"))
                item.op = '/';
            else if (!postfixAtom(item))
                return std::nullopt;
            items.push_back(item);
            // A bar after a value closes the absolute value it is in.
            if (item.op == 0 && std::strcmp(close, "|") == 0 && at("|"))
                break;
        }
        // An expression without pieces comes back empty from here, so callers need no check of
        // their own for empty groups.
        return evaluateItems(items);
    }

    // One token as a script or an argument. A command that takes arguments of its own cannot
    // stand there without braces: renderers refuse it.
    std::optional<double> argument()
    {
        skipSpaces();
        if (p >= s.size())
            return std::nullopt;
        // Has to come before the plain brace: there the "{" would be consumed and the "_" after it
        // begins no piece. atom() reads the whole combination, braces included.
        if (at("{_")) {
            Item combinations;
            if (!atom(combinations))
                return std::nullopt;
            return combinations.value;
        }
        if (take("{")) {
            const std::optional<double> v = expression("}");
            if (!take("}"))
                return std::nullopt;
            return v;
        }
        // Just one digit, unlike atom(), which reads the whole number. So "x^23" is x squared
        // times 3, and "\\frac34" is 3 over 4.
        if (std::isdigit(static_cast<unsigned char>(s[p])))
            return double(s[p++] - '0');
        if (s[p] == 'x') {
            ++p;
            return kX;
        }
        if (take("\\pi"))
            return kPi;
        // Other commands end here, which is how "x^\\sqrt x" is refused.
        return std::nullopt;
    }

    // Scripts and factorials apply in the order written, each to the result so far: "3!^2" gives 6
    // and then 36.
    bool postfixAtom(Item& item)
    {
        if (!atom(item))
            return false;
        while (true) {
            if (take("^")) {
                const std::optional<double> e = argument();
                if (!e)
                    return false;
                item.value = std::pow(item.value, *e);
                // After a power the piece is no longer a written number, so in "3^24" the 4
                // multiplies the 9 instead of extending a number.
                item.digits.clear();
                item.numberFraction = false;
            } else if (take("!")) {
                item.value = factorial(item.value);
                item.digits.clear();
            } else {
                return true;
            }
        }
    }

    // Reads one value and moves past it. Only a written number sets the digits, and only a
    // fraction can set numberFraction, so evaluateItems can tell these from other values.
    bool atom(Item& item)
    {
        skipSpaces();
        if (p >= s.size())
            return false;
        if (std::isdigit(static_cast<unsigned char>(s[p])) || s[p] == '.') {
            const size_t start = p;
            while (p < s.size() && (std::isdigit(static_cast<unsigned char>(s[p])) || s[p] == '.'))
                ++p;
            item.digits = s.substr(start, p - start);
            item.value = std::stod(item.digits);
            return true;
        }
        if (s[p] == 'x') {
            ++p;
            item.value = kX;
            return true;
        }
        if (take("\\pi")) {
            item.value = kPi;
            return true;
        }
        // Both forms may use the same closing text, because expression() stops at "\\right"
        // whatever it was asked to look for.
        if (take("(") || take("\\left(")) {
            const std::optional<double> v = expression(")");
            if (!v || !(take(")") || take("\\right)")))
                return false;
            item.value = *v;
            return true;
        }
        if (take("\\left|")) {
            // Since the closing text is not a bare bar, a bare bar inside opens an inner absolute
            // value, as in "\\left||x|-1\\right|".
            const std::optional<double> v = expression("\\right|");
            if (!v || !take("\\right|"))
                return false;
            item.value = std::fabs(*v);
            return true;
        }
        if (take("|")) {
            const std::optional<double> v = expression("|");
            if (!v || !take("|"))
                return false;
            item.value = std::fabs(*v);
            return true;
        }
        if (take("{")) {
            if (take("_")) {
                // {_nC_r} and {_nP_r}
                const std::optional<double> n = argument();
                skipSpaces();
                const char letter = p < s.size() ? s[p++] : 0;
                if (!n || (letter != 'C' && letter != 'P') || !take("_"))
                    return false;
                const std::optional<double> r = argument();
                if (!r || !take("}"))
                    return false;
                // For n = 10 and r = 3 this is 10!/7! = 720, and dividing by 3! gives 120
                // combinations. With r greater than n, factorial() gets a negative number and the
                // result is NaN.
                const double perm = factorial(*n) / factorial(*n - *r);
                item.value = letter == 'P' ? perm : perm / factorial(*r);
                return true;
            }
            const std::optional<double> v = expression("}");
            if (!v || !take("}"))
                return false;
            item.value = *v;
            return true;
        }
        if (take("\\frac")) {
            const size_t start = p;
            const std::optional<double> a = argument();
            const std::optional<double> b = argument();
            if (!a || !b)
                return false;
            // The source of both arguments decides whether a mixed number is possible. "\\frac12"
            // holds digits only, so a 1 before it makes 1.5; "\\frac x2" holds a letter, so a
            // number before it multiplies.
            const std::string written = s.substr(start, p - start);
            item.value = *a / *b;
            item.numberFraction = written.find_first_not_of("0123456789{} ") == std::string::npos;
            return true;
        }
        if (take("\\sqrt")) {
            double index = 2;
            skipSpaces();
            if (p < s.size() && s[p] == '[') {
                // The optional argument ends at the first "]" outside braces.
                size_t end = p + 1;
                // Counts open braces. In "\\sqrt[{\\sqrt[3]2}]x" the "]" after the 3 lies at depth
                // 1 and is passed over, and the one after the closing brace ends the index.
                int depth = 0;
                while (end < s.size() && !(s[end] == ']' && depth == 0)) {
                    depth += s[end] == '{' ? 1 : s[end] == '}' ? -1 : 0;
                    ++end;
                }
                if (end >= s.size())
                    return false;
                // A second reader gets the index text alone, so its position does not disturb this
                // one and the index must be readable to its last character.
                const std::optional<double> i = LatexReader(s.substr(p + 1, end - p - 1)).read();
                if (!i)
                    return false;
                index = *i;
                p = end + 1;
            }
            // The radicand follows the one-token rule, so "\\sqrt[3]\\frac x2" fails here for want
            // of braces.
            const std::optional<double> r = argument();
            if (!r)
                return false;
            item.value = rootOf(*r, index);
            return true;
        }
        const std::string name = peekControlWord();
        if (isFunctionName(name)) {
            // One more than the name for the backslash, which peekControlWord() leaves out.
            p += name.size() + 1;
            // The base used when "\\log" has no subscript.
            double base = 10;
            std::optional<double> exponent;
            if (take("_")) {
                const std::optional<double> b = argument();
                if (!b)
                    return false;
                base = *b;
            }
            if (take("^")) {
                // The exponent is kept until the function has been computed: "\\sin^2x" squares
                // the sine and not x.
                exponent = argument();
                if (!exponent)
                    return false;
            }
            // The argument runs over the juxtaposed atoms up to an operator or the next
            // function name.
            std::vector<Item> parts;
            // At least one piece is required. In "\\sin 2x" both 2 and x are collected and the
            // sine is taken of their product, while in "\\sin x\\cos x" the second name ends the
            // argument. Scripts are read with their piece, so "\\sin x^2" is the sine of x
            // squared.
            do {
                Item part;
                if (!postfixAtom(part))
                    return false;
                parts.push_back(part);
                skipSpaces();
            } while (p < s.size() && !atOperator() && !at(")") && !at("}") && !at("|") && !at("\\right") && !at("]")
                && !at("!") && !isFunctionName(peekControlWord()));
            const std::optional<double> a = evaluateItems(parts);
            if (!a)
                return false;
            item.value = applyFunction(name, *a, base);
            if (exponent)
                item.value = std::pow(item.value, *exponent);
            return true;
        }
        return false;
    }
};

// ---------------------------------------------------------------- AsciiMath

class AsciiMathReader
{
public:
    explicit AsciiMathReader(std::string text)
        : s(std::move(text))
    {
    }

    // Here 0 stands for no closing character. As in the LaTeX reader, leftover text means failure,
    // since expression() stops at an unmatched closing bracket without an error.
    std::optional<double> read()
    {
        const std::optional<double> v = expression(0);
        skipSpaces();
        if (!v || p != s.size())
            return std::nullopt;
        return v;
    }

private:
    std::string s;
    size_t p = 0;

    void skipSpaces()
    {
        while (p < s.size() && s[p] == ' ')
            ++p;
    }
    // There is no check for a letter after the word, unlike in the LaTeX reader, because in this
    // notation a name may touch its argument, as in "sinx" or "lnx".
    bool at(const char* word)
    {
        skipSpaces();
        return s.compare(p, std::strlen(word), word) == 0;
    }
    bool take(const char* word)
    {
        if (!at(word))
            return false;
        p += std::strlen(word);
        return true;
    }
    // Only looks, without stepping over the name. Spaces before it have been skipped when it
    // returns, and intermediate() relies on this when it inspects the character right after the
    // name.
    std::string functionName()
    {
        for (const char* name : { "sin", "cos", "tan", "ln", "log" })
            if (at(name))
                return name;
        return std::string();
    }

    // E: intermediate expressions, fractions of two of them, operators.
    std::optional<double> expression(char close)
    {
        std::vector<Item> items;
        while (true) {
            skipSpaces();
            if (p >= s.size() || (close && s[p] == close) || s[p] == ')' || s[p] == ']')
                break;
            Item item;
            // Has to be tested before the plain minus, which would otherwise take the "-" and
            // leave a ":" that nothing can read.
            if (take("-:")) {
                item.op = '/';
            } else if (take("xx") || take("*")) {
                item.op = '*';
            } else if (take("+")) {
                item.op = '+';
            } else if (take("-")) {
                item.op = '-';
            } else if (take("!")) {
                // A factorial changes the piece already stored instead of adding one, so in "2*3!"
                // only the 3 is affected and the result is 12. Without a value before it the text
                // is refused.
                if (items.empty() || items.back().op != 0)
                    return std::nullopt;
                items.back().value = factorial(items.back().value);
                items.back().digits.clear();
                continue;
            } else {
                if (!intermediate(item))
                    return std::nullopt;
                // A fraction becomes one piece here, before the general precedence is applied, so
                // in "1 1/2" the 1 stays outside and a mixed number can be formed. Only one slash
                // is taken; a second one directly after it fails as the start of a piece.
                if (take("/")) {
                    Item denominator;
                    if (!signedIntermediate(denominator))
                        return std::nullopt;
                    // Must be worked out before the digits are cleared two lines below, since it
                    // depends on both parts still being written numbers.
                    item.numberFraction = !item.digits.empty() && !denominator.digits.empty();
                    item.value /= denominator.value;
                    item.digits.clear();
                }
            }
            items.push_back(item);
            if (item.op == 0 && close == '|' && at("|"))
                break;
        }
        return evaluateItems(items);
    }

    // The minus applies after any script has been read, so a denominator of -2^2 is -4. Clearing
    // the digits also keeps a fraction with a negative denominator from joining a mixed number.
    bool signedIntermediate(Item& item)
    {
        const bool negative = take("-");
        if (!intermediate(item))
            return false;
        if (negative) {
            item.value = -item.value;
            item.digits.clear();
        }
        return true;
    }

    // I: a simple expression with a subscript or superscript. A function name with a script
    // takes the next intermediate expression as its argument (sin^2 x, log_2 x).
    bool intermediate(Item& item)
    {
        const std::string name = functionName();
        // Only a script directly after the name takes this path. A function without one is left to
        // simple(), where a script after the argument is not part of the function.
        if (!name.empty() && (s.compare(p + name.size(), 1, "^") == 0 || s.compare(p + name.size(), 1, "_") == 0)) {
            p += name.size();
            double base = 10;
            std::optional<double> exponent;
            if (take("_")) {
                Item b;
                // Reads the whole number or bracket as the base, so in "log_2(x^3)" the base is 2
                // and the bracket remains as the argument.
                if (!simple(b))
                    return false;
                base = b.value;
            }
            if (take("^")) {
                Item e;
                if (!signedSimple(e))
                    return false;
                exponent = e.value;
            }
            Item argument;
            // The argument is one intermediate expression with its own script. What follows it is
            // left to the caller and multiplies the result.
            if (!intermediate(argument))
                return false;
            item.value = applyFunction(name, argument.value, base);
            if (exponent)
                item.value = std::pow(item.value, *exponent);
            return true;
        }
        if (take("{::}")) {
            // {::}_nC_r and {::}_nP_r
            Item n, r;
            // simple() reads a number of several digits, so "{::}_10C_3" needs no brackets around
            // the 10.
            if (!take("_") || !simple(n))
                return false;
            const char letter = p < s.size() ? s[p++] : 0;
            if ((letter != 'C' && letter != 'P') || !take("_") || !simple(r))
                return false;
            // With n = 5 and r = 2 there are 5!/3! = 20 permutations, and dividing by 2! gives 10
            // combinations.
            const double perm = factorial(n.value) / factorial(n.value - r.value);
            item.value = letter == 'P' ? perm : perm / factorial(r.value);
            return true;
        }
        if (!simple(item))
            return false;
        // For a function this is where the script after its argument lands: simple() returns the
        // finished sine for "sinx^2" and the square is applied to that. The exponent is a whole
        // number here, so "x^23" is the 23rd power. A second script in a row is not read.
        if (take("^")) {
            Item e;
            if (!signedSimple(e))
                return false;
            item.value = std::pow(item.value, e.value);
            item.digits.clear();
        }
        return true;
    }

    // After "^", "_" or "/" a minus sign applies to the simple expression that follows.
    bool signedSimple(Item& item)
    {
        // The sign has to be taken first because simple() accepts none, so "x^-2" would fail
        // without this.
        const bool negative = take("-");
        if (!simple(item))
            return false;
        if (negative) {
            item.value = -item.value;
            item.digits.clear();
        }
        return true;
    }

    bool group(char close, double& out)
    {
        const std::optional<double> v = expression(close);
        // expression() ends at either kind of closing bracket, so this comparison is what refuses
        // a pair such as "(x]".
        if (!v || p >= s.size() || s[p] != close)
            return false;
        ++p;
        out = *v;
        return true;
    }

    // S: a number, a letter, a bracketed expression or a function applied to the next S.
    bool simple(Item& item)
    {
        // Takes no script: a "^" after the value is left where it stands for intermediate() to
        // read. The digits are set for a plain number only.
        skipSpaces();
        if (p >= s.size())
            return false;
        if (std::isdigit(static_cast<unsigned char>(s[p])) || s[p] == '.') {
            const size_t start = p;
            while (p < s.size() && (std::isdigit(static_cast<unsigned char>(s[p])) || s[p] == '.'))
                ++p;
            item.digits = s.substr(start, p - start);
            item.value = std::stod(item.digits);
            return true;
        }
        if (take("("))
            return group(')', item.value);
        if (take("["))
            return group(']', item.value);
        if (take("|")) {
            if (!group('|', item.value))
                return false;
            item.value = std::fabs(item.value);
            return true;
        }
        if (take("pi")) {
            item.value = kPi;
            return true;
        }
        // The radicand is a single simple expression, so in "sqrt x^2" the square applies to the
        // root.
        if (take("sqrt")) {
            Item r;
            if (!simple(r))
                return false;
            item.value = std::sqrt(r.value);
            return true;
        }
        if (take("abs")) {
            Item a;
            if (!simple(a))
                return false;
            item.value = std::fabs(a.value);
            return true;
        }
        if (take("root") || take("frac")) {
            // Both names have four letters, so the four characters before the position tell which
            // one was taken. The order of the parts differs in meaning: root(3)(8) has the index
            // first and gives 2, frac(x)(2) has the numerator first.
            const bool root = s.compare(p - 4, 4, "root") == 0;
            Item a, b;
            if (!simple(a) || !simple(b))
                return false;
            item.value = root ? rootOf(b.value, a.value) : a.value / b.value;
            return true;
        }
        const std::string name = functionName();
        if (!name.empty()) {
            p += name.size();
            Item a;
            if (!simple(a))
                return false;
            // A script right after the argument applies to the whole function (the caller
            // reads it); otherwise a reader takes the juxtaposed factors that follow as part of
            // the argument, as in sin 2x.
            std::vector<Item> parts { a };
            skipSpaces();
            // An opening bracket also ends the argument, so in "sin(x)(x+1)" the second bracket
            // multiplies the sine. A slash ends it too, leaving "sinx/2" as half the sine.
            while (p < s.size() && !at("^") && !at("_") && !at("/") && functionName().empty()
                && (std::isalnum(static_cast<unsigned char>(s[p])) || s[p] == '.' || s[p] == '!')) {
                if (take("!")) {
                    // sin 4! reads as the sine of 4!.
                    parts.back().value = factorial(parts.back().value);
                    parts.back().digits.clear();
                    continue;
                }
                Item next;
                // Later factors are read with their scripts, so in "sin 2x^2" the square belongs
                // to the x inside the argument. Only a script right after the first part is left
                // for the whole function.
                if (!intermediate(next))
                    return false;
                parts.push_back(next);
                skipSpaces();
            }
            const std::optional<double> argument = evaluateItems(parts);
            if (!argument)
                return false;
            // No subscript can have been read on this path, so a plain "log" has base 10.
            item.value = applyFunction(name, *argument, 10);
            return true;
        }
        if (s[p] == 'x') {
            ++p;
            item.value = kX;
            return true;
        }
        return false;
    }
};

bool close(double a, double b)
{
    // The tolerance is absolute up to 1 and relative above it: 0.000001 near 0.7, but 0.001 near
    // 1000. A NaN on either side makes the comparison false, so a reading that ends in NaN counts
    // as a failure.
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a));
}

} // namespace

TEST(MathTextReadBack, RandomExpressionsReadBackToTheirValue)
{
    zvtest::ExpressionSource source(20261213);
    int checked = 0;
    std::vector<std::string> failures;
    for (int n = 0; n < 3000; ++n) {
        const std::string input = source.next();
        const MExpression e(input.c_str());
        double value = 0;
        // Inputs that cannot be evaluated at this x, or whose value is beyond 1e9 in size, give
        // nothing useful to compare and are left out of the count.
        if (!e.evaluate(value, 'x', kX) || std::fabs(value) > 1e9)
            continue;
        ++checked;
        const std::string latex = e.text(0).data();
        const std::string ascii = e.text(1).data();
        const std::optional<double> fromLatex = LatexReader(latex).read();
        const std::optional<double> fromAscii = AsciiMathReader(ascii).read();
        // An empty reading is tested before it is used. The notations are judged separately, so
        // one expression can add two entries.
        if (!fromLatex || !close(*fromLatex, value))
            failures.push_back(input + "  LaTeX " + latex);
        if (!fromAscii || !close(*fromAscii, value))
            failures.push_back(input + "  AsciiMath " + ascii);
    }
    // Guards against the test passing because nearly everything was skipped: more than 2000 of the
    // 3000 inputs must really have been compared.
    EXPECT_GT(checked, 2000);
    // Prints at most 25 failures in full; the check after the loop still reports how many there
    // were.
    for (size_t i = 0; i < failures.size() && i < 25; ++i)
        ADD_FAILURE() << failures[i];
    EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " expressions read back differently";
}

// The readers themselves: the renderers' groupings, on texts with known values.
TEST(MathTextReadBack, ReadersGroupAsRenderersDo)
{
    const struct
    {
        // One text can have a different value in each notation. "x^23" is 0.49 times 3 = 1.47 as
        // LaTeX, where the script takes one digit, and 0.7 to the 23rd power as AsciiMath.
        const char* text;
        double latex;
        double ascii;
    } cases[] = {
        { "-23", -23, -23 },
        { "2 3", 23, 23 },
        { "1\\frac12", 1.5, NAN },
        { "1 1/2", NAN, 1.5 },
        { "x^23", std::pow(kX, 2) * 3, std::pow(kX, 23) },
        { "\\sin x^2", std::sin(kX * kX * kPi / 180), NAN },
        { "sinx^2", NAN, std::pow(std::sin(kX * kPi / 180), 2) },
        { "sin(x^2)", NAN, std::sin(kX * kX * kPi / 180) },
        { "\\sqrt[3]{\\frac x2}", std::cbrt(kX / 2), NAN },
        { "root(3)(x/2)", NAN, std::cbrt(kX / 2) },
        { "{_{10}C_3}", 120, NAN },
        { "{::}_10C_3", NAN, 120 },
        { "2\\cdot3!", 12, NAN },
        { "2*3!", NAN, 12 },
    };
    for (const auto& c : cases) {
        // Both readers run on every text, even one meant for the other notation, so they have to
        // return an empty result for foreign text without crashing.
        const std::optional<double> latex = LatexReader(c.text).read();
        const std::optional<double> ascii = AsciiMathReader(c.text).read();
        // NAN: the text is not meant for that notation.
        if (!std::isnan(c.latex)) {
            EXPECT_TRUE(latex && close(*latex, c.latex)) << c.text;
        }
        if (!std::isnan(c.ascii)) {
            EXPECT_TRUE(ascii && close(*ascii, c.ascii)) << c.text;
        }
    }
    // Commands with arguments of their own cannot be a script or an argument without braces.
    for (const char* refused : { "\\sqrt[3]\\frac x2", "x^\\sqrt x", "\\sqrt\\frac12" })
        EXPECT_FALSE(LatexReader(refused).read()) << refused;
}

} // namespace math_text_read_back_test
