#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the triangle-area topic, in the order they are stored (each as a 32-bit
// int, check boxes too).
struct TrianglesFields
{
    qint32 numRange;                 // slider position, read through largestNumberForSize
    qint32 provide;                  // 0 a labelled figure, 1 a sentence
    qint32 integersOnly;             // base, height and area whole numbers
    qint32 allowOppositeNotOverBase; // the apex may lie beyond the end of the base
    qint32 allowRotation;            // some figures turned off their base
    qint32 labelExtraSide;           // the slanted side's length is given too
    qint32 find;                     // 0 the area, 1 the missing base or height
};

extern const MOptionTable<TrianglesFields> kTrianglesTable;

class MTrianglesOptions : public MTopicOptions<TrianglesFields>
{
    Q_OBJECT
public:
    explicit MTrianglesOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
