/*
 * Supplies ready-made form groups for number line exercises with inequalities, so that several
 * option forms can show the same choices. Each function returns a fresh declaration or name list
 * and keeps no state.
 */
#include "generators/equations-inequalities/InequalityLineOptions.h"

#include "app/forms/ZvFormDecl.h"
#include <QtCore/QCoreApplication>

namespace {

// Free functions have no tr() of their own, so the context is named here; translations of these
// texts must be filed under MTopicOptions.
QString inequalityLineText(const char* source) { return QCoreApplication::translate("MTopicOptions", source); }

ZvNodeDecl inequalityLineRadio(const char* name, const char* source)
{
    return zvform::radio(QLatin1String(name), inequalityLineText(source));
}

} // namespace

ZvNodeDecl numberLineSizeGroup()
{
    return zvform::group(QStringLiteral("groupBox_3"), inequalityLineText("Number line size"),
        { inequalityLineRadio("radioButtonSmallHorizontal", "Small"),
            inequalityLineRadio("radioButtonLargeHorizontal", "Large") });
}

ZvNodeDecl inequalityNumbersRangeGroup()
{
    using namespace zvform;
    // The left column holds the four integer ranges and the right one the fractions and decimals.
    return group(QStringLiteral("groupBox"), inequalityLineText("Numbers and range"),
        { row({ column({ inequalityLineRadio("radioButtonNumbersInteger1", "Integers, range 10"),
                    inequalityLineRadio("radioButtonNumbersInteger2", "Integers, range 20"),
                    inequalityLineRadio("radioButtonNumbersInteger3", "Integers, range 40"),
                    inequalityLineRadio("radioButtonNumbersInteger4", "Integers, range 100") }),
            column({ inequalityLineRadio("radioButtonNumbersFraction", "Fractions, multiples of 1/2, range 10"),
                inequalityLineRadio("radioButtonNumbersFractionsHard", "Fractions, multiples of 1/4 or 1/3, range 10"),
                inequalityLineRadio("radioButtonNumbersDecimal", "Decimals, multiples of 0.5, range 10"),
                inequalityLineRadio("radioButtonNumbersDecimalEasy", "Decimals, multiples of 0.1, range 10") }) }) });
}

// Names the four buttons of the right column in inequalityNumbersRangeGroup, so a form can address
// them together. The names are repeated by hand, so renaming a button there means changing it here
// too.
QStringList inequalityFractionAndDecimalRadios()
{
    return { QStringLiteral("radioButtonNumbersFraction"), QStringLiteral("radioButtonNumbersFractionsHard"),
        QStringLiteral("radioButtonNumbersDecimal"), QStringLiteral("radioButtonNumbersDecimalEasy") };
}
