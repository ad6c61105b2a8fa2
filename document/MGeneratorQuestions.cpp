// Bringing questions into a set and keeping its order and numbering right.
#include "document/MGenerator.h"

#include "core/model/CArchive.h"
#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "core/util/MGlobalObject.h"
#include "document/MGenerationSettings.h"

#include <QtCore/QHashFunctions>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

namespace {
// makeQuestion runs at most this many times more for one generated question.
constexpr int kRepeatedAttempts = 5;
constexpr int kRegenerateAttempts = 5;

MExpQuestion* asQuestion(CObject* object) { return static_cast<MExpQuestion*>(object); }
} // namespace

// Outside the anonymous namespace: the held signatures and the accept index, which have
// external linkage, keep sets of these.
struct MQuestionSignatureHash
{
    size_t operator()(const MQuestion::Signature& s) const { return qHashRange(s.begin(), s.end()); }
};
using SignatureSet = std::unordered_set<MQuestion::Signature, MQuestionSignatureHash>;

struct MHeldSignatures
{
    SignatureSet signatures;
};

MExpQuestion* MGenerator::generateQuestion()
{
    MExpQuestion* question = makeQuestion();
    titleCaseDescription();
    if (!question)
        return nullptr;
    const bool lenient = usesLenientValidity();
    bool invalid = question->isInvalid(lenient);
    for (int attempt = 0; attempt < kRepeatedAttempts && invalid; ++attempt) {
        delete question;
        question = makeQuestion();
        titleCaseDescription();
        if (!question)
            return nullptr;
        invalid = question->isInvalid(lenient);
    }
    // An invalid question never reaches the set, so it is no part of the set's balance.
    if (m_workingCopy && !invalid)
        m_madeSinceShare.push_back(question->signature());
    if (!isCustomQuestionSet()) {
        const int rule = theGlobalObject.preferences.NoneOfThese.load();
        if (rule == 2 || (rule == 1 && randomChance(50)))
            question->placeNoneOfThese();
    }
    return question;
}

int MGenerator::acceptQuestion(MExpQuestion* question)
{
    if (!question || isRefusedAsInvalid(*question))
        return 0;
    return acceptValidQuestion(question);
}

bool MGenerator::isRefusedAsInvalid(const MExpQuestion& question) const
{
    return question.isInvalid(usesLenientValidity());
}

struct MGenerator::AcceptIndex
{
    // The topics' signatures, which their builds test before they draw (holdsSignature),
    // and the words codes of the questions: only a question whose words are held already can
    // look like a held one (MExpQuestion::looksLike).
    SignatureSet signatures;
    std::unordered_set<quint64> words;
    int numbered = 0;
    // What the list looked like after the index last saw it.
    int count = 0;
    ListPosition tail = nullptr;
};

void MGenerator::AcceptIndexDeleter::operator()(AcceptIndex* index) const { delete index; }

void MGenerator::beginBulkAccept()
{
    m_acceptIndex.reset(new AcceptIndex);
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        const MExpQuestion* question = asQuestion(m_questions.GetNext(pos));
        m_acceptIndex->signatures.insert(question->signature());
        m_acceptIndex->words.insert(question->wordsCode());
        m_acceptIndex->numbered += question->isNumbered() ? 1 : 0;
    }
    m_acceptIndex->count = m_questions.GetCount();
    m_acceptIndex->tail = m_questions.GetTailPosition();
}

void MGenerator::endBulkAccept() { m_acceptIndex.reset(); }

int MGenerator::acceptValidQuestion(MExpQuestion* question)
{
    if (!question)
        return 0;
    if (m_acceptIndex
        && (m_acceptIndex->count != m_questions.GetCount() || m_acceptIndex->tail != m_questions.GetTailPosition()))
        beginBulkAccept();
    const bool held = m_acceptIndex ? m_acceptIndex->signatures.count(question->signature()) != 0
            || (m_acceptIndex->words.count(question->wordsCode()) != 0 && looksLikeHeld(*question))
                                    : isDuplicateQuestion(question);
    if (held)
        return 0;
    if (question->isNumbered()) {
        const int before = m_acceptIndex ? m_acceptIndex->numbered++ : numberedQuestionCount();
        question->setNumber(before + m_startNumber);
    }
    m_questions.AddTail(question);
    if (m_acceptIndex) {
        m_acceptIndex->signatures.insert(question->signature());
        m_acceptIndex->words.insert(question->wordsCode());
        m_acceptIndex->count = m_questions.GetCount();
        m_acceptIndex->tail = m_questions.GetTailPosition();
    }
    return 1;
}

