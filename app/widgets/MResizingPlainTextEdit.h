#pragma once

#include <QtWidgets/QPlainTextEdit>

class QEvent;

// A plain-text edit as tall as its text, wrapped lines included, between a smallest and a
// largest number of lines; beyond the largest the text scrolls.
class MResizingPlainTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MResizingPlainTextEdit(QWidget* parent = nullptr);

    // Counts below one line are taken as one.
    void setMaximumLines(int lines);
    void setMinimumLines(int lines);
    int maximumLines() const { return m_maximumLines; }
    int minimumLines() const { return m_minimumLines; }
    int shownLines() const { return m_shownLines; }

    QSize sizeHint() const override;
    // As tall as the hint: the scroll area's own minimum, room for its scroll bars' arrows,
    // would hold a one-line edit at three lines.
    QSize minimumSizeHint() const override;

public slots:
    void docSizeChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The laid-out height of the lines shown, in pixels.
    double shownLinesHeight() const;

    int m_frameHeight = 0;
    int m_minimumLines = 1;
    int m_maximumLines = 4;
    int m_shownLines = 0;
    int m_height = -1;
};
