#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MSolutionSet.h"
#include "math/tree/MValueInterval.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace mequation_solve_test {

namespace {

std::string inputText(const MExpression& e)
{
    CString t;
    e.toInputText(t);
    return t.data();
}

std::string listed(const MSolutionSet& set)
{
    MSolutionSet walk(set);
    std::string out;
    for (int i = 0; i < walk.count(); ++i) {
        MExpression e;
        walk.solutionAt(i, e);
        out += (i ? "," : "") + inputText(e);
        if (walk.multiplicityAt(i) > 1)
            out += "*" + std::to_string(walk.multiplicityAt(i));
    }
    return out;
}

// The values of the listed solutions (6 significant digits), with multiplicities above 1.
// Values rather than trees: roots and logarithms of constants may stay unevaluated.
std::string numeric(const MSolutionSet& set)
{
    MSolutionSet walk(set);
    std::string out;
    for (int i = 0; i < walk.count(); ++i) {
        MExpression e;
        walk.solutionAt(i, e);
        double v = 0;
        if (!e.evaluate(v, 0, 0))
            return "unevaluable " + inputText(e);
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", v);
        out += (i ? "," : "") + std::string(text);
        if (walk.multiplicityAt(i) > 1)
            out += "*" + std::to_string(walk.multiplicityAt(i));
    }
    return out;
}

// Values and multiplicities of a set of numeric solutions.
std::map<long, int> valuesOf(const MSolutionSet& set)
{
    MSolutionSet walk(set);
    std::map<long, int> values;
    for (int i = 0; i < walk.count(); ++i) {
        MExpression e;
        walk.solutionAt(i, e);
        double v = 0;
        EXPECT_TRUE(e.evaluate(v, 0, 0)) << inputText(e);
        values[std::lround(v)] += std::max(1, walk.multiplicityAt(i));
    }
    return values;
}

bool satisfies(const MEquation& equation, const MExpression& solution)
{
    MExpression l(equation.left), r(equation.right);
    l.substitute('x', solution);
    r.substitute('x', solution);
    double lv = 0, rv = 0;
    return l.evaluate(lv, 0, 0) && r.evaluate(rv, 0, 0) && std::abs(lv - rv) < 1e-9;
}

MSolutionSet countingSet()
{
    MSolutionSet s;
    s.setCountMultiplicity(1);
    return s;
}

} // namespace

TEST(SolveOneFactor, PolynomialSolvers)
{
    struct Case
    {
        const char* factor;
        int (MExpression::*solver)(MSolutionSet&) const;
        int result;
        const char* values;
    } cases[] = {
        { "2x + 6", &MExpression::solveLinear, 1, "-3" },
        { "-2x + 6", &MExpression::solveLinear, 2, "3" },
        { "x^2 + 1", &MExpression::solveLinear, 0, "" },
        { "x^2 - 5x + 6", &MExpression::solveQuadratic, 1, "3,2" },
        { "2x + 1", &MExpression::solveQuadratic, 0, "" },
        { "x^3 - 8", &MExpression::solveTwoTermPolynomial, 1, "2" },
        { "x^4 - 16", &MExpression::solveTwoTermPolynomial, 1, "2,-2" },
        { "x^3 + x", &MExpression::solveTwoTermPolynomial, 0, "" },
        { "abs(x - 1) - 3", &MExpression::solveAbsoluteValue, 1, "4,-2" },
        { "x - 3", &MExpression::solveAbsoluteValue, 0, "" },
    };
    for (const Case& c : cases) {
        MExpression factor(c.factor);
        factor.transform(600, nullptr);
        MSolutionSet set;
        EXPECT_EQ((factor.*c.solver)(set), c.result) << c.factor;
        EXPECT_EQ(numeric(set), c.values) << c.factor;
    }
}

