// Thousands of random and mutated typed lines through the graph command language (fixed
// seed). Whatever is typed, each line ends quickly, without a memory fault or undefined
// behaviour; every message is one the language documents; a line that a shape command claims
// draws or explains; and what a line returns is on the plane.

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "graphs/MGeometryGraph.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// Lines in the command language that serve as raw material: some are used with only their digits
// changed, others are cut up, joined or nested. They cover shape commands, systems, piecewise
// functions, shading, equations, inequalities and a bare point.
const char* const kSeedLines[] = {
    "line(0, 0, 3, 4)",
    "rect(0, 0, 2, 1)",
    "triangle(0, 0, 4, 0, 0, 3)",
    "circle(2, 1, 3)",
    "ellipse(0, 0, 3, 2)",
    "arc(0, 0, 3, 0, 90)",
    "system(y < 2x, y > -x)",
    "function(x^2, x > 0)",
    "piecewise [x] if [x < 0], [x^2] if [x >= 0]",
    "shadebetween(e^-xx, 0, -3, 0)",
    "shadebetween(x = y^2, x = 4)",
    "y = x^2 - 1",
    "y < 2x + 1",
    "x >= 3",
    "x = 3",
    "2x + 3y = 6",
    "(2, 3)",
    "1 < y < 3",
    "y = 1/(x - 2)",
    "y = tan(x)",
    "y = sqrt(x)",
};

// Messages with a fixed wording, compared whole, line breaks included. A message that is reworded
// or added in the command language needs its entry here as well, or the random lines that trigger
// it will fail.
const char* const kExactMessages[] = {
    "line(x1, y1, x2, y2)\nExactly four values required.",
    "rect(xCorner1, yCorner1, xCorner2, yCorner2)\nExactly four values required.",
    "triangle(x1, y1, x2, y2, x3, y3)\nExactly six values required.",
    "circle(xCenter, yCenter, radius)\nExactly three values required.",
    "ellipse(xCenter, yCenter, xRadius, yRadius)\nExactly four values required.",
    "arc(xCenter, yCenter, radius, startAngle, endAngle)\nExactly five values required.",
    "First point is not on graph",
    "Second point is not on graph",
    "Third point is not on graph",
    "Center is not on graph",
    "Radius must be positive",
    "Radii must be positive",
    "Circle goes off graph",
    "Ellipse goes off graph",
    "Arc goes off graph",
    "Internal error",
    "system(inequality1, inequality2, ...)",
    "system(inequality1, inequality2, ...)\nTwo or more inequalities required.",
    "Unable to draw that system.\nBoundaries must be functions of x or vertical lines like x < 4.",
    "function(expression, domain)",
    "piecewise [func1] if [cond1], [func2] if [cond2], ...",
    "ShadeBetween(func1, func2, [start, stop])",
    "ShadeBetween(func1, func2, [start, stop])\nExactly two expressions/equations required.  Start and stop are "
    "optional.",
    "First parameter must be an expression or equation",
    "Second parameter must be an expression or equation",
    "Too many variables",
    "Isolate x or y on one side",
    "Too many variables in first parameter",
    "Too many variables in second parameter",
    "Both parts must be a function of x, or both a function of y",
    "Unable to shade that system",
};

bool isDocumentedMessage(const std::string& m)
{
    for (const char* exact : kExactMessages)
        if (m == exact)
            return true;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test. It is used for messages that go on to quote part of the typed line and so cannot be
    // listed whole.
    auto startsWith = [&](const char* p) { return m.rfind(p, 0) == 0; };
    if (startsWith("Could not approximate ") || startsWith("Invalid expression '") || startsWith("Can not read '"))
        return true;
    return m.size() >= 18 && m.front() == '\'' && m.rfind("' contains an error") == m.size() - 19;
}

