#include "generators/rational-numbers/NumberKindOptions.h"

#include "app/forms/ZvFormDecl.h"
#include <QtCore/QCoreApplication>

ZvNodeDecl numberKindsGroup()
{
    using namespace zvform;
    const auto text = [](const char* source) { return QCoreApplication::translate("MTopicOptions", source); };
    return group(QStringLiteral("groupBox"), text("Numbers"),
        { check(QStringLiteral("checkBoxNumbersIntegers"), text("Integers")),
            check(QStringLiteral("checkBoxNumbersMixedFractions"), text("Mixed fractions")),
            check(QStringLiteral("checkBoxNumbersImproperFractions"), text("Improper fractions")),
            check(QStringLiteral("checkBoxNumbersDecimals"), text("Decimals")) });
}