TEST(SolveOneFactor, LogarithmCoefficientsMoveIntoTheArgument)
{
    struct Case
    {
        const char* input;
        bool changed;
        const char* expected;
    } cases[] = {
        { "2log(3, x)", true, "log(3, x^2)" },
        { "2log(10, x) - 4", true, "log(10, x^2) - 4" },
        { "log(2, x) + log(2, y)", true, "log(2, x y)" },
        { "log(2, x) + log(3, y)", false, "log(2, x) + log(3, y)" },
        { "log(2, x) + 1", false, "log(2, x) + 1" },
        { "2x + 1", false, "2x + 1" },
    };
    for (const Case& c : cases) {
        MExpression e(c.input);
        e.transform(600, nullptr);
        EXPECT_EQ(e.logarithmCoefficientToPower(), c.changed) << c.input;
        if (c.changed) {
            EXPECT_EQ(e.normalFormState, MExpression::NotNormalized) << c.input;
        }
        e.simplify(nullptr);
        MExpression expected(c.expected);
        expected.transform(600, nullptr);
        EXPECT_TRUE(MExpression::isEqual(e, expected)) << c.input << " gave " << inputText(e);
    }

    // The solver works on the moved form, so both signs of the argument come out unchecked;
    // two logarithms of one base join into one that can be isolated.
    struct Solved
    {
        const char* factor;
        int result;
        const char* values;
    } solved[] = {
        { "2log(10, x) - 4", 1, "100,-100" },
        { "log(2, x) + log(2, x - 2) - 3", 1, "4,-2" },
        { "x - 3", 0, "" },
    };
    for (const Solved& c : solved) {
        MSolutionSet set;
        EXPECT_EQ(MExpression(c.factor).solveLogarithmic(set), c.result) << c.factor;
        EXPECT_EQ(numeric(set), c.values) << c.factor;
    }
}

TEST(SolveOneFactor, TrigonometricFactorsPickAFreeParameter)
{
    // The angle variable is n itself, so the families take the next letter, m.
    MSolutionSet set;
    ASSERT_EQ(MExpression("sin(n) - 1/2").solveTrigonometric(set, true), 1);
    EXPECT_EQ(listed(set), "30 + 360m,150 + 360m");

    MExpression f("sin(x) - 1/2");
    MSolutionSet plain;
    ASSERT_EQ(f.solveTrigonometric(plain, true), 1);
    EXPECT_EQ(listed(plain), "30 + 360n,150 + 360n");

    // A squared function takes both signs; a negative square has no solution.
    MSolutionSet squared;
    MExpression sq("sin(x)^2 - 1/4");
    ASSERT_EQ(sq.solveTrigonometric(squared, true), 1);
    EXPECT_EQ(squared.count(), 4);
    MSolutionSet none;
    ASSERT_EQ(MExpression("sin(x)^2 + 1").solveTrigonometric(none, true), 1);
    EXPECT_EQ(none.count(), 0);
    EXPECT_EQ(MExpression("sin(x)^4 - 1").solveTrigonometric(none, true), 0);
    // Outside the function's range there is no angle.
    EXPECT_EQ(MExpression("sin(x) - 2").solveTrigonometric(none, true), 0);
}

