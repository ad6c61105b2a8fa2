/*
 * Tests the kite area generator by working each question back from what the page shows. kiteFault
 * is the central check: it has kiteFigureFault or kiteTextFault fill a KiteQuestion from the
 * drawing or the sentence, then computes the area itself and holds bounds, answer, signature and
 * wrong choices against it. The checkers report through a string, empty when nothing is wrong, so
 * a sweep can print the reason. Around them stand tests of the dialog, the stored record,
 * directions, how often odd lengths and rhombuses occur, and the printed answer key. Tests that
 * draw random questions one by one seed the generator first.
 */
#include "app/window/MainWindow.h"
#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MShape.h"
#include "generators/area/AreaFigureSteps.h"
#include "generators/area/MKitesGenerator.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"
#include "tests/app/window/FilePrintTestSupport.h"
#include "tests/document/GeneratorTestSupport.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

namespace kites_test {

using namespace zvtest;
using Fields = KitesFields;

class Kites : public TopicTest
{
};

// ---- reading a question back from what the page shows

// The words of a list as they read, without the line and style markup of a wrapped or sized
// text, nor the marks around math.
QString kitePlainText(const MMathList& list)
{
    // Tags become spaces rather than nothing, so words on either side of a line break do not run
    // together. The final simplified() then folds each run of white space into one space, which
    // also loses the double space between two sentences.
    static const QRegularExpression markup(QStringLiteral("<[^>]*>"));
    return list.accessibleText(1).ToQString().replace(QStringLiteral("&nbsp;"), QStringLiteral(" ")).replace(markup, QStringLiteral(" ")).remove(QLatin1Char('`')).simplified();
}

// "12 cm" or "2.5 in": the number and the unit of a label or a choice.
struct KiteMeasure
{
    double value = 0;
    QString unit;
};

// Reads text that is a measure from start to end; whatever follows the unit must equal the suffix,
// so "24 cm²" is read with the suffix "²" and refused without it. A sign, a missing number or an
// unknown unit gives nullopt.
std::optional<KiteMeasure> kiteMeasure(const QString& text, const QString& suffix = {})
{
    // "mi" has to come before "m" in the alternation: the last group takes whatever is left, so
    // with "m" first "5 mi" would be read as metres with the suffix "i".
    static const QRegularExpression form(QStringLiteral("^(\\d+(?:\\.\\d+)?) (cm|km|mi|in|ft|yd|m)(.*)$"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch() || m.captured(3) != suffix)
        return std::nullopt;
    return KiteMeasure { m.captured(1).toDouble(), m.captured(2) };
}

// Walks the shape depth first until elementAt returns null and appends labels in the order they
// are met. kiteFigureFault depends on that order to match the first axis label to the part next to
// corner 1.
void kiteLabelsBelow(const MShape& shape, QList<const MLabel*>& out)
{
    for (int i = 0; const MGeometryElement* e = shape.elementAt(i); ++i) {
        if (const auto* label = dynamic_cast<const MLabel*>(e))
            out << label;
        else if (const auto* inner = dynamic_cast<const MShape*>(e))
            kiteLabelsBelow(*inner, out);
    }
}

double kiteDistance(const MPoint& a, const MPoint& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The figure as drawn: its four corners, the measures written along each diagonal (the one
// from corner 1 to corner 3 and the one from corner 2 to corner 4), and the unit they use.
struct KiteFigure
{
    // Taken from the start points of the four sides, in drawing order; indices 0 and 2 are the
    // ends of the axis, 1 and 3 those of the cross diagonal.
    MPoint corner[4];
    // Two values when the halves are labelled, one when the whole diagonal is; the reader stores
    // what it finds and kiteFigureFault checks the count.
    QList<double> axisParts;
    QList<double> crossParts;
    QString unit;
    bool hasBracket = false;
};

// Returns the figure, or nullopt with the reason in fault. It relies on the order of the segments,
// the sides at 0 to 3 and the diagonals at 4 and 5, so a change in the order the generator draws
// them must be followed here.
std::optional<KiteFigure> readKiteFigure(const MExpQuestion& q, QString& fault)
{
    const MMathList question = q.getQuestion();
    const QList<MShape*> figures = lineFigures(question);
    if (figures.size() != 1) {
        fault = QStringLiteral("%1 figures").arg(figures.size());
        return std::nullopt;
    }
    // The page holds the kite as a plain figure: its four sides in order, then the diagonals
    // and the right-angle mark.
    QList<const MLineSegment*> segments;
    KiteFigure out;
    for (int i = 0; const MGeometryElement* e = figures.at(0)->elementAt(i); ++i) {
        if (const auto* segment = dynamic_cast<const MLineSegment*>(e))
            segments << segment;
        else
            out.hasBracket = out.hasBracket || dynamic_cast<const MShape*>(e) != nullptr;
    }
    // Four sides and two diagonals. The checks below index the list up to 5 without looking again,
    // so this test has to come first.
    if (segments.size() != 6) {
        fault = QStringLiteral("%1 segments").arg(segments.size());
        return std::nullopt;
    }
    for (int i = 0; i < 4; ++i)
        out.corner[i] = segments.at(i)->startPoint();
    // The sides must form a closed ring: each ends where the next starts, and the modulo sends the
    // fourth back to corner 0. The corners can stand for the whole outline only when this holds.
    for (int i = 0; i < 4; ++i) {
        if (kiteDistance(segments.at(i)->endPoint(), out.corner[(i + 1) % 4]) > 1e-6) {
            fault = QStringLiteral("side %1 does not end where the next begins").arg(i + 1);
            return std::nullopt;
        }
    }
    for (const MLineSegment* diagonal : { segments.at(4), segments.at(5) }) {
        const MPoint a = diagonal->startPoint();
        const MPoint b = diagonal->endPoint();
        // A diagonal may be drawn from either end, so both directions are tried. Ends may miss a
        // corner by up to one drawing unit, a far looser match than the one asked of the sides.
        const auto joins = [&](int i1, int i2) {
            return (kiteDistance(a, out.corner[i1]) < 1 && kiteDistance(b, out.corner[i2]) < 1)
                || (kiteDistance(b, out.corner[i1]) < 1 && kiteDistance(a, out.corner[i2]) < 1);
        };
        // The corners joined decide which list receives the labels, so the two diagonals may come
        // in either order. If both joined the same pair, one list would stay empty and the label
        // count in kiteFigureFault would refuse the figure.
        QList<double>* parts = joins(0, 2) ? &out.axisParts : joins(1, 3) ? &out.crossParts : nullptr;
        if (!parts) {
            fault = QStringLiteral("a segment that joins no two opposite corners");
            return std::nullopt;
        }
        QList<const MLabel*> labels;
        kiteLabelsBelow(*diagonal, labels);
        for (const MLabel* label : labels) {
            const auto m = kiteMeasure(kitePlainText(label->content()));
            // The unit is empty until the first label sets it; from then on each label, on either
            // diagonal, must use the same one.
            if (!m || (!out.unit.isEmpty() && m->unit != out.unit)) {
                fault = QStringLiteral("label %1").arg(kitePlainText(label->content()));
                return std::nullopt;
            }
            out.unit = m->unit;
            *parts << m->value;
        }
    }
    return out;
}

// Twice the signed area of the polygon of the corners, by the shoelace formula.
double kiteShoelace(const MPoint (&c)[4])
{
    double twice = 0;
    for (int i = 0; i < 4; ++i)
        twice += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
    // The sign of the sum depends on which way round the corners run, so it is dropped. Corners
    // (0,0), (3,2), (8,0), (3,-2) sum to -32 and give 16, which is 8 × 4 ÷ 2.
    return std::abs(twice) / 2;
}

// The tolerance is relative to b, the expected value, but never falls below 1e-6, so comparisons
// with values near zero still have some slack.
bool kiteClose(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }

// The diagonals, the axis split and the unit a question gives, with any fault found in its
// figure or text; the area is checked against the answer by the caller.
struct KiteQuestion
{
    double axis = 0;
    double cross = 0;
    double split = 0; // measured on the drawing for figures, half the axis for a rhombus text
    bool rhombus = false;
    QString unit;
};

// Fills read step by step and returns an empty string on success; after a fault read may be half
// filled and should not be used. Each check relies on the earlier ones, such as the label counts
// that make the indexing below valid.
QString kiteFigureFault(const Fields& f, const MExpQuestion& q, KiteQuestion& read)
{
    QString fault;
    const auto fig = readKiteFigure(q, fault);
    if (!fig)
        return fault;
    // Setting 0 labels both halves of each diagonal, and the halves are added up: axis labels 3
    // and 5 make an axis of 8. Setting 1 labels each diagonal once with its full length.
    const int expectedLabels = f.findAreaGiven == 0 ? 2 : 1;
    if (fig->axisParts.size() != expectedLabels || fig->crossParts.size() != expectedLabels)
        return QStringLiteral("%1 and %2 labels on the diagonals").arg(fig->axisParts.size()).arg(fig->crossParts.size());
    if (!fig->hasBracket)
        return QStringLiteral("no right-angle mark");
    const MPoint (&c)[4] = fig->corner;
    read.axis = fig->axisParts.at(0) + (expectedLabels == 2 ? fig->axisParts.at(1) : 0);
    read.cross = fig->crossParts.at(0) + (expectedLabels == 2 ? fig->crossParts.at(1) : 0);
    read.unit = fig->unit;

    // The labels measure the drawing at one scale.
    const double drawnAxis = kiteDistance(c[0], c[2]);
    const double drawnCross = kiteDistance(c[1], c[3]);
    // Drawing units for one unit of the labels. The axis fixes it and the cross diagonal must
    // agree, so later distances can be divided by it and compared directly with labels.
    const double scale = drawnAxis / read.axis;
    if (!kiteClose(drawnCross / read.cross, scale))
        return QStringLiteral("diagonals drawn %1 and %2 twips for %3 and %4").arg(drawnAxis).arg(drawnCross).arg(read.axis).arg(read.cross);
    // The diagonals cross at right angles, the axis lying flat or upright, and the cross
    // diagonal is halved.
    const double dot = (c[2].x - c[0].x) * (c[3].x - c[1].x) + (c[2].y - c[0].y) * (c[3].y - c[1].y);
    // The dot product divided by both lengths is the cosine of the angle between the diagonals, so
    // this bounds the cosine by 1e-6 whatever the size of the drawing.
    if (std::abs(dot) > 1e-6 * drawnAxis * drawnCross)
        return QStringLiteral("diagonals not perpendicular");
    // A fault needs both differences to be large: a flat axis has almost no change in y, an
    // upright one almost none in x.
    if (std::abs(c[2].x - c[0].x) > 1e-6 * drawnAxis && std::abs(c[2].y - c[0].y) > 1e-6 * drawnAxis)
        return QStringLiteral("the axis diagonal is neither flat nor upright");
    const MPoint crossing((c[1].x + c[3].x) / 2, (c[1].y + c[3].y) / 2);
    const double fromFirst = kiteDistance(c[0], crossing) / scale;
    const double fromThird = kiteDistance(c[2], crossing) / scale;
    // The distances from a point to both ends of the axis add up to its length only if the point
    // lies on it. With an axis of 8, a midpoint 3 units off its centre would give 5 + 5 = 10. This
    // also refuses a crossing beyond either end, as in a dart shape.
    if (!kiteClose(fromFirst + fromThird, read.axis))
        return QStringLiteral("the cross diagonal is not halved by the axis");
    if (f.findAreaGiven == 0) {
        if (!kiteClose(fig->crossParts.at(0), read.cross / 2) || !kiteClose(fig->crossParts.at(1), read.cross / 2))
            return QStringLiteral("cross halves labelled %1 and %2").arg(fig->crossParts.at(0)).arg(fig->crossParts.at(1));
        // Order matters here: the first label belongs to the part from corner 1 to the crossing,
        // so swapped labels are a fault unless the parts are equal.
        if (!kiteClose(fig->axisParts.at(0), fromFirst) || !kiteClose(fig->axisParts.at(1), fromThird))
            return QStringLiteral("axis parts labelled %1 and %2, drawn %3 and %4")
                .arg(fig->axisParts.at(0)).arg(fig->axisParts.at(1)).arg(fromFirst).arg(fromThird);
    }
    // Measured from the drawing even when the labels give only whole diagonals, since the
    // signature holds the split for both figure forms.
    read.split = fromFirst;
    // The cross diagonal is already known to be halved at a right angle, so equal axis parts are
    // enough to make four equal sides.
    read.rhombus = kiteClose(fromFirst, fromThird);
    // The answer below comes from the labels; the drawing must agree with it.
    if (!kiteClose(kiteShoelace(c) / (scale * scale), read.axis * read.cross / 2))
        return QStringLiteral("drawn area %1 square units").arg(kiteShoelace(c) / (scale * scale));
    return {};
}

// Accepts a question of exactly one sentence form and no figure. The back-reference makes the
// closing question name the same shape as the opening words.
QString kiteTextFault(const MExpQuestion& q, KiteQuestion& read)
{
    static const QRegularExpression form(QStringLiteral(
        "^A (kite|rhombus) has diagonals of (\\S+ \\S+) and (\\S+ \\S+)\\.  What is the area of the \\1\\?$"));
    // kitePlainText has folded the two spaces between the sentences into one; this puts them back
    // so the pattern matches, which means the spacing itself is not tested.
    const QString text = kitePlainText(q.getQuestion()).replace(QStringLiteral(". What"), QStringLiteral(".  What"));
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch() || !lineFigures(q.getQuestion()).isEmpty())
        return QStringLiteral("text \"%1\"").arg(text);
    const auto d1 = kiteMeasure(m.captured(2));
    const auto d2 = kiteMeasure(m.captured(3));
    if (!d1 || !d2 || d1->unit != d2->unit)
        return QStringLiteral("measures in \"%1\"").arg(text);
    read.axis = d1->value;
    read.cross = d2->value;
    read.unit = d1->unit;
    read.rhombus = m.captured(1) == QLatin1String("rhombus");
    read.split = read.rhombus ? read.axis / 2 : 0;
    return {};
}

bool kiteWhole(double v) { return std::abs(v - std::round(v)) < 1e-9; }

// Returns the first fault of a question, or an empty string. The reader must run first, because
// what follows works on the lengths, split and unit it stored.
QString kiteFault(const Fields& f, MExpQuestion& q)
{
    KiteQuestion read;
    const QString shapeFault = f.findAreaGiven == 2 ? kiteTextFault(q, read) : kiteFigureFault(f, q, read);
    if (!shapeFault.isEmpty())
        return shapeFault;

    // The diagonals lie within the size's bounds: even up to the largest number, or one off
    // an even length when integers are not required.
    const int limit = MKitesGenerator::largestNumber(f.sizeIndex);
    for (double d : { read.axis, read.cross }) {
        // The integer division rounds the limit down to an even length before adding one: a limit
        // of 12 allows up to 13, while 25 allows 24 + 1 = 25. No diagonal is shorter than 3.
        if (!kiteWhole(d) || d < 3 || d > (limit / 2) * 2 + 1)
            return QStringLiteral("diagonal %1 for the limit %2").arg(d).arg(limit);
        if (f.integersOnly && int(std::lround(d)) % 2 != 0)
            return QStringLiteral("odd diagonal %1 with integers only").arg(d);
    }
    const double ratio = read.axis / read.cross;
    // One diagonal is at most four times the other. A rhombus has the narrower range from 1.25 to
    // 4, so its axis is the longer diagonal and it is never a square.
    if (ratio > 4 || ratio < (read.rhombus ? 1.25 : 0.25))
        return QStringLiteral("ratio %1").arg(ratio);
    if (read.rhombus && !f.allowRhombuses)
        return QStringLiteral("a rhombus without rhombuses allowed");
    // A drawn kite is crossed a whole number of units from corner 1. A rhombus is exempt, because
    // an odd axis of 7 is halved at 3.5.
    if (f.findAreaGiven != 2 && !read.rhombus && !kiteWhole(read.split))
        return QStringLiteral("split %1 is not whole").arg(read.split);

    const double area = read.axis * read.cross / 2;
    const auto answer = kiteMeasure(kitePlainText(q.choice(q.answerIndex())), QStringLiteral("²"));
    if (!answer || answer->unit != read.unit || !kiteClose(answer->value, area))
        return QStringLiteral("answer for %1 × %2 ÷ 2 %3²").arg(read.axis).arg(read.cross).arg(read.unit);
    // Two even diagonals always give a whole area, such as 6 × 10 ÷ 2 = 30, so this agrees with
    // the evenness check above and tests the result on its own.
    if (f.integersOnly && !kiteWhole(area))
        return QStringLiteral("area %1 with integers only").arg(area);

    // Lengths are held in tenths so that halves stay whole numbers: axis 7, split 3.5 and cross 5
    // give 70, 35 and 50. A sentence does not say where the diagonals cross, so its split is 0.
    // The kind code stands before these values and is compared separately.
    const QList<qint32> expected { qint32(std::lround(10 * read.axis)),
        f.findAreaGiven == 0 || f.findAreaGiven == 1 ? qint32(std::lround(10 * read.split)) : 0,
        qint32(std::lround(10 * read.cross)),
        f.findAreaGiven, unitSignature(CString(read.unit)), 0 };
    const QList<qint32> signature(q.signature().begin() + 1, q.signature().end());
    if (signature != expected || q.signature().at(0) != MKitesGenerator::kKindCode)
        return QStringLiteral("signature");

    if (q.answerFormat() == 8) {
        if (const QString distinct = choicesDistinct(q, q.choicesShown()); !distinct.isEmpty())
            return distinct;
        // A wrong choice must read as an area in the question's own unit, differ from the true
        // area and be at least 0.5. One that does not parse as a measure is a fault too.
        for (int i = 0; i < q.choicesShown(); ++i) {
            if (i == q.answerIndex())
                continue;
            const auto wrong = kiteMeasure(kitePlainText(q.choice(i)), QStringLiteral("²"));
            if (!wrong || wrong->unit != read.unit || kiteClose(wrong->value, area) || wrong->value < 0.5)
                return QStringLiteral("wrong choice %1").arg(kitePlainText(q.choice(i)));
        }
    }
    return {};
}

// ---- the dialog

TEST_F(Kites, DialogShowsTheLargestDiagonalAndPresetsOnlyWhatTheQuestionGives)
{
    MKitesGenerator set;
    MKitesOptions* d = set.dialog();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Area of Kites"));
    showAndExpose(d);
    auto* slider = widget<QSlider>(d, "numRange");
    auto* shown = widget<QLabel>(d, "rangeLabel");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 7);
    EXPECT_EQ(shown->text(), QStringLiteral("12"));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowRhombuses")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonAreaAllSegments")->isChecked());
    EXPECT_EQ(widget<QCheckBox>(d, "checkBoxAllowRhombuses")->text(), QStringLiteral("Allow some rhombuses"));
    EXPECT_EQ(widget<QRadioButton>(d, "radioButtonAreasDescription")->text(), QStringLiteral("A description of kite with diagonals"));

