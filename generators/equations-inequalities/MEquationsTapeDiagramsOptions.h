#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the tape-diagram equations topic, in the order they are stored.
struct EquationsTapeDiagramsFields
{
    // The operations an equation may use; the two multiplication and the two division
    // entries differ only in how the first side is written.
    qint32 operationAddition;
    qint32 operationSubtraction;
    qint32 operationMultiplicationDot;         // a ⋅ b, the dot a separate item
    qint32 operationMultiplicationWithoutDots; // one product: 3x, or 3 ⋅ 4 between numbers
    qint32 operationDivisionSign;              // a ÷ b, the sign a separate item
    qint32 operationDivisionFraction;          // one stacked fraction
    qint32 operationRepeatedAddition;
    qint32 xIsolated;       // the variable alone on one side: 0 always, 1 sometimes, 2 never
    qint32 alsoFindUnknown; // the answer also gives the variable's value
    qint32 complexity;      // 0 state whether the diagram matches, 1 draw the diagram
};

extern const MOptionTable<EquationsTapeDiagramsFields> kEquationsTapeDiagramsTable;

class MEquationsTapeDiagramsOptions : public MTopicOptions<EquationsTapeDiagramsFields>
{
    Q_OBJECT
public:
    explicit MEquationsTapeDiagramsOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
