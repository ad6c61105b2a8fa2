#pragma once

#include "core/model/CObList.h"
#include "figures/MGeometryElement.h"

#include <QtCore/QList>

class MAngleRecord;
class MGeometryGraph;
class MLabel;
class MMathList;
class MPoint;
class MPointElement;
class MPolygon;
class MRectangle;
class MSimpleCircle;
class MSimpleLineSegment;
class MSimplePolyLine;
class MSimplePolygon;
class MTriangle;
class MVector;

// The composite figure: an ordered list of elements, sub-figures included, that behaves as
// one element. List order is drawing order. Builders find the parts again by name, so the
// names they give (a name + " Group", "%s Side %i", "%s Tick %i") are part of the contract.
//
// Ownership: the shape owns every element in `elements`; the add and insert operations take
// ownership, the take and remove operations hand it back to the caller.
class MShape : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MShape)
public:
    explicit MShape(const CString& name = CString());
    // Takes ownership of the first element.
    MShape(MGeometryElement* first, const CString& name);
    MShape(const MShape& other);
    MShape& operator=(const MShape& other);
    ~MShape() override;

    MShape* asShape() override { return this; }
    const MShape* asShape() const override { return this; }

    void Serialize(CArchive& ar) override;

    CString description(int showAnswers) const override;
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;
    CString dump(int depth) const override;
    bool isCompositeFigure() const override { return true; }

    // Same primitives, whatever their order and nesting.
    virtual bool isSameAs(const MShape& other) const;
    virtual bool isDifferentFrom(const MShape& other) const;
    // Draws with the top-left corner of the bounds on the position.
    virtual MIntSize* drawAtTopLeft(MIntSize* size, MDrawContext* context, const MIntPoint* position, int measureOnly);
    // An element of this shape that the outermost figure being drawn puts over its lines and
    // shading, on a place cleared to the paper's colour (the numbers of a coordinate plane);
    // labels and points are drawn over it in turn. In a plain figure, the tick numbers of the
    // plane it is a copy of (its first two elements are the plane's axes); none otherwise.
    virtual bool liesOnTop(const MGeometryElement& element) const;
    // An element of this shape that its top elements are cleared from: the grid lines of a
    // coordinate plane. What the figure shows over them (shading, outlines) is drawn
    // after the clearing and never erased. In a plain figure, as liesOnTop.
    virtual bool isBackdrop(const MGeometryElement& element) const;
    // The top label moved to the other side of the line it belongs to (a tick number to the
    // other side of its axis); false when it has no other side.
    virtual bool mirroredTopLabel(const MLabel& label, MLabel& mirrored) const;
    // A coordinate plane's parts by the names it gives them, which files keep: its tick numbers
    // ("x = 2 Label", after the plane's name) and its grid lines ("y = -1"). A plane copied
    // into a plain shape (a figure in text, a stored file) keeps its numbers on top by them.
    static bool isPlaneTickNumber(const MGeometryElement& element);
    static bool isPlaneGridLine(const MGeometryElement& element);
    // The phrase naming the figure's class in descriptions ("a triangle"); empty for plain shapes.
    virtual CString altText() const;

    bool canWriteText(int notation) const override;
    CString text(int notation) const override;
    QList<MPrintable*> subItems() const override;

    // --- copying and adding (every add appends and takes ownership of what it appends)
    void copyElementsFrom(const MShape& source);
    MGeometryElement* addElement(MGeometryElement* element);
    // An index outside the list appends.
    MGeometryElement* insertElement(int index, MGeometryElement* element);
    MShape* addShapeCopy(const MShape& shape);
    // A copy of the shape as its own class (a triangle stays a triangle); the caller owns it.
    static MShape* copyOfShape(const MShape& shape);
    MLabel* addLabelCopy(const MLabel& label);
    MSimpleCircle* addSimpleCircleCopy(const MSimpleCircle& circle);
    MSimpleLineSegment* addSimpleLineSegmentCopy(const MSimpleLineSegment& segment);
    MSimplePolyLine* addSimplePolyLineCopy(const MSimplePolyLine& polyLine);
    // Copies of polygon figures and planes, each by its own class's copy.
    MPolygon* addPolygonCopy(const MPolygon& polygon);
    MTriangle* addTriangleCopy(const MTriangle& triangle);
    MRectangle* addRectangleCopy(const MRectangle& rectangle);
    MGeometryGraph* addGeometryGraphCopy(const MGeometryGraph& graph);
    // A 1-twip dot in the colour (0xBBGGRR).
    MPointElement* addDot(const MPoint& position, int color);
    // Ownership of the other shape's elements moves here; the other shape is left empty.
    void moveElementsFrom(MShape& other);
    void deleteAllElements();

    // --- lookup (nothing is removed; returned pointers stay owned by the shape)
    MGeometryElement* elementAt(int index) const;
    // The shape itself, else the first element at any depth, outer before inner.
    static MGeometryElement* findElement(MShape* shape, const CString& name, int ignoreCase);
    // A new list the caller deletes; the labels stay owned here.
    CObList* labels() const;
    void collectLabels(CObList& list) const;
    void collectSimpleLineSegments(CObList& list) const;
    QList<MLabel*> labelList() const;
    QList<MSimpleLineSegment*> simpleSegmentList() const;
    // Primitives at any depth; sub-shapes themselves do not count.
    unsigned elementCount() const;
    bool hasArc() const;
    bool hasBezierFigure() const;
    bool hasCircle() const;
    bool hasEllipse() const;
    bool hasLineSegment() const;
    bool hasPolyLine() const;
    bool hasPolygon() const;
    bool hasLineArt() const;
    bool isSingleColored() const;
    bool labelsContainExpressionKind(int kind) const;
    bool hasInvalidLabel() const;
    bool maxLabelValue(double& value) const;
    bool labelsOverlap(int margin, int ink) const;
    // Labels that overlap (within the margin) or that a line of the figure crosses or comes
    // closer to than the margin, and never closer than a line's width and a half: a label
    // touching a line reads as part of it. Two labels closer than the least gap (two word
    // spaces of a 9-point measure) collide too: "1 yd" a word space from "3 yd" reads as one.
    bool labelsCollide(int margin, int ink) const;
    static constexpr int kLeastLabelClearance = 20;
    static constexpr int kLeastLabelGap = 90;

    // --- removing and moving
    // The caller owns what these return.
    MGeometryElement* takeElementAt(int index);
    MGeometryElement* removeElement(MGeometryElement* element);
    MGeometryElement* takeElement(const CString& name, int ignoreCase);
    bool deleteElement(MGeometryElement* element);
    bool removeMatchingElements(const MGeometryElement& primitive);
    bool containsEqual(const MGeometryElement& primitive) const;
    bool containsAllOf(const MShape& other) const;
    bool removeElementsOf(const MShape& other);
    // Matching elements go to the target, or are deleted when it is null.
    void moveElementsOfColor(int color, MShape* target);
    template <class T> void moveElementsOfType(MShape* target);
    template <class T> void moveElementsNamed(const CString& text, int caseSensitive, MShape* target);
    // Every Bezier curve primitive at any depth, to the target or deleted when it is null.
    void moveBezierFigures(MShape* target);

    // --- style and label care
    // Colours the root and every element below it; an element whose colour is the excepted
    // one keeps it (labels still take the text colour), as does paper laid over the figure
    // (MElementStyle::kPackedPaper), which is no ink.
    static void setColorRecursive(MGeometryElement* root, int color, const int* exceptedColor, int keepAlpha);
    void setStyleRecursive(const MElementStyle& newStyle);
    void propagateStyle();
    void scaleLineWidths(double factor);
    void clearDescriptions();
    void attachLabels();
    void invalidateLabelLayouts();

    // --- geometry and layout
    MPoint centre() const;
    // Limits that are not above 0 are skipped; the shape only ever gets smaller.
    void fitWithin(double maxArea, double maxHeight, double maxWidth);
    void scaleToHeight(double height);
    void scaleToWidth(double width);
    // The layout of a shape standing in a line of math text, by the vertical alignment.
    MLayoutBox* layoutInText(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly);
    // Puts the shape's y = 0 where text of that pixel size has its baseline.
    void alignWithText(int pixelSize);
    quint32 signatureSum() const;

    // --- decorations (each appends what it makes and returns it)
    MSimplePolygon* addArrowHead(const MPoint& tip, const MVector& direction, double sizeFactor, const CString& name);
    MShape* addRightAngleBracket(
        const MPoint& first, const MPoint& vertex, const MPoint& third, double scale, int color, const CString& name);
    MSimpleLineSegment* addPerpendicularTick(
        const MPoint& centre, const MVector& direction, double scale, const CString& name);
    // Null, adding nothing, when the shape has no bounds.
    MLabel* addCaption(const MMathList& content, int dx, int dy, const CString& name);
    MLabel* addMeasureLine(const MLabel& label, const MPoint& from, const MPoint& to, int color, int side,
        double parameter, double gap, int mode);
    MLabel* addLabelAt(
        const MLabel& label, const MPoint& point, const MVector& direction, double gap, int mode, const CString& name);
    MLabel* addBisectorLabel(const MLabel& label, const MPoint& first, const MPoint& vertex, const MPoint& third,
        double gap, int mode, const CString& name, int inside);
    MLabel* addLabelInAngle(const MLabel& label, const MPoint& first, const MPoint& vertex, const MPoint& third,
        double gap, int mode, const CString& name, int reflex, int useArcRadius);
    MLabel* addAngleRecordLabel(
        const MLabel& label, const MAngleRecord& angle, double gap, int mode, const CString& name, int useArcRadius);
    // Null when a right angle got its bracket instead of a label.
    MLabel* addAngleLabel(const MAngleRecord& angle, double value, double precision, int bracketForRightAngle);
    // On the first element, a rectangle as the base of a solid: brackets at its four corners,
    // and countA ticks on sides 1 and 3, countB on sides 2 and 4, each along its neighbour.
    void markBaseRightAngles(double scale, int color);
    void addBaseTicks(int countA, int countB, double scale, int color);
    // The gap in twips kept between a placed label's box and what it names.
    static constexpr double kLabelClearance = 10;

    // --- descriptions and text form
    CString markingsDescription(int showAnswers, int& structured) const;
    void setManualEdit(const CString& text);
    CString manualEditText() const;
    bool isManualEdit() const;

    // Owned; see the class comment.
    CObList elements;
    // 1 hangs below the baseline, 2 stands on it, 3 puts y = 0 on it; others behave as 1.
    qint32 verticalAlignment = 1;

