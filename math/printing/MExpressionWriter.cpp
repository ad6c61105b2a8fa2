#include "core/model/CString.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"
#include "math/tree/MExpressionKinds.h"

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

// A plain base reads back without its own parentheses.
bool isPlainBase(const MExpression& base)
{
    if (base.kind == MExpression::Sum)
        return true;
    if (base.kind != MExpression::Leaf)
        return false;
    const MNumber c = base.term.coefficient();
    return !(c < MNumber::zero()) && base.term.countVariables(true, true) == 0 && !base.term.isImaginary();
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
        out += e.term.toDescriptionText();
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
    out.Replace("* (", "(");
    if (isEnclosedInParentheses(out.data()))
        out = out.Mid(1, out.GetLength() - 2);
}
