/*
 * Holds math content at a point and draws, measures, stores and moves it with its figure. Drawing
 * and bounds follow the same path: the content is measured first, anchorPoint turns its box and
 * the anchor into a pen position, and a nonzero rotation is then applied about pivot. A direction
 * chooses the anchor through placeTowards, so the methods that turn, mirror or project the label
 * map the direction along with the points and then choose the anchor again. The constructors all
 * create the content list, so the code here tests it for being empty and not for null.
 */
#include "figures/MLabel.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/GeometryUtils.h"
#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/util/NumericUtils.h"
#include "core/util/SpokenParts.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/PointOps.h"
#include "graphs/MMathList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/printing/MathText.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MLabel, "CObject", 1)

namespace {

constexpr int kLabelSchemaUpright = 2;
constexpr int kLabelSchemaTurned = 3;
constexpr int kDefaultAnchor = MLabel::AnchorCentreX | MLabel::AnchorCentreY;

bool isZero(const MVector& v)
{
    return v.x == 0 && v.y == 0;
}

MVector between(const MPoint& from, const MPoint& to)
{
    return MVector(from, to);
}

double degreesOf(double radians)
{
    return radiansToDegrees(radians);
}

// Styled text in "Arial" 8 points; a holder that cannot carry styled text yet gets the
// plain text run instead.
template <class T = MMathObject> T fontItem(const CString& text)
{
    const MFancyText styled(text, 0, 8, CString("Arial"), 0);
    // The requires test needs a dependent type, which is why this is a template: the branch that
    // does not fit T is discarded instead of failing to compile.
    if constexpr (requires { T(styled); })
        return T(styled);
    else
        return T(text);
}

} // namespace

MLabel::MLabel()
    : MLabel(MPoint(0, 0), kDefaultAnchor, CString())
{
}

MLabel::MLabel(const MPoint& position, int anchor, const CString& name)
    : MGeometryElement(name)
    , position(position)
    , anchor(anchor)
    , m_content(std::make_unique<MMathList>())
{
}

MLabel::MLabel(const MMathList& content, const MPoint& position, int anchor, const CString& name)
    : MGeometryElement(name)
    , position(position)
    , anchor(anchor)
    , m_content(std::make_unique<MMathList>(content))
{
}

MLabel::MLabel(const MMathObject& item, const MPoint& position, int anchor, const CString& name)
    : MLabel(position, anchor, name)
{
    // The delegated constructor has already created the list, so there is something to append to.
    m_content->append(item);
}

MLabel::MLabel(const MMathObject& item, const MPoint& position, const MVector& direction, const CString& name)
    : MLabel(item, position, kDefaultAnchor, name)
{
    // Comes after the item is in the content, because choosing the anchor needs the label's size.
    // The default anchor passed above is replaced here.
    setDirection(direction);
}

MLabel::MLabel(const char* text, const MPoint& position, int anchor, const CString& name)
    : MLabel(fontItem(CString(text)), position, anchor, name)
{
}

MLabel::MLabel(const CString& text, const MPoint& position, int anchor, const CString& name)
    : MLabel(fontItem(text), position, anchor, name)
{
}

// The content list is copied, not shared. Declaring the copy operations also keeps the compiler
// from generating moves, so a label given up as an rvalue is copied and keeps its list.
MLabel::MLabel(const MLabel& other)
    : MGeometryElement(other)
    , position(other.position)
    , rotationCentre(other.rotationCentre)
    , anchor(other.anchor)
    , attachPoint(other.attachPoint)
    , attached(other.attached)
    , rotation(other.rotation)
    , direction(other.direction)
    , m_content(std::make_unique<MMathList>(*other.m_content))
{
}

MLabel& MLabel::operator=(const MLabel& other)
{
    if (this == &other)
        return *this;
    // The source may live inside this label's own content: copy it whole before the old
    // content goes.
    MLabel copy(other);
    MGeometryElement::operator=(copy);
    // The old content now belongs to the local copy and is freed when this function returns, after
    // the last read from the source.
    std::swap(m_content, copy.m_content);
    position = copy.position;
    rotationCentre = copy.rotationCentre;
    anchor = copy.anchor;
    attachPoint = copy.attachPoint;
    attached = copy.attached;
    rotation = copy.rotation;
    direction = copy.direction;
    return *this;
}

// Defaulted here and not in the header, where MMathList is only declared: the unique_ptr needs the
// complete type to delete it.
MLabel::~MLabel() = default;

