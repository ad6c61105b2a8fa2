#pragma once

#include "core/drawing/MIntRect.h"
#include "core/model/CObList.h"
#include "document/assignment/MCallbackList.h"
#include "document/assignment/MHeading.h"
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QSizeF>
#include <QtCore/QString>
#include <functional>
#include <memory>

class CArchive;
class CString;
class MDrawContext;
class MGeneratorThreadController;
class MExpQuestion;
class MGenerator;
class MFlowResumePoints;
class MPageCursor;
class MQuestion;

// How printed pages are numbered: the page of the flow that prints as 1, and how many pages
// the printed sheet has (a sheet of one page carries no number when the worksheet is one
// page too). The default is the whole flow, numbered as on screen.
struct MSheetNumbering
{
    int firstPage = 1;
    int pageCount = 0; // 0: as many as the worksheet has
};

// The assignment being worked on: a heading, the question sets in page order, and the page
// settings that decide how the sets flow onto paper. The application's one document is
// MGlobalObject::document(); temporary documents exist only while files are merged.
//
// None of the setters notifies; every command that changes the document ends with
// renumber (when numbers can change) and markChanged.
class MDocument : public QObject
{
    Q_OBJECT

public:
    explicit MDocument(QObject* parent = nullptr);
    ~MDocument() override;
    MDocument(const MDocument&) = delete;
    MDocument& operator=(const MDocument&) = delete;

    // The empty assignment of a new file, with the preferred page settings and heading.
    // Notifies nobody and leaves the page settings of the last notification alone.
    void reset();
    void deleteQuestionSets();

    // The sets in page order, of MGenerator*. The document owns them: it deletes every set
    // it removes for good, and all of them when reset or destroyed. The main window edits
    // the list directly.
    CObList questionSets;

    void renumber();
    // Stores the flag; notifies the page-setup observers when the paper size or orientation
    // changed since the last call (a custom paper also by its size), then the change observers.
    void markChanged(bool modified);
    // Run after every change.
    MCallbackList changedObservers;
    // Run when the paper size or orientation changed.
    MCallbackList pageSetupObservers;

    // --- Setters: each only stores -------------------------------------------------------
    void setPageSizeCode(int id);
    // The paper of the custom id (31) in millimetres, portrait; kept for when the id is 31.
    void setCustomPageSize(const QSizeF& mm);
    void setOrientation(int orientation);
    bool setDesiredMargins(const MIntRect& margins);
    // Only 1 or 2, and only a change: clears the layout cache of every set.
    bool setColumnCount(int count);
    void setTightLayout(int value);
    void setStartNumber(int number);
    void setVersionNumber(int number);
    void setHeading(const MHeading& heading);
    void setAnswersRevealed(bool revealed);
    // For the file reader.
    void setLoadError(int error) { m_loadError = error; }
    void setExportMode(bool on) { m_exportMode = on; }

    // --- Members ---------------------------------------------------------------------------
    int pageSizeId() const { return m_pageSizeId; }
    int orientation() const { return m_orientation; }
    QSizeF pageSizeMm() const { return m_pageSizeMm; }
    QSizeF customPageSizeMm() const { return m_customPageSizeMm; }
    const MIntRect& desiredMargins() const { return m_desiredMargins; }
    int tightLayout() const { return m_tightLayout; }
    int answersRevealed() const { return m_answersRevealed; }
    int startNumber() const { return m_startNumber; }
    const MHeading& heading() const { return m_heading; }
    // For the file reader and the heading dialog; callers follow with markChanged.
    MHeading& heading() { return m_heading; }
    int columnCount() const { return m_columnCount; }
    bool isModified() const { return m_modified; }
    int lastPageSizeId() const { return m_lastPageSizeId; }
    int lastOrientation() const { return m_lastOrientation; }
    // Whole worksheet pages of the last layout without the answer key.
    int pageCount() const { return m_pageCount; }
    // The worksheet's pages, as a fraction, from its last layout without the key; every
    // change lays it out, so a window showing the length after a change need not again.
    double worksheetPages() const { return m_worksheetPages; }
    bool exportMode() const { return m_exportMode; }
    // 0 none, 1 not an assignment file, 2 newer version, bad header or failed read, 3 checksum.
    int loadError() const { return m_loadError; }

