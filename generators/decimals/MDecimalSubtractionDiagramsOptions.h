#pragma once

#include "generators/decimals/MDecimalDiagramsOptions.h"

// The settings of decimal subtraction with diagrams, in the order they are stored.
struct DecimalSubtractionDiagramsFields
{
    qint32 regroup;      // 0 none, 1 one, 2 two in one step, 3 two in two steps, 4 two through a zero
    qint32 highestPlace; // 0 ones, 1 tenths, 2 hundredths, 3 thousandths
    qint32 lowestPlace;  // 0 tenths, 1 hundredths, 2 thousandths, 3 ten-thousandths
    qint32 complexity;   // 0 use, 1 complete, 2 draw, 3 read the diagram

    qint32& regrouping() { return regroup; }
    qint32 regrouping() const { return regroup; }
};

extern const MOptionTable<DecimalSubtractionDiagramsFields> kDecimalSubtractionDiagramsTable;

class MDecimalSubtractionDiagramsOptions : public MDecimalDiagramsOptions<DecimalSubtractionDiagramsFields>
{
    Q_OBJECT
public:
    explicit MDecimalSubtractionDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override { MDecimalDiagramsOptions::setEasyOptions(); }
    void setMediumOptions() override { MDecimalDiagramsOptions::setMediumOptions(); }
    void setHardOptions() override { MDecimalDiagramsOptions::setHardOptions(); }
};
