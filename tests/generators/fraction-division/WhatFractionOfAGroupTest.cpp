/*
 * Checks a generator of questions that ask what fraction of a whole a part is, by reading its
 * output back as a pupil would see it. The wfg helpers turn marked-up text and figure labels into
 * exact fractions and walk the figures to count boxes, shadings, rings and ticks. wfgCheckQuestion
 * joins them: it works out part, whole and unit from the question's two numbers and compares
 * answer, wording, diagram, equations and choices with them, returning the first fault or an empty
 * text. Two sweeps run it over sampled and fixed settings. The other tests follow the settings
 * struct through the dialog, stored records and directions, and test when a set has to stop
 * drawing.
 */
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/model/MException.h"
#include "figures/MLabel.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimplePolygon.h"
#include "generators/fraction-division/MFractionDivisionWhatFractionOfAGroupGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <cstring>
#include <functional>
#include <numeric>
#include <optional>
#include <gtest/gtest.h>

namespace {

using zvtest::widget;

class WhatFractionOfAGroup : public zvtest::TopicTest
{
};

using zvtest::ExactRational;

// "7", "3/4" or "1 3/4"; written keeps the written numerator and denominator (to see whether
// they are in lowest terms).
std::optional<ExactRational> wfgParse(const QString& text, std::pair<qint64, qint64>* written = nullptr)
{
    // The first capture is a whole number or a numerator, the second its denominator, and the
    // third and fourth the fraction of a mixed number. The anchors refuse trailing text, so "3/4
    // cup" is no number here; wfgLabelValue cuts the unit off first.
    static const QRegularExpression number(QStringLiteral("^\\s*(\\d+)(?:\\s*/\\s*(\\d+)|\\s+(\\d+)\\s*/\\s*(\\d+))?\\s*$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    // A mixed number becomes one fraction: "1 3/4" gives 1 × 4 + 3 = 7 over 4.
    const qint64 a = m.captured(1).toLongLong();
    std::pair<qint64, qint64> asWritten { a, 1 };
    if (!m.captured(2).isEmpty())
        asWritten = { a, m.captured(2).toLongLong() };
    else if (!m.captured(3).isEmpty())
        asWritten = { a * m.captured(4).toLongLong() + m.captured(3).toLongLong(), m.captured(4).toLongLong() };
    // A zero denominator is refused before an ExactRational is built from it. The caller's pair is
    // filled only on success, so it keeps its old value after a failed parse.
    if (asWritten.second == 0)
        return std::nullopt;
    if (written)
        *written = asWritten;
    return ExactRational(asWritten.first, asWritten.second);
}

// The numbers of a marked-up text in order: each bracket group, and a whole number followed
// by nothing but a blank and a fraction read as one mixed number.
QList<ExactRational> wfgNumbers(const QString& markup)
{
    static const QRegularExpression group(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    QList<ExactRational> out;
    qsizetype lastEnd = -1;
    bool lastWhole = false;
    for (auto it = group.globalMatch(markup); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const std::optional<ExactRational> r = wfgParse(m.captured(1));
        // A bracket group that is not a number leaves the state alone. Its own text then lies
        // between its neighbours, so they are not taken as adjacent.
        if (!r)
            continue;
        const bool adjacent = lastEnd >= 0 && markup.mid(lastEnd, m.capturedStart() - lastEnd).trimmed().isEmpty();
        // Markup such as "[1] [3/4]" arrives as two groups: the 1 is taken back out and 7/4 put in
        // its place. The fraction must be below 1, so "[2] [5/4]" stays two numbers, and clearing
        // lastWhole keeps a further fraction from joining the same number.
        if (adjacent && lastWhole && !r->whole() && *r < ExactRational(1)) {
            const ExactRational w = out.takeLast();
            out << w + *r;
            lastWhole = false;
        } else {
            out << *r;
            lastWhole = r->whole();
        }
        lastEnd = m.capturedEnd();
    }
    return out;
}

QString wfgMarkup(const MMathList& list)
{
    return list.toInputMarkup().ToQString();
}

// Visits an element before its children, to any depth. A null element is accepted, so callers can
// pass a figure that may not exist.
void wfgWalk(MGeometryElement* e, const std::function<void(MGeometryElement*)>& visit)
{
    if (!e)
        return;
    visit(e);
    // A rectangle is visited as one thing and not entered, so that nothing it is made of is
    // counted as a shading or tick of its own.
    if (dynamic_cast<MRectangle*>(e))
        return;
    if (auto* shape = dynamic_cast<MShape*>(e)) {
        // Children are read until elementAt returns null, which ends the list.
        for (int i = 0; MGeometryElement* child = shape->elementAt(i); ++i)
            wfgWalk(child, visit);
    }
}

// Reads only the number at the start of a label, so "3/4 cup" gives 3/4 and "2 cups" gives 2. A
// label without a leading number, such as an equation sign, gives nothing and is left out of the
// comparison.
std::optional<ExactRational> wfgLabelValue(const MLabel& label)
{
    const QString text = label.content().toInputText().ToQString();
    static const QRegularExpression leading(QStringLiteral("^\\s*(\\d+(?:\\s*/\\s*\\d+|\\s+\\d+\\s*/\\s*\\d+)?)"));
    const QRegularExpressionMatch m = leading.match(text);
    return m.hasMatch() ? wfgParse(m.captured(1)) : std::nullopt;
}

// The tape diagram counted back: boxes, shaded boxes, the unit in each box and the whole
// above; the double number line read back: its steps, the two rings and the values at them.
QString wfgCheckDiagram(int represent, const QList<MShape*>& figures, const ExactRational& whole,
    const ExactRational& part, const ExactRational& fraction, qint64 boxes, qint64 shaded, const ExactRational& unit)
{
    int rectangles = 0;
    int shadings = 0;
    int rings = 0;
    // Starts at -1 so that a figure without a matching tick can't agree with any expected step
    // count. It ends as the highest tick index, which equals the number of steps when the ticks
    // are numbered from 0.
    int steps = -1;
    QList<std::pair<QString, ExactRational>> labels;
    for (MShape* figure : figures) {
        wfgWalk(figure, [&](MGeometryElement* e) {
            if (dynamic_cast<MRectangle*>(e))
                ++rectangles;
            else if (dynamic_cast<MSimplePolygon*>(e))
                ++shadings;
            else if (dynamic_cast<MSimpleEllipse*>(e))
                ++rings;
            else if (auto* label = dynamic_cast<MLabel*>(e)) {
                if (const auto v = wfgLabelValue(*label))
                    labels << std::make_pair(label->name.ToQString(), *v);
            }
            // The ticks are known by their element name, not their type, so this runs for every
            // visited element. Renaming them in the drawing code would make the step count fail
            // here.
            static const QRegularExpression tick(QStringLiteral("^x = (\\d+) Tick Top$"));
            const QRegularExpressionMatch m = tick.match(e->name.ToQString());
            if (m.hasMatch())
                steps = std::max(steps, m.captured(1).toInt());
        });
    }
    // An empty name accepts the value on any label. The tape is checked that way, while the double
    // number line needs the value at one given position.
    const auto labelled = [&](const QString& name, const ExactRational& v) {
        for (const auto& [n, value] : labels) {
            if ((name.isEmpty() || n == name) && value == v)
                return true;
        }
        return false;
    };
    if (represent == 1) {
        // For 1/2 out of 3/4 the common unit is 1/4, so the tape must have 3 boxes with 2 of them
        // shaded, and its labels must include 1/4, 3/4 and the fraction 2/3.
        if (rectangles != boxes || shadings != shaded)
            return QStringLiteral("tape of %1 boxes, %2 shaded; expected %3 and %4")
                .arg(rectangles).arg(shadings).arg(boxes).arg(shaded);
        if (!labelled({}, unit) || !labelled({}, whole) || !labelled({}, fraction))
            return QStringLiteral("tape lacks the unit %1, the whole %2 or the fraction %3")
                .arg(unit.text(), whole.text(), fraction.text());
        return {};
    }
    // Reached for any diagram other than the tape; the caller has already left out the case of no
    // diagram.
    if (steps != boxes || rings != 2)
        return QStringLiteral("double line of %1 steps, %2 rings; expected %3").arg(steps).arg(rings).arg(boxes);
    // Both lines use the same positions, so two labels share each name. For 1/2 out of 3/4,
    // position 3 must read 3/4 and 1, and position 2 must read 1/2 and 2/3.
    const QString atWhole = QStringLiteral("x = %1 Label").arg(boxes);
    const QString atPart = QStringLiteral("x = %1 Label").arg(shaded);
    if (!labelled(atWhole, whole) || !labelled(atWhole, { 1, 1 }) || !labelled(atPart, part)
        || !labelled(atPart, fraction))
        return QStringLiteral("double line values at %1 and %2 do not read %3 = 1 and %4 = %5")
            .arg(boxes).arg(shaded).arg(whole.text(), part.text(), fraction.text());
    return {};
}

// Collects the text of the labels line by line, one per row, so that callers can search it for a
// sign. A null shape gives an empty text, which the check of the work figure relies on.
QString wfgLabelTexts(MShape* shape)
{
    QStringList texts;
    wfgWalk(shape, [&](MGeometryElement* e) {
        auto* label = dynamic_cast<MLabel*>(e);
        if (!label)
            return;
        MMathList content = label->content();
        for (int l = 0; l < content.lineCount(); ++l) {
            if (MMathList* line = content.line(l))
                texts << line->toInputText().ToQString();
        }
    });
    return texts.join(QLatin1Char('\n'));
}

// Containers that an answer may name on their own, as in 2/3 jar. A new story container has to be
// added here, or its answers are reported as naming the wrong whole.
const QStringList kWfgGroupWords { QStringLiteral("jar"), QStringLiteral("pitcher"), QStringLiteral("serving"),
    QStringLiteral("loaf") };

// Everything a question of these settings must be, worked out from the numbers it shows.
QString wfgCheckQuestion(const WhatFractionOfAGroupFields& f, MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QString markup = wfgMarkup(shown);
    const QList<ExactRational> numbers = wfgNumbers(markup);
    if (numbers.size() != 2)
        return QStringLiteral("%1 numbers in the question").arg(numbers.size());
    // The answer is a proper fraction, so the part is the smaller number.
    const bool partFirst = numbers[0] < numbers[1];
    // The order in the text is free for most wordings, so size decides the roles; partFirst is
    // kept because the bare quotient must name the part first.
    const ExactRational part = partFirst ? numbers[0] : numbers[1];
    const ExactRational whole = partFirst ? numbers[1] : numbers[0];
    // After the choice above this can fail only when the two numbers are equal, which would make
    // the answer 1 and not a proper fraction.
    if (!(part < whole))
        return QStringLiteral("the part is not below the whole");
    const ExactRational one(1);
    if ((f.amountInOneGroup == 0) != whole.whole())
        return QStringLiteral("whole %1 of the wrong kind").arg(whole.text());
    if ((f.totalAmount == 0) != part.whole())
        return QStringLiteral("part %1 of the wrong kind").arg(part.text());
    // Two fractions must both lie below 1: the whole is tested here, and the part is smaller
    // still. A fractional whole with a whole part has to be above 1 instead, as 2 out of 2 1/2,
    // since a whole part of at least 1 would not fit otherwise.
    if (f.amountInOneGroup == 1 && f.totalAmount == 1 && !(whole < one))
        return QStringLiteral("fractional whole %1 not below 1").arg(whole.text());
    if (f.amountInOneGroup == 1 && f.totalAmount == 0 && !(one < whole && whole < ExactRational(10)))
        return QStringLiteral("whole %1 not between 1 and 10").arg(whole.text());
    // A shared denominator is a question only when both numbers are fractions; with a whole number
    // on either side the setting has no meaning.
    if (!whole.whole() && !part.whole() && !f.allowCommonDenominators && whole.den == part.den)
        return QStringLiteral("%1 and %2 share a denominator").arg(whole.text(), part.text());
    // Both amounts are counted in the largest unit fraction that fits them. For 3/4 and 1/2 the
    // least common multiple is 4, giving 3 boxes for the whole and 2 shaded ones for the part.
    // These counts are what the diagram is held to further down.
    const qint64 common = std::lcm(whole.den, part.den);
    const qint64 boxes = whole.num * (common / whole.den);
    const qint64 shaded = part.num * (common / part.den);
    // The limits hold for questions without a diagram too: units no finer than ninths, and 3 to 20
    // of them in the whole.
    if (common > 9 || boxes < 3 || boxes > 20)
        return QStringLiteral("%1 units of 1/%2 in the whole").arg(boxes).arg(common);

    const ExactRational fraction = part / whole;
    const MMathList& answer = q.choice(q.answerIndex());
    const QString answerMarkup = wfgMarkup(answer);
    std::pair<qint64, qint64> written;
    const QList<ExactRational> answerNumbers = wfgNumbers(answerMarkup);
    static const QRegularExpression firstGroup(QStringLiteral("\\[\\s*([^\\]]*?)\\s*\\]"));
    const QRegularExpressionMatch first = firstGroup.match(answerMarkup);
    // The value alone would let 2/4 pass for 1/2, so the numerator and denominator as written are
    // compared as well. The order of the conditions matters: wfgParse fills written just before it
    // is compared.
    if (answerNumbers.size() != 1 || answerNumbers[0] != fraction || !first.hasMatch()
        || !wfgParse(first.captured(1), &written) || written != std::pair(fraction.num, fraction.den))
        return QStringLiteral("answer %1, expected %2 in lowest terms").arg(answerMarkup, fraction.text());
    // What follows the number is the answer's word, for example "jar" or "of the trail"; it is
    // empty for a bare fraction.
    const QString word = answerMarkup.mid(first.capturedEnd()).trimmed();
    if (f.wording != 2 && !word.isEmpty())
        return QStringLiteral("a bare wording answers with \"%1\"").arg(word);
    // The answer names the whole the question asks a fraction of: its container, or "of the"
    // and the whole where the groups are something else (laps of a trail).
    const QString ofThe = QStringLiteral("of the ");
    const QString wholeWord = word.startsWith(ofThe) ? word.mid(ofThe.size()) : word;
    // The two forms are proved differently. "of the trail" needs "fraction of the trail" in the
    // question, while a lone word must be one of the known containers and appear in the question
    // as well.
    const bool named = word.startsWith(ofThe) ? markup.contains(QStringLiteral("fraction of the ") + wholeWord)
                                              : kWfgGroupWords.contains(word) && markup.contains(word);
    if (f.wording == 2 && !word.isEmpty() && !named)
        return QStringLiteral("answer word \"%1\" is not the whole the story asks about").arg(word);

    if (markup.contains(QStringLiteral(" .")))
        return QStringLiteral("a blank before a full stop");
    if (f.wording == 0 && !markup.startsWith(QStringLiteral("What fraction of ")))
        return QStringLiteral("not a what-fraction question");
    if (f.wording == 1 && !markup.startsWith(QStringLiteral("What times ")))
        return QStringLiteral("not a what-times question");
    // The bare quotient has a fixed order, the part before the division sign and the whole after
    // it, as 1/2 ÷ 3/4. The question mark is ruled out because this wording asks in no sentence.
    if (f.wording == 3 && (partFirst == false || !markup.contains(QStringLiteral("\u00F7")) || markup.contains(QLatin1Char('?'))))
        return QStringLiteral("not the bare quotient of part by whole");

    const QList<MShape*> figures = zvtest::questionFigures(q, shown);
    const bool equations = f.multiplicationEquation || f.divisionEquation;
    // Equations bring figures of their own, so an empty list is demanded only when neither a
    // diagram nor an equation is set.
    if (f.represent == 0 && !equations && !figures.isEmpty())
        return QStringLiteral("figures without a diagram or an equation");
    if (f.represent != 0) {
        const QString diagram = wfgCheckDiagram(f.represent, figures, whole, part, fraction, boxes, shaded,
            ExactRational(1, common));
        if (!diagram.isEmpty())
            return diagram;
    }
    if (equations) {
        // The answer figure must exist from here on, because its last element is read below.
        if (!q.answerShape())
            return QStringLiteral("no answer figure for the equations");
        const QString inAnswer = wfgLabelTexts(q.answerShape());
        const QString inWork = wfgLabelTexts(q.workShape());
        // Each sign must appear in the answer figure exactly when its equation is set. The pupil's
        // side is held to the opposite: neither the work figure nor the question may show an
        // equation with a question mark to fill in.
        if (inAnswer.contains(QStringLiteral("\u00D7")) != bool(f.multiplicationEquation)
            || inAnswer.contains(QStringLiteral("\u00F7")) != bool(f.divisionEquation)
            || inWork.contains(QLatin1Char('?')) || markup.contains(QStringLiteral("= ?")))
            return QStringLiteral("equations shown wrongly: %1").arg(inAnswer);
        // The equations (the answer figure's last part) stand below everything else drawn.
        MShape* answerFigure = q.answerShape();
        const int last = int(answerFigure->elements.GetCount()) - 1;
        // The vertical coordinate grows upwards in these rectangles, so an element stands clear of
        // the equations when its bottom is not below their top. With the equations' top at 100, a
        // bottom at 100 passes and one at 90 is a fault.
        const MIntRect equationBounds = answerFigure->elementAt(last)->boundingRect(MIntPoint(0, 0));
        for (MShape* figure : { q.workShape(), answerFigure }) {
            for (int i = 0; MGeometryElement* e = figure ? figure->elementAt(i) : nullptr; ++i) {
                // The equations themselves are left out, as they would always overlap their own
                // bounds, and so are elements without height. The work figure may be null, and
                // then the loop ends at once.
                if ((figure != answerFigure || i != last) && e->size().cy > 0
                    && e->boundingRect(MIntPoint(0, 0)).bottom < equationBounds.top)
                    return QStringLiteral("the equations overlap the diagram");
            }
        }
    }

    const int count = q.choiceCount();
    const QString distinct = zvtest::choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    for (int i = 0; i < count; ++i) {
        const QList<ExactRational> v = wfgNumbers(wfgMarkup(q.choice(i)));
        // Every wrong choice must show exactly one number, and its value must differ from the
        // answer, so an equal fraction in other terms is refused too.
        if (i != q.answerIndex() && (v.size() != 1 || v[0] == fraction))
            return QStringLiteral("wrong choice %1 \"%2\" is not a wrong fraction").arg(i).arg(wfgMarkup(q.choice(i)));
    }
    return {};
}

TEST_F(WhatFractionOfAGroup, DialogShowsItsSettingsEnablesByRulesAndPresetsSetOnlyTheirFields)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    MFractionDivisionWhatFractionOfAGroupOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("What Fraction of a Whole?"));
    EXPECT_EQ(d->width(), 989);
    EXPECT_GE(d->height(), 576);
    // Double number line, full, multiplication, "What times", improper, both fractions.
    set.fields = { 2, 1, 0, 1, 2, 1, 1, 1, 1 };
    // From here the dialog's own fields change with each click, while set.fields keeps these
    // values until optionsFromDialog is called at the end.
    set.optionsToDialog();
    zvtest::showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxMultiplicationEquation")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingWhatTimesXEqualsY")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonRepresentDoubleNumberLine")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFractionsImproper")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonAmountInEachGroupFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProductFraction")->isChecked());

