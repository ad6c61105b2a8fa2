#include "core/model/CString.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"
#include "math/numbers/DecimalDigits.h"
#include "math/numbers/MVariableFactor.h"
#include "math/numbers/MVariableList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpressionKinds.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char* functionName(int kind)
{
    switch (kind) {
    case MExpression::Sin:
        return "sin";
    case MExpression::Cos:
        return "cos";
    case MExpression::Tan:
        return "tan";
    case MExpression::Sec:
        return "sec";
    case MExpression::Csc:
        return "csc";
    case MExpression::Cot:
        return "cot";
    case MExpression::Asin:
        return "asin";
    case MExpression::Acos:
        return "acos";
    case MExpression::Atan:
        return "atan";
    case MExpression::Asec:
        return "asec";
    case MExpression::Acsc:
        return "acsc";
    case MExpression::Acot:
        return "acot";
    case MExpression::Root:
        return "root";
    case MExpression::Log:
        return "log";
    case MExpression::Compose:
        return "compose";
    case MExpression::Lagrange:
        return "lagrange";
    case MExpression::Leibniz:
        return "leibniz";
    case MExpression::Floor:
        return "int";
    case MExpression::Factorial:
        return "factorial";
    case MExpression::Perm:
        return "perm";
    case MExpression::Comb:
        return "comb";
    case MExpression::Norm:
        return "norm";
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- leaves
//
// The term reader takes one monomial: a number, then either letters (each with a subscript
// that ends by itself) or one special-symbol keyword, which must end the text. A term of that
// shape is written as one such token, so that it reads back as this very term. Any other term
// (a fraction coefficient, a keyword beside other symbols, an exponent that repetition cannot
// give) has no token; it is written as a bracketed product or quotient of the same value, so
// that no neighbouring operator can split it.

// Past this many repetitions a factor keeps the power form of the language.
constexpr qint32 kMaxRepeatedFactor = 1000;

char lowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool isRealNumberKind(const MNumber& n)
{
    return n.kind == MNumber::Integer || n.kind == MNumber::Decimal;
}

bool isNegativeNumber(const MNumber& n)
{
    return n.kind == MNumber::Integer ? n.integer < 0 : n.decimal < 0;
}

CString magnitudeDigits(const MNumber& n)
{
    if (n.kind == MNumber::Decimal)
        return CString(decimalInputDigits(std::fabs(n.decimal)).c_str());
    CString digits;
    digits.Format("%lld", std::llabs(static_cast<long long>(n.integer)));
    return digits;
}

// A subscript whose end the reader finds by itself: digits for a whole number, otherwise a
// bracketed expression or a quoted text.
CString subscriptToken(const MVariableFactor& factor)
{
    if (!factor.attached)
        return CString();
    if (const MExpression* e = factor.attached->expression()) {
        int value = 0;
        if (e->asInteger(value) && value >= 0 && !e->term.coefficient().isImaginary()) {
            CString digits;
            digits.Format("%i", value);
            return digits;
        }
        CString inner;
        e->writeInputText(inner);
        return "_[" + inner + "]";
    }
    return factor.subscriptInputText();
}

bool isRepeatedLetter(const MVariableFactor& f)
{
    return f.exponent > 0 && f.exponent <= kMaxRepeatedFactor
        && !isSpecialSymbolCode(static_cast<unsigned char>(f.symbol));
}

// The plain letters of the term, each repeated as often as its exponent says, starting at
// the factor first.
CString letterRun(const MVariableList& variables, int first)
{
    CString run;
    const int n = variables.count();
    for (int k = 0; k < n; ++k) {
        const MVariableFactor& f = variables[(first + k) % n];
        if (!isRepeatedLetter(f))
            continue;
        const CString symbol = CString(f.symbol) + subscriptToken(f);
        for (qint32 r = 0; r < f.exponent; ++r)
            run += symbol;
    }
    return run;
}

// Whether the term reader would take a special-symbol keyword at the start of the letters:
// one that a letter does not follow.
bool beginsWithKeyword(const CString& letters)
{
    const char* text = letters.data() ? letters.data() : "";
    const int length = letters.GetLength();
    for (int code = 1; code <= 31; ++code) {
        if (!isSpecialSymbolCode(static_cast<unsigned char>(code)))
            continue;
        const char* keyword = specialSymbolKeyword(code);
        const int k = int(std::strlen(keyword));
        if (k > length)
            continue;
        int i = 0;
        while (i < k && lowerAscii(text[i]) == lowerAscii(keyword[i]))
            ++i;
        if (i == k && (k == length || !isAsciiLetter(text[k])))
            return true;
    }
    return false;
}

struct Piece
{
    CString text;
    bool token = true; // a bare keyword token, which a coefficient may precede
};

CString termText(const MTerm& term)
{
    const MNumber c = term.coefficient();
    if (!c.isDefined())
        return term.toDescriptionText();
    if (!isRealNumberKind(c)) {
        MNumber top = c.numeratorPart();
        if (c.isImaginary())
            top.setImaginary();
        MTerm numerator(term);
        numerator.setCoefficient(top);
        CString denominator;
        denominator.Format("%d", c.denominatorPart().integer);
        return "(" + termText(numerator) + " / " + denominator + ")";
    }

    // Letters that begin with a keyword (z, e, t, a spelling "zeta") would read back as the
    // special symbol, so the letters start at another factor where that helps.
    const MVariableList& variables = term.variables();
    const int n = variables.count();
    const CString lead = c.isImaginary() ? "i" : "";
    int first = 0;
    CString letters = lead + letterRun(variables, 0);
    while (beginsWithKeyword(letters) && ++first < n)
        letters = lead + letterRun(variables, first);
    const bool separateLetters = beginsWithKeyword(letters);
    if (first == n)
        first = 0;
    letters = separateLetters ? CString() : letterRun(variables, first);

    std::vector<Piece> others;
    for (int k = 0; k < n; ++k) {
        const MVariableFactor& f = variables[(first + k) % n];
        if (f.exponent == 0)
            continue;
        const bool special = isSpecialSymbolCode(static_cast<unsigned char>(f.symbol));
        const CString symbol
            = (special ? CString(specialSymbolKeyword(f.symbol)) : CString(f.symbol)) + subscriptToken(f);
        if (f.exponent < 0 || f.exponent > kMaxRepeatedFactor) {
            CString power;
            power.Format(") ^ %d)", f.exponent);
            others.push_back({ "((" + symbol + power, false });
            continue;
        }
        for (qint32 r = 0; r < f.exponent; ++r) {
            if (special)
                others.push_back({ symbol, true });
            else if (separateLetters)
                others.push_back({ symbol, false });
        }
    }

    const CString sign = isNegativeNumber(c) ? "-" : "";
    const bool unit = c.kind == MNumber::Integer && (c.integer == 1 || c.integer == -1);
    const CString digits = magnitudeDigits(c);
    std::vector<CString> pieces;
    if (letters.IsEmpty() && !c.isImaginary() && !others.empty() && others.front().token) {
        // A keyword may follow the number directly: 2PI.
        others.front().text = sign + (unit ? CString() : digits) + others.front().text;
    } else {
        const bool bare = letters.IsEmpty() && !c.isImaginary();
        CString main = sign + (unit && !bare ? CString() : digits);
        if (c.isImaginary())
            main += 'i';
        main += letters;
        if (!(main == "1" && !others.empty()))
            pieces.push_back(main);
    }
    for (const Piece& p : others)
        pieces.push_back(p.text);
    if (pieces.size() == 1)
        return pieces.front();
    CString out = "(";
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i)
            out += " * ";
        out += pieces[i];
    }
    return out + ")";
}

