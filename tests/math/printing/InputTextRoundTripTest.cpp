// Random trees and math items written in the input language and read back: the writer's raw
// text and its tidied text must both give the tree again, or, where the reader groups a
// leaf's factors differently, a tree of the same value at every point. Every node kind is
// made, the embedded objects (matrices, vectors, summations, integrals, evaluation bars)
// included, and every kind of typed math item around them.
#include "core/model/CString.h"
#include "graphs/MCompoundInequality.h"
#include "graphs/MMathList.h"
#include "math/numbers/MNumber.h"
#include "math/numbers/MTerm.h"
#include "math/numbers/MVariableFactor.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MEvaluation.h"
#include "math/objects/MExpVector.h"
#include "math/objects/MIntegral.h"
#include "math/objects/MMathObject.h"
#include "math/objects/MMatrix.h"
#include "math/objects/MOrderedPair.h"
#include "math/objects/MSummation.h"
#include "math/objects/MVectorVar.h"
#include "math/tree/MExpression.h"
#include "tests/math/ExpressionShape.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <memory>
#include <random>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace input_text_round_trip_test {

namespace {

constexpr unsigned char kPiCode = 1;
// The light tidy that the readers of summations, integrals, evaluation bars and typed items
// give every expression they read.
constexpr int kLightTidy = 605;

std::string rawText(const MExpression& e)
{
    CString text;
    e.writeInputText(text);
    return text.data() ? text.data() : "";
}

// The tree the reader gives back for the original: each leaf read from its own text, nested
// sums and products flattened. Embedded objects are made from such trees already.
std::unique_ptr<MExpression> withLeavesRead(const MExpression& e)
{
    if (e.kind == MExpression::Leaf)
        return std::make_unique<MExpression>(rawText(e).c_str());
    if (e.ownsEmbedded())
        return std::make_unique<MExpression>(e);
    auto copy = std::make_unique<MExpression>(e.kind, nullptr, nullptr);
    for (int i = 0; i < e.childCount(); ++i)
        copy->appendChild(withLeavesRead(*e.childAt(i)).release());
    return copy;
}

bool sameTree(const MExpression& a, const MExpression& b);
bool sameItem(const MMathObject& a, const MMathObject& b);

bool sameTree(const MExpression* a, const MExpression* b)
{
    return (!a && !b) || (a && b && sameTree(*a, *b));
}

bool sameList(const MMathList* a, const MMathList* b)
{
    if (!a || !b)
        return !a && !b;
    if (a->count() != b->count())
        return false;
    for (int i = 0; i < a->count(); ++i) {
        if (!sameItem(*a->itemAt(i), *b->itemAt(i)))
            return false;
    }
    return true;
}

bool sameMatrix(const MMatrix& a, const MMatrix& b)
{
    if (a.rows() != b.rows() || a.columns() != b.columns() || a.isDeterminant() != b.isDeterminant())
        return false;
    for (int r = 1; r <= a.rows(); ++r) {
        for (int c = 1; c <= a.columns(); ++c) {
            if (!sameTree(*a.cell(r, c), *b.cell(r, c)))
                return false;
        }
    }
    return true;
}

bool sameSides(const MBinaryRelation& a, const MBinaryRelation& b)
{
    return sameTree(a.left, b.left) && sameTree(a.right, b.right);
}

// Literal structure all the way down, into every part of an embedded object (the trees'
// own identity test compares those parts by value only).
bool sameTree(const MExpression& a, const MExpression& b)
{
    if (a.kind != b.kind || a.childCount() != b.childCount())
        return false;
    switch (a.kind) {
    case MExpression::Leaf:
        return a.term == b.term;
    case MExpression::Matrix:
        return a.matrix() && b.matrix() && sameMatrix(*a.matrix(), *b.matrix());
    case MExpression::Vector2D:
    case MExpression::Vector3D:
        return a.vectorObject() && b.vectorObject()
            && sameMatrix(a.vectorObject()->components(), b.vectorObject()->components());
    case MExpression::Summation:
        return a.summation() && b.summation() && sameSides(*a.summation()->indexEquation, *b.summation()->indexEquation)
            && sameTree(*a.summation()->upperBound, *b.summation()->upperBound)
            && sameTree(*a.summation()->summand, *b.summation()->summand);
    case MExpression::Integral:
        return a.integral() && b.integral() && sameTree(a.integral()->integrand.get(), b.integral()->integrand.get())
            && sameTree(a.integral()->variable.get(), b.integral()->variable.get())
            && sameList(a.integral()->lowerLimit.get(), b.integral()->lowerLimit.get())
            && sameList(a.integral()->upperLimit.get(), b.integral()->upperLimit.get());
    case MExpression::Evaluation:
        return a.evaluation() && b.evaluation() && a.evaluation()->kind() == b.evaluation()->kind()
            && sameTree(a.evaluation()->expression(), b.evaluation()->expression())
            && sameList(a.evaluation()->fromList(), b.evaluation()->fromList())
            && sameList(a.evaluation()->toList(), b.evaluation()->toList());
    case MExpression::VectorVar:
        return MExpression::isIdentical(a, b);
    default:
        break;
    }
    for (int i = 0; i < a.childCount(); ++i) {
        if (!sameTree(*a.childAt(i), *b.childAt(i)))
            return false;
    }
    return a.kind != MExpression::Illegal;
}

bool sameItem(const MMathObject& a, const MMathObject& b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case MMathObject::Expression:
        return sameTree(*a.expression(), *b.expression());
    case MMathObject::Equation:
        return sameSides(*a.equation(), *b.equation());
    case MMathObject::Approximation:
        return sameSides(*a.approximation(), *b.approximation());
    case MMathObject::Inequality:
        return a.inequality()->relation() == b.inequality()->relation() && sameSides(*a.inequality(), *b.inequality());
    case MMathObject::CompoundInequality: {
        const MCompoundInequality& p = *a.compoundInequality();
        const MCompoundInequality& q = *b.compoundInequality();
        return p.join() == q.join() && p.first().relation() == q.first().relation()
            && p.second().relation() == q.second().relation() && sameSides(p.first(), q.first())
            && sameSides(p.second(), q.second());
    }
    case MMathObject::OrderedPair:
        return sameTree(a.orderedPair()->x, b.orderedPair()->x) && sameTree(a.orderedPair()->y, b.orderedPair()->y);
    case MMathObject::OrderedNTuple: {
        const MOrderedNTuple& p = *a.orderedNTuple();
        const MOrderedNTuple& q = *b.orderedNTuple();
        if (p.count() != q.count())
            return false;
        for (int i = 0; i < p.count(); ++i) {
            if (!sameTree(*p.element(i), *q.element(i)))
                return false;
        }
        return true;
    }
    default:
        return a.toInputText() == b.toInputText();
    }
}

