/*
 * Turns an expression tree into one line of text by recursion, then tidies that text. The
 * outermost call, at depth 0, first rewrites fraction leaves in the tree itself. Nested calls pass
 * a larger depth and return raw text with its own parentheses, so the clean-up of signs and outer
 * parentheses runs once, over the whole line. The parts of a limit are the exception: they restart
 * at depth 0 and come back already tidied and bracketed. The mappings between trigonometric kinds
 * and their names or inverses serve this printing too.
 */
#include "core/model/CString.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"
#include "math/numbers/MNumber.h"
#include "math/printing/NegationRuns.h"

#include <string>

namespace {

// A leaf with a fraction or mixed coefficient becomes numerator-part / denominator, so that
// its description reads as a quotient; everything else below is visited.
void fractionLeavesToQuotients(MExpression& e)
{
    if (e.kind != MExpression::Leaf) {
        for (MExpression* c : e.children)
            fractionLeavesToQuotients(*c);
        return;
    }
    // A coefficient of 3/4 on x gives the quotient of 3x and 4: the numerator leaf keeps the
    // variables and the imaginary flag, the denominator is a bare integer. The node itself is
    // replaced, so the change outlasts the description.
    const MNumber c = e.term.coefficient();
    if (c.kind != MNumber::Fraction && c.kind != MNumber::Mixed)
        return;
    MTerm top(e.term);
    top.setCoefficient(MNumber::fromInteger(c.numerator, c.isImaginary()));
    MExpression quotient(MExpression::Quotient, new MExpression(top), new MExpression(MNumber::fromInteger(c.denominator)));
    e.takeOver(quotient);
}

// True where the base's own text is already closed: a sum brings its parentheses, the functions
// end in one. A leaf qualifies only as a non-negative real constant, so 2 stays bare while x and
// -2 are put in parentheses.
bool isPlainPowerBase(const MExpression& base)
{
    switch (base.kind) {
    case MExpression::Sum:
    case MExpression::Abs:
    case MExpression::Norm:
    case MExpression::Root:
    case MExpression::Log:
    case MExpression::Floor:
    case MExpression::Factorial:
    case MExpression::Perm:
    case MExpression::Comb:
        return true;
    case MExpression::Leaf:
        return !(base.term.coefficient() < MNumber::zero()) && base.term.countVariables(true, true) == 0
            && !base.term.isImaginary();
    default:
        return false;
    }
}

// Unlike a base, a leaf stands bare here whatever its sign or variables; a product or quotient
// gets an extra pair.
bool isPlainExponent(const MExpression& exponent)
{
    switch (exponent.kind) {
    case MExpression::Leaf:
    case MExpression::Sum:
    case MExpression::Factorial:
    case MExpression::Perm:
    case MExpression::Comb:
        return true;
    default:
        return false;
    }
}

// "* (" loses its sign except right after a bracketed group ("[ x ] * (") or at index 1.
// One pass that writes the kept bytes: erasing in place would move the rest of a long text
// at every sign.
void dropProductSignsBeforeParentheses(std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 3, "* (") == 0) {
            // out ends with the space before the sign, so out[at - 2] is the last character of the
            // factor before it: "x * (y)" becomes "x (y)", while "[ x ] * (y)" stays as it is.
            const size_t at = out.size();
            if (at == 0 || (at >= 2 && out[at - 2] != ']')) {
                i += 2;
                continue;
            }
        }
        out += text[i++];
    }
    text.swap(out);
}

// Left to right, a replaced text never searched again; one pass for the same reason.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // An empty from would match at each position without moving i, and the loop below would not
    // end.
    if (from.empty() || text.find(from) == std::string::npos)
        return;
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            out += text[i++];
        }
    }
    text.swap(out);
}

} // namespace

// A function and its inverse share one index into the name table, where csc comes before sec. The
// -1 for other kinds is not a usable index.
int trigFunctionIndex(int kind)
{
    switch (kind) {
    case MExpression::Sin:
    case MExpression::Asin:
        return 0;
    case MExpression::Cos:
    case MExpression::Acos:
        return 1;
    case MExpression::Tan:
    case MExpression::Atan:
        return 2;
    case MExpression::Csc:
    case MExpression::Acsc:
        return 3;
    case MExpression::Sec:
    case MExpression::Asec:
        return 4;
    case MExpression::Cot:
    case MExpression::Acot:
        return 5;
    default:
        return -1;
    }
}

// Zero stands for the node's own kind. The mapping runs both ways, Sin to Asin and Asin to Sin; a
// kind that is not trigonometric gives 0.
int MExpression::inverseTrigKind(int kindOrZero) const
{
    switch (kindOrZero == 0 ? kind : kindOrZero) {
    case Sin:
        return Asin;
    case Cos:
        return Acos;
    case Tan:
        return Atan;
    case Sec:
        return Asec;
    case Csc:
        return Acsc;
    case Cot:
        return Acot;
    case Asin:
        return Sin;
    case Acos:
        return Cos;
    case Atan:
        return Tan;
    case Asec:
        return Sec;
    case Acsc:
        return Csc;
    case Acot:
        return Cot;
    default:
        return 0;
    }
}

