/*
 * Stores and loads a list of named, typed values in an archive. A list is a version, a count and
 * the entries; an entry is a version, a type, a name and a value whose layout depends on the type.
 * MSerializeHelper keeps the entries in memory, while MKeyedListWriter writes some kinds straight
 * to the archive through the same store functions, so both produce one format. An object's value
 * is a byte count followed by a self-contained inner archive. Ownership of buffers and objects
 * rests with the entry until release() hands it on. Store and load must change together, since
 * values are read back in the order written.
 */
#include "core/model/MSerializeHelper.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/CObList.h"
#include "core/model/MException.h"
#include "core/util/MGlobalObject.h"
#include <QtCore/QSet>
#include <QtCore/QtEndian>
#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <utility>

namespace {

// Compared for equality on load: a list with another version is refused as a whole, by a false
// result and not by an exception.
constexpr qint32 kListVersion = 1;
constexpr qint32 kEntryVersion = 1;
// Written for a date-time that is null or invalid: the low 32 bits set, not -1.
constexpr qint64 kNullDateTime = 4294967295LL;
// The least an entry can take: a version other than 1 ends it after its four bytes.
constexpr qint64 kMinEntryBytes = 4;

MLogFile& logFile()
{
    return theGlobalObject.log;
}

// Indents the log lines of nested lists and objects; undone however the scope ends.
constexpr const char* kLogIndent = "   ";

class LogIndent
{
public:
    LogIndent() { logFile().appendToPrefix(kLogIndent); }
    ~LogIndent() { logFile().removeFromPrefix(kLogIndent); }
    LogIndent(const LogIndent&) = delete;
    LogIndent& operator=(const LogIndent&) = delete;
};

[[noreturn]] void refuseCorrupt()
{
    MArchiveCorruptData().raise();
}

// A byte count read from the stream must fit in what remains, or the stream is corrupt.
void checkByteCount(const CArchive& ar, qint64 count)
{
    if (count < 0 || count > ar.BytesRemaining())
        refuseCorrupt();
}

// Fixed-width values are asked for before they are read: the archive would fill a cut
// record with zeros and the entry would load as a plausible value.
qint64 readInt64(CArchive& ar)
{
    requireArchiveBytes(ar, 8);
    long long v = 0;
    ar >> v;
    return v;
}

qint32 readInt32(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    int v = 0;
    ar >> v;
    return v;
}

// Null for a type not listed here, a released entry's among them. storeIntEntry prints the label
// directly, which works because its callers pass Int or Long.
const char* typeLabel(qint32 type)
{
    switch (type) {
    case MSerializableData::Int:
        return "INT";
    case MSerializableData::String:
        return "STRING";
    case MSerializableData::Double:
        return "DOUBLE";
    case MSerializableData::Rect:
        return "RECT";
    case MSerializableData::Size:
        return "SIZE";
    case MSerializableData::Buffer:
        return "BUFFER";
    case MSerializableData::Object:
        return "OBJECT";
    case MSerializableData::DateTime:
        return "DATETIME";
    case MSerializableData::LongLong:
        return "LONG LONG";
    case MSerializableData::Long:
        return "LONG";
    case MSerializableData::Point:
        return "POINT";
    case MSerializableData::Bool:
        return "BOOL";
    default:
        return nullptr;
    }
}

// The entry's head: its version, type and name.
void storeEntryHead(CArchive& ar, qint32 type, const char* name, int nameLength)
{
    // loadSerializableDatum reads these three in this order and needs the type before it can tell
    // how the value is laid out.
    ar << kEntryVersion << type;
    ar.WriteString(name, nameLength);
}

// Shared by MSerializableData::store and MKeyedListWriter, so an integer has the same bytes
// whichever of them writes it.
void storeIntEntry(CArchive& ar, qint32 type, const char* name, int nameLength, qint32 value)
{
    logFile().log(MLogFile::Debug, "Helper - Storing datum {%s %s = %i}", typeLabel(type), name, value);
    storeEntryHead(ar, type, name, nameLength);
    ar << value;
}

void storeDateTimeEntry(CArchive& ar, const char* name, int nameLength, const QDateTime& dt)
{
    // Formatting a date costs more than storing it: only when the line is kept.
    if (logFile().minimumLevel() <= MLogFile::Debug)
        logFile().log(MLogFile::Debug, "Helper - Storing datum {DATETIME %s = %s}", name,
            dt.toString(QStringLiteral("MM/dd/yy hh:mm:ss")).toUtf8().constData());
    storeEntryHead(ar, MSerializableData::DateTime, name, nameLength);
    // Whole seconds are kept: 00:01:00.500 UTC on 1 January 1970 is stored as 60. The fraction and
    // the time zone are lost, and loading gives a local time for the same second.
    ar << static_cast<long long>(dt.isValid() ? dt.toSecsSinceEpoch() : kNullDateTime);
}

void storeBufferEntry(CArchive& ar, const char* name, int nameLength, const QByteArray& bytes)
{
    logFile().log(MLogFile::Debug, "Helper - Storing datum {BUFFER %s of %lli bytes}", name,
        static_cast<long long>(bytes.size()));
    storeEntryHead(ar, MSerializableData::Buffer, name, nameLength);
    // Goes through the archive's pointer operator, the counterpart of the read into a QByteArray*
    // in loadSerializableDatum.
    ar << &bytes;
}

void storeListHead(CArchive& ar, int count)
{
    logFile().log(MLogFile::Debug, "Helper - Storing %i elements", count);
    ar << kListVersion << static_cast<qint32>(count);
}

void storeListEnd() { logFile().log(MLogFile::Debug, "Helper - Finished storing"); }

// The reverse of storeDateTimeEntry: an invalid date-time, which was stored as the marker, comes
// back as a null one.
QDateTime dateTimeFromStored(qint64 seconds)
{
    return seconds == kNullDateTime ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds);
}

