#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/TextMeasure.h"
#include "core/model/CObject.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "figures/MLabel.h"
#include "figures/MLabelClearance.h"
#include "figures/MShape.h"
#include "generators/solids/MNetsAndSurfaceAreaOfPolyhedraGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QMetaMethod>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtGui/QPageSize>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace nets_and_surface_area_test {

using namespace zvtest;

namespace {

using Generator = MNetsAndSurfaceAreaOfPolyhedraGenerator;
using Options = MNetsAndSurfaceAreaOfPolyhedraOptions;
using Fields = NetsAndSurfaceAreaFields;

class NetsAndSurfaceArea : public TopicTest
{
};

Options* nsaDialogOf(Generator& set) { return static_cast<Options*>(set.optionsDialog()); }

std::array<int, 4> nsaAsArray(const Fields& f) { return { f.integersOnly, f.smallNumbers, f.shapeChoice, f.complexity }; }

const char* const kNsaShapeButtons[] = { "radioButtonPolyhedraTriangularPrism", "radioButtonPolyhedraSquarePrism",
    "radioButtonPolyhedraRectangularPrism", "radioButtonPolyhedraTriangularPrism4Identical",
    "radioButtonPolyhedraSquarePyramid" };
const char* const kNsaComplexityButtons[] = { "radioButtonComplexityGivenSolidAndNetIndicate",
    "radionButtonGivenSolidWithMSketchNetAndFindSurfaceArea", "radionButtonGivenSolidWithMFindSurfaceArea" };

TEST_F(NetsAndSurfaceArea, RegisteredByNameWithItsDialog)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MNetsAndSurfaceAreaOfPolyhedraGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);
    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<Generator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), 778);
    Options* d = nsaDialogOf(*set);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->qt_metacast("MNetsAndSurfaceAreaOfPolyhedraOptions"), static_cast<void*>(d));
    EXPECT_NE(d->qt_metacast("MQueryOptions"), nullptr);

    // The class declares its four slots, in order.
    const QMetaObject* meta = d->metaObject();
    EXPECT_STREQ(meta->className(), "MNetsAndSurfaceAreaOfPolyhedraOptions");
    QStringList declared;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        declared << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(declared, (QStringList { "optionsChanged", "setEasyOptions", "setMediumOptions", "setHardOptions" }));
}

TEST_F(NetsAndSurfaceArea, DialogDefaultsPyramidRulePresetsAndExchange)
{
    Generator set;
    Options* d = nsaDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Nets and Surface Area of Polyhedra"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Options")->title(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_3")->title(), QStringLiteral("Shape"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));
    EXPECT_EQ(widget<QRadioButton>(d, kNsaShapeButtons[3])->text(),
        QStringLiteral("Triangular pyramid with identical equilateral triangle faces"));
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxSmallNumbers")->text(), QStringLiteral("Dimensions less than 10"));

    // Free response, whole numbers below 10, the rectangular prism, find the surface area.
    EXPECT_EQ(nsaAsArray(d->fields), (std::array<int, 4> { 1, 1, 2, 2 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxSmallNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kNsaShapeButtons[2])->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kNsaComplexityButtons[2])->isChecked());

    // Each shape and complexity button gives its index; the pyramid of equilateral faces
    // clears and disables "Integers only", any other shape enables it again, still clear.
    auto* integers = widget<QCheckBox>(d, "checkBoxIntegersOnly");
    for (int shape : { 3, 0, 4, 3, 1 }) {
        clickIndicator(widget<QRadioButton>(d, kNsaShapeButtons[shape]));
        EXPECT_EQ(d->fields.shapeChoice, shape);
        EXPECT_EQ(integers->isEnabled(), shape != 3) << shape;
        EXPECT_FALSE(integers->isChecked()) << shape;
        EXPECT_EQ(d->fields.integersOnly, 0) << shape;
    }
    for (int complexity : { 0, 1, 2 }) {
        clickIndicator(widget<QRadioButton>(d, kNsaComplexityButtons[complexity]));
        EXPECT_EQ(d->fields.complexity, complexity);
    }

    // The presets: whole numbers below 10, find the surface area, each its own solid; the
    // answer format and the number of questions stay.
    clickIndicator(widget<QRadioButton>(d, kNsaShapeButtons[3]));
    clickIndicator(widget<QCheckBox>(d, "checkBoxSmallNumbers"));
    clickIndicator(widget<QRadioButton>(d, kNsaComplexityButtons[0]));
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    auto* quantity = widget<QLineEdit>(d, "quantity");
    quantity->setText(QStringLiteral("17"));
    for (const auto& [button, shape] : { std::pair { "medium", 0 }, std::pair { "hard", 4 }, std::pair { "easy", 2 } }) {
        QTest::mouseClick(widget<QPushButton>(d, button), Qt::LeftButton);
        EXPECT_EQ(nsaAsArray(d->fields), (std::array<int, 4> { 1, 1, shape, 2 })) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, kNsaShapeButtons[shape])->isChecked()) << button;
        EXPECT_TRUE(integers->isEnabled() && integers->isChecked()) << button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxSmallNumbers")->isChecked()) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, kNsaComplexityButtons[2])->isChecked()) << button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << button;
        EXPECT_EQ(quantity->text(), QStringLiteral("17")) << button;
    }

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "hard"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(nsaAsArray(set.fields), (std::array<int, 4> { 1, 1, 4, 2 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields = { 0, 0, 1, 1 };
    set.setAnswerFormat(MQuestion::FreeResponse);
    EXPECT_FALSE(set.isMultipleChoice());
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_TRUE(widget<QRadioButton>(d, kNsaShapeButtons[1])->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, kNsaComplexityButtons[1])->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxSmallNumbers")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(NetsAndSurfaceArea, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    Generator set;
    set.setMultipleChoice(true);
    set.fields = { 0, 1, 4, 0 };
    // Schema, question type, the two switches as one byte each, then the shape and complexity.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).i32(4).i32(0);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    struct Row
    {
        quint8 integersOnly;
        quint8 smallNumbers;
        qint32 shape;
        qint32 complexity;
        std::array<int, 4> expected;
    };
    for (const Row& r : { Row { 1, 1, 3, 1, { 0, 1, 3, 1 } }, Row { 5, 0, 9, -4, { 1, 0, 4, 0 } },
             Row { 0, 7, -1, 3, { 0, 1, 0, 2 } } }) {
        Generator clamped;
        loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(r.integersOnly).u8(r.smallNumbers).i32(r.shape).i32(r.complexity)));
        EXPECT_EQ(nsaAsArray(clamped.fields), r.expected) << r.shape;
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q) << r.shape;
    }

    // The loader clears "Integers only" for the pyramid; a dialog handed the pair anyway
    // clears and disables the box as soon as it opens.
    Generator pyramid;
    loadSet(pyramid, withTail(record, tail.size(), Bytes().i32(1).i32(0).u8(1).u8(1).i32(3).i32(2)));
    EXPECT_EQ(nsaAsArray(pyramid.fields), (std::array<int, 4> { 0, 1, 3, 2 }));
    pyramid.fields.integersOnly = 1;
    Options* d = nsaDialogOf(pyramid);
    pyramid.optionsToDialog();
    showAndExpose(d);
    EXPECT_EQ(d->fields.integersOnly, 0);
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isEnabled());
    EXPECT_TRUE(widget<QRadioButton>(d, kNsaShapeButtons[3])->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));

    expectNewerAndCutRecordsRefused<Generator>(record, tail);
}

