#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "generators/solids/MNetsGridGenerator.h"
#include "graphs/MMathList.h"
#include "kit/solids/SquareUnitAnswer.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ExactRational.h"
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
#include <set>
#include <tuple>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace nets_grid_test {

using namespace zvtest;

namespace {

using Fields = NetsGridFields;

class NetsGrid : public TopicTest
{
};

MNetsGridOptions* dialogOf(MNetsGridGenerator& set)
{
    return static_cast<MNetsGridOptions*>(set.optionsDialog());
}

std::array<int, 7> asArray(const Fields& f)
{
    return { f.creativeNets, f.cube, f.squarePrism, f.rectangularPrism, f.triangularPrism, f.squarePyramid,
        f.complexity };
}

// A choice's lines, joined by bars.
QString ngChoiceText(MExpQuestion& q, int i)
{
    MMathList choice = q.choice(i);
    QStringList lines;
    for (int k = 0; k < choice.lineCount(); ++k)
        lines << choice.line(k)->toInputText().ToQString().trimmed();
    return lines.join(QLatin1Char('|'));
}

QString ngListText(MMathList list)
{
    QStringList lines;
    for (int k = 0; k < list.lineCount(); ++k)
        lines << list.line(k)->toInputText().ToQString().trimmed();
    return lines.join(QLatin1Char('|'));
}

TEST_F(NetsGrid, RegisteredByNameWithADialogOfTheStandardKind)
{
    const CRuntimeClass* record = findRuntimeClass(CString("MNetsGridGenerator"));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetBaseClassName(), CString("CObject"));
    EXPECT_EQ(record->schema(), 1);

    std::unique_ptr<CObject> made(record->CreateObject());
    auto* set = dynamic_cast<MNetsGridGenerator*>(made.get());
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->GetRuntimeClass(), record);
    EXPECT_EQ(set->kindCode(), 779);
    EXPECT_EQ(set->choiceCount(), 5);
    EXPECT_EQ(set->wrongAnswerMode(), MRestartGenerator::WrongAnswersFromBuilder);
    QPointer<MNetsGridOptions> dialog = set->dialog();
    ASSERT_FALSE(dialog.isNull());
    for (const char* name : { "MNetsGridOptions", "MStandardQueryOptions", "MMFCDialog" })
        EXPECT_EQ(dialog->qt_metacast(name), static_cast<void*>(dialog.data())) << name;
    EXPECT_EQ(dialog->qt_metacast("MQueryOptions"), static_cast<void*>(static_cast<MQueryOptions*>(dialog.data())));
    // The four slots, in the order other code finds them by.
    const QMetaObject* meta = dialog->metaObject();
    QStringList own;
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
        own << QString::fromLatin1(meta->method(i).name());
    EXPECT_EQ(own, QStringList({ "optionsChanged", "setEasyOptions", "setMediumOptions", "setHardOptions" }));

    made.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(NetsGrid, DialogTextsPresetsSolidsAndExchange)
{
    MNetsGridGenerator set;
    MNetsGridOptions* d = dialogOf(set);
    showAndExpose(d);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("Nets and Surface Area of Polyhedra on a Grid"));
    EXPECT_EQ(asArray(d->fields), (std::array<int, 7> { 0, 0, 0, 1, 1, 1, 0 }));
    const struct
    {
        const char* name;
        const char* text;
    } texts[] = {
        { "checkBoxCube", "Cubes" },
        { "checkBoxSquarePrism", "Square prisms" },
        { "checkBoxRectangularPrism", "Rectangular prisms" },
        { "checkBoxTriangularPrism", "Triangular prisms" },
        { "checkBoxSquarePyramid", "Square pyramids" },
        { "checkBoxCreativeNets", "Include harder nets" },
        { "radioButtonComplexityNamePolyhedron", "Name the polyhedron formed" },
        { "radioButtonComplexityFindSurfaceArea", "Find the surface area of the polyhedron formed" },
    };
    for (const auto& t : texts)
        EXPECT_EQ(widget<QAbstractButton>(d, t.name)->text(), QString::fromUtf8(t.text)) << t.name;
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Options")->title(), QStringLiteral("Options"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox")->title(), QStringLiteral("Polyhedra"));
    EXPECT_EQ(widget<QGroupBox>(d, "groupBox_Complexity")->title(), QStringLiteral("Complexity"));
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityNamePolyhedron")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
    // The preview lays its samples out once the event loop has run.
    QTest::qWait(50);
    for (int slot = 0; slot < d->sampleCount(); ++slot)
        EXPECT_NE(d->sample(slot), nullptr) << slot;
    EXPECT_TRUE(saveSheet(d->grab().toImage(), QStringLiteral("generators-nets-grid-dialog.png")));

    auto* rectangular = widget<QCheckBox>(d, "checkBoxRectangularPrism");
    auto* triangular = widget<QCheckBox>(d, "checkBoxTriangularPrism");
    auto* pyramids = widget<QCheckBox>(d, "checkBoxSquarePyramid");
    auto* cubes = widget<QCheckBox>(d, "checkBoxCube");
    auto* harder = widget<QCheckBox>(d, "checkBoxCreativeNets");

    // Square pyramids alone have no harder nets: the box greys out and keeps its mark; any
    // other solid brings it back.
    clickIndicator(harder);
    clickIndicator(rectangular);
    clickIndicator(triangular);
    EXPECT_FALSE(harder->isEnabled());
    EXPECT_TRUE(harder->isChecked());
    EXPECT_EQ(d->fields.creativeNets, 1);
    clickIndicator(cubes);
    EXPECT_TRUE(harder->isEnabled());
    clickIndicator(cubes);
    EXPECT_FALSE(harder->isEnabled());

    // Unchecking the last solid checks "Rectangular prisms" again at once.
    clickIndicator(pyramids);
    EXPECT_TRUE(rectangular->isChecked());
    EXPECT_FALSE(pyramids->isChecked());
    EXPECT_EQ(asArray(d->fields), (std::array<int, 7> { 1, 0, 0, 1, 0, 0, 0 }));
    EXPECT_TRUE(harder->isEnabled());

    // Each preset sets every topic field, whatever the controls held, never offers cubes or
    // square prisms, and keeps the answer format.
    clickIndicator(widget<QRadioButton>(d, "multipleChoice"));
    struct Preset
    {
        const char* button;
        std::array<int, 7> expected;
    };
    for (const Preset& p : { Preset { "hard", { 1, 0, 0, 1, 1, 1, 1 } }, Preset { "easy", { 0, 0, 0, 1, 1, 1, 0 } },
             Preset { "medium", { 1, 0, 0, 1, 1, 1, 0 } } }) {
        clickIndicator(cubes);
        clickIndicator(widget<QCheckBox>(d, "checkBoxSquarePrism"));
        clickIndicator(pyramids);
        clickIndicator(widget<QRadioButton>(
            d, p.expected[6] ? "radioButtonComplexityNamePolyhedron" : "radioButtonComplexityFindSurfaceArea"));
        QTest::mouseClick(widget<QPushButton>(d, p.button), Qt::LeftButton);
        EXPECT_EQ(asArray(d->fields), p.expected) << p.button;
        EXPECT_EQ(harder->isChecked(), p.expected[0] != 0) << p.button;
        EXPECT_FALSE(cubes->isChecked()) << p.button;
        EXPECT_TRUE(pyramids->isChecked()) << p.button;
        EXPECT_EQ(widget<QRadioButton>(d, "radioButtonComplexityFindSurfaceArea")->isChecked(), p.expected[6] == 1);
        EXPECT_TRUE(widget<QRadioButton>(d, "multipleChoice")->isChecked()) << p.button;
    }

    // The generator takes the dialog's values over, and gives its own back.
    clickIndicator(widget<QCheckBox>(d, "checkBoxSquarePrism"));
    clickIndicator(widget<QRadioButton>(d, "radioButtonComplexityFindSurfaceArea"));
    set.optionsFromDialog();
    EXPECT_EQ(asArray(set.fields), (std::array<int, 7> { 1, 0, 1, 1, 1, 1, 1 }));
    EXPECT_TRUE(set.isMultipleChoice());
    set.fields = { 0, 1, 0, 0, 0, 1, 0 };
    set.setMultipleChoice(false);
    set.optionsToDialog();
    d->updateData(false);
    EXPECT_FALSE(harder->isChecked());
    EXPECT_TRUE(cubes->isChecked());
    EXPECT_FALSE(rectangular->isChecked());
    EXPECT_TRUE(pyramids->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "radioButtonComplexityNamePolyhedron")->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(d, "freeResponse")->isChecked());
    EXPECT_TRUE(waitForSamplesOf(d));
}

