#pragma once

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "document/MOptionTable.h"
#include "document/MStandardGenerator.h"

#include <memory>

// The generator half of a topic that makes each question in one pass of its own makeQuestion
// (no rebuild loop) and whose dialog stands on the table-driven query options: the option
// fields, copied to and from the dialog, and stored after the base record as the schema, the
// question type and the fields in table order, read back through the table's clamp and rules.
template <class Options, class Fields> class MOnePassTopicGenerator : public MStandardGenerator
{
public:
    static constexpr qint32 kSchema = 1;

    void Serialize(CArchive& ar) override
    {
        MGenerator::Serialize(ar);
        if (ar.IsStoring()) {
            ar << kSchema << m_multipleChoice;
            m_table.store(ar, fields);
            return;
        }
        // A record of an older schema holds the same fields.
        readSchema(ar, kSchema);
        requireArchiveBytes(ar, 4);
        qint32 questionType = 0;
        ar >> questionType;
        m_multipleChoice = questionType != 0 ? 1 : 0;
        m_table.load(ar, fields);
        optionsToDialog();
    }

    void optionsToDialog() override
    {
        answerTypeToDialog();
        if (auto* d = static_cast<Options*>(existingOptionsDialog()))
            d->fields = fields;
    }

    void optionsFromDialog() override
    {
        answerTypeFromDialog();
        if (auto* d = static_cast<Options*>(existingOptionsDialog())) {
            fields = d->fields;
            m_table.clamp(fields);
        }
    }

    // The settings the build reads.
    Fields fields;

protected:
    explicit MOnePassTopicGenerator(const MOptionTable<Fields>& table)
        : fields(table.defaults())
        , m_table(table)
    {
    }

    std::unique_ptr<MQueryOptions> createOptionsDialog() override { return std::make_unique<Options>(); }

private:
    const MOptionTable<Fields>& m_table;
};
