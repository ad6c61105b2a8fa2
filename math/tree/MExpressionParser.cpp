#include "core/model/CString.h"
#include "core/model/CStringArray.h"
#include "core/util/TextPredicates.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "math/tree/TextNesting.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// The function keywords of the input language, in the order the call test tries them.
constexpr const char* kFunctionKeywords[] = {
    "abs",
    "root",
    "log",
    "det",
    "sin",
    "cos",
    "tan",
    "sec",
    "csc",
    "cot",
    "asin",
    "acos",
    "atan",
    "asec",
    "acsc",
    "acot",
    "arcsin",
    "arccos",
    "arctan",
    "arcsec",
    "arccsc",
    "arccot",
    "lim",
    "compose",
    "ln",
    "sqrt",
    "lagrange",
    "leibniz",
    "eval",
    "integral",
    "int",
    "floor",
    "factorial",
    "perm",
    "comb",
    "vector",
    "norm",
    "magnitude",
};

// For each letter a to z, the function keywords that start with it, as bits of their indices
// in order.
constexpr auto kFunctionKeywordsByFirstLetter = [] {
    std::array<quint64, 26> table {};
    static_assert(std::size(kFunctionKeywords) <= 64);
    for (size_t i = 0; i < std::size(kFunctionKeywords); ++i)
        table[size_t(kFunctionKeywords[i][0] - 'a')] |= quint64(1) << i;
    return table;
}();

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whether text[0..length) spells the keyword, ASCII case folded.
bool equalsKeyword(const char* text, int length, const char* keyword)
{
    const int n = int(std::strlen(keyword));
    if (n != length)
        return false;
    for (int i = 0; i < n; ++i) {
        if (lowerAscii(text[i]) != keyword[i])
            return false;
    }
    return true;
}

// Length of the keyword and its "(" that the text starts with, 0 when none.
int functionCallPrefixLength(const char* text)
{
    // Every keyword starts with a letter; the preprocessor asks at every position of a text.
    if (!text || !isLetter(text[0]))
        return 0;
    const char first = lowerAscii(text[0]);
    for (quint64 candidates = first >= 'a' && first <= 'z' ? kFunctionKeywordsByFirstLetter[first - 'a'] : 0;
         candidates; candidates &= candidates - 1) {
        const char* const keyword = kFunctionKeywords[std::countr_zero(candidates)];
        int i = 0;
        while (keyword[i] && lowerAscii(text[i]) == keyword[i])
            ++i;
        if (!keyword[i] && text[i] == '(')
            return i + 1;
    }
    return 0;
}

// Whether the word from start up to the next "(" is a function keyword.
// No keyword is longer than this, so the search for "(" never has to look further.
constexpr size_t kLongestKeyword = 9;

bool wordBeforeParenthesisIsKeyword(const std::string& text, size_t start)
{
    const size_t end = std::min(text.size(), start + kLongestKeyword + 1);
    for (size_t open = start; open < end; ++open) {
        if (text[open] == '(')
            return isFunctionKeyword(text.data() + start, int(open - start));
    }
    return false;
}

// The first top-level op at or after from; from must itself be at top level.
size_t nextTopLevel(const std::string& text, char op, size_t from)
{
    TextNesting n;
    for (size_t i = from; i < text.size(); ++i) {
        n.step(text[i]);
        if (text[i] == op && n.topLevel())
            return i;
    }
    return std::string::npos;
}

size_t firstTopLevel(const std::string& text, char op)
{
    TextNesting n;
    for (size_t i = 0; i < text.size(); ++i) {
        n.step(text[i]);
        if (text[i] == op && n.topLevel())
            return i;
    }
    return std::string::npos;
}

size_t lastTopLevel(const std::string& text, char op)
{
    TextNesting n;
    for (size_t i = text.size(); i-- > 0;) {
        n.stepBackwards(text[i]);
        if (text[i] == op && n.topLevel())
            return i;
    }
    return std::string::npos;
}

void toLower(std::string& text)
{
    for (char& c : text)
        c = lowerAscii(c);
}

// The contents of the bracket group that follows the word at square-bracket depth 0.
bool findBracketGroup(const std::string& text, const std::string& lowered, const char* word, std::string& group)
{
    const size_t n = std::strlen(word);
    int depth = 0;
    for (size_t i = 0; i + n < text.size(); ++i) {
        if (text[i] == '[')
            ++depth;
        else if (text[i] == ']')
            --depth;
        if (depth != 0 || lowered.compare(i, n, word) != 0 || text[i + n] != '[')
            continue;
        int inner = 0;
        for (size_t j = i + n; j < text.size(); ++j) {
            if (text[j] == '[')
                ++inner;
            else if (text[j] == ']' && --inner == 0) {
                group = text.substr(i + n + 1, j - i - n - 1);
                return true;
            }
        }
        return false;
    }
    return false;
}

} // namespace

bool isFunctionKeyword(const char* word, int length)
{
    if (!word)
        return false;
    for (const char* keyword : kFunctionKeywords) {
        if (equalsKeyword(word, length, keyword))
            return true;
    }
    return false;
}

bool isFunctionKeyword(const char* word)
{
    return word && isFunctionKeyword(word, int(std::strlen(word)));
}

bool startsWithFunctionCall(const char* text)
{
    return functionCallPrefixLength(text) > 0;
}

namespace {

// Removes every pair of parentheses that encloses the whole text, in one pass over it.
void unwrapEnclosingParentheses(std::string& text)
{
    const size_t n = text.size();
    size_t layers = 0;
    while (layers < n / 2 && text[layers] == '(')
        ++layers;
    if (layers == 0)
        return;
    // partner[k]: where the k-th leading "(" closes; the first k layers enclose the text
    // when each closes at the matching position from the end.
    std::vector<size_t> partner(layers, std::string::npos);
    std::vector<size_t> open;
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == '(') {
            open.push_back(i);
        } else if (text[i] == ')' && !open.empty()) {
            if (open.back() < layers)
                partner[open.back()] = i;
            open.pop_back();
        }
    }
    size_t k = 0;
    while (k < layers && (partner[k] == n - 1 - k || partner[k] == std::string::npos))
        ++k;
    if (k > 0)
        text = text.substr(k, n - 2 * k);
}

} // namespace

namespace {

// "-" followed by a group, a bracket or a call reads as the factor -1 of what follows: "1*" goes
// in after it. A minus after "^" is left to the exponent's own level, where it starts the text.
void insertUnitFactors(std::string& text)
{
    // Most texts hold no such minus, and are left as they are without a copy.
    bool any = false;
    for (size_t i = 0; i + 1 < text.size() && !any; ++i)
        any = text[i] == '-' && (text[i + 1] == '(' || text[i + 1] == '[' || isLetter(text[i + 1]));
    if (!any)
        return;
    std::string out;
    out.reserve(text.size() + 8);
    bool quoted = false;
    for (size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '"')
            quoted = !quoted;
        if (quoted || text[i] != '-' || i + 1 >= text.size() || (i > 0 && text[i - 1] == '^'))
            continue;
        const char next = text[i + 1];
        if (next == '(' || next == '[' || wordBeforeParenthesisIsKeyword(text, i + 1))
            out += "1*";
    }
    text.swap(out);
}

bool startsUnitFactor(const std::string& text, size_t at, size_t end)
{
    if (text[at] != '-' || at + 1 >= end)
        return false;
    const char next = text[at + 1];
    return next == '(' || next == '[' || wordBeforeParenthesisIsKeyword(text, at + 1);
}

} // namespace

void insertUnitFactorAfterMinus(std::string& text)
{
    unwrapEnclosingParentheses(text);
    insertUnitFactors(text);
}

// ---------------------------------------------------------------- preprocessing

