#pragma once

#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "generators/fraction-division/FractionDivisionWordSteps.h"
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
        m_story = p;
        m_storyWrongsMade = 0;
        m_storyWrongMade = false;
        m_takenValues.clear();
        double keyValue = 0;
        if (fractionDivisionQuotient(p, m_questionForm).evaluate(keyValue, 'x', 0))
            m_takenValues << keyValue;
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
        const MExpression& key = fractionDivisionQuotient(m_story, m_questionForm);
        const MExpression& divisor = m_questionForm == HowManyGroups ? m_story.amountInEachGroup : m_story.numberOfGroups;
        double reach = 0;
        for (const MExpression* value : std::initializer_list<const MExpression*> { &key, &divisor, &m_story.total }) {
            double v = 0;
            if (value->evaluate(v, 'x', 0))
                reach = std::max(reach, kWrongReach * v);
        }
        const bool improper = this->fields.fractionForm == 1;
        const QList<qint64> story
            = fractionDivisionWrittenParts(m_story.total, improper) + fractionDivisionWrittenParts(divisor, improper);
        const auto made = [&](const MExpression& wrong, bool writtenImproper) {
            if (fractionDivisionSharedParts(key, improper, story, true) >= 2
                && fractionDivisionMadeOfStoryAsKey(wrong, writtenImproper, key, improper, story))
                m_storyWrongMade = true;
            double value = 0;
            if (wrong.evaluate(value, 'x', 0))
                m_takenValues << value;
            return formatFractionDivisionAnswer(wrong, writtenImproper, answerUnit(wrong));
        };
        while (m_storyWrongsMade < 2) {
            const int slip = m_storyWrongsMade++;
            // Directions that ask for the answer's form leave no improper wrong way round,
            // and written in that form it is told apart from the key by its whole part.
            if (slip == 0 && !directionsExtra().IsEmpty())
                continue;
            MExpression wrong;
            bool writtenImproper = improper;
            if (fractionDivisionSlip(slip, m_story.total, divisor, key, improper, reach, wrong, writtenImproper))
                return made(wrong, writtenImproper);
        }
        const bool wantStory = !m_storyWrongMade && fractionDivisionSharedParts(key, improper, story, true) >= 2;
        // The best of the answers within reach stands in when none of the first draws fits
        // (or a later draw finds the kit's cap run out): first one that fits but for the
        // story's numbers, then one that is no choice yet, then the first drawn.
        std::optional<MExpression> standIn;
        int standInRank = -1;
        for (int draw = 0; draw < kWrongDraws; ++draw) {
            FractionDivisionProblem p;
            if (!drawFractionDivisionProblem(this->fields, m_questionForm, p))
                break;
            MExpression quotient = fractionDivisionQuotient(p, m_questionForm);
            if (randomChance(5)) {
                if (quotient.isInteger())
                    quotient = MExpression(randomInt(2, 9));
                else
                    MExpression::makeQuotient(MExpression(1), quotient, MExpression(randomInt(2, 9)));
                quotient.transform(601, nullptr);
            }
            double value = 0;
            if (quotient.evaluate(value, 'x', 0) && value > reach)
                continue;
            const int rank = fractionDivisionFreshWrongRank(quotient, key, improper, story, m_takenValues, wantStory);
            if (rank == 3)
                return made(quotient, improper);
            if (rank > standInRank) {
                standIn = quotient;
                standInRank = rank;
            }
            if (draw >= kFittingDraws && standIn)
                break;
        }
        if (standIn)
            return made(*standIn, improper);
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
    // Of the question built last, for its wrong answers; never stored. Its problem and the
    // wrong answers made of its numbers so far.
    FractionDivisionProblem m_story;
    int m_storyWrongsMade = 0;
    // Whether a wrong answer made so far is written with two of the story's numbers, and the
    // values of the key and the wrong answers made.
    bool m_storyWrongMade = false;
    QList<double> m_takenValues;
};
