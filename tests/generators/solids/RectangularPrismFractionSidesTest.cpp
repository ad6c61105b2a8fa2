#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "generators/solids/MRectangularPrismFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace rectangular_prism_fraction_sides_test {

using namespace zvtest;

namespace {

using Prism = MRectangularPrismFractionSidesGenerator;
using Fields = RectangularPrismFractionSidesFields;

class RectangularPrismFractionSides : public TopicTest
{
};

std::array<int, 7> prismFieldArray(const Fields& f)
{
    return { f.numRange, f.provide, f.fractions, f.lengthWidthHeight, f.volumeType, f.showWork, f.complexity };
}

MRectangularPrismFractionSidesOptions* prismDialogOf(Prism& set)
{
    return static_cast<MRectangularPrismFractionSidesOptions*>(set.optionsDialog());
}

// Made by its class name, as the topic list and a file make it: the record says "CObject" and
// schema 1, the set's own record is it, and its dialog is the topic's, on the standard dialog,
// with the four slots the form layer knows and released with the set.
TEST_F(RectangularPrismFractionSides, RegisteredRecordMakesTheSetWithItsDialog)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MRectangularPrismFractionSidesGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetClassName(), CString("MRectangularPrismFractionSidesGenerator"));
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);

    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<Prism*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), 786);
    EXPECT_EQ(prismFieldArray(set->fields), (std::array<int, 7> { 1, 0, 0, 2, 1, 0, 0 }));

    QPointer<QDialog> dialog = dynamic_cast<QDialog*>(set->optionsDialog());
    ASSERT_FALSE(dialog.isNull());
    EXPECT_STREQ(dialog->metaObject()->className(), "MRectangularPrismFractionSidesOptions");
    EXPECT_TRUE(dialog->inherits("MStandardQueryOptions"));
    const QMetaObject* meta = dialog->metaObject();
    QStringList ownSlots;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
        if (meta->method(i).methodType() == QMetaMethod::Slot)
            ownSlots << QString::fromLatin1(meta->method(i).methodSignature());
    }
    EXPECT_EQ(
        ownSlots, (QStringList { "optionsChanged()", "setEasyOptions()", "setMediumOptions()", "setHardOptions()" }));

    made.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(RectangularPrismFractionSides, DialogRangeLabelEnablingPresetsAndExchange)
{
    Prism set;
    MRectangularPrismFractionSidesOptions* d = prismDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Rectangular Prisms with Fraction Side Lengths"));
    EXPECT_EQ(prismFieldArray(d->fields), (std::array<int, 7> { 1, 0, 0, 2, 1, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLengthWidthHeightTwoFractions")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonVolumeFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindVolume")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonLengthWidthHeightOneFraction")->text(),
        QStringLiteral("One fraction and two integers"));
    EXPECT_EQ(
        widget<QRadioButton>(d, "radioButtonFindMissingSide")->text(), QStringLiteral("Find the missing measure"));
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4"));

    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 6);
    for (int i = 0; i <= 6; ++i) {
        slider->setValue(i);
        d->optionsChanged();
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QString::number(i + 3)) << i;
    }

    // Three whole edges make a whole volume: choosing them selects Integer and greys Fraction
    // out; another count of fraction edges offers Fraction again without choosing it.
    auto* integer = widget<QRadioButton>(d, "radioButtonVolumeInteger");
    auto* fraction = widget<QRadioButton>(d, "radioButtonVolumeFraction");
    clickIndicator(widget<QRadioButton>(d, "radioButtonLengthWidthHeightAllIntegers"));
    EXPECT_TRUE(integer->isChecked());
    EXPECT_FALSE(fraction->isEnabled());
    EXPECT_EQ(d->fields.volumeType, 0);
    clickIndicator(widget<QRadioButton>(d, "radioButtonLengthWidthHeightOneFraction"));
    EXPECT_TRUE(fraction->isEnabled());
    EXPECT_TRUE(integer->isChecked());
    EXPECT_EQ(d->fields.lengthWidthHeight, 1);

    // The presets leave Fractions, Show work, the answer format and the quantity as they were.
    clickIndicator(widget<QRadioButton>(d, "radioButtonFractionsImproper"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowWork"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    auto* quantity = widget<QLineEdit>(d, "quantity");
    quantity->setText(QStringLiteral("17"));
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected;
    };
    for (const Preset& p : { Preset { "medium", { 1, 0, 1, 2, 0, 1, 1 } }, Preset { "hard", { 1, 0, 1, 3, 1, 1, 1 } },
             Preset { "easy", { 1, 0, 1, 2, 1, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(prismFieldArray(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFractionsImproper")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked()) << p.button;
        EXPECT_EQ(fraction->isChecked(), p.expected[4] == 1) << p.button;
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4")) << p.button;
        EXPECT_EQ(quantity->text(), QStringLiteral("17")) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back; settings with
    // three whole edges and a volume that is not whole open with Integer checked, and are
    // taken back with a whole volume.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(prismFieldArray(set.fields), (std::array<int, 7> { 1, 0, 1, 3, 1, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields = { 6, 1, 0, 0, 1, 0, 0 };
    set.optionsToDialog();
    d->updateData(false);
    d->optionsChanged();
    EXPECT_EQ(slider->value(), 6);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWording")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonLengthWidthHeightAllIntegers")->isChecked());
    EXPECT_TRUE(integer->isChecked());
    EXPECT_FALSE(fraction->isEnabled());
    set.optionsFromDialog();
    EXPECT_EQ(prismFieldArray(set.fields), (std::array<int, 7> { 6, 1, 0, 0, 0, 0, 0 }));
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(RectangularPrismFractionSides, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    Prism set;
    set.setMultipleChoice(true);
    set.fields = { 4, 1, 1, 3, 0, 1, 1 };
    // Show work is one byte; every other field a 32-bit int.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(4).i32(1).i32(1).i32(3).i32(0).u8(1).i32(1);
    // The dialog already open shows what was read.
    Prism back;
    prismDialogOf(back);
    const QByteArray record = storedRoundTrip(set, tail, back);
    ASSERT_FALSE(record.isEmpty());
    EXPECT_EQ(prismFieldArray(back.fields), prismFieldArray(set.fields));
    EXPECT_EQ(prismFieldArray(prismDialogOf(back)->fields), prismFieldArray(set.fields));

    // Values no control can hold come back in range; three whole edges take a whole volume
    // (no prism has any other), and questions come.
    Prism clamped;
    loadSet(clamped,
        withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(3).i32(-2).i32(-1).i32(1).u8(5).i32(7)));
    EXPECT_EQ(prismFieldArray(clamped.fields), (std::array<int, 7> { 6, 1, 0, 0, 0, 1, 1 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<Prism>(record, tail);
}

// Set directly (not through the dialog or a file), three whole edges and a volume that is not
// whole are read as the rules read them: a whole volume, not an endless draw.
TEST_F(RectangularPrismFractionSides, ImpossibleSettingsSetDirectlyStillMakeQuestions)
{
    zvSrand(3);
    Prism set;
    set.fields = { 2, 1, 1, 0, 1, 0, 0 };
    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
    ASSERT_TRUE(q);
    // The sentence may wrap anywhere: its lines are read as one.
    const QString sentence = q->getQuestion().accessibleText(1).ToQString().simplified();
    EXPECT_TRUE(sentence.contains(QLatin1String("What is the volume?"))) << sentence.toStdString();
}

// The prisms' wrong values lie 1 to 5 steps of the answer's denominator either way, and above
// 1/2, and are not whole where the answer is not; every such value comes.
TEST_F(RectangularPrismFractionSides, WrongValuesAreOneToFiveStepsAwayAndAboveOneHalf)
{
    struct Row
    {
        ExactRational answer;
        QSet<QString> values;
    };
    for (const Row& r : { Row { ExactRational(6), { "1", "2", "3", "4", "5", "7", "8", "9", "10", "11" } },
             Row { ExactRational(7, 2), { "3/2", "5/2", "9/2", "11/2" } },
             Row { ExactRational(1), { "2", "3", "4", "5", "6" } } }) {
        zvSrand(23);
        QSet<QString> seen;
        for (int i = 0; i < 500; ++i) {
            qint64 n = 0;
            qint64 d = 1;
            ASSERT_TRUE(
                fractionSideParts(wrongFractionMeasure(fractionSideValue(r.answer.num, r.answer.den), 5), n, d));
            seen.insert(ExactRational(n, d).text());
        }
        EXPECT_EQ(seen, r.values) << r.answer.text().toStdString();
    }
}

TEST_F(RectangularPrismFractionSides, DirectionsFollowTheSettings)
{
    Prism set;
    struct Row
    {
        int provide, complexity;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 0, "Find the volume of each right rectangular prism." },
             Row { 0, 1, "Find the missing measure for each right rectangular prism." },
             Row { 1, 0, "Solve each problem." }, Row { 1, 1, "Solve each problem." } }) {
        set.fields.provide = r.provide;
        set.fields.complexity = r.complexity;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Right Rectangular Prisms with Fraction Side Lengths");
        EXPECT_STREQ(set.directions().data(), r.directions);
    }
}

TEST_F(RectangularPrismFractionSides, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(786);
    Prism set;
    QList<Fields> forms { set.fields, set.fields, set.fields, set.fields };
    forms[1] = { 2, 0, 1, 3, 1, 1, 1 };
    forms[2] = { 3, 1, 0, 1, 0, 1, 0 };
    forms[3] = { 6, 0, 0, 2, 0, 0, 1 };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("rectangular-prism-fraction-sides-answered.png"), 2);
}

// --- reading a question back: the numbers it shows, worked again with exact fractions

// The three edges (0 length, 1 width, 2 height) and the volume (3), as the question shows them.
struct PrismReading
{
    std::array<std::optional<ExactRational>, 4> values;
    std::array<bool, 4> asked {};
    QString unit;
    QList<std::pair<ExactRational, WrittenForm>> shown;
};

// "<number> <unit>" (or "? <unit>", asked), the unit cubed for a volume.
QString prismMeasure(const QString& text, int measure, PrismReading& r)
{
    static const QRegularExpression pattern(QStringLiteral("^(.+) ([a-z]+)(³?)$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch() || m.captured(3).isEmpty() == (measure == 3))
        return QStringLiteral("measure '%1'").arg(text);
    if (!r.unit.isEmpty() && r.unit != m.captured(2))
        return QStringLiteral("units %1 and %2").arg(r.unit, m.captured(2));
    r.unit = m.captured(2);
    if (r.values[measure] || r.asked[measure])
        return QStringLiteral("measure %1 shown twice").arg(measure);
    if (isUnknownMeasure(m.captured(1))) {
        r.asked[measure] = true;
        return {};
    }
    WrittenForm form;
    r.values[measure] = readExactMixedNumber(m.captured(1), form);
    if (!r.values[measure])
        return QStringLiteral("number '%1'").arg(m.captured(1));
    r.shown.append({ *r.values[measure], form });
    return {};
}

// The drawing: the length's label on side 1 and the width's on side 4 of the base or the top,
// the height's on a lateral edge (each label is named after what it stands on), and the
// volume's caption when an edge is asked.
QString prismReadFigure(MExpQuestion& q, PrismReading& r)
{
    MMathList shown = q.getQuestion();
    QList<MShape*> figures;
    for (MShape* f : questionFigures(q, shown)) {
        if (f != q.answerShape() && f != q.workShape())
            figures << f;
    }
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    static const QRegularExpression placed(
        QStringLiteral("^Rectangular Prism (?:.* Side ([14])|Edge [1-4]) Group Label$"));
    for (const MLabel* l : figures.first()->labelList()) {
        const QString text = plainPageText(l->content().accessibleText(1).ToQString());
        const QRegularExpressionMatch m = placed.match(l->name.ToQString());
        QString read;
        if (m.hasMatch()) {
            read = prismMeasure(text, m.captured(1).isEmpty() ? 2 : (m.captured(1) == QLatin1String("1") ? 0 : 1), r);
        } else if (text.startsWith(QLatin1String("Volume = "))) {
            read = prismMeasure(text.mid(9), 3, r);
            if (r.asked[3])
                read = QStringLiteral("caption '%1'").arg(text);
        } else {
            read = QStringLiteral("label '%1' (%2) is on no edge").arg(text, l->name.ToQString());
        }
        if (!read.isEmpty())
            return read;
    }
    return {};
}

// The sentence of a word problem.
QString prismReadWords(MExpQuestion& q, PrismReading& r)
{
    static const QRegularExpression sentence(
        QStringLiteral("^A right rectangular prism has an? (length|width|height|volume) of (.+), an? "
                       "(length|width|height|volume) of (.+), and an? (length|width|height|volume) of (.+)\\. "
                       "What is the (length|width|height|volume)\\?$"));
    static const QStringList names { "length", "width", "height", "volume" };
    // Read as one line: a line break takes the blanks where it falls (the two before the
    // question among them), so blanks are compared as one.
    const QString text = plainPageText(q.getQuestion().accessibleText(1).ToQString());
    const QRegularExpressionMatch m = sentence.match(text);
    if (!m.hasMatch())
        return QStringLiteral("sentence '%1'").arg(text);
    QList<int> order;
    for (int i = 0; i < 3; ++i) {
        const int measure = int(names.indexOf(m.captured(1 + 2 * i)));
        order << measure;
        const QString read = prismMeasure(m.captured(2 + 2 * i), measure, r);
        if (!read.isEmpty())
            return read;
    }
    const int asked = int(names.indexOf(m.captured(7)));
    if (order.contains(asked))
        return QStringLiteral("asks for a given measure");
    r.asked[asked] = true;
    // The measures stand in the order length, width, height, volume.
    if (!std::is_sorted(order.begin(), order.end()))
        return QStringLiteral("measures out of order");
    return {};
}

QStringList prismWorkLines(const MExpQuestion& q)
{
    if (!q.answerShape() || q.answerShape()->labelList().size() != 1)
        return {};
    QStringList lines;
    for (const QString& line : spokenLines(q.answerShape()->labelList().first()->content()))
        lines << plainPageText(line);
    return lines;
}

std::optional<ExactRational> prismChoice(MExpQuestion& q, int i, int measure, PrismReading& r)
{
    PrismReading choice;
    choice.unit = r.unit;
    const QString read = prismMeasure(q.choice(i).toInputText().ToQString().simplified(), measure, choice);
    if (!read.isEmpty() || choice.asked[measure])
        return std::nullopt;
    r.shown += choice.shown;
    return choice.values[measure];
}

// A whole edge of 2..M, or a fraction with a denominator up to M strictly between 1 and M + 1.
bool prismEdgeAllowed(const ExactRational& edge, qint64 largest)
{
    if (edge.whole())
        return edge.num >= 2 && edge.num <= largest;
    return edge.den <= largest && edge > ExactRational(1) && edge < ExactRational(largest + 1);
}

// Checks one question; signatures maps each signature seen in the sweep to its three edges.
QString prismCheckQuestion(const Fields& f, MExpQuestion& q, QHash<QList<qint32>, QString>& signatures)
{
    PrismReading r;
    const QString read = f.provide == 1 ? prismReadWords(q, r) : prismReadFigure(q, r);
    if (!read.isEmpty())
        return read;
    // A drawing asking for the volume marks nothing as asked.
    const int askedCount = int(std::count(r.asked.begin(), r.asked.end(), true));
    const int asked = askedCount == 0 ? 3 : int(std::find(r.asked.begin(), r.asked.end(), true) - r.asked.begin());
    if (askedCount > 1 || (f.complexity == 0) != (asked == 3))
        return QStringLiteral("asks for measure %1").arg(asked);
    for (int i = 0; i < 4; ++i) {
        if (i != asked && !r.values[i])
            return QStringLiteral("measure %1 not shown").arg(i);
    }

    // The answer, worked from the question's own numbers.
    ExactRational expected;
    if (asked == 3) {
        expected = *r.values[0] * *r.values[1] * *r.values[2];
    } else {
        ExactRational known(1);
        for (int i = 0; i < 3; ++i) {
            if (i != asked)
                known = known * *r.values[i];
        }
        expected = *r.values[3] / known;
    }
    r.values[asked] = expected;
    const ExactRational length = *r.values[0], width = *r.values[1], height = *r.values[2], volume = *r.values[3];

    // As many fraction edges as asked, each in range, the length 1.3 to 4 times the width, and
    // a volume of the asked kind.
    const qint64 largest = MRectanglesFractionSidesGenerator::maxDenominator(f.numRange);
    const int fractionEdges = int(!length.whole()) + int(!width.whole()) + int(!height.whole());
    const QString edges = QStringLiteral("%1 by %2 by %3").arg(length.text(), width.text(), height.text());
    if (fractionEdges != f.lengthWidthHeight)
        return QStringLiteral("%1 fraction edges: %2").arg(fractionEdges).arg(edges);
    for (const ExactRational& edge : { length, width, height }) {
        if (!prismEdgeAllowed(edge, largest))
            return QStringLiteral("edge out of range: %1").arg(edges);
    }
    const ExactRational ratio = length / width;
    if (ratio < ExactRational(13, 10) || ratio > ExactRational(4))
        return QStringLiteral("ratio %1 of %2").arg(ratio.text(), edges);
    if (f.volumeType == 0 ? !volume.whole() : (volume.whole() || volume.num >= 100))
        return QStringLiteral("volume %1").arg(volume.text());

    // The signature names the three edges and the unit, and only them.
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != Prism::kKindCode || sig[4] != unitSignature(CString(r.unit)) || sig[5] != 0
        || sig[6] != 0)
        return QStringLiteral("signature");
    const QList<qint32> key(sig.begin(), sig.end());
    if (signatures.contains(key) && signatures.value(key) != edges)
        return QStringLiteral("%1 and %2 share a signature").arg(signatures.value(key), edges);
    signatures.insert(key, edges);

    const std::optional<ExactRational> answer = prismChoice(q, q.answerIndex(), asked, r);
    if (!answer || !(*answer == expected))
        return QStringLiteral("answer '%1', expected %2")
            .arg(q.choice(q.answerIndex()).toInputText().ToQString(), expected.text());

    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<ExactRational> wrong = prismChoice(q, i, asked, r);
            if (!wrong || *wrong <= ExactRational(1, 2))
                return QStringLiteral("wrong choice '%1'").arg(q.choice(i).toInputText().ToQString());
            const ExactRational steps = (*wrong - expected) * ExactRational(expected.den);
            if (!steps.whole() || steps < ExactRational(-5) || steps > ExactRational(5) || steps == ExactRational(0))
                return QStringLiteral("wrong choice %1 for %2").arg(wrong->text(), expected.text());
        }
    }

    // Every number shown, answers and choices included, in the chosen style.
    for (const auto& [value, form] : r.shown) {
        if (!value.whole() && (form == WrittenForm::Mixed) != (f.fractions == 0 && value > ExactRational(1)))
            return QStringLiteral("%1 written in the wrong style").arg(value.text());
    }

    // The worked solution, in improper fractions, red, only when asked for.
    if (!f.showWork)
        return q.answerShape() ? QStringLiteral("a worked solution nobody asked for") : QString();
    QStringList expectedWork { QStringLiteral("V = l × w × h") };
    if (asked == 3) {
        expectedWork << QStringLiteral("V = %1 × %2 × %3").arg(length.text(), width.text(), height.text());
    } else {
        static const QStringList letters { "l", "w", "h" };
        QStringList factors;
        ExactRational product(1);
        for (int i = 0; i < 3; ++i) {
            factors << (i == asked ? letters[i] : r.values[i]->text());
            if (i != asked)
                product = product * *r.values[i];
        }
        const QString v = volume.text();
        expectedWork << QStringLiteral("%1 = %2").arg(v, factors.join(QStringLiteral(" × ")))
                     << QStringLiteral("%1 = %2 ÷ %3").arg(letters[asked], v, product.text())
                     << QStringLiteral("%1 = %2 × %3").arg(letters[asked], v, (ExactRational(1) / product).text());
    }
    const QStringList work = prismWorkLines(q);
    if (work != expectedWork)
        return QStringLiteral("worked solution '%1', expected '%2'").arg(work.join(" | "), expectedWork.join(" | "));
    if (!q.answerShape()->labelList().first()->content().delimitedText(2).ToQString().contains(
            QLatin1String("color:red")))
        return QStringLiteral("the worked solution is not red");
    return {};
}

TEST_F(RectangularPrismFractionSides, SweepAnswersFromTheQuestionsOwnNumbers)
{
    Prism set;
    const QList<Fields> combos = sampleSettings(kRectangularPrismFractionSidesTable, 32, 786);
    QHash<QList<qint32>, QString> signatures;
    sweepQuestions<Prism, Fields>(set, combos, 787,
        [&signatures](const Fields& f, MExpQuestion& q) { return prismCheckQuestion(f, q, signatures); });
}

// At the smallest size whole edges are 2 or 3 and fraction edges 3/2, 4/3, 5/3, 5/2, 7/3, 8/3,
// 7/2, 10/3 or 11/3; with three whole edges only 3 by 2 by 2 and 3 by 2 by 3 stand (2 by 2 and
// 3 by 3 bases are nearly square), so a set of them holds just those two.
TEST_F(RectangularPrismFractionSides, TheSmallestSizeKeepsToItsFewEdges)
{
    zvSrand(12);
    Prism set;
    set.fields = { 0, 1, 1, 0, 0, 0, 0 };
    QSet<QString> prisms;
    QHash<QList<qint32>, QString> signatures;
    for (int i = 0; i < 30; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        EXPECT_EQ(prismCheckQuestion(set.fields, *q, signatures), QString());
    }
    for (const QString& edges : signatures)
        prisms.insert(edges);
    EXPECT_EQ(prisms, (QSet<QString> { "3 by 2 by 2", "3 by 2 by 3" }));
}

} // namespace

} // namespace rectangular_prism_fraction_sides_test
