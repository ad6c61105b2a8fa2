#pragma once

#include "core/model/CObList.h"
#include "core/model/CString.h"
#include "document/MPlacement.h"
#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CArchive;
class MDrawContext;
class MPageCursor;
class MExpQuestion;
class MQuestion;
class MQueryOptions;
class MNimbraQuestionSet;
class MRegenerateThreadController;
class MReadOnlyGenerator;
// The signatures of a set's questions, as shared with its working copies.
struct MHeldSignatures;
class QByteArray;

// A question set: one block of an assignment, made by one topic generator. It owns its
// questions, the directions printed above them, its title (the description), the space
// after each question and the start number they are numbered from. Every topic generator
// derives from it.
class MGenerator : public CObject
{
public:
    enum SetFormat : int
    {
        NoQuestionsFormat = 10,
        MixedFormat = 11
    };

    MGenerator();
    ~MGenerator() override;
    MGenerator(const MGenerator&) = delete;
    MGenerator& operator=(const MGenerator&) = delete;

    void Serialize(CArchive& ar) override;

    virtual bool suppressSamples() const { return false; }
    // Codes other than 8 and 9 change nothing and give the code minus 8; otherwise the
    // result of the last question's attempt (0 for an empty set).
    virtual int setAnswerFormat(int code);
    // 10 for an empty set, the common format 8 or 9, else 11.
    virtual int getAnswerFormat() const;
    virtual void clearLayoutCache();
    // One new question owned by the caller, or null when none could be made.
    virtual MExpQuestion* makeQuestion() = 0;
    virtual void optionsToDialog() = 0;
    virtual void optionsFromDialog() = 0;
    virtual CString getDescription() const { return m_description; }
    virtual CString getOriginalProduct() const { return CString(); }
    // The setting of the set's options that lets it make more distinct questions, in words
    // that finish "To generate more questions, ...", for the notice of a set that ends short;
    // empty where no one setting does (the notice then asks to relax the options).
    virtual QString widerChoiceSetting() const { return QString(); }
    // The class name the set goes by outside the program (the online service's records).
    virtual CString getClassName() const;

    // A read-only set holding copies of the questions and what describes this set; the
    // caller owns it.
    MReadOnlyGenerator* makeReadOnlyCopy();
    // The set's record for the online classroom, without its questions; the caller owns it.
    // GUI thread.
    MNimbraQuestionSet* makeNimbraQuestionSet();
    // The set's read-only copy for writing it: for as long as it lives the copy holds the
    // set's own questions instead of duplicates (it writes the same bytes without making
    // them), and the set holds none; then they go back to the set and the copy is deleted.
    class LentReadOnlyCopy;

    // Fills the options dialog, runs it and, on OK (1) or Add & Continue (909) with a
    // quantity above 0, takes its options and regenerates the set through
    // regenerateWithProgress; the dialog's result is the result. Otherwise the dialog gets
    // the set's options back, the description and directions are restored, and 0 results.
    // With regenerateMode 0 the new questions take the old ones' spacing and format.
    virtual int editOptions(int regenerateMode, int showAddAndContinue, int quantity, CString addAndContinueText);
    // Runs a regeneration to its end, finishSets included, behind the progress dialog, which
    // the application installs; by default the run is made step by step on the calling thread.
    static std::function<void(MRegenerateThreadController&)> regenerateWithProgress;

    // The options dialog, made on first use. Only the GUI thread may make or touch it:
    // elsewhere this reports a thread-affinity fault and gives null.
    MQueryOptions* optionsDialog();
    // The dialog if it has been made, without making it.
    MQueryOptions* existingOptionsDialog() const { return m_lentDialog ? m_lentDialog : m_optionsDialog.get(); }
    // Takes the options as another set's dialog holds them (optionsFromDialog over that
    // dialog). Lets a copy made for a worker carry options not yet accepted. GUI thread only.
    void takeOptionsFrom(MQueryOptions* dialog);

    // --- Directions, description, spacing ---
    CString effectiveDirections() const;
    bool hasDirections() const { return !effectiveDirections().IsEmpty(); }
    void setEditedDirections(const CString& text);
    const CString& directions() const { return m_directions; }
    void setGeneratedDirections(const CString& text) { m_directions = text; }
    const CString& customDirections() const { return m_customDirections; }
    bool usesCustomDirections() const { return m_useCustomDirections != 0; }
    void setCustomDirections(const CString& text, bool use);
    void setDescription(const CString& text) { m_description = text; }
    // The directions and description that a copy of the set made while it generated
    // questions from the set's options: the set itself ran no topic step, so its own may lag.
    void takeGeneratedTexts(const MGenerator& maker);
    void setAnswersRevealed(int revealed);
    int answersRevealed() const { return m_answersRevealed; }
    void setSpaceAfter(int twips);
    void addSpaceAfter(int twips);
    int spaceAfter() const { return m_spaceAfter; }
    int startNumber() const { return m_startNumber; }
    void setChoicesShown(int count);
    void scrambleChoices();
    // Pairs the questions with the old list in order for spacing and format; questions
    // beyond it (all, for null) keep the spacing and format they were made with.
    void copySpacingAndFormat(const CObList* oldQuestions);
    MPlacement& directionsPlacement() { return m_directionsPlacement; }

