/*
 * Turns a wrapped list into plain text lines and a greatest width, and searches such lines for a
 * point's name split from its coordinates. The text and the width both walk the rows picked by one
 * shared helper, so they describe the same lines. The search sees strings only: a test can hand it
 * the texts made here or lines of its own, and gets back a message ready to print, or an empty
 * string.
 */
#include "tests/graphs/WrappedLinesSupport.h"

#include "core/drawing/MLayoutBox.h"
#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

namespace zvtest {

namespace {

// The list's own lines: the rows of its one vertical list, or the list itself.
QList<MMathList*> linesOf(const MMathList& list)
{
    QList<MMathList*> lines;
    const MMathObject* only = list.count() == 1 ? list.itemAt(0) : nullptr;
    if (only && only->verticalList()) {
        for (int i = 0; i < only->verticalList()->lineCount(); ++i)
            lines << only->verticalList()->lineAt(i);
    } else {
        // The list stands as its own single line. The cast is needed because the result holds
        // non-const pointers.
        lines << const_cast<MMathList*>(&list);
    }
    return lines;
}

} // namespace

QStringList wrappedLineTexts(const MMathList& list)
{
    QStringList texts;
    for (const MMathList* line : linesOf(list))
        texts << QString::fromUtf8(line->toInputText().data());
    return texts;
}

int widestLineWidth(const MMathList& list)
{
    int widest = 0;
    for (MMathList* line : linesOf(list))
        widest = std::max(widest, line->measure().width());
    return widest;
}

QString namedPointCut(const QStringList& lines)
{
    // The letter must stand alone: "point A" and "B1" match, but "AB" does not, since its B
    // follows another letter.
    static const QRegularExpression endsWithName(QStringLiteral("(^|[^A-Za-z0-9])[A-Z][0-9'′″]*\\s*$"));
    static const QRegularExpression opensWithPair(QStringLiteral("^\\s*\\("));
    for (int i = 0; i < lines.size(); ++i) {
        int depth = 0;
        for (const QChar ch : lines[i]) {
            depth += ch == u'(' ? 1 : ch == u')' ? -1 : 0;
            // Stopping below zero keeps ")(" from adding up to zero, so it is still reported.
            if (depth < 0)
                break;
        }
        if (depth != 0)
            return QStringLiteral("line %1 holds part of a pair: \"%2\"").arg(i).arg(lines[i]);
        if (i + 1 < lines.size() && endsWithName.match(lines[i]).hasMatch()
            && opensWithPair.match(lines[i + 1]).hasMatch())
            return QStringLiteral("line %1 \"%2\" ends with a point's letter, line %3 \"%4\" opens with its "
                                  "coordinates")
                .arg(i)
                .arg(lines[i])
                .arg(i + 1)
                .arg(lines[i + 1]);
    }
    return QString();
}

} // namespace zvtest
