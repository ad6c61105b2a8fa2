/*
 * Tests two twin question generators, one for equivalent ratios and one for constant rates, by
 * reading each question's words back into numbers and working out from those numbers what the
 * question must contain. Flattened text goes through peRead into a PeReading, and peCheck reduces
 * its two amounts to a base pair that the equation, the other choices, the tables and the graphs
 * are compared with. The check helpers return an empty string when all is well and otherwise the
 * reason, which the sweeps pass on. Templates run the dialog, stored record and signature tests on
 * either generator class. The random source is seeded before questions are drawn directly.
 */
#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/rates/MRelatingQuantitiesGenerator.h"
#include "generators/rates/MRelatingQuantitiesRatesGenerator.h"
#include "generators/rates/ProportionalEquationSteps.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cmath>
#include <cstring>
#include <numeric>
#include <gtest/gtest.h>

namespace proportional_equations_test {

using namespace zvtest;

using PeFields = ProportionalEquationFields;

class ProportionalEquationsTopic : public TopicTest
{
};

QString peMarkup(const MMathList& list) { return list.toInputMarkup().ToQString(); }

// The question's words as one line: the wrapping undone, math brackets dropped and every run
// of blanks one blank.
QString peFlat(const MMathList& list)
{
    // The content may hold no closing bracket, so each match ends at the nearest one: "[ 3 ] cups
    // of [ x ]" becomes "3 cups of x" and not one long match.
    static const QRegularExpression math(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = peMarkup(list);
    text.replace(math, QStringLiteral("\\1"));
    // A line may wrap inside the parentheses around a letter.
    text.replace(blanks, QStringLiteral(" "));
    // These replacements look for exactly one blank beside a parenthesis, so they must follow the
    // collapsing of blanks: "(" , line break, "x)" is first "( x)" and then "(x)".
    return text.replace(QStringLiteral("( "), QStringLiteral("(")).replace(QStringLiteral(" )"), QStringLiteral(")")).trimmed();
}

// Digit runs only, without sign or fraction: "3/2" gives 3 and 2. A caller that compares the
// result with a list of one number therefore also rejects a fraction or a second number on the
// line.
QList<qint64> peIntegers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QList<qint64> out;
    for (auto it = number.globalMatch(text); it.hasNext();)
        out << it.next().captured(0).toLongLong();
    return out;
}

// What a question states, read back from its words alone.
struct PeReading
{
    int scenario = 0;        // 1 paint or how far, 2 recipe or how long
    qint64 independent = 0;  // the amounts of the text: the independent quantity's,
    qint64 dependent = 0;    // and the dependent quantity's
    // Stays 0 for the table tasks, whose follow-up sentence has no number.
    qint64 followUp = 0;     // the independent amount of the follow-up (solve for one value)
    QString independentLetter;
    QString dependentLetter;
    QString dependentUnit;   // the dependent quantity's unit word as the text writes it
    // Filled only by the ratio twin's follow-up for one value; empty means the plural form can't
    // be checked.
    QString dependentPlural; // when the text names it
    qint64 firstAmount = 0;  // the amounts in the order the text gives them
    qint64 secondAmount = 0;
};

// The follow-up sentences of each complexity; the first of them also gives the follow-up
// amount.
bool peReadFollowUp(const QString& rest, const PeFields& f, bool rates, int scenario, PeReading& r, QString& failure)
{
    // The rest of the text starts right after the full stop of the question's main part, so the
    // expected sentences begin with a blank. The table tasks have fixed wording and are compared
    // whole; they leave r untouched.
    if (f.complexity == ProportionalCompleteTable) {
        if (rest != QStringLiteral(" Then, use the equation to complete the table."))
            failure = QStringLiteral("table follow-up \"%1\"").arg(rest);
        // The result rests on failure being empty on entry, so a caller must hand in a fresh
        // string for every question.
        return failure.isEmpty();
    }
    if (f.complexity == ProportionalCompleteTableAndPlot) {
        // The twins word this task differently: one sentence for rates, two for ratios.
        const QString expected = rates
            ? QStringLiteral(" Then, use the equation to complete the table and plot the points on the graph.")
            : QStringLiteral(" Then, use the equation to complete the table. Then, plot the points on the graph.");
        if (rest != expected)
            failure = QStringLiteral("plot follow-up \"%1\"").arg(rest);
        return failure.isEmpty();
    }
    static const QRegularExpression paint(QStringLiteral(
        "^ Then, use the equation to determine how many (.+) must be mixed with (\\d+) (.+) to make the same shade "
        "of (\\w+)\\.$"));
    static const QRegularExpression recipe(QStringLiteral(
        "^ Then, use the equation to determine how many (.+) must be added if (\\d+) (.+) (is|are) used\\.$"));
    static const QRegularExpression howFar(QStringLiteral(
        "^ Then, use the equation to determine how far the ([\\w -]+) will travel in (\\d+) (\\w+)\\.$"));
    static const QRegularExpression howLong(QStringLiteral(
        "^ Then, use the equation to determine how long it will take for the ([\\w -]+) to travel (\\d+) (\\w+)\\.$"));
    // Relies on the scenario that peRead has already found, so peRead must set r.scenario before
    // it calls here. A recipe sentence under a paint problem fails to match and is reported.
    const QRegularExpression& pattern = rates ? (scenario == 1 ? howFar : howLong) : (scenario == 1 ? paint : recipe);
    const QRegularExpressionMatch m = pattern.match(rest);
    if (!m.hasMatch()) {
        failure = QStringLiteral("follow-up \"%1\"").arg(rest);
        return false;
    }
    // All four patterns keep the amount in group 2, which lets one line read it. A new pattern
    // must keep that place.
    r.followUp = m.captured(2).toLongLong();
    if (!rates) {
        r.dependentPlural = m.captured(1);
        // The verb must agree with the amount: "is" goes with 1 and "are" with every other number.
        // Both sides are truth values, so the test fails in either direction, for "1 ... are used"
        // as for "3 ... is used".
        if (scenario == 2 && (m.captured(4) == QStringLiteral("is")) != (r.followUp == 1))
            failure = QStringLiteral("\"%1 used\" for %2").arg(m.captured(4)).arg(r.followUp);
    }
    return failure.isEmpty();
}

// Matches the whole text against the sentence patterns and fills r from the captured groups, then
// leaves the tail to peReadFollowUp. Returns false with a reason in failure when the wording
// doesn't fit. The patterns are anchored at both ends, so an extra or changed word anywhere in the
// main part is an error.
bool peRead(const QString& text, const PeFields& f, bool rates, PeReading& r, QString& failure)
{
    // The back references make the text agree with itself: \7 repeats the shade, while \3 and \6
    // demand that the letters in the request are those introduced beside the first and second
    // amounts.
    static const QRegularExpression paint(QStringLiteral(
        "^Mixing (\\d+) (.+) \\((\\w)\\) with (\\d+) (.+) \\((\\w)\\) makes a nice shade of (\\w+) paint\\. To help "
        "make the same shade of \\7 with different amounts of paint, write an equation with \\3 as the independent "
        "variable and \\6 as the dependent variable\\.(.*)$"));
    // Here \4 and \7 tie the requested letters to the two ingredients, so the first ingredient is
    // always the independent quantity.
    static const QRegularExpression recipe(QStringLiteral(
        "^A recipe for a batch of ([\\w ]+) calls for (\\d+) (.+) \\((\\w)\\) and (\\d+) (.+) \\((\\w)\\)\\. To help "
        "make different sized batches with the same ratio, write an equation with \\4 as the independent variable "
        "and \\7 as the dependent variable\\.(.*)$"));
    // Group 7 takes one of two complete requests. Each fixes the letters t and d and their roles,
    // so a text that mixes the two requests matches neither.
    static const QRegularExpression travel(QStringLiteral(
        "^(A|An) ([\\w -]+) travels (\\d+) (\\w+) in (\\d+) (\\w+) at a constant speed\\. (To determine the distance "
        "traveled \\(d\\) at that speed for different amounts of time \\(t\\), write an equation with t as the "
        "independent variable and d as the dependent variable\\.|To determine the amount of time \\(t\\) it takes to "
        "travel different distances \\(d\\) at that speed, write an equation with d as the independent variable and "
        "t as the dependent variable\\.)(.*)$"));
    QString rest;
    if (rates) {
        const QRegularExpressionMatch m = travel.match(text);
        if (!m.hasMatch()) {
            failure = QStringLiteral("not a travel problem");
            return false;
        }
        // The sentence gives the distance first and the time second in both scenarios; only the
        // roles change. "travels 6 miles in 4 hours" means independent 4 and dependent 6 when the
        // distance is asked for, and independent 6 and dependent 4 when the time is.
        r.scenario = m.captured(7).startsWith(QStringLiteral("To determine the distance")) ? 1 : 2;
        r.firstAmount = m.captured(3).toLongLong();
        r.secondAmount = m.captured(5).toLongLong();
        const bool howFar = r.scenario == 1;
        r.independent = howFar ? r.secondAmount : r.firstAmount;
        r.dependent = howFar ? r.firstAmount : r.secondAmount;
        r.independentLetter = howFar ? QStringLiteral("t") : QStringLiteral("d");
        r.dependentLetter = howFar ? QStringLiteral("d") : QStringLiteral("t");
        r.dependentUnit = howFar ? m.captured(4) : m.captured(6);
        rest = m.captured(8);
        // The follow-up's unit is that of the independent quantity, in the number's form.
        const QString independentUnit = howFar ? m.captured(6) : m.captured(4);
        if (!peReadFollowUp(rest, f, true, r.scenario, r, failure))
            return false;
        if (f.complexity == ProportionalSolveForOneValue) {
            // The last word of the text without its full stop is the follow-up's unit.
            const QString unit = text.section(QLatin1Char(' '), -1).chopped(1);
            // The two unit words can be compared only when both amounts are 1 or both are not.
            // With "1 hour" in the text and 3 in the follow-up, "hours" rightly differs from
            // "hour" and nothing is tested.
            if ((r.followUp == 1) == (r.independent == 1) && unit != independentUnit)
                failure = QStringLiteral("follow-up unit \"%1\" beside \"%2\"").arg(unit, independentUnit);
        }
        return failure.isEmpty();
    }
    // Trying both patterns up front is harmless: one text must begin with "Mixing" and the other
    // with "A recipe", so at most one matches.
    const QRegularExpressionMatch p = paint.match(text);
    const QRegularExpressionMatch c = recipe.match(text);
    if (p.hasMatch()) {
        r.scenario = 1;
        r.firstAmount = p.captured(1).toLongLong();
        r.secondAmount = p.captured(4).toLongLong();
        r.independentLetter = p.captured(3);
        r.dependentLetter = p.captured(6);
        r.dependentUnit = p.captured(5);
        rest = p.captured(8);
    } else if (c.hasMatch()) {
        r.scenario = 2;
        r.firstAmount = c.captured(2).toLongLong();
        r.secondAmount = c.captured(5).toLongLong();
        r.independentLetter = c.captured(4);
        r.dependentLetter = c.captured(7);
        r.dependentUnit = c.captured(6);
        rest = c.captured(8);
        // With one letter for both quantities the equation would read like "m = 2m" and its sides
        // could not be told apart.
        if (r.independentLetter == r.dependentLetter) {
            failure = QStringLiteral("two ingredients with the letter %1").arg(r.dependentLetter);
            return false;
        }
    } else {
        failure = QStringLiteral("neither a paint nor a recipe problem");
        return false;
    }
    // Unlike the travel problems, both ratio patterns require the first amount's letter as the
    // independent variable, so no swap is needed.
    r.independent = r.firstAmount;
    r.dependent = r.secondAmount;
    return peReadFollowUp(rest, f, false, r.scenario, r, failure);
}

// "y = 3/2x" (in whatever form the engine writes a product) as its letters and coefficient.
bool peReadEquation(const MMathList& line, QString& dependent, QString& independent, ExactRational& k)
{
    QString text = peMarkup(line);
    // Dropping blanks, stars, parentheses and brackets brings the different ways to write a
    // product to one form, such as "y=3/2x".
    text.remove(QRegularExpression(QStringLiteral("[\\s*()\\[\\]]")));
    // A number before the letter is required, so "y=x" is no match. The denominator is optional.
    static const QRegularExpression form(QStringLiteral("^([a-z])=(\\d+)(?:/(\\d+))?([a-z])$"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return false;
    dependent = m.captured(1);
    const qint64 num = m.captured(2).toLongLong();
    // A missing denominator stands for 1: "y=3x" gives 3 over 1.
    const qint64 den = m.captured(3).isEmpty() ? 1 : m.captured(3).toLongLong();
    // The equation must be in lowest terms. "y=6/4x" has a common divisor of 2 and counts as
    // unreadable, although its value equals 3/2.
    if (std::gcd(num, den) != 1)
        return false;
    k = ExactRational(num, den);
    independent = m.captured(4);
    return true;
}

// The numbers of every label of a figure that holds one number alone, in element order.
void peLabelNumbers(MGeometryElement* e, QList<qint64>& out)
{
    if (!e)
        return;
    // Accepts a number with or without math brackets and nothing beside it, so headings, letters
    // and amounts with a unit add nothing to the list.
    static const QRegularExpression alone(QStringLiteral("^\\[?\\s*(\\d+)\\s*\\]?$"));
    if (auto* label = dynamic_cast<MLabel*>(e)) {
        const QRegularExpressionMatch m = alone.match(peMarkup(label->content()).trimmed());
        if (m.hasMatch())
            out << m.captured(1).toLongLong();
    }
    // This return has to come before the descent below; otherwise a graph that is also an MShape
    // would be entered and its axis numbers would be mixed into the table values.
    if (dynamic_cast<MGeometryGraph*>(e))
        return; // tick numbers are no table values
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        // The loop counts on elementAt giving null past the last element, here and in the other
        // walks over a shape.
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            peLabelNumbers(child, out);
    }
}

// The graphs of a figure and its parts.
void peGraphs(MGeometryElement* e, QList<MGeometryGraph*>& out)
{
    if (auto* graph = dynamic_cast<MGeometryGraph*>(e)) {
        out << graph;
        // A graph is a leaf of this walk: its own parts are not searched for further graphs.
        return;
    }
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            peGraphs(child, out);
    }
}

// The plotted points of a graph in plane units, as the graph describes them (its elements
// have moved with the figure, its description has not).
QList<std::pair<ExactRational, ExactRational>> pePoints(MGeometryGraph& graph)
{
    // Matches only points with two unsigned whole coordinates; the count further down catches the
    // others.
    static const QRegularExpression point(QStringLiteral("a point at \\((\\d+), (\\d+)\\)"));
    QList<std::pair<ExactRational, ExactRational>> points;
    const QString text = graph.description(1).ToQString();
    for (auto it = point.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        points << std::pair { ExactRational(m.captured(1).toLongLong()), ExactRational(m.captured(2).toLongLong()) };
    }
    // If the description mentions more points than the pattern read, say one at (1.5, 3), the pair
    // (-1, -1) is added. It can equal no expected point, since those are all positive, and it also
    // makes the list non-empty for the test that a work graph has no points.
    if (text.count(QStringLiteral("a point at")) != points.size())
        points << std::pair { ExactRational(-1), ExactRational(-1) }; // a point that is no pair of whole numbers
    return points;
}

// The six points (k·i, k·d) of the base pair, k = 1..6, each on the stated equation.
QString peCheckPoints(MGeometryGraph& graph, qint64 i, qint64 d, const ExactRational& k)
{
    // For the base pair 2 and 3 the list is (2, 3), (4, 6) and so on up to (12, 18).
    QList<std::pair<ExactRational, ExactRational>> expected;
    for (int row = 1; row <= 6; ++row)
        expected << std::pair { ExactRational(row * i), ExactRational(row * d) };
    const auto points = pePoints(graph);
    // Points off the line are looked for first, so that the message names the offending point
    // instead of giving just a count.
    for (const auto& [x, y] : points) {
        if (y != k * x)
            return QStringLiteral("point (%1, %2) off the line").arg(x.text(), y.text());
    }
    // Lists are compared in order, so a missing point, a repeated one or a different plotting
    // order fails as well.
    if (points != expected)
        return QStringLiteral("%1 points plotted, not the six multiples").arg(points.size());
    return {};
}

// The table of the six multiples: row by row the independent and the dependent value.
QList<qint64> peFullTable(qint64 i, qint64 d)
{
    // The base pair 2 and 3 gives 2, 3, 4, 6, 6, 9 and so on up to 12, 18: twelve numbers in
    // reading order.
    QList<qint64> values;
    for (int row = 1; row <= 6; ++row)
        values << row * i << row * d;
    return values;
}

// Checks the figure in the key's choice, used for the two table tasks. The figure is the last line
// of the answer, after the equation that peCheck has read from the first. The table must hold
// every row's two values, and a graph must be there exactly when the task asks for plotting.
QString peCheckAnswerFigure(const PeFields& f, const MMathList& answer, qint64 i, qint64 d, const ExactRational& k)
{
    MMathList copy(answer);
    MMathList* last = copy.line(copy.lineCount() - 1);
    MShape* figure = last ? last->singleShape() : nullptr;
    if (!figure)
        return QStringLiteral("no figure in the answer");
    QList<qint64> values;
    peLabelNumbers(figure, values);
    // The labels must come in row order, and any further label holding a lone number would break
    // the match.
    if (values != peFullTable(i, d))
        return QStringLiteral("answer table does not hold the six multiples");
    QList<MGeometryGraph*> graphs;
    peGraphs(figure, graphs);
    if (f.complexity == ProportionalCompleteTable)
        return graphs.isEmpty() ? QString() : QStringLiteral("a graph without plotting");
    if (graphs.size() != 1)
        return QStringLiteral("%1 graphs in the answer").arg(graphs.size());
    // An opening parenthesis in the axis label would mean that more than the variable's letter
    // stands there.
    if (graphs[0]->xAxisLabel.Find("(") >= 0)
        return QStringLiteral("the answer's axes carry more than letters");
    return peCheckPoints(*graphs[0], i, d, k);
}

// The work table shows the first column and the text's row; the answer shape completes it,
// plots the points and states the equation in red above the table.
QString peCheckWorkFigures(const PeFields& f, MExpQuestion& q, const PeReading& r, qint64 i, qint64 d,
    const ExactRational& k, const QString& equation)
{
    // The task for one value must have neither figure; a single one is already an error.
    if (f.complexity == ProportionalSolveForOneValue)
        return q.workShape() || q.answerShape() ? QStringLiteral("figures for one value") : QString();
    if (!q.workShape() || !q.answerShape())
        return QStringLiteral("no work or answer figure");
    QList<qint64> given, entries;
    peLabelNumbers(q.workShape(), given);
    peLabelNumbers(q.answerShape(), entries);
    // The multiplier is also the number of the table row that the text gives away. For amounts 4
    // and 6 the base pair is 2 and 3 and m is 2, so the work table shows 2, 4, 6, 8, 10, 12 and
    // also the 6 of row 2. The answer entries are then 3, 9, 12, 15 and 18.
    const qint64 m = r.dependent / d;
    QList<qint64> expectedGiven, expectedEntries;
    for (int row = 1; row <= 6; ++row)
        expectedGiven << row * i;
    expectedGiven << m * d;
    for (int row = 1; row <= 6; ++row) {
        if (row != m)
            expectedEntries << row * d;
    }
    // The given numbers are sorted because the order of their labels doesn't matter here. Sorting
    // keeps duplicates, which do occur: in the example 6 is both an independent value and the
    // given dependent one. The answer entries stay unsorted and must come in row order.
    std::sort(given.begin(), given.end());
    std::sort(expectedGiven.begin(), expectedGiven.end());
    if (given != expectedGiven || entries != expectedEntries)
        return QStringLiteral("work table or its answer entries wrong");
    MLabel* stated = nullptr;
    for (int e = 0; MGeometryElement* element = q.answerShape()->elementAt(e); ++e) {
        auto* label = dynamic_cast<MLabel*>(element);
        // Compares markup with markup, so the label must write the equation exactly as the first
        // line of the key does.
        if (label && peMarkup(label->content()) == equation)
            stated = label;
    }
    if (!stated)
        return QStringLiteral("the equation is not in the answer figure");
    // The equation is centred on the origin, above the work figure (y up).
    const MIntRect work = q.workShape()->boundingRect(MIntPoint(0, 0));
    const MIntRect above = stated->boundingRect(MIntPoint(0, 0));
    // With y pointing up, the label's bottom must lie higher than the work figure's top. Its left
    // and right edges must fall on opposite sides of x = 0.
    if (work.top >= above.bottom || above.left >= 0 || above.right <= 0)
        return QStringLiteral("the equation is not centred above the work figure");
    QList<MGeometryGraph*> workGraphs, answerGraphs;
    peGraphs(q.workShape(), workGraphs);
    peGraphs(q.answerShape(), answerGraphs);
    if (f.complexity == ProportionalCompleteTable)
        return workGraphs.isEmpty() && answerGraphs.isEmpty() ? QString() : QStringLiteral("a graph without plotting");
    if (workGraphs.size() != 1 || answerGraphs.size() != 1)
        return QStringLiteral("no graph to plot on");
    // The work graph is what the student plots on, so it must start without points; the answer
    // graph is checked for them at the end.
    if (!pePoints(*workGraphs[0]).isEmpty())
        return QStringLiteral("points on the work graph");
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    workGraphs[0]->getWindow(xmin, xmax, ymin, ymax);
    // The window starts at the origin and ends one unit past the sixth multiple on each axis. For
    // the pair 2 and 3 that is 13 by 19, which keeps the last point (12, 18) inside.
    if (xmin != 0 || ymin != 0 || xmax != 6 * i + 1 || ymax != 6 * d + 1)
        return QStringLiteral("graph window %1 by %2").arg(xmax).arg(ymax);
    // The graph stands right of the table, tops aligned.
    MShape* table = dynamic_cast<MShape*>(q.workShape()->elementAt(0));
    // The table is expected as the first element of the work shape; a change in the order of the
    // parts shows up here or in the comparison of positions.
    if (!table)
        return QStringLiteral("no work table");
    const MIntRect t = table->boundingRect(MIntPoint(0, 0));
    const MIntRect g = workGraphs[0]->boundingRect(MIntPoint(0, 0));
    if (g.left < t.right + 290 || std::abs(g.top - t.top) > 1)
        return QStringLiteral("the graph is not beside the table");
    return peCheckPoints(*answerGraphs[0], i, d, k);
}

// Everything one question must be, worked out from the numbers and words its text shows.
QString peCheck(bool rates, bool multipleChoice, const PeFields& f, MExpQuestion& q)
{
    const QString text = peFlat(q.getQuestion());
    PeReading r;
    QString failure;
    if (!peRead(text, f, rates, r, failure))
        return failure;
    // The scenario is known from the wording, so this catches a generator that draws one its
    // settings have switched off.
    if ((r.scenario == 1 && !f.scenarioFirst) || (r.scenario == 2 && !f.scenarioSecond))
        return QStringLiteral("scenario %1 is not enabled").arg(r.scenario);

    // The amounts: a base pair of 1..10, different and coprime, times m (1 when simplified).
    const qint64 m = std::gcd(r.independent, r.dependent);
    // Amounts 4 and 6 have the common divisor 2 and give the base pair 2 and 3.
    const qint64 i = r.independent / m, d = r.dependent / m;
    // A simplified ratio must be coprime already, so m is 1. Otherwise m runs from 2 to 6, which
    // makes the text's pair one of the six table rows but never the first.
    if (f.providedRatio == 0 ? m != 1 : (m < 2 || m > 6))
        return QStringLiteral("multiplier %1 for provided ratio %2").arg(m).arg(f.providedRatio);
    // Equal base amounts would give the coefficient 1, an equation that peReadEquation could not
    // read without its number. Both amounts of the text also stay below 30.
    if (i == d || i > 10 || d > 10 || r.independent >= 30 || r.dependent >= 30)
        return QStringLiteral("amounts %1 and %2").arg(r.independent).arg(r.dependent);
    // Built from the amounts as the text states them: 6 over 4 has to compare equal to the reduced
    // 3/2 read from the equation.
    const ExactRational k(r.dependent, r.independent);

    // The answer: the equation dependent = k·independent, then what the task asks.
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    MMathList answer = q.choice(q.answerIndex());
    QString dependent, independent;
    ExactRational coefficient;
    if (!peReadEquation(*answer.line(0), dependent, independent, coefficient))
        return QStringLiteral("answer equation \"%1\"").arg(peMarkup(*answer.line(0)));
    // Letters count as much as the coefficient: the same number with the two letters exchanged
    // states the inverse relation.
    if (dependent != r.dependentLetter || independent != r.independentLetter || coefficient != k)
        return QStringLiteral("equation %1 = %2 %3, expected %4 = %5 %6")
            .arg(dependent, coefficient.text(), independent, r.dependentLetter, k.text(), r.independentLetter);
    const qint64 asked = f.complexity == ProportionalSolveForOneValue ? r.followUp : 0;
    ExactRational solved;
    if (f.complexity == ProportionalSolveForOneValue) {
        const qint64 n = r.followUp / i;
        // The follow-up must be another multiple of the base amount, and its factor must share no
        // divisor with m. With amounts 4 and 6 a follow-up of 6 is fine (n = 3, m = 2), while 8 is
        // refused (n = 4 shares 2 with m) and so is 4 itself (n = m).
        if (r.followUp % i != 0 || n < 1 || n > 6 || n == m || std::gcd(n, m) != 1)
            return QStringLiteral("follow-up amount %1").arg(r.followUp);
        // Continuing the example, 3/2 times 6 gives 9.
        solved = k * ExactRational(asked);
        const QString line = peFlat(*answer.line(1));
        // Everything after the first blank belongs to the unit, so names of several words stay
        // whole.
        const QString word = line.section(QLatin1Char(' '), 1);
        // The line must hold the solved number and no other, and that number must be whole and
        // below 30.
        if (peIntegers(line) != QList<qint64> { solved.num } || !solved.whole() || solved.num >= 30)
            return QStringLiteral("solved value \"%1\", expected %2").arg(line, solved.text());
        const bool singular = solved.num == 1;
        // Three rules for the unit word. If the solved value and the text's amount are both 1 or
        // both not 1, the word must be the same. If just one of them is 1, the word must differ.
        // Where the follow-up names the plural, a value other than 1 must use precisely that word.
        if ((singular == (r.dependent == 1) && word != r.dependentUnit)
            || (singular != (r.dependent == 1) && word == r.dependentUnit)
            || (!r.dependentPlural.isEmpty() && !singular && word != r.dependentPlural))
            return QStringLiteral("unit \"%1\" for %2").arg(word).arg(solved.num);
    } else {
        const QString figure = peCheckAnswerFigure(f, answer, i, d, k);
        if (!figure.isEmpty())
            return figure;
    }

    // Every other choice is wrong: another equation, or another value.
    for (int c = 0; c < count; ++c) {
        if (c == q.answerIndex())
            continue;
        MMathList choice = q.choice(c);
        QString cd, ci;
        ExactRational ck;
        if (!peReadEquation(*choice.line(0), cd, ci, ck))
            return QStringLiteral("choice %1 has no equation").arg(c);
        // For the table tasks sameValue is simply true, so a wrong choice there must differ in its
        // coefficient. For one value a choice may repeat the right equation as long as its number
        // is wrong.
        const bool sameValue = f.complexity != ProportionalSolveForOneValue
            || peIntegers(peFlat(*choice.line(1))) == QList<qint64> { solved.num };
        if (ck == k && sameValue)
            return QStringLiteral("choice %1 is the answer again").arg(c);
    }

    // The key's first line is passed as markup, so the answer figure is held to the very equation
    // the choice states.
    const QString figures = peCheckWorkFigures(f, q, r, i, d, k, peMarkup(*answer.line(0)));
    if (!figures.isEmpty())
        return figures;
    // Table tasks have a fixed space whatever the answer type; the task for one value follows the
    // usual rule, which depends on it.
    const int space = f.complexity != ProportionalSolveForOneValue ? 250 : usualSpaceAfter(q, multipleChoice);
    if (q.spaceAfter() != space)
        return QStringLiteral("space after %1, expected %2").arg(q.spaceAfter()).arg(space);
    return {};
}

// What tells the twins apart in their tests.
struct PeTwin
{
    bool rates;
    const char* title;
    // The box entries are object names used to find the widgets; the text entries are the captions
    // they must show.
    const char* firstBox;
    const char* firstText;
    const char* secondBox;
    const char* secondText;
    // Kept per twin because the captions differ by a comma before "and plot".
    const char* plotText;
    const char* description;
};

constexpr PeTwin kRatioTwin { false, "Equivalent Ratio Equations", "checkBoxScenarioPaint", "Paint",
    "checkBoxScenarioRecipes", "Recipes", "Find equation, complete the table, and plot", "Equivalent Ratio Equations" };
constexpr PeTwin kRateTwin { true, "Constant Rate Equations", "checkBoxScenarioHowFar", "How far?",
    "checkBoxScenarioHowLong", "How long?", "Find equation, complete the table and plot", "Constant Rate Equations" };

// Compares all bytes, so a field added later is covered without a change here. This holds only as
// long as the struct has no padding between its fields.
bool peSame(const PeFields& a, const PeFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Takes one generator class through its dialog: captions, settings to controls, the rule that one
// scenario stays on, the presets and finally the way back into the set. The steps build on one
// another, since each click starts from the state the previous one left.
template <class Set> void peDialogTest(const PeTwin& twin, const QString& picture)
{
    Set set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QLatin1String(twin.title));
    EXPECT_EQ(d->width(), 1083);
    EXPECT_GE(d->height(), 488);
    // The values are, in order, the first scenario, the second scenario, the complexity and the
    // provided ratio. A new set has both scenarios on and the lowest value for the other two.
    EXPECT_TRUE(peSame(set.fields, PeFields { 1, 1, 0, 0 }));
    struct Caption
    {
        const char* name;
        const char* text;
    };
    for (const Caption& c : { Caption { "groupBoxOptions", "Options" }, Caption { "groupBox_4", "Provided ratio" },
             Caption { "groupBox_2", "Scenarios" }, Caption { "groupBoxComplexity", "Complexity" } })
        EXPECT_EQ(widget<QGroupBox>(d, c.name)->title(), QLatin1String(c.text)) << c.name;
    for (const Caption& c : { Caption { "radioButtonSimplified", "Simplified" },
             Caption { "radioButtonNotSimplified", "Not simplified" },
             Caption { "radioButtonSolveForOneValue", "Find equation and solve for one value" },
             Caption { "radioButtonCompleteTable", "Find equation and complete the table" },
             Caption { "radioButtonCompleteTableAndPlot", twin.plotText } })
        EXPECT_EQ(widget<QRadioButton>(d, c.name)->text(), QLatin1String(c.text)) << c.name;
    auto* first = widget<QCheckBox>(d, twin.firstBox);
    auto* second = widget<QCheckBox>(d, twin.secondBox);
    EXPECT_EQ(first->text(), QLatin1String(twin.firstText));
    EXPECT_EQ(second->text(), QLatin1String(twin.secondText));
    // The two columns of "Options" stand side by side; the scenarios second.

    // Settings reach the controls; both scenarios off come up with the first checked.
    set.fields = { 0, 0, 2, 1 };
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    // Positions are mapped to the dialog because the controls may sit in different group boxes,
    // where their own x values could not be compared. The dialog is shown beforehand so that its
    // layout has been applied.
    const auto left = [d](const char* name) { return widget<QWidget>(d, name)->mapTo(d, QPoint(0, 0)).x(); };
    EXPECT_LT(left("radioButtonNotSimplified"), left(twin.firstBox));
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonCompleteTableAndPlot")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonNotSimplified")->isChecked());

    // The last scenario cannot go, whichever it is: the first comes back.
    clickIndicator(first);
    // The first box was the only one on, so the click that would clear it has no lasting effect.
    EXPECT_TRUE(first->isChecked());
    clickIndicator(second);
    clickIndicator(first);
    // With the second box on, the first one may go.
    EXPECT_FALSE(first->isChecked());
    clickIndicator(second);
    // Clearing the second box while it stands alone doesn't bring itself back but checks the first
    // instead.
    EXPECT_TRUE(first->isChecked());
    EXPECT_FALSE(second->isChecked());
    // The dialog's own fields follow each click; the set's fields are not refreshed until
    // optionsFromDialog.
    EXPECT_TRUE(peSame(d->fields, PeFields { 1, 0, 2, 1 }));
    clickIndicator(widget<QRadioButton>(d, "radioButtonCompleteTable"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonSimplified"));
    EXPECT_TRUE(peSame(d->fields, PeFields { 1, 0, 1, 0 }));
    // The picture is taken only after the samples have arrived, so that it doesn't show a
    // half-filled dialog.
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), picture));

    // Every preset turns both scenarios on.
    struct Preset
    {
        const char* button;
        PeFields expected;
    };
    // The order matters: each preset changes both the complexity and the ratio left by the step
    // before it, so a button that does nothing can't pass.
    for (const Preset& p : { Preset { "hard", { 1, 1, 2, 1 } }, Preset { "easy", { 1, 1, 0, 0 } },
             Preset { "medium", { 1, 1, 1, 1 } } }) {
        // Leaves the second box off whatever its state was: if this click has switched it on, the
        // next one clears it. The preset then has to switch it on again.
        clickIndicator(second);
        if (second->isChecked())
            clickIndicator(second);
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(peSame(d->fields, p.expected)) << p.button;
        EXPECT_TRUE(first->isChecked() && second->isChecked()) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    set.optionsFromDialog();
    // These are the values of "medium", the last preset pressed.
    EXPECT_TRUE(peSame(set.fields, PeFields { 1, 1, 1, 1 }));
    // Multiple choice was set before the dialog was filled and must survive the trip through the
    // controls.
    EXPECT_TRUE(set.isMultipleChoice());

    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
    EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(twin.description));
}

