#pragma once

#include "core/model/CString.h"
#include "tests/document/assignment/DocumentTestSupport.h"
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

// A document test under this edition's full name, which a saved file records and which
// decides whether a set opens live or read-only; the name in use before comes back after.
class EditionDocumentTest : public DocumentTest
{
protected:
    void SetUp() override;
    void TearDown() override;

private:
    CString m_edition;
};

// One keyed-record entry head: entry version 1, type code, name in the short string form.
Bytes& keyedEntry(Bytes& b, qint32 type, const char* name);
// A short-form string (length below 255).
Bytes& shortString(Bytes& b, const char* text);

} // namespace zvtest

#include "document/DocumentPrompts.h"
#include <QtCore/QList>
#include <QtCore/QString>

namespace zvtest {

// Records the document's messages and answers its questions for the test's lifetime.
class PromptRecorder
{
public:
    struct Message
    {
        DocumentPrompts::Kind kind;
        QString title;
        QString text;
    };

    PromptRecorder();
    ~PromptRecorder();
    PromptRecorder(const PromptRecorder&) = delete;
    PromptRecorder& operator=(const PromptRecorder&) = delete;

    QList<Message> messages;
    QList<QString> questions;
    int readOnlyNotices = 0;
    // Answers to the questions asked, in order; "No" once they run out.
    QList<bool> answers;
};

// The current-format container around a compressed payload, written by the byte builder.
QByteArray containerBytes(const QByteArray& compressedPayload, qint32 version = 3, quint32 headerBytes = 2,
    const QByteArray& extraHeader = QByteArray());
// CRC-16/X-25 computed here, bit by bit, independently of the program's table.
quint16 referenceCrc(const QByteArray& bytes);

} // namespace zvtest