class TreeMaker
{
public:
    explicit TreeMaker(unsigned seed)
        : m_random(seed)
    {
    }

    // A tree of any node kind, leaves made from terms of every shape.
    std::unique_ptr<MExpression> tree(int depth)
    {
        if (depth <= 0 || pick(4) == 0)
            return leaf();
        static constexpr int kKinds[]
            = { MExpression::Sum, MExpression::Product, MExpression::Quotient, MExpression::Power, MExpression::Abs,
                  MExpression::Sin, MExpression::Root, MExpression::Log, MExpression::Floor, kNegation, kNegation,
                  kTrig, MExpression::Limit, MExpression::Compose, MExpression::Lagrange, MExpression::Leibniz,
                  MExpression::Factorial, MExpression::Perm, MExpression::Comb, MExpression::Norm };
        // Embedded objects hold whole trees of their own; one node in six is one.
        static constexpr int kEmbeddedKinds[] = { MExpression::Matrix, MExpression::Vector2D, MExpression::Vector3D,
            MExpression::VectorVar, MExpression::Summation, MExpression::Integral, MExpression::Evaluation };
        const int kind = pick(6) == 0 ? kEmbeddedKinds[pick(int(std::size(kEmbeddedKinds)))]
                                      : kKinds[pick(int(std::size(kKinds)))];
        switch (kind) {
        case kNegation:
            // A minus typed before a group: the reader's factor -1.
            return node(MExpression::Product, leafOf(MTerm(-1)), tree(depth - 1));
        case kTrig: {
            static constexpr int kTrigKinds[] = { MExpression::Cos, MExpression::Tan, MExpression::Sec,
                MExpression::Csc, MExpression::Cot, MExpression::Asin, MExpression::Acos, MExpression::Atan,
                MExpression::Asec, MExpression::Acsc, MExpression::Acot };
            return node(kTrigKinds[pick(int(std::size(kTrigKinds)))], tree(depth - 1));
        }
        case MExpression::Limit: {
            auto limit = node(kind, leafOf(MTerm('x', 1)), tree(depth - 1), tree(depth - 1));
            if (pick(2))
                limit->appendChild(leafOf(MTerm(pick(2) ? 1 : -1)).release());
            return limit;
        }
        case MExpression::Matrix:
        case MExpression::Vector2D:
        case MExpression::Vector3D:
        case MExpression::VectorVar:
        case MExpression::Summation:
        case MExpression::Integral:
        case MExpression::Evaluation:
            return embedded(kind, depth - 1);
        default:
            break;
        }
        int count = 1;
        // A derivative in Leibniz notation is typed with its variable: one without it is no
        // expression, and an item keeps it as typed.
        if (kind == MExpression::Leibniz)
            count = 3;
        else if (kind == MExpression::Sum || kind == MExpression::Product || kind == MExpression::Compose
            || kind == MExpression::Lagrange)
            count = 2 + pick(2);
        else if (kind == MExpression::Quotient || kind == MExpression::Power || kind == MExpression::Root
            || kind == MExpression::Log || kind == MExpression::Perm || kind == MExpression::Comb)
            count = 2;
        auto result = std::make_unique<MExpression>(kind, nullptr, nullptr);
        for (int i = 0; i < count; ++i)
            result->appendChild(tree(depth - 1).release());
        return result;
    }

