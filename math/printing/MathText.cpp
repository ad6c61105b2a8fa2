#include "math/printing/MathText.h"

#include "core/model/CString.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "math/printing/GrowingText.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// AsciiMath symbol names; a name straddling the seam of two joined pieces would be read
// as that symbol.
const char* const kAsciiMathNames[] = {
    "alpha",
    "beta",
    "chi",
    "delta",
    "Delta",
    "epsi",
    "varepsilon",
    "eta",
    "gamma",
    "Gamma",
    "iota",
    "kappa",
    "lambda",
    "Lambda",
    "lamda",
    "Lamda",
    "mu",
    "nu",
    "omega",
    "Omega",
    "phi",
    "varphi",
    "Phi",
    "pi",
    "Pi",
    "psi",
    "Psi",
    "rho",
    "sigma",
    "Sigma",
    "tau",
    "theta",
    "vartheta",
    "Theta",
    "upsilon",
    "xi",
    "Xi",
    "zeta",
    "epsilon",
    "**",
    "***",
    "//",
    "\\\\",
    "setminus",
    "xx",
    "|><",
    "><|",
    "|><|",
    "-:",
    "divide",
    "o+",
    "ox",
    "o.",
    "sum",
    "prod",
    "^^",
    "^^^",
    "vv",
    "vvv",
    "nn",
    "nnn",
    "uu",
    "uuu",
    "cdot",
    "ast",
    "star",
    "backslash",
    "times",
    "ltimes",
    "rtimes",
    "bowtie",
    "div",
    "circ",
    "oplus",
    "otimes",
    "odot",
    "wedge",
    "bigwedge",
    "vee",
    "bigvee",
    "cap",
    "bigcap",
    "cup",
    "bigcup",
    "!=",
    ":=",
    "lt",
    "<=",
    "lt=",
    "gt",
    ">=",
    "gt=",
    "-<",
    "-lt",
    ">-",
    "-<=",
    ">-=",
    "in",
    "!in",
    "sub",
    "sup",
    "sube",
    "supe",
    "-=",
    "~=",
    "~~",
    "prop",
    "ne",
    "le",
    "leq",
    "ge",
    "geq",
    "prec",
    "succ",
    "preceq",
    "succeq",
    "notin",
    "subset",
    "supset",
    "subseteq",
    "supseteq",
    "equiv",
    "cong",
    "approx",
    "sim",
    "propto",
    "and",
    "or",
    "not",
    "=>",
    "if",
    "<=>",
    "AA",
    "EE",
    "_|_",
    "TT",
    "|--",
    "|==",
    "neg",
    "implies",
    "iff",
    "forall",
    "exists",
    "bot",
    "top",
    "vdash",
    "models",
    "left(",
    "right)",
    "left[",
    "right]",
    ":|:",
    "|:",
    ":|",
    "(:",
    ":)",
    "<<",
    ">>",
    "{:",
    ":}",
    "langle",
    "rangle",
    "int",
    "dx",
    "dy",
    "dz",
    "dt",
    "oint",
    "del",
    "grad",
    "+-",
    "-+",
    "O/",
    "oo",
    "aleph",
    "...",
    ":.",
    ":'",
    "/_",
    "/_\\",
    "tilde",
    "\\ ",
    "frown",
    "quad",
    "qquad",
    "cdots",
    "vdots",
    "ddots",
    "diamond",
    "square",
    "|__",
    "__|",
    "|~",
    "~|",
    "CC",
    "NN",
    "QQ",
    "RR",
    "ZZ",
    "partial",
    "nabla",
    "pm",
    "mp",
    "emptyset",
    "infty",
    "ldots",
    "therefore",
    "because",
    "angle",
    "triangleprime",
    "lfloor",
    "rfloor",
    "lceiling",
    "rceiling",
    "lim",
    "Lim",
    "sin",
    "cos",
    "tan",
    "sinh",
    "cosh",
    "tanh",
    "cot",
    "sec",
    "csc",
    "arcsin",
    "arccos",
    "arctan",
    "coth",
    "sech",
    "csch",
    "exp",
    "abs",
    "norm",
    "floor",
    "ceil",
    "log",
    "ln",
    "det",
    "dim",
    "mod",
    "gcd",
    "lcm",
    "lub",
    "glb",
    "min",
    "max",
    "Sin",
    "Cos",
    "Tan",
    "Sinh",
    "Cosh",
    "Tanh",
    "Cot",
    "Sec",
    "Csc",
    "Arcsin",
    "Arccos",
    "Arctan",
    "Coth",
    "Sech",
    "Csch",
    "Abs",
    "Log",
    "Ln",
    "uarr",
    "darr",
    "rarr",
    "->",
    ">->",
    "->>",
    ">->>",
    "|->",
    "larr",
    "harr",
    "rArr",
    "lArr",
    "hArr",
    "uparrow",
    "downarrow",
    "rightarrow",
    "to",
    "rightarrowtail",
    "twoheadrightarrow",
    "twoheadrightarrowtail",
    "mapsto",
    "leftarrow",
    "leftrightarrow",
    "Rightarrow",
    "Leftarrow",
    "Leftrightarrow",
    "sqrt",
    "root",
    "frac",
    "stackrel",
    "overset",
    "underset",
    "hat",
    "bar",
    "vec",
    "dot",
    "ddot",
    "ul",
    "ubrace",
    "obrace",
    "text",
    "mbox",
    "color",
    "cancel",
    "bb",
    "mathbf",
    "sf",
    "mathsf",
    "bbb",
    "mathbb",
    "cc",
    "mathcal",
    "tt",
    "mathtt",
    "fr",
    "mathfrak",
    "overline",
    "underline",
    "underbrace",
    "overbrace",
    "overarc",
    "overparen",
};

