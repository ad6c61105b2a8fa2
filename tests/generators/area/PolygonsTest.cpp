#include "core/model/MException.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MElementStyle.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/SegmentMeasures.h"
#include "generators/area/MPolygonsGenerator.h"
#include "graphs/MMathList.h"
#include "tests/generators/ExactRational.h"
#include "tests/generators/PresetSweep.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/generators/area/PolygonPiecesTestSupport.h"
#include "tests/generators/rational-numbers/CoordinatePlaneTestSupport.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSlider>
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace polygons_test {

using namespace zvtest;
using namespace polygon_pieces;

namespace {

using Fields = PolygonsFields;

class Polygons : public TopicTest
{
};

MPolygonsOptions* dialogOf(MPolygonsGenerator& set) { return static_cast<MPolygonsOptions*>(set.optionsDialog()); }

std::array<int, 5> asArray(const Fields& f)
{
    return { f.sizeIndex, f.indicateRightAngles, f.integersOnly, f.find, f.numberOfShapes };
}

TEST_F(Polygons, DialogRangeLabelPresetsAndExchange)
{
    MPolygonsGenerator set;
    MPolygonsOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Area of Polygons"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 5> { 1, 1, 1, 0, 0 }));
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIndicateRightAngles")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIntegersOnly")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonFindAreaOfPolygon")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonEasier")->isChecked());
    EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("12"));

    // Seven positions, each showing its largest number.
    auto* slider = widget<QSlider>(d, "numRange");
    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 6);
    const int largest[] = { 10, 12, 14, 16, 20, 25, 50 };
    for (int i = 0; i <= 6; ++i) {
        slider->setValue(i);
        d->optionsChanged();
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QString::number(largest[i])) << i;
    }
    EXPECT_EQ(MPolygonsGenerator::largestNumber(7), 12);
    EXPECT_EQ(MPolygonsGenerator::largestNumber(-1), 12);

    // "Either" is a third value of one group; no option disables another.
    clickIndicator(widget<QRadioButton>(d, "radioButtonEither"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxIndicateRightAngles"));
    EXPECT_EQ(d->fields.numberOfShapes, 2);
    EXPECT_EQ(d->fields.indicateRightAngles, 0);
    for (const char* name : { "checkBoxIntegersOnly", "radioButtonFindShadedRegion", "radioButtonHarder", "numRange" })
        EXPECT_TRUE(widget<QWidget>(d, name)->isEnabled()) << name;

    // The presets set every topic field and leave the answer format alone.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxIntegersOnly"));
    struct Preset
    {
        const char* button;
        std::array<int, 5> expected;
    };
    for (const Preset& p : { Preset { "medium", { 1, 1, 1, 1, 0 } }, Preset { "hard", { 1, 1, 1, 1, 1 } },
             Preset { "easy", { 1, 1, 1, 0, 0 } } }) {
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonFindShadedRegion")->isChecked(), p.expected[3] == 1) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonHarder")->isChecked(), p.expected[4] == 1) << p.button;
        EXPECT_EQ(widget<QLabel>(d, "rangeLabel")->text(), QStringLiteral("12")) << p.button;
    }
    EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked());

    // The generator takes the dialog's values over, and gives its own back.
    clickIndicator(widget<QRadioButton>(d, "radioButtonEither"));
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 5> { 1, 1, 1, 0, 2 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields = { 6, 0, 0, 0, 1 };
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_EQ(slider->value(), 6);
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxIndicateRightAngles")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonHarder")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(Polygons, StoredRecordGoldenRoundTripNewerRefusedAndClamped)
{
    MPolygonsGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 4, 0, 1, 0, 2 };
    // The schema, the answer format, then every field as a 32-bit int.
    const QByteArray tail = Bytes().i32(1).i32(1).i32(4).i32(0).i32(1).i32(0).i32(2);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // Values no control can hold come back in range, and questions come.
    MPolygonsGenerator clamped;
    loadSet(clamped, withTail(record, tail.size(), Bytes().i32(1).i32(0).i32(9).i32(-3).i32(5).i32(-1).i32(7)));
    EXPECT_EQ(asArray(clamped.fields), (std::array<int, 5> { 6, 0, 1, 0, 2 }));
    EXPECT_FALSE(clamped.isMultipleChoice());
    std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
    EXPECT_TRUE(q);

    expectNewerAndCutRecordsRefused<MPolygonsGenerator>(record, tail);
}

