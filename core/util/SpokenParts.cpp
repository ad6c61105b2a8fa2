#include "core/util/SpokenParts.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

namespace {

// Line breaks count as blanks: a stored text may carry one at its end.
const char* const kBlanks = " \t\r\n";

bool endsSentence(const CString& text)
{
    const char last = text.GetAt(text.GetLength() - 1);
    return last == '.' || last == '?' || last == '!' || last == ':';
}

// A part that opens with a sentence of its own ("A blank number line.", "On the grid, ...: a
// square.  area = 12") begins after a full pause.
bool wholeSentence(const CString& part)
{
    const char first = part.GetAt(0);
    return first >= 'A' && first <= 'Z' && ((endsSentence(part) && !part.EndsWith(":")) || part.Find(".  ", 0) >= 0);
}

} // namespace

CString spokenGaps(const CString& text)
{
    CString out;
    for (int i = 0; i < text.GetLength();) {
        if (text.GetAt(i) != ' ') {
            out += text.GetAt(i++);
            continue;
        }
        int run = 0;
        while (i < text.GetLength() && text.GetAt(i) == ' ') {
            ++run;
            ++i;
        }
        // Blanks at either end are the seam's to judge, so they are kept as they came.
        const bool atEnd = out.IsEmpty() || i == text.GetLength();
        if (atEnd || run == 1) {
            for (int k = 0; k < run; ++k)
                out += ' ';
        } else
            out += endsSentence(out) ? "  " : " ";
    }
    return out;
}

CString spokenTrimmed(const CString& text)
{
    CString trimmed = text;
    trimmed.Trim(kBlanks);
    return trimmed;
}

void appendSpokenPart(CString& text, const CString& part)
{
    // A stored sentence may hold an operand padded to its column ("minus  3.1"): heard, one blank.
    const CString said = spokenTrimmed(spokenGaps(part));
    if (said.IsEmpty())
        return;
    text.TrimRight(kBlanks);
    if (!text.IsEmpty())
        text += endsSentence(text) || wholeSentence(said) ? "  " : " ";
    text += said;
}

CString spokenUnknowns(const CString& text)
{
    // The mark, perhaps in math quotes, after a blank, an opening bracket, a separator or an
    // equals sign, and before one; then the unit words that may follow it up to where its
    // clause ends.
    static const QRegularExpression mark(QStringLiteral(
        R"((?<![^\s(,:;=])(`\?`|\?)(?![^\s),.;:=])(?: ([a-zA-Z\x{00B2}\x{00B3}]+(?: [a-zA-Z\x{00B2}\x{00B3}]+)?)(?=\s*$|[,.;:)]))?)"));
    // Most texts hold no mark: they are given back before the regular expression's copy.
    if (text.Find('?') < 0)
        return text;
    const QString said = text.ToQString();
    QString out;
    qsizetype from = 0;
    for (auto it = mark.globalMatch(said); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += said.mid(from, m.capturedStart() - from);
        out += m.captured(2).isEmpty() ? QStringLiteral("an unknown value")
                                       : QStringLiteral("an unknown number of ") + m.captured(2);
        from = m.capturedEnd();
    }
    if (from == 0)
        return text;
    out += said.mid(from);
    return CString(out);
}

CString spokenNumberSigns(const CString& text)
{
    // Not one inside a word or an entity ("C#", "&#38;").
    static const QRegularExpression sign(QStringLiteral(R"((?<![\w&])# ?(?=[A-Za-z]))"));
    if (text.Find('#') < 0)
        return text;
    QString said = text.ToQString();
    said.replace(sign, QStringLiteral("number of "));
    return CString(said);
}

CString spokenMarks(const CString& text)
{
    return spokenNumberSigns(spokenUnknowns(text));
}
