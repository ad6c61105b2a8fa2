#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MShape.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/FractionSideSteps.h"
#include "generators/area/MRectanglesFractionSidesGenerator.h"
#include "generators/area/MTrianglesFractionSidesGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/rewrite/RewriteBudget.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ChoiceChecks.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/area/FractionSideExact.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <numbers>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace triangles_fraction_sides_test {

using namespace zvtest;

namespace {

using Fields = TrianglesFractionSidesFields;

class TrianglesFractionSides : public TopicTest
{
};

MTrianglesFractionSidesOptions* tfsDialogOf(MTrianglesFractionSidesGenerator& set)
{
    return static_cast<MTrianglesFractionSidesOptions*>(set.optionsDialog());
}

std::array<int, 7> tfsFields(const Fields& f)
{
    return { f.numRange, f.provide, f.fractions, f.baseHeight, f.area, f.showWork, f.complexity };
}

TEST_F(TrianglesFractionSides, DialogRangeLabelPresetsAndExchange)
{
    MTrianglesFractionSidesGenerator set;
    MTrianglesFractionSidesOptions* d = tfsDialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Triangles with Fraction Side Lengths"));
    EXPECT_EQ(tfsFields(d->fields), (std::array<int, 7> { 1, 0, 0, 2, 1, 0, 0 }));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonBaseHeightTwoFractions")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonAreaFraction")->isChecked());
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindMissingSide")->text(), QStringLiteral("Find the measure"));
    EXPECT_EQ(widget<QLabel>(d, "sizeOfDenominatorsLabel")->text(), QStringLiteral("Size of numbers:"));

    // The slider runs 0..6 and shows the largest denominator, 3 to 9.
    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 6);
    for (int i = 0; i <= 6; ++i) {
        slider->setValue(i);
        d->optionsChanged();
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QString::number(i + 3)) << i;
    }

    // Every pairing of the measures with either kind of area stays selectable: two whole
    // measures can still make an area that is not whole.
    for (const char* measures : { "radioButtonBaseHeightIntegers", "radioButtonBaseHeightOneFraction",
             "radioButtonBaseHeightTwoFractions" }) {
        clickIndicator(widget<QRadioButton>(d, measures));
        for (const char* area : { "radioButtonAreaInteger", "radioButtonAreaFraction" }) {
            EXPECT_TRUE(widget<QRadioButton>(d, area)->isEnabled()) << measures << " " << area;
            clickIndicator(widget<QRadioButton>(d, area));
            EXPECT_TRUE(widget<QRadioButton>(d, area)->isChecked()) << measures << " " << area;
        }
    }

    // Presets set size, Provide, measures, area and complexity; Fractions, Show work and the
    // answer format stay as they were.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonFractionsImproper"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowWork"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonProvideWording"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonBaseHeightIntegers"));
    slider->setValue(5);
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected;
    };
    for (const Preset& p : { Preset { "medium", { 1, 0, 1, 2, 0, 1, 1 } }, Preset { "hard", { 1, 0, 1, 2, 1, 1, 1 } },
             Preset { "easy", { 1, 0, 1, 2, 1, 1, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(tfsFields(d->fields), p.expected) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideDiagram")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFractionsImproper")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowWork")->isChecked()) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonAreaInteger")->isChecked(), p.expected[4] == 0) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindMissingSide")->isChecked(), p.expected[6] == 1) << p.button;
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("4")) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    QTest::mouseClick(widget<QPushButton>(d, "medium"), Qt::LeftButton);
    set.optionsFromDialog();
    EXPECT_EQ(tfsFields(set.fields), (std::array<int, 7> { 1, 0, 1, 2, 0, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields.numRange = 6;
    set.fields.baseHeight = 1;
    set.fields.provide = 1;
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonBaseHeightOneFraction")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonProvideWording")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(TrianglesFractionSides, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MTrianglesFractionSidesGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 4, 1, 1, 0, 0, 1, 1 };
    // Show work is one byte; every other field a 32-bit int.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(4).i32(1).i32(1).i32(0).i32(0).u8(1).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, and questions come.
    MTrianglesFractionSidesGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(7).i32(-1).i32(5).i32(3).i32(2).u8(9).i32(-2)));
    EXPECT_EQ(tfsFields(clamped.fields), (std::array<int, 7> { 6, 0, 1, 2, 1, 1, 0 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MTrianglesFractionSidesGenerator>(record, tail);
}

TEST_F(TrianglesFractionSides, DirectionsFollowProvideAndComplexity)
{
    MTrianglesFractionSidesGenerator set;
    struct Row
    {
        int provide, complexity;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 0, "Find the area of each triangle." },
             Row { 0, 1, "Find the missing measure for each triangle." }, Row { 1, 0, "Solve each problem." },
             Row { 1, 1, "Solve each problem." } }) {
        set.fields.provide = r.provide;
        set.fields.complexity = r.complexity;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Triangles with Fraction Side Lengths");
        EXPECT_STREQ(set.directions().data(), r.directions);
    }
}

