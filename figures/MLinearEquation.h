#pragma once

#include "core/CObject.h"

// The line a x + b y = c with integer coefficients, kept reduced: no common factor and a
// non-negative a.
class MLinearEquation : public CObject
{
    ZV_DECLARE_SERIAL(MLinearEquation)
public:
    MLinearEquation();
    MLinearEquation(const MLinearEquation& other);
    ~MLinearEquation() override;

    void Serialize(CArchive& ar) override;

    void getCoefficients(int& outA, int& outB, int& outC) const;
    void clear();
    // Divides by the common factor (a lone nonzero coefficient by itself, with its sign) and
    // makes a non-negative.
    void normalize();

    qint32 a = 0;
    qint32 b = 0;
    qint32 c = 0;
};
