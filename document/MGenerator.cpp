/*
 * Keeps a set's questions in an owned list beside its directions, description, start number and
 * spacing, and carries that state between an options dialog, an archive and the questions. Editing
 * fills a dialog made on first use, runs it and, once accepted, hands the set to a regeneration
 * controller; otherwise the saved texts are put back. Loading reads a keyed or a positional record
 * and checks the question list before taking it over. Methods that walk the list static_cast its
 * entries, so whatever enters it must be an MExpQuestion.
 */
#include "document/MGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MSerializeHelper.h"
#include "document/GuiThread.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "document/MRegenerateThreadController.h"
#include <QtCore/QCoreApplication>
#include "document/TitleCase.h"

namespace {
// Written at the head of each record and passed to readSchema on loading. Schema 3 is the keyed
// layout; the others are read field by field in a fixed order.
constexpr qint32 kGeneratorSchema = 3;
} // namespace

MGenerator::MGenerator() = default;

MGenerator::~MGenerator() { deleteQuestions(); }

// The list holds plain pointers, so each question is unlinked first and then deleted here.
void MGenerator::deleteQuestions()
{
    while (!m_questions.IsEmpty())
        delete m_questions.RemoveHead();
}

std::unique_ptr<MQueryOptions> MGenerator::createOptionsDialog() { return nullptr; }

MQueryOptions* MGenerator::optionsDialog()
{
    if (!requireGuiThread("MGenerator::optionsDialog"))
        return nullptr;
    // A lent dialog goes before the set's own, which is how optionsFromDialog can read another
    // set's choices during takeOptionsFrom.
    if (m_lentDialog)
        return m_lentDialog;
    // When createOptionsDialog gives null nothing is remembered, so the next call asks again.
    if (!m_optionsDialog) {
        m_optionsDialog = createOptionsDialog();
        if (m_optionsDialog)
            m_optionsDialog->generator = this;
    }
    return m_optionsDialog.get();
}

std::function<void(MRegenerateThreadController&)> MGenerator::regenerateWithProgress =
    [](MRegenerateThreadController& controller) {
        controller.startSync();
        controller.finishSets();
    };

int MGenerator::editOptions(int regenerateMode, int showAddAndContinue, int quantity, CString addAndContinueText)
{
    // Only the untranslated default label is translated; any other text from the caller is shown
    // as given.
    if (addAndContinueText == CString("Add && Continue"))
        addAndContinueText = CString(QCoreApplication::translate("MGenerator", "Add && Continue"));
    MQueryOptions* dialog = optionsDialog();
    if (!dialog)
        return 0;
    const CString savedDescription = m_description;
    const CString savedDirections = m_directions;
    dialog->customDirections = m_customDirections;
    dialog->useCustomDirections = m_useCustomDirections;
    optionsToDialog();
    // A negative quantity means as many as the set holds now: with 12 questions, -1 opens the
    // dialog at 12, while 0 stays 0.
    dialog->quantity = quantity < 0 ? questionCount() : quantity;
    dialog->showAddAndContinue = showAddAndContinue;
    dialog->addAndContinueText = addAndContinueText.ToQString();

    const int result = dialog->exec();
    // Accepting with quantity 0 takes the same path as cancelling, so the caller gets 0 and the
    // set keeps its questions.
    if ((result == 1 || result == 909) && dialog->quantity > 0) {
        m_customDirections = dialog->customDirections;
        m_useCustomDirections = dialog->useCustomDirections;
        // The options must be in the set before the job is added and run, since the new questions
        // are made from them.
        optionsFromDialog();
        MRegenerateThreadController controller(regenerateMode == 0);
        controller.addJob(this, dialog->quantity);
        regenerateWithProgress(controller);
        return result;
    }
    // The dialog outlives this call, so it is filled again from the set's unchanged options. The
    // two texts are restored after that call, so that anything it does to them is undone as well.
    optionsToDialog();
    m_description = savedDescription;
    m_directions = savedDirections;
    return 0;
}

void MGenerator::takeGeneratedTexts(const MGenerator& maker)
{
    m_directions = maker.m_directions;
    m_description = maker.m_description;
}

