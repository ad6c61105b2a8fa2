#include "tests/document/file/AssignmentTestSupport.h"

#include "core/model/CArchive.h"
#include "core/util/MGlobalObject.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "tests/document/GeneratorTestSupport.h"
#include <cstring>
#include <gtest/gtest.h>

namespace zvtest {

std::unique_ptr<SumGenerator> makeSumSet(int count, int seed, bool multipleChoice)
{
    zvSrand(seed);
    auto set = std::make_unique<SumGenerator>();
    set->setMultipleChoice(multipleChoice);
    set->optionsToDialog();
    set->low = 1;
    set->high = 500;
    // Rejected questions use up attempts too, so the guard ends the loop when the set refuses too
    // many: a count of 3 allows 150 tries. A shortfall is then reported as a test failure, and the
    // shorter set is still returned.
    for (int guard = 0; set->questionCount() < count && guard < 50 * count; ++guard) {
        MExpQuestion* q = set->generateQuestion();
        // An accepted question belongs to the set; a refused one stays with this loop.
        if (!set->acceptQuestion(q))
            delete q;
    }
    EXPECT_EQ(set->questionCount(), count);
    set->setStartNumber(1);
    return set;
}

QByteArray writeObject(const CObject* object)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    ar.WriteObject(object);
    ar.Close();
    return bytes;
}

std::unique_ptr<CObject> readObject(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::load);
    std::unique_ptr<CObject> object(ar.ReadOwnedObject());
    ar.Close();
    return object;
}

std::string questionSignatures(const MGenerator& set)
{
    std::string text;
    for (int i = 0; i < set.questionCount(); ++i) {
        // The separators keep values and questions apart: signatures {3, 4} and {7} give
        // "3,4,;7,;".
        for (qint32 v : set.questionAt(i)->signature())
            text += std::to_string(v) + ",";
        text += ";";
    }
    return text;
}

// The value is left to the caller, who chains it on the returned builder. For StartNum the head
// takes 4 + 4 + 1 + 8 = 17 bytes.
Bytes& keyedEntry(Bytes& b, qint32 type, const char* name)
{
    return shortString(b.i32(1).i32(type), name);
}

Bytes& shortString(Bytes& b, const char* text)
{
    return b.u8(static_cast<unsigned>(std::strlen(text))).raw(text);
}

void EditionDocumentTest::SetUp()
{
    DocumentTest::SetUp();
    // Saved after the base set-up, so the name put back is the one the base left; TearDown undoes
    // the steps in reverse.
    m_edition = theGlobalObject.productInfo.fullName;
    theGlobalObject.productInfo.fullName = "Quintara Grade 6 Math";
}

void EditionDocumentTest::TearDown()
{
    theGlobalObject.productInfo.fullName = m_edition;
    DocumentTest::TearDown();
}

} // namespace zvtest

namespace zvtest {

PromptRecorder::PromptRecorder()
{
    DocumentPrompts::message = [this](DocumentPrompts::Kind kind, const QString& title, const QString& text) {
        messages.append({ kind, title, text });
    };
    DocumentPrompts::askYesNo = [this](const QString&, const QString& text) {
        questions.append(text);
        return answers.isEmpty() ? false : answers.takeFirst();
    };
    DocumentPrompts::readOnlyNotice = [this] { ++readOnlyNotices; };
}

// The hooks capture this object, so they must not outlive it. They are cleared, not returned to
// earlier handlers, so recorders should not overlap.
PromptRecorder::~PromptRecorder()
{
    DocumentPrompts::message = nullptr;
    DocumentPrompts::askYesNo = nullptr;
    DocumentPrompts::readOnlyNotice = nullptr;
}

quint16 referenceCrc(const QByteArray& bytes)
{
    quint16 crc = 0xFFFF;
    for (char ch : bytes) {
        crc ^= static_cast<quint8>(ch);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<quint16>((crc >> 1) ^ 0x8408) : static_cast<quint16>(crc >> 1);
    }
    return static_cast<quint16>(~crc);
}

// The version and header count are written as given, without comparing the count to the extra
// bytes, so tests can build headers that contradict themselves. The checksum covers the payload
// alone.
QByteArray containerBytes(const QByteArray& compressedPayload, qint32 version, quint32 headerBytes,
    const QByteArray& extraHeader)
{
    Bytes b;
    b.u32(8012006).u32(3132007).u32(8152008).u32(4082010).i32(version).u32(headerBytes);
    b.u16(compressedPayload.isEmpty() ? 0 : referenceCrc(compressedPayload)).raw(extraHeader);
    b.u32(static_cast<quint32>(compressedPayload.size())).raw(compressedPayload);
    return b.bytes();
}

} // namespace zvtest
