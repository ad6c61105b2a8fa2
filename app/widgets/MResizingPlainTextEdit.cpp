#include "app/widgets/MResizingPlainTextEdit.h"

#include <QtCore/QEvent>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QTextBlock>
#include <QtGui/QTextDocument>
#include <QtGui/QTextLayout>
#include <QtWidgets/QPlainTextDocumentLayout>

#include <algorithm>
#include <cmath>

MResizingPlainTextEdit::MResizingPlainTextEdit(QWidget* parent) : QPlainTextEdit(parent)
{
    setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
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

double MResizingPlainTextEdit::shownLinesHeight() const
{
    // A line is as tall as its layout makes it: whole pixels from the font's fractional
    // metrics, and never less than the glyphs' height where the leading is negative; more
    // where a glyph comes from a taller fallback font. The font's rounded line spacing can
    // fall short of that by a pixel a line, and the last line would scroll.
    const QFontMetricsF metrics(font());
    const double row = std::ceil(std::max(metrics.height(), metrics.lineSpacing()));
    auto* plain = qobject_cast<QPlainTextDocumentLayout*>(document()->documentLayout());
    double height = 0;
    int counted = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid() && counted < m_shownLines; block = block.next()) {
        // The plain-text layout lays blocks out when they are first painted, and says nothing
        // when their lines come out taller; only the first few blocks are measured here.
        if (plain)
            plain->ensureBlockLayout(block);
        const QTextLayout* layout = block.layout();
        const int lines = layout ? layout->lineCount() : 0;
        for (int i = 0; i < lines && counted < m_shownLines; ++i, ++counted)
            height += std::max(row, std::ceil(layout->lineAt(i).height()));
    }
    return height + row * (m_shownLines - counted); // the rows an empty or short text keeps
}

void MResizingPlainTextEdit::docSizeChanged()
{
    // The plain-text layout measures the document in lines.
    const int documentLines = int(std::lround(document()->size().height()));
    m_shownLines = std::max(m_minimumLines, std::min(m_maximumLines, documentLines));
    // Worked out in double and held to what a widget may be, so that an absurd line count
    // cannot overflow the height.
    const double exact = shownLinesHeight() + 2 * document()->documentMargin() + m_frameHeight + 1;
    const int height = int(std::min(exact, double(QWIDGETSIZE_MAX)));
    if (height == m_height)
        return;
    m_height = height;
    updateGeometry();
}

void MResizingPlainTextEdit::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    // A font set later (by the edit's owner or a style sheet) lays the lines out anew.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        docSizeChanged();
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