void MGenerator::takeOptionsFrom(MQueryOptions* dialog)
{
    if (!dialog || !requireGuiThread("MGenerator::takeOptionsFrom"))
        return;
    // The pointer is borrowed just for the call below and cleared afterwards, so later calls find
    // the set's own dialog again.
    m_lentDialog = dialog;
    optionsFromDialog();
    m_lentDialog = nullptr;
}

CString MGenerator::getClassName() const { return GetRuntimeClass()->GetClassName(); }

// Questions of a stored set are read only as questions; any other object makes the record
// corrupt, and everything read with it is deleted.
void MGenerator::takeLoadedQuestions(CObject* loaded)
{
    // The holder frees the list object on every way out, including when corrupt data is raised.
    // The entries are not its concern and are deleted or moved separately.
    std::unique_ptr<CObject> holder(loaded);
    auto* list = dynamic_cast<CObList*>(loaded);
    if (!list)
        MArchiveCorruptData().raise();
    // The whole list is checked before any entry moves, so a bad entry at the end cannot leave
    // half of the list in m_questions.
    bool allQuestions = true;
    for (ListPosition pos = list->GetHeadPosition(); pos;) {
        if (!dynamic_cast<MExpQuestion*>(list->GetNext(pos)))
            allQuestions = false;
    }
    if (!allQuestions) {
        while (!list->IsEmpty())
            delete list->RemoveHead();
        MArchiveCorruptData().raise();
    }
    while (!list->IsEmpty())
        m_questions.AddTail(list->RemoveHead());
}

void MGenerator::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kGeneratorSchema;
        MSerializeHelper keyed;
        keyed.addInt("startNum", m_startNumber);
        keyed.addString("directions", m_directions);
        keyed.addInt("m_nSpaceTrailing", m_spaceAfter);
        keyed.addString("p_strCustomDirections", m_customDirections);
        keyed.addInt("p_bUseCustomDirections", m_useCustomDirections);
        keyed.addString("description", m_description);
        keyed.addObject("questionList", &m_questions, false, false);
        keyed.store(ar);
        return;
    }

    const qint32 schema = readSchema(ar, kGeneratorSchema);
    // The start number is read into a local, so a negative value is rejected before it can reach
    // the member.
    int startNumber = m_startNumber;
    if (schema == 3) {
        MSerializeHelper keyed;
        keyed.load(ar);
        keyed.getInt("startNum", startNumber);
        keyed.getString("directions", m_directions);
        keyed.getInt("m_nSpaceTrailing", m_spaceAfter);
        keyed.getString("p_strCustomDirections", m_customDirections);
        keyed.getInt("p_bUseCustomDirections", m_useCustomDirections);
        keyed.getString("description", m_description);
        if (CObject* loaded = keyed.getObject("questionList", true))
            takeLoadedQuestions(loaded);
    } else {
        // Older records have no keys, so the order of these reads is the format itself. Each
        // four-byte integer is checked for before it is read.
        requireArchiveBytes(ar, 4);
        ar >> startNumber >> m_directions;
        requireArchiveBytes(ar, 4);
        ar >> m_spaceAfter >> m_customDirections;
        requireArchiveBytes(ar, 4);
        ar >> m_useCustomDirections;
        // Only schema 2 of the positional layouts carries a description; otherwise the set keeps
        // the one it has.
        if (schema == 2)
            ar >> m_description;
        auto list = std::make_unique<CObList>();
        list->SerializeOwned(ar);
        // Ownership passes on here: takeLoadedQuestions puts the released pointer straight into
        // its own holder.
        takeLoadedQuestions(list.release());
    }
    // Numbers are positive and counted up from the start number.
    if (startNumber < 0)
        MArchiveCorruptData().raise();
    m_startNumber = startNumber;
    // The revealed state is not in the set's own record. It is taken from the first question as 0
    // or 1, and an empty set gets 0.
    m_answersRevealed = m_questions.IsEmpty() ? 0 : (questionAt(0)->answersRevealed() ? 1 : 0);
}

// Every question is tried, but only the last result is returned, so an earlier question's
// differing result is not reported. An unknown code such as 5 gives -3 and touches no question.
int MGenerator::setAnswerFormat(int code)
{
    if (code != MQuestion::MultipleChoice && code != MQuestion::FreeResponse)
        return code - 8;
    int result = 0;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        result = static_cast<MExpQuestion*>(m_questions.GetNext(pos))->trySetAnswerFormat(code);
    return result;
}

