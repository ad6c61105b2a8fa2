/*
 * Tests the part-part-whole ratio generator by reading its questions back as printed text and
 * solving them again from the numbers they show. The text is flattened to one line, the opening
 * sentence yields the recipe, the rest yields the expected answer, and ppwCheck then compares
 * answer, choices and figures with that result. The ppwSolve, ppwCheck and ppwCheckFigure helpers
 * return an empty string for success and a message otherwise, so a caller must stop at the first
 * message before using later values. The remaining tests cover the dialog, the stored record, the
 * directions, the uniqueness of recipes and the printed pages.
 */
#include "app/window/MainWindow.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "generators/ratios/MRatiosPartPartWholeGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cstring>
#include <numeric>
#include <gtest/gtest.h>

using namespace zvtest;

namespace {

using PpwFields = RatiosPartPartWholeFields;

// Adds nothing to its base; GoogleTest takes the suite name from the fixture class, so the tests
// below are grouped and filtered under this name.
class PartPartWholeTopic : public TopicTest
{
};

// Compares raw bytes, so a newly added field takes part without a change here. It equals a
// field-by-field comparison only while the struct holds plain values with no padding between them.
bool ppwSameFields(const PpwFields& a, const PpwFields& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The words of a list as the page prints them: markup brackets gone, blanks as written.
QString ppwWords(const MMathList& list)
{
    QString text = list.toInputText().ToQString();
    // Keeps what stands inside a bracket pair and drops the blanks just within it, so "[ 12 ]"
    // becomes "12". The inner group cannot cross a closing bracket, which keeps two neighbouring
    // pairs from being read as one.
    static const QRegularExpression brackets(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    return text.replace(brackets, QStringLiteral("\\1")).trimmed();
}

// The words of the question text, its lines joined.
QString ppwQuestionText(const MExpQuestion& q)
{
    // The list is held in a local because the loop reads its lines through pointers obtained from
    // it.
    MMathList shown = q.getQuestion();
    QStringList lines;
    for (int i = 0; i < shown.lineCount(); ++i)
        lines << shown.line(i)->toInputMarkup().ToQString();
    // A wrap takes a blank away or keeps it at the start of the next line: read the words
    // with their blanks collapsed.
    static const QRegularExpression brackets(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    // The patterns in ppwReadOpening and ppwSolve expect exactly one blank between words, so the
    // collapsing has to come last, after lines are joined and brackets removed, since both steps
    // can leave double blanks.
    return lines.join(QLatin1Char(' ')).replace(brackets, QStringLiteral("\\1")).simplified();
}

// The recipe as a pupil reads it, taken from the question text and not from the generator. The
// order is that of the sentence: a belongs to nameA and b to nameB, and later figure checks rely
// on this order for rows, axes and boxes.
struct PpwStory
{
    int scenario = 0; // 1 paint, 2 fruit punch, 3 snack mix
    int a = 0;
    int b = 0;
    QString nameA, nameB; // "red paint", "apple juice", "raisins"
    QString mix;          // paint only
};

// The recipe read back from the opening sentence, with its ratio words agreeing with their
// numbers. Empty scenario when the opening is none of the three.
PpwStory ppwReadOpening(const QString& text, QString& failure)
{
    // Tries the three openings in turn and fills the story from the first that fits. The three
    // patterns keep the same group order, count, unit, name, count, unit, name, so one block of
    // code reads them all; only the paint pattern has a seventh group, the mixed colour. A changed
    // pattern must keep that numbering.
    PpwStory s;
    static const QRegularExpression paint(QStringLiteral(
        "^Mixing (\\d+) (part|parts) (\\w+) paint with (\\d+) (part|parts) (\\w+) paint makes a desired (\\w+) paint\\. "));
    static const QRegularExpression punch(QStringLiteral(
        "^A recipe for fruit punch calls for (\\d+) (part|parts) (\\w+) juice and (\\d+) (part|parts) (\\w+) juice\\. "));
    // Food names may have several words, so the name group admits blanks. It is lazy, and
    // therefore stops at the first " and " followed by a number and a cup word, or at the full
    // stop.
    static const QRegularExpression snack(QStringLiteral(
        "^A simple snack recipe calls for (\\d+) (cup|cups) of ([\\w ]+?) and (\\d+) (cup|cups) of ([\\w ]+?)\\. "));
    const QRegularExpression* forms[3] = { &paint, &punch, &snack };
    for (int i = 0; i < 3; ++i) {
        const QRegularExpressionMatch m = forms[i]->match(text);
        if (!m.hasMatch())
            continue;
        // The scenario number is the position in forms plus one. ppwCheck subtracts the one again
        // to index its enabled flags, so the order of the patterns must match the order paint,
        // fruit punch, snack mix.
        s.scenario = i + 1;
        s.a = m.captured(1).toInt();
        s.b = m.captured(4).toInt();
        const bool singularA = m.captured(2) == QLatin1String("part") || m.captured(2) == QLatin1String("cup");
        const bool singularB = m.captured(5) == QLatin1String("part") || m.captured(5) == QLatin1String("cup");
        // The singular word must appear exactly when the number is 1: "1 part" and "3 parts" pass,
        // "1 parts" and "3 part" fail. The story is still filled in this case, so callers have to
        // look at the failure text and not at the scenario alone.
        if (singularA != (s.a == 1) || singularB != (s.b == 1))
            failure = QStringLiteral("ratio words do not agree with their numbers");
        // The paint and punch patterns capture only the single word before "paint" or "juice", so
        // the noun is put back here to give the full name used in questions and answers. Snack
        // names are captured whole and get no addition.
        const QString kind = i == 0 ? QStringLiteral(" paint") : i == 1 ? QStringLiteral(" juice") : QString();
        s.nameA = m.captured(3) + kind;
        s.nameB = m.captured(6) + kind;
        if (i == 0)
            s.mix = m.captured(7);
        return s;
    }
    failure = QStringLiteral("no recipe opening");
    return s;
}

// The unit of an actual amount, not of the recipe: punch recipes are stated in parts, yet their
// amounts are asked and answered in cups.
QString ppwAmountUnit(int scenario) { return scenario == 1 ? QStringLiteral("can") : QStringLiteral("cup"); }

// "cans of red paint", "1 cup of raisins": the amount words of an ingredient for a count.
QString ppwAmountWords(const PpwStory& s, const QString& name, int count)
{
    // The count decides only between singular and plural and is not part of the result; callers
    // put the number in front. Zero takes the plural.
    return QStringLiteral("%1%2 of %3").arg(ppwAmountUnit(s.scenario), count == 1 ? QString() : QStringLiteral("s"), name);
}

QString ppwWholeWords(const PpwStory& s, int count)
{
    // The wording of the whole as answers print it. Questions word it differently, as in "cups of
    // this snack" against "cups of snack mix" here, so ppwSolve builds its own name for matching
    // the question.
    const QString plural = count == 1 ? QString() : QStringLiteral("s");
    if (s.scenario == 1)
        return QStringLiteral("can%1 of %2 paint").arg(plural, s.mix);
    return QStringLiteral("cup%1 of %2").arg(plural, s.scenario == 2 ? QStringLiteral("fruit punch") : QStringLiteral("snack mix"));
}

// What the answer must say, worked out from the question's own numbers.
struct PpwExpected
{
    QString answer;
    // The total equals p + q in each form of question. p and q are the amounts of the first and
    // second ingredient that go into the mix, without leftovers, so p divided by the recipe's a
    // gives the number of batches.
    int total = 0;
    int p = 0;
    int q = 0;
};

QString ppwTotalAnswer(const PpwStory& s, int total, int leftover, const QString& leftoverName)
{
    // A leftover of zero adds no clause, and its name is then ignored. With a total of 20 and 2
    // left over, a snack answer reads "20 cups of snack mix, 2 cups of raisins left over".
    QString answer = QStringLiteral("%1 %2").arg(total).arg(ppwWholeWords(s, total));
    if (leftover != 0)
        answer += QStringLiteral(", %1 %2 left over").arg(leftover).arg(ppwAmountWords(s, leftoverName, leftover));
    return answer;
}

// Reads the question after its opening and works the answer out: the two parts of a total
// in the recipe's ratio, the total one amount makes, or the batches the scarcer ingredient
// allows and what is left of the other.
QString ppwSolve(int complexity, const PpwStory& s, const QString& text, PpwExpected& e)
{
    // These names follow the wording of the question. Each one goes through an escape before it
    // enters a pattern, so that it is matched literally, while the number groups around it stay
    // active.
    const QString paintWhole = QStringLiteral("cans of this %1 paint").arg(s.mix);
    const QString wholeName = s.scenario == 1 ? paintWhole
        : s.scenario == 2                     ? QStringLiteral("cups of this fruit punch")
                                              : QStringLiteral("cups of this snack");
    // The count of 2 is there only to get the plural, the form the questions use for ingredients
    // whatever the amounts are.
    const QString amountsA = ppwAmountWords(s, s.nameA, 2);
    const QString amountsB = ppwAmountWords(s, s.nameB, 2);
    if (complexity == 0) {
        const QString ask = s.scenario == 1 ? QStringLiteral("How many %1 and how many %2 are needed to make (\\d+) %3\\?$")
                                            : QStringLiteral("How many %1 and how many %2 do you need in order to make (\\d+) %3\\?$");
        // The pattern is tied to the end of the text but not to its start, because the opening
        // sentence still stands in front of the question.
        const QRegularExpression re(ask.arg(QRegularExpression::escape(amountsA), QRegularExpression::escape(amountsB),
            QRegularExpression::escape(wholeName)));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return QStringLiteral("question does not ask for the two parts");
        const int t = m.captured(1).toInt();
        // The total must hold whole batches, which also makes the integer divisions below exact.
        // With a recipe of 2 : 3 and a total of 20, one batch is 5, so there are 4 batches and the
        // parts are 8 and 12.
        if (t % (s.a + s.b) != 0)
            return QStringLiteral("total %1 is no whole number of batches").arg(t);
        e.total = t;
        e.p = t / (s.a + s.b) * s.a;
        e.q = t / (s.a + s.b) * s.b;
        if (e.p + e.q != t || e.p * s.b != e.q * s.a)
            return QStringLiteral("parts do not split the total in the ratio");
        // Both amounts choose their own singular or plural, so an amount of 1 gives "1 can of"
        // even beside a plural second amount.
        e.answer = QStringLiteral("%1 %2, %3 %4")
                       .arg(e.p)
                       .arg(ppwAmountWords(s, s.nameA, e.p))
                       .arg(e.q)
                       .arg(ppwAmountWords(s, s.nameB, e.q));
        return {};
    }
    if (complexity == 1) {
        // Paint and juice are "as much", snack items "as many".
        const QString plenty = s.scenario == 3 ? QStringLiteral("as many %1 as you need")
                                               : QStringLiteral("as much %1 as you need");
        const QRegularExpression re(QStringLiteral("Assuming you have %1, how many %2 can you make with (\\d+) %3\\?$")
                                        .arg(QRegularExpression::escape(plenty.arg(s.nameB)),
                                            QRegularExpression::escape(wholeName), QRegularExpression::escape(amountsA)));
        const QRegularExpressionMatch m = re.match(text);
        if (!m.hasMatch())
            return QStringLiteral("question does not ask for the total from ingredient A");
        const int p = m.captured(1).toInt();
        // As above, only whole batches are accepted. With 2 : 3 and 8 cups of the first ingredient
        // there are 4 batches, which need 12 of the second and make 4 * 5 = 20 in total.
        if (p % s.a != 0)
            return QStringLiteral("amount %1 is no whole number of batches").arg(p);
        e.p = p;
        // The question does not ask for this amount, but ppwCheck needs it for its limits on
        // amounts and on the size of the choices.
        e.q = p / s.a * s.b;
        // total / p = (a + b) / a, by cross-multiplication
        e.total = p / s.a * (s.a + s.b);
        if (e.total * s.a != p * (s.a + s.b))
            return QStringLiteral("total out of ratio");
        e.answer = ppwTotalAnswer(s, e.total, 0, QString());
        return {};
    }
    // The ingredient names occur twice in this pattern, and the form of arg that takes several
    // strings fills both places of a marker. The leftover sentence therefore has to repeat the
    // same names in the same order.
    const QRegularExpression re(QStringLiteral("How many %1 can you make with (\\d+) %2 and (\\d+) %3\\? If any %2 or %3 are left over, state how many\\.$")
                                    .arg(QRegularExpression::escape(wholeName), QRegularExpression::escape(amountsA),
                                        QRegularExpression::escape(amountsB)));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return QStringLiteral("question does not ask for the total and leftovers");
    const int givenA = m.captured(1).toInt();
    const int givenB = m.captured(2).toInt();
    // The batches are limited by the scarcer ingredient: min(givenA / a, givenB / b), compared
    // on integers.
    const bool aLimits = givenA * s.b <= givenB * s.a;
    const int limiting = aLimits ? givenA : givenB;
    const int part = aLimits ? s.a : s.b;
    // The limiting ingredient must be used up exactly. Continuing the example, 8 / 2 gives 4
    // batches, a total of 20, amounts used of 8 and 12, and 2 left of the second.
    if (limiting % part != 0)
        return QStringLiteral("the scarcer ingredient makes no whole number of batches");
    const int batches = limiting / part;
    e.total = batches * (s.a + s.b);
    e.p = batches * s.a;
    e.q = batches * s.b;
    const int leftA = givenA - e.p;
    const int leftB = givenB - e.q;
    // At most one ingredient may have a remainder, and that remainder may be at most 5. Both being
    // zero is accepted: the question still asks about leftovers, but the answer then has no
    // leftover clause.
    if (leftA < 0 || leftB < 0 || (leftA != 0 && leftB != 0) || leftA > 5 || leftB > 5)
        return QStringLiteral("leftovers %1 and %2").arg(leftA).arg(leftB);
    // When nothing is left, the second ingredient's zero is passed on, and ppwTotalAnswer drops
    // the clause together with the name.
    e.answer = ppwTotalAnswer(s, e.total, leftA != 0 ? leftA : leftB, leftA != 0 ? s.nameA : s.nameB);
    return {};
}

// What the figures of the question say: the figure in the question for a full
// representation, else the work and answer figures, markup and colours dropped.
QString ppwFigureWords(MExpQuestion& q)
{
    // Collects figures from both possible places without checking which one is right; ppwCheck has
    // settled that before the words are used. With no figure anywhere the result is empty, which
    // ppwCheckFigure relies on for representation 0.
    QStringList texts;
    MMathList shown = q.getQuestion();
    for (int i = 0; i < shown.lineCount(); ++i) {
        const MMathList* line = shown.line(i);
        for (int k = 0; line && k < line->count(); ++k) {
            if (const MShape* figure = line->itemAt(k)->shape())
                texts << figure->description(1).ToQString();
        }
    }
    for (const MShape* figure : { q.workShape(), q.answerShape() }) {
        if (figure)
            texts << figure->description(1).ToQString();
    }
    // Removes tags and backticks so that the patterns see plain words, and so that digits inside a
    // tag, as in a colour, are not counted as numbers of the figure.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|`"));
    return texts.join(QLatin1Char(' ')).replace(markup, QString());
}

QList<int> ppwNumbersIn(const QString& text)
{
    // Takes whole runs of digits standing between word boundaries, in reading order and with
    // repeats kept. Repeats matter to the number line check, where the same tick value can occur
    // on both lines.
    static const QRegularExpression number(QStringLiteral("\\b\\d+\\b"));
    QList<int> numbers;
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers << it.next().captured().toInt();
    return numbers;
}

// The representation shows the recipe a : b scaled up to n batches: the batch diagram's
// groups and boxes, the tape's boxes and their value, every table row and every tick of the
// double number line a multiple of the recipe, every plotted point on its line up to (p, q).
QString ppwCheckFigure(int representation, const PpwStory& s, int n, MExpQuestion& q)
{
    // The words may come from the work and answer figures together, so a pattern that is matched
    // once finds the first description that fits, while the checks that gather numbers or rows see
    // both figures.
    const QString words = ppwFigureWords(q);
    switch (representation) {
    case 1: {
        static const QRegularExpression batch(QStringLiteral(
            "A diagram of (\\d+) circled groups?, each containing (\\d+) box(?:es)?.*? in the top row and (\\d+) box"));
        const QRegularExpressionMatch m = batch.match(words);
        // The groups are the batches and each shows the unscaled recipe: 2 : 3 in 4 batches must
        // be 4 groups with 2 boxes above and 3 below. The match is tested first, since captures of
        // a failed match are empty.
        if (!m.hasMatch() || m.captured(1).toInt() != n || m.captured(2).toInt() != s.a || m.captured(3).toInt() != s.b)
            return QStringLiteral("batch diagram is not %1 groups of %2 and %3: %4").arg(n).arg(s.a).arg(s.b).arg(words);
        return {};
    }
    case 2: {
        static const QRegularExpression tape(QStringLiteral("with (\\d+) box(?:es)? and .*? with (\\d+) box"));
        const QRegularExpressionMatch m = tape.match(words);
        if (!m.hasMatch() || m.captured(1).toInt() != s.a || m.captured(2).toInt() != s.b)
            return QStringLiteral("tape is not %1 and %2 boxes: %3").arg(s.a).arg(s.b).arg(words);
        // The box counts are the recipe's own numbers, so they are cut out before the box values
        // are judged. What remains must be at least one number, and each must equal the scale: for
        // 8 and 12 in the ratio 2 : 3 each box is worth 4.
        QString rest = words;
        rest.remove(tape);
        const QList<int> values = ppwNumbersIn(rest);
        if (values.isEmpty() || values.count(n) != values.size())
            return QStringLiteral("tape boxes are not each worth %1: %2").arg(n).arg(words);
        return {};
    }
    case 3: {
        QList<int> ticks = ppwNumbersIn(words);
        QList<int> expected;
        // Zero is included on both lines. For 2 : 3 and a scale of 2 the expected values are 0, 0,
        // 2, 3, 4, 6.
        for (int k = 0; k <= n; ++k)
            expected << k * s.a << k * s.b;
        // Sorting both lists makes the order of the description irrelevant, while the number of
        // values still counts: a missing tick, a doubled one or a stray number anywhere in the
        // words fails the comparison.
        std::sort(ticks.begin(), ticks.end());
        std::sort(expected.begin(), expected.end());
        if (ticks != expected)
            return QStringLiteral("double number line ticks are not the multiples of %1 : %2 up to %3: %4")
                .arg(s.a).arg(s.b).arg(n).arg(words);
        return {};
    }
    case 4: {
        static const QRegularExpression rowCount(QStringLiteral("A table with (\\d+) rows"));
        static const QRegularExpression row(QStringLiteral("Row (\\d+): (\\d+), (\\d+)"));
        // The row count includes the heading row, hence n + 1. If no table is described the
        // capture is empty and reads as 0, which cannot equal n + 1.
        if (rowCount.match(words).captured(1).toInt() != n + 1)
            return QStringLiteral("table without %1 value rows: %2").arg(n).arg(words);
        int rows = 0;
        for (auto it = row.globalMatch(words); it.hasNext(); ++rows) {
            const QRegularExpressionMatch m = it.next();
            // Row 1 is the heading, so row 2 holds the first batch. For 2 : 3, row 3 has k = 2 and
            // must read 4, 6.
            const int k = m.captured(1).toInt() - 1;
            if (m.captured(2).toInt() != k * s.a || m.captured(3).toInt() != k * s.b)
                return QStringLiteral("table row %1 is not a multiple of %2 : %3").arg(m.captured(0)).arg(s.a).arg(s.b);
        }
        // Only rows showing two numbers match the pattern, so this demands exactly n filled rows
        // over all the figures; rows left empty for the pupil are not counted.
        if (rows != n)
            return QStringLiteral("%1 table rows filled, not %2").arg(rows).arg(n);
        return {};
    }
    case 5: {
        static const QRegularExpression point(QStringLiteral("a point at \\((\\d+), (\\d+)\\)"));
        bool last = false;
        int points = 0;
        for (auto it = point.globalMatch(words); it.hasNext(); ++points) {
            const QRegularExpressionMatch m = it.next();
            const int x = m.captured(1).toInt();
            const int y = m.captured(2).toInt();
            // Cross-multiplication tests the ratio without fractions: (4, 6) lies on 2 : 3 because
            // 4 * 3 = 6 * 2. The origin would pass that test and is therefore excluded by itself.
            if (x * s.b != y * s.a || x % s.a != 0 || x == 0)
                return QStringLiteral("point (%1, %2) is off the ratio %3 : %4").arg(x).arg(y).arg(s.a).arg(s.b);
            last = last || x == n * s.a;
        }
        // Intermediate points are optional, but the point of the full scaled amounts has to be
        // there; without it the graph would not show the answer's batch count.
        if (!last)
            return QStringLiteral("no point at %1 batches among %2: %3").arg(n).arg(points).arg(words);
        return {};
    }
    default: return words.isEmpty() ? QString() : QStringLiteral("a figure without a representation");
    }
}

// Everything a question must be, checked from what it shows.
QString ppwCheck(const PpwFields& f, MExpQuestion& q)
{
    const QString text = ppwQuestionText(q);
    QString failure;
    const PpwStory s = ppwReadOpening(text, failure);
    // This return has to come before the enabled flags are read, because an unread opening leaves
    // the scenario at 0 and the index below at -1.
    if (!failure.isEmpty())
        return failure + QStringLiteral(": ") + text;
    const qint32 enabled[3] = { f.usePaint, f.useFruitPunch, f.useSnackMix };
    if (!enabled[s.scenario - 1])
        return QStringLiteral("scenario %1 is not enabled").arg(s.scenario);
    // The ratio must be in lowest terms: 2 : 4 is refused since it is 1 : 2 in disguise. 1 : 1 has
    // a common divisor of 1, so equality needs its own test.
    if (s.a < 1 || s.a > 10 || s.b < 1 || s.b > 10 || s.a == s.b || std::gcd(s.a, s.b) != 1)
        return QStringLiteral("recipe %1 : %2 is not two different coprime numbers up to 10").arg(s.a).arg(s.b);
    if (s.nameA == s.nameB)
        return QStringLiteral("both ingredients are %1").arg(s.nameA);
    PpwExpected e;
    failure = ppwSolve(f.complexity, s, text, e);
    if (!failure.isEmpty())
        return failure + QStringLiteral(": ") + text;
    // The division is exact because ppwSolve sets p to a whole number of batches. A recipe of 7 :
    // 2 may go up to 4 batches, 28 and 8; a fifth would make 35 and pass the limit.
    const int n = e.p / s.a;
    if (n < 2 || n > 9 || e.p >= 30 || e.q >= 30)
        return QStringLiteral("scale %1 or amounts %2, %3 out of range").arg(n).arg(e.p).arg(e.q);

    const QString answer = ppwWords(q.choice(q.answerIndex()));
    // Compares the complete wording, so a wrong unit, plural or order of ingredients fails as much
    // as a wrong number.
    if (answer != e.answer)
        return QStringLiteral("answer \"%1\", expected \"%2\"").arg(answer, e.answer);
    const QString distinct = choicesDistinct(q, q.choiceCount());
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i != q.answerIndex() && ppwWords(q.choice(i)) == e.answer)
            return QStringLiteral("wrong choice %1 answers the question").arg(i);
    }
    // A wrong recipe's whole (the total asked for, or the two amounts together) stays within
    // twice the key's: beside 6 cups of snack, 38 cups is no slip a student makes.
    static const QRegularExpression amount(QStringLiteral("\\d+"));
    for (int i = 0; i < q.choiceCount(); ++i) {
        QList<int> amounts;
        for (auto it = amount.globalMatch(ppwWords(q.choice(i))); it.hasNext();)
            amounts << it.next().captured(0).toInt();
        // A choice for the two parts has its whole spread over two numbers, so they are added. The
        // other forms begin with the total, and a leftover after it must not be added. A choice
        // without numbers counts as 0 and passes.
        const int whole = f.complexity == 0 && amounts.size() >= 2 ? amounts[0] + amounts[1] : amounts.value(0);
        if (whole > 2 * (e.p + e.q))
            return QStringLiteral("choice %1 makes %2, past twice the recipe's %3").arg(i).arg(whole).arg(e.p + e.q);
    }

    // The representation: in the question after an empty line, or as work and answer figures.
    const bool drawn = f.representation != 0;
    // Value 2 of provide puts the figure into the question; the other values use the work and
    // answer figures. Without a representation the provide value has no effect, so it may hold
    // anything in range.
    const bool inQuestion = drawn && f.provide == 2;
    int figuresInQuestion = 0;
    MMathList shown = q.getQuestion();
    for (int i = 0; i < shown.lineCount(); ++i) {
        const MMathList* line = shown.line(i);
        for (int k = 0; line && k < line->count(); ++k)
            figuresInQuestion += line->itemAt(k)->shape() ? 1 : 0;
    }
    if (figuresInQuestion != (inQuestion ? 1 : 0))
        return QStringLiteral("%1 figures in the question").arg(figuresInQuestion);
    // The work and answer figures go together: both must be present or both absent, and never
    // beside a figure in the question.
    if ((q.workShape() != nullptr) != (drawn && !inQuestion) || (q.answerShape() != nullptr) != (drawn && !inQuestion))
        return QStringLiteral("work and answer figures do not follow the provide setting");
    // Runs last, since it needs the scale from the solved answer and the figures known to be in
    // their proper place.
    return ppwCheckFigure(f.representation, s, n, q);
}

TEST_F(PartPartWholeTopic, DialogShowsItsDefaultsRulesAndPresets)
{
    MRatiosPartPartWholeGenerator set;
    MRatiosPartPartWholeOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Part-Part-Whole Ratios"));
    EXPECT_EQ(d->width(), 1083);
    EXPECT_GE(d->height(), 520);
    // The values stand for provide, paint, fruit punch, snack mix, representation and complexity,
    // in that order, here and in the other brace lists of these tests.
    EXPECT_TRUE(ppwSameFields(d->fields, PpwFields { 1, 1, 1, 1, 0, 0 }));
    showAndExpose(d);
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Representations"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_5")->title(), QStringLiteral("Provide"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_2")->title(), QStringLiteral("Scenarios"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBoxComplexity")->title(), QStringLiteral("Complexity"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxScenarioRecipes")->text(), QStringLiteral("Fruit punch"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindTotal2")->text(),
        QStringLiteral("Find the total and any leftover ingredients"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseAny")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindEquivalentRatio")->isChecked());
    for (const char* name : { "checkBoxScenarioPaint", "checkBoxScenarioRecipes", "checkBoxScenarioSnack" })
        EXPECT_TRUE(widget<QCheckBox>(d, name)->isChecked()) << name;