protected:
    // Told of every element that addElement or insertElement took, and of every element that
    // one of the move operations (by colour, class or name) is about to take away from this
    // shape. A plain shape does nothing; a coordinate plane keeps its description to what it
    // shows.
    virtual void elementAdded(const MGeometryElement&) { }
    virtual void elementLeaving(const MGeometryElement&) { }

private:
    // Moving elements into this shape or one of its parts would find them again forever.
    bool isSelfOrInside(const MGeometryElement* e) const;
    // The elements at any depth that lie on top, in drawing order.
    void collectOnTop(QList<MGeometryElement*>& found) const;
    // The elements at any depth that do not lie on top: the marks (labels, points and groups
    // of points and circles) or everything else, of the layer.
    enum class Layer
    {
        All,
        Backdrop,
        Content
    };
    void drawUnderTop(MDrawContext* context, const MIntPoint* offset, bool marks, Layer layer);
    // The lines of what is drawn between the backdrop and the top (not marks), as segments.
    void collectContentLines(QList<MSimpleLineSegment>& lines, bool inBackdrop) const;
    // The shape at any depth that holds the element directly, or null.
    const MShape* holderOf(const MGeometryElement* e) const;
};

// Class walks. A sub-shape that is not a T is searched too; a match ends the walk and the
// walk starts again from the head, so elements may move while it runs.
template <class T> void MShape::moveElementsOfType(MShape* target)
{
    if (target && isSelfOrInside(target))
        return;
    for (;;) {
        MGeometryElement* found = nullptr;
        for (ListPosition pos = elements.GetHeadPosition(); pos;) {
            auto* e = static_cast<MGeometryElement*>(elements.GetNext(pos));
            if (dynamic_cast<T*>(e)) {
                found = e;
                break;
            }
            if (auto* sub = dynamic_cast<MShape*>(e))
                sub->moveElementsOfType<T>(target);
        }
        if (!found)
            return;
        elementLeaving(*found);
        if (target) {
            removeElement(found);
            target->addElement(found);
        } else {
            deleteElement(found);
        }
    }
}

template <class T> void MShape::moveElementsNamed(const CString& text, int caseSensitive, MShape* target)
{
    if (target && isSelfOrInside(target))
        return;
    for (ListPosition pos = elements.GetHeadPosition(); pos;) {
        const ListPosition here = pos;
        auto* e = static_cast<MGeometryElement*>(elements.GetNext(pos));
        const bool named = caseSensitive ? e->name.Find(text.data(), 0) >= 0 : e->name.FindNoCase(text.data(), 0) >= 0;
        if (dynamic_cast<T*>(e) && named) {
            elementLeaving(*e);
            elements.RemoveAt(here);
            if (target)
                target->addElement(e);
            else
                delete e;
        } else if (auto* sub = dynamic_cast<MShape*>(e)) {
            sub->moveElementsNamed<T>(text, caseSensitive, target);
        }
    }
}