int MGenerator::getAnswerFormat() const
{
    if (m_questions.IsEmpty())
        return NoQuestionsFormat;
    const int first = questionAt(0)->answerFormat();
    // A first question in some format other than these two gives MixedFormat even if all the
    // others agree with it.
    if ((first == MQuestion::MultipleChoice || first == MQuestion::FreeResponse) && allHaveAnswerFormat(first))
        return first;
    return MixedFormat;
}

void MGenerator::clearLayoutCache()
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        static_cast<MExpQuestion*>(m_questions.GetNext(pos))->clearLayoutCache();
}

CString MGenerator::effectiveDirections() const
{
    // Exactly 1 selects the custom text, even when that text is empty; the set then counts as
    // having no directions.
    return m_useCustomDirections == 1 ? m_customDirections : m_directions;
}

void MGenerator::setEditedDirections(const CString& text)
{
    // Typing the generated text back in ends the customisation, so later changes of the generated
    // directions show again.
    if (text == m_directions) {
        m_customDirections = CString();
        m_useCustomDirections = 0;
    } else {
        m_customDirections = text;
        m_useCustomDirections = 1;
    }
    // The stored placement belongs to the former text, so it is dropped.
    m_directionsPlacement.clear();
}

// Unlike setEditedDirections, this takes the text and flag as given, without comparing with the
// generated directions, and leaves the placement alone.
void MGenerator::setCustomDirections(const CString& text, bool use)
{
    m_customDirections = text;
    m_useCustomDirections = use ? 1 : 0;
}

void MGenerator::setAnswersRevealed(int revealed)
{
    m_answersRevealed = revealed;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        static_cast<MExpQuestion*>(m_questions.GetNext(pos))->setAnswersRevealed(revealed);
}

void MGenerator::setSpaceAfter(int twips)
{
    m_spaceAfter = twips;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        static_cast<MExpQuestion*>(m_questions.GetNext(pos))->setSpaceAfter(twips);
}

void MGenerator::addSpaceAfter(int twips)
{
    // The sum is made in 64 bits so it cannot overflow before clamping: 480 with -600 gives -120
    // and is stored as 0, and a sum above INT32_MAX is stored as INT32_MAX.
    m_spaceAfter = static_cast<qint32>(std::clamp<qint64>(static_cast<qint64>(m_spaceAfter) + twips, 0, INT32_MAX));
    // Questions receive the change, not the set's new total, so spacing that differs between them
    // is not levelled as setSpaceAfter would do.
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        static_cast<MExpQuestion*>(m_questions.GetNext(pos))->addSpaceAfter(twips);
}

// The count is not kept in the set, so questions added later do not follow it.
void MGenerator::setChoicesShown(int count)
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        static_cast<MExpQuestion*>(m_questions.GetNext(pos))->setChoicesShown(count);
}

void MGenerator::scrambleChoices()
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        static_cast<MExpQuestion*>(m_questions.GetNext(pos))->shuffleChoices(false);
}

void MGenerator::copySpacingAndFormat(const CObList* oldQuestions)
{
    ListPosition oldPos = oldQuestions ? oldQuestions->GetHeadPosition() : nullptr;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        auto* question = static_cast<MExpQuestion*>(m_questions.GetNext(pos));
        question->setAnswersRevealed(m_answersRevealed);
        // GetNext moves oldPos on and leaves it null after the last old question. With three old
        // and five new questions, the first three take spacing and format, and the last two only
        // the revealed state.
        if (oldPos) {
            const auto* old = static_cast<const MQuestion*>(oldQuestions->GetNext(oldPos));
            question->setSpaceAfter(old->spaceAfter());
            question->setAnswerFormat(old->answerFormat());
        }
        // A question with no old one to follow keeps the space its topic worked out for it
        // (often its answer's height and more): the set's own value is only a default, and
        // the copies that built the questions never hand theirs back.
    }
}

MExpQuestion* MGenerator::questionAt(int index) const
{
    ListPosition pos = m_questions.FindIndex(index);
    // A bad index stops a debug build here; with asserts compiled out, a position not found gives
    // null.
    Q_ASSERT(pos);
    return pos ? static_cast<MExpQuestion*>(m_questions.GetAt(pos)) : nullptr;
}

bool MGenerator::containsQuestion(const MQuestion* question) const
{
    // Compares pointers, so an equal copy of a held question does not count as contained.
    return question && m_questions.Find(question) != nullptr;
}

