#include "generators/fraction-division/MFractionDivisionHowMuchEachGroupOptions.h"

void fractionDivisionHowMuchEachGroupRules(FractionDivisionHowMuchEachGroupFields& f)
{
    // A fraction shared among a whole number of groups never leaves a whole amount in each.
    if (f.totalAmount == 1 && f.numberOfGroups == 0 && f.amountInEachGroup == 0)
        f.amountInEachGroup = 1;
    // A whole total over a fractional number of groups never leaves a unit fraction in each.
    if (f.totalAmount == 0 && f.numberOfGroups == 1 && f.amountInEachGroup == 1)
        f.amountInEachGroup = 0;
    if (!(f.totalAmount == 1 && f.numberOfGroups == 1 && f.amountInEachGroup != 2))
        f.allowCommonDenominators = 0;
    // A bare division leaves no equation to write.
    if (f.wording == 3) {
        f.multiplicationEquation = 0;
        f.divisionEquation = 0;
    }
}

const MOptionTable<FractionDivisionHowMuchEachGroupFields> kFractionDivisionHowMuchEachGroupTable {
    {
        { "radioButtonProvideBlank", &FractionDivisionHowMuchEachGroupFields::provide, 1, 0, 2 },
        boolOption("checkBoxMultiplicationEquation", &FractionDivisionHowMuchEachGroupFields::multiplicationEquation, false),
        boolOption("checkBoxDivisionEquation", &FractionDivisionHowMuchEachGroupFields::divisionEquation, false),
        { "radioButtonWordingHowManyInEachGroupIfSplit", &FractionDivisionHowMuchEachGroupFields::wording, 2, 0, 3 },
        { "radioButtonRepresentAny", &FractionDivisionHowMuchEachGroupFields::represent, 0, 0, 3 },
        { "radioButtonFractionsMixed", &FractionDivisionHowMuchEachGroupFields::fractionStyle, 0, 0, 1 },
        boolOption("checkBoxAllowCommonDenominators", &FractionDivisionHowMuchEachGroupFields::allowCommonDenominators, false),
        { "radioButtonNumberOfGroupsWholeNumber", &FractionDivisionHowMuchEachGroupFields::numberOfGroups, 0, 0, 1 },
        { "radioButtonAmountInEachGroupWholeNumber", &FractionDivisionHowMuchEachGroupFields::amountInEachGroup, 0, 0, 2 },
        { "radioButtonProductWholeNumber", &FractionDivisionHowMuchEachGroupFields::totalAmount, 0, 0, 1 },
    },
    fractionDivisionHowMuchEachGroupRules
};

