/*
 * Puts together math markup for an HTML page while keeping neighbouring pieces from changing each
 * other's meaning. Joining looks only at the seam: for AsciiMath it searches a table of symbol
 * names, sorted once and shared by later calls, and for LaTeX it looks back for a control word.
 * Plain words take another path, where HTML escaping comes first and the wrapper is then chosen by
 * the length of the escaped text.
 */
#include "math/MathText.h"

#include "core/CString.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <algorithm>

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

// Shortest first, so a search can stop at the first name longer than the text.
const QList<QString>& asciiMathKeywords()
{
    // A function-local static is initialized once, even when several threads arrive together, and
    // the list is only read afterwards.
    static const QList<QString> keywords = [] {
        QList<QString> list;
        for (const char* name : kAsciiMathNames)
            list.append(QString::fromUtf8(name));
        std::stable_sort(
            list.begin(), list.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
        return list;
    }();
    return keywords;
}

bool isAsciiLetter(QChar c)
{
    // Limited to ASCII on purpose: QChar's own letter test also accepts accented and non-Latin
    // letters, which do not continue a LaTeX control word here.
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

CString latexExponentText(qint64 value)
{
    CString text;
    // 7 gives "7", while 12 gives "{12}" and -3 gives "{-3}". The cast makes the variadic argument
    // match %lld.
    text.Format(value >= 0 && value <= 9 ? "%lld" : "{%lld}", static_cast<long long>(value));
    return text;
}

void initAsciiMathKeywords()
{
    asciiMathKeywords();
}

CString joinMathText(int notation, const CString& left, const CString& right)
{
    // An empty piece has no seam, and returning here also keeps back() and front() below from
    // being called on an empty string.
    if (left.IsEmpty())
        return right;
    if (right.IsEmpty())
        return left;
    const QString l = left.ToQString();
    const QString r = right.ToQString();
    bool space = false;
    if (notation == 1) {
        const QChar last = l.back();
        const QChar first = r.front();
        // "2" and "3" become "2 3", and "2" and ".5" become "2 .5", so neither pair reads as one
        // number. isDigit() also accepts digits of other scripts, hence the limit of 128.
        if (last.isDigit() && last.unicode() < 128 && ((first >= u'0' && first <= u'9') || first == u'.')) {
            space = true;
        } else {
            const QString joined = l + r;
            const qsizetype seam = l.size();
            for (const QString& k : asciiMathKeywords()) {
                if (k.size() > joined.size())
                    break;
                // Only names with at least one character on each side of the seam count, so the
                // start runs from seam - size + 1 to seam - 1. For "xp" and "i" the seam is 2 and
                // "pi" can start only at 1, where it matches, giving "xp i". A name lying wholly
                // inside one piece was meant as that name and needs no space.
                const qsizetype from = std::max<qsizetype>(0, seam - k.size() + 1);
                for (qsizetype p = from; p <= seam - 1 && p + k.size() <= joined.size(); ++p) {
                    if (QStringView(joined).mid(p, k.size()) == k) {
                        space = true;
                        break;
                    }
                }
                if (space)
                    break;
            }
        }
    } else if (isAsciiLetter(r.front())) {
        // Walks back over the trailing letters; a backslash just before them may make them a
        // control word that would swallow the next letter, as "\alpha" and "x" would become
        // "\alphax".
        qsizetype i = l.size() - 1;
        while (i >= 0 && isAsciiLetter(l[i]))
            --i;
        if (i >= 0 && l[i] == u'\\') {
            qsizetype run = 0;
            while (i - run >= 0 && l[i - run] == u'\\')
                ++run;
            // Backslashes pair up as line breaks from the left, so only an odd run leaves one to
            // start a control word. "\alpha" has a run of 1 and gets the space; "\\alpha" has 2, a
            // line break before plain letters, and gets none.
            space = run % 2 == 1;
        }
    }
    return space ? left + " " + right : left + right;
}

bool hasNoMathGrouping(int notation, const CString& text)
{
    // Find gives -1 for no match and 0 for a match at the very start, so the tests must be "< 0".
    // Empty text passes.
    if (notation == 1)
        return text.Find('(') < 0 && text.Find(')') < 0;
    return text.Find('{') < 0 && text.Find('}') < 0 && text.Find("\\(") < 0 && text.Find("\\)") < 0;
}

CString escapeMathHtml(const CString& text)
{
    CString out(text);
    // The ampersand goes first, or the ones written by the later replacements would be escaped
    // again. For the same reason, escaping a text twice changes it: "<" would end as "&amp;lt;".
    out.Replace("&", "&amp;");
    out.Replace("<", "&lt;");
    out.Replace(">", "&gt;");
    // The backquote is AsciiMath's math delimiter, so an apostrophe takes its place.
    out.Replace('`', '\'');
    // An empty HTML comment parts the backslash from the parenthesis, so no math delimiter stands
    // there while the reader sees the same characters. It must follow the "<" and ">"
    // replacements, which would turn the comment into visible text.
    out.Replace("\\(", "\\<!---->(");
    out.Replace("\\)", "\\<!---->)");
    // HTML collapses runs of spaces, so every second one becomes non-breaking: three spaces give "
    // &nbsp; ". The replacement holds no double space, so the loop ends.
    while (out.Find("  ") >= 0)
        out.Replace("  ", " &nbsp;");
    return out;
}

CString wrapMathText(int asciiMath, const CString& text)
{
    const CString escaped = escapeMathHtml(text);
    if (asciiMath)
        return "text(" + escaped + ")";
    // The length is that of the escaped text, so "&", now "&amp;", takes the braces below. A lone
    // letter needs the space, since "\textx" would be another control word, while "5" can follow
    // directly as "\text5".
    if (escaped.GetLength() == 1) {
        const char c = escaped.GetAt(0);
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        return letter ? "\\text " + escaped : "\\text" + escaped;
    }
    return "\\text{" + escaped + "}";
}
