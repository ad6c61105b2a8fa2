/*
 * Holds the rule, size table, option table, form and presets behind the evaluating-expressions
 * topic. The option table ties each stored field to the name of a control, its default and its
 * range, and carries the rule that keeps the step count large enough for the letters. Presets
 * write straight into the fields, each harder one starting from the one below it. The number size
 * is a row index, from which both the range label and the two bound functions take their limits.
 */
#include "generators/expressions/MEvaluatingSimpleExpressionsOptions.h"

namespace {

// Three letters need at least two operations to join them.
void evaluatingSimpleExpressionsRules(EvaluatingSimpleExpressionsFields& f)
{
    // Two letters need one operation and steps 0 already gives that, so the rule acts on three
    // letters alone: variables 2 with steps 0 becomes steps 1, while steps 2 stays as it is.
    if (f.variables == 2 && f.steps == 0)
        f.steps = 1;
}

// In each row the answer bound is five times the given bound, as in 4 and 20 or 30 and 150.
struct EvaluatingSizeRow
{
    int given;
    int answer;
};
constexpr EvaluatingSizeRow kEvaluatingSizes[] = { { 4, 20 }, { 6, 30 }, { 10, 50 }, { 15, 75 }, { 20, 100 },
    { 30, 150 } };

// Size 2 gives 10 and 50; sizes 5, 9 and -1 all give the last row, so no index can leave the
// table.
const EvaluatingSizeRow& evaluatingSizeRow(int numberSize)
{
    // Any size outside the slider's first five positions is the largest.
    return kEvaluatingSizes[numberSize >= 0 && numberSize <= 4 ? numberSize : 5];
}

} // namespace

int evaluatingGivenValueBound(int numberSize) { return evaluatingSizeRow(numberSize).given; }
int evaluatingAnswerBound(int numberSize) { return evaluatingSizeRow(numberSize).answer; }

// The three numbers of a row are default, lowest and highest value: steps 1, 0, 2 starts at two
// operations and allows one to three. The defaults equal the easy preset, so a change to one
// belongs in the other too.
const MOptionTable<EvaluatingSimpleExpressionsFields> kEvaluatingSimpleExpressionsTable {
    {
        boolOption("checkBoxExponents", &EvaluatingSimpleExpressionsFields::allowExponents, false),
        boolOption("checkBoxPositiveAnswers", &EvaluatingSimpleExpressionsFields::positiveAnswers, true),
        boolOption("checkBoxIntegerAnswer", &EvaluatingSimpleExpressionsFields::integerAnswers, true),
        { "numRange", &EvaluatingSimpleExpressionsFields::numberSize, 0, 0, 5 },
        { "radioButtonIntegers", &EvaluatingSimpleExpressionsFields::numberFormat, 0, 0, 3 },
        { "radioButtonFractionLineNotation", &EvaluatingSimpleExpressionsFields::divisionStyle, 1, 0, 1 },
        { "radioButtonOneStep", &EvaluatingSimpleExpressionsFields::steps, 1, 0, 2 },
        { "radioButtonOneVariable", &EvaluatingSimpleExpressionsFields::variables, 0, 0, 2 },
    },
    evaluatingSimpleExpressionsRules
};

MEvaluatingSimpleExpressionsOptions::MEvaluatingSimpleExpressionsOptions(QWidget* parent)
    : MTopicOptions(kEvaluatingSimpleExpressionsTable, parent)
{
    using namespace zvform;
    // The number and division buttons pass a group name, which keeps the two sets apart; the step
    // and variable buttons leave it out and pass an empty one.
    const auto r = [](const char* name, const QString& text, const char* group = nullptr) {
        return radio(QLatin1String(name), text, group ? QLatin1String(group) : QString());
    };
    // The radio buttons of a set stand in the order of their field's values, the first being 0, so
    // moving one would change what stored settings mean.
    buildTopic(QStringLiteral("MEvaluatingSimpleExpressionsOptions"), tr("Evaluating Algebraic Expressions"),
        QSize(892, 620),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")),
              label(QStringLiteral("rangeLabel"), tr("-30 to 30")), slider(QStringLiteral("numRange")) }),
            row({ group(QStringLiteral("groupBox_Number_Format"), tr("Numbers"),
                      { r("radioButtonIntegers", tr("Integers only"), "buttonGroup16"),
                          r("radioButtonDecimals", tr("Decimals"), "buttonGroup16"),
                          r("radioButtonMixedNumbers", tr("Mixed Numbers"), "buttonGroup16"),
                          r("radioButtonImproperFractions", tr("Improper Fractions"), "buttonGroup16") }),
                group(QStringLiteral("groupBox_Division"), tr("Division"),
                    { r("radioButtonFractionLineNotation", tr("Write with a fraction line"), "buttonGroup18"),
                        r("radioButtonDivisionSymbolNotation", tr("Write with the division symbol (\u00F7)"),
                            "buttonGroup18"),
                        fixedSpace(20, 40) }) }),
            column({ check(QStringLiteral("checkBoxExponents"), tr("Allow exponents (positive base only)")),
                check(QStringLiteral("checkBoxPositiveAnswers"), tr("Answers always positive")),
                check(QStringLiteral("checkBoxIntegerAnswer"), tr("Answers always integer")) }) },
        { group(QStringLiteral("groupBox_Number_of_Steps"), tr("Complexity"),
            { row({ group(QStringLiteral("groupBox_2"), tr("Steps"),
                        { r("radioButtonOneStep", tr("One")), r("radioButtonTwoSteps", tr("Two")),
                            r("radioButtonThreeSteps", tr("Three")) }),
                group(QStringLiteral("groupBox"), tr("Variables"),
                    { r("radioButtonOneVariable", tr("One")), r("radioButtonTwoVariables", tr("Two")),
                        r("radioButtonThreeVariables", tr("Three")) }) }) }) },
        QStringLiteral("groupBox_Options"));
}

// The label is written after the base exchange because it depends on numberSize as that exchange
// leaves it. With size 3 it reads "1 to 15", replacing the text given when the form was built.
void MEvaluatingSimpleExpressionsOptions::doDataExchange(ZvDataExchange* dx)
{
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1 to %2").arg(1).arg(evaluatingGivenValueBound(fields.numberSize)));
}

// Sets all eight fields, so the result does not depend on what was chosen before, and the two
// harder presets can build on it.
void MEvaluatingSimpleExpressionsOptions::setEasyOptions()
{
    fields.allowExponents = 0;
    fields.positiveAnswers = 1;
    fields.integerAnswers = 1;
    fields.numberSize = 0;
    fields.numberFormat = 0;
    fields.divisionStyle = 1;
    fields.steps = 1;
    fields.variables = 0;
}

// Differs from easy in two ways: answers may fall below 0, and there are three operations instead
// of two.
void MEvaluatingSimpleExpressionsOptions::setMediumOptions()
{
    setEasyOptions();
    fields.positiveAnswers = 0;
    fields.steps = 2;
}

// Keeps the three operations and possible negative answers of medium and adds powers, answers that
// are not whole and a second letter. Number size and format stay at the easy values.
void MEvaluatingSimpleExpressionsOptions::setHardOptions()
{
    setMediumOptions();
    fields.allowExponents = 1;
    fields.integerAnswers = 0;
    fields.variables = 1;
}

void MEvaluatingSimpleExpressionsOptions::updateEnabling()
{
    // The rules have already moved one step up to two wherever three letters are asked for.
    enableNodes({ QStringLiteral("radioButtonOneStep") }, fields.variables != 2);
}