// A payload is an archive of its own (its object references start again), appended to
// whatever the array already holds.
void appendObjectPayload(QByteArray* bytes, const CObject* object)
{
    CArchive inner(bytes, CArchive::store);
    // Four bytes ahead of the object, which readObjectPayload must consume before it reads the
    // object.
    inner << 1;
    inner.WriteObject(object);
    inner.Close();
}

QByteArray objectPayload(const CObject* object)
{
    QByteArray bytes;
    appendObjectPayload(&bytes, object);
    return bytes;
}

// Each payload is read by an archive of its own, whose depth limit starts again from zero;
// payloads nested inside payloads are capped here so a crafted file cannot exhaust the
// stack. Real files nest two or three deep.
constexpr int kMaxPayloadDepth = 16;
// Counted per thread because the nesting uses up the stack of the thread that loads.
thread_local int t_payloadDepth = 0;

class PayloadDepth
{
public:
    PayloadDepth()
    {
        // Tested before the increment: a constructor that throws gets no destructor call, so a
        // count raised first would stay raised for the thread. With the limit at 16, the counts 0
        // to 15 pass and a seventeenth nested payload is refused.
        if (t_payloadDepth >= kMaxPayloadDepth)
            refuseCorrupt();
        ++t_payloadDepth;
    }
    ~PayloadDepth() { --t_payloadDepth; }
    PayloadDepth(const PayloadDepth&) = delete;
    PayloadDepth& operator=(const PayloadDepth&) = delete;
};

// The payload is a complete archive of its own, so nothing in it can refer to objects of
// the enclosing stream. The object read is owned by the entry.
CObject* readObjectPayload(CArchive& ar)
{
    // Held for the whole function, so that payloads met while the inner object is being read count
    // as deeper.
    PayloadDepth depth;
    const qint64 count = readInt64(ar);
    checkByteCount(ar, count);
    if (count > INT_MAX)
        refuseCorrupt();
    // Read where it lies: the payload is most of a saved assignment. The view lives only
    // while this read does, inside the enclosing archive's bytes.
    QByteArray bytes = ar.ReadNested(count);
    // A view shorter than the announced length means that the payload is cut off, so it is refused
    // before the inner archive is built.
    if (bytes.size() != count)
        refuseCorrupt();
    CArchive inner(&bytes, CArchive::load);
    readInt32(inner); // always 1; never examined
    CObject* object = inner.ReadOwnedObject();
    // The entry deletes a held list's elements with the list, but the list read them as
    // shared references: claim them, so that an element owned elsewhere in the payload
    // (or named twice) is refused instead of being deleted twice. A list among them would
    // be deleted without what it holds, so it is refused too.
    if (auto* list = dynamic_cast<CObList*>(object)) {
        QList<CObject*> elements;
        QSet<CObject*> distinct;
        bool nestedList = false;
        for (ListPosition pos = list->GetHeadPosition(); pos;) {
            CObject* element = static_cast<CObject*>(list->GetNext(pos));
            if (element) {
                elements.append(element);
                distinct.insert(element);
                nestedList = nestedList || dynamic_cast<CObList*>(element);
            }
        }
        // The three counts expose the bad cases. A list A, B, A has 3 elements but 2 distinct
        // ones; a list A, B whose B already has an owner has 2 distinct but 1 claimed. Null
        // elements are left out of all three, so they do no harm here.
        const QList<CObject*> claimed = inner.ClaimOwnership(elements);
        if (nestedList || claimed.size() != distinct.size() || distinct.size() != elements.size()) {
            // The list is emptied first, then the claimed elements are deleted, since the claim
            // made them this function's to free. An element that could not be claimed is left
            // alone. The inner archive is still needed for DeleteLoaded, so it is closed after
            // that.
            list->RemoveAll();
            for (CObject* element : claimed)
                inner.DeleteLoaded(element);
            delete list;
            inner.Close();
            refuseCorrupt();
        }
    }
    inner.Close();
    return object;
}