    // With no representation the Provide choice is greyed out, and keeps its value.
    auto* work = widget<QRadioButton>(d, "radioButtonProvideWorkArea");
    EXPECT_TRUE(work->isChecked());
    EXPECT_FALSE(work->isEnabled());
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseTable"));
    EXPECT_TRUE(work->isEnabled());
    // Picks a value other than the default while the group is enabled. Were the default 1 still
    // selected, a reset on disabling could not be told from a kept value.
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseAny"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_EQ(d->fields.provide, 2);
    EXPECT_EQ(d->fields.representation, 0);

    // Clearing the last scenario ticks Paint again at once.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioRecipes"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioSnack"));
    // Paint goes last, when the other two are already off, so this click is the one that would
    // leave no scenario. Only Paint comes back; the snack flag stays 0.
    clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioPaint"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioPaint")->isChecked());
    EXPECT_EQ(d->fields.usePaint, 1);
    EXPECT_EQ(d->fields.useSnackMix, 0);
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-ratios-part-part-whole-dialog.png")));

    // The presets tick every scenario and choose the complexity; what is drawn and provided stays.
    clickIndicator(widget<QRadioButton>(d, "radioButtonUseBarDiagram"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideBlank"));
    struct Preset
    {
        const char* button;
        PpwFields expected;
    };
    for (const Preset& p : { Preset { "hard", { 0, 1, 1, 1, 2, 2 } }, Preset { "easy", { 0, 1, 1, 1, 2, 0 } },
             Preset { "medium", { 0, 1, 1, 1, 2, 1 } } }) {
        // Upsets the scenarios before each preset. In the first round this click switches fruit
        // punch on again while snack mix is still off, so the preset has to restore snack mix; in
        // the later rounds it switches fruit punch off. Medium comes last, which the checks after
        // the loop depend on.
        clickIndicator(widget<QCheckBox>(d, "checkBoxScenarioRecipes"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_TRUE(ppwSameFields(d->fields, p.expected)) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxScenarioRecipes")->isChecked()) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonUseBarDiagram")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindTotal1")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    EXPECT_TRUE(waitForSamplesOf(d));

    // The dialog and the set hold separate fields; this call carries the dialog's choices, the
    // answer type included, over to the set.
    set.optionsFromDialog();
    EXPECT_TRUE(ppwSameFields(set.fields, PpwFields { 0, 1, 1, 1, 2, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
}

TEST_F(PartPartWholeTopic, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MRatiosPartPartWholeGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 0, 1, 1, 5, 2 };
    // The end of the record for the fields above: after the multiple-choice flag, the second
    // number, come provide as a four-byte value, the three scenarios as one byte each, then
    // representation and complexity as four-byte values again. The order must follow the stored
    // layout exactly.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).u8(0).u8(1).u8(1).i32(5).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Out-of-range values come back in range; a set without a scenario mixes paint.
    MRatiosPartPartWholeGenerator clamped;
    // Replaces the tail of the good record and leaves its front as it was. Provide 7 comes back as
    // 2, representation -3 as 0 and complexity 9 as 2, each moved to the nearest end of its range.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(7).u8(0).u8(0).u8(0).i32(-3).i32(9)));
    EXPECT_TRUE(ppwSameFields(clamped.fields, PpwFields { 2, 1, 0, 0, 0, 2 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    EXPECT_EQ(clamped.dialog()->fields.usePaint, 1) << "a load fills its dialog";

    expectNewerAndCutRecordsRefused<MRatiosPartPartWholeGenerator>(record, tail);
}

TEST_F(PartPartWholeTopic, DirectionsFollowTheRepresentationAndProvide)
{
    MRatiosPartPartWholeGenerator set;
    struct Row
    {
        int representation;
        int provide;
        const char* directions;
    };
    // The strings are compared exactly, including the two blanks between sentences. Provide 0 asks
    // the pupil to make the figure, 1 to complete it and 2 says it is given; with representation 0
    // the provide value changes nothing, as the first two rows show.
    const Row rows[] = {
        { 0, 0, "Solve each ratio problem." },
        { 0, 2, "Solve each ratio problem." },
        { 1, 0, "For each problem, sketch a batch diagram to represent the part-part-whole ratio and then solve the ratio problem." },
        { 2, 1, "For each problem, complete the tape diagram to represent the part-part-whole ratio and then solve the ratio problem." },
        { 3, 2, "Solve each ratio problem.  A double number line representing the part-part-whole ratio is provided." },
        { 4, 0, "For each problem, create a table to represent the part-part-whole ratio and then solve the ratio problem." },
        { 4, 1, "For each problem, complete the table to represent the part-part-whole ratio and then solve the ratio problem." },
        { 5, 0, "For each problem, plot points on a graph to represent the part-part-whole ratio and then solve the ratio problem." },
        { 5, 1, "For each problem, plot points on the graph to represent the part-part-whole ratio and then solve the ratio problem." },
        { 5, 2, "Solve each ratio problem.  A graph representing the part-part-whole ratio is provided." },
    };
    for (const Row& r : rows) {
        set.fields.representation = r.representation;
        set.fields.provide = r.provide;
        // Directions are read only after this call, as assigning the fields directly does not go
        // through any setter that could refresh them.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(r.directions)) << r.representation << "/" << r.provide;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Part-part-whole Ratios"));
    }
}

// Each answer is worked out from the question's own numbers: the total split in the recipe's
// ratio, the total one amount makes, or the batches the scarcer ingredient allows and the
// rest of the other; every wrong choice answers differently; the figures go where the
// Provide setting puts them.
TEST_F(PartPartWholeTopic, SweepAnswersFollowFromTheRecipeShown)
{
    MRatiosPartPartWholeGenerator set;
    // ppwCheck is handed over as the judge of each question: it gets the settings the question was
    // made with and the question itself, and an empty result means it passed.
    sweepQuestions<MRatiosPartPartWholeGenerator, PpwFields>(
        set, sampleSettings(kRatiosPartPartWholeTable, 36, 703), 7031, ppwCheck);
}

// The signature names the recipe, the scale, the representation and the scenario, not the
// colours or foods: one paint set holds at most the 200 recipes and scales there are, and then
// ends cleanly.
TEST_F(PartPartWholeTopic, SignatureNamesTheRecipeAndAFullSetEndsCleanly)
{
    MRatiosPartPartWholeGenerator set;
    // Paint only, no figure, and complexity 1, which must agree with the 1 given to ppwSolve
    // below, since that number selects the question pattern.
    set.fields = { 1, 1, 0, 0, 0, 1 };
    zvSrand(7032);
    QHash<QString, QList<qint32>> byRecipe;
    int made = 0;
    // The limit lies above the 200 possible questions, so a correct run leaves through the null
    // question and not through the loop condition.
    for (; made < 260; ++made) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        QString failure;
        const PpwStory s = ppwReadOpening(ppwQuestionText(*q), failure);
        ASSERT_TRUE(failure.isEmpty()) << failure.toStdString();
        PpwExpected e;
        ASSERT_TRUE(ppwSolve(1, s, ppwQuestionText(*q), e).isEmpty());
        // A 2 : 3 recipe in 4 batches gives "2:3x4". The colours are left out on purpose, so the
        // same recipe and scale in other colours counts as a repeat.
        const QString key = QStringLiteral("%1:%2x%3").arg(s.a).arg(s.b).arg(e.p / s.a);
        const auto& signature = q->signature();
        const QList<qint32> sig(signature.begin(), signature.end());
        EXPECT_FALSE(byRecipe.contains(key)) << "a repeated recipe was accepted: " << key.toStdString();
        byRecipe.insert(key, sig);
        ASSERT_EQ(set.acceptQuestion(q.get()), 1);
        // Once the set has accepted the question it owns it, so the smart pointer has to let go or
        // the question would be deleted twice. When the assertion above fails, the pointer still
        // owns the question and deletes it.
        q.release();
    }
    // The number follows from the limits in ppwCheck. Counting ordered coprime pairs by their
    // larger number from 2 to 10, times the scales from 2 to 9 that keep that number's amount
    // below 30, gives 16 + 32 + 24 + 32 + 12 + 36 + 16 + 24 + 8 = 200.
    EXPECT_EQ(made, 200);
    // As many different signatures as recipes: no two recipes or scales may share one, or the set
    // would end too early.
    EXPECT_EQ(distinctSignatureCount(byRecipe), 200);
}

TEST_F(PartPartWholeTopic, SpaceAfterAndAnsweredSheet)
{
    MRatiosPartPartWholeGenerator set;
    // Together these settings use each representation from 0 to 5, all three provide values and
    // all three complexities; the table appears twice, once for the work area and once inside the
    // question.
    const QList<PpwFields> forms { { 1, 1, 1, 1, 0, 0 }, { 1, 1, 0, 0, 1, 2 }, { 0, 0, 1, 0, 2, 1 },
        { 1, 0, 0, 1, 3, 0 }, { 1, 1, 1, 1, 4, 2 }, { 1, 1, 1, 1, 5, 1 }, { 2, 1, 1, 1, 4, 0 } };
    zvSrand(7033);
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("generators-ratios-part-part-whole-answered.png"), 1);
}

// Sets printed with their answer key: the directions, the word problems and the answers in
// the key, and pictures of the pages beside the test program for a person to look at.
class PartPartWholePrint : public FileWindowTest
{
};

TEST_F(PartPartWholePrint, SetsPrintWithTheirAnswerKey)
{
    MainWindow window;
    zvSrand(7034);
    // provide, paint, fruit punch, snack mix, representation, complexity
    const PpwFields kinds[] = { { 1, 1, 1, 1, 1, 0 }, { 1, 1, 1, 1, 2, 1 }, { 2, 1, 1, 1, 3, 2 },
        { 1, 1, 1, 1, 4, 0 }, { 0, 1, 1, 1, 5, 1 } };
    QStringList answers;
    for (int k = 0; k < static_cast<int>(std::size(kinds)); ++k) {
        auto* set = new MRatiosPartPartWholeGenerator;
        set->fields = kinds[k];
        // The fourth set gets a different answer type from the rest. Only questions whose format
        // is free response add an answer to the list that is looked up in the printed text.
        set->setAnswerType(k == 3 ? 1 : 0);
        appendGeneratedSet(set, 2);
        ASSERT_EQ(set->questionCount(), 2);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            if (q->answerFormat() == MQuestion::FreeResponse)
                answers << ppwWords(q->choice(q->answerIndex()));
        }
    }
    // The PDF's text reader sets narrow digits apart ("1 2"): numbers are read whole again.
    static const QRegularExpression splitDigits(QStringLiteral("(\\d) (?=\\d)"));
    // Blanks and line breaks are collapsed first, so that a phrase wrapped on the page is found
    // whole and digits set apart have exactly one blank between them for the replacement.
    const QString text = printedText(window, 0, 2, QStringLiteral("generators-ratios-part-part-whole-page"))
                             .simplified()
                             .replace(splitDigits, QStringLiteral("\\1"));
    ASSERT_FALSE(text.isEmpty());
    for (const char* directions : {
             "complete the batch diagram", "complete the tape diagram to represent the part-part-whole ratio",
             "A double number line representing the part-part-whole ratio is provided.",
             "complete the table to represent", "plot points on a graph" })
        EXPECT_TRUE(text.contains(QLatin1String(directions))) << directions;
    // This phrase opens the leftover sentence, which belongs to complexity 2 and so comes from the
    // third set alone.
    EXPECT_TRUE(text.contains(QStringLiteral("If any")));
    for (const QString& answer : answers)
        EXPECT_TRUE(text.contains(answer)) << answer.toStdString();
}

} // namespace