// Filled once by initAsciiMathKeywords and read-only afterwards.
QList<QString>& asciiMathKeywordTable()
{
    static QList<QString> table;
    return table;
}

const QList<QString>& asciiMathKeywords()
{
    initAsciiMathKeywords();
    return asciiMathKeywordTable();
}

bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

CString latexExponentText(qint64 value)
{
    CString text;
    text.Format(value >= 0 && value <= 9 ? "%lld" : "{%lld}", static_cast<long long>(value));
    return text;
}

void initAsciiMathKeywords()
{
    // Built on the first join that needs it rather than at start-up. The guard's static
    // initialisation lets one caller build it while callers on other threads wait.
    static const bool built = [] {
        QList<QString>& list = asciiMathKeywordTable();
        for (const char* name : kAsciiMathNames)
            list.append(QString::fromUtf8(name));
        // Shortest first, so a search can stop at the first name longer than the text.
        std::stable_sort(
            list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
        return true;
    }();
    (void)built;
}

namespace {

// The symbol names as bytes, shortest first. They are ASCII, and no byte of a longer UTF-8
// sequence is ASCII, so a name found across the seam in the bytes is one in the characters.
const std::vector<std::string>& asciiMathKeywordBytes()
{
    static const std::vector<std::string> bytes = [] {
        std::vector<std::string> list;
        for (const QString& k : asciiMathKeywords())
            list.push_back(k.toStdString());
        return list;
    }();
    return bytes;
}

// Only the bytes next to the seam decide, so a join costs the length of the longest symbol
// name, never that of the texts: a long text built by joining piece after piece stays linear.
bool needsSpaceAtSeam(int notation, const CString& left, const CString& right)
{
    const char* l = left.data();
    const int nl = left.GetLength();
    const char* r = right.data();
    const int nr = right.GetLength();
    if (notation == 1) {
        if (isAsciiDigit(l[nl - 1]) && (isAsciiDigit(r[0]) || r[0] == '.'))
            return true;
        const std::vector<std::string>& keywords = asciiMathKeywordBytes();
        const int reach = keywords.empty() ? 0 : static_cast<int>(keywords.back().size()) - 1;
        const int fromLeft = std::min(nl, reach);
        std::string window(l + nl - fromLeft, size_t(fromLeft));
        window.append(r, size_t(std::min(nr, reach)));
        const std::string_view joined(window);
        const size_t seam = size_t(fromLeft);
        for (const std::string& k : keywords) {
            if (k.size() > joined.size())
                break;
            const size_t from = seam >= k.size() ? seam - k.size() + 1 : 0;
            for (size_t p = from; p < seam && p + k.size() <= joined.size(); ++p) {
                if (joined.substr(p, k.size()) == k)
                    return true;
            }
        }
        return false;
    }
    if (!isAsciiLetter(r[0]))
        return false;
    int i = nl - 1;
    while (i >= 0 && isAsciiLetter(l[i]))
        --i;
    if (i < 0 || l[i] != '\\')
        return false;
    int run = 0;
    while (i - run >= 0 && l[i - run] == '\\')
        ++run;
    return run % 2 == 1;
}

} // namespace

void appendMathText(int notation, CString& out, const CString& right)
{
    if (right.IsEmpty())
        return;
    GrowingText growing(out);
    if (!out.IsEmpty() && needsSpaceAtSeam(notation, out, right))
        growing += ' ';
    growing += right;
}

CString joinMathText(int notation, const CString& left, const CString& right)
{
    if (left.IsEmpty())
        return right;
    if (right.IsEmpty())
        return left;
    return needsSpaceAtSeam(notation, left, right) ? left + " " + right : left + right;
}

bool hasNoMathGrouping(int notation, const CString& text)
{
    if (notation == 1)
        return text.Find('(') < 0 && text.Find(')') < 0;
    return text.Find('{') < 0 && text.Find('}') < 0 && text.Find("\\(") < 0 && text.Find("\\)") < 0;
}

namespace {

// HTML markup characters: the step every escaping below shares.
CString escapeHtmlCharacters(const CString& text)
{
    CString out(text);
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    return out;
}

// Words inside a formula: a backtick there would close the AsciiMath formula around it, and
// LaTeX text mode reads it as an opening quote, so it becomes the apostrophe it looks like.
CString escapeHtmlMarkup(const CString& text)
{
    CString out = escapeHtmlCharacters(text);
    out.Replace('`', '\'');
    return out;
}

// Renderers collapse runs of spaces; a no-break space keeps each gap.
CString keepSpaceRuns(CString text)
{
    while (text.Find("  ") >= 0)
        text.Replace("  ", " &nbsp;");
    return text;
}

// Characters that LaTeX text mode reads as markup, written in math mode between two text
// runs, where both KaTeX and MathJax draw them as the character itself.
const char* latexSpecialCharacter(char c)
{
    switch (c) {
    case '\\':
        return "\\backslash ";
    case '{':
        return "\\{";
    case '}':
        return "\\}";
    case '_':
        return "\\_";
    case '^':
        return "\\hat{}";
    case '~':
        return "{\\sim}";
    case '#':
        return "\\#";
    case '$':
        return "\\$";
    case '%':
        return "\\%";
    case '&':
        return "\\&";
    default:
        return nullptr;
    }
}

bool hasLatexSpecialCharacter(const CString& text)
{
    for (int i = 0; i < text.GetLength(); ++i)
        if (latexSpecialCharacter(text.GetAt(i)))
            return true;
    return false;
}

// Text mode joins "--" and "---" into dashes and two quotes into one curved double quote;
// such characters never share a run, so each shows as typed.
bool formsLatexLigature(char previous, char c)
{
    auto quote = [](char q) { return q == '\'' || q == '`'; };
    return (previous == '-' && c == '-') || (quote(previous) && quote(c));
}

// Signs that words carry but that a strict LaTeX renderer has no text-mode glyph for, as the
// math they stand for; written between two text runs they show what the words show. The byte
// count of the sign's UTF-8 form is given back.
const char* latexMathSign(const CString& text, int at, int& length)
{
    struct Sign
    {
        const char* utf8;
        const char* latex;
    };
    static const Sign kSigns[] = { { "\xc2\xb2", "^2" }, { "\xc2\xb3", "^3" }, { "\xc2\xb0", "^{\\circ}" },
        { "\xc3\x97", "\\times" }, { "\xc3\xb7", "\\div" }, { "\xe2\x8b\x85", "\\cdot" }, { "\xc2\xb7", "\\cdot" },
        { "\xe2\x88\x92", "-" }, { "\xcf\x80", "\\pi" }, { "\xe2\x89\xa4", "\\le" }, { "\xe2\x89\xa5", "\\ge" },
        { "\xe2\x89\xa0", "\\ne" }, { "<", "\\lt" }, { ">", "\\gt" } };
    for (const Sign& sign : kSigns) {
        const int n = int(std::strlen(sign.utf8));
        if (at + n <= text.GetLength() && std::memcmp(text.data() + at, sign.utf8, size_t(n)) == 0) {
            length = n;
            return sign.latex;
        }
    }
    return nullptr;
}

// Words in a LaTeX text command ("\text", "\textit"), split where a special character or a
// sign has to leave text mode, where text mode would join characters into a ligature, and at
// each run of blanks, which text mode would collapse into one: math-mode spaces keep each one.
// The result is LaTeX a strict renderer takes and holds no character an HTML page reads as
// markup.
CString latexTextRuns(const char* command, const CString& text)
{
    CString out;
    CString run;
    auto flush = [&] {
        if (!run.IsEmpty())
            out += CString("\\") + command + "{" + escapeHtmlMarkup(run) + "}";
        run = CString();
    };
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text.GetAt(i);
        int length = 1;
        if (const char* special = latexSpecialCharacter(c)) {
            flush();
            out += special;
        } else if (const char* sign = latexMathSign(text, i, length)) {
            flush();
            out += sign;
            i += length - 1;
        } else if (c == ' ' && i + 1 < n && text.GetAt(i + 1) == ' ') {
            flush();
            for (; i < n && text.GetAt(i) == ' '; ++i)
                out += "\\ ";
            --i;
        } else {
            if (!run.IsEmpty() && formsLatexLigature(run.GetAt(run.GetLength() - 1), c))
                flush();
            run += CString(&c, 1);
        }
    }
    flush();
    return out;
}

// AsciiMath text: "text(" ends at the first ")", and the scanner that finds LaTeX on the same
// page sees through AsciiMath, so a backslash or dollar sign never stands next to what would
// make a delimiter of it. Each of the three goes in a quoted text of its own.
CString asciiMathTextRuns(const CString& text)
{
    CString out;
    CString run;
    auto flush = [&] {
        if (!run.IsEmpty())
            out += "text(" + keepSpaceRuns(escapeHtmlMarkup(run)) + ")";
        run = CString();
    };
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == ')' || c == '\\' || c == '$') {
            flush();
            out += "\"" + CString(&c, 1) + "\"";
        } else {
            run += CString(&c, 1);
        }
    }
    flush();
    return out;
}

} // namespace

