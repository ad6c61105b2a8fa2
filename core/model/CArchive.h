#pragma once

#include "core/model/ArchiveStoreMap.h"
#include "core/model/CObject.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QtEndian>
#include <QtCore/QtGlobal>
#include <bit>
#include <cstring>
#include <memory>

class CString;
class MIntRect;
class MIntSize;
class QDataStream;
class QIODevice;
class QTransform;

// Reads or writes the persistent-object format. Buffer mode works directly on a
// QByteArray; device mode goes through a little-endian QDataStream (version 13).
// Both give the same bytes. An archive belongs to one thread.
class CArchive : public CObject
{
public:
    enum Mode { store = 0, load = 1, closed = 2 };

    // Not owned: the caller keeps the array / device alive and open.
    CArchive(QByteArray* buffer, int mode);
    CArchive(QIODevice* device, int mode);
    ~CArchive() override;

    void Close();
    bool IsLoading() const { return m_mode != store; }
    bool IsStoring() const { return m_mode == store; }
    // The array a storing buffer-mode archive appends to, so that a nested record can be
    // written in place behind a length patched afterwards instead of being built in an array
    // of its own and copied in at every level. Null in device mode and when loading.
    QByteArray* storingBuffer() const { return m_mode == store ? m_buffer : nullptr; }

    // The fixed-width values are inline: a save or load moves tens of thousands of them, and
    // in buffer mode each is one copy while the array has room (see putInPlace / takeInPlace).
    CArchive& operator<<(char v) { return put(static_cast<qint8>(v)); }
    CArchive& operator<<(bool v) { return put(static_cast<qint8>(v ? 1 : 0)); }
    CArchive& operator<<(short v) { return put(static_cast<qint16>(v)); }
    CArchive& operator<<(int v) { return put(static_cast<qint32>(v)); }
    CArchive& operator<<(long v) { return put(static_cast<qint32>(v)); } // 32 bits in the archive
    CArchive& operator<<(long long v) { return put(static_cast<qint64>(v)); }
    CArchive& operator<<(double v)
    {
        if (!putInPlace(std::bit_cast<quint64>(v)))
            writeRaw(v);
        return *this;
    }
    CArchive& operator<<(const CString& v);
    CArchive& operator<<(const MIntSize& v);
    CArchive& operator<<(const MIntRect& v);
    CArchive& operator<<(const QByteArray& v);
    CArchive& operator<<(const QByteArray* v);
    CArchive& operator<<(const QTransform& v);
    CArchive& operator<<(const CObject* v);

    CArchive& operator>>(char& v)
    {
        v = static_cast<char>(take<qint8>());
        return *this;
    }
    CArchive& operator>>(bool& v)
    {
        v = take<qint8>() != 0;
        return *this;
    }
    CArchive& operator>>(short& v)
    {
        v = take<qint16>();
        return *this;
    }
    CArchive& operator>>(int& v)
    {
        v = take<qint32>();
        return *this;
    }
    CArchive& operator>>(long& v)
    {
        v = take<qint32>();
        return *this;
    }
    CArchive& operator>>(long long& v)
    {
        v = take<qint64>();
        return *this;
    }
    CArchive& operator>>(double& v)
    {
        quint64 bits;
        v = takeInPlace(bits) ? std::bit_cast<double>(bits) : readRaw<double>();
        return *this;
    }
    CArchive& operator>>(CString& v);
    CArchive& operator>>(MIntSize& v);
    CArchive& operator>>(MIntRect& v);
    CArchive& operator>>(QByteArray& v);
    // Creates the array when the pointer is null; the caller owns it.
    CArchive& operator>>(QByteArray*& v);
    CArchive& operator>>(QTransform& v);
    // A shared reference: see ReadObject.
    CArchive& operator>>(CObject*& v);

    void Write(const char* data, int n);
    // Writes n bytes in the stored form of a CString (length prefix, then the bytes).
    void WriteString(const char* data, int n);
    int Read(char* data, int n);
    // The next n bytes, or those that remain when fewer do, for a nested archive to read. In
    // buffer mode they are not copied: the result refers to this archive's array, so it must
    // not outlive that array or see it change. A copy in device mode.
    QByteArray ReadNested(qint64 n);
    int Peek(char* data, int n);
    qint64 GetPosition() const;
    void Seek(qint64 pos);
    // Readers ask these before every fixed field: the buffer-mode answer is inline.
    qint64 BytesRemaining() const
    {
        return m_buffer ? qMax<qint64>(0, m_buffer->size() - m_bufferPos) : deviceBytesRemaining();
    }
    bool IsBuffered() const { return m_buffer || deviceIsBuffer(); }
    // The file name when the device is a file, else empty.
    QString fileName() const;

    void WriteCount(unsigned n);
    unsigned ReadCount();
    // Reads a count and refuses it (corrupt archive) when the stream cannot hold that many
    // elements of at least minBytesPerElement bytes each, or when it exceeds the cap.
    unsigned ReadCheckedCount(int minBytesPerElement, unsigned cap = 0x3FFFFFFD);

