// Rewrites of the children of sums and products: zeros, ones, nesting, equal bases, roots,
// absolute values, quotient factors and logarithms. Each works in place on one node and
// marks what it changes, so that the next simplification treats the node again.
#include "math/tree/MExpression.h"
#include "math/rewrite/MExpressionRules.h"
#include "math/tree/MTransformOptions.h"

#include <memory>

using namespace exprrules;

// Any pass other than kFactoredPass simplifies here, so a caller that must leave its node
// unfinished in other modes has to test the mode itself, as distributeOverSum does. Factoring or
// simplifying may rebuild the node, so child pointers and indices taken before the call should not
// be used after it.
void MExpression::finishPass(int pass, MTransformOptions* options)
{
    if (pass == kFactoredPass)
        factor(options);
    else
        simplify(options);
}

// A sum or product of one child stands for that child. An empty one is left alone, and markChanged
// is not called here; callers such as mergeQuotientFactors do that beside it.
void MExpression::collapseSingleChild()
{
    if ((kind == Sum || kind == Product) && childCount() == 1)
        replaceByChild(0);
}

// Removes at most one factor 1 per call and returns whether it did, so several ones need several
// calls. Sums are never touched.
bool MExpression::dropUnitFactors()
{
    int candidate = -1;
    // The search runs from the end, so in 1/1 the denominator is found first and the quotient
    // collapses to its numerator. In 1/x only the numerator matches, and the node stays as it is.
    for (int i = childCount() - 1; i >= 0; --i) {
        if (isUnitLeaf(*childAt(i))) {
            candidate = i;
            break;
        }
    }
    if (candidate < 0)
        return false;
    // A product whose only child is 1 keeps it, because removing it would leave a product without
    // factors.
    if (kind == Product && childCount() > 1) {
        delete childAt(candidate);
        children.removeAt(candidate);
        markChanged();
        return true;
    }
    if (kind == Quotient && candidate == 1) {
        replaceByChild(0);
        markChanged();
        return true;
    }
    return false;
}

// Treats one zero child per call, according to the kind of the node: a sum loses it, a product or
// a numerator turns the whole node into 0, and a denominator makes the node undefined.
bool MExpression::dropZero()
{
    if (childCount() < 2)
        return false;
    int candidate = -1;
    // Searching from the end matters for 0/0: the zero denominator is found before the zero
    // numerator, so the node is cleared and does not become 0.
    for (int i = childCount() - 1; i >= 0; --i) {
        if (isZeroLeaf(*childAt(i))) {
            candidate = i;
            break;
        }
    }
    if (candidate < 0)
        return false;
    // At least two children are guaranteed here, so the sum keeps one or more. A sum left with a
    // single child is not collapsed by this method.
    if (kind == Sum) {
        delete childAt(candidate);
        children.removeAt(candidate);
        markChanged();
        return true;
    }
    if (kind == Quotient && candidate == 1)
        return clear();
    // Zero times a matrix is a zero matrix and not the number 0, so such a node is left alone. The
    // test must stay ahead of the replacement by a plain 0 leaf.
    if (containsKind(Matrix))
        return false;
    if (kind == Product || (kind == Quotient && candidate == 0)) {
        MExpression zeroLeaf(0);
        zeroLeaf.markChanged();
        moveFrom(zeroLeaf);
        return true;
    }
    return false;
}

