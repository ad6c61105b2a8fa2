#pragma once

#include "core/model/CObject.h"
#include "math/tree/MExpression.h"
#include "math/objects/MOrderedPair.h"

class QBrush;
class QPen;

// What a function graph draws on its grid: a colour (0xBBGGRR), a pen width in twips and a
// line style (10 solid, anything else dashed).
class MGraphFeature : public CObject
{
    ZV_DECLARE_SERIAL(MGraphFeature)
public:
    static constexpr int kSolid = 10;

    MGraphFeature();
    MGraphFeature(int color, int width, int lineStyle);
    MGraphFeature(const MGraphFeature& other);
    MGraphFeature& operator=(const MGraphFeature& other);
    ~MGraphFeature() override;

    // The feature part every feature class writes first.
    void Serialize(CArchive& ar) override;

    // Miter joins, flat caps; a dash line unless solid.
    virtual QPen pen() const;
    // Solid, or cross-hatched unless solid.
    virtual QBrush brush() const;

    qint32 color = 0xFF0000;
    qint32 width = 18;
    qint32 lineStyle = kSolid;
};

// A line x = value, or the boundary of the region x relation value.
class MVerticalLine : public MGraphFeature
{
    ZV_DECLARE_SERIAL(MVerticalLine)
public:
    static constexpr int kPlain = 90;

    MVerticalLine();
    // A strict relation (40 <, 50 >) always draws dashed.
    MVerticalLine(double x, int color, int width, int lineStyle, int kind);
    MVerticalLine(const MVerticalLine& other);
    ~MVerticalLine() override;

    void Serialize(CArchive& ar) override;

    // Only the x values count, compared exactly.
    bool operator==(const MVerticalLine& other) const;

    double x = -1.0;
    qint32 kind = kPlain;
};

// A curve y = f(x) in the expression's single variable, or the boundary of the region
// y relation f(x).
class MGraphFunction : public MGraphFeature
{
    ZV_DECLARE_SERIAL(MGraphFunction)
public:
    static constexpr int kPlain = 90;

    MGraphFunction();
    // An expression in two or more variables cannot be drawn as y = f(x): it becomes the
    // constant 1.
    MGraphFunction(const MExpression& expression, int color, int width, int lineStyle, int mode);
    MGraphFunction(const MGraphFunction& other);
    ~MGraphFunction() override;

    void Serialize(CArchive& ar) override;

    // False where the expression has no value (a division by zero, for example).
    bool evaluate(double x, double& out) const;
    // Same mode and the same expression once both are written in x.
    bool isSameFunction(const MGraphFunction& other) const;

    MExpression expression;
    // 0 when the expression has no variable.
    char variable = 0;
    qint32 mode = kPlain;
};

// A point of the graph at an ordered pair.
class MGraphPoint : public MGraphFeature
{
    ZV_DECLARE_SERIAL(MGraphPoint)
public:
    MGraphPoint();
    MGraphPoint(const MOrderedPair& pair, int color, int width, int lineStyle);
    MGraphPoint(const MGraphPoint& other);
    ~MGraphPoint() override;

    void Serialize(CArchive& ar) override;

    // Only the coordinates count, not the colour, width or style.
    bool operator==(const MGraphPoint& other) const;

    MOrderedPair pair;
};
