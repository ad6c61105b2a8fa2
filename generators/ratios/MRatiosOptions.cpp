/*
 * Holds the option table, the presets and the dialog layout of the ratio introduction. The table
 * ties each control name to a field with its default and range, and names the rule that repairs a
 * contradictory record. The constructor builds the dialog from the same control names, so a
 * renamed control has to change in the table, the layout and updateEnabling together. The presets
 * overwrite fields directly, while updateEnabling greys out the controls that the current fields
 * make meaningless.
 */
#include "generators/ratios/MRatiosOptions.h"

namespace {

constexpr qint32 kRatiosDialogProvideDiagram = 2;
constexpr qint32 kRatiosDialogRepresentDiagram = 10;
constexpr qint32 kRatiosDialogLastFillIn = 5;
constexpr qint32 kRatiosDialogLastWordedFillIn = 1;

// A diagram given and asked for at once answers itself: such a record (no control allows
// it) falls back to the default illustration.
void ratiosRules(RatiosFields& f)
{
    // The default for provide is 1, so the replaced record can't match this condition again.
    // Complexity is kept: a record of provide 2 and complexity 10 becomes 1 and 10, an
    // illustration whose ratio is to be drawn as a diagram.
    if (f.provide == kRatiosDialogProvideDiagram && f.complexity == kRatiosDialogRepresentDiagram)
        f.provide = kRatiosTable.defaults().provide;
}

// Shared by the three presets. It leaves useIsAreAndS alone, so that choice survives a preset,
// while one blank and simplified ratios are set each time.
void ratiosPreset(RatiosFields& f, int provide, int complexity)
{
    f.provide = provide;
    f.blanks = 0;
    f.allowUnsimplified = 0;
    f.complexity = complexity;
}

} // namespace

// The three numbers of a radio row are the default, the lowest and the highest value, and the row
// names the group's first button. Complexity 2, 0, 10 therefore starts at the A:B fill-in.
const MOptionTable<RatiosFields> kRatiosTable {
    {
        { "radioButtonProvideWording", &RatiosFields::provide, 1, 0, 2 },
        { "radioButtonComplexityOneBlank", &RatiosFields::blanks, 0, 0, 2 },
        boolOption("checkBoxAllowUnsimplifiedRatios", &RatiosFields::allowUnsimplified, false),
        boolOption("checkBoxAmbiguity", &RatiosFields::useIsAreAndS, false),
        { "radioButtonFillInForEvery", &RatiosFields::complexity, 2, 0, 10 },
    },
    ratiosRules,
};

MRatiosOptions::MRatiosOptions(QWidget* parent)
    : MTopicOptions(kRatiosTable, parent)
{
    using namespace zvform;
    const auto r = [](const char* name, const QString& text) { return radio(QLatin1String(name), text); };
    const QString complexityGroup = QStringLiteral("buttonGroupComplexity");
    const auto form = [&](const char* name, const QString& text) {
        return radio(QLatin1String(name), text, complexityGroup);
    };
    // The complexity buttons stand in three columns but share one group name, so they form a
    // single choice. Read column by column, their order matches the stored values: "For every..."
    // is 0, "Any" 5, "All three" 9 and "Diagram" 10. A button moved or inserted would break that
    // match.
    buildTopic(QStringLiteral("MRatiosOptions"), tr("Introduction to Ratios"), QSize(992, 498),
        { row({ group(QStringLiteral("groupBoxProvide"), tr("Provide"),
                    { r("radioButtonProvideWording", tr("Wording")),
                        r("radioButtonProvideIllustration", tr("Illustration")),
                        r("radioButtonProvideDiagram", tr("Diagram")) }),
            group(QStringLiteral("groupBox_2"), tr("Number of blanks"),
                { r("radioButtonComplexityOneBlank", tr("One")), r("radioButtonComplexityTwoBlanks", tr("Two")),
                    r("radioButtonComplexityEitherBlanks", tr("Either")) }),
            column({ fixedSpace(20, 15),
                check(QStringLiteral("checkBoxAllowUnsimplifiedRatios"), tr("Allow unsimplified ratios")),
                check(QStringLiteral("checkBoxAmbiguity"), tr("Use is/are and (s)")), stretch() }) }) },
        { group(QStringLiteral("groupBoxComplexity"), tr("Complexity"),
            { row({ column({ label(QStringLiteral("label_2"), tr("Find missing numbers")),
                        form("radioButtonFillInForEvery", tr("For every...")),
                        form("radioButtonFillInThereAre", tr("There are...")),
                        form("radioButtonFillInRatioType1", tr("Ratio A:B")),
                        form("radioButtonFillInRatioType2", tr("Ratio A to B")),
                        form("radioButtonFillInRatioType3", tr("Ratio A/B")),
                        form("radioButtonFillInAny", tr("Any")) }),
                column({ label(QStringLiteral("label_3"), tr("Find the ratio")),
                    form("radioButtonRatioType1", tr("A:B")), form("radioButtonRatioType2", tr("A to B")),
                    form("radioButtonComplexityRatioType3", tr("A/B")),
                    form("radioButtonRatioAllTypes", tr("All three")), stretch() }),
                column({ label(QStringLiteral("label"), tr("Represent as")),
                    form("radioButtonRepresentDiagram", tr("Diagram")), stretch() }) }) }) });
}

void MRatiosOptions::setEasyOptions() { ratiosPreset(fields, 1, 2); }

void MRatiosOptions::setMediumOptions() { ratiosPreset(fields, 0, 6); }

void MRatiosOptions::setHardOptions() { ratiosPreset(fields, 0, kRatiosDialogRepresentDiagram); }

void MRatiosOptions::updateEnabling()
{
    // The two diagram choices lock each other out, which keeps the dialog from producing the pair
    // that ratiosRules has to undo.
    enableNodes({ QStringLiteral("radioButtonRepresentDiagram") }, fields.provide != kRatiosDialogProvideDiagram);
    enableNodes({ QStringLiteral("radioButtonProvideDiagram") }, fields.complexity != kRatiosDialogRepresentDiagram);
    // Blanks exist only in the fill-in statements, complexity 0 to 5.
    enableNodes({ QStringLiteral("radioButtonComplexityOneBlank"), QStringLiteral("radioButtonComplexityTwoBlanks"),
                    QStringLiteral("radioButtonComplexityEitherBlanks") },
        fields.complexity <= kRatiosDialogLastFillIn);
    enableNodes({ QStringLiteral("checkBoxAmbiguity") }, fields.complexity <= kRatiosDialogLastWordedFillIn);
}