// Adds the exponents of powers with equal bases, so x^2*x^3*x^4 becomes x^9, and returns how many
// powers were absorbed, here 2. A bare x is not a power node and is not picked up;
// combinePowersInProducts does that.
int MExpression::mergePowerFactors(MTransformOptions* options)
{
    if (kind != Product || childCount() < 2)
        return 0;
    int absorbed = 0;
    for (int i = 0; i < childCount(); ++i) {
        MExpression* p = childAt(i);
        if (p->kind != Power || p->childCount() != 2)
            continue;
        int mine = 0;
        // The run starts with the exponent of p and is asked about each further one. Its join
        // stands last in the condition below, so it sees only exponents whose base already
        // matches; when it refuses, that power stays a factor of its own.
        ExponentRun run(*p->childAt(1));
        for (int j = i + 1; j < childCount();) {
            MExpression* q = childAt(j);
            if (q->kind == Power && q->childCount() == 2 && isEqual(*q->childAt(0), *p->childAt(0))
                && run.join(*q->childAt(1))) {
                p->childAt(1)->addInPlace(*q->childAt(1));
                children.removeAt(j);
                delete q;
                ++mine;
            } else {
                ++j;
            }
        }
        // Simplifying waits until the inner loop is over, because the loop reads the base and
        // exponent of p at every step and simplify may give p another shape.
        if (mine > 0) {
            p->markChanged();
            p->simplify(options);
            absorbed += mine;
        }
    }
    if (absorbed)
        markChanged();
    return absorbed;
}

// Joins the first two quotients, a/b * c/d to (a*c)/(b*d), and returns false when there are fewer
// than two. One pair is merged per call, so productToQuotient repeats it.
bool MExpression::mergeQuotientFactors()
{
    if (kind != Product)
        return false;
    int first = -1;
    int second = -1;
    for (int i = 0; i < childCount(); ++i) {
        if (childAt(i)->kind != Quotient || childAt(i)->childCount() != 2)
            continue;
        if (first < 0) {
            first = i;
        } else {
            second = i;
            break;
        }
    }
    if (second < 0)
        return false;
    MExpression* a = childAt(first);
    MExpression* b = childAt(second);
    a->childAt(0)->appendFactor(*b->childAt(0));
    a->childAt(1)->appendFactor(*b->childAt(1));
    a->markChanged();
    // The second index is the larger one, so removing it does not move the quotient that took its
    // parts.
    children.removeAt(second);
    delete b;
    markChanged();
    a->basicTidy();
    // If the two quotients were the only factors, this node now becomes the merged quotient.
    // Callers must check the kind again before treating it as a product.
    collapseSingleChild();
    return true;
}

// Joins roots by equal index, sqrt(2)*sqrt(3) to sqrt(2*3), or by equal radicand, adding the
// reciprocals of the indices. The result is true for every product, also when nothing merged, so
// it does not report a change.
bool MExpression::mergeRootFactors(int pass, MTransformOptions* options)
{
    if (kind != Product)
        return false;
    if (childCount() < 2)
        return true;
    bool anyMerged = false;
    for (int i = 0; i < childCount(); ++i) {
        MExpression* r = childAt(i);
        if (r->kind != Root || r->childCount() != 2)
            continue;
        bool marked = false;
        for (int j = i + 1; j < childCount();) {
            MExpression* s = childAt(j);
            if (s->kind != Root || s->childCount() != 2) {
                ++j;
                continue;
            }
            // Once a root took another of its radicand it is a power of that radicand
            // (root(6, 2)*sqrt(2) is 2^(2/3)), and its children are base and exponent, no
            // longer index and radicand: a later root joins it only through the radicand.
            const bool stillRoot = r->kind == Root;
            const MExpression& radicand = *r->childAt(stillRoot ? 1 : 0);
            // Equal indices are tested first, so sqrt(2)*sqrt(2) becomes sqrt(2*2) and not
            // 2^(1/2+1/2). The node stays a root, and a later root can still join it by index or
            // by radicand.
            if (stillRoot && isEqual(*r->childAt(0), *s->childAt(0))) {
                MExpression product;
                makeProduct(*r->childAt(1), product, *s->childAt(1));
                r->childAt(1)->moveFrom(product);
                r->markChanged();
                markChanged();
            } else if (isEqual(radicand, *s->childAt(1))) {
                // For root(3, x)*root(6, x) the exponents are 1/3 and 1/6, and their sum gives
                // x^(1/2). If r is already a power, its exponent is the sum so far and is used
                // directly.
                MExpression first, second, exponent;
                if (stillRoot)
                    makeQuotient(one(), first, *r->childAt(0));
                else
                    first = *r->childAt(1);
                makeQuotient(one(), second, *s->childAt(0));
                if (!ExponentRun(first).join(second)) {
                    ++j;
                    continue;
                }
                makeSum(first, exponent, second);
                exponent.applyTransform(600, options);
                MExpression power;
                // The power is built in a separate node because radicand refers into r, whose
                // content is replaced by the next statement.
                makePower(radicand, power, exponent);
                r->moveFrom(power);
                // The rational power goes back to a root with the power rules, which come
                // later; until then it stays a power with the summed exponent.
                markChanged();
            } else {
                ++j;
                continue;
            }
            children.removeAt(j);
            delete s;
            marked = true;
            anyMerged = true;
        }
        if (marked)
            r->finishPass(pass, options);
    }
    if (anyMerged)
        finishPass(pass, nullptr);
    return true;
}