TEST_F(ProportionalEquationsTopic, RatioDialogShowsItsControlsKeepsAScenarioAndPresets)
{
    peDialogTest<MRelatingQuantitiesGenerator>(kRatioTwin, QStringLiteral("generators-rates-ratio-equations-dialog.png"));
}

TEST_F(ProportionalEquationsTopic, RateDialogShowsItsControlsKeepsAScenarioAndPresets)
{
    peDialogTest<MRelatingQuantitiesRatesGenerator>(kRateTwin, QStringLiteral("generators-rates-rate-equations-dialog.png"));
}

// Stores a set, compares the end of its record with fixed bytes, and then loads copies of that
// record with other endings. Both generator classes run it, so a change in the stored layout of
// either one fails here.
template <class Set> void peStoredRecordTest()
{
    Set set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 2, 1 };
    // The last four values are the fields in order: each scenario as one byte, then the complexity
    // and the provided ratio as 32-bit numbers.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    // The cases below are all built from this record, so the test stops if there is none.
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        // The first case loads no scenario, complexity 7 and ratio -3, and must come out as 1, 0,
        // 2, 0. The second turns -1 into 0 and 9 into 1. The third is within range and must stay
        // as it is.
        PeFields expected;
    };
    // Out of range values come back in range; no scenario gives the first.
    for (const Clamped& c : { Clamped { Bytes().i32(1).i32(0).u8(0).u8(0).i32(7).i32(-3), { 1, 0, 2, 0 } },
             Clamped { Bytes().i32(1).i32(1).u8(1).u8(0).i32(-1).i32(9), { 1, 0, 0, 1 } },
             Clamped { Bytes().i32(1).i32(0).u8(0).u8(1).i32(1).i32(0), { 0, 1, 1, 0 } } }) {
        Set clamped;
        // The dialog is created before loading, so the last check of this loop shows that a load
        // also updates a dialog that already exists.
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(peSame(clamped.fields, c.expected)) << toHex(c.tail);
        EXPECT_TRUE(peSame(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<Set>(record, tail);
}

TEST_F(ProportionalEquationsTopic, StoredRecordsGoldenRoundTripNewerAndClamped)
{
    peStoredRecordTest<MRelatingQuantitiesGenerator>();
    peStoredRecordTest<MRelatingQuantitiesRatesGenerator>();
}

// Every setting the dialogs allow (four fields: all 24 combinations fit the budget).
QList<PeFields> peAllSettings()
{
    QList<PeFields> all;
    // The scenarios are counted as two bits: 1 is the first alone, 2 the second alone and 3 both.
    // Zero is left out because the dialog never leaves both off. With three complexities and two
    // ratios this makes 3 x 3 x 2 = 18 settings.
    for (qint32 scenarios = 1; scenarios <= 3; ++scenarios) {
        for (qint32 complexity = 0; complexity <= 2; ++complexity) {
            for (qint32 provided = 0; provided <= 1; ++provided)
                all << PeFields { scenarios & 1, scenarios >> 1, complexity, provided };
        }
    }
    return all;
}

// Every answer follows from the amounts the text gives: the coefficient of the equation is
// the dependent amount over the independent one, the solved value that coefficient times the
// follow-up amount with its unit word, every table row and plotted point on the equation.
TEST_F(ProportionalEquationsTopic, RatioSweepAnswersFollowFromTheAmountsShown)
{
    MRelatingQuantitiesGenerator set;
    // The lambda asks for the answer type at each question instead of once, because the expected
    // space after a question depends on the type in force when it was made.
    sweepQuestions<MRelatingQuantitiesGenerator, PeFields>(set, peAllSettings(), 7651,
        [&set](const PeFields& f, MExpQuestion& q) { return peCheck(false, set.answerType() != 0, f, q); });
}

TEST_F(ProportionalEquationsTopic, RateSweepAnswersFollowFromTheAmountsShown)
{
    MRelatingQuantitiesRatesGenerator set;
    sweepQuestions<MRelatingQuantitiesRatesGenerator, PeFields>(set, peAllSettings(), 7661,
        [&set](const PeFields& f, MExpQuestion& q) { return peCheck(true, set.answerType() != 0, f, q); });
}

// The signature names the four amounts and the scenario: the same amounts give the same
// signature, different ones a different signature; a full set ends without hanging.
template <class Set> void peSignatureTest(bool rates, unsigned seed, bool exhaust)
{
    Set set;
    // Not simplified and with a follow-up amount, so that every part of the key below can vary.
    set.fields = { 1, 1, 0, 1 };
    zvSrand(seed);
    QHash<QString, QList<qint32>> byAmounts;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        PeReading r;
        QString failure;
        ASSERT_TRUE(peRead(peFlat(q->getQuestion()), set.fields, rates, r, failure)) << failure.toStdString();
        const QString key
            = QStringLiteral("%1:%2:%3:%4").arg(r.firstAmount).arg(r.secondAmount).arg(r.followUp).arg(r.scenario);
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        // For a key not seen before, value returns the default, which is sig itself, and the check
        // passes. It bites only when the same amounts come up again.
        EXPECT_EQ(byAmounts.value(key, sig), sig) << key.toStdString();
        byAmounts.insert(key, sig);
    }
    // Makes sure that the comparison of signatures rests on a good number of different questions.
    EXPECT_GT(byAmounts.size(), 50);
    // As many signatures as keys means that no two different sets of amounts share one.
    EXPECT_EQ(distinctSignatureCount(byAmounts), byAmounts.size());

    if (!exhaust)
        return;
    // Simplified pairs of one scenario: few enough to exhaust.
    set.fields = { 1, 0, 0, 0 };
    int made = 0;
    // A null question is how the generator says that it has run out. The limit of 600 turns a
    // generator that never does so into a failure instead of an endless loop.
    for (; made < 600; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // Released only after the set has accepted the question, which is its owner from then on.
        // If the assertion fails, the pointer still deletes it.
        q.release();
    }
    // Reaching the limit would mean that the set never filled up; stopping at 30 or fewer would
    // mean that it gave up too early.
    EXPECT_LT(made, 600);
    EXPECT_GT(made, 30);
}

// A table's second wrong pair has a whole rate where the key's is whole (a pair with a 1 in
// the key's place) and a fraction where the key's is one, beside the reversed pair of the other
// form: the key is never the one whole rate, or the one fraction, among the choices. (The key's
// own pair may come back; the set draws again for it.)
TEST_F(ProportionalEquationsTopic, SecondWrongTablePairHasTheKeysRateForm)
{
    // Tells whether each of the two rates is whole: 1:7 gives true and false, 9:1 false and true,
    // 3:7 false twice. Comparing the pairs therefore also tells 1:4 from 4:1.
    const auto wholeRates = [](int a, int b) { return std::make_pair(b % a == 0, a % b == 0); };
    // Two keys with the 1 in front, one with it behind and one without a 1, so that each of the
    // three forms occurs.
    const ProportionalAmounts keys[] = { { 1, 7, 4, 3 }, { 1, 10, 1, 2 }, { 9, 1, 2, 5 }, { 3, 7, 2, 3 } };
    for (const ProportionalAmounts& key : keys) {
        for (int seed = 0; seed < 400; ++seed) {
            // Every attempt has a seed of its own, so a failure can be repeated from the seed in
            // the message.
            zvSrand(9100 + seed);
            ProportionalAmounts wrong;
            ASSERT_TRUE(proportionalWrongAmounts(ProportionalCompleteTable, 0, 1, key, wrong));
            ASSERT_EQ(wholeRates(wrong.a, wrong.b), wholeRates(key.a, key.b))
                << key.a << ":" << key.b << " gave " << wrong.a << ":" << wrong.b << " at seed " << seed;
            // The wrong pair must be in lowest terms too, as the key's is.
            ASSERT_EQ(std::gcd(wrong.a, wrong.b), 1);
        }
    }
}

TEST_F(ProportionalEquationsTopic, SignaturesNameTheAmountsAndFullSetsEndCleanly)
{
    peSignatureTest<MRelatingQuantitiesGenerator>(false, 7652, true);
    // The twins draw their amounts alike: one full set stands for both.
    peSignatureTest<MRelatingQuantitiesRatesGenerator>(true, 7662, false);
}

// The recipe words: the main ingredient measures the larger base amount, bagels always take
// flour first (and water in the cup-measure set), and no two ingredients share a letter.
TEST_F(ProportionalEquationsTopic, RecipesGiveTheMainIngredientTheLargerAmount)
{
    MRelatingQuantitiesGenerator set;
    // Recipes only, and simplified, so the amounts in the text are the base amounts themselves.
    set.fields = { 0, 1, 0, 0 };
    zvSrand(7653);
    static const QStringList mains { QStringLiteral("flour"), QStringLiteral("white sugar"),
        QStringLiteral("brown sugar"), QStringLiteral("egg"), QStringLiteral("banana"), QStringLiteral("milk") };
    // Ends with the first sentence and has no end anchor, since the rest of the question doesn't
    // matter here.
    static const QRegularExpression recipe(
        QStringLiteral("^A recipe for a batch of ([\\w ]+) calls for (\\d+) (.+) \\((\\w)\\) and (\\d+) (.+) \\((\\w)\\)\\."));
    int bagels = 0;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QRegularExpressionMatch m = recipe.match(peFlat(q->getQuestion()));
        ASSERT_TRUE(m.hasMatch());
        // A strict comparison is enough because the base amounts are never equal, which peCheck
        // demands in the sweep.
        const bool firstLarger = m.captured(2).toInt() > m.captured(5).toInt();
        const QString main = firstLarger ? m.captured(3) : m.captured(6);
        // Searching within the name lets measures and plurals through: "cups of white sugar" and
        // "eggs" both count.
        const bool isMain = std::any_of(mains.begin(), mains.end(), [&main](const QString& w) { return main.contains(w); });
        EXPECT_TRUE(isMain) << main.toStdString();
        EXPECT_NE(m.captured(4), m.captured(7));
        if (m.captured(1) == QStringLiteral("bagels")) {
            ++bagels;
            EXPECT_TRUE(main.endsWith(QStringLiteral("flour"))) << main.toStdString();
            const QString other = firstLarger ? m.captured(6) : m.captured(3);
            // Only a second ingredient measured in cups has to be water; with other measures it is
            // left open.
            if (other.startsWith(QStringLiteral("cup")))
                EXPECT_TRUE(other.endsWith(QStringLiteral("water"))) << other.toStdString();
        }
    }
    // Without enough bagel recipes among the 200 questions the checks above would prove little.
    EXPECT_GT(bagels, 10);
}

