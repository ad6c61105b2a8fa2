#include "figures/MShape.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "figures/ElementCopyHook.h"
#include "figures/MArc.h"
#include "figures/MCircle.h"
#include "figures/MElementStyle.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MParallelAndTransversal.h"
#include "figures/MPointElement.h"
#include "figures/MPointList.h"
#include "figures/MPolyLine.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleBezierFigure.h"
#include "figures/MSimpleCircle.h"
#include "figures/MSimpleEllipse.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "figures/MSimpleRoundedRect.h"
#include "figures/MRoundedRect.h"
#include "figures/MSpiral.h"
#include "figures/MTriangle.h"
#include "figures/pictures/MSvgElement.h"
#include "figures/solids/M3DGraph.h"
#include "figures/solids/MPrismEx.h"
#include "figures/solids/MPyramidEx.h"
#include "figures/solids/MRoundSolids.h"
#include "graphs/MMathList.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

ZV_IMPLEMENT_SERIAL(MShape, "CObject", 1)

namespace {

constexpr int kShapeSchema = 2;
// Far more than any figure holds, yet small enough that a corrupt count cannot make a
// loader spin for long.
constexpr unsigned kMaxStoredElements = 1u << 20;

MGeometryElement* element(ListPosition pos)
{
    return static_cast<MGeometryElement*>(pos->data);
}

// Every element at any depth, outer before inner, in list order; the visitor returns false
// to stop the walk, and so does the walk. A template rather than a std::function: counting
// and comparing walk every element of figures of hundreds, many times a question.
template <class Visit> bool visitAll(const MShape& shape, const Visit& visit)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        if (!visit(e))
            return false;
        if (auto* sub = e->asShape())
            if (!visitAll(*sub, visit))
                return false;
    }
    return true;
}

// The elements that are not groups, at any depth, in the same order.
template <class Visit> void visitPrimitives(const MShape& shape, const Visit& visit)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        if (auto* sub = e->asShape())
            visitPrimitives(*sub, visit);
        else
            visit(e);
    }
}

template <class T> bool holdsPrimitiveOf(const MShape& shape)
{
    return !visitAll(shape, [](MGeometryElement* e) { return dynamic_cast<T*>(e) == nullptr; });
}

// How much line runs through the box: the summed length of the parts of the lines inside
// it (each line clipped to the box), 0 when none reaches it.
double lineLengthWithin(const QRectF& box, const QList<MSimpleLineSegment>& lines)
{
    double total = 0;
    for (const MSimpleLineSegment& line : lines) {
        const MPoint& a = line.startPoint;
        const MPoint& b = line.endPoint;
        if (std::max(a.x, b.x) < box.left() || std::min(a.x, b.x) > box.right()
            || std::max(a.y, b.y) < box.top() || std::min(a.y, b.y) > box.bottom())
            continue;
        // The part of a + t (b - a), 0 <= t <= 1, that stays between each pair of edges.
        double t0 = 0, t1 = 1;
        const double d[2] = { b.x - a.x, b.y - a.y };
        const double from[2] = { a.x, a.y };
        const double low[2] = { box.left(), box.top() };
        const double high[2] = { box.right(), box.bottom() };
        bool outside = false;
        for (int k = 0; k < 2 && !outside; ++k) {
            if (std::abs(d[k]) < 1e-9) {
                outside = from[k] < low[k] || from[k] > high[k];
                continue;
            }
            double enter = (low[k] - from[k]) / d[k];
            double leave = (high[k] - from[k]) / d[k];
            if (enter > leave)
                std::swap(enter, leave);
            t0 = std::max(t0, enter);
            t1 = std::min(t1, leave);
            outside = t0 > t1;
        }
        if (!outside)
            total += (t1 - t0) * std::hypot(d[0], d[1]);
    }
    return total;
}

// Whether a line comes within the margin of the label's layout box, or lies inside it. The
// ink lies within that box but for a sliver (an italic's overhang, digits that fill it to its
// top), so only such a line can come near the ink; the ink, which is found by drawing, is
// measured only then (a label is compared with every line of a plotted curve).
bool lineNearBox(const MLabel& label, const QList<MSimpleLineSegment>& lines, int margin)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (lines.isEmpty() || !label.getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        return false;
    const QRectF box(QPointF(std::min(left, right) - margin, std::min(bottom, top) - margin),
        QPointF(std::max(left, right) + margin, std::max(bottom, top) + margin));
    return lineLengthWithin(box, lines) > 0;
}

// A label's box, ink or layout, as a rectangle; empty when it shows nothing.
QRect labelRect(const MLabel& label, int ink)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    if (!label.getBounds(MIntPoint(0, 0), left, right, bottom, top, ink))
        return QRect();
    return QRect(QPoint(std::min(left, right), std::min(bottom, top)), QPoint(std::max(left, right), std::max(bottom, top)));
}

// What the figure draws whole over a top label: its own labels (point names, measures, axis
// titles) and the places of its points and open circles. A label is judged by its ink, which
// is found by drawing it; that waits until a place of a top label comes within the label's
// reach: its layout box grown on every side by its line height (at least a ten-point line),
// which holds any overhang of its ink, an italic's sliver, with room to spare. Most labels
// stand clear of every number, so most are never drawn.
constexpr int kLeastInkReach = 200;

class FigureMark
{
public:
    static FigureMark ofLabel(const MLabel& label, const QRect& layout)
    {
        const int margin = std::max(std::min(layout.width(), layout.height()), kLeastInkReach);
        return FigureMark(layout.adjusted(-margin, -margin, margin, margin), &label);
    }
    static FigureMark ofBox(const QRect& box) { return FigureMark(box, nullptr); }

    bool meets(const QRect& place) const
    {
        if (!place.intersects(m_reach))
            return false;
        if (m_label && !m_ink)
            m_ink = labelRect(*m_label, 1);
        const QRect& box = m_label ? *m_ink : m_reach;
        return !box.isEmpty() && box.intersects(place);
    }

private:
    FigureMark(const QRect& reach, const MLabel* label)
        : m_reach(reach)
        , m_label(label)
    {
    }

    QRect m_reach;
    // Not owned: a label of the figure being drawn.
    const MLabel* m_label;
    mutable std::optional<QRect> m_ink;
};