    // --- Queries ---------------------------------------------------------------------------
    int questionSetCount() const { return questionSets.GetCount(); }
    // The index must lie within the list.
    MGenerator* questionSetAt(int index) const;
    int questionCount() const;
    int nonEmptySetCount() const;
    // The space after shared by every question; -1 when two differ or there is none.
    int commonSpaceAfter() const;
    MGenerator* findQuestionSet(const MQuestion* question) const;
    MExpQuestion* findQuestionByNumber(int number) const;
    void questionsOnPage(int page, QList<MExpQuestion*>& list) const;
    bool allSetsHaveAnswerFormat(int format) const;
    bool anyCanSwitchToMultipleChoice() const;
    bool onlyCustomOrReadOnlySets() const;

    // --- Hit tests of the on-screen view (pages from 1, points in twips of the page) -------
    bool hitTestQuestion(int page, const MIntPoint& point, MIntRect& rect, MExpQuestion*& question) const;
    bool hitTestDirections(int page, const MIntPoint& point, MIntRect& rect, MGenerator*& set) const;
    bool hitTestHeading(int page, const MIntPoint& point, MIntRect& rect);

    // --- Page geometry, in twips with y up ---------------------------------------------
    void updatePageSize();
    // Paper size as oriented; negative while the size is not valid (before the first reset).
    MIntSize pageSizeTwips() const;
    // Left margin, minus the top margin, width minus the right margin, bottom margin minus height.
    MIntRect pageRect() const;
    MIntSize printableSize() const;
    // The width a full-width figure may take, and a figure in one of two columns; the sets
    // wrap their text at these widths. Both are held to the calling thread's text width limit.
    int pageDrawingWidth() const;
    int columnDrawingWidth() const;
    // While it lives, the questions this thread makes wrap their text at most this wide
    // (twips), however wide the page: an options dialog makes its samples for the pane that
    // shows them. 0 or less sets no limit. Printing never sets one.
    class TextWidthLimit
    {
    public:
        explicit TextWidthLimit(int twips);
        ~TextWidthLimit();
        TextWidthLimit(const TextWidthLimit&) = delete;
        TextWidthLimit& operator=(const TextWidthLimit&) = delete;

    private:
        int m_previous;
    };
    // While it lives, MGlobalObject::document() gives the stand-in, on every thread: the
    // layout of headings and questions reads the application's document, and a copy being
    // printed must lay out by its own sets and settings. Only one stand-in at a time; it is
    // set up and ended on the thread that owns the documents, while no generation runs.
    class StandIn
    {
    public:
        explicit StandIn(MDocument* standIn); // not owned; null stands in nothing
        ~StandIn();
        StandIn(const StandIn&) = delete;
        StandIn& operator=(const StandIn&) = delete;

    private:
        MDocument* m_previous;
    };
    // A cursor on page 1 at the top-left of the printable area.
    MPageCursor makePageCursor() const;

    // --- Page flow and printing ------------------------------------------------------------
    // Lays the flow out and draws what falls on the page (from 1). A null cursor means a
    // fresh one; a given one is left where the flow ends. Without resume points the flow is
    // laid out from the top; with them it continues from the last set that began before the
    // page and records where further sets begin (see MFlowResumePoints).
    void renderPage(MDrawContext& ctx, int page, bool oddAnswersOnly, bool withKey, MPageCursor* cursor,
        MFlowResumePoints* resume = nullptr);
    // A page for the screen, the key after the worksheet; with resume points kept for the
    // unchanged assignment it continues from the set that reaches the page.
    void renderScreenPage(MDrawContext& ctx, int page, MFlowResumePoints* resume = nullptr);
    // The pages the flow uses, as a fraction; without the key the whole number is kept as
    // the page count.
    double layoutPages(bool withKey, bool oddAnswersOnly);
    // Kind 0 key, 1 key of the odd questions, 2 second copy with answers, 3 worksheet only.
    // The second copy counts the pages it takes under its own title, which may take more
    // lines than the worksheet's.
    int pageCount(int kind, bool includeWorksheet);
    // Nothing on a device that is not paged. Each page continues the flow where the one
    // before it ended. printProgress, when set, hears of every page before it prints; false stops
    // the run there.
    void printPages(MDrawContext& ctx, int first, int last, bool oddAnswersOnly, bool noBreakBeforeFirst,
        MSheetNumbering numbering = {});
    std::function<bool(int page)> printProgress;

