// The states preview of a question: its four forms drawn from copies, the options that shape
// them, and the hand-over to whatever shows them.

#include "core/drawing/MDrawContext.h"
#include "document/DocumentPrompts.h"
#include "document/MExpQuestion.h"
#include "document/MQuestionStates.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MTriangle.h"
#include "math/objects/MMathObject.h"
#include "tests/document/assignment/DocumentTestSupport.h"

#include <QtGui/QImage>
#include <functional>
#include <memory>

namespace {

MMathList statesText(const char* text) { return MMathList(MMathObject(text)); }

// "What is 2 + 3?" with four choices, the first right, numbered and in neither form yet.
std::unique_ptr<MExpQuestion> statesQuestion()
{
    auto q = std::make_unique<MExpQuestion>();
    q->setQuestion(statesText("What is 2 + 3?"));
    // The number of choices is set before the choices themselves, since setting it can move the
    // right answer to another place.
    q->setChoicesShown(4);
    int i = 0;
    for (const char* choice : { "5", "6", "7", "8" }) {
        EXPECT_TRUE(q->setChoice(i, statesText(choice), i == 0));
        ++i;
    }
    q->setNumber(3);
    return q;
}

// Pixels of the red the answers are drawn in.
int redPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A pixel counts if it is mostly opaque, strong in red and weak in green and blue:
            // (200, 50, 50) does, while black and a pale edge such as (255, 128, 128) do not. The
            // condition adds 1 or 0.
            n += c.alpha() > 128 && c.red() > 180 && c.green() < 110 && c.blue() < 110;
        }
    return n;
}

// The caller owns the new shape and passes it on to a question, so each use needs a call of its
// own. The triangle is a temporary, which is why the shape has to take a copy.
MShape* statesTriangle()
{
    auto* shape = new MShape(CString("Work"));
    shape->addShapeCopy(MTriangle(MPoint(0, 0), MPoint(600, 900), MPoint(1200, 0), CString()));
    return shape;
}

} // namespace

class QuestionStates : public zvtest::DocumentTest
{
protected:
    void TearDown() override
    {
        // The preview installed by a test can hold references to that test's local variables.
        // TearDown runs even when an assert ends the test early, so clearing it here keeps a later
        // test from calling into variables that are gone.
        DocumentPrompts::statesPreview = nullptr;
        zvtest::DocumentTest::TearDown();
    }
};

TEST_F(QuestionStates, FourFormsAreDrawnFromCopies)
{
    auto q = statesQuestion();
    q->setAnswerFormat(MQuestion::FreeResponse);
    MIntSize measured;
    MDrawContext dc;
    dc.setTwipsMapping(0, 1.0);
    // A plain measure fills the layout cache; only then can the check at the end show that drawing
    // the four forms left it valid.
    q->printQuestion(measured, dc, MIntPoint(0, 0), true, true, false);
    ASSERT_TRUE(q->layoutValid());

    const MQuestionStates states = q->renderStates();
    for (const QImage& image : states.images)
        ASSERT_FALSE(image.isNull());
    const QImage& freeHidden = states.images[MQuestionStates::FreeResponseHidden];
    const QImage& freeShown = states.images[MQuestionStates::FreeResponseRevealed];
    const QImage& choiceHidden = states.images[MQuestionStates::MultipleChoiceHidden];
    const QImage& choiceShown = states.images[MQuestionStates::MultipleChoiceRevealed];
    // Hidden answers draw no red; revealed ones do: the answer under the free-response
    // question, the star at the right choice.
    EXPECT_EQ(redPixels(freeHidden), 0);
    EXPECT_GT(redPixels(freeShown), 0);
    EXPECT_EQ(redPixels(choiceHidden), 0);
    EXPECT_GT(redPixels(choiceShown), 0);
    EXPECT_GT(freeShown.height(), freeHidden.height()) << "the answer stands below the question";
    EXPECT_GT(choiceHidden.height(), freeHidden.height()) << "the choices stand below the question";
    // The list is filled on the way through showStatesDialog, not by renderStates; stateOptions
    // would give one entry even for this plain question.
    EXPECT_TRUE(states.options.isEmpty()) << "the base lists no options";

    // The question itself keeps its form, its hidden answers and its cached layout.
    EXPECT_EQ(q->answerFormat(), MQuestion::FreeResponse);
    EXPECT_FALSE(q->answersRevealed());
    EXPECT_TRUE(q->layoutValid());
}