// The marks of the figure near a top label. A top label may move across its axis (its own
// width and more for a y number) and then out from it by its height, so marks within that
// reach count; a label counts when its layout box, grown by a quarter of its height, is near.
bool isDrawnAsMark(const MGeometryElement& e);

std::vector<FigureMark> figureMarks(const MShape& shape, const QList<MGeometryElement*>& onTop)
{
    QList<QRect> near;
    for (MGeometryElement* e : onTop) {
        if (const auto* label = dynamic_cast<const MLabel*>(e)) {
            const QRect box = labelRect(*label, 0);
            if (!box.isEmpty())
                near.append(box);
        }
    }
    std::vector<FigureMark> marks;
    if (near.isEmpty())
        return marks;
    const auto isNear = [&](const QRect& box) {
        return std::any_of(near.cbegin(), near.cend(), [&](const QRect& n) {
            const int reach = 2 * (n.width() + n.height());
            return box.intersects(n.adjusted(-reach, -reach, reach, reach));
        });
    };
    const std::function<void(const MShape&)> walk = [&](const MShape& group) {
        for (ListPosition pos = group.elements.GetHeadPosition(); pos; pos = pos->next) {
            MGeometryElement* e = element(pos);
            if (onTop.contains(e))
                continue;
            if (const auto* label = dynamic_cast<const MLabel*>(e)) {
                const QRect layout = labelRect(*label, 0);
                const int margin = layout.height() / 4;
                if (isNear(layout.adjusted(-margin, -margin, margin, margin)))
                    marks.push_back(FigureMark::ofLabel(*label, layout));
            } else if (isDrawnAsMark(*e)) {
                // A group drawn as one mark (an open circle) is judged whole.
                int left = 0, right = 0, bottom = 0, top = 0;
                if (e->getBounds(MIntPoint(0, 0), left, right, bottom, top, 0)) {
                    const QRect box(QPoint(std::min(left, right), std::min(bottom, top)),
                        QPoint(std::max(left, right), std::max(bottom, top)));
                    if (isNear(box))
                        marks.push_back(FigureMark::ofBox(box));
                }
            } else if (const MShape* sub = e->asShape()) {
                walk(*sub);
            }
        }
    };
    walk(shape);
    return marks;
}

// Whether the label's box meets any of the marks.
bool boxMeetsAny(const MLabel& label, const std::vector<FigureMark>& marks)
{
    if (marks.empty())
        return false;
    const QRect own = labelRect(label, 0);
    return !own.isEmpty() && std::any_of(marks.cbegin(), marks.cend(), [&](const FigureMark& mark) { return mark.meets(own); });
}

// How badly a top label would be covered where it stands: 0 when no line runs through its
// ink, the length of line inside its ink otherwise, and kHidden when a label or a mark of
// the figure, drawn whole over it, would hide it. Lines are measured against the ink (with
// the margin a line's own width takes, and a little paper) rather than the layout box, whose
// blank rows above and below the digits a line may cross without touching them.
constexpr double kHidden = 1e12;
constexpr int kInkMargin = 25;
// The steps a top label takes out from its axis, up to its own height, to clear a mark.
constexpr int kTopLabelSteps = 3;

double lineCrossing(const MLabel& label, const QList<MSimpleLineSegment>& lines, const std::vector<FigureMark>& marks)
{
    if (boxMeetsAny(label, marks))
        return kHidden;
    if (!lineNearBox(label, lines, kInkMargin))
        return 0;
    const QRect ink = labelRect(label, 1);
    if (ink.isEmpty())
        return 0;
    return lineLengthWithin(QRectF(ink.adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin)), lines);
}

// Whether a line of the figure runs along a plane number's grid line where the number
// stands: an edge or a path straight up from an x number or level with a y number, within
// the number's box. A number there would be read as the line's own mark on either side of
// it, and no step out along the line clears it.
bool runsAlongGridLine(const MLabel& label, const QList<MSimpleLineSegment>& lines)
{
    const QRect box = labelRect(label, 0);
    if (box.isEmpty())
        return false;
    const bool onX = label.name.StartsWith("x = ") || label.name.Find(" x = ") >= 0;
    // The number's grid line passes through its anchor (it is centred on it).
    const double at = onX ? label.position.x : label.position.y;
    const double low = onX ? box.top() - kInkMargin : box.left() - kInkMargin;
    const double high = onX ? box.bottom() + kInkMargin : box.right() + kInkMargin;
    constexpr double kOnLine = 2;
    for (const MSimpleLineSegment& line : lines) {
        const MPoint& a = line.startPoint;
        const MPoint& b = line.endPoint;
        const double a1 = onX ? a.x : a.y, b1 = onX ? b.x : b.y;
        const double a2 = onX ? a.y : a.x, b2 = onX ? b.y : b.x;
        if (std::abs(a1 - at) <= kOnLine && std::abs(b1 - at) <= kOnLine && std::max(a2, b2) >= low
            && std::min(a2, b2) <= high)
            return true;
    }
    return false;
}

// The top label moved out from its line by the distance (a plane's number further from its
// axis, clear of a point drawn on the axis); false when the holder has no such line.
bool stepOutFromAxis(const MShape& holder, MLabel& label, double distance)
{
    if (!holder.liesOnTop(label))
        return false;
    const bool onX = label.name.StartsWith("x = ") || label.name.Find(" x = ") >= 0;
    // The axis is found where the plane put it, wherever the figure has since moved it.
    const auto* axis = dynamic_cast<const MLineSegment*>(holder.elementAt(onX ? 0 : 1));
    if (!axis)
        return false;
    const MPoint through = axis->startPoint();
    // The side is the box's, not the anchor's: a number placed by its ink may hang from an
    // anchor across the axis's line.
    const QRect box = labelRect(label, 0);
    if (onX)
        label.position.y += box.center().y() < through.y ? -distance : distance;
    else
        label.position.x += box.center().x() < through.x ? -distance : distance;
    return true;
}

QRgb rgbOf(const MElementStyle& style)
{
    return style.color.rgb() & 0xFFFFFF;
}

int packedOf(const MGeometryElement& e)
{
    return e.style.packedColor() & 0xFFFFFF;
}