    // A typed math item of any kind that reads back from its input text, its expressions
    // tidied as the item reader tidies them.
    MMathObject item(int depth)
    {
        switch (pick(8)) {
        case 0:
            return MMathObject(MEquation(tidied(depth), tidied(depth)));
        case 1:
            return MMathObject(MApproximation(tidied(depth), tidied(depth)));
        case 2: {
            static constexpr int kRelations[] = { MInequality::Less, MInequality::Greater, MInequality::LessOrEqual,
                MInequality::GreaterOrEqual, MInequality::NotEqual };
            return MMathObject(MInequality(tidied(depth), kRelations[pick(5)], tidied(depth)));
        }
        case 3: {
            MMathObject chain;
            chain.parse(compoundText(depth));
            return chain;
        }
        case 4:
            return MMathObject(MOrderedPair(tidied(depth), tidied(depth)));
        case 5: {
            MOrderedNTuple tuple;
            const int n = 3 + pick(2);
            tuple.resize(n);
            for (int i = 0; i < n; ++i)
                tuple.setElement(i, tidied(depth));
            return MMathObject(tuple);
        }
        default:
            return MMathObject(tidied(depth));
        }
    }

private:
    static constexpr int kNegation = -1;
    static constexpr int kTrig = -2;

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }

    static std::unique_ptr<MExpression> leafOf(const MTerm& term)
    {
        auto e = std::make_unique<MExpression>();
        e->kind = MExpression::Leaf;
        e->term = term;
        return e;
    }

    template <class... Children> static std::unique_ptr<MExpression> node(int kind, Children... children)
    {
        auto e = std::make_unique<MExpression>(kind, nullptr, nullptr);
        (e->appendChild(children.release()), ...);
        return e;
    }

    // A tree as the reader gives it back, the part of an embedded object or a typed item.
    MExpression settled(int depth)
    {
        std::unique_ptr<MExpression> e = withLeavesRead(*tree(depth));
        e->flattenSumsAndProducts();
        return *e;
    }

    MExpression tidied(int depth)
    {
        MExpression e = settled(depth);
        e.transform(kLightTidy, nullptr);
        return e;
    }

    // Compound inequalities are made the way a teacher makes them, from typed text.
    CString compoundText(int depth)
    {
        static constexpr const char* kSigns[] = { " < ", " <= ", " > ", " >= " };
        auto side = [&] {
            CString text;
            tidied(depth).toInputText(text);
            return text;
        };
        if (pick(2)) {
            // A chain runs one way.
            const int way = 2 * pick(2);
            return "[" + side() + kSigns[way + pick(2)] + side() + kSigns[way + pick(2)] + side() + "]";
        }
        return "[" + side() + kSigns[pick(4)] + side() + (pick(2) ? " and " : " or ") + side() + kSigns[pick(4)]
            + side() + "]";
    }

    std::unique_ptr<MExpression> embedded(int kind, int depth)
    {
        auto e = std::make_unique<MExpression>();
        switch (kind) {
        case MExpression::Matrix: {
            const int rows = 1 + pick(2), columns = 1 + pick(2);
            auto table = new MMatrix(rows, columns);
            for (int r = 1; r <= rows; ++r) {
                for (int c = 1; c <= columns; ++c)
                    *table->cell(r, c) = settled(depth);
            }
            table->setDeterminant(rows == columns && pick(3) == 0);
            e->setMatrix(table);
            break;
        }
        case MExpression::Vector2D:
            e->setVector(new MExpVector2D(settled(depth), settled(depth)));
            break;
        case MExpression::Vector3D:
            e->setVector(new MExpVector3D(settled(depth), settled(depth), settled(depth)));
            break;
        case MExpression::VectorVar: {
            static constexpr const char* kNames[] = { "v", "u", "AB", "PQR" };
            // As the reader makes it: a name keeps the placeholder symbol.
            auto v = new MVectorVar('X', nullptr);
            v->parse(kNames[pick(4)]);
            e->setVectorVar(v);
            break;
        }
        case MExpression::Summation: {
            auto sum = new MSummation();
            sum->indexEquation = std::make_unique<MEquation>(MExpression("n"), tidied(depth));
            sum->upperBound = std::make_unique<MExpression>(tidied(depth));
            sum->summand = std::make_unique<MExpression>(tidied(depth));
            e->setSummation(sum);
            break;
        }
        case MExpression::Integral: {
            std::unique_ptr<MIntegral> integral;
            switch (pick(4)) {
            case 0:
                integral = std::make_unique<MIntegral>(tidied(depth));
                break;
            case 1:
                integral = std::make_unique<MIntegral>(tidied(depth), tidied(depth), tidied(depth));
                break;
            default:
                integral = std::make_unique<MIntegral>(tidied(depth), MExpression("t"), tidied(depth), tidied(depth));
                // One limit alone has only the keyword form.
                if (pick(2))
                    integral->lowerLimit.reset();
                break;
            }
            e->setIntegral(integral.release());
            break;
        }
        default: {
            MEvaluation* bar = pick(2) ? new MEvaluation(tidied(depth), tidied(depth), tidied(depth))
                                       : new MEvaluation(tidied(depth), tidied(depth), MEvaluation::AtValue);
            // The value may be an equation that names the variable.
            if (pick(2)) {
                bar->fromList()->clear();
                bar->fromList()->append(MMathObject(MEquation(MExpression("x"), tidied(depth))));
            }
            e->setEvaluation(bar);
            break;
        }
        }
        return e;
    }

    MNumber coefficient()
    {
        static constexpr double kDecimals[] = { 0.5, 2.25, -0.75, 0.0000001, 0.00000123, 1234567.891, 3.14159265358,
            98765.4321, 0.1, 1e-9, 2.5e-12, -0.000045 };
        switch (pick(7)) {
        case 0:
        case 1:
            return MNumber(pick(41) - 20);
        case 2:
            return MNumber(kDecimals[pick(int(std::size(kDecimals)))]);
        case 3:
            return MNumber(1 + pick(9) * (pick(2) ? 1 : -1), 2 + pick(7), 0, 0);
        case 4:
            return MNumber(1 + pick(9) * (pick(2) ? 1 : -1), 2 + pick(7), 0, 1);
        case 5: {
            const int denominator = 2 + pick(7);
            const int numerator = (denominator + 1 + pick(4 * denominator)) * (pick(2) ? 1 : -1);
            return MNumber(numerator, denominator, 1, 0);
        }
        default:
            return MNumber(1 + pick(5), pick(2));
        }
    }

    std::unique_ptr<MExpression> leaf()
    {
        MTerm term(coefficient());
        const int shape = pick(7);
        if (shape == 1 || shape == 4)
            term *= MTerm('x', 1 + pick(3));
        if (shape == 2 || shape == 4)
            term *= MTerm(kPiCode, 1 + pick(2), 1);
        if (shape == 3)
            term *= MTerm("e");
        if (shape == 5)
            term *= MTerm("x2y");
        if (shape == 6)
            term *= MTerm("x_[n+1]");
        return leafOf(term);
    }

    std::mt19937 m_random;
};

