/*
 * Builds the dialog of the word problems and fills in its presets. The table ties each setting to
 * a control name and a field, in the order of the struct, which is also the order of storage.
 * Medium and hard both go through easy, so the presets differ only in complexity: GCF, LCM or
 * either.
 */
#include "generators/factors-and-expressions/MGCFLCMWordProblemsOptions.h"

const MOptionTable<GCFLCMWordProblemsFields> kGCFLCMWordProblemsTable {
    { "checkBoxTwoNumbers", &GCFLCMWordProblemsFields::numberCount, 0, 0, 1 },
    { "radioButtonNumberSizeSmall", &GCFLCMWordProblemsFields::numberSize, 0, 0, 1 },
    { "radioButtonComplexityGCF", &GCFLCMWordProblemsFields::complexity, 0, 0, 2 },
};

MGCFLCMWordProblemsOptions::MGCFLCMWordProblemsOptions(QWidget* parent)
    : MTopicOptions(kGCFLCMWordProblemsTable, parent)
{
    using namespace zvform;
    // Only the name is converted here. The text arrives already translated, because Qt's lupdate
    // has to find the literal inside tr() at the call.
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The two number buttons are radio buttons, whatever their names say.
    buildTopic(QStringLiteral("MGCFLCMWordProblemsOptions"), tr("GCF and LCM Word Problems"), QSize(838, 418),
        { row({ group(QStringLiteral("groupBox"), tr("Numbers"),
                    { r("checkBoxTwoNumbers", tr("Two")), r("checkBoxThreeNumbers", tr("Three")) }),
            group(QStringLiteral("groupBox_2"), tr("Size of numbers"),
                { r("radioButtonNumberSizeSmall", tr("Smaller")), r("radioButtonNumberSizeLarge", tr("Larger")) }) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { r("radioButtonComplexityGCF", tr("GCF")), r("radioButtonComplexityLCM", tr("LCM")),
                r("radioButtonComplexityEither", tr("Either")) }) },
        QStringLiteral("groupBox_Options"));
}

// Three numbers and larger numbers are the teacher's own choice: every preset sets them back.
void MGCFLCMWordProblemsOptions::setEasyOptions()
{
    fields.numberCount = 0;
    fields.numberSize = 0;
    fields.complexity = 0;
}

void MGCFLCMWordProblemsOptions::setMediumOptions()
{
    // Easy has to come first: it writes complexity 0 and would undo the 1 set below.
    setEasyOptions();
    fields.complexity = 1;
}

void MGCFLCMWordProblemsOptions::setHardOptions()
{
    setEasyOptions();
    fields.complexity = 2;
}