// Which entry of a table first accepts an element depends only on the element's dynamic
// class, so it is found once per class and thread: figures are copied and compared
// element by element, and a ladder of failed dynamic casts per element was most of the cost
// of copying a chart.
template <class Table> int firstEntryFor(const MGeometryElement& e, const Table& table)
{
    thread_local std::vector<std::pair<std::type_index, int>> known;
    const std::type_index type(typeid(e));
    for (const auto& [seen, index] : known)
        if (seen == type)
            return index;
    int index = -1;
    for (int i = 0; i < int(std::size(table)); ++i) {
        if (table[i].accepts(e)) {
            index = i;
            break;
        }
    }
    known.emplace_back(type, index);
    return index;
}

template <class T> bool isA(const MGeometryElement& e)
{
    return dynamic_cast<const T*>(&e) != nullptr;
}

// The copy of an element as the most specific of the classes that have their own copy in
// figures; the order puts every class before its bases.
template <class T> MGeometryElement* copyAs(const MGeometryElement& e)
{
    return new T(static_cast<const T&>(e));
}

struct Copier {
    bool (*accepts)(const MGeometryElement&);
    MGeometryElement* (*copy)(const MGeometryElement&);
};
template <class T> constexpr Copier copierOf{ isA<T>, copyAs<T> };
const Copier kCopiers[] = {
    copierOf<MLabel>,
    copierOf<MPointElement>,
    copierOf<MSimpleLineSegment>,
    copierOf<MSimpleArc>,
    copierOf<MSimpleCircle>,
    copierOf<MSimplePolygon>,
    copierOf<MSimpleBezierFigure>,
    copierOf<MSimpleEllipse>,
    copierOf<MSimplePolyLine>,
    copierOf<MPolygonPrismEx>,
    copierOf<MTriangularPrismEx>,
    copierOf<MRectangularPrismEx>,
    copierOf<MPolygonPyramidEx>,
    copierOf<MRectangularPyramidEx>,
    copierOf<MTriangularPyramidEx>,
    copierOf<MRectangularPrism>,
    copierOf<MPrism>,
    copierOf<MRectangularPyramid>,
    copierOf<MPyramid>,
    copierOf<MCylinder>,
    copierOf<MCone>,
    copierOf<MSphere>,
    copierOf<M3DGraph>,
    copierOf<MTriangle>,
    copierOf<MLineSegment>,
    copierOf<MRectangle>,
    copierOf<MParallelogram>,
    copierOf<MTrapezoid>,
    copierOf<MPolygon>,
    copierOf<MParallelAndTransversal>,
    copierOf<MArc>,
    copierOf<MCircle>,
    copierOf<MSpiral>,
    copierOf<MRoundedRect>,
    copierOf<MBezierFigure>,
    copierOf<MPolyLine>,
    copierOf<MSvgElement>,
};

template <class T> bool sameAs(const MGeometryElement& a, const MGeometryElement& b)
{
    auto* y = dynamic_cast<const T*>(&b);
    return y && static_cast<const T&>(a).isSameAs(*y);
}

struct Comparer {
    bool (*accepts)(const MGeometryElement&);
    bool (*equal)(const MGeometryElement&, const MGeometryElement&);
};
template <class T> constexpr Comparer comparerOf{ isA<T>, sameAs<T> };
const Comparer kComparers[] = {
    comparerOf<MLabel>,
    comparerOf<MPointElement>,
    comparerOf<MSimpleLineSegment>,
    comparerOf<MSimpleArc>,
    comparerOf<MSimpleCircle>,
    comparerOf<MSimpleEllipse>,
    comparerOf<MSimplePolygon>,
    comparerOf<MSimpleBezierFigure>,
    comparerOf<MSimplePolyLine>,
};

// Same class per the table of equalities (the first class of the table that the first
// element is); other classes never equal anything.
bool elementsEqual(const MGeometryElement& a, const MGeometryElement& b)
{
    const int entry = firstEntryFor(a, kComparers);
    return entry >= 0 && kComparers[entry].equal(a, b);
}

// The copies classes of higher layers registered, by exact run-time class.
std::vector<std::pair<const CRuntimeClass*, ElementCopy>>& registeredCopies()
{
    static std::vector<std::pair<const CRuntimeClass*, ElementCopy>> copies;
    return copies;
}

// A deep copy of any element. Classes of other layers that registered no copy of their own
// are copied through their stored form rather than being dropped or cut down to a plain
// shape, and keep the description that form leaves out.
MGeometryElement* copyElement(const MGeometryElement& e)
{
    if (const int entry = firstEntryFor(e, kCopiers); entry >= 0)
        return kCopiers[entry].copy(e);
    const CRuntimeClass* runtimeClass = e.GetRuntimeClass();
    for (const auto& [registered, copy] : registeredCopies())
        if (registered == runtimeClass)
            return copy(e);
    // A character grid has no copy of its own: it is copied as the plain figure it extends.
    if (e.GetRuntimeClass() == &MShape::classMShape || dynamic_cast<const MFixedCharacterGrid*>(&e))
        return new MShape(static_cast<const MShape&>(e));
    std::unique_ptr<CObject> clone(cloneObject(&e));
    auto* copy = dynamic_cast<MGeometryElement*>(clone.get());
    if (!copy)
        return nullptr;
    clone.release();
    copy->descriptionText = e.descriptionText;
    return copy;
}

} // namespace

// ---- construction and copying

MShape::MShape(const CString& name)
    : MGeometryElement(name)
{
}

MShape::MShape(MGeometryElement* first, const CString& name)
    : MGeometryElement(name)
{
    if (first)
        elements.AddTail(first);
}

MShape::MShape(const MShape& other)
    : MGeometryElement(other)
{
    if (descriptionText.IsEmpty())
        descriptionText = other.altText();
    copyElementsFrom(other);
    verticalAlignment = other.verticalAlignment;
}

MShape& MShape::operator=(const MShape& other)
{
    if (this == &other)
        return *this;
    // The source may be one of this shape's own elements: everything is taken from it before
    // the old elements go.
    MShape copies;
    copies.copyElementsFrom(other);
    const qint32 mode = other.verticalAlignment;
    MGeometryElement::operator=(other);
    if (descriptionText.IsEmpty())
        descriptionText = other.altText();
    deleteAllElements();
    moveElementsFrom(copies);
    verticalAlignment = mode;
    return *this;
}

MShape::~MShape()
{
    deleteAllElements();
}

