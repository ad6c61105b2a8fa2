#pragma once

#include "figures/MShape.h"

class MLabel;
class MLineSegment;
class MSimpleEllipse;

// The curved solids in perspective, drawn from ellipses and straight sides with the same
// tilt convention as the prisms (degrees about the x axis; zero is chosen at random, 50..80).
// Each builds its drawing once, in its constructor; measures that are not above zero, or not
// numbers, leave it empty.

// Elements: name + " Base" and name + " Top" (ellipses), name + " Left Side" and
// name + " Right Side" (MLineSegment).
class MCylinder : public MShape
{
    ZV_DECLARE_SERIAL(MCylinder)
public:
    explicit MCylinder(const CString& name = CString());
    MCylinder(double height, double radius, double tilt, const CString& name);
    MCylinder(const MCylinder& other);
    ~MCylinder() override;

    void Serialize(CArchive& ar) override;

    // The top of the base ellipse and the bottom of the top ellipse nearly meet.
    bool areEllipsesTooClose() const;

    double height = 0;
    double radius = 0;
    double tilt = 0;
};

// Elements: name + " Base" (ellipse), name + " Left Side" (from the base to the apex),
// name + " Right Side" (from the apex to the base); labelRadius adds name + " Radius".
class MCone : public MShape
{
    ZV_DECLARE_SERIAL(MCone)
public:
    explicit MCone(const CString& name = CString());
    MCone(double height, double radius, double tilt, const CString& name);
    MCone(const MCone& other);
    ~MCone() override;

    void Serialize(CArchive& ar) override;

    // A red dashed segment from the base's centre to its rightmost point, named by the
    // argument or, when that is empty, name + " Radius"; owned by the cone. Null without a base.
    MLineSegment* addRadius(const CString& radiusName);
    // The radius with a copy of the label inside the base, or on a leader when it does not fit.
    MLabel* labelRadius(const MLabel& label);
    MLabel* labelSlantSide(const MLabel& label);
    bool isApexOverBase() const;

    double height = 0;
    double radius = 0;
    double tilt = 0;

private:
    MSimpleEllipse* baseEllipse() const;
};

// Elements: name + " Outline" and name + " Ring" (ellipses; the ring grey and dashed).
class MSphere : public MShape
{
    ZV_DECLARE_SERIAL(MSphere)
public:
    explicit MSphere(const CString& name = CString());
    MSphere(double radius, double tilt, const CString& name);
    MSphere(const MSphere& other);
    ~MSphere() override;

    void Serialize(CArchive& ar) override;

    double radius = 0;
    double tilt = 0;
};
