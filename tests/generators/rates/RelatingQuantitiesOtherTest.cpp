/*
 * Draws questions from the generator under test and checks them against an independent reading of
 * their own wording. The question text is flattened to one line and parsed into a story: a
 * function, its letters, its unit and its inputs, and the expected results are recomputed from
 * that in exact fractions. The sweep calls one entry check, which compares the equation with the
 * story and then passes the question to the single-value check or the table check. These checks
 * return an empty string when all is well and a fault's description otherwise. The remaining tests
 * cover the dialog, stored records, wording, signatures, figure placement and printing, and those
 * that draw at random set the seed first.
 */
#include "app/window/MainWindow.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MShape.h"
#include "generators/rates/MRelatingQuantitiesOtherGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace relating_quantities_other_test {

using namespace zvtest;

class RelatingQuantitiesOtherTopic : public TopicTest
{
};

using RqoFields = RelatingQuantitiesOtherFields;

// Compares the raw bytes, so a field added to the struct later counts without a change here. The
// brace lists in the tests give linear, inverse, quadratic and exponential first, then the task (0
// single value, 1 table, 2 table and plot), then 0 for a stated equation or 1 for one to write.
bool rqoSameFields(const RqoFields& a, const RqoFields& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString rqoMarkup(const MMathList& list)
{
    return list.toInputMarkup().ToQString();
}

// The words as one line: wrapping undone, math brackets dropped, every run of blanks one blank.
QString rqoFlat(const QString& markup)
{
    // Matches one bracketed piece of math and captures its inside without the outer blanks, so "is
    // [ d = 5 c ]" keeps only "d = 5 c".
    static const QRegularExpression math(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString text = markup;
    // Runs last, since dropping the math brackets can leave "( w )" around a letter. It closes up
    // to "(w)", which is the form the patterns of rqoReadStory look for.
    static const QRegularExpression innerBlanks(QStringLiteral("\\(\\s*(\\w)\\s*\\)"));
    text.replace(math, QStringLiteral("\\1"));
    text.replace(blanks, QStringLiteral(" "));
    return text.replace(innerBlanks, QStringLiteral("(\\1)")).trimmed();
}

// Narrows the reader's wider fraction to the 64-bit one used here. A missing value, or a numerator
// or denominator that does not fit, gives nullopt and is never cut down to a wrong number.
std::optional<ExactRational> rqoExact(const Evaluation& e)
{
    if (!e.value || e.value->den > INT64_MAX || e.value->num > INT64_MAX || e.value->num < INT64_MIN)
        return std::nullopt;
    return ExactRational(qint64(e.value->num), qint64(e.value->den));
}

// A number or expression as the page writes it, read by the tests' own reader.
std::optional<ExactRational> rqoValue(const QString& text, const Values& values = {})
{
    // Brackets are removed first, so a table label in math markup and a bare side of an equation
    // read alike. The values bind the letters of an expression, and a plain number needs none.
    return rqoExact(evaluate(QString(text).remove(QLatin1Char('[')).remove(QLatin1Char(']')), values));
}

// The way back from rqoExact, used to bind a story's input to its letter. The result of make is
// dereferenced unchecked, so r must be a fraction that make accepts.
Rational rqoOracle(const ExactRational& r)
{
    return *Rational::make(r.num, r.den);
}

// Multiplies step by step to stay exact: 1/2 to the power 3 gives 1/8. An exponent of 0 leaves the
// starting 1, and so does a negative one, so callers pass only whole inputs from 1 up.
ExactRational rqoPower(ExactRational base, qint64 exponent)
{
    ExactRational out(1);
    for (qint64 i = 0; i < exponent; ++i)
        out = out * base;
    return out;
}

// The values are indexes into the list in rqoKindAllowed and must keep the order linear, inverse,
// quadratic, exponential.
enum RqoKind
{
    RqoLinear = 0,
    RqoInverse = 1,
    RqoQuadratic = 2,
    RqoExponential = 3
};

// The relationship a question's words describe, worked out here from its own numbers.
struct RqoStory
{
    // The linear branches of rqoReadStory rely on this default and do not set the kind themselves.
    int kind = RqoLinear;
    QChar x;
    QChar y;
    // Left empty for the dice game, whose score has no unit, and for the area of a square, whose
    // unit rqoCheckSolve takes from the wording.
    QString unit;
    // Outlives the function that builds it, so the lambdas stored here capture their numbers by
    // value.
    std::function<ExactRational(const ExactRational&)> f;
    QList<qint64> inputs; // the table's inputs, in order
    QList<qint64> middle; // the inputs a single value may be drawn from
};

// Both ends are included: 2 to 5 gives 2, 3, 4, 5. A last value below the first gives an empty
// list.
QList<qint64> rqoRun(qint64 first, qint64 last)
{
    QList<qint64> out;
    for (qint64 v = first; v <= last; ++v)
        out << v;
    return out;
}

// Six divisors of the total in rising order, so every output is whole. Each set is also its own
// mirror: for 48, input 2 gives 24 and input 24 gives 2. An unknown total gives an empty list,
// which the later checks report, because no asked value or table of six inputs can match it.
QList<qint64> rqoInverseSet(qint64 total)
{
    switch (total) {
    case 32:
        return { 1, 2, 4, 8, 16, 32 };
    case 36:
        return { 1, 2, 4, 9, 18, 36 };
    case 48:
        return { 1, 2, 6, 8, 24, 48 };
    default:
        return {};
    }
}

// Expects text already flattened by rqoFlat. The branches are tried in order and the first pattern
// found decides the story. Wording that fits none of them, or numbers outside a story's rules,
// gives nullopt, which rqoCheck reports as a fault, so a new scenario in the generator needs a
// branch here.
std::optional<RqoStory> rqoReadStory(const QString& t)
{
    const auto match = [&](const char* pattern) { return QRegularExpression(QLatin1String(pattern)).match(t); };
    RqoStory s;
    QRegularExpressionMatch m;
    // One pattern serves two kinds, because only the word before "the number" tells them apart.
    // With "add 4" and a die showing 5, "double" gives 14, "triple" 19 and "square" 29.
    if ((m = match("To determine your score, (double|triple|square) the number on the die and then add (\\d+)\\."))
            .hasMatch()) {
        const qint64 h = m.captured(2).toLongLong();
        const QString rule = m.captured(1);
        s.kind = rule == QLatin1String("square") ? RqoQuadratic : RqoLinear;
        // Holds 3 for "square" too, but the function below does not use the factor in that case.
        const qint64 k = rule == QLatin1String("double") ? 2 : 3;
        s.f = [=](const ExactRational& x) {
            return (rule == QLatin1String("square") ? x * x : ExactRational(k) * x) + h;
        };
        s.x = QLatin1Char('n');
        s.y = QLatin1Char('s');
        s.inputs = s.middle = rqoRun(1, 6);
    } else if ((m = match("^\\w+ starts with (\\d+) dollars\\. \\w+ earns (\\d+) dollars for each car")).hasMatch()) {
        const qint64 start = m.captured(1).toLongLong(), rate = m.captured(2).toLongLong();
        // With 20 dollars at the start and 5 for each car, 3 cars give 35. The table begins at 0
        // cars, while a single question asks about 2 to 10.
        s.f = [=](const ExactRational& x) { return ExactRational(rate) * x + start; };
        s.x = QLatin1Char('c');
        s.y = QLatin1Char('d');
        s.unit = QStringLiteral("dollars");
        s.inputs = rqoRun(0, 5);
        s.middle = rqoRun(2, 10);
    } else if ((m = match("sale price for all items is (\\d+) dollars less than the regular price")).hasMatch()) {
        const qint64 h = m.captured(1).toLongLong();
        s.f = [=](const ExactRational& x) { return x - h; };
        s.x = QLatin1Char('r');
        s.y = QLatin1Char('s');
        s.unit = QStringLiteral("dollars");
        // The prices start 5 above the discount, so the sale price stays positive: a discount of
        // 20 gives regular prices 25 to 30 and sale prices 5 to 10.
        s.inputs = s.middle = rqoRun(h + 5, h + 10);
    } else if ((m = match("^\\w+ starts with (\\d+) dollars at week 0\\. \\w+ donates (\\d+) dollars a week"))
                   .hasMatch()) {
        const qint64 start = m.captured(1).toLongLong(), h = m.captured(2).toLongLong();
        // Keeps the money from running out within the table. With 10 dollars a week the start must
        // be at least 65, which still leaves 15 after week 5.
        if (start < 5 + 6 * h)
            return std::nullopt;
        s.f = [=](const ExactRational& x) { return ExactRational(start) - ExactRational(h) * x; };
        s.x = QLatin1Char('w');
        s.y = QLatin1Char('d');
        s.unit = QStringLiteral("dollars");
        s.inputs = rqoRun(0, 5);
        s.middle = rqoRun(2, 5);
    } else if ((m = match("You have (\\d+) square feet of material")).hasMatch()
        || (m = match("a total of (\\d+) game tokens")).hasMatch()) {
        // Whichever of the two patterns matched, its first capture is the total, because the
        // second is tried only when the first finds nothing.
        const qint64 total = m.captured(1).toLongLong();
        s.kind = RqoInverse;
        s.f = [=](const ExactRational& x) { return ExactRational(total) / x; };
        const bool quilt = t.contains(QStringLiteral("quilt"));
        // The quilt story comes in both directions with the same numbers. The phrase decides which
        // letter is the input, and so which heading comes first in the table and which letter
        // stands left of the equals sign.
        const bool byWidth = t.contains(QStringLiteral("the length (l) of the quilt is related to its width (w)"));
        s.x = QLatin1Char(!quilt ? 'g' : byWidth ? 'w' : 'l');
        s.y = QLatin1Char(!quilt ? 't' : byWidth ? 'l' : 'w');
        s.unit = quilt ? QStringLiteral("feet") : QStringLiteral("tokens");
        s.inputs = rqoInverseSet(total);
        // Leaves out the first and last divisor, so a single question never asks about 1 or the
        // total itself. For 48 the candidates are 2, 6, 8 and 24.
        s.middle = s.inputs.mid(1, 4);
    } else if (t.contains(QStringLiteral("the area (A) of a square"))) {
        s.kind = RqoQuadratic;
        s.f = [](const ExactRational& x) { return x * x; };
        s.x = QLatin1Char('s');
        s.y = QLatin1Char('A');
        s.inputs = rqoRun(1, 6);
        s.middle = rqoRun(2, 10);
    } else if (t.contains(QStringLiteral("invasive bugs doubles every week"))
        || t.contains(QStringLiteral("The distance continues to double"))) {
        const bool bugs = t.contains(QStringLiteral("bugs"));
        s.kind = RqoExponential;
        // Uses the numerator alone as the exponent, which is the whole value because the inputs
        // are whole numbers.
        s.f = [](const ExactRational& x) { return rqoPower(ExactRational(2), x.num); };
        s.x = QLatin1Char(bugs ? 'w' : 's');
        s.y = QLatin1Char(bugs ? 'b' : 'd');
        s.unit = bugs ? QStringLiteral("bugs") : QStringLiteral("feet");
        s.inputs = rqoRun(1, 6);
        // The bugs are asked about up to week 6, the basketball only up to shot 5, although both
        // tables run from 1 to 6.
        s.middle = rqoRun(2, bugs ? 6 : 5);
    } else if ((m = match("A super ball is dropped from (\\d+) inches high")).hasMatch()) {
        const qint64 d = m.captured(1).toLongLong();
        // These heights are multiples of 64, so six halvings stay whole: 192 ends at 3 and 64 at
        // 1. Another height is refused as a story.
        if (d != 64 && d != 128 && d != 192)
            return std::nullopt;
        s.kind = RqoExponential;
        s.f = [=](const ExactRational& x) { return ExactRational(d) * rqoPower(ExactRational(1, 2), x.num); };
        s.x = QLatin1Char('b');
        s.y = QLatin1Char('h');
        s.unit = QStringLiteral("inches");
        s.inputs = s.middle = rqoRun(1, 6);
        // Replaces the list just assigned: the table starts at bounce 1, but a single value is
        // asked for from bounce 2 on.
        s.middle = rqoRun(2, 6);
    } else {
        return std::nullopt;
    }
    return s;
}

bool rqoKindAllowed(const RqoFields& f, int kind)
{
    // The order must match RqoKind, since the kind is the index. A field counts as enabled when it
    // is not zero.
    const qint32 allowed[4] = { f.useLinear, f.useInverse, f.useQuadratic, f.useExponential };
    return allowed[kind] != 0;
}

// The relationship a table shows, from its rows alone: a constant rate of change, a constant
// product, a constant ratio over unit steps, or constant second differences over unit steps.
std::optional<int> rqoKindOfTable(const QList<std::pair<ExactRational, ExactRational>>& rows)
{
    // Runs a test on each inner row, so that a row exists before and after it. With fewer than
    // three rows there is nothing to test and the result is true.
    const auto all = [&](const std::function<bool(int)>& test) {
        for (int i = 1; i + 1 < rows.size(); ++i) {
            if (!test(i))
                return false;
        }
        return true;
    };
    // The rate of change from the row before to row i. It divides by the difference of the inputs,
    // so neighbouring rows must have different inputs.
    const auto slope
        = [&](int i) { return (rows[i].second - rows[i - 1].second) / (rows[i].first - rows[i - 1].first); };
    // The helper starts at row 1 and compares it with row 2, so the step from row 0 to row 1 needs
    // its own test.
    const auto unitSteps = all([&](int i) { return rows[i + 1].first - rows[i].first == ExactRational(1); })
        && rows[1].first - rows[0].first == ExactRational(1);
    // Must come first: a constant rate also has constant second differences of zero, so the
    // quadratic test below would accept a straight line. Unit steps are not needed, because the
    // slope already divides by the step.
    if (all([&](int i) { return slope(i + 1) == slope(i); }))
        return RqoLinear;
    if (all([&](int i) { return rows[i + 1].first * rows[i + 1].second == rows[i].first * rows[i].second; }))
        return RqoInverse;
    // Equal ratios mean exponential growth only when the inputs rise by one each time. Outputs 2,
    // 4, 8, 16 give the ratio 2 throughout. The first output is tested for zero because it is the
    // first divisor.
    if (unitSteps && rows[0].second != ExactRational(0)
        && all([&](int i) { return rows[i + 1].second / rows[i].second == rows[i].second / rows[i - 1].second; }))
        return RqoExponential;
    // Row 1 passes outright, since the slope before it would need a row before the first. From row
    // 2 on the change in slope is compared: 1, 4, 9, 16 has slopes 3, 5, 7 and so the constant
    // change 2.
    if (unitSteps && all([&](int i) { return i == 1 || slope(i + 1) - slope(i) == slope(i) - slope(i - 1); }))
        return RqoQuadratic;
    return std::nullopt;
}

// The labels' markup of a figure, in element order.
QStringList rqoLabelTexts(const MShape& shape)
{
    QStringList out;
    for (MLabel* label : shape.labelList())
        out << rqoMarkup(label->content()).trimmed();
    return out;
}

// The rows of a complete table figure (headings first, then input and output of each row).
QString rqoReadTable(
    const MShape& table, const QString& x, const QString& y, QList<std::pair<ExactRational, ExactRational>>& rows)
{
    QStringList texts = rqoLabelTexts(table);
    // An equation to write stands above the table, in a figure of its own.
    if (texts.size() == 15 && texts.last().contains(QLatin1Char('=')))
        texts.removeLast();
    // Two headings and six rows of two labels make 14. The result is an empty string when the
    // table was read, and otherwise the reason it was not.
    if (texts.size() != 14)
        return QStringLiteral("a table of %1 labels").arg(texts.size());
    if (rqoFlat(texts[0]) != x || rqoFlat(texts[1]) != y)
        return QStringLiteral("table headings %1, %2").arg(texts[0], texts[1]);
    // Cleared only once the headings fit. After an unreadable row the list holds just the rows
    // before it, so callers must look at the returned string before using it.
    rows.clear();
    for (int i = 2; i < 14; i += 2) {
        const auto in = rqoValue(texts[i]), out = rqoValue(texts[i + 1]);
        if (!in || !out)
            return QStringLiteral("unreadable row %1 | %2").arg(texts[i], texts[i + 1]);
        rows << std::pair { *in, *out };
    }
    return {};
}

QList<MPointElement*> rqoPoints(MGeometryGraph& graph)
{
    QList<MPointElement*> out;
    for (ListPosition pos = graph.elements.GetHeadPosition(); pos; pos = pos->next) {
        // The cast goes through CObject because the list's data pointer has no element type of its
        // own, and the dynamic cast then keeps just the points among the graph's elements.
        if (auto* dot = dynamic_cast<MPointElement*>(static_cast<CObject*>(pos->data)))
            out << dot;
    }
    return out;
}

// Every point of the plane lies on a row of the table, and every row has its point.
// Every row has its point, in row order. The points of an answer plane lie over the grid of
// the work plane beside them: each point's offset from the first is the rows' difference at
// the work plane's scale (its window over its square side).
QString rqoCheckPoints(
    MGeometryGraph& points, MGeometryGraph& grid, const QList<std::pair<ExactRational, ExactRational>>& rows)
{
    const QList<MPointElement*> dots = rqoPoints(points);
    // Points and rows are paired by index below, so the counts must agree first.
    if (dots.size() != rows.size())
        return QStringLiteral("%1 points for %2 rows").arg(dots.size()).arg(rows.size());
    int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
    grid.getWindow(xmin, xmax, ymin, ymax);
    // The plane is square, so its side follows from the horizontal scale and window, and the
    // vertical unit is that side over the vertical window. With a scale of 200 and a window of 0
    // to 6 by 0 to 12, the side is 1200 and one vertical unit is 100.
    const double side = grid.xScale() * (xmax - xmin);
    const double xUnit = grid.xScale(), yUnit = side / (ymax - ymin);
    const auto number = [](const ExactRational& r) { return double(r.num) / double(r.den); };
    for (int i = 0; i < rows.size(); ++i) {
        const double x = number(rows[i].first), y = number(rows[i].second);
        // Offsets from the first point cancel out where the plane itself is placed. At units of
        // 200 and 100, the rows (1, 2) and (3, 6) must lie 400 apart in both directions. Positions
        // grow upward, so a larger output needs a larger y.
        const double dx = dots[i]->position.x - dots[0]->position.x;
        const double dy = dots[i]->position.y - dots[0]->position.y;
        if (std::abs(dx - xUnit * (x - number(rows[0].first))) > 0.5
            || std::abs(dy - yUnit * (y - number(rows[0].second))) > 0.5)
            return QStringLiteral("point %1 off the grid for row (%2, %3)").arg(i).arg(x).arg(y);
    }
    return {};
}

MGeometryGraph* rqoGraphIn(MShape* shape)
{
    // The walk ends at the first null element. A null shape ends it at once, so callers may pass a
    // figure they have not checked and test just the result.
    for (int i = 0; MGeometryElement* e = shape ? shape->elementAt(i) : nullptr; ++i) {
        if (auto* g = dynamic_cast<MGeometryGraph*>(e))
            return g;
    }
    return nullptr;
}

// The equation a text or an answer writes, "y = ...", agrees with the story at every input.
QString rqoCheckEquation(const QString& equation, const RqoStory& s)
{
    // There must be exactly one equals sign, with the story's output letter alone on the left. The
    // right side is judged by its values and not by its form, so "5 c + 20" and "20 + 5 c" are
    // equally good.
    const QStringList sides = rqoFlat(equation).split(QLatin1Char('='));
    if (sides.size() != 2 || sides[0].trimmed() != QString(s.y))
        return QStringLiteral("equation \"%1\"").arg(equation);
    // Covers the table's inputs and those a single value may be drawn from. Some occur in both
    // lists and are merely tested twice.
    for (qint64 x : s.inputs + s.middle) {
        const auto value = rqoValue(sides[1], { { s.x, rqoOracle(ExactRational(x)) } });
        if (!value || *value != s.f(ExactRational(x)))
            return QStringLiteral("equation \"%1\" at %2").arg(equation).arg(x);
    }
    return {};
}

// A single-value answer: the equation first when it is not provided, then the value, a blank
// and the unit.
struct RqoValueAnswer
{
    // Empty when the choice has no equation, which is what rqoCheckSolve expects if the question
    // states it.
    QString equation;
    std::optional<ExactRational> value;
    QString unit;
};

RqoValueAnswer rqoReadValueAnswer(const MMathList& choice)
{
    // An optional bracket with an equals sign, a bracket with the value, then the rest as the
    // unit. "[d = 5 c + 20] [35] dollars" gives the equation, 35 and "dollars". The option lets
    // the unit's part cross a line break.
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:\\[([^\\]]*=[^\\]]*)\\])?\\s*\\[([^\\]]*)\\]\\s*(.*?)\\s*$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(rqoMarkup(choice));
    // A choice of another form comes back with no value and no texts, which the caller then meets
    // as a missing value or a wrong unit.
    if (!m.hasMatch())
        return {};
    return { m.captured(1), rqoValue(m.captured(2)), m.captured(3) };
}