void MShape::deleteAllElements()
{
    while (!elements.IsEmpty())
        delete static_cast<MGeometryElement*>(elements.RemoveHead());
}

void MShape::copyElementsFrom(const MShape& source)
{
    if (&source == this) {
        const MShape snapshot(source);
        copyElementsFrom(snapshot);
        return;
    }
    for (ListPosition pos = source.elements.GetHeadPosition(); pos; pos = pos->next)
        if (MGeometryElement* copy = copyElement(*element(pos)))
            elements.AddTail(copy);
}

void MShape::Serialize(CArchive& ar)
{
    MGeometryElement::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kShapeSchema;
        elements.Serialize(ar);
        ar << int(verticalAlignment);
        return;
    }
    const qint32 schema = readSchema(ar, kShapeSchema);
    deleteAllElements();
    // Each element is read as owned, so a repeated or circular reference is refused instead
    // of ending in a double delete; what was read before a failure is released here.
    const unsigned count = ar.ReadCheckedCount(2, kMaxStoredElements);
    try {
        for (unsigned i = 0; i < count; ++i) {
            MGeometryElement* e = ar.ReadOwnedAs<MGeometryElement>();
            if (!e)
                MArchiveCorruptData().raise();
            elements.AddTail(e);
        }
    } catch (...) {
        deleteAllElements();
        throw;
    }
    int mode = 1;
    if (schema >= 2)
        ar >> mode;
    verticalAlignment = mode;
}

// ---- forwarded geometry

void MShape::scale(double factor)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        element(pos)->scale(factor);
}

void MShape::rotate(MPoint centre, double degrees)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        element(pos)->rotate(centre, degrees);
}

void MShape::translate(double dx, double dy)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        element(pos)->translate(dx, dy);
}

void MShape::reflect(const MSimpleLineSegment& mirror)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        element(pos)->reflect(mirror);
}

void MShape::project3D(double depth, double tilt, double turn)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        element(pos)->project3D(depth, tilt, turn);
}

void MShape::transform(const MVector& u, const MVector& v)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        element(pos)->transform(u, v);
}

MIntSize* MShape::draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly)
{
    *size = this->size();
    if (measureOnly)
        return size;
    QList<MGeometryElement*> onTop;
    collectOnTop(onTop);
    if (onTop.isEmpty()) {
        for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
            MIntSize ignored;
            element(pos)->draw(&ignored, context, offset, 0);
        }
        return size;
    }
    // The backdrop (grid lines and axes), then the places of the top elements cleared of it
    // (all at once, so that no place covers another's ink), then what the figure shows (lines
    // and shading, which no place erases), the top elements, and labels and points, which
    // stay whole over them. A top label that the figure's lines or marks would run through
    // moves where it stands clear: to the other side of its line, or out from its line by a
    // little; one whose grid line an edge or a path runs along only to the other side. Where
    // no place is clear it is left out (its neighbours give the scale): nothing is laid over
    // the figure's lines and shading to make room for a number.
    drawUnderTop(context, offset, false, Layer::Backdrop);
    QList<MSimpleLineSegment> contentLines;
    collectContentLines(contentLines, false);
    // A number under a name, a measure or a point of the figure is moved as one under a
    // line: those are drawn whole over the numbers and would hide them.
    const std::vector<FigureMark> marks = figureMarks(*this, onTop);
    std::vector<std::unique_ptr<MLabel>> moved;
    QList<MGeometryElement*> shown;
    for (MGeometryElement* e : onTop) {
        const auto* label = dynamic_cast<const MLabel*>(e);
        if (!label || lineCrossing(*label, contentLines, marks) <= 0) {
            shown.append(e);
            continue;
        }
        // The places tried, in order of preference: where it stands, across its axis, then
        // each of those stepped out from the axis by up to its own height. A number whose grid
        // line an edge or a path runs along tries only across its axis.
        std::vector<std::unique_ptr<MLabel>> places;
        const MShape* holder = holderOf(e);
        const bool along = runsAlongGridLine(*label, contentLines);
        if (!along)
            places.push_back(std::make_unique<MLabel>(*label));
        auto mirrored = std::make_unique<MLabel>(*label);
        if (holder && holder->mirroredTopLabel(*label, *mirrored))
            places.push_back(std::move(mirrored));
        const int sides = int(places.size());
        const QRect box = labelRect(*label, 0);
        const int reach = std::max(box.height(), 1);
        for (int step = 1; holder && !along && step <= kTopLabelSteps; ++step)
            for (int side = 0; side < sides; ++side) {
                auto out = std::make_unique<MLabel>(*places[size_t(side)]);
                if (stepOutFromAxis(*holder, *out, reach * step / kTopLabelSteps))
                    places.push_back(std::move(out));
            }
        // A place is taken where it would meet another number, where that one stands or
        // where it has moved.
        const auto meetsNumber = [&](const MLabel& place) {
            const QRect own = labelRect(place, 0);
            const auto meets = [&](const MGeometryElement* other) {
                const auto* number = dynamic_cast<const MLabel*>(other);
                return number && number != label && labelRect(*number, 0).intersects(own);
            };
            return std::any_of(onTop.cbegin(), onTop.cend(), meets)
                || std::any_of(moved.cbegin(), moved.cend(), [&](const auto& m) { return meets(m.get()); });
        };
        for (std::unique_ptr<MLabel>& place : places) {
            if (lineCrossing(*place, contentLines, marks) > 0 || meetsNumber(*place))
                continue;
            shown.append(place.get());
            moved.push_back(std::move(place));
            break;
        }
    }
    for (MGeometryElement* e : shown) {
        if (const auto* label = dynamic_cast<const MLabel*>(e))
            label->clearPlace(*context, *offset);
    }
    drawUnderTop(context, offset, false, Layer::Content);
    for (MGeometryElement* e : shown) {
        MIntSize ignored;
        e->draw(&ignored, context, offset, 0);
    }
    drawUnderTop(context, offset, true, Layer::All);
    return size;
}