namespace {

// Quoted text is the user's own words: the passes that rewrite operators must not reach into
// it. Each quoted run waits aside while they work, its place kept by one byte that no pass
// reacts to and that valid input never holds.
constexpr char kQuotedRunPlace = '\x01';

std::vector<std::string> setQuotedRunsAside(std::string& t)
{
    std::vector<std::string> runs;
    if (t.find('"') == std::string::npos)
        return runs;
    std::string out;
    out.reserve(t.size());
    size_t i = 0;
    while (i < t.size()) {
        out += t[i];
        if (t[i] != '"') {
            ++i;
            continue;
        }
        const size_t close = t.find('"', i + 1);
        const size_t end = close == std::string::npos ? t.size() : close;
        runs.push_back(t.substr(i + 1, end - i - 1));
        out += kQuotedRunPlace;
        if (close != std::string::npos)
            out += '"';
        i = end + 1;
    }
    t.swap(out);
    return runs;
}

void putQuotedRunsBack(std::string& t, const std::vector<std::string>& runs)
{
    if (runs.empty())
        return;
    std::string out;
    out.reserve(t.size());
    size_t next = 0;
    for (const char c : t) {
        if (c == kQuotedRunPlace && next < runs.size())
            out += runs[next++];
        else
            out += c;
    }
    t.swap(out);
}

// Where the bracket or quote that closes at close opens, scanning back; npos when it does not
// open after a "_" (a subscript's group) within the text.
size_t subscriptGroupOpen(const std::string& t, size_t close)
{
    const char closing = t[close];
    const char opening = closing == ')' ? '(' : closing == ']' ? '[' : '"';
    int depth = 0;
    for (size_t i = close + 1; i-- > 0;) {
        if (opening == '"' ? (t[i] == '"' && i != close) : t[i] == opening) {
            if (opening == '"' || --depth == 0)
                return i > 0 && t[i - 1] == '_' ? i : std::string::npos;
        } else if (t[i] == closing) {
            ++depth;
        }
    }
    return std::string::npos;
}

// Where the group that opens at open closes, scanning forward before end; npos when it does
// not.
size_t subscriptGroupClose(const std::string& t, size_t open, size_t end)
{
    const char opening = t[open];
    const char closing = opening == '(' ? ')' : opening == '[' ? ']' : '"';
    int depth = 0;
    for (size_t i = open; i < end; ++i) {
        if (opening == '"' ? (t[i] == '"' && i != open) : t[i] == closing) {
            if (opening == '"' || --depth == 0)
                return i;
        } else if (t[i] == opening) {
            ++depth;
        }
    }
    return std::string::npos;
}

// Where the monomial that ends at end starts: back over letters, digits, points, subscript
// marks and the groups of subscripts.
size_t monomialStart(const std::string& t, size_t end)
{
    size_t i = end;
    while (i > 0) {
        const char c = t[i - 1];
        if (isLetter(c) || isDigit(c) || c == '.' || c == '_' || c == kQuotedRunPlace) {
            --i;
            continue;
        }
        const size_t open = c == ')' || c == ']' || c == '"' ? subscriptGroupOpen(t, i - 1) : std::string::npos;
        if (open == std::string::npos)
            break;
        i = open;
    }
    return i;
}

// Where the last symbol of the monomial t[begin, end) starts, read as the term reader reads
// the monomial alone: a letter, or a keyword where a run of letters starts (after the
// coefficient or a subscript), with its subscript (x1, x_[n], x_1, pi). The number itself
// when there is no letter; npos when the reader would refuse the text.
size_t lastSymbolStart(const std::string& t, size_t begin, size_t end)
{
    size_t p = begin;
    while (p < end && (isDigit(t[p]) || t[p] == '.'))
        ++p;
    if (p == end)
        return begin;
    size_t last = std::string::npos;
    for (bool runStart = true; p < end;) {
        if (!isLetter(t[p]))
            return std::string::npos;
        last = p;
        const int keyword = runStart ? MTerm::keywordLength(t.data() + p, int(end - p)) : 0;
        p += size_t(std::max(keyword, 1));
        runStart = true;
        if (p < end && isDigit(t[p])) {
            while (p < end && isDigit(t[p]))
                ++p;
        } else if (p < end && t[p] == '_') {
            if (p + 1 >= end)
                return std::string::npos;
            if (t[p + 1] == '[' || t[p + 1] == '"') {
                const size_t close = subscriptGroupClose(t, p + 1, end);
                if (close == std::string::npos)
                    return std::string::npos;
                p = close + 1;
            } else if (isDigit(t[p + 1]) || t[p + 1] == '.') {
                // A number after "_" ends at the first letter (x_1y is x1 y).
                ++p;
                while (p < end && (isDigit(t[p]) || t[p] == '.'))
                    ++p;
            } else {
                // Any other subscript runs to the end of the monomial (x_nm).
                p = end;
            }
        } else if (p < end && !isLetter(t[p])) {
            return std::string::npos;
        } else {
            runStart = false;
        }
        // Nothing may follow a keyword's subscript.
        if (keyword > 0 && runStart && p < end)
            return std::string::npos;
    }
    return last;
}

// Where the base of a power that the text is followed by starts: the last symbol of the
// monomial before "^" as the term reader reads it, so that the power takes what the same
// letters stand for elsewhere (pi, x1, x_[2]). A text the reader would refuse keeps the
// plain rule: the run of digits and points, or the single letter, before "^". npos when the
// base is a group already. inMonomial tells whether symbols of the monomial stand before it.
size_t powerBaseStart(const std::string& out, bool& inMonomial)
{
    const size_t end = out.size();
    const char prev = out[end - 1];
    const size_t begin = monomialStart(out, end);
    inMonomial = false;
    if (begin < end) {
        const size_t start = lastSymbolStart(out, begin, end);
        if (start != std::string::npos) {
            inMonomial = start > begin;
            return start;
        }
    }
    if (isDigit(prev)) {
        size_t start = end - 1;
        while (start > 0 && (isDigit(out[start - 1]) || out[start - 1] == '.'))
            --start;
        inMonomial = start > begin;
        return start;
    }
    inMonomial = end - 1 > begin;
    return isLetter(prev) ? end - 1 : std::string::npos;
}

// The functions of one argument that a teacher may type without brackets (sinx, lnx, cos t).
// The logarithm takes its base as a first argument, so it is not among them.
constexpr const char* kBareFunctionKeywords[] = { "abs", "ln", "sqrt", "sin", "cos", "tan", "sec", "csc",
    "cot", "asin", "acos", "atan", "asec", "acsc", "acot", "arcsin", "arccos", "arctan", "arcsec", "arccsc",
    "arccot" };

// The length of the longest such name that the text starts with when a letter follows it, 0
// when none does.
size_t bareFunctionNameLength(const std::string& t, size_t at)
{
    size_t longest = 0;
    for (const char* keyword : kBareFunctionKeywords) {
        size_t k = 0;
        while (keyword[k] && at + k < t.size() && lowerAscii(t[at + k]) == keyword[k])
            ++k;
        if (!keyword[k] && at + k < t.size() && isLetter(t[at + k]))
            longest = std::max(longest, k);
    }
    return longest;
}

// Where a run of letters may start: not inside one, nor in a letter's subscript (x_nsin).
bool startsLetterRun(const std::string& t, size_t at)
{
    return isLetter(t[at]) && (at == 0 || (!isLetter(t[at - 1]) && t[at - 1] != '_'));
}

// Where the monomial that goes on at from ends: letters, digits, points and subscripts with
// their groups, up to "^", an operator or a bracket of its own.
size_t monomialEnd(const std::string& t, size_t from)
{
    size_t p = from;
    while (p < t.size()) {
        const char c = t[p];
        if (isLetter(c) || isDigit(c) || c == '.') {
            ++p;
        } else if (c == '_' && p + 1 < t.size() && (t[p + 1] == '[' || t[p + 1] == '"' || t[p + 1] == '(')) {
            const size_t close = subscriptGroupClose(t, p + 1, t.size());
            if (close == std::string::npos)
                return p;
            p = close + 1;
        } else if (c == '_') {
            ++p;
        } else {
            break;
        }
    }
    return p;
}

// A function name typed without brackets where a run of letters starts takes the rest of its
// monomial as its argument, and a power after it is the power of the value (sinx^2 is
// sin(x)^2, cos t is cos(t), 2lnx is 2 ln(x)). Read as letters, the name would spell a
// product, with the imaginary unit in it where the name holds an i.
void bracketBareFunctionArguments(std::string& t)
{
    std::string out;
    std::vector<size_t> closes; // where open argument groups end, the innermost last
    bool changed = false;
    for (size_t i = 0; i <= t.size(); ++i) {
        while (!closes.empty() && closes.back() == i) {
            out += ')';
            closes.pop_back();
        }
        if (i == t.size())
            break;
        const size_t name = startsLetterRun(t, i) ? bareFunctionNameLength(t, i) : 0;
        if (name == 0) {
            out += t[i];
            continue;
        }
        if (!changed) {
            out.reserve(t.size() + 8);
            changed = true;
        }
        // A number, a subscript or a group before the name is a factor of its own.
        const char prev = out.empty() ? '+' : out.back();
        if (isDigit(prev) || prev == '.' || prev == ']' || prev == '"' || prev == ')')
            out += '*';
        out.append(t, i, name);
        out += '(';
        closes.push_back(monomialEnd(t, i + name));
        i += name - 1;
    }
    if (changed)
        t.swap(out);
}

// Whether a blank at the end of what was kept so far, before the text at next, separates
// factors that would join without it: letters followed by a keyword or a function name (x
// pi, x sin x), which read as letters inside the run they would end up in.
bool blankSeparatesFactors(const std::string& kept, const std::string& t, size_t next)
{
    if (kept.empty() || next >= t.size() || !isLetter(t[next]))
        return false;
    const char prev = kept.back();
    if (!isLetter(prev) && prev != ']' && prev != '"' && prev != ')')
        return false;
    return MTerm::keywordLength(t.data() + next, int(t.size() - next)) > 0 || bareFunctionNameLength(t, next) > 0
        || functionCallPrefixLength(t.c_str() + next) > 0;
}

// A typed mixed number (2 1/2) keeps its blank and its slash as this byte once the blanks are
// gone, so that no pass and no cut at "/" splits it; the leaf reader reads it back. Valid input
// never holds the byte.
constexpr char kMixedNumberMark = '\x02';
// Each part at most this many digits, so that whole * denominator + numerator fits in 64 bits.
constexpr size_t kMixedPartDigits = 9;

// The end of the run of digits that starts at from, when it is a part of a mixed number: one to
// nine digits without a leading zero; npos otherwise.
size_t mixedPartEnd(const std::string& t, size_t from)
{
    size_t end = from;
    while (end < t.size() && isDigit(t[end]))
        ++end;
    if (end == from || end - from > kMixedPartDigits || t[from] == '0')
        return std::string::npos;
    return end;
}

// Whether the letters at t[from] name what a number counts (2 1/2 m, 3 1/4 cups) rather than a
// factor of a product: a word of two letters or more that is no keyword or function name, or
// one of the one-letter units. Any other single letter (2 1/2 x) keeps the reading that a blank
// joins digits, as it had before a mixed number could be typed.
bool startsUnitOrWord(const std::string& t, size_t from)
{
    size_t end = from;
    while (end < t.size() && isLetter(t[end]))
        ++end;
    const size_t length = end - from;
    if (length == 1)
        return std::strchr("mgLsh", t[from]) != nullptr;
    if (length == 0 || bareFunctionNameLength(t, from) > 0 || functionCallPrefixLength(t.c_str() + from) > 0
        || isFunctionKeyword(t.c_str() + from, int(length)))
        return false;
    return MTerm::keywordLength(t.data() + from, int(length)) != int(length);
}

// Where the mixed number whose blank is at t[at] ends: an integer typed on its own (at the
// start, or after an operator, a bracket, a comma or a relation), the blank, and a proper
// fraction of integers that ends the number. Wherever another reading is open (a letter, a
// point, a division, a power or a group next to it) the blank joins digits as it always did:
// npos then.
size_t mixedNumberEnd(const std::string& t, size_t at)
{
    size_t whole = at;
    while (whole > 0 && isDigit(t[whole - 1]))
        --whole;
    if (mixedPartEnd(t, whole) != at)
        return std::string::npos;
    size_t before = whole;
    while (before > 0 && t[before - 1] == ' ')
        --before;
    if (before > 0) {
        const char c = t[before - 1];
        if (std::strchr("+-*(,=<>", c) == nullptr)
            return std::string::npos;
        // A sign belongs to the number only where it is not an exponent's or a divisor's.
        size_t sign = before - 1;
        while (c == '-' && sign > 0 && t[sign - 1] == ' ')
            --sign;
        if (c == '-' && sign > 0 && (t[sign - 1] == '^' || t[sign - 1] == '/'))
            return std::string::npos;
    }
    size_t numerator = at;
    while (numerator < t.size() && t[numerator] == ' ')
        ++numerator;
    const size_t slash = mixedPartEnd(t, numerator);
    if (slash == std::string::npos || slash >= t.size() || t[slash] != '/')
        return std::string::npos;
    const size_t end = mixedPartEnd(t, slash + 1);
    if (end == std::string::npos)
        return std::string::npos;
    size_t after = end;
    while (after < t.size() && t[after] == ' ')
        ++after;
    const bool measured = after > end && startsUnitOrWord(t, after);
    if (after < t.size() && !measured
        && (isLetter(t[after]) || isDigit(t[after]) || std::strchr(".(^_/[\"", t[after])))
        return std::string::npos;
    if (std::stoll(t.substr(numerator, slash - numerator)) >= std::stoll(t.substr(slash + 1, end - slash - 1)))
        return std::string::npos;
    return end;
}

// The mixed number a stretch of the preprocessed text spells ("-2" mark "1" mark "2"), false
// when it spells none.
bool readMixedNumber(const std::string& t, size_t begin, size_t end, MNumber& out)
{
    const bool negative = begin < end && t[begin] == '-';
    const size_t whole = begin + (negative ? 1 : 0);
    const size_t firstMark = mixedPartEnd(t, whole);
    if (firstMark == std::string::npos || firstMark >= end || t[firstMark] != kMixedNumberMark)
        return false;
    const size_t secondMark = mixedPartEnd(t, firstMark + 1);
    if (secondMark == std::string::npos || secondMark >= end || t[secondMark] != kMixedNumberMark
        || mixedPartEnd(t, secondMark + 1) != end)
        return false;
    const qint64 w = std::stoll(t.substr(whole, firstMark - whole));
    const qint64 n = std::stoll(t.substr(firstMark + 1, secondMark - firstMark - 1));
    const qint64 d = std::stoll(t.substr(secondMark + 1, end - secondMark - 1));
    const qint64 improper = w * d + n;
    out = MNumber(negative ? -improper : improper, d, 1, 0);
    return true;
}

// Whether a stretch of the preprocessed text holds only what a typed text may: a mixed number's
// mark stands where its slash was typed.
bool isValidPreprocessedText(std::string part)
{
    std::replace(part.begin(), part.end(), kMixedNumberMark, '/');
    return isValidExpressionText(part.c_str());
}

// The passes of preprocessText that change a text, each named by the pair of neighbouring
// characters it reacts to; a text without a pass's pair is left as it is by that pass.
enum PairedPass : unsigned
{
    kMinusPair = 1u << 0, // "--"
    kPlusPair = 1u << 1, // "++"
    kIdlePlus = 1u << 2, // "+" first, or after "*", "/" or "^"
    kBaseBeforeCaret = 1u << 3, // a letter, digit, bracket or quote before "^"
    kDigitBeforeLetter = 1u << 4,
    kAdjacentGroups = 1u << 5, // ")("
    kWordBeforeGroup = 1u << 6, // a letter or digit before "("
    kWordAfterGroup = 1u << 7, // a letter or digit after ")"
    kMinus = 1u << 8, // "-" after any character
    kLetterBeforeCaret = 1u << 9,
};

// What a character is to the pairs of the passes.
enum PairClass : unsigned char
{
    kOtherChar,
    kLetterChar,
    kDigitChar,
    kMinusChar,
    kPlusChar,
    kTimesOrSlashChar,
    kCaretChar,
    kOpenChar,
    kCloseChar,
    kPairClasses
};

constexpr auto kPairClassOf = [] {
    std::array<unsigned char, 256> table {};
    for (int c = 'a'; c <= 'z'; ++c)
        table[size_t(c)] = table[size_t(c - 'a' + 'A')] = kLetterChar;
    for (int c = '0'; c <= '9'; ++c)
        table[size_t(c)] = kDigitChar;
    table['-'] = kMinusChar;
    table['+'] = kPlusChar;
    table['*'] = table['/'] = kTimesOrSlashChar;
    table['^'] = kCaretChar;
    table['('] = kOpenChar;
    table[')'] = kCloseChar;
    return table;
}();

// The passes that a character of class a followed by one of class b calls for.
constexpr auto kPassesOfPair = [] {
    std::array<std::array<unsigned, kPairClasses>, kPairClasses> table {};
    for (unsigned a = 0; a < kPairClasses; ++a) {
        const bool word = a == kLetterChar || a == kDigitChar;
        table[a][kMinusChar] = kMinus | (a == kMinusChar ? kMinusPair : 0u);
        table[a][kPlusChar] = a == kPlusChar ? kPlusPair : a == kTimesOrSlashChar || a == kCaretChar ? kIdlePlus : 0u;
        // A bracket or quote before "^" may close a subscript (x_[2]^2).
        const bool mayEndBase = word || a == kCloseChar || a == kOtherChar;
        table[a][kCaretChar] = (mayEndBase ? kBaseBeforeCaret : 0u) | (a == kLetterChar ? kLetterBeforeCaret : 0u);
        table[a][kOpenChar] = a == kCloseChar ? kAdjacentGroups : word ? kWordBeforeGroup : 0u;
        table[a][kLetterChar] = (a == kDigitChar ? kDigitBeforeLetter : 0u) | (a == kCloseChar ? kWordAfterGroup : 0u);
        table[a][kDigitChar] = a == kCloseChar ? kWordAfterGroup : 0u;
    }
    return table;
}();

// The passes whose pair the text holds, found in one walk.
unsigned pairedPasses(const std::string& t)
{
    if (t.empty())
        return 0;
    unsigned found = t[0] == '+' ? kIdlePlus : 0u;
    unsigned before = kPairClassOf[static_cast<unsigned char>(t[0])];
    for (size_t i = 1; i < t.size(); ++i) {
        const unsigned now = kPairClassOf[static_cast<unsigned char>(t[i])];
        found |= kPassesOfPair[before][now];
        before = now;
    }
    return found;
}

} // namespace

