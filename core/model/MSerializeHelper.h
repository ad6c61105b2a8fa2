#pragma once

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "core/drawing/MIntRect.h"
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <memory>
#include <variant>

class CArchive;

// One named, typed value of a keyed record list. The type codes are stored in files.
class MSerializableData : public CObject
{
public:
    enum Type : qint32
    {
        Released = 0,
        Int = 12001,
        String = 12002,
        Double = 12003,
        Rect = 12004,
        Size = 12005,
        Buffer = 12006,
        Object = 12007,
        DateTime = 12008,
        LongLong = 12009,
        Long = 12010,
        Point = 12011,
        Bool = 12012,
    };

    // INT and LONG are both 32 bits; type picks which of the two is stored.
    MSerializableData(CString name, qint32 value, Type type = Int);
    MSerializableData(CString name, CString value);
    MSerializableData(CString name, double value);
    MSerializableData(CString name, const MIntRect& value);
    MSerializableData(CString name, const MIntSize& value);
    // copy: hold a new copy of the array; otherwise adopt it (the entry then owns it).
    MSerializableData(CString name, QByteArray* value, bool copy);
    // copy: hold a deep copy; otherwise hold the given object. owns: the entry deletes
    // what it holds.
    MSerializableData(CString name, CObject* value, bool copy, bool owns);
    MSerializableData(CString name, const QDateTime& value);
    MSerializableData(CString name, qint64 value);
    MSerializableData(CString name, const MIntPoint& value);
    MSerializableData(CString name, bool value);
    // A text literal would otherwise become a BOOL entry through the pointer conversion.
    MSerializableData(CString name, const char* value) = delete;
    ~MSerializableData() override;
    MSerializableData(const MSerializableData&) = delete;
    MSerializableData& operator=(const MSerializableData&) = delete;

    qint32 type() const { return m_type; }
    bool ownsValue() const { return m_ownsValue; }
    const CString& name() const { return m_name; }

    // The value of the entry's own type; each is only valid for that type.
    qint32 intValue() const { return std::get<qint32>(m_value); }
    const CString& stringValue() const { return std::get<CString>(m_value); }
    double doubleValue() const { return std::get<double>(m_value); }
    const MIntRect& rectValue() const { return std::get<MIntRect>(m_value); }
    const MIntSize& sizeValue() const { return std::get<MIntSize>(m_value); }
    QByteArray* bufferValue() const { return std::get<std::unique_ptr<QByteArray>>(m_value).get(); }
    CObject* objectValue() const { return std::get<CObject*>(m_value); }
    const QDateTime& dateTimeValue() const { return std::get<QDateTime>(m_value); }
    qint64 longLongValue() const { return std::get<qint64>(m_value); }
    const MIntPoint& pointValue() const { return std::get<MIntPoint>(m_value); }
    bool boolValue() const { return std::get<bool>(m_value); }

    // Hands the value over: afterwards the entry is empty and frees nothing.
    void release();
    // False, writing nothing, unless the archive is storing.
    bool store(CArchive& ar) const;

private:
    using Value = std::variant<std::monostate, qint32, CString, double, MIntRect, MIntSize, std::unique_ptr<QByteArray>,
        CObject*, QDateTime, qint64, MIntPoint, bool>;

    void freeObject();

    qint32 m_type;
    bool m_ownsValue = true;
    CString m_name;
    Value m_value;
};

// Reads one stored entry; null for an entry of another version or of an unknown type.
// The caller owns the result. Corrupt data raises an archive exception.
MSerializableData* loadSerializableDatum(CArchive& ar);

// A list of named, typed values written after an object's fixed fields, so that fields
// added later can be read by name and skipped by readers that do not know them. Unlike
// a plain CObList it owns its entries.
class MSerializeHelper : public CObList
{
public:
    MSerializeHelper() = default;
    ~MSerializeHelper() override;

    void addInt(const CString& name, int value);
    void addBool(const CString& name, bool value);
    void addString(const CString& name, const CString& value);
    void addRect(const CString& name, const MIntRect& value);
    void addSize(const CString& name, const MIntSize& value);
    void addDateTime(const CString& name, const QDateTime& value);
    void addBufferCopy(const CString& name, const QByteArray& value);
    // copy false: the list adopts the array.
    void addBuffer(const CString& name, QByteArray* value, bool copy);
    // copy: the list holds a deep copy. owns: the list deletes what it holds.
    void addObject(const CString& name, CObject* value, bool copy, bool owns);

    // The first entry of that type and name; out is left alone when there is none.
    bool getInt(const CString& name, int& out) const;
    bool getBool(const CString& name, bool& out) const;
    bool getString(const CString& name, CString& out) const;
    bool getRect(const CString& name, MIntRect& out) const;
    bool getSize(const CString& name, MIntSize& out) const;
    bool getDateTime(const CString& name, QDateTime& out) const;
    // take: the caller gets the list's own array and the entry is released; otherwise a
    // copy. The caller owns the result; null when absent.
    QByteArray* takeBuffer(const CString& name, bool take);
    bool getBuffer(const CString& name, QByteArray& out, bool take);
    // take: the caller gets the object itself and the entry is released; otherwise a deep
    // copy. The caller owns the result; null when absent.
    CObject* getObject(const CString& name, bool take);

    // False, touching nothing, unless the archive is in the matching direction.
    bool store(CArchive& ar) const;
    bool load(CArchive& ar);

private:
    MSerializableData* find(const CString& name, qint32 type) const;
    void append(MSerializableData* entry) { AddTail(entry); }
    void deleteEntries();
};

// Writes a keyed list straight from the caller's values, entry by entry, giving the bytes
// (and log lines) MSerializeHelper::store gives for the same entries. A record stored for
// every question thus need not build and free its entries at each save. The count goes
// first in the stored form, so it is given first; exactly that many entries must follow.
class MKeyedListWriter
{
public:
    // The archive must be storing.
    MKeyedListWriter(CArchive& ar, int count);
    ~MKeyedListWriter();
    MKeyedListWriter(const MKeyedListWriter&) = delete;
    MKeyedListWriter& operator=(const MKeyedListWriter&) = delete;

    void addInt(const CString& name, qint32 value);
    void addDateTime(const CString& name, const QDateTime& value);
    void addBuffer(const CString& name, const QByteArray& value);

private:
    CArchive& m_ar;
    int m_left;
};
