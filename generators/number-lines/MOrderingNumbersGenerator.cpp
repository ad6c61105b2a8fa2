/*
 * The final false makes buildQuestion ask drawOrderingNumbers for numbers without bars.
 */
#include "generators/number-lines/MOrderingNumbersGenerator.h"

ZV_IMPLEMENT_SERIAL(MOrderingNumbersGenerator, "CObject", 1)

MOrderingNumbersGenerator::MOrderingNumbersGenerator()
    : MOrderingGenerator(kKindCode, WrongAnswersFromBuilder, "Ordering Numbers", false)
{
}
