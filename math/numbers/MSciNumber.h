#pragma once

#include "core/model/CObject.h"

#include <QtCore/QtGlobal>

// A number in scientific notation, mantissa × 10^exponent. A stored value only: read and
// written back, never drawn.
class MSciNumber : public CObject
{
    ZV_DECLARE_SERIAL(MSciNumber)
public:
    MSciNumber();
    ~MSciNumber() override;

    void Serialize(CArchive& ar) override;

    double mantissa = 0.0;
    qint32 exponent = 0;
};
