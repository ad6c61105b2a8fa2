// The settings bytes and the settings snapshot of a question set: records of the set
// without its questions, used to tell sets with equal options from all others.
#include "document/MGenerator.h"

#include "core/model/CArchive.h"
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
        QMutexLocker lock(&settingsMutex());
        static qsizetype baseLength = -1;
        if (baseLength < 0)
            baseLength = writtenBy([this](CArchive& ar) { MGenerator::Serialize(ar); }).size();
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

QByteArray MGenerator::settingsSnapshot()
{
    QuestionsAside aside(*this);
    const qint32 startNumber = m_startNumber;
    m_startNumber = 0;
    QByteArray result = writtenBy([this](CArchive& ar) { Serialize(ar); });
    m_startNumber = startNumber;
    return result;
}