    void WriteClass(const CRuntimeClass* cls);
    const CRuntimeClass* ReadClass(int* schemaOut = nullptr, int* tagOut = nullptr);
    void WriteObject(const CObject* object);
    // Writes an object that no other reference in this archive can name: a value its owner
    // holds in place and reads back as its own (a point of a point list). It takes its index
    // as WriteObject gives it, so the bytes are the same, but it is neither looked up nor
    // remembered: most objects of a save are such values, and a table holding them all
    // turns every look-up into a cache miss.
    void WriteUnsharedObject(const CObject* object);

    // Reads an object reference. The result may be an object that was already read
    // (a shared reference); the caller must not take ownership of such an object.
    CObject* ReadObject();
    // Reads an object the caller will own. A reference back to an object already handed
    // out as owned, or to one still being read, is refused: it would mean a double
    // delete or an ownership cycle.
    CObject* ReadOwnedObject();

    // Takes over objects that earlier plain reads of this archive returned (for example
    // the elements of a list read with CObList::Serialize), for a caller that will delete
    // them. Returns the objects it could claim, each once; an object that is owned
    // already, still being read, discarded or not read here is left out, and so is a
    // repeat. The caller owns exactly what is returned.
    QList<CObject*> ClaimOwnership(const QList<CObject*>& objects);
    // Deletes an object that a read of this archive returned and that its reader refuses (or
    // gives up on, with the stream). A list read as an object holds its elements as shared
    // references: those its read created have no other holder, so they are deleted with it,
    // and so on down lists inside lists. Objects owned elsewhere, or read before the list,
    // stay. Later references to what was deleted are refused.
    void DeleteLoaded(CObject* object);
    // True when the last object read was created by that read, false when it was a
    // reference to one read before (or null).
    bool LastReadCreatedObject() const;

    // Typed forms: an object of another class is refused, and deleted when this read created it.
    template <class T> T* ReadObjectAs()
    {
        CObject* o = ReadObject();
        if (o && !dynamic_cast<T*>(o))
            throwWrongClass(nullptr);
        return static_cast<T*>(o);
    }
    template <class T> T* ReadOwnedAs()
    {
        CObject* o = ReadOwnedObject();
        if (o && !dynamic_cast<T*>(o))
            throwWrongClass(o);
        return static_cast<T*>(o);
    }

    void MapObject(const void* p);
    void CheckMapCount();
    // The schema of the class whose object is being read, -1 outside a read.
    int currentObjectSchema() const { return m_currentSchema; }

private:
    struct LoadState;
    CObject* readObjectImpl(bool owned);
    // Refuses the object just read; one created by that read is deleted, and one the
    // caller was about to take as owned goes back to being shared.
    [[noreturn]] void throwWrongClass(CObject* ownedToDelete);
    // The general forms: device mode, and buffer mode when the array must grow or is shared,
    // or when fewer bytes remain than a value takes. Instantiated in the source for the
    // fixed-width types.
    template <class T> void writeRaw(T v);
    template <class T> T readRaw();

    // Appends the value behind the data when the array is not shared and has room, moving the
    // terminating zero after it; false, writing nothing, otherwise (and in device mode).
    template <class T> bool putInPlace(T v)
    {
        if (!m_buffer)
            return false;
        QByteArray::DataPointer& d = m_buffer->data_ptr();
        if (d.needsDetach() || d.freeSpaceAtEnd() <= qsizetype(sizeof(T)))
            return false;
        const T le = qToLittleEndian(v);
        std::memcpy(d.data() + d.size, &le, sizeof le);
        d.size += qsizetype(sizeof le);
        d.data()[d.size] = '\0';
        return true;
    }
    template <class T> CArchive& put(T v)
    {
        if (!putInPlace(v))
            writeRaw(v);
        return *this;
    }
    // Reads the value at the buffer position when all of its bytes are there; false, moving
    // nothing, otherwise (and in device mode).
    template <class T> bool takeInPlace(T& v)
    {
        if (!m_buffer || m_buffer->size() - m_bufferPos < qint64(sizeof(T)))
            return false;
        T le;
        std::memcpy(&le, m_buffer->constData() + m_bufferPos, sizeof le);
        m_bufferPos += qint64(sizeof le);
        v = qFromLittleEndian(le);
        return true;
    }
    template <class T> T take()
    {
        T v;
        return takeInPlace(v) ? v : readRaw<T>();
    }
    qint64 deviceBytesRemaining() const;
    bool deviceIsBuffer() const;
    // Bytes known to remain, or -1 for a sequential device that cannot tell.
    qint64 knownRemaining() const;
    // Copies up to n bytes at the buffer position without moving it; gives the count copied.
    int peekBuffer(char* data, int n) const;
    // How many of `wanted` bytes a block read may take: no more than remain. A block
    // beyond the size cap is refused here when the size is known, else by readBlock.
    qint64 clampBlock(qint64 wanted) const;
    // Reads up to n bytes (n from clampBlock), growing only as bytes arrive.
    QByteArray readBlock(qint64 n);

    int m_mode;
    int m_mapCount = 0;
    int m_currentSchema = -1;
    int m_readDepth = 0;
    ArchiveStoreMap m_storeMap; // null maps to 0 once the first object or class is written
    std::unique_ptr<LoadState> m_load;
    QIODevice* m_device = nullptr;          // not owned
    std::unique_ptr<QDataStream> m_stream;
    QByteArray* m_buffer = nullptr;          // not owned
    qint64 m_bufferPos = 0;
};

QByteArray* cloneByteArray(const QByteArray* array);
