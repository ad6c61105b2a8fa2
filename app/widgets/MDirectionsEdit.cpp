/*
 * Turns line breaks away at the keyboard and in pasted or dropped text, while setText passes its
 * text on unchanged. Changes to the text go out through textChangedTo.
 */
#include "app/widgets/MDirectionsEdit.h"

#include <QtCore/QMimeData>
#include <QtGui/QKeyEvent>
#include <QtGui/QResizeEvent>
#include <QtGui/QTextCursor>

MDirectionsEdit::MDirectionsEdit(QWidget* parent) : MResizingPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);
    // Long directions still show whole in a narrow pane: six lines hold several sentences.
    setMaximumLines(6);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit textChangedTo(toPlainText()); });
}

void MDirectionsEdit::setText(const QString& text)
{
    // Setting equal text again would clear the undo history and announce a change that never
    // happened; the cursor still returns to the start.
    if (text != toPlainText())
        setPlainText(text);
    moveCursor(QTextCursor::Start);
}

void MDirectionsEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    MResizingPlainTextEdit::keyPressEvent(event);
}

void MDirectionsEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source || !source->hasText())
        return;
    QString text = source->text();
    // The pair goes first, so that "a\r\nb" gains one space and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    insertPlainText(text);
}

void MDirectionsEdit::resizeEvent(QResizeEvent* event)
{
    // The base resizes first, so the height is worked out from the new width.
    MResizingPlainTextEdit::resizeEvent(event);
    docSizeChanged();
}