TEST(MEquation, SolveTable)
{
    struct Case
    {
        const char* equation;
        int result;
        int state;
        const char* values;
    } cases[] = {
        { "x^3 = 0", 1, MSolutionSet::List, "0*3" },
        { "x + 1 = x + 1", 1, MSolutionSet::AllReals, "" },
        // An identity is all real numbers however it is written, the variable read away or not.
        { "0x = 0", 1, MSolutionSet::AllReals, "" },
        { "0 = 0", 1, MSolutionSet::AllReals, "" },
        { "0*x = 0", 1, MSolutionSet::AllReals, "" },
        { "x - x = 0", 1, MSolutionSet::AllReals, "" },
        { "3x + 4 = 3x + 4", 1, MSolutionSet::AllReals, "" },
        { "0x = 1", 1, MSolutionSet::List, "" },
        { "1/x = 0", 1, MSolutionSet::List, "" },
        { "2x + 6 = 0", 1, MSolutionSet::List, "-3" },
        { "x^2 = 5x - 6", 1, MSolutionSet::List, "3,2" },
        { "(x - 2)^2 = 0", 1, MSolutionSet::List, "2*2" },
        { "x(x - 1)(x + 4) = 0", 1, MSolutionSet::List, "0,1,-4" },
        { "abs(x - 1) = 2x", 1, MSolutionSet::List, "0.333333" },
        { "abs(x) = -1", 1, MSolutionSet::List, "" },
        { "sqrt(x) = x - 2", 1, MSolutionSet::List, "4" },
        { "2^x = 8", 1, MSolutionSet::List, "3" },
        { "x^5 + x^2 + 1 = 0", 0, MSolutionSet::List, "" },
        // Values where a side is undefined are no solutions.
        { "x^2/x = 0", 1, MSolutionSet::List, "" },
        { "(x^2 - 4)/(x - 2) = 0", 1, MSolutionSet::List, "-2" },
        { "(x^2 - 4)/(x - 2) = 4", 1, MSolutionSet::List, "" },
        { "x/x = 1", 1, MSolutionSet::ExceptList, "0" },
        { "1/(x - 1) = 1/(x^2 - 1)", 1, MSolutionSet::List, "0" },
        // Logarithms: the candidate outside the domain is dropped by the check.
        { "2log(10, x) = 4", 1, MSolutionSet::List, "100" },
        { "log(2, x) + log(2, x - 2) = 3", 1, MSolutionSet::List, "4" },
    };
    for (const Case& c : cases) {
        MSolutionSet out = countingSet();
        EXPECT_EQ(MEquation(c.equation).solve(out, nullptr, 1), c.result) << c.equation;
        if (c.result) {
            EXPECT_EQ(out.state(), c.state) << c.equation;
            EXPECT_EQ(numeric(out), c.values) << c.equation;
        }
    }

    // A cubic without a two-term form is solved through its factored form.
    MSolutionSet cubic = countingSet();
    ASSERT_EQ(MEquation("x^3 - 4x^2 + x + 6 = 0").solve(cubic, nullptr, 1), 1);
    EXPECT_EQ(valuesOf(cubic), (std::map<long, int> { { -1, 1 }, { 2, 1 }, { 3, 1 } }));
    MSolutionSet repeated = countingSet();
    ASSERT_EQ(MEquation("x^3 - 3x^2 + 3x - 1 = 0").solve(repeated, nullptr, 1), 1);
    EXPECT_EQ(valuesOf(repeated), (std::map<long, int> { { 1, 3 } }));

    // Without the exclusion the cancelled values stand.
    MSolutionSet kept0 = countingSet();
    ASSERT_EQ(MEquation("x^2/x = 0").solve(kept0, nullptr, 0), 1);
    EXPECT_EQ(numeric(kept0), "0");
    ASSERT_EQ(MEquation("x/x = 1").solve(kept0, nullptr, 0), 1);
    EXPECT_EQ(kept0.state(), MSolutionSet::AllReals);

    // Two variables, or a factor no solver takes: nothing is solved and the out set keeps
    // what it held, so that a refusal never reads as "no solutions".
    for (const char* refused : { "x + y = 3", "x^5 + x^2 + 1 = 0", "x(x^5 + x^2 + 1) = 0" }) {
        MSolutionSet kept;
        kept.add(MExpression(7), 1);
        EXPECT_EQ(MEquation(refused).solve(kept, nullptr, 1), 0) << refused;
        EXPECT_EQ(listed(kept), "7") << refused;
        MSolutionSet fresh;
        fresh.setState(MSolutionSet::ExceptList);
        EXPECT_EQ(MEquation(refused).solve(fresh, nullptr, 1), 0) << refused;
        EXPECT_EQ(fresh.state(), MSolutionSet::ExceptList) << refused;
    }
}

TEST(MEquation, TrigSolutionsRestrictedToARange)
{
    MSolutionSet out;
    const MValueInterval turn(0, 1, 360, 0);
    ASSERT_EQ(MEquation("2sin(x) = 1").solve(out, &turn, 1), 1);
    EXPECT_EQ(listed(out), "30,150");
    const MValueInterval twoTurns(0, 1, 720, 1);
    ASSERT_EQ(MEquation("cos(x) = 1").solve(out, &twoTurns, 1), 1);
    EXPECT_EQ(listed(out), "0,360,720");
}