TEST_F(Polygons, DirectionsFollowTheSettings)
{
    MPolygonsGenerator set;
    struct Row
    {
        int find, rightAngles;
        const char* description;
        const char* directions;
    };
    for (const Row& r : { Row { 0, 1, "Finding Areas of Polygons", "Find the area of each polygon." },
             Row { 0, 0, "Finding Areas of Polygons",
                 "Find the area of each polygon.  Assume angles that look like right angles are right angles." },
             Row { 1, 1, "Finding Areas of Shaded Regions", "Find the area of each shaded region." },
             Row { 1, 0, "Finding Areas of Shaded Regions",
                 "Find the area of each shaded region.  Assume angles that look like right angles are right angles." } }) {
        set.fields.find = r.find;
        set.fields.indicateRightAngles = r.rightAngles;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), r.description);
        EXPECT_STREQ(set.directions().data(), r.directions);
    }
}

// The draws every kind makes its dimensions from, at the question's largest number.
class PolygonsDraws : public MPolygonsGenerator
{
public:
    void setLargest(int largest) { m_largest = largest; }
};

TEST_F(Polygons, SidePairsAndTriangleLegs)
{
    zvSrand(31);
    PolygonsDraws set;
    struct Row
    {
        int largest, low;
        bool integersOnly;
    };
    for (const Row& r : { Row { 10, 3, true }, Row { 50, 16, true }, Row { 10, 3, false }, Row { 50, 16, false } }) {
        set.setLargest(r.largest);
        set.fields.integersOnly = r.integersOnly ? 1 : 0;
        int halves = 0;
        const int draws = 2000;
        for (int i = 0; i < draws; ++i) {
            double p = 0, q = 0;
            const double ratio = set.randomSidePair(p, q);
            ASSERT_EQ(ratio, p / q);
            for (double v : { p, q }) {
                ASSERT_GE(v, r.low);
                ASSERT_LE(v, r.largest + 0.5);
                ASSERT_TRUE(v == std::floor(v) || v - std::floor(v) == 0.5) << v;
            }
            ASSERT_FALSE(p != std::floor(p) && q != std::floor(q)) << "both halves";
            halves += (p != std::floor(p) || q != std::floor(q)) ? 1 : 0;
            ASSERT_LE(ratio, 4);
            ASSERT_GE(ratio, 0.25);

            double hypotenuse = 0;
            set.randomRightTriangleLegs(hypotenuse, p, q);
            ASSERT_DOUBLE_EQ(hypotenuse * hypotenuse, p * p + q * q);
            if (r.integersOnly)
                ASSERT_EQ(std::fmod(p * q, 2.0), 0.0) << p << " x " << q;
        }
        if (r.integersOnly)
            EXPECT_EQ(halves, 0) << r.largest;
        else
            EXPECT_NEAR(halves, draws / 5, draws / 20) << r.largest;
    }
}

// --- the correctness sweep: every answer worked again from the figure the question shows

// The kinds each setting may draw, as the dialog's groups describe them.
bool polyKindAllowed(const Fields& f, int kind)
{
    static constexpr int kFirst[2][3] = { { 0, 7, 0 }, { 9, 14, 9 } };
    static constexpr int kLast[2][3] = { { 6, 8, 8 }, { 13, 17, 17 } };
    return kind >= kFirst[f.find][f.numberOfShapes] && kind <= kLast[f.find][f.numberOfShapes];
}

// "54 cm²", "1,234.5 ft²": the value of an area choice in the unit.
std::optional<ExactRational> polyChoiceValue(MExpQuestion& q, int i, const QString& unit)
{
    const QString text = q.choice(i).toInputText().ToQString().simplified();
    const QString suffix = QLatin1Char(' ') + unit + QStringLiteral("²");
    if (!text.endsWith(suffix))
        return std::nullopt;
    return pageNumber(text.chopped(suffix.size()));
}

int polyDashedLines(const MShape& shape)
{
    int dashed = 0;
    for (const MSimpleLineSegment* line : shape.simpleSegmentList()) {
        if ((line->style.styleBits & 0xF) == 1)
            ++dashed;
    }
    return dashed;
}

