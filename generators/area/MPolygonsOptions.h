#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the polygon-area topic, in the order they are stored.
struct PolygonsFields
{
    qint32 sizeIndex;           // slider 0..6: the largest number, 10 to 50
    qint32 indicateRightAngles; // red right-angle marks and dashed dividing lines
    qint32 integersOnly;        // every labelled length whole
    qint32 find;                // 0 the area of a composite polygon, 1 of a shaded region
    qint32 numberOfShapes;      // 0 fewer, 1 more, 2 either
};

extern const MOptionTable<PolygonsFields> kPolygonsTable;

class MPolygonsOptions : public MTopicOptions<PolygonsFields>
{
    Q_OBJECT
public:
    explicit MPolygonsOptions(QWidget* parent = nullptr);

    // Besides the frame's pass, shows the largest number the slider allows beside it.
    void optionsChanged() override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
