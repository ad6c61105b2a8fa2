#pragma once

#include <QtCore/QtGlobal>

// A search range of the solvers and graphs: low and high bounds, each open or closed.
struct MValueInterval
{
    MValueInterval(double lowValue, qint32 lowIsClosed, double highValue, qint32 highIsClosed)
        : low(lowValue)
        , lowClosed(lowIsClosed)
        , high(highValue)
        , highClosed(highIsClosed)
    {
    }

    double low;
    qint32 lowClosed;
    double high;
    qint32 highClosed;
};