void MLabel::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        // An upright label is written in the older layout, without a rotation field; any nonzero
        // rotation, negative ones included, needs the newer one. The order of the fields below is
        // the file format, and the reading half has to match it step for step.
        const int schema = rotation != 0 ? kLabelSchemaTurned : kLabelSchemaUpright;
        ar << schema << int(anchor);
        rotationCentre.Serialize(ar);
        position.Serialize(ar);
        m_content->Serialize(ar);
        direction.Serialize(ar);
        ar << int(attached);
        attachPoint.Serialize(ar);
        if (schema == kLabelSchemaTurned)
            ar << int(rotation);
        return;
    }
    const qint32 schema = readSchema(ar, kLabelSchemaTurned);
    int storedAnchor = 0;
    ar >> storedAnchor;
    anchor = storedAnchor;
    rotationCentre.Serialize(ar);
    position.Serialize(ar);
    m_content->Serialize(ar);
    direction.Serialize(ar);
    // Fields that an older schema does not hold are reset first, so loading into a used label
    // leaves no old attachment or rotation behind. Schema 2 adds the attachment, schema 3 the
    // rotation.
    attached = 0;
    attachPoint = MPoint();
    rotation = 0;
    if (schema >= 2) {
        int storedAttached = 0;
        ar >> storedAttached;
        attached = storedAttached;
        attachPoint.Serialize(ar);
    }
    if (schema >= 3) {
        int storedRotation = 0;
        ar >> storedRotation;
        rotation = storedRotation;
    }
}

// ---- text

CString MLabel::description(int showAnswers) const
{
    // The exact colour (200, 0, 0) marks text that is withheld while answers are hidden. This test
    // comes before the description set by hand, so that text is withheld too.
    if (showAnswers == 0 && style.color.red() == 200 && style.color.green() == 0 && style.color.blue() == 0)
        return CString();
    if (!descriptionText.IsEmpty())
        return descriptionText;
    if (m_content->isEmpty())
        return CString();
    // Lines stacked on the page are said one after another with a pause between them, not run
    // into one word where one line ends and the next begins.
    if (m_content->lineCount() > 1)
        return spokenMarks(m_content->accessibleText(showAnswers));
    // Said as the page shows it, without the page's markup.
    if (m_content->canWriteText(2)) {
        CString said;
        for (int i = 0; i < m_content->count(); ++i)
            said += MMathList::spokenWords(*m_content->itemAt(i));
        return spokenMarks(said);
    }
    // Content that canWriteText turns down is described by its input text instead.
    return spokenMarks(m_content->toInputText());
}

QList<MPrintable*> MLabel::subItems() const
{
    return m_content->subItems();
}

void MLabel::setTextColor(int color)
{
    m_content->setTextColor(color);
    // A styled run draws in a colour of its own, which would keep the digits of a column
    // layout black in an answer drawn red; the run marking unparsed input keeps its mark.
    for (int i = 0; i < m_content->count(); ++i) {
        MFancyText* run = m_content->itemAt(i)->fancyText();
        if (run && !run->isUnparsedStyle())
            run->textColor = color;
    }
}

bool MLabel::maxNumericValue(double& value) const
{
    return m_content->largestMagnitude(value);
}

bool MLabel::hasInvalidItem() const
{
    return m_content->hasInvalidItem();
}

void MLabel::clearLayoutCache()
{
    m_content->clearLayoutCache(true);
}

// ---- comparison

bool MLabel::isSameAs(const MLabel& other) const
{
    // The positions must match exactly. Anchor, direction and rotation are not compared, so two
    // labels that differ in those alone count as the same.
    return position == other.position && m_content->isEqual(*other.m_content);
}

qint32 MLabel::signature() const
{
    // Built from position and content, the two things isSameAs compares. A field added here but
    // not there would give equal labels different codes. A snapped position of (2, 3) contributes
    // 2 * 321010 + 3 = 642023 before the content's hash is mixed in.
    const MPoint snapped = snapToGrid(position, 1, 1);
    // Wraps: the code only has to be equal for equal labels.
    const quint32 s = quint32(roundToInt(snapped.x * 321010 + snapped.y));
    return static_cast<qint32>(s ^ quint32(m_content->hash()));
}

