#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

#include <memory>

class MMathList;
class MMathObject;

// The text element of figures: math content placed at a point. The anchor flags say which
// part of the content's box lies on the point; a direction picks the anchor so that the label
// lies on that side of its point, and is kept up to date when the figure turns or mirrors.
class MLabel : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MLabel)
public:
    enum Anchor
    {
        AnchorLeft = 0x01,
        AnchorRight = 0x02,
        AnchorCentreX = 0x04,
        AnchorBelow = 0x08,
        AnchorBaseline = 0x10,
        AnchorAbove = 0x20,
        AnchorCentreY = 0x40,
        // The whole value: the box is centred on the rotation centre.
        AnchorRotatedCentre = 128,
    };

    MLabel();
    MLabel(const MMathList& content, const MPoint& position, int anchor, const CString& name);
    MLabel(const MMathObject& item, const MPoint& position, int anchor, const CString& name);
    MLabel(const MMathObject& item, const MPoint& position, const MVector& direction, const CString& name);
    // Plain text in "Arial" 8 points.
    MLabel(const char* text, const MPoint& position, int anchor, const CString& name);
    MLabel(const CString& text, const MPoint& position, int anchor, const CString& name);
    MLabel(const MPoint& position, int anchor, const CString& name);
    MLabel(const MLabel& other);
    MLabel& operator=(const MLabel& other);
    ~MLabel() override;

    MLabel* asLabel() override { return this; }

    void Serialize(CArchive& ar) override;

    CString description(int showAnswers) const override;
    // Scaled, an attached label keeps its offset from the attach point.
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;
    QList<MPrintable*> subItems() const override;

    void setAnchor(int newAnchor);
    void setDirection(const MVector& newDirection);
    void placeTowards(double degrees);
    void placeCentreTowards(double degrees);
    void attachTo(const MPoint& point);

    // 0xBBGGRR, for every item of the content.
    void setTextColor(int color);
    bool maxNumericValue(double& value) const;
    bool hasInvalidItem() const;
    void clearLayoutCache();
    // Measures the content and finds its ink, both kept with it: copies made afterwards carry
    // them and need no measuring of their own.
    void measureContent() const;

    bool isSameAs(const MLabel& other) const;
    // True when an edge of the box, grown by the clearance on every side, crosses the
    // segment; a segment wholly inside does not count.
    bool crossesSegment(const MSimpleLineSegment& segment, int ink, int clearance = 0) const;

    // Where the content's layout origin goes for a box of that size.
    MPoint anchorPoint(const MLayoutBox& box) const;
    // Clears round the label's ink (at the offset) to the paper's colour, a little wider on
    // every side, so that it reads over what was drawn before.
    void clearPlace(MDrawContext& context, const MIntPoint& offset) const;

    MMathList& content() { return *m_content; }
    const MMathList& content() const { return *m_content; }

    MPoint position;
    MPoint rotationCentre;
    qint32 anchor = AnchorCentreX | AnchorCentreY;
    MPoint attachPoint;
    qint32 attached = 0;
    // Degrees counter-clockwise; 0 is upright.
    qint32 rotation = 0;
    // (0, 0) when the label has no direction.
    MVector direction;

private:
    MPoint pivot() const;
    // Re-chooses the anchor after the direction has been mapped with the rest of the label.
    void replaceDirection(const MVector& mapped);

    std::unique_ptr<MMathList> m_content;
};