int MGenerator::isDuplicateQuestion(const MExpQuestion* question) const
{
    // A topic's signature may tell apart questions a student reads alike: a repeat is also
    // what shows the same. The signature still counts, as the topic's builds turn down what
    // it names before they draw, and a worker's copy may not have seen every held one yet.
    if (holdsSignature(question->signature()))
        return 1;
    return looksLikeHeld(*question) ? 1 : 0;
}

bool MGenerator::looksLikeHeld(const MExpQuestion& question) const
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        if (asQuestion(m_questions.GetNext(pos))->looksLike(question))
            return true;
    }
    return false;
}

std::shared_ptr<const MHeldSignatures> MGenerator::heldSignatures() const
{
    auto held = std::make_shared<MHeldSignatures>();
    held->signatures.reserve(size_t(m_questions.GetCount()));
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        held->signatures.insert(asQuestion(m_questions.GetNext(pos))->signature());
    return held;
}

bool MGenerator::holdsSignature(const MQuestion::Signature& signature) const
{
    if (m_sharedHeld && m_sharedHeld->signatures.count(signature) != 0)
        return true;
    // The bulk index answers only while it still matches the list it was built from.
    if (m_acceptIndex && m_acceptIndex->count == m_questions.GetCount()
        && m_acceptIndex->tail == m_questions.GetTailPosition())
        return m_acceptIndex->signatures.count(signature) != 0;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        if (asQuestion(m_questions.GetNext(pos))->signature() == signature)
            return true;
    }
    return false;
}

int MGenerator::heldQuestionCount() const
{
    const int shared = m_sharedHeld ? static_cast<int>(m_sharedHeld->signatures.size()) : 0;
    return std::max(questionCount(), shared) + static_cast<int>(m_takenSinceShare.size() + m_madeSinceShare.size());
}

void MGenerator::shareHeldSignatures(
    std::shared_ptr<const MHeldSignatures> held, std::span<const MQuestion::Signature> takenSince)
{
    // The questions made since the last share were offered to the set meanwhile. Counted on
    // past it, a refused one would make the copy think the set holds more of the case it keeps
    // drawing than it does, and turn it away from the case the set holds fewest of.
    m_madeSinceShare.clear();
    if (held != m_sharedHeld || takenSince.size() < m_takenSinceShare.size())
        m_takenSinceShare.clear();
    m_sharedHeld = std::move(held);
    // While the view stays, the set's list only grows at its end: only what is new is copied.
    m_takenSinceShare.insert(m_takenSinceShare.end(), takenSince.begin() + std::ptrdiff_t(m_takenSinceShare.size()),
        takenSince.end());
}

int MGenerator::repeatRunLimit(int held)
{
    return static_cast<int>(std::max<qint64>(kRepeatRunFloor, qint64(kRepeatRunPerHeld) * std::max(held, 0)));
}

int MGenerator::leastHeldCase(int cases, const std::function<int(const MQuestion::Signature&)>& caseOf) const
{
    if (cases <= 1)
        return 0;
    std::vector<int> held(static_cast<size_t>(cases), 0);
    const auto count = [&](const MQuestion::Signature& signature) {
        const int c = caseOf(signature);
        if (c >= 0 && c < cases)
            ++held[static_cast<size_t>(c)];
    };
    if (m_sharedHeld) {
        for (const MQuestion::Signature& signature : m_sharedHeld->signatures)
            count(signature);
    }
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        const MQuestion::Signature& signature = asQuestion(m_questions.GetNext(pos))->signature();
        if (!m_sharedHeld || m_sharedHeld->signatures.count(signature) == 0)
            count(signature);
    }
    for (const MQuestion::Signature& signature : m_takenSinceShare)
        count(signature);
    for (const MQuestion::Signature& signature : m_madeSinceShare)
        count(signature);
    const int fewest = *std::min_element(held.begin(), held.end());
    std::vector<int> tied;
    for (int c = 0; c < cases; ++c) {
        if (held[static_cast<size_t>(c)] == fewest)
            tied.push_back(c);
    }
    if (tied.size() < static_cast<size_t>(cases))
        ++m_balanceHeldDraws;
    return tied.size() == 1 ? tied.front() : tied[static_cast<size_t>(randomInt(0, static_cast<int>(tied.size()) - 1))];
}