bool MLabel::crossesSegment(const MSimpleLineSegment& segment, int ink, int clearance) const
{
    int left, right, bottom, top;
    // The four sides are uninitialised until getBounds returns true, so an empty label has to
    // leave here; it crosses nothing.
    if (!getBounds(MIntPoint(0, 0), left, right, bottom, top, ink))
        return false;
    // The box grows outwards on each side: 0 to 40 across with a clearance of 2 becomes -2 to 42.
    left -= clearance;
    right += clearance;
    bottom -= clearance;
    top += clearance;
    const MSimpleLineSegment edges[] = {
        MSimpleLineSegment(left, bottom, left, top, CString()),
        MSimpleLineSegment(left, top, right, top, CString()),
        MSimpleLineSegment(right, top, right, bottom, CString()),
        MSimpleLineSegment(right, bottom, left, bottom, CString()),
    };
    for (const MSimpleLineSegment& edge : edges) {
        MPoint crossing;
        if (edge.intersect(segment, crossing))
            return true;
    }
    return false;
}

// ---- placement

void MLabel::setAnchor(int newAnchor)
{
    anchor = newAnchor;
    // A direction left in place would choose a new anchor at the next rotate or reflect and
    // overwrite the one set here.
    direction = MVector();
}

void MLabel::setDirection(const MVector& newDirection)
{
    direction = newDirection;
    placeTowards(direction.angle());
}

void MLabel::attachTo(const MPoint& point)
{
    // Moves nothing by itself; the attachment matters when the label is scaled.
    attachPoint = point;
    attached = 1;
}

void MLabel::placeTowards(double degrees)
{
    // With this anchor the box hangs on rotationCentre, so that point is moved and the anchor
    // value stays as it is.
    if (anchor == AnchorRotatedCentre) {
        placeCentreTowards(degrees);
        return;
    }
    // The bands go by the angle from the label back to its point, hence the half turn. A direction
    // of 0 gives a = 180 and anchor 65, AnchorCentreY | AnchorLeft: the box starts at the point
    // and lies to its right.
    const double a = normalizeDegrees(degrees + 180);
    const MIntSize s = size();
    // atan2 keeps an empty label (no size) from dividing by zero; it then gets the first band.
    const double e = degreesOf(std::atan2(double(s.cy), 10.0 * s.cx));
    // The factors of 10 make the side bands narrow and the corner bands wide. For a box 40 by 10,
    // e is about 1.4 and f about 68.2 degrees. A direction of 45 gives a = 225, between 180 + e
    // and 180 + f, so the anchor is 33, AnchorAbove | AnchorLeft, and the box sits above and to
    // the right.
    const double f = degreesOf(std::atan2(10.0 * s.cy, double(s.cx)));
    if (a <= e || a > 360 - e)
        anchor = 66;
    if (e < a && a < f)
        anchor = 10;
    if (f <= a && a <= 180 - f)
        anchor = 12;
    if (180 - f < a && a < 180 - e)
        anchor = 9;
    if (180 - e <= a && a <= 180 + e)
        anchor = 65;
    if (180 + e < a && a < 180 + f)
        anchor = 33;
    if (180 + f <= a && a <= 360 - f)
        anchor = 36;
    if (360 - f < a && a < 360 - e)
        anchor = 34;
}

void MLabel::placeCentreTowards(double degrees)
{
    const MIntSize s = size();
    const double w = s.cx;
    const double h = s.cy;
    // The angle of the box's diagonal. The cases below take the corner in the same quadrant as c,
    // and d is the angle between the two.
    const double b = normalizeDegrees(degreesOf(std::atan2(h, w)));
    const double c = normalizeDegrees(degrees + 180);
    double d = 0;
    if (c < 90)
        d = angleDifference(c, b);
    else if (c < 180)
        d = angleDifference(c, 180 - b);
    else if (c < 270)
        d = angleDifference(c, b + 180);
    else
        d = angleDifference(c, 360 - b);
    // Half the diagonal times this cosine is how far the box reaches from its centre along the
    // direction, so its edge just touches the point. For a box 30 by 40 and direction 0, the
    // diagonal is 50 and d about 53.1 degrees, so r = 25 * 0.6 = 15, half the width.
    const double r = std::sqrt(w * w + h * h) * 0.5 * std::cos(degreesToRadians(d));
    rotationCentre = position + MVector(c - 180) * r;
}

void MLabel::replaceDirection(const MVector& mapped)
{
    direction = mapped;
    placeTowards(direction.angle());
}

