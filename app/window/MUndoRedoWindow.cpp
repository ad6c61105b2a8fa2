/*
 * Keeps two stacks of document snapshots around a current one and moves between them. A change
 * pushes the current snapshot and takes a new one; a step loads the target first and shifts the
 * stacks only when that worked. All of it acts on the single document in theGlobalObject, and
 * redrawing is left to the caller.
 */
#include "app/window/MUndoRedoWindow.h"

#include "app/services/DialogSeams.h"
#include "app/services/MBusyCursor.h"
#include "core/util/MGlobalObject.h"
#include "document/assignment/MDocument.h"
#include <QtCore/QByteArray>

MUndoRedoWindow::MUndoRedoWindow(QWidget* parent)
    : QMainWindow(parent)
{
}

MUndoRedoWindow::~MUndoRedoWindow() { clearUndoHistory(); }

void MUndoRedoWindow::resetUndo()
{
    clearUndoHistory();
    m_current = snapshotDocument();
    // The undo stack is empty here, so position 0 is the snapshot just taken.
    m_savedIndex = 0;
}

void MUndoRedoWindow::clearUndoHistory()
{
    m_kept.reset();
    m_keptFor = nullptr;
    m_undoStack.clear();
    m_redoStack.clear();
    m_current.reset();
}

// Must run after the document has changed, since it stores the new state as current. If the saved
// state was at 3 and two undos left 1 entry on the undo stack, 3 > 1 and a new change drops it to
// -1, which no later position can equal.
void MUndoRedoWindow::saveUndoState()
{
    // The saved state is lost with the redo steps it lies among.
    if (m_savedIndex > std::ptrdiff_t(m_undoStack.size()))
        m_savedIndex = -1;
    if (m_current)
        m_undoStack.push_back(std::move(m_current));
    m_current = snapshotDocument();
    // The kept content goes together with its pointer, as clearing the redo stack may free the
    // snapshot it points to; a later snapshot at the same address would otherwise match it
    // wrongly.
    m_kept.reset();
    m_keptFor = nullptr;
    m_redoStack.clear();
}

bool MUndoRedoWindow::step(std::vector<std::unique_ptr<QByteArray>>& from, std::vector<std::unique_ptr<QByteArray>>& to)
{
    if (from.empty() || !m_current)
        return false;
    const MBusyCursor busy;
    // The kept objects are used only when the snapshot about to be restored is the very one they
    // belong to, compared by address.
    std::unique_ptr<MDocument> kept = m_keptFor == from.back().get() ? std::move(m_kept) : nullptr;
    m_kept.reset();
    m_keptFor = nullptr;
    // The history moves only once the document holds the snapshot.
    const std::ptrdiff_t landing = std::ptrdiff_t(m_undoStack.size()) + (&from == &m_undoStack ? -1 : 1);
    // The landing position is the undo stack's size after the step: from 3 entries an undo lands
    // on 2 and a redo on 4. Landing on the saved index restores the document as unmodified.
    std::unique_ptr<MDocument> replaced
        = restoreDocumentSnapshot(this, *from.back(), landing != m_savedIndex, std::move(kept));
    if (!replaced)
        return false;
    m_kept = std::move(replaced);
    // The replaced content is the state of the current snapshot. Moving the unique_ptr onto the
    // other stack leaves the snapshot's address unchanged, so the pointer stays good.
    m_keptFor = m_current.get();
    to.push_back(std::move(m_current));
    m_current = std::move(from.back());
    from.pop_back();
    return true;
}

void MUndoRedoWindow::onUndo() { step(m_undoStack, m_redoStack); }

void MUndoRedoWindow::onRedo() { step(m_redoStack, m_undoStack); }

std::unique_ptr<QByteArray> snapshotDocument()
{
    return std::make_unique<QByteArray>(theGlobalObject.document().compressedPayload());
}

std::unique_ptr<MDocument> restoreDocumentSnapshot(
    QWidget* window, const QByteArray& snapshot, bool modified, std::unique_ptr<MDocument> kept)
{
    MDocument& doc = theGlobalObject.document();
    // Nothing below may take a snapshot or redraw: the caller refreshes once at the end.
    const bool wasBlocked = doc.changedObservers.isBlocked();
    const bool pagesWereBlocked = doc.pageSetupObservers.isBlocked();
    doc.changedObservers.setBlocked(true);
    doc.pageSetupObservers.setBlocked(true);
    // Read before the content is taken out, to be compared or put back after the restore.
    const int pageSize = doc.pageSizeId();
    const int orientation = doc.orientation();
    const bool answersRevealed = doc.answersRevealed() != 0;

    std::unique_ptr<MDocument> replaced = doc.takeContent();
    bool restored = true;
    if (kept)
        doc.restoreContent(*kept);
    else {
        restored = doc.restorePayload(snapshot);
        // The old content goes back in when the snapshot cannot be read, so a failed step leaves
        // the document whole.
        if (!restored)
            doc.restoreContent(*replaced);
    }
    if (restored) {
        doc.markChanged(modified);
        doc.setAnswersRevealed(answersRevealed);
    }
    // The earlier blocked state is put back rather than plain false, so a caller that had blocked
    // the lists itself keeps them blocked.
    doc.changedObservers.setBlocked(wasBlocked);
    doc.pageSetupObservers.setBlocked(pagesWereBlocked);

    if (!restored) {
        const QString text = MUndoRedoWindow::tr(
            "The earlier state of the assignment could not be read, so nothing was changed.");
        theGlobalObject.log.log(MLogFile::Warning, "%s", text.toLocal8Bit().constData());
        DialogSeams::message(window, 2, theGlobalObject.productInfo.translatedFullName, text);
        return nullptr;
    }
    // The pages were not told while the lists were blocked; a change of paper or
    // orientation still has to reach them.
    if (doc.pageSizeId() != pageSize || doc.orientation() != orientation)
        doc.pageSetupObservers.notifyAll();
    return replaced;
}