void MExpression::removeBlanks(CString& text)
{
    const std::string t(text.data() ? text.data() : "", size_t(text.GetLength()));
    if (t.find(' ') == std::string::npos)
        return;
    std::string kept;
    kept.reserve(t.size());
    int squares = 0;
    bool quoted = false;
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '"')
            quoted = !quoted;
        else if (!quoted && c == '[')
            ++squares;
        else if (!quoted && c == ']')
            --squares;
        if (c != ' ')
            kept += c;
        else if (const size_t end = squares == 0 && !quoted ? mixedNumberEnd(t, i) : std::string::npos;
                 end != std::string::npos) {
            // The number as the reader reads it, with one blank: each part alone reads it again.
            kept += ' ';
            for (size_t k = i + 1; k < end; ++k) {
                if (t[k] != ' ')
                    kept += t[k];
            }
            size_t next = end;
            while (next < t.size() && t[next] == ' ')
                ++next;
            if (next > end && next < t.size() && isLetter(t[next]))
                kept += '*';
            i = next - 1;
        }
    }
    text = CString(kept.c_str(), int(kept.size()));
}

void MExpression::preprocessText(CString& text)
{
    std::string working(text.data() ? text.data() : "", size_t(text.GetLength()));
    preprocessText(working);
    text = CString(working.c_str(), int(working.size()));
}

