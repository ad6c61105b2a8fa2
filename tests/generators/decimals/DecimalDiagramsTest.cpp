/*
 * Runs one set of typed tests against two worksheet generators, decimal addition and decimal
 * subtraction with diagrams, with a small topic struct supplying what differs between them. The
 * central check, checkDiagramQuestion, reads a question's numbers from its texts, redoes the
 * arithmetic on scaled integers, and then walks the nested figure shapes to count named blocks and
 * cross-out marks back to the same numbers. It returns an empty string when all agrees and a
 * message otherwise, so a sweep and an exhaustive loop can share it. Other tests cover the dialog,
 * stored records, directions, distinctness and page layout, and some save pictures for a person to
 * look at.
 */
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MGenerator.h"
#include "document/MPlacement.h"
#include "document/assignment/MDocument.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSimpleRoundedRect.h"
#include "generators/decimals/MDecimalAdditionDiagramsGenerator.h"
#include "generators/decimals/MDecimalSubtractionDiagramsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtGui/QPageSize>
#include <QtGui/QPdfWriter>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace decimal_diagrams_test {

using namespace zvtest;

namespace {

// Every value here is an integer count of ten-thousandths, the smallest place offered.
constexpr qint64 kUnit = 10000;

// The value of a decimal text, or -1 when it is no plain decimal of at most four places.
qint64 scaledValue(const QString& text)
{
    // "1.05" splits into "1" and "05" and gives 10500. An empty text, a missing whole part as in
    // ".5", and a fifth decimal place all give -1, so callers can refuse bad text with a plain
    // test for a positive value.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() > 2 || parts.at(0).isEmpty() || (parts.size() == 2 && parts.at(1).size() > 4))
        return -1;
    bool ok = true;
    const qint64 whole = parts.at(0).toLongLong(&ok);
    if (!ok || whole < 0)
        return -1;
    qint64 fraction = 0;
    if (parts.size() == 2) {
        if (parts.at(1).isEmpty())
            return -1;
        // Padding on the right gives each digit its place value: "5" becomes "5000" and "05"
        // becomes "0500". Without it 0.5 and 0.05 would read alike.
        fraction = parts.at(1).leftJustified(4, QLatin1Char('0')).toLongLong(&ok);
        if (!ok)
            return -1;
    }
    return whole * kUnit + fraction;
}

// The shortest text of a value: no trailing zeros, no point when it is whole.
QString valueText(qint64 value)
{
    // The inverse of scaledValue for values that are not negative: 10500 gives "1", then 500
    // padded on the left to "0500", then "05" once the zeros are cut, so "1.05".
    QString text = QString::number(value / kUnit);
    if (value % kUnit == 0)
        return text;
    QString fraction = QString::number(value % kUnit).rightJustified(4, QLatin1Char('0'));
    // The loop must end at a digit other than 0, because a whole value has already returned above.
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return text + QLatin1Char('.') + fraction;
}

// The digit of a value at a place: 0 the ones, 1 the tenths ... 4 the ten-thousandths.
int digitAt(qint64 value, int place)
{
    // For 10500 and place 2 the unit falls to 100, 10500 / 100 is 105, and the remainder by 10 is
    // 5. Place 0 gives the ones digit alone, without any tens.
    qint64 unit = kUnit;
    for (int i = 0; i < place; ++i)
        unit /= 10;
    return int(value / unit % 10);
}

// Regroupings of a column addition, from the ten-thousandths to the ones.
int additionRegroupings(qint64 a, qint64 b)
{
    // For 0.75 + 0.48 the hundredths make 13 and the tenths 7 + 4 + 1 = 12, while the ones make 1,
    // so the count is 2. The carry has to run from the smallest place upward, since a carry can
    // cause the next one.
    int carry = 0;
    int count = 0;
    for (int place = 4; place >= 0; --place) {
        const int s = digitAt(a, place) + digitAt(b, place) + carry;
        carry = s >= 10 ? 1 : 0;
        count += carry;
    }
    return count;
}

// Borrows of a column subtraction (a lending 0 borrows in turn) and whether a 0 lent.
int subtractionBorrows(qint64 a, qint64 b, bool& throughZero)
{
    // For 1.05 - 0.37 the hundredths borrow (5 - 7), the tenths must lend from a 0 and so borrow
    // too (0 - 3 - 1), and the ones give 1 - 0 - 1 = 0. That is 2 borrows with throughZero set.
    int borrow = 0;
    int count = 0;
    throughZero = false;
    for (int place = 4; place >= 0; --place) {
        // Tested before borrow is updated, because it asks about the borrow that arrives from the
        // place below.
        if (borrow && digitAt(a, place) == 0)
            throughZero = true;
        const int d = digitAt(a, place) - digitAt(b, place) - borrow;
        borrow = d < 0 ? 1 : 0;
        count += borrow;
    }
    return count;
}

// Gives an item's fancy text when it has one, otherwise its plain text. A null item or one without
// either gives an empty string, which scaledValue later turns into -1.
QString itemText(const MMathObject* item)
{
    if (!item)
        return {};
    if (item->fancyText())
        return item->fancyText()->text.ToQString();
    return item->text() ? item->text()->ToQString() : QString();
}

// Keeps one text per item, empty ones included, so the checks can rely on positions such as the
// sign at index 1.
QStringList itemTexts(const MMathList& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << itemText(list.itemAt(i));
    return texts;
}

// --- Counting the blocks of a figure back -------------------------------------------------

qint64 blockValue(const CString& name)
{
    // Names are compared letter by letter, so each spelling here has to equal the name the
    // figure's shape carries. The index is the place number digitAt uses.
    static const char* const names[5] = { "ones", "tenths", "hundredths", "thousdandths", "tenthousandths" };
    for (int place = 0; place < 5; ++place) {
        if (name == names[place])
            return kUnit / qint64(std::pow(10, place));
    }
    // Zero marks a shape that is no block; blocksOf relies on it to skip other rounded rectangles.
    return 0;
}

// Walks a shape's elements depth first. The visitor is also called for each nested group, before
// the group's own elements, so a visitor that cares only about drawn elements must filter out
// MShape itself.
template <class F> void forEachLeaf(const MShape& shape, const F& visit)
{
    for (int i = 0; i < shape.elements.GetCount(); ++i) {
        MGeometryElement* e = shape.elementAt(i);
        visit(e);
        if (auto* sub = dynamic_cast<MShape*>(e))
            forEachLeaf(*sub, visit);
    }
}

// One counted block: its value in ten-thousandths and its bounding box, kept so that cross-outs
// can be matched to it by position.
struct Block
{
    qint64 value;
    MIntRect box;
};

// A block counts by its type and name, not by its size. Boxes are taken from the same zero point
// as the cross-outs in crossedValue, which is what makes the two comparable.
QList<Block> blocksOf(const MShape& shape)
{
    QList<Block> blocks;
    forEachLeaf(shape, [&](MGeometryElement* e) {
        if (auto* r = dynamic_cast<MSimpleRoundedRect*>(e)) {
            if (const qint64 v = blockValue(r->name))
                blocks << Block { v, r->boundingRect(MIntPoint()) };
        }
    });
    return blocks;
}

qint64 totalOf(const QList<Block>& blocks)
{
    qint64 total = 0;
    for (const Block& b : blocks)
        total += b.value;
    return total;
}

// Takes line segments named "CrossOut" at any depth. The pointers still belong to the shape, so
// the list must not outlive the question that holds it.
QList<MSimpleLineSegment*> crossOutsOf(const MShape& shape)
{
    QList<MSimpleLineSegment*> marks;
    forEachLeaf(shape, [&](MGeometryElement* e) {
        if (auto* s = dynamic_cast<MSimpleLineSegment*>(e); s && s->name == "CrossOut")
            marks << s;
    });
    return marks;
}

// The value of the blocks a cross-out's middle lies on.
qint64 crossedValue(const QList<Block>& blocks, const QList<MSimpleLineSegment*>& marks)
{
    qint64 total = 0;
    for (const Block& b : blocks) {
        // The edges are sorted first, so the test holds whichever way the box's axes run.
        const int left = std::min(b.box.left, b.box.right), right = std::max(b.box.left, b.box.right);
        const int low = std::min(b.box.top, b.box.bottom), high = std::max(b.box.top, b.box.bottom);
        for (MSimpleLineSegment* s : marks) {
            const MIntRect m = s->boundingRect(MIntPoint());
            const int x = (m.left + m.right) / 2, y = (m.top + m.bottom) / 2;
            if (x >= left && x <= right && y >= low && y <= high) {
                total += b.value;
                // A crossed block carries two marks, and leaving the loop at the first hit keeps
                // its value from being added twice.
                break;
            }
        }
    }
    return total;
}

// The block totals of the figure's direct parts (its stages or panels), largest first.
QList<qint64> partTotals(const MShape& diagram)
{
    QList<qint64> totals;
    for (int i = 0; i < diagram.elements.GetCount(); ++i) {
        if (auto* sub = dynamic_cast<MShape*>(diagram.elementAt(i))) {
            // Parts without blocks total 0 and are left out, so they do not disturb the list of
            // stage totals.
            if (const qint64 t = totalOf(blocksOf(*sub)))
                totals << t;
        }
    }
    // Sorting makes the comparison independent of the order in which the figure stores its parts.
    std::sort(totals.begin(), totals.end(), std::greater<>());
    return totals;
}

// Counts a packed color of 255 as red and leaves groups out, since only their contents are looked
// at. A shape without elements passes, so callers that need a drawing must test for one
// separately.
bool allRed(const MShape& answer)
{
    bool red = true;
    forEachLeaf(answer, [&](MGeometryElement* e) {
        if (!dynamic_cast<MShape*>(e) && e->style.packedColor() != 255)
            red = false;
    });
    return red;
}

// Only lines, rounded rectangles and polygons count as drawing. Elements of other types may
// therefore stand in a figure that is meant to be left for the student.
bool holdsDrawing(const MShape& shape)
{
    bool found = false;
    forEachLeaf(shape, [&](MGeometryElement* e) {
        found = found || dynamic_cast<MSimpleLineSegment*>(e) || dynamic_cast<MSimpleRoundedRect*>(e)
            || dynamic_cast<MSimplePolygon*>(e);
    });
    return found;
}

// --- The two topics ------------------------------------------------------------------------

struct AdditionTopic
{
    using Generator = MDecimalAdditionDiagramsGenerator;
    using Fields = DecimalAdditionDiagramsFields;
    static const MOptionTable<Fields>& table() { return kDecimalAdditionDiagramsTable; }
    static constexpr const char* kName = "addition";
    static constexpr const char* kSign = " + ";
    // The largest regrouping setting, used as the upper end of the loops and as the value 99 is
    // clamped to. For addition the setting is simply the number of regroupings.
    static constexpr qint32 kLastRegroup = 2;
    static constexpr const char* kTwo = "radioButtonRegroupTwice";
    static constexpr const char* kTitle = "Decimal Addition with Diagrams";
    static constexpr const char* kRegroupTitle = "Regrouping";
    static constexpr const char* kNoun = "sum";
    static qint64 result(qint64 a, qint64 b) { return a + b; }
};

// Offers the same member names as AdditionTopic, because the typed tests read both through
// TypeParam. A member that a shared test reads must exist in both.
struct SubtractionTopic
{
    using Generator = MDecimalSubtractionDiagramsGenerator;
    using Fields = DecimalSubtractionDiagramsFields;
    static const MOptionTable<Fields>& table() { return kDecimalSubtractionDiagramsTable; }
    static constexpr const char* kName = "subtraction";
    static constexpr const char* kSign = " - ";
    // Subtraction has more settings than borrow counts: 2, 3 and 4 all mean two borrows. Settings
    // 3 and 4 draw three panels instead of two, and 4 is the one where a 0 has to lend.
    static constexpr qint32 kLastRegroup = 4;
    static constexpr const char* kTwo = "radioButtonRegroupTwiceC";
    static constexpr const char* kTitle = "Decimal Subtraction with Diagrams";
    static constexpr const char* kRegroupTitle = "Decomposing";
    static constexpr const char* kNoun = "difference";
    static qint64 result(qint64 a, qint64 b) { return a - b; }
};

// Overloads chosen by pointer type alone, so a null pointer is enough and nothing is dereferenced.
// This gives both the fixture and the free template checkDiagramQuestion a compile-time answer.
constexpr bool isAddition(const AdditionTopic*) { return true; }
constexpr bool isAddition(const SubtractionTopic*) { return false; }

// The fixture shared by the typed tests. Their bodies reach kAddition through TestFixture, because
// the base class depends on the type parameter.
template <class Topic> class DecimalDiagrams : public TopicTest
{
protected:
    static constexpr bool kAddition = isAddition(static_cast<const Topic*>(nullptr));
};

using Topics = testing::Types<AdditionTopic, SubtractionTopic>;
TYPED_TEST_SUITE(DecimalDiagrams, Topics);

// findChild gives null for an unknown name and the callers use the result at once, so the names
// passed in must be the dialog's object names.
QRadioButton* radioIn(QWidget* d, const char* name) { return d->findChild<QRadioButton*>(QLatin1String(name)); }

// The index is the stored highestPlace and also the place number of digitAt: 0 is the ones.
const char* const kHighest[4] = { "radioButtonHighestOnes", "radioButtonHighestTenths", "radioButtonHighestHundredths",
    "radioButtonHighestThousandths" };
// Starts at the tenths, so an index here is one less than the place number: lowestPlace 1 means
// the hundredths, place 2. That is why checkDiagramQuestion adds 1.
const char* const kLowest[4] = { "radioButtonLowestTenths", "radioButtonLowestHundredths",
    "radioButtonLowestThousandths", "radioButtonLowestTenThousandths" };

// Follows the options from the set into the dialog, through clicks and presets, and back. The
// clicks are checked on the dialog's fields, and the set's fields are checked after
// optionsFromDialog.
TYPED_TEST(DecimalDiagrams, DialogExchangesEnablesAndPresets)
{
    using Fields = typename TypeParam::Fields;
    typename TypeParam::Generator set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QLatin1String(TypeParam::kTitle));
    EXPECT_EQ(d->width(), 992);
    EXPECT_GE(d->height(), 547);
    set.setMultipleChoice(true);
    // The order of the values is regrouping, highest place, lowest place, question form. These
    // four are one regrouping, tenths, thousandths and form 3, which the checked buttons below
    // must show.
    set.fields = Fields { 1, 1, 2, 3 };
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(radioIn(d, "radioButtonRegroupOnce")->isChecked());
    EXPECT_TRUE(radioIn(d, "radioButtonHighestTenths")->isChecked());
    EXPECT_TRUE(radioIn(d, "radioButtonLowestThousandths")->isChecked());
    EXPECT_TRUE(radioIn(d, "radioButtonUseTheDiagram2")->isChecked());
    EXPECT_EQ(radioIn(d, "radioButtonHighestThousandths")->text(), QStringLiteral("Thousandths"));
    EXPECT_EQ(d->template findChild<QWidget*>(QStringLiteral("groupBox_4"))->property("title").toString(),
        QLatin1String(TypeParam::kRegroupTitle));