TEST_F(NetsAndSurfaceArea, TitleAndDirectionsFollowTheLatestSolidAndComplexity)
{
    zvSrand(778);
    Generator set;
    struct Row
    {
        int shape;
        const char* title;
        const char* name;
    };
    const QString pyramidNote = QStringLiteral("  All faces of the triangular pyramid are identical equilateral triangles.");
    for (const Row& r : { Row { 0, "Triangular Prism", "triangular prism" }, Row { 1, "Square Prism", "square prism" },
             Row { 2, "Rectangular Prism", "rectangular prism" }, Row { 3, "Triangular Pyramid", "triangular pyramid" },
             Row { 4, "Square Pyramid", "square pyramid" } }) {
        for (int complexity = 0; complexity <= 2; ++complexity) {
            set.fields = { r.shape == 3 ? 0 : 1, 1, r.shape, complexity };
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const QString title = QString::fromUtf8(r.title);
            const QString name = QString::fromUtf8(r.name);
            const QString expected[3][2] = {
                { QStringLiteral("Labeling a Net of a ") + title,
                    QStringLiteral("For each %1, copy the measurements onto the net.").arg(name) },
                { QStringLiteral("Nets and Surface Area of a ") + title,
                    QStringLiteral("Sketch a net and find the surface area of each %1.").arg(name) },
                { QStringLiteral("Surface Area of a ") + title, QStringLiteral("Find the surface area of each %1.").arg(name) },
            };
            EXPECT_EQ(set.getDescription().ToQString(), expected[complexity][0]);
            EXPECT_EQ(set.directions().ToQString(), expected[complexity][1] + (r.shape == 3 ? pyramidNote : QString()));
        }
    }
}

// --- the correctness sweep: every answer worked again from the numbers the solid shows

// "1,234.5 cm²" or "7 ft": the number and the unit.
std::optional<ExactRational> nsaNumber(const QString& digits)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?:\\.(\\d{1,4}))?$"));
    const QRegularExpressionMatch m = number.match(QString(digits).remove(QLatin1Char(',')));
    if (!m.hasMatch())
        return std::nullopt;
    ExactRational value(m.captured(1).toLongLong());
    const QString decimals = m.captured(2);
    if (!decimals.isEmpty()) {
        qint64 scale = 1;
        for (int i = 0; i < decimals.size(); ++i)
            scale *= 10;
        value = value + ExactRational(decimals.toLongLong(), scale);
    }
    return value;
}

QString nsaText(const MMathList& list)
{
    return list.toInputText().ToQString().replace(QChar(0xA0), QLatin1Char(' ')).simplified();
}

struct NsaMeasure
{
    ExactRational value;
    QString unit;
};

// The measures a figure's labels print, in the figure's order; blank labels are skipped.
std::optional<QList<NsaMeasure>> nsaLabels(const MShape& figure)
{
    static const QRegularExpression measure(QStringLiteral("^([\\d.]+) ([a-z]+)$"));
    QList<NsaMeasure> measures;
    for (const MLabel* l : figure.labelList()) {
        const QString text = nsaText(l->content());
        if (text.isEmpty())
            continue;
        const QRegularExpressionMatch m = measure.match(text);
        std::optional<ExactRational> value = m.hasMatch() ? nsaNumber(m.captured(1)) : std::nullopt;
        if (!value)
            return std::nullopt;
        measures << NsaMeasure { *value, m.captured(2) };
    }
    return measures;
}

QList<ExactRational> nsaValues(const QList<NsaMeasure>& measures)
{
    QList<ExactRational> values;
    for (const NsaMeasure& m : measures)
        values << m.value;
    std::sort(values.begin(), values.end());
    return values;
}

