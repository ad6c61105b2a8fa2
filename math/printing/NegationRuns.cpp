#include "math/printing/NegationRuns.h"

#include "core/model/CString.h"
#include "core/util/TextPredicates.h"
#include "math/printing/GrowingText.h"
#include "math/tree/MExpression.h"

namespace {

using NegationFactorText = std::function<CString(MExpression&)>;

// Consecutive leaf -1 factors from index on; the last factor never counts, as a negation
// needs something after it to negate.
int unitNegationsAt(const MExpression& product, int index)
{
    int count = 0;
    while (index + count < product.childCount() - 1 && product.childAt(index + count)->isLeafEqualTo(-1))
        ++count;
    return count;
}

CString joinedFactors(const MExpression& product, int from, const NegationFactorText& text);

// count minus signs, each before its own group, applied to the factors of product from on.
CString negationText(const MExpression& product, int from, int count, const NegationFactorText& text)
{
    const int rest = product.childCount() - from;
    MExpression& first = *product.childAt(from);
    // An operand that is itself a negated product carries the run on, however the tree was
    // built: -1 · (-1 · 3) is written as -(-(3)) too.
    if (rest == 1 && first.kind == MExpression::Product) {
        const int more = unitNegationsAt(first, 0);
        if (more > 0)
            return negationText(first, more, count + more, text);
    }
    const CString operand = rest == 1 ? text(first) : joinedFactors(product, from, text);
    // The outer signs are written around the innermost one in a single pass.
    CString out;
    GrowingText growing(out);
    for (int k = 1; k < count; ++k)
        growing += "-(";
    if (rest == 1 && isEnclosedInParentheses(operand.data())) {
        growing += '-';
        growing += operand;
    } else {
        growing += "-(";
        growing += operand;
        growing += ')';
    }
    for (int k = 1; k < count; ++k)
        growing += ')';
    return out;
}

CString joinedFactors(const MExpression& product, int from, const NegationFactorText& text)
{
    CString out;
    GrowingText growing(out);
    for (int i = from; i < product.childCount(); ++i) {
        if (i > from)
            growing += " * ";
        // After another factor even one -1 is a negation of what follows: 2 * -(x).
        const int run = unitNegationsAt(product, i);
        if (run >= 2 || (run == 1 && (i > 0 || printsLeadingMinus(*product.childAt(i + 1))))) {
            growing += negationText(product, i + run, run, text);
            return out;
        }
        growing += text(*product.childAt(i));
    }
    return out;
}

void copyStyles(MExpression& to, const MExpression& from)
{
    to.quotientStyle = from.quotientStyle;
    to.productSignStyle = from.productSignStyle;
    to.negativeStyle = from.negativeStyle;
    to.imaginaryStyle = from.imaginaryStyle;
    to.angleUnit = from.angleUnit;
}

} // namespace

bool isBracketedNegative(const MExpression& e)
{
    if (e.negativeStyle != MExpression::NegativeInParentheses)
        return false;
    if (e.kind == MExpression::Leaf)
        return e.term.coefficient().isNegative();
    // The style set over a whole tree reaches the numerator too; the reader marks the quotient alone.
    return e.kind == MExpression::Quotient && e.childCount() == 2 && e.childAt(0)->kind == MExpression::Leaf
        && e.childAt(0)->negativeStyle != MExpression::NegativeInParentheses
        && e.childAt(1)->kind == MExpression::Leaf && e.childAt(0)->term.isConstant(true, true)
        && e.childAt(1)->term.isConstant(true, true) && e.childAt(0)->term.coefficient().isNegative()
        && !e.childAt(1)->term.coefficient().isNegative();
}

bool bracketsItselfAsTyped(const MExpression& e, bool signOmitted, bool inFraction)
{
    return e.kind == MExpression::Quotient && !signOmitted && !inFraction && isBracketedNegative(e);
}

const MExpression* leadingPrintedLeaf(const MExpression& e)
{
    switch (e.kind) {
    case MExpression::Leaf:
        return &e;
    case MExpression::Product:
    case MExpression::Quotient:
        return e.childCount() > 0 ? leadingPrintedLeaf(*e.childAt(0)) : nullptr;
    case MExpression::Power:
    case MExpression::Factorial:
        return e.childCount() > 0 && !e.childAt(0)->baseNeedsBrackets() ? leadingPrintedLeaf(*e.childAt(0)) : nullptr;
    default:
        return nullptr;
    }
}

bool printsLeadingMinus(const MExpression& e)
{
    const MExpression* leaf = leadingPrintedLeaf(e);
    return leaf && leaf->term.coefficient() < MNumber::zero();
}

CString linearProductText(const MExpression& product, const NegationFactorText& factorText)
{
    return "(" + joinedFactors(product, 0, factorText) + ")";
}

std::unique_ptr<MExpression> nestedNegations(const MExpression& product)
{
    const int n = product.childCount();
    int at = 0;
    int run = 0;
    while (at < n) {
        run = unitNegationsAt(product, at);
        // A single -1 in front is already a bare minus sign before the rest.
        if (run >= 2 || (run == 1 && at > 0))
            break;
        at += run > 0 ? run : 1;
    }
    if (at >= n)
        return nullptr;

    auto copy = std::make_unique<MExpression>(product);
    auto styled = [&](MExpression* node) {
        copyStyles(*node, product);
        return node;
    };
    const int restFrom = at + run;
    MExpression* inner = copy->childAt(restFrom);
    if (n - restFrom > 1) {
        inner = styled(new MExpression(MExpression::Product, nullptr, nullptr));
        for (int i = restFrom; i < n; ++i)
            inner->appendChild(copy->childAt(i));
    }
    for (int k = restFrom - 1; k >= at; --k)
        inner = styled(new MExpression(MExpression::Product, copy->childAt(k), inner));
    if (at == 0) {
        // The whole product is the negation; the copy gave its factors away.
        copy->children.clear();
        return std::unique_ptr<MExpression>(inner);
    }
    MExpressionList kept;
    for (int i = 0; i < at; ++i)
        kept.push(copy->childAt(i));
    kept.push(inner);
    copy->children = kept;
    return copy;
}
