// Reading one monomial of the input language into an MTerm.

#include "math/objects/MMathObject.h"
#include "math/numbers/MTerm.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "math/numbers/DecimalDigits.h"
#include "math/tree/MExpression.h"

#include "core/util/TextPredicates.h"

#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace {

struct Keyword
{
    std::string_view text;
    unsigned char code;
};

// In the order tried. None is a prefix of another, so at most one can match.
constexpr Keyword kKeywords[] = {
    { "pi", 1 },
    { "theta", 2 },
    { "ellipsis", 28 },
    { "raisedellipsis", 29 },
    { "infinity", 3 },
    { "alpha", 4 },
    { "beta", 5 },
    { "gamma", 6 },
    { "delta", 7 },
    { "epsilon", 8 },
    { "zeta", 9 },
    { "eta", 10 },
    { "iota", 11 },
    { "kappa", 12 },
    { "lambda", 13 },
    { "mu", 14 },
    { "nu", 15 },
    { "xi", 16 },
    { "omicron", 17 },
    { "rho", 18 },
    { "sigma", 19 },
    { "tau", 20 },
    { "upsilon", 21 },
    { "phi", 22 },
    { "chi", 23 },
    { "psi", 24 },
    { "omega", 25 },
    { "blank", 26 },
    { "degrees", 27 },
    { "capdelta", 30 },
    { "box", 31 },
};

// For each letter a to z, the keywords that start with it, as bits of their indices in order.
constexpr auto kKeywordsByFirstLetter = [] {
    std::array<quint32, 26> table {};
    static_assert(std::size(kKeywords) <= 32);
    for (size_t i = 0; i < std::size(kKeywords); ++i)
        table[size_t(kKeywords[i].text[0] - 'a')] |= quint32(1) << i;
    return table;
}();

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool matchesNoCase(const char* text, int n, std::string_view keyword)
{
    const int k = int(keyword.size());
    if (k > n)
        return false;
    for (int i = 0; i < k; ++i) {
        if (lower(text[i]) != keyword[i])
            return false;
    }
    return true;
}

struct Subscript
{
    bool ok = true; // false: a malformed subscript
    std::unique_ptr<MMathObject> object; // null when none was read
    int last = 0; // the last byte consumed
};

// An expression subscript read from text; an illegal one is malformed, so the term is
// refused rather than carrying a node that no writer or evaluator can use. That holds for an
// illegal part too (x->0 reads as x plus an unreadable term): a subscript is written in a form
// that cannot hold one, so the text written would not read back.
Subscript expressionSubscript(const std::string& text, int last)
{
    Subscript sub;
    MExpression e(text.c_str());
    if (e.containsKind(MExpression::Illegal)) {
        sub.ok = false;
        return sub;
    }
    sub.object = std::make_unique<MMathObject>(e);
    sub.last = last;
    return sub;
}

// The subscript that may follow the symbol whose last byte is at pos.
Subscript readSubscript(const char* s, int n, int pos)
{
    Subscript sub;
    sub.last = pos;
    if (pos + 1 >= n || isLetter(s[pos + 1]))
        return sub;
    const char next = s[pos + 1];
    const bool underscore = next == '_' && pos + 2 < n;
    if (underscore && s[pos + 2] == '"') {
        const int open = pos + 2;
        if (open + 1 >= n) {
            sub.ok = false;
            return sub;
        }
        const char* close = static_cast<const char*>(std::memchr(s + open + 1, '"', n - open - 1));
        if (!close) {
            sub.ok = false;
            return sub;
        }
        const int end = static_cast<int>(close - s);
        sub.object = std::make_unique<MMathObject>(CString(s + open + 1, end - open - 1));
        sub.last = end;
        return sub;
    }
    if (isAsciiDigit(next)) {
        int end = pos + 1;
        while (end + 1 < n && isAsciiDigit(s[end + 1]))
            ++end;
        return expressionSubscript(std::string(s + pos + 1, size_t(end - pos)), end);
    }
    if (underscore && s[pos + 2] == '[') {
        const int open = pos + 2;
        // The text may go on past n, so the bracket is matched within a bounded copy.
        const std::string rest(s + open, size_t(n - open));
        const int close = findMatchingBracket(rest.c_str(), 0);
        if (close <= 0) {
            sub.ok = false;
            return sub;
        }
        return expressionSubscript(rest.substr(1, size_t(close - 1)), open + close);
    }
    // A number after "_" is the subscript, as it is without the mark (x_1b is x1 b, as x1b
    // is); the letters after it are factors, not part of a subscript that would read 1b as b.
    if (underscore && (isAsciiDigit(s[pos + 2]) || s[pos + 2] == '.')) {
        int end = pos + 2;
        while (end + 1 < n && (isAsciiDigit(s[end + 1]) || s[end + 1] == '.'))
            ++end;
        return expressionSubscript(std::string(s + pos + 2, size_t(end - pos - 1)), end);
    }
    if (underscore)
        return expressionSubscript(std::string(s + pos + 2, size_t(n - pos - 2)), n - 1);
    return sub;
}