QString rqoSingular(const QString& plural)
{
    static const QMap<QString, QString> singular = { { QStringLiteral("dollars"), QStringLiteral("dollar") },
        { QStringLiteral("feet"), QStringLiteral("foot") }, { QStringLiteral("tokens"), QStringLiteral("token") },
        { QStringLiteral("bugs"), QStringLiteral("bug") }, { QStringLiteral("inches"), QStringLiteral("inch") } };
    // A unit without an entry, such as a squared one or an empty one, comes back unchanged.
    return singular.value(plural, plural);
}

QString rqoCheckSolve(const RqoFields& f, MExpQuestion& q, const RqoStory& s, const QString& text)
{
    // The one number of the ending, after "use the equation to".
    static const QRegularExpression asked(QStringLiteral("(\\d+)"));
    // Searches from the last "equation to", so the story's own numbers and the earlier "Write an
    // equation to" are passed over and the first number after it is the value asked for.
    const QRegularExpressionMatch m = asked.match(text.mid(text.lastIndexOf(QStringLiteral("equation to"))));
    if (!m.hasMatch())
        return QStringLiteral("no value asked for");
    const ExactRational x(m.captured(1).toLongLong());
    // Ties the question to the range its story allows: 7 square feet of width for a total of 48
    // would be refused, since 7 is not among 2, 6, 8 and 24.
    if (!s.middle.contains(x.num))
        return QStringLiteral("value %1 outside its range").arg(x.text());
    const ExactRational expected = s.f(x);
    if (q.workShape())
        return QStringLiteral("a figure on a single-value question");
    // The area story names its unit only in its last words, so "side lengths of 7 feet." gives
    // "feet²". The dice game has no unit either but lacks the phrase, and keeps the empty one.
    const QString units = s.unit.isEmpty() && text.contains(QStringLiteral("area of a square"))
        ? QRegularExpression(QStringLiteral("side lengths of \\d+ (\\w+)\\.$")).match(text).captured(1)
            + QStringLiteral("²")
        : s.unit;
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        const RqoValueAnswer a = rqoReadValueAnswer(q.choice(i));
        // "1 inch", "1/16 foot": a choice of one or a part of one takes its unit's singular.
        const bool single = a.value
            && ((*a.value > ExactRational(0) && *a.value <= ExactRational(1))
                || (*a.value < ExactRational(0) && *a.value >= ExactRational(-1)));
        // Applies to the wrong choices as well as the answer, so each one must agree in number
        // with its own value: 1/2 goes with "foot", 2 with "feet".
        const QString unit = single ? rqoSingular(units) : units;
        if (a.unit != unit)
            return QStringLiteral("choice %1 unit \"%2\", expected \"%3\"").arg(i).arg(a.unit, unit);
        // Both sides are true or both false exactly when something is off: an equation is due but
        // missing, or one is there although the question already states it.
        if ((f.equationProvidedIndex == RelatingEquationNotProvided) == a.equation.isEmpty())
            return QStringLiteral("choice %1 equation \"%2\"").arg(i).arg(a.equation);
        if (i == q.answerIndex()) {
            if (!a.value || *a.value != expected)
                return QStringLiteral("answer %1, expected %2").arg(rqoMarkup(q.choice(i)), expected.text());
            // The value alone is not enough when the equation is part of the answer. It must also
            // hold at the story's other inputs.
            if (!a.equation.isEmpty()) {
                const QString wrong = rqoCheckEquation(a.equation, s);
                if (!wrong.isEmpty())
                    return QStringLiteral("answer's ") + wrong;
            }
        } else {
            // With the equation to write, a wrong equation may still give the right value.
            if (a.value == expected && (a.equation.isEmpty() || rqoCheckEquation(a.equation, s).isEmpty()))
                return QStringLiteral("wrong choice %1 has the right value").arg(rqoMarkup(q.choice(i)));
            // In a linear story a wrong choice has to be more than 1, so 1, 0 and negative values
            // are faults.
            if (s.kind == RqoLinear && a.value && *a.value <= ExactRational(1))
                return QStringLiteral("linear wrong choice %1 at most 1").arg(rqoMarkup(q.choice(i)));
        }
    }
    return {};
}