QString polyCheckQuestion(const Fields& f, MExpQuestion& q)
{
    MMathList shown = q.getQuestion();
    const QList<MShape*> figures = questionFigures(q, shown);
    if (figures.size() != 1)
        return QStringLiteral("%1 figures").arg(figures.size());
    const MShape& figure = *figures.first();
    const auto& sig = q.signature();
    const int kind = sig.size() == 7 ? sig[1] : -1;
    if (sig.size() != 7 || sig[0] != MPolygonsGenerator::kKindCode || !polyKindAllowed(f, kind))
        return QStringLiteral("kind %1 for these settings").arg(kind);

    // One scale takes every label to the length of the line it stands on.
    QList<DrawnLabel> labels;
    QString error;
    if (!collectLabels(figure, labels, error))
        return error;
    double scale = 0;
    for (const DrawnLabel& l : labels) {
        if (l.unit != labels.first().unit)
            return QStringLiteral("units %1 and %2").arg(labels.first().unit, l.unit);
        if (f.integersOnly && !l.value.whole())
            return QStringLiteral("label %1 with integers only").arg(l.value.text());
        if (l.lineLength < 0)
            continue;
        const double value = double(l.value.num) / l.value.den;
        if (scale == 0)
            scale = l.lineLength / value;
        else if (std::abs(l.lineLength - scale * value) > 1e-7 * l.lineLength)
            return QStringLiteral("label %1 on a line of %2 twips at %3 twips a unit").arg(l.value.text()).arg(l.lineLength).arg(scale);
    }
    if (scale <= 0)
        return QStringLiteral("no label on a line");

    QList<DrawnPiece> pieces;
    if (const QString read = drawnPieces(figure, pieces); !read.isEmpty())
        return read;
    const std::optional<ExactRational> expected = figureArea(pieces, scale);
    if (!expected)
        return QStringLiteral("a corner off the eighths of a unit");

    const QString unit = labels.first().unit;
    const std::optional<ExactRational> answer = polyChoiceValue(q, q.answerIndex(), unit);
    if (!answer || !(*answer == *expected))
        return QStringLiteral("answer %1, the drawing gives %2")
            .arg(q.choice(q.answerIndex()).toInputText().ToQString(), expected->text());

    if (hasRightAngleMark(figure) != (f.indicateRightAngles != 0))
        return QStringLiteral("right-angle marks with indicate %1").arg(f.indicateRightAngles);
    // The lines between rectangles side by side are drawn only with right angles indicated.
    if (kind <= 2 && (polyDashedLines(figure) > 0) != (f.indicateRightAngles != 0))
        return QStringLiteral("dividing lines with indicate %1").arg(f.indicateRightAngles);
    // Heights and the lines between a triangle and its neighbours are drawn either way.
    if (kind >= 3 && kind <= 8 && polyDashedLines(figure) == 0)
        return QStringLiteral("no dashed height");

    if (q.choiceCount() > 1) {
        if (const QString distinct = choicesDistinct(q, q.choiceCount()); !distinct.isEmpty())
            return distinct;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<ExactRational> value = polyChoiceValue(q, i, unit);
            if (!value || *value <= ExactRational(0))
                return QStringLiteral("choice '%1'").arg(q.choice(i).toInputText().ToQString());
            if (*value == *expected)
                return QStringLiteral("wrong choice %1 is right").arg(i);
            // Wrong areas read as the area does: whole with it, or a half like it (a triangle's
            // with whole sides), so that the answer does not stand out by its form.
            if (value->whole() != expected->whole())
                return QStringLiteral("wrong choice %1 for the area %2").arg(value->text(), expected->text());
            if (f.integersOnly && !(*value * ExactRational(2)).whole())
                return QStringLiteral("wrong choice %1 with integers only").arg(value->text());
        }
    }
    return {};
}

// The figure kinds' own rules, read from the dimensions the signature names in tenths (a
// quarter comes rounded, hence the slack).
QString polyCheckKindRules(MExpQuestion& q)
{
    const auto& s = q.signature();
    const double h1 = s[2] / 10.0, w1 = s[3] / 10.0, h2 = s[4] / 10.0, w2 = s[5] / 10.0;
    const auto same = [](double a, double b) { return std::abs(a - b) <= 0.15; };
    switch (s[1]) {
    case 0:
        if (h1 < 1.25 * h2 && h1 > 0.8 * h2)
            return QStringLiteral("heights %1 and %2 too close").arg(h1).arg(h2);
        break;
    case 7:
        if (w1 != h1 || !same(w1, 2 * w2) || !(h2 > w2 / 2 - 0.05 && h2 < w2 + 0.05))
            return QStringLiteral("octagon square %1, half-base %2, height %3").arg(w1).arg(w2).arg(h2);
        break;
    case 8:
        if (!same(h1, 2 * h2))
            return QStringLiteral("hexagon height %1, triangle leg %2").arg(h1).arg(h2);
        break;
    default: break;
    }
    return {};
}