    // Slider positions are the size index, and the label shows the largest number for it rather
    // than the position: position 4 reads "16".
    for (const auto& [position, largest] : { std::pair { 7, "50" }, std::pair { 0, "8" }, std::pair { 4, "16" } }) {
        slider->setValue(position);
        d->optionsChanged();
        EXPECT_EQ(shown->text(), QLatin1String(largest)) << position;
        EXPECT_EQ(d->fields.sizeIndex, position);
    }

    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegersOnly"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxAllowRhombuses"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonAreaDiagonals"));
    EXPECT_EQ(d->fields.integersOnly, 0);
    EXPECT_EQ(d->fields.allowRhombuses, 1);
    EXPECT_EQ(d->fields.findAreaGiven, 1);

    struct Preset
    {
        const char* button;
        int findAreaGiven;
        const char* radio;
    };
    // Setting 1 is selected when the loop starts, so this order makes each preset move the radio
    // button: 1 to 2, then 0, then 1 again.
    for (const Preset& p : { Preset { "hard", 2, "radioButtonAreasDescription" }, Preset { "easy", 0, "radioButtonAreaAllSegments" },
             Preset { "medium", 1, "radioButtonAreaDiagonals" } }) {
        // From the second round on this click turns rhombuses on, so the preset has to clear them.
        // In the first round they were on and the click turns them off; there the preset must
        // restore the size from position 4 and integers only from off.
        clickIndicator(widget<QCheckBox>(d, "checkBoxAllowRhombuses"));
        QTest::mouseClick(d->findChild<QPushButton*>(QLatin1String(p.button)), Qt::LeftButton);
        const Fields expected { 2, 1, 0, p.findAreaGiven };
        // Compares the settings as raw bytes, which works while the struct holds plain integers
        // without padding; the initialiser follows its order of size, integers only, rhombuses,
        // given.
        EXPECT_EQ(std::memcmp(&d->fields, &expected, sizeof expected), 0) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked()) << p.button;
        EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxAllowRhombuses")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, p.radio)->isChecked()) << p.button;
        EXPECT_EQ(shown->text(), QStringLiteral("12"));
    }
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-kites-dialog.png")));

    // What the dialog holds is what the set builds from and stores.
    set.optionsFromDialog();
    EXPECT_EQ(set.fields.findAreaGiven, 1);
    set.fields.sizeIndex = 6;
    set.optionsToDialog();
    EXPECT_EQ(d->fields.sizeIndex, 6);
}