    // --- Printing ---
    // Places the directions (unless the previous set with questions had the same) and the
    // questions on the cursor; draws what falls on the page filter (0: everything). Yields
    // the size taken.
    virtual MIntSize printQuestions(
        MDrawContext& dc, MPageCursor& cursor, bool sameDirections, int pageFilter, MGenerator* next);
    // The answer-key entries; with oddOnly, only those of odd-numbered questions.
    virtual void printAnswers(MDrawContext& dc, MPageCursor& cursor, int pageFilter, bool oddOnly);
    // Directions and one question standing as one half-width block beside others.
    bool takesTightBlock(const MPageCursor& cursor, bool sameDirections, MGenerator* next);
    bool tightBlockStartsAtRowTop(const MPageCursor& cursor, MGenerator* next);
    // The questions of this set and of the sets directly after it with equal directions.
    int directionsRunQuestionCount(MGenerator* next) const;
    MIntSize printTightBlock(MDrawContext& dc, MPageCursor& cursor, int pageFilter, bool measureOnly);
    // What the set's place in the flow hangs on, as one number (never 0): the set, its
    // directions and each question with the size its layout cache holds. 0 while a question's
    // layout is not valid: the set has changed since it was laid out and must be again.
    quint64 layoutStamp() const;

    // --- Questions ---
    int questionCount() const { return m_questions.GetCount(); }
    // The index must lie within the set.
    MExpQuestion* questionAt(int index) const;
    bool containsQuestion(const MQuestion* question) const;
    MExpQuestion* findQuestionByNumber(int number) const;
    int numberedQuestionCount() const;
    bool allHaveAnswerFormat(int format) const;
    bool allChoicesUnfilled() const;
    bool anyHasUnfilledChoices() const;
    bool anyCanSwitchToMultipleChoice() const;
    bool hitTestQuestion(int page, const MIntPoint& point, MIntRect& rect, MExpQuestion*& question) const;
    bool hitTestDirections(int page, const MIntPoint& point, MIntRect& rect) const;
    bool deleteLastQuestion();
    // Moves every question to the end of the target; the set is left empty and owns nothing.
    void detachQuestions(CObList& target);
    // Moves every question of the source (all MExpQuestion) to the end of the set, which
    // owns them from then on; the source is left empty.
    void adoptQuestions(CObList& source);
    bool isConstructionOrInduction() const;
    bool isCustomQuestionSet() const;

    // --- Making and accepting questions ---
    // A new question (untested after the fifth repeated attempt), or null.
    MExpQuestion* generateQuestion();
    // 1 when the question joined the set (which now owns it); 0 when refused.
    int acceptQuestion(MExpQuestion* question);
    // acceptQuestion's validity test alone. It depends only on the question and the set's
    // class, so a worker can run it on its copy before it takes the set's lock.
    bool isRefusedAsInvalid(const MExpQuestion& question) const;
    // acceptQuestion for a question that passed isRefusedAsInvalid: refuses duplicates only.
    int acceptValidQuestion(MExpQuestion* question);
    // While a run fills the set, acceptValidQuestion finds duplicates in a hash of the
    // signatures and keeps the numbered count, instead of walking every question for each
    // one it takes (under the run's lock, where that walk held up every worker). Meant for
    // stretches in which only acceptValidQuestion changes the questions; a change of the
    // count or the last question by other means is noticed and the hash built again.
    void beginBulkAccept();
    void endBulkAccept();
    bool isBulkAccepting() const { return m_acceptIndex != nullptr; }
    // Whether the set holds a question with this one's signature, or one a student would read
    // as this one (MExpQuestion::seenCode).
    int isDuplicateQuestion(const MExpQuestion* question) const;
    // Whether a question of the set looks like this one to a student (MExpQuestion::looksLike).
    bool looksLikeHeld(const MExpQuestion& question) const;
    // Whether a question of the set carries this signature (kind code first): the duplicate
    // test for a question not made yet. A copy working for the set also answers from the
    // signatures the set shared with it.
    bool holdsSignature(const std::array<qint32, 7>& signature) const;
    // How many questions the set is known to hold: its own, or for a working copy those its
    // set shared with it and those it made since.
    int heldQuestionCount() const;
    // Repeats of held questions in a row after which a set holding that many is taken to
    // allow no more: a set that can still take new questions meets a repeat about as often as
    // the share of its possible questions it holds, so with 50 per question held, a last
    // possible question five times rarer than the average still comes up first but for a
    // chance of e^-10; the floor covers sets that hold only a few.
    static int repeatRunLimit(int held);
    static constexpr int kRepeatRunPerHeld = 50;
    static constexpr int kRepeatRunFloor = 200;
    // The signatures of the questions the set holds now, to share with its working copies:
    // a copy holds no questions, so without them it would build every repeat in full, wrong
    // answers and figures included, only for the set to refuse it.
    std::shared_ptr<const MHeldSignatures> heldSignatures() const;
    // For a topic whose questions ask to tell cases apart (which coordinates, polyhedron or
    // not): the case, 0 to cases - 1, that the fewest held questions are of, by caseOf on
    // their signatures, so that a set does not ask one case over and over; a tie is drawn at
    // random. A copy counts what the set holds as the set last shared it, and its own questions
    // made since, which the set has not seen yet.
    int leastHeldCase(int cases, const std::function<int(const std::array<qint32, 7>&)>& caseOf) const;
    // Gives a working copy what its set holds: the signatures the set held when the view was
    // taken, and those of the questions it took since, oldest first (a list that only grows
    // while the view stays). The copy's questions made before this call have been offered to
    // the set meanwhile: those it took are in the list, and those it refused count no more.
    void shareHeldSignatures(
        std::shared_ptr<const MHeldSignatures> held, std::span<const std::array<qint32, 7>> takenSince = {});
    // Builds the topic dropped as repeats of held questions since the last call, which clears
    // the count: each stands for a question the set would have refused.
    int takeRepeatsDropped() { return std::exchange(m_repeatsDropped, 0); }
    // Draws since the last call whose case leastHeldCase held to fewer than all of them, which
    // clears the count: a run of such draws that make nothing new ends a set by its balance
    // of cases, not by its options.
    int takeBalanceHeldDraws() { return std::exchange(m_balanceHeldDraws, 0); }
    MExpQuestion* regenerateQuestion(MExpQuestion* question);
    int replaceQuestion(MExpQuestion* oldQuestion, MExpQuestion* newQuestion);
    int deleteQuestion(MExpQuestion* question);
    int shuffleQuestions();
    void renumber();
    int setStartNumber(int number);
    int moveQuestion(MExpQuestion* moving, MExpQuestion* target);
    int swapQuestions(MExpQuestion* a, MExpQuestion* b);
    // --- Copies ---
    // The topic's own part of the record of a neutral copy: equal bytes mean equal options.
    virtual QByteArray getSettings();
    // The whole record without the questions and with start number 0.
    QByteArray settingsSnapshot();