namespace {

bool namesPlaneLine(const CString& n)
{
    return n.StartsWith("x = ") || n.StartsWith("y = ") || n.Find(" x = ") >= 0 || n.Find(" y = ") >= 0;
}

// The anchor moved from one side of the pair to the other; false when it is on neither.
bool swapAnchorSide(int& anchor, int one, int other)
{
    const int side = anchor & (one | other);
    if (side != one && side != other)
        return false;
    anchor = (anchor & ~(one | other)) | (side == one ? other : one);
    return true;
}

// A plane's axes come first, in this order, and keep their names through every copy.
bool startsWithPlaneAxes(const MShape& shape)
{
    if (shape.elements.GetCount() < 2)
        return false;
    const auto* x = dynamic_cast<const MLineSegment*>(shape.elementAt(0));
    const auto* y = dynamic_cast<const MLineSegment*>(shape.elementAt(1));
    return x && y && x->name.EndsWith("X-Axis Group") && y->name.EndsWith("Y-Axis Group");
}

} // namespace

bool MShape::isPlaneTickNumber(const MGeometryElement& element)
{
    return dynamic_cast<const MLabel*>(&element) && element.name.EndsWith(" Label") && namesPlaneLine(element.name);
}

bool MShape::isPlaneGridLine(const MGeometryElement& element)
{
    // The axes ("... X-Axis Group", segment figures) are not backdrop: a number's cleared place
    // reaches close to its axis and would cut the axis into dashes, and an axis counts as a
    // line of the figure, so that a number never stands across it (it moves or is left out).
    return dynamic_cast<const MSimpleLineSegment*>(&element) && !element.name.EndsWith(" Label")
        && namesPlaneLine(element.name);
}

bool MShape::liesOnTop(const MGeometryElement& element) const
{
    // Number lines name their numbers alike, so the names count only under a plane's axes.
    return isPlaneTickNumber(element) && startsWithPlaneAxes(*this);
}

bool MShape::isBackdrop(const MGeometryElement& element) const
{
    return isPlaneGridLine(element) && startsWithPlaneAxes(*this);
}

bool MShape::mirroredTopLabel(const MLabel& label, MLabel& mirrored) const
{
    if (!liesOnTop(label))
        return false;
    const bool onX = label.name.StartsWith("x = ") || label.name.Find(" x = ") >= 0;
    // The axis is found where the plane put it, wherever the figure has since moved it.
    const auto* axis = dynamic_cast<const MLineSegment*>(elementAt(onX ? 0 : 1));
    if (!axis)
        return false;
    const MPoint through = axis->startPoint();
    mirrored = label;
    int a = label.anchor;
    if (onX)
        mirrored.position.y = 2 * through.y - label.position.y;
    else
        mirrored.position.x = 2 * through.x - label.position.x;
    if (!swapAnchorSide(a, onX ? MLabel::AnchorBelow : MLabel::AnchorLeft,
            onX ? MLabel::AnchorAbove : MLabel::AnchorRight))
        return false;
    mirrored.setAnchor(a);
    // The digits, not the box, stand as far off the axis as before: the box's blank above the
    // digits is not its blank below them.
    const QRect ink = labelRect(label, 1);
    const QRect across = labelRect(mirrored, 1);
    if (!ink.isEmpty() && !across.isEmpty()) {
        if (onX)
            mirrored.position.y += 2 * through.y - (ink.top() + ink.bottom()) / 2.0 - (across.top() + across.bottom()) / 2.0;
        else
            mirrored.position.x += 2 * through.x - (ink.left() + ink.right()) / 2.0 - (across.left() + across.right()) / 2.0;
    }
    return true;
}

namespace {

// Labels and points, and a group of nothing but points and circles (an open circle: a paper
// dot under its ring), which is drawn whole in its own order.
bool isDrawnAsMark(const MGeometryElement& e)
{
    if (dynamic_cast<const MLabel*>(&e) || dynamic_cast<const MPointElement*>(&e))
        return true;
    const auto* group = e.asShape();
    if (!group || group->elements.IsEmpty())
        return false;
    for (ListPosition pos = group->elements.GetHeadPosition(); pos; pos = pos->next) {
        const MGeometryElement* part = element(pos);
        if (!dynamic_cast<const MPointElement*>(part) && !dynamic_cast<const MSimpleCircle*>(part))
            return false;
    }
    return true;
}

} // namespace

void MShape::collectOnTop(QList<MGeometryElement*>& found) const
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        if (liesOnTop(*e))
            found.append(e);
        else if (const auto* shape = e->asShape())
            shape->collectOnTop(found);
    }
}

void MShape::drawUnderTop(MDrawContext* context, const MIntPoint* offset, bool marks, Layer layer)
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        if (liesOnTop(*e))
            continue;
        // Everything inside a backdrop element is backdrop.
        Layer inner = layer;
        if (layer != Layer::All && isBackdrop(*e)) {
            if (layer == Layer::Content)
                continue;
            inner = Layer::All;
        }
        const bool mark = isDrawnAsMark(*e);
        if (auto* shape = e->asShape(); shape && !mark) {
            shape->drawUnderTop(context, offset, marks, inner);
        } else if (mark == marks && inner != Layer::Backdrop) {
            MIntSize ignored;
            e->draw(&ignored, context, offset, 0);
        }
    }
}

void MShape::collectContentLines(QList<MSimpleLineSegment>& lines, bool inBackdrop) const
{
    const auto addPath = [&](const MPointList& points, bool closed) {
        const int n = points.count();
        for (int i = 0; i + 1 < n || (closed && n > 2 && i < n); ++i)
            lines.append(MSimpleLineSegment(*points.at(i), *points.at((i + 1) % n), CString()));
    };
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        const MGeometryElement* e = element(pos);
        if (liesOnTop(*e) || isDrawnAsMark(*e))
            continue;
        const bool backdrop = inBackdrop || isBackdrop(*e);
        if (const MShape* shape = e->asShape()) {
            shape->collectContentLines(lines, backdrop);
        } else if (backdrop) {
            continue;
        } else if (const auto* segment = dynamic_cast<const MSimpleLineSegment*>(e)) {
            lines.append(*segment);
        } else if (const auto* polygon = dynamic_cast<const MSimplePolygon*>(e)) {
            addPath(polygon->points, true);
        } else if (const auto* polyLine = dynamic_cast<const MSimplePolyLine*>(e)) {
            addPath(polyLine->points, false);
        }
    }
}

const MShape* MShape::holderOf(const MGeometryElement* e) const
{
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        const MGeometryElement* child = element(pos);
        if (child == e)
            return this;
        if (const MShape* shape = child->asShape())
            if (const MShape* found = shape->holderOf(e))
                return found;
    }
    return nullptr;
}