// ---- geometry

void MLabel::scale(double factor)
{
    if (attached) {
        // The old attach point is kept because both offsets are measured from it after attachPoint
        // has moved. With attach point (10, 0), position (13, 4) and factor 2, they become (20, 0)
        // and (23, 4): the text does not drift away from what it names.
        const MPoint oldAttach = attachPoint;
        attachPoint *= factor;
        position = attachPoint + between(oldAttach, position);
        rotationCentre = attachPoint + between(oldAttach, rotationCentre);
        return;
    }
    position *= factor;
    rotationCentre *= factor;
}

// The centre is taken by value, so a caller may pass this label's own position: a reference to it
// would change in the first step. The rotation field is left alone, so the text keeps its own
// angle while its place turns.
void MLabel::rotate(MPoint centre, double degrees)
{
    pointops::rotate(position, centre, degrees);
    pointops::rotate(rotationCentre, centre, degrees);
    pointops::rotate(attachPoint, centre, degrees);
    // Follows the turn of position, because placeCentreTowards works out rotationCentre from the
    // position it finds.
    if (!isZero(direction))
        replaceDirection(direction.rotated(degrees));
}

void MLabel::translate(double dx, double dy)
{
    const MVector by(dx, dy);
    position += by;
    rotationCentre += by;
    attachPoint += by;
}

void MLabel::reflect(const MSimpleLineSegment& mirror)
{
    const bool directed = !isZero(direction);
    // Taken before position is reflected, otherwise the point would be mirrored twice. Mirrored in
    // the x axis, position (1, 1) with direction (0, 1) gives the points (1, -1) and (1, -2), so
    // the new direction is (0, -1).
    const MVector mapped = between(mirror.mirror(position), mirror.mirror(position + direction));
    pointops::reflect(position, mirror);
    pointops::reflect(rotationCentre, mirror);
    pointops::reflect(attachPoint, mirror);
    if (directed)
        replaceDirection(mapped);
}

void MLabel::project3D(double depth, double tilt, double turn)
{
    if (!isZero(direction)) {
        // The direction is mapped as the difference between two projected points, both taken from
        // the position as it was before its own projection below.
        MPoint from = position;
        MPoint to = position + direction;
        pointops::project3D(from, depth, tilt, turn);
        pointops::project3D(to, depth, tilt, turn);
        replaceDirection(between(from, to));
    }
    pointops::project3D(position, depth, tilt, turn);
    pointops::project3D(rotationCentre, depth, tilt, turn);
    pointops::project3D(attachPoint, depth, tilt, turn);
}

void MLabel::transform(const MVector& u, const MVector& v)
{
    if (!isZero(direction)) {
        // Mapping both ends and subtracting cancels any shift in the mapping, which mapping the
        // direction as a point would leave in.
        MPoint from = position;
        MPoint to = position + direction;
        pointops::transform(from, u, v);
        pointops::transform(to, u, v);
        replaceDirection(between(from, to));
    }
    pointops::transform(position, u, v);
    pointops::transform(rotationCentre, u, v);
    pointops::transform(attachPoint, u, v);
}

MPoint MLabel::anchorPoint(const MLayoutBox& box) const
{
    const double w = box.width();
    const int a = box.ascent();
    // How far the middle of the box lies above the baseline. With ascent 8 and height 10 it is 3,
    // so a pen 3 below the point puts the top 5 above it and the bottom 5 below.
    const int halfUp = a - box.height() / 2;
    // Compared as a whole value, not tested as a bit: 128 combined with another flag would go on
    // to the flags below.
    if (anchor == AnchorRotatedCentre)
        return MPoint(rotationCentre.x - w * 0.5, rotationCentre.y - halfUp);
    // The pen starts at the left end of the baseline, so AnchorLeft and AnchorBaseline need no
    // step of their own. The y axis points up, so lowering the pen by the ascent hangs the box
    // below the point.
    MPoint p = position;
    if (anchor & AnchorBelow)
        p.y -= a;
    if (anchor & AnchorAbove)
        p.y += box.descent();
    if (anchor & AnchorCentreY)
        p.y -= halfUp;
    if (anchor & AnchorRight)
        p.x -= w;
    if (anchor & AnchorCentreX)
        p.x -= w * 0.5;
    return p;
}

MPoint MLabel::pivot() const
{
    return anchor == AnchorRotatedCentre ? rotationCentre : position;
}