CString escapeMathHtml(const CString& text)
{
    CString out = escapeHtmlCharacters(text);
    // MathJax and KaTeX's auto-render look for a delimiter ("\(", "\[", "$$", "\begin{", "`"
    // for AsciiMath, and with a page's own settings "$") within one run of text, and MathJax 3
    // reads an HTML comment as no break at all. An element of its own around each backslash,
    // dollar sign and backtick breaks every such run, and the page still shows and copies the
    // same characters.
    out.Replace("\\", "<span>\\</span>");
    out.Replace("$", "<span>$</span>");
    out.Replace("`", "<span>`</span>");
    return keepSpaceRuns(out);
}

namespace {


// A sign between numbers in words, with its LaTeX and AsciiMath forms.
struct WordSign
{
    const char* utf8;
    const char* latex;
    const char* ascii;
};

const WordSign* wordSignAt(const CString& text, int at)
{
    static const WordSign kWordSigns[] = { { "+", "+", "+" }, { "-", "-", "-" }, { "=", "=", "=" },
        { "\xe2\x88\x92", "-", "-" }, { "\xc3\x97", "\\times", "xx" }, { "\xc3\xb7", "\\div", "-:" },
        { "\xe2\x8b\x85", "\\cdot", "*" }, { "\xc2\xb7", "\\cdot", "*" } };
    for (const WordSign& sign : kWordSigns) {
        const int n = int(std::strlen(sign.utf8));
        if (at + n <= text.GetLength() && std::memcmp(text.data() + at, sign.utf8, size_t(n)) == 0)
            return &sign;
    }
    return nullptr;
}

// The number written at index at (digits, thousands commas between digits, one decimal
// point between digits), or an empty text; at moves past it.
CString wordNumberAt(const CString& text, int& at)
{
    auto charAt = [&](int i) { return i >= 0 && i < text.GetLength() ? text.GetAt(i) : '\0'; };
    auto digit = [&](int i) { return charAt(i) >= '0' && charAt(i) <= '9'; };
    const int start = at;
    bool point = false;
    while (digit(at) || ((charAt(at) == ',' || (charAt(at) == '.' && !point)) && at > start && digit(at + 1))) {
        point = point || charAt(at) == '.';
        ++at;
    }
    return text.Mid(start, at - start);
}

} // namespace