// The working text is a std::string, so the passes may insert as many characters as the
// text needs.
void MExpression::preprocessText(std::string& t)
{
    // 1. spaces outside square brackets and quotes (a text without a space keeps its own);
    // a space before a keyword or function name keeps it a factor of its own
    if (t.find(' ') != std::string::npos) {
        int squares = 0;
        bool quoted = false;
        std::string kept;
        kept.reserve(t.size() + t.size() / 2);
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && c == '[')
                ++squares;
            else if (!quoted && c == ']')
                --squares;
            if (c == ' ' && squares == 0 && !quoted) {
                if (const size_t end = mixedNumberEnd(t, i); end != std::string::npos) {
                    // Only blanks stand between the whole part and the numerator.
                    kept += kMixedNumberMark;
                    for (size_t k = i + 1; k < end; ++k) {
                        if (t[k] != ' ')
                            kept += t[k] == '/' ? kMixedNumberMark : t[k];
                    }
                    // A unit or a word after the number is a factor of its own.
                    size_t next = end;
                    while (next < t.size() && t[next] == ' ')
                        ++next;
                    if (next > end && next < t.size() && isLetter(t[next]))
                        kept += '*';
                    i = next - 1;
                    continue;
                }
                size_t next = i + 1;
                while (next < t.size() && t[next] == ' ')
                    ++next;
                if (blankSeparatesFactors(kept, t, next))
                    kept += '*';
                i = next - 1;
                continue;
            }
            kept += c;
        }
        t.swap(kept);
    }
    const std::vector<std::string> quotedRuns = setQuotedRunsAside(t);
    bracketBareFunctionArguments(t);
    // Each pass copies the text once, inserting or dropping as it goes, so a pass costs one
    // walk over the text however many characters it inserts.
    // The room is taken by the first pass that runs; the swaps hand it on.
    std::string out;
    auto startPass = [&] { out.reserve(t.size() + t.size() / 2 + 8); };
    auto finishPass = [&] {
        t.swap(out);
        out.clear();
    };
    // A pass finds nothing to change in a text without the pair of characters it reacts to,
    // and most passes find nothing in most texts: each is run only where its pair occurs. One
    // walk finds the pairs of every pass; a pass that ran may have changed the text, so the
    // pairs are looked for again after it.
    unsigned wanted = pairedPasses(t);
    auto ran = [&] {
        finishPass();
        wanted = pairedPasses(t);
    };
    // 2. "--" becomes "+"  3. "++" becomes "+"
    if (wanted & kMinusPair) {
        startPass();
        for (const char c : t) {
            if (c == '-' && !out.empty() && out.back() == '-')
                out.back() = '+';
            else
                out += c;
        }
        ran();
    }
    if (wanted & kPlusPair) {
        startPass();
        for (const char c : t) {
            if (!(c == '+' && !out.empty() && out.back() == '+'))
                out += c;
        }
        ran();
    }
    // 4. a plus sign that adds nothing
    if (wanted & kIdlePlus) {
        startPass();
        for (const char c : t) {
            const bool redundant
                = c == '+' && (out.empty() || out.back() == '*' || out.back() == '/' || out.back() == '^');
            if (!redundant)
                out += c;
        }
        ran();
    }
    // 5. the number or the last symbol before "^" becomes its own group
    if (wanted & kBaseBeforeCaret) {
        startPass();
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '^' && i >= 2) {
                bool inMonomial = false;
                const size_t start = powerBaseStart(out, inMonomial);
                if (start != std::string::npos) {
                    // What stands before the base in its monomial stays a factor of its own,
                    // joined by a product sign: after a letter or a subscript's closing
                    // bracket a bare "(" would read as a call or not at all (x_[2]b^2).
                    out.insert(start, inMonomial ? "*(" : "(");
                    out += ')';
                }
            }
            out += c;
        }
        ran();
    }
    // 6. a digit before a function call
    if (wanted & kDigitBeforeLetter) {
        startPass();
        for (size_t i = 0; i < t.size(); ++i) {
            out += t[i];
            if (!isDigit(t[i]) || i + 4 >= t.size())
                continue;
            const int prefix = functionCallPrefixLength(t.c_str() + i + 1);
            if (prefix > 0 && wordBeforeParenthesisIsKeyword(t, i + 1)) {
                out += '*';
                out.append(t, i + 1, size_t(prefix));
                i += size_t(prefix);
            }
        }
        ran();
    }
    // 7. adjacent groups
    if (wanted & kAdjacentGroups) {
        startPass();
        for (size_t i = 0; i < t.size(); ++i) {
            out += t[i];
            if (t[i] == ')' && i + 1 < t.size() && t[i + 1] == '(')
                out += '*';
        }
        ran();
    }
    // 8. a letter or digit before "(", function calls excepted
    if (wanted & kWordBeforeGroup) {
        startPass();
        for (size_t i = 0; i < t.size(); ++i) {
            const int prefix = functionCallPrefixLength(t.c_str() + i);
            if (prefix > 0) {
                out.append(t, i, size_t(prefix));
                i += size_t(prefix) - 1;
                continue;
            }
            out += t[i];
            if ((isLetter(t[i]) || isDigit(t[i])) && i + 1 < t.size() && t[i + 1] == '(')
                out += '*';
        }
        ran();
    }
    // 9. a letter or digit after ")"
    if (wanted & kWordAfterGroup) {
        startPass();
        for (size_t i = 0; i < t.size(); ++i) {
            out += t[i];
            if (t[i] == ')' && i + 1 < t.size() && (isLetter(t[i + 1]) || isDigit(t[i + 1])))
                out += '*';
        }
        ran();
    }
    // 10. subtraction becomes the addition of a signed part
    if (wanted & kMinus) {
        startPass();
        for (const char c : t) {
            if (c == '-' && !out.empty()) {
                const char prev = out.back();
                if (prev != '^' && prev != '(' && prev != '*' && prev != '+' && prev != '/')
                    out += '+';
            }
            out += c;
        }
        ran();
    }
    // 11. a letter between a letter or digit and "^"
    if (wanted & kLetterBeforeCaret) {
        startPass();
        for (const char c : t) {
            const size_t n = out.size();
            if (c == '^' && n >= 2 && isLetter(out[n - 1]) && (isLetter(out[n - 2]) || isDigit(out[n - 2])))
                out.insert(n - 1, 1, '*');
            out += c;
        }
        ran();
    }
    putQuotedRunsBack(t, quotedRuns);
}

