/*
 * Holds the settings of the introduction to percents and builds their dialog. The table binds
 * three two-way choices to radio buttons by name, and its rule keeps the representation possible
 * for the kind of percent. The constructor creates radios with the names that the table and
 * updateEnabling refer to, so these must stay in step.
 */
#include "generators/percents/MPercentsIntroductionOptions.h"

namespace {

using IntroductionFields = PercentsIntroductionFields;

// A tape shows a percent only as a few equal boxes, so any whole percent takes the grid.
void introductionGridForAnyInteger(IntroductionFields& f)
{
    // The reverse isn't forced: multiples of 5% may use either the grid or the tape.
    if (f.percentKind == 1)
        f.representation = 0;
}

void introductionPreset(IntroductionFields& f, int percentKind, int representation, int complexity)
{
    f.percentKind = percentKind;
    f.representation = representation;
    f.complexity = complexity;
}

} // namespace

// All defaults are 0, the same settings as the easy preset: multiples of 5%, a grid, and a given
// percent to shade.
const MOptionTable<PercentsIntroductionFields> kPercentsIntroductionTable {
    {
        { "radioButtonPercentEasyMultiples", &IntroductionFields::percentKind, 0, 0, 1 },
        { "radioButtonRepresentGrid", &IntroductionFields::representation, 0, 0, 1 },
        { "radioButtonGivenPercentRepresent", &IntroductionFields::complexity, 0, 0, 1 },
    },
    introductionGridForAnyInteger,
};

MPercentsIntroductionOptions::MPercentsIntroductionOptions(QWidget* parent)
    : MTopicOptions(kPercentsIntroductionTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const QString percentGroup = QStringLiteral("buttonGroupPercentMultpleOrNot");
    buildTopic(QStringLiteral("MPercentsIntroductionOptions"), tr("Introduction to Percents"), QSize(972, 470),
        { row({ column({ group(QStringLiteral("groupBox"), tr("Percents"),
                    { radio(QStringLiteral("radioButtonPercentEasyMultiples"), tr("Multiples of 5%"), percentGroup),
                        radio(QStringLiteral("radioButtonPercentAnyInteger"), tr("Any integer"), percentGroup) }) }),
            column({ group(QStringLiteral("groupBox_2"), tr("Representations"),
                { r("radioButtonRepresentGrid", tr("Grid")),
                    r("radioButtonRepresentTapeDiagram", tr("Tape diagram")) }) }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { r("radioButtonGivenPercentRepresent", tr("Given percent, shade the figure")),
                r("radioButtonGivenRepresentationFindPercent", tr("Given shaded figure, find percent")) }) });
}

void MPercentsIntroductionOptions::setEasyOptions() { introductionPreset(fields, 0, 0, 0); }

void MPercentsIntroductionOptions::setMediumOptions() { introductionPreset(fields, 0, 1, 0); }

// Any integer goes with representation 0 here, as the rule would turn a tape back into a grid.
void MPercentsIntroductionOptions::setHardOptions() { introductionPreset(fields, 1, 0, 1); }

void MPercentsIntroductionOptions::updateEnabling()
{
    // Mirrors the rule: the tape can't be chosen while any integer is selected, and comes back
    // with multiples of 5%.
    enableNodes({ QStringLiteral("radioButtonRepresentTapeDiagram") }, fields.percentKind != 1);
}
