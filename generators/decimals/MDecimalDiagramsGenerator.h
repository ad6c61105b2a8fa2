#pragma once

#include "figures/MShape.h"
#include "generators/decimals/DecimalDiagramSteps.h"
#include "generators/frame/MTopicGenerator.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"
#include <QtCore/QSet>
#include <memory>

// The generator both base-ten block diagram topics share: two decimals with the regrouping
// the settings ask for, their block diagram from the column calculator, and one of four
// question forms (use, complete, draw or read the diagram). A topic draws the operands,
// works out the result, draws the diagram and names the parts a student completes.
template <class Options> class MDecimalDiagramsGenerator : public MTopicGenerator<Options>
{
public:
    void buildQuestion(bool answerOnly) override
    {
        const int complexity = this->fields.complexity;
        MVerticalCalculation calculation;
        CString top;
        CString bottom;
        CString result;
        for (int tries = 0;; ++tries) {
            if (tries == kDecimalDiagramOperandDraws) {
                this->requestRestart();
                return;
            }
            top = CString();
            bottom = CString();
            if (drawOperands(calculation, top, bottom, result))
                break;
        }
        stripTrailingZeros(top);
        stripTrailingZeros(bottom);
        // Whole-number results are never asked.
        if (!tidyDecimalDiagramResult(result)) {
            this->requestRestart();
            return;
        }
        this->m_signatureInts = { qint32(MExpression::hash(MExpression(top.data()))),
            qint32(MExpression::hash(MExpression(bottom.data()))), 0, 0, 0, 0 };
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return;
        }

        bool usable = true;
        std::unique_ptr<MShape> diagram(makeDiagram(calculation, usable));
        if (!diagram || !usable || diagram->size().cx > kWidestDiagram) {
            this->requestRestart();
            return;
        }
        auto answer = std::make_unique<MShape>(CString());
        if (complexity == 1 || complexity == 2) {
            if (complexity == 1)
                moveCompletionParts(*diagram, *answer);
            else
                moveDecimalDiagramDrawing(*diagram, *answer);
            colourDecimalDiagramAnswer(*answer);
        }

        if (complexity != 3)
            this->m_questionContent = decimalDiagramExpression(top, m_sign, bottom);
        this->m_answerContent = complexity == 3 ? decimalDiagramExpression(top, m_sign, bottom, &result)
                                                : MMathList(MMathObject(result));
        attachDecimalDiagram(*this->m_current, diagram.release(), answer.release());

        resultText = result;
        topText = top;
        bottomText = bottom;
        m_offered.clear();
        m_offered.insert(complexity == 3 ? expressionKey(top, bottom) : decimalDiagramValueText(result).ToQString());
        // The question carries its own figure, yet free response still leaves room for the
        // answer as written.
        if (!answerOnly)
            this->setSpaceAfter(standardSpaceAfter(this->answerType() != 0, nullptr, this->m_answerContent));
    }

    void setDirections() override
    {
        this->setDescription(CString(m_description));
        const int complexity = this->fields.complexity;
        if (complexity >= 0 && complexity < 4)
            this->setGeneratedDirections(CString(m_directions[complexity]));
    }

    // A choice is offered once per value: texts that differ only by trailing zeros, or an
    // addition with its operands swapped, are the same answer and are drawn again.
    MMathList makeWrongAnswer() override
    {
        for (int tries = 0; tries < kDecimalDiagramChoiceDraws; ++tries) {
            if (this->fields.complexity == 3) {
                CString top = topText;
                CString bottom = bottomText;
                CString result;
                if (!nearbyExpression(top, bottom, result))
                    break;
                if (!m_offered.contains(expressionKey(top, bottom))) {
                    m_offered.insert(expressionKey(top, bottom));
                    return decimalDiagramExpression(top, m_sign, bottom, &result);
                }
            } else {
                CString text = resultText;
                if (!shiftDecimalDiagramDigit(text))
                    break;
                const QString key = decimalDiagramValueText(text).ToQString();
                if (!m_offered.contains(key)) {
                    m_offered.insert(key);
                    return MMathList(MMathObject(text));
                }
            }
        }
        // Too few different wrong choices for this question: the frame builds another.
        this->requestRestart();
        return MMathList(MMathObject(resultText));
    }

    // Of the last question built, for its wrong answers; never stored.
    CString resultText;
    CString topText;
    CString bottomText;

protected:
    // Figures wider than this would not fit the page.
    static constexpr int kWidestDiagram = 10000;

    // sign: the operator item's text; commutes: whether swapped operands give the same value.
    MDecimalDiagramsGenerator(const MOptionTable<typename Options::FieldsType>& table, qint32 kindCode,
        const char* sign, bool commutes, const char* description, const char* const (&directions)[4])
        : MTopicGenerator<Options>(table, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_sign(sign)
        , m_commutes(commutes)
        , m_description(description)
        , m_directions(directions)
    {
    }

    // One draw of the operands, aligned in columns and handed to the calculation; result
    // gets the calculation's digits. False when they lack the regrouping the settings ask for.
    virtual bool drawOperands(MVerticalCalculation& calculation, CString& top, CString& bottom, CString& result) = 0;
    // The block diagram of the calculation's operands; usable turns false when it crowds.
    virtual MShape* makeDiagram(const MVerticalCalculation& calculation, bool& usable) = 0;
    // Moves what a student adds to complete the diagram into the answer figure.
    virtual void moveCompletionParts(MShape& diagram, MShape& answer) = 0;
    // The result of two operands as digits; false when there is none to show.
    virtual bool combine(const CString& top, const CString& bottom, CString& result) = 0;

private:
    // Operands near the question's (one digit of each moved by at most 1, again while they
    // have no result) and their result, written as the answer writes one.
    bool nearbyExpression(CString& top, CString& bottom, CString& result)
    {
        for (int tries = 0; tries < kDecimalDiagramDraws; ++tries) {
            if (!nudgeDecimalDiagramOperands(top, bottom))
                return false;
            if (combine(top, bottom, result)) {
                result = decimalDiagramValueText(result);
                return true;
            }
        }
        return false;
    }

    QString expressionKey(const CString& top, const CString& bottom) const
    {
        QString a = decimalDiagramValueText(top).ToQString();
        QString b = decimalDiagramValueText(bottom).ToQString();
        if (m_commutes && b < a)
            std::swap(a, b);
        return a + QLatin1Char('|') + b;
    }

    const char* m_sign;
    bool m_commutes;
    const char* m_description;
    const char* const (&m_directions)[4];
    // The values offered as choices of the last question, the answer's included.
    QSet<QString> m_offered;
};
