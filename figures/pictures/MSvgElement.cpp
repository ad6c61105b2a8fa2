/*
 * Places a built-in picture through two matrices: a base one made from box, scale and centre, and
 * a user one that collects every later operation. Drawing, bounds and signature work from their
 * product, base first. After a change to box, scaleFactor or centre, recomputeBase has to run, or
 * the picture stays where it was. The archive holds the id, scale, centre and user matrix, and the
 * base matrix is rebuilt on loading.
 */
#include "figures/pictures/MSvgElement.h"

#include "core/drawing/MDrawContext.h"
#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/pictures/BuiltinPictures.h"

#include <QtCore/QByteArray>
#include <cmath>
#include <cstring>

ZV_IMPLEMENT_SERIAL(MSvgElement, "CObject", 1)

namespace {

constexpr qint32 kSvgElementSchema = 1;
// The transform's stored form: a version byte and nine doubles.
constexpr int kStoredTransformBytes = 1 + 9 * 8;
// The colour of answer material, rgb(200, 0, 0).
const QColor kPictureAnswerColor(200, 0, 0);

// Ids as the picture element numbers them; the table itself is in alphabetical order.
const char* const kPictureNames[MSvgElement::kPictureIdLimit] = {
    "leaf", "banana", "bird", "butterfly", "cat", "dog", "alligator", "apple", "bee", "carrot", "cheese",
    "chicken", "corn", "cow", "crab", "deer", "dragonfly", "duck", "egg", "elephant", "fish", "flamingo",
    "frog", "grasshopper", "hamburger", "horse", "hot-dog", "hummingbird", "kangaroo", "milk-bottle",
    "mosquito", "octopus", "orange", "owl", "penguin", "pig", "pineapple", "pizza", "rabbit", "sandwich",
    "seahorse", "sheep", "spider", "starfish", "taco", "turtle", "watermelon", "whale",
};

// Spreads a change in the input over the whole word. Zero maps to zero, so signature combines the
// id with a constant before the first mix.
quint64 pictureMix(quint64 z)
{
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

quint64 pictureDoubleBits(double v)
{
    // Adding 0.0 makes -0 and +0 the same code.
    const double normal = v + 0.0;
    quint64 bits = 0;
    // Copying the bytes reads the bit pattern without the aliasing trouble of a pointer cast.
    std::memcpy(&bits, &normal, sizeof bits);
    return bits;
}

bool isFiniteTransform(const QTransform& t)
{
    for (double m : { t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33() })
        if (!std::isfinite(m))
            return false;
    return true;
}

} // namespace

CString pictureName(int id)
{
    // Ids start at 1 and the array at 0: id 3 gives entry 2, "bird", while 0 and 49 give an empty
    // text.
    if (id < 1 || id > MSvgElement::kPictureIdLimit)
        return CString();
    return CString(kPictureNames[id - 1]);
}

MSvgElement::MSvgElement()
    : MSvgElement(3, CString())
{
}

MSvgElement::MSvgElement(int id, const CString& elementName)
    : MGeometryElement(elementName)
{
    setPicture(id);
}

MSvgElement::MSvgElement(const MSvgElement& other)
    : MGeometryElement(other)
{
    // setPicture also resets the scale, centre and user matrix, so the other element's values have
    // to be assigned after it.
    setPicture(other.pictureId);
    scaleFactor = other.scaleFactor;
    centre = other.centre;
    userTransform = other.userTransform;
    recomputeBase();
}

MSvgElement::~MSvgElement() = default;

bool MSvgElement::setPicture(int id)
{
    // Stays 0 when no picture is found, although the placement below is reset either way.
    pictureId = 0;
    const CString pictureText = pictureName(id);
    const BuiltinPicture* picture = findBuiltinPicture(pictureText.data());
    if (picture) {
        pictureId = id;
        box = QRectF(picture->viewX, picture->viewY, picture->viewWidth, picture->viewHeight);
    }
    scaleFactor = 1;
    // A 0 0 100 100 box therefore starts centred on (50, 50).
    centre = MPoint(roundToInt(box.center().x()), roundToInt(box.center().y()));
    userTransform = QTransform();
    recomputeBase();
    return picture != nullptr;
}

void MSvgElement::setPosition(const MPoint& point)
{
    centre = point;
    recomputeBase();
}

// An element without a picture has an empty box; a scale of infinity would only poison
// every later bound.
void MSvgElement::setHeight(double height)
{
    if (box.height() == 0)
        return;
    // A height of 50 on a box 100 high gives 0.5. The width follows, since one factor serves both
    // axes; the user matrix still acts on top of this.
    scaleFactor = height / box.height();
    recomputeBase();
}

void MSvgElement::recomputeBase()
{
    const QPointF c = box.center();
    // Qt applies the leftmost factor first: box centre to the origin, y flipped because SVG counts
    // downward and the page upward, then scale, then the move to centre. With box centre (50, 50),
    // scale 2 and centre (10, 20), picture point (50, 0) becomes (0, -50), (0, 50), (0, 100) and
    // finally (10, 120).
    baseTransform = QTransform::fromTranslate(-c.x(), -c.y()) * QTransform::fromScale(1, -1)
        * QTransform::fromScale(scaleFactor, scaleFactor) * QTransform::fromTranslate(centre.x, centre.y);
}

QTransform MSvgElement::fullTransform() const
{
    return baseTransform * userTransform;
}

void MSvgElement::append(const QTransform& t)
{
    // Multiplied on the right, the new step acts after all earlier ones; the other order would
    // apply it in the wrong coordinates.
    userTransform = userTransform * t;
}

void MSvgElement::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kSvgElementSchema << pictureId << scaleFactor;
        centre.Serialize(ar);
        ar << userTransform;
        return;
    }
    readSchema(ar, kSvgElementSchema);
    requireArchiveBytes(ar, 4 + 8);
    qint32 id = 0;
    double loadedScale = 1;
    ar >> id;
    // 0 is accepted because an element without a picture stores it.
    if (id < 0 || id > kPictureIdLimit)
        throwLoadingFutureVersion();
    ar >> loadedScale;
    MPoint loadedCentre;
    loadedCentre.Serialize(ar);
    requireArchiveBytes(ar, kStoredTransformBytes);
    QTransform loadedTransform;
    ar >> loadedTransform;
    // No file holds an infinite or undefined placement; it would reach every bound and draw.
    if (!std::isfinite(loadedScale) || !std::isfinite(loadedCentre.x) || !std::isfinite(loadedCentre.y)
        || !isFiniteTransform(loadedTransform))
        MArchiveCorruptData().raise();
    // This class's own fields change only once every loaded value has passed. setPicture goes
    // first, as it would wipe the scale, centre and user matrix assigned below.
    setPicture(id);
    scaleFactor = loadedScale;
    centre = loadedCentre;
    userTransform = loadedTransform;
    recomputeBase();
}

