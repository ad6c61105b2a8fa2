/*
 * Makes questions about the commutative, associative and identity properties by drawing a property
 * and distinct numbers, writing a true equation from them, and asking either for the property's
 * name or whether a given name fits. A property is a number from 0 to 5 throughout: 0 to 2 are
 * addition and 3 to 5 the same three for multiplication. The name list, the cases of
 * propertyExample and the order of the option flags all depend on that numbering and have to
 * change together. Wrong answers depend only on the complexity setting, not on the question just
 * built.
 */
#include "generators/factors-and-expressions/MPropertiesOfNumbersGenerator.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

ZV_IMPLEMENT_SERIAL(MPropertiesOfNumbersGenerator, "CObject", 1)

namespace {

const char* const kPropertiesNames[6] = {
    "Commutative Property of Addition",
    "Associative Property of Addition",
    "Identity Property of Addition",
    "Commutative Property of Multiplication",
    "Associative Property of Multiplication",
    "Identity Property of Multiplication",
};

// One token of an example: a number as an expression item, anything else as text.
void propertiesNumber(MMathList& e, int n) { e.append(MMathObject(MExpression(n))); }
void propertiesText(MMathList& e, const char* text) { e.append(MMathObject(text)); }

// (x op y) op z, or x op (y op z) when the group is on the right.
void propertiesGrouped(MMathList& e, const char* op, int x, int y, int z, bool groupLeft)
{
    // The operands keep their order and only the parentheses move: 2, 3 and 4 give (2 + 3) + 4 or
    // 2 + (3 + 4).
    if (groupLeft)
        propertiesText(e, "(");
    propertiesNumber(e, x);
    propertiesText(e, op);
    if (!groupLeft)
        propertiesText(e, "(");
    propertiesNumber(e, y);
    if (groupLeft)
        propertiesText(e, ")");
    propertiesText(e, op);
    propertiesNumber(e, z);
    if (!groupLeft)
        propertiesText(e, ")");
}

} // namespace

MPropertiesOfNumbersGenerator::MPropertiesOfNumbersGenerator()
    : MTopicGenerator(kPropertiesOfNumbersTable, kKindCode, WrongAnswersFromBuilder)
{
}

int MPropertiesOfNumbersGenerator::largestNumberFor(int position)
{
    // Position 1 gives 10 and position 4 gives 25. Entries must not fall below 4, because
    // buildQuestion needs three different numbers counted from 2.
    static const int kLargest[10] = { 9, 10, 15, 20, 25, 30, 35, 40, 50, 75 };
    return position >= 0 && position < 10 ? kLargest[position] : 5;
}

MMathList MPropertiesOfNumbersGenerator::propertyName(int index)
{
    return MMathList(MMathObject(kPropertiesNames[index >= 0 && index < 6 ? index : 5]));
}

MMathList MPropertiesOfNumbersGenerator::propertyExample(int property, int a, int b, int c, bool firstForm)
{
    const bool addition = property < 3;
    // The two escaped bytes are the multiplication sign in UTF-8; the space after them also ends
    // the hex escape.
    const char* op = addition ? " + " : " \xC3\x97 ";
    MMathList e;
    switch (property) {
    // The form makes no difference here, and c is not used.
    case 0:
    case 3:
        propertiesNumber(e, a);
        propertiesText(e, op);
        propertiesNumber(e, b);
        propertiesText(e, " = ");
        propertiesNumber(e, b);
        propertiesText(e, op);
        propertiesNumber(e, a);
        break;
    case 1:
    case 4:
        // Both sides use the same three numbers, grouped in opposite ways; firstForm decides which
        // grouping stands on the left.
        propertiesGrouped(e, op, a, b, c, firstForm);
        propertiesText(e, " = ");
        propertiesGrouped(e, op, a, b, c, !firstForm);
        break;
    // Takes properties 2 and 5, and any number outside the list. With a = 7, property 5 gives 7 ×
    // 1 = 7 in the first form and 1 × 7 = 7 in the other; b and c are not used.
    default: {
        const int identity = addition ? 0 : 1;
        propertiesNumber(e, firstForm ? a : identity);
        propertiesText(e, op);
        propertiesNumber(e, firstForm ? identity : a);
        propertiesText(e, " = ");
        propertiesNumber(e, a);
        break;
    }
    }
    return e;
}

void MPropertiesOfNumbersGenerator::buildQuestion(bool answerOnly)
{
    const PropertiesOfNumbersFields& f = fields;
    // Yes and No allow just two choices, while the six names are enough for five different ones.
    m_choiceCount = f.complexity == 0 ? 2 : 5;
    // The flags are passed in property order, so the drawn position is used directly as the
    // property number.
    const int p = randomEnabledOption6(f.additionCommutative, f.additionAssociative, f.additionIdentity,
        f.multiplicationCommutative, f.multiplicationAssociative, f.multiplicationIdentity);
    const int largest = largestNumber();
    // Every largest number leaves at least four values from 2, so the redraws end.
    const int a = randomInt(2, largest);
    // Equal numbers would spoil the example: 3 + 3 = 3 + 3 does not show that the order changed.
    int b = randomInt(2, largest);
    while (b == a)
        b = randomInt(2, largest);
    int c = randomInt(2, largest);
    while (c == a || c == b)
        c = randomInt(2, largest);
    // Commutative examples have a single form, so no coin is tossed for them.
    const bool twoForms = p == 1 || p == 2 || p == 4 || p == 5;
    const bool firstForm = twoForms && randomChance(50);
    const MMathList example = propertyExample(p, a, b, c, firstForm || !twoForms);

    // The signature covers the complexity and the example but not the name asked about, so the
    // same example with another name has the same signature.
    m_signatureInts = { f.complexity + 1, static_cast<qint32>(example.hash()), 0, 0, 0, 0 };
    // Checked before any content is written, so a restart leaves the question and answer as they
    // were.
    if (repeatsHeldQuestion()) {
        requestRestart();
        return;
    }

    if (f.complexity == 0) {
        int named = p;
        if (randomChance(50)) {
            m_answerContent = MMathList(MMathObject("Yes"));
        } else {
            m_answerContent = MMathList(MMathObject("No"));
            // The false name may be any of the other five, even a property switched off in the
            // options.
            do
                named = randomInt(0, 5);
            while (named == p);
        }
        MMathList line1(MMathObject("Example:  "));
        line1.appendList(example);
        // Lines are appended below, so old content has to go first.
        m_questionContent.clear();
        m_questionContent.appendLine(line1);
        m_questionContent.appendLine(MMathList(MMathObject("")));
        m_questionContent.appendLine(propertyName(named));
        m_questionContent.appendToLastLine(MMathList(MMathObject("?")));
    } else {
        m_questionContent = example;
        m_answerContent = propertyName(p);
    }

    // Question and answer are built in either case; answerOnly skips only the spacing.
    if (!answerOnly)
        setStandardSpaceAfter();
}

MMathList MPropertiesOfNumbersGenerator::makeWrongAnswer()
{
    if (fields.complexity == 0)
        return MMathList(MMathObject(randomChance(50) ? "Yes" : "No"));
    // Draws from all six names, whether or not their properties are enabled.
    return propertyName(randomInt(0, 5));
}

void MPropertiesOfNumbersGenerator::setDirections()
{
    setDescription("Properties of Addition and Multiplication");
    if (fields.complexity == 0)
        setGeneratedDirections(CString("For each problem, state whether or not the example matches the property."));
    else
        setGeneratedDirections(CString("For each problem, identify the property."));
}