QList<ExactRational> nsaDistinctValues(const QList<NsaMeasure>& measures)
{
    QList<ExactRational> values = nsaValues(measures);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// The solid as its labels give it, and its surface area as the sum of its net's faces.
struct NsaSolid
{
    int kind = -1;
    ExactRational a, b, c, h, slant, triangleHeight;
    ExactRational area;
    double height = 0; // of a pyramid, from its slant height
    QString unit;
};

double nsaDouble(const ExactRational& x) { return double(x.num) / double(x.den); }

ExactRational nsaHalf(const ExactRational& x) { return x / ExactRational(2); }

// v holds the label values sorted; the kind comes from the shape asked for and the count.
QString nsaReadSolid(const Fields& f, const QList<NsaMeasure>& measures, NsaSolid& s)
{
    const QList<ExactRational> v = nsaValues(measures);
    s.unit = measures.isEmpty() ? QString() : measures.first().unit;
    for (const NsaMeasure& m : measures) {
        if (m.unit != s.unit)
            return QStringLiteral("labels in two units");
    }
    const ExactRational two(2);
    switch (f.shapeChoice) {
    case 0:
        if (v.size() == 4) {
            // Two legs and a hypotenuse among the four, the length the one left.
            for (int k = 0; k < 4 && s.kind < 0; ++k) {
                QList<ExactRational> rest = v;
                const ExactRational length = rest.takeAt(k);
                if (rest[0] * rest[0] + rest[1] * rest[1] == rest[2] * rest[2]) {
                    s.kind = 0;
                    s.a = rest[0], s.b = rest[1], s.c = rest[2], s.h = length;
                }
            }
            if (s.kind < 0)
                return QStringLiteral("no right triangle among the labels");
            // Two triangles and three rectangles.
            s.area = two * nsaHalf(s.a * s.b) + s.h * s.a + s.h * s.b + s.h * s.c;
            return {};
        }
        if (v.size() == 5) {
            // The equal sides twice; the base and the triangle's height halve into a right
            // triangle with them; the length is the one left.
            std::optional<ExactRational> found;
            for (int e = 0; e + 1 < 5; ++e) {
                if (v[e] != v[e + 1])
                    continue;
                QList<ExactRational> rest = v;
                rest.removeAt(e + 1);
                rest.removeAt(e);
                for (int base = 0; base < 3; ++base) {
                    for (int t = 0; t < 3; ++t) {
                        if (t == base)
                            continue;
                        if (nsaHalf(rest[base]) * nsaHalf(rest[base]) + rest[t] * rest[t] != v[e] * v[e])
                            continue;
                        const ExactRational length = rest[3 - base - t];
                        const ExactRational area = two * nsaHalf(rest[base] * rest[t]) + length * (v[e] + v[e] + rest[base]);
                        if (found && *found != area)
                            return QStringLiteral("the labels fit two isosceles prisms");
                        found = area;
                        s.kind = 1;
                        s.a = s.c = v[e], s.b = rest[base], s.triangleHeight = rest[t], s.h = length;
                    }
                }
            }
            if (!found)
                return QStringLiteral("no isosceles triangle among the labels");
            s.area = *found;
            return {};
        }
        return QStringLiteral("%1 labels on a triangular prism").arg(v.size());
    case 1:
        if (v.size() != 3 || !((v[0] == v[1]) != (v[1] == v[2])))
            return QStringLiteral("a square prism needs two equal labels and one other");
        s.kind = 2;
        s.a = s.b = v[1];
        s.h = v[0] == v[1] ? v[2] : v[0];
        s.area = two * s.a * s.a + ExactRational(4) * s.a * s.h;
        return {};
    case 2:
        if (v.size() != 3)
            return QStringLiteral("%1 labels on a rectangular prism").arg(v.size());
        s.kind = 3;
        s.area = two * (v[0] * v[1] + v[1] * v[2] + v[0] * v[2]);
        return {};
    case 3:
        if (v.size() != 4 || v[1] != v[3] || v[0] == v[1])
            return QStringLiteral("a triangular pyramid needs one edge three times and a slant height");
        s.kind = 4;
        s.a = s.b = s.c = v[1];
        s.slant = v[0];
        s.area = ExactRational(4) * nsaHalf(s.a * s.slant);
        s.height = std::sqrt(nsaDouble(s.slant) * nsaDouble(s.slant) - nsaDouble(s.a) * nsaDouble(s.a) / 12);
        return {};
    default:
        if (v.size() != 3 || !((v[0] == v[1]) != (v[1] == v[2])))
            return QStringLiteral("a square pyramid needs its base side twice and a slant height");
        s.kind = 5;
        s.a = s.b = v[1];
        s.slant = v[0] == v[1] ? v[2] : v[0];
        s.area = s.a * s.a + ExactRational(4) * nsaHalf(s.a * s.slant);
        s.height = std::sqrt(nsaDouble(s.slant) * nsaDouble(s.slant) - nsaDouble(s.a) * nsaDouble(s.a) / 4);
        return {};
    }
}

bool nsaWhole(const ExactRational& x) { return x.whole(); }
bool nsaTenths(const ExactRational& x) { return (x * ExactRational(10)).whole(); }

// The ranges the settings allow each solid.
QString nsaCheckRanges(const Fields& f, const NsaSolid& s)
{
    const bool small = f.smallNumbers != 0;
    const auto floorOf = [](const ExactRational& x) { return static_cast<qint64>(std::floor(nsaDouble(x))); };
    for (const ExactRational& x : { s.a, s.b, s.c, s.h, s.slant, s.triangleHeight }) {
        if (!nsaTenths(x) || (f.integersOnly && s.kind != 4 && !nsaWhole(x)))
            return QStringLiteral("measure %1 has more places than the settings allow").arg(x.text());
    }
    switch (s.kind) {
    case 0: {
        using T = std::array<qint64, 3>;
        const T sides { s.a.num, s.b.num, s.c.num };
        const QList<T> triples = small ? QList<T> { { 3, 4, 5 } }
                                       : QList<T> { { 3, 4, 5 }, { 5, 12, 13 }, { 7, 24, 25 }, { 8, 15, 17 }, { 20, 21, 29 } };
        if (!triples.contains(sides))
            return QStringLiteral("right triangle %1-%2-%3").arg(s.a.num).arg(s.b.num).arg(s.c.num);
        const qint64 length = floorOf(s.h);
        if (length < s.a.num * 3 / 4 || length > s.c.num * 3 / 2 || (small && length > 9))
            return QStringLiteral("length %1").arg(s.h.text());
        if (f.complexity == 0 && (length == s.a.num || length == s.b.num || length == s.c.num) && nsaWhole(s.h))
            return QStringLiteral("length %1 equals a side of the net's triangle").arg(s.h.text());
        return {};
    }
    case 1: {
        const qint64 half = s.b.num / 2;
        using T = std::array<qint64, 2>;
        const T legs { std::min(half, s.triangleHeight.num), std::max(half, s.triangleHeight.num) };
        const QList<T> allowed = small ? QList<T> { { 3, 4 } } : QList<T> { { 3, 4 }, { 5, 12 }, { 8, 15 } };
        if (!s.b.whole() || s.b.num % 2 != 0 || !allowed.contains(legs))
            return QStringLiteral("isosceles triangle %1, %2, %3").arg(s.a.text(), s.b.text(), s.a.text());
        const qint64 length = floorOf(s.h);
        if (length < std::min(s.a.num, s.b.num) * 3 / 4 || length > std::max(s.a.num, s.b.num) * 3 / 2
            || (small && length > 9))
            return QStringLiteral("length %1").arg(s.h.text());
        return {};
    }
    case 2: {
        const double ratio = std::max(nsaDouble(s.a), nsaDouble(s.h)) / std::min(nsaDouble(s.a), nsaDouble(s.h));
        if (!s.a.whole() || s.a.num < 2 || s.a.num > (small ? 9 : 19) || s.h == s.a || ratio > 2.6)
            return QStringLiteral("square prism %1 by %2").arg(s.a.text(), s.h.text());
        return {};
    }
    case 4: {
        if (!s.a.whole() || s.a.num < 2 || s.a.num > (small ? 9 : 19))
            return QStringLiteral("edge %1").arg(s.a.text());
        // The face's height to the nearest tenth.
        if (std::abs(nsaDouble(s.slant) - nsaDouble(s.a) * std::sqrt(3.0) / 2) > 0.05 + 1e-9)
            return QStringLiteral("slant height %1 of edge %2").arg(s.slant.text(), s.a.text());
        return {};
    }
    case 5: {
        const qint64 side = s.a.num;
        const qint64 low = std::max(side / 2 + 1, static_cast<qint64>(1.6 * side / 2));
        const qint64 slant = floorOf(s.slant);
        if (!s.a.whole() || side < 2 || side > (small ? 9 : 19) || s.slant == s.a || slant < low || slant > 3 * low)
            return QStringLiteral("square pyramid %1, slant %2").arg(s.a.text(), s.slant.text());
        if (f.integersOnly && side % 2 == 1 && slant % 2 == 1)
            return QStringLiteral("odd base %1 with odd slant %2").arg(s.a.text(), s.slant.text());
        return {};
    }
    default:
        return {};
    }
}

// A rectangular prism's edges come from the signature (the labels alone do not say which is
// which): three different, the width the shortest, none more than four times it.
QString nsaCheckBox(const Fields& f, const NsaSolid& s, const MQuestion::Signature& sig)
{
    const double length = sig[2] / 100.0;
    const double width = sig[3] / 100.0;
    const double height = sig[1] / 100.0;
    const int top = f.smallNumbers ? 9 : 17;
    if (!(width < length && width < height && length != height) || length / width > 4 || height / width > 4
        || length > top || height > top)
        return QStringLiteral("rectangular prism %1 by %2 by %3").arg(length).arg(width).arg(height);
    const ExactRational area = ExactRational(2)
        * (ExactRational(sig[2], 100) * ExactRational(sig[3], 100) + ExactRational(sig[3], 100) * ExactRational(sig[1], 100)
            + ExactRational(sig[2], 100) * ExactRational(sig[1], 100));
    if (area != s.area)
        return QStringLiteral("the signature's edges are not the labelled ones");
    return {};
}

// "94 cm²" with the solid's unit.
std::optional<ExactRational> nsaArea(const MMathList& choice, const QString& unit)
{
    const QString text = nsaText(choice);
    const QString suffix = QLatin1Char(' ') + unit + QStringLiteral("²");
    if (!text.endsWith(suffix))
        return std::nullopt;
    return nsaNumber(text.chopped(suffix.size()));
}

// The one figure a choice or the question holds.
MShape* nsaFigure(MMathList& list)
{
    QList<MShape*> figures;
    for (int l = 0; l < list.lineCount(); ++l) {
        if (MMathList* line = list.line(l))
            figures += lineFigures(*line);
    }
    if (figures.isEmpty())
        figures = lineFigures(list);
    return figures.size() == 1 ? figures.first() : nullptr;
}

QString nsaLabelSequence(const MShape& figure)
{
    const auto measures = nsaLabels(figure);
    if (!measures)
        return {};
    QStringList texts;
    for (const NsaMeasure& m : *measures)
        texts << m.value.text();
    return texts.join(QLatin1Char(' '));
}

// Complexity 0: the labelled net and nets with other labels; the bare net is the work, its
// labels red over it are the answer shape.
QString nsaCheckNets(MExpQuestion& q, const QList<NsaMeasure>& solidLabels)
{
    MShape* work = q.workShape();
    MShape* answer = q.answerShape();
    if (!work || !answer)
        return QStringLiteral("no bare net with red labels");
    const auto workLabels = nsaLabels(*work);
    if (!workLabels || !workLabels->isEmpty())
        return QStringLiteral("the bare net carries labels");
    // A net repeats a measure on each face it bounds: the values, not their count, must match.
    const auto redLabels = nsaLabels(*answer);
    if (!redLabels || nsaDistinctValues(*redLabels) != nsaDistinctValues(solidLabels))
        return QStringLiteral("the red labels are not the solid's");
    MMathList answerList = q.choice(q.answerIndex());
    MShape* net = nsaFigure(answerList);
    const auto netLabels = net ? nsaLabels(*net) : std::nullopt;
    if (!netLabels || nsaDistinctValues(*netLabels) != nsaDistinctValues(solidLabels))
        return QStringLiteral("the answer net's labels are not the solid's");
    const QString right = nsaLabelSequence(*net);
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        MMathList choice = q.choice(i);
        MShape* wrong = nsaFigure(choice);
        if (!wrong || !nsaLabels(*wrong))
            return QStringLiteral("choice %1 is no labelled net").arg(i);
        if (nsaLabelSequence(*wrong) == right)
            return QStringLiteral("choice %1 labels the net rightly").arg(i);
    }
    return {};
}