QString rqoCheckTables(const RqoFields& f, MExpQuestion& q, const RqoStory& s)
{
    const bool plot = f.task == RelatingCompleteTableAndPlot;
    MShape* work = q.workShape();
    MShape* answer = q.answerShape();
    if (!work || !answer)
        return QStringLiteral("no figures");
    // The question's table: its headings and inputs, the outputs in red as its answer.
    MShape* workTable = plot ? dynamic_cast<MShape*>(work->elementAt(0)) : work;
    // A figure for plotting is a group with the table as element 0 and the plane after it, while a
    // table alone is the figure itself. A missing or different element turns into null and is
    // caught just below.
    MShape* answerTable = plot ? dynamic_cast<MShape*>(answer->elementAt(0)) : answer;
    if (!workTable || !answerTable)
        return QStringLiteral("figures without a table");
    QStringList given = rqoLabelTexts(*workTable);
    // Two headings and six inputs. The outputs are absent because the student is to fill them in.
    if (given.size() != 8)
        return QStringLiteral("%1 labels in the question's table").arg(given.size());
    QList<qint64> inputs;
    // An unreadable label becomes -999, which is in no story's inputs, so it shows up as a
    // mismatch in the comparison below.
    for (int i = 2; i < 8; ++i)
        inputs << rqoValue(given[i]).value_or(ExactRational(-999)).num;
    // Sorting makes this a test of which inputs are shown, not of their order. The story's own
    // lists are already in rising order.
    std::sort(inputs.begin(), inputs.end());
    if (inputs != s.inputs)
        return QStringLiteral("the question's table inputs");
    QList<MLabel*> outputs = answerTable->labelList();
    // In a table alone the equation to write is the figure's last label and would count as a
    // seventh output. With a plane it lies outside the table's group, so nothing is removed.
    if (!plot && f.equationProvidedIndex == RelatingEquationNotProvided)
        outputs.removeLast();
    if (outputs.size() != 6)
        return QStringLiteral("%1 outputs in the answer figure").arg(outputs.size());
    for (int i = 0; i < 6; ++i) {
        // Order does matter here: output i must belong to the story's input i. The index is in
        // range, because the six inputs were found equal to the story's list above.
        if (rqoValue(rqoMarkup(outputs[i]->content())) != s.f(ExactRational(s.inputs[i])))
            return QStringLiteral("answer figure row %1").arg(i + 2);
    }
    if (f.equationProvidedIndex == RelatingEquationNotProvided) {
        // Looks at the whole answer figure and not just its table, so the last label is the
        // equation in both layouts.
        const QString wrong = rqoCheckEquation(rqoMarkup(answer->labelList().last()->content()), s);
        if (!wrong.isEmpty())
            return QStringLiteral("answer figure's ") + wrong;
    }
    // The story's complete table, used below for the plotted points and for judging each choice.
    QList<std::pair<ExactRational, ExactRational>> expected;
    for (qint64 x : s.inputs)
        expected << std::pair { ExactRational(x), s.f(ExactRational(x)) };
    if (plot) {
        MGeometryGraph* plane = rqoGraphIn(answer);
        MGeometryGraph* grid = rqoGraphIn(work);
        // The plane the student plots on must have no points yet. They belong in the answer's
        // plane.
        if (!plane || !grid || !rqoPoints(*grid).isEmpty())
            return QStringLiteral("the planes to plot on");
        // From 0 to the last input across, and up to one past the larger end of the table.
        int xmin = 0, xmax = 0, ymin = 0, ymax = 0;
        grid->getWindow(xmin, xmax, ymin, ymax);
        // Each story only rises or only falls over its inputs, so the largest output is at one of
        // the two ends. For the areas of sides 1 to 6 that is 36, and the plane must reach 37.
        const ExactRational top = std::max(expected.first().second, expected.last().second);
        if (xmin != 0 || ymin != 0 || xmax != s.inputs.last() || ymax != top.num / top.den + 1)
            return QStringLiteral("plane window %1..%2 by %3..%4").arg(xmin).arg(xmax).arg(ymin).arg(ymax);
        // The answer's plane is measured with the work plane's window and scale, because its
        // points are laid over that grid.
        const QString points = rqoCheckPoints(*plane, *grid, expected);
        if (!points.isEmpty())
            return QStringLiteral("answer plane: ") + points;
    }

    // Each choice: the complete table of its own equation, the plane of its points; the
    // answer's is the story's, and its kind is read back from the table alone.
    const int count = q.choiceCount();
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        MMathList choice = q.choice(i);
        MMathObject* item = choice.itemAt(0);
        // A choice's figure sits in its first item. An empty choice gives a null item and is
        // reported below instead of being followed.
        MShape* figure = item ? item->shape() : nullptr;
        if (!figure)
            return QStringLiteral("choice %1 holds no figure").arg(i);
        MShape* table = plot ? dynamic_cast<MShape*>(figure->elementAt(0)) : figure;
        if (!table)
            return QStringLiteral("choice %1 holds no table").arg(i);
        QList<std::pair<ExactRational, ExactRational>> rows;
        const QString read = rqoReadTable(*table, QString(s.x), QString(s.y), rows);
        if (i != q.answerIndex()) {
            // A wrong choice is compared only if its table could be read. One that cannot be read
            // is not a fault here, since it does not show the right table.
            if (read.isEmpty() && rows == expected)
                return QStringLiteral("wrong choice %1 shows the right table").arg(i);
            if (read.isEmpty() && s.kind == RqoLinear
                && std::any_of(rows.begin(), rows.end(), [](const auto& r) { return r.second <= ExactRational(-1); }))
                return QStringLiteral("linear wrong choice %1 shows a value of -1 or less").arg(i);
            continue;
        }
        if (!read.isEmpty())
            return QStringLiteral("answer: ") + read;
        if (rows != expected)
            return QStringLiteral("the answer's table is not the story's");
        // A second, separate reading: the kind comes from the rows alone, so it also tests the
        // kind that rqoReadStory took from the words. A kind of -1 in the message means the rows
        // fit no relationship.
        if (rqoKindOfTable(rows) != s.kind)
            return QStringLiteral("the answer's table reads as kind %1, the story's is %2")
                .arg(rqoKindOfTable(rows).value_or(-1))
                .arg(s.kind);
        if (plot) {
            MGeometryGraph* plane = rqoGraphIn(figure);
            if (!plane)
                return QStringLiteral("the answer has no plane");
            // A choice carries its own axes, so the plane serves as its own grid, unlike the
            // answer figure above.
            const QString points = rqoCheckPoints(*plane, *plane, rows);
            if (!points.isEmpty())
                return QStringLiteral("answer's plane: ") + points;
        }
    }
    return {};
}

