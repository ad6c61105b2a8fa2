#pragma once

#include "generators/decimals/MDecimalColumnOptions.h"

// With 4 digits and both numbers shifted by two places (or free to be), no column can hold
// two non-zero digits, so only no regrouping can be met.
bool decimalAdditionRegroupLocked(const DecimalColumnFields& f);

extern const MOptionTable<DecimalColumnFields> kDecimalAdditionTable;

class MDecimalAdditionOptions : public MDecimalColumnOptions
{
    Q_OBJECT
public:
    explicit MDecimalAdditionOptions(QWidget* parent = nullptr);

protected:
    void updateEnabling() override;
};
