/*
 * Supplies the form parts shared by the two-or-three-number dialogs and keeps the largest-number
 * label current. The row builder creates the label under the name that optionsChanged later looks
 * up, so the two names must stay equal.
 */
#include "generators/factors-and-expressions/MGCFLCMOptions.h"

#include "generators/factors-and-expressions/MGCFLCMGenerator.h"
#include <QtCore/QCoreApplication>

void MGCFLCMOptions::optionsChanged()
{
    MTopicOptions::optionsChanged();
    if (ZvWidget* largest = node(QStringLiteral("rangeLabel")))
        largest->setText(QString::number(MGCFLCMGenerator::largestNumber(fields.numberSize)));
}

ZvNodeDecl MGCFLCMOptions::sizeOfNumbersRow(const char* context, const QString& labelName)
{
    using namespace zvform;
    // The context is passed in so that captions are looked up under the calling dialog's class.
    // The (±5) text gives way to the largest number once optionsChanged runs.
    return row({ label(labelName, QCoreApplication::translate(context, "Size of numbers:")),
        label(QStringLiteral("rangeLabel"), QCoreApplication::translate(context, "(±5)")),
        slider(QStringLiteral("numRange")) });
}

ZvNodeDecl MGCFLCMOptions::numberCountGroup(const char* context, const QString& buttonGroup)
{
    using namespace zvform;
    return group(QStringLiteral("groupBox_Complexity"), QCoreApplication::translate(context, "Complexity"),
        { radio(QStringLiteral("IDC_TWO"), QCoreApplication::translate(context, "Two numbers"), buttonGroup),
            radio(QStringLiteral("IDC_THREE"), QCoreApplication::translate(context, "Three numbers"), buttonGroup) });
}