void skipBytes(CArchive& ar, qint64 count)
{
    // Checked before the loop, so a negative or oversized count is refused without reading a byte.
    checkByteCount(ar, count);
    char chunk[4096];
    while (count > 0) {
        // The data is read in pieces to keep the stack buffer small: 10000 bytes go as 4096, 4096
        // and 1808.
        const int n = static_cast<int>(std::min<qint64>(count, sizeof chunk));
        if (ar.Read(chunk, n) != n)
            refuseCorrupt();
        count -= n;
    }
}

} // namespace

// ---- MSerializableData

MSerializableData::MSerializableData(CString name, qint32 value, Type type)
    : m_type(type == Long ? Long : Int)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, CString value)
    : m_type(String)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, double value)
    : m_type(Double)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, const MIntRect& value)
    : m_type(Rect)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, const MIntSize& value)
    : m_type(Size)
    , m_name(std::move(name))
    , m_value(value)
{
}

// With copy the caller keeps its array and the entry holds its own; without it the entry takes
// over the caller's array and deletes it later, so it must come from new. A null pointer gives an
// empty array in both cases.
MSerializableData::MSerializableData(CString name, QByteArray* value, bool copy)
    : m_type(Buffer)
    , m_name(std::move(name))
{
    // Never null, so storing and taking need not ask.
    if (copy || !value)
        m_value = std::make_unique<QByteArray>(value ? *value : QByteArray());
    else
        m_value = std::unique_ptr<QByteArray>(value);
}

// The two flags are independent: copy decides whether the entry holds a clone or the caller's
// object, owns whether the destructor deletes what is held. A clone therefore needs owns set to be
// freed with the entry.
MSerializableData::MSerializableData(CString name, CObject* value, bool copy, bool owns)
    : m_type(Object)
    , m_ownsValue(owns)
    , m_name(std::move(name))
    , m_value(copy ? cloneObject(value) : value)
{
}

MSerializableData::MSerializableData(CString name, const QDateTime& value)
    : m_type(DateTime)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, qint64 value)
    : m_type(LongLong)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, const MIntPoint& value)
    : m_type(Point)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::MSerializableData(CString name, bool value)
    : m_type(Bool)
    , m_name(std::move(name))
    , m_value(value)
{
}

MSerializableData::~MSerializableData()
{
    // A buffer is freed by its unique_ptr, so objects alone need this. release() changes the type,
    // which keeps an object that was handed out from being deleted here.
    if (m_type == Object && m_ownsValue)
        freeObject();
}

void MSerializableData::freeObject()
{
    CObject* object = std::get<CObject*>(m_value);
    // A held list's elements belong to the entry as well. A list read from a file may
    // name one element twice, or itself: each distinct element is deleted once.
    if (auto* list = dynamic_cast<CObList*>(object)) {
        // Starts with the list itself, so a list that names itself is not deleted inside its own
        // loop. For A, B, A and the list itself, the loop deletes A and B once each, and the final
        // delete takes the list.
        QSet<CObject*> deleted { object };
        while (!list->IsEmpty()) {
            CObject* element = list->RemoveHead();
            if (element && !deleted.contains(element)) {
                deleted.insert(element);
                delete element;
            }
        }
    }
    delete object;
}

