/*
 * Keeps the how-many-groups settings consistent and builds their dialog. Some kinds of total and
 * amount leave only one possible kind for the number of groups; the rules force that kind, and
 * updateEnabling disables the button for the other. Both also share one test for the
 * common-denominator switch, so a change to a condition in the rules needs its match in the
 * dialog.
 */
#include "generators/fraction-division/MFractionDivisionHowManyGroupsOptions.h"

bool howManyGroupsCommonDenominatorsApply(const FractionDivisionWordFields& f)
{
    // Only a fractional amount and a fractional total can share a denominator; the dialog
    // leaves the switch out for unit fractions taken a fractional number of times as well.
    return f.totalAmount != 0 && f.amountInEachGroup != 0
        && !(f.totalAmount == 1 && f.amountInEachGroup == 1 && f.numberOfGroups == 1);
}

void howManyGroupsRules(FractionDivisionWordFields& f)
{
    // A fraction divided by a whole number is never whole: 1/2 ÷ 3 = 1/6.
    if (f.totalAmount == 1 && f.amountInEachGroup == 0)
        f.numberOfGroups = 1;
    // Dividing by a unit fraction multiplies by its denominator, so a whole total stays whole: 4 ÷
    // 1/3 = 12.
    if (f.totalAmount == 0 && f.amountInEachGroup == 1)
        f.numberOfGroups = 0;
    if (!howManyGroupsCommonDenominatorsApply(f))
        f.allowCommonDenominators = 0;
    if (f.wording == HowManyGroupsBareDivision) {
        f.multiplicationEquation = 0;
        f.divisionEquation = 0;
    }
}

const MOptionTable<FractionDivisionWordFields> kFractionDivisionHowManyGroupsTable {
    fractionDivisionWordTableFields("radioButtonWordingHowManyGroups", HowManyGroupsWordProblems,
        HowManyGroupsBareDivision),
    howManyGroupsRules
};

MFractionDivisionHowManyGroupsOptions::MFractionDivisionHowManyGroupsOptions(QWidget* parent)
    : MFractionDivisionWordOptions(kFractionDivisionHowManyGroupsTable, HowManyGroupsBareDivision, parent)
{
    using namespace zvform;
    using namespace fractiondivisionword;
    const char* context = "MFractionDivisionHowManyGroupsOptions";
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The wording buttons stand in the order of the HowManyGroupsWording codes; a new wording has
    // to take the same place in both.
    QList<ZvNodeDecl> controls { row({ column({ representationGroup(context),
                                           group(QStringLiteral("groupBox_2"), tr("Wording"),
                                               { r("radioButtonWordingHowManyGroups", tr("How many groups of X are in Y?")),
                                                   r("radioButtonWordingHowManyXInY", tr("How many Xs are in Y?")),
                                                   r("radioButtonWordingWhatTimesXEqualsY", tr("What times X equals Y?")),
                                                   r("radioButtonWordingWordProblems", tr("Word problems")),
                                                   r("radioButtonWordingJustMath", tr("X\u00F7Y")) }),
                                           commonDenominatorsCheck(context) }),
        column({ provideGroup(context), fractionsGroup(context), alsoFindGroup(context), stretch() }) }) };
    // Reads as the topic's equation: total amount ÷ amount in each group = number of groups.
    ZvNodeDecl complexity = group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
        { row({ totalAmountGroup(context), signLabel(context, "label", "\u00F7"), amountInEachGroupGroup(context),
            signLabel(context, "label_2", "="), numberOfGroupsGroup(context) }) });
    buildTopic(QString::fromLatin1(context), tr("How Many Groups/Times?"), QSize(972, 635), std::move(controls),
        { std::move(complexity) });
}

// Sets only the wording, the switch and the three kinds; the other settings keep their values. The
// medium and hard presets start from here and change just the kinds that differ.
void MFractionDivisionHowManyGroupsOptions::setEasyOptions()
{
    fields.wording = HowManyGroupsWordProblems;
    fields.allowCommonDenominators = 0;
    fields.totalAmount = 0;
    fields.amountInEachGroup = 0;
    fields.numberOfGroups = 0;
}

void MFractionDivisionHowManyGroupsOptions::setMediumOptions()
{
    // The number of groups stays whole, as in 3/4 ÷ 1/8 = 6.
    setEasyOptions();
    fields.totalAmount = 1;
    fields.amountInEachGroup = 1;
}

void MFractionDivisionHowManyGroupsOptions::setHardOptions()
{
    // Both numbers and the answer are fractions, as in 1/2 ÷ 3/4 = 2/3.
    setEasyOptions();
    fields.totalAmount = 1;
    fields.amountInEachGroup = 2;
    fields.numberOfGroups = 1;
}

void MFractionDivisionHowManyGroupsOptions::updateEnabling()
{
    MFractionDivisionWordOptions::updateEnabling();
    // The two conditions mirror the forced cases in howManyGroupsRules. They cannot hold together,
    // so at least one of the two buttons is left enabled by these calls.
    enableNodes({ QStringLiteral("radioButtonNumberOfGroupsWholeNumber") },
        !(fields.totalAmount == 1 && fields.amountInEachGroup == 0));
    enableNodes({ QStringLiteral("radioButtonNumberOfGroupsFraction") },
        !(fields.totalAmount == 0 && fields.amountInEachGroup == 1));
    enableNodes({ QStringLiteral("checkBoxAllowCommonDenominators") }, howManyGroupsCommonDenominatorsApply(fields));
}
