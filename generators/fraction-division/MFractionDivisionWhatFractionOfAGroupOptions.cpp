/*
 * Holds the option table, consistency rules and dialog for asking what fraction of a whole a part
 * is. The table ties each stored field to its control and carries the rule function, and the
 * dialog is built on that same table. Rules clear settings that have no meaning in the current
 * combination, while updateEnabling greys the matching controls under the same conditions, so the
 * two have to change together. Each harder preset is the easier one with a single field changed.
 */
#include "generators/fraction-division/MFractionDivisionWhatFractionOfAGroupOptions.h"

namespace {

// The position of the "X÷Y" button in the Wording group, counted from 0; moving that button means
// changing this too, as both the rules and updateEnabling test it.
constexpr qint32 kWhatFractionBareQuotient = 3;

// A bare quotient asks for no equation, and whole and part can share a denominator only
// when both are fractions; what the controls cannot show is not kept either.
void whatFractionOfAGroupRules(WhatFractionOfAGroupFields& f)
{
    if (f.wording == kWhatFractionBareQuotient) {
        f.multiplicationEquation = 0;
        f.divisionEquation = 0;
    }
    // One whole number is enough to clear the switch: in 2 ÷ 2 1/2 = 4/5 the part has no
    // denominator to share. Only fraction ÷ fraction, such as 3/4 ÷ 5/4 = 3/5, keeps it.
    if (f.amountInOneGroup == 0 || f.totalAmount == 0)
        f.allowCommonDenominators = 0;
}

} // namespace

// Entries follow the order of the struct's fields, which is the order they are stored in, so a new
// or moved entry changes the stored layout. A radio entry names just the first button of its
// group, and its last two numbers are the lowest and highest code: 0 to 3 for the four wordings, 0
// to 2 for the three representations.
const MOptionTable<WhatFractionOfAGroupFields> kWhatFractionOfAGroupTable {
    {
        { "radioButtonProvideBlank", &WhatFractionOfAGroupFields::provide, 1, 0, 2 },
        boolOption("checkBoxMultiplicationEquation", &WhatFractionOfAGroupFields::multiplicationEquation, false),
        boolOption("checkBoxDivisionEquation", &WhatFractionOfAGroupFields::divisionEquation, false),
        { "radioButtonWordingWhatFractionOfXMakesY", &WhatFractionOfAGroupFields::wording, 2, 0, 3 },
        { "radioButtonRepresentAny", &WhatFractionOfAGroupFields::represent, 0, 0, 2 },
        { "radioButtonFractionsMixed", &WhatFractionOfAGroupFields::fractionStyle, 0, 0, 1 },
        boolOption("checkBoxAllowCommonDenominators", &WhatFractionOfAGroupFields::allowCommonDenominators, false),
        { "radioButtonAmountInEachGroupWholeNumber", &WhatFractionOfAGroupFields::amountInOneGroup, 0, 0, 1 },
        { "radioButtonProductWholeNumber", &WhatFractionOfAGroupFields::totalAmount, 0, 0, 1 },
    },
    whatFractionOfAGroupRules
};

