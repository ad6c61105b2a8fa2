/*
 * Declares the option table and form for decimal subtraction, which reuse the shared column fields
 * unchanged.
 */
#pragma once

#include "generators/decimals/MDecimalColumnOptions.h"

extern const MOptionTable<DecimalColumnFields> kDecimalSubtractionTable;

class MDecimalSubtractionOptions : public MDecimalColumnOptions
{
    Q_OBJECT
public:
    explicit MDecimalSubtractionOptions(QWidget* parent = nullptr);

protected:
    void updateEnabling() override;
};