// --- reading a question back: its numbers, its figure and its answers

// A number as the page writes it: "7", "7/2" or "3 1/2", always in lowest terms.
struct TfsWritten
{
    ExactRational value;
    bool mixed = false;
    bool improper = false;
};

std::optional<TfsWritten> tfsWritten(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^(\\d+)(?: (\\d+)/(\\d+))?$|^(\\d+)/(\\d+)$"));
    // Lists write a fraction with blanks around its bar: "3 1 / 2".
    const QRegularExpressionMatch m = number.match(QString(text).replace(QLatin1String(" / "), QLatin1String("/")).simplified());
    if (!m.hasMatch())
        return std::nullopt;
    TfsWritten w;
    if (!m.captured(4).isEmpty()) {
        const qint64 n = m.captured(4).toLongLong(), d = m.captured(5).toLongLong();
        if (d < 2 || std::gcd(n, d) != 1)
            return std::nullopt;
        w.value = ExactRational(n, d);
        w.improper = n > d;
    } else if (!m.captured(2).isEmpty()) {
        const qint64 n = m.captured(2).toLongLong(), d = m.captured(3).toLongLong();
        if (d < 2 || n >= d || std::gcd(n, d) != 1 || m.captured(1).toLongLong() == 0)
            return std::nullopt;
        w.value = ExactRational(m.captured(1).toLongLong()) + ExactRational(n, d);
        w.mixed = true;
    } else {
        w.value = ExactRational(m.captured(1).toLongLong());
    }
    return w;
}

// Numbers above 1 that are not whole are written mixed or improper as the setting asks.
QString tfsFormFault(const TfsWritten& w, bool improper)
{
    if (w.value.whole() || w.value < ExactRational(1))
        return {};
    if (improper ? !w.improper : !w.mixed)
        return QStringLiteral("%1 not written %2").arg(w.value.text(), improper ? "improper" : "mixed");
    return {};
}

// What a question states: its numbers (a missing one unknown), its unit, and, for a figure, the
// drawn triangle.
struct TfsReading
{
    std::optional<ExactRational> base, height, area;
    bool baseAsked = false, heightAsked = false;
    QString unit;
    QList<TfsWritten> written;
    bool drawn = false;
    double baseAngle = 0, farAngle = 0;
    bool mirrored = false, heightRed = false;
};

// "3 1/2 cm", "? cm" or "7/2 cm²": the number (none for "?") and the unit.
QString tfsMeasure(const QString& text, bool squared, TfsReading& r, std::optional<ExactRational>& value, bool& asked)
{
    static const QRegularExpression measure(QStringLiteral("^(\\?|[\\d /]+) ([a-z]+)(²?)$"));
    const QRegularExpressionMatch m = measure.match(text.simplified());
    if (!m.hasMatch() || (m.captured(3) == QStringLiteral("²")) != squared)
        return QStringLiteral("measure '%1'").arg(text);
    if (!r.unit.isEmpty() && r.unit != m.captured(2))
        return QStringLiteral("units %1 and %2").arg(r.unit, m.captured(2));
    r.unit = m.captured(2);
    asked = m.captured(1) == QLatin1String("?");
    if (asked)
        return {};
    const std::optional<TfsWritten> w = tfsWritten(m.captured(1));
    if (!w)
        return QStringLiteral("number in '%1'").arg(text);
    r.written << *w;
    value = w->value;
    return {};
}

