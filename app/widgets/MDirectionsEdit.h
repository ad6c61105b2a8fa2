#pragma once

#include "app/widgets/MResizingPlainTextEdit.h"

#include <QtCore/QString>

class QKeyEvent;
class QMimeData;
class QResizeEvent;

// A set's directions: one paragraph, wrapped and as tall as it needs, so that the whole text
// is seen however narrow the pane. Return and Enter are left to the dialog (its default
// button), and line breaks pasted in become spaces, as a one-line field would have it.
class MDirectionsEdit : public MResizingPlainTextEdit
{
    Q_OBJECT
public:
    explicit MDirectionsEdit(QWidget* parent = nullptr);

    QString text() const { return toPlainText(); }
    // Shown from the first word, nothing selected.
    void setText(const QString& text);

signals:
    void textChangedTo(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;
    // A new width wraps the paragraph anew, and its height follows at once.
    void resizeEvent(QResizeEvent* event) override;
};
