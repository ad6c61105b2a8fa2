#include "generators/area/FractionSideOptions.h"

#include <QtCore/QCoreApplication>

QList<ZvNodeDecl> fractionSideOptionControls(const char* context, const QString& sizeLabelName,
    const FractionSideSidesGroup& sides)
{
    using namespace zvform;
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
        row({ group(QStringLiteral("groupBox_3"), sides.title,
                  { r(sides.radios[0], tr("Both integers")), r(sides.radios[1], tr("One integer and one fraction")),
                      r(sides.radios[2], tr("Both fractions")) }),
            column({ group(QStringLiteral("groupBox_4"), tr("Area"),
                         { r(QStringLiteral("radioButtonAreaInteger"), tr("Integer")),
                             r(QStringLiteral("radioButtonAreaFraction"), tr("Fraction")) }),
                stretch() }) }),
        check(QStringLiteral("checkBoxShowWork"), tr("Show work")),
    };
}

ZvNodeDecl fractionSideComplexityGroup(const char* context, const QString& findMeasureText)
{
    using namespace zvform;
    const QString buttons = QStringLiteral("buttonGroup13");
    return group(QStringLiteral("groupBox_Complexity"), QCoreApplication::translate(context, "Complexity"),
        { radio(QStringLiteral("radioButtonFindArea"), QCoreApplication::translate(context, "Find the area"), buttons),
            radio(QStringLiteral("radioButtonFindMissingSide"), findMeasureText, buttons) });
}