// The term that a product or quotient of leaves stands for, computed here from the read tree;
// false for any other shape.
bool termOf(const MExpression& e, MTerm& out)
{
    if (e.kind == MExpression::Leaf) {
        out = e.term;
        return true;
    }
    if (e.kind == MExpression::Product) {
        out = MTerm(1);
        for (int i = 0; i < e.childCount(); ++i) {
            MTerm factor;
            if (!termOf(*e.childAt(i), factor))
                return false;
            out *= factor;
        }
        return true;
    }
    MTerm top;
    if (e.kind != MExpression::Quotient || e.childCount() != 2 || !termOf(*e.childAt(0), top))
        return false;
    const MExpression& bottom = *e.childAt(1);
    if (bottom.kind != MExpression::Leaf || bottom.term.countVariables(false, false) != 0)
        return false;
    MNumber c;
    top.coefficient().divide(bottom.term.coefficient(), c);
    top.setCoefficient(c);
    out = top;
    return true;
}

// The reader may group a leaf's factors as a product or quotient of leaves (x2*y, (3x / 4)).
// The tree read back must be the original with each leaf read from its own text, and each
// leaf's text must read back as the leaf's term.
bool leavesReadBack(const MExpression& e, std::string& why)
{
    if (e.kind != MExpression::Leaf) {
        for (int i = 0; i < e.childCount(); ++i) {
            if (!leavesReadBack(*e.childAt(i), why))
                return false;
        }
        return true;
    }
    const MExpression read(rawText(e).c_str());
    MTerm term;
    if (termOf(read, term) && term == e.term)
        return true;
    why = "leaf " + zvtest::shape(e) + " written " + rawText(e) + " reads back as " + zvtest::shape(read);
    return false;
}

} // namespace