TEST_F(NetsGrid, StoredRecordGoldenRoundTripNewerCutAndClamped)
{
    MNetsGridGenerator set;
    set.setMultipleChoice(true);
    set.fields = { 1, 0, 1, 0, 1, 0, 1 };
    // The schema and the question type, six flags of one byte each, then the complexity.
    const QByteArray tail = Bytes().i32(1).i32(1).u8(1).u8(0).u8(1).u8(0).u8(1).u8(0).i32(1);
    const QByteArray record = storedRoundTrip(set, tail);
    ASSERT_FALSE(record.isEmpty());

    // A set with no solid offered draws rectangular prisms, as the dialog would have it; a
    // complexity no control holds comes back in range.
    struct Row
    {
        QByteArray stored;
        std::array<int, 7> expected;
    };
    const Row rows[] = {
        { Bytes().i32(1).i32(0).u8(1).u8(0).u8(0).u8(0).u8(0).u8(0).i32(0), { 1, 0, 0, 1, 0, 0, 0 } },
        { Bytes().i32(1).i32(0).u8(0).u8(1).u8(0).u8(0).u8(0).u8(1).i32(9), { 0, 1, 0, 0, 0, 1, 1 } },
        { Bytes().i32(0).i32(1).u8(0).u8(0).u8(0).u8(0).u8(7).u8(0).i32(-3), { 0, 0, 0, 0, 1, 0, 0 } },
    };
    for (const Row& r : rows) {
        MNetsGridGenerator clamped;
        loadSet(clamped, withTail(record, tail.size(), r.stored));
        EXPECT_EQ(asArray(clamped.fields), r.expected) << toHex(r.stored);
        std::unique_ptr<MExpQuestion> q(clamped.makeQuestion());
        EXPECT_TRUE(q);
    }

    expectNewerAndCutRecordsRefused<MNetsGridGenerator>(record, tail);
}

