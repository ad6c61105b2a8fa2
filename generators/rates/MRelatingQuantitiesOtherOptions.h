#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the topic of equations for other relationships, in the order they are stored.
struct RelatingQuantitiesOtherFields
{
    qint32 useLinear; // relationships that may be drawn: linear,
    qint32 useInverse; // inversely proportional,
    qint32 useQuadratic; // quadratic,
    qint32 useExponential; // exponential
    qint32 task; // what the equation is used for (RelatingQuantitiesTask)
    qint32 equationProvidedIndex; // 0 the text states the equation, 1 the student writes it
};

enum RelatingQuantitiesTask : qint32
{
    RelatingSolveForOneValue = 0,
    RelatingCompleteTable = 1,
    RelatingCompleteTableAndPlot = 2
};

enum RelatingQuantitiesEquation : qint32
{
    RelatingEquationProvided = 0,
    RelatingEquationNotProvided = 1
};

extern const MOptionTable<RelatingQuantitiesOtherFields> kRelatingQuantitiesOtherTable;

class MRelatingQuantitiesOtherOptions : public MTopicOptions<RelatingQuantitiesOtherFields>
{
    Q_OBJECT
public:
    explicit MRelatingQuantitiesOtherOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