    // The bare quotient asks for no equation; another wording offers them again, unchecked.
    zvtest::clickIndicator(widget<QRadioButton>(d, "radioButtonWordingJustMath"));
    for (const char* box : { "checkBoxMultiplicationEquation", "checkBoxDivisionEquation" }) {
        EXPECT_FALSE(widget<QCheckBox>(d, box)->isChecked()) << box;
        EXPECT_FALSE(widget<QCheckBox>(d, box)->isEnabled()) << box;
    }
    // The field is cleared together with the box. If only the box were cleared, the stored
    // settings would still ask for an equation that the bare quotient can't have.
    EXPECT_EQ(d->fields.multiplicationEquation, 0);
    zvtest::clickIndicator(widget<QRadioButton>(d, "radioButtonWordingWhatFractionOfXMakesY"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxDivisionEquation")->isEnabled());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxMultiplicationEquation")->isChecked());
    zvtest::clickIndicator(widget<QCheckBox>(d, "checkBoxDivisionEquation"));
    EXPECT_EQ(d->fields.divisionEquation, 1);

    // Common denominators only with two fractions; a whole-number amount clears the box.
    zvtest::clickIndicator(widget<QRadioButton>(d, "radioButtonAmountInEachGroupWholeNumber"));
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isEnabled());
    EXPECT_EQ(d->fields.allowCommonDenominators, 0);
    zvtest::clickIndicator(widget<QRadioButton>(d, "radioButtonAmountInEachGroupFraction"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxAllowCommonDenominators")->isEnabled());

    // Without a diagram nothing is provided, but the choice is kept.
    zvtest::clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentAny"));
    EXPECT_FALSE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideFullRepresentation")->isChecked());
    zvtest::clickIndicator(widget<QRadioButton>(d, "radioButtonRepresentTapeDiagram"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWorkArea")->isEnabled());
    // Going through "any" and back has to leave provide at 2, although its buttons were disabled
    // in between.
    EXPECT_EQ(d->fields.provide, 2);
    EXPECT_TRUE(zvtest::saveSheet(d->grab().toImage(), QStringLiteral("what-fraction-of-a-whole-dialog.png")));

    // Presets set the wording, the two amounts and the common denominators only.
    struct Preset
    {
        const char* button;
        WhatFractionOfAGroupFields expected;
    };
    // The expected lists keep what the clicks above left behind: full representation, the division
    // equation, the tape and improper fractions. The order matters as well, since "easy" comes
    // last and leaves both amounts whole for the checks that follow.
    for (const Preset& p : { Preset { "hard", { 2, 0, 1, 2, 1, 1, 0, 1, 1 } },
             Preset { "medium", { 2, 0, 1, 2, 1, 1, 0, 0, 1 } }, Preset { "easy", { 2, 0, 1, 2, 1, 1, 0, 0, 0 } } }) {
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonWordingWordProblems")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProductWholeNumber")->isChecked());
    EXPECT_TRUE(zvtest::waitForSamplesOf(d));

    set.optionsFromDialog();
    EXPECT_EQ(std::memcmp(&set.fields, &d->fields, sizeof set.fields), 0);
}

TEST_F(WhatFractionOfAGroup, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 1, 0, 1, 2, 1, 1, 1, 1 };
    // Two leading integers, then the fields in the order of the struct: provide, two equation
    // bytes, wording, diagram, fraction form, a byte for common denominators, the amount in one
    // group and the total amount. Written by hand, it fails when the layout changes even if saving
    // and loading still agree.
    const QByteArray tail
        = zvtest::Bytes().i32(1).i32(1).i32(2).u8(1).u8(0).i32(1).i32(2).i32(1).u8(1).i32(1).i32(1);
    const QByteArray record = zvtest::storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray stored;
        WhatFractionOfAGroupFields expected;
    };
    // In the first case provide 9 becomes 2, the flag 2 becomes 1, wording -4 becomes 0 and
    // diagram 7 becomes 2. In the second each value is in its range, but the bare quotient loses
    // both equations, and common denominators go because the part is whole.
    const Case cases[] = {
        // Out of range: each held to its range.
        { zvtest::Bytes().i32(1).i32(0).i32(9).u8(0).u8(2).i32(-4).i32(7).i32(5).u8(0).i32(3).i32(-1),
            { 2, 0, 1, 0, 2, 1, 0, 1, 0 } },
        // Equations with the bare quotient, common denominators with a whole-number part:
        // combinations the dialog cannot make fall back to the defaults.
        { zvtest::Bytes().i32(1).i32(0).i32(0).u8(1).u8(1).i32(3).i32(1).i32(0).u8(1).i32(1).i32(0),
            { 0, 0, 0, 3, 1, 0, 0, 1, 0 } },
    };
    for (const Case& c : cases) {
        MFractionDivisionWhatFractionOfAGroupGenerator loaded;
        zvtest::loadSet(loaded, zvtest::withTail(record, tail.size(), c.stored));
        EXPECT_EQ(std::memcmp(&loaded.fields, &c.expected, sizeof c.expected), 0) << zvtest::toHex(c.stored);
    }

    zvtest::expectNewerAndCutRecordsRefused<MFractionDivisionWhatFractionOfAGroupGenerator>(record, tail);
}