// ---------------------------------------------------------------- parsing
//
// The text is preprocessed once, and the unit factors go in once; every level of the parse
// then reads a stretch of that one text. A stretch that the reading rules hand on as a text of
// its own would, preprocessed again, only lose a leading "+" (a function argument "+x"), and a
// minus that starts an exponent gains its unit factor there; a level does exactly that. For a
// text whose brackets and quotes nest properly, each level jumps over its groups by a table
// made once and hands the operator positions it found on to its parts, so the parse costs
// time in proportion to the text. Any other text is read stretch by stretch as before.

namespace {

// Each level of a text parses its parts one level deeper. Texts are typed by users and
// stored in files, so the depth is capped before a crafted text can exhaust the stack. The
// bracket nesting is checked before parsing; a bracket may open a few levels at once (a sum
// inside a product inside the brackets: (a+1)*2), and chains of operators add levels of their
// own (a/b/c/..., a^b^c^...), so this cap leaves room above the nesting cap for both. A text
// that reaches it anywhere is refused as a whole, as unreadable as any other, rather than read
// with illegal parts that would surface later as a refused evaluation.
constexpr int kMaxParseDepth = 3 * kMaxTextNesting;
thread_local int t_parseDepth = 0;
thread_local bool t_parseTooDeep = false;

struct ParseDepthGuard
{
    ParseDepthGuard()
    {
        if (t_parseDepth++ == 0)
            t_parseTooDeep = false;
    }
    ~ParseDepthGuard() { --t_parseDepth; }
    bool outermost() const { return t_parseDepth == 1; }
    bool exceeded() const
    {
        if (t_parseDepth > kMaxParseDepth)
            t_parseTooDeep = true;
        return t_parseTooDeep;
    }
};

using Positions = std::span<const size_t>;

// The part of a sorted list of positions that lies in [begin, end).
Positions positionsWithin(Positions all, size_t begin, size_t end)
{
    if (all.empty())
        return all;
    const auto first = std::lower_bound(all.begin(), all.end(), begin);
    const auto last = std::lower_bound(first, all.end(), end);
    return all.subspan(size_t(first - all.begin()), size_t(last - first));
}

} // namespace

// The preprocessed text and, for every opening parenthesis, square bracket or quote, where it
// closes. The text is the caller's, read while the source lives.
struct MExpression::ParseSource
{
    const std::string& text;
    // One entry per character of the text: a short text keeps its table on the stack.
    static constexpr size_t kOnStack = 64;
    size_t partnerOnStack[kOnStack];
    std::vector<size_t> partnerOnHeap;
    size_t* partner = partnerOnStack;
    // Brackets and quotes nest properly and no quote holds a bracket: every stretch a level
    // hands on is then balanced, and the table finds the end of each group.
    bool nested = true;
    // A sum or product was read with a part of its own kind, or a form that builds its parts
    // from texts of their own: the tree may need its sums and products flattened. Reading
    // cuts a stretch at every top-level operator at once, so most trees need nothing.
    mutable bool mayNeedFlattening = false;

    explicit ParseSource(const std::string& preprocessed)
        : text(preprocessed)
    {
        constexpr size_t none = std::string::npos;
        if (text.size() > kOnStack) {
            partnerOnHeap.assign(text.size(), none);
            partner = partnerOnHeap.data();
        } else {
            std::fill_n(partnerOnStack, text.size(), none);
        }
        // The groups still open form a stack threaded through the table itself: an open
        // group's entry holds the group opened before it until its own end is found.
        size_t open = none;
        auto close = [&](size_t at) {
            const size_t below = partner[open];
            partner[open] = at;
            open = below;
        };
        for (size_t i = 0; i < text.size() && nested; ++i) {
            const char c = text[i];
            const bool bracket = c == '(' || c == ')' || c == '[' || c == ']';
            if (open != none && text[open] == '"') {
                if (c == '"')
                    close(i);
                else if (bracket)
                    nested = false;
                continue;
            }
            if (c == '(' || c == '[' || c == '"') {
                partner[i] = open;
                open = i;
            } else if (c == ')' || c == ']') {
                if (open == none || text[open] != (c == ')' ? '(' : '['))
                    nested = false;
                else
                    close(i);
            }
        }
        nested = nested && open == none;
        // Groups left open find no end.
        while (open != none) {
            const size_t below = partner[open];
            partner[open] = none;
            open = below;
        }
    }
    ParseSource(const ParseSource&) = delete;
    ParseSource& operator=(const ParseSource&) = delete;

