// The built-in picture table and the picture element: lookup by exact name, ids and names,
// placement and every geometric operation, drawing upright, descriptions, signatures, the
// stored form, and a sheet of all 48 pictures at the size word problems use.

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MPoint.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/GeometryUtils.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/pictures/BuiltinPictures.h"
#include "figures/pictures/MSvgElement.h"
#include "tests/figures/FigureTestSupport.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace picture_element_test {

namespace {

// The field order left, right, bottom, top is also the order of the braced values in the tests
// below, so reordering the fields would silently change every expected box. The y axis points up,
// so bottom is the smaller number.
struct Bounds
{
    int left, right, bottom, top;
    bool operator==(const Bounds&) const = default;
};

// A failed getBounds is recorded but does not stop the test. The box starts as four zeros, so a
// call that writes nothing gives a defined value to compare.
Bounds boundsOf(const MGeometryElement& e)
{
    Bounds b {};
    EXPECT_TRUE(e.getBounds(MIntPoint(0, 0), b.left, b.right, b.bottom, b.top, 0));
    return b;
}

// GoogleTest finds this operator by argument-dependent lookup and uses it when a comparison fails.
// It has to stay in the same namespace as Bounds, or failures would print raw bytes.
std::ostream& operator<<(std::ostream& os, const Bounds& b)
{
    return os << "x " << b.left << ".." << b.right << ", y " << b.bottom << ".." << b.top;
}

// A picture 720 high centred on (1000, 500): x 640 .. 1360, y 140 .. 860.
MSvgElement placedApple()
{
    MSvgElement apple(8, CString("apple"));
    // The picture's own box is 100 units high, so 720 gives a scale of 7.2. Half of 720 is 360,
    // which puts the sides at 1000 - 360 and 1000 + 360.
    apple.setHeight(720);
    apple.setPosition(MPoint(1000, 500));
    return apple;
}

// The mean position of the dark pixels, in pixels.
QPointF inkCentre(const QImage& image)
{
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                sx += x;
                sy += y;
                ++n;
            }
    // An image without ink returns (-1, -1), a point outside every image, instead of dividing zero
    // by zero.
    return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}

} // namespace

TEST(BuiltinPictures, FoundOnlyByTheirExactNames)
{
    struct Case
    {
        const char* name;
        bool found;
    };
    // The misses differ from real names by case, separator or a trailing space, so a lookup that
    // trims, folds case or matches prefixes fails here.
    for (const Case& c : { Case { "hot-dog", true }, Case { "apple", true }, Case { "whale", true },
             Case { "Hot-dog", false }, Case { "hotdog", false }, Case { "hot dog", false }, Case { "", false },
             Case { "hot-dog ", false }, Case { "APPLE", false }, Case { "unicorn", false } }) {
        SCOPED_TRACE(c.name);
        const BuiltinPicture* p = findBuiltinPicture(c.name);
        EXPECT_EQ(p != nullptr, c.found);
        // A miss has no entry to read, so the name is compared only after a hit.
        if (p)
            EXPECT_STREQ(p->name, c.name);
    }
    EXPECT_EQ(findBuiltinPicture(nullptr), nullptr);
}

TEST(BuiltinPictures, EveryEntryIsOneBlackPathOnTheHundredBox)
{
    // Starting from the empty string lets the first entry pass the same ordering check as the
    // others.
    std::string previous;
    for (const BuiltinPicture& p : kBuiltinPictures) {
        SCOPED_TRACE(p.name);
        // Strictly less means ascending byte order and no duplicates. This is the order of the
        // table, not of the ids, which begin with leaf and banana.
        EXPECT_LT(previous, std::string(p.name));
        previous = p.name;
        // Addresses are compared, so the lookup has to return the table's own entry and not an
        // equal one elsewhere.
        EXPECT_EQ(findBuiltinPicture(p.name), &p);
        EXPECT_EQ(QRectF(p.viewX, p.viewY, p.viewWidth, p.viewHeight), QRectF(0, 0, 100, 100));
        const QByteArray svg(p.svg, p.svgLength);
        // qstrlen stops at the first zero byte, so equality shows that the stored length leaves
        // out the terminator and that no zero byte sits inside the text.
        EXPECT_EQ(int(qstrlen(p.svg)), p.svgLength);
        EXPECT_EQ(svg.count("<path"), 1);
        EXPECT_TRUE(svg.contains("fill=\"#000000\""));
        EXPECT_TRUE(svg.contains("viewBox=\"0 0 100 100\""));
        QSvgRenderer renderer(svg);
        // A failed ASSERT leaves the whole test, so entries after an invalid one are not examined.
        ASSERT_TRUE(renderer.isValid());
        // Drawn at 48 pixels (half an inch on screen) it has a real silhouette.
        QImage image(48, 48, QImage::Format_RGB32);
        // A new QImage has uninitialised pixels, so without the fill the ink count would depend on
        // leftover memory.
        image.fill(Qt::white);
        {
            // The inner block ends the painter before the pixels are read.
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, 48, 48));
        }
        int ink = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 48; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        // Of the 2304 pixels, more than 192 and fewer than 2073 must be dark, which rules out both
        // a nearly blank picture and a nearly solid block.
        EXPECT_GT(ink, 48 * 48 / 12);
        EXPECT_LT(ink, 48 * 48 * 9 / 10);
    }
}