MIntSize* MLabel::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    if (m_content->isEmpty()) {
        *size = MIntSize(0, 0);
        return size;
    }
    MLayoutBox box;
    MIntPoint pen(0, 0);
    // A measuring pass comes first, since the pen position depends on the size of the box. The
    // offset is not read until something is drawn, so it matters only when measureOnly is 0.
    m_content->layout(&box, context, &pen, 1);
    if (measureOnly) {
        if (rotation != 0) {
            const MIntRect r = boundingRect(MIntPoint(0, 0));
            *size = MIntSize(std::abs(r.right - r.left), std::abs(r.top - r.bottom));
        } else {
            *size = MIntSize(box.width(), box.height());
        }
        return size;
    }
    const MPoint p = anchorPoint(box);
    if (rotation != 0) {
        const MPoint centre = pivot();
        context->save();
        // The origin moves to the pivot before the turn, so the content turns about that point and
        // not about the page's origin. The pen is then given relative to the pivot, and restore
        // undoes the whole change for whatever is drawn next.
        context->translate(offset->x, offset->y);
        context->translate(centre.x, centre.y);
        context->rotate(rotation);
        pen = MIntPoint(toInt32(p.x - centre.x), toInt32(p.y - centre.y));
        m_content->layout(&box, context, &pen, 0);
        context->restore();
    } else {
        pen = MIntPoint(toInt32(p.x + offset->x), toInt32(p.y + offset->y));
        m_content->layout(&box, context, &pen, 0);
    }
    *size = MIntSize(box.width(), box.height());
    return size;
}

void MLabel::clearPlace(MDrawContext& context, const MIntPoint& offset) const
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!getBounds(offset, left, right, bottom, top, 1))
        return;
    // Round the ink, not the layout box: the box's blank rows above and below the digits
    // reach over the grid line beside a number in a small cell. Cleared on every side, the
    // side facing the axis too: a tick number stands off its axis, and no grid line runs on
    // between the two.
    context.clearPlaceFor(MIntRect(left, top, right, bottom), Qt::Edges());
}

void MLabel::measureContent() const
{
    if (m_content->isEmpty())
        return;
    // Fills in the two things getBounds asks the content for, the layout box and the ink extent.
    m_content->measure();
    m_content->inkExtent();
}

bool MLabel::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const
{
    if (m_content->isEmpty())
        return false;
    // The content is placed by its layout box; its ink lies where that box puts the pen.
    const MLayoutBox layout = m_content->measure();
    // Both kinds of extent are relative to the pen, with y pointing up: the layout box runs from
    // the ascent down to minus the descent.
    const MIntRect extent = ink ? m_content->inkExtent() : MIntRect(0, layout.ascent(), layout.width(), -layout.descent());
    const MPoint anchored = anchorPoint(layout);
    const MPoint p(anchored.x + origin.x, anchored.y + origin.y);
    if (rotation == 0) {
        // The pen is converted to whole units before the extent is added, in the same way as draw
        // does it, so the bounds match what is drawn.
        const int penX = toInt32(p.x), penY = toInt32(p.y);
        left = clampedSum(penX, extent.left);
        right = clampedSum(penX, extent.right);
        bottom = clampedSum(penY, extent.bottom);
        top = clampedSum(penY, extent.top);
        return true;
    }
    const MPoint centre(pivot().x + origin.x, pivot().y + origin.y);
    // A turned box is bounded by its four turned corners. A box from (0, 0) to (40, 10) turned 90
    // degrees about (0, 0) has corners from (-10, 0) to (0, 40), so width and height change
    // places.
    const MPoint corners[] = {
        MPoint(p.x + extent.left, p.y + extent.top),
        MPoint(p.x + extent.left, p.y + extent.bottom),
        MPoint(p.x + extent.right, p.y + extent.top),
        MPoint(p.x + extent.right, p.y + extent.bottom),
    };
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool first = true;
    for (const MPoint& corner : corners) {
        const MPoint q = rotatePointAbout(corner, centre, rotation);
        minX = first ? q.x : std::min(minX, q.x);
        maxX = first ? q.x : std::max(maxX, q.x);
        minY = first ? q.y : std::min(minY, q.y);
        maxY = first ? q.y : std::max(maxY, q.y);
        first = false;
    }
    left = toInt32(minX);
    right = toInt32(maxX);
    bottom = toInt32(minY);
    top = toInt32(maxY);
    return true;
}