// Gives up the value without freeing it; the caller must have fetched the pointer beforehand. The
// entry stays in its list as an empty one.
void MSerializableData::release()
{
    // The unique_ptr must let go before the variant is overwritten, or the assignment below would
    // delete the array that the caller is about to use.
    if (auto* buffer = std::get_if<std::unique_ptr<QByteArray>>(&m_value))
        (void)buffer->release();
    m_value = std::monostate();
    // No getter looks for this type, so the entry is not found again, and store() writes it as an
    // empty value.
    m_type = Released;
    m_name = CString();
    m_ownsValue = true;
}

bool MSerializableData::store(CArchive& ar) const
{
    if (!ar.IsStoring())
        return false;
    const char* name = m_name.data();
    // These kinds use the functions shared with MKeyedListWriter, which write the head themselves.
    // They return here because the head written below would otherwise appear twice.
    switch (m_type) {
    case Int:
    case Long:
        storeIntEntry(ar, m_type, name, m_name.GetLength(), intValue());
        return true;
    case DateTime:
        storeDateTimeEntry(ar, name, m_name.GetLength(), dateTimeValue());
        return true;
    case Buffer:
        storeBufferEntry(ar, name, m_name.GetLength(), *bufferValue());
        return true;
    default:
        break;
    }
    storeEntryHead(ar, m_type, name, m_name.GetLength());
    switch (m_type) {
    case String:
        logFile().log(MLogFile::Debug, "Helper - Storing datum {STRING %s = '%s'}", name, stringValue().data());
        ar << stringValue();
        break;
    case Double:
        logFile().log(MLogFile::Debug, "Helper - Storing datum {DOUBLE %s = %g}", name, doubleValue());
        ar << doubleValue();
        break;
    case Rect: {
        const MIntRect& r = rectValue();
        logFile().log(MLogFile::Debug, "Helper - Storing datum {RECT %s = {t:%i, b:%i, l:%i, r:%i}}", name, r.top,
            r.bottom, r.left, r.right);
        // The order on disk is top, bottom, left, right, unlike that of MIntRect's constructor. A
        // rectangle with left 1, top 2, right 3 and bottom 4 is stored as 2, 4, 1, 3.
        ar << r.top << r.bottom << r.left << r.right;
        break;
    }
    case Size:
        logFile().log(
            MLogFile::Debug, "Helper - Storing datum {SIZE %s = {%i x %i}}", name, sizeValue().cx, sizeValue().cy);
        ar << sizeValue().cx << sizeValue().cy;
        break;
    case Object: {
        logFile().log(MLogFile::Debug, "Helper - Storing datum {OBJECT %s going in buffer}", name);
        if (QByteArray* out = ar.storingBuffer()) {
            // Written in place: the length goes in front once the payload's size is known.
            const qsizetype lengthAt = out->size();
            // Holds the place of the length, eight bytes that are overwritten below.
            ar << static_cast<long long>(0);
            const qsizetype start = out->size();
            {
                LogIndent indent;
                appendObjectPayload(out, objectValue());
            }
            // The length leaves out its own eight bytes: with the placeholder at 100, the payload
            // starts at 108, and an end at 150 gives 42. It is put in little-endian order by hand
            // because it bypasses the archive's operators.
            const qint64 length = qToLittleEndian(static_cast<qint64>(out->size() - start));
            // The address is taken only now, since appending the payload may have moved the
            // array's storage. An offset survives that, a pointer would not.
            std::memcpy(out->data() + lengthAt, &length, sizeof length);
            break;
        }
        // Without direct access to the output the length cannot be filled in afterwards, so the
        // payload is built aside and its size written first. The bytes must be the same as in the
        // branch above, because one reader serves both.
        QByteArray payload;
        {
            LogIndent indent;
            payload = objectPayload(objectValue());
        }
        ar << static_cast<long long>(payload.size());
        ar.Write(payload.constData(), static_cast<int>(payload.size()));
        break;
    }
    case LongLong:
        logFile().log(MLogFile::Debug, "Helper - Storing datum {LONG LONG %s = %lli}", name,
            static_cast<long long>(longLongValue()));
        ar << static_cast<long long>(longLongValue());
        break;
    case Point:
        logFile().log(
            MLogFile::Debug, "Helper - Storing datum {POINT %s = (%i, %i)}", name, pointValue().x, pointValue().y);
        ar << pointValue().x << pointValue().y;
        break;
    case Bool:
        logFile().log(MLogFile::Debug, "Helper - Storing datum {bool %s = %i}", name, boolValue() ? 1 : 0);
        ar << boolValue();
        break;
    default:
        // A released entry: an empty value that every reader skips.
        ar << 0LL;
        break;
    }
    return true;
}

