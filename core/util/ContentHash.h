#pragma once

#include <QtCore/QByteArray>

// The raw 32-byte SHA-256 digest of the bytes (neither hex nor Base64): the settings
// snapshot of sets whose settings cannot be compared field by field.
QByteArray computeSha256(const QByteArray& data);