TEST(PictureElement, EveryIdHasItsNameAndPicture)
{
    // Position gives the id: the first name is id 1, so "apple" in eighth place is id 8. The
    // stored form holds this number, so inserting or reordering names would make saved elements
    // show other pictures.
    const char* const names[] = { "leaf", "banana", "bird", "butterfly", "cat", "dog", "alligator", "apple", "bee",
        "carrot", "cheese", "chicken", "corn", "cow", "crab", "deer", "dragonfly", "duck", "egg", "elephant", "fish",
        "flamingo", "frog", "grasshopper", "hamburger", "horse", "hot-dog", "hummingbird", "kangaroo", "milk-bottle",
        "mosquito", "octopus", "orange", "owl", "penguin", "pig", "pineapple", "pizza", "rabbit", "sandwich",
        "seahorse", "sheep", "spider", "starfish", "taco", "turtle", "watermelon", "whale" };
    std::set<std::string> seen;
    for (int id = 1; id <= 48; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(pictureName(id), CString(names[id - 1]));
        seen.insert(names[id - 1]);
        MSvgElement element(id, CString());
        EXPECT_EQ(element.pictureId, id);
        EXPECT_TRUE(element.setPicture(id));
    }
    // The set drops repeats, so a size of 48 shows that no name is listed twice.
    EXPECT_EQ(seen.size(), 48u);
    // 0 and 49 sit just outside the valid range. For the smallest int, subtracting 1 to form an
    // index would overflow, so the range has to be checked before any such arithmetic.
    for (int id : { 0, -1, 49, std::numeric_limits<int>::min() }) {
        SCOPED_TRACE(id);
        EXPECT_EQ(pictureName(id), CString());
    }

    // An id without a picture keeps the old box and resets the placement.
    MSvgElement element = placedApple();
    // The turn makes userTransform differ from the identity, so the check below can tell a reset
    // from a transform that was never touched.
    element.rotate(MPoint(0, 0), 30);
    EXPECT_FALSE(element.setPicture(49));
    EXPECT_EQ(element.pictureId, 0);
    EXPECT_EQ(element.box, QRectF(0, 0, 100, 100));
    EXPECT_EQ(element.scaleFactor, 1);
    EXPECT_EQ(element.centre, MPoint(50, 50));
    EXPECT_TRUE(element.userTransform.isIdentity());
    // Sizing an element that never had a picture changes nothing.
    MSvgElement empty(0, CString());
    // An empty box has height zero, so working out a scale from it would divide 720 by zero. The
    // scale has to stay at 1 instead.
    empty.box = QRectF();
    empty.setHeight(720);
    EXPECT_EQ(empty.scaleFactor, 1);

    // The loading factory shows the bird.
    std::unique_ptr<CObject> made(MSvgElement::classMSvgElement.CreateObject());
    EXPECT_EQ(static_cast<MSvgElement*>(made.get())->pictureId, 3);
}