    // The least lowest place by regroupings (none, one, two) and highest place, as the
    // dialog offers it; two regroupings move a highest Thousandths to Hundredths.
    const int least[3][4] = { { 0, 0, 1, 2 }, { 0, 1, 2, 3 }, { 1, 2, 3, 3 } };
    const char* const regroup[3] = { "radioButtonNoRegroup", "radioButtonRegroupOnce", TypeParam::kTwo };
    for (int r = 0; r < 3; ++r) {
        for (int h = 0; h < 4; ++h) {
            // Each round first returns to no regrouping, because two regroupings disable the
            // highest Thousandths button this round may need. The lowest place is then set to the
            // least allowed without regrouping, so the last click must itself push it up: with
            // highest Ones, one regrouping moves it from Tenths to Hundredths.
            clickIndicator(radioIn(d, "radioButtonNoRegroup"));
            clickIndicator(radioIn(d, kHighest[h]));
            clickIndicator(radioIn(d, kLowest[least[0][h]]));
            clickIndicator(radioIn(d, regroup[r]));
            const int shownHighest = r == 2 && h == 3 ? 2 : h;
            EXPECT_EQ(d->fields.highestPlace, shownHighest) << r << h;
            EXPECT_TRUE(radioIn(d, kHighest[shownHighest])->isChecked()) << r << h;
            EXPECT_EQ(radioIn(d, kHighest[3])->isEnabled(), r < 2) << r << h;
            EXPECT_EQ(d->fields.lowestPlace, least[r][h]) << r << h;
            EXPECT_TRUE(radioIn(d, kLowest[least[r][h]])->isChecked()) << r << h;
            // Places coarser than the least are disabled, not merely unselected; finer ones stay
            // open.
            for (int l = 0; l < 4; ++l)
                EXPECT_EQ(radioIn(d, kLowest[l])->isEnabled(), l >= least[r][h]) << r << h << l;
        }
    }
    // Only subtraction has this further setting. It follows the same rule for the highest
    // Thousandths as the plain two-regrouping button.
    if (!TestFixture::kAddition) {
        clickIndicator(radioIn(d, "radioButtonRegroupTwiceLtoR"));
        EXPECT_EQ(d->fields.regrouping(), 4);
        EXPECT_FALSE(radioIn(d, kHighest[3])->isEnabled());
    }

