// Where a function is undefined, and which of those points are removable (drawn as open
// circles) and which are vertical asymptotes (dashed lines).
#include "core/model/CString.h"
#include "math/analysis/AnalysisBudget.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"

#include <vector>

bool MExpression::solveEqualsZero(const MExpression& expression, MSolutionSet& out, const MValueInterval* range)
{
    return MEquation(expression, zero()).solve(out, range, 1) != 0;
}

namespace {

// The zeros of a part at which the part itself is defined. The part's own excluded values
// are known already, so they are subtracted here rather than worked out again by the solver:
// asking the solver to exclude them would repeat the whole search below the part at every
// level above it.
void zerosWhereDefined(const MExpression& part, const MSolutionSet& partExcluded, MSolutionSet& out,
    const MValueInterval* range)
{
    if (MEquation(part, MExpression::zero()).solve(out, range, 0) != 0)
        out.subtract(partExcluded);
}

// An analysis cut short knows no list of excluded values. All reals is the answer no caller
// takes for a list, and the careful one: nothing is claimed defined.
MSolutionSet& cannotSay(MSolutionSet& out)
{
    out.setState(MSolutionSet::AllReals);
    return out;
}

} // namespace

MSolutionSet& MExpression::excludedValues(MSolutionSet& out, const MValueInterval* range) const
{
    out.clear();
    if (kind == Leaf || kind == Illegal)
        return out;
    const AnalysisBudget budget(*this, nullptr, 1);
    if (!budget.allows())
        return cannotSay(out);
    std::vector<MSolutionSet> parts(static_cast<size_t>(childCount()));
    for (int i = 0; i < childCount(); ++i) {
        childAt(i)->excludedValues(parts[size_t(i)], range);
        out.unionWith(parts[size_t(i)]);
    }
    if (kind == Quotient && childCount() == 2) {
        MSolutionSet zeros;
        zerosWhereDefined(*childAt(1), parts[1], zeros, range);
        out.unionWith(zeros);
    } else if (kind == Power && childCount() == 2) {
        MSolutionSet baseZeros;
        MSolutionSet exponentZeros;
        MSolutionSet both;
        zerosWhereDefined(*childAt(0), parts[0], baseZeros, range);
        zerosWhereDefined(*childAt(1), parts[1], exponentZeros, range);
        MSolutionSet::intersectionOf(both, baseZeros, exponentZeros);
        out.unionWith(both);
    }
    return AnalysisBudget::spent() ? cannotSay(out) : out;
}

bool MExpression::findDiscontinuities(
    const MExpression& expression, MSolutionSet& holes, MSolutionSet& asymptotes, const MValueInterval* range)
{
    const MExpression g(expression);
    double value = 0;
    if (g.evaluate(value, 0, 0))
        return true;
    const AnalysisBudget budget(g, nullptr, 1);
    if (!budget.allows())
        return false;
    MExpression factored(g);
    factored.transform(601, nullptr);
    const bool isRatio = factored.kind == Quotient && factored.childCount() == 2;
    const MExpression n(isRatio ? *factored.childAt(0) : factored);
    const MExpression d(isRatio ? *factored.childAt(1) : one());

    MSolutionSet z;
    if (d.countVariables(true, true) == 1)
        solveEqualsZero(d, z, range);
    if (z.state() != MSolutionSet::List || AnalysisBudget::spent())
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
        // Each candidate is put into a copy of the whole numerator.
        const long perCandidate = n.nodeCount();
        for (int i = 0; i < candidates.count(); ++i) {
            MExpression v;
            if (!AnalysisBudget::charge(perCandidate) || !candidates.solutionAt(i, v))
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
    if (AnalysisBudget::spent())
        return false;

    MSolutionSet poles;
    MSolutionSet::intersectionOf(poles, z, x);
    poles.differenceOf(r, asymptotes);
    x.differenceOf(asymptotes, holes);
    holes.setEmptyText(CString("None"));
    asymptotes.setEmptyText(CString("None"));
    return true;
}
