#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QString>

// The outcome of one call to the online classroom service.
struct MNimbraActionResult
{
    qint32 httpStatus = 0; // 0 when the reply carries a network error
    bool failed = false; // network error, unaccepted status, or a body that is not JSON
    QString errorText; // why it failed; empty on success
    QString contentType; // lower case, without parameters
};

Q_DECLARE_METATYPE(MNimbraActionResult)
