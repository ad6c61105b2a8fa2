/*
 * Tests what the two fraction-division topics share: the directions, the answer with its unit, the
 * placing of figures and the hint given when a set ends short. The figure cases go through
 * fdwFramePlace, which draws a problem, writes its texts and then places its figures; the test
 * reads the result back with the fdw helpers. The other cases fill the fields by hand, call the
 * generator code directly and compare with written-out results. The tests open no dialog and write
 * the settings straight into the fields.
 */
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/fraction-division/FractionDivisionWordSteps.h"
#include "generators/fraction-division/MFractionDivisionHowManyGroupsGenerator.h"
#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupGenerator.h"
#include "generators/fraction-division/MFractionDivisionWordOptions.h"
#include "kit/words/FractionDivisionChoosers.h"
#include "kit/words/WordProblemTexts.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/fraction-division/FractionDivisionWordChecks.h"
#include <gtest/gtest.h>
#include <memory>

namespace {

// Whatever is not set here stays zero from the empty braces: whole-number kinds, mixed-number
// answers and no common denominators. The tests below count on these zeros for simple problems.
FractionDivisionWordFields fdwFrameFields(qint32 representation, qint32 provide, bool multiplication, bool division)
{
    FractionDivisionWordFields f {};
    f.provide = provide;
    f.multiplicationEquation = multiplication;
    f.divisionEquation = division;
    // fdwFramePlace passes the wording of the text separately, so this value does not make the
    // text a word problem.
    f.wording = 0;
    f.representation = representation;
    return f;
}

// Placing can put a figure into the question text or into the question's work and answer figures,
// so a test needs both at hand to see where it went.
struct FdwFrameQuestion
{
    MExpQuestion question;
    MMathList text;
};

// One how-many-groups word problem of whole kinds, its figures placed by the frame.
void fdwFramePlace(const FractionDivisionWordFields& f, FdwFrameQuestion& out)
{
    // The fixed seed makes a failure repeatable. ASSERT macros need a function that returns void,
    // hence the out parameter; a failed one leaves only this helper, and the calling test runs on.
    zvSrand(611);
    FractionDivisionProblem p;
    ASSERT_TRUE(drawFractionDivisionProblem(f, HowManyGroups, p));
    FractionDivisionTexts t;
    ASSERT_TRUE(makeFractionDivisionTexts(WordingWordProblem, HowManyGroups, false, p, t));
    // The text is filled before the figures are placed, since a full diagram is put into it.
    out.text.setText(t.question, 10000, nullptr);
    FractionDivisionDiagramModes modes;
    modes.groupLineLabel = t.groupPlural;
    placeFractionDivisionFigures(out.question, out.text, f, p, t, modes);
}

// A null shape gives false just as failed bounds do, so one ASSERT_TRUE at the caller also covers
// a missing figure.
bool fdwFrameBounds(const MShape* s, int& left, int& right, int& bottom, int& top)
{
    return s && s->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0);
}

TEST(FractionDivisionWordFrame, DirectionsJoinWhatToWriteAndDraw)
{
    struct Case
    {
        FractionDivisionWordFields f;
        const char* extra;
        const char* directions;
    };
    // Provide 0 asks to sketch the diagram, 1 to complete it, and 2 adds a closing sentence that
    // it is provided. With representation 0 the provide value leaves no trace. The extra sentence
    // comes after the solving sentence and before the one about the provided diagram, so it must
    // bring its own two leading blanks.
    const Case cases[] = {
        { fdwFrameFields(0, 1, false, false), "", "Solve each problem." },
        { fdwFrameFields(1, 2, false, false), "", "Solve each problem.  A tape diagram is provided." },
        { fdwFrameFields(1, 1, true, true), "",
            "For each problem, write a multiplication equation and a division equation, complete the tape diagram, "
            "and then solve." },
        { fdwFrameFields(2, 0, false, true), "",
            "For each problem, write a division equation, sketch a number line, and then solve." },
        { fdwFrameFields(0, 0, true, false), "", "For each problem, write a multiplication equation, and then solve." },
        { fdwFrameFields(2, 2, false, false), "  Express your answer as an improper fraction.",
            "Solve each problem.  Express your answer as an improper fraction.  A number line is provided." },
        { fdwFrameFields(3, 2, false, true), "",
            "For each problem, write a division equation, and then solve.  A double number line is provided." },
        { fdwFrameFields(3, 1, false, false), "", "For each problem, complete the double number line, and then solve." },
    };
    for (const Case& c : cases)
        EXPECT_EQ(fractionDivisionDirections(c.f, CString(c.extra)).ToQString(), QLatin1String(c.directions));
}