TEST_F(ProportionalEquationsTopic, AnsweredSheetsShowRedAnswers)
{
    MRelatingQuantitiesGenerator ratio;
    zvSrand(7654);
    // Covers the task for one value with both kinds of ratio; the tables follow further down.
    expectUsualSpaceAndAnsweredSheet(ratio, QList<PeFields> { { 1, 1, 0, 0 }, { 1, 1, 0, 1 } },
        QStringLiteral("generators-rates-ratio-equations-answered.png"), 2);
    MRelatingQuantitiesRatesGenerator rate;
    expectUsualSpaceAndAnsweredSheet(rate, QList<PeFields> { { 1, 1, 0, 0 }, { 1, 1, 0, 1 } },
        QStringLiteral("generators-rates-rate-equations-answered.png"), 2);
    // The table tasks, one of each twin and each orientation.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    // Holds plain pointers for the sheet, while owned keeps the questions alive until the test
    // ends.
    QList<MExpQuestion*> shown;
    // An assertion inside a lambda leaves only the lambda. A null question is thus kept out of
    // shown, and the test goes on with the remaining ones after recording the failure.
    const auto add = [&](MRestartGenerator& set) {
        owned.emplace_back(set.makeQuestion());
        ASSERT_NE(owned.back(), nullptr);
        shown << owned.back().get();
    };
    ratio.fields = { 1, 1, 1, 1 };
    add(ratio);
    ratio.fields = { 1, 1, 2, 0 };
    add(ratio);
    // One scenario at a time for the rates, so that the sheet is sure to show a table with time as
    // the independent quantity and another with distance.
    rate.fields = { 1, 0, 2, 1 };
    add(rate);
    rate.fields = { 0, 1, 2, 0 };
    add(rate);
    expectAnsweredSheet(shown, QStringLiteral("generators-rates-equation-tables-answered.png"));
}