CString MSvgElement::description(int showAnswers) const
{
    // A picture in the answer colour says nothing while answers are hidden, even when it has a
    // description text. Otherwise that text wins over the name, and the name is the fallback:
    // "hot-dog" gives "a picture of a hot dog", "owl" gives "a picture of an owl".
    if (showAnswers == 0 && style.color.red() == kPictureAnswerColor.red()
        && style.color.green() == kPictureAnswerColor.green() && style.color.blue() == kPictureAnswerColor.blue())
        return CString();
    if (!descriptionText.IsEmpty())
        return descriptionText;
    CString picture = pictureName(pictureId);
    if (picture.IsEmpty())
        return CString();
    picture.Replace('-', ' ');
    const char first = picture.GetAt(0);
    const bool vowel = first == 'a' || first == 'e' || first == 'i' || first == 'o' || first == 'u';
    return CString(vowel ? "a picture of an " : "a picture of a ") + picture;
}

void MSvgElement::scale(double factor)
{
    // The scaling is about the page origin, so a picture away from it moves as well as changes
    // size.
    append(QTransform::fromScale(factor, factor));
}

void MSvgElement::rotate(MPoint about, double degrees)
{
    QTransform turn;
    turn.rotate(degrees);
    // Any other pivot is carried to the origin, turned about there and carried back.
    if (about == MPoint(0, 0))
        append(turn);
    else
        append(QTransform::fromTranslate(-about.x, -about.y) * turn * QTransform::fromTranslate(about.x, about.y));
}