    std::string part(size_t begin, size_t end) const { return text.substr(begin, end - begin); }
};

// The top-level operators of a stretch, in order; known is false until they were looked for.
struct MExpression::ParseOps
{
    bool known = false;
    Positions plus, star, slash, caret;
};

namespace {

// The positions of one stretch's top-level operators, found once and kept while its parts
// are read: counted first, then written in one block, which a short stretch keeps on the stack.
struct FoundOps
{
    static constexpr size_t kOnStack = 32;
    size_t onStack[kOnStack];
    std::vector<size_t> onHeap;
    size_t* block = onStack;
    size_t count[4] = {};
    size_t start[4] = {};
    size_t filled[4] = {};

    size_t total() const { return count[0] + count[1] + count[2] + count[3]; }
    // Room for the counted positions, each operator's after the previous one's.
    void allocate()
    {
        if (total() > kOnStack) {
            onHeap.resize(total());
            block = onHeap.data();
        }
        for (int k = 1; k < 4; ++k)
            start[k] = start[k - 1] + count[k - 1];
    }
    void add(int which, size_t position) { block[start[which] + filled[which]++] = position; }
    Positions list(int which) const { return Positions(block + start[which], count[which]); }
};

// What a character is to the search for top-level operators: 1 to 4 for "+", "*", "/" and
// "^" (their index plus one), kGroupStart for a character that opens a group, 0 otherwise.
constexpr unsigned char kGroupStart = 5;
constexpr auto kOperatorClassOf = [] {
    std::array<unsigned char, 256> table {};
    table['+'] = 1;
    table['*'] = 2;
    table['/'] = 3;
    table['^'] = 4;
    table['('] = table['['] = table['"'] = kGroupStart;
    return table;
}();

int operatorIndex(char c)
{
    switch (c) {
    case '+':
        return 0;
    case '*':
        return 1;
    case '/':
        return 2;
    case '^':
        return 3;
    default:
        return -1;
    }
}

// Removes every pair of parentheses that encloses the whole stretch, by the rule of
// unwrapEnclosingParentheses: parentheses pair up by themselves, whatever else stands there.
void unwrapStretch(const std::string& t, size_t& begin, size_t& end)
{
    std::string piece = t.substr(begin, end - begin);
    const size_t before = piece.size();
    unwrapEnclosingParentheses(piece);
    const size_t layers = (before - piece.size()) / 2;
    begin += layers;
    end -= layers;
}

} // namespace

std::unique_ptr<MExpression> MExpression::fromText(std::string text)
{
    auto e = std::make_unique<MExpression>();
    e->buildFromText(std::move(text));
    return e;
}

void MExpression::buildFromText(std::string text)
{
    const ParseDepthGuard depth;
    // Some calls normalise their arguments as they are read (limits, integrals): all of that
    // draws on one budget for the text.
    const RewriteBudget budget = RewriteBudget::forOperation(long(text.size()));
    deleteChildren();
    if (depth.exceeded()) {
        kind = Illegal;
        normalFormState = NotNormalized;
    } else if (text.empty()) {
        kind = Leaf;
        term = MTerm(0);
        normalFormState = Expanded;
    } else if (!isValidExpressionText(text.c_str())
        || (depth.outermost() && !nestsWithin(text.data(), text.size(), kMaxTextNesting))) {
        kind = Illegal;
        normalFormState = NotNormalized;
    } else {
        preprocessText(text);
        // What parse does inside a construction, with the source kept to ask it afterwards.
        insertUnitFactors(text);
        const ParseSource source(text);
        parseRange(source, 0, source.text.size(), ParseOps());
        if (depth.exceeded()) {
            deleteChildren();
            deleteEmbedded();
            kind = Illegal;
        } else if (source.mayNeedFlattening) {
            flattenSumsAndProducts();
        }
        normalFormState = NotNormalized;
    }
    invalidateLayout();
    // A fresh node: only the reader set its style, for a negative number typed in brackets.
    const bool typedBrackets = negativeStyle == NegativeInParentheses;
    setDefaultStyles();
    if (typedBrackets)
        negativeStyle = NegativeInParentheses;
}

int MExpression::parse(std::string& text, MExpression& out)
{
    if (t_parseDepth > 0)
        return parsePreprocessed(text, out);
    // Called by a pass that builds a text and reads it, this is the outermost level: the text
    // is held to the caps of text read by construction and, past them, refused as a whole
    // rather than left as a tree with illegal parts.
    const ParseDepthGuard depth;
    if (nestsWithin(text.data(), text.size(), kMaxTextNesting)) {
        const int result = parsePreprocessed(text, out);
        if (!depth.exceeded())
            return result;
    }
    out.deleteEmbedded();
    out.clear();
    return 0;
}

int MExpression::parsePreprocessed(std::string& text, MExpression& out)
{
    insertUnitFactors(text);
    const ParseSource source(text);
    return out.parseRange(source, 0, source.text.size(), ParseOps());
}

std::unique_ptr<MExpression> MExpression::fromRange(
    const ParseSource& source, size_t begin, size_t end, const ParseOps& ops)
{
    auto e = std::make_unique<MExpression>();
    e->buildFromRange(source, begin, end, ops);
    return e;
}

// What building from the stretch's own text did, less the preprocessing that the stretch had
// already and the flattening that the whole tree gets at the end.
void MExpression::buildFromRange(const ParseSource& source, size_t begin, size_t end, const ParseOps& ops)
{
    // Only fromRange builds here, on a fresh node: there are no children to delete.
    const ParseDepthGuard depth;
    const std::string& t = source.text;
    if (depth.exceeded()) {
        kind = Illegal;
        normalFormState = NotNormalized;
    } else if (begin == end) {
        // An operand left out next to an operator (2//3, 3+/5, 2x+) is a mistake of the
        // typing: reading it as 0 would invent a number the teacher never typed.
        kind = Illegal;
        normalFormState = NotNormalized;
    } else if (!source.nested && !isValidPreprocessedText(source.part(begin, end))) {
        kind = Illegal;
        normalFormState = NotNormalized;
    } else if (begin > 0 && t[begin - 1] == '^' && startsUnitFactor(t, begin, end)) {
        // The exponent's own level reads "-1*" and the rest: the product of -1 and the rest,
        // as an exponent holds no top-level sum, product or quotient.
        kind = Product;
        normalFormState = NotNormalized;
        auto unit = std::make_unique<MExpression>();
        {
            const ParseDepthGuard unitDepth;
            unit->kind = unitDepth.exceeded() || MTerm::parse(unit->term, "-1", 2) != 1 ? Illegal : Leaf;
            unit->normalFormState = NotNormalized;
            unit->setDefaultStyles();
        }
        children.push(unit.release());
        children.push(fromRange(source, begin + 1, end, ParseOps()).release());
        source.mayNeedFlattening = source.mayNeedFlattening || children.at(1)->kind == Product;
    } else if (t[begin] == '+') {
        // The preprocessing drops a plus sign that starts a text.
        parseRange(source, begin + 1, end, ParseOps());
        normalFormState = NotNormalized;
    } else {
        parseRange(source, begin, end, ops);
        normalFormState = NotNormalized;
    }
    invalidateLayout();
    // A fresh node: only the reader set its style, for a negative number typed in brackets.
    const bool typedBrackets = negativeStyle == NegativeInParentheses;
    setDefaultStyles();
    if (typedBrackets)
        negativeStyle = NegativeInParentheses;
}

