#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include "math/objects/MMatrix.h"

class CString;
class MExpression;
class MIntPoint;
class MLayoutBox;
class MLineSegment;
class MPoint;
class QFont;

// A vector of two or three expressions inside an expression tree, shown between angle
// brackets. The components live in a one-column matrix with one row per dimension.
class MExpVectorBase : public CObject, public MPrintable
{
public:
    explicit MExpVectorBase(int dimension);
    MExpVectorBase(const MExpVectorBase& other);
    MExpVectorBase& operator=(const MExpVectorBase& other);
    ~MExpVectorBase() override;

    int dimension() const { return m_dimension; }
    const MMatrix& components() const { return m_components; }
    MMatrix& components() { return m_components; }
    // Component i from 1; null outside 1..dimension.
    MExpression* component(int i) { return m_components.cell(i, 1); }
    const MExpression* component(int i) const { return m_components.cell(i, 1); }

    MExpVectorBase& multiplyBy(const MExpression& factor);
    // The components become the sums; vectors of another dimension are left alone.
    MExpVectorBase& add(const MExpVectorBase& other);
    // sqrt(c1^2 + c2^2 (+ c3^2)), unsimplified.
    MExpression magnitude() const;
    bool isFlat() const;
    bool containsKind(int kind) const;
    quint32 hash() const;
    CString toDescriptionText() const;
    CString toInputText() const;

    MLayoutBox* draw(
        MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly);
    ZV_DECLARE_PRINTABLE

protected:
    // The stored form shared by both dimensions. A component table that does not have one
    // column and a row per dimension is refused.
    void serializeComponents(CArchive& ar);

private:
    MMatrix m_components;
    qint32 m_dimension;
};

class MExpVector2D : public MExpVectorBase
{
    ZV_DECLARE_SERIAL(MExpVector2D)

public:
    MExpVector2D();
    MExpVector2D(const MExpression& x, const MExpression& y);
    void Serialize(CArchive& ar) override;
    // An arrow figure named "Vector", owned by the caller. With start and end both at the
    // origin it points along the components' values and is length × 1000 long; otherwise it
    // runs from start to end. width is in points.
    MLineSegment* toArrowFigure(double length, const MPoint& start, const MPoint& end, double width) const;
};

class MExpVector3D : public MExpVectorBase
{
    ZV_DECLARE_SERIAL(MExpVector3D)

public:
    MExpVector3D();
    MExpVector3D(const MExpression& x, const MExpression& y, const MExpression& z);
    void Serialize(CArchive& ar) override;
};