// Gives a new entry that the caller owns, or null for one that is left out: another entry version,
// or a type the switch does not know. An impossible byte count raises MArchiveCorruptData instead.
MSerializableData* loadSerializableDatum(CArchive& ar)
{
    logFile().log(MLogFile::Debug, "Loading datum");
    const qint32 version = readInt32(ar);
    if (version != kEntryVersion) {
        logFile().log(
            MLogFile::Warning, "%s: Can't load datum because version (%i) is not 1", "loadSerializableDatum", version);
        return nullptr;
    }
    const qint32 type = readInt32(ar);
    CString name;
    ar >> name;
    if (logFile().minimumLevel() <= MLogFile::Debug) {
        CString label = typeLabel(type);
        if (label.IsEmpty())
            label.Format("Unknown (%i)", type);
        logFile().log(MLogFile::Debug, "Loading {%s, %s}", label.data(), name.data());
    }

    switch (type) {
    case MSerializableData::Int:
    case MSerializableData::Long:
        // Both integer types have the same layout; the type is passed on so that a Long is stored
        // as a Long again.
        return new MSerializableData(std::move(name), readInt32(ar), static_cast<MSerializableData::Type>(type));
    case MSerializableData::String: {
        CString value;
        ar >> value;
        return new MSerializableData(std::move(name), std::move(value));
    }
    case MSerializableData::Double: {
        requireArchiveBytes(ar, 8);
        double value = 0;
        ar >> value;
        return new MSerializableData(std::move(name), value);
    }
    case MSerializableData::Rect: {
        const qint32 top = readInt32(ar);
        const qint32 bottom = readInt32(ar);
        const qint32 left = readInt32(ar);
        const qint32 right = readInt32(ar);
        // Read in the stored order into named values first, because the constructor wants them in
        // another order and C++ does not fix the order in which arguments are evaluated.
        return new MSerializableData(std::move(name), MIntRect(left, top, right, bottom));
    }
    case MSerializableData::Size: {
        const qint32 cx = readInt32(ar);
        const qint32 cy = readInt32(ar);
        return new MSerializableData(std::move(name), MIntSize(cx, cy));
    }
    case MSerializableData::Buffer: {
        // Checked before the archive sizes an array from it.
        char count[8];
        // Peeking leaves the count in place for the read that follows.
        if (ar.Peek(count, 8) == 8) {
            qint64 n;
            std::memcpy(&n, count, 8);
            n = qFromLittleEndian(n);
            // The remaining bytes still include the eight of the count itself, so they are
            // subtracted: with 108 left, a buffer may have at most 100 bytes.
            if (n < 0 || n > ar.BytesRemaining() - 8)
                refuseCorrupt();
        }
        QByteArray* value = nullptr;
        ar >> value;
        // Passing false for copy gives the array to the entry, so it must not be deleted here.
        return new MSerializableData(std::move(name), value, false);
    }
    case MSerializableData::Object: {
        // Keeps the object from leaking if creating the entry throws. The guard lets go only after
        // the entry exists and owns the object; letting go earlier would open a gap with no owner.
        std::unique_ptr<CObject> object(readObjectPayload(ar));
        auto* entry = new MSerializableData(std::move(name), object.get(), false, true);
        object.release();
        return entry;
    }
    case MSerializableData::DateTime:
        return new MSerializableData(std::move(name), dateTimeFromStored(readInt64(ar)));
    case MSerializableData::LongLong:
        return new MSerializableData(std::move(name), readInt64(ar));
    case MSerializableData::Point: {
        const qint32 x = readInt32(ar);
        const qint32 y = readInt32(ar);
        return new MSerializableData(std::move(name), MIntPoint(x, y));
    }
    case MSerializableData::Bool: {
        requireArchiveBytes(ar, 1);
        bool value = false;
        ar >> value;
        return new MSerializableData(std::move(name), value);
    }
    default:
        // A type added later (or a released entry): skipped by its byte count so the
        // rest of the list still loads.
        skipBytes(ar, readInt64(ar));
        return nullptr;
    }
}

