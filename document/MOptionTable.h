#pragma once

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <algorithm>
#include <initializer_list>

// One option field of a topic: the object name of the control (or radio group) it is bound
// to, the member it lives in, its default and the range its control allows.
template <class Fields> struct MOptionField
{
    const char* name;
    qint32 Fields::*member;
    qint32 defaultValue;
    qint32 minimum;
    qint32 maximum;
    // Bytes in the stored record: 4 (a 32-bit int) or 1 (a bool, 0 or 1).
    qint32 storedBytes = 4;
};

// A bool option: held as 0 or 1, stored as one byte.
template <class Fields> constexpr MOptionField<Fields> boolOption(const char* name, qint32 Fields::*member, bool on)
{
    return { name, member, on ? 1 : 0, 0, 1, 1 };
}

// The declaration of a topic's option fields, shared by its generator and its options
// dialog: the defaults, the ranges, the order in which they are stored, and the rules
// between fields. clamp is the one pure function that both the dialog (for values a control
// gives back) and the file loader (for values read) apply, so neither can hold a value the
// other would refuse.
template <class Fields> class MOptionTable
{
public:
    // Puts the fields back in their ranges after clamping (for example "lowest below highest").
    using Rules = void (*)(Fields&);

    MOptionTable(std::initializer_list<MOptionField<Fields>> fields, Rules rules = nullptr)
        : m_fields(fields), m_rules(rules)
    {
    }
    // The same from a list put together from parts (entries several topics share).
    MOptionTable(QList<MOptionField<Fields>> fields, Rules rules) : m_fields(std::move(fields)), m_rules(rules) {}

    const QList<MOptionField<Fields>>& fields() const { return m_fields; }
    const MOptionField<Fields>* field(const QString& name) const
    {
        for (const auto& f : m_fields) {
            if (name == QLatin1String(f.name))
                return &f;
        }
        return nullptr;
    }

    Fields defaults() const
    {
        Fields values {};
        for (const auto& f : m_fields)
            values.*f.member = f.defaultValue;
        return values;
    }

    void clamp(Fields& values) const
    {
        for (const auto& f : m_fields)
            values.*f.member = std::clamp(values.*f.member, f.minimum, f.maximum);
        if (m_rules)
            m_rules(values);
    }

    // The fields in table order, each in its stored width.
    void store(CArchive& ar, const Fields& values) const
    {
        for (const auto& f : m_fields) {
            if (f.storedBytes == 1)
                ar << (values.*f.member != 0);
            else
                ar << values.*f.member;
        }
    }

    qint64 storedSize() const
    {
        qint64 size = 0;
        for (const auto& f : m_fields)
            size += f.storedBytes == 1 ? 1 : 4;
        return size;
    }

    // Reads what store wrote and clamps it; a record cut short throws the archive exception.
    void load(CArchive& ar, Fields& values) const
    {
        requireArchiveBytes(ar, storedSize());
        for (const auto& f : m_fields) {
            if (f.storedBytes == 1) {
                bool on = false;
                ar >> on;
                values.*f.member = on ? 1 : 0;
            } else {
                ar >> values.*f.member;
            }
        }
        clamp(values);
    }

private:
    QList<MOptionField<Fields>> m_fields;
    Rules m_rules;
};