int MExpression::parseRange(const ParseSource& source, size_t begin, size_t end, const ParseOps& given)
{
    deleteChildren();
    const std::string& t = source.text;
    const size_t typedBegin = begin;
    ParseOps ops = given;
    if (source.nested) {
        while (end - begin >= 2 && t[begin] == '(' && source.partner[begin] == end - 1) {
            ++begin;
            --end;
            ops = ParseOps();
        }
    } else {
        const size_t before = begin;
        unwrapStretch(t, begin, end);
        if (begin != before)
            ops = ParseOps();
    }

    FoundOps found;
    if (!ops.known) {
        if (source.nested) {
            // A stretch without operators (a leaf, a call) is walked once.
            for (const bool write : { false, true }) {
                if (write) {
                    if (found.total() == 0)
                        break;
                    found.allocate();
                }
                for (size_t i = begin; i < end; ++i) {
                    const unsigned char c = kOperatorClassOf[static_cast<unsigned char>(t[i])];
                    if (c == 0)
                        continue;
                    if (c == kGroupStart) {
                        i = source.partner[i];
                        continue;
                    }
                    if (write)
                        found.add(c - 1, i);
                    else
                        ++found.count[c - 1];
                }
            }
        } else {
            // Forward for the operators cut from the front, backward for the last "/", as
            // each of them is looked for in a text of its own.
            const std::string piece = source.part(begin, end);
            std::vector<size_t> lists[4];
            for (const char op : { '+', '*', '^' }) {
                for (size_t at = firstTopLevel(piece, op); at != std::string::npos; at = nextTopLevel(piece, op, at + 1)) {
                    lists[operatorIndex(op)].push_back(begin + at);
                    if (op == '^')
                        break;
                }
            }
            const size_t slash = lastTopLevel(piece, '/');
            if (slash != std::string::npos)
                lists[2].push_back(begin + slash);
            for (int k = 0; k < 4; ++k)
                found.count[k] = lists[k].size();
            found.allocate();
            for (int k = 0; k < 4; ++k) {
                for (const size_t at : lists[k])
                    found.add(k, at);
            }
        }
        ops = { true, found.list(0), found.list(1), found.list(2), found.list(3) };
    }

    normalFormState = NotNormalized;
    if (!ops.plus.empty() || !ops.star.empty()) {
        // Cutting at every top-level operator at once gives the tree that cutting at the
        // first one and flattening gives, without one level of recursion per term.
        const bool sum = !ops.plus.empty();
        kind = sum ? Sum : Product;
        const Positions cuts = sum ? ops.plus : ops.star;
        children.reserve(int(cuts.size()) + 1);
        size_t start = begin;
        for (size_t k = 0; k <= cuts.size(); ++k) {
            const size_t cut = k < cuts.size() ? cuts[k] : end;
            // A plus sign that starts the stretch ("(+x)") is a sign, not an operand left out.
            if (sum && k == 0 && cut == begin) {
                start = cut + 1;
                continue;
            }
            ParseOps part;
            part.known = source.nested;
            part.star = sum ? positionsWithin(ops.star, start, cut) : Positions();
            part.slash = positionsWithin(ops.slash, start, cut);
            part.caret = positionsWithin(ops.caret, start, cut);
            children.push(fromRange(source, start, cut, part).release());
            if (children.at(children.size() - 1)->kind == kind)
                source.mayNeedFlattening = true;
            start = cut + 1;
        }
        return 1;
    }
    if (!ops.slash.empty()) {
        // a/b/c is (a/b)/c: the stretch before the last "/" is a level of its own.
        kind = Quotient;
        const size_t at = ops.slash.back();
        ParseOps left;
        left.known = source.nested;
        left.slash = ops.slash.first(ops.slash.size() - 1);
        left.caret = positionsWithin(ops.caret, begin, at);
        ParseOps right;
        right.known = source.nested;
        right.caret = positionsWithin(ops.caret, at + 1, end);
        children.push(fromRange(source, begin, at, left).release());
        children.push(fromRange(source, at + 1, end, right).release());
        // So does a negative fraction (5 + (-1/2)).
        const MExpression& top = *children.at(0);
        const MExpression& bottom = *children.at(1);
        if (begin != typedBegin && top.kind == Leaf && bottom.kind == Leaf && top.term.isConstant(true, true)
            && bottom.term.isConstant(true, true) && top.term.coefficient().isNegative()
            && !bottom.term.coefficient().isNegative())
            negativeStyle = NegativeInParentheses;
        return 1;
    }
    if (!ops.caret.empty()) {
        kind = Power;
        const size_t at = ops.caret.front();
        ParseOps left;
        left.known = source.nested;
        ParseOps right;
        right.known = source.nested;
        right.caret = ops.caret.subspan(1);
        children.push(fromRange(source, begin, at, left).release());
        children.push(fromRange(source, at + 1, end, right).release());
        return 1;
    }

    if (end > begin && t[end - 1] == ')') {
        const size_t open = t.find('(', begin);
        if (open != std::string::npos && open > begin && open < end) {
            const int result = parseFunction(source, begin, end, open);
            if (result >= 0)
                return result;
        }
    }

    if (end > begin && t[begin] == '[')
    {
        source.mayNeedFlattening = true;
        return parseBracketedObject(source.part(begin, end));
    }

    if (end - begin == 1 && t[begin] == '-') {
        // A minus with its operand left out (2-/3, x-*2, "-" alone): read as the factor -1 it
        // would invent a number the teacher never typed.
        kind = Illegal;
        normalFormState = NotNormalized;
        return 1;
    }
    // The term parser writes the coefficient and appends the variables: only variables left
    // from before need clearing (a fresh node holds none).
    if (term.variables().count() > 0 || begin == end)
        term = MTerm();
    if (MNumber mixed; readMixedNumber(t, begin, end, mixed)) {
        term = MTerm(mixed);
        kind = Leaf;
    } else {
        kind = MTerm::parse(term, t.data() + begin, int(end - begin)) == 1 ? Leaf : Illegal;
    }
    // A negative number or term typed in brackets keeps them where it is printed (5 + (-3),
    // 9 * (-3), 3 + (-2x)); an exponent's letters (2^(-x)) print as they always did.
    const bool exponent = typedBegin > 0 && t[typedBegin - 1] == '^';
    if (kind == Leaf && begin != typedBegin && term.coefficient().isNegative()
        && (term.isConstant(true, true) || !exponent))
        negativeStyle = NegativeInParentheses;
    normalFormState = NotNormalized;
    return 1;
}