// ---- MSerializeHelper

MSerializeHelper::~MSerializeHelper()
{
    deleteEntries();
}

void MSerializeHelper::deleteEntries()
{
    // Each entry is unlinked before it is deleted, so the list does not hold a pointer to a
    // deleted one.
    while (!IsEmpty())
        delete static_cast<MSerializableData*>(RemoveHead());
}

void MSerializeHelper::addInt(const CString& name, int value)
{
    append(new MSerializableData(name, value));
}
void MSerializeHelper::addBool(const CString& name, bool value)
{
    append(new MSerializableData(name, value));
}

void MSerializeHelper::addString(const CString& name, const CString& value)
{
    append(new MSerializableData(name, value));
}

void MSerializeHelper::addRect(const CString& name, const MIntRect& value)
{
    append(new MSerializableData(name, value));
}

void MSerializeHelper::addSize(const CString& name, const MIntSize& value)
{
    append(new MSerializableData(name, value));
}

void MSerializeHelper::addDateTime(const CString& name, const QDateTime& value)
{
    append(new MSerializableData(name, value));
}

void MSerializeHelper::addBufferCopy(const CString& name, const QByteArray& value)
{
    // The copy is made here and handed over. Asking the entry to copy as well would duplicate the
    // bytes and leave this array without an owner.
    append(new MSerializableData(name, new QByteArray(value), false));
}

void MSerializeHelper::addBuffer(const CString& name, QByteArray* value, bool copy)
{
    append(new MSerializableData(name, value, copy));
}

void MSerializeHelper::addObject(const CString& name, CObject* value, bool copy, bool owns)
{
    append(new MSerializableData(name, value, copy, owns));
}

// Both type and name must match, so entries of different types may share a name. Among equal ones
// the first wins, and later duplicates stay hidden until it is released. The scan is linear.
MSerializableData* MSerializeHelper::find(const CString& name, qint32 type) const
{
    for (ListPosition pos = GetHeadPosition(); pos;) {
        auto* entry = static_cast<MSerializableData*>(GetNext(pos));
        if (entry->type() == type && entry->name() == name)
            return entry;
    }
    return nullptr;
}

// As in the getters below, the output is untouched when nothing is found, so a caller can set a
// default beforehand. An entry of type Long is not found here, since the search asks for Int.
bool MSerializeHelper::getInt(const CString& name, int& out) const
{
    const MSerializableData* entry = find(name, MSerializableData::Int);
    if (entry)
        out = entry->intValue();
    return entry;
}

bool MSerializeHelper::getBool(const CString& name, bool& out) const
{
    const MSerializableData* entry = find(name, MSerializableData::Bool);
    if (entry)
        out = entry->boolValue();
    return entry;
}

bool MSerializeHelper::getString(const CString& name, CString& out) const
{
    const MSerializableData* entry = find(name, MSerializableData::String);
    if (entry)
        out = entry->stringValue();
    return entry;
}

bool MSerializeHelper::getRect(const CString& name, MIntRect& out) const
{
    const MSerializableData* entry = find(name, MSerializableData::Rect);
    if (entry)
        out = entry->rectValue();
    return entry;
}

bool MSerializeHelper::getSize(const CString& name, MIntSize& out) const
{
    const MSerializableData* entry = find(name, MSerializableData::Size);
    if (entry)
        out = entry->sizeValue();
    return entry;
}

bool MSerializeHelper::getDateTime(const CString& name, QDateTime& out) const
{
    const MSerializableData* entry = find(name, MSerializableData::DateTime);
    if (entry)
        out = entry->dateTimeValue();
    return entry;
}

// The caller owns the result in both cases. Taking avoids a copy but works once: the entry is then
// released, and a second call for the name finds the next match or nothing.
QByteArray* MSerializeHelper::takeBuffer(const CString& name, bool take)
{
    MSerializableData* entry = find(name, MSerializableData::Buffer);
    if (!entry)
        return nullptr;
    QByteArray* array = entry->bufferValue();
    if (!take)
        return new QByteArray(*array);
    // Safe for the pointer fetched above, as release() gives up the array without deleting it.
    entry->release();
    return array;
}

