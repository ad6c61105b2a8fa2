#pragma once

#include "core/model/ArchiveChecks.h"
#include "document/MModernGenerator.h"
#include "document/MOptionTable.h"
#include "generators/frame/TopicSpacing.h"

// The generator half of a topic on the options frame (MTopicOptions): the option fields
// the build step reads, declared once in the topic's option table, copied to and from the
// dialog, and stored after the base record as the schema, the question type and the fields
// in table order. What a file holds passes the table's clamp and rules, so a loaded set
// never holds settings its dialog could not have made.
template <class Options> class MTopicGenerator : public MModernGenerator<Options>
{
public:
    using Fields = typename Options::FieldsType;
    static constexpr qint32 kSchema = 1;

    void Serialize(CArchive& ar) override
    {
        MGenerator::Serialize(ar);
        if (ar.IsStoring()) {
            ar << kSchema << this->m_multipleChoice;
            m_table.store(ar, fields);
            return;
        }
        readSchema(ar, kSchema);
        requireArchiveBytes(ar, 4);
        qint32 questionType = 0;
        ar >> questionType;
        this->m_multipleChoice = questionType != 0 ? 1 : 0;
        m_table.load(ar, fields);
        optionsToDialog();
    }

    void optionsToDialog() override
    {
        this->answerTypeToDialog();
        if (auto* d = static_cast<Options*>(this->existingOptionsDialog()))
            d->fields = fields;
    }

    void optionsFromDialog() override
    {
        this->answerTypeFromDialog();
        if (auto* d = static_cast<Options*>(this->existingOptionsDialog())) {
            fields = d->fields;
            m_table.clamp(fields);
        }
    }

    const MOptionTable<Fields>& table() const { return m_table; }

    // The settings the build, directions and wrong-answer steps read.
    Fields fields;

protected:
    // Every topic names where its wrong choices come from (choiceSource) rather than taking
    // the base's default: the source is no part of the stored record, so a set made by class
    // name (a file load, a worker copy) has only its constructor to take it from.
    MTopicGenerator(const MOptionTable<Fields>& table, qint32 kindCode, MRestartGenerator::WrongAnswerMode choiceSource)
        : fields(table.defaults()), m_table(table)
    {
        this->m_kindCode = kindCode;
        this->m_wrongAnswerMode = choiceSource;
    }

    // The usual space after a question: 250 twips for multiple choice or a question with a
    // figure of its own, else the height of the answer as laid out plus 400.
    void setStandardSpaceAfter() { this->setSpaceAfter(standardSpaceAfter(this->answerType() != 0, this->m_current.get(), this->m_answerContent)); }

private:
    const MOptionTable<Fields>& m_table;
};
