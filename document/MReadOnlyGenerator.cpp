/*
 * Stores and reloads a question set whose source generator survives only as bytes and descriptive
 * fields, and can turn the set back into a live generator. Serialize fills the fields after the
 * base record has been read, and the product, class name and settings getters answer from them.
 * The two name tables translate the source edition's full name into a short label or code.
 * restoreSourceGenerator reads the stored options and, once that has worked, hands this set's
 * questions to the new generator.
 */
#include "document/MReadOnlyGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include <QtCore/QCoreApplication>
#include <QtCore/QCryptographicHash>

ZV_IMPLEMENT_SERIAL(MReadOnlyGenerator, "CObject", 1)

namespace {

// Written between the base record and the keyed record; loading passes it to readSchema at the
// same position.
constexpr qint32 kReadOnlySchema = 1;

struct EditionNames
{
    // Compared as a whole name with the name stored in the set.
    const char* fullName;
    const char* abbreviation;
    // Passed to QCoreApplication::translate as the context. When no translation exists for this
    // context and abbreviation, the abbreviation itself is returned.
    const char* context;
};

// Matched in this order, without regard to case.
constexpr EditionNames kAbbreviations[] = {
    { "Quintara Grade 6 Math", "Grade6", "Abbreviation for Quintara Grade 6 Math" },
    { "Quintara Grade 7 Math", "Grade7", "Abbreviation for Quintara Grade 7 Math" },
    { "Quintara Pre-Algebra", "PreAlg", "Abbreviation for Quintara Pre-Algebra" },
    { "Quintara Algebra 1", "Alg1", "Abbreviation for Quintara Algebra 1" },
    { "Quintara Geometry", "Geo", "Abbreviation for Quintara Geometry" },
    { "Quintara Algebra 2", "Alg2", "Abbreviation for Quintara Algebra 2" },
    { "Quintara Arithmetic", "Arith", "Abbreviation for Quintara Arithmetic" },
    { "Quintara Pre-Calculus", "Precalc", "Abbreviation for Quintara Precalculus" },
    { "Quintara Precalculus", "Precalc", "Abbreviation for Quintara Precalculus" },
    { "Quintara Calculus", "Calc", "Abbreviation for Quintara Calculus" },
    { "Quintara Calculus 1", "Calc1", "Abbreviation for Quintara Calculus 1" },
    { "Quintara Calculus 2", "Calc2", "Abbreviation for Quintara Calculus 2" },
    { "Quintara Calculus 3", "Calc3", "Abbreviation for Quintara Calculus 3" },
    { "Quintara Probability", "Prob", "Abbreviation for Quintara Probability" },
    { "Quintara Statistics", "Stat", "Abbreviation for Quintara Statistics" },
    { "Quintara Basic Math", "BasicMath", "Abbreviation for Quintara Basic Math" },
};

// The two-letter edition codes; a table of its own because its order and its names differ
// from the abbreviations' ("Quintara Pre-Calculus" has no code).
constexpr std::pair<const char*, const char*> kEditionCodes[] = {
    { "Quintara Grade 6 Math", "G6" },
    { "Quintara Grade 7 Math", "G7" },
    { "Quintara Pre-Algebra", "PA" },
    { "Quintara Algebra 1", "A1" },
    { "Quintara Geometry", "GE" },
    { "Quintara Algebra 2", "A2" },
    { "Quintara Precalculus", "PC" },
    { "Quintara Calculus", "CA" },
    { "Quintara Arithmetic", "AR" },
    { "Quintara Calculus 1", "C1" },
    { "Quintara Calculus 2", "C2" },
    { "Quintara Calculus 3", "C3" },
    { "Quintara Probability", "PR" },
    { "Quintara Statistics", "ST" },
    { "Quintara Basic Math", "BM" },
};

// Compares whole names, so "Quintara Calculus" does not catch "Quintara Calculus 1" although it
// stands earlier in both tables.
bool sameEditionName(const CString& a, const char* b)
{
    return a.ToQString().compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

} // namespace

std::function<std::unique_ptr<MQueryOptions>()> MReadOnlyGenerator::makeNoticeDialog;

MReadOnlyGenerator::MReadOnlyGenerator() = default;

MReadOnlyGenerator::~MReadOnlyGenerator() = default;

// Leaves m_storedDescription alone, because Serialize has already taken it from the base record
// when it calls this.
void MReadOnlyGenerator::resetFields()
{
    m_problemType = 0;
    m_importedFrom = CString();
    m_originalDescription = CString();
    m_originalOptions.reset();
    m_originalClass = CString();
    m_onlineSettings.clear();
}

void MReadOnlyGenerator::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The base getter has to be named, since this class's override returns the source
        // description without the bracketed abbreviation. The stored description is swapped in
        // only while the base record is written; otherwise loading and saving again would put the
        // "[Alg1] " prefix into that record.
        const CString shown = MGenerator::getDescription();
        setDescription(m_storedDescription);
        MGenerator::Serialize(ar);
        setDescription(shown);
        ar << kReadOnlySchema;
        MSerializeHelper keyed;
        keyed.addInt("ProblemType", m_problemType);
        keyed.addString("ImportedFrom", m_importedFrom);
        keyed.addString("OriginalDescription", m_originalDescription);
        keyed.addString("OriginalClass", m_originalClass);
        keyed.addBufferCopy("OriginalSettingsForNimbra", m_onlineSettings);
        // The pointer is null when the source options are absent, so the key is written only when
        // there are bytes to copy.
        if (m_originalOptions)
            keyed.addBufferCopy("OriginalOptions", *m_originalOptions);
        keyed.store(ar);
        return;
    }

    // Reads in the order of storing: base record, schema, keyed record.
    MGenerator::Serialize(ar);
    // Must be taken before the end of this branch, where setDescription replaces the base text
    // with the bracketed one.
    m_storedDescription = MGenerator::getDescription();
    readSchema(ar, kReadOnlySchema);
    resetFields();
    MSerializeHelper keyed;
    keyed.load(ar);
    keyed.getInt("ProblemType", m_problemType);
    keyed.getString("ImportedFrom", m_importedFrom);
    keyed.getString("OriginalDescription", m_originalDescription);
    keyed.getString("OriginalClass", m_originalClass);
    keyed.getBuffer("OriginalSettingsForNimbra", m_onlineSettings, false);
    // The member takes ownership of the returned buffer.
    m_originalOptions.reset(keyed.takeBuffer("OriginalOptions", true));
    // Source edition "Quintara Algebra 1" with description "Lines" shows as "[Alg1] Lines" when
    // untranslated; a name outside the table gives "[Unknown] Lines".
    setDescription(CString(QLatin1Char('[') + editionAbbreviation(m_importedFrom) + QLatin1String("] ")) + m_originalDescription);
}