bool MSerializeHelper::getBuffer(const CString& name, QByteArray& out, bool take)
{
    // Owns whatever takeBuffer returns, so the heap array is freed at the end, after its contents
    // have been assigned to the output.
    const std::unique_ptr<QByteArray> array(takeBuffer(name, take));
    if (array)
        out = *array;
    return array != nullptr;
}

// Without take the caller gets a clone and the entry stays usable. With take it gets the held
// pointer itself, and the entry's destructor no longer deletes the object. Null can mean a missing
// entry or one that holds null.
CObject* MSerializeHelper::getObject(const CString& name, bool take)
{
    MSerializableData* entry = find(name, MSerializableData::Object);
    if (!entry)
        return nullptr;
    CObject* object = entry->objectValue();
    if (!take)
        return cloneObject(object);
    entry->release();
    return object;
}

bool MSerializeHelper::store(CArchive& ar) const
{
    if (!ar.IsStoring())
        return false;
    LogIndent indent;
    // The count includes released entries, which is right because each of them still writes a head
    // and an empty value.
    storeListHead(ar, GetCount());
    for (ListPosition pos = GetHeadPosition(); pos;)
        static_cast<const MSerializableData*>(GetNext(pos))->store(ar);
    storeListEnd();
    return true;
}

bool MSerializeHelper::load(CArchive& ar)
{
    if (ar.IsStoring())
        return false;
    LogIndent indent;
    logFile().log(MLogFile::Debug, "Helper - Loading - Begin");
    // The old entries go before the version is known, so a refused version leaves the list empty,
    // and an exception midway leaves the entries loaded up to then.
    deleteEntries();
    const qint32 version = readInt32(ar);
    if (version != kListVersion) {
        logFile().log(
            MLogFile::Warning, "%s: Can't load data because version is %i", "MSerializeHelper::load", version);
        return false;
    }
    const qint32 count = readInt32(ar);
    // Bounds the loop by what the stream could hold: with 40 bytes left, a count above 10 is
    // refused.
    if (count < 0 || count > ar.BytesRemaining() / kMinEntryBytes)
        refuseCorrupt();
    for (qint32 i = 0; i < count; ++i) {
        // Entries that were left out come back as null, so the list may end up shorter than the
        // stored count.
        if (MSerializableData* entry = loadSerializableDatum(ar))
            append(entry);
    }
    logFile().log(MLogFile::Debug, "Helper - Loading - Finished");
    return true;
}

// ---- MKeyedListWriter

MKeyedListWriter::MKeyedListWriter(CArchive& ar, int count)
    : m_ar(ar)
    , m_left(count)
{
    // The count is written ahead of the entries and not corrected later, so the caller must know
    // it from the start and then make exactly that many add calls.
    Q_ASSERT(ar.IsStoring());
    // The indentation lasts as long as the writer, so it is set here and undone in the destructor.
    logFile().appendToPrefix(kLogIndent);
    storeListHead(ar, count);
}

// While an exception is unwinding, an incomplete list is to be expected, so the assertion lets it
// pass. Otherwise the countdown must have reached exactly zero; one add too many would make it
// negative.
MKeyedListWriter::~MKeyedListWriter()
{
    // Fewer entries than the count would make the reader take the next record's bytes.
    Q_ASSERT(m_left == 0 || std::uncaught_exceptions() > 0);
    // Logged before the prefix is removed, so that the closing line is indented like the opening
    // one.
    storeListEnd();
    logFile().removeFromPrefix(kLogIndent);
}

void MKeyedListWriter::addInt(const CString& name, qint32 value)
{
    // Counted before the write, so an add that throws has already used up its place.
    --m_left;
    storeIntEntry(m_ar, MSerializableData::Int, name.data(), name.GetLength(), value);
}

void MKeyedListWriter::addDateTime(const CString& name, const QDateTime& value)
{
    --m_left;
    storeDateTimeEntry(m_ar, name.data(), name.GetLength(), value);
}

void MKeyedListWriter::addBuffer(const CString& name, const QByteArray& value)
{
    --m_left;
    // The bytes go from the caller's array to the archive without an MSerializableData in between,
    // which spares the copy that addBufferCopy makes.
    storeBufferEntry(m_ar, name.data(), name.GetLength(), value);
}
