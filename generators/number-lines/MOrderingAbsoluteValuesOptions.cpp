/*
 * Gives the shared ordering form its own name and title; settings and presets are inherited.
 */
#include "generators/number-lines/MOrderingAbsoluteValuesOptions.h"

MOrderingAbsoluteValuesOptions::MOrderingAbsoluteValuesOptions(QWidget* parent)
    : MOrderingOptions(QStringLiteral("MOrderingAbsoluteValuesOptions"), tr("Ordering with Absolute Values"), parent)
{
}
