#pragma once

#include "generators/decimals/MDecimalMultAreaDiagramsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/tree/MExpression.h"

// Products of two small decimals found with a place-value area model: complete the model's
// partial products, draw it, or draw it and multiply in columns as well. The first factor
// always lies between 1.4 and 1.8 times the second, so the model is wider than tall.
class MDecimalMultAreaDiagramsGenerator : public MTopicGenerator<MDecimalMultAreaDiagramsOptions>
{
    ZV_DECLARE_SERIAL(MDecimalMultAreaDiagramsGenerator)

public:
    static constexpr qint32 kKindCode = 722;

    MDecimalMultAreaDiagramsGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MDecimalMultAreaDiagramsOptions* dialog() { return options(); }

private:
    // The two factors of the type (larger first); false when the capped draws found none.
    bool drawFactors(int type, double& first, double& second) const;
    void buildProductQuestion();

    // Of the question built last, for its wrong answers; never stored.
    MExpression answerExpression;
    qint32 lastFactorType = 0;
};