TEST_F(WhatFractionOfAGroup, DirectionsNameTheDiagramAndTheEquations)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    struct Case
    {
        int represent, provide, multiplication, division;
        const char* directions;
    };
    // The two equations are joined by "and" when both are set. Provide 0 says sketch, 1 says
    // complete, and 2 moves the diagram to a closing sentence; without a diagram provide changes
    // nothing, as the first two cases show.
    const Case cases[] = {
        { 0, 1, 0, 0, "Solve each problem." },
        { 0, 2, 1, 1, "For each problem, write a multiplication equation and a division equation, and then solve." },
        { 1, 1, 1, 0, "For each problem, write a multiplication equation, complete the tape diagram, and then solve." },
        { 2, 0, 0, 0, "For each problem, sketch a double number line, and then solve." },
        { 2, 2, 0, 0, "Solve each problem.  A double number line is provided." },
        { 1, 2, 0, 1, "For each problem, write a division equation, and then solve.  A tape diagram is provided." },
    };
    for (const Case& c : cases) {
        // Only these four fields are set, so the rest keep their defaults from case to case and
        // the directions are tested against nothing else.
        set.fields.represent = c.represent;
        set.fields.provide = c.provide;
        set.fields.multiplicationEquation = c.multiplication;
        set.fields.divisionEquation = c.division;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QString::fromUtf8(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Dividing Fractions - What Fraction of a Whole?"));
    }
}