// Only the start of the trimmed line is compared, so "arcsin(0)" and "lines(1)" count as claimed
// too and must draw or explain. Commands such as system or function are not in the list, so a
// silent outcome is accepted for them.
bool claimedByShapeCommand(const CString& line)
{
    CString text(line);
    text.Trim(' ');
    for (const char* prefix : { "line", "rect", "triangle", "circle", "ellipse", "arc" })
        if (hasPrefix(text, CString(prefix), false))
            return true;
    return false;
}

// Produces the test lines from one random generator. Every choice draws from it, so the same seed
// gives the same run of lines in the same build, and adding or removing a single draw changes all
// the lines after it.
class LineMaker
{
public:
    explicit LineMaker(unsigned seed)
        : m_random(seed)
    {
    }

    std::string next()
    {
        // One line in seven is pure noise, one is a command with made-up arguments, one is a seed
        // line with new digits, and the other four are mutated seed lines, which get deeper into
        // the parser than noise does.
        switch (pick(7)) {
        case 0:
            return randomText(pick(40));
        case 1:
            return commandName() + "(" + argumentList() + ")";
        case 2:
            return redigit(kSeedLines[pick(int(std::size(kSeedLines)))]);
        default:
            return mutate(kSeedLines[pick(int(std::size(kSeedLines)))]);
        }
    }

private:
    // Gives 0 to n - 1. An n below 1 is raised to 1, so the remainder is never taken by zero and
    // the result is 0.
    int pick(int n) { return int(m_random() % unsigned(std::max(n, 1))); }

    std::string randomText(int length)
    {
        // Bytes are picked one at a time, so the two bytes of the accented letter at the end can
        // come apart and form broken UTF-8, and 0xFF is not valid in UTF-8 at all.
        static const char kAlphabet[] = "0123456789xyXYez+-*/^()[]{},.<>=! \"'|_aifnpstw\xC3\xA9\xFF";
        std::string s;
        // sizeof counts the closing zero of the string, and the - 1 keeps it from being picked.
        for (int i = 0; i < length; ++i)
            s += kAlphabet[pick(int(sizeof kAlphabet) - 1)];
        return s;
    }

    std::string commandName()
    {
        // Mixed case, near misses such as "arcsin" and "lines", and an empty name, which leaves
        // just the arguments in parentheses.
        static const char* const kNames[] = { "line", "Rect", "triangle", "CIRCLE", "ellipse", "arc", "system",
            "shadebetween", "function", "piecewise", "arcsin", "lines", "f", "" };
        return kNames[pick(int(std::size(kNames)))];
    }

    std::string number()
    {
        // Values at the edges of arithmetic: 10^400 is beyond the range of a double, the long row
        // of nines does not fit in 64 bits, -2147483648 is the lowest 32-bit integer, and others
        // divide by zero or are undefined.
        static const char* const kNumbers[] = { "0", "-0", "1", "-1", "2.5", "10^308", "-10^308", "10^-308", "10^400",
            "1/0", "0/0", "sqrt(-1)", "x", "y", "pi", "e", "99999999999999999999", "-2147483648", "ln(0)",
            "tan(90)" };
        return kNumbers[pick(int(std::size(kNumbers)))];
    }

    std::string argumentList()
    {
        std::string s;
        // Zero to seven arguments. The shape commands want three to six, so there are often too
        // few or too many.
        const int n = pick(8);
        for (int i = 0; i < n; ++i) {
            // One separator in ten is a double comma, which leaves an empty argument between its
            // neighbours.
            if (i > 0)
                s += pick(10) == 0 ? ",," : ", ";
            // One argument in four is a mutated line, which may bring commas and brackets of its
            // own and so upset the splitting of the outer list.
            s += pick(4) == 0 ? mutate(kSeedLines[pick(int(std::size(kSeedLines)))]) : number();
        }
        return s;
    }

    // Every digit changed: the line keeps its shape and often still draws.
    std::string redigit(std::string s)
    {
        // Each digit is replaced on its own, so "10" may become "07" while signs, letters and
        // brackets stay where they are.
        for (char& ch : s)
            if (ch >= '0' && ch <= '9')
                ch = char('0' + pick(10));
        return s;
    }

