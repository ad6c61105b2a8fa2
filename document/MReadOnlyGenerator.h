#pragma once

#include "document/MGenerator.h"
#include <QtCore/QByteArray>
#include <functional>
#include <memory>

// A question set whose generator this edition may not have: it keeps the finished
// questions and enough about the source generator to describe it, export it and, when
// the running edition can make it, turn back into it. It never makes questions.
class MReadOnlyGenerator : public MGenerator
{
    ZV_DECLARE_SERIAL(MReadOnlyGenerator)
    friend class MGenerator; // makeReadOnlyCopy fills the fields

public:
    MReadOnlyGenerator();
    ~MReadOnlyGenerator() override;

    void Serialize(CArchive& ar) override;
    int setAnswerFormat(int format) override;
    // An empty question in the set's format; nothing calls it for real work.
    MExpQuestion* makeQuestion() override;
    void optionsToDialog() override {}
    void optionsFromDialog() override {}
    QByteArray getSettings() override;
    // Shows the notice in place of options. A read-only set never makes questions, so
    // whatever the notice answers nothing changes and the result is 0.
    int editOptions(int regenerateMode, int showAddAndContinue, int quantity, CString addAndContinueText) override;
    // Makes the notice dialog; the application layer installs it (this layer has no widgets).
    static std::function<std::unique_ptr<MQueryOptions>()> makeNoticeDialog;
    // The source description, without the bracketed edition abbreviation.
    CString getDescription() const override { return m_originalDescription; }
    CString getOriginalProduct() const override;
    CString getClassName() const override;

    // The live source generator holding this set's questions (this set is left empty and
    // the caller replaces and deletes it), or null when the running edition cannot make
    // it or its stored options do not read.
    MGenerator* restoreSourceGenerator();

    int problemType() const { return m_problemType; }
    const CString& importedFrom() const { return m_importedFrom; }
    const CString& originalClass() const { return m_originalClass; }
    const QByteArray* originalOptions() const { return m_originalOptions.get(); }
    const QByteArray& onlineSettings() const { return m_onlineSettings; }

    // "Alg1" for "Quintara Algebra 1" (translated), "Unknown" for a name not in the table.
    static QString editionAbbreviation(const CString& importedFrom);
    // "A1" for "Quintara Algebra 1"; the first 16 characters of another name; "?" for none.
    static CString editionCode(const CString& importedFrom);

protected:
    std::unique_ptr<MQueryOptions> createOptionsDialog() override;

private:
    void resetFields();

    qint32 m_problemType = 0;
    CString m_importedFrom;
    CString m_originalDescription;
    // The description of the base record as it was read or made; the shown description
    // carries the edition's abbreviation, but storing again writes the same bytes.
    CString m_storedDescription;
    std::unique_ptr<QByteArray> m_originalOptions; // owned; null when absent
    CString m_originalClass;
    QByteArray m_onlineSettings;
};