// Each answer is the part over the whole of the numbers the question shows, worked out here;
// the numbers are of the kinds the settings ask for, the diagram counts back to them, the
// equations stand only where answers show, and every wrong choice is a different fraction.
TEST_F(WhatFractionOfAGroup, SweepAnswersAreThePartOverTheWhole)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    const auto combos = zvtest::sampleSettings(kWhatFractionOfAGroupTable, 16, 714);
    // The check gets the settings with each question, so it can hold the numbers to the kinds that
    // were asked for.
    zvtest::sweepQuestions<MFractionDivisionWhatFractionOfAGroupGenerator, WhatFractionOfAGroupFields>(
        set, combos, 7141, wfgCheckQuestion);
}

// The fixed cases the sample may miss: each diagram under each provide with both equations,
// the pairs of amount kinds taking turns.
TEST_F(WhatFractionOfAGroup, EveryDiagramAndProvideCountsBackToTheNumbers)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    QList<WhatFractionOfAGroupFields> combos;
    for (int represent = 0; represent <= 2; ++represent) {
        for (int provide = 0; provide <= 2; ++provide) {
            // The nine pairs give 0, 1, 2, 3, 0, 1, 2, 3, 0. The halved value is the kind of the
            // whole and the remainder the kind of the part, so 3 means two fractions, the only
            // case where common denominators are turned on. For the tape with provide 0 that is 3
            // % 4 = 3. The wording is taken modulo 3 and so stays below the bare quotient, which
            // allows no equations.
            const int amounts = (represent * 3 + provide) % 4;
            combos << WhatFractionOfAGroupFields { provide, 1, 1, amounts % 3, represent, amounts % 2, amounts == 3,
                amounts / 2, amounts % 2 };
        }
    }
    zvtest::sweepQuestions<MFractionDivisionWhatFractionOfAGroupGenerator, WhatFractionOfAGroupFields>(
        set, combos, 7142, wfgCheckQuestion);
}

