// The editing of a topic's plain-text question as a teacher's own question. Declared with the
// question (document layer), defined here beside the custom question set it goes through.
#include "document/MExpQuestion.h"

#include "custom/MCustomQuestionGenerator.h"
#include "figures/MShape.h"

#include <memory>

MCustomQuestionGenerator* MExpQuestion::toCustomQuestionGenerator() const
{
    if (!isCustomEditable())
        return nullptr;
    auto set = std::make_unique<MCustomQuestionGenerator>();
    MCustomQuestionFields& f = set->fields;
    f.questionText = questionInputText();
    f.answerText = choiceInputText(m_answerIndex);
    int wrong = 0;
    for (int place = 0; place < kChoicePlaces; ++place) {
        if (place != m_answerIndex)
            f.choiceText[wrong++] = choiceInputText(place);
    }
    set->setAnswerFormat(answerFormat());
    f.lastModified = modificationTime();
    set->lockEditor();
    return set.release();
}

bool MExpQuestion::editAsCustomQuestion()
{
    const std::unique_ptr<MCustomQuestionGenerator> set(toCustomQuestionGenerator());
    if (!set)
        return false;
    if (set->editOptions(0, 0, -1, CString("Add && Continue")) == 0)
        return false;
    return applyCustomQuestion(*set);
}

bool MExpQuestion::applyCustomQuestion(MCustomQuestionGenerator& set)
{
    if (set.questionCount() < 1)
        return false;
    const MExpQuestion& made = *set.questionAt(0);
    setAnswerFormat(made.answerFormat());
    setQuestion(made.getQuestion());
    setChoiceCount(made.choiceCount());
    setChoicesShown(made.choicesShown());
    // The places the edited question leaves unfilled are taken as they stand too (setChoice
    // refuses a place equal to one before it, as unfilled places are), so that no old choice
    // comes back there when the question later turns multiple choice.
    for (int place = 0; place < kChoicePlaces; ++place) {
        if (place >= made.choiceCount() || !setChoice(place, made.choice(place), place == made.answerIndex()))
            m_choices[place] = made.choice(place);
    }
    // What the topic kept beside its choices would stand over what was typed: a "None of
    // these" place, a figure for the multiple-choice form, a free-response answer of its own.
    setNoneOfThesePlace(made.noneOfThesePlace());
    multipleChoiceShape.reset();
    specialFreeResponseAnswer.clear();
    clearLayoutCache();
    return true;
}
