#include "core/model/CArchive.h"

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include "core/drawing/MIntRect.h"
#include "core/model/RuntimeClassRegistry.h"
#include "core/util/SystemPages.h"
#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QFileDevice>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QtEndian>
#include <QtGui/QTransform>
#include <bit>
#include <cstring>
#include <limits>
#include <type_traits>
#include <vector>

namespace {

constexpr int kMaxMapIndex = 0x3FFFFFFD;
// Deep enough for any real document; shallow enough that a hostile file cannot use
// nested objects to run the stack out.
constexpr int kMaxReadDepth = 512;
// No stored string or byte block comes near this; a larger one is a damaged length.
constexpr qint64 kMaxBlockBytes = qint64(256) * 1024 * 1024;
// Reading from a device that cannot tell its size grows the block in these steps.
constexpr qint64 kDeviceReadChunk = 64 * 1024;
constexpr int kDataStreamVersion = 13;

constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kBigIndexTag = 0x7FFF;
constexpr quint16 kClassTagBit = 0x8000;
constexpr quint32 kBigClassTagBit = 0x80000000u;

[[noreturn]] void throwCorrupt()
{
    MArchiveCorruptData().raise();
}

// Saving appends tens of thousands of values of a few bytes each. While the array has room
// and is not shared, a value is copied in place behind the data (the terminating zero moved
// after it), with no call into the array; otherwise resize grows it geometrically.
void appendToArray(QByteArray& array, const void* data, qsizetype n)
{
    QByteArray::DataPointer& d = array.data_ptr();
    if (!d.needsDetach() && d.freeSpaceAtEnd() > n) {
        std::memcpy(d.data() + d.size, data, size_t(n));
        d.size += n;
        d.data()[d.size] = '\0';
        return;
    }
    const qsizetype at = array.size();
    array.resize(at + n);
    std::memcpy(array.data() + at, data, size_t(n));
}

} // namespace

struct CArchive::LoadState
{
    enum Kind : quint8
    {
        NullEntry,
        ClassEntry,
        ObjectEntry
    };
    // What has become of a loaded object, so that one object is never given to two
    // owners, nor to an owner while its own Serialize is still running.
    enum Use : quint8
    {
        Shared,
        Reading,
        Owned,
        Discarded
    };
    struct Entry
    {
        const void* pointer;
        Kind kind;
        Use use;
    };

    // One entry for every object and class read; a large file's table is megabytes, gone
    // when the read ends.
    std::vector<Entry, MSystemPageAllocator<Entry>> entries;
    // Only versionable classes whose stored schema differs from the running one.
    QHash<const CRuntimeClass*, int> storedSchemas;
    // The entry the last object read resolved to, and whether that read created it.
    qsizetype lastIndex = -1;
    bool lastWasCreated = false;

    // Objects from `first` on were read inside an object that is being thrown away, so
    // they are deleted with it (or by the owner that took them); no later reference may
    // reach them.
    void discardFrom(qsizetype first)
    {
        for (qsizetype i = first; i < qsizetype(entries.size()); ++i) {
            if (entries[i].kind == ObjectEntry)
                entries[i] = { nullptr, ObjectEntry, Discarded };
        }
    }

    QHash<const void*, qsizetype> objectIndexes() const
    {
        QHash<const void*, qsizetype> indexOf;
        indexOf.reserve(qsizetype(entries.size()));
        for (qsizetype i = 0; i < qsizetype(entries.size()); ++i) {
            if (entries[i].kind == ObjectEntry && entries[i].pointer)
                indexOf.insert(entries[i].pointer, i);
        }
        return indexOf;
    }

    // The object at `index` goes to a new owner unless it is owned already, still being
    // read, or gone.
    bool claim(qsizetype index)
    {
        if (entries[index].use != Shared)
            return false;
        entries[index].use = Owned;
        return true;
    }