bool MShape::getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const
{
    bool found = false;
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        int l, r, b, t;
        if (!element(pos)->getBounds(origin, l, r, b, t, ink))
            continue;
        if (!found) {
            left = l;
            right = r;
            bottom = b;
            top = t;
            found = true;
            continue;
        }
        left = std::min(left, l);
        right = std::max(right, r);
        bottom = std::min(bottom, b);
        top = std::max(top, t);
    }
    return found;
}

quint32 MShape::signatureSum() const
{
    quint32 sum = 0;
    visitPrimitives(*this, [&](MGeometryElement* e) { sum += quint32(e->signature()); });
    return sum;
}

qint32 MShape::signature() const
{
    return static_cast<qint32>(21u * signatureSum() + elementCount());
}

CString MShape::dump(int depth) const
{
    CString text = MGeometryElement::dump(depth);
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        text += element(pos)->dump(depth + 1);
    return text;
}

MIntSize* MShape::drawAtTopLeft(MIntSize* size, MDrawContext* context, const MIntPoint* position, int measureOnly)
{
    int left, right, bottom, top;
    MIntPoint offset = *position;
    if (getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        offset = MIntPoint(toInt32(double(position->x) - left), toInt32(double(position->y) - top));
    return draw(size, context, &offset, measureOnly);
}

QList<MPrintable*> MShape::subItems() const
{
    QList<MPrintable*> items;
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        items += element(pos)->subItems();
    return items;
}

// ---- equality

bool MShape::containsEqual(const MGeometryElement& primitive) const
{
    return !visitAll(*this, [&](MGeometryElement* e) { return !elementsEqual(*e, primitive); });
}

bool MShape::containsAllOf(const MShape& other) const
{
    // The other's primitives are listed once, and each search starts just after the last
    // match: figures built alike (two planes with their grids) hold equal primitives in the
    // same order, so most searches end at once instead of walking the whole other figure
    // again, which made comparing two planes quadratic in their grid lines.
    QList<MGeometryElement*> theirs;
    visitPrimitives(other, [&](MGeometryElement* e) { theirs.append(e); });
    const qsizetype count = theirs.size();
    qsizetype next = 0;
    bool all = true;
    visitPrimitives(*this, [&](MGeometryElement* mine) {
        if (!all)
            return;
        for (qsizetype k = 0; k < count; ++k) {
            const qsizetype at = (next + k) % count;
            if (elementsEqual(*theirs[at], *mine)) {
                next = at + 1;
                return;
            }
        }
        all = false;
    });
    return all;
}

bool MShape::isSameAs(const MShape& other) const
{
    return elementCount() == other.elementCount() && other.containsAllOf(*this) && containsAllOf(other);
}

bool MShape::isDifferentFrom(const MShape& other) const
{
    return !isSameAs(other);
}

bool MShape::removeMatchingElements(const MGeometryElement& primitive)
{
    bool removed = false;
    for (;;) {
        ListPosition match = nullptr;
        for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
            MGeometryElement* e = element(pos);
            if (auto* sub = e->asShape()) {
                removed = sub->removeMatchingElements(primitive) || removed;
                continue;
            }
            if (elementsEqual(*e, primitive)) {
                match = pos;
                break;
            }
        }
        if (!match)
            return removed;
        MGeometryElement* e = element(match);
        elements.RemoveAt(match);
        delete e;
        removed = true;
    }
}

bool MShape::removeElementsOf(const MShape& other)
{
    // Removing from this shape would delete the other's primitives while they are compared.
    if (&other == this) {
        const MShape snapshot(other);
        return removeElementsOf(snapshot);
    }
    QList<const MGeometryElement*> primitives;
    visitPrimitives(other, [&](MGeometryElement* e) { primitives.append(e); });
    bool all = true;
    for (const MGeometryElement* p : primitives)
        all = removeMatchingElements(*p) && all;
    return all;
}

// ---- adding

// A shape never holds itself: the refusal returns null and the caller keeps the element.
MGeometryElement* MShape::addElement(MGeometryElement* e)
{
    if (!e || e == this)
        return nullptr;
    elements.AddTail(e);
    elementAdded(*e);
    return e;
}

MGeometryElement* MShape::insertElement(int index, MGeometryElement* e)
{
    if (!e || e == this)
        return nullptr;
    ListPosition pos = elements.FindIndex(index);
    if (pos)
        elements.InsertBefore(pos, e);
    else
        elements.AddTail(e);
    elementAdded(*e);
    return e;
}

void registerElementCopy(const CRuntimeClass* runtimeClass, ElementCopy copy)
{
    registeredCopies().emplace_back(runtimeClass, copy);
}

MShape* MShape::copyOfShape(const MShape& shape)
{
    std::unique_ptr<MGeometryElement> copy(copyElement(shape));
    if (auto* asShape = copy.get()->asShape()) {
        copy.release();
        return asShape;
    }
    return new MShape(shape);
}

MShape* MShape::addShapeCopy(const MShape& shape)
{
    MShape* copy = copyOfShape(shape);
    elements.AddTail(copy);
    return copy;
}

MLabel* MShape::addLabelCopy(const MLabel& label)
{
    auto* copy = new MLabel(label);
    elements.AddTail(copy);
    return copy;
}

MSimpleCircle* MShape::addSimpleCircleCopy(const MSimpleCircle& circle)
{
    auto* copy = new MSimpleCircle(circle);
    elements.AddTail(copy);
    return copy;
}

MSimpleLineSegment* MShape::addSimpleLineSegmentCopy(const MSimpleLineSegment& segment)
{
    auto* copy = new MSimpleLineSegment(segment);
    elements.AddTail(copy);
    return copy;
}

MSimplePolyLine* MShape::addSimplePolyLineCopy(const MSimplePolyLine& polyLine)
{
    auto* copy = new MSimplePolyLine(polyLine);
    elements.AddTail(copy);
    return copy;
}

MPointElement* MShape::addDot(const MPoint& position, int color)
{
    auto* dot = new MPointElement(position, CString());
    dot->style.scaleWidth(0.01);
    dot->style.setColor(color, 255);
    elements.AddTail(dot);
    return dot;
}

