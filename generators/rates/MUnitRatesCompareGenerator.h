#pragma once

#include "generators/frame/MTopicGenerator.h"
#include "generators/rates/MUnitRatesCompareOptions.h"

class CString;

// Two people's rates compared: the unit prices two people paid for produce bought by
// weight, or the constant speeds of their two vehicles of one kind. The question asks whose
// rate is higher (faster) or lower (slower), first whether both are the same when the set
// allows equal rates; the answer names the person or says "Yes". A double number line,
// table or graph of both rates, or a worked comparison by cross multiplication, LCM or
// decimal division, is sketched, completed or read under the Provide setting.
class MUnitRatesCompareGenerator : public MTopicGenerator<MUnitRatesCompareOptions>
{
    ZV_DECLARE_SERIAL(MUnitRatesCompareGenerator)

public:
    static constexpr qint32 kKindCode = 706;

    MUnitRatesCompareGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;

    MUnitRatesCompareOptions* dialog() { return options(); }

private:
    // The values of one question, local to one build.
    struct Comparison;

    // The whole build; false when the draw cannot be used: a kit draw found nothing, or the
    // set already holds these rates.
    bool makeRateComparison();
    // The word problem of the comparison, with its unit words; false when no words suit.
    bool makeScenarioText(Comparison& c, CString& text) const;
    // The answer and the two other responses, each one line.
    void makeResponses(const Comparison& c, MMathList& answer, MMathList& other, MMathList& third) const;
    void attachRepresentation(const Comparison& c);
};