TEST(MEquation, RangeKeepsOnlyValuesInside)
{
    const MValueInterval openAtZero(0, 0, 10, 1);
    const MValueInterval closedAtZero(0, 1, 10, 1);
    struct Case
    {
        const char* equation;
        const MValueInterval* range;
        const char* values;
    } cases[] = {
        { "x^2 = 4", &openAtZero, "2" },
        { "(x - 10)(x + 3) = 0", &openAtZero, "10" },
        { "x^3 = 0", &openAtZero, "" },
        { "x^3 = 0", &closedAtZero, "0*3" },
        { "x^2 + 1 = 0", &closedAtZero, "" },
        { "abs(x - 1) = 3", &closedAtZero, "4" },
        { "x^2 = 4", nullptr, "2,-2" },
    };
    for (const Case& c : cases) {
        MSolutionSet out = countingSet();
        ASSERT_EQ(MEquation(c.equation).solve(out, c.range, 1), 1) << c.equation;
        EXPECT_EQ(numeric(out), c.values) << c.equation;
    }

    // Excluded values and discontinuities asked for on a range stay inside it.
    MSolutionSet excluded;
    MExpression("1/(x^2-4)").excludedValues(excluded, &openAtZero);
    EXPECT_EQ(numeric(excluded), "2");
    const MExpression rational("(x+2)/((x+2)(x-2)(x-20))");
    MSolutionSet holes, asymptotes;
    ASSERT_TRUE(MExpression::findDiscontinuities(rational, holes, asymptotes, &openAtZero));
    EXPECT_EQ(numeric(holes), "");
    EXPECT_EQ(numeric(asymptotes), "2");
    ASSERT_TRUE(MExpression::findDiscontinuities(rational, holes, asymptotes, nullptr));
    EXPECT_EQ(numeric(holes), "-2");
    EXPECT_EQ(valuesOf(asymptotes), (std::map<long, int> { { 2, 1 }, { 20, 1 } }));
}

TEST(MEquation, ExtraneousCandidates)
{
    MSolutionSet candidates;
    for (int v : { 4, 1, 9 })
        candidates.add(MExpression(v), 1);
    MSolutionSet rejected;
    ASSERT_EQ(MEquation("sqrt(x) = x - 2").extraneousSolutions(candidates, rejected), 1);
    EXPECT_EQ(listed(rejected), "1,9");
    candidates.setState(MSolutionSet::ExceptList);
    EXPECT_EQ(MEquation("sqrt(x) = x - 2").extraneousSolutions(candidates, rejected), 0);
    EXPECT_EQ(MEquation("x = y").extraneousSolutions(MSolutionSet(), rejected), 0);
}

TEST(MEquation, IsolateVariable)
{
    MEquation out;
    ASSERT_EQ(MEquation("2y = 3x + 1").isolateVariable('y', out, 600), 1);
    MExpression expected("(3x + 1)/2");
    expected.transform(600, nullptr);
    EXPECT_EQ(inputText(out.left), "y");
    EXPECT_TRUE(MExpression::isEqual(out.right, expected)) << inputText(out.right);

    ASSERT_EQ(MEquation("y/2 = x/3").isolateVariable('y', out, 600), 1);
    expected = MExpression("2x/3");
    expected.transform(600, nullptr);
    EXPECT_TRUE(MExpression::isEqual(out.right, expected)) << inputText(out.right);

    ASSERT_EQ(MEquation("3y^2 = x").isolateVariable('y', out, 600), 1);
    EXPECT_TRUE(MExpression::isEqual(out.left, MExpression(MTerm('y', 2))));
    expected = MExpression("x/3");
    expected.transform(600, nullptr);
    EXPECT_TRUE(MExpression::isEqual(out.right, expected)) << inputText(out.right);

    const MEquation before = out;
    EXPECT_EQ(MEquation("y^2 + y = x").isolateVariable('y', out, 600), 0);
    EXPECT_EQ(MEquation("x = 3").isolateVariable('y', out, 600), 0);
    EXPECT_TRUE(out == before);
}

TEST(MInequality, SolveLinear)
{
    struct Case
    {
        const char* text;
        bool ok;
        const char* solved;
    } cases[] = {
        { "2x + 1 <= 5", true, "x <= 2" },
        { "-2x + 6 > 0", true, "x < 3" },
        { "6 >= 3x", true, "x <= 2" },
        { "x <> 4", true, "x <> 4" },
        { "x^2 < 4", false, "" },
        { "x + y < 1", false, "" },
        { "1/x < 2", false, "" },
    };
    for (const Case& c : cases) {
        MInequality out(MExpression(9), 40, MExpression(9));
        EXPECT_EQ(MInequality(c.text).solveLinear(out), c.ok) << c.text;
        EXPECT_EQ(std::string(out.toInputText().data()), c.ok ? c.solved : "9 < 9") << c.text;
    }
}

