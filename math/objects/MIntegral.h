#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"

#include <memory>

class CString;
class MExpression;
class MIntPoint;
class MLayoutBox;
class MMathList;
class QFont;

// An integral inside an expression tree: a slanted sign, optional limits, the integrand
// and the differential. Complete when integrand and variable are present; the limits are
// optional and independent. Only written, drawn and compared.
class MIntegral : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MIntegral)

public:
    MIntegral();
    MIntegral(const MIntegral& other);
    MIntegral& operator=(const MIntegral& other);
    MIntegral(
        const MExpression& integrand, const MExpression& variable, const MExpression& lower, const MExpression& upper);
    // The variable is the integrand's first one (x when it has none).
    MIntegral(const MExpression& integrand, const MExpression& lower, const MExpression& upper);
    explicit MIntegral(const MExpression& integrand);
    // The keyword form; an integral without its "of" group stays empty.
    explicit MIntegral(const char* text);
    ~MIntegral() override;

    void Serialize(CArchive& ar) override;

    // Adopts both (either may be null).
    void setIntegrand(MExpression* newIntegrand, MExpression* newVariable);
    void clear();

    bool isComplete() const { return integrand && variable; }
    bool isValid() const;
    // Incomplete integrals are unequal to everything, themselves included.
    bool operator==(const MIntegral& other) const;
    bool isIdentical(const MIntegral& other) const;
    bool containsKind(int kind) const;
    bool largestMagnitude(double& out) const;
    quint32 hash() const;
    void clearLayoutCache();
    // The leading -1 fold on the integrand, the variable and each limit that is one
    // expression; whether any of them changed.
    bool foldNegativeFactors();
    CString toInputText() const;
    CString toDescriptionText() const;

    MLayoutBox* draw(
        MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly);
    ZV_DECLARE_PRINTABLE

    std::unique_ptr<MExpression> integrand;
    std::unique_ptr<MExpression> variable;
    std::unique_ptr<MMathList> lowerLimit;
    std::unique_ptr<MMathList> upperLimit;

private:
    void copyFrom(const MIntegral& other);
    bool hasDefaultVariable() const;
    // The keyword form with described parts, which descriptions show in brackets.
    CString keywordDescription() const;
    // d times the variable as one product when the variable is a plain single variable;
    // false (out untouched) when d and the variable are written separately.
    bool differentialProduct(MExpression& out) const;
};