// A label's number is shown as a mixed number when its leaf holds one (its input text writes
// every fraction improper).
bool tfsLabelMixed(const MLabel& label)
{
    for (int i = 0; MMathObject* item = label.content().itemAt(i); ++i) {
        const MExpression* e = item->expression();
        if (e && e->isLeaf() && e->term.coefficient().kind == MNumber::Mixed)
            return true;
    }
    return false;
}

bool tfsLabelRed(const MLabel& label)
{
    for (int i = 0; MMathObject* item = label.content().itemAt(i); ++i) {
        if (item->textColor() == 255 || (item->fancyText() && item->fancyText()->textColor == 255))
            return true;
    }
    return false;
}

double tfsAngle(const MPoint& at, const MPoint& a, const MPoint& b)
{
    const double ux = a.x - at.x, uy = a.y - at.y, vx = b.x - at.x, vy = b.y - at.y;
    return std::atan2(std::abs(ux * vy - uy * vx), ux * vx + uy * vy) * 180 / std::numbers::pi;
}

// The figure: a closed triangle (vertex 1, apex, vertex 3), the base label beside side 3, the
// height label beside side 1 or the altitude, an area caption when a measure is missing. The
// labelled numbers must fit the drawing at one scale: the base to side 3, the height to the
// apex's distance from the base line, the area to the drawn area.
QString tfsReadFigure(MMathList& shown, TfsReading& r)
{
    const QList<MShape*> figures = lineFigures(shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    MShape* figure = figures.first();
    std::array<MLineSegment*, 3> sides {};
    for (int i = 0; i < 3; ++i) {
        sides[i] = i < int(figure->elementCount()) ? dynamic_cast<MLineSegment*>(figure->elementAt(i)) : nullptr;
        if (!sides[i])
            return QStringLiteral("side %1 is not drawn").arg(i + 1);
    }
    // Vertex 1 is where side 1 meets the base (side 3), the apex the other end of side 1 and
    // vertex 3 the other end of the base; side 2 must join the apex to vertex 3.
    const auto same = [](const MPoint& a, const MPoint& b) { return std::hypot(a.x - b.x, a.y - b.y) <= 1e-6; };
    const MPoint a = sides[0]->startPoint(), b = sides[0]->endPoint(), c = sides[2]->startPoint(), d = sides[2]->endPoint();
    const bool aShared = same(a, c) || same(a, d);
    const MPoint v1 = aShared ? a : b;
    const MPoint apex = aShared ? b : a;
    const MPoint v3 = same(v1, c) ? d : c;
    const MPoint s2a = sides[1]->startPoint(), s2b = sides[1]->endPoint();
    if (!(same(v1, c) || same(v1, d)) || !((same(s2a, apex) && same(s2b, v3)) || (same(s2a, v3) && same(s2b, apex))))
        return QStringLiteral("the outline is not a closed triangle");
    const double baseLength = std::hypot(v3.x - v1.x, v3.y - v1.y);
    const double cross = (apex.x - v1.x) * (v3.y - v1.y) - (apex.y - v1.y) * (v3.x - v1.x);
    const double heightLength = std::abs(cross) / baseLength;
    r.drawn = true;
    // Drawn with the apex up, vertex 1 on the left and vertex 3 on the right, the turn from
    // side 1 to the base is clockwise; a mirror turns it the other way.
    r.mirrored = cross > 0;
    r.baseAngle = tfsAngle(v1, apex, v3);
    r.farAngle = tfsAngle(v3, apex, v1);

    const MPoint baseMiddle((v1.x + v3.x) / 2, (v1.y + v3.y) / 2);
    QList<const MLabel*> measures;
    for (const MLabel* l : figure->labelList()) {
        const QString text = l->content().toInputText().ToQString().simplified();
        if (text.isEmpty())
            continue;
        if (text.startsWith(QLatin1String("Area = "))) {
            bool asked = false;
            const QString fault = tfsMeasure(text.mid(7), true, r, r.area, asked);
            if (!fault.isEmpty() || asked)
                return QStringLiteral("caption '%1'").arg(text);
            continue;
        }
        measures << l;
    }
    if (measures.size() != 2)
        return QStringLiteral("%1 measure labels").arg(measures.size());
    // The base's label is the one beside the middle of the base.
    const auto fromBase = [&](const MLabel* l) { return std::hypot(l->position.x - baseMiddle.x, l->position.y - baseMiddle.y); };
    if (fromBase(measures[1]) < fromBase(measures[0]))
        measures.swapItemsAt(0, 1);
    if (tfsLabelRed(*measures[0]))
        return QStringLiteral("a red base label");
    r.heightRed = tfsLabelRed(*measures[1]);
    for (int i = 0; i < 2; ++i) {
        const qsizetype before = r.written.size();
        const QString fault = tfsMeasure(measures[i]->content().toInputText().ToQString(), false, r, i == 0 ? r.base : r.height,
            i == 0 ? r.baseAsked : r.heightAsked);
        if (!fault.isEmpty())
            return fault;
        if (r.written.size() > before) {
            TfsWritten& w = r.written.last();
            w.mixed = tfsLabelMixed(*measures[i]);
            w.improper = !w.mixed && !w.value.whole() && w.value > ExactRational(1);
        }
    }

    // One scale from a known measure; every other stated number must fit it.
    const auto real = [](const ExactRational& x) { return double(x.num) / double(x.den); };
    const double scale = r.base ? baseLength / real(*r.base) : heightLength / real(*r.height);
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b)); };
    if ((r.base && !near(baseLength, scale * real(*r.base))) || (r.height && !near(heightLength, scale * real(*r.height))))
        return QStringLiteral("the labels do not fit the drawing");
    if (r.area && !near(baseLength * heightLength / 2, scale * scale * real(*r.area)))
        return QStringLiteral("the area caption does not fit the drawing");
    // The asked measure, worked out from the area, must fit the drawing too.
    if (r.area && r.baseAsked && r.height && !near(baseLength, scale * real(*r.area * ExactRational(2) / *r.height)))
        return QStringLiteral("the missing base does not fit the drawing");
    if (r.area && r.heightAsked && r.base && !near(heightLength, scale * real(*r.area * ExactRational(2) / *r.base)))
        return QStringLiteral("the missing height does not fit the drawing");
    return {};
}