TEST(PictureElement, BoundsFollowPlacementAndEveryOperation)
{
    // With no placement the scale is 1 and the centre is (50, 50), so the bounds are the picture's
    // own box.
    EXPECT_EQ(boundsOf(MSvgElement(8, CString())), (Bounds { 0, 100, 0, 100 }));
    EXPECT_EQ(boundsOf(placedApple()), (Bounds { 640, 1360, 140, 860 }));

    struct Case
    {
        const char* what;
        std::function<void(MSvgElement&)> apply;
        Bounds expected;
    };
    // The expected boxes follow from the corners of 640..1360 by 140..860. An eighth turn puts the
    // corners 360 * sqrt(2), about 509, from the centre: 1000 - 509 = 491 and 500 - 509 = -9. A
    // quarter turn about the origin sends (x, y) to (-y, x), so y 140..860 becomes x -860..-140.
    // The shear adds y to x, giving 640 + 140 = 780 and 1360 + 860 = 2220. Mirroring in x = 2000
    // takes x to 4000 - x.
    const Case cases[] = {
        { "move", [](MSvgElement& e) { e.translate(-640, 60); }, { 0, 720, 200, 920 } },
        { "scale about the origin", [](MSvgElement& e) { e.scale(0.5); }, { 320, 680, 70, 430 } },
        { "quarter turn about its centre", [](MSvgElement& e) { e.rotate(MPoint(1000, 500), 90); },
            { 640, 1360, 140, 860 } },
        { "quarter turn about the origin", [](MSvgElement& e) { e.rotate(MPoint(0, 0), 90); },
            { -860, -140, 640, 1360 } },
        { "eighth turn about its centre", [](MSvgElement& e) { e.rotate(MPoint(1000, 500), 45); },
            { 491, 1509, -9, 1009 } },
        { "mirror in the x axis", [](MSvgElement& e) { e.reflect(MSimpleLineSegment(0, 0, 10, 0, CString())); },
            { 640, 1360, -860, -140 } },
        { "mirror in the line x = 2000",
            [](MSvgElement& e) { e.reflect(MSimpleLineSegment(2000, 0, 2000, 10, CString())); },
            { 2640, 3360, 140, 860 } },
        { "shear", [](MSvgElement& e) { e.transform(MVector(1, 0), MVector(1, 1)); }, { 780, 2220, 140, 860 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh element, so no operation carries over into the next row.
        MSvgElement e = placedApple();
        c.apply(e);
        EXPECT_EQ(boundsOf(e), c.expected);
    }

    // Perspective: every corner lands where the shared projection puts that point.
    MSvgElement e = placedApple();
    e.project3D(300, 20, 35);
    double left = 1e9, right = -1e9, bottom = 1e9, top = -1e9;
    for (const MPoint& p : { MPoint(640, 140), MPoint(1360, 140), MPoint(1360, 860), MPoint(640, 860) }) {
        // The picture lies in the plane z = 0, and the last three arguments must match those given
        // to project3D above.
        const MPoint q = projectPoint3D(p.x, p.y, 0, 300, 20, 35);
        left = std::min(left, q.x);
        right = std::max(right, q.x);
        bottom = std::min(bottom, q.y);
        top = std::max(top, q.y);
    }
    // Each side is rounded to the nearest integer on its own, after the extremes are found in
    // floating point.
    EXPECT_EQ(boundsOf(e),
        (Bounds { int(std::lround(left)), int(std::lround(right)), int(std::lround(bottom)), int(std::lround(top)) }));

    // Operations accumulate after the placement and survive a copy.
    MSvgElement turned = placedApple();
    // The order matters: the turn gives x -860..-140, and the move then shifts it to 140..860.
    // Moving first would have put the shift into y.
    turned.rotate(MPoint(0, 0), 90);
    turned.translate(1000, 0);
    const MSvgElement copy(turned);
    EXPECT_EQ(boundsOf(copy), (Bounds { 140, 860, 640, 1360 }));
}

TEST(PictureElement, DrawsUprightWhereItsBoundsSay)
{
    // The picture through the element onto a y-up page, against the SVG rendered directly.
    constexpr double kScale = 1.0; // 96 dpi: 15 twips a pixel
    MSvgElement pig(36, CString()); // far from symmetric either way
    pig.setHeight(1440);
    // At 15 twips a pixel, 1440 twips is 96 pixels. The centre (720, -720) gives x 0..1440 and y
    // -1440..0, which fills the page exactly, because y runs down from 0 into negative values.
    pig.setPosition(MPoint(720, -720));
    QImage page(96, 96, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The context lives in its own block so that drawing has finished before the page's pixels
        // are examined.
        MDrawContext context(&page);
        context.setTwipsMapping(0, kScale);
        MIntSize size;
        const MIntPoint origin(0, 0);
        pig.draw(&size, &context, &origin, 0);
        EXPECT_EQ(size.cx, 1440);
        EXPECT_EQ(size.cy, 1440);
    }
    const BuiltinPicture* p = findBuiltinPicture("pig");
    QImage direct(96, 96, QImage::Format_RGB32);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        QSvgRenderer(QByteArray(p->svg, p->svgLength)).render(&painter, QRectF(0, 0, 96, 96));
    }
    const QPointF a = inkCentre(page);
    const QPointF b = inkCentre(direct);
    // On a 96-pixel image a mirrored picture would have its ink centre at 95 minus the right
    // coordinate. Comparing centres shows a flip on either axis while allowing small antialiasing
    // differences.
    EXPECT_NEAR(a.x(), b.x(), 1.5);
    EXPECT_NEAR(a.y(), b.y(), 1.5);

    // Measuring gives the size without drawing.
    MIntSize measured;
    const MIntPoint origin(0, 0);
    // The context is null here, so this path must work out the size without using it.
    pig.draw(&measured, nullptr, &origin, 1);
    EXPECT_EQ(measured.cx, 1440);
}

TEST(PictureElement, DescriptionsAndSignatures)
{
    // The sentence is built from the picture's name: hyphens become spaces, and the article is
    // "an" before apple and egg.
    EXPECT_EQ(MSvgElement(27, CString()).description(0), CString("a picture of a hot dog"));
    EXPECT_EQ(MSvgElement(8, CString()).description(0), CString("a picture of an apple"));
    EXPECT_EQ(MSvgElement(19, CString()).description(0), CString("a picture of an egg"));
    EXPECT_EQ(MSvgElement(30, CString()).description(1), CString("a picture of a milk bottle"));
    EXPECT_EQ(MSvgElement(0, CString()).description(1), CString());

    MSvgElement answer(8, CString());
    answer.style.setColor(QColor(200, 0, 0));
    // Once the element has a colour other than black, argument 0 gives no description while
    // argument 1 still gives it.
    EXPECT_EQ(answer.description(0), CString());
    EXPECT_EQ(answer.description(1), CString("a picture of an apple"));
    // A text set on the element replaces the sentence built from the picture's name.
    answer.descriptionText = "three apples";
    EXPECT_EQ(answer.description(1), CString("three apples"));

    const MSvgElement a = placedApple();
    MSvgElement b = placedApple();
    EXPECT_EQ(a.signature(), b.signature());
    // The mirror line x = 1000 runs through the apple's centre, so the bounds stay 640..1360. The
    // signature therefore has to reflect the transform and not just the box.
    b.reflect(MSimpleLineSegment(1000, 0, 1000, 10, CString()));
    EXPECT_NE(a.signature(), b.signature());
    MSvgElement other(21, CString());
    other.setHeight(720);
    other.setPosition(MPoint(1000, 500));
    EXPECT_NE(a.signature(), other.signature());
    // A turn by zero about the origin writes -0 into the matrix; it is the same picture.
    MSvgElement zeroTurn = placedApple();
    // Two scalings by -1 cancel, taking 1 to -1 and back, though zero entries can change sign on
    // the way. -0 equals 0 in a comparison but has different bits and can print differently, so a
    // signature must treat them alike.
    zeroTurn.scale(-1);
    zeroTurn.scale(-1);
    EXPECT_EQ(a.signature(), zeroTurn.signature());
}

TEST(PictureElement, StoredFormGoldenBytesRoundTripAndRefusals)
{
    MSvgElement element(8, CString("apple"));
    element.setHeight(720);
    element.setPosition(MPoint(1000, 500));
    // Moving after placement leaves the centre at (1000, 500) and puts 10 and 20 in the matrix, so
    // the bytes show the two stored separately.
    element.translate(10, 20);
    const QByteArray bytes = figtest::stored(element);

    zvtest::Bytes expected = figtest::elementPart("apple");
    // After the common element part come the schema number 1, the picture id 8 and the scale 720 /
    // 100 = 7.2.
    expected.i32(1).i32(8).f64(7.2);
    figtest::point(expected, 1000, 500);
    // A version byte precedes the nine matrix entries, which run row by row with the translation
    // in the last row.
    expected.u8(1);
    for (double m : { 1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 10.0, 20.0, 1.0 })
        expected.f64(m);
    EXPECT_EQ(zvtest::toHex(bytes), zvtest::toHex(expected));

    MSvgElement loaded;
    figtest::load(loaded, bytes);
    EXPECT_EQ(loaded.pictureId, 8);
    EXPECT_EQ(loaded.name, CString("apple"));
    EXPECT_EQ(boundsOf(loaded), boundsOf(element));
    EXPECT_EQ(loaded.signature(), element.signature());
    // Saving the loaded element again must give the same bytes, which also covers fields the
    // checks above don't compare.
    EXPECT_EQ(figtest::stored(loaded), bytes);

    // Id 0 loads and draws nothing; ids outside 0 .. 48 and newer schemas are refused.
    const int idAt = int(figtest::elementPart("apple").operator QByteArray().size()) + 4;
    auto withId = [&](qint32 id) {
        // Each call patches its own copy, so the good bytes stay intact for the later cases.
        QByteArray b = bytes;
        b.replace(idAt, 4, QByteArray(reinterpret_cast<const char*>(&id), 4));
        return b;
    };
    MSvgElement none;
    figtest::load(none, withId(0));
    EXPECT_EQ(none.pictureId, 0);
    for (qint32 id : { 49, -1, 1000 }) {
        SCOPED_TRACE(id);
        MSvgElement refused;
        EXPECT_THROW(figtest::load(refused, withId(id)), MLoadingFutureVersionException);
    }
    QByteArray future = bytes;
    // Four bytes before the id is the first byte of the schema number.
    future[idAt - 4] = 2;
    MSvgElement newer;
    EXPECT_THROW(figtest::load(newer, future), MLoadingFutureVersionException);
    QByteArray futureMatrix = bytes;
    // The matrix takes nine doubles of eight bytes, 72 in all, so its version byte is 73 from the
    // end.
    futureMatrix[bytes.size() - 73] = 2;
    EXPECT_THROW(figtest::load(newer, futureMatrix), MLoadingFutureVersionException);

    // An undefined scale is no picture anyone saved.
    QByteArray undefinedScale = bytes;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The scale starts just after the four-byte id. NaN makes every ordered comparison false, so a
    // test such as "scale <= 0" alone would let it through.
    undefinedScale.replace(idAt + 4, 8, QByteArray(reinterpret_cast<const char*>(&nan), 8));
    EXPECT_THROW(figtest::load(newer, undefinedScale), MArchiveCorruptData);

    // Every proper prefix is tried, from no bytes to all but the last, so a cut inside any field
    // must raise an archive exception rather than give a half-read element.
    for (int cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        MSvgElement partial;
        EXPECT_THROW(figtest::load(partial, bytes.left(cut)), MArchiveException);
    }

    // Inside a figure it is copied as itself.
    MShape holder;
    holder.addElement(new MSvgElement(element));
    const MShape copy(holder);
    // The dynamic_cast succeeds only if copying the figure kept the element's real type. The
    // ASSERT then protects the dereference below it.
    auto* copied = dynamic_cast<const MSvgElement*>(copy.elementAt(0));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->signature(), element.signature());
}

