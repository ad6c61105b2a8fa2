// The settings bytes and the settings snapshot of a question set: records of the set
// without its questions, used to tell sets with equal options from all others.
#include "document/MGenerator.h"

#include "core/model/CArchive.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include "document/online/MNimbraQuestionSet.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

// Moves the questions out of the set for as long as it lives, and back.
class MGenerator::QuestionsAside
{
public:
    explicit QuestionsAside(MGenerator& set) : m_set(set) { moveAll(set.m_questions, m_questions); }
    ~QuestionsAside() { moveAll(m_questions, m_set.m_questions); }
    QuestionsAside(const QuestionsAside&) = delete;
    QuestionsAside& operator=(const QuestionsAside&) = delete;

private:
    static void moveAll(CObList& from, CObList& to)
    {
        // Taking from the head and adding at the tail keeps the order: 1, 2, 3 arrives as 1, 2, 3.
        // Only pointers move, so a question keeps its address.
        while (!from.IsEmpty())
            to.AddTail(from.RemoveHead());
    }

    MGenerator& m_set;
    CObList m_questions;
};

namespace {

template <class F> QByteArray writtenBy(F&& write)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::store);
    write(ar);
    // The archive is closed before the bytes are returned, so the record is finished when the
    // caller gets it.
    ar.Close();
    return bytes;
}

// Guards the remembered length of the neutral base record, shared by every set and thread.
QMutex& settingsMutex()
{
    static QMutex mutex;
    return mutex;
}

} // namespace

// Sets the base fields to neutral values, writes the whole set through the virtual Serialize and
// cuts off the base part. What remains is what a derived class writes after it. The set itself is
// changed until the fields are put back at the end, so no other thread may use it meanwhile.
QByteArray MGenerator::getSettings()
{
    QuestionsAside aside(*this);
    const CString description = m_description;
    const CString directions = m_directions;
    const CString customDirections = m_customDirections;
    const qint32 useCustom = m_useCustomDirections;
    const qint32 startNumber = m_startNumber;
    const qint32 spaceAfter = m_spaceAfter;
    m_spaceAfter = 480;
    m_description = CString();
    m_directions = CString();
    m_customDirections = CString();
    m_useCustomDirections = 0;
    m_startNumber = 0;

    QByteArray result;
    {
        // The first caller fills in the static length, so the test and the assignment need the
        // lock; the language makes only the initialisation to -1 thread-safe.
        QMutexLocker lock(&settingsMutex());
        static qsizetype baseLength = -1;
        // The qualified call writes the base part alone, whatever the class of this set. Its
        // length is measured once and used for all later sets, which works only while the base
        // record is equally long in each. That is why the strings are emptied and the questions
        // moved out first; a new base field of varying length has to be neutralised above too.
        if (baseLength < 0)
            baseLength = writtenBy([this](CArchive& ar) { MGenerator::Serialize(ar); }).size();
        // With a base part of 60 bytes, the result starts at offset 60 of the full record. A class
        // that writes nothing more gives an empty array.
        result = writtenBy([this](CArchive& ar) { Serialize(ar); }).mid(baseLength);
    }

    m_description = description;
    m_directions = directions;
    m_customDirections = customDirections;
    m_useCustomDirections = useCustom;
    m_startNumber = startNumber;
    m_spaceAfter = spaceAfter;
    return result;
}

// Unlike getSettings, this keeps the base part, so the description, directions and spacing count
// as well. Only the start number is neutralised: the same set numbered from 1 or from 11 gives the
// same bytes.
QByteArray MGenerator::settingsSnapshot()
{
    QuestionsAside aside(*this);
    const qint32 startNumber = m_startNumber;
    m_startNumber = 0;
    QByteArray result = writtenBy([this](CArchive& ar) { Serialize(ar); });
    m_startNumber = startNumber;
    return result;
}

MReadOnlyGenerator* MGenerator::makeReadOnlyCopy()
{
    MReadOnlyGenerator* copy = makeEmptyReadOnlyCopy();
    // Each question is duplicated with its copy constructor, so the two lists hold different
    // objects.
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        copy->m_questions.AddTail(new MExpQuestion(*static_cast<MExpQuestion*>(m_questions.GetNext(pos))));
    return copy;
}

MGenerator::LentReadOnlyCopy::LentReadOnlyCopy(MGenerator& set)
    : m_set(set)
    , m_copy(set.makeEmptyReadOnlyCopy())
{
    // The copy was made in the initialiser list, while the set still had its questions, because
    // makeEmptyReadOnlyCopy reads the first one to choose the problem type.
    m_copy->adoptQuestions(set.m_questions);
}

MGenerator::LentReadOnlyCopy::~LentReadOnlyCopy() { m_set.adoptQuestions(m_copy->m_questions); }

