#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "generators/expressions/MDistributivePropertyAreaDiagramsGenerator.h"
#include "generators/expressions/MDistributivePropertyAreaDiagramsNumericGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/expressions/ExpressionOracle.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace area_diagrams_test {

using namespace zvtest;

namespace {

// What one question shows, read back from its lists without the generator's help.
struct AreaQuestionShown
{
    QStringList expressions; // input text of each expression item, in reading order
    QString words;           // the plain texts, joined
    MShape* figure = nullptr;
    int lines = 0;
};

QString areaInputText(const MExpression& e)
{
    CString text;
    e.toInputText(text);
    return text.ToQString();
}

void readAreaQuestion(MMathList& list, AreaQuestionShown& shown)
{
    shown.lines = list.lineCount();
    for (int l = 0; l < shown.lines; ++l) {
        MMathList* line = list.line(l);
        for (int i = 0; line && i < line->count(); ++i) {
            MMathObject* item = line->itemAt(i);
            if (item->expression())
                shown.expressions << areaInputText(*item->expression());
            else if (item->shape())
                shown.figure = item->shape();
            else
                shown.words += MMathList(*item).toInputText().ToQString();
        }
        shown.words += QLatin1Char('\n');
    }
}

// The numbers the drawing is described with: "... a times the quantity b plus c (plus d)."
// A part written as x comes back as 0.
QList<int> areaDescribedParts(const MShape& figure, QString& text)
{
    text = figure.descriptionText.ToQString();
    static const QRegularExpression pattern(QStringLiteral(
        "^An area model for the distributive property: (\\w+) times the quantity (\\w+) plus (\\w+)(?: plus (\\w+))?\\.$"));
    const QRegularExpressionMatch m = pattern.match(text);
    QList<int> parts;
    if (!m.hasMatch())
        return parts;
    for (int i = 1; i <= 4; ++i) {
        if (m.capturedLength(i) > 0)
            parts << (m.captured(i) == QLatin1String("x") ? 0 : m.captured(i).toInt());
    }
    return parts;
}

// Every setting twice over, so that each meets both answer types (the sweep alternates them).
QList<AreaDiagramFields> everyAreaSetting()
{
    QList<AreaDiagramFields> all;
    for (int round = 0; round < 2; ++round) {
        for (int r = 0; r < 2; ++r) {
            for (int s = 0; s < 2; ++s) {
                for (int c = 0; c < 2; ++c)
                    all.append({ r, s, c });
            }
        }
        // Shifted by one the second time, so the answer type of each setting changes.
        if (round == 0)
            all.append({ 0, 0, 0 });
    }
    return all;
}

// The checks of one question of either topic: the drawing's parts follow the drawn-number
// rules, the factored form is the drawn parts, the answer is right by the test's own
// arithmetic and the wrong choices are wrong and distinct.
QString checkAreaQuestion(const AreaDiagramFields& f, MExpQuestion& q, bool algebraic, const AreaDiagramParts& built)
{
    const bool three = f.rectanglesIndex == 1;
    MMathList question = q.getQuestion();
    AreaQuestionShown shown;
    readAreaQuestion(question, shown);
    if (!shown.figure)
        return QStringLiteral("no area diagram");
    QString description;
    const QList<int> parts = areaDescribedParts(*shown.figure, description);
    if (parts.size() != (three ? 4 : 3))
        return QStringLiteral("diagram described as '%1'").arg(description);

    // The signature holds the parts as labelled, 0 where the drawing says x; the number x
    // stands for comes from the build.
    const auto& sig = q.signature();
    QList<int> numbers;
    int hidden = 0;
    for (int i = 0; i < parts.size(); ++i) {
        if (parts[i] != sig[1 + i])
            return QStringLiteral("signature %1 does not hold part %2").arg(sig[1 + i]).arg(parts[i]);
        if (parts[i] == 0) {
            ++hidden;
            if (built.hiddenSlot != i)
                return QStringLiteral("x drawn at part %1, built at %2").arg(i).arg(built.hiddenSlot);
        }
        numbers << (parts[i] == 0 ? built.numbers[size_t(i)] : sig[1 + i]);
    }
    if (hidden != (algebraic ? 1 : 0))
        return QStringLiteral("%1 parts written as x").arg(hidden);
    if (sig[0] != (algebraic ? 754 : 749) || (!three && sig[4] != 0) || sig[5] != 0 || sig[6] != 0)
        return QStringLiteral("signature kind or padding");
    int innerSum = 0;
    for (int i = 0; i < numbers.size(); ++i) {
        const int high = i == 0 ? 9 : three ? 5 : 7;
        if (numbers[i] < 2 || numbers[i] > high)
            return QStringLiteral("number %1 outside 2..%2").arg(numbers[i]).arg(high);
        for (int j = 0; j < i; ++j) {
            if (numbers[i] == numbers[j])
                return QStringLiteral("number %1 drawn twice").arg(numbers[i]);
        }
        if (i > 0)
            innerSum += numbers[i];
    }
    if (innerSum < numbers[0] + 5)
        return QStringLiteral("inner parts %1 narrower than outer %2 + 5").arg(innerSum).arg(numbers[0]);

    // The factored form is the drawing's outer part times the sum of its inner parts.
    const bool find = f.complexityIndex == 1;
    if (shown.expressions.size() != (find ? 1 : 2))
        return QStringLiteral("%1 expressions in the question").arg(shown.expressions.size());
    QStringList drawn;
    for (int p : parts)
        drawn << (p == 0 ? QStringLiteral("x") : QString::number(p));
    QString product = drawn[0] + QStringLiteral("*(") + drawn.mid(1).join(QLatin1Char('+')) + QLatin1Char(')');
    const QString& factored = shown.expressions[0];
    QString why = disagreement(factored, product);
    if (!why.isEmpty())
        return QStringLiteral("factored form: ") + why;

    const int count = q.choiceCount();
    const MMathList& answer = q.choice(q.answerIndex());
    const QString distinct = choicesDistinct(q, count);
    if (!distinct.isEmpty())
        return distinct;
    if (find) {
        if (!shown.words.contains(QStringLiteral("How can we \nexpress the same area as the sum of the\nareas of the smaller rectangles?")))
            return QStringLiteral("find wording: ") + shown.words;
        const MExpression* a = answer.singleExpression();
        if (!a)
            return QStringLiteral("answer is not an expression");
        const QString written = areaInputText(*a);
        why = disagreement(written, product);
        if (!why.isEmpty())
            return QStringLiteral("answer: ") + why;
        // Written as the sum of the smaller areas: one product per column, outer part first.
        QStringList expected;
        for (int i = 1; i < drawn.size(); ++i)
            expected << drawn[0] + QStringLiteral(" * ") + drawn[i];
        if (written.count(QLatin1Char('+')) != drawn.size() - 2 || written.count(QLatin1Char('*')) != drawn.size() - 1)
            return QStringLiteral("answer '%1' is not %2").arg(written, expected.join(QStringLiteral(" + ")));
        for (int i = 0; i < count; ++i) {
            if (i == q.answerIndex())
                continue;
            const MExpression* w = q.choice(i).singleExpression();
            if (!w)
                return QStringLiteral("wrong choice %1 is not an expression").arg(i);
            if (disagreement(areaInputText(*w), product).isEmpty())
                return QStringLiteral("wrong choice %1 '%2' equals the area").arg(i).arg(areaInputText(*w));
        }
    } else {
        if (!shown.words.contains(QStringLiteral("Can we also \nexpress the area as ?")))
            return QStringLiteral("yes/no wording: ") + shown.words;
        const bool same = disagreement(shown.expressions[1], product).isEmpty();
        const QString said = MMathList(answer).toInputText().ToQString();
        if (said != (same ? QLatin1String("Yes") : QLatin1String("No")))
            return QStringLiteral("answered '%1' for '%2'").arg(said, shown.expressions[1]);
        // Two choices, the two words.
        if (count != 2 || MMathList(q.choice(1 - q.answerIndex())).toInputText().ToQString()
                != (same ? QLatin1String("No") : QLatin1String("Yes")))
            return QStringLiteral("%1 choices, not Yes and No").arg(count);
    }
    return {};
}

template <class Generator> class AreaDiagrams : public TopicTest
{
};

struct AreaTopicNames
{
    static const char* title(const MDistributivePropertyAreaDiagramsGenerator*)
    {
        return "Distributive Property with Area Diagrams, Algebraic";
    }
    static const char* title(const MDistributivePropertyAreaDiagramsNumericGenerator*)
    {
        return "Distributive Property with Area Diagrams, Numeric";
    }
};

template <class G> bool isAlgebraic() { return std::is_same_v<G, MDistributivePropertyAreaDiagramsGenerator>; }

using AreaTopics
    = testing::Types<MDistributivePropertyAreaDiagramsGenerator, MDistributivePropertyAreaDiagramsNumericGenerator>;
TYPED_TEST_SUITE(AreaDiagrams, AreaTopics);

QRadioButton* areaRadio(QWidget* d, const char* name) { return widget<QRadioButton>(d, name); }

TYPED_TEST(AreaDiagrams, DialogShowsItsSettingsAndPresetsKeepTheSign)
{
    TypeParam set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    const char* title = AreaTopicNames::title(&set);
    EXPECT_EQ(d->windowTitle(), QString::fromUtf8(title));
    EXPECT_EQ(d->width(), 972);
    EXPECT_GE(d->height(), 472);
    set.optionsToDialog();
    showAndExpose(d);
    // A new dialog shows its defaults: two rectangles, the cross, the yes/no question.
    EXPECT_TRUE(areaRadio(d, "radioButtonTwoInside")->isChecked());
    EXPECT_TRUE(areaRadio(d, "radioButtonMultCross")->isChecked());
    EXPECT_TRUE(areaRadio(d, "radioButtonComplexityDetermineIf")->isChecked());
    EXPECT_EQ(areaRadio(d, "radioButtonMultCross")->text(), QStringLiteral("×"));

    clickIndicator(areaRadio(d, "radioButtonMultDot"));
    clickIndicator(areaRadio(d, "radioButtonThreeInside"));
    EXPECT_EQ(d->fields.symbolIndex, 1);
    EXPECT_EQ(d->fields.rectanglesIndex, 1);
    struct Preset
    {
        const char* button;
        AreaDiagramFields expected;
    };
    for (const Preset& p : { Preset { "hard", { 1, 1, 1 } }, Preset { "medium", { 0, 1, 1 } },
             Preset { "easy", { 0, 1, 0 } }, Preset { "hard", { 1, 1, 1 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(areaRadio(d, "radioButtonThreeInside")->isChecked());
    EXPECT_TRUE(areaRadio(d, "radioButtonMultDot")->isChecked()) << "no preset touches the sign";
    EXPECT_TRUE(areaRadio(d, "radioButtonComplexityFind")->isChecked());
    for (QRadioButton* b : d->template findChildren<QRadioButton*>())
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString() << ": the dialog enables everything";
    EXPECT_TRUE(waitForSamplesOf(d));
    // The last preset's pass may start only once its click has been handled.
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(),
        QStringLiteral("generators-area-diagrams-%1-dialog.png").arg(isAlgebraic<TypeParam>() ? "algebraic" : "numeric")));

    set.optionsFromDialog();
    EXPECT_EQ(set.fields.rectanglesIndex, 1);
    EXPECT_EQ(set.fields.symbolIndex, 1);
    EXPECT_EQ(set.fields.complexityIndex, 1);
}

TYPED_TEST(AreaDiagrams, StoredRecordGoldenRoundTripNewerAndClamped)
{
    TypeParam set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1 };
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).i32(0).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Schema 0 reads the same values; values no button stands for come back in range.
    TypeParam clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(0).i32(0).i32(7).i32(-3).i32(2)));
    EXPECT_EQ(clamped.fields.rectanglesIndex, 1);
    EXPECT_EQ(clamped.fields.symbolIndex, 0);
    EXPECT_EQ(clamped.fields.complexityIndex, 1);
    EXPECT_EQ(clamped.answerType(), 0);

    expectNewerAndCutRecordsRefused<TypeParam>(record, tail);
}

