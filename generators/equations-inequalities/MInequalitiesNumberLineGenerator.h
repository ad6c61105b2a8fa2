#pragma once

#include "generators/equations-inequalities/MInequalitiesNumberLineOptions.h"
#include "generators/equations-inequalities/MInequalityLineGenerator.h"

// An inequality x REL v beside its graph on a number line (a ray from an open or closed
// circle at v): the student writes the inequality of a graph, or graphs an inequality.
class MInequalitiesNumberLineGenerator : public MInequalityLineGenerator<MInequalitiesNumberLineOptions>
{
    ZV_DECLARE_SERIAL(MInequalitiesNumberLineGenerator)

public:
    static constexpr qint32 kKindCode = 761;

    MInequalitiesNumberLineGenerator();

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    MInequalitiesNumberLineOptions* dialog() { return options(); }
};