QString MReadOnlyGenerator::editionAbbreviation(const CString& importedFrom)
{
    for (const EditionNames& entry : kAbbreviations) {
        if (sameEditionName(importedFrom, entry.fullName))
            return QCoreApplication::translate(entry.context, entry.abbreviation);
    }
    // Not translated, unlike the abbreviations from the table.
    return QStringLiteral("Unknown");
}

CString MReadOnlyGenerator::editionCode(const CString& importedFrom)
{
    for (const auto& [name, code] : kEditionCodes) {
        if (sameEditionName(importedFrom, name))
            return CString(code);
    }
    // Without this test an empty name would fall through and give an empty code.
    if (importedFrom.IsEmpty())
        return CString("?");
    // "Quintara Pre-Calculus" has no code, so it comes back as "Quintara Pre-Cal"; a name of 16
    // characters or fewer comes back whole.
    return CString(importedFrom.ToQString().left(16));
}

CString MReadOnlyGenerator::getOriginalProduct() const { return editionCode(m_importedFrom); }

CString MReadOnlyGenerator::getClassName() const
{
    // The prefix separates sets without online settings: "MCustomQuestionGenerator" becomes
    // "RO-MCustomQuestionGenerator". With online settings the source class name is returned
    // unchanged.
    if (m_onlineSettings.isEmpty())
        return CString("RO-") + m_originalClass;
    return m_originalClass;
}