    std::string mutate(std::string s)
    {
        // One to four changes, each made to the result of the one before, so their effects add up.
        const int rounds = 1 + pick(4);
        for (int r = 0; r < rounds; ++r) {
            // An empty line has no position to pick, so 0 is used, where inserting is still valid.
            // The cases that erase or replace a character check for an empty line themselves.
            const int at = s.empty() ? 0 : pick(int(s.size()));
            switch (pick(8)) {
            case 0:
                s.insert(size_t(at), randomText(1 + pick(3)));
                break;
            case 1:
                if (!s.empty())
                    s.erase(size_t(at), size_t(1 + pick(3)));
                break;
            case 2:
                // Doubles a stretch of up to 11 characters in place. substr stops at the end of
                // the line, so the length may run past it.
                s.insert(size_t(at), s.substr(size_t(at), size_t(pick(12))));
                break;
            case 3:
                s.insert(size_t(at), number());
                break;
            case 4: { // deep nesting
                // The opening bracket is round or square but the closing one is always round, so
                // about half of these lines are mismatched. Up to 400 levels a round test how the
                // parser copes with deep recursion.
                const int depth = 1 + pick(400);
                s = std::string(size_t(depth), pick(2) ? '(' : '[') + s + std::string(size_t(depth), ')');
                break;
            }
            case 5:
                // Joined without a separator, so two commands run into one another.
                s += std::string(kSeedLines[pick(int(std::size(kSeedLines)))]);
                break;
            case 6: // a long line
                // One time in three this adds 700 terms, or 1400 characters; otherwise it adds 20.
                for (int i = pick(3) == 0 ? 700 : 20; i > 0; --i)
                    s += "+x";
                break;
            default:
                // Writes one printable ASCII character, from the space (32) up to the tilde (126).
                if (!s.empty())
                    s[size_t(at)] = char(' ' + pick(95));
                break;
            }
        }
        return s;
    }

    std::mt19937 m_random;
};

// Rounds 2, 5, 8 and so on get the radian axis. The plane is returned as a unique_ptr, so
// assigning the next one frees the last together with what was drawn on it.
std::unique_ptr<MGeometryGraph> fuzzPlane(int round)
{
    auto plane = std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 2880, 2880, CString("P"));
    // Every few planes the x axis is in radians, which changes how arguments evaluate.
    if (round % 3 == 2)
        plane->xTickKind = 3;
    return plane;
}

} // namespace