CString wordsAsMathText(int asciiMath, const CString& text)
{
    const int n = text.GetLength();
    const int notation = asciiMath ? 1 : 0;
    // A thousands comma is a separator in LaTeX only inside braces; AsciiMath reads it as a
    // list's comma, so a grouped number there stays in words.
    bool grouped = false;
    auto number = [&](const CString& digits) -> CString {
        CString written(digits);
        grouped = grouped || digits.Find(',') >= 0;
        written.Replace(",", "{,}");
        return written;
    };
    auto skipBlanks = [&](int& i) {
        while (i < n && text.GetAt(i) == ' ')
            ++i;
    };
    int at = 0;
    skipBlanks(at);
    const CString first = wordNumberAt(text, at);
    if (first.IsEmpty())
        return CString();
    CString out = number(first);
    int signs = 0;
    for (;;) {
        int i = at;
        skipBlanks(i);
        const WordSign* sign = wordSignAt(text, i);
        if (!sign)
            break;
        i += int(std::strlen(sign->utf8));
        skipBlanks(i);
        const CString next = wordNumberAt(text, i);
        if (next.IsEmpty())
            return CString();
        out = joinMathText3(notation, out, asciiMath ? sign->ascii : sign->latex, number(next));
        ++signs;
        at = i;
    }
    if (asciiMath && grouped)
        return CString();
    // A number alone, or an operation: nothing follows the last number.
    int rest = at;
    skipBlanks(rest);
    if (rest == n)
        return out;
    if (signs > 0)
        return CString();
    // A number with a unit: words of letters (and a "/" between them), then a square or cube.
    if (at >= n || text.GetAt(at) != ' ')
        return CString();
    int end = n;
    const char* power = nullptr;
    if (text.EndsWith("\xc2\xb2"))
        power = "^2";
    else if (text.EndsWith("\xc2\xb3"))
        power = "^3";
    if (power)
        end -= 2;
    const CString unit = text.Mid(at, end - at);
    bool letters = false;
    for (int i = 0; i < unit.GetLength(); ++i) {
        const char c = unit.GetAt(i);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!letter && c != ' ' && c != '/')
            return CString();
        letters = letters || letter;
    }
    if (!letters)
        return CString();
    out = joinMathText(notation, out, wrapMathText(asciiMath, unit));
    return power ? out + power : out;
}