// ---- the stored record

TEST_F(Kites, StoredRecordGoldenRoundTripNewerAndClamped)
{
    MKitesGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 5, 0, 1, 2 };
    // The last four values are the fields in their order. The value before them is 1 here with
    // multiple choice on, and 0 in the altered record below, after which answerType reads 0.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(5).i32(0).i32(1).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    MKitesGenerator clamped;
    // The dialog is created before loading so that the test also covers refreshing one that
    // already exists.
    ASSERT_NE(clamped.dialog(), nullptr);
    // Each field is out of range and must come back at its nearest bound: 9 to 7, -3 to 0, 7 to 1
    // and -1 to 0. The -3 shows that a flag is clamped and not merely tested for being nonzero.
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(-3).i32(7).i32(-1)));
    const Fields expected { 7, 0, 1, 0 };
    EXPECT_EQ(std::memcmp(&clamped.fields, &expected, sizeof expected), 0);
    EXPECT_EQ(clamped.dialog()->fields.sizeIndex, 7) << "the loaded settings reach the dialog";
    EXPECT_EQ(clamped.answerType(), 0);

    expectNewerAndCutRecordsRefused<MKitesGenerator>(record, tail);
}

TEST_F(Kites, LargestNumberAndDirectionsFollowTheSettings)
{
    const int largest[] = { 8, 10, 12, 14, 16, 20, 25, 50 };
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(MKitesGenerator::largestNumber(i), largest[i]);
    // An index outside 0 to 7, on either side, yields 13 instead of reading past the table.
    EXPECT_EQ(MKitesGenerator::largestNumber(8), 13);
    EXPECT_EQ(MKitesGenerator::largestNumber(-1), 13);

    MKitesGenerator set;
    // The description form decides first and gives "Solve each problem." with or without
    // rhombuses; for figures, allowing rhombuses changes "kite" to "shape".
    const struct { int rhombuses, given; const char* directions; } cases[] = {
        { 0, 0, "Find the area of each kite." }, { 0, 1, "Find the area of each kite." },
        { 1, 0, "Find the area of each shape." }, { 1, 2, "Solve each problem." }, { 0, 2, "Solve each problem." },
    };
    for (const auto& c : cases) {
        set.fields = { 2, 1, c.rhombuses, c.given };
        set.setDirections();
        EXPECT_EQ(set.directions().ToQString(), QLatin1String(c.directions));
        EXPECT_EQ(set.getDescription().ToQString(), QStringLiteral("Finding Areas of Kites"));
    }
}