void MExpression::toDescriptionText(CString& out, bool bracketFlag, int depth)
{
    if (depth == 0)
        fractionLeavesToQuotients(*this);

    // A child that does not exist is described as empty text, so a root with one child prints
    // nothing after its comma instead of reading past the children.
    auto describe = [&](int index) {
        CString part;
        if (index < childCount())
            childAt(index)->toDescriptionText(part, false, depth + 1);
        return std::string(part.data());
    };
    auto joined = [&](const char* open, const char* separator) {
        std::string s = open;
        for (int i = 0; i < childCount(); ++i) {
            if (i)
                s += separator;
            s += describe(i);
        }
        return s + ")";
    };
    // Limit parts are tidied one by one and bracketed, as the spelled-out limit reader expects.
    auto limitPart = [&](int index) {
        CString part;
        childAt(index)->toDescriptionText(part, true, 0);
        return std::string(part.data());
    };

    std::string text;
    switch (kind) {
    case Sum:
        text = joined("(", " + ");
        break;
    case Product:
        // Factors are described at depth + 1, which leaves their parentheses and signs for the
        // final clean-up.
        text = linearProductText(*this, [&](MExpression& factor) {
            CString part;
            factor.toDescriptionText(part, false, depth + 1);
            return part;
        }).data();
        break;
    case Quotient:
        text = joined("(", " / ");
        break;
    case Power: {
        if (childCount() < 2) {
            text = "# UNKNOWN NODE-ERROR 87 #";
            break;
        }
        const std::string base = describe(0);
        const std::string exponent = describe(1);
        // The power wraps itself in a pair of its own: x squared reads "((x) ^ 2)", whose outer
        // pair is dropped if it encloses the whole text.
        text = "(" + (isPlainPowerBase(*childAt(0)) ? base : "(" + base + ")") + " ^ "
            + (isPlainExponent(*childAt(1)) ? exponent : "(" + exponent + ")") + ")";
        break;
    }
    case Leaf:
        text = term.toDescriptionText().data();
        break;
    case Abs:
        text = "abs(" + describe(0) + ")";
        break;
    case Floor:
        text = "int(" + describe(0) + ")";
        break;
    case Factorial:
        text = "factorial(" + describe(0) + ")";
        break;
    case Norm:
        text = "norm(" + describe(0) + ")";
        break;
    case Root:
        text = "root(" + describe(0) + ", " + describe(1) + ")";
        break;
    case Log:
        text = "log(" + describe(0) + ", " + describe(1) + ")";
        break;
    case Perm:
        text = "perm(" + describe(0) + ", " + describe(1) + ")";
        break;
    case Comb:
        text = "comb(" + describe(0) + ", " + describe(1) + ")";
        break;
    case Sin:
    case Cos:
    case Tan:
    case Sec:
    case Csc:
    case Cot:
        text = std::string(trigFunctionName(trigFunctionIndex(kind)).data()) + "(" + describe(0) + ")";
        break;
    case Asin:
    case Acos:
    case Atan:
    case Asec:
    case Acsc:
    case Acot:
        text = std::string("a") + trigFunctionName(trigFunctionIndex(kind)).data() + "(" + describe(0) + ")";
        break;
    case Limit: {
        if (childCount() < 3) {
            text = "# UNKNOWN NODE-ERROR 87 #";
            break;
        }
        text = "lim(as " + limitPart(0) + " approaches " + limitPart(1);
        // The optional fourth child gives the side; a value other than -1 or 1 adds no words.
        if (childCount() == 4 && childAt(3)->isLeafEqualTo(-1))
            text += " from the left";
        else if (childCount() == 4 && childAt(3)->isLeafEqualTo(1))
            text += " from the right";
        text += " of " + limitPart(2) + ")";
        break;
    }
    case Compose:
        text = joined("compose(", ", ");
        break;
    case Lagrange:
        text = joined("lagrange(", ", ");
        break;
    case Leibniz:
        text = joined("leibniz(", ", ");
        break;
    case Illegal:
        text = "# Illegal expression-Error 86 # ";
        break;
    case Matrix:
    case Summation:
    case Integral:
    case Evaluation:
    case VectorVar:
    case Vector2D:
    case Vector3D:
        // Vector kinds have no text without their object and fall through to the error; the other
        // four are described either way.
        if (embeddedObject() || kind == Matrix || kind == Summation || kind == Integral || kind == Evaluation) {
            text = embeddedDescriptionText().data();
            break;
        }
        text = "# UNKNOWN NODE-ERROR 87 #";
        break;
    default:
        text = "# UNKNOWN NODE-ERROR 87 #";
        break;
    }

    // Signs are merged first, "x + -3" to "x - 3", and the enclosing pair goes last, one layer
    // only. Brackets are added after this, so the stripping does not see them.
    if (depth == 0) {
        ::replaceAll(text, "+ -", "- ");
        dropProductSignsBeforeParentheses(text);
        if (isEnclosedInParentheses(text.c_str()))
            text = text.substr(1, text.size() - 2);
    }
    if (bracketFlag)
        text = "[ " + text + " ]";
    out = CString(text.c_str());
}
