/*
 * Defines the stored settings of the order-of-operations topic, the form that edits them and the
 * three difficulty presets. The option table ties widget names to fields with their defaults and
 * limits, and the constructor lays out widgets under the same names, so a rename has to be made in
 * both. The presets write only to the fields. The numbers beside the two sliders are worked out
 * from the fields by an OrderOfOperationsBuilder on every data exchange.
 */
#include "generators/factors-and-expressions/MNumericExpressionsAndOOOptions.h"

#include "generators/factors-and-expressions/OrderOfOperationsBuilder.h"

// Each row holds a widget name, its field, the default, the lowest and the highest value. A radio
// row names the first button of its group and the field counts from there: the default steps of 2
// is the third button, four operations, and divisionNotation 1 is the division sign.
const MOptionTable<NumericExpressionsAndOOFields> kNumericExpressionsAndOOTable {
    boolOption("checkBoxExponents", &NumericExpressionsAndOOFields::exponents, false),
    boolOption("checkBoxMoreDivision", &NumericExpressionsAndOOFields::moreDivision, false),
    boolOption("checkBoxPositiveAnswers", &NumericExpressionsAndOOFields::positiveAnswers, true),
    boolOption("checkBoxIntegerAnswer", &NumericExpressionsAndOOFields::integerAnswer, true),
    { "numRange", &NumericExpressionsAndOOFields::numRange, 0, 0, 5 },
    { "numRangeAnswers", &NumericExpressionsAndOOFields::numRangeAnswers, 3, 0, 5 },
    { "radioButtonMultiplicationCross", &NumericExpressionsAndOOFields::multiplication, 0, 0, 1 },
    { "radioButtonFractionLineNotation", &NumericExpressionsAndOOFields::divisionNotation, 1, 0, 1 },
    { "radioButtonTwoSteps", &NumericExpressionsAndOOFields::steps, 2, 0, 7 },
    { "radioButtonParensNo", &NumericExpressionsAndOOFields::parens, 0, 0, 2 },
};

MNumericExpressionsAndOOOptions::MNumericExpressionsAndOOOptions(QWidget* parent)
    : MTopicOptions(kNumericExpressionsAndOOTable, parent)
{
    using namespace zvform;
    // Without a group name the radio gets an empty one; only the two division buttons pass a name,
    // and both must pass the same one.
    const auto r = [](const char* name, const QString& text, const char* group = nullptr) {
        return radio(QLatin1String(name), text, group ? QLatin1String(group) : QString());
    };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The order of radio buttons carries meaning, because the fields hold positions. The
    // complexity buttons count down the first column as 0 to 3 and down the second as 4 to 7,
    // which is the number of operations minus two. The "5" in both range labels is only a starting
    // text that doDataExchange replaces.
    buildTopic(QStringLiteral("MNumericExpressionsAndOOOptions"), tr("Numeric Expressions and the Order of Operations"),
        QSize(892, 640),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("5")),
              slider(QStringLiteral("numRange")) }),
            row({ label(QStringLiteral("label_2"), tr("Size of answers:")),
                label(QStringLiteral("rangeLabelAnswers"), tr("5")), slider(QStringLiteral("numRangeAnswers")) }),
            row({ group(QStringLiteral("groupBox_3"), tr("Multiplication"),
                      { r("radioButtonMultiplicationCross", tr("Write as 2\u00D73")),
                          r("radioButtonMultiplicationDot", tr("Write as 2\u00B73")) }),
                group(QStringLiteral("groupBox_Division"), tr("Division"),
                    { r("radioButtonFractionLineNotation", tr("Write with a fraction line"), "buttonGroup18"),
                        r("radioButtonDivisionSymbolNotation", tr("Write with the division symbol (\u00F7)"),
                            "buttonGroup18") }) }),
            row({ group(QStringLiteral("groupBox_2"), tr("Parentheses"),
                      { r("radioButtonParensNo", tr("Never")), r("radioButtonParensEither", tr("Sometimes")),
                          r("radioButtonParensYes", tr("Always")) }),
                column({ c("checkBoxExponents", tr("Allow exponents (positive base only)")),
                    c("checkBoxMoreDivision", tr("Allow more than one division")),
                    c("checkBoxPositiveAnswers", tr("Answers always positive")),
                    c("checkBoxIntegerAnswer", tr("Answers/steps always integer")) }) }) },
        { group(QStringLiteral("groupBox_Number_of_Steps"), tr("Complexity"),
            { row({ column({ r("radioButtonTwoSteps", tr("Two steps")), r("radioButtonThreeSteps", tr("Three steps")),
                        r("radioButtonFourSteps", tr("Four steps")), r("radioButtonFiveSteps", tr("Five steps")) }),
                column({ r("radioButtonSixSteps", tr("Six steps")), r("radioButtonSevenSteps", tr("Seven steps")),
                    r("radioButtonEightSteps", tr("Eight steps")), r("radioButtonNineSteps", tr("Nine steps")) }) }) }) },
        QStringLiteral("groupBox_Options"));
}

void MNumericExpressionsAndOOOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange comes first, so that the builder below is made from the settings as they
    // stand after it.
    MTopicOptions::doDataExchange(dx);
    int minimum = 0;
    int maximum = 0;
    OrderOfOperationsBuilder builder(fields);
    builder.operandRange(minimum, maximum);
    if (ZvWidget* operands = node(QStringLiteral("rangeLabel")))
        operands->setText(QString::number(maximum));
    // The same variable is used again: the operand maximum is already on its label, and from here
    // it holds the answer limit.
    builder.answerLimit(maximum);
    if (ZvWidget* answers = node(QStringLiteral("rangeLabelAnswers")))
        answers->setText(QString::number(maximum));
}

void MNumericExpressionsAndOOOptions::setEasyOptions()
{
    fields = kNumericExpressionsAndOOTable.defaults();
}

void MNumericExpressionsAndOOOptions::setMediumOptions()
{
    // Starting from the defaults drops whatever was chosen before, such as more than one division.
    setEasyOptions();
    fields.exponents = 1;
    // Six operations, as the field is the number of operations minus two.
    fields.steps = 4;
}

void MNumericExpressionsAndOOOptions::setHardOptions()
{
    // Builds on the medium preset, so exponents stay on; answers may now be zero or negative,
    // there are seven operations, and parentheses come sometimes.
    setMediumOptions();
    fields.positiveAnswers = 0;
    fields.steps = 5;
    fields.parens = 1;
}