TEST_F(Polygons, SweepAnswersFromTheFiguresOwnCoordinates)
{
    MPolygonsGenerator set;
    // Each sampled setting once for the composite polygons and once for the shaded regions.
    QList<Fields> combos;
    for (Fields f : sampleSettings(kPolygonsTable, 24, 775)) {
        for (int find : { 0, 1 }) {
            f.find = find;
            combos << f;
        }
    }
    sweepQuestions<MPolygonsGenerator, Fields>(set, combos, 776, [](const Fields& f, MExpQuestion& q) {
        const QString failure = polyCheckQuestion(f, q);
        return failure.isEmpty() ? polyCheckKindRules(q) : failure;
    });
}

// Every composite kind comes, at the smallest and the largest size, whole or not.
TEST_F(Polygons, EveryCompositeKindComesAtEachSize)
{
    zvSrand(9);
    MPolygonsGenerator set;
    for (const Fields& f : { Fields { 0, 1, 1, 0, 2 }, Fields { 6, 0, 0, 0, 2 } }) {
        set.fields = f;
        QSet<int> kinds;
        for (int i = 0; i < 150; ++i) {
            std::unique_ptr<MExpQuestion> q(set.makeQuestion());
            ASSERT_TRUE(q);
            kinds.insert(q->signature()[1]);
        }
        EXPECT_EQ(kinds, (QSet<int> { 0, 1, 2, 3, 4, 5, 6, 7, 8 })) << f.sizeIndex;
    }
}

// A set never holds two questions of one signature; spaces and the answered sheet as usual.
TEST_F(Polygons, DistinctSetUsualSpaceAndAnAnsweredSheet)
{
    zvSrand(15);
    MPolygonsGenerator set;
    fillSet(set, 30);
    ASSERT_EQ(set.questionCount(), 30);
    QSet<QList<qint32>> signatures;
    for (int i = 0; i < set.questionCount(); ++i) {
        const auto& sig = set.questionAt(i)->signature();
        signatures.insert(QList<qint32>(sig.begin(), sig.end()));
    }
    EXPECT_EQ(signatures.size(), 30);

    MPolygonsGenerator sheet;
    QList<Fields> forms { sheet.fields, { 2, 0, 0, 0, 1 } };
    expectUsualSpaceAndAnsweredSheet(sheet, forms, QStringLiteral("polygons-answered.png"), 2);
}

// The straight sides of a composite figure's outline as drawn: each run of solid piece sides
// along one line, end to end, with how many sides it is drawn in and whether one is labelled.
struct PolyDrawnRun
{
    bool vertical = false;
    double at = 0;
    double from = 0;
    double to = 0;
    int pieces = 0;
    bool measured = false;
};

QList<PolyDrawnRun> polyMeasuredRunsInPieces(const MShape& figure)
{
    constexpr double kMeet = 3;
    QList<PolyDrawnRun> sides;
    for (int i = 0; MGeometryElement* e = figure.elementAt(i); ++i) {
        const auto* piece = dynamic_cast<const MPolygon*>(e);
        if (!piece)
            continue;
        for (int k = 1; k <= piece->count; ++k) {
            const MLineSegment* side = piece->side(k);
            if (!side || !side->segment())
                continue;
            const MElementStyle& style = side->segment()->style;
            if ((style.styleBits & 0xF) != 0 || (style.packedColor() & 0xFFFFFF) == 0xFFFFFF)
                continue;
            const MPoint a = side->startPoint();
            const MPoint b = side->endPoint();
            PolyDrawnRun run;
            if (std::abs(a.x - b.x) <= kMeet)
                run = { true, a.x, std::min(a.y, b.y), std::max(a.y, b.y), 1, false };
            else if (std::abs(a.y - b.y) <= kMeet)
                run = { false, a.y, std::min(a.x, b.x), std::max(a.x, b.x), 1, false };
            else
                continue;
            run.measured = !SegmentMeasures::of(*side, 1).text().IsEmpty();
            if (run.to - run.from > kMeet)
                sides << run;
        }
    }
    // Sides end to end along one line make one run.
    for (bool joined = true; joined;) {
        joined = false;
        for (qsizetype i = 0; i < sides.size() && !joined; ++i)
            for (qsizetype j = 0; j < sides.size() && !joined; ++j) {
                PolyDrawnRun& r = sides[i];
                const PolyDrawnRun& s = sides[j];
                if (i == j || r.vertical != s.vertical || std::abs(r.at - s.at) > kMeet || std::abs(r.to - s.from) > kMeet)
                    continue;
                r.to = s.to;
                r.pieces += s.pieces;
                r.measured = r.measured || s.measured;
                sides.removeAt(j);
                joined = true;
            }
    }
    QList<PolyDrawnRun> runs;
    for (const PolyDrawnRun& r : sides)
        if (r.measured && r.pieces > 1)
            runs << r;
    return runs;
}