// Merges the first group of equal absolute values and returns at once, since finishPass may
// rearrange the factors that the loop indexes.
bool MExpression::mergeAbsFactors(int pass, MTransformOptions* options)
{
    if (kind != Product || childCount() < 2)
        return false;
    for (int j = 0; j + 1 < childCount(); ++j) {
        MExpression* a = childAt(j);
        if (a->kind != Abs || a->childCount() != 1)
            continue;
        int count = 1;
        for (int k = j + 1; k < childCount();) {
            MExpression* b = childAt(k);
            if (b->kind == Abs && b->childCount() == 1 && isEqual(*b->childAt(0), *a->childAt(0))) {
                children.removeAt(k);
                delete b;
                ++count;
            } else {
                ++k;
            }
        }
        if (count < 2)
            continue;
        const MExpression& x = *a->childAt(0);
        MExpression rebuilt;
        // The square of an absolute value equals the square of its argument only for real values:
        // |i|^2 is 1, but i^2 is -1. With an imaginary part the absolute value therefore stays as
        // the base.
        if (hasImaginaryPart(x)) {
            makePower(*a, rebuilt, MExpression(count));
        } else if (count % 2 == 1) {
            // An odd count keeps one absolute value to preserve the sign: |x|*|x|*|x| becomes
            // x^2*|x|, because x^3 would be negative for negative x.
            MExpression power;
            makePower(x, power, MExpression(count - 1));
            makeProduct(power, rebuilt, *a);
        } else {
            makePower(x, rebuilt, MExpression(count));
        }
        a->moveFrom(rebuilt);
        markChanged();
        finishPass(pass, options);
        return true;
    }
    return false;
}

