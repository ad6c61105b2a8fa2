#pragma once

#include "core/model/CObList.h"

// The largest magnitude over the elements of a list of T (each with a largestMagnitude
// query). False for an empty list, and as soon as one element has no value: a question is
// scaled by the largest number it shows, so one unknown makes the whole answer unknown.
template <class T> bool largestMagnitudeOf(const CObList& list, double& value)
{
    if (list.IsEmpty())
        return false;
    double largest = 0;
    bool first = true;
    for (ListPosition pos = list.m_head; pos; pos = pos->next) {
        double v = 0;
        if (!static_cast<const T*>(pos->data)->largestMagnitude(v))
            return false;
        if (first || v > largest)
            largest = v;
        first = false;
    }
    value = largest;
    return true;
}
