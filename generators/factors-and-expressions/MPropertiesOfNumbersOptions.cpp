/*
 * Holds the settings of the number-properties topic, its form and its presets. The table links
 * each setting to a widget name and carries a rule that turns the first property back on when all
 * six are off. The constructor creates the widgets under the names the table uses, and each data
 * exchange refreshes the number beside the slider through the generator's own size list, so the
 * form and the questions agree on the largest number.
 */
#include "generators/factors-and-expressions/MPropertiesOfNumbersOptions.h"

#include "generators/factors-and-expressions/MPropertiesOfNumbersGenerator.h"
#include <QtWidgets/QFrame>

namespace {

using PropertiesFields = PropertiesOfNumbersFields;

// A set always asks some property: with every box cleared the first comes back.
void propertiesKeepOneProperty(PropertiesFields& f)
{
    // Acts only when all six flags are off; any other selection stays as it is.
    if (!f.additionCommutative && !f.additionAssociative && !f.additionIdentity && !f.multiplicationCommutative
        && !f.multiplicationAssociative && !f.multiplicationIdentity)
        f.additionCommutative = 1;
}

// Writes all six flags, so nothing of an earlier selection remains. Passing false for both would
// leave no property to ask.
void propertiesSetAll(PropertiesFields& f, bool addition, bool multiplication)
{
    f.additionCommutative = f.additionAssociative = f.additionIdentity = addition ? 1 : 0;
    f.multiplicationCommutative = f.multiplicationAssociative = f.multiplicationIdentity = multiplication ? 1 : 0;
}

} // namespace

// The table has two parts, the rows and the rule applied to the fields. A row gives widget name,
// field, default, lowest and highest value. By default the slider stands at 1, which means numbers
// up to 10, the three addition properties are on, and complexity 1 selects the second radio
// button, identifying the property.
const MOptionTable<PropertiesOfNumbersFields> kPropertiesOfNumbersTable {
    {
        { "horizontalSlider", &PropertiesFields::numberSize, 1, 0, 9 },
        boolOption("checkBoxPropertyAdditionCommutative", &PropertiesFields::additionCommutative, true),
        boolOption("checkBoxPropertyAdditionAssociative", &PropertiesFields::additionAssociative, true),
        boolOption("checkBoxPropertyAdditionIdentity", &PropertiesFields::additionIdentity, true),
        boolOption("checkBoxPropertyMultiplicationCommutative", &PropertiesFields::multiplicationCommutative, false),
        boolOption("checkBoxPropertyMultiplicationAssociative", &PropertiesFields::multiplicationAssociative, false),
        boolOption("checkBoxPropertyMultiplicationIdentity", &PropertiesFields::multiplicationIdentity, false),
        { "radioButtonComplexityApply", &PropertiesFields::complexity, 1, 0, 1 },
    },
    propertiesKeepOneProperty,
};

MPropertiesOfNumbersOptions::MPropertiesOfNumbersOptions(QWidget* parent)
    : MTopicOptions(kPropertiesOfNumbersTable, parent)
{
    using namespace zvform;
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The separator needs the zvform qualifier because inside this class a plain node finds the
    // member function that looks widgets up by name. The two complexity buttons must keep their
    // order, as the field stores 0 for the first and 1 for the second. The "0" in the range label
    // is replaced at the first data exchange.
    buildTopic(QStringLiteral("MPropertiesOfNumbersOptions"), tr("Properties of Addition and Multiplication"),
        QSize(972, 474),
        { row({ label(QStringLiteral("label_3"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("0")),
              slider(QStringLiteral("horizontalSlider")) }),
            group(QStringLiteral("groupBox"), tr("Property"),
                { row({ column({ label(QStringLiteral("label"), tr("Addition")),
                            c("checkBoxPropertyAdditionCommutative", tr("Commutative ")),
                            c("checkBoxPropertyAdditionAssociative", tr("Associative ")),
                            c("checkBoxPropertyAdditionIdentity", tr("Identity")) }),
                    zvform::node(ZvWidget::Line, QStringLiteral("line")),
                    column({ label(QStringLiteral("label_2"), tr("Multiplication")),
                        c("checkBoxPropertyMultiplicationCommutative", tr("Commutative")),
                        c("checkBoxPropertyMultiplicationAssociative", tr("Associative ")),
                        c("checkBoxPropertyMultiplicationIdentity", tr("Identity")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexityApply", tr("Does an example match a property?")),
                r("radioButtonComplexityIdentify", tr("Identify the property")) }) });
    // The separator stands between the two columns of properties, so it runs down.
    if (auto* separator = findChild<QFrame*>(QStringLiteral("line")))
        separator->setFrameShape(QFrame::VLine);
}

void MPropertiesOfNumbersOptions::doDataExchange(ZvDataExchange* dx)
{
    // The base exchange runs first so that the label is computed from the slider position it
    // leaves in the fields: position 4 shows 25.
    MTopicOptions::doDataExchange(dx);
    if (ZvWidget* range = node(QStringLiteral("rangeLabel")))
        range->setText(tr("%1").arg(MPropertiesOfNumbersGenerator::largestNumberFor(fields.numberSize)));
}

void MPropertiesOfNumbersOptions::setEasyOptions()
{
    // Addition only, with numbers up to 10. Like the other two presets it sets every field, so the
    // result does not depend on what was chosen before.
    fields.numberSize = 1;
    propertiesSetAll(fields, true, false);
    fields.complexity = 1;
}

void MPropertiesOfNumbersOptions::setMediumOptions()
{
    // The numbers stay as small as in the easy preset; the change is from addition to
    // multiplication.
    fields.numberSize = 1;
    propertiesSetAll(fields, false, true);
    fields.complexity = 1;
}

void MPropertiesOfNumbersOptions::setHardOptions()
{
    // Position 4 allows numbers up to 25, and all six properties may come up. The task is still to
    // identify the property; no preset selects the yes-or-no question.
    fields.numberSize = 4;
    propertiesSetAll(fields, true, true);
    fields.complexity = 1;
}
