// The expression node's side of an evaluation bar: adopting the object and reading the
// function forms eval(f, a) and eval(f, a, b).
#include "math/tree/MExpression.h"

#include "math/objects/MEvaluation.h"

#include <memory>

void MExpression::setEvaluation(MEvaluation* object)
{
    deleteChildren();
    deleteEmbedded();
    kind = Evaluation;
    embeddedPart().evaluation.reset(object);
    markChanged();
}

int MExpression::parseEvaluationCall(const std::string& text)
{
    if (!parseFunctionArguments(Evaluation, text, 2, 3))
        return 0;
    for (MExpression* c : children)
        c->transform(605, nullptr);
    std::unique_ptr<MEvaluation> object;
    if (childCount() == 2)
        object = std::make_unique<MEvaluation>(*childAt(0), *childAt(1), int(MEvaluation::AtValue));
    else
        object = std::make_unique<MEvaluation>(*childAt(0), *childAt(1), *childAt(2));
    setEvaluation(object.release());
    return 1;
}

bool MExpression::replaceEvaluationByValue()
{
    if (kind != Evaluation || !evaluation() || !evaluation()->canEvaluate())
        return false;
    MExpression value;
    if (!evaluation()->evaluateInto(value))
        return false;
    // moveFrom, not takeOver: the bar object must leave the node together with its kind.
    moveFrom(value);
    // The difference may carry a finished state from its builder; the caller's pass must
    // still run on it.
    markChanged();
    return true;
}
