#include "core/model/CString.h"
#include "core/model/CStringArray.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"

#include <algorithm>
#include <cstring>
#include <memory>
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
    for (const char* keyword : kFunctionKeywords) {
        if (keyword[0] != first)
            continue;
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

// Tracks parentheses, square brackets and quotes; top level is outside all three.
struct Nesting
{
    int parens = 0;
    int squares = 0;
    bool quoted = false;
    void step(char c)
    {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            return;
        else if (c == '(')
            ++parens;
        else if (c == ')')
            --parens;
        else if (c == '[')
            ++squares;
        else if (c == ']')
            --squares;
    }
    void stepBackwards(char c)
    {
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            return;
        else if (c == ')')
            ++parens;
        else if (c == '(')
            --parens;
        else if (c == ']')
            ++squares;
        else if (c == '[')
            --squares;
    }
    bool topLevel() const { return parens == 0 && squares == 0 && !quoted; }
};

// The first top-level op at or after from; from must itself be at top level.
size_t nextTopLevel(const std::string& text, char op, size_t from)
{
    Nesting n;
    for (size_t i = from; i < text.size(); ++i) {
        n.step(text[i]);
        if (text[i] == op && n.topLevel())
            return i;
    }
    return std::string::npos;
}

size_t firstTopLevel(const std::string& text, char op)
{
    Nesting n;
    for (size_t i = 0; i < text.size(); ++i) {
        n.step(text[i]);
        if (text[i] == op && n.topLevel())
            return i;
    }
    return std::string::npos;
}

size_t lastTopLevel(const std::string& text, char op)
{
    Nesting n;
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

void insertUnitFactorAfterMinus(std::string& text)
{
    unwrapEnclosingParentheses(text);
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

} // namespace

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
    // 1. spaces outside square brackets and quotes
    {
        int squares = 0;
        bool quoted = false;
        size_t out = 0;
        for (size_t i = 0; i < t.size(); ++i) {
            const char c = t[i];
            if (c == '"')
                quoted = !quoted;
            else if (!quoted && c == '[')
                ++squares;
            else if (!quoted && c == ']')
                --squares;
            if (c == ' ' && squares == 0 && !quoted)
                continue;
            t[out++] = c;
        }
        t.resize(out);
    }
    const std::vector<std::string> quotedRuns = setQuotedRunsAside(t);
    // Each pass copies the text once, inserting or dropping as it goes, so a pass costs one
    // walk over the text however many characters it inserts.
    std::string out;
    out.reserve(t.size() + t.size() / 2 + 8);
    auto finishPass = [&] {
        t.swap(out);
        out.clear();
    };
    // 2. "--" becomes "+"  3. "++" becomes "+"
    for (const char c : t) {
        if (c == '-' && !out.empty() && out.back() == '-')
            out.back() = '+';
        else
            out += c;
    }
    finishPass();
    for (const char c : t) {
        if (!(c == '+' && !out.empty() && out.back() == '+'))
            out += c;
    }
    finishPass();
    // 4. a plus sign that adds nothing
    for (const char c : t) {
        const bool redundant = c == '+' && (out.empty() || out.back() == '*' || out.back() == '/' || out.back() == '^');
        if (!redundant)
            out += c;
    }
    finishPass();
    // 5. a number or single letter before "^" becomes its own group
    for (size_t i = 0; i < t.size(); ++i) {
        const char c = t[i];
        if (c == '^' && i >= 2 && t[i - 1] != ')') {
            const char prev = t[i - 1];
            if (isDigit(prev)) {
                size_t start = out.size() - 1;
                while (start > 0 && (isDigit(out[start - 1]) || out[start - 1] == '.'))
                    --start;
                out.insert(start, 1, '(');
                out += ')';
            } else if (isLetter(prev)) {
                out.insert(out.size() - 1, 1, '(');
                out += ')';
            }
        }
        out += c;
    }
    finishPass();
    // 6. a digit before a function call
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
    finishPass();
    // 7. adjacent groups
    for (size_t i = 0; i < t.size(); ++i) {
        out += t[i];
        if (t[i] == ')' && i + 1 < t.size() && t[i + 1] == '(')
            out += '*';
    }
    finishPass();
    // 8. a letter or digit before "(", function calls excepted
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
    finishPass();
    // 9. a letter or digit after ")"
    for (size_t i = 0; i < t.size(); ++i) {
        out += t[i];
        if (t[i] == ')' && i + 1 < t.size() && (isLetter(t[i + 1]) || isDigit(t[i + 1])))
            out += '*';
    }
    finishPass();
    // 10. subtraction becomes the addition of a signed part
    for (const char c : t) {
        if (c == '-' && !out.empty()) {
            const char prev = out.back();
            if (prev != '^' && prev != '(' && prev != '*' && prev != '+' && prev != '/')
                out += '+';
        }
        out += c;
    }
    finishPass();
    // 11. a letter between a letter or digit and "^"
    for (const char c : t) {
        const size_t n = out.size();
        if (c == '^' && n >= 2 && isLetter(out[n - 1]) && (isLetter(out[n - 2]) || isDigit(out[n - 2])))
            out.insert(n - 1, 1, '*');
        out += c;
    }
    finishPass();
    putQuotedRunsBack(t, quotedRuns);
}

// ---------------------------------------------------------------- parsing

namespace {

// Each operator or group level of a text parses its parts as new texts, one level deeper.
// Texts are typed by users and stored in files, so the depth is capped before a crafted
// text can exhaust the stack; a text nested deeper is as unreadable as any other.
constexpr int kMaxParseDepth = 200;
thread_local int t_parseDepth = 0;

struct ParseDepthGuard
{
    ParseDepthGuard() { ++t_parseDepth; }
    ~ParseDepthGuard() { --t_parseDepth; }
    bool exceeded() const { return t_parseDepth > kMaxParseDepth; }
};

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
    deleteChildren();
    if (depth.exceeded()) {
        kind = Illegal;
        normalFormState = NotNormalized;
    } else if (text.empty()) {
        kind = Leaf;
        term = MTerm(0);
        normalFormState = Expanded;
    } else if (!isValidExpressionText(text.c_str())) {
        kind = Illegal;
        normalFormState = NotNormalized;
    } else {
        preprocessText(text);
        parse(text, *this);
        flattenSumsAndProducts();
        normalFormState = NotNormalized;
    }
    layoutValid = 0;
    setDefaultStyles();
}

int MExpression::parse(std::string& text, MExpression& out)
{
    out.deleteChildren();
    insertUnitFactorAfterMinus(text);

    static constexpr struct
    {
        char op;
        int kind;
        bool fromEnd;
    } kOperators[] = { { '+', Sum, false }, { '*', Product, false }, { '/', Quotient, true }, { '^', Power, false } };
    for (const auto& op : kOperators) {
        const size_t at = op.fromEnd ? lastTopLevel(text, op.op) : firstTopLevel(text, op.op);
        if (at == std::string::npos)
            continue;
        out.kind = op.kind;
        out.normalFormState = NotNormalized;
        if (op.kind == Sum || op.kind == Product) {
            // Cutting at every top-level operator at once gives the tree that cutting at the
            // first one and flattening gives, without one level of recursion per term.
            // The list grows a few slots at a time, so it is sized once for long sums.
            std::vector<size_t> cuts;
            for (size_t cut = at; cut != std::string::npos; cut = nextTopLevel(text, op.op, cut + 1))
                cuts.push_back(cut);
            cuts.push_back(text.size());
            out.children.reserve(int(cuts.size()));
            size_t start = 0;
            for (const size_t cut : cuts) {
                out.children.push(fromText(text.substr(start, cut - start)).release());
                start = cut + 1;
            }
            return 1;
        }
        auto left = fromText(text.substr(0, at));
        auto right = fromText(text.substr(at + 1));
        out.children.push(left.release());
        out.children.push(right.release());
        return 1;
    }

    if (!text.empty() && text.back() == ')') {
        const size_t open = text.find('(');
        if (open != std::string::npos && open >= 1) {
            const int result = out.parseFunction(text);
            if (result >= 0)
                return result;
        }
    }

    if (!text.empty() && text[0] == '[')
        return out.parseBracketedObject(text);

    out.term = MTerm();
    if (MTerm::parse(out.term, text.c_str(), int(text.size())) == 1) {
        out.kind = Leaf;
    } else {
        out.kind = Illegal;
    }
    out.normalFormState = NotNormalized;
    return 1;
}

// The function form of a call text; -1 when the word is not one this parser reads, so that
// the caller goes on as with any other text.
int MExpression::parseFunction(std::string& text)
{
    const size_t open = text.find('(');
    std::string word = text.substr(0, open);
    toLower(word);
    const size_t length = text.size();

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
            return parseFunctionArguments(entry.kind, text, entry.minCount, entry.maxCount);
    }

    if (word == "det" && length >= 10)
        return parseDeterminant(text);

    if (word == "lim") {
        if (parseFunctionArguments(Limit, text, 3, 4))
            return 1;
        if (length >= 22) {
            parseLimitText(*this, text);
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
        if (!parseFunctionArguments(kindOfCall, text, 1, 1))
            return 0;
        MExpression* argument = children.at(0);
        children.clear();
        children.push(new MExpression(*implied));
        children.push(argument);
        return 1;
    }
    if (word == "eval" && length >= 9)
        return parseEvaluationCall(text);
    if (word == "integral" && length >= 8) {
        const int result = parseIntegralCall(text);
        if (result >= 0)
            return result;
    }
    if (word == "vector")
        return parseVector(text);
    return -1;
}

int MExpression::parseArgumentList(const std::string& text)
{
    clear();
    const size_t open = text.find('(');
    if (open == std::string::npos || text.empty())
        return 0;
    const size_t last = text.size() - 1;
    size_t start = open + 1;
    while (start <= last) {
        Nesting n;
        size_t end = start;
        for (; end < last; ++end) {
            n.step(text[end]);
            if (text[end] == ',' && n.topLevel())
                break;
        }
        if (end == start) {
            clear();
            return 0;
        }
        auto argument = fromText(text.substr(start, end - start));
        if (argument->kind == Illegal) {
            clear();
            return 0;
        }
        children.push(argument.release());
        start = end + 1;
        if (end == last)
            break;
    }
    return 1;
}

int MExpression::parseFunctionArguments(int nodeKind, const std::string& text, int minCount, int maxCount)
{
    parseArgumentList(text);
    if (childCount() < minCount || childCount() > maxCount || childCount() == 0) {
        clear();
        return 0;
    }
    kind = nodeKind;
    normalFormState = NotNormalized;
    return 1;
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
        if (!expressions[i].evaluate(values[i], 0, 0)) {
            CString text;
            expressions[i].toInputText(text);
            errorText.Format("Could not approximate %s", text.data());
            return nullptr;
        }
    }
    count = n;
    return values;
}
