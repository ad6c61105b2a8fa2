#pragma once

#include "document/MOptionTable.h"

struct ZvNodeDecl;

// The four kinds of number a signed-number topic may draw, as one "Numbers" group of check
// boxes bound to the fields numbersIntegers, numbersMixedFractions, numbersImproperFractions
// and numbersDecimals (stored in that order, one byte each, integers alone by default).
// Every topic that offers the group declares it through these, so the boxes, their order
// and the rule "no kind set means integers" are written once.

// The group box "groupBox" titled "Numbers" with its four check boxes.
ZvNodeDecl numberKindsGroup();

// The number-line topics choose one range instead (the field `numbers`, 0 to 7): the group box
// "groupBox" titled "Numbers" with eight radio buttons in two columns, the four integer
// ranges on the left, the two fraction and two decimal kinds on the right.
ZvNodeDecl numberRangesGroup();

// A topic's option entries with the four kind entries between those before and those after.
template <class Fields>
QList<MOptionField<Fields>> withNumberKinds(QList<MOptionField<Fields>> before, QList<MOptionField<Fields>> after)
{
    before << boolOption("checkBoxNumbersIntegers", &Fields::numbersIntegers, true)
           << boolOption("checkBoxNumbersMixedFractions", &Fields::numbersMixedFractions, false)
           << boolOption("checkBoxNumbersImproperFractions", &Fields::numbersImproperFractions, false)
           << boolOption("checkBoxNumbersDecimals", &Fields::numbersDecimals, false);
    return before + after;
}

// At least one kind is always set: none falls back to integers.
template <class Fields> void atLeastOneNumberKind(Fields& f)
{
    if (!f.numbersIntegers && !f.numbersMixedFractions && !f.numbersImproperFractions && !f.numbersDecimals)
        f.numbersIntegers = 1;
}

// Integers are the only kind set.
template <class Fields> bool integersOnly(const Fields& f)
{
    return f.numbersIntegers && !f.numbersMixedFractions && !f.numbersImproperFractions && !f.numbersDecimals;
}
