#include "custom/CustomQuestionText.h"

#include "core/model/CString.h"
#include "custom/MathPalette.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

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

namespace {

// The first place in the math of one bracket group (quoted words aside) where what is typed
// would print as other mathematics than the teacher wrote: two signs with only blanks between
// (2 ++ 3 prints 2 + 3, 3 - - 2 prints 3 + 2), a pair of brackets that holds nothing, a comma
// with three digits after it inside a number (1,000 reads as the point (1, 0)), a word after
// a number and a blank (3 1/4 pizzas prints the letters multiplied, the "pi" as a number).
// -1 when none.
struct TypedAsOther
{
    enum Kind
    {
        None,
        DoubledSign,
        EmptyBrackets,
        DigitGroupComma,
        WordAfterNumber
    };
    Kind kind = None;
    qsizetype at = -1; // where what is refused starts in the math
    qsizetype end = -1; // and where it ends
};

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether the letters from start to end, set apart from a number by a blank, are a word: three
// letters or more that name no function or constant of the math and call nothing. Shorter runs
// are a number's letters, as in 2 x or 5 ab.
bool isWordNotMath(const QString& math, qsizetype start, qsizetype end)
{
    if (end - start < 3)
        return false;
    qsizetype next = end;
    while (next < math.size() && math.at(next) == QLatin1Char(' '))
        ++next;
    if (next < math.size() && math.at(next) == QLatin1Char('('))
        return false;
    const QByteArray word = math.mid(start, end - start).toLatin1().toLower();
    for (int length = 2; length <= word.size(); ++length) {
        if (isFunctionKeyword(word.constData(), length))
            return false;
    }
    return true;
}

TypedAsOther findTypedAsOther(const QString& math)
{
    const auto isSign = [](QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); };
    const auto isDigit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    bool quoted = false;
    qsizetype lastSign = -1; // a sign with only blanks after it so far
    qsizetype lastOpen = -1; // a "(" with only blanks after it so far
    for (qsizetype i = 0; i < math.size(); ++i) {
        const QChar c = math.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        if (quoted || c == QLatin1Char('"')) {
            lastSign = lastOpen = -1;
            continue;
        }
        if (c == QLatin1Char(' '))
            continue;
        if (isSign(c) && lastSign >= 0)
            return { TypedAsOther::DoubledSign, lastSign, i + 1 };
        if (c == QLatin1Char(')') && lastOpen >= 0)
            return { TypedAsOther::EmptyBrackets, lastOpen, i + 1 };
        if (c == QLatin1Char(',') && i > 0 && isDigit(math.at(i - 1))) {
            qsizetype end = i + 1;
            while (end < math.size() && isDigit(math.at(end)))
                ++end;
            qsizetype start = i;
            while (start > 0 && isDigit(math.at(start - 1)))
                --start;
            if (end - i - 1 == 3)
                return { TypedAsOther::DigitGroupComma, start, end };
        }
        if (isAsciiLetter(c) && i > 1 && math.at(i - 1) == QLatin1Char(' ')) {
            qsizetype before = i - 1;
            while (before > 0 && math.at(before) == QLatin1Char(' '))
                --before;
            qsizetype end = i;
            while (end < math.size() && isAsciiLetter(math.at(end)))
                ++end;
            if (isDigit(math.at(before)) && isWordNotMath(math, i, end))
                return { TypedAsOther::WordAfterNumber, i, end };
            i = end - 1; // the rest of the letters are no start of a word
            lastSign = lastOpen = -1;
            continue;
        }
        lastSign = isSign(c) ? i : -1;
        lastOpen = c == QLatin1Char('(') ? i : -1;
    }
    return {};
}

// The math of each top-level bracket group of the text, as the parser splits it: "\[" opens
// none, nesting is counted, and an unclosed group runs to the end. The callback gets where the
// group starts and its length, and stops the walk by returning true.
template <class F> bool anyGroup(const QString& text, F&& f)
{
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
            if (--depth == 0 && f(start, i - start + 1))
                return true;
        }
    }
    return depth > 0 && f(start, text.size() - start);
}

// Whether a part is a closed group that holds no math or math that would print as other
// mathematics.
bool isTypedAsOther(const QString& part)
{
    if (part.size() < 2 || !part.startsWith(QLatin1Char('[')) || !part.endsWith(QLatin1Char(']')))
        return false;
    const QString math = part.mid(1, part.size() - 2);
    return math.trimmed().isEmpty() || findTypedAsOther(math).kind != TypedAsOther::None;
}

} // namespace

bool printsAsOther(const QString& text)
{
    return anyGroup(
        text, [&text](qsizetype start, qsizetype length) { return isTypedAsOther(text.mid(start, length)); });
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
    // A group that would print as other mathematics than typed is marked first, as the parser
    // reads it without complaint.
    UnreadSpan found;
    const auto mark = [&](qsizetype start, qsizetype length) {
        found = { start, length };
        return true;
    };
    if (anyGroup(text, [&](qsizetype start, qsizetype length) {
            return isTypedAsOther(text.mid(start, length)) && mark(start, length);
        }))
        return found;
    if (!unread(text))
        return {};
    if (anyGroup(text, [&](qsizetype start, qsizetype length) {
            return unread(text.mid(start, length)) && mark(start, length);
        }))
        return found;
    // Nothing smaller fails alone: the whole text is marked.
    return { 0, text.size() };
}