// Returns one of two kinds of data: the online settings themselves, or a 32-byte SHA-256 digest of
// the source options, from which the options cannot be rebuilt.
QByteArray MReadOnlyGenerator::getSettings()
{
    if (!m_onlineSettings.isEmpty())
        return m_onlineSettings;
    // Without options too, the digest of no bytes stands for "nothing known".
    return QCryptographicHash::hash(m_originalOptions ? *m_originalOptions : QByteArray(), QCryptographicHash::Sha256);
}

MExpQuestion* MReadOnlyGenerator::makeQuestion()
{
    auto* question = new MExpQuestion;
    // Problem type 1 means multiple choice; any other value, including the reset value 0, gives
    // free response.
    question->setAnswerFormat(m_problemType == 1 ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    question->setAnswersRevealed(answersRevealed());
    return question;
}

int MReadOnlyGenerator::setAnswerFormat(int format)
{
    // Any other format returns 0 before the base class or the problem type is touched.
    if (format != MQuestion::MultipleChoice && format != MQuestion::FreeResponse)
        return 0;
    const int result = MGenerator::setAnswerFormat(format);
    // Checked after the base call, so it sees the questions as that call left them. If some
    // choices are still unfilled, the problem type keeps its earlier value and the base result is
    // returned.
    if (format == MQuestion::MultipleChoice && anyHasUnfilledChoices())
        return result;
    m_problemType = format == MQuestion::MultipleChoice ? 1 : 0;
    return result;
}

MGenerator* MReadOnlyGenerator::restoreSourceGenerator()
{
    if (!m_originalOptions)
        return nullptr;
    // Either condition is enough: the set came from the running edition, or its source class is
    // MCustomQuestionGenerator, which is accepted from any edition.
    if (!sameEditionName(m_importedFrom, theGlobalObject.productInfo.fullName.data())
        && !sameEditionName(m_originalClass, "MCustomQuestionGenerator"))
        return nullptr;

    // The archive works on a copy, so m_originalOptions stays as it was loaded and can be stored
    // again if the restore fails.
    QByteArray bytes = *m_originalOptions;
    std::unique_ptr<MGenerator> restored;
    try {
        CArchive ar(&bytes, CArchive::load);
        // Four bytes are the size of the version number read next.
        requireArchiveBytes(ar, 4);
        qint32 version = 0;
        ar >> version;
        if (version != 1)
            return nullptr;
        restored.reset(ar.ReadOwnedAs<MGenerator>());
    } catch (const MException& e) {
        theGlobalObject.log.log(MLogFile::Information,
            "Exception while trying to convert a read-only generator back to its original form: '%s'", e.what());
        return nullptr;
    }
    if (!restored)
        return nullptr;
    // The questions move only after a generator has been read, so the null returns above leave
    // this set with its questions.
    CObList questions;
    detachQuestions(questions);
    restored->adoptQuestions(questions);
    restored->setAnswersRevealed(answersRevealed());
    return restored.release();
}

std::unique_ptr<MQueryOptions> MReadOnlyGenerator::createOptionsDialog()
{
    // Null until a maker has been installed, which is why editOptions tests the dialog before
    // running it.
    return makeNoticeDialog ? makeNoticeDialog() : nullptr;
}

int MReadOnlyGenerator::editOptions(int, int, int, CString)
{
    if (MQueryOptions* notice = optionsDialog())
        notice->exec();
    return 0;
}
