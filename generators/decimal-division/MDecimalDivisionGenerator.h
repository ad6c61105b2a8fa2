#pragma once

#include "generators/decimal-division/DecimalDivisionSteps.h"
#include "generators/decimal-division/MDecimalDivisionOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

// The generator every decimal-division topic shares: the topic draws a division that comes
// out even (drawDivision); this base writes it as "a ÷ b", answers the quotient, lays the
// division out as long division by the chosen strategy with the last step or the whole
// layout as the red answer, and offers slips in the quotient's last digit as wrong choices.
template <class Options> class MDecimalDivisionGenerator : public MTopicGenerator<Options>
{
public:
    void buildQuestion(bool answerOnly) override
    {
        DecimalDivision division;
        if (!drawDivision(division)) {
            this->requestRestart();
            return;
        }
        // The dividend and divisor alone tell questions apart.
        this->m_signatureInts = { qint32(MExpression::hash(MExpression(division.dividendText.data()))),
            qint32(MExpression::hash(MExpression(division.divisorText.data()))), 0, 0, 0, 0 };
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return;
        }
        CString text;
        text.Format("%s \xC3\xB7 %s ", division.dividendText.data(), division.divisorText.data());
        this->m_questionContent = MMathList(MMathObject(text));
        this->m_answerContent = MMathList(MMathObject(division.quotientText));
        addDivisionShapes(*this->m_current, division, this->fields.strategy, this->fields.showRightZeros != 0,
            this->fields.complexity);
        answerText = division.quotientText;
        if (!answerOnly)
            this->setSpaceAfter(standardSpaceAfter(this->answerType() != 0, nullptr, this->m_answerContent));
    }

    void setDirections() override
    {
        this->setGeneratedDirections(CString(
            this->fields.complexity == 0 ? "Complete the work to find the quotient." : "Find each quotient."));
        this->setDescription(CString(m_description));
    }

    MMathList makeWrongAnswer() override { return lastDigitSlip(answerText); }

    int dividendDigitCount() const { return ::dividendDigitCount(this->fields); }

    Options* dialog() { return this->options(); }

    // The quotient of the last question built, for its wrong choices; never stored.
    CString answerText;

protected:
    MDecimalDivisionGenerator(const MOptionTable<typename Options::FieldsType>& table, qint32 kindCode,
        const char* description)
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_description(description)
    {
    }

    // One division of the kind the settings ask for, or false when no draw within the cap
    // fits them (the build is then made again).
    virtual bool drawDivision(DecimalDivision& out) = 0;

private:
    const char* m_description;
};