    // --- Spacing ---------------------------------------------------------------------------
    QList<int> saveSpacing() const;
    void restoreSpacing(const QList<int>& spacing);
    void spreadPage(int page, double fraction);
    void respace(int count);
    // The spacing that makes the worksheet fill target pages. The length question is asked
    // through lengthQuery when ask is set. Always true.
    bool fitToPageCount(double target, bool ask);
    // Asked with the shortest length and the whole pages offered: 911 round up, 910 keep
    // the shortest length, 0 cancel. The application layer installs the dialog; without
    // one the answer is 910.
    static std::function<int(double shortest, int offered)> lengthQuery;

    // --- The assignment file (document/file/MDocumentFile.cpp) ---------------------------
    // Writes the whole file when the archive stores (always true); reads it when it loads,
    // older layouts first. A failed read leaves the document as it was, apart from loadError,
    // and has shown the one message that says why.
    virtual bool Serialize(CArchive& ar);
    QByteArray writePayload();
    // The payload alone, as undo keeps it: level 9 in export mode, else zlib's default.
    QByteArray compressedPayload();
    bool loadPayload(const QByteArray& compressed, bool showMessages);
    // Replaces the heading, the sets and the stored page settings by those of an undo
    // snapshot, without messages. The snapshot is read into a document of its own first, so
    // one that does not read leaves this document whole (apart from loadError). Notifies
    // nobody and keeps the modified flag.
    bool restorePayload(const QByteArray& compressed);
    // The heading, the sets and the stored page settings moved out, as they are, into a
    // document of their own; this one keeps its settings and holds no set. restoreContent
    // brings such content back as restorePayload would bring back its snapshot, without
    // reading a byte: a history that still holds the objects of a state need not build them
    // again. Neither notifies anybody; restoreContent keeps the modified flag, the load
    // error, the tight layout and the page count.
    std::unique_ptr<MDocument> takeContent();
    void restoreContent(MDocument& taken);
    bool readPayload(const QByteArray& payload, bool showMessages);
    // Whether the compressed payload reads back as opening it would, into a document of its
    // own, without messages or notices. When it does not, the log names each set that does
    // not read back alone, its class and the stored class that refused it.
    bool payloadReadsBack(const QByteArray& compressed) const;
    bool loadLegacy(CArchive& ar);
    bool saveToBytes(QByteArray& bytes);
    // Reads into a document of its own and takes its content only when the whole copy read.
    bool loadFromBytes(const QByteArray& bytes);
    // Through QSaveFile: the old file stays whole unless the new one was written completely,
    // and what is written is read back first (payloadReadsBack), so that a file this program
    // could not open again is never written. saveError() then tells why a save failed.
    bool saveToFile(const QString& path);
    int saveError() const { return m_saveError; }
    // The file's own error text when it could not be written; empty otherwise.
    const QString& saveErrorText() const { return m_saveErrorText; }
    QByteArray exportBytes();

