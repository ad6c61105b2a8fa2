#include "core/model/CString.h"
#include "core/util/TextPredicates.h"
#include "math/numbers/MVariableList.h"
#include "math/printing/GrowingText.h"
#include "math/printing/NegationRuns.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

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

// Whether the text reads back as the term: one term, or terms joined by "*" whose product
// is the term.
bool readsBackAsTerm(const CString& text, const MTerm& term)
{
    const char* p = text.data() ? text.data() : "";
    MTerm product(1);
    for (const char* piece = p;;) {
        const char* end = std::strchr(piece, '*');
        const int length = end ? int(end - piece) : int(std::strlen(piece));
        MTerm read;
        if (length == 0 || MTerm::parse(read, piece, length) != 1)
            return false;
        product *= read;
        if (!end)
            break;
        piece = end + 1;
    }
    return product == term;
}

// The leaf's term text, so that it reads back as a term of the same value. The term's own
// text serves wherever it does (a decimal's text is plain digits, which the reader takes
// back: it would read "1e-07" as e minus 7). A fraction coefficient, which the reader would take as dividing by the letters after it,
// becomes a bracketed quotient of the numerator's term over the denominator; any other text
// that does not read back (a keyword after the imaginary unit: iPI) becomes a bracketed
// product of the coefficient and each factor. A mixed number is written as its improper
// fraction: the reader drops spaces, so "3 1/2" would read back as 31/2.
CString leafText(const MTerm& term)
{
    const MNumber c = term.coefficient();
    if (!c.isDefined())
        return term.toDescriptionText();
    if (c.kind == MNumber::Mixed) {
        MTerm improper(term);
        improper.setCoefficient(MNumber(c.numerator, c.denominator, 0, c.isImaginary() ? 1 : 0));
        return leafText(improper);
    }
    if (c.kind == MNumber::Fraction && (term.variables().count() > 0 || c.isImaginary())) {
        const MNumber top = MNumber::fromInteger(c.numerator, c.isImaginary());
        MTerm numerator(term);
        numerator.setCoefficient(top);
        CString denominator;
        denominator.Format("%lld", c.denominator);
        return "(" + leafText(numerator) + " / " + denominator + ")";
    }
    CString text = term.toDescriptionText();
    if (c.kind == MNumber::Fraction)
        return text;
    // The term's text keeps a subscripted letter or a keyword apart from the next factor with
    // "*", which the reader takes as a product of terms; where the factors read back as this
    // very term without it (x2y), the text is one term again.
    if (text.Find('*') >= 0) {
        CString joined = text;
        joined.Remove('*');
        MTerm read;
        if (MTerm::parse(read, joined.data(), joined.GetLength()) == 1 && read == term)
            return joined;
    }
    if (readsBackAsTerm(text, term))
        return text;
    // A coefficient of 1 is left out: read back, "1 *" is a factor of its own, and the text
    // would gain one more at every write.
    const MVariableList& variables = term.variables();
    const bool unit = c.isInteger(1) && variables.count() > 0;
    CString product = unit ? CString("(") : "(" + c.toInputText();
    for (int i = 0; i < variables.count(); ++i)
        product += (unit && i == 0 ? "" : " * ") + MTerm(variables[i]).toDescriptionText();
    return product + ")";
}

// Whether a leaf's text holds an operator of its own, which a neighbouring "/" or "^" would
// bind apart.
bool hasOwnOperator(const CString& text)
{
    return text.FindOneOf("*/ ") >= 0;
}

// A plain base reads back without its own parentheses: a sum brings them, and before "^" the
// reader groups a bare number or a single letter by itself. A longer run of letters (PI, 2e)
// would lose all but its last letter to the power.
bool isPlainBase(const MExpression& base)
{
    if (base.kind == MExpression::Sum)
        return true;
    if (base.kind != MExpression::Leaf)
        return false;
    const MNumber c = base.term.coefficient();
    if (c < MNumber::zero() || base.term.isImaginary() || hasOwnOperator(leafText(base.term)))
        return false;
    if (base.term.countVariables(true, true) != 0)
        return false;
    const CString text = leafText(base.term);
    const char* p = text.data() ? text.data() : "";
    int letters = 0;
    for (; *p; ++p) {
        if (isAsciiLetter(*p))
            ++letters;
    }
    return letters == 0 || text.GetLength() == 1;
}

// A child of a quotient or a power whose text would not stay together there.
void writeGrouped(const MExpression& e, GrowingText& out);

void write(const MExpression& e, GrowingText& out)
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
        out += linearProductText(e, [](MExpression& factor) {
            CString text;
            GrowingText growing(text);
            write(factor, growing);
            return text;
        });
        return;
    case MExpression::Quotient:
        out += "(";
        for (int i = 0; i < e.childCount(); ++i) {
            if (i)
                out += " / ";
            writeGrouped(*e.childAt(i), out);
        }
        out += ")";
        return;
    case MExpression::Leaf:
        out += leafText(e.term);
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
            writeGrouped(exponent, out);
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

void writeGrouped(const MExpression& e, GrowingText& out)
{
    if (e.kind != MExpression::Leaf) {
        write(e, out);
        return;
    }
    const CString text = leafText(e.term);
    if (hasOwnOperator(text) && !isEnclosedInParentheses(text.data()))
        out += "(" + text + ")";
    else
        out += text;
}

// Every "* (" becomes "(", except where the reader would then take the group differently:
// after a bracketed subscript, which no product sign follows by itself, and after letters
// that end in a function keyword ("cos (x)" would read as a call).
void dropProductSigns(CString& text)
{
    const char* in = text.data() ? text.data() : "";
    const int n = text.GetLength();
    std::string out;
    out.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
        if (i + 2 < n && in[i] == '*' && in[i + 1] == ' ' && in[i + 2] == '(') {
            size_t end = out.size();
            while (end > 0 && out[end - 1] == ' ')
                --end;
            size_t start = end;
            while (start > 0 && isAsciiLetter(out[start - 1]))
                --start;
            bool keep = end > 0 && out[end - 1] == ']';
            for (size_t from = start; from < end && !keep; ++from)
                keep = isFunctionKeyword(out.data() + from, int(end - from));
            if (!keep) {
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
    GrowingText growing(out);
    write(*this, growing);
}

void MExpression::toInputText(CString& out) const
{
    writeInputText(out);
    out.Replace("+ -", "- ");
    dropProductSigns(out);
    if (isEnclosedInParentheses(out.data()))
        out = out.Mid(1, out.GetLength() - 2);
}
