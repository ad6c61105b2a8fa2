#pragma once

#include "generators/expressions/AreaDiagramSteps.h"
#include "generators/expressions/MDistributivePropertyAreaDiagramsOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "core/util/RandomHelpers.h"
#include "math/objects/MMathObject.h"

// The generator both area-diagram topics share: a rectangle whose area is an outer factor
// times two or three inner terms, drawn split into smaller rectangles; the student writes
// the expansion or judges whether another expression is the same area. A topic gives its
// dialog, kind code, title and whether one part is written as x.
template <class Options> class MAreaDiagramGenerator : public MTopicGenerator<Options>
{
public:
    void buildQuestion(bool answerOnly) override
    {
        const AreaDiagramFields& f = this->fields;
        const bool three = f.rectanglesIndex == 1;
        const bool find = f.complexityIndex == 1;
        this->m_choiceCount = find ? 5 : 2;
        AreaDiagramParts p;
        if (!drawAreaDiagramNumbers(three, p.numbers)) {
            this->requestRestart();
            return;
        }
        makeAreaDiagramParts(three, m_withVariable, p);
        // The parts as the drawing labels them tell questions apart: x where it stands (0 here),
        // the number it stands for only sizes the drawing, so x(7+6) drawn 3 or 5 high is one
        // question. Which expression a yes/no question asks about makes no new question.
        std::array<qint32, 4> labelled = p.numbers;
        if (p.hiddenSlot >= 0)
            labelled[size_t(p.hiddenSlot)] = 0;
        this->m_signatureInts = { labelled[0], labelled[1], labelled[2], labelled[3], 0, 0 };
        if (this->repeatsHeldQuestion()) {
            this->requestRestart();
            return;
        }
        const MExpression factored = areaFactoredForm(p);
        const MExpression expanded = areaWrittenForm(p, AreaForm::Expanded, f.symbolIndex);
        // Slips that coincide leave too few wrong choices, and the choice filler would try
        // hundreds of candidates before the question is drawn again anyway.
        if (find && !areaSlipsDistinct(p)) {
            this->requestRestart();
            return;
        }
        MExpression compared;
        if (!find) {
            compared = areaWrittenForm(p, drawComparedAreaForm(), f.symbolIndex);
            if (sameAreaValue(expanded, compared)) {
                this->requestRestart();
                return;
            }
        }
        parts = p;
        if (find) {
            this->m_questionContent = areaDiagramQuestion(p, factored, nullptr);
            this->m_answerContent = MMathList(MMathObject(expanded));
        } else {
            const bool yes = randomChance(50);
            this->m_questionContent = areaDiagramQuestion(p, factored, yes ? &expanded : &compared);
            this->m_answerContent = MMathList(MMathObject(yes ? "Yes" : "No"));
        }
        if (!answerOnly)
            this->setStandardSpaceAfter();
    }

    void setDirections() override
    {
        this->setDescription(CString(m_description));
        this->setGeneratedDirections(CString("Solve each problem."));
    }

    MMathList makeWrongAnswer() override
    {
        if (this->fields.complexityIndex == 0)
            return MMathList(MMathObject(randomChance(50) ? "Yes" : "No"));
        return MMathList(MMathObject(areaWrittenForm(parts, drawWrongAreaForm(), this->fields.symbolIndex)));
    }

    Options* dialog() { return this->options(); }

    // The parts of the last question built, for its wrong answers; never stored.
    AreaDiagramParts parts;

protected:
    MAreaDiagramGenerator(qint32 kindCode, const char* description, bool withVariable)
        : MTopicGenerator<Options>(kAreaDiagramTable, kindCode, MRestartGenerator::WrongAnswersFromBuilder)
        , m_description(description)
        , m_withVariable(withVariable)
    {
    }

private:
    const char* m_description;
    bool m_withVariable;
};
