#pragma once

#include "core/model/CString.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/percents/MConvertingUnitsOptions.h"
#include "math/tree/MExpression.h"

#include <QtCore/QString>

// An amount in one unit to be written in another: within the customary or the metric system
// or between them (by whole-number facts, or by factors rounded to hundredths), in one step
// or through a unit between, bare (3 feet = _____ inches) or about an everyday object, with
// the kit's double number line, ratio table or dimensional-analysis diagram on request. The
// facts come from the kit's units table.
class MConvertingUnitsGenerator : public MTopicGenerator<MConvertingUnitsOptions>
{
    ZV_DECLARE_SERIAL(MConvertingUnitsGenerator)

public:
    static constexpr qint32 kKindCode = 707;

    MConvertingUnitsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;
    QString widerChoiceSetting() const override;

    MConvertingUnitsOptions* dialog() { return options(); }

private:
    void buildConversionQuestion();
    // The answer (or a wrong one) as the question asks for it: the number, a blank and, in a
    // word problem, the unit word. Asks for a restart when the amount is no whole number of
    // hundredths.
    MMathList makeUnitAnswer(int language, MExpression amount, const CString& singular, const CString& plural);

    // The final amount and unit of the last build, for its wrong answers; never stored.
    MExpression answerAmount { 0 };
    CString answerUnitSingular;
    CString answerUnitPlural;
};
