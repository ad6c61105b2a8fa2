#include "document/file/AssignmentFile.h"

#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/MException.h"
#include "document/MReadOnlyGenerator.h"
#include "core/util/ByteUtils.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include <QtCore/QByteArray>
#include <QtCore/QCoreApplication>
#include <QtCore/QtEndian>
#include <cstring>
#include <memory>
#include <zlib.h>

namespace AssignmentFile {

namespace {

QString documentText(const char* text) { return QCoreApplication::translate("MDocument", text); }

// Logs the failure, shows its one box and gives back the load error to return.
LoadError failContainerLoad(LoadError error, const char* logLine, const char* title, const QString& text)
{
    theGlobalObject.log.log(MLogFile::Warning, "%s", logLine);
    DocumentPrompts::show(DocumentPrompts::Warning, documentText(title), text);
    return error;
}

// A file that ends inside what its own header declares was cut short. Telling the teacher
// to update the software would send them the wrong way.
LoadError failIncomplete()
{
    return failContainerLoad(DamagedFile, "Loading error - File is incomplete (it ends before its declared contents)",
        "Corrupted File", incompleteText());
}

LoadError failChecksum()
{
    return failContainerLoad(
        DamagedFile, "Loading error - File is probably corrupted (wrong checksum)", "Corrupted File", corruptedText());
}

// False, reading nothing, when fewer than four bytes are left.
bool readContainerWord(CArchive& ar, quint32& v)
{
    if (ar.BytesRemaining() < 4)
        return false;
    char bytes[4] = {};
    ar.Read(bytes, 4);
    v = qFromLittleEndian<quint32>(bytes);
    return true;
}

} // namespace

bool peekMagic(CArchive& ar)
{
    char bytes[16];
    if (ar.Peek(bytes, 16) != 16)
        return false;
    for (int i = 0; i < 4; ++i) {
        if (qFromLittleEndian<quint32>(bytes + 4 * i) != kMagic[i])
            return false;
    }
    return true;
}

void writeContainer(CArchive& ar, const QByteArray& compressedPayload)
{
    for (quint32 magic : kMagic)
        ar << static_cast<int>(magic);
    ar << kFormatVersion << static_cast<int>(kHeaderByteCount);
    ar << static_cast<short>(crc16(compressedPayload.constData(), compressedPayload.size()));
    ar << static_cast<int>(compressedPayload.size());
    ar.Write(compressedPayload.constData(), int(compressedPayload.size()));
}

QString newerVersionText()
{
    return documentText("The assignment you are trying to open was saved with a newer version of our software.  "
                        "Please update your software and try again.");
}

QString corruptedText()
{
    return documentText("The assignment you are trying to open has been corrupted.  It may also be from a newer "
                        "version of the software.  Please update your software and try again.");
}

QString incompleteText()
{
    return documentText("The assignment you are trying to open is incomplete: the file ends before all of its "
                        "contents.  It may have been cut short while it was saved or copied.");
}

LoadError failPayload(const char* reason, bool newerVersion, bool showMessages)
{
    theGlobalObject.log.log(MLogFile::Error, "Loading EXCEPTION: %s", reason);
    if (showMessages) {
        if (newerVersion)
            DocumentPrompts::show(
                DocumentPrompts::Warning, documentText("Unable to Open Assignment"), newerVersionText());
        else
            DocumentPrompts::show(DocumentPrompts::Warning, documentText("Corrupted File"), corruptedText());
    }
    return newerVersion ? UnreadableVersion : DamagedFile;
}

bool isNewerVersionFailure(const MException& e)
{
    // A record newer than this build, or a class it does not know: what a newer version
    // writes. Every other archive failure is data that no version writes.
    return dynamic_cast<const MLoadingFutureVersionException*>(&e) || dynamic_cast<const MArchiveUnknownSchema*>(&e)
        || dynamic_cast<const MArchiveUnknownClass*>(&e);
}

LoadError readContainer(CArchive& ar, QByteArray& payload)
{
    theGlobalObject.log.log(MLogFile::Information, "Loading from file - Using v3 logic");

    // Always all four magic numbers. Fewer bytes than they take, all of them the start of
    // the magic numbers, are an assignment file cut short rather than some other file.
    char magicBytes[16] = {};
    const int magicRead = ar.Read(magicBytes, 16);
    char expectedMagic[16];
    for (int i = 0; i < 4; ++i)
        qToLittleEndian(kMagic[i], expectedMagic + 4 * i);
    if (std::memcmp(magicBytes, expectedMagic, 16) != 0) {
        if (magicRead > 0 && magicRead < 16 && std::memcmp(magicBytes, expectedMagic, size_t(magicRead)) == 0)
            return failIncomplete();
        return failContainerLoad(NotAnAssignment, "Loading error - File is probably corrupted (bad magic number)",
            "Corrupted File",
            documentText("The assignment you are trying to open does not appear to be a valid assignment file.  It may "
                         "also be from a newer version of the software.  Please try updating your software and "
                         "trying again."));
    }

    quint32 versionWord = 0;
    if (!readContainerWord(ar, versionWord))
        return failIncomplete();
    const qint32 version = static_cast<qint32>(versionWord);
    if (version > kFormatVersion) {
        theGlobalObject.log.log(MLogFile::Warning, "Loading error - Serialize version unknown: %i.  This is %i.",
            version, kFormatVersion);
        DocumentPrompts::show(DocumentPrompts::Warning, documentText("Unable to Open Assignment"),
            documentText("The assignment you are trying to open was saved with a newer version of our software.  "
                         "Please update your software and try again.  (Error D2-%1 <-- %2)")
                .arg(kFormatVersion)
                .arg(version));
        return UnreadableVersion;
    }
    // Version 1 behind these magic numbers is the older layout, whose reader runs first on
    // every load: reaching here, it found that file damaged.
    if (version == kOlderLayoutVersion)
        return failContainerLoad(DamagedFile, "Loading error - File is probably corrupted (older layout unreadable)",
            "Corrupted File", corruptedText());

    quint32 headerBytes = 0;
    if (!readContainerWord(ar, headerBytes))
        return failIncomplete();
    if (headerBytes < kHeaderByteCount) {
        theGlobalObject.log.log(MLogFile::Warning, "Loading error - Illegal number of header bytes (%u)", headerBytes);
        DocumentPrompts::show(DocumentPrompts::Warning, documentText("Unable to Open Assignment"),
            documentText("The assignment you are trying to open was saved with a newer version of our software.  "
                         "Please update your software and try again.  (Error D3-%1 B)")
                .arg(headerBytes));
        return UnreadableVersion;
    }

    // The checksum, the rest of the header and the payload length must all be there; a count
    // beyond the bytes left cannot be skipped and would otherwise read the payload out of
    // thin air.
    if (qint64(headerBytes) + 4 > ar.BytesRemaining())
        return failIncomplete();
    char crcBytes[2] = {};
    ar.Read(crcBytes, 2);
    const quint16 storedCrc = qFromLittleEndian<quint16>(crcBytes);
    ar.Seek(ar.GetPosition() + (qint64(headerBytes) - 2));

    quint32 length = 0;
    readContainerWord(ar, length); // there: the check above counted its four bytes
    // Longer than any real payload: a damaged length, refused before it is allocated.
    if (qint64(length) > kMaxPayloadBytes)
        return failChecksum();
    if (qint64(length) > ar.BytesRemaining())
        return failIncomplete();
    payload.resize(qsizetype(length));
    if (ar.Read(payload.data(), int(length)) != int(length)
        || crc16(payload.constData(), payload.size()) != storedCrc) {
        payload.clear();
        return failChecksum();
    }
    return NoError;
}

void takeQuestionSets(CObject* storedList, CObList& target)
{
    if (!storedList)
        return;
    std::unique_ptr<CObject> holder(storedList);
    auto* list = dynamic_cast<CObList*>(storedList);
    bool allSets = list != nullptr;
    for (ListPosition pos = list ? list->GetHeadPosition() : nullptr; pos;)
        allSets = dynamic_cast<MGenerator*>(list->GetNext(pos)) && allSets;
    if (!allSets) {
        while (list && !list->IsEmpty())
            delete list->RemoveHead();
        MArchiveCorruptData().raise();
    }
    while (!list->IsEmpty())
        target.AddTail(list->RemoveHead());
}

bool restoreReadOnlySets(CObList& sets)
{
    bool stillReadOnly = false;
    for (ListPosition pos = sets.GetHeadPosition(); pos;) {
        const ListPosition here = pos;
        auto* readOnly = dynamic_cast<MReadOnlyGenerator*>(sets.GetNext(pos));
        if (!readOnly)
            continue;
        if (MGenerator* live = readOnly->restoreSourceGenerator()) {
            sets.SetAt(here, live);
            delete readOnly;
        } else {
            stillReadOnly = true;
        }
    }
    return stillReadOnly;
}

namespace {

// A deflate state kept by a thread and reset for each payload. Made afresh for every save,
// its quarter megabyte of tables was freed each time, handed back to the system with the
// output block, and faulted in again page by page at the next save: that cost more time than
// the compressing itself. Reset, it gives the bytes a new state gives.
class KeptDeflater
{
public:
    explicit KeptDeflater(int level) { m_ready = deflateInit(&m_stream, level) == Z_OK; }
    ~KeptDeflater()
    {
        if (m_ready)
            deflateEnd(&m_stream);
    }
    KeptDeflater(const KeptDeflater&) = delete;
    KeptDeflater& operator=(const KeptDeflater&) = delete;