    // That many new sets of the same class with the same settings and no questions; the
    // caller owns them.
    QList<MGenerator*> cloneForThreads(int count);

protected:
    // The read-only copy's fields without any question.
    MReadOnlyGenerator* makeEmptyReadOnlyCopy();
    // Makes the topic's options dialog; null when the set has none. Called on the GUI thread.
    virtual std::unique_ptr<MQueryOptions> createOptionsDialog();
    // Brings the description to title case after a question was made.
    void titleCaseDescription();
    bool usesLenientValidity() const { return isCustomQuestionSet() || isConstructionOrInduction(); }

private:
    void deleteQuestions();
    class QuestionsAside;
    void takeLoadedQuestions(CObject* loaded);
    struct AcceptIndex;
    struct AcceptIndexDeleter
    {
        void operator()(AcceptIndex* index) const;
    };

    CObList m_questions; // of MExpQuestion*, owned
    qint32 m_startNumber = 0;
    CString m_directions;
    CString m_description;
    // The description last brought to title case and its result, so the same text is not
    // converted again.
    CString m_titleCaseSource;
    CString m_titleCased;
    CString m_customDirections;
    qint32 m_useCustomDirections = 0;
    qint32 m_answersRevealed = 0;
    qint32 m_spaceAfter = 480;
    MPlacement m_directionsPlacement;
    std::unique_ptr<MQueryOptions> m_optionsDialog;
    // Another set's dialog, only for the length of takeOptionsFrom. Not owned.
    MQueryOptions* m_lentDialog = nullptr;
    std::unique_ptr<AcceptIndex, AcceptIndexDeleter> m_acceptIndex; // only during a bulk accept
    std::shared_ptr<const MHeldSignatures> m_sharedHeld; // a working copy's view of its set
    // The questions the set took after m_sharedHeld was taken, as far as the copy was told.
    std::vector<std::array<qint32, 7>> m_takenSinceShare;
    // What a working copy made since its set last shared what it holds: questions the set
    // has not judged yet, which leastHeldCase counts as held until then.
    std::vector<std::array<qint32, 7>> m_madeSinceShare;
    bool m_workingCopy = false; // made by cloneForThreads

protected:
    // Counted where a build finds its question held already (repeatsHeldQuestion).
    mutable int m_repeatsDropped = 0;
    // Counted where leastHeldCase leaves out a case the options allow.
    mutable int m_balanceHeldDraws = 0;
};

class MGenerator::LentReadOnlyCopy
{
public:
    explicit LentReadOnlyCopy(MGenerator& set);
    ~LentReadOnlyCopy();
    LentReadOnlyCopy(const LentReadOnlyCopy&) = delete;
    LentReadOnlyCopy& operator=(const LentReadOnlyCopy&) = delete;

    MReadOnlyGenerator* copy() const { return m_copy.get(); }

private:
    MGenerator& m_set;
    std::unique_ptr<MReadOnlyGenerator> m_copy;
};
