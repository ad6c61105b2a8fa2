/*
 * Declares two alternative "Numbers" groups as node trees that a topic's dialog places among its
 * own controls. One offers four check boxes that combine freely, the other eight radio buttons for
 * a single choice; both nodes are named groupBox.
 */
#include "generators/rational-numbers/NumberKindOptions.h"

#include "app/forms/ZvFormDecl.h"
#include <QtCore/QCoreApplication>

ZvNodeDecl numberKindsGroup()
{
    using namespace zvform;
    // The context is fixed to MTopicOptions, not the dialog's own class, so one translation of
    // these labels serves whichever topic shows the group.
    const auto text = [](const char* source) { return QCoreApplication::translate("MTopicOptions", source); };
    return group(QStringLiteral("groupBox"), text("Numbers"),
        { check(QStringLiteral("checkBoxNumbersIntegers"), text("Integers")),
            check(QStringLiteral("checkBoxNumbersMixedFractions"), text("Mixed numbers")),
            check(QStringLiteral("checkBoxNumbersImproperFractions"), text("Improper fractions")),
            check(QStringLiteral("checkBoxNumbersDecimals"), text("Decimals")) });
}

ZvNodeDecl numberRangesGroup()
{
    using namespace zvform;
    const auto text = [](const char* source) { return QCoreApplication::translate("MTopicOptions", source); };
    const auto r = [](const char* name, const QString& label) { return radio(QLatin1String(name), label); };
    // Down the left column and then the right, the buttons follow the codes 0 to 7: the fourth is
    // 3, for which numberLineHalfRange gives 50.
    return group(QStringLiteral("groupBox"), text("Numbers"),
        { row({ column({ r("radioButtonNumbersInteger1", text("Integers, -5 to 5")),
                    r("radioButtonNumbersInteger2", text("Integers, -10 to 10")),
                    r("radioButtonNumbersInteger3", text("Integers -20 to 20")),
                    r("radioButtonNumbersInteger4", text("Integers -50 to 50")) }),
            column({ r("radioButtonNumbersFraction", text("Fractions, multiples of 1/2")),
                r("radioButtonNumbersFractionsHard", text("Fractions, multiples of 1/4 or 1/3")),
                r("radioButtonNumbersDecimal", text("Decimals, multiples of 0.5")),
                r("radioButtonNumbersDecimalEasy", text("Decimals, multiples of 0.1")) }) }) });
}
