/*
 * Ties the phrase check boxes and the variable style to their stored fields, then builds the
 * dialog that edits them. The table also carries the shared rule against an empty choice of
 * phrases.
 */
#include "generators/factors-and-expressions/MVerbalExpressionMSOptions.h"

namespace {

QList<MOptionField<VerbalExpressionMSFields>> verbalExpressionMSOptions()
{
    auto options = verbalPhraseOptions<VerbalExpressionMSFields>();
    // Added last to keep the stored order, with 0 for a letter and 1 for the words.
    options << MOptionField<VerbalExpressionMSFields> { "IDC_VARLETTER", &VerbalExpressionMSFields::m_nVariableStyle, 0, 0, 1 };
    return options;
}

} // namespace

const MOptionTable<VerbalExpressionMSFields> kVerbalExpressionMSTable(
    verbalExpressionMSOptions(), verbalExpressionRules<VerbalExpressionMSFields>);

MVerbalExpressionMSOptions::MVerbalExpressionMSOptions(QWidget* parent)
    : MVerbalExpressionOptions(kVerbalExpressionMSTable, parent)
{
    using namespace zvform;
    // Both radio buttons name this one group, which makes them a single choice.
    const QString variableGroup = QStringLiteral("buttonGroup21");
    buildVerbalDialog("MVerbalExpressionMSOptions", "Writing Algebraic Expressions",
        group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { radio(QStringLiteral("IDC_VARLETTER"), tr("Variable expressed as a letter"), variableGroup),
                radio(QStringLiteral("IDC_VARTEXT"), tr("Variable expressed as \"a number\""), variableGroup) }));
}