TEST(GraphCommandFuzz, RandomAndMutatedLinesEndWithADrawingOrADocumentedMessage)
{
    constexpr int kLines = 3000;
    constexpr int kLinesPerPlane = 40;
    // Far above what any line takes even under the sanitizers: a line past it hangs.
    constexpr qint64 kLineBudgetMs = 8000;

    LineMaker maker(20261213);
    std::unique_ptr<MGeometryGraph> plane;
    qint64 slowest = 0;
    int drawnCount = 0, refusedCount = 0;
    std::string slowestLine;
    for (int i = 0; i < kLines; ++i) {
        // True at i = 0, so there is a plane before the first line is plotted. The 3000 lines use
        // 75 planes, each gathering the drawings of 40 lines.
        if (i % kLinesPerPlane == 0)
            plane = fuzzPlane(i / kLinesPerPlane);
        const std::string text = maker.next();
        // Mutated lines can run to thousands of characters, so the trace shows only the first 200.
        SCOPED_TRACE(text.substr(0, 200));
        const CString line(text.c_str());
        // Taken before the line runs, so that a refused line can be shown to have added nothing.
        const int before = plane->elements.GetCount();
        CString error;
        const qint64 started = zvtest::threadCpuMs();
        // The thickness goes through 1.0, 1.5 and 2.0 from line to line.
        MGeometryElement* drawn = plane->plotCommand(line, 0xAA0000, 1.0 + (i % 3) * 0.5, CString("F"), error);
        const qint64 ms = zvtest::threadCpuMs() - started;
        if (ms > slowest) {
            slowest = ms;
            slowestLine = text;
        }
        ASSERT_LT(ms, kLineBudgetMs);

        const std::string message = error.data();
        if (!message.empty()) {
            // A message and a drawing exclude each other: a line that is refused must return null.
            EXPECT_EQ(drawn, nullptr);
            EXPECT_TRUE(isDocumentedMessage(message)) << message;
        }
        drawnCount += drawn ? 1 : 0;
        refusedCount += message.empty() ? 0 : 1;
        // The returned element must be among the plane's own. A line with neither drawing nor
        // message is let through unless it starts like a shape command.
        if (drawn)
            EXPECT_NE(plane->elements.Find(drawn), nullptr);
        else if (message.empty() && claimedByShapeCommand(line))
            ADD_FAILURE() << "a shape command neither drew nor explained";
        // The plane is used again for the lines that follow, so leftovers of a refused line would
        // pile up and blur the later checks.
        if (!drawn && !message.empty())
            EXPECT_EQ(plane->elements.GetCount(), before) << "a failed line left something behind";
    }
    // The silent lines are what remains after the drawn and the refused ones. The counts show
    // whether the mixture still reaches all three outcomes.
    std::printf("%d drawn, %d refused, %d silent; slowest line %lld ms: %.80s\n", drawnCount, refusedCount,
        kLines - drawnCount - refusedCount, static_cast<long long>(slowest), slowestLine.c_str());
}

// Legal lines as heavy as the length limit allows: each still ends well within the budget.
TEST(GraphCommandFuzz, HeavyLinesAtTheLengthLimitEndInTime)
{
    auto repeat = [](const std::string& piece, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += piece;
        return s;
    };
    // Pieces are added until the text reaches 960 characters. The longest piece has 21, so the
    // result stays below 1000. The conditions run from x > -5 to x > 4 and then repeat.
    std::string pieces = "piecewise ";
    for (int i = 0; pieces.size() < 960; ++i)
        pieces += "[x + " + std::to_string(i % 10) + "] if [x > " + std::to_string(i % 10 - 5) + "], ";
    // Takes off the comma and space left after the last piece.
    pieces.resize(pieces.size() - 2);
    // The counts are chosen to come near the limit without passing it: the first line is 4 + 2 *
    // 497 + 1 = 999 characters. Each line strains something different, such as long sums, nested
    // calls, towers of powers, nested quotients, many inequalities or bare brackets.
    const std::string lines[] = {
        "y = " + repeat("x+", 497) + "x",
        "y = " + repeat("sin(", 140) + "x" + repeat(")", 140),
        "y = " + repeat("x^", 300) + "2",
        "y < " + repeat("1/(x-", 120) + "1" + repeat(")", 120),
        "y = " + repeat("(x-1)*", 160) + "1",
        pieces,
        "system(" + repeat("y < x + 1, ", 88) + "y > 0)",
        "function(" + repeat("x+", 490) + "x, x > 0)",
        "shadebetween(" + repeat("x+", 240) + "x, " + repeat("x*", 240) + "1)",
        repeat("(", 490) + "x" + repeat(")", 490),
    };
    for (const std::string& text : lines) {
        // Stops the test if an edited line grows past the limit, since it would then no longer be
        // one of the legal lines meant here.
        ASSERT_LE(int(text.size()), MGeometryGraph::kMaxCommandLength);
        // Each line gets a fresh plane, so its time does not depend on what earlier lines drew.
        auto plane = std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 2880, 2880, 1, 1, 0, 1, CString("P"), 1, 1, 0);
        CString error;
        const qint64 started = zvtest::threadCpuMs();
        // The returned element is ignored, because a drawing and a refusal are equally good here
        // and only the time counts.
        plane->plotCommand(CString(text.c_str()), 0xAA0000, 1.0, CString(), error);
        const qint64 ms = zvtest::threadCpuMs() - started;
        std::printf("%5lld ms  %.60s  %s\n", static_cast<long long>(ms), text.c_str(), error.data());
        EXPECT_LT(ms, 8000) << text.substr(0, 60);
    }
}

