/*
 * Ties the phrase check boxes and the multiplication sign to their stored fields, then builds the
 * dialog that edits them. The table joins that field list to the shared rule that keeps at least
 * one phrase ticked.
 */
#include "generators/factors-and-expressions/MVerbalExpressionMSNumericOptions.h"

namespace {

QList<MOptionField<VerbalExpressionMSNumericFields>> verbalExpressionMSNumericOptions()
{
    auto options = verbalPhraseOptions<VerbalExpressionMSNumericFields>();
    // Goes after the seventeen phrases because the list follows stored order. The value is 0 for
    // the cross or 1 for the dot.
    options << MOptionField<VerbalExpressionMSNumericFields> { "radioButtonMultiplicationSymbolCross",
        &VerbalExpressionMSNumericFields::m_nMultiplicationSymbol, 0, 0, 1 };
    return options;
}

} // namespace

const MOptionTable<VerbalExpressionMSNumericFields> kVerbalExpressionMSNumericTable(
    verbalExpressionMSNumericOptions(), verbalExpressionRules<VerbalExpressionMSNumericFields>);

MVerbalExpressionMSNumericOptions::MVerbalExpressionMSNumericOptions(QWidget* parent)
    : MVerbalExpressionOptions(kVerbalExpressionMSNumericTable, parent)
{
    using namespace zvform;
    buildVerbalDialog("MVerbalExpressionMSNumericOptions", "Writing Numeric Expressions",
        group(QStringLiteral("groupBox_Complexity"), tr("Options"),
            { radio(QStringLiteral("radioButtonMultiplicationSymbolCross"), tr("Multiplication answers use \u00D7")),
                radio(QStringLiteral("radioButtonMultiplicationSymbolDot"), tr("Multiplication answers use dot")) }));
}