// The function form of a call; -1 when the word is not one this parser reads, so that the
// caller goes on as with any other text.
int MExpression::parseFunction(const ParseSource& source, size_t begin, size_t end, size_t open)
{
    std::string word = source.part(begin, open);
    toLower(word);
    const size_t length = end - begin;

    static constexpr struct
    {
        const char* word;
        int kind;
        int minCount;
        int maxCount;
    } kSimple[] = {
        { "abs", Abs, 1, 1 },
        { "root", Root, 2, 2 },
        { "log", Log, 2, 2 },
        { "compose", Compose, 2, 1000 },
        { "sin", Sin, 1, 1 },
        { "cos", Cos, 1, 1 },
        { "tan", Tan, 1, 1 },
        { "sec", Sec, 1, 1 },
        { "csc", Csc, 1, 1 },
        { "cot", Cot, 1, 1 },
        { "asin", Asin, 1, 1 },
        { "acos", Acos, 1, 1 },
        { "atan", Atan, 1, 1 },
        { "asec", Asec, 1, 1 },
        { "acsc", Acsc, 1, 1 },
        { "acot", Acot, 1, 1 },
        { "arcsin", Asin, 1, 1 },
        { "arccos", Acos, 1, 1 },
        { "arctan", Atan, 1, 1 },
        { "arcsec", Asec, 1, 1 },
        { "arccsc", Acsc, 1, 1 },
        { "arccot", Acot, 1, 1 },
        { "lagrange", Lagrange, 2, 3 },
        { "leibniz", Leibniz, 2, 3 },
        { "int", Floor, 1, 1 },
        { "floor", Floor, 1, 1 },
        { "factorial", Factorial, 1, 1 },
        { "perm", Perm, 2, 2 },
        { "comb", Comb, 2, 2 },
        { "norm", Norm, 1, 1 },
        { "magnitude", Norm, 1, 1 },
    };
    for (const auto& entry : kSimple) {
        if (word == entry.word)
            return parseArgumentsInto(entry.kind, source, open, end, entry.minCount, entry.maxCount);
    }

    // The rarer forms read a text of their own.
    source.mayNeedFlattening = true;
    if (word == "det" && length >= 10)
        return parseDeterminant(source.part(begin, end));

    if (word == "lim") {
        if (parseArgumentsInto(Limit, source, open, end, 3, 4))
            return 1;
        if (length >= 22) {
            parseLimitText(*this, source.part(begin, end));
            return kind == Limit ? 1 : 0;
        }
        return -1;
    }

    // ln(a) is log(e, a) and sqrt(a) is root(2, a): the single argument is read, then the
    // implied first child is put in front of it.
    const MExpression* implied = nullptr;
    if (word == "ln" && length >= 5)
        implied = &eulerE();
    else if (word == "sqrt" && length >= 7)
        implied = &two();
    if (implied) {
        const int kindOfCall = word == "ln" ? Log : Root;
        if (!parseArgumentsInto(kindOfCall, source, open, end, 1, 1))
            return 0;
        MExpression* argument = children.at(0);
        children.clear();
        children.push(new MExpression(*implied));
        children.push(argument);
        return 1;
    }
    if (word == "eval" && length >= 9)
        return parseEvaluationCall(source.part(begin, end));
    if (word == "integral" && length >= 8) {
        const int result = parseIntegralCall(source.part(begin, end));
        if (result >= 0)
            return result;
    }
    if (word == "vector")
        return parseVector(source.part(begin, end));
    return -1;
}

// The arguments between the "(" at open and the last character before end, each read as a
// text of its own; on any failure the node is cleared.
int MExpression::parseArgumentRange(const ParseSource& source, size_t open, size_t end)
{
    clear();
    const std::string& t = source.text;
    if (open == std::string::npos || open >= end)
        return 0;
    // Jumping over groups needs the call's "(" to close at its end; otherwise the arguments
    // are looked for character by character, as in a text of their own.
    const bool jump = source.nested && source.partner[open] == end - 1;
    const size_t last = end - 1;
    size_t start = open + 1;
    while (start <= last) {
        size_t stop = start;
        if (jump) {
            while (stop < last && t[stop] != ',') {
                if (t[stop] == '(' || t[stop] == '[' || t[stop] == '"')
                    stop = source.partner[stop];
                ++stop;
            }
        } else {
            TextNesting n;
            for (; stop < last; ++stop) {
                n.step(t[stop]);
                if (t[stop] == ',' && n.topLevel())
                    break;
            }
        }
        if (stop == start) {
            clear();
            return 0;
        }
        std::unique_ptr<MExpression> argument;
        if (jump || isValidPreprocessedText(source.part(start, stop))) {
            argument = fromRange(source, start, stop, ParseOps());
        } else {
            argument = std::make_unique<MExpression>();
            argument->kind = Illegal;
        }
        if (argument->kind == Illegal) {
            clear();
            return 0;
        }
        children.push(argument.release());
        start = stop + 1;
        if (stop == last)
            break;
    }
    return 1;
}

int MExpression::parseArgumentsInto(
    int nodeKind, const ParseSource& source, size_t open, size_t end, int minCount, int maxCount)
{
    parseArgumentRange(source, open, end);
    if (childCount() < minCount || childCount() > maxCount || childCount() == 0) {
        clear();
        return 0;
    }
    kind = nodeKind;
    normalFormState = NotNormalized;
    return 1;
}

// A call text of the rarer forms, already preprocessed by the caller's level.
int MExpression::parseArgumentList(const std::string& text)
{
    const ParseSource source(text);
    const int result = parseArgumentRange(source, text.find('('), text.size());
    for (MExpression* c : children)
        c->flattenSumsAndProducts();
    return result;
}

int MExpression::parseFunctionArguments(int nodeKind, const std::string& text, int minCount, int maxCount)
{
    const ParseSource source(text);
    const int result = parseArgumentsInto(nodeKind, source, text.find('('), text.size(), minCount, maxCount);
    for (MExpression* c : children)
        c->flattenSumsAndProducts();
    return result;
}

MExpression& MExpression::parseLimitText(MExpression& out, const std::string& source)
{
    MExpression fresh;
    out.moveFrom(fresh);
    std::string text = source;
    const size_t first = text.find_first_not_of(' ');
    const size_t lastChar = text.find_last_not_of(' ');
    text = first == std::string::npos ? std::string() : text.substr(first, lastChar - first + 1);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        text = text.substr(1, text.size() - 2);
    std::string lowered = text;
    toLower(lowered);

    std::string variable, approached, function;
    if (!findBracketGroup(text, lowered, "as", variable) || !findBracketGroup(text, lowered, "approaches", approached)
        || !findBracketGroup(text, lowered, "of", function)) {
        out.clear();
        return out;
    }
    for (const std::string* part : { &variable, &approached, &function }) {
        auto child = std::make_unique<MExpression>(part->c_str());
        child->transform(605, nullptr);
        out.children.push(child.release());
    }
    out.kind = Limit;
    if (lowered.find("fromtheleft") != std::string::npos)
        out.children.push(new MExpression(minusOne()));
    else if (lowered.find("fromtheright") != std::string::npos)
        out.children.push(new MExpression(one()));
    out.normalFormState = NotNormalized;
    return out;
}

// ---------------------------------------------------------------- list readers

std::unique_ptr<MExpression[]> parseExpressionList(
    const CString& callText, int& count, CString& errorText, int angleUnitStyle)
{
    count = 0;
    CStringArray pieces;
    splitTopLevelList(callText, pieces, errorText);
    if (pieces.GetSize() == 0) {
        errorText = "Function parameter required";
        return nullptr;
    }
    auto result = std::make_unique<MExpression[]>(size_t(pieces.GetSize()));
    for (int i = 0; i < pieces.GetSize(); ++i) {
        MExpression e(pieces[i]);
        if (!e.isWellFormed()) {
            errorText.Format("Invalid expression '%s'", pieces[i].data());
            return nullptr;
        }
        e.setPrintStyle(angleUnitStyle, false);
        result[i] = e;
    }
    count = pieces.GetSize();
    return result;
}

std::unique_ptr<double[]> parseNumberList(const CString& callText, int& count, CString& errorText, int angleUnitStyle)
{
    int n = 0;
    const std::unique_ptr<MExpression[]> expressions = parseExpressionList(callText, n, errorText, angleUnitStyle);
    count = 0;
    if (!expressions)
        return nullptr;
    auto values = std::make_unique<double[]>(size_t(n));
    for (int i = 0; i < n; ++i) {
        // An infinite or undefined value is no number a caller can place or size anything by.
        if (!expressions[i].evaluate(values[i], 0, 0) || !std::isfinite(values[i])) {
            CString text;
            expressions[i].toInputText(text);
            errorText.Format("Could not approximate %s", text.data());
            return nullptr;
        }
    }
    count = n;
    return values;
}
