/*
 * Builds the control declarations that the decimal-division dialogs have in common. Each function
 * looks its captions up in the translation context of the calling dialog, returns a declaration
 * and keeps nothing between calls. The dialog constructors place the results among their own
 * controls. The object names given here are looked up again by the topics' option tables and by
 * the enabling code, so a name must change in all of them together.
 */
#include "generators/decimal-division/MDecimalDivisionOptions.h"

#include <QtCore/QCoreApplication>

namespace decimaldivision {

namespace {

QString decimalDivisionCaption(const char* context, const char* text) { return QCoreApplication::translate(context, text); }

} // namespace

ZvNodeDecl sliderRow(const char* context)
{
    using namespace zvform;
    // The "-1" is a placeholder: doDataExchange finds "rangeLabel" by name and writes the field
    // plus one, so a slider at 2 shows 3.
    return row({ label(QStringLiteral("label"), decimalDivisionCaption(context, "Number of digits in dividend:")),
        label(QStringLiteral("rangeLabel"), decimalDivisionCaption(context, "-1")),
        slider(QStringLiteral("sliderNumDigitsDividend")) });
}

ZvNodeDecl strategyGroup(const char* context, const QString& buttonGroup)
{
    using namespace zvform;
    // The radios are declared in the order of the strategy values 0 to 3, down the first column
    // and then the second; the option tables name just the first one.
    const auto r = [&](const char* name, const char* text) {
        return radio(QLatin1String(name), decimalDivisionCaption(context, text), buttonGroup);
    };
    return group(QStringLiteral("groupBox_2"), decimalDivisionCaption(context, "Strategy"),
        { row({ column({ r("radioButtonStrategy1", "Partial quotients on top"),
                    r("radioButtonStrategy2", "Partial quotients on side") }),
            column({ r("radioButtonStrategy3", "Standard long division"), r("radioButtonStrategyAny", "Any") }) }) });
}

ZvNodeDecl checkIn(const char* context, const char* name, const char* text)
{
    return zvform::check(QLatin1String(name), decimalDivisionCaption(context, text));
}

QList<ZvNodeDecl> layoutChecks(const char* context)
{
    return { checkIn(context, "checkBoxDashLine", "Dashed line at decimal location"),
        checkIn(context, "checkBoxShowRightZeros", "Show right-trailing 0s") };
}

ZvNodeDecl complexityGroup(const char* context)
{
    using namespace zvform;
    return group(QStringLiteral("groupBoxComplexity"), decimalDivisionCaption(context, "Complexity"),
        { radio(QStringLiteral("radioButtonComplexityComplete"), decimalDivisionCaption(context, "Complete the calculation")),
            radio(QStringLiteral("radioButtonComplexityFindProduct"), decimalDivisionCaption(context, "Find the quotient")) });
}

} // namespace decimaldivision