TEST_F(QuestionStates, OptionsNameWhatShapesTheForms)
{
    struct Case
    {
        const char* what;
        std::function<void(MExpQuestion&)> set;
        QStringList options;
    };
    const Case cases[] = {
        { "plain", [](MExpQuestion&) {}, { "No special options used" } },
        { "work", [](MExpQuestion& q) { q.setWorkShape(statesTriangle()); }, { "Work shape" } },
        { "answer", [](MExpQuestion& q) { q.setAnswerShape(statesTriangle()); }, { "Answer shape" } },
        { "always", [](MExpQuestion& q) { q.setAlwaysShowWorkShape(1); }, { "Always show work shape" } },
        { "still", [](MExpQuestion& q) { q.setStillShowAnswerWithWorkShape(1); },
            { "Still show answer with work shape" } },
        { "choice figure", [](MExpQuestion& q) { q.multipleChoiceShape.reset(statesTriangle()); },
            { "Multiple choice shape" } },
        { "special answer", [](MExpQuestion& q) { q.specialFreeResponseAnswer = statesText("x = 5"); },
            { "Special free response answer" } },
        { "all, in their order",
            [](MExpQuestion& q) {
                // These calls run in exactly the reverse of the expected list, which shows that
                // stateOptions has an order of its own and does not follow the order of the
                // setters.
                q.specialFreeResponseAnswer = statesText("x = 5");
                q.multipleChoiceShape.reset(statesTriangle());
                q.setStillShowAnswerWithWorkShape(1);
                q.setAlwaysShowWorkShape(1);
                q.setAnswerShape(statesTriangle());
                q.setWorkShape(statesTriangle());
            },
            { "Work shape", "Answer shape", "Always show work shape", "Still show answer with work shape",
                "Multiple choice shape", "Special free response answer" } },
    };
    for (const Case& c : cases) {
        // Each case starts from a new question, so no option carries over from the case before.
        auto q = statesQuestion();
        c.set(*q);
        EXPECT_EQ(q->stateOptions(), c.options) << c.what;
    }
}

TEST_F(QuestionStates, ThePreviewGetsTheFormsAndTheOptions)
{
    auto q = statesQuestion();
    q->setWorkShape(statesTriangle());
    q->setAlwaysShowWorkShape(1);
    q->setAnswerFormat(MQuestion::MultipleChoice);

    // Nothing installed: nothing is shown and nothing breaks.
    static_cast<MQuestion&>(*q).showStatesDialog();

    int shown = 0;
    MQuestionStates seen;
    // The preview copies what it is given, since the reference need not outlive the call. The
    // assert on shown comes before seen is examined, because without a call seen would hold no
    // images.
    DocumentPrompts::statesPreview = [&](const MQuestionStates& states) {
        ++shown;
        seen = states;
    };
    static_cast<MQuestion&>(*q).showStatesDialog();
    ASSERT_EQ(shown, 1);
    EXPECT_EQ(seen.options, QStringList({ "Work shape", "Always show work shape" }));
    const MQuestionStates direct = q->renderStates();
    for (int i = 0; i < MQuestionStates::kForms; ++i) {
        // Two null images compare equal, so the null check has to come first for the comparison to
        // mean something. Equal images also show that drawing the same question twice gives the
        // same pixels.
        ASSERT_FALSE(seen.images[size_t(i)].isNull()) << i;
        EXPECT_EQ(seen.images[size_t(i)], direct.images[size_t(i)]) << i;
    }
    EXPECT_EQ(q->answerFormat(), MQuestion::MultipleChoice);
}
