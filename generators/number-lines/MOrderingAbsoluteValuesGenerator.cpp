/*
 * The final true becomes m_withBars, which buildQuestion hands to drawOrderingNumbers; the rest is
 * inherited.
 */
#include "generators/number-lines/MOrderingAbsoluteValuesGenerator.h"

ZV_IMPLEMENT_SERIAL(MOrderingAbsoluteValuesGenerator, "CObject", 1)

MOrderingAbsoluteValuesGenerator::MOrderingAbsoluteValuesGenerator()
    : MOrderingGenerator(kKindCode, WrongAnswersFromBuilder, "Ordering with Absolute Values", true)
{
}
