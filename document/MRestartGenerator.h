#pragma once

#include "document/MStandardGenerator.h"
#include "graphs/MMathList.h"
#include <array>
#include <memory>

// The standard way of making a question: build it from random values, rebuild until it
// is usable, fill the wrong answers from candidates or the topic's own builder, and
// shuffle the choices. A topic supplies the build step and its directions.
class MRestartGenerator : public MStandardGenerator
{
public:
    enum WrongAnswerMode : int
    {
        WrongAnswersFromBuilder = 0,
        WrongAnswersFromQuestions = 1,
        NoWrongAnswers = 2
    };
    // Caps of the "build again" loops: a topic whose options admit no usable question
    // makes makeQuestion give up with null instead of never returning.
    static constexpr int kMaxRebuilds = 1000;
    static constexpr int kMaxRepetitions = 100;
    static constexpr int kWrongAnswerAttempts = 200;

    MRestartGenerator();
    ~MRestartGenerator() override;

    // A complete new question owned by the caller; null when the caps were reached.
    MExpQuestion* makeQuestion() override;
    // With answerOnly only the answer content matters.
    virtual void buildQuestion(bool answerOnly) = 0;
    // Sets the set's generated directions and its description from the options.
    virtual void setDirections() = 0;
    // One plausible wrong answer; may set the restart flag.
    virtual MMathList makeWrongAnswer();
    // Called by makeWrongAnswer, which then returns an empty list, when the topic sees from the
    // values alone that the wrong answer would repeat a choice already placed: the attempt is
    // counted as one the question refused, without the list being written or compared.
    void refuseRepeatedWrongAnswer() { m_wrongAnswerRepeats = true; }

    // False when no usable question came within the cap (the current question is then gone).
    bool rebuildQuestion(bool answerOnly);
    // True when the current question's choices are complete; false when it was thrown away.
    bool fillDeferredChoices();

    // Asks the frame to throw the question being built away and build it again; shared
    // builders that work for any topic use it.
    void requestRestart() { m_restart = true; }
    // Whether the set already holds a question with the kind code and the signature ints the
    // build has chosen, so that acceptQuestion would refuse this one. A build that knows its
    // signature before it draws its figures asks this and restarts instead: a repeat then
    // costs no figures, wrong answers or layout. False for an answer-only build and on a
    // worker's copy, which holds no questions.
    bool repeatsHeldQuestion() const;
    bool restartRequested() const { return m_restart; }

    int kindCode() const { return m_kindCode; }
    int choiceCount() const { return m_choiceCount; }
    WrongAnswerMode wrongAnswerMode() const { return static_cast<WrongAnswerMode>(m_wrongAnswerMode); }
    const CString& title() const { return m_title; }

protected:
    // What the build step fills.
    MMathList m_questionContent;
    MMathList m_answerContent;
    std::array<qint32, 6> m_signatureInts {};
    qint32 m_kindCode = 0;
    qint32 m_choiceCount = 5;
    bool m_restart = false;
    bool m_wrongAnswerRepeats = false;
    bool m_answerOnlyBuild = false;
    std::unique_ptr<MExpQuestion> m_current;
    qint32 m_choiceMode = 1;
    qint32 m_candidatePercent = 50;
    qint32 m_wrongAnswerMode = WrongAnswersFromBuilder;
    CString m_title;
};