void MShape::moveElementsFrom(MShape& other)
{
    if (&other == this)
        return;
    while (!other.elements.IsEmpty())
        elements.AddTail(other.elements.RemoveHead());
}

// ---- lookup

MGeometryElement* MShape::elementAt(int index) const
{
    ListPosition pos = elements.FindIndex(index);
    return pos ? element(pos) : nullptr;
}

MGeometryElement* MShape::findElement(MShape* shape, const CString& name, int ignoreCase)
{
    if (!shape)
        return nullptr;
    if (shape->hasName(name, ignoreCase))
        return shape;
    MGeometryElement* found = nullptr;
    visitAll(*shape, [&](MGeometryElement* e) {
        if (e->hasName(name, ignoreCase))
            found = e;
        return found == nullptr;
    });
    return found;
}

CObList* MShape::labels() const
{
    auto* list = new CObList;
    collectLabels(*list);
    return list;
}

void MShape::collectLabels(CObList& list) const
{
    visitAll(*this, [&](MGeometryElement* e) {
        if (auto* label = dynamic_cast<MLabel*>(e))
            list.AddTail(label);
        return true;
    });
}

void MShape::collectSimpleLineSegments(CObList& list) const
{
    visitAll(*this, [&](MGeometryElement* e) {
        if (auto* segment = dynamic_cast<MSimpleLineSegment*>(e))
            list.AddTail(segment);
        return true;
    });
}

QList<MLabel*> MShape::labelList() const
{
    QList<MLabel*> list;
    visitAll(*this, [&](MGeometryElement* e) {
        if (auto* label = dynamic_cast<MLabel*>(e))
            list.append(label);
        return true;
    });
    return list;
}

QList<MSimpleLineSegment*> MShape::simpleSegmentList() const
{
    QList<MSimpleLineSegment*> list;
    visitAll(*this, [&](MGeometryElement* e) {
        if (auto* segment = dynamic_cast<MSimpleLineSegment*>(e))
            list.append(segment);
        return true;
    });
    return list;
}

unsigned MShape::elementCount() const
{
    unsigned count = 0;
    visitPrimitives(*this, [&](MGeometryElement*) { ++count; });
    return count;
}

bool MShape::hasArc() const
{
    return holdsPrimitiveOf<MSimpleArc>(*this);
}
bool MShape::hasBezierFigure() const
{
    return holdsPrimitiveOf<MSimpleBezierFigure>(*this);
}
bool MShape::hasCircle() const
{
    return holdsPrimitiveOf<MSimpleCircle>(*this);
}
bool MShape::hasEllipse() const
{
    return holdsPrimitiveOf<MSimpleEllipse>(*this);
}
bool MShape::hasLineSegment() const
{
    return holdsPrimitiveOf<MSimpleLineSegment>(*this);
}
bool MShape::hasPolyLine() const
{
    return holdsPrimitiveOf<MSimplePolyLine>(*this);
}
bool MShape::hasPolygon() const
{
    return holdsPrimitiveOf<MSimplePolygon>(*this);
}

bool MShape::hasLineArt() const
{
    // One walk for all seven kinds: a figure of many labels is not walked once a kind.
    return !visitAll(*this, [](MGeometryElement* e) {
        return !(dynamic_cast<MSimpleLineSegment*>(e) || dynamic_cast<MSimplePolygon*>(e)
            || dynamic_cast<MSimplePolyLine*>(e) || dynamic_cast<MSimpleArc*>(e) || dynamic_cast<MSimpleCircle*>(e)
            || dynamic_cast<MSimpleEllipse*>(e) || dynamic_cast<MSimpleBezierFigure*>(e));
    });
}

bool MShape::isSingleColored() const
{
    const QRgb own = rgbOf(style);
    return visitAll(*this, [&](MGeometryElement* e) { return rgbOf(e->style) == own; });
}

bool MShape::labelsContainExpressionKind(int kind) const
{
    return !visitAll(*this, [&](MGeometryElement* e) {
        auto* label = dynamic_cast<MLabel*>(e);
        return !(label && label->content().containsKind(kind));
    });
}

bool MShape::hasInvalidLabel() const
{
    return !visitAll(*this, [&](MGeometryElement* e) {
        auto* label = dynamic_cast<MLabel*>(e);
        return !(label && label->hasInvalidItem());
    });
}

bool MShape::maxLabelValue(double& value) const
{
    bool any = false;
    double best = 0;
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        double v = 0;
        if (auto* label = dynamic_cast<MLabel*>(e)) {
            if (!label->maxNumericValue(v))
                return false;
        } else if (auto* sub = e->asShape()) {
            if (!sub->maxLabelValue(v))
                return false;
        } else {
            continue;
        }
        if (!any || v > best)
            best = v;
        any = true;
    }
    if (any)
        value = best;
    return any;
}

bool MShape::labelsOverlap(int margin, int ink) const
{
    // Every pair is compared, so each label's bounds are found once rather than once for
    // every label it is compared with: a plane's tick numbers would be measured hundreds of
    // times over.
    std::vector<MIntRect> bounds;
    for (MLabel* label : labelList()) {
        int left = 0, right = 0, bottom = 0, top = 0;
        if (label->getBounds(MIntPoint(0, 0), left, right, bottom, top, ink))
            bounds.emplace_back(left, top, right, bottom);
    }
    for (size_t i = 0; i < bounds.size(); ++i)
        for (size_t j = i + 1; j < bounds.size(); ++j)
            if (MGeometryElement::boundsMeet(bounds[i], bounds[j], margin))
                return true;
    return false;
}

bool MShape::labelsCollide(int margin, int ink) const
{
    // Each box grows by the margin, so two boxes meet when they are closer than twice it.
    if (labelsOverlap(std::max(margin, kLeastLabelGap / 2), ink))
        return true;
    const int clearance = std::max(margin, kLeastLabelClearance);
    const QList<MSimpleLineSegment*> segments = simpleSegmentList();
    for (MLabel* label : labelList())
        for (MSimpleLineSegment* segment : segments)
            if (label->crossesSegment(*segment, ink, clearance))
                return true;
    return false;
}

// ---- removing and moving

MGeometryElement* MShape::takeElementAt(int index)
{
    ListPosition pos = elements.FindIndex(index);
    if (!pos)
        return nullptr;
    MGeometryElement* e = element(pos);
    elements.RemoveAt(pos);
    return e;
}

