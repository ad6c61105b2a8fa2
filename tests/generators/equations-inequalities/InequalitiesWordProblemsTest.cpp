/*
 * Checks generated word problems about limits by reading each question back from its rendered
 * parts and comparing it with a table of scenarios held here. A sentence is parsed into a table
 * row, a unit variant and a value; the row supplies the relation, and the value has to fall in the
 * variant's range and on a labelled tick. Choices and key overlays are parsed separately into the
 * same relation-and-value form, from the drawn number line, the written inequality or both, so
 * that the sides can be compared directly. The fault check joins these readers and returns a text
 * that is empty when the question passes. The tests apply it over the settings and also cover the
 * dialog, the stored record, the directions, repeated questions, spacing and the printed key.
 */
#include "app/window/MainWindow.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/equations-inequalities/MInequalitiesWordProblemsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MBinaryRelation.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/QuestionReading.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QMap>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace ineq_word_test {

using namespace zvtest;
using Fields = InequalitiesWordProblemsFields;

// Adds nothing to its base; it only gives these tests a suite name of their own.
class InequalitiesWordProblems : public TopicTest
{
};

// ---- the scenarios as the topic describes them, to read a question back by

struct IneqWordVariant
{
    // The text after the number and one space, up to the final period. It is compared whole, so a
    // changed word or a missing period makes the sentence unreadable to the tests.
    const char* closing;
    // The axis runs from 0 to this number. With the line's length it fixes the tick step, so
    // changing it also changes which values between low and high are allowed.
    int axisMaximum;
    // Both ends of the range are allowed, but only where a labelled tick falls on them: 45 to 55
    // in steps of 10 would leave just 50.
    int low;
    int high;
};

struct IneqWordRow
{
    // Alternative wordings of one scenario. They share the variants and the relation, and their
    // order gives the opening index that the wording test collects.
    QStringList openings;
    // The position matters: the units test expects index 0 when the preference is 1 and index 1
    // when it is 2. A scenario with a single entry uses it under either preference.
    QList<IneqWordVariant> variants; // metric first
    // Describes the condition the sentence states, not the limit alone: keeping "at or below" a
    // speed limit is <=, while being ticketed for exceeding it is >.
    QString relation;                // as the engine writes it
};

// Built once on the first call and shared from then on. A story keeps only indexes into this list,
// so its order must not change between reading a sentence and looking the row up.
const QList<IneqWordRow>& ineqWordRows()
{
    static const QList<IneqWordRow> rows {
        { { "To get a driver's license in a certain country, you must be at least " }, { { "years old.", 20, 16, 18 } }, ">=" },
        { { "To ride a roller coaster, you must be at least " },
            { { "centimeters tall.", 150, 110, 140 }, { "inches tall.", 60, 45, 55 } }, ">=" },
        { { "To pass a swim test, you must swim at least " }, { { "meters.", 100, 25, 100 }, { "yards.", 100, 25, 100 } },
            ">=" },
        { { "To make the cross-country team, you must run at least " },
            { { "kilometers without stopping.", 10, 2, 6 }, { "miles without stopping.", 10, 2, 6 } }, ">=" },
        { { "A building permit states that an office tower may be no taller than " },
            { { "meters.", 80, 40, 60 }, { "feet.", 200, 120, 180 } }, "<=" },
        { { "Drivers are required to maintain a speed at or below the speed limit of " },
            { { "kilometers per hour.", 100, 30, 80 }, { "miles per hour.", 80, 20, 60 } }, "<=" },
        { { "Drivers will be ticketed if they exceed the speed limit of " },
            { { "kilometers per hour.", 100, 30, 80 }, { "miles per hour.", 80, 20, 60 } }, ">" },
        { { "If it is at least " }, { { "degrees Fahrenheit outside, the class can go outdoors for recess.", 60, 10, 30 } },
            ">=" },
        { { "If it is below " }, { { "degrees Fahrenheit outside, the class must stay indoors for recess.", 60, 10, 30 } },
            "<" },
        { { "Factory workers are allowed to work up to " }, { { "hours per day.", 14, 9, 12 } }, "<=" },
        { { "An airline allows bags weighing " }, { { "kilograms or less.", 40, 20, 30 }, { "pounds or less.", 80, 30, 60 } },
            "<=" },
        { { "School will be closed if it snows " },
            { { "centimeters or more.", 20, 8, 18 }, { "inches or more.", 10, 3, 8 } }, ">=" },
        { { "School will be open if it snows less than " }, { { "centimeters.", 20, 8, 18 }, { "inches.", 10, 3, 8 } },
            "<" },
        { { "A plant requires at least " }, { { "hours of direct sun per day.", 10, 3, 7 } }, ">=" },
        { { "The summer reading program requires that you read at least " }, { { "minutes per day.", 100, 20, 60 } }, ">=" },
        { { "Your piano teacher recommends that you practice at least " }, { { "minutes per day.", 100, 20, 60 } }, ">=" },
        { { "A doctor recommends that a girl limits her screen time to a maximum of ",
              "A doctor recommends that a boy limits his screen time to a maximum of " },
            { { "minutes per day.", 80, 20, 50 } }, "<=" },
        { { "A hot air balloon will launch if the wind speed is below " },
            { { "kilometers per hour.", 20, 9, 13 }, { "miles per hour.", 10, 6, 8 } }, "<" },
        { { "All books at a book sale cost $" }, { { "or less.", 10, 3, 8 } }, "<=" },
        { { "Each student must complete at least " }, { { "hours of community service in order to graduate.", 100, 30, 80 } },
            ">=" },
        { { "A doctor recommends her patient drinks at least ", "A doctor recommends his patient drinks at least " },
            { { "cups of water per day.", 20, 11, 15 } }, ">=" },
        { { "A doctor recommends her patient gets at least ", "A doctor recommends his patient gets at least " },
            { { "hours of sleep per night.", 20, 8, 10 } }, ">=" },
        { { "A job posting specifies that at least " }, { { "years of experience is required.", 10, 2, 5 } }, ">=" },
        { { "A drawbridge must open for any boat that is at least " },
            { { "meters tall.", 10, 4, 8 }, { "feet tall.", 40, 16, 24 } }, ">=" },
        { { "Boats that are no taller than " },
            { { "meters can pass under a bridge.", 10, 4, 8 }, { "feet can pass under a bridge.", 40, 16, 24 } }, "<=" },
    };
    return rows;
}