// The sentence: "A triangle has a base of 3 1/2 cm and a height of 2 cm.  What is the area …", or
// "… has a height of 2 cm and an area of 7/2 cm².  What is the base …".
QString tfsReadWords(const QString& text, TfsReading& r)
{
    static const QRegularExpression area(QStringLiteral(
        "^A triangle has a base of (.+) and a height of (.+)\\.  What is the area of the triangle\\?$"));
    static const QRegularExpression missing(QStringLiteral(
        "^A triangle has an? (base|height) of (.+) and an area of (.+)\\.  What is the (base|height) of the triangle\\?$"));
    const QString flat = QString(text).simplified().replace(QLatin1String(". "), QLatin1String(".  "));
    QRegularExpressionMatch m = area.match(flat);
    bool asked = false;
    QString fault;
    if (m.hasMatch()) {
        fault = tfsMeasure(m.captured(1), false, r, r.base, asked);
        if (fault.isEmpty())
            fault = tfsMeasure(m.captured(2), false, r, r.height, asked);
    } else if ((m = missing.match(flat)).hasMatch()) {
        const bool baseGiven = m.captured(1) == QLatin1String("base");
        if (m.captured(4) == m.captured(1))
            return QStringLiteral("asks for the given %1").arg(m.captured(1));
        fault = tfsMeasure(m.captured(2), false, r, baseGiven ? r.base : r.height, asked);
        if (fault.isEmpty())
            fault = tfsMeasure(m.captured(3), true, r, r.area, asked);
        r.baseAsked = !baseGiven;
        r.heightAsked = baseGiven;
    } else {
        return QStringLiteral("sentence '%1'").arg(flat);
    }
    return fault;
}

