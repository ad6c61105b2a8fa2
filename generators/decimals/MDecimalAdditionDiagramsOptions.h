#pragma once

#include "generators/decimals/MDecimalDiagramsOptions.h"

// The settings of decimal addition with diagrams, in the order they are stored.
struct DecimalAdditionDiagramsFields
{
    qint32 regroupings;  // exact regroupings of every addition: 0, 1 or 2
    qint32 highestPlace; // 0 ones, 1 tenths, 2 hundredths, 3 thousandths
    qint32 lowestPlace;  // 0 tenths, 1 hundredths, 2 thousandths, 3 ten-thousandths
    qint32 complexity;   // 0 use, 1 complete, 2 draw, 3 read the diagram

    qint32& regrouping() { return regroupings; }
    qint32 regrouping() const { return regroupings; }
};

extern const MOptionTable<DecimalAdditionDiagramsFields> kDecimalAdditionDiagramsTable;

class MDecimalAdditionDiagramsOptions : public MDecimalDiagramsOptions<DecimalAdditionDiagramsFields>
{
    Q_OBJECT
public:
    explicit MDecimalAdditionDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override { MDecimalDiagramsOptions::setEasyOptions(); }
    void setMediumOptions() override { MDecimalDiagramsOptions::setMediumOptions(); }
    void setHardOptions() override { MDecimalDiagramsOptions::setHardOptions(); }
};
