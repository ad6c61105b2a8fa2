/*
 * Makes the shared ordering dialog constructible for this topic, adding no settings.
 */
#pragma once

#include "generators/number-lines/MOrderingOptions.h"

class MOrderingNumbersOptions : public MOrderingOptions
{
    Q_OBJECT
public:
    explicit MOrderingNumbersOptions(QWidget* parent = nullptr);
};