// The typical slips of the surface area, each a value the table of wrong areas names.
QList<ExactRational> nsaSlips(const NsaSolid& s)
{
    const ExactRational two(2), half(1, 2), three(3, 2), four(4), six(6), eight(8);
    const ExactRational lateral = s.h * (s.a + s.b + s.c);
    switch (s.kind) {
    case 0:
    case 1: {
        const ExactRational pair = s.kind == 0 ? s.a * s.b : s.triangleHeight * s.b;
        return { pair * s.h * half, lateral + two * pair, lateral, lateral + pair * half, pair, lateral + three * pair };
    }
    case 2:
        return { s.a * s.a * s.h, two * s.a * s.a + two * s.a * s.h, four * s.a * s.h, s.a * s.a + four * s.a * s.h,
            six * s.a * s.a, six * s.a * s.h, eight * s.a * s.a, eight * s.a * s.h };
    case 4:
        return { three * s.a * s.slant, ExactRational(5, 2) * s.a * s.slant, two * s.a * s.a, two * s.slant * s.slant };
    case 5:
        return { two * s.a * s.slant, two * s.a * s.slant + two * s.a * s.a, three * s.a * s.slant + s.a * s.a,
            s.a * s.slant + s.a * s.a, ExactRational(3) * s.a * s.slant + s.a * s.a };
    default:
        return {};
    }
}

