#pragma once

#include "generators/factors-and-expressions/MVerbalExpressionOptions.h"

// The settings of writing numeric expressions, in the order they are stored.
struct VerbalExpressionMSNumericFields : VerbalPhraseFields
{
    qint32 m_nMultiplicationSymbol; // answers show multiplication as 0 a cross, 1 a dot
};

extern const MOptionTable<VerbalExpressionMSNumericFields> kVerbalExpressionMSNumericTable;

class MVerbalExpressionMSNumericOptions : public MVerbalExpressionOptions<VerbalExpressionMSNumericFields>
{
    Q_OBJECT
public:
    explicit MVerbalExpressionMSNumericOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override { MVerbalExpressionOptions::setEasyOptions(); }
    void setMediumOptions() override { MVerbalExpressionOptions::setMediumOptions(); }
    void setHardOptions() override { MVerbalExpressionOptions::setHardOptions(); }
};