// The first match in list order wins if two questions share a number.
MExpQuestion* MGenerator::findQuestionByNumber(int number) const
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        auto* question = static_cast<MExpQuestion*>(m_questions.GetNext(pos));
        if (question->number() == number)
            return question;
    }
    return nullptr;
}

int MGenerator::numberedQuestionCount() const
{
    int n = 0;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;)
        n += static_cast<MExpQuestion*>(m_questions.GetNext(pos))->isNumbered() ? 1 : 0;
    return n;
}

// An empty set gives true, which is why getAnswerFormat deals with that case before calling this.
bool MGenerator::allHaveAnswerFormat(int format) const
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        if (static_cast<MExpQuestion*>(m_questions.GetNext(pos))->answerFormat() != format)
            return false;
    }
    return true;
}

bool MGenerator::allChoicesUnfilled() const
{
    // Without this test the loop would report true for a set with no questions at all.
    if (m_questions.IsEmpty())
        return false;
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        if (!static_cast<MExpQuestion*>(m_questions.GetNext(pos))->hasUnfilledChoices())
            return false;
    }
    return true;
}

bool MGenerator::anyHasUnfilledChoices() const
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        if (static_cast<MExpQuestion*>(m_questions.GetNext(pos))->hasUnfilledChoices())
            return true;
    }
    return false;
}

bool MGenerator::anyCanSwitchToMultipleChoice() const
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        if (static_cast<MExpQuestion*>(m_questions.GetNext(pos))->canSwitchToMultipleChoice())
            return true;
    }
    return false;
}

// The first hit in list order wins. The question argument is written only on a hit, so callers
// must go by the result.
bool MGenerator::hitTestQuestion(int page, const MIntPoint& point, MIntRect& rect, MExpQuestion*& question) const
{
    for (ListPosition pos = m_questions.GetHeadPosition(); pos;) {
        auto* candidate = static_cast<MExpQuestion*>(m_questions.GetNext(pos));
        if (candidate->hitTest(page, point, rect)) {
            question = candidate;
            return true;
        }
    }
    return false;
}

bool MGenerator::hitTestDirections(int page, const MIntPoint& point, MIntRect& rect) const
{
    if (!m_directionsPlacement.contains(page, point))
        return false;
    rect = m_directionsPlacement.rect();
    return true;
}

bool MGenerator::deleteLastQuestion()
{
    if (m_questions.IsEmpty())
        return false;
    delete m_questions.RemoveTail();
    return true;
}

// Taking from the head and adding at the tail keeps the order. The target's holder must delete the
// questions from then on, as this set's destructor no longer reaches them.
void MGenerator::detachQuestions(CObList& target)
{
    while (!m_questions.IsEmpty())
        target.AddTail(m_questions.RemoveHead());
}

// Entry types are not checked here, though the other methods cast them unchecked, so the caller
// must pass only MExpQuestion objects.
void MGenerator::adoptQuestions(CObList& source)
{
    while (!source.IsEmpty())
        m_questions.AddTail(source.RemoveHead());
}

bool MGenerator::isConstructionOrInduction() const
{
    const CRuntimeClass* record = GetRuntimeClass();
    // Looks at the direct base class only: a class two levels below MConstructionGenerator does
    // not match by that test.
    return record->GetBaseClassName() == "MConstructionGenerator" || record->GetClassName() == "MInductionGenerator";
}

// The record's own name: a read-only set reports its source's class name through
// getClassName, but it is not a custom-question set.
bool MGenerator::isCustomQuestionSet() const { return GetRuntimeClass()->GetClassName() == "MCustomQuestionGenerator"; }

void MGenerator::titleCaseDescription()
{
    // Topics set the same description before every question; convert each text once.
    if (m_description == m_titleCased)
        return;
    // The topic has set the same raw text again: if "solving equations" last became "Solving
    // Equations", that result is reused without converting.
    if (m_description == m_titleCaseSource) {
        m_description = m_titleCased;
        return;
    }
    // The raw text must be saved before the next line overwrites it, or the reuse test above would
    // have nothing to match.
    m_titleCaseSource = m_description;
    // The leading :: is needed to reach the free function, as the member of the same name hides
    // it.
    m_description = ::titleCaseDescription(m_description);
    m_titleCased = m_description;
}
