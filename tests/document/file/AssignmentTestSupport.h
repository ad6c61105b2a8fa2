#pragma once

#include "tests/support/TestSupport.h"
#include <QtCore/QByteArray>
#include <memory>

class CObject;
class MGenerator;

namespace zvtest {

class SumGenerator;

// A sum set holding count questions made from the seed, numbered from 1.
std::unique_ptr<SumGenerator> makeSumSet(int count, int seed, bool multipleChoice = false);

// The object's bytes as the archive's object writer gives them, and an owned read back.
QByteArray writeObject(const CObject* object);
std::unique_ptr<CObject> readObject(QByteArray bytes);

// The signatures of a set's questions in order, as text, for comparing sets.
std::string questionSignatures(const MGenerator& set);

// One keyed-record entry head: entry version 1, type code, name in the short string form.
Bytes& keyedEntry(Bytes& b, qint32 type, const char* name);
// A short-form string (length below 255).
Bytes& shortString(Bytes& b, const char* text);

} // namespace zvtest