CString plainTextFromHtml(const CString& html)
{
    CString out;
    const int n = html.GetLength();
    if (n > 0)
        out.Reserve(n + 1);
    for (int i = 0; i < n; ++i) {
        const char c = html.GetAt(i);
        const char next = i + 1 < n ? html.GetAt(i + 1) : '\0';
        const bool element = c == '<' && (next == '/' || (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z'));
        const int close = element ? html.Find('>', i) : -1;
        if (close > i) {
            i = close;
            continue;
        }
        out += c;
    }
    // Every entity begins with an ampersand; most texts have none to look for.
    if (out.Find('&') < 0)
        return out;
    out.Replace("&nbsp;", " ");
    out.Replace("&lt;", "<");
    out.Replace("&gt;", ">");
    out.Replace("&quot;", "\"");
    out.Replace("&amp;", "&");
    return out;
}

namespace {

// One AsciiMath formula's body with its relation names written as their signs. The names are
// read as AsciiMath reads them, the longest symbol name at each place first, so a name that
// holds the letters ("ltimes", "delta") stays whole; words ("text(...)", "\"...\"") stay as typed.
std::string asciiMathRelationSigns(const std::string& body)
{
    const std::vector<std::string>& keywords = asciiMathKeywordBytes();
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size();) {
        if (body.compare(i, 5, "text(") == 0 || body[i] == '"') {
            const size_t end = body.find(body[i] == '"' ? '"' : ')', body[i] == '"' ? i + 1 : i + 5);
            const size_t next = end == std::string::npos ? body.size() : end + 1;
            out.append(body, i, next - i);
            i = next;
            continue;
        }
        const std::string* longest = nullptr;
        for (const std::string& k : keywords) {
            if (body.compare(i, k.size(), k) == 0)
                longest = &k;
        }
        if (!longest) {
            out += body[i++];
            continue;
        }
        if (*longest == "lt")
            out += '<';
        else if (*longest == "lt=")
            out += "<=";
        else
            out += *longest;
        i += longest->size();
    }
    return out;
}

// One LaTeX formula's body with its relation commands written as their signs.
std::string latexRelationSigns(const std::string& body)
{
    static const std::pair<const char*, const char*> kSigns[] = { { "\\lt", "<" }, { "\\le", "<=" },
        { "\\ge", ">=" }, { "\\ne", "!=" } };
    std::string out;
    out.reserve(body.size());
    for (size_t i = 0; i < body.size();) {
        if (body[i] == '\\' && i + 1 < body.size() && body[i + 1] == '\\') {
            out.append(body, i, 2);
            i += 2;
            continue;
        }
        const char* sign = nullptr;
        for (const auto& [command, said] : kSigns) {
            if (body.compare(i, 3, command) == 0 && !(i + 3 < body.size() && isAsciiLetter(body[i + 3])))
                sign = said;
        }
        if (sign) {
            out += sign;
            i += 3;
        } else {
            out += body[i++];
        }
    }
    return out;
}

} // namespace

CString spokenRelationSigns(const CString& math)
{
    const std::string text = math.data();
    if (text.find("lt") == std::string::npos && text.find('\\') == std::string::npos)
        return math;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const bool ascii = text[i] == '`';
        const bool latex = text.compare(i, 2, "\\(") == 0;
        if (!ascii && !latex) {
            out += text[i++];
            continue;
        }
        const size_t open = i + (ascii ? 1 : 2);
        size_t close = text.find(ascii ? "`" : "\\)", open);
        if (close == std::string::npos)
            close = text.size();
        const std::string body = text.substr(open, close - open);
        out.append(text, i, open - i);
        out += ascii ? asciiMathRelationSigns(body) : latexRelationSigns(body);
        i = close;
        if (close < text.size()) {
            out.append(text, close, ascii ? 1 : 2);
            i += ascii ? 1 : 2;
        }
    }
    return CString(out.c_str());
}