TEST(PictureElement, SheetOfAllPicturesAtHalfAnInch)
{
    // Eight to a row, each 720 twips high in a cell of 1080 by 1080 with its name below.
    constexpr int kCell = 1080;
    constexpr int kColumns = 8;
    constexpr int kRows = 6;
    constexpr double kScale = 1.0;
    // 1080 twips at 15 a pixel is 72 pixels, so the sheet is 576 by 432. Doubling kScale would
    // double both.
    const int pixelsPerCell = int(kCell / (15 / kScale));
    QImage image(kColumns * pixelsPerCell, kRows * pixelsPerCell, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        MDrawContext context(&image);
        context.setTwipsMapping(0, kScale);
        for (int id = 1; id <= 48; ++id) {
            // Ids start at 1, so 1 is subtracted first: id 1 lands in column 0 of row 0, and id 48
            // in column 7 of row 5.
            const int col = (id - 1) % kColumns;
            const int row = (id - 1) / kColumns;
            MShape cell;
            auto* picture = new MSvgElement(id, pictureName(id));
            picture->setHeight(720);
            // Rows go down the page, so y is negative. The centre is 420 below the cell's top, so
            // the picture covers 60 to 780, clear of the label placed at 860.
            picture->setPosition(MPoint(col * kCell + kCell / 2, -row * kCell - 420));
            cell.addElement(picture);
            cell.addElement(new MLabel(pictureName(id), MPoint(col * kCell + kCell / 2, -row * kCell - 860),
                MLabel::AnchorCentreX | MLabel::AnchorBelow, CString()));
            MIntSize size;
            const MIntPoint origin(0, 0);
            cell.draw(&size, &context, &origin, 0);
        }
    }
    EXPECT_TRUE(zvtest::saveSheet(image, QStringLiteral("builtin-pictures.png")));
}

} // namespace picture_element_test