// Equations and inequalities built from random integer roots: the solver must give back
// exactly those roots with their multiplicities, and each reported value must satisfy
// the relation.
TEST(MEquation, RandomRootsComeBack)
{
    zvSrand(20261213);
    for (int round = 0; round < 60; ++round) {
        const int a = randomInt(-6, 6, true);
        const int r1 = randomInt(-9, 9);
        const int r2 = randomChance(25) ? r1 : randomInt(-9, 9);
        const int b = randomInt(1, 9);

        struct Built
        {
            std::string text;
            std::map<long, int> roots;
        };
        std::vector<Built> built;
        // a(x - r1) = 0, written expanded with the constant on the right.
        built.push_back({ std::to_string(a) + "x = " + std::to_string(a * r1), { { r1, 1 } } });
        // a(x - r1)(x - r2) = 0, expanded.
        std::map<long, int> quadraticRoots { { r1, 1 } };
        quadraticRoots[r2] += 1;
        built.push_back({ std::to_string(a) + "x^2 + " + std::to_string(-a * (r1 + r2)) + "x + "
                + std::to_string(a * r1 * r2) + " = 0",
            quadraticRoots });
        // |x - r1| = b has r1 - b and r1 + b; |x - r1| = -b has none.
        built.push_back(
            { "abs(x - " + std::to_string(r1) + ") = " + std::to_string(b), { { r1 - b, 1 }, { r1 + b, 1 } } });
        built.push_back({ "abs(x - " + std::to_string(r1) + ") + " + std::to_string(b) + " = 0", {} });
        // (x - r1)(x - r2)/(x - r2) = 0 is undefined at r2, so r2 is never a solution.
        std::map<long, int> outsideR2;
        if (r1 != r2)
            outsideR2[r1] = 1;
        const std::string factorR1 = "(x - " + std::to_string(r1) + ")";
        const std::string factorR2 = "(x - " + std::to_string(r2) + ")";
        built.push_back({ factorR1 + factorR2 + "/" + factorR2 + " = 0", outsideR2 });

        for (const Built& c : built) {
            const MEquation equation(c.text.c_str());
            MSolutionSet out = countingSet();
            ASSERT_EQ(equation.solve(out, nullptr, 1), 1) << c.text;
            ASSERT_EQ(out.state(), MSolutionSet::List) << c.text;
            EXPECT_EQ(valuesOf(out), c.roots) << c.text;
            for (int i = 0; i < out.count(); ++i) {
                MExpression s;
                out.solutionAt(i, s);
                EXPECT_TRUE(satisfies(equation, s)) << c.text << " at " << inputText(s);
            }
        }

        // a(x - r1) relation 0, with the relation drawn at random.
        const int relations[] = { 40, 50, 60, 70 };
        const int relation = relations[randomInt(0, 3)];
        const MInequality inequality(
            MExpression(("(" + std::to_string(a) + ")(x - " + std::to_string(r1) + ")").c_str()), relation,
            MExpression(0));
        MInequality solved;
        ASSERT_TRUE(inequality.solveLinear(solved)) << round;
        double boundary = 0;
        ASSERT_TRUE(solved.right.evaluate(boundary, 0, 0));
        EXPECT_EQ(std::lround(boundary), r1);
        const MExpression x("x");
        for (int probe : { r1 - 1, r1, r1 + 1 }) {
            EXPECT_EQ(solved.holdsAt(MExpression(probe), x), inequality.holdsAt(MExpression(probe), x))
                << inputText(inequality.left) << " " << relation << " at " << probe;
        }
    }
}