// ---- the questions

TEST_F(Kites, SweepEveryAnswerFromTheFiguresAndTexts)
{
    SettingsGuard guard;
    MKitesGenerator set;
    auto combos = sampleSettings(kKitesTable, 24, 773);
    // The widest and the narrowest sizes with rhombuses and odd lengths, in every form.
    for (int given = 0; given < 3; ++given) {
        // Adds six settings to the sampled ones, so the extreme sizes are covered in each form
        // whatever the sample picks.
        combos << Fields { 7, 0, 1, given } << Fields { 0, 0, 1, given };
    }
    int checked = 0;
    // Either system: all seven units come up.
    theGlobalObject.preferences.Units = 0;
    sweepQuestions<MKitesGenerator, Fields>(set, combos, 7730, [&checked](const Fields& f, MExpQuestion& q) {
        ++checked;
        return kiteFault(f, q);
    });
    std::cout << "[ sweep    ] " << checked << " questions checked" << std::endl;
}

// Half the questions shift both diagonals to odd lengths when integers are not required:
// halves ending in .5 then appear among the labels, and areas such as 17.5.
TEST_F(Kites, OddLengthsComeOnlyWithoutIntegersOnlyAndRhombusesStayLong)
{
    MKitesGenerator set;
    zvSrand(17);
    int odd = 0;
    int halfArea = 0;
    int rhombuses = 0;
    const int total = 300;
    set.fields = { 3, 0, 1, 0 };
    for (int i = 0; i < total; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        KiteQuestion read;
        ASSERT_EQ(kiteFigureFault(set.fields, *q, read), QString());
        // Adds 1 for an odd axis. The label halves may end in .5, but their sum is whole, so
        // rounding only removes floating-point noise.
        odd += int(std::lround(read.axis)) % 2;
        // An area ends in .5 only when both diagonals are odd, as in 5 × 7 ÷ 2 = 17.5; one even
        // diagonal makes it whole.
        halfArea += !kiteWhole(read.axis * read.cross / 2);
        rhombuses += read.rhombus;
    }
    // The bounds are wide around the expected share: between 101 and 199 odd axes out of 300, and
    // between 6 and 59 rhombuses. A change in how the generator draws its random numbers shifts
    // the counts but should stay inside.
    EXPECT_GT(odd, total / 3);
    EXPECT_LT(odd, total * 2 / 3);
    EXPECT_GT(halfArea, 0);
    EXPECT_GT(rhombuses, 5);
    EXPECT_LT(rhombuses, total / 5);
}