// A question's sentence, read back: its row, which unit variant and wording, and the value.
struct IneqWordStory
{
    int row = -1;
    int variant = 0;
    int opening = 0;
    int value = 0;
};

QString ineqWordSentence(const MMathList& question)
{
    // Runs of white space and line breaks collapse to single spaces and the ends are trimmed,
    // which lets the openings and closings be compared literally.
    return question.toDescriptionText().ToQString().simplified();
}

// Finds the row whose opening starts the sentence, then splits the rest into a number and a
// closing. "To ride a roller coaster, you must be at least 120 centimeters tall." gives row 1,
// variant 0, opening 0 and value 120. An unknown opening, a missing number or an unlisted closing
// gives no story.
std::optional<IneqWordStory> ineqWordReadStory(const QString& sentence)
{
    // The digits must come directly after the opening and be followed by one space. Since the book
    // sale's opening ends in the dollar sign, a space between the sign and the price would not
    // match.
    static const QRegularExpression valueAndClosing(QStringLiteral("^(\\d+) (.+)$"));
    const QList<IneqWordRow>& rows = ineqWordRows();
    for (int r = 0; r < rows.size(); ++r) {
        for (int o = 0; o < rows.at(r).openings.size(); ++o) {
            const QString opening = rows.at(r).openings.at(o);
            if (!sentence.startsWith(opening))
                continue;
            const QRegularExpressionMatch m = valueAndClosing.match(sentence.mid(opening.size()));
            // The first opening that matches decides, and a failure after it ends the search. That
            // works because no opening in the table is the start of another; a new row has to keep
            // it so, or the shorter opening could hide the longer one.
            if (!m.hasMatch())
                return std::nullopt;
            for (int v = 0; v < rows.at(r).variants.size(); ++v) {
                if (m.captured(2) == QLatin1String(rows.at(r).variants.at(v).closing))
                    return IneqWordStory { r, v, o, m.captured(1).toInt() };
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The line on which the student works: the long one whenever only an inequality is written.
double ineqWordLineInches(const Fields& f)
{
    // A written inequality counts as the long line even when the small size is chosen. The size
    // therefore has no effect on its values, which follow the ticks of a 6.5-inch axis.
    return f.numberLineSize == 1 || f.complexity == 1 ? 6.5 : 2.25;
}

// The labelled ticks: the least of 1, 2, 5 times a power of ten that keeps them 0.18 inch apart.
int ineqWordTickStep(int axisMaximum, double inches)
{
    // Tries 1, 2, 5, 10, 20, 50 and so on until the spacing is wide enough. For an axis to 20 on
    // 2.25 inches, a step of 1 gives 0.1125 inch and a step of 2 gives 0.225, so the result is 2.
    // For an axis to 150 the steps up to 10 give at most 0.15 inch, and the result is 20.
    for (int power = 1;; power *= 10) {
        for (int k : { 1, 2, 5 }) {
            // The small allowance keeps a spacing of exactly 0.18 inch from being turned down by
            // floating-point rounding.
            if (k * power * inches / axisMaximum >= 0.18 - 1e-9)
                return k * power;
        }
    }
}

// ---- reading answers back

struct IneqWordRelation
{
    QString relation; // ">", ">=", "<", "<="
    int value = 0;
    // Compares the sign and the number as they stand, not the sets they describe: x > 15 and x >=
    // 16 differ here, although the same whole numbers satisfy both.
    bool operator==(const IneqWordRelation&) const = default;
    QString text() const { return QStringLiteral("x %1 %2").arg(relation).arg(value); }
};

// Accepts only the form with x alone on the left and a whole number on the right. The same limit
// written the other way round, such as 16 <= x, gives no result, and neither does a null item or
// one that is not an inequality.
std::optional<IneqWordRelation> ineqWordInequality(const MMathObject* item)
{
    const MInequality* inequality = item ? item->inequality() : nullptr;
    if (!inequality)
        return std::nullopt;
    CString left;
    CString right;
    inequality->left.toInputText(left);
    inequality->right.toInputText(right);
    // Maps the relation codes held by the inequality to the signs used in the scenario table. A
    // code outside these four is refused below rather than read as some default sign.
    static const QHash<int, QString> signs { { 40, "<" }, { 50, ">" }, { 60, "<=" }, { 70, ">=" } };
    bool whole = false;
    const int value = right.ToQString().toInt(&whole);
    if (left.ToQString() != QLatin1String("x") || !whole || !signs.contains(inequality->relation()))
        return std::nullopt;
    return IneqWordRelation { signs.value(inequality->relation()), value };
}

MPoint ineqWordCentre(MGeometryElement* e)
{
    // Measured from a fixed origin of (0, 0), so centres taken from one figure can be subtracted
    // from each other. Dividing by 2.0 keeps the half unit when the edges add up to an odd number.
    const MIntRect r = e->boundingRect(MIntPoint(0, 0));
    return MPoint((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
}

// A number line as drawn: its ticks, its length between the end ticks, and the relation its
// one ray stands for, read from where the dot sits, whether it is filled and where the ray runs.
struct IneqWordLineRead
{
    QList<int> ticks;
    double tickSpan = 0; // twips from the first tick to the last
    // What the drawing says, in the same form as a written inequality, so that the two can be
    // compared directly.
    IneqWordRelation shown;
    QColor rayColour;
};

// Works from element names and positions. The ticks give the scale, the dot is placed on it to get
// the value, and the dot's fill with the ray's direction gives the sign. On failure the reason
// goes into the failure text and no result is returned.
std::optional<IneqWordLineRead> ineqWordReadLine(MShape& figure, QString& failure)
{
    IneqWordLineRead line;
    // Ticks are found by asking for each possible name. The search starts below 0 and goes past
    // 200, the largest axis maximum in the table, so ticks outside the expected axis are noticed
    // too and upset the later comparison of the tick list.
    for (int i = -1; i <= 400; ++i) {
        CString name;
        name.Format("x = %i Tick", i);
        if (MShape::findElement(&figure, name, 0))
            line.ticks << i;
    }
    // Two ticks are the least that can give a scale. Callers may also take the first and last tick
    // of a successful reading without checking for an empty list.
    if (line.ticks.size() < 2) {
        failure = QStringLiteral("fewer than two ticks");
        return std::nullopt;
    }
    CString firstName;
    CString lastName;
    firstName.Format("x = %i Tick", line.ticks.first());
    lastName.Format("x = %i Tick", line.ticks.last());
    const double x0 = ineqWordCentre(MShape::findElement(&figure, firstName, 0)).x;
    const double x1 = ineqWordCentre(MShape::findElement(&figure, lastName, 0)).x;
    line.tickSpan = x1 - x0;

    auto* intervals = dynamic_cast<MShape*>(MShape::findElement(&figure, CString("Intervals"), 0));
    auto* ray = intervals ? dynamic_cast<MLineSegment*>(MShape::findElement(intervals, CString("Interval 1 Group"), 0)) : nullptr;
    // A scenario has one limit and so one ray. The test for a missing ray comes first, which
    // guarantees that the intervals group exists when the second interval is looked up in it.
    if (!ray || MShape::findElement(intervals, CString("Interval 2 Group"), 0)) {
        failure = QStringLiteral("not one ray");
        return std::nullopt;
    }
    auto* closed = dynamic_cast<MSimpleCircle*>(MShape::findElement(ray, CString("Closed Circle"), 0));
    auto* open = dynamic_cast<MSimpleCircle*>(MShape::findElement(ray, CString("Open Circle"), 0));
    // True when both dots are present or both are absent; either way it cannot be told whether the
    // limit itself is included.
    if (!closed == !open) {
        failure = QStringLiteral("not one dot");
        return std::nullopt;
    }
    MSimpleCircle* dot = closed ? closed : open;
    // Places the dot by proportion between the first and last tick. With ticks from 0 to 20 spread
    // over 3240 twips, a dot 2592 twips from the first tick stands at 2592 * 20 / 3240 = 16.
    const double at = line.ticks.first() + (dot->centre.x - x0) * (line.ticks.last() - line.ticks.first()) / line.tickSpan;
    line.shown.value = static_cast<int>(std::lround(at));
    // The dot has to sit on a whole number within 0.02 of an axis unit. Without this check,
    // rounding would turn a badly placed dot into a plausible value.
    if (std::fabs(at - line.shown.value) > 0.02) {
        failure = QStringLiteral("the dot sits at %1").arg(at);
        return std::nullopt;
    }
    const MIntRect extent = ray->boundingRect(MIntPoint(0, 0));
    // The ray's group includes the dot, so its extent reaches a little to both sides of the centre
    // anyway. Only a reach of more than 200 twips counts as a direction, and exactly one side must
    // have it.
    const bool right = extent.right - dot->centre.x > 200;
    const bool left = dot->centre.x - extent.left > 200;
    if (right == left) {
        failure = QStringLiteral("the ray runs both ways or neither");
        return std::nullopt;
    }
    // Direction gives the first character and a filled dot adds the equals sign: a filled dot with
    // the ray to the right is >=, an open dot with the ray to the left is <.
    line.shown.relation = QString(right ? QLatin1Char('>') : QLatin1Char('<')) + (closed ? QStringLiteral("=") : QString());
    line.rayColour = ray->segment()->style.color;
    return line;
}

// The line of a list (a list without appended lines is its own line 0); empty past the end.
MMathList ineqWordLine(const MMathList& list, int index)
{
    MMathList copy(list);
    if (copy.lineCount() <= 1)
        return index == 0 ? copy : MMathList();
    if (index >= copy.lineCount())
        return {};
    // Returned by value, because the list the line is taken from is local and ends with this call.
    return *copy.line(index);
}

// What a choice says, in the complexity's form: the relation on its number line, its written
// inequality, or both (which must agree).
std::optional<IneqWordRelation> ineqWordChoice(const MMathList& choice, int complexity, QString& failure,
    IneqWordLineRead* lineRead = nullptr)
{
    // Having both forms takes two lines, with the number line first and the inequality second;
    // either form alone takes one. The count is checked first, so an extra line is reported
    // instead of being passed over.
    const int lines = MMathList(choice).lineCount();
    if (lines != (complexity == 2 ? 2 : 1)) {
        failure = QStringLiteral("%1 lines").arg(lines);
        return std::nullopt;
    }
    std::optional<IneqWordRelation> drawn;
    if (complexity != 1) {
        MShape* figure = firstFigure(choice);
        if (!figure) {
            failure = QStringLiteral("no number line");
            return std::nullopt;
        }
        const auto read = ineqWordReadLine(*figure, failure);
        if (!read)
            return std::nullopt;
        // Filled only when a number line was read. For a written inequality the caller's structure
        // keeps its empty tick list, which the printing test uses to get an empty label text.
        if (lineRead)
            *lineRead = *read;
        drawn = read->shown;
        if (complexity == 0)
            return drawn;
    }
    const MMathList written = ineqWordLine(choice, complexity == 2 ? 1 : 0);
    // The inequality must be the only item on its line; text beside it makes the choice unreadable
    // here.
    const auto inequality = written.count() == 1 ? ineqWordInequality(written.itemAt(0)) : std::nullopt;
    if (!inequality) {
        failure = QStringLiteral("no inequality x REL v");
        return std::nullopt;
    }
    // A mismatch between the two forms is reported as a failure of its own, so a choice that
    // contradicts itself cannot pass as merely a wrong answer.
    if (drawn && !(*drawn == *inequality)) {
        failure = QStringLiteral("the line shows %1, the text says %2").arg(drawn->text(), inequality->text());
        return std::nullopt;
    }
    return inequality;
}

// The whole check of one question: the sentence is one of the scenarios with a value of its
// range on a tick, the answer is its limit in the asked form on the asked line, the student's
// line is blank with the ray (and inequality) in red over it, and every other choice is wrong.
QString ineqWordFault(const Fields& f, MExpQuestion& q)
{
    // Returns the first fault as text and an empty string when there is none. The sentence is read
    // first because the expected relation, the range, the tick step and the axis below all come
    // from it.
    const QString sentence = ineqWordSentence(q.getQuestion());
    const auto story = ineqWordReadStory(sentence);
    if (!story)
        return QStringLiteral("no scenario reads \"%1\"").arg(sentence);
    const IneqWordRow& row = ineqWordRows().at(story->row);
    const IneqWordVariant& units = row.variants.at(story->variant);
    const double inches = ineqWordLineInches(f);
    const int step = ineqWordTickStep(units.axisMaximum, inches);
    // Being inside the range is not enough. For the driver's license on the small line the step is
    // 2, so 17 is refused although it lies between 16 and 18.
    if (story->value < units.low || story->value > units.high || story->value % step != 0)
        return QStringLiteral("value %1 outside %2..%3 on ticks of %4").arg(story->value).arg(units.low).arg(units.high).arg(step);
    // Built from the sentence and the table alone, without looking at the choices, so the answer
    // is compared with something read independently of it.
    const IneqWordRelation expected { row.relation, story->value };

    QString failure;
    IneqWordLineRead line;
    const auto answer = ineqWordChoice(q.choice(q.answerIndex()), f.complexity, failure, &line);
    if (!answer)
        return QStringLiteral("the answer: ") + failure;
    if (!(*answer == expected))
        return QStringLiteral("the answer says %1, the sentence %2").arg(answer->text(), expected.text());
    if (f.complexity != 1) {
        QList<int> ticks;
        // An axis to 150 in steps of 20 is labelled 0 to 140. On the 2.25-inch line the span
        // between its end ticks is then expected to be 3240 * 140 / 150 = 3024 twips, not the full
        // 3240.
        for (int t = 0; t <= units.axisMaximum; t += step)
            ticks << t;
        if (line.ticks != ticks)
            return QStringLiteral("ticks %1 .. %2, %3 of them").arg(line.ticks.first()).arg(line.ticks.last()).arg(line.ticks.size());
        // The axis from 0 to the maximum is the line's length; the last tick may stop short of it.
        if (std::fabs(line.tickSpan - inches * 1440 * ticks.last() / units.axisMaximum) > 2)
            return QStringLiteral("a line %1 twips long").arg(line.tickSpan);
        if (line.rayColour != QColor(0, 0, 255))
            return QStringLiteral("the answer's ray is not blue");

        // The student's line holds no ray; the key lays the ray (and the inequality) over it in red.
        MShape* work = q.workShape();
        MShape* overlay = q.answerShape();
        if (!work || !overlay)
            return QStringLiteral("no work or answer figure");
        if (MShape::findElement(work, CString("Intervals"), 0))
            return QStringLiteral("the student's line shows the ray");
        // The two figures are joined in copies, leaving the question's own shapes as they were.
        // Reading the result with the normal reader shows that the overlay's dot lines up with the
        // ticks of the student's line, which a look at the overlay alone could not show.
        std::unique_ptr<MShape> together(new MShape(*work));
        together->addElement(new MShape(*overlay));
        const auto overlaid = ineqWordReadLine(*together, failure);
        if (!overlaid)
            return QStringLiteral("the key's overlay: ") + failure;
        if (!(overlaid->shown == expected) || overlaid->rayColour != QColor(255, 0, 0))
            return QStringLiteral("the key's overlay shows %1").arg(overlaid->shown.text());
        QStringList overlayLabels;
        for (MLabel* label : overlay->labelList())
            overlayLabels << label->content().toInputText().ToQString().remove(QLatin1Char(' '));
        // With spaces removed from both sides, a limit of 16 is expected as the single label x>=16
        // when both forms are asked. For graphing alone the overlay must hold no label, since the
        // ray is the whole answer.
        const QStringList expectedLabels = f.complexity == 2 ? QStringList { expected.text().remove(QLatin1Char(' ')) } : QStringList {};
        if (overlayLabels != expectedLabels)
            return QStringLiteral("the key's overlay writes %1").arg(overlayLabels.join(QLatin1Char(',')));
    } else if (q.workShape() || q.answerShape()) {
        return QStringLiteral("a figure for a written inequality");
    }

    // Five choices: the answer, its value with the three other relations, and another value.
    if (q.choiceCount() != 5)
        return QStringLiteral("%1 choices").arg(q.choiceCount());
    const QString distinct = choicesDistinct(q, 5);
    if (!distinct.isEmpty())
        return distinct;
    QStringList sameValue;
    int otherValues = 0;
    for (int i = 0; i < 5; ++i) {
        if (i == q.answerIndex())
            continue;
        const auto wrong = ineqWordChoice(q.choice(i), f.complexity, failure);
        if (!wrong)
            return QStringLiteral("choice %1: %2").arg(i).arg(failure);
        // Checked separately from the distinctness of the choices, because a second correct choice
        // should be reported for what it is.
        if (*wrong == expected)
            return QStringLiteral("choice %1 is right too").arg(i);
        if (wrong->value == expected.value) {
            sameValue << wrong->relation;
            continue;
        }
        ++otherValues;
        // The odd value out has to be as believable as the right one: inside the same range and on
        // a tick. A range with a single tick cannot supply it.
        if (wrong->value < units.low || wrong->value > units.high || wrong->value % step != 0)
            return QStringLiteral("choice %1 has the value %2").arg(i).arg(wrong->value);
    }
    sameValue.sort();
    QStringList others { ">", ">=", "<", "<=" };
    others.removeOne(row.relation);
    others.sort();
    // Both lists are sorted, so the order of the choices does not matter, but a repeated or
    // missing relation does. For a >= scenario the wrong relations at the same value must be <, <=
    // and >, each once.
    if (sameValue != others || otherValues != 1)
        return QStringLiteral("wrong relations %1 and %2 other values").arg(sameValue.join(QLatin1Char(' '))).arg(otherValues);

    const bool multipleChoice = q.answerFormat() == MQuestion::MultipleChoice;
    // Only a written inequality without choices gets the larger space; a number line or a list of
    // choices leaves it at 250.
    const int space = multipleChoice || f.complexity != 1 ? 250 : 500;
    if (q.spaceAfter() != space)
        return QStringLiteral("space after %1").arg(q.spaceAfter());
    return {};
}

// ---- the dialog

TEST_F(InequalitiesWordProblems, DialogExchangesPresetsAndRestsTheLineSize)
{
    MInequalitiesWordProblemsGenerator set;
    MInequalitiesWordProblemsOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Inequalities Word Problems"));
    EXPECT_EQ(d->width(), 969);
    EXPECT_GE(d->height(), 478);
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_3")->title(), QStringLiteral("Number line size"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityShow")->text(), QStringLiteral("Show on a number line"));
    set.setMultipleChoice(true);
    // The first number is the line size and the second the complexity, so this means the large
    // line with both forms. The radio buttons checked below confirm that order.
    set.fields = { 1, 2 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityBoth")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());

    // A written inequality has no line: the sizes rest, keeping their choice.
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityWrite"));
    EXPECT_EQ(d->fields.complexity, 1);
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled());
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    // Only the two buttons inside are disabled; the group box itself must stay enabled.
    EXPECT_TRUE(widget<QGroupBox>(d, "groupBox_3")->isEnabled());
    EXPECT_EQ(d->fields.numberLineSize, 1);
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityShow"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLargeHorizontal")->isChecked());
    clickIndicator(widget<QRadioButton>(d, "radioButtonSmallHorizontal"));
    EXPECT_EQ(d->fields.numberLineSize, 0);

    // The presets choose the complexity alone.
    struct Preset
    {
        const char* button;
        int complexity;
        const char* checked;
        bool sizesEnabled;
    };
    // The order makes every click a real change. The dialog stands at complexity 0 before the loop
    // and then goes to 1, 2 and back to 0, so a preset that does nothing would be caught.
    for (const Preset& p : { Preset { "medium", 1, "radioButtonComplexityWrite", false },
             Preset { "hard", 2, "radioButtonComplexityBoth", true }, Preset { "easy", 0, "radioButtonComplexityShow", true } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(d->fields.complexity, p.complexity) << p.button;
        // The small size was clicked just before the loop and multiple choice was set at the
        // start. Both must survive each preset.
        EXPECT_EQ(d->fields.numberLineSize, 0) << p.button;
        EXPECT_EQ(d->answerType, 1) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.checked)->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isChecked()) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonSmallHorizontal")->isEnabled(), p.sizesEnabled) << p.button;
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-inequalities-word-dialog.png")));

    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityBoth"));
    set.optionsFromDialog();
    // The set itself still held size 1 until the options were taken over, so 0 here proves that
    // the dialog's value reached it.
    EXPECT_EQ(set.fields.numberLineSize, 0);
    EXPECT_EQ(set.fields.complexity, 2);
    EXPECT_EQ(set.answerType(), 1);
}

// ---- the stored record

TEST_F(InequalitiesWordProblems, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MInequalitiesWordProblemsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 2 };
    // The last three numbers are the answer type, the line size and the complexity, matching the
    // settings made just above.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    MInequalitiesWordProblemsGenerator clamped;
    // Asking for the dialog before loading means it already exists when the record arrives, so the
    // later check covers updating an open dialog's fields and not just filling a new one.
    ASSERT_NE(clamped.dialog(), nullptr);
    // Replaces the tail with values out of range on both sides: a size of 7 must come back as 1
    // and a complexity of -3 as 0, while the valid answer type 0 is kept.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(7).i32(-3)));
    EXPECT_EQ(clamped.fields.numberLineSize, 1);
    EXPECT_EQ(clamped.fields.complexity, 0);
    EXPECT_EQ(clamped.dialog()->fields.numberLineSize, 1) << "the loaded settings reach the dialog";
    EXPECT_EQ(clamped.answerType(), 0);

    expectNewerAndCutRecordsRefused<MInequalitiesWordProblemsGenerator>(record, tail);
}

TEST_F(InequalitiesWordProblems, DirectionsAndDescriptionFollowTheComplexity)
{
    MInequalitiesWordProblemsGenerator set;
    const std::pair<const char*, const char*> expected[] = {
        { "Inequalities Word Problems, Graphing",
            "For each problem, complete the number line to represent the described scenario." },
        { "Inequalities Word Problems, Writing Inequalities",
            "For each problem, write an inequality to represent the described scenario." },
        { "Inequalities Word Problems, Graphing and Writing Inequalities",
            "For each problem, complete the number line and write an inequality to represent the described scenario." },
    };
    // The complexity doubles as the index into the expected texts, so their order has to stay
    // graphing, writing, both. The fields are set directly, which is why the directions are
    // rebuilt before they are read.
    for (int c = 0; c < 3; ++c) {
        set.fields = { 0, c };
        set.setDirections();
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(expected[c].first));
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(expected[c].second));
    }
}