// Works from the leaves up. For each power in a product it gathers bare copies of the base first,
// then later powers of the same base, and tidies the exponent only once all of them are added.
void MExpression::combinePowersInProducts(int mode, MTransformOptions* options)
{
    for (MExpression* c : children)
        c->combinePowersInProducts(mode, options);
    if (kind != Product)
        return;
    bool changed = false;
    for (int s = 0; s < childCount();) {
        MExpression* p = childAt(s);
        if (p->kind != Power || p->childCount() != 2) {
            ++s;
            continue;
        }
        const MExpression base(*p->childAt(0));
        int n = 0;
        // A leaf base can sit inside the term of another leaf, so it is extracted from there:
        // x^(1/2) * 3x^2 gives n = 2, leaves 3 behind and ends as 3*x^(5/2). Other bases must
        // match a whole factor, as in (x+1)^(1/2)*(x+1).
        if (base.kind == Leaf) {
            for (MExpression* f : children) {
                if (f->kind == Leaf) {
                    const int k = f->term.extractPower(base.term);
                    if (k > 0) {
                        n += k;
                        f->markChanged();
                    }
                }
            }
        } else {
            for (int k = 0; k < childCount();) {
                MExpression* f = childAt(k);
                if (k != s && isEqual(*f, base)) {
                    children.removeAt(k);
                    delete f;
                    // Removing a factor in front of p moves p one place to the left, so s has to
                    // follow it.
                    if (k < s)
                        --s;
                    ++n;
                } else {
                    ++k;
                }
            }
        }
        bool exponentChanged = false;
        ExponentRun run(*p->childAt(1));
        if (n >= 1) {
            // The copies were taken out of the leaves already; an integer joins a fraction
            // that fits the number's parts at any size a product of leaves reaches.
            run.join(MExpression(n));
            p->childAt(1)->addInPlace(MExpression(n));
            exponentChanged = true;
        }
        for (int k = s + 1; k < childCount();) {
            MExpression* q = childAt(k);
            if (q->kind == Power && q->childCount() == 2 && isEqual(*q->childAt(0), base) && run.join(*q->childAt(1))) {
                p->childAt(1)->addInPlace(*q->childAt(1));
                children.removeAt(k);
                delete q;
                exponentChanged = true;
            } else {
                ++k;
            }
        }
        if (exponentChanged) {
            changed = true;
            p->markChanged();
            p->childAt(1)->applyTransform(mode, options);
            // Exponents that cancel, as in x^2*x^(-2), leave a factor 1, which is dropped. The
            // next factor then moves into position s, so s is not advanced.
            if (isZeroLeaf(*p->childAt(1))) {
                if (isZeroLeaf(base)) {
                    // 0^0 has no value.
                    clear();
                    return;
                }
                children.removeAt(s);
                delete p;
                continue;
            }
        }
        ++s;
    }
    if (!changed)
        return;
    markChanged();
    // When the powers cancelled and nothing is left, the product is 1, not an empty node.
    if (childCount() == 0) {
        MExpression unit(1);
        moveFrom(unit);
        return;
    }
    // Extraction can leave leaves that are now 1. They are removed from the back so that no index
    // is skipped, and the last factor always stays. A power 0^0 does not count as neutral.
    for (int k = childCount() - 1; k >= 0 && childCount() > 1; --k) {
        MExpression* f = childAt(k);
        const bool neutralPower
            = f->kind == Power && f->childCount() == 2 && isZeroLeaf(*f->childAt(1)) && !isZeroLeaf(*f->childAt(0));
        if (isUnitLeaf(*f) || neutralPower) {
            children.removeAt(k);
            delete f;
        }
    }
    collapseSingleChild();
}

// Brings a product with quotients to a single fraction, children first: a * b/c * d ends with b, a
// and d in the numerator over c.
void MExpression::productToQuotient()
{
    for (MExpression* c : children)
        c->productToQuotient();
    if (kind != Product)
        return;
    // The kind is tested before each round because the last merge may have turned this node into
    // the quotient itself.
    while (kind == Product && mergeQuotientFactors()) { }
    if (kind == Product) {
        for (int i = 0; i < childCount(); ++i) {
            MExpression* q = childAt(i);
            if (q->kind != Quotient || q->childCount() != 2)
                continue;
            children.removeAt(i);
            std::unique_ptr<MExpression> owned(q);
            // The remaining factors move into rest by pointer. Clearing the list afterwards keeps
            // two nodes from owning the same children when this node takes over the quotient.
            MExpression rest(Product, nullptr, nullptr);
            rest.children.appendAll(children);
            children.clear();
            rest.collapseSingleChild();
            owned->childAt(0)->appendFactor(rest);
            owned->markChanged();
            takeOver(*owned);
            break;
        }
    }
    basicTidy();
}