    // Presets change only the topic's fields.
    for (const auto& [button, expected] : { std::pair { "hard", Fields { 1, 0, 1, 2 } },
             std::pair { "medium", Fields { 1, 0, 1, 1 } }, std::pair { "easy", Fields { 0, 0, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, button), Qt::LeftButton);
        // Compares raw bytes, so Fields has to stay plain values without padding. Multiple choice
        // was switched on at the start and must outlast each preset.
        EXPECT_EQ(std::memcmp(&d->fields, &expected, sizeof expected), 0) << button;
        EXPECT_TRUE(radioIn(d, "multipleChoice")->isChecked()) << button;
    }
    // Easy was the last preset, so the dialog now stands at 0, 0, 1, 0. The lowestPlace of 1
    // checked at the end comes from it; only the form is changed afterwards, by a click.
    EXPECT_TRUE(radioIn(d, "radioButtonComplexityUseTheDiagram")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    // Pending events may start the samples afresh, so the wait is repeated before the dialog is
    // grabbed as a picture.
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-decimal-%1-diagrams-dialog.png").arg(TypeParam::kName)));
    clickIndicator(radioIn(d, "radioButtonComplexityDrawADiagram"));
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.complexity, 2);
    EXPECT_EQ(set.fields.lowestPlace, 1);
    EXPECT_EQ(set.answerType(), 1);
}

// Pins the stored bytes of a set, then feeds other endings of the same record to fresh generators
// to see how old, out-of-range and contradictory settings load.
TYPED_TEST(DecimalDiagrams, StoredRecordGoldenRoundTripNewerAndClamped)
{
    using Fields = typename TypeParam::Fields;
    typename TypeParam::Generator set;
    set.setMultipleChoice(true);
    set.fields = Fields { 1, 1, 2, 3 };
    // The expected end of the record: the schema number, one value that comes before the fields,
    // then regrouping, highest place, lowest place and form as set above.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(1).i32(1).i32(2).i32(3);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Case
    {
        QByteArray stored;
        Fields expected;
    };
    // In the third case, two regroupings from the thousandths move the highest place to 2, and the
    // lowest place must then be at least 3. The fourth and fifth raise a lowest place of 0 to 2,
    // the same minimums as in the dialog test's table.
    const Case cases[] = {
        // Schema 0 reads alike.
        { Bytes().i32(0).i32(0).i32(0).i32(2).i32(3).i32(1), Fields { 0, 2, 3, 1 } },
        // Out of range: back into each field's range.
        { Bytes().i32(1).i32(0).i32(99).i32(-4).i32(9).i32(7), Fields { TypeParam::kLastRegroup, 0, 3, 3 } },
        // Two regroupings from the thousandths, and a lowest place above the highest: the
        // dialog's rules settle them.
        { Bytes().i32(1).i32(0).i32(2).i32(3).i32(0).i32(0), Fields { 2, 2, 3, 0 } },
        { Bytes().i32(1).i32(0).i32(1).i32(2).i32(0).i32(2), Fields { 1, 2, 2, 2 } },
        { Bytes().i32(1).i32(0).i32(0).i32(3).i32(0).i32(0), Fields { 0, 3, 2, 0 } },
    };
    for (const Case& c : cases) {
        // A new generator for each case, so no field can keep its value from the case before.
        typename TypeParam::Generator loaded;
        loadSet(loaded, withTail(record, tail.size(), c.stored));
        EXPECT_EQ(std::memcmp(&loaded.fields, &c.expected, sizeof c.expected), 0) << toHex(c.stored);
    }

    expectNewerAndCutRecordsRefused<typename TypeParam::Generator>(record, tail);
}

// The index into the expected texts is the question form: 0 gives the whole diagram, 1 has it
// completed, 2 has it drawn, 3 asks for the expression. The description must stay the same for all
// four.
TYPED_TEST(DecimalDiagrams, DirectionsFollowTheQuestionForm)
{
    typename TypeParam::Generator set;
    const QString noun = QLatin1String(TypeParam::kNoun);
    const QString operation = TestFixture::kAddition ? QStringLiteral("addition") : QStringLiteral("subtraction");
    const QString expected[4] = {
        QStringLiteral("For each problem, find the %1.  A diagram representation is provided.").arg(noun),
        QStringLiteral("For each problem, complete the diagram to find the %1.").arg(noun),
        QStringLiteral("For each problem, draw a diagram to find the %1.").arg(noun),
        QStringLiteral("For each diagram, write the %1 expression and find the %2.").arg(operation, noun),
    };
    for (int f = 0; f < 4; ++f) {
        set.fields.complexity = f;
        // The directions are built from the current form, so this call has to follow the change of
        // complexity.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), expected[f]);
        EXPECT_EQ(set.getDescription().ToQString(), QLatin1String(TypeParam::kTitle));
    }
}

// Checks one question against arithmetic done here on the question's own numbers: the
// operands' places and regroupings, the result, the diagram's blocks counted back, which
// parts the student completes, and the wrong choices by value.
template <class Topic> QString checkDiagramQuestion(const typename Topic::Fields& f, MExpQuestion& q)
{
    const bool addition = isAddition(static_cast<const Topic*>(nullptr));
    const QStringList asked = itemTexts(q.getQuestion());
    const QStringList answer = itemTexts(q.choice(q.answerIndex()));
    QString topText, bottomText, resultText;
    // Form 3 shows only a diagram, so the numbers come from an answer of five items: operand,
    // sign, operand, equals sign, result. In the other forms the question holds three items and
    // the answer one.
    if (f.complexity == 3) {
        if (!asked.isEmpty())
            return QStringLiteral("the question text should be empty");
        if (answer.size() != 5 || answer.at(1) != QLatin1String(Topic::kSign) || answer.at(3) != QStringLiteral(" = "))
            return QStringLiteral("answer %1").arg(answer.join(QLatin1Char('|')));
        topText = answer.at(0), bottomText = answer.at(2), resultText = answer.at(4);
    } else {
        if (asked.size() != 3 || asked.at(1) != QLatin1String(Topic::kSign) || answer.size() != 1)
            return QStringLiteral("question %1").arg(asked.join(QLatin1Char('|')));
        topText = asked.at(0), bottomText = asked.at(2), resultText = answer.at(0);
    }
    const qint64 a = scaledValue(topText), b = scaledValue(bottomText);
    // Also catches text that is no plain decimal, since scaledValue gives -1 for it.
    if (a <= 0 || b <= 0)
        return QStringLiteral("operands %1, %2").arg(topText, bottomText);
    const qint64 r = Topic::result(a, b);
    // A whole result is refused: 0.4 + 0.6 gives 10000, which leaves no remainder.
    if (r <= 0 || r % kUnit == 0)
        return QStringLiteral("%1 is no decimal").arg(r);
    // Compares text rather than value, so a result written "0.50" fails where "0.5" passes.
    if (resultText != valueText(r))
        return QStringLiteral("result %1, expected %2").arg(resultText, valueText(r));

    // Places: the lowest place's digit is never 0; nothing above the highest place.
    const int highest = f.highestPlace, lowest = f.lowestPlace + 1;
    // Only the minuend must reach the lowest place in a subtraction; the subtrahend may end
    // sooner.
    if (digitAt(a, lowest) == 0 || (addition && digitAt(b, lowest) == 0))
        return QStringLiteral("the lowest place is empty");
    for (int place = 0; place < highest; ++place) {
        if (digitAt(a, place) != 0 || digitAt(b, place) != 0)
            return QStringLiteral("a digit above the highest place");
    }
    // With the hundredths as lowest place the divisor is 10000 / 100 = 100, so 7500 passes and
    // 7510 does not.
    if (a % (kUnit / qint64(std::pow(10, lowest))) != 0 || b % (kUnit / qint64(std::pow(10, lowest))) != 0)
        return QStringLiteral("a digit below the lowest place");
    if (addition) {
        for (int place = highest; place <= lowest; ++place) {
            if (digitAt(a, place) == 0 || digitAt(b, place) == 0)
                return QStringLiteral("an operand digit is 0");
        }
        if (highest == 0 && (digitAt(a, 0) != 1 || digitAt(b, 0) != 1))
            return QStringLiteral("the ones digits are not 1");
        if (additionRegroupings(a, b) != f.regrouping())
            return QStringLiteral("%1 regroupings").arg(additionRegroupings(a, b));
    } else {
        if (highest == 0 && (digitAt(a, 0) < 1 || digitAt(a, 0) > 2))
            return QStringLiteral("the minuend's ones digit is not 1 or 2");
        bool throughZero = false;
        const int borrows = subtractionBorrows(a, b, throughZero);
        // Settings 2, 3 and 4 all call for two borrows. A borrow through a zero must occur with
        // setting 4 and must not occur with any other.
        const int wanted = std::min(f.regrouping(), 2);
        if (borrows != wanted || throughZero != (f.regrouping() == 4))
            return QStringLiteral("%1 borrows, through a zero %2").arg(borrows).arg(throughZero);
    }

    // The diagram, counted back to the numbers.
    MShape* work = q.workShape();
    MShape* shown = q.answerShape();
    if (!work || !shown)
        return QStringLiteral("no figures");
    const QList<Block> workBlocks = blocksOf(*work), shownBlocks = blocksOf(*shown);
    // An addition stacks both operands and then the combined blocks, once before regrouping and
    // once after each regrouping. A subtraction draws one panel without borrowing, two for
    // settings 1 and 2, and three for 3 and 4.
    const int stages = addition ? f.regrouping() + 3 : (f.regrouping() == 0 ? 1 : f.regrouping() <= 2 ? 2 : 3);
    // Regrouping changes the blocks but not their value. For 0.47 + 0.38 with one regrouping there
    // are 4 stages, so 8500 + 2 * 8500 = 25500. In a subtraction each panel holds the whole
    // minuend, so three panels of 1.25 count 37500.
    const qint64 whole = addition ? a + b + (stages - 2) * r : stages * a;
    // Work and answer figure are added together, so this holds whichever side draws a stage. The
    // switch below checks how they are divided.
    if (totalOf(workBlocks) + totalOf(shownBlocks) != whole)
        return QStringLiteral("the blocks count %1, expected %2").arg(totalOf(workBlocks) + totalOf(shownBlocks)).arg(whole);
    const QList<MSimpleLineSegment*> marks = crossOutsOf(*work) + crossOutsOf(*shown);
    if (!addition) {
        QList<Block> all = workBlocks + shownBlocks;
        if (crossedValue(all, marks) != b)
            return QStringLiteral("crossed out %1, not the subtrahend").arg(crossedValue(all, marks));
        int crossedBlocks = 0;
        for (int place = 0; place <= 4; ++place)
            crossedBlocks += digitAt(b, place);
        // The value alone would not tell one crossed tenth from ten crossed hundredths, so the
        // marks are counted too. Taking away 0.37 crosses 3 + 7 = 10 blocks with two lines each,
        // 20 marks.
        if (marks.size() != 2 * crossedBlocks)
            return QStringLiteral("%1 cross-out marks for %2 blocks").arg(marks.size()).arg(crossedBlocks);
    }
    switch (f.complexity) {
    case 0:
    case 3: {
        // In these two forms the student gets the finished diagram, so the answer figure must hold
        // nothing at all.
        if (!shownBlocks.isEmpty() || shown->elements.GetCount() != 0)
            return QStringLiteral("an answer figure for a whole diagram");
        // Each stage (or panel) holds its number: the operands and the combined stages, or
        // the minuend before and after unbundling.
        QList<qint64> expected;
        if (addition) {
            expected << a << b;
            for (int s = 2; s < stages; ++s)
                expected << r;
        } else {
            for (int s = 0; s < stages; ++s)
                expected << a;
        }
        std::sort(expected.begin(), expected.end(), std::greater<>());
        // Stricter than the overall total above: blocks that belong to one stage but sit in
        // another would leave the sum unchanged and be caught only here.
        if (partTotals(*work) != expected)
            return QStringLiteral("stage totals differ");
        break;
    }
    case 1:
        if (!allRed(*shown))
            return QStringLiteral("the answer figure is not red");
        if (addition) {
            if (totalOf(shownBlocks) != (stages - 2) * r || totalOf(workBlocks) != a + b)
                return QStringLiteral("the combined stages are not all in the answer");
        } else {
            // The panels stay on the worksheet and only the crossing out is left to the student,
            // so the answer figure holds every mark and no block.
            if (!crossOutsOf(*work).isEmpty() || crossOutsOf(*shown).size() != marks.size()
                || !shownBlocks.isEmpty() || holdsDrawing(*shown) != !marks.isEmpty())
                return QStringLiteral("the cross-outs are not all in the answer");
            bool onlyMarks = true;
            forEachLeaf(*shown, [&](MGeometryElement* e) {
                // Groups may wrap the marks, but any other element in the answer would be printed
                // over the worksheet's diagram and fails.
                onlyMarks = onlyMarks && (dynamic_cast<MShape*>(e) || e->name == "CrossOut");
            });
            if (!onlyMarks)
                return QStringLiteral("more than cross-outs in the answer");
        }
        break;
    case 2:
        // With no rounded rectangle left in the work figure, the total checked earlier already
        // proves that the answer figure holds all the blocks.
        if (holdsDrawing(*work) || !allRed(*shown))
            return QStringLiteral("the drawing is not all in the red answer");
        break;
    }

    // Wrong choices: each a different value from the answer and from every other choice.
    QSet<QString> values;
    // The right answer goes through this loop too, so a wrong choice equal to it is caught as a
    // repeat. The limits on how far a choice may stray skip it.
    for (int i = 0; i < q.choiceCount(); ++i) {
        const QStringList choice = itemTexts(q.choice(i));
        QString key;
        if (f.complexity == 3) {
            if (choice.size() != 5)
                return QStringLiteral("choice %1 has %2 items").arg(i).arg(choice.size());
            const qint64 x = scaledValue(choice.at(0)), y = scaledValue(choice.at(2)), z = scaledValue(choice.at(4));
            // Every choice, right or wrong, has to be a true statement. The wrong ones are wrong
            // because they do not match the diagram.
            if (x <= 0 || y <= 0 || z != Topic::result(x, y) || choice.at(4) != valueText(z))
                return QStringLiteral("choice %1 is no true statement: %2").arg(i).arg(choice.join(QString()));
            // Addends are put in order, so 0.3 + 0.4 and 0.4 + 0.3 share a key and count as a
            // repeat. A subtraction keeps its order.
            qint64 first = x, second = y;
            if (addition && first > second)
                std::swap(first, second);
            key = QStringLiteral("%1|%2").arg(first).arg(second);
            // Nearby: one digit after the point of each addend moved by at most 1. A
            // subtraction keeps moving digits while the subtrahend comes out larger.
            if (addition && i != q.answerIndex()) {
                for (const auto& [was, now] : { std::pair { a, x }, std::pair { b, y } }) {
                    int changed = 0;
                    for (int place = 0; place <= 4; ++place) {
                        const int diff = std::abs(digitAt(was, place) - digitAt(now, place));
                        if (diff > 1 || (diff && place == 0))
                            return QStringLiteral("choice %1 is not nearby").arg(i);
                        // A diff above 1 has already returned, so this sum is the number of digits
                        // changed. 0.47 may become 0.48 or 0.37, but not 0.49 or 0.38.
                        changed += diff;
                    }
                    if (changed > 1)
                        return QStringLiteral("choice %1 changes two digits").arg(i);
                }
            }
        } else {
            if (choice.size() != 1 || scaledValue(choice.at(0)) <= 0)
                return QStringLiteral("choice %1: %2").arg(i).arg(choice.join(QString()));
            const qint64 v = scaledValue(choice.at(0));
            key = QString::number(v);
            if (i != q.answerIndex()) {
                int changed = 0;
                for (int place = 0; place <= 4; ++place) {
                    const int diff = std::abs(digitAt(r, place) - digitAt(v, place));
                    // A wrong result differs from the right one in one digit after the point, by
                    // at most 3, and the new digit is never 0. For 0.85 the choice 0.82 passes,
                    // while 0.81 and 0.80 fail.
                    if (diff && (place == 0 || diff > 3 || digitAt(v, place) == 0))
                        return QStringLiteral("choice %1 moves a digit badly").arg(i);
                    changed += diff ? 1 : 0;
                }
                if (changed != 1)
                    return QStringLiteral("choice %1 changes %2 digits").arg(i).arg(changed);
            }
        }
        if (values.contains(key))
            return QStringLiteral("choice %1 repeats a value").arg(i);
        values.insert(key);
    }
    return {};
}

// Draws a sample of settings from the topic's option table and hands checkDiagramQuestion to the
// sweep as the judge of the questions it builds.
TYPED_TEST(DecimalDiagrams, SweepAnswersRegroupingsAndBlocksCheckOut)
{
    typename TypeParam::Generator set;
    const auto combos = sampleSettings(TypeParam::table(), 16, TestFixture::kAddition ? 1301 : 1302);
    sweepQuestions<typename TypeParam::Generator, typename TypeParam::Fields>(
        set, combos, 717, checkDiagramQuestion<TypeParam>);
}

// Every setting the dialog allows: each complexity with the most digits and regroupings,
// multiple choice, so that the wrong choices are checked where they are scarcest too.
TYPED_TEST(DecimalDiagrams, EveryPlaceAndRegroupingSettingBuilds)
{
    using Fields = typename TypeParam::Fields;
    typename TypeParam::Generator set;
    set.setAnswerType(1);
    // A fixed seed, so that a failing combination comes up again on the next run.
    zvSrand(99);
    for (qint32 r = 0; r <= TypeParam::kLastRegroup; ++r) {
        for (qint32 h = 0; h < 4; ++h) {
            for (qint32 l = 0; l < 4; ++l) {
                // The form is derived from the other three settings instead of getting a loop of
                // its own, so each combination is built in one form only: 1, 2, 2 gives 5 % 4 = 1.
                Fields f { r, h, l, (r + h + l) % 4 };
                Fields clamped = f;
                TypeParam::table().clamp(clamped);
                // A setting that clamping would change is one the dialog cannot hold, such as two
                // regroupings from the thousandths, so it is passed over.
                if (std::memcmp(&f, &clamped, sizeof f) != 0)
                    continue;
                set.fields = f;
                std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                ASSERT_NE(q, nullptr) << r << h << l;
                const QString failure = checkDiagramQuestion<TypeParam>(f, *q);
                EXPECT_TRUE(failure.isEmpty()) << r << h << l << ": " << failure.toStdString();
            }
        }
    }
}

TYPED_TEST(DecimalDiagrams, SetsHoldDistinctQuestionsAndImpossibleSettingsEndCleanly)
{
    using Fields = typename TypeParam::Fields;
    typename TypeParam::Generator set;
    // One-digit operands from the thousandths: few enough to see them all.
    set.fields = Fields { 0, 3, 2, 0 };
    zvSrand(7);
    QHash<QString, QList<qint32>> seen;
    collectSignaturesByText(set, 200, seen);
    // The operands are single digits of thousandths, from 0.001 to 0.009. Sums that need no
    // regrouping, and differences above 0, allow 36 pairs in each topic, so 200 tries should turn
    // up well over 10.
    EXPECT_GT(seen.size(), 10);
    // A mismatch would mean a text with two signatures or two texts sharing one; either would
    // spoil the test for repeated questions.
    EXPECT_EQ(distinctSignatureCount(seen), seen.size());

    // Settings no dialog makes (two regroupings with the tenths alone) find no operands: the
    // build gives up instead of drawing for ever.
    set.fields = Fields { 2, 0, 0, 0 };
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    // Ones and tenths can give only one regrouping here: ones digits of 1 and 1 never carry, and
    // the ones of a minuend cannot borrow while the difference stays above 0. The build has to
    // return null, and within the time limit below.
    EXPECT_EQ(q, nullptr);
    EXPECT_LT(clock.elapsed(), 20000);
}

// The question as a page prints it, beside its answer as the key prints it.
QImage questionAndAnswer(MExpQuestion& q)
{
    // Works in two passes, first measuring both parts to size the image, then painting them. Both
    // passes use the same mapping, or the measured sizes would not fit what is painted.
    MIntSize asked;
    MIntSize answered;
    {
        MDrawContext measuring;
        measuring.setTwipsMapping(0, 1.0);
        q.printQuestion(asked, measuring, MIntPoint(0, 0), true, true, false);
        q.printAnswer(answered, measuring, MIntPoint(0, 0), true);
    }
    constexpr int kMargin = 20;
    // Sizes are in twips, and 15 of them make a pixel at 96 dots per inch. Parts 4500 and 3000
    // wide give 500 pixels plus three margins of 20, so 560; the answer then starts at 40 + 300 =
    // 340.
    QImage sheet((asked.cx + answered.cx) / 15 + 3 * kMargin, std::max(asked.cy, answered.cy) / 15 + 2 * kMargin,
        QImage::Format_ARGB32_Premultiplied);
    sheet.fill(Qt::white);
    MDrawContext dc(&sheet);
    dc.setTwipsMapping(0, 1.0);
    MIntPoint left(kMargin, kMargin);
    MIntPoint right(2 * kMargin + asked.cx / 15, kMargin);
    // The print calls take logical points, so the pixel positions are converted, which works only
    // once the mapping is set.
    dc.deviceToLogical(left);
    dc.deviceToLogical(right);
    MIntSize drawn;
    q.printQuestion(drawn, dc, left, false, true, false);
    q.printAnswer(drawn, dc, right, false);
    // Painting has to be finished before the image is handed back.
    dc.end();
    return sheet;
}

// Each question form, one regrouping (two for subtraction, in two steps), multiple choice
// for the last two: left as the worksheet shows it, right as the key shows it.
TYPED_TEST(DecimalDiagrams, EachFormDrawnForAPersonToLookAt)
{
    using Fields = typename TypeParam::Fields;
    typename TypeParam::Generator set;
    zvSrand(5);
    QList<QImage> pictures;
    for (qint32 f = 0; f < 4; ++f) {
        // Regrouping 3 for subtraction gives two borrows in three panels, none through a zero. The
        // places run from the ones to the thousandths.
        set.fields = Fields { TestFixture::kAddition ? 1 : 3, 0, 2, f };
        set.setAnswerType(f >= 2 ? 1 : 0);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr);
        pictures << questionAndAnswer(*q);
    }
    // The four pictures are stacked, so the page is as wide as the widest and as tall as all
    // together.
    int width = 0;
    int height = 0;
    for (const QImage& p : pictures) {
        width = std::max(width, p.width());
        height += p.height();
    }
    QImage page(width, height, QImage::Format_ARGB32_Premultiplied);
    page.fill(Qt::white);
    QPainter painter(&page);
    int y = 0;
    for (const QImage& p : pictures) {
        painter.drawImage(0, y, p);
        y += p.height();
    }
    painter.end();
    EXPECT_TRUE(saveSheet(page, QStringLiteral("generators-decimal-%1-diagrams-forms.png").arg(TypeParam::kName)));
}