// The whole and the fraction make the signature: the same pair is the same question. With
// whole numbers and a bare wording there are 35 pairs (wholes 3 to 9, each with the proper
// fractions of denominators 2..9 that leave a whole part); a set holds each once, and one
// more gives up instead of drawing for ever.
TEST_F(WhatFractionOfAGroup, SamePairSameSignatureAndAFullSetEndsCleanly)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    set.fields = { 1, 0, 0, 0, 0, 0, 0, 0, 0 };
    zvSrand(714);
    QHash<QString, QList<qint32>> seen;
    zvtest::collectSignaturesByText(set, 100, seen);
    EXPECT_GT(seen.size(), 25);
    // As many signatures as texts: two different questions must not share one, and one question
    // must not have two.
    EXPECT_EQ(zvtest::distinctSignatureCount(seen), seen.size());

    // A whole of w leaves the parts 1 to w - 1, so the wholes 3 to 9 give 2 + 3 + ... + 8 = 35
    // pairs. The loop needs each of them still free, so the collecting above must not have left
    // questions in the set.
    for (int i = 0; i < 35; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << i;
        // The pointer is released only after the set has accepted the question and owns it. A
        // failed assertion leaves the test earlier, and then the question is still freed here.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        q.release();
    }
    std::unique_ptr<MExpQuestion> more(set.makeQuestion());
    EXPECT_EQ(more, nullptr);
}