// In a product, the other factors become the exponent of the first logarithm's argument, 3*log(b,
// x) to log(b, x^3); a second logarithm would go into that exponent too. In a sum, logarithms of
// equal base merge by multiplying their arguments.
bool MExpression::combineLogarithms()
{
    if (kind == Product) {
        for (int i = 0; i < childCount(); ++i) {
            MExpression* l = childAt(i);
            if (l->kind != Log || l->childCount() != 2)
                continue;
            children.removeAt(i);
            // What is left is a new product, to be normalised again wherever it goes.
            markChanged();
            std::unique_ptr<MExpression> owned(l);
            MExpression rest(*this);
            MExpression argument;
            makePower(*owned->childAt(1), argument, rest);
            owned->childAt(1)->moveFrom(argument);
            owned->markChanged();
            takeOver(*owned);
            return true;
        }
        return false;
    }
    if (kind != Sum)
        return false;
    // Coefficients are folded into their logarithms first, so that 2*log(b, x) + log(b, y) can
    // merge to log(b, x^2*y). The result of the method reports only merges between summands, not
    // these foldings.
    for (MExpression* c : children) {
        if (c->kind == Product)
            c->combineLogarithms();
    }
    bool merged = false;
    for (int j = 0; j + 1 < childCount(); ++j) {
        MExpression* l = childAt(j);
        if (l->kind != Log || l->childCount() != 2)
            continue;
        for (int k = j + 1; k < childCount();) {
            MExpression* m = childAt(k);
            if (m->kind == Log && m->childCount() == 2 && isEqual(*m->childAt(0), *l->childAt(0))) {
                l->childAt(1)->appendFactor(*m->childAt(1));
                children.removeAt(k);
                delete m;
                l->markChanged();
                merged = true;
            } else {
                ++k;
            }
        }
    }
    if (merged)
        markChanged();
    return merged;
}

// Multiplies all leaf factors into the first one, so 2*y*3 becomes one leaf. The product may be
// left with a single child, since nothing is collapsed here. Normalising is done once, after the
// last multiplication.
bool MExpression::mergeLeafFactors()
{
    if (kind != Product)
        return false;
    int first = -1;
    bool changed = false;
    for (int i = 0; i < childCount();) {
        MExpression* c = childAt(i);
        if (c->kind != Leaf) {
            ++i;
            continue;
        }
        if (first < 0) {
            first = i++;
            continue;
        }
        childAt(first)->term *= c->term;
        children.removeAt(i);
        delete c;
        changed = true;
    }
    if (changed) {
        MExpression* leaf = childAt(first);
        leaf->term.normalize(604);
        leaf->markChanged();
        markChanged();
    }
    return changed;
}

bool MExpression::distributeOverSum(int pass, MTransformOptions* options)
{
    if (kind != Product)
        return false;
    // The simplifying pass multiplies the sums out among themselves first, so that the other
    // factors are distributed over one sum only.
    const bool merged = pass == kSimplifyPass && multiplySumFactors(*this, options);
    // Multiplying the sums out can make the node illegal; that counts as handled, and its children
    // are not looked at any more.
    if (kind == Illegal)
        return true;
    int at = -1;
    for (int i = 0; i < childCount(); ++i) {
        if (childAt(i)->kind == Sum) {
            at = i;
            break;
        }
    }
    // Either no sum is left or it is the only factor, so there is nothing to distribute. If the
    // sums were multiplied together before, the node still has to be collapsed and finished.
    if (at < 0 || childCount() < 2) {
        if (!merged)
            return false;
        collapseSingleChild();
        markChanged();
        finishPass(pass, options);
        return true;
    }
    // For x*(a+b)*y this builds x*a*y + x*b*y. Every new term needs its own copies of the other
    // factors, and this node keeps its children until the whole result replaces them.
    const MExpression* sum = childAt(at);
    MExpression result(Sum, nullptr, nullptr);
    result.children.reserve(sum->childCount());
    for (const MExpression* t : sum->children) {
        // Each term takes the place of the sum among the other factors, so the factor
        // order the product had is kept in every new term.
        auto termProduct = std::make_unique<MExpression>(Product, nullptr, nullptr);
        termProduct->children.reserve(childCount());
        for (int i = 0; i < childCount(); ++i)
            termProduct->appendChild(new MExpression(i == at ? *t : *childAt(i)));
        result.appendChild(termProduct.release());
    }
    moveFrom(result);
    // Only the two normalising passes finish the new sum; any other mode leaves it as
    // distributed, so that a caller keeping negative exponents does not see them undone.
    if (pass == kFactoredPass || pass == kSimplifyPass)
        finishPass(pass, options);
    else
        markChanged();
    return true;
}
