// The readings of typed math through the editor's own road from a text to the question's list,
// as the sheet and the key write them (AsciiMath). Every row that was right before stays as
// it was; a mixed number is read wherever a number stands; and what would print as other
// mathematics than typed is refused with its cause, while a stored text keeps its reading.
#include "core/model/CString.h"
#include "custom/CustomQuestionText.h"
#include "custom/MCustomQuestionGenerator.h"
#include "document/MExpQuestion.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "tests/core/RecordingPaintSink.h"
#include "tests/document/assignment/LetterPdf.h"
#include "tests/support/TestSupport.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtGui/QPageSize>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

// A namespace of its own: in the batched build this file shares a unit with other tests.
namespace custom_question_reading_test {

namespace {

std::string readAs(const char* typed)
{
    MMathList list;
    EXPECT_TRUE(CustomQuestionText::parseTyped(list, CString(typed), 8640)) << typed;
    const CString ascii = list.delimitedText(2);
    return ascii.data() ? ascii.data() : "";
}

} // namespace

struct ReadingRow
{
    const char* typed;
    const char* ascii; // as the sheet and the key write it
};

const ReadingRow kReadingRows[] = {
    // Readings of numbers that held before the mixed number.
    { "[21/2]", "`21/2`" },
    { "[2*1/2]", "`2*1/2`" },
    { "[2 (1/2)]", "`2*1/2`" },
    { "[1 2]", "`12`" },
    { "[1/2x]", "`1/(2x)`" },
    { "[3/4]", "`3/4`" },
    { "[-3/4]", "`-3/4`" },
    { "[2 x]", "`2x`" },
    { "[2.5]", "`2.5`" },
    { "[1/2+1/3]", "`1/2+1/3`" },
    { "[3 - 1/2]", "`3-1/2`" },
    { "[x 1/2]", "`x_1/2`" },
    { "[2 1/2x]", "`21/(2x)`" },
    { "[2 1/2 x]", "`21/(2x)`" },
    { "[2 1/2^2]", "`21/2^2`" },
    { "[2 1/2(3)]", "`21/2*3`" },
    { "[1.5 1/2]", "`1.51/2`" },
    { "[6/2 1/2]", "`(6/21)/2`" },
    { "[1 2 1/2]", "`121/2`" },
    { "[2 1/2.5]", "`21/2.5`" },
    { "[2 3/2]", "`23/2`" },
    { "[2 0/3]", "`20/3`" },
    // Mixed numbers, alone and wherever a number stands: in a relation, a point, a list, a
    // graph line, before a unit or a word.
    { "[2 1/2]", "`2 1/2`" },
    { "[-2 1/2]", "`-2 1/2`" },
    { "[10 1/5]", "`10 1/5`" },
    { "[2 1/2*4]", "`2 1/2*4`" },
    { "[-3 1/4 + 10 1/5]", "`-3 1/4+10 1/5`" },
    { "[x = 2 1/2]", "`x=2 1/2`" },
    { "[y = -3 1/4]", "`y=-3 1/4`" },
    { "[x < 2 1/2]", "`xlt2 1/2`" },
    { "[2 1/2 * 4 = 10]", "`2 1/2*4=10`" },
    { "[(2 1/2, 3)]", "`(2 1/2,3)`" },
    { "[2 1/2, 3 1/4, 5]", "`(2 1/2,3 1/4,5)`" },
    { "[y = x + 2 1/2]", "`y=x+2 1/2`" },
    { "[2 1/2 m]", "`2 1/2m`" },
    // Signs, groups, points and relations that read right.
    { "[3 - (-2)]", "`3-(-2)`" },
    { "[(1,5)]", "`(1,5)`" },
    { "[(1, 2)]", "`(1,2)`" },
    { "[x^-2]", "`x^-2`" },
    { "[2*-3]", "`2*-3`" },
    { "[-(-3)]", "`-(-3)`" },
    { "[(-3)^2]", "`(-3)^2`" },
    { "[y = 2x + 1]", "`y=2x+1`" },
    { "[x = 21/2]", "`x=21/2`" },
    { "[2 1/2 x = 3]", "`21/(2x)=3`" },
    { "[x > 5 or x < 1 2]", "`x>5orxlt12`" },
};

TEST(CustomQuestionReading, TypedMathPrintsAsTyped)
{
    for (const ReadingRow& c : kReadingRows) {
        EXPECT_EQ(readAs(c.typed), c.ascii) << c.typed;
        const QString text = QString::fromUtf8(c.typed);
        EXPECT_TRUE(CustomQuestionText::findUnread(text).isEmpty()) << c.typed;
        EXPECT_FALSE(CustomQuestionText::printsAsOther(text)) << c.typed;
    }
}

// What the parser would read as other mathematics than typed (2 ++ 3 as 2 + 3, [] as 0, 1,000
// as the point (1, 0)) is marked with its cause; the list itself reads as it did, so a question
// stored with such a text still makes what it made.
TEST(CustomQuestionReading, TextThatWouldPrintAsOtherMathIsRefused)
{
    const struct
    {
        const char* typed;
        const char* cause;
    } cases[] = {
        { "[2 ++ 3]",
            "two signs stand side by side in \"++\": type one of them, or put a negative number in brackets, as in 5 + "
            "(-3)" },
        { "[3 - - 2]",
            "two signs stand side by side in \"- -\": type one of them, or put a negative number in brackets, as in 5 "
            "+ (-3)" },
        { "[2 + -3]",
            "two signs stand side by side in \"+ -\": type one of them, or put a negative number in brackets, as in 5 "
            "+ (-3)" },
        { "[]", "the brackets hold no math" },
        { "[2 + ()]", "a \"(\" and its \")\" hold no math" },
        { "[1,000]",
            "a comma stands inside the number \"1,000\": a thousand is typed 1000, and the comma of a point is "
            "followed by a blank, as in (1, 5)" },
        { "[(1,000)]",
            "a comma stands inside the number \"1,000\": a thousand is typed 1000, and the comma of a point is "
            "followed by a blank, as in (1, 5)" },
        { "[3 1/4 pizzas]",
            "the word \"pizzas\" would print as letters multiplied together: words go outside the brackets, as in "
            "[5] pizzas" },
        { "[5 apples + 2]",
            "the word \"apples\" would print as letters multiplied together: words go outside the brackets, as in "
            "[5] apples" },
        { "[x = 12 Cups]",
            "the word \"Cups\" would print as letters multiplied together: words go outside the brackets, as in "
            "[5] Cups" },
    };
    for (const auto& c : cases) {
        const QString text = QStringLiteral("Find ") + QString::fromUtf8(c.typed) + QStringLiteral(" now.");
        const CustomQuestionText::UnreadSpan span = CustomQuestionText::findUnread(text);
        EXPECT_EQ(span.start, 5) << c.typed;
        EXPECT_EQ(span.length, qsizetype(std::strlen(c.typed))) << c.typed;
        EXPECT_EQ(CustomQuestionText::unreadCause(text, span).toStdString(), c.cause) << c.typed;
        EXPECT_TRUE(CustomQuestionText::printsAsOther(text)) << c.typed;
    }
    // Kept as it was read: signs merged, the comma a point's.
    EXPECT_EQ(readAs("[2 ++ 3]"), "`2+3`");
    EXPECT_EQ(readAs("[1,000]"), "`(1,0)`");
    EXPECT_EQ(readAs("[3 1/4 pizzas]"), "`3 1/4piz^2as`");
    // A sign inside quoted words is no doubled sign.
    EXPECT_FALSE(CustomQuestionText::printsAsOther(QStringLiteral("[x + \"a -- b\"]")));
    // A number's letters, a function, a constant, quoted words and letters without a blank
    // are math as typed, not words.
    for (const char* typed : { "[2 x]", "[5 ab]", "[2 sin(x)]", "[3 sqrt(4)]", "[2 pi]", "[3 abs(x)]",
             "[4 \"apples\"]", "[5pizzas]", "[x > 5 or x < 1 2]", "[2 ln x]" })
        EXPECT_FALSE(CustomQuestionText::printsAsOther(QString::fromUtf8(typed))) << typed;
}

struct BracketRow
{
    const char* typed;
    const char* ascii;
    const char* latex;
    const char* drawn; // the texts the sheet draws, in order
};

const BracketRow kBracketRows[] = {
    { "[5 + (-3)]", "`5+(-3)`", "\\(5+(-3)\\)", "5+(\u22123)" },
    { "[9 * (-3)]", "`9*(-3)`", "\\(9\\cdot(-3)\\)", "9\u22c5(\u22123)" },
    { "[(-3) + 5]", "`(-3)+5`", "\\((-3)+5\\)", "(\u22123)+5" },
    { "[2(-3)]", "`2*(-3)`", "\\(2\\cdot(-3)\\)", "2\u22c5(\u22123)" },
    { "[x = (-2.5)]", "`x=(-2.5)`", "\\(x=(-2.5)\\)", "x=(\u22122.5)" },
    { "[5 + (-3) = 2]", "`5+(-3)=2`", "\\(5+(-3)=2\\)", "5+(\u22123)=2" },
    // A negative fraction, mixed number or term keeps its brackets as a number does.
    { "[5 + (-1/2)]", "`5+(-1/2)`", "\\(5+\\left(-\\frac12\\right)\\)", "5+(\u221212)" },
    { "[(-1/2) + 5]", "`(-1/2)+5`", "\\(\\left(-\\frac12\\right)+5\\)", "(\u221212)+5" },
    { "[2 * (-1/2)]", "`2*(-1/2)`", "\\(2\\cdot\\left(-\\frac12\\right)\\)", "2\u22c5(\u221212)" },
    { "[5 + (-1 1/2)]", "`5+(-1 1/2)`", "\\(5+(-1\\frac12)\\)", "5+(\u2212112)" },
    { "[3 + (-x)]", "`3+(-x)`", "\\(3+(-x)\\)", "3+(\u2212x)" },
    { "[3 + (-2x)]", "`3+(-2x)`", "\\(3+(-2x)\\)", "3+(\u22122x)" },
    { "[x = (-x)]", "`x=(-x)`", "\\(x=(-x)\\)", "x=(\u2212x)" },
    // As before.
    { "[-3 + 5]", "`-3+5`", "\\(-3+5\\)", "\u22123+5" },
    { "[5 - 3]", "`5-3`", "\\(5-3\\)", "5\u22123" },
    { "[3 - (-2)]", "`3-(-2)`", "\\(3-(-2)\\)", "3\u2212(\u22122)" },
    { "[(-3)^2]", "`(-3)^2`", "\\((-3)^2\\)", "(\u22123)2" },
    { "[9 * -3]", "`9*-3`", "\\(9\\cdot-3\\)", "9\u22c5\u22123" },
    { "[5 - 1/2]", "`5-1/2`", "\\(5-\\frac12\\)", "5\u221212" },
    { "[3 - (-1/2)]", "`3-(-1/2)`", "\\(3-\\left(-\\frac12\\right)\\)", "3\u2212(\u221212)" },
    { "[3 + -2x]", "`3-2x`", "\\(3-2x\\)", "3\u22122x" },
    { "[2 - (-x)]", "`2-(-x)`", "\\(2-(-x)\\)", "2\u2212(\u2212x)" },
    { "[(-x)^2]", "`(-x)^2`", "\\((-x)^2\\)", "(\u2212x)2" },
    { "[2^(-x)]", "`2^-x`", "\\(2^{-x}\\)", "2\u2212x" },
};

// Brackets typed round a negative number, fraction or term stay on the sheet and in the key:
// adding a negative number is no subtraction. Where none were typed, a sum writes its
// subtraction as before.
TEST(CustomQuestionReading, BracketsTypedRoundANegativeNumberStay)
{
    for (const BracketRow& c : kBracketRows) {
        EXPECT_EQ(readAs(c.typed), c.ascii) << c.typed;
        MMathList list;
        ASSERT_TRUE(CustomQuestionText::parseTyped(list, CString(c.typed), 8640));
        EXPECT_STREQ(list.delimitedText(0).data(), c.latex) << c.typed;
        EXPECT_EQ(drawnText(list).remove(QLatin1Char(' ')).toStdString(), QString::fromUtf8(c.drawn).toStdString())
            << c.typed;
    }
}

// Printed to a PDF with its answer key, an assignment holding the typed rows says what the sheet
// draws: each row's text as the PDF gives it back is the text its list draws, and the answer is in
// the key.
TEST(CustomQuestionReading, TheRowsPrintToPdfAsTheSheetDrawsThem)
{
    // A row of the reading table prints what its list draws; a row of the bracket table what the
    // table says the sheet draws.
    std::vector<const char*> typed;
    std::vector<QString> drawn;
    for (const ReadingRow& r : kReadingRows) {
        MMathList list;
        ASSERT_TRUE(CustomQuestionText::parseTyped(list, CString(r.typed), 8640));
        typed.push_back(r.typed);
        drawn.push_back(drawnText(list).remove(QLatin1Char(' ')));
    }
    for (const BracketRow& r : kBracketRows) {
        typed.push_back(r.typed);
        drawn.push_back(QString::fromUtf8(r.drawn));
    }
    const char* answer = "[5 + (-1/2)]";
    MDocument document;
    document.reset();
    document.setPageSizeCode(QPageSize::Letter);
    // Each row on a line of its own between two marks, so the PDF's text parts at the marks; a
    // few rows a question, so that every question fits on a page.
    constexpr size_t kRowsAQuestion = 8;
    for (size_t first = 0; first < typed.size(); first += kRowsAQuestion) {
        QString question;
        for (size_t i = first; i < std::min(typed.size(), first + kRowsAQuestion); ++i)
            question += QStringLiteral("Start ") + QString::fromUtf8(typed[i]) + QStringLiteral(" End\n");
        auto* set = new MCustomQuestionGenerator;
        set->fields.questionText = CString(question.toUtf8().constData());
        set->fields.answerText = CString(answer);
        document.questionSets.AddTail(set);
        ASSERT_EQ(set->acceptQuestion(set->makeQuestion()), 1);
    }
    document.renumber();
    const QString path = QDir(zvtest::testTempDir()).filePath(QStringLiteral("typed-readings.pdf"));
    zvtest::printDocumentToLetterPdf(document, path);
    // The raw text keeps the order of drawing, as the sheet's texts are listed.
    QString text
        = zvtest::runPoppler(QStringLiteral("pdftotext"), { QStringLiteral("-raw"), path, QStringLiteral("-") });
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    // The face's dot operator comes back as the middle dot, the one sign it has for both.
    text.replace(QChar(0x00B7), QChar(0x22C5));
    qsizetype at = 0;
    for (size_t i = 0; i < typed.size(); ++i) {
        const qsizetype start = text.indexOf(QStringLiteral("Start"), at);
        const qsizetype end = start < 0 ? -1 : text.indexOf(QStringLiteral("End"), start);
        ASSERT_GE(end, 0) << typed[i];
        EXPECT_EQ(text.mid(start + 5, end - start - 5).toStdString(), drawn[i].toStdString()) << typed[i];
        at = end;
    }
    MMathList key;
    ASSERT_TRUE(CustomQuestionText::parseTyped(key, CString(answer), 8640));
    EXPECT_TRUE(text.mid(at).contains(drawnText(key).remove(QLatin1Char(' '))));
}

} // namespace custom_question_reading_test
