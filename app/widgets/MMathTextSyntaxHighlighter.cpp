/*
 * Scans each block once, counting open brackets, and formats a span when the outermost one closes.
 * The depth left at the end becomes the block's state, from which the next block continues.
 */
#include "app/widgets/MMathTextSyntaxHighlighter.h"

#include "core/util/MGlobalObject.h"

#include <QtGui/QBrush>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <algorithm>

MMathTextSyntaxHighlighter::MMathTextSyntaxHighlighter(QTextDocument* document) : QSyntaxHighlighter(document)
{
    m_mathFormat.setFontWeight(QFont::Bold);
    const QColor blue = theGlobalObject.isDarkScheme() ? QColor(0, 172, 236) : QColor(0, 105, 180);
    m_mathFormat.setForeground(QBrush(blue, Qt::SolidPattern));
}

void MMathTextSyntaxHighlighter::highlightBlock(const QString& text)
{
    // The state is -1 where none has been set, which counts as depth 0.
    int depth = std::max(previousBlockState(), 0);
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('[') && (i == 0 || text.at(i - 1) != QLatin1Char('\\'))) {
            if (depth == 0)
                start = i;
            ++depth;
        } else if (c == QLatin1Char(']')) {
            if (depth == 1) {
                // In "x [a[b]] y" the inner pair only moves the depth from 1 to 2 and back; the
                // last bracket formats 6 characters from index 2.
                setFormat(start, i - start + 1, m_mathFormat);
                depth = 0;
            } else if (depth > 0) {
                --depth;
            }
        }
    }
    if (depth > 0)
        setFormat(start, int(text.size()) - start, m_mathFormat);
    setCurrentBlockState(depth);
}
