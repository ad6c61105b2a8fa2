#pragma once

#include "core/drawing/MPoint.h"
#include "figures/MGeometryElement.h"

#include <QtCore/QRectF>
#include <QtGui/QTransform>

// One of the built-in pictures as a drawing element. The picture's view box is placed by a
// scale and a centre (`baseTransform`, never stored); every later move, scale, turn, mirror
// or perspective is appended to `userTransform`, so the element is carried through the same
// operations as every other element. One SVG unit is one twip at scale 1.
class MSvgElement : public MGeometryElement
{
    ZV_DECLARE_SERIAL(MSvgElement)
public:
    // The loading factory's element: picture 3 ("bird") at scale 1, no name.
    MSvgElement();
    MSvgElement(int id, const CString& name);
    MSvgElement(const MSvgElement& other);
    ~MSvgElement() override;

    void Serialize(CArchive& ar) override;

    CString description(int showAnswers) const override;
    ZV_DECLARE_GEOMETRY
    qint32 signature() const override;

    // Resets scale, centre and transformations; false, keeping the old box, for an id
    // without a picture.
    bool setPicture(int id);
    void setPosition(const MPoint& point);
    // Does nothing while the box has no height.
    void setHeight(double height);

    // The transform from picture units to the page, before the drawing offset.
    QTransform fullTransform() const;

    static constexpr int kPictureIdLimit = 48;

    qint32 pictureId = 0;
    QTransform baseTransform;
    QTransform userTransform;
    QRectF box;
    double scaleFactor = 1;
    MPoint centre;

private:
    void recomputeBase();
    void append(const QTransform& t);
};

// The name of a picture id (1 .. 48), or an empty text.
CString pictureName(int id);
