#pragma once

#include "generators/factors-and-expressions/MPropertiesOfNumbersOptions.h"
#include "generators/frame/MTopicGenerator.h"

// A short numeric example of one of six properties of addition and multiplication, such as
// 7 + 3 = 3 + 7: either the property is named and the answer says whether the example
// matches it, or the answer is the property's name.
class MPropertiesOfNumbersGenerator : public MTopicGenerator<MPropertiesOfNumbersOptions>
{
    ZV_DECLARE_SERIAL(MPropertiesOfNumbersGenerator)

public:
    static constexpr qint32 kKindCode = 747;

    MPropertiesOfNumbersGenerator();

    // The largest number a slider position stands for; 5 for a position off the slider.
    static int largestNumberFor(int position);
    // The largest number of the current settings.
    int largestNumber() const { return largestNumberFor(fields.numberSize); }
    // The name of a property by its number (0 to 5); any other number names the last.
    static MMathList propertyName(int index);
    // The example of a property on the numbers a, b and c; firstForm picks between the
    // two forms of the associative and identity properties.
    static MMathList propertyExample(int property, int a, int b, int c, bool firstForm);

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MPropertiesOfNumbersOptions* dialog() { return options(); }
};
