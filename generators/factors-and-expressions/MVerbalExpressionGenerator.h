#pragma once

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "generators/factors-and-expressions/VerbalExpressionPhrases.h"
#include "generators/frame/MTopicGenerator.h"
#include "document/MExpQuestion.h"
#include "math/objects/MMathObject.h"

// The question both writing-expressions topics make: one enabled phrase drawn evenly, its
// two operands drawn by the topic, the phrase in words as the question and its expression
// as the answer, wrong choices from the phrase rules. Every question re-sets the set's
// directions and description and carries the topic's lead text, which it does not show.
template <class Options> class MVerbalExpressionGenerator : public MTopicGenerator<Options>
{
public:
    // Every question leaves this much space after it.
    static constexpr int kVerbalSpaceAfter = 750;
    // The signature's fifth number, the same for every question of both topics.
    static constexpr qint32 kVerbalSignatureMark = 6;
    // Repeats refused in one question before a wrong choice may take a group already taken.
    static constexpr int kVerbalGroupRefusals = 20;

    void buildQuestion(bool /*answerOnly*/) override
    {
        const QList<int> codes = VerbalPhrases::enabledPhrases(this->fields);
        if (codes.isEmpty()) {
            // The rules never leave every phrase off; a set whose fields were set in code can.
            this->requestRestart();
            return;
        }
        phraseCode = codes.at(randomInt(0, static_cast<int>(codes.size()) - 1));
        takenGroups = { VerbalPhrases::groupOf(phraseCode) };
        reversalTried = false;
        groupRefusals = 0;
        if (!drawOperands(phraseCode, first, second)) {
            this->requestRestart();
            return;
        }
        VerbalPhrase phrase = VerbalPhrases::buildPhrase(phraseCode, first, second);
        this->m_signatureInts = { phraseCode, 0, first.value, second.value, kVerbalSignatureMark, 0 };
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return;
        }
        this->m_questionContent = MMathList(MMathObject(phrase.text));
        if (const int style = multiplicationStyle())
            phrase.expression.setPrintStyle(style, false);
        this->m_answerContent = MMathList(MMathObject(phrase.expression));
        if (this->m_current)
            this->m_current->setLeadText(CString(leadText()), false);
    }

    MMathList makeWrongAnswer() override
    {
        // Reversing a sum or a product gives an equal expression; any other phrase's first
        // wrong choice is its own operation reversed, the mistake the phrase is about, so the
        // key never stands alone in its operation.
        const bool reversed = phraseCode >= 7 && !reversalTried;
        reversalTried = true;
        MMathObject wrong;
        QList<int> groups = takenGroups;
        if (groupRefusals >= kVerbalGroupRefusals)
            groups = { VerbalPhrases::groupOf(phraseCode) };
        if (!VerbalPhrases::makeWrongChoice(phraseCode, first, second, multiplicationStyle(), reversed, groups, wrong)) {
            this->requestRestart();
            return {};
        }
        MMathList choice(wrong);
        // A choice equal to one placed (twice 6 is 6 + 6) takes no group; when the free groups
        // hold nothing new (every sum of 2 and 2 is twice 2), a group may come again.
        for (int placed = 0; this->m_current && placed < takenGroups.size(); ++placed) {
            MMathList held;
            if (this->m_current->getChoice(placed, held) && held.isEqual(choice)) {
                ++groupRefusals;
                this->refuseRepeatedWrongAnswer();
                return {};
            }
        }
        takenGroups << groups.last();
        return choice;
    }

    void setDirections() override
    {
        this->setGeneratedDirections(CString(directionsText()));
        this->setDescription(CString(descriptionText()));
    }

protected:
    MVerbalExpressionGenerator(const MOptionTable<typename Options::FieldsType>& table, qint32 kindCode)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
    {
        this->setSpaceAfter(kVerbalSpaceAfter);
    }

    // The topic's operands for the phrase; false when the draw cannot be used.
    virtual bool drawOperands(int code, VerbalOperand& x, VerbalOperand& y) = 0;
    // The print style every answer and bare wrong expression takes, or 0 for the default.
    virtual int multiplicationStyle() const { return 0; }
    virtual const char* leadText() const = 0;
    virtual const char* directionsText() const = 0;
    virtual const char* descriptionText() const = 0;

private:
    // Of the last build, for its wrong choices; never stored.
    int phraseCode = 3;
    VerbalOperand first;
    VerbalOperand second;
    // Of the question being built: the operation groups of its key and of its wrong choices
    // placed so far, whether its reversal was tried, and the choices refused as repeats.
    QList<int> takenGroups;
    bool reversalTried = false;
    int groupRefusals = 0;
};