// Everything a question must be, worked out from the numbers its words show.
QString rqoCheck(const RqoFields& f, MExpQuestion& q)
{
    // Both forms are needed: the brackets in the markup show where a stated equation begins and
    // ends, and the flattened text is what the story patterns read.
    const QString markup = rqoMarkup(q.getQuestion());
    const QString text = rqoFlat(markup);
    const std::optional<RqoStory> story = rqoReadStory(text);
    if (!story)
        return QStringLiteral("no story read");
    // Tests the kind read from the words against the fields, so a scenario drawn from a disabled
    // group is caught even if its numbers are right.
    if (!rqoKindAllowed(f, story->kind))
        return QStringLiteral("a relationship that is not enabled");
    static const QRegularExpression stated(QStringLiteral("is\\s+\\[([^\\]]*=[^\\]]*)\\]"));
    const QRegularExpressionMatch m = stated.match(markup);
    // The two wordings exclude each other. A stated equation must be there without "Write an
    // equation", and an equation to write must be asked for without being given away.
    if (f.equationProvidedIndex == RelatingEquationProvided) {
        if (!m.hasMatch() || text.contains(QStringLiteral("Write an equation")))
            return QStringLiteral("the equation is not stated");
        const QString wrong = rqoCheckEquation(m.captured(1), *story);
        if (!wrong.isEmpty())
            return QStringLiteral("stated ") + wrong;
    } else if (m.hasMatch() || !text.contains(QStringLiteral("Write an equation"))) {
        return QStringLiteral("the equation is stated");
    }
    if (f.task == RelatingSolveForOneValue)
        return rqoCheckSolve(f, q, *story, text);
    const QString ending = f.task == RelatingCompleteTable
        ? QStringLiteral("complete the table.")
        : QStringLiteral("complete the table. Then, plot the points on the graph.");
    // Only the table tasks get this far, and the two endings differ in whether the plotting
    // sentence follows.
    if (!text.endsWith(ending))
        return QStringLiteral("the task's ending");
    return rqoCheckTables(f, q, *story);
}