    // --- Assignment-wide commands (document/commands/) -------------------------------------
    // The sums of the sets' current, smallest and largest counts of numbered questions.
    void scaleLimits(int& current, int& minimum, int& maximum) const;
    // New question counts adding up to wanted, shared in proportion, and new questions.
    bool scaleQuestionCounts(int wanted);
    bool regenerateAll(bool allowRetry);
    void setAnswerFormat(int format);
    void setChoicesShown(int count);
    void setSpaceAfter(int twips);
    // Runs the options dialog of a set of the document with "Edit && Continue"; each
    // continued round edits a copy that joins behind the last one. False for a null or
    // read-only set and when the first dialog was cancelled.
    bool editQuestionSet(MGenerator* set);
    bool changeSharedDirections(MGenerator* set, const CString& oldDirections, const CString& newDirections,
        bool dontAsk);
    void scrambleChoices();
    bool scrambleWithinSets();
    bool scrambleByDirections();
    bool scrambleAllQuestions();
    bool scrambleAcrossSets(CObList& sets);
    bool mergeLikeSets(CObList& sets);
    bool mergeAllLikeSets();
    bool groupByDirections();
    void groupMergedSets();
    void prepareNextVersion(int flags);
    // Runs a generation to its end behind the modal progress dialog, which completes it
    // (MGeneratorThreadController::finishRun); the application layer installs the dialog.
    // Without one the run goes step by step on this thread.
    static std::function<void(MGeneratorThreadController& controller, bool allowRetry)> generationRunner;

public slots:
    bool toggleAnswers();

private:
    // A question's laid-out size hangs on the page: the column it takes and the half page its
    // figures shrink to fit.
    void clearQuestionLayouts();
    // Writes the payload into bytes, replacing what they held (their room is kept).
    void writePayloadInto(QByteArray& bytes);
    // readPayload without the read-only notice; stillReadOnly tells whether it is due.
    bool decodePayload(const QByteArray& payload, bool showMessages, bool& stillReadOnly);
    // Logs each set that does not store and read back on its own.
    void logSetsThatDoNotReadBack() const;

    MGenerator* nextSet(ListPosition pos) const;
    // The heading printed pages show: with the answers shown, the answer copy's title.
    MHeading printedHeading() const;
    // The whole pages of the worksheet printed again with its answers shown.
    int answerCopyPages();
    // The flow of one copy under the heading it shows; the key keeps the assignment's title.
    void renderCopy(MDrawContext& ctx, int page, bool oddAnswersOnly, bool withKey, MPageCursor* cursor,
        MHeading& shownHeading, MSheetNumbering numbering = {}, MFlowResumePoints* resume = nullptr);
    // The heading at the top of the flow (drawn on page 1), and the answer key's title on
    // the page after the worksheet; both leave the cursor below what they placed.
    void placeHeading(MDrawContext& ctx, MPageCursor& walk, MHeading& shownHeading, int page);
    void placeKeyTitle(MDrawContext& ctx, MPageCursor& walk, int page);
    // Keeps the points of the part (an MFlowResumePoints::Part) that the last layout recorded
    // for the sets still as they were laid out, from a part beginning at start; the walk goes
    // on from the last one kept. Gives how many were kept.
    int keepUnchangedFlow(int part, const MPageCursor& start);
    // The answer-key entries of the sets from pos (the index-th set) on.
    void renderKeySets(MDrawContext& ctx, MPageCursor& walk, int page, bool oddAnswersOnly, ListPosition pos,
        int index, MFlowResumePoints* resume);
    // Moves the other document's sets, heading and settings in; its observers stay.
    void takeContentFrom(MDocument& other);

    qint32 m_pageSizeId = 31;
    qint32 m_orientation = 0;
    QSizeF m_pageSizeMm;
    QSizeF m_customPageSizeMm;
    MIntRect m_desiredMargins;
    qint32 m_tightLayout = 0;
    qint32 m_answersRevealed = 1;
    qint32 m_startNumber = 1;
    MHeading m_heading;
    qint32 m_columnCount = 2;
    bool m_modified = false;
    qint32 m_lastPageSizeId = 0;
    qint32 m_lastOrientation = 0;
    QSizeF m_lastPageSizeMm;
    qint32 m_pageCount = 1;
    double m_worksheetPages = 0;
    bool m_exportMode = false;
    qint32 m_loadError = 0;
    qint32 m_saveError = 0;
    QString m_saveErrorText;
    // Where each set began in the last layout of the whole flow, and the tight layout it
    // was laid out with.
    std::unique_ptr<MFlowResumePoints> m_flow;
    qint32 m_flowTightLayout = -1;
};