QString nsaCheckAreas(const Fields& f, MExpQuestion& q, const NsaSolid& s, const QList<ExactRational>& boxSlips)
{
    const std::optional<ExactRational> answer = nsaArea(q.choice(q.answerIndex()), s.unit);
    if (!answer)
        return QStringLiteral("answer '%1'").arg(nsaText(q.choice(q.answerIndex())));
    if (*answer != s.area)
        return QStringLiteral("answer %1, the net's faces sum to %2").arg(answer->text(), s.area.text());
    if (f.complexity == 1) {
        MShape* work = q.workShape();
        MShape* net = q.answerShape();
        if (!work || work->elementCount() != 0 || !net)
            return QStringLiteral("no empty work space with the net in red");
        const auto netLabels = nsaLabels(*net);
        if (!netLabels || netLabels->isEmpty())
            return QStringLiteral("the red net carries no measures");
    } else if (q.workShape() || q.answerShape()) {
        return QStringLiteral("figures beside the surface area");
    }
    const QList<ExactRational> slips = s.kind == 3 ? boxSlips : nsaSlips(s);
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        const std::optional<ExactRational> wrong = nsaArea(q.choice(i), s.unit);
        if (!wrong)
            return QStringLiteral("choice '%1'").arg(nsaText(q.choice(i)));
        if (*wrong == s.area)
            return QStringLiteral("wrong choice %1 is the surface area").arg(wrong->text());
        const ExactRational off = *wrong - s.area;
        const bool near = off.whole() && off.num >= -25 && off.num <= 25 && *wrong >= ExactRational(5);
        if (!near && !slips.contains(*wrong))
            return QStringLiteral("wrong choice %1 is neither a slip nor near %2").arg(wrong->text(), s.area.text());
    }
    return {};
}

QString nsaCheckQuestion(const Fields& f, MExpQuestion& q, NsaSolid& s, QString& key)
{
    MMathList shown = q.getQuestion();
    MShape* figure = nsaFigure(shown);
    if (!figure)
        return QStringLiteral("the question holds no one figure");
    const auto measures = nsaLabels(*figure);
    if (!measures)
        return QStringLiteral("a label is not a measure");
    const QString read = nsaReadSolid(f, *measures, s);
    if (!read.isEmpty())
        return read;
    static const QSet<QString> units { "cm", "m", "km", "in", "ft", "yd", "mi" };
    if (!units.contains(s.unit))
        return QStringLiteral("unit %1").arg(s.unit);
    const QString ranges = nsaCheckRanges(f, s);
    if (!ranges.isEmpty())
        return ranges;

    // Kind code, height, three sides, area (hundredths) and the kind; the unit plays no part.
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != 778 || sig[6] != s.kind)
        return QStringLiteral("signature without the kind code and solid kind");
    const auto hundredths = [](const ExactRational& x) { return static_cast<qint32>(std::lround(nsaDouble(x) * 100)); };
    QList<ExactRational> boxSlips;
    if (s.kind == 3) {
        const QString box = nsaCheckBox(f, s, sig);
        if (!box.isEmpty())
            return box;
        // Length a, width b, height h as the slips' table names them.
        NsaSolid named = s;
        named.a = ExactRational(sig[2], 100);
        named.b = ExactRational(sig[3], 100);
        named.h = ExactRational(sig[1], 100);
        const ExactRational two(2), four(4), six(6);
        boxSlips = { named.a * named.b * named.h, named.a * named.b + two * named.b * named.h + two * named.a * named.h,
            four * named.a * named.h + two * named.a * named.b, four * named.b * named.h + two * named.a * named.b,
            six * named.a * named.b, four * named.a * named.b + two * named.b * named.h + two * named.a * named.h };
    } else {
        const bool pyramid = s.kind >= 4;
        const qint32 height = pyramid ? static_cast<qint32>(std::lround(100 * s.height)) : hundredths(s.h);
        const std::array<qint32, 3> sides { hundredths(s.a), hundredths(s.b), s.kind == 2 || s.kind == 5 ? 0 : hundredths(s.c) };
        if (sig[1] != height || sig[2] != sides[0] || sig[3] != sides[1] || sig[4] != sides[2])
            return QStringLiteral("signature does not name the measures");
    }
    if (sig[5] != hundredths(s.area))
        return QStringLiteral("signature does not name the area");
    key = QString::number(s.kind);
    for (const NsaMeasure& m : *measures)
        key += QLatin1Char(' ') + m.value.text();

    // Five nets may not fit a page with the solid: the question then keeps the ones that do
    // and the space left below them. Areas always fill all five places.
    if (f.complexity != 0 && q.choiceCount() != 5)
        return QStringLiteral("%1 choices").arg(q.choiceCount());
    const QString distinct = choicesDistinct(q, q.choiceCount());
    if (!distinct.isEmpty())
        return distinct;
    const bool multipleChoice = q.answerFormat() == MQuestion::MultipleChoice;
    const int space = q.spaceAfter();
    if (multipleChoice ? (space > 400 || (f.complexity != 0 && space != 400)) : space != 1300)
        return QStringLiteral("space after %1").arg(space);
    return f.complexity == 0 ? nsaCheckNets(q, *measures) : nsaCheckAreas(f, q, s, boxSlips);
}

