#pragma once

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/FractionDivisionWordSteps.h"
#include "generators/fraction-division/FractionDivisionWrongChoices.h"
#include "generators/frame/MTopicGenerator.h"
#include "kit/words/WordProblemTexts.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

// The generator every fraction-division word-problem topic shares. Each question draws one
// problem (total = amount in each group × number of groups) of the kinds the settings ask
// for, asks for one of its numbers in the wording chosen, and adds the diagram and equations
// the settings ask for. A topic gives its question form, its wording table, the unit of its
// answer and its diagram modes.
template <class Options> class MFractionDivisionWordGenerator : public MTopicGenerator<Options>
{
public:
    void buildQuestion(bool answerOnly) override
    {
        const FractionDivisionWordFields& f = this->fields;
        const int wordingCode = kitWording(f.wording);
        FractionDivisionProblem p;
        if (wordingCode < 0 || !drawFractionDivisionProblem(f, m_questionForm, p)) {
            this->requestRestart();
            return;
        }
        // The amount and the number of groups settle the whole problem.
        this->m_signatureInts = { qint32(MExpression::hash(p.amountInEachGroup)),
            qint32(MExpression::hash(p.numberOfGroups)), 0, 0, 0, 0 };
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return;
        }
        FractionDivisionTexts t;
        if (!makeFractionDivisionTexts(wordingCode, m_questionForm, f.fractionForm == 1, p, t)) {
            this->requestRestart();
            return;
        }
        keepUnits(t);
        m_wrongChoices.start(p.total, m_questionForm == HowManyGroups ? p.amountInEachGroup : p.numberOfGroups,
            fractionDivisionQuotient(p, m_questionForm), f.fractionForm == 1, kWrongReach);
        this->m_questionContent.setText(t.question, theGlobalObject.document().pageDrawingWidth(), nullptr);
        const MExpression& quotient = fractionDivisionQuotient(p, m_questionForm);
        this->m_answerContent = formatFractionDivisionAnswer(quotient, f.fractionForm == 1, answerUnit(quotient));
        FractionDivisionDiagramModes modes;
        modes.tapeMode = m_tapeMode;
        modes.doubleLineMode = m_doubleLineMode;
        modes.groupLineLabel = groupLineLabel(p, t);
        placeFractionDivisionFigures(*this->m_current, this->m_questionContent, f, p, t, modes);
        if (!answerOnly)
            this->setSpaceAfter(standardSpaceAfter(this->answerType() != 0, nullptr, this->m_answerContent));
    }

    // First the mistakes a student makes with the story's own numbers: the division the
    // wrong way round and the multiplication in its place, each when it keeps the key's form;
    // then the answer of a fresh problem of the same kinds, now and then a small number of
    // the answer's kind instead, in the key's form. Every one is written with the units of
    // the question last built and lies within the story's reach: beside 1/3 meter cut into
    // 1/9-meter pieces, 20 pieces is no count a student could reach. A key written with two
    // of the story's numbers (1 1/3 ÷ 5/6 = 1 3/5) gets a wrong choice that is too, the first
    // that can: the shown choices are the first ones made.
    MMathList makeWrongAnswer() override
    {
        MExpression wrong;
        bool writtenImproper = false;
        // Directions that ask for the answer's form leave no improper wrong way round, and
        // written in that form it is told apart from the key by its whole part.
        if (m_wrongChoices.nextSlip(!directionsExtra().IsEmpty(), wrong, writtenImproper))
            return formatFractionDivisionAnswer(wrong, writtenImproper, answerUnit(wrong));
        const std::optional<MExpression> fresh
            = m_wrongChoices.freshAnswer(kWrongDraws, kFittingDraws, true, [this]() -> std::optional<MExpression> {
                  FractionDivisionProblem p;
                  if (!drawFractionDivisionProblem(this->fields, m_questionForm, p))
                      return std::nullopt;
                  MExpression quotient = fractionDivisionQuotient(p, m_questionForm);
                  FractionDivisionWrongChoices::nowAndThenSmall(quotient, 601);
                  return quotient;
              });
        if (fresh)
            return formatFractionDivisionAnswer(*fresh, this->fields.fractionForm == 1, answerUnit(*fresh));
        this->requestRestart();
        return {};
    }

    void setDirections() override
    {
        this->setGeneratedDirections(fractionDivisionDirections(this->fields, directionsExtra()));
        this->setDescription(CString(m_description));
    }

    QString widerChoiceSetting() const override
    {
        return fractionDivisionWiderChoice(this->fields, m_questionForm, this->table());
    }

    Options* dialog() { return this->options(); }

protected:
    // questionForm: 0 how many groups, 1 how much in each group (the kit's kinds).
    MFractionDivisionWordGenerator(const MOptionTable<FractionDivisionWordFields>& table, qint32 kindCode,
        int questionForm, int tapeMode, int doubleLineMode, const char* description)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_questionForm(questionForm)
        , m_tapeMode(tapeMode)
        , m_doubleLineMode(doubleLineMode)
        , m_description(description)
    {
    }

    // The kit's wording code of the topic's wording index; -1 for an index outside its table.
    virtual int kitWording(int wording) const = 0;
    // Keeps what the answers of this question are written with (the build and its wrong answers).
    virtual void keepUnits(const FractionDivisionTexts& texts) = 0;
    // The unit written after that answer, or empty for the bare number.
    virtual CString answerUnit(const MExpression& quotient) const = 0;
    // The double number line's group-line label; the group noun unless a topic says more.
    virtual CString groupLineLabel(const FractionDivisionProblem&, const FractionDivisionTexts& texts) const
    {
        return texts.groupPlural;
    }
    // A sentence (beginning with two blanks) the topic adds to the directions.
    virtual CString directionsExtra() const { return CString(); }

    int questionForm() const { return m_questionForm; }

private:
    // How many times the story's largest value (its numbers' and the key's) a wrong answer
    // may reach, and the fresh problems drawn for one within it.
    static constexpr double kWrongReach = 3;
    static constexpr int kWrongDraws = 200;
    // The draws that look for an answer that fits beside the key before the best of them is
    // taken: a few kinds give few such.
    static constexpr int kFittingDraws = 48;

    int m_questionForm;
    int m_tapeMode;
    int m_doubleLineMode;
    const char* m_description;
    // Of the question built last, for its wrong answers; never stored.
    FractionDivisionWrongChoices m_wrongChoices;
};
