#pragma once

#include "core/model/CObject.h"

#include <QtCore/QtGlobal>

class MEquation;
class MExpression;

// The line a x + b y = c with integer coefficients, kept reduced: no common factor and a
// non-negative a.
class MLinearEquation : public CObject
{
    ZV_DECLARE_SERIAL(MLinearEquation)
public:
    MLinearEquation();
    MLinearEquation(const MLinearEquation& other);
    // The line y = slope x + intercept; an undefined slope gives the line x = 0.
    MLinearEquation(const MExpression& slope, const MExpression& intercept);
    ~MLinearEquation() override;

    void Serialize(CArchive& ar) override;

    void getCoefficients(int& outA, int& outB, int& outC) const;
    void clear();
    // Divides by the common factor (a lone nonzero coefficient by itself, with its sign) and
    // makes a non-negative.
    void normalize();
    // Integer coefficients from three rational constants, scaled by their denominators; the
    // coefficients stay as they were when any of them is not such a number.
    void setFromExpressions(const MExpression& ea, const MExpression& eb, const MExpression& ec);
    // Not a valid expression for a vertical line.
    MExpression slope() const;
    MExpression yIntercept() const;
    // y = m x + k, with xReplacement (when given) in place of x; a vertical line gives a x = c.
    MEquation toEquation(const MExpression* xReplacement) const;

    qint32 a = 0;
    qint32 b = 0;
    qint32 c = 0;
};