TEST_F(NetsGrid, DirectionsNamesAndSquareUnits)
{
    MNetsGridGenerator set;
    const char* const directions[] = {
        "Name the polyhedron that can be assembled from each net.",
        "Find the surface area of the polyhedron that can be assembled from each net.  Each square on the grid "
        "represents one square unit.",
    };
    for (int complexity : { 0, 1 }) {
        set.fields.complexity = complexity;
        set.setDirections();
        EXPECT_STREQ(set.getDescription().data(), "Nets and Surface Area of Polyhedra on a Grid");
        EXPECT_STREQ(set.directions().data(), directions[complexity]);
    }

    MMathList out;
    EXPECT_EQ(ngListText(squareUnitAnswer(out, MExpression(94), CString("units"))), QString::fromUtf8("94 units²"));
    EXPECT_EQ(
        ngListText(squareUnitAnswer(out, MExpression(1250), CString("units"))), QString::fromUtf8("1,250 units²"));

    const char* const names[]
        = { "Cube", "Square prism", "Rectangular prism", "Triangular prism", "Square pyramid", "Triangular pyramid" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(ngListText(MNetsGridGenerator::polyhedronNameAnswer(out, i)), QLatin1String(names[i])) << i;
    // Index 6 is each of the pentagonal and hexagonal solids about a quarter of the time.
    zvSrand(6);
    std::map<QString, int> drawn;
    for (int i = 0; i < 4000; ++i)
        ++drawn[ngListText(MNetsGridGenerator::polyhedronNameAnswer(out, 6))];
    ASSERT_EQ(drawn.size(), 4u);
    for (const char* name : { "Pentagonal prism", "Pentagonal pyramid", "Hexagonal prism", "Hexagonal pyramid" })
        EXPECT_NEAR(drawn[QLatin1String(name)], 1000, 150) << name;
    for (int index : { -1, 7 })
        EXPECT_TRUE(MNetsGridGenerator::polyhedronNameAnswer(out, index).isEmpty()) << index;
}

TEST_F(NetsGrid, UsualSpaceAfterAndAnAnsweredSheet)
{
    zvSrand(779);
    MNetsGridGenerator set;
    const QList<Fields> forms { { 0, 1, 1, 0, 0, 0, 0 }, { 1, 0, 0, 1, 1, 1, 1 } };
    expectUsualSpaceAndAnsweredSheet(set, forms, QStringLiteral("nets-grid-answered.png"), 2);
}

// --- the correctness sweep: the net is read off the figure in grid squares, folded by the
// test's own rules, and every answer is worked out again from its faces

struct NgPoint
{
    qint64 x = 0;
    qint64 y = 0;
    bool operator==(const NgPoint&) const = default;
};

qint64 ngSquaredDistance(const NgPoint& a, const NgPoint& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

struct NgFace
{
    std::vector<NgPoint> corners;
    qint64 left = 0, right = 0, bottom = 0, top = 0;
    bool rectangle() const { return corners.size() == 4; }
    qint64 width() const { return right - left; }
    qint64 height() const { return top - bottom; }
    double centreX() const { return (left + right) / 2.0; }
    double centreY() const { return (bottom + top) / 2.0; }
};

// The faces of the net on the question's figure, in grid squares from the grid's lower left
// corner, in the order the net holds them; a fault text when the figure is not a 16 by 16 grid
// 4200 twips wide with a net of blue faces on whole grid points.
QString ngReadNet(const MShape& figure, std::vector<NgFace>& faces)
{
    if (figure.descriptionText != CString("A blank 16 by 16 grid of squares."))
        return QStringLiteral("the figure's description");
    if (std::abs(figure.size().cx - 4200) > 2 || std::abs(figure.size().cy - 4200) > 2)
        return QStringLiteral("a figure %1 by %2 twips").arg(figure.size().cx).arg(figure.size().cy);
    std::set<qint64> columns, rows;
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    const MShape* net = nullptr;
    int lines = 0;
    for (int i = 0; i < int(figure.elements.GetCount()); ++i) {
        const MGeometryElement* e = figure.elementAt(i);
        if (auto* line = dynamic_cast<const MSimpleLineSegment*>(e)) {
            ++lines;
            for (const MPoint& p : { line->startPoint, line->endPoint }) {
                minX = std::min(minX, p.x);
                maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y);
                maxY = std::max(maxY, p.y);
            }
            const bool upright = std::abs(line->startPoint.x - line->endPoint.x) < 1e-6;
            (upright ? columns : rows).insert(std::llround(upright ? line->startPoint.x : line->startPoint.y));
        } else if (e->asShape() && !net && i == int(figure.elements.GetCount()) - 1) {
            net = e->asShape();
        } else {
            return QStringLiteral("element %1 is neither a grid line nor the net drawn last").arg(i);
        }
    }
    if (lines != 34 || columns.size() != 17 || rows.size() != 17 || !net)
        return QStringLiteral("a grid of %1 lines").arg(lines);
    const double unit = (maxX - minX) / 16;
    if (std::abs(maxY - minY - 16 * unit) > 1e-6 * unit)
        return QStringLiteral("a grid that is not square");
    const auto onGrid = [&](const MPoint& p, NgPoint& out) {
        const double gx = (p.x - minX) / unit, gy = (p.y - minY) / unit;
        out = { std::llround(gx), std::llround(gy) };
        return std::abs(gx - out.x) < 1e-6 && std::abs(gy - out.y) < 1e-6;
    };
    faces.clear();
    for (int i = 0; i < int(net->elements.GetCount()); ++i) {
        const MShape* face = net->elementAt(i)->asShape();
        if (!face || face->elements.GetCount() != 2)
            return QStringLiteral("face %1 is not a fill and an outline").arg(i);
        auto* fill = dynamic_cast<const MSimplePolygon*>(face->elementAt(0));
        auto* outline = dynamic_cast<const MSimplePolygon*>(face->elementAt(1));
        if (!fill || !outline || !fill->filled || outline->filled || fill->points.count() != outline->points.count())
            return QStringLiteral("face %1 is not a fill under an outline").arg(i);
        if (outline->style.packedColor() != 0xFF0000 || outline->style.width != 20
            || outline->style.color.alpha() != 255 || fill->style.packedColor() != 0xFF0000
            || fill->style.color.alpha() != 16)
            return QStringLiteral("face %1 is not in the blue of the faces").arg(i);
        NgFace read;
        for (int k = 0; k < outline->points.count(); ++k) {
            MPoint p, q;
            outline->points.get(k, p);
            fill->points.get(k, q);
            NgPoint g, h;
            if (!onGrid(p, g) || !onGrid(q, h) || !(g == h))
                return QStringLiteral("a corner of face %1 off the grid points").arg(i);
            read.corners.push_back(g);
        }
        if (read.corners.size() != 3 && read.corners.size() != 4)
            return QStringLiteral("face %1 has %2 corners").arg(i).arg(read.corners.size());
        read.left = read.right = read.corners[0].x;
        read.bottom = read.top = read.corners[0].y;
        for (const NgPoint& c : read.corners) {
            read.left = std::min(read.left, c.x);
            read.right = std::max(read.right, c.x);
            read.bottom = std::min(read.bottom, c.y);
            read.top = std::max(read.top, c.y);
        }
        if (read.rectangle()) {
            for (const NgPoint& c : read.corners)
                if ((c.x != read.left && c.x != read.right) || (c.y != read.bottom && c.y != read.top))
                    return QStringLiteral("face %1 is a slanted quadrilateral").arg(i);
        }
        faces.push_back(read);
    }
    return {};
}

// Twice the face's area (the shoelace sum), a whole number on grid points.
qint64 ngTwiceArea(const NgFace& face)
{
    qint64 sum = 0;
    for (size_t i = 0; i < face.corners.size(); ++i) {
        const NgPoint& a = face.corners[i];
        const NgPoint& b = face.corners[(i + 1) % face.corners.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return std::abs(sum);
}

// --- folding a box: a cell of the net rolls over the box's surface square by square

using NgVec = std::array<qint64, 3>;

NgVec operator+(const NgVec& a, const NgVec& b)
{
    return { a[0] + b[0], a[1] + b[1], a[2] + b[2] };
}
NgVec operator-(const NgVec& a)
{
    return { -a[0], -a[1], -a[2] };
}
NgVec operator*(qint64 k, const NgVec& a)
{
    return { k * a[0], k * a[1], k * a[2] };
}

// Where a cell of the net lies on the box: its centre in half squares, the directions the
// net's x and y run there, and the face's outward normal.
struct NgOnBox
{
    NgVec centre, right, up, normal;
};

// One square on in the net direction (0 +x, 1 -x, 2 +y, 3 -y): on across the face, or over the
// edge onto the next face, which turns the step and the normal.
NgOnBox ngRoll(const NgOnBox& at, int direction, const NgVec& doubledSize)
{
    NgOnBox next = at;
    const NgVec d = direction == 0 ? at.right : direction == 1 ? -at.right : direction == 2 ? at.up : -at.up;
    const NgVec target = at.centre + 2 * d;
    const int axis = d[0] != 0 ? 0 : d[1] != 0 ? 1 : 2;
    if (target[axis] > 0 && target[axis] < doubledSize[axis]) {
        next.centre = target;
        return next;
    }
    next.centre = at.centre + d + -at.normal;
    next.normal = d;
    const NgVec turned = -at.normal;
    if (direction == 0)
        next.right = turned;
    else if (direction == 1)
        next.right = -turned;
    else if (direction == 2)
        next.up = turned;
    else
        next.up = -turned;
    return next;
}

// The unit squares of the rectangular faces, each with its face; a fault when two overlap.
QString ngCells(const std::vector<NgFace>& faces, std::map<std::pair<qint64, qint64>, int>& cells)
{
    for (size_t i = 0; i < faces.size(); ++i) {
        if (!faces[i].rectangle())
            continue;
        for (qint64 x = faces[i].left; x < faces[i].right; ++x)
            for (qint64 y = faces[i].bottom; y < faces[i].top; ++y)
                if (!cells.emplace(std::make_pair(x, y), int(i)).second)
                    return QStringLiteral("faces overlap on the grid");
    }
    return {};
}

// The net folds into the a by b by c box, each face onto one face of the box, every square of
// the box covered once, and no two squares the paper joins torn apart.
QString ngFoldBox(const std::vector<NgFace>& faces, qint64 a, qint64 b, qint64 c)
{
    std::map<std::pair<qint64, qint64>, int> cells;
    if (QString overlap = ngCells(faces, cells); !overlap.isEmpty())
        return overlap;
    // The first face lies on top of the box, its width along x, its height along y.
    std::multiset<qint64> sizes { a, b, c };
    const qint64 w = faces[0].width(), h = faces[0].height();
    for (qint64 side : { w, h }) {
        auto it = sizes.find(side);
        if (it == sizes.end())
            return QStringLiteral("the first face is not a face of the box");
        sizes.erase(it);
    }
    const NgVec doubled { 2 * w, 2 * h, 2 * *sizes.begin() };
    std::map<std::pair<qint64, qint64>, NgOnBox> placed;
    std::vector<std::pair<qint64, qint64>> queue { { faces[0].left, faces[0].bottom } };
    placed[queue[0]] = { { 1, 1, doubled[2] }, { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    const qint64 steps[4][2] = { { 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } };
    for (size_t i = 0; i < queue.size(); ++i) {
        const auto cell = queue[i];
        for (int dir = 0; dir < 4; ++dir) {
            const std::pair<qint64, qint64> next { cell.first + steps[dir][0], cell.second + steps[dir][1] };
            if (!cells.count(next))
                continue;
            const NgOnBox rolled = ngRoll(placed[cell], dir, doubled);
            const auto found = placed.find(next);
            if (found == placed.end()) {
                placed[next] = rolled;
                queue.push_back(next);
            } else if (found->second.centre != rolled.centre) {
                return QStringLiteral("the paper tears between two joined squares");
            }
        }
    }
    if (placed.size() != cells.size())
        return QStringLiteral("the net falls apart");
    std::set<NgVec> covered;
    std::map<int, NgVec> faceNormal;
    for (const auto& [cell, on] : placed) {
        covered.insert(on.centre);
        const int face = cells[cell];
        if (!faceNormal.emplace(face, on.normal).second && faceNormal[face] != on.normal)
            return QStringLiteral("face %1 bends over an edge of the box").arg(face);
    }
    const qint64 area = 2 * (a * b + a * c + b * c);
    if (qint64(covered.size()) != qint64(placed.size()) || qint64(covered.size()) != area)
        return QStringLiteral("%1 squares cover %2 of the box's %3").arg(placed.size()).arg(covered.size()).arg(area);
    return {};
}

// --- folding a prism: the rectangles are the band around it, each end triangle turns up onto
// its end; the face each triangle hangs from is given back

QString ngFoldPrism(const std::vector<NgFace>& faces, std::array<int, 2>& hinges)
{
    std::vector<int> rects, triangles;
    for (size_t i = 0; i < faces.size(); ++i)
        (faces[i].rectangle() ? rects : triangles).push_back(int(i));
    // The band runs across the axis on which all three rectangles take the same span.
    for (int lengthAxis : { 0, 1 }) {
        const auto lo = [&](const NgFace& f, int axis) { return axis == 0 ? f.left : f.bottom; };
        const auto hi = [&](const NgFace& f, int axis) { return axis == 0 ? f.right : f.top; };
        const NgFace& first = faces[rects[0]];
        bool common = true;
        for (int r : rects)
            common = common && lo(faces[r], lengthAxis) == lo(first, lengthAxis)
                && hi(faces[r], lengthAxis) == hi(first, lengthAxis);
        if (!common)
            continue;
        const int across = 1 - lengthAxis;
        std::vector<int> band = rects;
        std::sort(band.begin(), band.end(), [&](int p, int q) { return lo(faces[p], across) < lo(faces[q], across); });
        std::array<qint64, 4> edges {};
        edges[0] = lo(faces[band[0]], across);
        for (int k = 0; k < 3; ++k) {
            if (lo(faces[band[k]], across) != edges[k])
                return QStringLiteral("the rectangles do not make one band");
            edges[k + 1] = hi(faces[band[k]], across);
        }
        const std::array<qint64, 3> side { edges[1] - edges[0], edges[2] - edges[1], edges[3] - edges[2] };
        const qint64 ends[2] = { lo(first, lengthAxis), hi(first, lengthAxis) };
        const auto point = [&](qint64 along, qint64 at) {
            return lengthAxis == 0 ? NgPoint { along, at } : NgPoint { at, along };
        };
        const auto alongOf = [&](const NgPoint& p) { return lengthAxis == 0 ? p.x : p.y; };
        bool endTaken[2] = { false, false };
        for (size_t t = 0; t < triangles.size(); ++t) {
            const NgFace& tri = faces[triangles[t]];
            bool folds = false;
            for (int e = 0; e < 2 && !folds; ++e)
                for (int k = 0; k < 3 && !folds; ++k) {
                    const NgPoint a = point(ends[e], edges[k]), b = point(ends[e], edges[k + 1]);
                    const auto has = [&](const NgPoint& p) {
                        return std::find(tri.corners.begin(), tri.corners.end(), p) != tri.corners.end();
                    };
                    if (!has(a) || !has(b))
                        continue;
                    NgPoint apex;
                    for (const NgPoint& p : tri.corners)
                        if (!(p == a) && !(p == b))
                            apex = p;
                    const bool outside = e == 0 ? alongOf(apex) < ends[0] : alongOf(apex) > ends[1];
                    // The apex meets the band's third edge: as far from a and b as that edge is
                    // from the two edges the hinge joins.
                    const qint64 fromA = side[(k + 2) % 3], fromB = side[(k + 1) % 3];
                    if (outside && !endTaken[e] && ngSquaredDistance(apex, a) == fromA * fromA
                        && ngSquaredDistance(apex, b) == fromB * fromB) {
                        folds = true;
                        endTaken[e] = true;
                        hinges[t] = band[k];
                    }
                }
            if (!folds)
                return QStringLiteral("end triangle %1 does not fold onto an end").arg(t);
        }
        return {};
    }
    return QStringLiteral("the rectangles share no length");
}

// A pyramid: every triangle hangs from its own side of the square, isosceles, outward, all
// with the same slanted edge, long enough for the apex to rise.
QString ngFoldPyramid(const std::vector<NgFace>& faces)
{
    const NgFace& base = faces[0];
    if (!base.rectangle() || base.width() != base.height())
        return QStringLiteral("the first face is not the square base");
    const NgPoint corners[4] = { { base.left, base.bottom }, { base.right, base.bottom }, { base.right, base.top },
        { base.left, base.top } };
    std::set<int> sides;
    std::set<qint64> edges;
    for (size_t i = 1; i < faces.size(); ++i) {
        const NgFace& tri = faces[i];
        int side = -1;
        for (int s = 0; s < 4; ++s) {
            const NgPoint a = corners[s], b = corners[(s + 1) % 4];
            if (std::count(tri.corners.begin(), tri.corners.end(), a)
                && std::count(tri.corners.begin(), tri.corners.end(), b))
                side = s;
        }
        if (side < 0 || !sides.insert(side).second)
            return QStringLiteral("triangle %1 has no side of the square to itself").arg(i);
        NgPoint apex;
        for (const NgPoint& p : tri.corners)
            if (!(p == corners[side]) && !(p == corners[(side + 1) % 4]))
                apex = p;
        const bool outside = apex.x < base.left || apex.x > base.right || apex.y < base.bottom || apex.y > base.top;
        const qint64 edge = ngSquaredDistance(apex, corners[side]);
        if (!outside || edge != ngSquaredDistance(apex, corners[(side + 1) % 4]))
            return QStringLiteral("triangle %1 is not an isosceles flap outward").arg(i);
        edges.insert(edge);
    }
    if (edges.size() != 1 || 2 * *edges.begin() <= base.width() * base.width())
        return QStringLiteral("the slanted edges cannot meet above the base");
    return {};
}

const char* const kNgNames[] = { "Cube", "Square prism", "Rectangular prism", "Triangular prism", "Square pyramid" };

// The solid the faces make, by the test's own count: 0 to 4 as the names above, -1 none;
// a box's edges go to size.
int ngSolidOf(const std::vector<NgFace>& faces, std::array<qint64, 3>& size)
{
    const auto rects = std::count_if(faces.begin(), faces.end(), [](const NgFace& f) { return f.rectangle(); });
    if (faces.size() == 5 && rects == 3)
        return 3;
    if (faces.size() == 5 && rects == 1 && faces[0].rectangle())
        return 4;
    if (faces.size() != 6 || rects != 6)
        return -1;
    std::multiset<std::pair<qint64, qint64>> sides;
    qint64 a = 1 << 30, c = 0;
    for (const NgFace& f : faces) {
        const qint64 p = std::min(f.width(), f.height()), q = std::max(f.width(), f.height());
        sides.insert({ p, q });
        a = std::min(a, p);
        c = std::max(c, q);
    }
    qint64 b = c;
    for (const auto& [p, q] : sides)
        if (p == a && q != c)
            b = q;
    if (sides
        != std::multiset<std::pair<qint64, qint64>> { { a, b }, { a, b }, { a, c }, { a, c }, { b, c }, { b, c } })
        return -1;
    size = { a, b, c };
    return a == c ? 0 : (a == b || b == c) ? 1 : 2;
}

// Where the second face stands from the first one, as a quarter turn counted anticlockwise from
// straight up: 0 up, 1 left, 2 down, 3 right.
int ngDirection(const NgFace& from, const NgFace& to)
{
    const double dx = to.centreX() - from.centreX(), dy = to.centreY() - from.centreY();
    if (std::abs(dx) > std::abs(dy))
        return dx < 0 ? 1 : 3;
    return dy > 0 ? 0 : 2;
}

// Without harder nets a box is the cross: a column of four faces (the first, third, second and
// fourth from the foot) with the last two on both sides of the third one up.
QString ngCheckCross(const std::vector<NgFace>& faces)
{
    const int up = ngDirection(faces[0], faces[2]);
    const bool upright = up % 2 == 0;
    const auto along = [&](const NgFace& f) { return upright ? f.centreY() : f.centreX(); };
    const auto across = [&](const NgFace& f) { return upright ? f.centreX() : f.centreY(); };
    const double sign = up == 0 || up == 3 ? 1 : -1;
    const int column[4] = { 0, 2, 1, 3 };
    for (int k = 0; k < 4; ++k) {
        if (across(faces[column[k]]) != across(faces[0]))
            return QStringLiteral("the column of four is not straight");
        if (k > 0 && sign * (along(faces[column[k]]) - along(faces[column[k - 1]])) <= 0)
            return QStringLiteral("the column of four is out of order");
    }
    if (along(faces[4]) != along(faces[1]) || along(faces[5]) != along(faces[1])
        || (across(faces[4]) - across(faces[1])) * (across(faces[5]) - across(faces[1])) >= 0)
        return QStringLiteral("the side faces are not on both sides of the third one");
    return {};
}

struct NgRead
{
    int solid = -1;
    ExactRational surfaceArea;
};

QString ngCheckNet(const Fields& f, MExpQuestion& q, NgRead& read)
{
    const MMathList question = q.getQuestion();
    const QList<MShape*> figures = lineFigures(question);
    if (figures.size() != 1 || question.count() != 1)
        return QStringLiteral("the question is not the one grid");
    std::vector<NgFace> faces;
    if (QString bad = ngReadNet(*figures[0], faces); !bad.isEmpty())
        return bad;
    std::array<qint64, 3> size {};
    read.solid = ngSolidOf(faces, size);
    if (read.solid < 0)
        return QStringLiteral("%1 faces that make no solid offered").arg(faces.size());
    const qint32 offered[5] = { f.cube, f.squarePrism, f.rectangularPrism, f.triangularPrism, f.squarePyramid };
    if (!offered[read.solid])
        return QStringLiteral("a %1, which is not offered").arg(QLatin1String(kNgNames[read.solid]));

    // At least one free square on every side, the spare one (if any) on one side only.
    qint64 left = 16, right = 0, bottom = 16, top = 0;
    qint64 twiceArea = 0;
    for (const NgFace& face : faces) {
        left = std::min(left, face.left);
        right = std::max(right, face.right);
        bottom = std::min(bottom, face.bottom);
        top = std::max(top, face.top);
        twiceArea += ngTwiceArea(face);
    }
    if (left < 1 || bottom < 1 || right > 15 || top > 15 || std::abs(left - (16 - right)) > 1
        || std::abs(bottom - (16 - top)) > 1)
        return QStringLiteral("a net from (%1, %2) to (%3, %4) on the grid").arg(left).arg(bottom).arg(right).arg(top);
    read.surfaceArea = ExactRational(twiceArea, 2);

    std::array<int, 2> hinges { -1, -1 };
    const QString folds = read.solid <= 2 ? ngFoldBox(faces, size[0], size[1], size[2])
        : read.solid == 3                 ? ngFoldPrism(faces, hinges)
                                          : ngFoldPyramid(faces);
    if (!folds.isEmpty())
        return folds;

    // The signature: the solid, its surface area and measures, the layout and the turn, which
    // is where the first face sees the next one (before any mirroring, straight up).
    const auto& sig = q.signature();
    if (sig.size() != 7 || sig[0] != 779 || sig[1] != read.solid || ExactRational(sig[2]) != read.surfaceArea)
        return QStringLiteral("the signature's kind, solid or surface area");
    const int next = read.solid <= 2 ? 2 : 1;
    const bool mirrored = read.solid <= 2 && sig[5] > 100;
    const int turn = (ngDirection(faces[0], faces[next]) - (mirrored ? 2 : 0) + 4) % 4;
    if (read.solid <= 2) {
        // The first face is l by w, the third l by h.
        const qint64 p = faces[0].width(), r = faces[0].height();
        const qint64 l = p == faces[2].width() || p == faces[2].height() ? p : r;
        const qint64 w = l == p ? r : p;
        const qint64 h = faces[2].width() + faces[2].height() - l;
        if (sig[3] != l + 100 * w || sig[4] != h)
            return QStringLiteral("the box's measures %1 and %2 in the signature").arg(sig[3]).arg(sig[4]);
        if (sig[6] != turn || sig[5] % 100 < 1 || sig[5] % 100 > 11 || (mirrored && (sig[5] == 101 || sig[5] == 109)))
            return QStringLiteral("the box's layout %1 or turn %2").arg(sig[5]).arg(sig[6]);
        if (!f.creativeNets && sig[5] != 9)
            return QStringLiteral("layout %1 without harder nets").arg(sig[5]);
        if (sig[5] == 9)
            if (QString cross = ngCheckCross(faces); !cross.isEmpty())
                return cross;
    } else if (read.solid == 3) {
        // The band's rectangles are f by c, f by b and f by the hypotenuse, f along the band.
        const bool lengthAlongX = faces[0].width() == faces[1].width() && faces[1].width() == faces[2].width();
        const qint64 length = lengthAlongX ? faces[0].width() : faces[0].height();
        const qint64 c = lengthAlongX ? faces[0].height() : faces[0].width();
        const qint64 b = lengthAlongX ? faces[1].height() : faces[1].width();
        if (sig[3] != b + 100 * c || sig[4] != length)
            return QStringLiteral("the prism's measures %1 and %2 in the signature").arg(sig[3]).arg(sig[4]);
        const int code = (hinges[0] == 0 ? 1 : 0) + (hinges[1] == 0 ? 100 : 0);
        if (sig[5] != code || sig[6] != turn)
            return QStringLiteral("the prism's layout %1 for triangles on faces %2 and %3, turn %4")
                .arg(sig[5])
                .arg(hinges[0])
                .arg(hinges[1])
                .arg(sig[6]);
        if (!f.creativeNets && (hinges[0] != 1 || hinges[1] != 1))
            return QStringLiteral("a triangle off the second face without harder nets");
    } else if (sig[3] != faces[0].width() || sig[4] != faces[1].height() || sig[5] != 0 || sig[6] != 0 || turn != 0) {
        return QStringLiteral("a pyramid's signature, or a pyramid turned");
    }
    return {};
}

QString ngCheckQuestion(const Fields& f, MExpQuestion& q)
{
    NgRead read;
    if (QString bad = ngCheckNet(f, q, read); !bad.isEmpty())
        return bad;
    const bool surface = f.complexity == NetsGridSurfaceArea;
    static const QRegularExpression squareUnits(QString::fromUtf8("^(\\d+) units²$"));
    const QString answer = ngChoiceText(q, q.answerIndex());
    if (surface) {
        const QRegularExpressionMatch m = squareUnits.match(answer);
        if (!m.hasMatch() || ExactRational(m.captured(1).toLongLong()) != read.surfaceArea)
            return QStringLiteral("answer '%1' for %2 square units").arg(answer, read.surfaceArea.text());
    } else if (answer != QLatin1String(kNgNames[read.solid])) {
        return QStringLiteral("answer '%1' for a %2").arg(answer, QLatin1String(kNgNames[read.solid]));
    }
    if (q.choiceCount() <= 1)
        return {};
    if (QString distinct = choicesDistinct(q, q.choiceCount()); !distinct.isEmpty())
        return distinct;
    static const QSet<QString> wrongNames { "Rectangular prism", "Triangular prism", "Square pyramid",
        "Triangular pyramid", "Pentagonal prism", "Pentagonal pyramid", "Hexagonal prism", "Hexagonal pyramid" };
    for (int i = 0; i < q.choiceCount(); ++i) {
        if (i == q.answerIndex())
            continue;
        const QString wrong = ngChoiceText(q, i);
        if (surface) {
            const QRegularExpressionMatch m = squareUnits.match(wrong);
            const ExactRational value(m.hasMatch() ? m.captured(1).toLongLong() : 0);
            const ExactRational gap = value - read.surfaceArea;
            if (value <= ExactRational(6) || gap == ExactRational(0) || gap < ExactRational(-5)
                || gap > ExactRational(5))
                return QStringLiteral("wrong choice '%1' for %2").arg(wrong, read.surfaceArea.text());
        } else if (!wrongNames.contains(wrong) || (read.solid <= 1 && wrong == QLatin1String("Rectangular prism"))) {
            return QStringLiteral("wrong name '%1' for a %2").arg(wrong, QLatin1String(kNgNames[read.solid]));
        }
    }
    return {};
}

TEST_F(NetsGrid, SweepNetsFoldAndAnswersComeFromTheFaces)
{
    MNetsGridGenerator set;
    // Each solid alone, with and without harder nets, in both complexities, then a fixed-seed
    // sample of everything else the dialog allows.
    QList<Fields> combos;
    for (int solid = 0; solid < 5; ++solid)
        for (int creative : { 0, 1 })
            for (int complexity : { 0, 1 })
                combos << Fields { creative, solid == 0, solid == 1, solid == 2, solid == 3, solid == 4, complexity };
    combos << sampleSettings(kNetsGridTable, 24, 779);
    sweepQuestions<MNetsGridGenerator, Fields>(
        set, combos, 779, [](const Fields& f, MExpQuestion& q) { return ngCheckQuestion(f, q); });
}

// The cells of a cube net, moved to the origin and put in the first of its eight turned and
// mirrored forms, so that equal shapes compare equal.
std::vector<std::pair<qint64, qint64>> ngCanonicalCells(const std::vector<NgFace>& faces)
{
    std::vector<std::vector<std::pair<qint64, qint64>>> forms;
    for (int form = 0; form < 8; ++form) {
        std::vector<std::pair<qint64, qint64>> cells;
        for (const NgFace& f : faces) {
            qint64 x = f.left / f.width(), y = f.bottom / f.width();
            for (int t = 0; t < form % 4; ++t)
                std::tie(x, y) = std::make_pair(-y, x);
            cells.push_back({ form >= 4 ? -x : x, y });
        }
        qint64 lowX = cells[0].first, lowY = cells[0].second;
        for (const auto& c : cells) {
            lowX = std::min(lowX, c.first);
            lowY = std::min(lowY, c.second);
        }
        for (auto& c : cells)
            c = { c.first - lowX, c.second - lowY };
        std::sort(cells.begin(), cells.end());
        forms.push_back(cells);
    }
    return *std::min_element(forms.begin(), forms.end());
}

// Harder nets draw every one of the eleven cube nets, mirror each but the two symmetric ones
// on about half the draws, and put a prism's triangles on either face beside them; a pyramid's
// net never changes with them.
TEST_F(NetsGrid, HarderNetsDrawEveryLayout)
{
    zvSrand(11);
    MNetsGridGenerator set;
    set.fields = { 1, 1, 0, 0, 0, 0, 0 };
    std::set<std::vector<std::pair<qint64, qint64>>> shapes;
    std::map<int, int> layouts;
    for (int i = 0; i < 600; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_EQ(ngCheckQuestion(set.fields, *q), QString());
        std::vector<NgFace> faces;
        ASSERT_EQ(ngReadNet(*lineFigures(q->getQuestion())[0], faces), QString());
        shapes.insert(ngCanonicalCells(faces));
        ++layouts[q->signature()[5]];
    }
    EXPECT_EQ(shapes.size(), 11u) << "the eleven nets of a cube";
    for (int layout = 1; layout <= 11; ++layout) {
        const bool symmetric = layout == 1 || layout == 9;
        EXPECT_GT(layouts[layout], 10) << layout;
        EXPECT_EQ(layouts.count(layout + 100) == 0, symmetric) << layout;
        if (!symmetric)
            EXPECT_NEAR(layouts[layout + 100], layouts[layout], 30) << layout;
    }

    set.fields = { 1, 0, 0, 0, 1, 0, 1 };
    std::set<int> prismCodes;
    for (int i = 0; i < 100; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        ASSERT_TRUE(q);
        ASSERT_EQ(ngCheckQuestion(set.fields, *q), QString());
        prismCodes.insert(q->signature()[5]);
    }
    EXPECT_EQ(prismCodes, (std::set<int> { 0, 1, 100, 101 }));
}

// Square pyramids alone: the nine nets that fit (base 2 with triangles 2 to 6 high, base 4 with
// 3 to 5, base 6 with 4), each once in a set, which then gives up instead of repeating one.
TEST_F(NetsGrid, ASetOfPyramidsHoldsEachOfTheNineOnce)
{
    zvSrand(4);
    MNetsGridGenerator set;
    set.fields = { 1, 0, 0, 0, 0, 1, 1 };
    std::set<std::pair<int, int>> pyramids;
    for (int i = 0; i < 10; ++i) {
        std::unique_ptr<MExpQuestion> q(set.makeQuestion());
        if (!q)
            break;
        ASSERT_EQ(ngCheckQuestion(set.fields, *q), QString());
        const auto& sig = q->signature();
        EXPECT_TRUE(pyramids.insert({ sig[3], sig[4] }).second);
        ASSERT_EQ(set.acceptQuestion(q.get()), 1) << i;
        q.release();
    }
    EXPECT_EQ(pyramids,
        (std::set<std::pair<int, int>> {
            { 2, 2 }, { 2, 3 }, { 2, 4 }, { 2, 5 }, { 2, 6 }, { 4, 3 }, { 4, 4 }, { 4, 5 }, { 6, 4 } }));
}

} // namespace

} // namespace nets_grid_test