CString wrapMathText(int asciiMath, const CString& text)
{
    if (asciiMath)
        return asciiMathTextRuns(text);
    // One printable character stands without braces; a blank needs them, or the command
    // would take whatever follows it as its words.
    const char c = text.GetLength() == 1 ? text.GetAt(0) : '\0';
    if (c > ' ' && c < 0x7f && !hasLatexSpecialCharacter(text) && c != '<' && c != '>') {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter ? "\\text " + escapeHtmlMarkup(text) : "\\text" + escapeHtmlMarkup(text);
    }
    return latexTextRuns("text", text);
}

CString joinMathText3(int notation, const CString& a, const CString& b, const CString& c)
{
    return joinMathText(notation, joinMathText(notation, a, b), c);
}

CString joinMathText4(int notation, const CString& a, const CString& b, const CString& c, const CString& d)
{
    return joinMathText(notation, joinMathText3(notation, a, b, c), d);
}

CString joinMathText5(
    int notation, const CString& a, const CString& b, const CString& c, const CString& d, const CString& e)
{
    return joinMathText(notation, joinMathText4(notation, a, b, c, d), e);
}

CString joinMathText6(int notation, const CString& a, const CString& b, const CString& c, const CString& d,
    const CString& e, const CString& f)
{
    return joinMathText(notation, joinMathText5(notation, a, b, c, d, e), f);
}

