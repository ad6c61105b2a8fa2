/*
 * Tests the generator of rate comparison questions by reading each question back from its printed
 * words and working everything out again from the numbers found there. rcCheck is the centre: it
 * flattens the words, lets rcReadProblem fill an RcProblem, then judges the complexity, the
 * choices and the drawn or worked representation against those numbers and the settings. The
 * checking helpers return an empty text for a match and a description of the mismatch otherwise,
 * and the first mismatch ends the check. The sweep runs rcCheck over many settings; the other
 * tests cover the dialog, stored records, directions, spread of answers, signatures and printing.
 */
#include "app/window/MainWindow.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/rates/MUnitRatesCompareGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/DiagramPairs.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <gtest/gtest.h>

namespace unit_rates_compare_test {

using namespace zvtest;

class UnitRatesCompareTopic : public TopicTest
{
};

using RcFields = UnitRatesCompareFields;

// Compares raw bytes, so a field added to the struct is covered without a change here. It also
// means padding bytes would count, which holds up only while the fields leave no gaps.
bool rcSameFields(const RcFields& a, const RcFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

QString rcMarkup(const MMathList& list) { return list.toInputMarkup().ToQString(); }

// The words as one line: the wrapping undone, math brackets dropped and every run of blanks
// one blank.
QString rcFlat(const QString& markup)
{
    // The brackets go first, so the blanks they leave behind are folded by the second step: "[ 3 ]
    // miles" becomes "3 miles". The patterns of rcReadProblem count on single blanks and no
    // brackets.
    QString text = markup;
    static const QRegularExpression math(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    text.replace(math, QStringLiteral("\\1"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The whole numbers of a text, in order.
QList<qint64> rcWholeNumbers(const QString& text)
{
    // Signs and decimal points are not part of a match, so "1.5" would give 1 and 5. The lines
    // compared through this hold whole numbers only.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    QList<qint64> out;
    for (auto it = number.globalMatch(text); it.hasNext();)
        out << it.next().captured().toLongLong();
    return out;
}

// The unit words of the problems: singular, plural.
struct RcUnit
{
    // Both forms are spelled out in full because "foot" and "feet" do not follow from each other.
    // The weight units carry their "of", since the price pattern captures it with the unit.
    const char* singular;
    const char* plural;
};
constexpr RcUnit kRcDistanceUnits[] = { { "kilometer", "kilometers" }, { "meter", "meters" }, { "mile", "miles" },
    { "yard", "yards" }, { "foot", "feet" } };
constexpr RcUnit kRcTimeUnits[] = { { "second", "seconds" }, { "minute", "minutes" }, { "hour", "hours" } };
constexpr RcUnit kRcWeightUnits[] = { { "pound of", "pounds of" }, { "kilogram of", "kilograms of" } };

// The unit of the list that both words are forms of, each the singular exactly for a count
// of 1; an empty text when right.
template <size_t N>
QString rcUnitsAgree(const RcUnit (&units)[N], qint64 n1, const QString& w1, qint64 n2, const QString& w2)
{
    // The first unit that both words belong to decides the result. With 1 "foot" and 3 "feet" both
    // tests agree and the text is empty; 1 "feet" fails, because the plural stands beside a count
    // of 1. Words of two different units, such as "mile" and "yards", pass no entry and reach the
    // last return.
    for (const RcUnit& u : units) {
        const QString one = QLatin1String(u.singular), many = QLatin1String(u.plural);
        if ((w1 != one && w1 != many) || (w2 != one && w2 != many))
            continue;
        // Each side compares "is the singular" with "the count is 1", so a singular beside a
        // larger count is caught as well as a plural beside 1.
        if ((w1 == one) != (n1 == 1) || (w2 == one) != (n2 == 1))
            return QStringLiteral("\"%1\" for %2 or \"%3\" for %4").arg(w1).arg(n1).arg(w2).arg(n2);
        return {};
    }
    return QStringLiteral("units \"%1\" and \"%2\" are not one unit").arg(w1, w2);
}

// What a question says, read back from its words.
struct RcProblem
{
    bool speeds = false;
    QString person1, person2; // as the answers name them
    // The rate compared is a / b in both scenarios, so a greater quotient means a higher unit
    // price or a faster speed. Code after rcReadProblem needs no case for the scenario when it
    // compares rates.
    qint64 a1 = 0, b1 = 0, a2 = 0, b2 = 0; // money : weight or distance : time
    bool equalAsked = false;
    // True for "slower" or "lower", false for "faster" or "higher".
    bool lowerAsked = false;
};

// Matches the flattened text against one pattern for each scenario and fills p from the captures.
// The patterns are anchored at both ends, so any extra, missing or changed word makes the text
// match neither. The numbers are stored before the wording is checked, so p can be filled even
// when a mismatch is returned.
QString rcReadProblem(const QString& text, RcProblem& p)
{
    static const QRegularExpression speed(QStringLiteral(
        "^(\\w+'s?) ([\\w -]+) traveled (\\d+) (\\w+) in (\\d+) (\\w+) at a constant speed\\. "
        "(\\w+'s?) ([\\w -]+) traveled (\\d+) (\\w+) in (\\d+) (\\w+) at a constant speed\\. "
        "(Did both travel at the same speed\\? If not, whose|Whose) ([\\w -]+) traveled (slower|faster)\\?$"));
    static const QRegularExpression price(QStringLiteral(
        "^(\\w+) bought (\\d+) ((?:pound|kilogram)s? of) ([\\w ]+) for \\$(\\d+)\\. "
        "(\\w+) bought (\\d+) ((?:pound|kilogram)s? of) ([\\w ]+) for \\$(\\d+)\\. "
        "(Did they both pay the same unit price\\? If not, who|Who) paid the (lower|higher) unit price\\?$"));
    // Captures 1 to 6 are the first traveler, vehicle, distance and its unit, time and its unit; 7
    // to 12 repeat that for the second; 13 to 15 are the question, its vehicle and the direction.
    // A group added to the pattern shifts every index used here.
    if (const QRegularExpressionMatch m = speed.match(text); m.hasMatch()) {
        p.speeds = true;
        p.person1 = m.captured(1);
        p.person2 = m.captured(7);
        p.a1 = m.captured(3).toLongLong();
        p.b1 = m.captured(5).toLongLong();
        p.a2 = m.captured(9).toLongLong();
        p.b2 = m.captured(11).toLongLong();
        p.equalAsked = m.captured(13).startsWith(QLatin1String("Did"));
        p.lowerAsked = m.captured(15) == QLatin1String("slower");
        // The vehicle is named three times, once for each traveler and once in the question, and
        // all three must be the same words.
        if (m.captured(2) != m.captured(8) || m.captured(2) != m.captured(14))
            return QStringLiteral("vehicles differ");
        for (const QString& person : { p.person1, p.person2 }) {
            // Names ending in s take a bare apostrophe and others take 's: "James'" and "Ann's"
            // pass, "Ann'" fails the first test and "James's" fails the second.
            const bool plainS = person.endsWith(QLatin1String("s'"));
            if (!plainS && !person.endsWith(QLatin1String("'s")))
                return QStringLiteral("\"%1\" is no possessive").arg(person);
            if (person.endsWith(QLatin1String("s's")))
                return QStringLiteral("\"%1\" after a final s").arg(person);
        }
        const QString distances = rcUnitsAgree(kRcDistanceUnits, p.a1, m.captured(4), p.a2, m.captured(10));
        const QString times = rcUnitsAgree(kRcTimeUnits, p.b1, m.captured(6), p.b2, m.captured(12));
        // A distance mismatch is reported ahead of a time mismatch; when both are empty the
        // returned text is empty too.
        return distances.isEmpty() ? times : distances;
    }
    if (const QRegularExpressionMatch m = price.match(text); m.hasMatch()) {
        p.person1 = m.captured(1);
        p.person2 = m.captured(6);
        // The sentence states the weight before the money, so b comes from the earlier capture and
        // a from the later one. "bought 3 pounds of plums for $5" gives a = 5 and b = 3.
        p.b1 = m.captured(2).toLongLong();
        p.a1 = m.captured(5).toLongLong();
        p.b2 = m.captured(7).toLongLong();
        p.a2 = m.captured(10).toLongLong();
        p.equalAsked = m.captured(11).startsWith(QLatin1String("Did"));
        p.lowerAsked = m.captured(12) == QLatin1String("lower");
        if (m.captured(4) != m.captured(9))
            return QStringLiteral("produce differs");
        return rcUnitsAgree(kRcWeightUnits, p.b1, m.captured(3), p.b2, m.captured(8));
    }
    return QStringLiteral("a text of no scenario");
}

// Whether rate 1 multiplied through by i and rate 2 multiplied through by j agree in the first or
// the second term. For 4:3 and 6:5 with i = 3 and j = 2 the first terms are both 12. With i = j =
// 1 it compares the rates as they stand.
bool rcShareTerm(qint64 a1, qint64 b1, qint64 a2, qint64 b2, qint64 i, qint64 j)
{
    return a1 * i == a2 * j || b1 * i == b2 * j;
}

// Trial division up to the square root; 0, 1 and negative numbers are not prime.
bool rcPrime(qint64 n)
{
    if (n < 2)
        return false;
    for (qint64 d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

// Whether the two rates are as far from a shared identical term as the complexity says,
// worked out from the rates' own terms: each rate is its lowest terms times its greatest
// common divisor.
QString rcCheckComplexity(qint32 complexity, const RcProblem& p, bool equal)
{
    // The terms must be at least 1 here, or a divisor could be zero; rcCheck tests their range
    // before it calls this. For 14:6 the divisor g is 2 and the base x:y is 7:3.
    const qint64 g1 = std::gcd(p.a1, p.b1), g2 = std::gcd(p.a2, p.b2);
    const qint64 x1 = p.a1 / g1, y1 = p.b1 / g1, x2 = p.a2 / g2, y2 = p.b2 / g2;
    const auto inRange = [](qint64 g) { return g >= 2 && g <= 4; };
    // One rate stands in lowest terms while the other is its base times 2, 3 or 4. In bothScaled
    // each has such a factor and the two factors differ, so 6:4 with 9:6 qualifies by 2 and 3.
    const bool oneScaled = (g1 == 1 && inRange(g2)) || (g2 == 1 && inRange(g1));
    const bool bothScaled = inRange(g1) && inRange(g2) && g1 != g2;
    // This applies to the bases and comes before the split on equality, so it holds for equal and
    // unequal rates alike.
    if (complexity == 6 && (!rcPrime(x1) || !rcPrime(y1) || x1 < 11 || y1 < 11))
        return QStringLiteral("rates of no large primes");
    if (equal) {
        // Equal quotients always reduce to the same lowest terms, so this guards the reduction
        // itself. From here only the scale factors can differ.
        if (x1 != x2 || y1 != y2)
            return QStringLiteral("equal rates of two bases");
        switch (complexity) {
        case 0: return g1 == 1 && g2 == 1 ? QString() : QStringLiteral("equal rates scaled");
        case 1:
        case 3: return oneScaled ? QString() : QStringLiteral("not one rate scaled");
        // One rate is the base and the other its double. A base term of 31 gives 62, the largest
        // term rcCheck accepts.
        case 6: return (g1 == 1 && g2 == 2) || (g1 == 2 && g2 == 1) ? QString() : QStringLiteral("not by 2");
        // Reached for complexities 2, 4 and 5.
        default: return bothScaled ? QString() : QStringLiteral("not both rates scaled");
        }
    }
    const bool shared = rcShareTerm(p.a1, p.b1, p.a2, p.b2, 1, 1);
    // Complexity 0 is the one level where unequal rates must already agree in a term, such as 5:3
    // and 7:3. Every later case may rely on there being no such agreement.
    if (complexity == 0)
        return shared ? QString() : QStringLiteral("no shared term");
    if (shared)
        return QStringLiteral("a shared term");
    switch (complexity) {
    case 1:
    case 2: {
        if (g1 != 1 || g2 != 1)
            return QStringLiteral("rates not in lowest terms");
        // Finds the multipliers with the smallest sum that bring the rates to a shared term. Zero
        // marks "none found", and that sum of 0 then fails the lower bound. Only sums up to 7
        // pass, so searching to 19 already covers every acceptable pair.
        qint64 bestI = 0, bestJ = 0;
        for (qint64 i = 1; i < 20; ++i)
            for (qint64 j = 1; j < 20; ++j)
                if (rcShareTerm(p.a1, p.b1, p.a2, p.b2, i, j) && (bestI == 0 || i + j < bestI + bestJ)) {
                    bestI = i;
                    bestJ = j;
                }
        // Complexity 1 multiplies one rate only: 3:4 and 9:11 meet at 9 with i = 3 and j = 1, a
        // sum of 4. Complexity 2 needs both: 4:3 and 6:5 meet at 12 with 3 and 2, a sum of 5. A
        // sum of 3, which is one rate doubled, is refused.
        const bool byOne = bestI == 1 || bestJ == 1;
        if (bestI + bestJ < 4 || bestI + bestJ > 7 || byOne != (complexity == 1))
            return QStringLiteral("multipliers %1 and %2").arg(bestI).arg(bestJ);
        return {};
    }
    case 3:
    case 4:
        // The scales say how many rates need dividing, and the bases must then meet. For
        // complexity 3, 5:3 and 14:6 have scales 1 and 2 and bases 5:3 and 7:3, which share the 3.
        if (!(complexity == 3 ? oneScaled : bothScaled))
            return QStringLiteral("scales %1 and %2").arg(g1).arg(g2);
        return x1 == x2 || y1 == y2 ? QString() : QStringLiteral("bases share no term");
    default: {
        // Multiples of the bases up to the scales: at an edge (i or j is 1) or inside.
        bool edge = false, inner = false;
        // Walks back through the multiples between each base and the rate shown. 9:15 is 3:5 by 3
        // and 8:12 is 2:3 by 4; at i = 2 and j = 3 the multiples 6:10 and 6:9 share the 6,
        // strictly inside both scales, so inner is set. A meeting where neither factor is 1 but
        // one equals its full scale sets neither flag.
        for (qint64 i = 1; i <= g1; ++i)
            for (qint64 j = 1; j <= g2; ++j) {
                if (!rcShareTerm(x1, y1, x2, y2, i, j))
                    continue;
                if (i == 1 || j == 1)
                    edge = true;
                else if (i < g1 && j < g2)
                    inner = true;
            }
        // For complexity 5 the inner meeting must be the only kind: a meeting at an edge would
        // mean that one base needs no multiplying. The return below is for complexity 6, where the
        // bases must have neither kind of meeting.
        if (complexity == 5)
            return bothScaled && inner && !edge ? QString() : QStringLiteral("no inner shared multiple");
        return !edge && !inner ? QString() : QStringLiteral("a shared multiple");
    }
    }
}

// The label texts of a figure and all its parts.
void rcLabelTexts(MGeometryElement* e, QStringList& out)
{
    // Also lets a caller pass an absent part. The walk goes depth first, so texts come out in the
    // order the parts are held.
    if (!e)
        return;
    if (auto* label = dynamic_cast<MLabel*>(e))
        out << rcMarkup(label->content());
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        // The loop has no count to go by and stops at the first null that elementAt gives.
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            rcLabelTexts(child, out);
    }
}

// A value drawn alone in a label, where it stands.
struct RcValue
{
    // Taken straight from the label's position. rcValuePairs reads a larger y as higher up.
    double x = 0, y = 0;
    qint64 value = 0;
};

void rcValues(MGeometryElement* e, QList<RcValue>& out)
{
    if (!e)
        return;
    // Anchored at both ends, so a title or a value with words beside it is passed over, while "12"
    // and "[ 12 ]" both give 12. Blank cells or ticks therefore add nothing to the list.
    static const QRegularExpression alone(QStringLiteral("^\\[?\\s*(\\d+)\\s*\\]?$"));
    if (auto* label = dynamic_cast<MLabel*>(e)) {
        const QRegularExpressionMatch m = alone.match(rcMarkup(label->content()).trimmed());
        if (m.hasMatch())
            out << RcValue { label->position.x, label->position.y, m.captured(1).toLongLong() };
    }
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            rcValues(child, out);
    }
}

// The values paired as drawn: by row in a table (left first), by tick on a double number
// line (top first). Every place holds two values.
QString rcValuePairs(const QList<RcValue>& values, bool table, QList<std::pair<qint64, qint64>>& pairs)
{
    // Rounding the coordinate gathers labels whose positions differ by a small fraction under one
    // key. A table is grouped by y, a number line by x.
    QMap<qint64, QList<RcValue>> places;
    for (const RcValue& v : values)
        places[qRound64(table ? v.y : v.x)] << v;
    for (const QList<RcValue>& place : places) {
        if (place.size() != 2)
            return QStringLiteral("%1 values in one place").arg(place.size());
        // Puts the rate's first term first whatever order the labels were collected in: the left
        // one in a table, the upper one on a number line. A row with 3 at x = 10 and 4 at x = 50
        // gives the pair 3, 4.
        const bool firstLeads = table ? place[0].x < place[1].x : place[0].y > place[1].y;
        pairs << (firstLeads ? std::pair { place[0].value, place[1].value } : std::pair { place[1].value, place[0].value });
    }
    return pairs.isEmpty() ? QStringLiteral("no values") : QString();
}

// A decimal written in the work stands for a / b to the nearest thousandth.
bool rcNearQuotient(const QString& decimal, qint64 a, qint64 b)
{
    // The decimal is turned into an exact fraction so that no floating point enters the
    // comparison: "1.667" becomes 1667 / 1000, and a number without a point gets a scale of 1.
    const qsizetype point = decimal.indexOf(QLatin1Char('.'));
    const qint64 places = point < 0 ? 0 : decimal.size() - point - 1;
    qint64 scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const ExactRational value(QString(decimal).remove(QLatin1Char('.')).toLongLong(), scale);
    ExactRational gap = value - ExactRational(a, b);
    if (gap < ExactRational(0))
        gap = ExactRational(0) - gap;
    // Half a thousandth is the largest error correct rounding to three places can leave. For 5 /
    // 3, "1.667" is off by 1 / 3000 and passes, while "1.666" is off by 1 / 1500 and fails. More
    // than three places are refused even if the value is exact.
    return places <= 3 && gap <= ExactRational(1, 2000);
}

// The worked line of a computation method, every number of it from the rates' terms.
QString rcCheckWorkedLine(qint32 representation, const RcProblem& p, const QString& line)
{
    const qint64 a1 = p.a1, b1 = p.b1, a2 = p.a2, b2 = p.b2;
    if (representation == RatesCompareDecimalDivision) {
        // The third group takes any unbroken run of characters as the sign, so the approximation
        // sign may be written in more than one way. Only whether it is a plain "=" matters below.
        static const QRegularExpression value(QStringLiteral("(\\d+) / (\\d+) (=|~|\\S+) (\\d+(?:\\.\\d+)?)"));
        QList<QRegularExpressionMatch> found;
        for (auto it = value.globalMatch(rcFlat(line)); it.hasNext();)
            found << it.next();
        if (found.size() != 2)
            return QStringLiteral("decimal division \"%1\"").arg(line);
        for (int k = 0; k < 2; ++k) {
            const qint64 a = k == 0 ? a1 : a2, b = k == 0 ? b1 : b2;
            const QRegularExpressionMatch& m = found.at(k);
            // Equal when the quotient ends within thousandths, else approximately equal.
            const bool exact = m.captured(3) == QLatin1String("=");
            // The quotient ends within three places exactly when 1000 * a divides by b. For 5 / 8,
            // 5000 leaves no remainder and "=" is required; for 5 / 3, 5000 leaves 2 and "=" is
            // wrong.
            if (m.captured(1).toLongLong() != a || m.captured(2).toLongLong() != b
                || !rcNearQuotient(m.captured(4), a, b) || exact != (1000 * a % b == 0))
                return QStringLiteral("decimal division \"%1\"").arg(line);
        }
        return {};
    }
    QList<qint64> expected;
    if (representation == RatesCompareCrossMultiplication) {
        // The numbers in reading order: each rate as a fraction, the other rate's second term
        // twice as the multiplier, then the product. For 5:3 and 7:4 that is 5, 3, 4, 4, 20, 12
        // and then 7, 4, 3, 3, 21, 12.
        expected = { a1, b1, b2, b2, a1 * b2, b1 * b2, a2, b2, b1, b1, a2 * b1, b2 * b1 };
    } else {
        // The line opens with the two second terms and their least common multiple, then widens
        // each rate to it. For 5:4 and 7:6 the list is 4, 6, 12, then 5, 4, 3, 3, 15, 12, then 7,
        // 6, 2, 2, 14, 12.
        const qint64 l = std::lcm(b1, b2);
        expected = { b1, b2, l, a1, b1, l / b1, l / b1, a1 * (l / b1), l, a2, b2, l / b2, l / b2, a2 * (l / b2), l };
    }
    const QList<qint64> numbers = rcWholeNumbers(line);
    return numbers == expected ? QString() : QStringLiteral("worked line \"%1\"").arg(line);
}

// Everything a question must be, worked out from the numbers its text shows.
QString rcCheck(const RcFields& f, MExpQuestion& q)
{
    // The checks go in order of dependence: the words are read first, then the terms' range is
    // confirmed, and only then are the terms divided, compared and used to judge choices and
    // figures. Keep the range check ahead of the rest, because the fractions and divisors need
    // terms of at least 1.
    MMathList shown = q.getQuestion();
    // The representation's figure, printed in full, follows the text on lines of its own.
    MMathList words;
    for (int l = 0; l < shown.lineCount(); ++l) {
        MMathList* line = shown.line(l);
        // Reading stops here because text from a figure would be added to the words, and the
        // anchored patterns of rcReadProblem would no longer match.
        if (line && !lineFigures(*line).isEmpty())
            break;
        words.appendLine(*line);
    }
    const QString text = rcFlat(rcMarkup(words));
    RcProblem p;
    if (const QString wrong = rcReadProblem(text, p); !wrong.isEmpty())
        return wrong;
    if ((p.speeds && !f.scenarioSpeeds) || (!p.speeds && !f.scenarioPrices))
        return QStringLiteral("a scenario that is not enabled");
    // The question about equality must appear exactly when equal rates may occur, so a missing one
    // and an extra one both fail.
    if (p.equalAsked != (f.allowEquivalentRates != 0))
        return QStringLiteral("the equality question asked or left out against the settings");
    // Takes the possessive ending off: "Ann's" gives "Ann" and "James'" gives "James". The price
    // text has plain names, which pass through unchanged. The two names must also differ in their
    // first letter.
    const QString name1 = QString(p.person1).remove(QRegularExpression(QStringLiteral("'s?$")));
    const QString name2 = QString(p.person2).remove(QRegularExpression(QStringLiteral("'s?$")));
    if (name1.isEmpty() || name2.isEmpty() || name1.at(0) == name2.at(0))
        return QStringLiteral("names %1 and %2").arg(name1, name2);
    for (qint64 term : { p.a1, p.b1, p.a2, p.b2 }) {
        if (term < 1 || term > 62)
            return QStringLiteral("term %1").arg(term);
    }

    // Which rate is greater, exactly.
    const ExactRational r1(p.a1, p.b1), r2(p.a2, p.b2);
    const bool equal = r1 == r2;
    if (equal && !f.allowEquivalentRates)
        return QStringLiteral("equal rates not allowed");
    // The greater rate is divided by the smaller, so the quotient is above 1 in either order. 5:3
    // against 7:4 gives 21/20, inside the limits of 1.01 and 1.5.
    if (!equal) {
        const ExactRational quotient = r1 > r2 ? r1 / r2 : r2 / r1;
        if (quotient < ExactRational(101, 100) || quotient > ExactRational(3, 2))
            return QStringLiteral("rates %1 apart").arg(quotient.text());
    }
    if (const QString far = rcCheckComplexity(f.complexity, p, equal); !far.isEmpty())
        return far;

    // The answer and the other responses.
    const QString prefix = f.allowEquivalentRates ? QStringLiteral("No, ") : QString();
    // The first person is named when exactly one of "first is greater" and "the lower is asked"
    // holds. With 5:3 and 7:4 and "slower" asked, the first is not greater, so the two differ and
    // person1 is right.
    const bool firstGreater = r1 > r2;
    const QString named = firstGreater != p.lowerAsked ? p.person1 : p.person2;
    const QString answer = equal ? QStringLiteral("Yes") : prefix + named;
    // The speed texts keep the possessive in the answers, as in "No, Ann's", which is why the
    // captured words are used and not the bare names.
    QStringList responses { prefix + p.person1, prefix + p.person2 };
    if (f.allowEquivalentRates)
        responses << QStringLiteral("Yes");
    const int count = f.allowEquivalentRates ? 3 : 2;
    if (q.choiceCount() != count)
        return QStringLiteral("%1 choices").arg(q.choiceCount());
    // With the right number of choices, all distinct and each one found in responses, every
    // expected response occurs exactly once, in any order.
    if (const QString distinct = choicesDistinct(q, count); !distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        const QString choice = rcFlat(rcMarkup(q.choice(i)));
        if (!responses.contains(choice))
            return QStringLiteral("choice \"%1\"").arg(choice);
        // Tested in both directions: the marked choice must be the answer, and no other choice may
        // be.
        if ((i == q.answerIndex()) != (choice == answer))
            return QStringLiteral("choice %1 \"%2\", answer \"%3\"").arg(i).arg(choice, answer);
    }

    // The representation, placed as provided, its numbers from the rates' terms.
    const QList<MShape*> figures = questionFigures(q, shown);
    if (f.representation == RatesCompareNoRepresentation)
        return figures.isEmpty() && !q.workShape() ? QString() : QStringLiteral("a figure without a representation");
    const bool full = f.provide == ProvideFullRepresentation;
    // A full representation belongs to the question itself, so neither a work shape nor an answer
    // shape may exist. With any other setting both must exist. In each case there has to be at
    // least one figure to read.
    if (full == (q.workShape() != nullptr) || full == (q.answerShape() != nullptr) || figures.isEmpty())
        return QStringLiteral("the representation is not placed as provided");
    QStringList labels;
    for (MShape* s : figures)
        rcLabelTexts(s, labels);
    switch (f.representation) {
    case RatesCompareDoubleNumberLines:
    case RatesCompareTables: {
        // Part k of each figure draws rate k: its value pairs (a row of a table, the two
        // values over one tick of a double number line) are multiples of that rate, first
        // term left or on top; the rate itself is among them, and the two parts reach a
        // shared term.
        const bool table = f.representation == RatesCompareTables;
        QList<std::pair<qint64, qint64>> pairs[2];
        for (int k = 0; k < 2; ++k) {
            QList<RcValue> values;
            for (MShape* figure : figures)
                rcValues(figure->elementAt(k), values);
            if (const QString wrong = rcValuePairs(values, table, pairs[k]); !wrong.isEmpty())
                return QStringLiteral("rate %1: %2").arg(k + 1).arg(wrong);
            const qint64 a = k == 0 ? p.a1 : p.a2, b = k == 0 ? p.b1 : p.b2;
            // Cross products test that a pair is a multiple without dividing: for 5:3 the pair 10,
            // 6 passes, since 10 * 3 equals 6 * 5. A pair 0, 0 passes for any rate.
            for (const auto& [u, v] : pairs[k]) {
                if (u * b != v * a)
                    return QStringLiteral("rate %1: %2 and %3 drawn for %4 : %5").arg(k + 1).arg(u).arg(v).arg(a).arg(b);
            }
            if (!pairs[k].contains(std::pair { a, b }))
                return QStringLiteral("rate %1 is not drawn").arg(k + 1);
        }
        // Pairs starting at zero are left out, because two drawings that both begin at 0, 0 would
        // otherwise seem to share a term.
        const bool shared = std::any_of(pairs[0].begin(), pairs[0].end(), [&](const auto& x) {
            return x.first != 0 && std::any_of(pairs[1].begin(), pairs[1].end(), [&](const auto& y) {
                return x.first == y.first || x.second == y.second;
            });
        });
        if (!shared)
            return QStringLiteral("the drawings reach no shared term");
        const QString titles = labels.join(QLatin1Char('|'));
        // Only the first person is looked for. In the speed scenario the possessive must be
        // followed by a blank; for prices the name and its apostrophe are enough.
        if (!titles.contains(p.speeds ? p.person1 + QLatin1Char(' ') : name1 + QStringLiteral("'")))
            return QStringLiteral("titles \"%1\"").arg(titles);
        return {};
    }
    case RatesCompareGraph: {
        // Every plotted point a multiple of one rate, both rates' own points among them.
        const QString spoken = spokenTexts(q);
        if (!spoken.contains(QLatin1String("A coordinate plane")))
            return QStringLiteral("no graph");
        static const QRegularExpression point(QStringLiteral("a point at \\((\\d+), (\\d+)\\)"));
        QList<std::pair<qint64, qint64>> points;
        for (auto it = point.globalMatch(spoken); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            points << std::pair { m.captured(1).toLongLong(), m.captured(2).toLongLong() };
        }
        for (const auto& [x, y] : points) {
            // A point may lie on either rate, since the description does not say which one it
            // belongs to.
            if (x * p.b1 != y * p.a1 && x * p.b2 != y * p.a2)
                return QStringLiteral("point (%1, %2) on neither rate").arg(x).arg(y);
        }
        if (!points.contains(std::pair { p.a1, p.b1 }) || !points.contains(std::pair { p.a2, p.b2 }))
            return QStringLiteral("the rates' own points are not plotted");
        return {};
    }
    // The computation methods: the whole working is one label that names both people, and its
    // numbers go to rcCheckWorkedLine.
    default: {
        if (labels.size() != 1)
            return QStringLiteral("%1 worked lines").arg(labels.size());
        if (!labels.first().contains(name1 + QStringLiteral(": ")) || !labels.first().contains(name2))
            return QStringLiteral("the worked line names nobody");
        return rcCheckWorkedLine(f.representation, p, labels.first());
    }
    }
}

TEST_F(UnitRatesCompareTopic, DialogKeepsItsRulesAndPresetsSetOnlyTheirFields)
{
    MUnitRatesCompareGenerator set;
    MUnitRatesCompareOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Comparing Rates"));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), 722);
    // The braces list, in order, what is provided, prices, speeds, equal rates allowed, the
    // representation and the complexity. Every RcFields literal below follows this order.
    EXPECT_TRUE(rcSameFields(set.fields, { 1, 1, 1, 0, 0, 1 }));
    set.setMultipleChoice(true);
    set.optionsToDialog();
    showAndExpose(d);
    // A new set: no representation, a work area (not offered without one), both scenarios.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseAny")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isChecked());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPrice")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioSpeed")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowEquivalentRatios")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityMultiplyOneRatio")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonUseCrossMultiply")->text(), QStringLiteral("Cross multiplication method"));

    // The last scenario cannot go: prices come back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioSpeed"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioPrice"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPrice")->isChecked());
    // The click on the last checked box is undone in the fields as well as on screen, so a set
    // always keeps one scenario.
    EXPECT_EQ(d->fields.scenarioPrices, 1);
    EXPECT_EQ(d->fields.scenarioSpeeds, 0);

    // Any representation, the computations too, offers what to provide.
    for (const char* use : { "radioButtonUseDoubleNumberLine", "radioButtonUseTable", "radioButtonUseGraph",
             "radioButtonUseCrossMultiply", "radioButtonUseLCM", "radioButtonUseDecimalDivision" }) {
        clickIndicator(widget<QRadioButton>(d, use));
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideBlank")->isEnabled()) << use;
    }

    // Multiplying the consequents leaves no line, table or graph: a drawing chosen gives way
    // to none, and comes back to choose with another complexity; the methods stay.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseTable"));
    // The table and the full figure are chosen first so that the change of complexity has a
    // drawing to drop.
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityMultiplyConsequents"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseAny")->isChecked());
    EXPECT_EQ(d->fields.representation, RatesCompareNoRepresentation);
    for (const char* name : { "radioButtonUseDoubleNumberLine", "radioButtonUseTable", "radioButtonUseGraph",
             "radioButtonProvideFullRepresentation" })
        EXPECT_FALSE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    for (const char* name : { "radioButtonUseAny", "radioButtonUseCrossMultiply", "radioButtonUseLCM",
             "radioButtonUseDecimalDivision" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isEnabled()) << name;
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseLCM"));
    EXPECT_EQ(d->fields.representation, RatesCompareLcm);
    // Only the representation was reset. The provide button was disabled but its choice stayed,
    // and it applies again once a computation method is picked.
    EXPECT_EQ(d->fields.provide, ProvideFullRepresentation) << "the provide choice is kept";
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityDivideBothRatios"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseGraph")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseLCM")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-rates-compare-dialog.png")));

    // Each preset over speeds only, a table provided in full and the shared-term complexity:
    // the representation and what it provides stay, Hard alone allows equal rates.
    struct Preset
    {
        const char* button;
        RcFields expected;
    };
    // Clicks only when the box differs from what is wanted, since a click toggles it.
    const auto setChecked = [d](const char* name, bool on) {
        if (widget<QCheckBox>(d, name)->isChecked() != on)
            clickIndicator(widget<QCheckBox>(d, name));
    };
    // Medium comes last because the dialog's final state is read back into the set below and
    // compared with its values.
    for (const Preset& p : { Preset { "hard", { 2, 1, 1, 1, 2, 5 } }, Preset { "easy", { 2, 1, 1, 0, 2, 1 } },
             Preset { "medium", { 2, 1, 1, 0, 2, 3 } } }) {
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySharedTerm"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonUseTable"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
        // Speeds go on before prices go off; the other order could leave no scenario checked, and
        // prices would come back.
        setChecked("checkBoxScenarioSpeed", true);
        setChecked("checkBoxScenarioPrice", false);
        setChecked("checkBoxAllowEquivalentRatios", false);
        // Fixes the starting point, so that any difference afterwards is the work of the preset
        // button.
        ASSERT_TRUE(rcSameFields(d->fields, { 2, 0, 1, 0, 2, 0 })) << p.button;
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(rcSameFields(d->fields, p.expected)) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowEquivalentRatios")->isChecked(), p.expected.allowEquivalentRates != 0)
            << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    // The set is changed while the dialog still holds the earlier choice, so the value true seen
    // at the end can only have come from the dialog.
    set.setMultipleChoice(false);
    set.optionsFromDialog();
    EXPECT_TRUE(rcSameFields(set.fields, { 2, 1, 1, 0, 2, 3 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(UnitRatesCompareTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MUnitRatesCompareGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 0, 1, 1, 6, 4 };
    // From the third number on, the bytes follow the order of the fields: what is provided as a
    // number, the three flags as single bytes, then the representation and the complexity.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(0).u8(0).u8(1).u8(1).i32(6).i32(4);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Clamped
    {
        QByteArray tail;
        RcFields expected;
    };
    // Out of range values come back in range and any nonzero byte is true; no scenario gives
    // prices; multiplying the consequents drops a line, table or graph.
    for (const Clamped& c : { Clamped { Bytes().i32(1).i32(0).i32(9).u8(0).u8(0).u8(7).i32(-4).i32(12), { 2, 1, 0, 1, 0, 6 } },
             Clamped { Bytes().i32(1).i32(0).i32(-3).u8(0).u8(2).u8(0).i32(2).i32(6), { 0, 0, 1, 0, 0, 6 } },
             Clamped { Bytes().i32(1).i32(0).i32(1).u8(1).u8(0).u8(0).i32(3).i32(5), { 1, 1, 0, 0, 3, 5 } },
             Clamped { Bytes().i32(1).i32(0).i32(2).u8(0).u8(1).u8(0).i32(5).i32(6), { 2, 0, 1, 0, 5, 6 } } }) {
        // The dialog is fetched before the load, so the last check shows that a load updates a
        // dialog that already exists. In the first case 9 becomes 2, -4 becomes 0, 12 becomes 6
        // and the byte 7 becomes 1; in the last, representation 5 survives complexity 6, where 2
        // was dropped.
        MUnitRatesCompareGenerator clamped;
        ASSERT_NE(clamped.dialog(), nullptr);
        loadSet(clamped, withTail(record, tail.size(), c.tail));
        EXPECT_TRUE(rcSameFields(clamped.fields, c.expected)) << toHex(c.tail);
        EXPECT_TRUE(rcSameFields(clamped.dialog()->fields, c.expected)) << "a load fills its dialog";
    }
    expectNewerAndCutRecordsRefused<MUnitRatesCompareGenerator>(record, tail);
}

TEST_F(UnitRatesCompareTopic, DirectionsNameTheRepresentationAndWhatIsProvided)
{
    MUnitRatesCompareGenerator set;
    struct Row
    {
        qint32 representation;
        qint32 provide;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 1, "Solve each problem." },
             Row { 1, 0,
                 "For each problem, sketch two double number lines to represent the two rates and then solve the "
                 "problem." },
             Row { 1, 1,
                 "For each problem, complete the two double number lines to represent the two rates and then solve "
                 "the problem." },
             Row { 1, 2, "Solve each problem.  Two double number lines representing the two rates are provided." },
             Row { 2, 0, "For each problem, create two tables to represent the two rates and then solve the problem." },
             Row { 2, 1,
                 "For each problem, complete the two tables to represent the two rates and then solve the problem." },
             Row { 2, 2, "Solve each problem.  Two tables representing the two rates are provided." },
             Row { 3, 0,
                 "For each problem, plot points on a graph to represent the two rates and then solve the problem." },
             Row { 3, 1,
                 "For each problem, plot points on the graph to represent the two rates and then solve the problem." },
             Row { 3, 2, "Solve each problem.  A graph representing the two rates is provided." },
             Row { 4, 0, "Solve each problem." }, Row { 5, 1, "Solve each problem." },
             Row { 6, 2, "Solve each problem." } }) {
        // In the rows for no representation and for the computation methods the plain sentence is
        // expected whatever is provided. The description stays the same for every row.
        set.fields.representation = r.representation;
        set.fields.provide = r.provide;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Comparing Rates"));
    }
}

// Every answer follows from the rates the question states, compared exactly; the two rates
// are as far from a shared term as the complexity asks, and every worked line and drawn
// value comes from their terms.
TEST_F(UnitRatesCompareTopic, SweepAnswersFollowFromTheRatesShown)
{
    MUnitRatesCompareGenerator set;
    // rcCheck is called with the settings in force and the question made from them; the text it
    // returns is empty when the question holds up.
    sweepQuestions<MUnitRatesCompareGenerator, RcFields>(
        set, sampleSettings(kUnitRatesCompareTable, 40, 706), 7061, rcCheck);
}

// With equal rates allowed about a third of the answers are "Yes"; prices and speeds come
// about evenly; without equal rates "No, " never occurs.
TEST_F(UnitRatesCompareTopic, AnswersSpreadOverTheRelationsAndScenarios)
{
    MUnitRatesCompareGenerator set;
    zvSrand(7062);
    for (qint32 allow : { 0, 1 }) {
        // No representation and both scenarios, so only the relation of the rates and the scenario
        // vary from draw to draw.
        set.fields = { 1, 1, 1, allow, 0, 2 };
        int yes = 0, speeds = 0, no = 0;
        constexpr int kDraws = 300;
        for (int i = 0; i < kDraws; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            const QString answer = rcFlat(rcMarkup(q->choice(q->answerIndex())));
            yes += answer == QLatin1String("Yes");
            no += answer.startsWith(QLatin1String("No, "));
            // The word occurs in the speed texts and not in the price pattern, so it is enough to
            // tell the scenarios apart.
            speeds += rcMarkup(q->getQuestion()).contains(QLatin1String("traveled"));
        }
        // Out of 300 draws the speeds must lie between 120 and 180. With equal rates allowed,
        // "Yes" must come more than 75 and fewer than 125 times, around an expected 100, and every
        // other answer must start with "No, ".
        EXPECT_GT(speeds, kDraws * 2 / 5);
        EXPECT_LT(speeds, kDraws * 3 / 5);
        if (allow) {
            EXPECT_GT(yes, kDraws / 4);
            EXPECT_LT(yes, kDraws * 5 / 12);
            EXPECT_EQ(yes + no, kDraws);
        } else {
            EXPECT_EQ(yes + no, 0);
        }
    }
}

// The signature names the four terms, the representation and the scenario; a set holding
// every question the settings allow ends without hanging.
TEST_F(UnitRatesCompareTopic, SignatureNamesTheRatesAndAFullSetEndsCleanly)
{
    MUnitRatesCompareGenerator set;
    // Prices only and no representation, so the four terms alone should set one signature apart
    // from another.
    set.fields = { 1, 1, 0, 0, 0, 3 };
    zvSrand(7063);
    QHash<QString, QList<qint32>> byRates;
    for (int i = 0; i < 150; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        RcProblem p;
        ASSERT_EQ(rcReadProblem(rcFlat(rcMarkup(q->getQuestion())), p), QString());
        const QString key = QStringLiteral("%1:%2 %3:%4").arg(p.a1).arg(p.b1).arg(p.a2).arg(p.b2);
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_EQ(sig.first(), MUnitRatesCompareGenerator::kKindCode);
        // A key seen for the first time falls back to sig and agrees with itself; a repeat must
        // give the stored signature again. The count after the loop checks the other direction,
        // that different rates never share a signature.
        EXPECT_EQ(byRates.value(key, sig), sig) << key.toStdString();
        byRates.insert(key, sig);
    }
    EXPECT_EQ(distinctSignatureCount(byRates), byRates.size());

    // No work to a shared term: few enough rate pairs to run out of.
    set.fields = { 1, 1, 0, 0, 0, 0 };
    int made = 0;
    // The bound only keeps the test finite: the loop should leave earlier, when makeQuestion
    // returns null because nothing new is left.
    for (; made < 1500; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        // Accepting the question is what uses up the available rates. Ownership is released only
        // after that succeeds, so a failed assertion still frees the question.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        q.release();
    }
    EXPECT_LT(made, 1500);
    EXPECT_GT(made, 30);
}

TEST_F(UnitRatesCompareTopic, UsualSpaceAfterAndAnsweredSheet)
{
    MUnitRatesCompareGenerator set;
    zvSrand(7064);
    // The seven settings cover each representation and each complexity once. Complexity 6 is
    // paired with a computation method because it allows no line, table or graph.
    expectUsualSpaceAndAnsweredSheet(set,
        QList<RcFields> { { 1, 1, 1, 0, 0, 1 }, { 1, 1, 0, 1, 1, 2 }, { 0, 0, 1, 0, 2, 3 }, { 1, 1, 1, 1, 3, 4 },
            { 1, 0, 1, 0, 4, 5 }, { 2, 1, 0, 0, 5, 6 }, { 0, 1, 1, 1, 6, 0 } },
        QStringLiteral("generators-rates-compare-answered.png"), 2);
}

class UnitRatesComparePrint : public FileWindowTest
{
};

// Sets of each representation printed with their answer key, to a PDF and pictures beside
// the test program for a person to look at: the directions on the sheet, each answer in the
// key.
TEST_F(UnitRatesComparePrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(7065);
    // Every representation appears, double number lines twice with different things provided, and
    // both scenarios are enabled wherever the printed text is later searched for them, apart from
    // the one set without prices.
    const RcFields kinds[] = { { 1, 1, 1, 0, 0, 1 }, { 1, 1, 1, 1, 1, 2 }, { 0, 1, 1, 0, 2, 3 }, { 1, 1, 1, 0, 3, 4 },
        { 2, 1, 1, 1, 4, 5 }, { 1, 1, 1, 0, 5, 6 }, { 2, 1, 1, 0, 6, 1 }, { 2, 1, 1, 0, 1, 3 } };
    QStringList answers;
    for (const RcFields& k : kinds) {
        auto* set = new MUnitRatesCompareGenerator;
        set->fields = k;
        set->setAnswerType(0);
        appendGeneratedSet(set, 2);
        ASSERT_EQ(set->questionCount(), 2);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Collected from the questions before printing, so the printed key is compared with
            // what the sets hold.
            answers << rcFlat(rcMarkup(q->choice(q->answerIndex())));
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-rates-compare-page"));
    // The first "Answers" is taken as the start of the key and splits the printout in two. It must
    // not be at the very beginning, since the sheet has to come before it.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0);
    // Line breaks are folded to single blanks, because the directions wrap on the page and the
    // phrases below would not be found across a break.
    const QString sheet = text.left(key).simplified();
    // Each phrase comes from the settings above: work to complete on double number lines, tables
    // to be created from nothing, and a graph to plot on.
    for (const char* d : { "Solve each problem.", "complete the two double number lines", "create two tables",
             "plot points on the graph to represent the two rates" })
        EXPECT_TRUE(sheet.contains(QLatin1String(d))) << d;
    EXPECT_TRUE(sheet.contains(QStringLiteral("at a constant speed.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("unit price?")));
    expectAnswersInKey(text.mid(key), answers);
    printedText(window, 0, 2, QStringLiteral("generators-rates-compare-in-context-page"));
}

} // namespace unit_rates_compare_test