// The keyword that starts the text, null when none does. Every monomial with a letter asks,
// so only the keywords of its first letter are tried.
const Keyword* keywordAt(const char* s, int n)
{
    if (n <= 0)
        return nullptr;
    const char first = lower(s[0]);
    for (quint32 candidates = first >= 'a' && first <= 'z' ? kKeywordsByFirstLetter[first - 'a'] : 0; candidates;
         candidates &= candidates - 1) {
        const Keyword& kw = kKeywords[std::countr_zero(candidates)];
        if (matchesNoCase(s, n, kw.text))
            return &kw;
    }
    return nullptr;
}

} // namespace

int MTerm::keywordLength(const char* text, int length)
{
    const Keyword* kw = text ? keywordAt(text, length) : nullptr;
    return kw ? int(kw->text.size()) : 0;
}

int MTerm::parse(MTerm& term, const char* text)
{
    return parse(term, text, text ? static_cast<int>(std::strlen(text)) : 0);
}

int MTerm::parse(MTerm& term, const char* s, int n)
{
    if (!s || n <= 0)
        return 0;

    int pos = 0;
    const bool negative = s[0] == '-';
    if (negative)
        pos = 1;

    const int wholeStart = pos;
    while (pos < n && isAsciiDigit(s[pos]))
        ++pos;
    bool point = false;
    if (pos < n && s[pos] == '.') {
        point = true;
        ++pos;
        while (pos < n && isAsciiDigit(s[pos]))
            ++pos;
    }
    const bool digits = pos - wholeStart > (point ? 1 : 0);
    MNumber coefficient = digits ? decimalDigitsNumber(s + wholeStart, pos - wholeStart) : MNumber(1);
    coefficient.reduce();
    if (negative)
        coefficient = coefficient.negated();
    term.m_number = coefficient;
    term.changed(NotNormalized);

    if (pos == n)
        return 1;
    // At most one factor for each letter that follows; a number alone asks for no room.
    term.m_variables.reserve(term.m_variables.count() + n - pos);

    // A keyword is read only where a run of letters starts: after the coefficient, and after
    // a subscript, which ends the symbol it belongs to (x_1pi is x_1 pi).
    bool runStart = true;
    while (pos < n) {
        if (!isLetter(s[pos]))
            return 0;
        const Keyword* kw = runStart ? keywordAt(s + pos, n - pos) : nullptr;
        const int symbolLast = kw ? pos + int(kw->text.size()) - 1 : pos;
        // Letters right after a symbol are factors of their own (2pix is 2 pi x), so a power
        // can split its base from such a run and the run reads alike either way.
        Subscript sub = readSubscript(s, n, symbolLast);
        if (!sub.ok)
            return 0;
        term.m_variables.append(MVariableFactor(kw ? kw->code : s[pos], 1, sub.object.release()));
        runStart = sub.last > symbolLast;
        pos = sub.last + 1;
        // What follows a keyword and its subscript is the caller's (2pi+x), but a letter or
        // digit after a subscript would belong to this monomial and be lost (PI2x): refused.
        if (kw && pos < n && !isLetter(s[pos]))
            return isAsciiDigit(s[pos]) ? 0 : 1;
        if (kw && runStart && pos < n)
            return 0;
    }
    return 1;
}