namespace {

constexpr const char* kAsciiMathUnitSymbols[] = { "int", "dx", "dy", "dz", "dt", "oint", "del", "grad", "alpha", "beta",
    "chi", "delta", "Delta", "epsi", "varepsilon", "eta", "gamma", "Gamma", "iota", "kappa", "lambda", "Lambda",
    "lamda", "Lamda", "mu", "nu", "omega", "Omega", "phi", "varphi", "Phi", "pi", "Pi", "psi", "Psi", "rho", "sigma",
    "Sigma", "tau", "theta", "vartheta", "Theta", "upsilon", "xi", "Xi", "zeta", "epsilon" };

// Longer names before their prefixes: the first match wins.
constexpr const char* kAsciiMathUnaryFunctions[] = { "sqrt", "sinh", "sin", "cosh", "cos", "tanh", "tan", "coth", "cot",
    "sech", "sec", "csch", "csc", "arcsin", "arccos", "arctan", "exp", "abs", "norm", "floor", "ceil", "log", "ln",
    "det", "gcd", "lcm", "hat", "bar", "vec", "dot", "ddot", "ul", "ubrace", "obrace", "mathfrak", "cancel", "overline",
    "underline", "underbrace", "overbrace", "overarc", "overparen" };

constexpr const char* kAsciiMathBinaryFunctions[] = { "root", "frac", "color", "stackrel", "overset", "underset" };

constexpr const char* kLatexGreek[] = { "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota",
    "kappa", "lambda", "mu", "nu", "xi", "omicron", "pi", "rho", "sigma", "tau", "upsilon", "phi", "chi", "psi",
    "omega", "varepsilon", "vartheta", "varpi", "varrho", "varsigma", "varphi", "Gamma", "Delta", "Theta", "Lambda",
    "Xi", "Pi", "Sigma", "Upsilon", "Phi", "Psi", "Omega" };

constexpr const char* kLatexSymbols[] = { "div", "infty", "cdots", "times", "neq", "triangle", "angle", "llbracket",
    "rrbracket", "llbracketstr", "rrbracketstr", "circledot" };

constexpr const char* kLatexOneArgument[] = { "text", "sqrt", "hat", "acute", "bar", "dot", "breve", "check", "grave",
    "vec", "ddot", "tilde", "widetilde", "widehat", "overleftarrow", "overrightarrow", "overleftrightarrow", "overline",
    "underline", "overbrace", "underbrace", "overparen", "overarc", "textit" };

constexpr const char* kLatexTwoArguments[] = { "frac", "dfrac", "tfrac" };

template <size_t N> bool inTable(const char* const (&table)[N], const std::string& name)
{
    for (const char* entry : table) {
        if (name == entry)
            return true;
    }
    return false;
}

bool isLatexNamedUnit(const std::string& name)
{
    return inTable(kLatexGreek, name) || inTable(kLatexSymbols, name);
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

std::string letterRun(const std::string& text, size_t from)
{
    size_t end = from;
    while (end < text.size() && isLetter(text[end]))
        ++end;
    return text.substr(from, end - from);
}

} // namespace

int findOutsideParentheses(const CString& text, char ch)
{
    int depth = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text.GetAt(i);
        if (c == ch && depth == 0)
            return i;
        if (c == '(')
            ++depth;
        else if (c == ')' && --depth < 0)
            return -1;
    }
    return -1;
}

CString italicMathText(int notation, const CString& text)
{
    if (text.IsEmpty())
        return text;
    const std::string s(text.data());
    if (letterRun(s, 0).size() == s.size()) {
        if (notation != 1)
            return text;
        CString out;
        for (char c : s)
            out = joinMathText(1, out, CString(&c, 1));
        return out;
    }
    // AsciiMath has no italic words: other text is written upright rather than left out.
    if (notation == 1)
        return asciiMathTextRuns(text);
    return latexTextRuns("textit", text);
}

CString relationSymbolText(int asciiMath, int relation)
{
    switch (relation) {
    case 40:
        return asciiMath ? "lt" : "\\lt";
    case 50:
        return ">";
    case 60:
        return asciiMath ? "lt=" : "\\le";
    case 70:
        return asciiMath ? ">=" : "\\ge";
    case 100:
        return asciiMath ? "!=" : "\\ne";
    default:
        return CString();
    }
}

bool isDecimalNumberText(const CString& text, bool signAllowed)
{
    const std::string s(text.data());
    if (s.empty())
        return false;
    const size_t point = s.find('.');
    if (point != std::string::npos && point + 1 == s.size())
        return false;
    const size_t wholeEnd = point == std::string::npos ? s.size() : point;
    for (size_t i = 0; i < wholeEnd; ++i) {
        if (!isDigit(s[i]) && !(signAllowed && i == 0 && s[i] == '-'))
            return false;
    }
    for (size_t i = wholeEnd + 1; i < s.size(); ++i) {
        if (!isDigit(s[i]))
            return false;
    }
    return true;
}

bool isAsciiMathFunctionCall(const CString& text)
{
    std::string s(text.data());
    // Each pass strips one function name; a text can only hold as many names as it has bytes.
    while (true) {
        const char* name = nullptr;
        for (const char* candidate : kAsciiMathUnaryFunctions) {
            if (s.compare(0, std::strlen(candidate), candidate) == 0) {
                name = candidate;
                break;
            }
        }
        if (!name)
            return false;
        s.erase(0, std::strlen(name));
        const size_t first = s.find_first_not_of(' ');
        s = first == std::string::npos ? std::string() : s.substr(first);
        if (s.size() == 1 && s[0] != '(' && s[0] != ')')
            return true;
        if (!s.empty() && s[0] == '(' && isWhollyParenthesized(s.c_str()))
            return true;
        if (isDecimalNumberText(CString(s.c_str()), false))
            return true;
    }
}