TYPED_TEST(AreaDiagrams, DirectionsAndTitle)
{
    TypeParam set;
    for (int c = 0; c < 2; ++c) {
        set.fields.complexityIndex = c;
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QStringLiteral("Solve each problem."));
        EXPECT_EQ(set.getDescription().ToQString(), QString::fromUtf8(AreaTopicNames::title(&set)));
    }
}

// Every answer, wrong choice and yes/no verdict is worked out again from the numbers the
// drawing shows, by the test's own evaluator.
TYPED_TEST(AreaDiagrams, SweepAnswersFollowTheDrawnParts)
{
    TypeParam set;
    const bool algebraic = isAlgebraic<TypeParam>();
    sweepQuestions<TypeParam, AreaDiagramFields>(set, everyAreaSetting(), algebraic ? 7541 : 7491,
        [&](const AreaDiagramFields& f, MExpQuestion& q) { return checkAreaQuestion(f, q, algebraic, set.parts); });
}

// The product sign of every product node of the tree; 0 when the tree has none, -1 when
// they differ.
int areaProductSign(const MExpression& e)
{
    int sign = e.kind == MExpression::Product ? e.productSignStyle : 0;
    for (int i = 0; i < e.childCount(); ++i) {
        const int below = areaProductSign(*e.childAt(i));
        if (below != 0 && sign != 0 && below != sign)
            return -1;
        if (below != 0)
            sign = below;
    }
    return sign;
}

