/*
 * Builds a two-choice question: a drawn arrangement of faces either folds into the chosen solid or
 * does not. buildQuestion first picks what kind of arrangement to show, has the net grid draw it,
 * and derives both the right and the wrong statement from that one pick, so the two always
 * contradict each other. A failed drawing or a repeated question asks for a restart before any
 * content is set.
 */
#include "generators/solids/MNetsGridCompareGenerator.h"

#include "core/drawing/MPoint.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/solids/MNetGrid.h"
#include "math/objects/MMathObject.h"

#include <memory>

ZV_IMPLEMENT_SERIAL(MNetsGridCompareGenerator, "CObject", 1)

namespace {

// What the kit's net grid draws: a net, a face too few or too many, or the right faces in a
// place where they do not fold.
enum NetValidity : int
{
    ValidNet = 0,
    WrongFaceCount = 1,
    WrongPlacement = 2
};

} // namespace

MNetsGridCompareGenerator::MNetsGridCompareGenerator()
    : MTopicGenerator(kNetsGridCompareTable, kKindCode, WrongAnswersFromBuilder)
{
}

MNetsGridCompareGenerator::~MNetsGridCompareGenerator() = default;

NetsGridCompareFields MNetsGridCompareGenerator::settings() const
{
    // Clamping works on a copy, so the stored settings stay as they were set.
    NetsGridCompareFields f = fields;
    table().clamp(f);
    return f;
}

CString MNetsGridCompareGenerator::solidName(int solid)
{
    static const char* const kNames[] = { "cube", "square prism", "rectangular prism", "triangular prism" };
    return CString(kNames[solid >= 0 && solid <= 3 ? solid : 3]);
}

MMathList MNetsGridCompareGenerator::assemblyStatement(bool canBeAssembled, int solid)
{
    MMathList statement(MMathObject(canBeAssembled ? "The net can be assembled" : "The net cannot be assembled"));
    statement.appendLine(MMathList(MMathObject(CString("into a ") + solidName(solid) + ".")));
    return statement;
}

void MNetsGridCompareGenerator::buildQuestion(bool answerOnly)
{
    m_choiceCount = 2;
    const NetsGridCompareFields f = settings();
    // Complexity 1 draws 0 or 2, a valid net or misplaced faces; otherwise the draw is 0 or 1, a
    // valid net or a wrong face count.
    const int validity = f.complexity == 1 ? randomEnabledOption3(true, false, true) : randomInt(0, 1);

    MNetGrid netGrid(kGridSquares);
    const int netCode = netGrid.addNet(f.solid, validity);
    if (netCode < 0) {
        requestRestart();
        return;
    }
    std::unique_ptr<MShape> figure(netGrid.shape());
    const int quarterTurns = randomInt(0, 3);
    // Filled before the repeat check, and with the turn included, so the same net turned
    // differently has another signature.
    m_signatureInts = { netCode, quarterTurns, 0, 0, 0, 0 };
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }
    // The grid turns with its net, about the figure's own centre; three quarter turns give 270
    // degrees.
    if (quarterTurns > 0)
        figure->rotate(figure->centre(), 90.0 * quarterTurns);
    m_questionContent = MMathList(MMathObject(*figure));

    m_answerContent = assemblyStatement(validity == ValidNet, f.solid);
    addCandidate(assemblyStatement(validity != ValidNet, f.solid));
    if (!answerOnly)
        setStandardSpaceAfter();
}

void MNetsGridCompareGenerator::setDirections()
{
    setDescription("Identifying Invalid Nets");
    setGeneratedDirections(CString("Determine if each net can be assembled into a ") + solidName(settings().solid) + ".");
}

// Only reached when the statement the build offered was refused.
MMathList MNetsGridCompareGenerator::makeWrongAnswer()
{
    return assemblyStatement(randomChance(50), settings().solid);
}
