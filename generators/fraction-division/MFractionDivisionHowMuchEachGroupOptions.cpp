/*
 * Defines the settings dialog for sharing a total among groups, with the rules that keep its
 * settings consistent. The rule function is part of the option table, and updateEnabling tests the
 * same conditions to grey out the matching controls, so a change to one has to be made in the
 * other. Presets write straight into the fields without calling the rules, so their values must
 * already obey them.
 */
#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupOptions.h"

bool howMuchEachGroupCommonDenominatorsApply(const FractionDivisionWordFields& f)
{
    return f.totalAmount == 1 && f.numberOfGroups == 1 && f.amountInEachGroup != 2;
}

void howMuchEachGroupRules(FractionDivisionWordFields& f)
{
    // The two repairs need total and group count of different kinds, so at most one fires, and
    // neither affects the common-denominator test, which needs both to be fractions. Kinds 1, 0, 0
    // become 1, 0, 1, since a whole amount times a whole number of groups could not give a
    // fractional total.
    if (f.totalAmount == 1 && f.numberOfGroups == 0 && f.amountInEachGroup == 0)
        f.amountInEachGroup = 1;
    if (f.totalAmount == 0 && f.numberOfGroups == 1 && f.amountInEachGroup == 1)
        f.amountInEachGroup = 0;
    if (!howMuchEachGroupCommonDenominatorsApply(f))
        f.allowCommonDenominators = 0;
    if (f.wording == EachGroupBareDivision) {
        f.multiplicationEquation = 0;
        f.divisionEquation = 0;
    }
}

const MOptionTable<FractionDivisionWordFields> kFractionDivisionHowMuchEachGroupTable {
    fractionDivisionWordTableFields("radioButtonWordingHowManyInEachGroupIfSplit", EachGroupWordProblems,
        EachGroupBareDivision),
    howMuchEachGroupRules
};

MFractionDivisionHowMuchEachGroupOptions::MFractionDivisionHowMuchEachGroupOptions(QWidget* parent)
    : MFractionDivisionWordOptions(kFractionDivisionHowMuchEachGroupTable, EachGroupBareDivision, parent)
{
    using namespace zvform;
    using namespace fractiondivisionword;
    const char* context = "MFractionDivisionHowMuchEachGroupOptions";
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    // The order of the wording buttons has to match HowMuchEachGroupWording: the third, "Word
    // problems", is EachGroupWordProblems = 2. The table names only the first button of the group.
    QList<ZvNodeDecl> controls { row({ column({ representationGroup(context),
                                           group(QStringLiteral("groupBox_2"), tr("Wording"),
                                               { r("radioButtonWordingHowManyInEachGroupIfSplit",
                                                     tr("How much in each group if split?")),
                                                   r("radioButtonWordingXTimesWhatEqualsY", tr("X times what equals Y?")),
                                                   r("radioButtonWordingWordProblems", tr("Word problems")),
                                                   r("radioButtonWordingJustMath", tr("X\u00F7Y")) }),
                                           commonDenominatorsCheck(context) }),
        column({ provideGroup(context), fractionsGroup(context), alsoFindGroup(context) }) }) };
    // Reads as the topic's division: total amount ÷ number of groups = amount in each group.
    ZvNodeDecl complexity = group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
        { row({ totalAmountGroup(context), column({ signLabel(context, "label", "\u00F7") }),
            numberOfGroupsGroup(context), column({ signLabel(context, "label_2", "=") }),
            amountInEachGroupGroup(context), stretch() }) });
    buildTopic(QString::fromLatin1(context), tr("How Much in Each Group/Time?"), QSize(972, 622),
        std::move(controls), { std::move(complexity) });
}

// Every preset asks for word problems without common denominators; what is drawn, provided,
// written and how fractions look stay the teacher's.
void MFractionDivisionHowMuchEachGroupOptions::setKinds(qint32 totalAmount, qint32 numberOfGroups, qint32 amountInEachGroup)
{
    fields.wording = EachGroupWordProblems;
    fields.allowCommonDenominators = 0;
    fields.totalAmount = totalAmount;
    fields.numberOfGroups = numberOfGroups;
    fields.amountInEachGroup = amountInEachGroup;
}

// Whole ÷ whole = whole, as in 12 ÷ 3 = 4.
void MFractionDivisionHowMuchEachGroupOptions::setEasyOptions() { setKinds(0, 0, 0); }
// A fraction among a whole number of groups gives a unit fraction, as in 3/4 ÷ 3 = 1/4.
void MFractionDivisionHowMuchEachGroupOptions::setMediumOptions() { setKinds(1, 0, 1); }
// Fraction ÷ fraction with a non-unit amount, as in 1/2 ÷ 2/3 = 3/4; amount kind 2 also rules out
// common denominators.
void MFractionDivisionHowMuchEachGroupOptions::setHardOptions() { setKinds(1, 1, 2); }

void MFractionDivisionHowMuchEachGroupOptions::updateEnabling()
{
    // The base goes first so that the conditions below have the last word on their three controls.
    MFractionDivisionWordOptions::updateEnabling();
    enableNodes({ QStringLiteral("radioButtonAmountInEachGroupWholeNumber") },
        !(fields.totalAmount == 1 && fields.numberOfGroups == 0));
    enableNodes({ QStringLiteral("radioButtonAmountInEachGroupUnitFraction") },
        !(fields.totalAmount == 0 && fields.numberOfGroups == 1));
    enableNodes({ QStringLiteral("checkBoxAllowCommonDenominators") }, howMuchEachGroupCommonDenominatorsApply(fields));
}