// Within each radio group the buttons stand in the order of the field's codes, so "Tape diagram",
// second in its group, is represent = 1. Inserting a button in the middle would shift the meaning
// of the codes after it.
MFractionDivisionWhatFractionOfAGroupOptions::MFractionDivisionWhatFractionOfAGroupOptions(QWidget* parent)
    : MTopicOptions(kWhatFractionOfAGroupTable, parent)
{
    using namespace zvform;
    // The button group is optional: Representations and Provide name theirs, the other radio
    // groups leave it null and pass an empty QString.
    const auto r = [](const char* name, const QString& text, const char* group = nullptr) {
        return radio(QLatin1String(name), text, group ? QLatin1String(group) : QString());
    };
    // The Complexity row reads as the division itself, part ÷ whole = fraction. Its last term is a
    // plain label because the result has no setting of its own: it follows from the other two
    // amounts.
    buildTopic(QStringLiteral("MFractionDivisionWhatFractionOfAGroupOptions"), tr("What Fraction of a Whole?"),
        QSize(989, 576),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Representations"),
                             { r("radioButtonRepresentAny", tr("None"), "buttonGroupRepresent"),
                                 r("radioButtonRepresentTapeDiagram", tr("Tape diagram"), "buttonGroupRepresent"),
                                 r("radioButtonRepresentDoubleNumberLine", tr("Double number line"),
                                     "buttonGroupRepresent") }),
                    group(QStringLiteral("groupBox_2"), tr("Wording"),
                        { r("radioButtonWordingWhatFractionOfXMakesY", tr("What fraction of X is Y?")),
                            r("radioButtonWordingWhatTimesXEqualsY", tr("What times X equals Y?")),
                            r("radioButtonWordingWordProblems", tr("Word problems")),
                            r("radioButtonWordingJustMath", tr("X\u00F7Y")) }),
                    check(QStringLiteral("checkBoxAllowCommonDenominators"), tr("Allow common denominators")) }),
            column({ group(QStringLiteral("groupBox_3"), tr("Provide"),
                         { r("radioButtonProvideBlank", tr("Nothing"), "buttonGroupProvide"),
                             r("radioButtonProvideWorkArea", tr("Work area to be completed"), "buttonGroupProvide"),
                             r("radioButtonProvideFullRepresentation", tr("Full representation"),
                                 "buttonGroupProvide") }),
                group(QStringLiteral("groupBox_5"), tr("Fractions"),
                    { r("radioButtonFractionsMixed", tr("Mixed")), r("radioButtonFractionsImproper", tr("Improper")) }),
                group(QStringLiteral("groupBox_4"), tr("Also find"),
                    { check(QStringLiteral("checkBoxMultiplicationEquation"), tr("Multiplication equation")),
                        check(QStringLiteral("checkBoxDivisionEquation"), tr("Division equation")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { row({ group(QStringLiteral("groupBox_10"), tr("Total amount"),
                        { r("radioButtonProductWholeNumber", tr("Whole number")),
                            r("radioButtonProductFraction", tr("Fraction")) }),
                column({ label(QStringLiteral("label"), tr("\u00F7")) }),
                group(QStringLiteral("groupBox_9"), tr("Amount in one group"),
                    { r("radioButtonAmountInEachGroupWholeNumber", tr("Whole number")),
                        r("radioButtonAmountInEachGroupFraction", tr("Fraction")) }),
                column({ label(QStringLiteral("label_2"), tr("=")) }),
                label(QStringLiteral("label_3"), tr("Fraction of a group")), stretch() }) }) });
}

// Every preset asks for word problems without common denominators; the representation, what
// it provides, the fraction style and the equations stay as the teacher set them.
void MFractionDivisionWhatFractionOfAGroupOptions::setEasyOptions()
{
    // Both amounts are whole numbers, as in 2 ÷ 3 = 2/3. Every field the harder presets touch is
    // set here, so they can build on this one whatever was chosen before.
    fields.wording = 2;
    fields.totalAmount = 0;
    fields.amountInOneGroup = 0;
    fields.allowCommonDenominators = 0;
}

void MFractionDivisionWhatFractionOfAGroupOptions::setMediumOptions()
{
    // Starting from easy also returns the whole to a whole number after the hard preset; only the
    // part then becomes a fraction, as in 1 1/2 ÷ 3 = 1/2.
    setEasyOptions();
    fields.totalAmount = 1;
}

void MFractionDivisionWhatFractionOfAGroupOptions::setHardOptions()
{
    // Medium has already made the part a fraction, so making the whole one as well gives cases
    // like 3/4 ÷ 1 1/2 = 1/2. Common denominators become selectable here but stay off, as easy
    // cleared them.
    setMediumOptions();
    fields.amountInOneGroup = 1;
}

void MFractionDivisionWhatFractionOfAGroupOptions::updateEnabling()
{
    // The exact opposite of the clearing condition in whatFractionOfAGroupRules, since both
    // amounts take only the codes 0 and 1.
    enableNodes({ QStringLiteral("checkBoxAllowCommonDenominators") },
        fields.totalAmount == 1 && fields.amountInOneGroup == 1);
    // Without a diagram there is nothing to provide; the choice is kept for when one returns.
    enableNodes({ QStringLiteral("radioButtonProvideBlank"), QStringLiteral("radioButtonProvideWorkArea"),
                    QStringLiteral("radioButtonProvideFullRepresentation") },
        fields.represent != 0);
    // Greying leaves the two equation flags as they are; clearing them for a bare quotient is the
    // work of whatFractionOfAGroupRules.
    enableNodes({ QStringLiteral("checkBoxMultiplicationEquation"), QStringLiteral("checkBoxDivisionEquation") },
        fields.wording != kWhatFractionBareQuotient);
}