// The sweep is the topic's costliest, so it runs as one case per solid: a solid's measures,
// and so its questions' signatures, never meet another's.
class NetsAndSurfaceAreaSweep : public NetsAndSurfaceArea, public testing::WithParamInterface<int>
{
};

TEST_P(NetsAndSurfaceAreaSweep, AnswersFromTheNetsFacesAndChoicesWrongAndDistinct)
{
    Generator set;
    // Every shape with every complexity and both number switches, then a random sample; this
    // case takes the settings listed under its shape.
    QList<Fields> settings;
    int first = 0;
    int end = 0;
    for (int shape = 0; shape <= 4; ++shape) {
        if (shape == GetParam())
            first = int(settings.size());
        for (int complexity = 0; complexity <= 2; ++complexity) {
            for (int numbers = 0; numbers < 4; ++numbers) {
                Fields f { numbers & 1, numbers >> 1, shape, complexity };
                kNetsAndSurfaceAreaTable.clamp(f);
                if (std::none_of(settings.begin(), settings.end(), [&](const Fields& g) { return nsaAsArray(g) == nsaAsArray(f); }))
                    settings << f;
            }
        }
        if (shape == GetParam())
            end = int(settings.size());
    }
    ASSERT_LT(first, end);
    // Every sampled setting and the unit both differ between questions of one key.
    QHash<QString, QList<qint32>> signatures;
    sweepQuestions<Generator, Fields>(
        set, settings.mid(first, end - first), 7781 + GetParam(),
        [&](const Fields& f, MExpQuestion& q) {
            NsaSolid s;
            QString key;
            const QString fault = nsaCheckQuestion(f, q, s, key);
            if (!fault.isEmpty())
                return fault;
            const QList<qint32> sig(q.signature().begin(), q.signature().end());
            const auto seen = signatures.constFind(key);
            if (seen == signatures.constEnd())
                signatures.insert(key, sig);
            else if (*seen != sig)
                return QStringLiteral("two signatures for the measures %1").arg(key);
            return QString();
        },
        first);
    // Different measures never share a signature.
    EXPECT_EQ(distinctSignatureCount(signatures), signatures.size());
}

INSTANTIATE_TEST_SUITE_P(Shapes, NetsAndSurfaceAreaSweep, testing::Range(0, 5));

// A triangular pyramid of edge 2 has faces of height 1.7 (√3 to a tenth) and surface area
// 6.8; a 4 by 3 by 5 box 94.
TEST_F(NetsAndSurfaceArea, WorkedExamplesOfTheSmallestPyramidAndABox)
{
    zvSrand(5);
    Generator set;
    set.fields = { 0, 1, 3, 2 };
    bool edgeTwo = false;
    for (int i = 0; i < 400 && !edgeTwo; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        if (q->signature()[2] != 200)
            continue;
        edgeTwo = true;
        MMathList shown = q->getQuestion();
        const auto measures = nsaLabels(*nsaFigure(shown));
        ASSERT_TRUE(measures);
        EXPECT_EQ(nsaValues(*measures), (QList<ExactRational> { ExactRational(17, 10), 2, 2, 2 }));
        EXPECT_TRUE(nsaText(q->choice(q->answerIndex())).startsWith(QStringLiteral("6.8 ")));
    }
    EXPECT_TRUE(edgeTwo);

    set.fields = { 1, 1, 2, 2 };
    bool box = false;
    for (int i = 0; i < 2000 && !box; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const auto& sig = q->signature();
        if (sig[2] != 400 || sig[3] != 300 || sig[1] != 500)
            continue;
        box = true;
        const QString answer = nsaText(q->choice(q->answerIndex()));
        EXPECT_TRUE(answer.startsWith(QStringLiteral("94 "))) << answer.toStdString();
    }
    EXPECT_TRUE(box);
}

