#pragma once

#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/drawing/MPrintable.h"
#include "math/numbers/MVariableFactor.h"

class MIntPoint;
class MLayoutBox;
class QFont;

// A named vector inside an expression tree: one variable symbol (drawn bold or with an
// arrow, after the teacher's preference) or a name of two or more letters (always with an
// arrow).
class MVectorVar : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MVectorVar)

public:
    MVectorVar();
    // The factor (symbol, exponent 1, attached) adopts the attached object.
    MVectorVar(int symbol, MMathObject* attached);
    MVectorVar(const MVectorVar& other);
    MVectorVar& operator=(const MVectorVar& other);
    ~MVectorVar() override;

    void Serialize(CArchive& ar) override;

    // A single letter, a one-variable term of coefficient 1 or a name starting with a
    // letter; false, changing nothing, for anything else.
    bool parse(const CString& text);
    bool isValid() const;
    bool hasAttachedObject() const;
    bool isFlat() const;
    bool containsKind(int kind) const;
    bool largestMagnitude(double& out) const;
    quint32 hash() const;
    void clearLayoutCache();
    CString toDescriptionText() const;
    CString toInputText() const;

    MLayoutBox* draw(
        MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly);
    ZV_DECLARE_PRINTABLE

    MVariableFactor factor { '0', 1, nullptr };
    CString name;

private:
    // 1 arrow, 0 bold: a name always has the arrow.
    int effectiveStyle() const;
};