namespace {

struct SolvedValues
{
    int result = 0;
    int state = MSolutionSet::List;
    std::vector<double> values;
    std::vector<int> multiplicities;
    bool allEvaluate = true;
};

// With realOnly, values that are no real number (the complex roots of a quadratic factor)
// are left out.
SolvedValues solveForValues(const std::string& text, bool realOnly = false)
{
    SolvedValues out;
    MSolutionSet set = countingSet();
    out.result = MEquation(text.c_str()).solve(set, nullptr, 1);
    out.state = set.state();
    for (int i = 0; i < set.count(); ++i) {
        MExpression s;
        set.solutionAt(i, s);
        double v = 0;
        const bool evaluated = s.evaluate(v, 0, 0);
        if (realOnly && !evaluated)
            continue;
        out.allEvaluate = evaluated && out.allEvaluate;
        out.values.push_back(v);
        out.multiplicities.push_back(set.multiplicityAt(i));
    }
    return out;
}

bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

// Every listed value put back into the equation, evaluated apart from the solver.
void expectEachSolves(const std::string& text, const SolvedValues& solved)
{
    MSolutionSet set = countingSet();
    const MEquation equation(text.c_str());
    ASSERT_EQ(equation.solve(set, nullptr, 1), 1) << text;
    for (int i = 0; i < set.count(); ++i) {
        MExpression s;
        set.solutionAt(i, s);
        MExpression l(equation.left), r(equation.right);
        l.substitute('x', s);
        r.substitute('x', s);
        double lv = 0, rv = 0;
        double sv = 0;
        if (!s.evaluate(sv, 0, 0))
            continue;
        ASSERT_TRUE(l.evaluate(lv, 0, 0) && r.evaluate(rv, 0, 0)) << text << " at " << inputText(s);
        EXPECT_TRUE(nearlyEqual(lv, rv)) << text << " at " << inputText(s) << ": " << lv << " vs " << rv;
    }
}

// The expected real solutions, each once, in any order.
void expectValues(const std::string& text, const SolvedValues& solved, std::vector<double> expected)
{
    ASSERT_EQ(solved.result, 1) << text;
    ASSERT_EQ(solved.state, MSolutionSet::List) << text;
    EXPECT_TRUE(solved.allEvaluate) << text;
    ASSERT_EQ(solved.values.size(), expected.size()) << text;
    std::vector<double> got = solved.values;
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_TRUE(nearlyEqual(got[i], expected[i])) << text << ": " << got[i] << " vs " << expected[i];
    for (int m : solved.multiplicities)
        EXPECT_EQ(m, 1) << text;
}

} // namespace

// Logarithms with a negative value, powers of e, even powers equal to a negative number and
// the two cases of an absolute value.
TEST(MEquation, LogarithmsPowersAndAbsoluteValues)
{
    const double e = std::exp(1.0);
    struct Case
    {
        const char* equation;
        std::vector<double> values;
    } cases[] = {
        { "log(2, x) = -3", { 0.125 } },
        { "ln(x) = -1", { 1 / e } },
        { "ln(x) = 2", { e * e } },
        { "log(10, x) = -2", { 0.01 } },
        { "e^x = 1", { 0 } },
        { "e^x = e", { 1 } },
        { "e^(2x) = e^6", { 3 } },
        { "2^x = 1/8", { -3 } },
        { "x^4 = -16", {} },
        { "abs(x) = 0", { 0 } },
        { "abs(x - 3) = 0", { 3 } },
        { "abs(2x + 1) = 5", { 2, -3 } },
    };
    for (const Case& c : cases) {
        const SolvedValues solved = solveForValues(c.equation);
        expectValues(c.equation, solved, c.values);
    }

    // A case of an absolute value that holds for every x holds only where the content has
    // that case's sign: a ray, which a solution set cannot hold, so the equation is not
    // solved rather than answered with all real numbers.
    for (const char* ray : { "abs(x) = x", "abs(x) = -x", "abs(x + 2) = x + 2", "abs(x - 1) + x = 1",
             "abs(x) + abs(x - 1) = 1" }) {
        const SolvedValues solved = solveForValues(ray);
        EXPECT_EQ(solved.result, 0) << ray;
    }
    // Content of one sign everywhere: the case holds on the whole line, or nowhere.
    struct Whole
    {
        const char* equation;
        int result;
        int state;
    } whole[] = {
        { "abs(x^2 + 1) = x^2 + 1", 1, MSolutionSet::AllReals },
    };
    for (const Whole& c : whole) {
        const SolvedValues solved = solveForValues(c.equation);
        EXPECT_EQ(solved.result, c.result) << c.equation;
        EXPECT_EQ(solved.state, c.state) << c.equation;
        EXPECT_TRUE(solved.values.empty()) << c.equation;
    }
}

