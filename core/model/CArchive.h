#pragma once

#include "core/model/CObject.h"
#include <QtCore/QList>
#include <QtCore/QtGlobal>
#include <memory>

class CString;
class MIntRect;
class MIntSize;
class QByteArray;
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

    CArchive& operator<<(char v);
    CArchive& operator<<(bool v);
    CArchive& operator<<(short v);
    CArchive& operator<<(int v);
    CArchive& operator<<(long v);   // 32 bits in the archive
    CArchive& operator<<(long long v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const CString& v);
    CArchive& operator<<(const MIntSize& v);
    CArchive& operator<<(const MIntRect& v);
    CArchive& operator<<(const QByteArray& v);
    CArchive& operator<<(const QByteArray* v);
    CArchive& operator<<(const QTransform& v);
    CArchive& operator<<(const CObject* v);

    CArchive& operator>>(char& v);
    CArchive& operator>>(bool& v);
    CArchive& operator>>(short& v);
    CArchive& operator>>(int& v);
    CArchive& operator>>(long& v);
    CArchive& operator>>(long long& v);
    CArchive& operator>>(double& v);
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
    int Read(char* data, int n);
    int Peek(char* data, int n);
    qint64 GetPosition() const;
    void Seek(qint64 pos);
    qint64 BytesRemaining() const;
    bool IsBuffered() const;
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
    template <class T> void writeRaw(T v);
    template <class T> T readRaw();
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
    std::unique_ptr<class QHash<const void*, int>> m_storeMap;
    std::unique_ptr<LoadState> m_load;
    QIODevice* m_device = nullptr;          // not owned
    std::unique_ptr<QDataStream> m_stream;
    QByteArray* m_buffer = nullptr;          // not owned
    qint64 m_bufferPos = 0;
};

QByteArray* cloneByteArray(const QByteArray* array);
