/*
 * Supplies the number, text and drawing steps that the decimal-division topics share. Numbers are
 * drawn and tested as integers, become digit strings once a draw is kept, and get their decimal
 * point from a separate count of places. The finished division is then laid out as long division
 * and split between the question's work and answer shapes.
 */
#include "generators/decimal-division/DecimalDivisionSteps.h"

#include "core/util/RandomHelpers.h"
#include "document/MExpQuestion.h"
#include "figures/MFixedCharacterGrid.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/MMathList.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "kit/words/NumberTexts.h"
#include "math/objects/MMathObject.h"

#include <memory>

CString withDecimalPoint(CString digits, int places)
{
    if (places <= 0)
        return digits;
    // Padding guarantees that the insert position below is not negative: "5" with 2 places becomes
    // "05", then ".05", and finally "0.05".
    while (digits.GetLength() < places)
        digits.Insert(0, '0');
    digits.Insert(digits.GetLength() - places, '.');
    if (digits.GetAt(0) == '.')
        digits.Insert(0, '0');
    return digits;
}

CString plainDecimalDigits(const CString& digits, int places)
{
    // The point has to be placed before the zeros are stripped: "1250" with 2 places is "12.50"
    // and then "12.5".
    CString text = withDecimalPoint(digits, places);
    stripTrailingZeros(text);
    return text;
}

quint64 drawDivisionDigits(int count, int firstLow, int innerLow)
{
    quint64 value = 0;
    quint64 place = 1;
    for (int i = 0; i < count; ++i, place *= 10) {
        // A single digit is both first and last, so it uses firstLow. A firstLow of 1 or more
        // keeps the number at exactly count digits and free of trailing zeros.
        const bool edge = i == 0 || i == count - 1;
        value += quint64(randomInt(edge ? firstLow : innerLow, 9)) * place;
    }
    return value;
}

CString digitStringOf(quint64 value)
{
    CString digits;
    // The digits come off the right end, so each goes in front of those before it: 705 builds "5",
    // "05", "705".
    for (; value != 0; value /= 10)
        digits.Insert(0, char('0' + value % 10));
    return digits;
}

int decimalLength(quint64 value)
{
    int length = 1;
    for (; value >= 10; value /= 10)
        ++length;
    return length;
}

int trailingZerosAfter(quint64 value, int significant, int minZeros, int maxZeros)
{
    // Zero would keep the loop below running forever, as 0 % 10 and 0 / 10 are both 0.
    if (value == 0)
        return -1;
    int zeros = 0;
    for (; value % 10 == 0; value /= 10)
        ++zeros;
    // The value has lost its zeros by now: 45000 with 2 significant digits and 1 to 3 zeros
    // allowed gives 3, but -1 if at most 2 are allowed.
    return decimalLength(value) == significant && zeros >= minZeros && zeros <= maxZeros ? zeros : -1;
}

void addDivisionShapes(MExpQuestion& question, const DecimalDivision& division, int strategy, bool showRightZeros,
    int complexity)
{
    if (strategy < 0 || strategy > 2)
        return;
    CString dividendDigits;
    std::unique_ptr<MShape> layout(MDiagramMaker().longDivision(strategy, division.dashLine, showRightZeros,
        division.quotientDigits, division.divisorDigits, division.remainderDigits, dividendDigits,
        division.layoutPlaces));
    // A divisor with decimals is drawn shifted to a whole number; the figure says which
    // division it stands for.
    const int divisorPoint = division.divisorText.Find('.');
    if (divisorPoint >= 0) {
        // The factor gains one zero for each digit after the point, so "0.04" gives 100.
        CString factor("1");
        for (int i = divisorPoint + 1; i < division.divisorText.GetLength(); ++i)
            factor += '0';
        layout->descriptionText += "  It is " + division.dividendText + " divided by " + division.divisorText
            + " with both numbers multiplied by " + factor + ".";
    }
    auto spare = std::make_unique<MShape>(CString());
    if (complexity == 0) {
        // Step 0 is the division's last step: its quotient digit, partial quotient,
        // subtraction and the difference under it are what the student completes.
        for (const char* part : { "Top Quotient Digit 0", "Right Quotient Digit 0", "Partial Quotient Top 0",
                 "Partial Quotient Right 0", "Long Division Minuend 0", "Long Division Subtrahend 0",
                 "Remainder Digit" })
            layout->moveElementsNamed<MLabel>(CString(part), 1, spare.get());
        MDiagramMaker::describeWrittenDigits(*spare, CString("last step of the division"));
        // Colouring after the move makes only the moved labels red; the rest of the layout keeps
        // its colours.
        MShape::setColorRecursive(spare.get(), 255, nullptr, 1);
        // release() stops the unique_ptr from deleting a shape that the question now holds.
        question.setWorkShape(layout.release());
        question.setAnswerShape(spare.release());
    } else {
        MShape::setColorRecursive(layout.get(), 255, nullptr, 1);
        question.setWorkShape(spare.release());
        question.setAnswerShape(layout.release());
    }
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}

MMathList lastDigitSlip(const CString& answer)
{
    CString wrong = answer;
    // An empty answer stays empty. Drawing from 1 to 9 keeps the slip from ending in 0: "2.5" may
    // become "2.7".
    if (wrong.GetLength() > 0)
        wrong.SetAt(wrong.GetLength() - 1, char('0' + randomInt(1, 9)));
    return MMathList(MMathObject(wrong));
}
