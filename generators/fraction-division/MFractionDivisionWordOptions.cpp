/*
 * Supplies what the fraction-division word-problem dialogs share: the table rows that tie each
 * control to a stored field, the builders of the common control groups, and the basic enabling.
 * Rows and builders meet through the control names, so a name changed in one place must change in
 * the other. The test for impossible kinds depends on the fields alone, which lets dialogs and
 * table rules call the same function.
 */
#include "generators/fraction-division/MFractionDivisionWordOptions.h"

#include <QtCore/QCoreApplication>

// The last wording is an index, not a count: a list of five wordings passes 4.
QList<MOptionField<FractionDivisionWordFields>> fractionDivisionWordTableFields(
    const char* wordingControl, qint32 wordingDefault, qint32 lastWording)
{
    using F = FractionDivisionWordFields;
    // The generator stores the fields in the order of these rows, so moving one would make saved
    // records load into the wrong fields. The numbers of a row are its default, lowest and highest
    // value: provide starts at 1, the work area, within 0 to 2.
    return {
        { "radioButtonProvideBlank", &F::provide, 1, 0, 2 },
        boolOption("checkBoxMultiplicationEquation", &F::multiplicationEquation, false),
        boolOption("checkBoxDivisionEquation", &F::divisionEquation, false),
        { wordingControl, &F::wording, wordingDefault, 0, lastWording },
        { "radioButtonRepresentAny", &F::representation, 0, 0, 3 },
        { "radioButtonFractionsMixed", &F::fractionForm, 0, 0, 1 },
        boolOption("checkBoxAllowCommonDenominators", &F::allowCommonDenominators, false),
        { "radioButtonNumberOfGroupsWholeNumber", &F::numberOfGroups, 0, 0, 1 },
        { "radioButtonAmountInEachGroupWholeNumber", &F::amountInEachGroup, 0, 0, 2 },
        { "radioButtonProductWholeNumber", &F::totalAmount, 0, 0, 1 },
    };
}

bool fractionDivisionKindsAdmitProblem(const FractionDivisionWordFields& f)
{
    // A whole total divided by a unit fraction is whole again, so the number of groups cannot be a
    // fraction: 2 in pieces of 1/3 makes 6 groups.
    if (f.totalAmount == 0 && f.amountInEachGroup == 1 && f.numberOfGroups != 0)
        return false;
    // Two whole factors give a whole product, as 4 × 3 = 12, so a fractional total needs a
    // fraction in at least one of them.
    return !(f.totalAmount != 0 && f.amountInEachGroup == 0 && f.numberOfGroups == 0);
}