TEST(FractionDivisionWordFrame, AnswerIsTheNumberThenTheUnit)
{
    // 7/4 is written as 1 3/4 here and as 7/4 below. The reader takes a mixed number as one value,
    // so the first must read back as the single number 7/4, not as 1 and 3/4.
    const MExpression sevenQuarters("7/4");
    const MMathList mixed = formatFractionDivisionAnswer(sevenQuarters, false, CString("laps"));
    EXPECT_EQ(zvtest::fdwNumbersIn(mixed), QList<zvtest::ExactRational> { zvtest::ExactRational(7, 4) });
    EXPECT_FALSE(zvtest::fdwWritesImproper(mixed));
    EXPECT_EQ(zvtest::fdwAnswerUnit(mixed), QStringLiteral("laps"));
    // An empty unit must leave a bare number, with no word after it.
    const MMathList improper = formatFractionDivisionAnswer(sevenQuarters, true, CString());
    EXPECT_TRUE(zvtest::fdwWritesImproper(improper));
    EXPECT_EQ(zvtest::fdwAnswerUnit(improper), QString());
}

TEST(FractionDivisionWordFrame, FiguresFollowTheProvideSettingAndTheEquations)
{
    {
        // No diagram and no equation: no figures at all.
        FdwFrameQuestion q;
        fdwFramePlace(fdwFrameFields(0, 1, false, false), q);
        EXPECT_EQ(q.question.workShape(), nullptr);
        EXPECT_EQ(q.question.answerShape(), nullptr);
    }
    {
        // No diagram, one equation: an empty work figure, the equation in red from the origin down.
        FdwFrameQuestion q;
        fdwFramePlace(fdwFrameFields(0, 1, true, false), q);
        // The figure must exist though it holds nothing, so the pointer is asserted before its
        // elements are counted.
        ASSERT_NE(q.question.workShape(), nullptr);
        EXPECT_EQ(q.question.workShape()->elementCount(), 0u);
        int left = 0, right = 0, bottom = 0, top = 0;
        ASSERT_TRUE(fdwFrameBounds(q.question.answerShape(), left, right, bottom, top));
        // Left and top both at 0 mean that the equation starts at the origin and extends right and
        // down from it.
        EXPECT_EQ(left, 0);
        EXPECT_EQ(top, 0);
        const QList<MLabel*> labels = q.question.answerShape()->labelList();
        ASSERT_EQ(labels.size(), 1);
        // 255 is pure red, with the red part in the lowest byte of the packed color.
        EXPECT_EQ(labels.first()->style.packedColor(), 255);
        // The unknown stands first because this form asks for the number of groups: ? × amount =
        // total.
        EXPECT_TRUE(zvtest::fdwListText(labels.first()->content()).contains(QStringLiteral("? \u00D7")));
        EXPECT_EQ(q.question.alwaysShowWorkShape(), 1);
    }
    {
        // The full diagram stands in the question text; without equations nothing else.
        FdwFrameQuestion q;
        fdwFramePlace(fdwFrameFields(1, 2, false, false), q);
        EXPECT_EQ(q.question.workShape(), nullptr);
        EXPECT_EQ(zvtest::fdwQuestionFigures(q.text).size(), 1);
    }
    {
        // A tape to complete with both equations: the equations stand under the tape.
        FdwFrameQuestion q;
        // Representation 1 with provide 1 is a tape to complete, so the tape is in the work figure
        // and its bottom edge can be compared with the equations in the answer figure.
        fdwFramePlace(fdwFrameFields(1, 1, true, true), q);
        int wl = 0, wr = 0, wb = 0, wt = 0;
        ASSERT_TRUE(fdwFrameBounds(q.question.workShape(), wl, wr, wb, wt));
        MShape* answer = q.question.answerShape();
        ASSERT_NE(answer, nullptr);
        const QList<MLabel*> labels = answer->labelList();
        bool found = false;
        for (MLabel* label : labels) {
            // The answer figure may hold labels of the tape as well; the question mark of the
            // unknown picks out the equations.
            const QString text = zvtest::fdwListText(label->content());
            if (!text.contains(QStringLiteral("?")))
                continue;
            found = true;
            int l = 0, r = 0, b = 0, t = 0;
            ASSERT_TRUE(label->getBounds(MIntPoint(0, 0), l, r, b, t, 0));
            // Heights grow upward, so a label under the tape has its top at a smaller value than
            // the tape's bottom.
            EXPECT_LT(t, wb) << "equations overlap the tape";
        }
        // Without this check an answer figure with no equation at all would pass, as the loop
        // would have compared nothing.
        EXPECT_TRUE(found);
    }
}

