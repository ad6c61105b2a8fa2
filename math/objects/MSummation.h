#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"

#include <memory>

class CString;
class MEquation;
class MExpression;
class MIntPoint;
class MLayoutBox;
class QFont;

// Sigma notation inside an expression tree: an index equation below the sign, an upper
// bound above it and the summand beside it. Only written, drawn and compared; the engine
// never evaluates it. Complete when all three parts are present.
class MSummation : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MSummation)

public:
    MSummation();
    MSummation(const MSummation& other);
    MSummation& operator=(const MSummation& other);
    // Parts that are not found stay absent.
    explicit MSummation(const char* text);
    ~MSummation() override;

    void Serialize(CArchive& ar) override;

    bool isComplete() const { return indexEquation && upperBound && summand; }
    bool isValid() const;
    // An incomplete summation compares equal to every summation.
    bool operator==(const MSummation& other) const;
    bool containsKind(int kind) const;
    bool largestMagnitude(double& out) const;
    quint32 hash() const;
    void clearLayoutCache();
    CString toDescriptionText() const;
    CString toInputText() const;

    MLayoutBox* draw(
        MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly);
    ZV_DECLARE_PRINTABLE

    std::unique_ptr<MEquation> indexEquation;
    std::unique_ptr<MExpression> upperBound;
    std::unique_ptr<MExpression> summand;

private:
    void copyFrom(const MSummation& other);
};