MExpQuestion* MGenerator::regenerateQuestion(MExpQuestion* old)
{
    ListPosition place = m_questions.Find(old);
    if (!place)
        return old;
    optionsToDialog();
    MExpQuestion* fresh = nullptr;
    for (int attempt = 0; attempt < kRegenerateAttempts && !fresh; ++attempt) {
        MExpQuestion* candidate = generateQuestion();
        if (candidate && !isDuplicateQuestion(candidate))
            fresh = candidate;
        else
            delete candidate;
    }
    if (!fresh)
        return old;
    fresh->setNumber(old->number());
    fresh->setAnswersRevealed(old->answersRevealed());
    fresh->setAnswerFormat(old->answerFormat());
    fresh->setSpaceAfter(old->spaceAfter());
    fresh->placement().position = old->placement().position;
    fresh->placement().page = old->placement().page;
    fresh->setLetters(old->getLetters());
    m_questions.SetAt(place, fresh);
    delete old;
    return fresh;
}

int MGenerator::replaceQuestion(MExpQuestion* oldQuestion, MExpQuestion* newQuestion)
{
    ListPosition place = m_questions.Find(oldQuestion);
    if (!newQuestion || !place || newQuestion->isInvalid(usesLenientValidity()))
        return 0;
    m_questions.SetAt(place, newQuestion);
    delete oldQuestion;
    return 1;
}

int MGenerator::deleteQuestion(MExpQuestion* question)
{
    ListPosition place = m_questions.Find(question);
    if (!place)
        return 0;
    m_questions.RemoveAt(place);
    delete question;
    renumber();
    return 1;
}

int MGenerator::shuffleQuestions()
{
    const int count = m_questions.GetCount();
    if (count < 2)
        return 0;
    // Each draw takes the r-th question not yet moved and puts it last. Walking the list to
    // it made the closing step of a run quadratic in the set's size, on the GUI thread after
    // every worker has finished; an array gives the same order for the same draws.
    std::vector<MExpQuestion*> unmoved;
    unmoved.reserve(size_t(count));
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        unmoved.push_back(asQuestion(m_questions.GetNext(pos)));
    m_questions.RemoveAll();
    int moved = 0;
    for (int k = 0; k < count; ++k) {
        const int r = zvRand() % (count - k);
        MExpQuestion* question = unmoved[size_t(r)];
        unmoved.erase(unmoved.begin() + r);
        question->setNumber(m_startNumber + k);
        m_questions.AddTail(question);
        if (r != 0)
            moved = 1;
    }
    if (moved)
        renumber();
    return moved;
}

void MGenerator::renumber()
{
    int c = 0;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        MExpQuestion* question = asQuestion(m_questions.GetNext(pos));
        if (!question->isNumbered())
            continue;
        question->setNumber(m_startNumber + c);
        question->setLetters(choiceLettersForNumber(m_startNumber + c));
        ++c;
    }
}

int MGenerator::setStartNumber(int number)
{
    if (number <= 0)
        return 0;
    m_startNumber = number;
    renumber();
    return 1;
}

int MGenerator::moveQuestion(MExpQuestion* moving, MExpQuestion* target)
{
    ListPosition from = m_questions.Find(moving);
    ListPosition to = m_questions.Find(target);
    if (!from || !to)
        return 0;
    const bool forward = moving->number() < target->number();
    ListPosition pos = from;
    while (pos != to) {
        ListPosition next = forward ? pos->next : pos->prev;
        if (!next)
            break;
        m_questions.SetAt(pos, m_questions.GetAt(next));
        m_questions.SetAt(next, moving);
        pos = next;
    }
    return 1;
}

int MGenerator::swapQuestions(MExpQuestion* a, MExpQuestion* b)
{
    ListPosition pa = m_questions.Find(a);
    ListPosition pb = m_questions.Find(b);
    if (!pa || !pb)
        return 0;
    m_questions.SetAt(pa, b);
    m_questions.SetAt(pb, a);
    return 1;
}

QList<MGenerator*> MGenerator::cloneForThreads(int count)
{
    QList<MGenerator*> copies;
    CObList aside;
    detachQuestions(aside);
    QByteArray bytes;
    {
        CArchive ar(&bytes, CArchive::store);
        Serialize(ar);
        ar.Close();
    }
    while (!aside.IsEmpty())
        m_questions.AddTail(aside.RemoveHead());

    const CRuntimeClass* record = GetRuntimeClass();
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CObject> object(record->CreateObject());
        auto* copy = dynamic_cast<MGenerator*>(object.get());
        if (!copy)
            break;
        CArchive ar(&bytes, CArchive::load);
        copy->Serialize(ar);
        ar.Close();
        copy->m_workingCopy = true;
        copies.append(copy);
        object.release();
    }
    return copies;
}