// Random equations of the logarithm, exponential, two-term power and absolute-value
// families: every listed value must satisfy the equation when put back, and the known
// solutions must all be found.
TEST(MEquation, RandomFamiliesSolveBack)
{
    zvSrand(20261214);
    const double e = std::exp(1.0);
    const int bases[] = { 2, 3, 5, 10 };
    for (int round = 0; round < 600; ++round) {
        struct Built
        {
            std::string text;
            std::vector<double> values;
        };
        std::vector<Built> built;

        // log(b, x) = k and ln(x) = k: x = b^k.
        const int b = bases[randomInt(0, 3)];
        const int k = randomInt(-4, 4);
        built.push_back({ "log(" + std::to_string(b) + ", x) = " + std::to_string(k), { std::pow(b, k) } });
        const int j = randomInt(-3, 3);
        built.push_back({ "ln(x) = " + std::to_string(j), { std::pow(e, j) } });

        // b^(x + s) = b^k and e^(a x) = e^k.
        const int s = randomInt(-5, 5);
        const int kb = randomInt(-3, 3);
        built.push_back({ std::to_string(b) + "^(x + " + std::to_string(s) + ") = " + std::to_string(b) + "^("
                + std::to_string(kb) + ")",
            { double(kb - s) } });
        const int a = randomInt(1, 4);
        const int ke = randomInt(-3, 3) * a;
        built.push_back({ "e^(" + std::to_string(a) + "x) = e^(" + std::to_string(ke) + ")", { double(ke / a) } });

        // x^n = c: the real n-th roots only. Square-free c keeps x^n - c from factoring into
        // pieces of degree 3 and more, which the solver does not take on.
        const int n = randomInt(2, 7);
        const int squareFree[] = { 2, 3, 5, 6, 7, 10, 11, 13, 14, 15, 17, 19, 21, 22, 23, 26, 29, 30 };
        const int c = squareFree[randomInt(0, 17)] * (randomChance(50) ? -1 : 1);
        std::vector<double> powerRoots;
        if (n % 2 == 1)
            powerRoots.push_back(c < 0 ? -std::pow(-c, 1.0 / n) : std::pow(c, 1.0 / n));
        else if (c > 0)
            powerRoots = { std::pow(c, 1.0 / n), -std::pow(c, 1.0 / n) };
        built.push_back({ "x^" + std::to_string(n) + " = " + std::to_string(c), powerRoots });

        // |x - r| = v: two values, one (multiplicity 1) or none.
        const int r = randomInt(-9, 9);
        const int v = randomInt(-3, 9);
        std::vector<double> absRoots;
        if (v > 0)
            absRoots = { double(r - v), double(r + v) };
        else if (v == 0)
            absRoots = { double(r) };
        built.push_back({ "abs(x - " + std::to_string(r) + ") = " + std::to_string(v), absRoots });
        // m|x - r| = x - t (m above 1): each case gives a value that counts only on its
        // own side of r.
        const int m = randomInt(2, 4);
        const int t = randomInt(-9, 9);
        std::vector<double> lineRoots;
        const double up = double(m * r - t) / (m - 1);
        const double down = double(m * r + t) / (m + 1);
        if (up >= r)
            lineRoots.push_back(up);
        if (down < r)
            lineRoots.push_back(down);
        built.push_back(
            { std::to_string(m) + "abs(x - " + std::to_string(r) + ") = x - " + std::to_string(t), lineRoots });

        for (const Built& c : built) {
            const SolvedValues solved = solveForValues(c.text, true);
            expectValues(c.text, solved, c.values);
            expectEachSolves(c.text, solved);
        }
        // The ray case: |x - r| = x - r holds exactly for x >= r, never for all reals.
        const std::string ray = "abs(x - " + std::to_string(r) + ") = x - " + std::to_string(r);
        const SolvedValues raySolved = solveForValues(ray);
        EXPECT_FALSE(raySolved.result == 1 && raySolved.state == MSolutionSet::AllReals) << ray;
    }
}

} // namespace mequation_solve_test
