#pragma once

#include <QtCore/QtGlobal>

// Exponents come from files and from repeated multiplication; their sums and products
// wrap in two's complement instead of overflowing (which would be undefined).
inline qint32 addExponents(qint32 a, qint32 b)
{
    return static_cast<qint32>(static_cast<quint32>(a) + static_cast<quint32>(b));
}

inline qint32 subtractExponents(qint32 a, qint32 b)
{
    return static_cast<qint32>(static_cast<quint32>(a) - static_cast<quint32>(b));
}

inline qint32 multiplyExponents(qint32 a, qint32 b)
{
    return static_cast<qint32>(static_cast<quint32>(a) * static_cast<quint32>(b));
}
