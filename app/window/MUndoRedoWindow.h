#pragma once

#include <QtWidgets/QMainWindow>
#include <cstddef>
#include <memory>
#include <vector>

class MDocument;
class QByteArray;

// The window that keeps the assignment's history: every announced change leaves a snapshot
// (the document's compressed payload, as the body of an assignment file holds it), and undo
// and redo load the document back from one. The history has no bound; snapshots stay
// compressed, which keeps it small.
//
// Invariant: the current snapshot is the document as last announced, the top of the undo
// stack the state before the last change, the top of the redo stack what the last undo left.
// The history also remembers where it stood when the assignment was last saved or opened:
// a step back to there leaves the assignment unmodified.
class MUndoRedoWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit MUndoRedoWindow(QWidget* parent = nullptr);
    ~MUndoRedoWindow() override;

    // Empties the history and takes a fresh current snapshot, the saved state.
    void resetUndo();
    // The current state is what the file holds now.
    void markSavedState() { m_savedIndex = std::ptrdiff_t(m_undoStack.size()); }
    void clearUndoHistory();
    bool canUndo() const { return !m_undoStack.empty() && m_current; }
    bool canRedo() const { return !m_redoStack.empty() && m_current; }
    int undoCount() const { return int(m_undoStack.size()); }
    int redoCount() const { return int(m_redoStack.size()); }

public slots:
    // Each does nothing without a step to take. A snapshot that does not read leaves the
    // document and the history as they were; the teacher is told.
    void onUndo();
    void onRedo();
    void saveUndoState();

private:
    // Restores the top of from and moves the current snapshot onto to; false when the
    // snapshot did not read.
    bool step(std::vector<std::unique_ptr<QByteArray>>& from, std::vector<std::unique_ptr<QByteArray>>& to);

    std::vector<std::unique_ptr<QByteArray>> m_undoStack; // oldest first, owned
    std::vector<std::unique_ptr<QByteArray>> m_redoStack; // oldest first, owned
    std::unique_ptr<QByteArray> m_current;                // null before the first snapshot
    // How many undo steps the saved state lies behind the first snapshot; -1 once a change
    // after an undo has dropped it from the history.
    std::ptrdiff_t m_savedIndex = 0;
    // The content the last step replaced, still as objects: stepping straight back moves it
    // in instead of reading its snapshot again. One state at most is kept, and only while its
    // snapshot is the top of a stack; a change lets it go.
    std::unique_ptr<MDocument> m_kept;
    const QByteArray* m_keptFor = nullptr; // the snapshot m_kept is, owned by a stack
};

// A new snapshot of the application's document.
std::unique_ptr<QByteArray> snapshotDocument();
// Loads the application's document from a snapshot without announcing a change, marks it
// modified as told and keeps whether answers are shown (showing them is no step). kept, when
// given, is the snapshot's state still as objects (MDocument::takeContent) and is moved in
// instead. Returns the content it replaced; null when the snapshot did not read, which leaves
// the document as it was, is logged and reported to the teacher over window.
std::unique_ptr<MDocument> restoreDocumentSnapshot(
    QWidget* window, const QByteArray& snapshot, bool modified = true, std::unique_ptr<MDocument> kept = nullptr);
