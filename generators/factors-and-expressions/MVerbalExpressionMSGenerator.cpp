#include "generators/factors-and-expressions/MVerbalExpressionMSGenerator.h"

#include "kit/values/QuestionValues.h"

ZV_IMPLEMENT_SERIAL(MVerbalExpressionMSGenerator, "CObject", 1)

MVerbalExpressionMSGenerator::MVerbalExpressionMSGenerator()
    : MVerbalExpressionGenerator(kVerbalExpressionMSTable, kKindCode)
{
    setGeneratedDirections(CString("DIRECTIONS NOT INITIALIZED (MVerbalExpressionMSGenerator)"));
    setDescription(CString(descriptionText()));
}

VerbalOperand MVerbalExpressionMSGenerator::variable() const
{
    VerbalOperand v;
    if (fields.m_nVariableStyle == 1) {
        v.text = CString("a number");
        v.expression = MExpression("n");
    } else {
        // n and x come up most often; a teacher who prefers x always gets x.
        const char letter[2] = { pickVariableLetter("bcdkmnpqrtuvwxyznnnnnxxxxnnn"), '\0' };
        v.text = CString(letter);
        v.expression = MExpression(letter);
    }
    v.value = 0;
    return v;
}

bool MVerbalExpressionMSGenerator::drawOperands(int code, VerbalOperand& x, VerbalOperand& y)
{
    if (code == 17) {
        x = variable();
        y = VerbalOperand::number(randomInt(2, 10));
        return true;
    }
    VerbalPhrases::drawNumbers(code, x, y);
    // "Y more than a number" and "Y less than a number" read naturally only one way round;
    // with a letter either side may be the variable.
    const bool wordsReadFirst = fields.m_nVariableStyle == 1 && (code == 1 || code == 9);
    const bool xOnly = code == 6 || code == 13 || code == 14 || code == 15;
    if (wordsReadFirst || xOnly || randomChance(50))
        x = variable();
    else
        y = variable();
    return true;
}