MGeometryElement* MShape::removeElement(MGeometryElement* e)
{
    if (!e || e == this)
        return nullptr;
    if (ListPosition pos = elements.Find(e)) {
        elements.RemoveAt(pos);
        return e;
    }
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next)
        if (auto* sub = element(pos)->asShape())
            if (sub->removeElement(e))
                return e;
    return nullptr;
}

bool MShape::deleteElement(MGeometryElement* e)
{
    if (!removeElement(e))
        return false;
    delete e;
    return true;
}

MGeometryElement* MShape::takeElement(const CString& name, int ignoreCase)
{
    if (hasName(name, ignoreCase))
        return nullptr;
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        if (e->hasName(name, ignoreCase)) {
            elements.RemoveAt(pos);
            return e;
        }
        if (auto* sub = e->asShape())
            if (MGeometryElement* found = sub->takeElement(name, ignoreCase))
                return found;
    }
    return nullptr;
}

bool MShape::isSelfOrInside(const MGeometryElement* e) const
{
    return e == this || !visitAll(*this, [&](MGeometryElement* x) { return x != e; });
}

void MShape::moveBezierFigures(MShape* target)
{
    moveElementsOfType<MSimpleBezierFigure>(target);
}

void MShape::moveElementsOfColor(int color, MShape* target)
{
    if (target && isSelfOrInside(target))
        return;
    const int wanted = color & 0xFFFFFF;
    for (;;) {
        MGeometryElement* found = nullptr;
        for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
            MGeometryElement* e = element(pos);
            auto* sub = e->asShape();
            if (sub && !sub->isSingleColored()) {
                sub->moveElementsOfColor(color, target);
                continue;
            }
            if (packedOf(*e) == wanted) {
                found = e;
                break;
            }
        }
        if (!found)
            return;
        elementLeaving(*found);
        removeElement(found);
        if (target)
            target->addElement(found);
        else
            delete found;
    }
}

// ---- style and label care

void MShape::setColorRecursive(MGeometryElement* root, int color, const int* exceptedColor, int keepAlpha)
{
    if (!root)
        return;
    root->style.setColor(color, 255);
    auto* shape = root->asShape();
    if (!shape)
        return;
    for (ListPosition pos = shape->elements.GetHeadPosition(); pos; pos = pos->next) {
        MGeometryElement* e = element(pos);
        const int packed = packedOf(*e);
        if (packed != MElementStyle::kPackedPaper && (!exceptedColor || packed != (*exceptedColor & 0xFFFFFF)))
            e->style.setColor(color, keepAlpha ? e->style.color.alpha() : 255);
        if (e->asShape())
            setColorRecursive(e, color, exceptedColor, keepAlpha);
        else if (auto* label = dynamic_cast<MLabel*>(e))
            label->setTextColor(color);
    }
}

void MShape::setStyleRecursive(const MElementStyle& newStyle)
{
    style = newStyle;
    propagateStyle();
}

void MShape::propagateStyle()
{
    visitAll(*this, [&](MGeometryElement* e) {
        e->style = style;
        return true;
    });
}

void MShape::scaleLineWidths(double factor)
{
    if (nearlyEqual(factor, 1.0, 4))
        return;
    visitPrimitives(*this, [&](MGeometryElement* e) { e->style.scaleWidth(factor); });
}

void MShape::clearDescriptions()
{
    visitAll(*this, [](MGeometryElement* e) {
        e->descriptionText = CString();
        return true;
    });
}

void MShape::attachLabels()
{
    for (MLabel* label : labelList())
        label->attachTo(label->position);
}

void MShape::invalidateLabelLayouts()
{
    for (MLabel* label : labelList())
        label->clearLayoutCache();
}

// ---- geometry and layout

MPoint MShape::centre() const
{
    int left, right, bottom, top;
    if (!getBounds(MIntPoint(0, 0), left, right, bottom, top, 0))
        return MPoint();
    return MPoint(double(qint64(left) + right) / 2, double(qint64(bottom) + top) / 2);
}

void MShape::fitWithin(double maxArea, double maxHeight, double maxWidth)
{
    if (maxArea > 0) {
        const MIntSize s = size();
        const double area = double(qint64(s.cx) * qint64(s.cy));
        if (area > maxArea)
            scale(std::sqrt(maxArea / area));
    }
    if (maxHeight > 0 && size().cy > maxHeight)
        scaleToHeight(maxHeight);
    if (maxWidth > 0 && size().cx > maxWidth)
        scaleToWidth(maxWidth);
}

void MShape::scaleToHeight(double height)
{
    const int current = size().cy;
    if (current > 0)
        scale(height / current);
}

void MShape::scaleToWidth(double width)
{
    const int current = size().cx;
    if (current > 0)
        scale(width / current);
}

MLayoutBox* MShape::layoutInText(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    int left = 0, right = 0, bottom = 0, top = 0;
    getBounds(MIntPoint(0, 0), left, right, bottom, top, 0);
    const int width = toInt32(double(right) - left + 1);
    const int fullHeight = toInt32(double(top) - bottom + 1);
    int height = fullHeight;
    int descent = fullHeight;
    if (verticalAlignment == 2) {
        descent = 0;
    } else if (verticalAlignment == 3) {
        if (bottom > 0) {
            height = top;
            descent = 0;
        } else if (top < 0) {
            height = -bottom;
            descent = -bottom;
        } else {
            descent = -bottom;
        }
    }
    *result = MLayoutBox(width, height, descent);
    if (measureOnly)
        return result;
    double dy = 0;
    if (verticalAlignment == 2)
        dy = -double(bottom);
    else if (verticalAlignment != 3)
        dy = -double(top);
    const MIntPoint offset(toInt32(double(position->x) - left), toInt32(position->y + dy));
    MIntSize drawn;
    draw(&drawn, context, &offset, 0);
    position->x = toInt32(double(position->x) + width);
    return result;
}

void MShape::alignWithText(int pixelSize)
{
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    QFont font = defaultMathFont();
    font.setPixelSize(pixelSize > 0 ? pixelSize : 1);
    MIntPoint pen(0, 0);
    const MLayoutBox box = layoutText(context, font, QStringLiteral("Text"), pen, true);
    alignCorner(4);
    translate(0, box.ascent());
    verticalAlignment = 3;
}