// ---- the questions

TEST_F(InequalitiesWordProblems, SweepAnswersStandForTheSentence)
{
    SettingsGuard guard;
    theGlobalObject.preferences.Units = 0;
    MInequalitiesWordProblemsGenerator set;
    // Two fields give six settings: all of them, each in both question types.
    QList<Fields> combos;
    // Gives twelve entries: three complexities by two sizes, with each pair listed twice.
    for (int c = 0; c < 3; ++c) {
        for (int size = 0; size < 2; ++size)
            combos << Fields { size, c } << Fields { size, c };
    }
    int checked = 0;
    sweepQuestions<MInequalitiesWordProblemsGenerator, Fields>(set, combos, 7620, [&checked](const Fields& f, MExpQuestion& q) {
        // Counted inside the callback, so the printed number is that of questions really checked,
        // not of questions asked for.
        ++checked;
        return ineqWordFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// The values each scenario can take follow the line's ticks; a range holding a single tick
// has no wrong value to offer, so its scenario stays out of sets drawn on that line.
TEST_F(InequalitiesWordProblems, ValuesFollowTheTicksOfTheLine)
{
    SettingsGuard guard;
    MInequalitiesWordProblemsGenerator set;
    struct Case
    {
        Fields fields;
        int units;
        const char* opening;
        QList<int> values;
    };
    // The drawbridge in feet shows the rule. On the small line its axis to 40 has a step of 5,
    // which leaves only 20 between 16 and 24, so no question is expected. On the long line the
    // step is 2 and five values fit. Boats with complexity 1 get the same five at the small size,
    // because a written inequality uses the long line's ticks.
    const Case cases[] = {
        { { 0, 0 }, 2, "A drawbridge must open", {} },
        { { 0, 2 }, 2, "Boats that are no taller", {} },
        { { 1, 0 }, 2, "A drawbridge must open", { 16, 18, 20, 22, 24 } },
        { { 0, 1 }, 2, "Boats that are no taller", { 16, 18, 20, 22, 24 } },
        { { 0, 0 }, 1, "To ride a roller coaster", { 120, 140 } },
        { { 1, 2 }, 1, "To ride a roller coaster", { 110, 115, 120, 125, 130, 135, 140 } },
        { { 0, 1 }, 1, "To get a driver's license", { 16, 17, 18 } },
        { { 0, 0 }, 1, "To get a driver's license", { 16, 18 } },
    };
    zvSrand(762);
    for (const Case& c : cases) {
        theGlobalObject.preferences.Units = c.units;
        set.fields = c.fields;
        QSet<int> seen;
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const auto story = ineqWordReadStory(ineqWordSentence(q->getQuestion()));
            ASSERT_TRUE(story);
            // Identified by the row's first wording rather than by the sentence itself, so a
            // question in an alternative wording would still count for its scenario.
            if (ineqWordRows().at(story->row).openings.first().startsWith(QLatin1String(c.opening)))
                seen.insert(story->value);
        }
        QList<int> values = seen.values();
        std::sort(values.begin(), values.end());
        // A few hundred draws meet each scenario about ten times: every value seen is one of
        // the line's, and at least two of them turn up where there are several.
        for (int v : values)
            EXPECT_TRUE(c.values.contains(v)) << c.opening << " gave " << v;
        // Where several values are possible, two are enough, as the draws are random and need not
        // meet them all. Where none is expected, the list of values seen must be exactly empty.
        if (c.values.size() > 1)
            EXPECT_GE(values.size(), 2) << c.opening;
        else
            EXPECT_EQ(values, c.values) << c.opening << ", settings " << c.fields.numberLineSize << c.fields.complexity;
    }
}

// The units preference picks the variant, the wordings come at even odds, and the book sale
// joins its value to the dollar sign.
TEST_F(InequalitiesWordProblems, UnitsPreferenceAndWordings)
{
    SettingsGuard guard;
    MInequalitiesWordProblemsGenerator set;
    // Written inequalities follow the long line, where each range in the table holds more than one
    // tick, so no scenario drops out for lack of a wrong value.
    set.fields = { 0, 1 };
    zvSrand(17);
    for (int units : { 1, 2 }) {
        theGlobalObject.preferences.Units = units;
        QSet<int> variants;
        QSet<int> wordings;
        bool bookSale = false;
        for (int i = 0; i < 400; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const QString sentence = ineqWordSentence(q->getQuestion());
            const auto story = ineqWordReadStory(sentence);
            ASSERT_TRUE(story) << sentence.toStdString();
            // Rows with one variant are skipped: they give index 0 under both preferences and
            // would spoil the check for the second one.
            if (ineqWordRows().at(story->row).variants.size() == 2)
                variants.insert(story->variant);
            if (ineqWordRows().at(story->row).openings.size() == 2)
                wordings.insert(story->opening);
            if (sentence.startsWith(QLatin1String("All books"))) {
                bookSale = true;
                EXPECT_EQ(sentence, QStringLiteral("All books at a book sale cost $%1 or less.").arg(story->value));
            }
        }
        // Exactly one index may turn up: 0 for preference 1 and 1 for preference 2. A single
        // question in the other units adds a second member and fails the comparison.
        EXPECT_EQ(variants, QSet<int> { units - 1 }) << "units " << units;
        EXPECT_EQ(wordings, (QSet<int> { 0, 1 }));
        EXPECT_TRUE(bookSale);
    }
}

// A set holds each scenario and value once (the two unit variants of one value count as one),
// and a set asking more than its settings hold ends instead of drawing for ever.
TEST_F(InequalitiesWordProblems, SetsHoldEachLimitOnceAndAnExhaustedSettingEnds)
{
    SettingsGuard guard;
    theGlobalObject.preferences.Units = 0;
    MInequalitiesWordProblemsGenerator set;
    set.fields = { 0, 0 };
    zvSrand(23);
    QHash<QString, QList<qint32>> seen;
    for (int i = 0; i < 60; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const auto story = ineqWordReadStory(ineqWordSentence(q->getQuestion()));
        ASSERT_TRUE(story);
        // The unit variant is left out of the key on purpose. Running 4 kilometers and running 4
        // miles both become 3:4 and are expected to carry the same signature.
        const QString key = QStringLiteral("%1:%2").arg(story->row).arg(story->value);
        const QList<qint32> signature(q->signature().begin(), q->signature().end());
        if (seen.contains(key))
            EXPECT_EQ(seen.value(key), signature) << key.toStdString();
        seen.insert(key, signature);
    }
    EXPECT_GT(seen.size(), 30);
    // Together with the comparison in the loop this makes the match run both ways: one limit has
    // one signature, and two different limits do not share one.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    // Every metric scenario and value of the small line, shown on it: the set fills with each
    // once and then stops. A range with a single tick offers no wrong value and stays out.
    int limits = 0;
    for (const IneqWordRow& row : ineqWordRows()) {
        const IneqWordVariant& v = row.variants.first();
        const int step = ineqWordTickStep(v.axisMaximum, 2.25);
        // Counts the multiples of the step from low to high by rounding the upper end down and the
        // lower end up. For the swim test, 25 to 100 in steps of 10, that is 10 - 3 + 1 = 8,
        // namely 30 to 100.
        const int ticks = v.high / step - (v.low + step - 1) / step + 1;
        limits += ticks > 1 ? ticks : 0;
    }
    theGlobalObject.preferences.Units = 1;
    MInequalitiesWordProblemsGenerator small;
    small.fields = { 0, 0 };
    int accepted = 0;
    // Ten attempts more than there are limits, so at most ten may be refused if the set is to
    // fill. The equality below also requires that nothing further is accepted once it is full.
    for (int i = 0; i < limits + 10; ++i)
        accepted += small.acceptQuestion(small.makeQuestion());
    EXPECT_EQ(accepted, limits);
}

TEST_F(InequalitiesWordProblems, SpaceAfterAndAnsweredSheet)
{
    SettingsGuard guard;
    MInequalitiesWordProblemsGenerator set;
    zvSrand(4);
    QList<MExpQuestion*> shown;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    // A written inequality is tried at the small size only, as the line size makes no difference
    // to it.
    for (const Fields& f : { Fields { 0, 0 }, Fields { 1, 0 }, Fields { 0, 1 }, Fields { 0, 2 }, Fields { 1, 2 } }) {
        set.fields = f;
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            EXPECT_EQ(q->spaceAfter(), mc == 1 || f.complexity != 1 ? 250 : 500);
            shown << q.get();
            // The list for the sheet holds plain pointers, so the questions have to be kept alive
            // here until the sheet has been drawn at the end.
            owned.push_back(std::move(q));
        }
    }
    expectAnsweredSheet(shown, QStringLiteral("generators-inequalities-word-answered.png"));
}

// ---- on paper

using InequalitiesWordProblemsPrint = FileWindowTest;

TEST_F(InequalitiesWordProblemsPrint, SetsPrintWithTheirAnswersInTheKey)
{
    SettingsGuard guard;
    MainWindow window;
    zvSrand(7621);
    QStringList sentences;
    QStringList written;
    // One set for graphing, one for writing, one for both on the large line, and one with multiple
    // choice. The flag in each pair selects multiple choice.
    const std::pair<Fields, bool> sets[] = { { { 0, 0 }, false }, { { 0, 1 }, false }, { { 1, 2 }, false },
        { { 0, 2 }, true } };
    for (const auto& [fields, multipleChoice] : sets) {
        auto* set = new MInequalitiesWordProblemsGenerator;
        set->fields = fields;
        set->setAnswerType(multipleChoice ? 1 : 0);
        appendGeneratedSet(set, 4);
        ASSERT_EQ(set->questionCount(), 4);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Two columns interleave their wrapped lines in the text; a sentence's start stays whole.
            sentences << ineqWordSentence(q->getQuestion()).remove(QLatin1Char(' ')).left(12);
            QString failure;
            IneqWordLineRead line;
            const auto answer = ineqWordChoice(q->choice(q->answerIndex()), fields.complexity, failure, &line);
            ASSERT_TRUE(answer) << failure.toStdString();
            // The key writes the inequality below its line, after the line's tick labels.
            QString labels;
            for (int t : line.ticks)
                labels += QString::number(t);
            // Builds the text expected in the key: the question number, the tick labels run
            // together, then the inequality. With writing alone there are no labels, so question 5
            // might read 5)x>=16. Graphing alone has no inequality to look for, and the
            // multiple-choice set is left out too.
            if (!multipleChoice && fields.complexity != 0)
                written << QStringLiteral("%1)%2x%3%4").arg(q->number()).arg(labels, answer->relation).arg(answer->value);
        }
    }

    const QString text = printedText(window, 0, 0, QStringLiteral("generators-inequalities-word-key"));
    // Splits the printed text into worksheet and key. Searching the parts separately keeps a
    // sentence or an inequality found in the wrong part from satisfying a check.
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    QString sheet = text.left(key);
    EXPECT_TRUE(sheet.contains(QStringLiteral("complete the number line to represent the described scenario.")));
    // The directions are looked for before this line because they contain spaces. Afterwards the
    // text matches the form of the stored sentence starts, which had their spaces removed as well.
    sheet.remove(QLatin1Char(' ')).remove(QLatin1Char('\n'));
    for (const QString& s : sentences)
        EXPECT_TRUE(sheet.contains(s)) << s.toStdString() << " on the sheet";
    QString keyText = text.mid(key);
    // The signs can come out of the printed text as Unicode characters or as the codes 0xB3 and
    // 0xA3. Both forms are turned into the two-character signs used in the expected strings, or a
    // correct key would not be found.
    keyText.replace(QChar(0x2265), QStringLiteral(">=")).replace(QChar(0x2264), QStringLiteral("<="));
    keyText.replace(QChar(0xB3), QStringLiteral(">=")).replace(QChar(0xA3), QStringLiteral("<="));
    // Drops every kind of white space, including line breaks between the tick labels and the
    // inequality, since the expected strings are written without gaps.
    keyText.remove(QRegularExpression(QStringLiteral("\\s")));
    for (const QString& w : written)
        EXPECT_TRUE(keyText.contains(w)) << w.toStdString() << " in the key " << keyText.left(400).toStdString();

    expectAnsweredSheet(firstQuestionOfEachSet(), QStringLiteral("generators-inequalities-word-context.png"));
}

} // namespace ineq_word_test
