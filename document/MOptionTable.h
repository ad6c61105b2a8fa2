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
};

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

    // The fields as 32-bit values in table order.
    void store(CArchive& ar, const Fields& values) const
    {
        for (const auto& f : m_fields)
            ar << values.*f.member;
    }

    // Reads what store wrote and clamps it; a record cut short throws the archive exception.
    void load(CArchive& ar, Fields& values) const
    {
        requireArchiveBytes(ar, 4 * static_cast<qint64>(m_fields.size()));
        for (const auto& f : m_fields)
            ar >> values.*f.member;
        clamp(values);
    }

private:
    QList<MOptionField<Fields>> m_fields;
    Rules m_rules;
};
