#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the cube-formula topic, in the order they are stored.
struct CubeFormulaFields
{
    qint32 given;      // 0, 1 isometric drawing without or with dots, 2 figure, 3 net,
                       // 4 side length, 5 volume, 6 surface area in words
    qint32 showWork;   // worked formulas in the answer key (stored as one byte)
    qint32 complexity; // 0 the volume, 1 the surface area, 2 both
};

// A volume given asks only for the surface area, a surface area given only for the volume.
void cubeFormulaRules(CubeFormulaFields& f);

extern const MOptionTable<CubeFormulaFields> kCubeFormulaTable;

class MCubeFormulaOptions : public MTopicOptions<CubeFormulaFields>
{
    Q_OBJECT
public:
    explicit MCubeFormulaOptions(QWidget* parent = nullptr);

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
