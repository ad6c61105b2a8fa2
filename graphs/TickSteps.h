#pragma once

#include <QtCore/QtGlobal>

#include <algorithm>

// The tick rule of number lines and function graphs: the smallest power of ten whose spacing
// on the page reaches minSpacing inches, then a fifth or a half of it while the spacing stays
// above minSpacing; never below 1. The search ends at a power of ten beyond any 32-bit range
// drawn at the smallest size, so sizes read from a file cannot make it run on.
inline qint64 decimalTickStep(double inches, qint64 range, double minSpacing)
{
    constexpr qint64 kLargest = 1'000'000'000'000;
    if (range <= 0 || !(inches > 0))
        return 1;
    qint64 s = 1;
    while (s < kLargest && double(s) * inches / double(range) < minSpacing)
        s *= 10;
    const double spacing = double(s) * inches / double(range);
    qint64 step = s;
    if (spacing / 5 > minSpacing)
        step = s / 5;
    else if (spacing * 0.5 > minSpacing)
        step = s / 2;
    return std::max<qint64>(step, 1);
}
