// The question's record for the online classroom.
#include "document/MExpQuestion.h"

#include "document/MQuestionPrintable.h"
#include "document/online/MNimbraImage.h"
#include "document/online/MNimbraQuestion.h"
#include "document/online/MNimbraQuestionPart.h"
#include "figures/MShape.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MMathObject.h"
#include <QtCore/QSet>
#include <algorithm>
#include <memory>

namespace {

// The notation every part is written in: per item the shorter of LaTeX and AsciiMath.
constexpr int kNimbraNotation = 2;

} // namespace

// Builds the question's online record: ids, answer index, choices as separate parts, then either
// one text body or up to four bodies, one per answer format with the answer hidden or revealed.
// Pictures are drawn by switching this question's own format and answer state, so those are saved
// first and put back before returning. The caller owns the returned record.
MNimbraQuestion* MExpQuestion::exportToNimbra()
{
    auto record = std::make_unique<MNimbraQuestion>();
    const Signature& id = signature();
    // The kind code (the first integer) is not sent.
    record->setIdConsts(id[1], id[2], id[3], id[4], id[5], id[6]);
    record->setAnswerIndex(answerIndex());
    record->setModifiedByUser(modificationStatus() != MadeByGenerator);

    const int shown = std::min(choicesShown(), kChoicePlaces);
    QSet<QByteArray> keys;
    // The "None of these" place sends that fixed text, not the list stored there, just as the
    // printed choices do.
    for (int i = 0; i < shown; ++i) {
        MNimbraQuestionPart* part = nullptr;
        if (i == noneOfThesePlace())
            part = new MNimbraQuestionPart(MMathList { MMathObject("None of these") }, kNimbraNotation);
        else
            part = new MNimbraQuestionPart(m_choices[static_cast<size_t>(i)], kNimbraNotation);
        keys.insert(part->hash());
        record->setChoice(i, part);
    }
    // The set drops equal hashes: five shown choices with two alike leave four keys, so the flag
    // is false.
    record->choicesDistinct = keys.size() == shown;

    const bool hasGraphs = questionGraph || numberLine || answerGraph;
    if (!hasGraphs && !m_workShape && !multipleChoiceShape) {
        record->setBody(new MNimbraQuestionPart(m_question, kNimbraNotation));
        return record.release();
    }

    const int savedFormat = answerFormat();
    const int savedRevealed = answersRevealed() ? 1 : 0;
    const bool savedValid = layoutValid();
    const MPlacement savedPlacement = placement();

    MQuestionPrintable whole(*this);
    // Drawing reads the format and the revealed flag from the question itself. The cache is
    // cleared each time because printQuestion would otherwise return the size measured for the
    // previous form.
    auto render = [&](int format, bool revealed, bool asImage) {
        setAnswerFormat(format);
        setAnswersRevealed(revealed ? 1 : 0);
        clearLayoutCache();
        if (asImage)
            return new MNimbraQuestionPart(new MNimbraImage(whole));
        return new MNimbraQuestionPart(m_question, kNimbraNotation);
    };
    // With only a multiple-choice figure this is false, so the unrevealed free-response form stays
    // text while both multiple-choice forms become pictures.
    const bool freeImage = hasGraphs || m_workShape;
    std::unique_ptr<MNimbraQuestionPart> forms[4];
    forms[0].reset(render(FreeResponse, false, freeImage));
    forms[1].reset(render(FreeResponse, true,
        freeImage || !specialFreeResponseAnswer.isEmpty() || !m_question.canWriteText(kNimbraNotation)));
    const bool choiceImage = hasGraphs || multipleChoiceShape || m_alwaysShowWorkShape != 0;
    // The choices already travel as their own parts, so the pictures leave them out.
    omitChoices = true;
    forms[2].reset(render(MultipleChoice, false, choiceImage));
    forms[3].reset(render(MultipleChoice, true, choiceImage));
    omitChoices = false;

    setAnswerFormat(savedFormat);
    setAnswersRevealed(savedRevealed);
    clearLayoutCache();
    // Only a size that was valid before is restored, which spares the next measurement a new
    // layout.
    if (savedValid) {
        placement().size = savedPlacement.size;
        setLayoutValid();
    }

    // Here both formats show the same work figure, so one body is sent and the other three forms
    // are freed on return.
    if (!hasGraphs && m_workShape && m_alwaysShowWorkShape != 0 && !m_answerShape && !multipleChoiceShape) {
        record->setBody(forms[0].release());
    } else {
        record->setFormatBody(forms[0].release(), true, false);
        record->setFormatBody(forms[1].release(), true, true);
        record->setFormatBody(forms[2].release(), false, false);
        record->setFormatBody(forms[3].release(), false, true);
    }
    return record.release();
}