// A set of fifteen at the dialog's first settings with each regrouping, on Letter paper as
// a teacher prints it: however many stages the diagrams stack, two or more questions share
// every page after the first, so the set takes no more than half as many pages as questions,
// and the questions of a page never overlap; new margins lay them out again. The pages are left
// as pictures.
TYPED_TEST(DecimalDiagrams, TallDiagramsShareTheirPages)
{
    using Fields = typename TypeParam::Fields;
    constexpr int kAsked = 15;
    // This is the program's shared document, not one made for the test, so each round starts by
    // resetting it and the test resets it again at the end.
    MDocument& doc = theGlobalObject.document();
    zvSrand(120);
    for (qint32 regroup = 0; regroup <= TypeParam::kLastRegroup; ++regroup) {
        doc.reset();
        doc.setAnswersRevealed(false);
        Fields fields = TypeParam::table().defaults();
        fields.regrouping() = regroup;
        auto* set = new typename TypeParam::Generator;
        set->fields = fields;
        set->setAnswerType(0);
        // Refused questions are replaced by new tries, and the guard of 300 tries ends the loop if
        // the setting yields too few; the assertion after it then fails.
        for (int guard = 0; set->questionCount() < kAsked && guard < 20 * kAsked; ++guard) {
            MExpQuestion* q = set->generateQuestion();
            // An accepted question belongs to the set, so only a refused one is deleted here.
            if (q && !set->acceptQuestion(q))
                delete q;
        }
        ASSERT_EQ(set->questionCount(), kAsked);
        doc.questionSets.AddTail(set);
        doc.renumber();
        const int pages = doc.pageCount(3, true);
        const QString where = QStringLiteral("%1, regrouping %2").arg(TypeParam::kName).arg(regroup);
        // For 15 questions this allows 16 / 2 + 1 = 9 pages: 8 at two to a page and one more.
        EXPECT_LE(pages, (kAsked + 1) / 2 + 1) << where.toStdString();
        QHash<int, QList<MPlacement>> byPage;
        for (int i = 0; i < kAsked; ++i)
            byPage[set->questionAt(i)->placement().page] << set->questionAt(i)->placement();
        for (auto it = byPage.cbegin(); it != byPage.cend(); ++it) {
            // Pages count from 1. The first and the last page are exempt, as either may hold a
            // single question.
            if (it.key() > 1 && it.key() < pages)
                EXPECT_GE(it.value().size(), 2) << where.toStdString() << ", page " << it.key();
            for (qsizetype a = 0; a < it.value().size(); ++a) {
                for (qsizetype b = a + 1; b < it.value().size(); ++b) {
                    const MPlacement& p = it.value()[a];
                    const MPlacement& q = it.value()[b];
                    // The y axis points up, so a question reaches from position.y down to
                    // position.y - size.cy. Two questions are apart when one ends above the other
                    // or beside it; touching edges are allowed.
                    const bool apart = p.position.y - p.size.cy >= q.position.y || q.position.y - q.size.cy >= p.position.y
                        || p.position.x + p.size.cx <= q.position.x || q.position.x + q.size.cx <= p.position.x;
                    EXPECT_TRUE(apart) << where.toStdString() << ", page " << it.key();
                }
            }
        }
        const QDir pictures(QCoreApplication::applicationDirPath());
        const QString stem
            = QStringLiteral("generators-decimal-%1-diagrams-pages-%2").arg(TypeParam::kName).arg(regroup);
        const QString path = pictures.filePath(stem + QStringLiteral(".pdf"));
        {
            // The inner block closes the writer before pdftoppm opens the file, since the PDF is
            // complete only then.
            QPdfWriter writer(path);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            // Without margins of its own the writer leaves the page's origin at the paper's
            // corner, and the document's margins alone decide the layout.
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(300);
            MDrawContext dc(&writer);
            dc.setTwipsMapping(0, 1.0);
            doc.printPages(dc, 1, pages, false, true);
            dc.end();
        }
        runPoppler(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("40"), QStringLiteral("-png"), path, pictures.filePath(stem) });
    }

    // Wider margins leave a lower half page, and the diagrams laid out before fit it too.
    MIntRect margins = doc.desiredMargins();
    // The document still holds the set of the last regrouping, because the reset comes at the
    // start of each round. The larger margins shrink the printable height that the questions were
    // laid out for.
    margins.top += 360;
    margins.bottom += 360;
    ASSERT_TRUE(doc.setDesiredMargins(margins));
    doc.layoutPages(false, false);
    const MGenerator* set = doc.questionSetAt(0);
    // Half the printable height is the limit because two questions have to fit on one page; a
    // diagram that kept its earlier size could exceed it.
    for (int i = 0; i < set->questionCount(); ++i)
        EXPECT_LE(set->questionAt(i)->placement().size.cy, doc.printableSize().cy / 2) << "question " << i + 1;
    // Leaves the shared document empty, so tests that run later do not find this set in it.
    doc.reset();
}

} // namespace

} // namespace decimal_diagrams_test
