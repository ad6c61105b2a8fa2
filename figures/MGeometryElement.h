#pragma once

#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MPrintable.h"
#include "core/util/LifeToken.h"
#include "figures/MElementStyle.h"

class MLabel;
class MPoint;
class MShape;
class MRectangle;
class MSimpleLineSegment;
class MVector;

// The base of everything drawn as a picture: primitives, labels, dots and composite figures.
// Coordinates are doubles in twips with y up; bounds are whole twips with bottom the
// smallest y and top the largest. Any element can also stand in a line of math content.
class MGeometryElement : public CObject, public MPrintable
{
public:
    explicit MGeometryElement(const CString& name = CString());
    MGeometryElement(const MGeometryElement& other);
    MGeometryElement& operator=(const MGeometryElement& other);
    ~MGeometryElement() override;

    // This element as a group of elements, or null: figures are walked often, and a failed
    // dynamic_cast to a group costs a search of the whole class tree for every primitive.
    virtual MShape* asShape() { return nullptr; }
    virtual const MShape* asShape() const { return nullptr; }
    // This element as a label, or null, for the same reason.
    virtual MLabel* asLabel() { return nullptr; }

    // The element part every element class writes before its own fields.
    void Serialize(CArchive& ar) override;

    // Empty for an element in the answer colour unless answers are shown.
    virtual CString description(int showAnswers) const;

    virtual void scale(double factor) = 0;
    virtual void rotate(MPoint centre, double degrees) = 0;
    void translate(const MPoint& by);
    virtual void translate(double dx, double dy) = 0;
    // Mirror image across the whole line through the segment's end points.
    virtual void reflect(const MSimpleLineSegment& mirror) = 0;
    // Turns the element, lying in the plane z = depth, about the x axis (tilt) and the y axis
    // (turn) and projects it back with the eye 9000 twips in front.
    virtual void project3D(double depth, double tilt, double turn) = 0;
    // Maps every point (x, y) to x u + y v.
    virtual void transform(const MVector& u, const MVector& v) = 0;
    // Puts the extent into size and, unless measuring, paints shifted by the offset.
    virtual MIntSize* draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly) = 0;
    // False, with the outputs untouched, when there is nothing to bound.
    virtual bool getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const = 0;
    // left, top (largest y), right, bottom (smallest y); all 0 without bounds.
    virtual MIntRect boundingRect(MIntPoint origin) const;
    virtual MIntSize size() const;
    // Moves the element so that a corner of its bounds lies on the origin:
    // 1 bottom-left, 2 bottom-right, 3 top-right, 4 top-left.
    virtual void alignCorner(int corner);
    // Equal pictures give equal codes; used to turn down duplicate questions.
    virtual qint32 signature() const;
    // One line of the developer's element listing.
    virtual CString dump(int depth) const;
    // Composite figures frame their style differently in the listing.
    virtual bool isCompositeFigure() const { return false; }

    // The bounds of both (at the origin, ink as given), each grown by the margin on every
    // side, meet or touch; false when either has no bounds.
    bool overlaps(const MGeometryElement& other, int margin, int ink) const;
    // The same test on bounds already found (y up: top above bottom).
    static bool boundsMeet(const MIntRect& a, const MIntRect& b, int margin);

    void setName(const CString& newName);
    bool hasName(const CString& text, int ignoreCase) const;

    // These move only the other element.
    void alignLeftEdge(MGeometryElement& other) const;
    void alignTopEdge(MGeometryElement& other) const;
    void placeRight(MGeometryElement& other, double gap) const;
    void placeBelow(MGeometryElement& other, double gap) const;
    // The same moves beside bounds already found (at the origin), for an anchor that places
    // several elements and need not be measured for each.
    static void alignTopEdgeTo(const MIntRect& anchor, MGeometryElement& other);
    static void placeRightOf(const MIntRect& anchor, MGeometryElement& other, double gap);

    // A new rectangle, owned by the caller, around the bounds at the origin, grown by half of
    // each margin on either side.
    MRectangle* makeBoundingRectangle(int horizontalMargin, int verticalMargin, const CString& rectangleName) const;

    void reflectInXAxis();
    void reflectInYAxis();

    // The element sits below the baseline: the whole height is descent.
    MLayoutBox* layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly) override;

    // Expires when this element is destroyed, so that a holder that does not own the element
    // (a typed graph line and what it drew) can tell whether it may still use it.
    std::weak_ptr<const void> lifeWatch() const { return m_life.watch(); }

    MElementStyle style;
    CString name;
    // Filled by the figure operations; copied with the element, never stored.
    CString descriptionText;

private:
    MLifeToken m_life;
};

// The geometry every drawn element supplies: the transforms, drawing and bounds. A class
// writes this once and states only what else differs (signature, description, dump).
#define ZV_DECLARE_GEOMETRY                                                                                        \
    using MGeometryElement::translate;                                                                             \
    void scale(double factor) override;                                                                            \
    void rotate(MPoint centre, double degrees) override;                                                           \
    void translate(double dx, double dy) override;                                                                 \
    void reflect(const MSimpleLineSegment& mirror) override;                                                       \
    void project3D(double depth, double tilt, double turn) override;                                               \
    void transform(const MVector& u, const MVector& v) override;                                                   \
    MIntSize* draw(MIntSize* size, MDrawContext* context, const MIntPoint* offset, int measureOnly) override;       \
    bool getBounds(MIntPoint origin, int& left, int& right, int& bottom, int& top, int ink) const override;
