#pragma once

#include "figures/MLinearEquation.h"

// a x + b y relation c, with the relation codes of inequalities (40 <, 50 >, 60 <=, 70 >=,
// 100 not equal). A stored value only: read and written back, never drawn.
class MLinearInequality : public MLinearEquation
{
    ZV_DECLARE_SERIAL(MLinearInequality)
public:
    MLinearInequality();
    ~MLinearInequality() override;

    void Serialize(CArchive& ar) override;

    // Kept as stored, without validation.
    qint32 relation = 40;
};
