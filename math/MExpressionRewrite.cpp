// The rewrite dispatcher, the expanded simplification and the layout are built by later
// work. What is here is the part of them that the tree, parser and queries already rely
// on, and nothing that the full versions will do differently.
#include "core/MLayoutBox.h"
#include "math/MExpression.h"
#include "math/MTransformOptions.h"

void MExpression::simplify(MTransformOptions* options)
{
    if (normalFormState == Expanded)
        return;
    if (options && options->depthBudget == 0) {
        clear();
        return;
    }
    if (options && options->depthBudget > 0)
        --options->depthBudget;
    for (MExpression* c : children)
        c->simplify(options);
    flatten();
    if (kind == Leaf) {
        term.normalize(604);
    } else if (kind == Sum) {
        collectLikeLeaves();
    } else if (kind == Product) {
        multiplyLeafFactors();
    }
    if (options && options->depthBudget >= 0)
        ++options->depthBudget;
    normalFormState = Expanded;
}

void MExpression::collectLikeLeaves()
{
    for (int i = 0; i < childCount(); ++i) {
        MExpression* a = childAt(i);
        if (a->kind != Leaf)
            continue;
        for (int j = i + 1; j < childCount();) {
            MExpression* b = childAt(j);
            if (b->kind == Leaf && a->term.isLikeTerm(b->term) && a->term.addLikeTerm(b->term)) {
                children.removeAt(j);
                delete b;
            } else {
                ++j;
            }
        }
    }
    for (int i = childCount() - 1; i >= 0 && childCount() > 1; --i) {
        MExpression* c = childAt(i);
        if (c->kind == Leaf && c->term == MTerm::zero()) {
            children.removeAt(i);
            delete c;
        }
    }
    if (childCount() == 1)
        replaceByChild(0);
}

void MExpression::multiplyLeafFactors()
{
    int first = -1;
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
    }
    if (first >= 0) {
        MExpression* leafFactor = childAt(first);
        leafFactor->term.normalize(604);
        if (leafFactor->term == MTerm::zero()) {
            MExpression zeroLeaf(0);
            moveFrom(zeroLeaf);
            return;
        }
        if (leafFactor->term == MTerm::one() && childCount() > 1) {
            children.removeAt(first);
            delete leafFactor;
        } else if (first != 0) {
            children.moveToFront(first);
        }
    }
    if (childCount() == 1)
        replaceByChild(0);
}

void MExpression::transform(int mode, MTransformOptions* options)
{
    Q_UNUSED(options);
    // Only the light tidies exist so far; every other mode leaves the tree as it is, which
    // is what a mode does with a tree it cannot rewrite.
    const int rootAngleUnit = angleUnit;
    switch (mode) {
    case 605:
    case 606:
        flatten();
        setTreePrintStyle(rootAngleUnit);
        break;
    case 660:
        flatten();
        break;
    default:
        break;
    }
}