// A base that reads back without its own parentheses: a sum brings them, and a bare number
// is wrapped by the reader itself. A letter or keyword before "^" would be split off.
bool isPlainBase(const MExpression& base)
{
    if (base.kind == MExpression::Sum)
        return true;
    if (base.kind != MExpression::Leaf)
        return false;
    const MNumber c = base.term.coefficient();
    return isRealNumberKind(c) && !c.isImaginary() && !isNegativeNumber(c) && base.term.variables().count() == 0;
}

void write(const MExpression& e, CString& out)
{
    auto joined = [&](const char* open, const char* separator, const char* close) {
        out += open;
        for (int i = 0; i < e.childCount(); ++i) {
            if (i)
                out += separator;
            write(*e.childAt(i), out);
        }
        out += close;
    };
    switch (e.kind) {
    case MExpression::Illegal:
        out += "Illegal expression 62.7";
        return;
    case MExpression::Sum:
        joined("(", " + ", ")");
        return;
    case MExpression::Product:
        joined("(", " * ", ")");
        return;
    case MExpression::Quotient:
        joined("(", " / ", ")");
        return;
    case MExpression::Leaf:
        out += termText(e.term);
        return;
    case MExpression::Matrix:
    case MExpression::Summation:
    case MExpression::Integral:
    case MExpression::Evaluation:
    case MExpression::VectorVar:
    case MExpression::Vector2D:
    case MExpression::Vector3D:
        if (!e.embeddedObject() && e.kind != MExpression::Matrix && e.kind != MExpression::Summation
            && e.kind != MExpression::Integral && e.kind != MExpression::Evaluation)
            break;
        out += e.embeddedInputText();
        return;
    case MExpression::Power: {
        if (e.childCount() < 2)
            break;
        const MExpression& base = *e.childAt(0);
        const MExpression& exponent = *e.childAt(1);
        out += "(";
        if (isPlainBase(base)) {
            write(base, out);
        } else {
            out += "(";
            write(base, out);
            out += ")";
        }
        out += " ^ ";
        if (exponent.kind == MExpression::Leaf || exponent.kind == MExpression::Sum) {
            write(exponent, out);
        } else {
            out += "(";
            write(exponent, out);
            out += ")";
        }
        out += ")";
        return;
    }
    case MExpression::Abs:
        // The parser reads no bar notation, so the call form keeps the text readable back.
        joined("abs(", ", ", ")");
        return;
    case MExpression::Limit:
        // The call form carries the optional side as a plain fourth argument and reads back
        // exactly; the spelled-out form is for descriptions.
        if (e.childCount() < 3)
            break;
        joined("lim(", ", ", ")");
        return;
    default:
        if (const char* name = functionName(e.kind)) {
            out += name;
            joined("(", ", ", ")");
            return;
        }
        break;
    }
    out += "UNKNOWN TYPE OF NODE.  E6656.";
}

// Every "* (" becomes "(", except after letters that end in a function keyword: "ln (x)"
// would read back as a logarithm.
void dropProductSigns(CString& text)
{
    const std::string in(text.data() ? text.data() : "", size_t(text.GetLength()));
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        if (in.compare(i, 3, "* (") == 0) {
            size_t end = out.size();
            while (end > 0 && out[end - 1] == ' ')
                --end;
            size_t start = end;
            while (start > 0 && isAsciiLetter(out[start - 1]))
                --start;
            bool keyword = false;
            for (size_t from = start; from < end && !keyword; ++from)
                keyword = isFunctionKeyword(out.data() + from, int(end - from));
            if (!keyword) {
                out += '(';
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    text = CString(out.c_str(), int(out.size()));
}

} // namespace

void MExpression::writeInputText(CString& out) const
{
    out = CString();
    write(*this, out);
}

void MExpression::toInputText(CString& out) const
{
    writeInputText(out);
    out.Replace("+ -", "- ");
    dropProductSigns(out);
    if (isEnclosedInParentheses(out.data()))
        out = out.Mid(1, out.GetLength() - 2);
}
