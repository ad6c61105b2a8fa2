/*
 * Builds a column subtraction with a wanted amount of borrowing by drawing digits and rejecting
 * pairs that miss the target. composeQuestion fixes the shape of the two numbers, then loops over
 * makeOperands, which asks subtrahendDigit for each lower digit, and counts the borrows of each
 * pair. An accepted pair is trimmed, its difference is checked for a decimal point, and only then
 * are the question, the answer and the signature written. Both failure paths request a restart and
 * return false.
 */
#include "generators/decimals/MDecimalSubtractionGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MFixedCharacterGrid.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"

ZV_IMPLEMENT_SERIAL(MDecimalSubtractionGenerator, "CObject", 1)

namespace {

// Whether g borrows among d columns meet the regrouping level; every column that can
// regroup doing so meets any level.
bool decimalColumnSubtractionRegroupMet(int level, int g, int d, int lowPick)
{
    // The top column cannot borrow, which leaves d - 1; with lowPick 2 the last subtrahend digit
    // is 0 and cannot force a borrow either, which leaves d - 2.
    if (g == (lowPick == 2 ? d - 2 : d - 1))
        return true;
    // With 5 columns and lowPick 0, one borrow (0.2) meets level 2, two or three (0.4 and 0.6)
    // meet level 3, and four have already been accepted above. Level 4 has no share of its own, so
    // it accepts nothing but that full count.
    const double share = double(g) / d;
    switch (level) {
    case 0: return g == 0;
    case 1: return g == 1;
    case 2: return share >= 0.1 && share < 0.26;
    case 3: return share > 0.34 && share <= 0.67;
    default: return false;
    }
}

bool decimalColumnSubtractionWanted(int regroup)
{
    // This is a chance for each column, not for the whole number, so the total still has to be
    // checked by decimalColumnSubtractionRegroupMet.
    switch (regroup) {
    case 0: return false;
    case 1: return randomChance(15);
    case 2: return randomChance(25);
    case 3: return randomChance(60);
    default: return true;
    }
}

} // namespace

MDecimalSubtractionGenerator::MDecimalSubtractionGenerator()
    : MDecimalColumnGenerator(kDecimalSubtractionTable, kKindCode, "Decimal Subtraction", "Find each difference.",
        "Complete the calculation to find the difference.")
{
}

int MDecimalSubtractionGenerator::subtrahendDigit(
    int i, int columns, bool ahead, bool wanted, int c, int highPick, int lowPick)
{
    // While tied, the digits so far are equal and a larger digit here would make the difference
    // negative. A highPick other than 0 puts a 0 under a nonzero top digit, so the subtrahend is
    // smaller from the start.
    const bool tied = highPick == 0 && !ahead;
    // Needs c to be at most 8, which makeOperands ensures by lowering its upper limit for a wanted
    // column.
    const auto up = [c] { return randomInt(c + 1, 9); };
    const auto general = [&] { return tied || !wanted ? randomInt(0, c) : up(); };
    if (i == 0)
        return highPick != 0 ? 0 : randomInt(1, c);
    if (i == 1 && highPick == 2)
        return 0;
    if ((i == 1 && highPick == 1) || (i == 2 && highPick == 2))
        return wanted ? up() : randomInt(1, c);
    if (i == 1 || i == 2)
        return general();
    if (i == columns - 2 && columns >= 5)
        return lowPick == 2 ? (tied || !wanted ? randomInt(1, c) : up()) : general();
    if (i == columns - 1) {
        if (lowPick == 2)
            return 0;
        if (tied)
            return randomInt(1, c - 1);
        return wanted ? up() : randomInt(1, c);
    }
    return general();
}

void MDecimalSubtractionGenerator::makeOperands(
    CString& minuend, CString& subtrahend, int regroup, int highPick, int lowPick) const
{
    const int d = digitCount();
    // The digits are appended, and composeQuestion passes the same two texts on every draw, so
    // they must be emptied first.
    minuend = CString();
    subtrahend = CString();
    bool ahead = false;
    for (int i = 0; i < d; ++i) {
        const bool wanted = decimalColumnSubtractionWanted(regroup);
        const int u = wanted ? 8 : 9;
        int c = 0;
        // With lowPick 1 the last minuend digit is 0 and the one before it is at least 1, so that
        // 4.30 can later be shortened to 4.3 and end exactly one place higher.
        if (i == 0)
            c = randomInt(1, u);
        else if (i == d - 2)
            c = randomInt(lowPick == 1 ? 1 : 0, u);
        else if (i == d - 1)
            c = lowPick == 1 ? 0 : randomInt(1, u);
        else
            c = randomInt(0, u);
        const int b = subtrahendDigit(i, d, ahead, wanted, c, highPick, lowPick);
        minuend += char('0' + c);
        subtrahend += char('0' + b);
        ahead = ahead || b < c;
    }
    placeDecimalColumnPoint(minuend, subtrahend, drawDecimalColumnPlace(fields), d);
    stripLeadingZeros(subtrahend);
    alignDecimalOperands(minuend, subtrahend);
}

bool MDecimalSubtractionGenerator::composeQuestion()
{
    const int d = digitCount();
    const int regroup = fields.regroupLevel;
    // "Any" is settled once before the loop, so all redraws of this question share one shape and
    // the borrow check uses the same lowPick as the digits.
    const int highPick = fields.highPlaceMode == 3 ? randomInt(0, 2) : fields.highPlaceMode;
    const int lowPick = fields.lowPlaceMode == 3 ? randomInt(0, 2) : fields.lowPlaceMode;

    MVerticalCalculation calculation;
    CString minuend, subtrahend, difference;
    bool accepted = false;
    for (int draw = 0; draw < kDecimalColumnDrawCap && !accepted; ++draw) {
        makeOperands(minuend, subtrahend, regroup, highPick, lowPick);
        calculation.setOperands(minuend, subtrahend);
        int borrows = 0;
        calculation.differenceDigits(difference, &borrows, nullptr);
        accepted = decimalColumnSubtractionRegroupMet(regroup, borrows, d, lowPick);
    }
    // The draw cap keeps a setting that is hard to meet from looping without end.
    if (!accepted) {
        requestRestart();
        return false;
    }
    // Trimming waits until the subtraction is done, since that works on aligned columns; 4.30 -
    // 1.25 is then written as 4.3 - 1.25.
    stripTrailingZeros(minuend);
    stripTrailingZeros(subtrahend);
    // A negative difference comes back as "0", a zero or whole one loses its point: none
    // makes a question.
    if (difference.Find('.') >= 0)
        stripTrailingZeros(difference);
    // The point is looked up again because the trim above may have removed it, as when 2.00
    // becomes 2.
    if (difference.Find('.') >= 0)
        stripLeadingZeros(difference);
    if (difference.Find('.') < 0) {
        requestRestart();
        return false;
    }

    if (fields.complexity == 0 || fields.complexity == 1)
        showDecimalColumnLayout(*m_current, calculation.subtractionLayout(), fields.complexity, "Difference");
    else
        writeDecimalColumnLine(m_questionContent, minuend, " - ", subtrahend);
    lastAnswer = difference;
    // Hashes the trimmed texts with the minuend first, so padding zeros do not make the same
    // question look different.
    m_signatureInts = { decimalColumnHash(minuend), decimalColumnHash(subtrahend), 0, 0, 0, 0 };
    return true;
}