// The question's lines joined again, as one sentence.
QString tfsSentence(MMathList& shown)
{
    QStringList lines;
    for (int l = 0; l < std::max(1, shown.lineCount()); ++l) {
        MMathList* line = shown.lineCount() > 0 ? shown.line(l) : &shown;
        if (line)
            lines << line->toInputText().ToQString();
    }
    return lines.join(QLatin1Char(' '));
}

// The worked solution as the test writes it from the question's numbers, improper throughout.
QStringList tfsExpectedWork(bool findArea, bool baseAsked, const ExactRational& base, const ExactRational& height,
    const ExactRational& area)
{
    QStringList lines { QStringLiteral("A = 1/2 × b × h") };
    const auto spaced = [](QStringList texts) {
        for (QString& t : texts)
            t.replace(QLatin1Char('/'), QLatin1String(" / "));
        return texts;
    };
    if (findArea) {
        lines << QStringLiteral("A = 1/2 × %1 × %2").arg(base.text(), height.text());
        return spaced(lines);
    }
    const ExactRational known = baseAsked ? height : base;
    const ExactRational half = known / ExactRational(2);
    const QString a = area.text(), k = known.text(), hf = half.text(), rec = (ExactRational(1) / half).text();
    if (baseAsked) {
        lines << QStringLiteral("%1 = 1/2 × b × %2").arg(a, k) << QStringLiteral("%1 = b × %2").arg(a, hf)
              << QStringLiteral("b = %1 ÷ %2").arg(a, hf) << QStringLiteral("b = %1 × %2").arg(a, rec);
    } else {
        lines << QStringLiteral("%1 = 1/2 × %2 × h").arg(a, k) << QStringLiteral("%1 = %2 × h").arg(a, hf)
              << QStringLiteral("h = %1 ÷ %2").arg(a, hf) << QStringLiteral("h = %1 × %2").arg(a, rec);
    }
    return spaced(lines);
}

// The lines of the red worked solution as the answer figure shows them.
QStringList tfsShownWork(MExpQuestion& q)
{
    QStringList lines;
    if (!q.answerShape())
        return lines;
    for (const MLabel* l : q.answerShape()->labelList()) {
        MMathList& content = const_cast<MLabel*>(l)->content();
        for (int i = 0; i < std::max(1, content.lineCount()); ++i) {
            MMathList* line = content.lineCount() > 0 ? content.line(i) : &content;
            if (line)
                lines << line->toInputText().ToQString().simplified();
        }
    }
    return lines;
}

// A measure of the settings: whole from 2 to M, or a whole part and a proper fraction with a
// denominator up to M, strictly between 1 and M + 1.
bool tfsMeasureFits(const ExactRational& x, bool whole, qint64 largest)
{
    if (whole)
        return x.whole() && x >= ExactRational(2) && x <= ExactRational(largest);
    return !x.whole() && x.den <= largest && x > ExactRational(1) && x < ExactRational(largest + 1);
}

// Where a wrong choice may come from: answer + k/D for k of -6..4 (never -1 or 0), above 1/2.
bool tfsWrongFits(const ExactRational& wrong, const ExactRational& answer)
{
    for (int k = -6; k <= 4; ++k) {
        if (k != -1 && k != 0 && wrong == answer + ExactRational(k, answer.den))
            return wrong > ExactRational(1, 2);
    }
    return false;
}

