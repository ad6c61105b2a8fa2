#pragma once

#include "generators/frame/MTopicGenerator.h"
#include "generators/frame/MTopicOptions.h"

namespace zvtest {

// A topic on the options frame with a rule between its fields and a control that depends
// on another: the smallest shape of what the number topics declare.
struct FrameFields
{
    qint32 size;      // radio group, enabled only with a number line
    qint32 integers;  // check box, stored as one byte
    qint32 decimals;  // check box, stored as one byte
    qint32 form;      // radio group: 0 number line, 1 text, 2 bars
};

// At least one kind of number.
void frameRules(FrameFields& f);

inline const MOptionTable<FrameFields> kFrameTable {
    {
        { "radioSmall", &FrameFields::size, 0, 0, 1 },
        boolOption("checkIntegers", &FrameFields::integers, true),
        boolOption("checkDecimals", &FrameFields::decimals, false),
        { "radioForm1", &FrameFields::form, 0, 0, 2 },
    },
    frameRules
};

class FrameOptions : public MTopicOptions<FrameFields>
{
public:
    FrameOptions();
    void setEasyOptions() override { fields.form = 0; }
    void setHardOptions() override
    {
        fields.form = 2;
        fields.decimals = 1;
    }

protected:
    void updateEnabling() override;
};

class FrameGenerator : public MTopicGenerator<FrameOptions>
{
    ZV_DECLARE_SERIAL(FrameGenerator)

public:
    FrameGenerator();
    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    FrameOptions* dialog() { return options(); }
};

} // namespace zvtest