// How many steps the walk says for each straight side that carries a measure and is said in
// more than one step ("down, further down `6` km"), in the order said; nothing when the words
// are no single outline walked round.
std::optional<QList<int>> polySaidMeasuredRuns(const QString& said)
{
    if (!said.startsWith(QLatin1String("a figure with ")) || said.contains(QLatin1String("; inside it"))
        || said.contains(QLatin1String("; beside it")))
        return std::nullopt;
    QString walk = said.mid(said.indexOf(QLatin1String(": ")) + 2);
    walk = walk.left(walk.indexOf(QLatin1String(" back to the start")));
    QList<int> runs;
    int pieces = 0;
    bool measured = false;
    const auto close = [&] {
        if (pieces > 1 && measured)
            runs << pieces;
        pieces = 0;
        measured = false;
    };
    for (QString step : walk.split(QLatin1String(", "))) {
        // Dashed lines leaving a corner are said between its steps.
        if (step.startsWith(QLatin1String("from there ")))
            step = step.mid(step.indexOf(QLatin1String("; then ")) + 7);
        if (step.startsWith(QLatin1String("where ")))
            continue;
        if (step.startsWith(QLatin1String("and ")))
            step = step.mid(4);
        if (!step.startsWith(QLatin1String("further ")))
            close();
        ++pieces;
        measured = measured || step.contains(QLatin1Char('`'));
    }
    // The walk may begin inside the side it ends on; a side is said in one piece there.
    close();
    return runs;
}

// A side drawn in several pieces, one of them labelled, is said piece by piece: the listener
// hears which piece the measure gives (three pieces said as two, "down, and further down `6`
// km", had the measure of the lowest piece heard for two). Over the topic's composite figures
// at every preset, each labelled side said in steps has as many steps as it is drawn in pieces.
TEST_F(Polygons, EachPieceOfALabelledSideIsSaidByItself)
{
    int threePieces = 0;
    for (unsigned seed : { 1u, 2u, 3u }) {
        zvSrand(seed);
        for (TopicPreset preset : kTopicPresets) {
            MPolygonsGenerator set;
            applyPreset(set, preset, false);
            fillTopicSet(set, 24);
            for (int i = 0; i < set.questionCount(); ++i) {
                MExpQuestion& q = *set.questionAt(i);
                MMathList shown = q.getQuestion();
                for (const MShape* figure : questionFigures(q, shown)) {
                    const QString said = figure->description(1).ToQString();
                    const std::optional<QList<int>> heard = polySaidMeasuredRuns(said);
                    if (!heard)
                        continue;
                    QList<int> drawn;
                    for (const PolyDrawnRun& run : polyMeasuredRunsInPieces(*figure))
                        drawn << run.pieces;
                    QList<int> sorted = *heard;
                    std::sort(sorted.begin(), sorted.end());
                    std::sort(drawn.begin(), drawn.end());
                    threePieces += int(std::count_if(drawn.begin(), drawn.end(), [](int n) { return n >= 3; }));
                    EXPECT_EQ(sorted, drawn) << "seed " << seed << ", " << presetName(preset).toStdString() << ", question "
                                             << i + 1 << ": " << said.toStdString();
                }
            }
        }
    }
    // The sets held sides drawn in three pieces.
    EXPECT_GT(threePieces, 0);
}

} // namespace

} // namespace polygons_test
