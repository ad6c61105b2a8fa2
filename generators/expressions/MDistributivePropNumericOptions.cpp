/*
 * Defines the settings dialog for the numeric distributive property: the table of stored fields,
 * the layout, the presets and a label beside the slider. The slider stores only a position, and
 * the label shows the limit that the generator's numberRangeLimit gives for it, so the dialog and
 * the questions share one source. The presets build on each other, from easy to hard.
 */
#include "generators/expressions/MDistributivePropNumericOptions.h"

#include "generators/expressions/MDistributivePropNumericGenerator.h"
#include <QtWidgets/QFrame>

// The range 0 to 7 of the slider has to match the eight limits in the generator, and the four
// question forms follow the order of the complexity buttons.
const MOptionTable<DistributivePropNumericFields> kDistributivePropNumericTable {
    { "numRange", &DistributivePropNumericFields::numberRangeIndex, 2, 0, 7 },
    boolOption("checkBoxAllowNegatives", &DistributivePropNumericFields::allowNegatives, false),
    { "radioButtonComplexity1", &DistributivePropNumericFields::questionForm, 2, 0, 3 },
    { "numbersTwo", &DistributivePropNumericFields::termsIndex, 0, 0, 1 },
};

MDistributivePropNumericOptions::MDistributivePropNumericOptions(QWidget* parent)
    : MTopicOptions(kDistributivePropNumericTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text, const QString& group = {}) {
        return radio(QLatin1String(name), text, group);
    };
    // The two count buttons share a box with the four complexity buttons but set another field, so
    // they carry a group name of their own.
    const QString numbersGroup = QStringLiteral("buttonGroup15");
    buildTopic(QStringLiteral("MDistributivePropNumericOptions"), tr("Distributive Property, Numeric"), QSize(838, 414),
        { row({ label(QStringLiteral("label_6"), tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("(±5)")),
              slider(QStringLiteral("numRange")) }),
            check(QStringLiteral("checkBoxAllowNegatives"), tr("Allow negative numbers")) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { row({ column({ r("radioButtonComplexity1", tr("Find missing value (addend)")),
                        r("radioButtonComplexity2", tr("Find missing value (another factor)")),
                        r("radioButtonComplexity3", tr("Find missing value (GCF)")),
                        r("radioButtonComplexity4", tr("Factor out the GCF and rewrite")) }),
                zvform::node(ZvWidget::Line, QStringLiteral("line")),
                column({ r("numbersTwo", tr("Two numbers"), numbersGroup),
                    r("numbersThree", tr("Three numbers"), numbersGroup), fixedSpace(20, 40) }) }) }) },
        QStringLiteral("groupBox_Options"));
    // The separator stands between two columns.
    if (auto* line = findChild<QFrame*>(QStringLiteral("line")))
        line->setFrameShape(QFrame::VLine);
}

void MDistributivePropNumericOptions::optionsChanged()
{
    // The label is written after the base class has handled the change. Position 2 shows 40,
    // replacing the text given in the layout.
    MTopicOptions::optionsChanged();
    if (ZvWidget* limit = node(QStringLiteral("rangeLabel")))
        limit->setText(QString::number(MDistributivePropNumericGenerator::numberRangeLimit(fields.numberRangeIndex)));
}

// Sets every field, so the other presets do not depend on earlier choices.
void MDistributivePropNumericOptions::setEasyOptions()
{
    fields.numberRangeIndex = 2;
    fields.allowNegatives = 0;
    fields.questionForm = 0;
    fields.termsIndex = 0;
}

void MDistributivePropNumericOptions::setMediumOptions()
{
    setEasyOptions();
    fields.allowNegatives = 1;
    // The box stands for the common factor.
    fields.questionForm = 2;
}

void MDistributivePropNumericOptions::setHardOptions()
{
    // Subtraction stays allowed and two numbers stay chosen; the limit rises from 40 to 50 and the
    // student writes the whole factored form.
    setMediumOptions();
    fields.numberRangeIndex = 3;
    fields.questionForm = 3;
}
