/*
 * Writes an expression tree as AsciiMath or LaTeX text by recursive descent. text() starts the
 * walk with all flags at zero, and toMathText() picks the layout by node kind, getting its
 * operands' text through write(), which calls back into toMathText() on a fresh string. The flags
 * tell a node what its parent has already printed or decided, such as a minus sign or brackets, so
 * a sign must be printed on one side of that call and not on both. Bracketing and the check for
 * required children come before the switch, so the cases can assume both are settled. The one
 * piece of state kept between calls is a per-thread marker for fractions that bracket themselves.
 */
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/TextPredicates.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/numbers/MNumber.h"
#include "math/printing/MathText.h"
#include "math/printing/NegationRuns.h"

#include <memory>

namespace {

// Any other notation value takes the LaTeX branch in this code.
constexpr int kAscii = 1;

// Returns the text by value so a caller can inspect it, for example for scripts or atomicity,
// before joining it. Flags default to zero, so a child inherits nothing from its parent unless the
// caller passes it on.
CString write(const MExpression& e, int notation, int parenthesize = 0, int signOmitted = 0, int unitOmitted = 0,
    int insideFraction = 0, int fracForm = 0)
{
    CString out;
    e.toMathText(out, notation, parenthesize, signOmitted, unitOmitted, insideFraction, fracForm);
    return out;
}

// Flat content gets plain parentheses in LaTeX too; taller content needs \left and \right so that
// they stretch.
CString bracketed(int notation, const CString& text, bool flat)
{
    if (notation == kAscii || flat)
        return "(" + text + ")";
    return "\\left(" + text + "\\right)";
}

// Negative in the sense of a sum's separator: the leading coefficient, followed down through
// products and quotients, is below zero.
bool isNegativeTerm(const MExpression& e)
{
    // For -3x over 4 the walk goes from the quotient to the leaf -3x and answers true. A sum, a
    // power or an empty product stops it, and since that node is not a leaf the answer is false.
    const MExpression* node = &e;
    while ((node->kind == MExpression::Product || node->kind == MExpression::Quotient) && node->childCount() > 0)
        node = node->childAt(0);
    return node->kind == MExpression::Leaf && node->term.coefficient() < MNumber::zero();
}

bool isConstantLeaf(const MExpression& e)
{
    return e.kind == MExpression::Leaf && e.term.countVariables(true, true) == 0;
}

bool isQuotientOfConstants(const MExpression& e)
{
    return e.kind == MExpression::Quotient && e.childCount() == 2 && isConstantLeaf(*e.childAt(0))
        && isConstantLeaf(*e.childAt(1));
}

bool isNegativeConstantFraction(const MExpression& e)
{
    return e.isConstantFraction() && isNegativeTerm(e);
}

// The range test relies on the enumerators from Sin to Cot being contiguous; a kind inserted
// between them would count as trigonometric here.
bool isTrigKind(int k)
{
    return k >= MExpression::Sin && k <= MExpression::Cot;
}

// Read value only when the result is true: zero and negative integers fail the last test after
// asInteger() has been called.
bool isPositiveIntegerLeaf(const MExpression& e, int& value)
{
    return e.kind == MExpression::Leaf && e.term.countVariables(false, false) == 0 && !e.term.isImaginary()
        && e.asInteger(value) && value > 0;
}

CString illegalText(int notation)
{
    return notation == kAscii ? CString("text(Illegal Expression)") : CString("\\text{Illegal Expression}");
}

bool hasScriptOutsideParentheses(const CString& text)
{
    return findOutsideParentheses(text, '^') >= 0 || findOutsideParentheses(text, '_') >= 0;
}

// An argument of a named function: brackets for sums and products (and nested trigonometric
// functions where asked); AsciiMath writes a bare quotient as frac(..)(..) so it stays one unit.
CString functionArgument(const MExpression& a, int notation, bool bracketTrig)
{
    const bool brackets
        = a.kind == MExpression::Sum || a.kind == MExpression::Product || (bracketTrig && isTrigKind(a.kind));
    // AsciiMath reads "sin 1/2" as (sin 1)/2, so the slash form would take the denominator out of
    // the argument.
    const bool fracForm = notation == kAscii && !brackets && a.kind == MExpression::Quotient;
    const CString text = write(a, notation, brackets, 0, 0, 0, fracForm);
    // AsciiMath applies a script that follows a function's argument to the whole function:
    // "sin x^2" reads as (sin x)^2.
    if (notation == kAscii && !brackets && hasScriptOutsideParentheses(text))
        return write(a, notation, 1);
    return text;
}

// A script binds to one unit. LaTeX gets that from braces; AsciiMath needs parentheses when the
// text is more than one unit.
CString scriptArgument(int notation, const CString& text)
{
    if (notation == kAscii)
        return isAtomicAsciiMath(text, true, true) ? text : "(" + text + ")";
    return bracedLatex(text);
}

// A null exponent means a plain function. Otherwise the exponent goes on the name, ahead of the
// argument, so a squared sine reads sin^2 x and the power cannot be taken as part of the argument.
CString trigText(int notation, int kind, const CString* exponent, const MExpression& argument)
{
    CString name = trigFunctionName(trigFunctionIndex(kind));
    if (notation != kAscii)
        name = "\\" + name;
    if (exponent)
        name = name + "^" + scriptArgument(notation, *exponent);
    return joinMathText(notation, name, functionArgument(argument, notation, true));
}

CString radicandText(int notation, const MExpression& r)
{
    const CString text = write(r, notation);
    if (notation == kAscii)
        return text;
    return bracedLatex(text);
}

// The index is an optional argument, which ends at the first "]" outside braces.
CString rootIndexText(int notation, const MExpression& index)
{
    const CString text = write(index, notation);
    if (notation == kAscii || (text.Find('[') < 0 && text.Find(']') < 0))
        return text;
    // With an index written as [x], as a floor can be, \sqrt[[x]] would end the index at the first
    // "]"; the braces hide it.
    return "{" + text + "}";
}

} // namespace

