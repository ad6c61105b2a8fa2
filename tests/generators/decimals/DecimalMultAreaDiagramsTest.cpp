/*
 * Checks questions on multiplying two decimals with an area diagram by working them out again from
 * the text the pupil sees. The sweep test hands generated questions to checkAreaQuestion, which
 * reads the two factors from the question, rebuilds the cells with expectedAreaCells and compares
 * the answer, the figures and the wrong choices with them. Its arithmetic runs on integers,
 * factors in hundredths and products in ten-thousandths, so no comparison depends on rounding. The
 * other tests cover the options dialog and its presets, the stored record, the directions text,
 * and a set that runs out of distinct factor pairs.
 */
#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "generators/decimals/MDecimalMultAreaDiagramsGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/decimals/DecimalProductChecks.h"
#include "tests/support/TestSupport.h"
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace decimal_mult_area_diagrams_test {

using namespace zvtest;
using namespace decimaltest;

namespace {

class DecimalMultAreaDiagrams : public TopicTest
{
};

QString areaChoiceText(MExpQuestion& q, int i)
{
    const MExpression* e = q.choice(i).singleExpression();
    // The placeholder is no number, so a choice of the wrong kind ends up quoted in the caller's
    // failure message instead of being dereferenced.
    if (!e)
        return QStringLiteral("<not an expression>");
    CString text;
    e->toInputText(text);
    return text.ToQString();
}

// A factor's ones, tenths and hundredths, scaled to hundredths: "5.7" is 570.
qint64 hundredthsOf(const ScaledNumber& n) { return n.digits * powerOfTen(2 - n.places); }

// The four cells of the place-value model from the test's own digits, in ten-thousandths:
// ones by ones, ones by tenths ... or, for factors below one, tenths by tenths and so on.
QMap<QString, qint64> expectedAreaCells(const ScaledNumber& a, const ScaledNumber& b)
{
    // For 5.7 and 3.2, x is 570 and y is 320. The split gives 500 + 70 and 300 + 20, and the cells
    // 150000, 21000, 10000 and 1400 sum to 182400, which is 18.24.
    const qint64 x = hundredthsOf(a);
    const qint64 y = hundredthsOf(b);
    const bool ones = x >= 100 && y >= 100;
    const qint64 unit = ones ? 100 : 10; // the larger place of the split, in hundredths
    // Integer division drops everything below the unit, so x1 keeps the larger place and x2 is the
    // rest. For 0.57 the unit is 10, giving 50 and 7.
    const qint64 x1 = x / unit * unit, x2 = x - x1;
    const qint64 y1 = y / unit * unit, y2 = y - y1;
    QMap<QString, qint64> cells;
    const auto put = [&cells](const char* name, qint64 value) {
        // A whole digit such as 4 leaves nothing in its smaller place, so its two cells are zero
        // and stay out of the map. The caller then treats a label drawn for such a cell as an
        // error.
        if (value != 0)
            cells.insert(QLatin1String(name), value);
    };
    put("Area Label Top Left", x1 * y1);
    put("Area Label Top Right", x2 * y1);
    put("Area Label Bottom Left", x1 * y2);
    put("Area Label Bottom Right", x2 * y2);
    return cells;
}

// Returns the first disagreement found as text, or an empty string when the question passes. The
// order matters: later steps use the factors, type and product that earlier steps have
// established.
QString checkAreaQuestion(const DecimalMultAreaDiagramsFields& f, MExpQuestion& q)
{
    MMathList question = q.getQuestion();
    if (question.count() != 1 || !question.itemAt(0)->text())
        return QStringLiteral("the question is not one text");
    const QString asked = question.itemAt(0)->text()->ToQString();
    QStringList factors;
    if (f.symbol == 1) {
        if (!asked.startsWith(QLatin1Char('(')) || !asked.endsWith(QLatin1Char(')')))
            return QStringLiteral("'%1' is not in parentheses").arg(asked);
        // Only the outermost parentheses are cut off. "(5.7) · (3.2)" becomes "5.7) · (3.2", so
        // the separator has to include the two inner ones.
        factors = asked.mid(1, asked.size() - 2).split(QStringLiteral(") \u00B7 ("));
    } else {
        factors = asked.split(QStringLiteral(" \u00D7 "));
    }
    ScaledNumber a, b, answer;
    if (factors.size() != 2 || !readScaled(factors[0], a) || !readScaled(factors[1], b))
        return QStringLiteral("'%1' is not two factors").arg(asked);

    // Factor shapes: a.t, a whole digit, 0.at or a tenth, the first 1.4 to 1.8 times the second.
    const qint64 x = hundredthsOf(a);
    const qint64 y = hundredthsOf(b);
    // Both limits are multiplied by ten to stay in integers. For 5.7 and 3.2, 5700 is at most 5760
    // and at least 4480, so the pair passes.
    if (x * 10 > 18 * y || 14 * y > x * 10)
        return QStringLiteral("%1 is not 1.4 to 1.8 times %2").arg(factors[0], factors[1]);
    const bool belowOne = x < 100;
    // Both factors must lie on the same side of one. From one up, a hundredths digit is refused;
    // below one, a factor without a tenths digit is refused, such as 0.07.
    if (belowOne != (y < 100) || (!belowOne && (x % 10 || y % 10)) || (belowOne && (x < 10 || y < 10)))
        return QStringLiteral("factors %1 and %2 of no type").arg(factors[0], factors[1]);
    // With a vertical calculation the first factor must have two nonzero digits, so 5.7 × 4 passes
    // and a single digit in front does not.
    if ((f.complexity == 2 || f.complexity == 3) && (belowOne ? x % 10 == 0 : x % 100 == 0))
        return QStringLiteral("beside columns the single digit %1 stands first").arg(factors[0]);
    // The type is an index from 0 to 3 in the order of the factorType fields. Factors below one
    // add 2, and two nonzero digits in both factors add 1: 5.7 × 4 is 0, 5.7 × 3.2 is 1, 0.57 ×
    // 0.4 is 2 and 0.57 × 0.32 is 3.
    const int type = (belowOne ? 2 : 0) + ((belowOne ? x % 10 && y % 10 : x % 100 && y % 100) ? 1 : 0);
    const qint32 flags[] = { f.factorType1, f.factorType2, f.factorType3, f.factorType4 };
    if (!flags[type])
        return QStringLiteral("factor type %1 is off").arg(type);

    const QString answerText = areaChoiceText(q, q.answerIndex());
    // Digits multiply and places add: 5.7 × 3.2 is 57 × 32 = 1824 with two places, or 18.24.
    if (!readScaled(answerText, answer) || !sameValue(answer, { a.digits * b.digits, a.places + b.places }))
        return QStringLiteral("answer %1 for %2").arg(answerText, asked);

    // The model's partial products, wherever the complexity put them, sum to the product.
    MShape* work = q.workShape();
    MShape* shown = q.answerShape();
    if (!work || !shown)
        return QStringLiteral("no work or answer figure");
    const QMap<QString, qint64> cells = expectedAreaCells(a, b);
    qint64 sum = 0;
    int found = 0;
    for (const MLabel* l : shown->labelList()) {
        // The colour rule covers every label of the answer figure, so it is tested before labels
        // outside the area cells are skipped.
        if (l->style.packedColor() != 255)
            return QStringLiteral("answer label %1 is not red").arg(l->name.ToQString());
        if (!l->name.ToQString().startsWith(QLatin1String("Area Label")))
            continue;
        ScaledNumber v;
        // More than four places could not be scaled to whole ten-thousandths below.
        if (!readScaled(labelText(*l), v) || v.places > 4)
            return QStringLiteral("cell %1 reads '%2'").arg(l->name.ToQString(), labelText(*l));
        const qint64 value = v.digits * powerOfTen(4 - v.places);
        // The default of -1 stands for a cell that is not expected, so a label reading 0 fails too
        // instead of matching a missing entry.
        if (cells.value(l->name.ToQString(), -1) != value)
            return QStringLiteral("%1 reads %2").arg(l->name.ToQString(), labelText(*l));
        sum += value;
        ++found;
    }
    // Each label has already matched its own cell, so the count and the sum catch what that leaves
    // open: a cell with no label, or one labelled twice. Hundredths times hundredths puts x * y in
    // the same unit as the sum.
    if (found != cells.size() || sum != x * y)
        return QStringLiteral("%1 cells summing to %2").arg(found).arg(sum);
    for (const MLabel* l : work->labelList()) {
        if (l->name.ToQString().contains(QLatin1String("Area Label")))
            return QStringLiteral("the work shows %1").arg(l->name.ToQString());
    }
    // A product set outside its cell leaves with its leader.
    for (const MSimpleLineSegment* s : work->simpleSegmentList()) {
        if (s->name.ToQString().contains(QLatin1String("Area Label")))
            return QStringLiteral("the work shows %1").arg(s->name.ToQString());
    }
    // Complexity 0 needs something drawn in the work figure for the pupil to complete; the other
    // complexities need it empty.
    if (f.complexity == 0 ? work->elementCount() == 0 : work->elementCount() != 0)
        return QStringLiteral("work figure of %1 elements").arg(work->elementCount());

    const MFixedCharacterGrid* grid = findGrid(shown);
    // The columns must be there for complexities 2 and 3 and absent for 0 and 1; a mismatch either
    // way fails.
    if ((f.complexity >= 2) != (grid != nullptr))
        return QStringLiteral("vertical calculation present: %1").arg(grid != nullptr);
    if (grid) {
        const QString why = checkMultiplicationLayout(
            readLayout(*grid, { grid }), factors[0], factors[1], f.complexity == 3, false);
        if (!why.isEmpty())
            return QStringLiteral("layout: ") + why;
        // Beside the model, 500 twips to its right.
        int gl = 0, gr = 0, gb = 0, gt = 0, ml = 0, mr = 0, mb = 0, mt = 0;
        // The loop keeps the last element that is not the grid, so this relies on the answer
        // figure holding just the model and the grid at its top level. An element that is no
        // MShape leaves null, which fails below.
        const MShape* model = nullptr;
        for (int i = 0; i < shown->elements.GetCount(); ++i) {
            if (shown->elementAt(i) != grid)
                model = dynamic_cast<const MShape*>(shown->elementAt(i));
        }
        // The gap is measured from the model's right edge to the grid's left edge, and the tops
        // must line up, both within 2 units.
        if (!model || !grid->getBounds(MIntPoint(), gl, gr, gb, gt, 0) || !model->getBounds(MIntPoint(), ml, mr, mb, mt, 0)
            || std::abs(gl - mr - 500) > 2 || std::abs(gt - mt) > 2)
            return QStringLiteral("the columns stand at %1 beside the model's %2").arg(gl).arg(mr);
    }

    // Wrong choices lie strictly between half and twice the product, offset in the places
    // the factors' type gives, and differ from one another by value.
    const qint64 product = x * y; // ten-thousandths
    // Starting the list with the product makes a wrong choice equal to the answer count as a
    // repeat, even when it is written differently.
    QList<qint64> values { product };
    // In ten-thousandths the steps are 0.1, 0.01, 0.001 and 0.0001 for types 0 to 3. The reach is
    // 3.333 for types 0 and 1, and 0.3333 for types 2 and 3.
    const qint64 step = type == 0 ? 1000 : type == 1 ? 100 : type == 2 ? 10 : 1;
    const qint64 reach = type <= 1 ? 33330 : 3333;
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        ScaledNumber w;
        const QString text = areaChoiceText(q, i);
        if (!readScaled(text, w) || w.places > 4)
            return QStringLiteral("wrong choice '%1'").arg(text);
        const qint64 value = w.digits * powerOfTen(4 - w.places);
        if (values.contains(value))
            return QStringLiteral("wrong choice %1 repeats a value").arg(text);
        // Doubling the value avoids halving an odd product. For 182400, a choice must lie above
        // 91200 and below 364800.
        if (2 * value <= product || value >= 2 * product)
            return QStringLiteral("wrong choice %1 outside half to twice %2").arg(text, answerText);
        const qint64 offset = value - product;
        // The remainder test works for offsets of either sign. With type 1, 18.34 beside 18.24 is
        // an offset of 1000, a multiple of 100 and within reach.
        if (offset % step != 0 || std::abs(offset) > reach)
            return QStringLiteral("wrong choice %1 is not %2 moved by type %3 offsets").arg(text, answerText).arg(type);
        values << value;
    }
    return {};
}

TEST_F(DecimalMultAreaDiagrams, DialogKeepsOneFactorTypeAndPresetsKeepTheSymbol)
{
    MDecimalMultAreaDiagramsGenerator set;
    auto* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Decimal Multiplication with Area Diagrams"));
    EXPECT_GE(d->width(), 972);
    set.optionsToDialog();
    showAndExpose(d);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity1")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolX")->isChecked());
    // Turning every factor type off turns the first on again.
    for (const char* name : { "checkBoxFactorType1", "checkBoxFactorType2", "checkBoxFactorType3", "checkBoxFactorType4" })
        clickIndicator(widget<QCheckBox>(d, name));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxFactorType1")->isChecked());
    const DecimalMultAreaDiagramsFields firstOnly { 1, 0, 0, 0, 0, 0 };
    // The comparison is by bytes, so it covers the whole struct at once but would also compare
    // padding if the struct ever gained any.
    EXPECT_EQ(std::memcmp(&d->fields, &firstOnly, sizeof firstOnly), 0);

    // Both settings are moved off their starting values first, so the presets below have to leave
    // the dot alone and replace the complexity.
    clickIndicator(widget<QRadioButton>(d, "radioButtonSymbolDot"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexity4"));
    struct Preset
    {
        const char* button;
        DecimalMultAreaDiagramsFields expected;
    };
    // Hard comes first, to start from complexity 3, and again last, so that the checks after the
    // loop find complexity 2.
    for (const Preset& p : { Preset { "hard", { 1, 1, 1, 1, 1, 2 } }, Preset { "easy", { 1, 1, 1, 1, 1, 0 } },
             Preset { "medium", { 1, 1, 1, 1, 1, 1 } }, Preset { "hard", { 1, 1, 1, 1, 1, 2 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(std::memcmp(&d->fields, &p.expected, sizeof p.expected), 0) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexity3")->isChecked()) << "Hard draws full partial products";
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonSymbolDot")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    // Events still queued after the first wait are delivered here, and the second wait covers any
    // samples they start before the dialog is grabbed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-decimal-mult-area-dialog.png")));

    set.optionsFromDialog();
    // Complexity counts from 0 while the buttons count from 1, so the third button is stored as 2.
    EXPECT_EQ(set.fields.complexity, 2);
    EXPECT_EQ(set.fields.symbol, 1);
}

TEST_F(DecimalMultAreaDiagrams, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MDecimalMultAreaDiagramsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 0, 1, 1, 3 };
    // The factor types are stored as one byte each, then symbol and complexity as 32-bit integers.
    // Symbol 1 and complexity 3 differ, so swapping the two would show.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).u8(0).u8(1).i32(1).i32(3);
    const QByteArray record = storedRoundTrip(set, tail);
    // The remaining checks build their input from this record, so an empty one has to stop the
    // test.
    ASSERT_FALSE(record.isEmpty());

    // No factor type at all falls back to the first; values no button stands for come back in
    // range.
    MDecimalMultAreaDiagramsGenerator clamped;
    // The new tail has no factor type, symbol 5 and complexity -1. Loading has to give the first
    // type, symbol 1 and complexity 0, each number moved to the nearer end of its range.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).i32(5).i32(-1)));
    const DecimalMultAreaDiagramsFields expected { 1, 0, 0, 0, 1, 0 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);

    expectNewerAndCutRecordsRefused<MDecimalMultAreaDiagramsGenerator>(record, tail);
}

TEST_F(DecimalMultAreaDiagrams, DirectionsByComplexity)
{
    MDecimalMultAreaDiagramsGenerator set;
    const char* expected[] = { "Find the product by completing the area diagram.", "Find the product using an area diagram.",
        "Find the product two ways.  Use an area diagram and then use a vertical calculation.",
        "Find the product two ways.  Use an area diagram and then use a vertical calculation." };
    for (int c = 0; c < 4; ++c) {
        set.fields.complexity = c;
        // The directions are set again after each change of complexity, before they are read back.
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(expected[c])) << c;
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Decimal Multiplication with Area Diagrams"));
    }
}

// Every answer, partial product and vertical layout is worked out again from the factors the
// question shows, on integers, and the wrong choices are checked against the same product.
TEST_F(DecimalMultAreaDiagrams, SweepModelsLayoutsAndChoicesAgreeWithTheFactors)
{
    MDecimalMultAreaDiagramsGenerator set;
    sweepQuestions<MDecimalMultAreaDiagramsGenerator, DecimalMultAreaDiagramsFields>(set,
        sampleSettings(kDecimalMultAreaDiagramsTable, 20, 722), 7221,
        [](const DecimalMultAreaDiagramsFields& f, MExpQuestion& q) { return checkAreaQuestion(f, q); });
}

// A set holds each pair of factors once: beside columns, a.t times a whole digit has 31
// pairs (the first 1.4 to 1.8 times the second), fewer where a cell's label would not fit its
// column; asking for more ends cleanly with what there is, every pair one of the 31.
TEST_F(DecimalMultAreaDiagrams, ASetOfEveryPairEndsCleanly)
{
    // Tenths at least a tenth of the ones; 3.3, 6.6 and 7.7 fall short in double precision
    // and are drawn again.
    const auto drawnAgain = [](int ones, int tenths) { return ones == tenths && (ones == 3 || ones == 6 || ones == 7); };
    QSet<QString> possible;
    for (int a = 1; a <= 9; ++a) {
        for (int t = a; t <= 9; ++t) {
            for (int b = 1; b <= 9; ++b) {
                for (int u = b; u <= 9; ++u) {
                    if (drawnAgain(a, t) || drawnAgain(b, u))
                        continue;
                    int x = 10 * a + t, y = 10 * b + u; // tenths
                    // The larger factor goes first and the smaller is then cut to its ones. From
                    // 3.4 and 2.2, x is 34 and y becomes 20; 340 is at most 360 and at least 280,
                    // so "3.4 × 2" is possible. The limits are tested after the cut, and the set
                    // merges draws that end in the same pair.
                    if (y > x)
                        std::swap(x, y);
                    y = y / 10 * 10;
                    if (10 * x <= 18 * y && 14 * y <= 10 * x)
                        possible.insert(QStringLiteral("%1.%2 \u00D7 %3").arg(x / 10).arg(x % 10).arg(y / 10));
                }
            }
        }
    }
    ASSERT_EQ(possible.size(), 31);
    MDecimalMultAreaDiagramsGenerator set;
    set.fields = { 1, 0, 0, 0, 0, 2 };
    set.setAnswerType(0);
    // A fixed seed makes the sequence of draws repeatable.
    zvSrand(9);
    QSet<QString> asked;
    // The target of 40 is above the 31 possible pairs, so a set without repeats can leave this
    // loop only when generateQuestion returns null.
    while (set.questionCount() < 40) {
        MExpQuestion* q = set.generateQuestion();
        if (!q)
            break;
        MMathList question = q->getQuestion();
        const QString text = question.itemAt(0)->text()->ToQString();
        EXPECT_TRUE(possible.contains(text)) << text.toStdString();
        asked.insert(text);
        // An accepted question belongs to the set; a refused one stays with this loop and must be
        // deleted here.
        if (!set.acceptQuestion(q))
            delete q;
    }
    EXPECT_GE(set.questionCount(), 20);
    EXPECT_LE(set.questionCount(), 31);
    // Texts are collected before acceptance, so equality rules out both a pair accepted twice and
    // a new pair that was refused.
    EXPECT_EQ(asked.size(), set.questionCount());
}

} // namespace

} // namespace decimal_mult_area_diagrams_test