TEST(InputTextRoundTrip, RandomTreesReadBack)
{
    TreeMaker maker(20261213);
    int failures = 0;
    for (int n = 0; n < 1500 && failures < 20; ++n) {
        const std::unique_ptr<MExpression> original = maker.tree(3);
        std::string why;
        if (!leavesReadBack(*original, why)) {
            ++failures;
            ADD_FAILURE() << why;
            continue;
        }
        const std::unique_ptr<MExpression> expected = withLeavesRead(*original);
        expected->flattenSumsAndProducts();
        for (const bool tidy : { false, true }) {
            CString text;
            if (tidy)
                original->toInputText(text);
            else
                original->writeInputText(text);
            const MExpression read(text.data());
            if (sameTree(read, *expected))
                continue;
            ++failures;
            ADD_FAILURE() << text.data() << "\n  tree " << zvtest::shape(*expected) << "\n  read "
                          << zvtest::shape(read);
        }
    }
}

// Every kind of math item a teacher types, written as input text and typed back as a bracket
// group of a math list.
TEST(InputTextRoundTrip, RandomItemsReadBack)
{
    TreeMaker maker(20260522);
    int failures = 0;
    for (int n = 0; n < 800 && failures < 20; ++n) {
        const MMathObject original = maker.item(2);
        ASSERT_NE(original.type(), MMathObject::FancyText) << "an item was made from text that does not read";
        const CString text = original.toInputText();
        MMathObject read;
        read.parse("[" + text + "]");
        if (sameItem(read, original))
            continue;
        ++failures;
        ADD_FAILURE() << text.data() << "\n  reads back as item " << read.type() << ": " << read.toInputText().data();
    }
}

