/*
 * Defines a small topic that asks the student to copy a random number, together with the dialog
 * that sets its options. The dialog and the generator are both built on kFrameTable, so they work
 * from one list of fields and one correction, frameRules. The chosen form reaches a question only
 * through its signature, not through its content.
 */
#include "tests/generators/frame/FrameTopic.h"

#include "core/util/RandomHelpers.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

using namespace zvtest;

ZV_IMPLEMENT_SERIAL(FrameGenerator, "CObject", 1)

void zvtest::frameRules(FrameFields& f)
{
    // Both off, { 0, 0 }, becomes { 1, 0 }; decimals alone is left as it is.
    if (!f.integers && !f.decimals)
        f.integers = 1;
}

FrameOptions::FrameOptions() : MTopicOptions(kFrameTable)
{
    using namespace zvform;
    buildTopic(QStringLiteral("FrameOptions"), QStringLiteral("Frame Topic"), QSize(900, 500),
        { group(QStringLiteral("groupBoxSize"), QStringLiteral("Number line size"),
              { radio(QStringLiteral("radioSmall"), QStringLiteral("Small")),
                  radio(QStringLiteral("radioLarge"), QStringLiteral("Large")) }),
            check(QStringLiteral("checkIntegers"), QStringLiteral("Integers")),
            check(QStringLiteral("checkDecimals"), QStringLiteral("Decimals")) },
        { group(QStringLiteral("groupBoxComplexity"), QStringLiteral("Complexity"),
            { radio(QStringLiteral("radioForm1"), QStringLiteral("On a line")),
                radio(QStringLiteral("radioForm2"), QStringLiteral("As text")),
                radio(QStringLiteral("radioForm3"), QStringLiteral("As bars")) }) });
}

void FrameOptions::updateEnabling()
{
    // Only form 0 has a number line to size. The size field itself isn't changed here, so the
    // choice survives a change of form.
    enableNodes({ QStringLiteral("radioSmall"), QStringLiteral("radioLarge") }, fields.form == 0);
}

FrameGenerator::FrameGenerator() : MTopicGenerator(kFrameTable, 999, WrongAnswersFromBuilder) {}

void FrameGenerator::buildQuestion(bool answerOnly)
{
    const int n = randomInt(1, 50);
    m_answerContent = MMathList(MMathObject(MExpression(n)));
    m_questionContent = MMathList(MMathObject(MExpression(n)));
    // The form counts from 1 here, so form 2 gives { n, 3, 0, 0, 0, 0 }.
    m_signatureInts = { n, fields.form + 1, 0, 0, 0, 0 };
    if (!answerOnly)
        setStandardSpaceAfter();
}

void FrameGenerator::setDirections()
{
    setGeneratedDirections("Copy each number.");
    setDescription("Frame Topic");
}