class ProportionalEquationsPrint : public FileWindowTest
{
};

// A set of each twin and task printed with its answer key, to a PDF and pictures beside the
// test program for a person to look at: the directions on the sheet, the solved values and
// the table tasks' equations in the key.
TEST_F(ProportionalEquationsPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(7655);
    // Collects the second line of each two-line answer while the sets are made; these lines are
    // looked for in the printed key afterwards.
    QStringList answers;
    const auto append = [&answers](MRestartGenerator* set, int count) {
        // Type 0 is the one the sweeps treat as not multiple choice. It is set before the
        // questions are generated, as are the fields of each set.
        set->setAnswerType(0);
        appendGeneratedSet(set, count);
        ASSERT_EQ(set->questionCount(), count);
        for (int i = 0; i < count; ++i) {
            MExpQuestion* q = set->questionAt(i);
            MMathList answer = q->choice(q->answerIndex());
            if (answer.lineCount() == 2)
                answers << peFlat(*answer.line(1));
        }
    };
    auto* ratio = new MRelatingQuantitiesGenerator;
    ratio->fields = { 1, 1, 0, 1 };
    append(ratio, 3);
    auto* ratioPlot = new MRelatingQuantitiesGenerator;
    ratioPlot->fields = { 1, 1, 2, 1 };
    append(ratioPlot, 2);
    auto* rate = new MRelatingQuantitiesRatesGenerator;
    rate->fields = { 1, 1, 0, 0 };
    append(rate, 3);
    auto* rateTable = new MRelatingQuantitiesRatesGenerator;
    rateTable->fields = { 1, 1, 1, 1 };
    append(rateTable, 2);
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-rates-equations-page"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    // The position must be above 0 and not merely found, because the sheet's text has to stand
    // before the key.
    ASSERT_GT(key, 0);
    // Line breaks and runs of blanks are reduced to single blanks, so that a phrase wrapped on the
    // page is still found.
    const QString sheet = text.left(key).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Solve each problem.")));
    // Three rate questions for one value and two with tables, each with this phrase once in its
    // text.
    EXPECT_GE(sheet.count(QStringLiteral("at a constant speed.")), 5);
    // The two ratio questions with plotting are the only ones that ask for this.
    EXPECT_GE(sheet.count(QStringLiteral("plot the points on the graph.")), 2);
    // Only the text from the heading on is searched, so a number that occurs in a question can't
    // pass for an answer.
    expectAnswersInKey(text.mid(key), answers);
    printedText(window, 0, 2, QStringLiteral("generators-rates-equations-in-context-page"));
}

} // namespace proportional_equations_test
