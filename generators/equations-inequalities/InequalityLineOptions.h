#pragma once

#include <QtCore/QStringList>

struct ZvNodeDecl;

// The controls the two number-line inequality dialogs (writing and graphing, one-step) both
// carry, declared once: the "Number line size" pair and the "Numbers and range" group of
// eight radios (the field `numbersRange`, 0 to 7: four integer ranges, then two kinds of
// fraction and two of decimal).

// The group box "groupBox_3" titled "Number line size": "Small" (0) and "Large" (1).
ZvNodeDecl numberLineSizeGroup();

// The group box "groupBox" titled "Numbers and range", the integer ranges in the left
// column and the fraction and decimal kinds in the right.
ZvNodeDecl inequalityNumbersRangeGroup();

// The object names of the four radios of the right column (numbersRange 4 to 7).
QStringList inequalityFractionAndDecimalRadios();