TEST_F(RelatingQuantitiesOtherTopic, DialogKeepsARelationshipAndPresetsSetTheirFields)
{
    MRelatingQuantitiesOtherGenerator set;
    MRelatingQuantitiesOtherOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Equations for Other Relationships"));
    EXPECT_EQ(d->width(), 1083);
    EXPECT_GE(d->height(), 472);
    EXPECT_TRUE(rqoSameFields(set.fields, { 1, 0, 0, 0, 0, 0 }));
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioLinear")->isChecked());
    for (const char* name : { "checkBoxScenarioInverse", "checkBoxScenarioQuadratic", "checkBoxScenarioExponential" })
        EXPECT_FALSE(widget<QCheckBox>(d, name)->isChecked()) << name;
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonEquationProvided")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSolveForOneValue")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonEquationNotProvided")->text(), QStringLiteral("No"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonCompleteTableAndPlot")->text(),
        QStringLiteral("Complete the table and plot"));

    // The last relationship cannot go; one of two can.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioLinear"));
    // Linear is the only relationship ticked, so the click is undone in the box and in the field.
    // Once quadratic is ticked as well, the same click takes effect.
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioLinear")->isChecked());
    EXPECT_EQ(d->fields.useLinear, 1);
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioQuadratic"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioLinear"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxScenarioLinear")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonEquationNotProvided"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonCompleteTable"));
    EXPECT_TRUE(rqoSameFields(d->fields, { 0, 0, 1, 0, 1, 1 }));
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-rates-other-relationships-dialog.png")));

    // Every preset states the equation.
    struct Preset
    {
        const char* button;
        RqoFields expected;
    };
    // Easy comes last on purpose for the steps after the loop, which count on its state: linear,
    // single value, equation stated.
    for (const Preset& p : { Preset { "medium", { 0, 1, 1, 1, 0, 0 } }, Preset { "hard", { 1, 1, 1, 1, 2, 0 } },
             Preset { "easy", { 1, 0, 0, 0, 0, 0 } } }) {
        // Moves the choice away from what the preset should give, so that the check below cannot
        // pass on a value left from before.
        clickIndicator(widget<QRadioButton>(d, "radioButtonEquationNotProvided"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(rqoSameFields(d->fields, p.expected)) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonEquationProvided")->isChecked()) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxScenarioLinear")->isChecked(), p.expected.useLinear == 1) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSolveForOneValue")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonCompleteTableAndPlot"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    EXPECT_TRUE(waitForSamplesOf(d));
    // The edits reach the generator's fields with this call. Easy's state with the plotting task
    // chosen on top gives the expected 2 for the task.
    set.optionsFromDialog();
    EXPECT_TRUE(rqoSameFields(set.fields, { 1, 0, 0, 0, 2, 0 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(RelatingQuantitiesOtherTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MRelatingQuantitiesOtherGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 0, 1, 2, 1 };
    // The last six entries are the fields in order: a byte for each of the four relationships,
    // then the task and the equation choice as 32-bit numbers. Here 0, 1, 0, 1, 2, 1 matches the
    // fields set above.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).u8(0).u8(1).i32(2).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        RqoFields expected;
    };
    // No relationship gives "Linear"; tasks and the equation choice come back in range.
    for (const Clamped& c :
        { Clamped { Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).i32(3).i32(-1), { 1, 0, 0, 0, 2, 0 } },
            Clamped { Bytes().i32(1).i32(0).u8(0).u8(0).u8(7).u8(0).i32(-4).i32(9), { 0, 0, 1, 0, 0, 1 } } }) {
        // In the first case no relationship becomes linear, task 3 drops to 2 and equation choice
        // -1 rises to 0. In the second, the byte 7 becomes 1, task -4 becomes 0 and equation
        // choice 9 becomes 1.
        MRelatingQuantitiesOtherGenerator clamped;
        // Asked for before the load, so that the last check sees a dialog that was already there
        // when the record was read.
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(rqoSameFields(clamped.fields, c.expected)) << toHex(c.tail);
        EXPECT_TRUE(rqoSameFields(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<MRelatingQuantitiesOtherGenerator>(record, tail);
}

// Every answer, table row and plotted point follows from the story's own numbers; the
// relationship's kind is read back from the answer's table; wrong choices are wrong and
// distinct.
TEST_F(RelatingQuantitiesOtherTopic, SweepAnswersTablesAndPointsFollowFromTheStory)
{
    MRelatingQuantitiesOtherGenerator set;
    sweepQuestions<MRelatingQuantitiesOtherGenerator, RqoFields>(
        set, sampleSettings(kRelatingQuantitiesOtherTable, 16, 767), 7671, rqoCheck);
}

// Every relationship and scenario, in both lead forms and each ending.
TEST_F(RelatingQuantitiesOtherTopic, QuestionTextsOfEachScenarioAndChancesOfEach)
{
    MRelatingQuantitiesOtherGenerator set;
    // A fixed seed makes the counts below repeatable. A change in how many random numbers the
    // generator draws, or in their order, shifts them.
    zvSrand(7672);
    set.fields = { 1, 1, 1, 1, 0, 0 };
    QHash<QString, int> seen;
    // Each entry is a pattern found in one scenario only, and its place must match the expected
    // count at the same index below.
    static const char* const kStories[11]
        = { "(double|triple) the number", "for each car", "one-day sale", "to a charity", "quilt", "arcade",
              "area \\(A\\) of a square", "square the number", "invasive bugs", "basketball", "super ball" };
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        const QString text = rqoFlat(rqoMarkup(q->getQuestion()));
        for (const char* story : kStories) {
            if (QRegularExpression(QLatin1String(story)).match(text).hasMatch())
                ++seen[QLatin1String(story)];
        }
    }
    // Each linear scenario 5 %, inverse and quadratic 10 %, bugs and basketball 10 %, the ball 20 %.
    const int expected[11] = { 10, 10, 10, 10, 20, 20, 20, 20, 20, 20, 40 };
    // The allowed distance is half the expected count plus 8, so 20 may come out as 2 to 38 and 40
    // as 12 to 68.
    for (int k = 0; k < 11; ++k)
        EXPECT_NEAR(seen.value(QLatin1String(kStories[k])), expected[k], expected[k] / 2 + 8) << kStories[k];

    struct Row
    {
        RqoFields fields;
        const char* pattern;
    };
    // Each pattern is anchored at the end of the text, which fixes the task's ending, and lists
    // the scenarios its relationship can bring. The digit ranges, such as weeks 2 to 6 and shots 2
    // to 5, repeat the limits in rqoReadStory and have to change with them.
    for (const Row& r :
        { Row { { 1, 0, 0, 0, 0, 1 },
              "(Write an equation to (calculate|determine) [^.]*\\.|Write an equation to determine how many dollars "
              "\\(d\\) \\w+ will have after [^.]*\\.) Then, use the equation to determine [^.]*\\d+( \\w+)?\\.$" },
            Row { { 0, 1, 0, 0, 1, 0 },
                "^You (have \\d+ square feet of material to make a rectangular quilt\\. You want to experiment with "
                "different lengths and widths\\. The equation to show how the (length \\(l\\)|width \\(w\\)) of the "
                "quilt is related to its (width|length) \\([wl]\\) is [lw] = \\d+ / [wl]|are planning a party at an "
                "arcade .* is t = \\d+ / g)\\. Use the equation to complete the table\\.$" },
            Row { { 0, 0, 1, 0, 2, 1 },
                "(Write an equation to show how the area \\(A\\) of a square is related to the side lengths \\(s\\)\\. "
                "|To play a dice game, you roll one die\\. To determine your score, square the number on the die and "
                "then add \\d\\. Write an equation to calculate the score \\(s\\) from the number on the die "
                "\\(n\\)\\. "
                ")Then, use the equation to complete the table\\. Then, plot the points on the graph\\.$" },
            Row { { 0, 0, 0, 1, 0, 0 },
                "( is b = 2 \\^ w\\. Use the equation to determine the number of bugs at week [2-6]| is d = 2 \\^ s\\. "
                "Use the equation to determine distance for shot number [2-5]| is h = \\d+ [^a-z]*\\^ b\\)?\\. Use "
                "the equation to determine the bounce height after bounce number [2-6])\\.$" } }) {
        set.fields = r.fields;
        for (int i = 0; i < 6; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QString text = rqoFlat(rqoMarkup(q->getQuestion()));
            EXPECT_TRUE(QRegularExpression(QLatin1String(r.pattern)).match(text).hasMatch()) << text.toStdString();
        }
    }
    set.setDirections();
    EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
    EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Equations for Other Relationships"));
}

// No wrong equation comes to the asked value: y = 2x beside y = x squared at x = 2 would offer
// the right value twice.
TEST_F(RelatingQuantitiesOtherTopic, NoWrongChoiceReachesTheAskedValue)
{
    MRelatingQuantitiesOtherGenerator set;
    set.setAnswerType(1);
    zvSrand(1043);
    // Between them the two settings cover all four relationships, each with the equation left to
    // write.
    for (const RqoFields& f : { RqoFields { 0, 0, 1, 1, 0, 1 }, RqoFields { 1, 1, 0, 0, 0, 1 } }) {
        set.fields = f;
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            // Keeps only the faults about values. Others that the helper may report are not this
            // test's concern.
            const QStringList faults = choiceFaults(*q).filter(QRegularExpression(QStringLiteral("^value:")));
            EXPECT_EQ(faults, QStringList()) << choiceTexts(*q).join(QLatin1String(" | ")).toStdString();
        }
    }
}

// A square of a long side leaves its drawn mistakes of a cube and a doubling far past the
// story (729 for a side of 9): the five choices still keep within what a student could reach.
TEST_F(RelatingQuantitiesOtherTopic, SquaresOfLongSidesOfferNoValueFarPastTheStory)
{
    MRelatingQuantitiesOtherGenerator set;
    set.setAnswerType(1);
    zvSrand(6551);
    // The same squares with the equation stated and with it left to write, since the choices have
    // a different form in each.
    for (const RqoFields& f : { RqoFields { 0, 0, 1, 0, 0, 0 }, RqoFields { 0, 0, 1, 0, 0, 1 } }) {
        set.fields = f;
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            // The count is asserted first, so that dropping choices that went too far, without
            // replacing them, would not pass.
            ASSERT_EQ(q->choiceCount(), 5);
            const QStringList faults = rangeFaults(
                q->getQuestion().toDescriptionText().ToQString(), choiceTexts(*q), q->answerIndex());
            EXPECT_EQ(faults, QStringList()) << choiceTexts(*q).join(QLatin1String(" | ")).toStdString();
        }
    }
}

// Equal stories give equal signatures and different ones different signatures; a set of
// the few table questions the exponential stories allow ends without hanging.
TEST_F(RelatingQuantitiesOtherTopic, SignaturesFollowTheStoryAndAFullSetEndsCleanly)
{
    MRelatingQuantitiesOtherGenerator set;
    set.fields = { 1, 1, 1, 1, 0, 0 };
    zvSrand(7673);
    // The story without the person and the unit of length, which the signature leaves out.
    QHash<QString, QList<qint32>> byStory;
    for (int i = 0; i < 200; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        QString story = rqoFlat(rqoMarkup(q->getQuestion()));
        // Only the stories of the cars and the charity begin with a name. It becomes "P" and the
        // pronouns become "p", so two tellings with equal numbers turn into the same key.
        const QRegularExpressionMatch person = QRegularExpression(QStringLiteral("^(\\w+) starts with")).match(story);
        if (person.hasMatch())
            story.replace(person.captured(1), QStringLiteral("P"));
        story.replace(QRegularExpression(QStringLiteral("\\b(she|he|She|He)\\b")), QStringLiteral("p"));
        // Leaves just the number: "side lengths of 7 feet." becomes "7", so the same side in
        // another unit is the same story.
        story.replace(QRegularExpression(QStringLiteral("side lengths of (\\d+) \\w+\\.$")), QStringLiteral("\\1"));
        // Length from width and width from length are one computation.
        if (story.contains(QStringLiteral("quilt")))
            story = QStringLiteral("quilt ")
                + story.split(QRegularExpression(QStringLiteral("\\D+"))).join(QLatin1Char(' '));
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        // A story seen for the first time is compared with its own signature and passes. A repeat
        // is compared with the one stored before.
        EXPECT_EQ(byStory.value(story, sig), sig) << story.toStdString();
        byStory.insert(story, sig);
    }
    // Together with the check in the loop this makes it one signature to one story: as many
    // distinct signatures as stories.
    EXPECT_EQ(distinctSignatureCount(byStory), byStory.size());
    EXPECT_GT(byStory.size(), 60);

    // Bugs, basketball and three drop heights: five tables.
    set.fields = { 0, 0, 0, 1, 1, 0 };
    int made = 0;
    // The limit of 50 only ends a run in which the generator keeps finding questions. The expected
    // way out is the null question once all five tables are used.
    for (; made < 50; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // The set has accepted the question and keeps it, so the local pointer must let go.
        // Releasing after the assertion means a refused question is still deleted here.
        q.release();
    }
    EXPECT_EQ(made, 5);
}

// A table alone sits 800 twips lower in every case; a table with its plane only when the
// equation is to be written, which then stands in red above the table, centred on the origin.
TEST_F(RelatingQuantitiesOtherTopic, FiguresPlacedAsTheEquationNeeds)
{
    MRelatingQuantitiesOtherGenerator set;
    zvSrand(7674);
    struct Row
    {
        RqoFields fields;
        int drop;
        bool equationShown;
    };
    // The drop from where a plotted table with its equation stated stands.
    QList<int> tops;
    // The plotted table with a stated equation has to stay first, because every other row's drop
    // is measured from its top.
    for (const Row& r : { Row { { 1, 0, 0, 0, 2, 0 }, 0, false }, Row { { 1, 0, 0, 0, 1, 0 }, 800, false },
             Row { { 1, 0, 0, 0, 1, 1 }, 800, true }, Row { { 1, 0, 0, 0, 2, 1 }, 800, true } }) {
        set.fields = r.fields;
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        EXPECT_EQ(q->spaceAfter(), 250);
        MShape* work = q->workShape();
        ASSERT_NE(work, nullptr);
        MGeometryElement* table = r.fields.task == RelatingCompleteTableAndPlot ? work->elementAt(0) : work;
        ASSERT_NE(table, nullptr);
        const MIntRect bounds = table->boundingRect(MIntPoint(0, 0));
        EXPECT_NEAR(bounds.left, 0, 15);
        tops << bounds.top;
        // Positions grow upward, so a table that sits lower has a smaller top: 800 lower means a
        // difference of 800. The first row is compared with itself and gives 0.
        EXPECT_EQ(tops.first() - bounds.top, r.drop) << r.fields.task << r.fields.equationProvidedIndex;
        const QList<MLabel*> labels = q->answerShape()->labelList();
        const bool equation = !labels.isEmpty() && rqoMarkup(labels.last()->content()).contains(QLatin1Char('='));
        EXPECT_EQ(equation, r.equationShown);
        if (equation) {
            EXPECT_EQ(labels.last()->position.x, 0);
            EXPECT_EQ(labels.last()->position.y, 0);
            // With y growing upward, a top below the label's bottom means the whole table lies
            // under the equation.
            EXPECT_LT(bounds.top, labels.last()->boundingRect(MIntPoint(0, 0)).bottom);
        }
        if (r.fields.task == RelatingCompleteTableAndPlot) {
            auto* plane = dynamic_cast<MGeometryGraph*>(work->elementAt(1));
            ASSERT_NE(plane, nullptr);
            const MIntRect planeBounds = plane->boundingRect(MIntPoint(0, 0));
            // The plane must keep a gap of at least 250 to the right of the table.
            EXPECT_GE(planeBounds.left, bounds.right + 250);
        }
    }
}

TEST_F(RelatingQuantitiesOtherTopic, UsualSpaceAfterAndAnsweredSheet)
{
    MRelatingQuantitiesOtherGenerator set;
    zvSrand(7675);
    expectUsualSpaceAndAnsweredSheet(set,
        QList<RqoFields> { { 1, 0, 0, 0, 0, 0 }, { 1, 1, 1, 1, 0, 1 }, { 0, 1, 1, 1, 0, 0 } },
        QStringLiteral("generators-rates-other-relationships-answered.png"), 2);
    QList<MExpQuestion*> tables;
    // Owns the questions until the sheet has been made, while the other list holds plain pointers
    // to them. Growing the vector moves the owners but not the questions, so those pointers stay
    // good.
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (const RqoFields& f : { RqoFields { 1, 1, 0, 0, 1, 1 }, RqoFields { 0, 0, 1, 1, 2, 0 } }) {
        set.fields = f;
        owned.emplace_back(set.makeQuestion());
        ASSERT_NE(owned.back(), nullptr);
        tables << owned.back().get();
    }
    expectAnsweredSheet(tables, QStringLiteral("generators-rates-other-relationships-tables-answered.png"));
}

using RelatingQuantitiesOtherPrint = FileWindowTest;

// Sets of each task printed with their key: the directions on the sheet, each value in the key.
TEST_F(RelatingQuantitiesOtherPrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(7676);
    QStringList answers;
    for (const RqoFields& f : { RqoFields { 1, 1, 1, 1, 0, 0 }, RqoFields { 1, 1, 1, 1, 0, 1 },
             RqoFields { 1, 0, 1, 0, 1, 1 }, RqoFields { 0, 1, 0, 1, 2, 0 } }) {
        // Passed to appendGeneratedSet and not deleted here. The pointer is still used below to
        // read the questions that were made.
        auto* set = new MRelatingQuantitiesOtherGenerator;
        set->fields = f;
        set->setAnswerType(0);
        appendGeneratedSet(set, 3);
        ASSERT_EQ(set->questionCount(), 3);
        if (f.task != RelatingSolveForOneValue)
            continue;
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            const RqoValueAnswer a = rqoReadValueAnswer(q->choice(q->answerIndex()));
            ASSERT_TRUE(a.value.has_value());
            // Only whole values are looked up in the key, because a stacked fraction does not come
            // out of the printed text in one piece. Value and unit are joined without a blank, as
            // in "35dollars".
            if (a.value->whole())
                answers << a.value->text() + a.unit;
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-rates-other-relationships-page"));
    // Everything before the first "Answers" counts as the question sheet and the rest as the key,
    // so the counts below leave the key out.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    const QString sheet = text.left(key).simplified();
    EXPECT_TRUE(sheet.contains(QStringLiteral("Solve each problem.")));
    // A sentence may break across lines anywhere, and the printed text gives a line's stacked
    // fraction after its words, so words are counted without blanks and a sentence by its
    // opening words.
    QString words = sheet;
    words.remove(QRegularExpression(QStringLiteral("\\s")));
    // Two of the four sets have a table to complete, with three questions each, which makes 6.
    // Only the last set also plots, which makes 3 for the other sentence.
    EXPECT_EQ(words.count(QStringLiteral("completethetable.")), 6);
    EXPECT_EQ(words.count(QStringLiteral("Then,plotthepoints")), 3);
    expectAnswersInKey(text.mid(key), answers);
    printedText(window, 0, 2, QStringLiteral("generators-rates-other-relationships-in-context-page"));
}

} // namespace relating_quantities_other_test