QString tfsCheckQuestion(const Fields& f, MExpQuestion& q, QHash<QString, QList<qint32>>& signatures)
{
    MMathList shown = q.getQuestion();
    TfsReading r;
    const QString read = f.provide == 1 ? tfsReadWords(tfsSentence(shown), r) : tfsReadFigure(shown, r);
    if (!read.isEmpty())
        return read;
    const bool findArea = f.complexity == 0;
    if (findArea ? !(r.base && r.height && !r.area) : !(r.area && r.baseAsked != r.heightAsked))
        return QStringLiteral("the question states the wrong values");

    const ExactRational two(2);
    const ExactRational area = findArea ? *r.base * *r.height / two : *r.area;
    const ExactRational base = r.base ? *r.base : area * two / *r.height;
    const ExactRational height = r.height ? *r.height : area * two / *r.base;
    const ExactRational expected = findArea ? area : (r.baseAsked ? base : height);

    // The measures and the area the settings allow, and neither measure above twice the other.
    const qint64 largest = MRectanglesFractionSidesGenerator::maxDenominator(f.numRange);
    const bool baseWhole = base.whole(), heightWhole = height.whole();
    const bool kindsFit = f.baseHeight == 0 ? baseWhole && heightWhole
        : f.baseHeight == 1                 ? baseWhole != heightWhole
                                            : !baseWhole && !heightWhole;
    if (!kindsFit || !tfsMeasureFits(base, baseWhole, largest) || !tfsMeasureFits(height, heightWhole, largest))
        return QStringLiteral("base %1 and height %2 for these settings").arg(base.text(), height.text());
    if (f.area == 0 ? !area.whole() : (area.whole() || area.num >= 100))
        return QStringLiteral("area %1 for these settings").arg(area.text());
    if (base > height * two || height > base * two)
        return QStringLiteral("base %1 and height %2 too unlike").arg(base.text(), height.text());

    if (r.drawn) {
        const double alpha = std::round(r.baseAngle);
        if (std::abs(r.baseAngle - alpha) > 1e-6 || alpha < 30 || alpha > 90 || int(alpha) % 10 != 0)
            return QStringLiteral("base angle %1").arg(r.baseAngle);
        if (r.farAngle > 80 + 1e-6 && r.farAngle < 100 - 1e-6)
            return QStringLiteral("angle %1 at the far end of the base").arg(r.farAngle);
        if (r.heightRed != (alpha != 90))
            return QStringLiteral("the height label is %1 at a base angle of %2").arg(r.heightRed ? "red" : "black").arg(alpha);
        if (!findArea && r.mirrored)
            return QStringLiteral("a mirrored missing-measure figure");
    }

    // The signature names the base, the height, which measure is asked for and the unit, and
    // nothing else.
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != MTrianglesFractionSidesGenerator::kKindCode
        || (findArea ? sig[3] != 0 : sig[3] != 1 && sig[3] != 2) || sig[4] != unitSignature(CString(r.unit)) || sig[5]
        || sig[6])
        return QStringLiteral("signature");
    const QString key = base.text() + QLatin1Char(' ') + height.text();
    const QList<qint32> named { sig[1], sig[2] };
    if (signatures.contains(key) && signatures.value(key) != named)
        return QStringLiteral("two signatures for %1").arg(key);
    signatures.insert(key, named);

    // Answer and wrong choices: the value with the plain or squared unit, in the setting's form.
    const auto choiceValue = [&](int i, std::optional<ExactRational>& value) {
        bool asked = false;
        return tfsMeasure(q.choice(i).toInputText().ToQString(), findArea, r, value, asked);
    };
    std::optional<ExactRational> answer;
    QString fault = choiceValue(q.answerIndex(), answer);
    if (!fault.isEmpty())
        return QStringLiteral("answer: ") + fault;
    if (*answer != expected)
        return QStringLiteral("answer %1, expected %2").arg(answer->text(), expected.text());
    if (q.choiceCount() > 1) {
        const QString distinct = choicesDistinct(q, q.choiceCount());
        if (!distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            std::optional<ExactRational> wrong;
            if (i == q.answerIndex())
                continue;
            if (!(fault = choiceValue(i, wrong)).isEmpty())
                return QStringLiteral("choice: ") + fault;
            if (!tfsWrongFits(*wrong, expected))
                return QStringLiteral("wrong choice %1 for %2").arg(wrong->text(), expected.text());
        }
    }
    for (const TfsWritten& w : r.written) {
        if (!(fault = tfsFormFault(w, f.fractions == 1)).isEmpty())
            return fault;
    }

    // The worked solution, red, wherever answers show, only when asked for.
    if (f.showWork) {
        const QStringList work = tfsShownWork(q);
        const QStringList want = tfsExpectedWork(findArea, r.baseAsked, base, height, area);
        if (work != want)
            return QStringLiteral("work '%1', expected '%2'").arg(work.join(" | "), want.join(" | "));
        if (!q.workShape())
            return QStringLiteral("no work figure");
    } else if (q.workShape() || q.answerShape()) {
        return QStringLiteral("a worked solution nobody asked for");
    }
    return {};
}

