/*
 * Restores the sum phrase when enabledPhrases finds no nonzero phrase field.
 */
#include "generators/factors-and-expressions/MVerbalExpressionOptions.h"

void verbalPhraseRules(VerbalPhraseFields& f)
{
    if (VerbalPhrases::enabledPhrases(f).isEmpty())
        f.m_bSum = 1;
}
