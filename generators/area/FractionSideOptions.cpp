/*
 * Declares the option controls of topics with fraction side lengths as a tree of zvform nodes. The
 * area overload fills in the standard side and area texts and passes them to the general one,
 * which lays out the rows; the shorter complexity helper does the same for the area wording.
 * Control names here have to agree with the names in the header's option rows.
 */
#include "generators/area/FractionSideOptions.h"

#include <QtCore/QCoreApplication>

namespace {

// Buttons keep the order of the list, so the first one stands for the stored value 0.
ZvNodeDecl fractionSideChoices(const FractionSideChoiceGroup& g)
{
    QList<ZvNodeDecl> radios;
    for (const auto& [name, text] : g.radios)
        radios << zvform::radio(name, text);
    return zvform::group(g.name, g.title, std::move(radios));
}

} // namespace

QList<ZvNodeDecl> fractionSideOptionControls(const char* context, const QString& sizeLabelName,
    const FractionSideChoiceGroup& sides, const FractionSideChoiceGroup& measure)
{
    using namespace zvform;
    // Texts written here are looked up in the caller's context. Those inside sides and measure are
    // used as they come, so the caller has to translate them first.
    const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    const auto r = [](const QString& name, const QString& text) { return radio(name, text); };
    return {
        row({ label(sizeLabelName, tr("Size of numbers:")), label(QStringLiteral("rangeLabel"), tr("x")),
            slider(QStringLiteral("numRange")) }),
        row({ group(QStringLiteral("groupBox"), tr("Provide"),
                  { r(QStringLiteral("radioButtonProvideDiagram"), tr("Diagram")),
                      r(QStringLiteral("radioButtonProvideWording"), tr("Wording")) }),
            group(QStringLiteral("groupBox_2"), tr("Fractions"),
                { r(QStringLiteral("radioButtonFractionsMixed"), tr("Mixed")),
                    r(QStringLiteral("radioButtonFractionsImproper"), tr("Improper")) }) }),
        row({ fractionSideChoices(sides), column({ fractionSideChoices(measure), stretch() }) }),
        check(QStringLiteral("checkBoxShowWork"), tr("Show work")),
    };
}

QList<ZvNodeDecl> fractionSideOptionControls(
    const char* context, const QString& sizeLabelName, const FractionSideSidesGroup& sides)
{
    const auto tr = [context](const char* text) { return QCoreApplication::translate(context, text); };
    // Names and texts are paired by position, giving the stored values 0, 1 and 2 in that order.
    return fractionSideOptionControls(context, sizeLabelName,
        { QStringLiteral("groupBox_3"), sides.title,
            { { sides.radios[0], tr("Both integers") }, { sides.radios[1], tr("One integer and one fraction") },
                { sides.radios[2], tr("Both fractions") } } },
        { QStringLiteral("groupBox_4"), tr("Area"),
            { { QStringLiteral("radioButtonAreaInteger"), tr("Integer") },
                { QStringLiteral("radioButtonAreaFraction"), tr("Fraction") } } });
}

ZvNodeDecl fractionSideComplexityGroup(
    const char* context, const QString& findName, const QString& findText, const QString& findMeasureText)
{
    using namespace zvform;
    // Both radios carry one button group name, so they form a single choice; finding the measure
    // comes first, as complexity 0.
    const QString buttons = QStringLiteral("buttonGroup13");
    return group(QStringLiteral("groupBox_Complexity"), QCoreApplication::translate(context, "Complexity"),
        { radio(findName, findText, buttons),
            radio(QStringLiteral("radioButtonFindMissingSide"), findMeasureText, buttons) });
}

ZvNodeDecl fractionSideComplexityGroup(const char* context, const QString& findMeasureText)
{
    return fractionSideComplexityGroup(context, QStringLiteral("radioButtonFindArea"),
        QCoreApplication::translate(context, "Find the area"), findMeasureText);
}