MReadOnlyGenerator* MGenerator::makeEmptyReadOnlyCopy()
{
    auto copy = std::make_unique<MReadOnlyGenerator>();
    copy->m_startNumber = m_startNumber;
    copy->m_directions = m_directions;
    copy->m_customDirections = m_customDirections;
    copy->m_useCustomDirections = m_useCustomDirections;
    copy->m_description = m_description;
    copy->m_answersRevealed = m_answersRevealed;
    copy->m_spaceAfter = m_spaceAfter;

    // A read-only source already carries the record of the set it came from. It is passed on
    // unchanged, so a copy of a copy still names the first class and options.
    if (const auto* source = dynamic_cast<const MReadOnlyGenerator*>(this)) {
        copy->m_problemType = source->m_problemType;
        copy->m_importedFrom = source->m_importedFrom;
        copy->m_originalDescription = source->m_originalDescription;
        copy->m_storedDescription = source->m_storedDescription;
        copy->m_originalClass = source->m_originalClass;
        copy->m_onlineSettings = source->m_onlineSettings;
        if (source->m_originalOptions)
            copy->m_originalOptions = std::make_unique<QByteArray>(*source->m_originalOptions);
        return copy.release();
    }

    // This has to run before the questions are set aside below. The first question decides for the
    // whole set: free response gives 0, another format 1. An empty set keeps the constructed
    // value.
    if (!m_questions.IsEmpty())
        copy->m_problemType = questionAt(0)->answerFormat() == MQuestion::FreeResponse ? 0 : 1;
    copy->m_importedFrom = theGlobalObject.productInfo.fullName;
    copy->m_originalDescription = m_description;
    copy->m_storedDescription = m_description;
    copy->m_onlineSettings = getSettings();
    copy->m_originalClass = GetRuntimeClass()->GetClassName();
    {
        // The set is written as an object here, and its questions would go into the stored options
        // if they were still in the list. The inner scope puts them back before the return.
        QuestionsAside aside(*this);
        copy->m_originalOptions = std::make_unique<QByteArray>(writtenBy([this](CArchive& ar) {
            ar << qint32(1);
            ar.WriteObject(this);
        }));
    }
    return copy.release();
}

MNimbraQuestionSet* MGenerator::makeNimbraQuestionSet()
{
    auto record = std::make_unique<MNimbraQuestionSet>(this);
    record->className = QString::fromUtf8(getClassName().data());
    record->settings = getSettings();
    record->description = QString::fromUtf8(getDescription().data());
    record->originalProduct = QString::fromUtf8(getOriginalProduct().data());

    const int count = questionCount();
    int withNoneOfThese = 0;
    bool someUnitsFree = false;
    bool someMetric = false;
    bool someImperial = false;
    for (int i = 0; i < count; ++i) {
        const MExpQuestion* question = questionAt(i);
        record->numChoices = std::max(record->numChoices, static_cast<qint32>(question->choicesShown()));
        // A flag stays true once set, and the short circuit then spares the search in the
        // remaining questions.
        record->usesGreatestInt = record->usesGreatestInt || question->containsKind(MExpression::Floor);
        record->usesCombinatorics = record->usesCombinatorics || question->containsKind(MExpression::Perm)
            || question->containsKind(MExpression::Comb);
        record->usesVectors = record->usesVectors || question->containsKind(MExpression::VectorVar);
        record->usesLineThickness = record->usesLineThickness || question->hasLineArt();
        if (question->noneOfThesePlace() >= 0)
            ++withNoneOfThese;
        someUnitsFree = someUnitsFree || question->unitsPreference() == 0;
        someMetric = someMetric || question->unitsPreference() == 1;
        someImperial = someImperial || question->unitsPreference() == 2;
        if (question->variablePreference() != 0)
            record->variablePreference = 1;
    }
    // Zero is tested first, so an empty set gives 0 and not 2. Of 10 questions, 10 with the choice
    // give 2 and 3 give 1.
    record->noneOfThese = withNoneOfThese == 0 ? 0 : withNoneOfThese == count ? 2 : 1;
    // One question without a preference, or a mix of both systems, makes the whole set 0.
    if (someUnitsFree || (someMetric && someImperial))
        record->units = 0;
    else
        record->units = someMetric ? 1 : 2;
    // Custom directions that are switched on but equal to the standard ones do not count as a
    // change.
    record->modifiedByUser
        = (usesCustomDirections() && customDirections() != directions()) || isCustomQuestionSet();

    const CString effective = effectiveDirections();
    MMathList directionsList;
    directionsList.setText(effective, 1440000, nullptr);
    // Directions that cannot be written leave the field as constructed; the record is still
    // returned.
    if (directionsList.canWriteText(0))
        record->directions = QString::fromUtf8(directionsList.delimitedText(0).data());
    else
        theGlobalObject.log.log(MLogFile::Warning, "%s - Can't convert to directions to MathJax: '%s'",
            "MGenerator::makeNimbraQuestionSet", effective.data());
    return record.release();
}