// The samples that did not read back: pi squared, a small decimal, a leaf with a digit
// subscript under a quotient.
TEST(InputTextRoundTrip, SamplesReadBack)
{
    const struct
    {
        const char* text;
        double x;
    } cases[] = { { "(pi)^2", 1 }, { "0.0000001", 1 }, { "1/(x2y)", 1 }, { "3x^(1/2)", 2 }, { "(2/3)^x", 2 } };
    for (const auto& c : cases) {
        const MExpression original(c.text);
        CString text;
        original.toInputText(text);
        const MExpression read(text.data());
        EXPECT_TRUE(MExpression::isIdentical(read, original)) << c.text << " -> " << text.data() << " -> "
                                                               << zvtest::shape(read);
    }
}

// The reader drops spaces, so a mixed number written as "3 1/2" would come back as 31/2; the
// writer gives its improper fraction, which reads back to the same value, alone and as a
// coefficient, under a power and a quotient.
TEST(InputTextRoundTrip, MixedNumbersReadBackToTheirValue)
{
    const struct
    {
        int numerator, denominator;
        const char* letters;
        const char* shape;
    } cases[] = { { 7, 2, "", "%s" }, { -7, 2, "", "%s" }, { 19, 4, "x", "%s" }, { 7, 3, "", "(%s)^2" },
        { -11, 3, "", "1/(%s)" }, { 7, 2, "", "x - %s" } };
    for (const auto& c : cases) {
        MTerm term = *c.letters ? MTerm(c.letters) : MTerm(1);
        term.setCoefficient(MNumber(c.numerator, c.denominator, 1, 0));
        ASSERT_EQ(term.coefficient().kind, MNumber::Mixed);
        MExpression leaf(term);
        CString leafInput;
        leaf.toInputText(leafInput);
        CString whole;
        whole.Format(c.shape, leafInput.data());
        // The same expression built with the value typed as a plain fraction.
        CString plain;
        plain.Format("(%d/%d)%s", c.numerator, c.denominator, c.letters);
        CString expectedText;
        expectedText.Format(c.shape, plain.data());
        const MExpression read(whole.data());
        const MExpression expected(expectedText.data());
        SCOPED_TRACE(whole.data());
        for (const double x : { -1.5, 0.5, 2.0 }) {
            double got = 0, want = 0;
            ASSERT_TRUE(read.evaluate(got, 'x', x));
            ASSERT_TRUE(expected.evaluate(want, 'x', x));
            EXPECT_NEAR(got, want, 1e-9 * (1 + std::fabs(want)));
        }
    }
}

