#pragma once

#include "generators/factors-and-expressions/MVerbalExpressionOptions.h"

// The settings of writing algebraic expressions, in the order they are stored.
struct VerbalExpressionMSFields : VerbalPhraseFields
{
    qint32 m_nVariableStyle; // 0 a letter, 1 the words "a number"
};

extern const MOptionTable<VerbalExpressionMSFields> kVerbalExpressionMSTable;

class MVerbalExpressionMSOptions : public MVerbalExpressionOptions<VerbalExpressionMSFields>
{
    Q_OBJECT
public:
    explicit MVerbalExpressionMSOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override { MVerbalExpressionOptions::setEasyOptions(); }
    void setMediumOptions() override { MVerbalExpressionOptions::setMediumOptions(); }
    void setHardOptions() override { MVerbalExpressionOptions::setHardOptions(); }

protected:
    // Every preset writes the variable as a letter again.
    void setTopicPreset() override { fields.m_nVariableStyle = 0; }
};