// Written as mixed numbers, a value past 1 is a mixed number and one below it a fraction: the
// first wrong choice of a triangle (whose area, half a product, often lies near 1) lies on the
// answer's side of 1 wherever a step reaches it, so that the answer (1 1/8) is never the one
// mixed number beside 7/8, 5/8 and 3/4. Improper fractions are one form on both sides, and an
// answer with nothing on its side within reach (2/3: only 4/3 and 5/3) takes what there is.
TEST_F(TrianglesFractionSides, TheFirstWrongValueTakesTheAnswersSideOfOne)
{
    struct Row
    {
        ExactRational answer;
        int fractions;
        QSet<QString> firstValues;
    };
    const Row rows[] = {
        { ExactRational(9, 8), 0, { "11/8", "13/8", "3/2", "5/4" } },
        { ExactRational(8, 9), 0, { "5/9", "2/3" } },
        { ExactRational(9, 8), 1, { "5/8", "3/4", "7/8", "5/4", "11/8", "3/2", "13/8" } },
        { ExactRational(2, 3), 0, { "4/3", "5/3" } },
    };
    for (const Row& r : rows) {
        zvSrand(23);
        QSet<QString> seen;
        for (int i = 0; i < 300; ++i) {
            const MExpression answer = fractionSideValue(r.answer.num, r.answer.den);
            std::vector<MExpression> shown { answer };
            MMathList out;
            if (MRectanglesFractionSidesGenerator::wrongMeasureAnswer(answer, true, CString("cm"), r.fractions, shown, out, true))
                seen.insert(fractionSideExact(shown.back()).text());
        }
        EXPECT_EQ(seen, r.firstValues) << r.answer.text().toStdString() << " fractions " << r.fractions;
    }

    // The sets a teacher makes: among the choices a page shows, the key shares its form.
    for (int seed : { 6113, 6114, 6115, 6116 }) {
        MTrianglesFractionSidesGenerator set;
        set.fields = { 3, 0, 0, 2, 1, 0, 0 };
        set.setMultipleChoice(true);
        zvSrand(seed);
        for (int i = 0; i < 40; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            const QStringList shown = shownChoiceTexts(*q, false);
            const QStringList alone = keyFormFaults(shown, shownChoiceTexts(*q, true), q->answerIndex());
            EXPECT_TRUE(alone.isEmpty()) << alone.join(QLatin1String("; ")).toStdString();
        }
    }
}

TEST_F(TrianglesFractionSides, SweepAnswersFromTheQuestionsOwnNumbers)
{
    MTrianglesFractionSidesGenerator set;
    const QList<Fields> combos = sampleSettings(kTrianglesFractionSidesTable, 40, 785);
    QHash<QString, QList<qint32>> signatures;
    sweepQuestions<MTrianglesFractionSidesGenerator, Fields>(set, combos, 786,
        [&](const Fields& f, MExpQuestion& q) { return tfsCheckQuestion(f, q, signatures); });
}