    // Elements of a list come after the list itself when its read created them; those that
    // can still be claimed go with it. Indexes grow down every step, so a list that names
    // itself or an earlier list ends the walk.
    void deleteLoaded(CObject* object, const QHash<const void*, qsizetype>& indexOf)
    {
        const auto own = indexOf.constFind(object);
        if (auto* list = dynamic_cast<CObList*>(object); list && own != indexOf.cend()) {
            QList<CObject*> inner;
            for (ListPosition pos = list->GetHeadPosition(); pos;) {
                CObject* element = list->GetNext(pos);
                const auto at = indexOf.constFind(element);
                if (element && at != indexOf.cend() && *at > *own && claim(*at))
                    inner.append(element);
            }
            list->RemoveAll();
            for (CObject* element : inner)
                deleteLoaded(element, indexOf);
        }
        if (own != indexOf.cend())
            entries[*own] = { nullptr, ObjectEntry, Discarded };
        delete object;
    }
};

CArchive::CArchive(QByteArray* buffer, int mode)
    : m_mode(mode)
    , m_buffer(buffer)
{
}

CArchive::CArchive(QIODevice* device, int mode)
    : m_mode(mode)
    , m_device(device)
    , m_stream(std::make_unique<QDataStream>(device))
{
    m_stream->setByteOrder(QDataStream::LittleEndian);
    m_stream->setVersion(kDataStreamVersion);
}

CArchive::~CArchive() = default;

void CArchive::Close()
{
    if (m_stream)
        m_stream->setDevice(nullptr);
    m_stream.reset();
    m_device = nullptr;
    m_buffer = nullptr;
    m_mode = closed;
}

// ---- fixed-width values

template <class T> void CArchive::writeRaw(T v)
{
    if (m_buffer) {
        if constexpr (std::is_same_v<T, double>) {
            writeRaw(std::bit_cast<quint64>(v));
        } else {
            const T le = qToLittleEndian(v);
            appendToArray(*m_buffer, &le, qsizetype(sizeof le));
        }
    } else if (m_stream) {
        if constexpr (std::is_same_v<T, double>)
            m_stream->setFloatingPointPrecision(QDataStream::DoublePrecision);
        *m_stream << v;
    }
}

template <class T> T CArchive::readRaw()
{
    if (m_buffer) {
        if constexpr (std::is_same_v<T, double>) {
            return std::bit_cast<double>(readRaw<quint64>());
        } else {
            const qint64 available = qMax<qint64>(0, m_buffer->size() - m_bufferPos);
            // Bytes missing at the end read as zero; the position moves only over real ones.
            unsigned char bytes[sizeof(T)] = {};
            const qint64 n = qMin<qint64>(sizeof(T), available);
            if (n > 0)
                std::memcpy(bytes, m_buffer->constData() + m_bufferPos, size_t(n));
            m_bufferPos += n;
            return qFromLittleEndian<T>(bytes);
        }
    }
    T v {};
    if (m_stream) {
        if constexpr (std::is_same_v<T, double>)
            m_stream->setFloatingPointPrecision(QDataStream::DoublePrecision);
        *m_stream >> v;
    }
    return v;
}

template void CArchive::writeRaw(qint8);
template void CArchive::writeRaw(quint8);
template void CArchive::writeRaw(qint16);
template void CArchive::writeRaw(quint16);
template void CArchive::writeRaw(qint32);
template void CArchive::writeRaw(quint32);
template void CArchive::writeRaw(qint64);
template void CArchive::writeRaw(quint64);
template void CArchive::writeRaw(double);
template qint8 CArchive::readRaw();
template quint8 CArchive::readRaw();
template qint16 CArchive::readRaw();
template quint16 CArchive::readRaw();
template qint32 CArchive::readRaw();
template quint32 CArchive::readRaw();
template qint64 CArchive::readRaw();
template quint64 CArchive::readRaw();
template double CArchive::readRaw();

CArchive& CArchive::operator<<(const MIntSize& v)
{
    put(qint32(v.cx));
    put(qint32(v.cy));
    return *this;
}

