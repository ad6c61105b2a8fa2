// The copies and summaries other parts take of a question set. Each leaves the set as it
// was: questions moved aside come back, fields changed for the copy are put back.
#include "document/MGenerator.h"

#include "core/model/CArchive.h"
#include "core/util/MGlobalObject.h"
#include "document/MExpQuestion.h"
#include "document/MReadOnlyGenerator.h"
#include <QtCore/QMutex>
#include <QtCore/QMutexLocker>

namespace {

// Moves a set's questions into a list for the lifetime of the guard and back at its end.
class SetQuestionsAside
{
public:
    explicit SetQuestionsAside(MGenerator& set)
        : m_set(set)
    {
        m_set.detachQuestions(m_aside);
    }
    ~SetQuestionsAside() { m_set.adoptQuestions(m_aside); }
    SetQuestionsAside(const SetQuestionsAside&) = delete;
    SetQuestionsAside& operator=(const SetQuestionsAside&) = delete;

private:
    MGenerator& m_set;
    CObList m_aside; // the set's questions while aside, owned by the set
};

QMutex settingsMutex;
// The length of the base record of a neutral set; the same for every set.
qint64 neutralBaseLength = -1;

} // namespace

QByteArray MGenerator::getSettings()
{
    SetQuestionsAside aside(*this);
    const CString description = m_description;
    const CString directions = m_directions;
    const CString customDirections = m_customDirections;
    const qint32 useCustom = m_useCustomDirections;
    const qint32 startNumber = m_startNumber;
    const qint32 spaceAfter = m_spaceAfter;
    m_description = m_directions = m_customDirections = CString();
    m_useCustomDirections = 0;
    m_startNumber = 0;
    m_spaceAfter = 480;

    QByteArray whole;
    {
        QMutexLocker lock(&settingsMutex);
        if (neutralBaseLength < 0) {
            QByteArray base;
            CArchive ar(&base, CArchive::store);
            MGenerator::Serialize(ar);
            ar.Close();
            neutralBaseLength = base.size();
        }
        CArchive ar(&whole, CArchive::store);
        Serialize(ar);
        ar.Close();
        whole.remove(0, std::min<qint64>(neutralBaseLength, whole.size()));
    }

    m_description = description;
    m_directions = directions;
    m_customDirections = customDirections;
    m_useCustomDirections = useCustom;
    m_startNumber = startNumber;
    m_spaceAfter = spaceAfter;
    return whole;
}

QByteArray MGenerator::settingsSnapshot()
{
    SetQuestionsAside aside(*this);
    const qint32 startNumber = m_startNumber;
    m_startNumber = 0;
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    m_startNumber = startNumber;
    return bytes;
}

MReadOnlyGenerator* MGenerator::makeReadOnlyCopy()
{
    auto copy = std::make_unique<MReadOnlyGenerator>();
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        copy->m_questions.AddTail(new MExpQuestion(*static_cast<MExpQuestion*>(m_questions.GetNext(pos))));
    copy->m_startNumber = m_startNumber;
    copy->m_directions = m_directions;
    copy->m_customDirections = m_customDirections;
    copy->m_useCustomDirections = m_useCustomDirections;
    copy->m_description = m_description;
    copy->m_answersRevealed = m_answersRevealed;
    copy->m_spaceAfter = m_spaceAfter;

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

    if (!m_questions.IsEmpty())
        copy->m_problemType = questionAt(0)->answerFormat() == MQuestion::FreeResponse ? 0 : 1;
    copy->m_importedFrom = theGlobalObject.productInfo.fullName;
    copy->m_originalDescription = m_description;
    copy->m_storedDescription = m_description;
    copy->m_onlineSettings = getSettings();
    copy->m_originalClass = GetRuntimeClass()->GetClassName();
    auto options = std::make_unique<QByteArray>();
    {
        SetQuestionsAside aside(*this);
        CArchive ar(options.get(), CArchive::store);
        ar << qint32(1);
        ar.WriteObject(this);
        ar.Close();
    }
    copy->m_originalOptions = std::move(options);
    return copy.release();
}