namespace {

QString tr(const char* text) { return QCoreApplication::translate("CustomQuestionText", text); }

QString noExpressionCause() { return tr("it is no expression, equation or inequality"); }

bool isOperator(QChar c) { return QStringLiteral("+-*/^=<>").contains(c); }

// A character the Symbol menu inserts is text, written beside the math: said with what the
// math takes in its place, where it has one. Empty for any other character.
QString paletteSymbolCause(QChar c)
{
    const QString symbol(c);
    for (const int id : MathPalette::symbolMenu()) {
        if (MathPalette::paletteTable().value(id).text != symbol)
            continue;
        if (c == QChar(0x00F7))
            return tr("\"%1\" from the Symbol menu goes outside the brackets; inside them, divide with \"/\"").arg(c);
        if (c == QChar(0x00D7) || c == QChar(0x00B7))
            return tr("\"%1\" from the Symbol menu goes outside the brackets; inside them, multiply with \"*\"")
                .arg(c);
        return tr("\"%1\" from the Symbol menu goes outside the brackets").arg(c);
    }
    return {};
}

// An operator with an operand left out: where it stands in the math, and whether the left
// one is missing rather than the right.
struct MissingOperand
{
    qsizetype at = -1;
    bool before = false;
};

// The first operator at the start or end of the math, or next to a bracket, a comma or an
// operator that no operand separates it from. A minus may start an operand, "<=" and ">="
// are one sign, and a plus sign after an operator is dropped as the reader drops it.
MissingOperand findMissingOperand(const QString& math)
{
    const auto takesNoSign = [](QChar c) { return QStringLiteral("*/^=<>").contains(c); };
    QChar previous = QLatin1Char('(');
    qsizetype previousAt = -1;
    for (qsizetype i = 0; i < math.size(); ++i) {
        const QChar c = math.at(i);
        if (c == QLatin1Char(' '))
            continue;
        const bool afterOperator = isOperator(previous);
        const bool startsOperand = afterOperator || previous == QLatin1Char('(') || previous == QLatin1Char(',');
        const bool relation = c == QLatin1Char('=') && (previous == QLatin1Char('<') || previous == QLatin1Char('>'));
        if (startsOperand && takesNoSign(c) && !relation)
            return afterOperator ? MissingOperand { previousAt, false } : MissingOperand { i, true };
        if (afterOperator && (c == QLatin1Char(')') || c == QLatin1Char(',')))
            return { previousAt, false };
        previous = c;
        previousAt = i;
    }
    if (isOperator(previous))
        return { previousAt, false };
    return {};
}

} // namespace

QString unreadCause(const QString& text, const UnreadSpan& span)
{
    if (span.isEmpty())
        return {};
    if (isTooLong(text)) {
        return tr("the text is too long: it may hold at most %1 characters (an accented letter counts as two), "
                  "and it holds %2")
            .arg(kMaxTypedBytes)
            .arg(CString(text).GetLength());
    }
    const QString part = text.mid(span.start, span.length);
    if (!part.startsWith(QLatin1Char('[')) || !part.endsWith(QLatin1Char(']')))
        return tr("the \"[\" that starts it is not closed by a \"]\"");
    const QString math = part.mid(1, part.size() - 2);
    for (const QChar c : math) {
        const ushort u = c.unicode();
        const bool allowed = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
            || QStringLiteral(" \"()*+,-./<=>[]^_").contains(c);
        if (allowed)
            continue;
        if (const QString symbol = paletteSymbolCause(c); !symbol.isEmpty())
            return symbol;
        return tr("\"%1\" is no part of the math that can be typed").arg(c);
    }
    int depth = 0;
    for (const QChar c : math) {
        if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')') && --depth < 0)
            return tr("a \")\" closes no \"(\"");
    }
    if (depth > 0)
        return tr("a \"(\" is not closed by a \")\"");
    const QString trimmed = math.trimmed();
    if (trimmed.isEmpty())
        return tr("the brackets hold no math");
    switch (const TypedAsOther other = findTypedAsOther(math); other.kind) {
    case TypedAsOther::DoubledSign:
        return tr("two signs stand side by side in \"%1\": type one of them, or put a negative number in "
                  "brackets, as in 5 + (-3)")
            .arg(math.mid(other.at, other.end - other.at));
    case TypedAsOther::EmptyBrackets:
        return tr("a \"(\" and its \")\" hold no math");
    case TypedAsOther::DigitGroupComma:
        return tr("a comma stands inside the number \"%1\": a thousand is typed 1000, and the comma of a point "
                  "is followed by a blank, as in (1, 5)")
            .arg(math.mid(other.at, other.end - other.at));
    case TypedAsOther::WordAfterNumber:
        return tr("the word \"%1\" would print as letters multiplied together: words go outside the brackets, "
                  "as in [5] %1")
            .arg(math.mid(other.at, other.end - other.at));
    case TypedAsOther::None:
        break;
    }
    if (const MissingOperand missing = findMissingOperand(math); missing.at >= 0) {
        const QString sign = math.at(missing.at);
        return missing.before ? tr("a number or letter is left out before the \"%1\"").arg(sign)
                              : tr("a number or letter is left out after the \"%1\"").arg(sign);
    }
    return noExpressionCause();
}

QString graphLineFailure(const QString& command, const QString& errorText)
{
    // The plane reads a line that is no command as math; when that reading fails, the cause
    // is the one the same math gets between brackets in a question.
    if (!errorText.startsWith(QLatin1String("Can not read '")))
        return errorText;
    const QString math = QLatin1Char('[') + command.trimmed() + QLatin1Char(']');
    const UnreadSpan span = findUnread(math);
    if (span.isEmpty() || span.start != 0 || span.length != math.size())
        return errorText;
    const QString cause = unreadCause(math, span);
    if (cause == noExpressionCause())
        return errorText;
    QString said = errorText;
    if (said.endsWith(QLatin1Char('.')))
        said.chop(1);
    return tr("%1: %2").arg(said, cause);
}

} // namespace CustomQuestionText
