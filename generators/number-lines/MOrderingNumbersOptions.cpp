/*
 * Supplies only the name and title that MOrderingOptions builds its form with.
 */
#include "generators/number-lines/MOrderingNumbersOptions.h"

MOrderingNumbersOptions::MOrderingNumbersOptions(QWidget* parent)
    : MOrderingOptions(QStringLiteral("MOrderingNumbersOptions"), tr("Ordering Numbers"), parent)
{
}