// Entry point for a whole expression: the zeros say that no caller has printed a sign, asked for
// brackets or opened a fraction.
CString MExpression::text(int notation) const
{
    CString out;
    toMathText(out, notation, 0, 0, 0, 0, 0);
    return out;
}

// Replaces out rather than extending it. signOmitted means the caller has already written the
// leading minus; unitOmitted asks for a coefficient of one to be left out; insideFraction is set
// for the parts of a stacked fraction; asciiFracForm asks a stacked fraction for frac(..)(..)
// instead of a slash.
void MExpression::toMathText(CString& out, int notation, int parenthesize, int signOmitted, int unitOmitted,
    int insideFraction, int asciiFracForm) const
{
    const bool ascii = notation == kAscii;
    // A negative fraction typed in brackets writes them itself, standing for the caller's too.
    thread_local const MExpression* t_bracketedAsTyped = nullptr;
    // The write() below re-enters this method for the same node. The marker makes that inner call
    // skip this branch; without it the recursion would not end. The caller's parenthesize request
    // is dropped on purpose, so the brackets are not doubled.
    if (t_bracketedAsTyped != this && bracketsItselfAsTyped(*this, signOmitted, insideFraction)) {
        const MExpression* const outer = t_bracketedAsTyped;
        t_bracketedAsTyped = this;
        out = bracketed(notation, write(*this, notation, 0, signOmitted, unitOmitted, insideFraction, 0), isFlat());
        // Puts back the marker of an enclosing fraction that is still being written, so that its
        // own state survives a bracketed fraction nested inside it.
        t_bracketedAsTyped = outer;
        return;
    }
    // Leaves are left to their own case, which asks the term and not the node whether it is flat.
    // Other kinds write themselves again with parenthesize at 0, so this happens once. The frac
    // form is dropped because the brackets already make one unit.
    if (parenthesize && kind != Leaf) {
        out = bracketed(notation, write(*this, notation, 0, signOmitted, unitOmitted, insideFraction, 0), isFlat());
        return;
    }
    // A node without the children its kind is written from shows what its picture shows.
    if (!hasRequiredChildren()) {
        out = illegalText(notation);
        return;
    }
    const int n = childCount();
    auto child = [&](int i) -> const MExpression& { return *childAt(i); };

    switch (kind) {
    case Leaf: {
        const CString text = term.writeText(notation, signOmitted != 0, unitOmitted != 0);
        // A negative marked as bracketed loses its brackets inside a stacked fraction, or when the
        // caller has taken its minus. A caller's request and the imaginary style hold regardless
        // of both.
        const bool brackets = parenthesize || (!insideFraction && isBracketedNegative(*this) && !signOmitted)
            || (imaginaryStyle == ImaginaryInParentheses && term.isImaginary());
        out = brackets ? bracketed(notation, text, term.isFlat()) : text;
        return;
    }
    case Sum: {
        out = CString();
        for (int i = 0; i < n; ++i) {
            const MExpression& c = child(i);
            // The separator takes over a term's minus, and the term is then written with its sign
            // omitted: x and -3 give x-3. A later term marked as a bracketed negative keeps its
            // own sign, giving x+(-3).
            const bool negative = isNegativeTerm(c) && !(i > 0 && isBracketedNegative(c));
            if (i == 0) {
                // The first term has no separator to carry its minus, so it prints the sign
                // itself. A negative quotient of constants is bracketed here if this sum's style
                // asks for it.
                const bool brackets = negativeStyle == NegativeInParentheses && negative && isQuotientOfConstants(c);
                out = write(c, notation, brackets);
            } else {
                appendMathText(notation, out, negative ? "-" : "+");
                appendMathText(notation, out, write(c, notation, 0, negative));
            }
        }
        return;
    }
    case Product: {
        // A non-null result is a replacement tree, written with the same flags and freed on
        // return. Passing 0 for parenthesize loses nothing, because a product that needed brackets
        // was dealt with before the switch.
        if (const std::unique_ptr<MExpression> nested = nestedNegations(*this)) {
            nested->toMathText(out, notation, 0, signOmitted, unitOmitted, insideFraction, asciiFracForm);
            return;
        }
        out = CString();
        CString sign;
        // An unrecognised sign style returns with out empty, as does a product without factors.
        if (productSignStyle == ProductDot)
            sign = ascii ? "*" : "\\cdot";
        else if (productSignStyle == ProductCross)
            sign = ascii ? "xx" : "\\times";
        else if (productSignStyle != ProductNoSign)
            return;
        if (n == 0)
            return;
        const MExpression& f0 = child(0);
        // A leading 1 or -1 may act as a mere sign instead of a written number.
        bool unitFirst = f0.isLeafEqualTo(1) || f0.isLeafEqualTo(-1);
        // A -1 whose minus is still unprinted must stay a real factor when the product has no
        // signs: the loop below skips a leading unit there, and the minus would vanish with it.
        // The parentheses style also keeps it, so that it can be shown as a negative number.
        if (unitFirst && f0.isLeafEqualTo(-1) && !signOmitted
            && (productSignStyle == ProductNoSign || negativeStyle == NegativeInParentheses))
            unitFirst = false;
        MExpression scratch;
        for (int i = 0; i < n; ++i) {
            const MExpression& f = child(i);
            bool brackets = f.needsParentheses(i == 0, signOmitted, productSignStyle);
            // The unit is not printed here, so the second factor stands alone and the usual rule
            // for neighbouring factors does not apply. A sum still needs brackets: for -1 times
            // x+1, with the minus written by the caller, the result must be -(x+1), not -x+1.
            if (n == 2 && i == 1 && unitFirst && productSignStyle == ProductNoSign) {
                brackets = f.kind == Sum || f.kind == Compose
                    || (f.negativeStyle == NegativeInParentheses && isNegativeConstantFraction(f))
                    || (f.kind == Product && f.containsKind(Matrix));
            }
            // After a bare minus sign, a factor that opens with its own minus keeps it apart:
            // -(-3), never --3.
            if (i == 1 && unitFirst && f0.isLeafEqualTo(-1) && printsLeadingMinus(f))
                brackets = true;
            // Products with a dot or cross still write the unit factor, with unitOmitted set;
            // without a sign it is skipped.
            if (!(i == 0 && unitFirst && productSignStyle == ProductNoSign)) {
                // The omitted sign belongs to the first factor alone, and is passed on for the
                // same kinds that isNegativeTerm() looks at or through.
                const bool firstSignOmitted
                    = i == 0 && signOmitted && (f.kind == Leaf || f.kind == Product || f.kind == Quotient);
                appendMathText(notation, out, write(f, notation, brackets, firstSignOmitted, i == 0 && unitFirst));
            }
            if (i < n - 1 && productSignStyle != ProductNoSign
                && needsProductSign(*this, f, child(i + 1), i, i == 0 && unitFirst, scratch))
                appendMathText(notation, out, sign);
        }
        return;
    }
    case Quotient: {
        if (n < 2)
            break;
        const MExpression& num = child(0);
        const MExpression& den = child(1);
        // A minus in the numerator moves in front of the whole fraction, unless the denominator is
        // negative too or the numerator is itself a quotient.
        const bool pulled
            = isNegativeTerm(num) && !isNegativeTerm(den) && num.kind != Quotient && quotientStyle == QuotientStacked;
        // Either way the numerator must not print its minus: the caller has written it, or it goes
        // before the fraction. For -3 over 4 the numerator becomes 3, and the minus is joined on
        // afterwards unless the caller already wrote one.
        const int s = signOmitted || pulled;
        if (isStackedFraction()) {
            const bool nb = !s && negativeStyle == NegativeInParentheses && isNegativeConstantFraction(num);
            const bool db = negativeStyle == NegativeInParentheses && isNegativeConstantFraction(den);
            const CString nt = write(num, notation, nb, s, 0, 1);
            const CString dt = write(den, notation, db, 0, 0, 1);
            if (!ascii) {
                auto part = [&](const MExpression& e, const CString& t) {
                    // \frac sets its parts in a smaller style than display, which would shrink
                    // sums and integrals.
                    return e.hasBigOperator() ? joinMathText3(notation, "{\\displaystyle", t, "}") : bracedLatex(t);
                };
                out = joinMathText3(notation, "\\frac", part(num, nt), part(den, dt));
            } else if (asciiFracForm) {
                out = "frac(" + nt + ")(" + dt + ")";
            } else {
                // The slash takes just the unit on either side: x+1 over 2 must be (x+1)/2, since
                // x+1/2 halves the 1 alone. AsciiMath drops one outer pair around a fraction's
                // part, so a part bracketed for its sign gets a second pair to keep one visible.
                const bool np = nb || !isAtomicAsciiMath(nt, true, true) || (!s && isNegativeTerm(num));
                const bool dp = db || !isAtomicAsciiMath(dt, true, true);
                out = (np ? "(" + nt + ")" : nt) + "/" + (dp ? "(" + dt + ")" : dt);
            }
            if (pulled && !signOmitted)
                out = joinMathText(notation, "-", out);
            return;
        }
        // Decides brackets around an operand of a division sign. signRule is false for a numerator
        // whose minus is printed elsewhere, as there is then no negative left to set apart.
        auto divisionBrackets = [&](const MExpression& e, bool signRule) {
            if ((e.kind == Quotient && e.quotientStyle == QuotientStacked) || e.kind == Power || e.kind == Leaf
                || e.kind == Integral)
                return false;
            // Constant fractions are drawn stacked in this style and so hold together by
            // themselves; a visible minus can still call for brackets.
            if (quotientStyle == QuotientStackedLeaves && e.isConstantFraction())
                return signRule && negativeStyle == NegativeInParentheses && isNegativeTerm(e);
            return true;
        };
        const CString nt = write(num, notation, divisionBrackets(num, !s), s);
        const CString dt = write(den, notation, divisionBrackets(den, true));
        out = joinMathText3(notation, nt, ascii ? "-:" : "\\div", dt);
        return;
    }
    case Power: {
        if (n < 2)
            break;
        const MExpression& base = child(0);
        const MExpression& exponent = child(1);
        int whole = 0;
        // Positive whole powers go on the function name, as in sin^2 x. An exponent of -1 must
        // not, because sin^-1 is how the inverse function is written below; it takes the general
        // path, on the base.
        if (isTrigKind(base.kind) && base.childCount() == 1 && isPositiveIntegerLeaf(exponent, whole)) {
            const CString e = write(exponent, notation);
            out = trigText(notation, base.kind, &e, base.childAt(0)[0]);
            return;
        }
        const CString b = write(base, notation, base.baseNeedsBrackets());
        const CString e = write(exponent, notation);
        // Without the brackets, x^(a+b) would become x^a+b and raise x to a alone.
        if (ascii)
            out = joinMathText3(notation, b, "^", isAtomicAsciiMath(e, false, false) ? e : "(" + e + ")");
        else if (exponent.hasBigOperator())
            out = joinMathText4(notation, b, "^{\\displaystyle", e, "}");
        else
            out = joinMathText3(notation, b, "^", bracedLatex(e));
        return;
    }
    case Sin:
    case Cos:
    case Tan:
    case Sec:
    case Csc:
    case Cot:
        if (n < 1)
            break;
        out = trigText(notation, kind, nullptr, child(0));
        return;
    case Asin:
    case Acos:
    case Atan:
    case Asec:
    case Acsc:
    case Acot: {
        if (n < 1)
            break;
        // The exponent is handed over as ready text, so an inverse function shares trigText() with
        // the plain one that inverseTrigKind() names.
        const CString minusOne("-1");
        out = trigText(notation, inverseTrigKind(0), &minusOne, child(0));
        return;
    }
    case Log: {
        if (n < 2)
            break;
        const MExpression& base = child(0);
        const bool natural = isEqual(base, eulerE());
        CString name = natural ? "ln" : "log";
        if (!ascii)
            name = "\\" + name;
        // Base e is shown by the name ln and base 10 by a bare log, so other bases alone need a
        // subscript: base 2 gives log_2.
        if (!natural && !base.isLeafEqualTo(10))
            name = name + "_" + scriptArgument(notation, write(base, notation));
        out = joinMathText(notation, name, functionArgument(child(1), notation, false));
        return;
    }
    case Root: {
        if (n < 2)
            break;
        const MExpression& index = child(0);
        const MExpression& radicand = child(1);
        // A square root leaves its index out; an index of 3 gives root(3)(x) in AsciiMath.
        if (index.isLeafEqualTo(2))
            out = ascii ? "sqrt(" + write(radicand, notation) + ")"
                        : joinMathText(notation, "\\sqrt", radicandText(notation, radicand));
        else
            out = ascii ? "root(" + write(index, notation) + ")(" + write(radicand, notation) + ")"
                        : "\\sqrt[" + rootIndexText(notation, index) + "]" + radicandText(notation, radicand);
        return;
    }
    case Abs:
    case Norm: {
        if (n < 1)
            break;
        const CString a = write(child(0), notation);
        // Opening and closing bars are the same character, so AsciiMath could pair nested ones
        // wrongly; abs( ) removes the doubt when the argument contains another Abs.
        if (ascii)
            out = child(0).containsKind(Abs) ? joinMathText3(notation, "abs(", a, ")")
                                             : joinMathText3(notation, "|", a, "|");
        else
            out = child(0).isFlat() ? joinMathText3(notation, "|", a, "|")
                                    : joinMathText3(notation, "\\left|", a, "\\right|");
        return;
    }
    case Floor: {
        if (n < 1)
            break;
        const CString a = write(child(0), notation);
        const bool flat = child(0).isFlat();
        // The style is a global preference held in an atomic. Relaxed order is enough because this
        // one value is used by itself, and reading it once keeps both brackets in the same style.
        switch (theGlobalObject.preferences.GreatIntStyle.load(std::memory_order_relaxed)) {
        case MPreferences::GreatIntSingleBracket:
            out = ascii || flat ? "[" + a + "]" : "\\left[" + a + "\\right]";
            break;
        case MPreferences::GreatIntHollowBracket:
            // Tall hollow brackets are two stretched brackets drawn together: renderers
            // stretch no hollow bracket of their own.
            out = ascii ? "[" + a + "]"
                : flat  ? joinMathText3(notation, "\\llbracket", a, "\\rrbracket")
                        : joinMathText3(notation, "\\left[\\!\\left[", a, "\\right]\\!\\right]");
            break;
        default:
            out = ascii ? joinMathText3(notation, "|__", a, "__|")
                : flat  ? joinMathText3(notation, "\\lfloor", a, "\\rfloor")
                        : joinMathText3(notation, "\\left\\lfloor", a, "\\right\\rfloor");
            break;
        }
        // The breaks above leave just the inner switch; this return keeps control from running on
        // to the illegal-expression text.
        return;
    }
    case Factorial:
        if (n < 1)
            break;
        // Uses the same bracket test as the base of a power, since "!" also binds to the unit
        // right before it.
        out = joinMathText(notation, write(child(0), notation, child(0).baseNeedsBrackets()), "!");
        return;
    case Perm:
    case Comb:
        combinatoricsMathText(out, notation, kind == Perm ? 'P' : 'C');
        return;
    case Compose: {
        out = CString();
        for (int i = 0; i < n; ++i) {
            const MExpression& f = child(i);
            // These forms read as one unit next to the circle; other parts are bracketed so that
            // the composition applies to the whole of them. In a Lagrange node the function is
            // child 1, because child 0 holds the order.
            const bool plain = f.kind == Leaf
                || (f.kind == Power && f.childCount() > 0 && f.childAt(0)->isSingleVariable(false, true))
                || (f.kind == Lagrange && f.childCount() > 1 && f.childAt(1)->isSingleVariable(false, true));
            if (i > 0)
                appendMathText(notation, out, ascii ? "@" : "\\circ");
            appendMathText(notation, out, write(f, notation, !plain));
        }
        return;
    }
    case Lagrange: {
        // The children are read without a count check, so this case depends on
        // hasRequiredChildren() having turned away incomplete nodes.
        const MExpression& order = child(0);
        const MExpression& function = child(1);
        out = write(function, notation, !function.isSingleVariable(false, true));
        int k = 0;
        // The limit of 3 matches the length of both tables, indexed by k - 1: order 2 picks entry
        // 1, the double prime.
        if (isPositiveIntegerLeaf(order, k) && k <= 3) {
            static const char* const kLatexPrimes[] = { "'", "''", "'''" };
            static const char* const kAsciiPrimes[] = { "^'", "^\u2033", "^\u2034" };
            out = joinMathText(notation, out, ascii ? kAsciiPrimes[k - 1] : kLatexPrimes[k - 1]);
        } else {
            // The order carries its own visible brackets. Order 4 becomes ^{(4)} in LaTeX and
            // ^((4)) in AsciiMath, which drops the outer pair around a script.
            const CString o = write(order, notation, 1);
            out = joinMathText(notation, out, ascii ? "^(" + o + ")" : "^{" + o + "}");
        }
        return;
    }
    case Leibniz: {
        const MExpression& order = child(0);
        const MExpression& function = child(1);
        const MExpression& variable = child(2);
        // A single-variable function goes into the numerator, as in dy/dx; anything else follows
        // the fraction, as in d/dx (x+1). Like Lagrange, this case relies on the earlier check for
        // its three children.
        const bool singleF = function.isSingleVariable(false, true);
        const bool singleV = variable.isSingleVariable(false, true);
        const MExpression d(MTerm('d', 1));
        CString op, varPart;
        if (order.isLeafEqualTo(1)) {
            op = write(d, notation);
            varPart = write(variable, notation);
        } else {
            // Each power is turned into text before the same scratch node is passed to makePower()
            // again.
            MExpression power;
            op = write(makePower(d, power, order), notation);
            varPart = write(makePower(variable, power, order), notation);
        }
        CString numerator = singleF ? joinMathText(notation, op, write(function, notation)) : op;
        CString denominator = joinMathText(notation, write(d, notation), varPart);
        int k = 0;
        // A positive whole order lets the parts be rebuilt as single terms: for order 2, d squared
        // times y, over d times x squared. Reading variables()[0] depends on singleV. A symbolic
        // order keeps the joined text from above.
        if (isPositiveIntegerLeaf(order, k)) {
            if (singleF) {
                MTerm t('d', k);
                t *= function.term;
                numerator = t.writeText(notation, false, false);
            }
            if (singleV) {
                MTerm t('d', 1);
                t *= MTerm(static_cast<char>(variable.term.variables()[0].symbol), k);
                denominator = t.writeText(notation, false, false);
            }
        }
        CString fraction;
        if (ascii) {
            auto unit = [](const CString& t) { return isAtomicAsciiMath(t, true, true) ? t : "(" + t + ")"; };
            fraction = joinMathText3(notation, unit(numerator), "/", unit(denominator));
        } else {
            fraction = joinMathText3(notation, "\\frac", bracedLatex(numerator), bracedLatex(denominator));
        }
        if (singleF) {
            out = fraction;
        } else {
            // Logarithms and trigonometric functions start with their own name, so they can follow
            // the operator without brackets.
            const bool brackets = !(function.kind == Log || isTrigKind(function.kind));
            out = joinMathText(notation, fraction, write(function, notation, brackets));
        }
        return;
    }
    case Limit: {
        if (n < 3) {
            // A limit without its parts shows a red message in place of the formula.
            out = MFancyText("Invalid Limit", MFancyText::Bold | MFancyText::Italic, 12, "Times New Roman", 255)
                      .delimitedText(notation);
            return;
        }
        const MExpression& value = child(1);
        const MExpression& body = child(2);
        const char* side = nullptr;
        // A fourth child other than -1 or 1 leaves side null, and the limit is written as
        // two-sided.
        if (n == 4 && child(3).isLeafEqualTo(-1))
            side = "-";
        else if (n == 4 && child(3).isLeafEqualTo(1))
            side = "+";
        const CString v = write(value, notation);
        // The subscript opened here stays open until the side has been added: x, 0 and -1 build
        // lim_(x->0^-) in AsciiMath.
        out = ascii ? joinMathText3(notation, "lim_(" + write(child(0), notation), "->", v)
                    : joinMathText3(notation, "\\lim_{" + write(child(0), notation), "\\to", v);
        if (side) {
            // A plain leaf carries the side as its own script. A value that already has a script
            // cannot, since a second superscript on one base is an error in LaTeX, so the sign
            // goes on an empty base instead.
            if (value.kind == Leaf && v.Find('^') < 0)
                out = joinMathText3(notation, out, "^", side);
            else
                out = joinMathText3(notation, out, ascii ? "{::}^" : "\\!^", side);
        }
        out = out + (ascii ? ")" : "}");
        // Without brackets, lim x+1 would read as the limit of x, plus 1.
        const bool brackets = body.kind == Sum || (body.kind == Quotient && body.quotientStyle == QuotientInline);
        out = joinMathText(notation, out, write(body, notation, brackets));
        return;
    }
    case Matrix:
    case Summation:
    case Integral:
    case Evaluation:
    case VectorVar:
    case Vector2D:
    case Vector3D:
        // These kinds are written by the object they hold; a node without one falls through to the
        // illegal-expression text.
        if (embeddedObject()) {
            out = embeddedText(notation);
            return;
        }
        break;
    default:
        break;
    }
    // Reached by every break out of the outer switch: too few children, no embedded object, or a
    // kind with no case of its own.
    out = illegalText(notation);
}