// A short line whose horizontal asymptote is looked for through the factored form of a
// polynomial in several letters: the factoring tried subsets of packed factors, each a product
// and a division, with no bound from the rewrite it ran in, for over a minute. The line and
// its neighbours end within the bound of any line.
TEST(GraphCommandFuzz, FactoringForAnAsymptoteEndsInTime)
{
    for (const char* text : { "NL/--7-yxL0yy-xMyyy-", "NL/--7-yxL0yy-xMyyy", "y = NL/--7-yxL0yy-xMyyy-x" }) {
        // A new plane for each text, so that nothing kept from the first line can shorten the
        // next.
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
        CString error;
        const qint64 started = zvtest::threadCpuMs();
        plane.plotCommand(CString(text), 0xAA0000, 1.0, CString("F"), error);
        EXPECT_LT(zvtest::threadCpuMs() - started, 10000) << text;
    }
}

// Towers of powers with stray operators between the levels, and quotients of large powers,
// as the fuzzer found them: the search for excluded values and discontinuities once took
// seconds to minutes on such lines. Each generated line now ends well within a few seconds
// even under the sanitizers, with a drawing or a documented message.
TEST(GraphCommandFuzz, NestedPowersAndLargeQuotientsEndInTime)
{
    // A fixed seed of its own keeps these lines independent of those in the other tests.
    std::mt19937 random(20261214);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char* const kLinks[] = { "^", "^-", "^ -", "^^", "^-^-", " ^x^", "^x^-", "*", "--", " - " };
    // "x" is listed twice, which makes it twice as likely as any other atom.
    const char* const kAtoms[] = { "x", "x", "-x", "y", "2", "5", "11", "66", "403", "(x-1)", "x^2^11" };
    std::vector<std::string> lines;
    for (int i = 0; i < 24; ++i) {
        std::string s = i % 3 == 0 ? "y = " : "";
        // Three to fourteen levels, each an atom followed by a link. The text therefore ends in an
        // operator, and the "x" added after the loop gives it a last operand.
        const int levels = 3 + pick(12);
        for (int level = 0; level < levels; ++level)
            s += std::string(kAtoms[pick(int(std::size(kAtoms)))]) + kLinks[pick(int(std::size(kLinks)))];
        s += "x";
        lines.push_back(s);
    }
    for (int i = 0; i < 12; ++i) {
        const auto power = [&] { return "x^" + std::to_string(1 + pick(30)); };
        // Builds lines such as "x^12/x^7-x^2x^^5x^2^11": a quotient of two powers, then a product
        // with a doubled caret in it. The last exponent runs from 9 to 13, so 2^13 alone is
        // already 8192.
        lines.push_back(power() + "/" + power() + "-x^" + std::to_string(1 + pick(3)) + "x^^" + std::to_string(pick(20))
            + "x^2^" + std::to_string(9 + pick(5)));
    }
    for (const std::string& text : lines) {
        SCOPED_TRACE(text);
        MGeometryGraph plane(-10, 10, -10, 10, 2880, 2880, CString("P"));
        CString error;
        const qint64 started = zvtest::threadCpuMs();
        MGeometryElement* drawn = plane.plotCommand(CString(text.c_str()), 0xAA0000, 1.0, CString("F"), error);
        const qint64 ms = zvtest::threadCpuMs() - started;
        // Half the budget of the general test. EXPECT lets the remaining lines run, so one slow
        // line does not hide others.
        EXPECT_LT(ms, 4000);
        // The line need not draw, but if it gives a message there must be no drawing and the
        // wording must be a documented one.
        if (!error.IsEmpty()) {
            EXPECT_EQ(drawn, nullptr);
            EXPECT_TRUE(isDocumentedMessage(error.data())) << error.data();
        }
    }
}
