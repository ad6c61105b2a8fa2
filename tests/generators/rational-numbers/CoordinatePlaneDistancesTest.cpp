/*
 * Checks the generator of questions on the distance between two points that share an x or a y
 * coordinate, together with its dialog, its stored record and its wrong choices. Small readers
 * turn a finished question back into two points and a finished answer back into word, expression,
 * number and unit, so the sweep can work out the distance itself and compare it with what is
 * shown. The path there is to seed the random source, set the fields, make a question, read it
 * back and check it. The readers return false on a shape they do not expect, and the tests assert
 * on that before using their output.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "generators/rational-numbers/MCoordinatePlaneDistancesGenerator.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <algorithm>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace coordinate_plane_distances_test {

using namespace zvtest;

namespace {

using Fields = CoordinatePlaneDistancesFields;

// Adds nothing to TopicTest but the suite name; the parameterised sweep further down derives from
// it as well.
class CoordinatePlaneDistances : public TopicTest
{
};

// The downcast is unchecked, so it holds only as long as optionsDialog() hands out this
// generator's own dialog class.
MCoordinatePlaneDistancesOptions* dialogOf(MCoordinatePlaneDistancesGenerator& set)
{
    return static_cast<MCoordinatePlaneDistancesOptions*>(set.optionsDialog());
}

// The two points as the question shows them: the pairs of the text, or the plane's dots
// in plane units: a plane reaching R either way over size twips.
bool shownPoints(const MExpQuestion& q, const Fields& f, QPoint& a, QPoint& b)
{
    const int complexity = f.complexity;
    // Only complexity 0 puts the dots on a plane inside the question. The other values list the
    // points in the text, whether a blank plane comes with them (1) or no plane at all (2).
    if (complexity != 0) {
        const QList<QPoint> pairs = pairsInText(q.getQuestion());
        if (pairs.size() != 2)
            return false;
        // The order of appearance is kept, because the sweep compares a and b one by one with the
        // question's signature.
        a = pairs[0];
        b = pairs[1];
        return true;
    }
    const MMathList question = q.getQuestion();
    // The plane has to be the question's only item; with extra items, or an item without a shape,
    // item or plane ends up null and the reader gives up.
    const MMathObject* item = question.count() == 1 ? question.itemAt(0) : nullptr;
    const MShape* plane = item ? item->shape() : nullptr;
    if (!plane)
        return false;
    // The divisor is the whole span of the axes, not the reach to one side: size 0 gives 2880 / 10
    // = 288 twips per unit, size 1 gives 3600 / 20 = 180 and size 2 gives 2880 / 20 = 144.
    const double twipsPerUnit = (f.planeSize == 1 ? 3600.0 : 2880.0) / (f.planeSize == 0 ? 10 : 20);
    QList<QPoint> dots;
    for (ListPosition pos = plane->elements.GetHeadPosition(); pos; pos = pos->next) {
        // The plane's list mixes kinds of elements behind untyped pointers, so each one is first
        // seen as a CObject and the dynamic cast then picks out the dots. Rounding to the nearest
        // unit absorbs small conversion errors: 865 twips at 288 per unit is 3.003, hence 3.
        if (auto* dot = dynamic_cast<MPointElement*>(static_cast<CObject*>(pos->data)))
            dots.append(QPoint(int(std::lround(dot->position.x / twipsPerUnit)),
                int(std::lround(dot->position.y / twipsPerUnit))));
    }
    if (dots.size() != 2)
        return false;
    a = dots[0];
    b = dots[1];
    return true;
}

// "|-3|+1" and "5-0" as the answer writes them: terms of whole numbers, some in bars.
struct Work
{
    int value = 0;
    QList<int> inner; // the numbers inside the terms, bars removed
};

// Walks the terms from left to right, adding up signed values and collecting the bare numbers. For
// "|-7|-|-2|" the first term adds 7 and the second subtracts 2, so value is 5 and inner is -7, -2.
// The output is added to, not reset, so the caller must pass a fresh Work.
bool readWork(const QString& text, Work& work)
{
    static const QRegularExpression term(QStringLiteral("([+-]?)(\\|(-?\\d+)\\||(\\d+))"));
    int at = 0;
    for (auto it = term.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        // globalMatch skips text that does not match, so a term that starts later than the
        // previous one ended means a stray character in between, and the expression is refused.
        if (m.capturedStart() != at)
            return false;
        at = m.capturedEnd();
        // Group 3 is filled only for a number in bars and group 4 only for a bare one. The inner
        // number keeps its own sign, while the sign in group 1 belongs to the whole term.
        const bool bars = !m.captured(3).isEmpty();
        const int n = bars ? m.captured(3).toInt() : m.captured(4).toInt();
        work.inner.append(n);
        work.value += (m.captured(1) == QLatin1String("-") ? -1 : 1) * (bars ? std::abs(n) : n);
    }
    // Trailing text that is not a term leaves at short of the end, and a distance is always worked
    // from exactly two numbers.
    return at == text.size() && work.inner.size() == 2;
}

// The answer's coordinate word, work and value, or its value alone.
struct ShownAnswer
{
    QString word;
    Work work;
    int value = 0;
    QString unit;
};

// Reads a whole answer, such as "y coordinates 7-3 = 4 units" with work or "4 units" without. The
// value is taken as printed and not compared with the work, so callers must do that themselves.
bool readAnswer(const MMathList& answer, bool withWork, ShownAnswer& out)
{
    const QString text = shownText(answer);
    // Both patterns are anchored at each end and take digits only, so a negative distance or extra
    // words make the reader fail instead of being passed over.
    static const QRegularExpression worked(QStringLiteral("^([xy]) coordinates (\\S+) = (\\d+) (units?)$"));
    static const QRegularExpression plain(QStringLiteral("^(\\d+) (units?)$"));
    const auto m = (withWork ? worked : plain).match(text);
    if (!m.hasMatch())
        return false;
    if (withWork) {
        out.word = m.captured(1);
        if (!readWork(m.captured(2), out.work))
            return false;
    }
    // The two patterns number their groups differently: value and unit are groups 3 and 4 after
    // the word and the work, but 1 and 2 when they stand alone.
    out.value = m.captured(withWork ? 3 : 1).toInt();
    out.unit = m.captured(withWork ? 4 : 2);
    return true;
}

TEST_F(CoordinatePlaneDistances, DialogShowsItsDefaultsPresetsAndExchangesWithTheSet)
{
    MCoordinatePlaneDistancesGenerator set;
    MCoordinatePlaneDistancesOptions* d = dialogOf(set);
    ASSERT_NE(d, nullptr);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Distances on the Coordinate Plane"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Orientation of  points"));
    EXPECT_NE(d->node(QStringLiteral("groupBox_Options")), nullptr);
    EXPECT_EQ(d->node(QStringLiteral("radioButtonQuadrantsAny"))->radioGroup(), QStringLiteral("auto:groupBox_2#0"));
    // These starting choices match the values that the "easy" preset is expected to set further
    // down.
    for (const char* name : { "radioButtonOrientationEither", "radioButtonPlaneSizeSmall",
             "radioButtonQuadrantsBothPositive", "radioButtonComplexityGivenPlaneWithPoints" })
        EXPECT_TRUE(widget<QRadioButton>(d, name)->isChecked()) << name;
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked());

    // Controls reach the fields; presets set all five and leave quantity and type alone.
    clickIndicator(widget<QRadioButton>(d, "radioButtonQuadrantsAny"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonPlaneSizeLarge"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    EXPECT_EQ(d->fields.quadrants, 3);
    EXPECT_EQ(d->fields.planeSize, 2);
    struct Preset
    {
        const char* button;
        Fields expected;
    };
    // The large plane and the open quadrant choice clicked above differ from what the presets
    // expect, so the first click must really overwrite them. Going from hard to easy also changes
    // the complexity at each click: 2, 1, 0.
    for (const Preset& p : { Preset { "hard", { 2, 2, 0, 2, 1 } }, Preset { "medium", { 2, 2, 0, 1, 1 } },
             Preset { "easy", { 2, 0, 0, 0, 1 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        const Fields& f = d->fields;
        EXPECT_EQ((std::array<int, 5> { f.orientation, f.quadrants, f.planeSize, f.complexity, f.showWork }),
            (std::array<int, 5> { p.expected.orientation, p.expected.quadrants, p.expected.planeSize,
                p.expected.complexity, p.expected.showWork }))
            << p.button;
        // Multiple choice was clicked before the presets and has to outlast all three.
        EXPECT_EQ(d->answerType, 1) << p.button;
    }
    // Looks at the control and not the field, to show that a preset also moves the buttons on
    // screen.
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonPlaneSizeSmall")->isChecked());

    clickIndicator(widget<QRadioButton>(d, "radioButtonGivenVertices"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowWork"));
    // The set's own fields are checked only after this call, which carries the dialog's settings
    // over to the set.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 2);
    EXPECT_EQ(set.fields.showWork, 0);
    EXPECT_TRUE(set.isMultipleChoice());
    EXPECT_TRUE(waitForSamplesOf(d));
}

// Calls the static helpers directly with fixed points, so no random draw is involved and each
// expression can be checked letter by letter.
TEST_F(CoordinatePlaneDistances, WorkIsWrittenAsAbsoluteValuesWithZeroCountedNonNegative)
{
    struct Row
    {
        int ax, ay, bx, by;
        const char* work;
        int distance;
    };
    // Points on the same side of zero are subtracted with the larger absolute value first,
    // whatever the order of the points: -2 and -9 give "|-9|-|-2|". Points on opposite sides are
    // added. Zero sides with the positive numbers, so 0 and -5 give "0+|-5|" while 0 and 3 give
    // "3-0".
    for (const Row& r : { Row { 2, 3, 2, 7, "7-3", 4 }, Row { 2, 0, 2, -5, "0+|-5|", 5 },
             Row { -3, 4, 6, 4, "|-3|+6", 9 }, Row { -7, 1, -2, 1, "|-7|-|-2|", 5 },
             Row { 1, -2, 1, -9, "|-9|-|-2|", 7 }, Row { 5, 0, 5, 3, "3-0", 3 } }) {
        const MExpression work = MCoordinatePlaneDistancesGenerator::distanceExpression(r.ax, r.ay, r.bx, r.by);
        EXPECT_EQ(shownText(MMathList(MMathObject(work))), QLatin1String(r.work)) << r.work;
        // The flag selects the word: differing x values mean a horizontal pair, worked with x
        // coordinates.
        const MMathList answer = MCoordinatePlaneDistancesGenerator::workAnswer(r.ax != r.bx, work);
        ShownAnswer shown;
        ASSERT_TRUE(readAnswer(answer, true, shown)) << shownText(answer).toStdString();
        EXPECT_EQ(shown.value, r.distance) << r.work;
        EXPECT_EQ(shown.word, r.ax != r.bx ? QStringLiteral("x") : QStringLiteral("y"));
    }
    // Neighbouring points, 0 and 1 on the y axis, are the case where the unit has to be singular.
    ShownAnswer one;
    ASSERT_TRUE(readAnswer(MCoordinatePlaneDistancesGenerator::workAnswer(false,
                               MCoordinatePlaneDistancesGenerator::distanceExpression(0, 0, 0, 1)),
        true, one));
    EXPECT_EQ(one.unit, QStringLiteral("unit"));
}

// Every setting combination the dialog allows, each with the sweep's questions per setting,
// in eight parts that the test shards share: the answer is checked against the distance
// computed from the points the question shows.
class CoordinatePlaneDistancesSweep : public CoordinatePlaneDistances, public testing::WithParamInterface<int>
{
};

// Takes the part's share of the settings, makes questions for each and derives every expectation
// from the points read back, never from the expression the generator built.
TEST_P(CoordinatePlaneDistancesSweep, EveryAnswerMatchesTheShownPointsAndWrongChoicesAreWrong)
{
    // Each part has its own seed, so its questions do not depend on which other parts ran before
    // it in the same process.
    zvSrand(4242 + GetParam());
    int made = 0, expected = 0;
    const int combinations = 3 * 4 * 3 * 3 * 2;
    // Starting at the part number and stepping by 8 splits the 216 combinations into eight
    // disjoint groups of 27.
    for (int c = GetParam(); c < combinations; c += 8) {
        MCoordinatePlaneDistancesGenerator set;
        Fields& f = set.fields;
        // Peels the settings off c as digits of mixed base. For c = 100 the digits are orientation
        // 1, quadrants 1, plane size 2, complexity 2 and show work 0.
        int rest = c;
        f.orientation = rest % 3, rest /= 3;
        f.quadrants = rest % 4, rest /= 4;
        f.planeSize = rest % 3, rest /= 3;
        f.complexity = rest % 3, rest /= 3;
        f.showWork = rest % 2;
        // Even combinations are multiple choice and odd ones are not. As the step is 8, a whole
        // part shares one answer type.
        set.setAnswerType(c % 2 == 0 ? 1 : 0);
        const int count = sweepQuestionsPerSetting();
        expected += count;
        const int M = f.planeSize == 0 ? 4 : 9;
        // The count rises in the loop header, so questions that leave the body early through
        // continue are still counted in made.
        for (int i = 0; i < count; ++i, ++made) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q) << c;
            QPoint a, b;
            ASSERT_TRUE(shownPoints(*q, f, a, b)) << c;
            const bool vertical = a.x() == b.x();
            ASSERT_TRUE(vertical || a.y() == b.y()) << c;
            ASSERT_NE(a, b);
            // Orientation 0 asks for a vertical pair and 1 for a horizontal one; 2 accepts either.
            if (f.orientation != 2) {
                EXPECT_EQ(vertical, f.orientation == 0);
            }
            // p and qv are the coordinates that differ; the quadrant rules and the distance
            // concern these two alone, as the shared coordinate adds nothing.
            const int p = vertical ? a.y() : a.x(), qv = vertical ? b.y() : b.x();
            for (int v : { a.x(), a.y(), b.x(), b.y() }) {
                EXPECT_LE(std::abs(v), M);
                // On plane size 2 all coordinates are even, the shared one included.
                if (f.planeSize == 2) {
                    EXPECT_EQ(v % 2, 0);
                }
            }
            if (f.quadrants == 0) {
                EXPECT_TRUE(p > 0 && qv > 0);
            }
            if (f.quadrants == 1) {
                EXPECT_TRUE(p < 0 && qv < 0);
            }
            // A strictly negative product means opposite signs and also rules out zero on either
            // side. Quadrant choice 3 has no check here because it allows any signs.
            if (f.quadrants == 2) {
                EXPECT_LT(p * qv, 0);
            }
            const int distance = std::abs(p - qv);
            EXPECT_EQ(q->signature()[0], 742);
            // The signature holds the points in the order shown, so swapping a and b in the
            // generator or in shownPoints would fail here.
            EXPECT_EQ((std::array<int, 6> { q->signature()[1], q->signature()[2], q->signature()[3],
                          q->signature()[4], q->signature()[5], q->signature()[6] }),
                (std::array<int, 6> { a.x(), a.y(), b.x(), b.y(), f.complexity + 1, 0 }));

            const int answerIndex = q->answerIndex();
            ShownAnswer right;
            ASSERT_TRUE(readAnswer(q->choice(answerIndex), f.showWork != 0, right))
                << shownText(q->choice(answerIndex)).toStdString();
            EXPECT_EQ(right.value, distance);
            EXPECT_EQ(right.unit, distance == 1 ? QStringLiteral("unit") : QStringLiteral("units"));
            if (f.showWork) {
                EXPECT_EQ(right.word, vertical ? QStringLiteral("y") : QStringLiteral("x"));
                EXPECT_EQ(right.work.value, distance);
                // Compared as sets because the work may put either number first; p and qv differ,
                // so both must be present.
                EXPECT_EQ(QSet<int>(right.work.inner.begin(), right.work.inner.end()), (QSet<int> { p, qv }));
            }
            if (set.answerType() == 0)
                continue;
            // The right answer goes in first, so a wrong choice that repeats it is caught as well
            // as two equal wrong ones.
            QSet<QString> seen { shownText(q->choice(answerIndex)) };
            for (int k = 0; k < 5; ++k) {
                if (k == answerIndex)
                    continue;
                const QString text = shownText(q->choice(k));
                EXPECT_FALSE(seen.contains(text)) << text.toStdString();
                seen.insert(text);
                ShownAnswer wrong;
                ASSERT_TRUE(readAnswer(q->choice(k), f.showWork != 0, wrong)) << text.toStdString();
                // Without work a wrong choice is wrong by its number. With work only its text must
                // be new and its number must follow from its own expression, so a choice with the
                // right number beside the wrong word is accepted.
                if (!f.showWork) {
                    EXPECT_NE(wrong.value, distance);
                    EXPECT_GE(wrong.value, 3);
                } else {
                    EXPECT_EQ(wrong.value, wrong.work.value) << text.toStdString();
                }
            }
        }
    }
    EXPECT_EQ(made, expected);
}

// Range leaves out its upper end, giving parts 0 to 7. The count must equal the step in the
// sweep's loop, or combinations would be skipped or repeated.
INSTANTIATE_TEST_SUITE_P(Parts, CoordinatePlaneDistancesSweep, testing::Range(0, 8));

// Covers complexity 1, a blank plane whose solution is drawn in the answer, and then complexity 2,
// which has text and no plane.
TEST_F(CoordinatePlaneDistances, PlanesShowThePointsInTheQuestionOrOnlyInTheAnswer)
{
    zvSrand(77);
    MCoordinatePlaneDistancesGenerator set;
    set.fields.complexity = 1;
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_TRUE(q && q->workShape() && q->answerShape());
    EXPECT_TRUE(q->alwaysShowWorkShape() && q->stillShowAnswerWithWorkShape());
    CObList labels;
    q->workShape()->collectLabels(labels);
    // Find gives a negative index when the text is absent, so the blank plane must carry no label
    // named as a point's.
    for (ListPosition pos = labels.GetHeadPosition(); pos; pos = pos->next)
        EXPECT_FALSE(static_cast<MLabel*>(pos->data)->name.Find("Point Label") >= 0);
    int answerDots = 0;
    for (ListPosition pos = q->answerShape()->elements.GetHeadPosition(); pos; pos = pos->next) {
        auto* e = static_cast<MGeometryElement*>(pos->data);
        // Everything in the answer's shape is drawn in red, stored with the red byte lowest, so it
        // stands out on the student's plane.
        EXPECT_EQ(e->style.packedColor(), 0x0000FF);
        answerDots += dynamic_cast<MPointElement*>(e) ? 1 : 0;
    }
    EXPECT_EQ(answerDots, 2);
    EXPECT_EQ(q->answerShape()->labelList().size(), 2);
    // The plane the student draws on shows no point, and its description names none.
    EXPECT_LT(q->workShape()->description(1).Find("point"), 0) << q->workShape()->description(1).data();

    set.fields.complexity = 2;
    q.reset(set.makeQuestion());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->workShape(), nullptr);
    EXPECT_EQ(pairsInText(q->getQuestion()).size(), 2);
    EXPECT_EQ(italicLettersInText(q->getQuestion()), QString());
    EXPECT_TRUE(shownText(q->getQuestion()).startsWith(QLatin1Char('A')));
}

TEST_F(CoordinatePlaneDistances, DirectionsFollowTheShowWorkSetting)
{
    MCoordinatePlaneDistancesGenerator set;
    set.setDirections();
    EXPECT_STREQ(set.getDescription().data(), "Distances on the Coordinate Plane");
    EXPECT_STREQ(set.directions().data(),
        "Find the distance between points [A] and [B].  State whether you worked with x or y coordinates.  Then, "
        "show what addition or subtraction expression you used to find the distance.");
    // The directions are built when setDirections() is called, so it has to be called again after
    // a field changes.
    set.fields.showWork = 0;
    set.setDirections();
    EXPECT_STREQ(set.directions().data(), "Find the distance between points [A] and [B].");
}

// A question offers only a few different worked mistakes. Once each has been offered, every
// further one would be refused as equal to a choice, so the question is given up at once
// instead of after hundreds of refused draws; until then it never is.
TEST_F(CoordinatePlaneDistances, WrongWorkEndsOnceEveryMistakeWasOffered)
{
    zvSrand(5150);
    MCoordinatePlaneDistancesGenerator set;
    for (int question = 0; question < 40; ++question) {
        ASSERT_TRUE(set.rebuildQuestion(false));
        QSet<QString> offered;
        int calls = 0;
        // The limit of 1000 calls turns a generator that never gives up into a failed assertion
        // instead of an endless loop.
        while (!set.restartRequested() && calls < 1000) {
            const MMathList wrong = set.makeWrongAnswer();
            ++calls;
            // The call that asks for the restart offers no usable choice, so its result is left
            // out.
            if (!set.restartRequested())
                offered.insert(shownText(wrong));
        }
        ASSERT_TRUE(set.restartRequested()) << question;
        // Two words, at most three different mistakes of one orientation.
        EXPECT_LE(offered.size(), 6) << question;
        // At least one call per distinct mistake plus the final one that gives up. Repeats may add
        // more, but the total has to stay below the general limit on attempts.
        EXPECT_GE(calls, offered.size() + 1) << question;
        EXPECT_LT(calls, MRestartGenerator::kWrongAnswerAttempts) << question;
    }
    // The questions of a default set still come with all their choices.
    MCoordinatePlaneDistancesGenerator filled;
    filled.setAnswerType(1);
    fillSet(filled, 30);
    ASSERT_EQ(filled.questionCount(), 30);
    for (int i = 0; i < 30; ++i) {
        const MExpQuestion* q = filled.questionAt(i);
        ASSERT_GE(q->choiceCount(), 4) << i;
        for (int k = 0; k < q->choiceCount(); ++k) {
            MMathList choice;
            ASSERT_TRUE(q->getChoice(k, choice));
            EXPECT_GT(choice.count(), 0) << i << " choice " << k;
        }
    }
}

TEST_F(CoordinatePlaneDistances, SetsHoldDistinctQuestions)
{
    zvSrand(9);
    MCoordinatePlaneDistancesGenerator set;
    set.fields.complexity = 2;
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QString> signatures;
    for (int i = 0; i < 30; ++i) {
        const auto& s = set.questionAt(i)->signature();
        // The 28 bytes make seven four-byte entries, as many as the sweep checks; hex turns them
        // into a string the set can compare.
        signatures.insert(QString::fromStdString(toHex(QByteArray(reinterpret_cast<const char*>(s.data()), 28))));
    }
    EXPECT_EQ(signatures.size(), 30);
}

// The answers name the coordinates worked with: a new set, and one at each preset, names
// both about as often, in both answer types.
TEST_F(CoordinatePlaneDistances, ASetNamesBothCoordinatesAboutEquallyOften)
{
    zvSrand(120);
    // Preset 0 applies none of the presets and keeps the new dialog's defaults.
    for (int preset = 0; preset < 4; ++preset) {
        for (int answerType : { 0, 1 }) {
            MCoordinatePlaneDistancesGenerator set;
            MCoordinatePlaneDistancesOptions* d = dialogOf(set);
            if (preset == 1)
                d->setEasyOptions();
            else if (preset == 2)
                d->setMediumOptions();
            else if (preset == 3)
                d->setHardOptions();
            set.fields = d->fields;
            set.setAnswerType(answerType);
            fillSet(set, 15);
            ASSERT_EQ(set.questionCount(), 15);
            int named[2] = { 0, 0 };
            for (int i = 0; i < 15; ++i) {
                MExpQuestion& q = *set.questionAt(i);
                ShownAnswer shown;
                // Reading with work on is possible because the defaults and all three presets show
                // work; without it the answer would name no coordinate.
                ASSERT_TRUE(readAnswer(q.choice(q.answerIndex()), true, shown)) << shownText(q.choice(q.answerIndex())).toStdString();
                named[shown.word == QLatin1String("x") ? 0 : 1] += 1;
            }
            // With 15 questions the most uneven split allowed is 6 to 9.
            EXPECT_GE(std::min(named[0], named[1]), 6)
                << "preset " << preset << ": x " << named[0] << ", y " << named[1] << " of 15";
        }
    }
}

TEST_F(CoordinatePlaneDistances, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MCoordinatePlaneDistancesGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 2, 3, 1, 1, 0 };
    // After the leading number come the answer type, then orientation, quadrants, plane size and
    // complexity as 32-bit numbers and show work as a single byte. The expected bytes are written
    // out by hand, so a change in order or width shows up here.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(2).i32(3).i32(1).i32(1).u8(0);
    MCoordinatePlaneDistancesGenerator back;
    // Asks for the dialog before loading, so that the check below sees whether loading updates a
    // dialog that is already there.
    dialogOf(back);
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_TRUE(back.isMultipleChoice());
    EXPECT_EQ(dialogOf(back)->fields.quadrants, 3) << "loading fills the dialog";

    // Quadrants and sizes no dialog offers come back in range, and questions still come.
    MCoordinatePlaneDistancesGenerator clamped;
    // Same layout and length as the golden tail, with values outside their ranges. Each goes to
    // its nearest limit: orientation -3 to 0, quadrants 9 to 3, plane size 40 to 2 and complexity
    // 7 to 2.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(-3).i32(9).i32(40).i32(7).u8(1)));
    const Fields& f = clamped.fields;
    EXPECT_EQ((std::array<int, 5> { f.orientation, f.quadrants, f.planeSize, f.complexity, f.showWork }),
        (std::array<int, 5> { 0, 3, 2, 2, 1 }));
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MCoordinatePlaneDistancesGenerator>(record, tail);
}

TEST_F(CoordinatePlaneDistances, UnknownQuadrantChoicesEndTheirDraws)
{
    // Fields that never passed the table: the draw still ends, with a pair on one line.
    for (int quadrants : { -1, 4, 1000 }) {
        // Orientation 0 is set, which is why the pair must share its x value even when the
        // quadrant choice is unknown.
        Fields f { 0, quadrants, 0, 2, 1 };
        QPoint a, b;
        EXPECT_TRUE(MCoordinatePlaneDistancesGenerator::drawPoints(f, false, a, b)) << quadrants;
        EXPECT_EQ(a.x(), b.x());
        EXPECT_NE(a, b);
    }
}

} // namespace

} // namespace coordinate_plane_distances_test
