/*
 * Ties the settings for relating percents, fractions and decimals to their dialog. The table gives
 * each field its widget name, default and limits, and carries a rules function that makes the
 * fields agree with one another. The constructor builds widgets under those same names, so a name
 * changed in one place must change in the other. The three presets go through one helper that
 * writes the whole struct, and updateEnabling greys out the choices the rules would override.
 */
#include "generators/percents/MPercentsFractionsDecimalsOptions.h"

#include "generators/percents/PercentTopicSteps.h"

namespace {

using FractionsDecimalsFields = PercentsFractionsDecimalsFields;

// A grid shades whole squares of one hundred, so it shows whole percents from 1% to 100%
// only. The form the question gives is never asked for again, and at least one form is.
void fractionsDecimalsRules(FractionsDecimalsFields& f)
{
    if (f.givenForm == GivenGrid) {
        f.percentRange = PercentOneToHundred;
        f.percentDecimals = 0;
    }
    // A given grid matches none of these branches, because no find flag stands for a grid; all
    // three other forms may then be asked for.
    if (f.givenForm == GivenPercent)
        f.findPercent = 0;
    else if (f.givenForm == GivenDecimal)
        f.findDecimal = 0;
    else if (f.givenForm == GivenFraction)
        f.findFraction = 0;
    if (!f.findPercent && !f.findDecimal && !f.findFraction) {
        // Runs after the given form's flag is cleared, since that may have been the last one on.
        // Given percent with just findPercent set loses that flag and gets findDecimal; with any
        // other given form, grid included, findPercent is the fallback and can't be the given
        // form.
        if (f.givenForm != GivenPercent)
            f.findPercent = 1;
        else
            f.findDecimal = 1;
    }
}

void fractionsDecimalsPreset(FractionsDecimalsFields& f, bool powerOfTen, qint32 given, bool percent, bool fraction)
{
    f.percentRange = PercentOneToHundred;
    f.percentDecimals = 0;
    f.denominatorPowerOfTen = powerOfTen ? 1 : 0;
    f.givenForm = given;
    f.findPercent = percent ? 1 : 0;
    // Stays on in all three presets, which works because none of them gives the decimal; a preset
    // that did would have this flag cleared by the rules.
    f.findDecimal = 1;
    f.findFraction = fraction ? 1 : 0;
}

} // namespace

// The three numbers of an entry are its default, lowest and highest value. The defaults already
// obey the rules: the percent is given, so its own find flag is off and the other two are on.
const MOptionTable<PercentsFractionsDecimalsFields> kPercentsFractionsDecimalsTable {
    {
        percentRangeOption(&FractionsDecimalsFields::percentRange),
        { "radioButtonPercentsIntegers", &FractionsDecimalsFields::percentDecimals, 0, 0, 1 },
        boolOption("checkBoxDenominatorPowerOfTen", &FractionsDecimalsFields::denominatorPowerOfTen, true),
        { "radioButtonGivenGrid", &FractionsDecimalsFields::givenForm, GivenPercent, GivenPercent, GivenGrid },
        boolOption("checkBoxFindPercent", &FractionsDecimalsFields::findPercent, false),
        boolOption("checkBoxFindDecimal", &FractionsDecimalsFields::findDecimal, true),
        boolOption("checkBoxFindFraction", &FractionsDecimalsFields::findFraction, true),
    },
    fractionsDecimalsRules,
};

MPercentsFractionsDecimalsOptions::MPercentsFractionsDecimalsOptions(QWidget* parent)
    : MTopicOptions(kPercentsFractionsDecimalsTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const auto c = [](const char* name, const QString& text) { return check(QLatin1String(name), text); };
    // The two decimal-places radios name their button group, while the radios made by r leave it
    // out.
    const QString places = QStringLiteral("buttonGroupProvide");
    buildTopic(QStringLiteral("MPercentsFractionsDecimalsOptions"), tr("Relating Percents, Fractions, and Decimals"),
        QSize(972, 540),
        { row({ percentRangeGroup(),
            column({ group(QStringLiteral("groupBox_3"), tr("Percents"),
                         { radio(QStringLiteral("radioButtonPercentsIntegers"), tr("Fewer decimal places"), places),
                             radio(QStringLiteral("radioButtonPercentsDecimal"), tr("More decimal places"), places) }),
                c("checkBoxDenominatorPowerOfTen", tr("Simplified fraction denominators are powers of 10")),
                stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { row({ group(QStringLiteral("groupBox_4"), tr("Given"),
                        { r("radioButtonGivenPercent", tr("Percent")), r("radioButtonGivenDecimal", tr("Decimal")),
                            r("radioButtonGivenFraction", tr("Fraction")), r("radioButtonGivenGrid", tr("Grid")) }),
                group(QStringLiteral("groupBox_5"), tr("Find"),
                    { c("checkBoxFindPercent", tr("Percent")), c("checkBoxFindDecimal", tr("Decimal")),
                        c("checkBoxFindFraction", tr("Fraction")) }),
                stretch() }) }) });
}

// For example, 30% is to be written as 0.3 and 3/10.
void MPercentsFractionsDecimalsOptions::setEasyOptions() { fractionsDecimalsPreset(fields, true, GivenPercent, false, true); }

void MPercentsFractionsDecimalsOptions::setMediumOptions()
{
    // The reverse direction with the same kind of denominator: 3/10 becomes 0.3 and 30%.
    fractionsDecimalsPreset(fields, true, GivenFraction, true, false);
}

void MPercentsFractionsDecimalsOptions::setHardOptions()
{
    // Differs from medium in the denominators alone, which are now not powers of 10: 3/4 becomes
    // 0.75 and 75%.
    fractionsDecimalsPreset(fields, false, GivenFraction, true, false);
}

void MPercentsFractionsDecimalsOptions::updateEnabling()
{
    const bool grid = fields.givenForm == GivenGrid;
    // The radios for 1% to 100% and for fewer places stay enabled, as they are the values the
    // rules set for a grid.
    enableNodes({ QStringLiteral("radioButtonPercentLessThan1"), QStringLiteral("radioButtonPercentGreaterThan100"),
                    QStringLiteral("radioButtonPercentsDecimal") },
        !grid);
    enableNodes({ QStringLiteral("checkBoxFindPercent") }, fields.givenForm != GivenPercent);
    enableNodes({ QStringLiteral("checkBoxFindDecimal") }, fields.givenForm != GivenDecimal);
    enableNodes({ QStringLiteral("checkBoxFindFraction") }, fields.givenForm != GivenFraction);
}
