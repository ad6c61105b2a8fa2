#include "document/MRestartGenerator.h"

#include "core/util/RandomHelpers.h"
#include "document/GuiThread.h"
#include "document/MExpQuestion.h"
#include "core/util/MGlobalObject.h"
#include "document/MQueryOptions.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <utility>

MRestartGenerator::MRestartGenerator() = default;
MRestartGenerator::~MRestartGenerator() = default;

MMathList MRestartGenerator::makeWrongAnswer()
{
    return MMathList(MMathObject(MExpression(randomInt(1, 10))));
}

bool MRestartGenerator::rebuildQuestion(bool answerOnly)
{
    // The title comes from the dialog, which only the GUI thread may read; worker copies
    // have none.
    if (m_title.IsEmpty() && isGuiThread()) {
        if (MQueryOptions* dialog = existingOptionsDialog())
            m_title = CString(dialog->windowTitle());
    }
    // A set whose options allow no more questions drops every build as a repeat: it gives
    // up after the run that shows it rather than after the cap meant for rare usable draws.
    const int dropsBefore = m_repeatsDropped;
    const int dropLimit = answerOnly ? kMaxRebuilds : repeatRunLimit(heldQuestionCount());
    for (int attempt = 0; attempt < kMaxRebuilds && m_repeatsDropped - dropsBefore < dropLimit; ++attempt) {
        m_questionContent.clear();
        m_answerContent.clear();
        m_questionContent.resetTextStyle();
        m_answerContent.resetTextStyle();
        clearCandidates();
        m_signatureInts = {};
        m_restart = false;
        m_current = std::make_unique<MExpQuestion>();
        m_answerOnlyBuild = answerOnly;
        buildQuestion(answerOnly);
        if (!m_restart && !m_questionContent.hasInvalidItem() && !m_answerContent.hasInvalidItem())
            return true;
    }
    m_current.reset();
    return false;
}

bool MRestartGenerator::repeatsHeldQuestion() const
{
    if (m_answerOnlyBuild)
        return false;
    const auto& s = m_signatureInts;
    const bool held = holdsSignature({ m_kindCode, s[0], s[1], s[2], s[3], s[4], s[5] });
    m_repeatsDropped += held ? 1 : 0;
    return held;
}

MExpQuestion* MRestartGenerator::makeQuestion()
{
    m_current.reset();
    for (int repetition = 0; repetition < kMaxRepetitions; ++repetition) {
        if (!rebuildQuestion(false))
            return nullptr;
        MExpQuestion* q = m_current.get();
        q->setAnswerFormat(answerType() != 0 ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
        const auto& s = m_signatureInts;
        q->setSignature(m_kindCode, s[0], s[1], s[2], s[3], s[4], s[5]);
        q->setAnswersRevealed(answersRevealed());
        if (m_choiceCount < 5)
            q->setChoiceCount(m_choiceCount);
        q->setChoicesShown(std::min(theGlobalObject.preferences.NumChoices.load(), static_cast<int>(m_choiceCount)));
        q->setQuestion(m_questionContent);
        q->setChoice(0, m_answerContent, true);
        q->setSpaceAfter(spaceAfter());
        setDirections();
        if (fillDeferredChoices()) {
            m_current->shuffleChoices(true);
            return m_current.release();
        }
    }
    m_current.reset();
    return nullptr;
}

bool MRestartGenerator::fillDeferredChoices()
{
    if (m_wrongAnswerMode == NoWrongAnswers)
        return true;
    int filled = 1;
    fillChoicesFromCandidates(filled, m_current.get(), m_choiceMode, m_candidatePercent);
    while (filled < m_choiceCount) {
        bool placed = false;
        for (int attempt = 0; attempt < kWrongAnswerAttempts && !placed; ++attempt) {
            MMathList wrong;
            if (m_wrongAnswerMode == WrongAnswersFromBuilder) {
                m_wrongAnswerRepeats = false;
                wrong = makeWrongAnswer();
                if (m_restart) {
                    m_current.reset();
                    return false;
                }
                if (m_wrongAnswerRepeats)
                    continue;
            } else {
                std::unique_ptr<MExpQuestion> aside = std::move(m_current);
                const bool built = rebuildQuestion(true);
                m_current = std::move(aside);
                if (!built) {
                    m_current.reset();
                    return false;
                }
                wrong = m_answerContent;
            }
            // The list is this attempt's own (a list owns every item it holds), so a placed one
            // is taken over: a copy costs as much as the drawing when a choice is a figure.
            placed = m_current->setChoice(filled, std::move(wrong), false);
        }
        if (!placed) {
            m_current.reset();
            return false;
        }
        ++filled;
    }
    return true;
}