    // The zlib stream of the payload (without the size word), or false when zlib fails.
    // The output array grows with what the stream gives rather than to the worst case: an
    // assignment packs to a twentieth of its payload or less, and an array of the payload's
    // size would be too large to keep, so a large save would fault it in afresh every time.
    // How the output is split does not change the stream's bytes.
    bool deflateAll(const QByteArray& payload, QByteArray& out)
    {
        if (!m_ready || deflateReset(&m_stream) != Z_OK)
            return false;
        const qsizetype bound = qsizetype(deflateBound(&m_stream, uLong(payload.size())));
        constexpr qsizetype kLeastOutputBytes = 64 * 1024;
        const qsizetype first = qMin(bound, qMax(kLeastOutputBytes, payload.size() / 8));
        if (out.size() < first)
            out.resize(first);
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(payload.constData()));
        m_stream.avail_in = uInt(payload.size());
        for (;;) {
            const qsizetype done = written();
            m_stream.next_out = reinterpret_cast<Bytef*>(out.data() + done);
            m_stream.avail_out = uInt(out.size() - done);
            const int result = deflate(&m_stream, Z_FINISH);
            if (result == Z_STREAM_END)
                return true;
            // Anything but a full output array is a failure; so is one at the worst case.
            if ((result != Z_OK && result != Z_BUF_ERROR) || m_stream.avail_out != 0 || out.size() >= bound)
                return false;
            out.resize(qMin(bound, 2 * out.size()));
        }
    }
    qsizetype written() const { return qsizetype(m_stream.total_out); }

private:
    z_stream m_stream {};
    bool m_ready = false;
};

} // namespace