// Whole measures at the smallest size: an area of 2 or 3 from 2 and 2, 2 and 3 or 3 and 2; only
// 3 and 3 give an area that is not whole (9/2).
TEST_F(TrianglesFractionSides, WholeMeasuresAtTheSmallestSize)
{
    zvSrand(41);
    MTrianglesFractionSidesGenerator set;
    set.fields = { 0, 1, 0, 0, 0, 0, 0 };
    for (int area : { 0, 1 }) {
        set.fields.area = area;
        QSet<QString> seen;
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            TfsReading r;
            MMathList shown = q->getQuestion();
            ASSERT_EQ(tfsReadWords(tfsSentence(shown), r), QString());
            seen.insert(r.base->text() + QLatin1Char(' ') + r.height->text());
        }
        const QSet<QString> expected = area == 0 ? QSet<QString> { "2 2", "2 3", "3 2" } : QSet<QString> { "3 3" };
        EXPECT_EQ(seen, expected) << area;
    }
}

// Area figures come mirrored and not, with the height on a right-angled side or on an altitude
// that may meet the base's extension; the sweep checks each figure's angles and labels.
TEST_F(TrianglesFractionSides, AreaFiguresTakeEveryShape)
{
    zvSrand(17);
    MTrianglesFractionSidesGenerator set;
    set.fields.numRange = 3;
    bool mirrored = false, unmirrored = false, rightAngle = false, inside = false, beyond = false;
    for (int i = 0; i < 120; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        MMathList shown = q->getQuestion();
        TfsReading r;
        ASSERT_EQ(tfsReadFigure(shown, r), QString());
        (r.mirrored ? mirrored : unmirrored) = true;
        if (std::abs(r.baseAngle - 90) < 1e-6)
            rightAngle = true;
        else
            (r.farAngle > 90 ? beyond : inside) = true;
    }
    EXPECT_TRUE(mirrored && unmirrored);
    EXPECT_TRUE(rightAngle && inside && beyond);
}

TEST_F(TrianglesFractionSides, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(785);
    MTrianglesFractionSidesGenerator set;
    QList<Fields> forms { set.fields, set.fields, set.fields };
    forms[1] = { 2, 0, 1, 1, 0, 1, 1 };
    forms[2] = { 4, 1, 0, 2, 1, 1, 1 };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("triangles-fraction-sides-answered.png"), 2);
}

// The presets' size allows 18 to 23 questions in some settings: a short set names a larger
// size, and at the largest one fractions for two whole sides.
TEST_F(TrianglesFractionSides, AShortSetNamesTheSettingThatWidensIt)
{
    struct Case
    {
        qint32 numRange;
        qint32 sides;
        const char* setting;
    };
    const Case cases[] = {
        { 1, 2, "choose a larger \"Size of numbers\"" },
        { 6, 0, "choose \"Both fractions\" under \"Base and height\"" },
        { 6, 1, "" },
    };
    for (const Case& c : cases) {
        MTrianglesFractionSidesGenerator set;
        set.fields = { c.numRange, 0, 0, c.sides, 0, 0, 1 };
        EXPECT_EQ(set.widerChoiceSetting(), QString::fromUtf8(c.setting)) << c.numRange << " " << c.sides;
    }
}

// Settings that allow few triangles refuse most draws, and every draw of a question a full set
// cannot take: a refused draw is tested on its fractions alone, so a question costs the
// expression work of the triangle it keeps, not of the hundreds it turned down.
TEST_F(TrianglesFractionSides, RefusedDrawsCostNoExpressionWork)
{
    zvSrand(43);
    MTrianglesFractionSidesGenerator set;
    // Both measures fractions with a whole area: few draws pass.
    set.fields = { 6, 0, 0, 2, 0, 0, 0 };
    const long before = RewriteBudget::drawn() + MExpression::nodesCopied();
    constexpr int kQuestions = 4;
    for (int i = 0; i < kQuestions; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
    }
    const long perQuestion = (RewriteBudget::drawn() + MExpression::nodesCopied() - before) / kQuestions;
    EXPECT_LT(perQuestion, 1000) << perQuestion;
}

} // namespace

} // namespace triangles_fraction_sides_test
