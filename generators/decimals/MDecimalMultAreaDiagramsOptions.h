#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of decimal multiplication with area diagrams, in the order they are stored.
struct DecimalMultAreaDiagramsFields
{
    qint32 factorType1; // a.t times a whole digit (either order)
    qint32 factorType2; // a.t times b.t
    qint32 factorType3; // 0.at times a tenth (either order)
    qint32 factorType4; // 0.at times 0.bt
    qint32 symbol;      // 0 ×, 1 a dot between parenthesised factors
    qint32 complexity;  // 0 complete the model, 1 draw it, 2 or 3 draw it and multiply in columns (full, condensed)
};

// At least one factor type: none falls back to the first.
void decimalMultAreaDiagramsRules(DecimalMultAreaDiagramsFields& f);

extern const MOptionTable<DecimalMultAreaDiagramsFields> kDecimalMultAreaDiagramsTable;

class MDecimalMultAreaDiagramsOptions : public MTopicOptions<DecimalMultAreaDiagramsFields>
{
    Q_OBJECT
public:
    explicit MDecimalMultAreaDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

private:
    // Every factor type and that way of finding the product.
    void setAreaPreset(int complexity);
};
