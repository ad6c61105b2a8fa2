/*
 * Ties each opposites setting to a form node through a table, builds the form with those same node
 * names, and offers three presets that write the fields directly. One rule links the settings, and
 * the enabling code repeats its condition so the form shows which of them currently count.
 */
#include "generators/number-lines/MOppositesOptions.h"

#include "generators/rational-numbers/NumberKindOptions.h"

void oppositesRules(OppositesFields& f)
{
    // Clearing the flag makes the other two settings win: complexity 0 with alsoPlot 1 and
    // allowZero 1 ends with allowZero 0.
    if (f.complexity != 0 || f.alsoPlot)
        f.allowZero = 0;
}

// Entries keep the order of OppositesFields, which is the stored order. A radio entry names the
// button that stands for 0, and its last two numbers bound the value, so numbers runs from 0 to 7.
const MOptionTable<OppositesFields> kOppositesTable {
    {
        { "radioButtonSmallHorizontal", &OppositesFields::sizeAndOrientation, 0, 0, 1 },
        boolOption("checkBoxAllowZero", &OppositesFields::allowZero, false),
        { "radioButtonNumbersInteger1", &OppositesFields::numbers, 0, 0, 7 },
        { "radioButtonComplexity1", &OppositesFields::complexity, 0, 0, 2 },
        boolOption("checkBoxAlsoPlot", &OppositesFields::alsoPlot, true),
    },
    oppositesRules
};

MOppositesOptions::MOppositesOptions(QWidget* parent) : MTopicOptions(kOppositesTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    buildTopic(QStringLiteral("MOppositesOptions"), tr("Opposites of Numbers"), QSize(972, 640),
        { numberRangesGroup(),
            row({ group(QStringLiteral("groupBox_3"), tr("Number line size"),
                      { r("radioButtonSmallHorizontal", tr("Small")), r("radioButtonLargeHorizontal", tr("Large")) }),
                check(QStringLiteral("checkBoxAllowZero"), tr("Allow zero")) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonComplexity1", tr("Given a number, find its opposite")),
                r("radioButtonComplexity2", tr("Given a number with 2 minus signs, simplify")),
                r("radioButtonComplexity3", tr("Given a number with 2 minus signs, simplify and find its opposite")),
                check(QStringLiteral("checkBoxAlsoPlot"), tr("Also plot on a number line")) }) });
}

void MOppositesOptions::setPreset(int numbers, int complexity, bool alsoPlot)
{
    // Each preset plots or has a complexity above 0, so the rules would clear this anyway. The
    // line size stays as the user left it.
    fields.allowZero = 0;
    fields.numbers = numbers;
    fields.complexity = complexity;
    fields.alsoPlot = alsoPlot ? 1 : 0;
}

void MOppositesOptions::setEasyOptions() { setPreset(0, 0, true); }
void MOppositesOptions::setMediumOptions() { setPreset(1, 1, false); }
void MOppositesOptions::setHardOptions() { setPreset(3, 2, false); }

void MOppositesOptions::updateEnabling()
{
    // The rules clear "Allow zero" wherever it has no meaning; the box says so by its state.
    enableNodes({ QStringLiteral("checkBoxAllowZero") }, fields.complexity == 0 && !fields.alsoPlot);
    // Without a plot no line is drawn, so its size has nothing to act on.
    enableNodes({ QStringLiteral("radioButtonSmallHorizontal"), QStringLiteral("radioButtonLargeHorizontal") },
        fields.alsoPlot != 0);
}
