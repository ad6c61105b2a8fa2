#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the kite-area topic, in the order they are stored.
struct KitesFields
{
    qint32 sizeIndex;      // slider 0..7: the largest diagonal, 8 to 50
    qint32 integersOnly;   // every diagonal even, so every label and area is whole
    qint32 allowRhombuses; // a question is now and then a rhombus
    qint32 findAreaGiven;  // 0 all four segments labelled, 1 the two diagonals, 2 a sentence
};

extern const MOptionTable<KitesFields> kKitesTable;

class MKitesOptions : public MTopicOptions<KitesFields>
{
    Q_OBJECT
public:
    explicit MKitesOptions(QWidget* parent = nullptr);

    // Besides the frame's pass, shows the largest diagonal the slider allows beside it.
    void optionsChanged() override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;
};