CArchive& CArchive::operator<<(const MIntRect& v)
{
    put(qint32(v.left));
    put(qint32(v.top));
    put(qint32(v.right));
    put(qint32(v.bottom));
    return *this;
}

CArchive& CArchive::operator>>(MIntSize& v)
{
    v.cx = take<qint32>();
    v.cy = take<qint32>();
    return *this;
}

CArchive& CArchive::operator>>(MIntRect& v)
{
    v.left = take<qint32>();
    v.top = take<qint32>();
    v.right = take<qint32>();
    v.bottom = take<qint32>();
    return *this;
}

CArchive& CArchive::operator<<(const QTransform& v)
{
    put(qint8(1));
    for (double m : { v.m11(), v.m12(), v.m13(), v.m21(), v.m22(), v.m23(), v.m31(), v.m32(), v.m33() })
        *this << m;
    return *this;
}

CArchive& CArchive::operator>>(QTransform& v)
{
    if (take<quint8>() > 1)
        throwLoadingFutureVersion();
    double m[9];
    for (double& value : m)
        *this >> value;
    v.setMatrix(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
    return *this;
}

// ---- strings and byte blocks

qint64 CArchive::knownRemaining() const
{
    if (m_device && m_device->isSequential())
        return -1;
    return BytesRemaining();
}

qint64 CArchive::clampBlock(qint64 wanted) const
{
    const qint64 known = knownRemaining();
    if (known < 0)
        return qMax<qint64>(0, wanted); // readBlock stops at the cap as the bytes arrive
    const qint64 n = qMin(wanted, known);
    if (n > kMaxBlockBytes)
        throwCorrupt();
    return qMax<qint64>(0, n);
}

QByteArray CArchive::readBlock(qint64 n)
{
    QByteArray bytes;
    if (n <= 0)
        return bytes;
    if (m_buffer) {
        const qint64 available = qMax<qint64>(0, m_buffer->size() - m_bufferPos);
        const qint64 taken = qMin(n, available);
        // A copy, never a share: the array may be a view of an enclosing archive's bytes.
        bytes = QByteArray(m_buffer->constData() + m_bufferPos, qsizetype(taken));
        m_bufferPos += taken;
        return bytes;
    }
    if (!m_stream)
        return bytes;
    const qint64 step = knownRemaining() >= 0 ? n : kDeviceReadChunk;
    while (bytes.size() < n) {
        const qint64 old = bytes.size();
        const qint64 chunk = qMin(step, n - old);
        if (old + chunk > kMaxBlockBytes)
            throwCorrupt();
        bytes.resize(old + chunk);
        const int got = qMax(0, m_stream->readRawData(bytes.data() + old, int(chunk)));
        bytes.resize(old + got);
        if (got < chunk)
            break;
    }
    return bytes;
}

CArchive& CArchive::operator<<(const CString& v)
{
    WriteString(v.data(), v.GetLength());
    return *this;
}

void CArchive::WriteString(const char* data, int n)
{
    if (n < 0xFF) {
        put(quint8(n));
    } else if (n < 0xFFFE) {
        put(quint8(0xFF));
        put(quint16(n));
    } else {
        put(quint8(0xFF));
        put(quint16(0xFFFF));
        put(quint32(n));
    }
    Write(data, n);
}

CArchive& CArchive::operator>>(CString& v)
{
    qint64 length = take<quint8>();
    if (length == 0xFF) {
        const quint16 word = take<quint16>();
        if (word == 0xFFFE)
            length = 0;
        else if (word == 0xFFFF)
            length = qMax<qint32>(0, take<qint32>());
        else
            length = word;
    }
    // A truncated string keeps what arrived; the claimed length never sizes the buffer.
    const qint64 n = clampBlock(length);
    if (n == 0) {
        v = CString();
    } else if (m_buffer) {
        v = CString(m_buffer->constData() + m_bufferPos, int(n));
        m_bufferPos += n;
    } else {
        const QByteArray bytes = readBlock(n);
        v = CString(bytes.constData(), int(bytes.size()));
    }
    v.RepairEncoding();
    return *this;
}

CArchive& CArchive::operator<<(const QByteArray& v)
{
    put(qint32(v.size()));
    Write(v.constData(), int(v.size()));
    return *this;
}

CArchive& CArchive::operator>>(QByteArray& v)
{
    const qint32 length = take<qint32>();
    v = readBlock(clampBlock(length));
    return *this;
}

CArchive& CArchive::operator<<(const QByteArray* v)
{
    if (!v)
        return *this;
    put(qint64(v->size()));
    if (!v->isEmpty())
        Write(v->constData(), int(v->size()));
    return *this;
}

CArchive& CArchive::operator>>(QByteArray*& v)
{
    const quint64 length = take<quint64>();
    if (!v)
        v = new QByteArray;
    if (length >= (quint64(1) << 31)) {
        theGlobalObject.log.log(2, "Loading buffer - implausible length (%llu bytes, max %i); treating as empty",
            static_cast<unsigned long long>(length), std::numeric_limits<qint32>::max());
        v->clear();
        return *this;
    }
    QByteArray bytes = readBlock(clampBlock(qint64(length)));
    if (quint64(bytes.size()) < length) {
        theGlobalObject.log.log(2, "Loading buffer - archive ended early (wanted %llu bytes, got %u)",
            static_cast<unsigned long long>(length), static_cast<unsigned>(bytes.size()));
    }
    *v = std::move(bytes);
    return *this;
}

// ---- raw access

void CArchive::Write(const char* data, int n)
{
    if (n <= 0)
        return;
    if (m_buffer)
        appendToArray(*m_buffer, data, n);
    else if (m_stream)
        m_stream->writeRawData(data, n);
}

int CArchive::peekBuffer(char* data, int n) const
{
    const qint64 available = qMax<qint64>(0, m_buffer->size() - m_bufferPos);
    const int got = int(qMin<qint64>(n, available));
    if (got > 0)
        std::memcpy(data, m_buffer->constData() + m_bufferPos, size_t(got));
    return got;
}

int CArchive::Read(char* data, int n)
{
    if (n <= 0)
        return 0;
    int got = 0;
    if (m_buffer) {
        got = peekBuffer(data, n);
        m_bufferPos += got;
    } else if (m_stream) {
        got = qMax(0, m_stream->readRawData(data, n));
    }
    // The caller's bytes never stay uninitialised, whichever mode ran short.
    std::memset(data + got, 0, size_t(n - got));
    return got;
}

QByteArray CArchive::ReadNested(qint64 n)
{
    if (n <= 0)
        return QByteArray();
    if (!m_buffer) {
        QByteArray bytes(qsizetype(qMin<qint64>(n, std::numeric_limits<int>::max())), Qt::Uninitialized);
        bytes.resize(Read(bytes.data(), int(bytes.size())));
        return bytes;
    }
    const qint64 taken = qMin(n, BytesRemaining());
    if (taken <= 0)
        return QByteArray();
    const QByteArray view = QByteArray::fromRawData(m_buffer->constData() + m_bufferPos, qsizetype(taken));
    m_bufferPos += taken;
    return view;
}

int CArchive::Peek(char* data, int n)
{
    if (n <= 0)
        return 0;
    int got = 0;
    if (m_buffer) {
        got = peekBuffer(data, n);
    } else if (m_device) {
        got = int(qMax<qint64>(0, m_device->peek(data, n)));
    }
    std::memset(data + got, 0, size_t(n - got));
    return got;
}

qint64 CArchive::GetPosition() const
{
    if (m_buffer)
        return IsStoring() ? m_buffer->size() : m_bufferPos;
    return m_device ? m_device->pos() : 0;
}

void CArchive::Seek(qint64 pos)
{
    if (m_buffer)
        m_bufferPos = qMax<qint64>(0, pos);
    else if (m_device)
        m_device->seek(pos);
}

qint64 CArchive::deviceBytesRemaining() const
{
    return m_device ? qMax<qint64>(0, m_device->size() - m_device->pos()) : 0;
}

bool CArchive::deviceIsBuffer() const { return qobject_cast<QBuffer*>(m_device) != nullptr; }

QString CArchive::fileName() const
{
    if (const auto* file = qobject_cast<QFileDevice*>(m_device))
        return file->fileName();
    return QString();
}

// ---- counts

void CArchive::WriteCount(unsigned n)
{
    if (n < 0xFFFF) {
        put(quint16(n));
    } else {
        put(quint16(0xFFFF));
        put(quint32(n));
    }
}

unsigned CArchive::ReadCount()
{
    const quint16 word = take<quint16>();
    if (word != 0xFFFF)
        return word;
    return take<quint32>();
}

unsigned CArchive::ReadCheckedCount(int minBytesPerElement, unsigned cap)
{
    // A count cut short would read as a smaller one (often 0) and load a truncated list.
    auto requireBytes = [this](qint64 bytes) {
        const qint64 known = knownRemaining();
        if (known >= 0 && known < bytes)
            throwCorrupt();
    };
    requireBytes(2);
    const quint16 word = take<quint16>();
    if (word == 0xFFFF)
        requireBytes(4);
    const unsigned n = word == 0xFFFF ? take<quint32>() : word;
    if (n > cap)
        throwCorrupt();
    const qint64 known = knownRemaining();
    if (minBytesPerElement > 0 && known >= 0 && qint64(n) > known / minBytesPerElement)
        throwCorrupt();
    return n;
}

// ---- the object map

void CArchive::MapObject(const void* p)
{
    if (IsStoring()) {
        if (m_mapCount == 0)
            m_mapCount = 1; // index 0 is the null reference
        if (p) {
            CheckMapCount();
            m_storeMap.insert(p, m_mapCount++);
        }
        return;
    }
    if (!m_load) {
        m_load = std::make_unique<LoadState>();
        m_load->entries.push_back({ nullptr, LoadState::NullEntry, LoadState::Shared });
        m_mapCount = 1;
    }
    if (p) {
        CheckMapCount();
        m_load->entries.push_back({ p, LoadState::ObjectEntry, LoadState::Shared });
        ++m_mapCount;
    }
}

void CArchive::CheckMapCount()
{
    if (m_mapCount > kMaxMapIndex)
        MArchiveMapFull().raise();
}

// ---- classes and objects

void CRuntimeClass::Store(CArchive& ar) const
{
    const size_t length = std::strlen(m_name);
    ar << static_cast<short>(m_schema & 0xFFFF) << static_cast<short>(length);
    ar.Write(m_name, int(length));
}

const CRuntimeClass* CRuntimeClass::Load(CArchive& ar, int* schemaOut)
{
    // Every registered name is shorter; a longer one cannot name a class of ours.
    constexpr int kMaxNameLength = 64;
    short schema = 0;
    short length = 0;
    ar >> schema >> length;
    if (schemaOut)
        *schemaOut = static_cast<quint16>(schema);
    const int n = static_cast<quint16>(length);
    if (n >= kMaxNameLength)
        return nullptr;
    char name[kMaxNameLength];
    if (ar.Read(name, n) != n || std::memchr(name, 0, size_t(n)))
        return nullptr;
    return findRuntimeClass(CString(name, n));
}

void CArchive::WriteClass(const CRuntimeClass* cls)
{
    if (m_mode == load)
        MArchiveWrongMode().raise();
    if (!cls)
        MArchiveNullClass().raise();
    if (cls->schema() == 0xFFFF)
        MArchiveInvalidSchema().raise();
    MapObject(nullptr);
    const int index = m_storeMap.find(cls);
    if (index < 0) {
        put(kNewClassTag);
        cls->Store(*this);
        MapObject(cls);
    } else if (index >= kBigIndexTag) {
        put(kBigIndexTag);
        put(kBigClassTagBit | quint32(index));
    } else {
        put(quint16(kClassTagBit | index));
    }
}

void CArchive::WriteObject(const CObject* object)
{
    if (m_mode == load)
        MArchiveWrongMode().raise();
    MapObject(nullptr);
    const int index = m_storeMap.find(object);
    if (index >= 0) {
        if (index >= kBigIndexTag) {
            put(kBigIndexTag);
            put(quint32(index));
        } else {
            put(quint16(index));
        }
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // Mapped before its fields, so references back to it from inside resolve.
    MapObject(object);
    const_cast<CObject*>(object)->Serialize(*this);
}

void CArchive::WriteUnsharedObject(const CObject* object)
{
    if (m_mode == load)
        MArchiveWrongMode().raise();
    MapObject(nullptr);
    WriteClass(object->GetRuntimeClass());
    CheckMapCount();
    ++m_mapCount;
    const_cast<CObject*>(object)->Serialize(*this);
}

const CRuntimeClass* CArchive::ReadClass(int* schemaOut, int* tagOut)
{
    if (m_mode == store)
        MArchiveWrongMode().raise();
    MapObject(nullptr);
    const quint16 word = take<quint16>();
    quint32 tag;
    if (word == kBigIndexTag)
        tag = take<quint32>();
    else if (word & kClassTagBit)
        tag = (word & 0x7FFFu) | kBigClassTagBit;
    else
        tag = word;

    if (!(tag & kBigClassTagBit)) {
        if (!tagOut)
            MArchiveUnexpectedTagType().raise();
        *tagOut = int(tag);
        return nullptr;
    }

    LoadState& state = *m_load;
    const CRuntimeClass* cls = nullptr;
    int schema = 0;
    if (word == kNewClassTag) {
        cls = CRuntimeClass::Load(*this, &schema);
        if (!cls)
            MArchiveUnknownClass().raise();
        const int running = cls->schema();
        if ((running & 0x7FFFFFFF) != schema) {
            if (!(running & int(kBigClassTagBit)))
                MArchiveUnknownSchema().raise();
            state.storedSchemas.insert(cls, schema);
        }
        CheckMapCount();
        state.entries.push_back({ cls, LoadState::ClassEntry, LoadState::Shared });
        ++m_mapCount;
    } else {
        const quint32 index = tag & 0x7FFFFFFFu;
        if (index == 0 || index >= quint32(state.entries.size()))
            MArchiveInvalidIndex().raise();
        if (state.entries[index].kind != LoadState::ClassEntry)
            MArchiveBadIndex().raise();
        cls = static_cast<const CRuntimeClass*>(state.entries[index].pointer);
        schema = state.storedSchemas.value(cls, cls->schema() & 0x7FFFFFFF);
    }
    if (schemaOut)
        *schemaOut = schema;
    if (tagOut)
        *tagOut = int(tag);
    return cls;
}

CObject* CArchive::ReadObject()
{
    return readObjectImpl(false);
}

CObject* CArchive::ReadOwnedObject()
{
    return readObjectImpl(true);
}

CArchive& CArchive::operator<<(const CObject* v)
{
    WriteObject(v);
    return *this;
}

CArchive& CArchive::operator>>(CObject*& v)
{
    v = ReadObject();
    return *this;
}

CObject* CArchive::readObjectImpl(bool owned)
{
    if (m_mode == store)
        MArchiveWrongMode().raise();
    int schema = 0;
    int tag = 0;
    const CRuntimeClass* cls = ReadClass(&schema, &tag);
    LoadState& state = *m_load;

    if (!cls) {
        if (qsizetype(tag) >= qsizetype(state.entries.size()))
            MArchiveInvalidIndex().raise();
        LoadState::Entry& entry = state.entries[tag];
        if (entry.kind == LoadState::ClassEntry)
            MArchiveBadIndex().raise();
        if (entry.kind == LoadState::NullEntry)
            return nullptr;
        if (entry.use == LoadState::Discarded)
            throwCorrupt();
        if (owned) {
            if (entry.use != LoadState::Shared)
                throwCorrupt();
            entry.use = LoadState::Owned;
        }
        state.lastIndex = tag;
        state.lastWasCreated = false;
        return static_cast<CObject*>(const_cast<void*>(entry.pointer));
    }

    if (m_readDepth >= kMaxReadDepth)
        throwCorrupt();
    // Held here until Serialize has finished: nobody else can own a half-read object.
    std::unique_ptr<CObject> object(cls->CreateObject());
    if (!object)
        MArchiveCreateObjectFailed().raise();
    MapObject(object.get());
    const qsizetype index = qsizetype(state.entries.size()) - 1;
    state.entries[index].use = LoadState::Reading;

    const int savedSchema = m_currentSchema;
    m_currentSchema = schema;
    ++m_readDepth;
    const auto unwind = [&] {
        --m_readDepth;
        m_currentSchema = savedSchema;
        state.discardFrom(index);
    };
    try {
        object->Serialize(*this);
    } catch (MException& e) {
        unwind();
        // The same exception goes on: the log of whoever catches it names what refused.
        e.addReadingClass(cls->GetClassName());
        throw;
    } catch (...) {
        unwind();
        throw;
    }
    --m_readDepth;
    m_currentSchema = savedSchema;
    state.entries[index].use = owned ? LoadState::Owned : LoadState::Shared;
    state.lastIndex = index;
    state.lastWasCreated = true;
    return object.release();
}

bool CArchive::LastReadCreatedObject() const { return m_load && m_load->lastWasCreated; }

QList<CObject*> CArchive::ClaimOwnership(const QList<CObject*>& objects)
{
    QList<CObject*> claimed;
    if (!m_load || objects.isEmpty())
        return claimed;
    const QHash<const void*, qsizetype> indexOf = m_load->objectIndexes();
    for (CObject* object : objects) {
        const auto it = indexOf.constFind(object);
        // A repeat was claimed a moment ago and is left out like one owned elsewhere.
        if (it != indexOf.cend() && m_load->claim(*it))
            claimed.append(object);
    }
    return claimed;
}

void CArchive::DeleteLoaded(CObject* object)
{
    if (!m_load) {
        delete object;
        return;
    }
    // An object that is no list is most often the one just read: its entry is found from the
    // end, without the index of every object read so far, which would make a reader that
    // drops each object it copies (a point list) quadratic in the size of the file.
    if (object && !dynamic_cast<CObList*>(object)) {
        auto& entries = m_load->entries;
        for (qsizetype i = qsizetype(entries.size()) - 1; i >= 0; --i) {
            if (entries[i].kind == LoadState::ObjectEntry && entries[i].pointer == object) {
                entries[i] = { nullptr, LoadState::ObjectEntry, LoadState::Discarded };
                break;
            }
        }
        delete object;
        return;
    }
    m_load->deleteLoaded(object, m_load->objectIndexes());
}

void CArchive::throwWrongClass(CObject* ownedToDelete)
{
    if (m_load && m_load->lastIndex > 0) {
        LoadState::Entry& entry = m_load->entries[m_load->lastIndex];
        if (m_load->lastWasCreated) {
            DeleteLoaded(static_cast<CObject*>(const_cast<void*>(entry.pointer)));
            m_load->discardFrom(m_load->lastIndex);
        } else if (ownedToDelete && entry.pointer == ownedToDelete) {
            entry.use = LoadState::Shared;
        }
        m_load->lastIndex = -1;
    }
    throwCorrupt();
}

// ---- operations built on the archive

CObject* cloneObject(const CObject* object)
{
    if (!object)
        return nullptr;
    QByteArray bytes;
    {
        CArchive out(&bytes, CArchive::store);
        out.WriteObject(object);
        out.Close();
    }
    CArchive in(&bytes, CArchive::load);
    CObject* copy = in.ReadOwnedObject();
    in.Close();
    return copy;
}

QByteArray* cloneByteArray(const QByteArray* array)
{
    return array ? new QByteArray(*array) : nullptr;
}
