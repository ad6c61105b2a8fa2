#pragma once

#include "generators/frame/MTopicOptions.h"

// The settings of the trapezoid-area topic, in the order they are stored (each as a 32-bit
// int, check boxes too).
struct TrapezoidsFields
{
    qint32 numRange;      // slider position, read through largestNumberForSize
    qint32 integersOnly;  // the bases alike in parity, so that the area is whole
    qint32 allowRotation; // half of the figures turned upside down
    qint32 complexity;    // what the question gives: the cut figures 0..2, a plain figure 3, a sentence 4
};

extern const MOptionTable<TrapezoidsFields> kTrapezoidsTable;

class MTrapezoidsSixthOptions : public MTopicOptions<TrapezoidsFields>
{
    Q_OBJECT
public:
    // The complexity that describes the trapezoid in a sentence instead of drawing it.
    static constexpr qint32 kDescription = 4;

    explicit MTrapezoidsSixthOptions(QWidget* parent = nullptr);

    void doDataExchange(ZvDataExchange* dx) override;

public slots:
    void setEasyOptions() override;
    void setMediumOptions() override;
    void setHardOptions() override;

protected:
    void updateEnabling() override;
};