TEST_F(Kites, UsualSpaceAfterAndAnAnsweredSheet)
{
    MKitesGenerator set;
    zvSrand(31);
    expectUsualSpaceAndAnsweredSheet(set, QList<Fields> { { 2, 1, 0, 0 }, { 4, 0, 1, 1 }, { 2, 1, 1, 2 } },
        QStringLiteral("generators-kites-answered.png"));
}

// A sentence asks for the area of the shape it describes: a rhombus is never "the kite".
TEST_F(Kites, ASentenceAsksForTheAreaOfTheShapeItNames)
{
    MKitesGenerator set;
    set.fields = { 3, 1, 1, 2 };
    zvSrand(44);
    bool sawRhombus = false;
    // Stops at the first rhombus, so the kites before it and the rhombus itself have their closing
    // question checked. The last expectation fails if 400 draws bring none.
    for (int i = 0; i < 400 && !sawRhombus; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        const QString text = kitePlainText(q->getQuestion());
        sawRhombus = text.startsWith(QStringLiteral("A rhombus has diagonals of"));
        const QString shape = sawRhombus ? QStringLiteral("rhombus") : QStringLiteral("kite");
        EXPECT_TRUE(text.endsWith(QStringLiteral("What is the area of the %1?").arg(shape))) << text.toStdString();
    }
    EXPECT_TRUE(sawRhombus);
}