TEST_F(NetsAndSurfaceArea, SpaceAfterAndAnAnsweredSheet)
{
    zvSrand(778);
    Generator set;
    QList<MExpQuestion*> questions;
    std::vector<std::unique_ptr<MExpQuestion>> owned;
    for (const Fields& f : QList<Fields> { { 1, 1, 0, 0 }, { 1, 1, 4, 1 }, { 0, 0, 3, 0 }, { 1, 0, 1, 1 }, { 0, 1, 2, 2 } }) {
        set.fields = f;
        for (int mc : { 0, 1 }) {
            set.setAnswerType(mc);
            owned.emplace_back(set.makeQuestion());
            ASSERT_TRUE(owned.back());
            // Nets as choices may fill the page, leaving less room below them.
            if (mc && f.complexity == 0)
                EXPECT_LE(owned.back()->spaceAfter(), 400);
            else
                EXPECT_EQ(owned.back()->spaceAfter(), mc ? 400 : 1300);
            EXPECT_EQ(set.spaceAfter(), mc ? 400 : 1300);
            questions << owned.back().get();
        }
    }
    expectAnsweredSheet(questions, QStringLiteral("nets-and-surface-area-answered.png"));
}

// The measures of every net a page shows keep clear of one another and of every line of the
// net as the net is drawn, not only as it was built before it was fitted beside the solid: a
// measure wider than its face stands outside with a leader. Each solid kind in both net forms,
// with the bare net and its red labels together as a page draws them, and every net offered
// as a choice. A sheet of each form, a free-response question of each kind, is left for a
// person to look at.
TEST_F(NetsAndSurfaceArea, NetMeasuresKeepClearOfTheFacesAtTheDrawnSize)
{
    zvSrand(1204);
    Generator set;
    const int perSetting = sampleRuns(4, 60);
    // The box, give or take what labels add when a last shrink takes them along.
    const auto clear = [](const MShape& figure, const QString& what) {
        const MIntSize size = figure.size();
        EXPECT_LE(size.cx, Generator::kNetWidth * 1.02) << what.toStdString();
        EXPECT_LE(size.cy, Generator::kNetHeight * 1.02) << what.toStdString();
        return figure.labelsCollide(0, 0) ? what + QStringLiteral(": measures collide") : QString();
    };
    for (int complexity = 0; complexity <= 1; ++complexity) {
        std::vector<std::unique_ptr<MExpQuestion>> owned;
        QList<MExpQuestion*> sheet;
        QSet<int> kindsDrawn;
        for (int shape = 0; shape <= 4; ++shape) {
            for (int numbers = 0; numbers < 2; ++numbers) {
                set.fields = { numbers, numbers, shape, complexity };
                // The nets to label offered as choices in one range, drawn answered in the other.
                const bool multipleChoice = complexity == 0 && numbers == 0;
                set.setAnswerType(multipleChoice ? 1 : 0);
                for (int i = 0; i < perSetting; ++i) {
                    std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                    ASSERT_TRUE(q);
                    const QString what = QStringLiteral("shape %1, form %2, question %3 %4")
                                             .arg(shape)
                                             .arg(complexity)
                                             .arg(numbers)
                                             .arg(i);
                    ASSERT_TRUE(q->answerShape()) << what.toStdString();
                    QStringList faults;
                    if (complexity == 0) {
                        ASSERT_TRUE(q->workShape()) << what.toStdString();
                        MShape drawn;
                        drawn.addShapeCopy(*q->workShape());
                        drawn.addShapeCopy(*q->answerShape());
                        faults << clear(drawn, what + QStringLiteral(" red over the bare net"));
                        for (int c = 0; c < q->choiceCount(); ++c) {
                            MMathList choice = q->choice(c);
                            if (MShape* net = nsaFigure(choice))
                                faults << clear(*net, what + QStringLiteral(" choice %1").arg(c));
                        }
                    } else {
                        faults << clear(*q->answerShape(), what + QStringLiteral(" red net"));
                    }
                    faults.removeAll(QString());
                    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
                    // Both triangles of the triangular prism.
                    const int kind = q->signature()[6];
                    if (!multipleChoice && !kindsDrawn.contains(kind)) {
                        kindsDrawn.insert(kind);
                        sheet << q.get();
                    }
                    owned.push_back(std::move(q));
                }
            }
        }
        expectAnsweredSheet(sheet, QStringLiteral("nets-measures-form%1.png").arg(complexity));
    }
}

// What is not clear in the nets a question draws: the work net with the answer's measures over
// it, at the scale the question last laid its figures out at, and every net offered as a choice
// (choices never shrink).
QStringList nsaFaultsAsDrawn(MExpQuestion& q)
{
    QStringList faults;
    if (q.workShape() || q.answerShape()) {
        MShape drawn;
        if (q.workShape())
            drawn.addShapeCopy(*q.workShape());
        if (q.answerShape())
            drawn.addShapeCopy(*q.answerShape());
        drawn.scale(q.figureScale());
        const MLabelClearance clearance(drawn);
        for (const QString& fault : clearance.faults() + clearance.leaderLineFaults())
            faults << QStringLiteral("net at %1 of its size: %2").arg(q.figureScale()).arg(fault);
    }
    for (int c = 0; c < q.choiceCount(); ++c) {
        MMathList choice = q.choice(c);
        if (MShape* net = nsaFigure(choice)) {
            const MLabelClearance clearance(*net);
            for (const QString& fault : clearance.faults() + clearance.leaderLineFaults())
                faults << QStringLiteral("choice %1: %2").arg(c).arg(fault);
        }
    }
    return faults;
}

// The size options of the table: whole numbers below 10, whole numbers up to 29, tenths.
constexpr std::array<std::pair<int, int>, 3> kNsaSizes = { { { 1, 1 }, { 1, 0 }, { 0, 0 } } };