namespace fractiondivisionword {

namespace {

// The context arrives at run time, so each topic's dialog can have its own translation of the same
// English caption.
QString fractionDivisionWordCaption(const char* context, const char* text)
{
    return QCoreApplication::translate(context, text);
}

ZvNodeDecl fractionDivisionWordRadio(const char* context, const char* name, const char* text, const QString& group = {})
{
    return zvform::radio(QLatin1String(name), fractionDivisionWordCaption(context, text), group);
}

} // namespace

// The buttons stand in the order of the stored values 0 to 3, and the first carries the name that
// the table row uses for the whole group.
ZvNodeDecl representationGroup(const char* context)
{
    const QString g = QStringLiteral("buttonGroupRepresent");
    return zvform::group(QStringLiteral("groupBox"), fractionDivisionWordCaption(context, "Representations"),
        { fractionDivisionWordRadio(context, "radioButtonRepresentAny", "None", g),
            fractionDivisionWordRadio(context, "radioButtonRepresentTapeDiagram", "Tape diagram", g),
            fractionDivisionWordRadio(context, "radioButtonRepresentNumberLine", "Number line", g),
            fractionDivisionWordRadio(context, "radioButtonRepresentDoubleNumberLine", "Double number line", g) });
}

ZvNodeDecl provideGroup(const char* context)
{
    const QString g = QStringLiteral("buttonGroupProvide");
    return zvform::group(QStringLiteral("groupBox_3"), fractionDivisionWordCaption(context, "Provide"),
        { fractionDivisionWordRadio(context, "radioButtonProvideBlank", "Nothing", g),
            fractionDivisionWordRadio(context, "radioButtonProvideWorkArea", "Work area to be completed", g),
            fractionDivisionWordRadio(context, "radioButtonProvideFullRepresentation", "Full representation", g) });
}

ZvNodeDecl fractionsGroup(const char* context)
{
    return zvform::group(QStringLiteral("groupBox_5"), fractionDivisionWordCaption(context, "Fractions"),
        { fractionDivisionWordRadio(context, "radioButtonFractionsMixed", "Mixed"),
            fractionDivisionWordRadio(context, "radioButtonFractionsImproper", "Improper") });
}

ZvNodeDecl alsoFindGroup(const char* context)
{
    return zvform::group(QStringLiteral("groupBox_4"), fractionDivisionWordCaption(context, "Also find"),
        { zvform::check(QStringLiteral("checkBoxMultiplicationEquation"),
              fractionDivisionWordCaption(context, "Multiplication equation")),
            zvform::check(
                QStringLiteral("checkBoxDivisionEquation"), fractionDivisionWordCaption(context, "Division equation")) });
}

ZvNodeDecl commonDenominatorsCheck(const char* context)
{
    return zvform::check(QStringLiteral("checkBoxAllowCommonDenominators"),
        fractionDivisionWordCaption(context, "Allow common denominators"));
}

ZvNodeDecl totalAmountGroup(const char* context)
{
    return zvform::group(QStringLiteral("groupBox_10"), fractionDivisionWordCaption(context, "Total amount"),
        { fractionDivisionWordRadio(context, "radioButtonProductWholeNumber", "Whole number"),
            fractionDivisionWordRadio(context, "radioButtonProductFraction", "Fraction") });
}

// These buttons stand for the values 0, 1 and 2 that fractionDivisionKindsAdmitProblem tests;
// swapping two would make it refuse the wrong combinations.
ZvNodeDecl amountInEachGroupGroup(const char* context)
{
    return zvform::group(QStringLiteral("groupBox_9"), fractionDivisionWordCaption(context, "Amount in each group"),
        { fractionDivisionWordRadio(context, "radioButtonAmountInEachGroupWholeNumber", "Whole number"),
            fractionDivisionWordRadio(context, "radioButtonAmountInEachGroupUnitFraction", "Unit fraction"),
            fractionDivisionWordRadio(context, "radioButtonAmountInEachGroupNonUnitFraction", "Non-unit fraction") });
}

ZvNodeDecl numberOfGroupsGroup(const char* context)
{
    return zvform::group(QStringLiteral("groupBox_6"), fractionDivisionWordCaption(context, "Number of groups"),
        { fractionDivisionWordRadio(context, "radioButtonNumberOfGroupsWholeNumber", "Whole number"),
            fractionDivisionWordRadio(context, "radioButtonNumberOfGroupsFraction", "Fraction") });
}

// Qt reads the sign as UTF-8, so "÷" can be an ordinary literal, while the name has to stay within
// Latin-1.
ZvNodeDecl signLabel(const char* context, const char* name, const char* sign)
{
    return zvform::label(QLatin1String(name), fractionDivisionWordCaption(context, sign));
}

} // namespace fractiondivisionword

// The controls are left to the topic's constructor: buildTopic calls updateEnabling, and from here
// that call could not reach a topic's override.
MFractionDivisionWordOptions::MFractionDivisionWordOptions(
    const MOptionTable<FractionDivisionWordFields>& table, qint32 bareDivisionWording, QWidget* parent)
    : MTopicOptions(table, parent), m_bareDivisionWording(bareDivisionWording)
{
}

// Works from the fields, so they must be current; optionsChanged reads the controls first. Only
// the enabling changes here: a provide value of 2 stays in the fields when the representation
// becomes 0.
void MFractionDivisionWordOptions::updateEnabling()
{
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.representation != 0);
    // The index comes from the topic because the bare division can stand at a different place in
    // each wording list.
    enableNodes({ QStringLiteral("checkBoxMultiplicationEquation"), QStringLiteral("checkBoxDivisionEquation") },
        fields.wording != m_bareDivisionWording);
}