// The chosen sign is written in every expansion; the factored form keeps the engine's.
TYPED_TEST(AreaDiagrams, SignFollowsTheSettingInEveryExpansion)
{
    TypeParam set;
    set.setAnswerType(1);
    zvSrand(31);
    for (int s = 0; s < 2; ++s) {
        set.fields = { 1, s, 1 };
        for (int k = 0; k < 4; ++k) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_NE(q, nullptr);
            MMathList question = q->getQuestion();
            const MExpression* factored = question.line(1)->itemAt(1)->expression();
            ASSERT_NE(factored, nullptr);
            EXPECT_EQ(areaProductSign(*factored), int(MExpression::ProductDot));
            int withProducts = 0;
            for (int i = 0; i < q->choiceCount(); ++i) {
                const MExpression* e = q->choice(i).singleExpression();
                ASSERT_NE(e, nullptr);
                const int sign = areaProductSign(*e);
                if (sign == 0)
                    continue; // a sum of the parts has no product
                ++withProducts;
                EXPECT_EQ(sign, s == 1 ? int(MExpression::ProductDot) : int(MExpression::ProductCross))
                    << areaInputText(*e).toStdString();
            }
            EXPECT_GE(withProducts, 1) << "the answer is a sum of products";
        }
    }
}

// Only the labelled parts make a question: a set holds each drawing once, 62 with two
// rectangles and 34 with three for the numbers alone, and asking for more ends cleanly with
// what there is. With numbers only, an expansion question with outer part 2 and first part 4
// has just three different wrong expansions and is always drawn again, so two drawings of
// three rectangles never appear. With x, the number x stands for only sizes the drawing: a
// set runs until every labelling is used, each once (x(7+6) never twice).
TYPED_TEST(AreaDiagrams, SetsHoldEachDrawingOnceAndStopWhenAllAreUsed)
{
    struct Case
    {
        AreaDiagramFields fields;
        int different;
        bool askForMore; // the capped search for one more, which takes a moment
    };
    const bool algebraic = isAlgebraic<TypeParam>();
    for (const Case& c : { Case { { 1, 0, 1 }, 34, true }, Case { { 0, 1, 0 }, 62, false } }) {
        TypeParam set;
        set.fields = c.fields;
        set.setAnswerType(1);
        zvSrand(5);
        QSet<QList<qint32>> seen;
        QSet<QString> texts;
        const int wanted = algebraic ? 1000 : c.askForMore ? c.different + 1 : c.different;
        bool ended = false;
        while (set.questionCount() < wanted) {
            MExpQuestion* q = set.generateQuestion();
            if (!q) {
                ended = true;
                break;
            }
            const auto& sig = q->signature();
            seen.insert(QList<qint32>(sig.begin(), sig.end()));
            MMathList question = q->getQuestion();
            AreaQuestionShown shown;
            readAreaQuestion(question, shown);
            if (set.acceptQuestion(q))
                texts.insert(shown.expressions.value(0));
            else
                delete q;
        }
        EXPECT_EQ(seen.size(), set.questionCount());
        if (algebraic) {
            EXPECT_TRUE(ended);
            // Each labelled drawing once: the factored forms the questions show differ.
            EXPECT_EQ(texts.size(), set.questionCount());
            EXPECT_GT(set.questionCount(), c.different);
        } else {
            EXPECT_EQ(set.questionCount(), c.different);
        }
    }
}

} // namespace

} // namespace area_diagrams_test