// Every solid at every size option, in both net forms and both answer formats, as each view
// draws it: the worksheet on a portrait and on a landscape page (a question taller than half
// its page shrinks its figures, and the faces shrink under measures that keep their size) and
// the presentation pane's narrower width. Each measure keeps clear of every line, arrowhead,
// curve and dot of its net and of the other measures, no leader crosses another, and none
// meets a line of the net but its own (a height's leaves its face across one side's middle).
TEST_F(NetsAndSurfaceArea, NetMeasuresKeepClearAsEachViewDrawsThem)
{
    zvSrand(127);
    Generator set;
    const int perSetting = sampleRuns(2, 30);
    struct View
    {
        const char* name;
        int orientation;
        int widthInView;
    };
    const View views[] = { { "portrait page", 0, 0 }, { "landscape page", 1, 0 }, { "presentation pane", 0, 4200 } };
    DocumentPage page(QPageSize::Letter, 0, 1440);
    QStringList faults;
    int shrunk = 0;
    for (int complexity = 0; complexity <= 1; ++complexity) {
        for (int shape = 0; shape <= 4; ++shape) {
            for (const auto& [integers, small] : kNsaSizes) {
                for (int mc : { 0, 1 }) {
                    set.fields = { integers, small, shape, complexity };
                    set.setAnswerType(mc);
                    for (int i = 0; i < perSetting; ++i) {
                        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
                        ASSERT_TRUE(q);
                        for (const View& view : views) {
                            page.set(QPageSize::Letter, view.orientation, 1440);
                            q->widthInView = view.widthInView;
                            q->clearLayoutCache();
                            MDrawContext dc;
                            dc.setTwipsMapping(0, 1.0);
                            MIntSize size;
                            q->printQuestion(size, dc, MIntPoint(0, 0), true, true, view.widthInView > 0);
                            shrunk += q->figureScale() < 1;
                            for (const QString& fault : nsaFaultsAsDrawn(*q))
                                faults << QStringLiteral("shape %1 form %2 size %3/%4 %5 on the %6: %7")
                                              .arg(shape)
                                              .arg(complexity)
                                              .arg(integers)
                                              .arg(small)
                                              .arg(mc ? "choices" : "free response")
                                              .arg(QString::fromUtf8(view.name), fault);
                        }
                        q->widthInView = 0;
                    }
                }
            }
        }
    }
    // The views do shrink some nets: the scale they shrink to is judged, not only the full size.
    EXPECT_GT(shrunk, 0);
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// The options dialog's samples are drawn by the dialog itself, at the scale its preview lays
// them out at for the assignment's page (a landscape page leaves a question less room, so its
// figures shrink further): every solid at both ends of the size options, in both net forms. The
// dialog of the square pyramid's labelled nets is left as a picture for a person to look at.
TEST_F(NetsAndSurfaceArea, NetSamplesOfTheOptionsDialogKeepTheirMeasuresClear)
{
    zvSrand(1271);
    Generator set;
    Options* d = nsaDialogOf(set);
    DocumentPage page(QPageSize::Letter, 1, 1440);
    QStringList faults;
    for (int complexity = 0; complexity <= 1; ++complexity) {
        for (int shape = 0; shape <= 4; ++shape) {
            for (const auto& [integers, small] : { kNsaSizes.front(), kNsaSizes.back() }) {
                set.fields = { integers, small, shape, complexity };
                set.optionsToDialog();
                d->updateData(false);
                showAndExpose(d);
                d->updateExamples();
                ASSERT_TRUE(waitForSamplesOf(d));
                QCoreApplication::processEvents();
                for (int slot = 0; slot < d->sampleCount(); ++slot) {
                    MExpQuestion* sample = d->sample(slot);
                    ASSERT_NE(sample, nullptr);
                    for (const QString& fault : nsaFaultsAsDrawn(*sample))
                        faults << QStringLiteral("shape %1 form %2 size %3/%4 sample %5: %6")
                                      .arg(shape)
                                      .arg(complexity)
                                      .arg(integers)
                                      .arg(small)
                                      .arg(slot)
                                      .arg(fault);
                }
                if (shape == Options::SquarePyramid && complexity == 0 && small == 0)
                    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("nets-options-samples.png")));
            }
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 12).join(QLatin1Char('\n')).toStdString();
}

// Below 10 the Medium preset's triangular prisms stand on a 3-4-5 triangle or on isosceles
// 5-6-5 and 5-8-5 ones, 20 questions in all: a short set names the setting that widens that.
TEST_F(NetsAndSurfaceArea, AShortSetNamesTheSettingThatWidensIt)
{
    struct Case
    {
        Fields f;
        const char* setting;
    };
    const Case cases[] = {
        { { 1, 1, Options::TriangularPrism, 2 }, "uncheck \"Dimensions less than 10\"" },
        { { 0, 1, Options::TriangularPyramid, 2 }, "uncheck \"Dimensions less than 10\"" },
        { { 1, 0, Options::TriangularPrism, 2 }, "uncheck \"Integers only\"" },
        { { 0, 0, Options::TriangularPrism, 2 }, "" },
    };
    for (const Case& c : cases) {
        Generator set;
        set.fields = c.f;
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.f.shapeChoice;
    }
}


// The copied picture of a net with its measures is whole: a margin of blank pixels stands
// between every side of the ink and the picture's edge, the corner of the solid above the
// net included. The pictures are left beside the test program.
TEST_F(NetsAndSurfaceArea, TheCopiedPictureOfANetIsWhole)
{
    zvSrand(4127);
    for (int shape = 0; shape <= 4; ++shape) {
        Generator set;
        set.fields = Fields { 1, 1, shape, 0 };
        set.setAnswerType(0);
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_NE(q, nullptr) << shape;
        const QImage picture = q->printedPicture(400);
        ASSERT_FALSE(picture.isNull()) << shape;
        int top = 0, bottom = 0, left = 0, right = 0;
        imageInkMargins(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied), top, bottom, left, right, 0);
        for (int blank : { top, bottom, left, right })
            EXPECT_EQ(blank, MQuestion::kPictureBorder) << "shape " << shape;
        saveSheet(picture, QStringLiteral("nets-copied-picture-%1.png").arg(shape));
    }
}

} // namespace

} // namespace nets_and_surface_area_test
