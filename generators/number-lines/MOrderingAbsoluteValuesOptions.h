/*
 * Adds only a public constructor, since that of MOrderingOptions is protected.
 */
#pragma once

#include "generators/number-lines/MOrderingOptions.h"

class MOrderingAbsoluteValuesOptions : public MOrderingOptions
{
    Q_OBJECT
public:
    explicit MOrderingAbsoluteValuesOptions(QWidget* parent = nullptr);
};