QByteArray compressPayload(const QByteArray& payload, bool smallest)
{
    // The bytes of qCompress: the payload's size (big-endian), then the zlib stream.
    const int level = smallest ? 9 : Z_DEFAULT_COMPRESSION;
    if (payload.isEmpty() || payload.size() > kMaxPayloadBytes)
        return qCompress(payload, level);
    thread_local std::unique_ptr<KeptDeflater> kept[2];
    std::unique_ptr<KeptDeflater>& deflater = kept[smallest ? 1 : 0];
    if (!deflater)
        deflater = std::make_unique<KeptDeflater>(level);
    // The output is written into an array the thread keeps too, and copied out at its size.
    constexpr qsizetype kKeptOutputBytes = 8 * 1024 * 1024;
    thread_local QByteArray scratch;
    if (!deflater->deflateAll(payload, scratch))
        return qCompress(payload, level);
    QByteArray packed(4 + deflater->written(), Qt::Uninitialized);
    qToBigEndian(quint32(payload.size()), packed.data());
    std::memcpy(packed.data() + 4, scratch.constData(), size_t(deflater->written()));
    if (scratch.size() > kKeptOutputBytes)
        scratch = QByteArray();
    return packed;
}

bool uncompressPayload(const QByteArray& compressed, MTransientBytes& payload)
{
    payload.clear();
    if (compressed.size() < 4)
        return false;
    const quint32 declared = qFromBigEndian<quint32>(compressed.constData());
    if (declared == 0)
        return compressed.size() == 4;
    if (qint64(declared) > kMaxPayloadBytes)
        return false;

    // Room for the whole payload at once, as far as the input could possibly give it
    // (deflate packs at most about 1032 bytes into one): an honest file never regrows the
    // array, and a small one that lies about its size still cannot make a large allocation.
    constexpr qint64 kMostDeflateRatio = 1032;
    // One byte more than declared, as the loop below asks for one to see the stream end.
    payload.reserve(std::size_t(qMin<qint64>(qint64(declared) + 1, (compressed.size() - 4) * kMostDeflateRatio)));

    z_stream stream {};
    if (inflateInit(&stream) != Z_OK)
        return false;
    // The output grows with what the stream really gives, never beyond what it declared,
    // so a small file cannot make a huge allocation.
    constexpr qsizetype kChunk = 64 * 1024;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData() + 4));
    stream.avail_in = static_cast<uInt>(compressed.size() - 4);
    int status = Z_OK;
    while (status == Z_OK) {
        const qsizetype have = qsizetype(payload.size());
        const qsizetype room = qMin<qsizetype>(kChunk, qsizetype(declared) - have + 1);
        payload.resize(std::size_t(have + room));
        stream.next_out = reinterpret_cast<Bytef*>(payload.data() + have);
        stream.avail_out = static_cast<uInt>(room);
        status = inflate(&stream, Z_NO_FLUSH);
        payload.resize(std::size_t(have + room - qsizetype(stream.avail_out)));
        // Every Z_OK pass takes input or gives output, and the output is bounded.
        if (qsizetype(payload.size()) > qsizetype(declared))
            break;
    }
    inflateEnd(&stream);
    const bool ok = status == Z_STREAM_END && qsizetype(payload.size()) == qsizetype(declared);
    if (!ok)
        payload.clear();
    return ok;
}

} // namespace AssignmentFile