// Text written from a tree that was read reads back to a tree that writes the same text, in
// the raw and the tidied form: no digits are lost (a decimal keeps every digit its double
// needs) and wide numbers stay whole.
TEST(InputTextRoundTrip, WrittenTextIsAFixedPoint)
{
    const auto written = [](const MExpression& e, bool tidy) {
        CString text;
        if (tidy)
            e.toInputText(text);
        else
            e.writeInputText(text);
        return std::string(text.data() ? text.data() : "");
    };
    const auto expectFixed = [&](const std::string& start) {
        for (const bool tidy : { false, true }) {
            const std::string once = written(MExpression(start.c_str()), tidy);
            const std::string twice = written(MExpression(once.c_str()), tidy);
            EXPECT_EQ(twice, once) << start << (tidy ? " (tidied)" : "");
        }
    };
    for (const char* sample : { "x_[2^31-y]", "x_[1/0]", "2x_[1/0]y_[sqrt(-1)]", "x_[0^(-1)]*x_[0^(-1)]",
             "0.123456789012345", "-0.000000123456789012345x", "9223372036854775807", "2147483648/3", "x_[2^64]",
             "0.1+0.2", "1234567.891x", "18446744073709551616x", "1e-7", "2.9999999999999996" })
        expectFixed(sample);

    TreeMaker maker(20261214);
    for (int n = 0; n < 1000 && !HasFailure(); ++n)
        expectFixed(rawText(*maker.tree(3)));

    // Decimals of any digits and size beside subscripts past 32 bits and ones that no
    // transform can hold, in sums, products and quotients.
    std::mt19937_64 draw(20261216);
    static constexpr const char* kSubscripted[] = { "x_[1/0]", "y_[2^40-n]", "x_[2^31-y]", "z_[0^(-1)]", "a2",
        "x_[n+1]", "" };
    static constexpr const char* kJoins[] = { " + ", " - ", " * ", " / " };
    for (int n = 0; n < 600 && !HasFailure(); ++n) {
        std::string start;
        for (int k = 0; k < 3; ++k) {
            const MNumber number(std::ldexp(double(draw() >> 11), int(draw() % 100) - 90));
            if (k)
                start += kJoins[draw() % std::size(kJoins)];
            start += number.toPlainText().data();
            start += kSubscripted[draw() % std::size(kSubscripted)];
        }
        expectFixed(start);
    }

    // A decimal of any digits and size comes back as the very double it was written from, or,
    // where its double lies within 4 ulps of a decimal of at most 15 digits (the noise of
    // arithmetic on doubles), as that decimal.
    std::mt19937_64 random(20261215);
    for (int n = 0; n < 2000; ++n) {
        const double mantissa = double(random() >> 11);
        const double value = std::ldexp(mantissa, int(random() % 140) - 100) * (random() % 2 ? 1 : -1);
        const MNumber number(value);
        if (number.kind != MNumber::Decimal)
            continue;
        CString text;
        MExpression(number).writeInputText(text);
        const MExpression read(text.data());
        ASSERT_EQ(read.kind, MExpression::Leaf) << text.data();
        MNumber back = read.term.coefficient();
        if (back.kind != MNumber::Decimal && read.term.isRational(false)) {
            // A negative number reads as a product with -1 in some texts; compare values.
            back = MNumber(back.toDouble());
        }
        const double got = back.toDouble();
        if (got != value) {
            // Significant digits: from the first non-zero one to the last.
            int digits = 0, significant = 0;
            for (const char* c = text.data(); *c; ++c) {
                if (*c < '0' || *c > '9' || (digits == 0 && *c == '0'))
                    continue;
                ++digits;
                if (*c != '0')
                    significant = digits;
            }
            EXPECT_LE(significant, 15) << text.data();
            EXPECT_LT(std::fabs(got - value), std::fabs(got + value) * DBL_EPSILON * 4) << text.data();
        }
    }
}

} // namespace input_text_round_trip_test
