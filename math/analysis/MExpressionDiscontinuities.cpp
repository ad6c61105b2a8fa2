// Where a function is undefined, and which of those points are removable (drawn as open
// circles) and which are vertical asymptotes (dashed lines).
#include "core/model/CString.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"

bool MExpression::solveEqualsZero(const MExpression& expression, MSolutionSet& out, const MValueInterval* range)
{
    return MEquation(expression, zero()).solve(out, range, 1) != 0;
}

MSolutionSet& MExpression::excludedValues(MSolutionSet& out, const MValueInterval* range) const
{
    out.clear();
    if (kind == Leaf || kind == Illegal)
        return out;
    for (const MExpression* c : children) {
        MSolutionSet part;
        c->excludedValues(part, range);
        out.unionWith(part);
    }
    if (kind == Quotient && childCount() == 2) {
        MSolutionSet zeros;
        MEquation(*childAt(1), zero()).solve(zeros, range, 1);
        out.unionWith(zeros);
    } else if (kind == Power && childCount() == 2) {
        MSolutionSet baseZeros;
        MSolutionSet exponentZeros;
        MSolutionSet both;
        solveEqualsZero(*childAt(0), baseZeros, range);
        solveEqualsZero(*childAt(1), exponentZeros, range);
        MSolutionSet::intersectionOf(both, baseZeros, exponentZeros);
        out.unionWith(both);
    }
    return out;
}

bool MExpression::findDiscontinuities(
    const MExpression& expression, MSolutionSet& holes, MSolutionSet& asymptotes, const MValueInterval* range)
{
    const MExpression g(expression);
    double value = 0;
    if (g.evaluate(value, 0, 0))
        return true;
    MExpression factored(g);
    factored.transform(601, nullptr);
    const bool isRatio = factored.kind == Quotient && factored.childCount() == 2;
    const MExpression n(isRatio ? *factored.childAt(0) : factored);
    const MExpression d(isRatio ? *factored.childAt(1) : one());

    MSolutionSet z;
    if (d.countVariables(true, true) == 1)
        solveEqualsZero(d, z, range);
    if (z.state() != MSolutionSet::List)
        return false;
    MSolutionSet x;
    g.excludedValues(x, range);
    if (x.state() != MSolutionSet::List)
        return false;
    if (z.count() == 0 && x.count() == 0)
        return true;

    MSolutionSet r;
    if (!n.evaluate(value, 0, 0) && !solveEqualsZero(n, r, range)) {
        // The solver could not say: test the candidates one by one instead.
        r.clear();
        MSolutionSet candidates;
        z.unionOf(x, candidates);
        for (int i = 0; i < candidates.count(); ++i) {
            MExpression v;
            if (!candidates.solutionAt(i, v))
                return false;
            MExpression atV;
            n.substituteSingleVariable(atV, v);
            if (isEqual(atV, zero()))
                r.add(v, 1);
        }
    }
    if (r.state() != MSolutionSet::List)
        return false;
    r.removeImaginary();
    z.removeImaginary();
    x.removeImaginary();

    MSolutionSet poles;
    MSolutionSet::intersectionOf(poles, z, x);
    poles.differenceOf(r, asymptotes);
    x.differenceOf(asymptotes, holes);
    holes.setEmptyText(CString("None"));
    asymptotes.setEmptyText(CString("None"));
    return true;
}