// Another story's answer written with two of this story's numbers (1/4 beside a story of
// 1 1/4 cups) would be the one choice a student matching numbers picks: it is drawn again.
TEST_F(WhatFractionOfAGroup, NoOtherStorysAnswerIsWrittenWithThisStorysNumbers)
{
    MFractionDivisionWhatFractionOfAGroupGenerator set;
    // Choices have to be made for this test, since the faults are looked for among them.
    set.setAnswerType(1);
    // Word problems of a whole number of wholes and a mixed number of parts.
    set.fields = { 0, 0, 0, 2, 0, 0, 0, 0, 1 };
    zvSrand(3301);
    // The questions are not handed to the set but freed at the end of each turn, so the set stays
    // empty and 400 draws can't use up its pairs.
    for (int i = 0; i < 400; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        // (A key of the story's own fraction, 1/2 of a trail of 7 miles after 3 1/2, is alone
        // in its numbers where no mistake with them gives another value: not this check's.)
        const QStringList faults = zvtest::storyNumberFaults(
            q->getQuestion().toDescriptionText().ToQString(), zvtest::choiceTexts(*q))
                                       .filter(QRegularExpression(QStringLiteral("choice (?!%1 )\\d+ ").arg(q->answerIndex() + 1)));
        // The filter keeps only faults of wrong choices. Choices are counted from 1 in the fault
        // texts, so with the answer at index 1 it drops "choice 2 " and keeps "choice 3 "; the
        // blank after the number stops an answer at 1 from also dropping "choice 12 ".
        ASSERT_EQ(faults, QStringList()) << q->getQuestion().toDescriptionText().ToQString().toStdString() << "\n"
                                         << zvtest::choiceTexts(*q).join(QLatin1String(" | ")).toStdString();
    }
}

} // namespace
