/*
 * Builds the settings form of the factoring topic and keeps it in step with its fields. The table
 * ties each field to a named control and its limits, and the constructor creates controls under
 * those same names. The exchange refreshes the largest-number label from the slider position, the
 * presets overwrite the fields, and the sign buttons are enabled by the complexity.
 */
#include "generators/factors-and-expressions/MFactoringSixthOptions.h"

// A radio group is tied through the name of its first button, so the buttons must be built in
// value order: IDC_ALLFACTORS stands for 0, and the two after it for 1 and 2.
const MOptionTable<FactoringFields> kFactoringTable {
    { "radionButtonSymbolCross", &FactoringFields::symbol, 0, 0, 1 },
    { "IDC_ALLFACTORS", &FactoringFields::complexity, 0, 0, 2 },
    { "numRange", &FactoringFields::numberSize, 4, 0, 7 },
    { "IDC_USEPRIME", &FactoringFields::usePrimes, 0, 0, 1 },
};

int factoringLargestNumber(int numberSize)
{
    static constexpr int kLargest[] = { 10, 15, 20, 25, 30, 50, 75, 100 };
    // Guards the array: positions 0 to 7 index its eight entries, so 4 gives 30.
    if (numberSize < 0 || numberSize > 7)
        return 13;
    return kLargest[numberSize];
}

MFactoringSixthOptions::MFactoringSixthOptions(QWidget* parent) : MTopicOptions(kFactoringTable, parent)
{
    using namespace zvform;
    const QString symbolGroup = QStringLiteral("buttonGroup12");
    const QString complexityGroup = QStringLiteral("buttonGroup13");
    buildTopic(QStringLiteral("MFactoringSixthOptions"), tr("Factoring"), QSize(838, 450),
        { row({ label(QStringLiteral("label_5"), tr("Size of numbers:")),
              label(QStringLiteral("rangeLabel"), tr("(\u00B15)")), slider(QStringLiteral("numRange")) }),
            row({ group(QStringLiteral("groupBox_Factor_a"), tr("Symbol"),
                      { radio(QStringLiteral("radionButtonSymbolCross"), tr("\u00D7"), symbolGroup),
                          radio(QStringLiteral("radioButtonSymbolDot"), tr("dot"), symbolGroup) }),
                column({ check(QStringLiteral("IDC_USEPRIME"), tr("Include prime numbers")) }) }) },
        { group(QStringLiteral("groupBox_Complexity"), tr("Complexity"),
            { radio(QStringLiteral("IDC_ALLFACTORS"), tr("List all factors"), complexityGroup),
                radio(QStringLiteral("IDC_NOEXPONENTS"), tr("Prime factorization without exponents"), complexityGroup),
                radio(QStringLiteral("IDC_PRIMEPOWER"), tr("Prime-power factorization"), complexityGroup) }) },
        QStringLiteral("groupBox_Options"));
}

void MFactoringSixthOptions::doDataExchange(ZvDataExchange* dx)
{
    MTopicOptions::doDataExchange(dx);
    // Read after the base pass, so the label follows the slider position that pass left in the
    // fields.
    if (ZvWidget* largest = node(QStringLiteral("rangeLabel")))
        largest->setText(QString::number(factoringLargestNumber(fields.numberSize)));
}

// Leaves the symbol field as it was, so a preset keeps the chosen multiplication sign.
void MFactoringSixthOptions::setPreset(int complexity, bool primes)
{
    fields.complexity = complexity;
    fields.numberSize = 4;
    fields.usePrimes = primes ? 1 : 0;
}

void MFactoringSixthOptions::setEasyOptions() { setPreset(0, false); }
void MFactoringSixthOptions::setMediumOptions() { setPreset(1, true); }
void MFactoringSixthOptions::setHardOptions() { setPreset(2, true); }

void MFactoringSixthOptions::updateEnabling()
{
    // A factor list is written without a multiplication sign.
    enableNodes({ QStringLiteral("radionButtonSymbolCross"), QStringLiteral("radioButtonSymbolDot") },
        fields.complexity != 0);
}
