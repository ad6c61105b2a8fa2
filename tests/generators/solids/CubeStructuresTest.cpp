/*
 * Exercises the cube structures generator and its options dialog, from class registration, presets
 * and stored records to a sweep that recounts answers from the cubes themselves. In the sweep a
 * generated question passes through csCheckQuestion, which compares the drawing with the
 * generator's cube list, then counts volume and surface area on a plain lattice and holds the
 * printed choices against them. The checking helpers return a text naming the first mismatch, and
 * an empty text when there is none. The generator keeps the cube list, not the question, so a
 * question has to be checked before the next one is made.
 */
#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "figures/MShape.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimplePolygon.h"
#include "generators/solids/MCubeStructuresGenerator.h"
#include "graphs/MMathList.h"
#include "kit/solids/MCubeStructure.h"
#include "tests/generators/TopicSweep.h"
#include "tests/generators/TopicTestSupport.h"
#include "tests/support/NamedWidget.h"
#include "tests/support/TestSupport.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QEvent>
#include <QtCore/QMetaMethod>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtGui/QImage>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <algorithm>
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace cube_structures_test {

using namespace zvtest;

namespace {

using Fields = CubeStructuresFields;

class CubeStructures : public TopicTest
{
};

// The cast is unchecked: it relies on the generator's options dialog being of exactly this class
// or one derived from it.
MCubeStructuresOptions* dialogOf(MCubeStructuresGenerator& set)
{
    return static_cast<MCubeStructuresOptions*>(set.optionsDialog());
}

// Puts the settings in the same order as the brace lists used for Fields, so one comparison covers
// all seven: { 1, 0, 0, 0, 1, 1, 2 } is rows and stacks, medium paper, dots shown, both measures.
std::array<int, 7> asArray(const Fields& f)
{
    return { f.rowsStacks, f.rectangularPrisms, f.irregularStructures, f.irregularStructuresHard, f.gridSize,
        f.showGrid, f.complexity };
}

TEST_F(CubeStructures, RegisteredByNameWithADialogOfTheStandardKind)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MCubeStructuresGenerator"));
    // This has to stop the test, since the record is dereferenced right below.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);

    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<MCubeStructuresGenerator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), 781);
    EXPECT_EQ(set->wrongAnswerMode(), MRestartGenerator::WrongAnswersFromBuilder);
    // A QPointer turns null when its object is destroyed, which lets the end of the test see
    // whether the dialog went with its generator.
    QPointer<MCubeStructuresOptions> dialog = set->dialog();
    ASSERT_FALSE(dialog.isNull());
    for (const char* name : { "MCubeStructuresOptions", "MStandardQueryOptions", "MMFCDialog" })
        EXPECT_EQ(dialog->qt_metacast(name), static_cast<void*>(dialog.data())) << name;
    // A base class can lie at a different address inside the dialog, so the expected pointer is
    // converted to MQueryOptions before it becomes a void pointer.
    EXPECT_EQ(dialog->qt_metacast("MQueryOptions"), static_cast<void*>(static_cast<MQueryOptions*>(dialog.data())));
    EXPECT_EQ(dialog->qt_metacast(nullptr), nullptr);
    // The four slots, in the order other code finds them by.
    const QMetaObject* meta = dialog->metaObject();
    // Counting from methodOffset leaves out the inherited methods, so the list holds just what the
    // dialog class itself declares.
    QStringList own;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(own, QStringList({ "optionsChanged", "setEasyOptions", "setMediumOptions", "setHardOptions" }));

    // Deleting the generator may only post a deferred delete for the dialog. No event loop runs
    // here to carry it out, so the posted deletes are sent by hand before the pointer is looked
    // at.
    made.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(CubeStructures, DialogTextsPresetsTheLastStructureBoxAndExchange)
{
    MCubeStructuresGenerator set;
    MCubeStructuresOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Volume and Surface Area Using Isometric Drawings"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 7> { 1, 0, 0, 0, 1, 1, 2 }));
    const struct
    {
        const char* name;
        const char* text;
    } texts[] = {
        { "checkBoxRowsStacks", "Rows/stacks" },
        { "checkBoxRectangularPrisms", "Rectangular prisms" },
        { "checkBoxIrregularStructures", "Irregular structures" },
        { "checkBoxIrregularStructuresHard", "Irregular structures, hard" },
        { "radioButtonGridSmall", "Small" },
        { "radioButtonGridMedium", "Medium" },
        { "radioButtonGridLarge", "Large" },
        { "checkBoxShowGrid", "Show dots" },
        { "radioButtonComplexityVolume", "Find the volume" },
        { "radioButtonComplexitySurfaceArea", "Find the surface area" },
        { "radioButton_2", "Find the volume and surface area" },
    };
    // The texts are compared through QAbstractButton, the common base of check boxes and radio
    // buttons, so one table serves both kinds.
    for (const auto& t : texts)
        EXPECT_EQ(widget<QAbstractButton>(d, t.name)->text(), QString::fromUtf8(t.text)) << t.name;
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Options")->title(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Structures"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_3")->title(), QStringLiteral("Size"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGridMedium")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButton_2")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowGrid")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-cube-structures-dialog.png")));

    // Unchecking the only checked structure box checks "Rows/stacks" again; with another box
    // still checked it may stay off.
    auto* rows = widget<QCheckBox>(d, "checkBoxRowsStacks");
    clickIndicator(rows);
    EXPECT_TRUE(rows->isChecked());
    EXPECT_EQ(d->fields.rowsStacks, 1);
    // With irregular structures checked, the next click really turns rows and stacks off.
    // Unchecking irregular structures after that would leave nothing checked, so rows and stacks
    // comes back although it was not the box clicked.
    clickIndicator(widget<QCheckBox>(d, "checkBoxIrregularStructures"));
    clickIndicator(rows);
    EXPECT_FALSE(rows->isChecked());
    EXPECT_EQ(d->fields.rowsStacks, 0);
    clickIndicator(widget<QCheckBox>(d, "checkBoxIrregularStructures"));
    EXPECT_TRUE(rows->isChecked());
    EXPECT_EQ(asArray(d->fields), (std::array<int, 7> { 1, 0, 0, 0, 1, 1, 2 }));

    // Each preset sets every topic field, whatever the controls held, and keeps the answer format.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected;
    };
    // Easy comes last, which leaves the dialog at { 1, 0, 0, 0, 1, 1, 2 } for the exchange checks
    // after the loop.
    for (const Preset& p : { Preset { "medium", { 0, 1, 1, 0, 1, 1, 2 } }, Preset { "hard", { 0, 0, 0, 1, 1, 1, 2 } },
             Preset { "easy", { 1, 0, 0, 0, 1, 1, 2 } } }) {
        // These clicks move the controls away from what the presets set. The dots box is a toggle
        // that starts each round checked, so its click turns it off; the prisms box goes on, off
        // and on again over the three rounds, each time against or with the coming preset's own
        // value.
        clickIndicator(widget<QRadioButton>(d, "radioButtonGridLarge"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxShowGrid"));
        clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityVolume"));
        clickIndicator(widget<QCheckBox>(d, "checkBoxRectangularPrisms"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxRowsStacks")->isChecked(), p.expected[0] != 0) << p.button;
        EXPECT_EQ(widget<QCheckBox>(d, "checkBoxIrregularStructuresHard")->isChecked(), p.expected[3] != 0);
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGridMedium")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowGrid")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "radioButton_2")->isChecked()) << p.button;
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }

    // The generator takes the dialog's values over, and gives its own back.
    clickIndicator(widget<QRadioButton>(d, "radioButtonGridSmall"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexitySurfaceArea"));
    clickIndicator(widget<QCheckBox>(d, "checkBoxShowGrid"));
    // The dialog stood at the easy preset, so the three clicks give small paper (0), no dots (0)
    // and surface area (1); multiple choice is still on from the click before the presets.
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 7> { 1, 0, 0, 0, 0, 0, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    // Apart from the irregular structures flag, which stays 0, these values differ from what the
    // dialog holds, so a control that was not refreshed shows up below.
    set.fields = { 0, 1, 0, 1, 2, 1, 0 };
    set.setMultipleChoice(false);
    // Two steps are made here: the generator's values go to the dialog, and updateData(false) then
    // carries them into the controls that are checked next.
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_FALSE(widget<QCheckBox>(d, "checkBoxRowsStacks")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxRectangularPrisms")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxIrregularStructuresHard")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonGridLarge")->isChecked());
    EXPECT_TRUE(widget<QCheckBox>(d, "checkBoxShowGrid")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityVolume")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(CubeStructures, StoredRecordGoldenRoundTripOlderNewerCutAndClamped)
{
    MCubeStructuresGenerator set;
    set.setMultipleChoice(true);
    // Apart from the hard flag, these differ from the settings a fresh dialog shows, so a field
    // dropped on the way through storage would not pass by falling back to its default.
    set.fields = { 0, 1, 1, 0, 2, 0, 1 };
    // The structure flags and the dots are one byte each; the rest are 32-bit ints.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(0).u8(1).u8(1).u8(0).i32(2).u8(0).i32(1);
    // The returned record is the base for the rows below, which keep its beginning and exchange
    // the last 21 bytes, the length of the tail.
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // A schema of 0 reads as 1; sizes and complexities no control holds come back in range;
    // a set with no structure group draws rows and stacks.
    struct Row
    {
        QByteArray stored;
        std::array<int, 7> expected;
    };
    // In the second row size 7 becomes 2, a dots byte of 5 becomes 1, complexity -4 becomes 0, and
    // four empty structure flags turn rows and stacks on. In the third, size -2 becomes 0 and
    // complexity 9 becomes 2.
    const Row rows[] = {
        { Bytes().i32(0).i32(1).u8(1).u8(0).u8(0).u8(1).i32(0).u8(1).i32(0), { 1, 0, 0, 1, 0, 1, 0 } },
        { Bytes().i32(1).i32(0).u8(0).u8(0).u8(0).u8(0).i32(7).u8(5).i32(-4), { 1, 0, 0, 0, 2, 1, 0 } },
        { Bytes().i32(1).i32(0).u8(0).u8(1).u8(0).u8(0).i32(-2).u8(0).i32(9), { 0, 1, 0, 0, 0, 0, 2 } },
    };
    for (const Row& r : rows) {
        MCubeStructuresGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), r.stored));
        EXPECT_EQ(asArray(clamped.fields), r.expected) << toHex(r.stored);
        // Fields in range are not enough: the loaded set must also be able to make a question from
        // them.
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }

    expectNewerAndCutRecordsRefused<MCubeStructuresGenerator>(record, tail);
}

TEST_F(CubeStructures, DirectionsAndAnswerLinesFollowTheComplexity)
{
    MCubeStructuresGenerator set;
    const struct
    {
        int complexity;
        const char* directions;
        const char* answer;
    } rows[] = {
        { 0, "Find the volume of each structure.  Each cube represents one cubic unit.", "12 units³" },
        { 1, "Find the surface area of each structure.  Each cube represents one cubic unit.", "40 units²" },
        { 2, "Find the volume and surface area of each structure.  Each cube represents one cubic unit.",
            "Volume:  12 units³|Surface Area:  40 units²" },
    };
    for (const auto& r : rows) {
        // The directions depend on the complexity, so setDirections has to run after the field
        // changes and before the text is read.
        set.fields.complexity = r.complexity;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Volume and Surface Area using Isometric Drawings");
        EXPECT_STREQ(set.directions().data(), r.directions);
        // Both measures are handed over every time and the complexity picks which are written: 12
        // and 40 give one line for 0 or 1 and two lines for 2.
        MMathList answer = set.formatAnswer(MExpression(12), MExpression(40));
        QStringList lines;
        for (int i = 0; i < answer.lineCount(); ++i)
            lines << answer.line(i)->toInputText().ToQString();
        EXPECT_EQ(lines.join(QLatin1Char('|')), QString::fromUtf8(r.answer)) << r.complexity;
    }
}

TEST_F(CubeStructures, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(781);
    MCubeStructuresGenerator set;
    // Between them the three forms use all four structure groups, all three paper sizes, all three
    // complexities, and dots both on and off.
    const QList<Fields> forms { { 1, 0, 0, 0, 0, 1, 0 }, { 0, 1, 0, 0, 1, 0, 1 }, { 0, 0, 1, 1, 2, 1, 2 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("cube-structures-answered.png"), 2);
}

// --- the correctness sweep: the drawing shows the structure's cubes, and every answer is
// counted again from them

// A cube's lowest corner on the drawing, in dot rows, as the paper places it.
std::pair<double, double> csCorner(const MCubeCell& c)
{
    // Lengths are in dot rows, so columns lie the square root of 3 apart and a half cell sits half
    // a column right and half a row up. Depth y and height z both move a cube straight up the
    // paper and are added: x 1, y 2, z 1 with half gives about (3.46, 3.5).
    const double column = 1.7320508075688772, half = 0.8660254037844386;
    return { (c.x + 0.5) * column + (c.half ? half : 0), c.y + c.z + (c.half ? 0.5 : 0) };
}

// The cube on a plain lattice: a step back-right, a step back-left and a step up each move one
// coordinate by one, so cubes share a face exactly when their points are one apart.
std::array<int, 3> csLattice(const MCubeCell& c)
{
    // For x 1, y 2, z 0 the point is (3, 1, 0), and the half cell with the same numbers is (4, 1,
    // 0), one step back-right. Cubes one apart in y and one apart in z the other way fall on the
    // same paper spot but keep different lattice points.
    return { c.x + c.y + (c.half ? 1 : 0), c.y - c.x, c.z };
}

// Measures counted from the cubes alone: volume in distinct places, surface area in unit faces,
// and whether the cubes hang together face to face.
struct CsCount
{
    int volume = 0;
    int surfaceArea = 0;
    bool connected = false;
};

// Duplicate places are dropped before counting, so a volume smaller than the number of cubes given
// tells the caller that two cubes share a place.
CsCount csCount(const std::vector<MCubeCell>& cubes)
{
    std::vector<std::array<int, 3>> points;
    for (const MCubeCell& c : cubes)
        points.push_back(csLattice(c));
    // std::unique removes only neighbouring equals, so the points must be sorted first.
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    CsCount count;
    count.volume = int(points.size());
    const auto touching = [](const std::array<int, 3>& p, const std::array<int, 3>& q) {
        return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) == 1;
    };
    int shared = 0;
    // Starting j after i looks at each pair once, so a shared face is counted once.
    for (size_t i = 0; i < points.size(); ++i)
        for (size_t j = i + 1; j < points.size(); ++j)
            shared += touching(points[i], points[j]) ? 1 : 0;
    // Each cube brings six faces and each contact hides two, one on either cube. Three cubes in a
    // row have 18 - 2 * 2 = 14. Faces resting on the ground or hidden from view in the drawing
    // count as well.
    count.surfaceArea = 6 * count.volume - 2 * shared;
    std::vector<bool> reached(points.size(), false);
    std::vector<size_t> todo { 0 };
    reached[0] = !points.empty();
    // A flood fill from the first cube through shared faces. A cube is marked when it is pushed,
    // so it enters the list once and the loop ends; cubes that touch only along an edge or corner
    // stay unreached.
    while (!todo.empty()) {
        const size_t i = todo.back();
        todo.pop_back();
        for (size_t j = 0; j < points.size(); ++j) {
            if (!reached[j] && touching(points[i], points[j])) {
                reached[j] = true;
                todo.push_back(j);
            }
        }
    }
    count.connected = std::all_of(reached.begin(), reached.end(), [](bool r) { return r; });
    return count;
}

// The vertical distance between two dot rows on paper of n dots, in twips.
double csDotRow(int n)
{
    // The row height is measured on a drawing made with dots and no cubes, so figures drawn
    // without dots have a scale to be compared with too.
    MShape paper { CString() };
    MCubeStructure(n).drawIsometric(0, true, false, &paper);
    std::vector<double> ys;
    for (int i = 0; i < int(paper.elements.GetCount()); ++i) {
        if (auto* dot = dynamic_cast<const MSimpleCircle*>(paper.elementAt(i)))
            ys.push_back(dot->centre.y);
    }
    std::sort(ys.begin(), ys.end());
    // The lowest and highest dots are n + 1 rows apart, 6 on paper of 5. Without dots the result
    // is 0.
    return ys.empty() ? 0 : (ys.back() - ys.front()) / (n + 1);
}

// The drawing shows each listed cube at its place (on the dots, when there are dots), at the
// size the paper gives it, and nothing else.
QString csCheckDrawing(const Fields& f, const MShape& figure, const std::vector<MCubeCell>& cubes)
{
    // Sizes 0, 1 and 2 give paper of 5, 7 and 9.
    const int n = 5 + 2 * f.gridSize;
    std::vector<MPoint> dots;
    std::vector<const MSimplePolygon*> polygons;
    for (int i = 0; i < int(figure.elements.GetCount()); ++i) {
        const MGeometryElement* e = figure.elementAt(i);
        if (auto* dot = dynamic_cast<const MSimpleCircle*>(e))
            dots.push_back(dot->centre);
        else if (auto* polygon = dynamic_cast<const MSimplePolygon*>(e))
            polygons.push_back(polygon);
        else
            return QStringLiteral("an element that is neither a dot nor a face");
    }
    // For paper of 5 this is 50 + 20 + 1 = 71 dots; 7 gives 127 and 9 gives 199.
    const int wantDots = f.showGrid ? 2 * n * n + 4 * n + 1 : 0;
    if (int(dots.size()) != wantDots)
        return QStringLiteral("%1 dots for %2").arg(dots.size()).arg(wantDots);
    // Nine polygons belong to each cube, in one run per cube. This count must hold before the loop
    // below indexes them as 9 * k + 6.
    if (polygons.size() != 9 * cubes.size())
        return QStringLiteral("%1 faces for %2 cubes").arg(polygons.size()).arg(cubes.size());
    const double row = csDotRow(n);
    std::vector<std::pair<double, double>> drawn;
    for (size_t k = 0; k < cubes.size(); ++k) {
        // The left edge: its second and third corners rise one dot row from the cube's corner.
        const MSimplePolygon* left = polygons[9 * k + 6];
        if (left->filled || left->points.count() != 4 || left->style.packedColor() != 0xFF0000)
            return QStringLiteral("the left outline of cube %1").arg(k);
        MPoint low, high;
        left->points.get(1, low);
        left->points.get(2, high);
        if (std::abs(high.y - low.y - row) > 1e-6 * row || std::abs(high.x - low.x) > 1e-6)
            return QStringLiteral("a cube %1 twips high where dot rows are %2 apart").arg(high.y - low.y).arg(row);
        // Dividing by the row height puts the drawn corners in the same unit as csCorner, so the
        // two lists can be compared directly.
        drawn.emplace_back(low.x / row, low.y / row);
    }
    // One shift takes every listed corner onto a drawn one; on paper it is the dots' own origin.
    std::vector<std::pair<double, double>> listed;
    for (const MCubeCell& c : cubes)
        listed.push_back(csCorner(c));
    // Both lists are paired by index after sorting, so the order must not hang on rounding noise.
    // Corners of one column whose x differs in the last digits count as equal to a thousandth of a
    // row and are ordered by y.
    const auto byPlace = [](const auto& a, const auto& b) {
        return std::round(a.first * 1000) != std::round(b.first * 1000) ? a.first < b.first : a.second < b.second;
    };
    std::sort(drawn.begin(), drawn.end(), byPlace);
    std::sort(listed.begin(), listed.end(), byPlace);
    double dx = drawn[0].first - listed[0].first, dy = drawn[0].second - listed[0].second;
    // Without dots the paper's origin is unknown, so the first pair sets the shift and only the
    // cubes' places relative to each other are tested. With dots, the leftmost and lowest dot
    // positions give the origin, and a structure shifted as a whole is caught.
    if (f.showGrid) {
        double left = 1e300, bottom = 1e300;
        for (const MPoint& p : dots) {
            left = std::min(left, p.x / row);
            bottom = std::min(bottom, p.y / row);
        }
        dx = left;
        dy = bottom;
    }
    for (size_t k = 0; k < drawn.size(); ++k) {
        if (std::abs(drawn[k].first - listed[k].first - dx) > 1e-4
            || std::abs(drawn[k].second - listed[k].second - dy) > 1e-4)
            return QStringLiteral("a cube drawn away from its place");
    }
    for (const MCubeCell& c : cubes) {
        // Half cells lie between the full columns, so they have one place fewer each way: on paper
        // of 5, full cells run from 0 to 4 and half cells from 0 to 3. The height on paper is y +
        // z, so neither is limited alone.
        const int limit = c.half ? n - 2 : n - 1;
        if (c.x < 0 || c.x > limit || c.y + c.z < 0 || c.y + c.z > limit)
            return QStringLiteral("a cube off the paper");
    }
    return {};
}

// A choice's lines, joined by bars.
QString csChoiceText(MExpQuestion& q, int i)
{
    MMathList choice = q.choice(i);
    QStringList lines;
    for (int k = 0; k < choice.lineCount(); ++k)
        lines << choice.line(k)->toInputText().ToQString().trimmed();
    return lines.join(QLatin1Char('|'));
}

// The numbers of a choice as the complexity writes them: the volume, the surface area or both.
std::optional<std::pair<qint64, qint64>> csChoiceNumbers(int complexity, MExpQuestion& q, int i)
{
    static const QRegularExpression volume(QStringLiteral("^(\\d+) units³$"));
    static const QRegularExpression area(QStringLiteral("^(\\d+) units²$"));
    // The escaped bar is the one csChoiceText puts between lines, so this matches exactly two
    // lines in this order. The double spaces are part of the answer text.
    static const QRegularExpression both(QStringLiteral("^Volume:  (\\d+) units³\\|Surface Area:  (\\d+) units²$"));
    const QString text = csChoiceText(q, i);
    const QRegularExpressionMatch m = (complexity == 0 ? volume : complexity == 1 ? area : both).match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 first = m.captured(1).toLongLong();
    // A measure that is not asked for is given as -1, which cannot be mistaken for a number read
    // by the patterns, since they take digits only.
    if (complexity == 0)
        return std::make_pair(first, qint64(-1));
    if (complexity == 1)
        return std::make_pair(qint64(-1), first);
    return std::make_pair(first, m.captured(2).toLongLong());
}

// What a group's structures look like on the lattice: rows and stacks are one line of cubes;
// walls and slabs are one cube thick.
QString csCheckShape(const Fields& f, const std::vector<MCubeCell>& cubes)
{
    // The flags are 0 or 1, so the sum is the number of groups switched on. With several on, the
    // cubes do not tell which group they came from, and irregular structures have no fixed form,
    // so both cases pass unchecked.
    const int groups = f.rowsStacks + f.rectangularPrisms + f.irregularStructures + f.irregularStructuresHard;
    if (groups != 1 || !(f.rowsStacks || f.rectangularPrisms))
        return {};
    std::array<QSet<int>, 3> values;
    for (const MCubeCell& c : cubes) {
        const std::array<int, 3> p = csLattice(c);
        for (int a = 0; a < 3; ++a)
            values[a].insert(p[a]);
    }
    // Counts the lattice directions in which the structure does not extend. The row (3, 1, 0), (4,
    // 1, 0), (5, 1, 0) has two of them, a wall or slab exactly one; a single line of cubes
    // therefore fails as a wall.
    const int constant = int(std::count_if(values.begin(), values.end(), [](const QSet<int>& v) { return v.size() == 1; }));
    if (f.rowsStacks && constant != 2)
        return QStringLiteral("a row or stack that is not one line of cubes");
    if (f.rectangularPrisms && constant != 1)
        return QStringLiteral("a wall or slab that is not one cube thick");
    return {};
}

// The drawing is tied to the cube list first, because everything after it, from the shape to the
// wrong choices, is judged by that list and would prove nothing about a picture showing other
// cubes.
QString csCheckQuestion(const MCubeStructuresGenerator& set, const Fields& f, MExpQuestion& q)
{
    const MMathList question = q.getQuestion();
    const QList<MShape*> figures = lineFigures(question);
    if (figures.size() != 1 || question.count() != 1)
        return QStringLiteral("the question is not the one drawing");
    const std::vector<MCubeCell>& cubes = set.cubes();
    // Only the cubes are filled in, on a paper size of 0, so the expected description follows from
    // the structure and not from the paper it is drawn on.
    MCubeStructure described(0);
    described.cubes = cubes;
    if (figures[0]->descriptionText != described.describe())
        return QStringLiteral("the drawing's description");
    if (QString bad = csCheckDrawing(f, *figures[0], cubes); !bad.isEmpty())
        return bad;
    if (QString bad = csCheckShape(f, cubes); !bad.isEmpty())
        return bad;
    const CsCount count = csCount(cubes);
    // A volume below the list's length means overlapping cubes. A single cube is refused, as is a
    // structure in separate pieces.
    if (count.volume != int(cubes.size()) || count.volume < 2 || !count.connected)
        return QStringLiteral("%1 cubes in %2 places, connected %3").arg(cubes.size()).arg(count.volume).arg(count.connected);
    const auto& sig = q.signature();
    // The size is tested first so that the first entry can be read; that entry is the generator's
    // kind code, 781.
    if (sig.size() != 7 || sig[0] != 781)
        return QStringLiteral("the signature's kind");

    const std::optional<std::pair<qint64, qint64>> answer = csChoiceNumbers(f.complexity, q, q.answerIndex());
    // The measure not asked for is -1 here as in csChoiceNumbers, so the pairs compare directly:
    // three cubes in a row under complexity 1 give (-1, 14).
    const std::pair<qint64, qint64> right { f.complexity == 1 ? -1 : count.volume,
        f.complexity == 0 ? -1 : count.surfaceArea };
    if (!answer || *answer != right)
        return QStringLiteral("answer '%1' for volume %2 and surface area %3")
            .arg(csChoiceText(q, q.answerIndex()))
            .arg(count.volume)
            .arg(count.surfaceArea);
    // A free-response question has a single choice, and there is nothing wrong to check.
    if (q.choiceCount() > 1) {
        if (QString distinct = choicesDistinct(q, q.choiceCount()); !distinct.isEmpty())
            return distinct;
        // A wrong choice may keep one right measure, but only one wrong choice each: in more
        // the measure most choices share marks the key.
        int keptVolumes = 0;
        int keptAreas = 0;
        for (int i = 0; i < q.choiceCount(); ++i) {
            if (i == q.answerIndex())
                continue;
            const std::optional<std::pair<qint64, qint64>> wrong = csChoiceNumbers(f.complexity, q, i);
            if (wrong && f.complexity == 2) {
                // Each comparison adds 0 or 1. With one measure asked, both counters stay at 0 and
                // a kept value is caught by the comparison with the whole right answer.
                keptVolumes += wrong->first == right.first;
                keptAreas += wrong->second == right.second;
            }
            if (keptVolumes > 1 || keptAreas > 1)
                return QStringLiteral("a right measure kept in two wrong choices");
            // Wrong numbers must be above 3 and near the right one: within 10 for volume, within
            // 20 for area. For volume 12 that is 4 to 22, for area 40 it is 20 to 60. An
            // unreadable choice passes both tests without being dereferenced and is refused by the
            // condition after them.
            const bool volumeFits = !wrong || wrong->first == -1
                || (wrong->first > 3 && std::abs(wrong->first - count.volume) <= 10);
            const bool areaFits = !wrong || wrong->second == -1
                || (wrong->second > 3 && std::abs(wrong->second - count.surfaceArea) <= 20);
            if (!wrong || *wrong == right || !volumeFits || !areaFits)
                return QStringLiteral("wrong choice '%1'").arg(csChoiceText(q, i));
        }
    }
    return {};
}

TEST_F(CubeStructures, SweepDrawingsAnswersAndWrongChoicesFromTheCubes)
{
    MCubeStructuresGenerator set;
    // Each group alone on each paper, then a fixed-seed sample of everything else.
    QList<Fields> combos;
    for (int group = 0; group < 4; ++group)
        for (int size = 0; size <= 2; ++size) {
            // Deriving dots and complexity from group + size lets every group meet all three
            // complexities and both dot settings over its three sizes. Group 1 at size 2 has the
            // sum 3, so dots are on and the complexity is 0.
            Fields f { group == 0, group == 1, group == 2, group == 3, size, (group + size) % 2, (group + size) % 3 };
            combos << f;
        }
    combos << sampleSettings(kCubeStructuresTable, 24, 781);
    // The check captures the same generator that the sweep draws from, because the cube list of
    // the current question is read there.
    sweepQuestions<MCubeStructuresGenerator, Fields>(
        set, combos, 781, [&set](const Fields& f, MExpQuestion& q) { return csCheckQuestion(set, f, q); });
}

// The same structure elsewhere on the dot paper is a repeat; every other structure is not:
// stacks and rows on the small paper are twenty in all (stacks of 2 to 5 cubes, rows of 2 to
// 9 each way), and a set takes exactly those before it can make no more.
TEST_F(CubeStructures, ASetHoldsEachStructureOnceWhereverItStands)
{
    zvSrand(5);
    MCubeStructuresGenerator set;
    // Only rows and stacks, on the small paper: 4 stacks and 8 + 8 rows make the 20 structures
    // expected at the end.
    set.fields = { 1, 0, 0, 0, 0, 1, 2 };
    QSet<QList<int>> shapes;
    QSet<QList<qint32>> signatures;
    QSet<QList<int>> places;
    // One try more than there are structures, so the last one has to come back null. A further
    // question would either repeat a shape or raise the counts above 20.
    for (int i = 0; i < 21; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        // A copy, because the list is sorted below and the generator's own must stay as it is.
        std::vector<MCubeCell> cubes = set.cubes();
        int minX = 1000, minY = 1000;
        for (const MCubeCell& c : cubes) {
            minX = std::min(minX, c.x);
            minY = std::min(minY, c.y);
        }
        places << QList<int> { minX, minY };
        // Sorting makes the key independent of the order in which the generator lists the cubes;
        // the smallest x and y are then subtracted, so cells at x 3 and 4 become 0 and 1 wherever
        // the structure stands.
        std::sort(cubes.begin(), cubes.end(), [](const MCubeCell& a, const MCubeCell& b) {
            return std::tie(a.x, a.y, a.z, a.half) < std::tie(b.x, b.y, b.z, b.half);
        });
        QList<int> shape;
        for (const MCubeCell& c : cubes)
            shape << c.x - minX << c.y - minY << c.z << int(c.half);
        EXPECT_FALSE(shapes.contains(shape)) << "structure " << i << " repeats";
        shapes << shape;
        signatures << QList<qint32>(q->signature().begin(), q->signature().end());
        // The accepted question joins the set, which is what later ones are compared with.
        // Ownership passes to the set only after success, so if this assertion fails the
        // unique_ptr still deletes the question.
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        q.release();
    }
    EXPECT_EQ(shapes.size(), 20);
    EXPECT_EQ(signatures.size(), 20);
    // Had every structure stood at the same spot, the test would say nothing about repeats at
    // another place.
    EXPECT_GT(places.size(), 1) << "the dots place structures at random";
}

} // namespace

} // namespace cube_structures_test
