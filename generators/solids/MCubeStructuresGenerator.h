#pragma once

#include "core/model/CString.h"
#include "kit/solids/MCubeStructure.h"
#include "generators/frame/MTopicGenerator.h"
#include "generators/solids/MCubeStructuresOptions.h"
#include "math/tree/MExpression.h"

// The volume and the surface area of a structure of unit cubes drawn isometrically, on dot
// paper or alone: the structure's groups, the paper's size and what is asked come from the
// options; the answer is counted from the structure itself.
class MCubeStructuresGenerator : public MTopicGenerator<MCubeStructuresOptions>
{
    ZV_DECLARE_SERIAL(MCubeStructuresGenerator)

public:
    static constexpr qint32 kKindCode = 781;

    MCubeStructuresGenerator();
    ~MCubeStructuresGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The answer lines for that volume and surface area, as the complexity asks for them.
    MMathList formatAnswer(const MExpression& volume, const MExpression& surfaceArea) const;

    MCubeStructuresOptions* dialog() { return options(); }
    // The cubes of the structure built last, where its drawing shows them.
    const std::vector<MCubeCell>& cubes() const { return m_cubes; }

private:
    // Fills both lists and the signature; false when no structure of the drawn kind fit.
    bool buildStructureQuestion(MMathList& question, MMathList& answer);

    // Of the question built last; the wrong answers read them.
    MExpression m_volume;
    MExpression m_surfaceArea;
    // How many wrong choices kept the right volume or surface area beside a wrong other one,
    // and how many wrong choices were made.
    int m_keptVolumes = 0;
    int m_keptSurfaceAreas = 0;
    int m_wrongChoicesMade = 0;
    CString m_unit;
    std::vector<MCubeCell> m_cubes;
};