MFractionDivisionHowMuchEachGroupOptions::MFractionDivisionHowMuchEachGroupOptions(QWidget* parent)
    : MTopicOptions(kFractionDivisionHowMuchEachGroupTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text, const QString& group = {}) {
        return radio(QLatin1String(name), text, group);
    };
    const auto box = [](const char* name, const QString& title, QList<ZvNodeDecl> children) {
        return group(QLatin1String(name), title, std::move(children));
    };
    const QString represent = QStringLiteral("buttonGroupRepresent");
    const QString provide = QStringLiteral("buttonGroupProvide");
    buildTopic(QStringLiteral("MFractionDivisionHowMuchEachGroupOptions"), tr("How Much in Each Group/Time?"),
        QSize(972, 622),
        { row({ column({ box("groupBox", tr("Representations"),
                             { r("radioButtonRepresentAny", tr("None"), represent),
                                 r("radioButtonRepresentTapeDiagram", tr("Tape diagram"), represent),
                                 r("radioButtonRepresentNumberLine", tr("Number line"), represent),
                                 r("radioButtonRepresentDoubleNumberLine", tr("Double number line"), represent) }),
                        box("groupBox_2", tr("Wording"),
                            { r("radioButtonWordingHowManyInEachGroupIfSplit", tr("How much in each group if split?")),
                                r("radioButtonWordingXTimesWhatEqualsY", tr("X times what equals Y?")),
                                r("radioButtonWordingWordProblems", tr("Word problems")),
                                r("radioButtonWordingJustMath", tr("X÷Y")) }),
                        check(QStringLiteral("checkBoxAllowCommonDenominators"), tr("Allow common denominators")) }),
            column({ box("groupBox_3", tr("Provide"),
                         { r("radioButtonProvideBlank", tr("Nothing"), provide),
                             r("radioButtonProvideWorkArea", tr("Work area to be completed"), provide),
                             r("radioButtonProvideFullRepresentation", tr("Full representation"), provide) }),
                box("groupBox_5", tr("Fractions"),
                    { r("radioButtonFractionsMixed", tr("Mixed")), r("radioButtonFractionsImproper", tr("Improper")) }),
                box("groupBox_4", tr("Also find"),
                    { check(QStringLiteral("checkBoxMultiplicationEquation"), tr("Multiplication equation")),
                        check(QStringLiteral("checkBoxDivisionEquation"), tr("Division equation")) }) }) }) },
        { box("groupBoxComplexity", tr("Complexity"),
            { row({ box("groupBox_10", tr("Total amount"),
                        { r("radioButtonProductWholeNumber", tr("Whole number")),
                            r("radioButtonProductFraction", tr("Fraction")) }),
                column({ label(QStringLiteral("label"), tr("÷")) }),
                box("groupBox_6", tr("Number of groups"),
                    { r("radioButtonNumberOfGroupsWholeNumber", tr("Whole number")),
                        r("radioButtonNumberOfGroupsFraction", tr("Fraction")) }),
                column({ label(QStringLiteral("label_2"), tr("=")) }),
                box("groupBox_9", tr("Amount in each group"),
                    { r("radioButtonAmountInEachGroupWholeNumber", tr("Whole number")),
                        r("radioButtonAmountInEachGroupUnitFraction", tr("Unit fraction")),
                        r("radioButtonAmountInEachGroupNonUnitFraction", tr("Non-unit fraction")) }),
                stretch() }) }) });
}

// Every preset asks for word problems without common denominators; what is drawn, provided,
// written and how fractions look stay the teacher's.
void MFractionDivisionHowMuchEachGroupOptions::setKinds(qint32 totalAmount, qint32 numberOfGroups, qint32 amountInEachGroup)
{
    fields.wording = 2;
    fields.allowCommonDenominators = 0;
    fields.totalAmount = totalAmount;
    fields.numberOfGroups = numberOfGroups;
    fields.amountInEachGroup = amountInEachGroup;
}

void MFractionDivisionHowMuchEachGroupOptions::setEasyOptions() { setKinds(0, 0, 0); }
void MFractionDivisionHowMuchEachGroupOptions::setMediumOptions() { setKinds(1, 0, 1); }
void MFractionDivisionHowMuchEachGroupOptions::setHardOptions() { setKinds(1, 1, 2); }

void MFractionDivisionHowMuchEachGroupOptions::updateEnabling()
{
    const FractionDivisionHowMuchEachGroupFields& f = fields;
    enableNodes({ QStringLiteral("radioButtonAmountInEachGroupWholeNumber") },
        !(f.totalAmount == 1 && f.numberOfGroups == 0));
    enableNodes({ QStringLiteral("radioButtonAmountInEachGroupUnitFraction") },
        !(f.totalAmount == 0 && f.numberOfGroups == 1));
    enableNodes({ QStringLiteral("checkBoxAllowCommonDenominators") },
        f.totalAmount == 1 && f.numberOfGroups == 1 && f.amountInEachGroup != 2);
    // The provide choice keeps its value while there is nothing to provide.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        f.represent != 0);
    enableNodes({ QStringLiteral("checkBoxMultiplicationEquation"), QStringLiteral("checkBoxDivisionEquation") },
        f.wording != 3);
}