// A set that ends short names the one setting that lets its kinds make the most questions
// beyond those they make now, and only a setting the dialog lets stand on its own.
TEST(FractionDivisionWordFrame, AShortSetNamesTheSettingThatWidensItsKindsMost)
{
    struct Case
    {
        // The columns run form, total, amount, groups, common denominators, which is not the order
        // of the fields struct. Total and groups are 0 for whole and 1 for a fraction; the amount
        // is 0 whole, 1 unit fraction, 2 non-unit fraction.
        int questionForm;
        qint32 total, amount, groups, commonDenominators;
        int problems;
        const char* setting;
    };
    // The 18 counts whole amounts from 2 with at least 3 groups and a total of at most 20: amount
    // 2 allows 3 to 10 groups, which is 8, and amounts 3 to 6 add 4, 3, 2 and 1.
    const Case cases[] = {
        // The first settings (and Easy) of both topics: whole numbers throughout.
        { HowManyGroups, 0, 0, 0, 0, 18, "choose \"Unit fraction\" under \"Amount in each group\"" },
        { HowMuchInEachGroup, 0, 0, 0, 0, 18, "choose \"Unit fraction\" under \"Amount in each group\"" },
        // Medium and Hard of how many groups: different denominators only.
        { HowManyGroups, 1, 1, 0, 0, 24, "check \"Allow common denominators\"" },
        { HowManyGroups, 1, 2, 1, 0, 16, "check \"Allow common denominators\"" },
        { HowMuchInEachGroup, 1, 0, 1, 0, 8, "choose \"Non-unit fraction\" under \"Amount in each group\"" },
        // Nothing one click away allows more.
        { HowManyGroups, 1, 1, 0, 1, 111, "" },
    };
    for (const Case& c : cases) {
        std::unique_ptr<MGenerator> set;
        // Points into the generator that set owns, so it is valid only within this pass of the
        // loop. The fields are reached through the concrete type before the generator is handed to
        // the base pointer.
        FractionDivisionWordFields* f = nullptr;
        if (c.questionForm == HowManyGroups) {
            auto* topic = new MFractionDivisionHowManyGroupsGenerator;
            f = &topic->fields;
            set.reset(topic);
        } else {
            auto* topic = new MFractionDivisionHowMuchEachGroupGenerator;
            f = &topic->fields;
            set.reset(topic);
        }
        f->totalAmount = c.total;
        f->amountInEachGroup = c.amount;
        f->numberOfGroups = c.groups;
        f->allowCommonDenominators = c.commonDenominators;
        // The count is checked next to the hint because the hint weighs what another setting would
        // add to it. Groups and total go in as yes or no for a fraction, the amount as its kind.
        EXPECT_EQ(countFractionDivisionProblems(
                      0, c.amount, c.groups != 0, c.total != 0, c.questionForm, c.commonDenominators),
            c.problems)
            << c.questionForm << " " << c.total << c.amount << c.groups << c.commonDenominators;
        EXPECT_EQ(set->widerChoiceSetting(), QString::fromUtf8(c.setting))
            << c.questionForm << " " << c.total << c.amount << c.groups << c.commonDenominators;
    }
}

} // namespace