void MSvgElement::translate(double dx, double dy)
{
    append(QTransform::fromTranslate(dx, dy));
}

// Across the whole line through the mirror's end points, as every other element mirrors;
// a line that misses the origin is reached by moving its start point there and back.
void MSvgElement::reflect(const MSimpleLineSegment& mirror)
{
    const double x = MVector(mirror.startPoint, mirror.endPoint).angle();
    // The mirror line is turned onto the x axis, y is negated and the turn undone. For an upright
    // mirror through the origin, (1, 0) goes to (0, -1), (0, 1) and then (-1, 0).
    QTransform toAxis, back;
    toAxis.rotate(-x);
    back.rotate(x);
    const MPoint& p = mirror.startPoint;
    append(QTransform::fromTranslate(-p.x, -p.y) * toAxis * QTransform::fromScale(1, -1) * back
        * QTransform::fromTranslate(p.x, p.y));
}

void MSvgElement::project3D(double depth, double tilt, double turn)
{
    const double t = tilt * M_PI / 180;
    const double u = turn * M_PI / 180;
    const double eye = 9000;
    // The third entry of each row feeds the divisor that gives the perspective. With no tilt or
    // turn and a depth of 900 the divisor is 8100, so the picture grows by 9000 / 8100, about
    // 1.11; with depth 0 as well it is unchanged.
    append(QTransform(eye * std::cos(u), 0, std::sin(u), -eye * std::sin(u) * std::sin(t), eye * std::cos(t),
        std::cos(u) * std::sin(t), eye * depth * std::sin(u) * std::cos(t), eye * depth * std::sin(t),
        eye - depth * std::cos(u) * std::cos(t)));
}

void MSvgElement::transform(const MVector& a, const MVector& b)
{
    // The point (1, 0) lands on a and (0, 1) on b; the origin stays fixed.
    append(QTransform(a.x, a.y, 0, b.x, b.y, 0, 0, 0, 1));
}

MIntSize* MSvgElement::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    const QTransform f = fullTransform() * QTransform::fromTranslate(offset->x, offset->y);
    if (!measureOnly && context) {
        const CString pictureText = pictureName(pictureId);
        if (const BuiltinPicture* picture = findBuiltinPicture(pictureText.data())) {
            context->save();
            context->setTransform(f, true);
            // fromRawData does not copy the bytes; the table is static and outlives the call.
            context->drawSvg(box, QByteArray::fromRawData(picture->svg, picture->svgLength), pictureText);
            context->restore();
        }
    }
    // This is the upright rectangle around the transformed box, so a 100 by 100 box turned by 45
    // degrees reports 141 by 141.
    const QRectF extent = f.mapRect(box);
    *size = MIntSize(toInt32(std::trunc(extent.width())), toInt32(std::trunc(extent.height())));
    return size;
}

bool MSvgElement::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int) const
{
    const QRectF r = (fullTransform() * QTransform::fromTranslate(origin.x, origin.y)).mapRect(box);
    left = roundToInt(r.left());
    right = roundToInt(r.right());
    // QRectF calls the smaller y its top, while y grows upward on the page, so the two names
    // change places.
    bottom = roundToInt(r.top());
    top = roundToInt(r.bottom());
    return true;
}

qint32 MSvgElement::signature() const
{
    quint64 h = pictureMix(quint64(qint64(pictureId)) ^ 0x9e3779b97f4a7c15ULL);
    const QTransform m = fullTransform();
    // The combined matrix is hashed, not its parts, so different routes to exactly the same matrix
    // agree. Each value is chained into the last result, which makes the order count.
    for (double v : { m.m11(), m.m12(), m.m21(), m.m22(), m.m31(), m.m32(), m.m13(), m.m23(), m.m33() })
        h = pictureMix(pictureMix(pictureDoubleBits(v)) ^ h);
    return qint32(quint32(h & 0xFFFFFFFFu));
}
