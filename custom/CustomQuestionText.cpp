#include "custom/CustomQuestionText.h"

#include "core/model/CString.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"

namespace CustomQuestionText {

bool parseTyped(MMathList& out, const CString& text, int width)
{
    if (text.GetLength() > kMaxTypedBytes)
        return false;
    out.setText(text, width, nullptr);
    return true;
}

bool isTooLong(const QString& text) { return CString(text).GetLength() > kMaxTypedBytes; }

bool holdsUnreadMath(const MMathList& list)
{
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.itemAt(i);
        if (item->isInvalid())
            return true;
        // The parser keeps a bracket group it cannot read as text in its own style.
        if (const MFancyText* fancy = item->fancyText(); fancy && fancy->isUnparsedStyle())
            return true;
        if (const MVerticalList* lines = item->verticalList()) {
            for (int line = 0; line < lines->lineCount(); ++line) {
                if (holdsUnreadMath(*lines->lineAt(line)))
                    return true;
            }
        }
    }
    return false;
}

UnreadSpan findUnread(const QString& text)
{
    const CString whole(text);
    if (whole.GetLength() > kMaxTypedBytes) {
        // The first character whose last byte lies past the limit.
        qsizetype start = 0;
        int bytes = 0;
        while (start < text.size()) {
            const qsizetype next = text.at(start).isHighSurrogate() && start + 1 < text.size() ? start + 2 : start + 1;
            bytes += int(text.mid(start, next - start).toUtf8().size());
            if (bytes > kMaxTypedBytes)
                break;
            start = next;
        }
        return { start, text.size() - start };
    }
    MMathList list;
    const auto unread = [&list](const QString& part) {
        // Only the mathematics is asked about, so the width is any that wraps nothing.
        list.setText(CString(part), 1 << 20, nullptr);
        return holdsUnreadMath(list);
    };
    if (!unread(text))
        return {};
    // The groups as the parser splits the text: "\[" opens none, nesting is counted, and an
    // unclosed group runs to the end.
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool escaped = i > 0 && text.at(i - 1) == QLatin1Char('\\');
        if (c == QLatin1Char('[')) {
            if (!escaped && depth == 0)
                start = i;
            if (!escaped || depth > 0)
                ++depth;
        } else if (c == QLatin1Char(']') && depth > 0) {
            if (--depth == 0 && unread(text.mid(start, i - start + 1)))
                return { start, i - start + 1 };
        }
    }
    if (depth > 0 && unread(text.mid(start)))
        return { start, text.size() - start };
    // Nothing smaller fails alone: the whole text is marked.
    return { 0, text.size() };
}

} // namespace CustomQuestionText