bool isAtomicAsciiMath(const CString& text, bool subscriptAllowed, bool superscriptAllowed)
{
    const std::string s(text.data());
    const int length = static_cast<int>(s.size());
    if (length == 1 && (isDigit(s[0]) || isLetter(s[0])))
        return true;
    if (length == 2 && s[0] == '-' && (isDigit(s[1]) || isLetter(s[1])))
        return true;
    if (isDecimalNumberText(text, true))
        return true;
    const int caret = findOutsideParentheses(text, '^');
    if (caret >= 0) {
        if (!superscriptAllowed)
            return false;
        return isAtomicAsciiMath(text.Left(caret), subscriptAllowed, true)
            && isAtomicAsciiMath(text.Mid(caret + 1), false, false);
    }
    const int underscore = findOutsideParentheses(text, '_');
    if (underscore >= 0) {
        if (!subscriptAllowed)
            return false;
        return isAtomicAsciiMath(text.Left(underscore), true, true)
            && isAtomicAsciiMath(text.Mid(underscore + 1), false, true);
    }
    if (s.compare(0, 5, "text(") == 0) {
        const size_t close = s.find(')', 5);
        return close != std::string::npos && static_cast<int>(close) == length - 1;
    }
    if (isWhollyParenthesized(s.c_str()) || inTable(kAsciiMathUnitSymbols, s) || isAsciiMathFunctionCall(text))
        return true;
    for (const char* name : kAsciiMathBinaryFunctions) {
        const int n = static_cast<int>(std::strlen(name));
        if (s.compare(0, static_cast<size_t>(n), name) != 0)
            continue;
        if (n >= length - 4 || s[static_cast<size_t>(n)] != '(')
            return false;
        const int firstClose = findMatchingBracket(s.c_str(), n);
        if (firstClose <= 0)
            return false;
        const int secondOpen = firstClose + 1;
        if (secondOpen >= length - 2 || s[static_cast<size_t>(secondOpen)] != '(')
            return false;
        return findMatchingBracket(s.c_str(), secondOpen) == length - 1;
    }
    return false;
}

bool isAtomicLatex(const CString& text)
{
    const std::string s(text.data());
    const size_t length = s.size();
    if (length == 1 && (isDigit(s[0]) || isLetter(s[0]) || s[0] == '-' || s[0] == '+'))
        return true;
    if (isWhollyBraced(s.c_str()))
        return true;
    if (length < 2 || s[0] != '\\')
        return false;
    const std::string name = letterRun(s, 1);
    size_t at = 1 + name.size();
    if (name == "sqrt") {
        if (length < 6)
            return false;
        if (length >= 9 && s[at] == '[') {
            const int close = findMatchingBracket(s.c_str(), static_cast<int>(at));
            if (close <= 0)
                return false;
            at = static_cast<size_t>(close) + 1;
        }
        if (at + 1 == length && isDigit(s[at]))
            return true;
        const size_t first = s.find_first_not_of(' ', at);
        if (first == std::string::npos)
            return false;
        if (first + 1 == length && (isDigit(s[first]) || isLetter(s[first])))
            return true;
        return s[first] == '{'
            && findMatchingBracket(s.c_str(), static_cast<int>(first)) == static_cast<int>(length) - 1;
    }
    int arguments = 0;
    while (at < length) {
        const char c = s[at];
        if (c == '{') {
            const int close = findMatchingBracket(s.c_str(), static_cast<int>(at));
            if (close <= 0)
                return false;
            at = static_cast<size_t>(close) + 1;
            ++arguments;
        } else if (c == '}') {
            return false;
        } else if (c == '\\' && isLatexNamedUnit(letterRun(s, at + 1))) {
            at += 1 + letterRun(s, at + 1).size();
            ++arguments;
        } else {
            if (c != ' ')
                ++arguments;
            ++at;
        }
    }
    if (arguments == 0)
        return isLatexNamedUnit(name);
    if (arguments == 1)
        return inTable(kLatexOneArgument, name);
    if (arguments == 2)
        return inTable(kLatexTwoArguments, name);
    return false;
}

CString bracedLatex(const CString& text)
{
    const std::string s(text.data());
    if (s.size() < 2 || isWhollyBraced(s.c_str()))
        return text;
    if (s[0] == '\\' && letterRun(s, 1).size() + 1 == s.size() && isLatexNamedUnit(letterRun(s, 1)))
        return text;
    return "{" + text + "}";
}