// A drawn kite shows where its axis is crossed, so two kites crossed apart are two questions:
// a set of thirty fills at the first settings. A sentence names only the diagonals, which
// the size allows 25 of, and the notice of the short set names the size that widens them.
TEST_F(Kites, ADrawnKiteIsKnownByItsCrossingAndASentenceSetNamesTheWiderSize)
{
    zvSrand(104);
    MKitesGenerator drawn;
    drawn.fields = { 2, 1, 0, 0 };
    fillTopicSet(drawn, 30);
    EXPECT_EQ(drawn.questionCount(), 30);

    // At size 2 with integers only the lengths are 4, 6, 8, 10 and 12, and their 5 × 5 = 25
    // ordered pairs all keep within the ratio of four.
    MKitesGenerator described;
    described.fields = { 2, 1, 0, 2 };
    EXPECT_EQ(described.widerChoiceSetting(), QStringLiteral("choose a larger \"Size of numbers\""));
    // Index 7 is the largest size, so there is nothing wider to suggest and the text is empty.
    described.fields.sizeIndex = 7;
    EXPECT_EQ(described.widerChoiceSetting(), QString());
}

// ---- on paper

using KitesPrint = FileWindowTest;

TEST_F(KitesPrint, SetsPrintWithTheirAnswersInTheKey)
{
    SettingsGuard guard;
    MainWindow window;
    zvSrand(773);
    QStringList answers;
    for (const Fields& fields : { Fields { 2, 1, 0, 0 }, Fields { 4, 0, 1, 1 }, Fields { 2, 1, 0, 2 } }) {
        auto* set = new MKitesGenerator;
        set->fields = fields;
        appendGeneratedSet(set, 4);
        ASSERT_EQ(set->questionCount(), 4);
        for (int i = 0; i < set->questionCount(); ++i) {
            MExpQuestion* q = set->questionAt(i);
            // Keeps each answer as the question number, a bracket and the text of the right
            // choice, in sheet order across the three sets, for the search in the key.
            answers << QStringLiteral("%1)").arg(q->number()) + q->choice(q->answerIndex()).accessibleText(1).ToQString();
        }
    }
    const QString text = printedText(window, 0, 0, QStringLiteral("generators-kites-key"));
    const qsizetype key = text.indexOf(QStringLiteral("Answers"));
    // indexOf gives -1 when the heading is missing, and the cuts below would then be meaningless,
    // so the test must stop here.
    ASSERT_GT(key, 0) << "an answer key follows the worksheet";
    const QString sheet = text.left(key);
    // Each of the three directions comes from a different set. The sentence set allows no
    // rhombuses, so its questions ask about the kite.
    EXPECT_TRUE(sheet.contains(QStringLiteral("Find the area of each kite.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Find the area of each shape.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("Solve each problem.")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("What is the area of the kite?")));
    // Searches from the heading onward, so an answer that happened to appear on the worksheet
    // would not count.
    expectAnswersInKey(text.mid(key), answers);
}

} // namespace kites_test
