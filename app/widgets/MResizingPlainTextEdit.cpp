#include "app/widgets/MResizingPlainTextEdit.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QTextDocument>

#include <algorithm>
#include <cmath>

MResizingPlainTextEdit::MResizingPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_lineSpacing = fontMetrics().lineSpacing();
    // From the frame itself: an edit made inside a parent has no viewport size to compare yet.
    m_frameHeight = 2 * frameWidth();
    connect(document()->documentLayout(), SIGNAL(documentSizeChanged(QSizeF)), this, SLOT(docSizeChanged()));
    docSizeChanged();
}

void MResizingPlainTextEdit::setMaximumLines(int lines)
{
    lines = std::max(lines, 1);
    if (lines == m_maximumLines)
        return;
    m_maximumLines = lines;
    docSizeChanged();
}

void MResizingPlainTextEdit::setMinimumLines(int lines)
{
    lines = std::max(lines, 1);
    if (lines == m_minimumLines)
        return;
    m_minimumLines = lines;
    docSizeChanged();
}

void MResizingPlainTextEdit::docSizeChanged()
{
    // The plain-text layout measures the document in lines.
    const int documentLines = int(std::lround(document()->size().height()));
    m_shownLines = std::max(m_minimumLines, std::min(m_maximumLines, documentLines));
    // Worked out in double and held to what a widget may be, so that an absurd line count
    // cannot overflow the height.
    const double exact = double(m_lineSpacing) * m_shownLines + 2 * document()->documentMargin() + m_frameHeight + 1;
    const int height = int(std::min(exact, double(QWIDGETSIZE_MAX)));
    if (height == m_height)
        return;
    m_height = height;
    updateGeometry();
}

QSize MResizingPlainTextEdit::sizeHint() const
{
    QSize size = QPlainTextEdit::sizeHint();
    size.setHeight(m_height);
    return size;
}

QSize MResizingPlainTextEdit::minimumSizeHint() const
{
    QSize size = QPlainTextEdit::minimumSizeHint();
    size.setHeight(m_height);
    return size;
}
