/*
 * Draws two decimals whose addition carries in as many columns as the regrouping level asks, and
 * turns them into a question. composeQuestion translates the level into a range of carry counts,
 * makeOperands builds the digits from the right and gives up once that range is out of reach, and
 * the carry count of the calculation itself decides. The accepted numbers are then trimmed and
 * shown as a vertical layout or a line of text.
 */
#include "generators/decimals/MDecimalAdditionGenerator.h"

#include "core/util/RandomHelpers.h"
#include "figures/MFixedCharacterGrid.h"
#include "kit/diagrams/MVerticalCalculation.h"
#include "kit/words/NumberTexts.h"
#include "kit/words/WordProblemTexts.h"
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MDecimalAdditionGenerator, "CObject", 1)

namespace {

// Whether g carrying columns out of the c that can carry meet the regrouping level.
bool decimalColumnAdditionRegroupMet(int level, int g, int c)
{
    const double share = c > 0 ? double(g) / c : 0.0;
    switch (level) {
    case 0: return g == 0;
    case 1: return g == 1;
    // Below six columns a fixed count passes as well as a share: with c = 5 both 1 carry (0.2) and
    // 2 carries meet this level, with c = 16 only 2 to 4 do.
    case 2: return (c < 6 && g == 2) || (share >= 0.1 && share < 0.26);
    case 3: return (c < 6 && g == 3) || (share > 0.34 && share <= 0.67);
    default: return g == c;
    }
}

// The fewest and the most carrying columns that meet the level, so a draw can be refused as
// soon as its columns so far rule the level out.
void decimalColumnAdditionCarryBounds(int level, int c, int& fewest, int& most)
{
    // These start values refuse every draw if no count meets the level. For level 3 and c = 16 the
    // loop leaves 6 and 10.
    fewest = c + 1;
    most = -1;
    for (int g = 0; g <= c; ++g) {
        if (decimalColumnAdditionRegroupMet(level, g, c)) {
            fewest = std::min(fewest, g);
            most = g;
        }
    }
}

} // namespace

MDecimalAdditionGenerator::MDecimalAdditionGenerator()
    : MDecimalColumnGenerator(kDecimalAdditionTable, kKindCode, "Decimal Addition", "Find each sum.",
        "Complete the calculation to find the sum.")
{
}

bool MDecimalAdditionGenerator::makeOperands(
    int n, int highMode, int lowMode, CString& first, CString& second, int fewestCarries, int mostCarries) const
{
    first = CString();
    second = CString();
    int carry = 0;
    int carries = 0;
    for (int i = 0; i < n; ++i) {
        const bool end = i == 0 || i == n - 1;
        int a = 0;
        // A digit left at 0 is what shifts a number: with n = 5 and highMode 2, columns 3 and 4
        // stay 0 and the first number begins two places lower.
        if (highMode == 0)
            a = end ? randomInt(1, 9) : randomInt(0, 9);
        else if (i < n - highMode)
            a = randomInt(1, 9);
        int b = 0;
        if (lowMode == 0)
            b = end ? randomInt(1, 9) : randomInt(0, 9);
        else if (i >= lowMode)
            b = randomInt(1, 9);
        first.Insert(0, char('0' + a));
        second.Insert(0, char('0' + b));
        // Both numbers get their point after the same digit, so digit i of each stands in
        // one column: the carries are known column by column as the digits come.
        carry = a + b + carry >= 10 ? 1 : 0;
        carries += carry;
        // Each column still to come adds at most one carry: with n = 5, i = 3, no carries and
        // fewestCarries 2, one column is left, so the draw fails.
        if (carries > mostCarries || carries + (n - 1 - i) < fewestCarries)
            return false;
    }
    // The point goes in while both strings still have n digits; stripping zeros first could
    // shorten them unequally and shift their columns.
    placeDecimalColumnPoint(first, second, drawDecimalColumnPlace(fields), n);
    stripLeadingZeros(first);
    stripLeadingZeros(second);
    alignDecimalOperands(first, second);
    return true;
}

bool MDecimalAdditionGenerator::composeQuestion()
{
    const int n = digitCount();
    const int level = fields.regroupLevel;
    const int highMode = fields.highPlaceMode == 3 ? randomInt(0, 2) : fields.highPlaceMode;
    const int lowMode = fields.lowPlaceMode == 3 ? randomInt(0, 2) : fields.lowPlaceMode;
    // The lowest lowMode columns add 0 and receive no carry, so they cannot carry. The top ones
    // still count: 0 + 9 plus a carry gives 10.
    const int columns = n - lowMode;

    MVerticalCalculation calculation;
    CString first, second, sum;
    bool accepted = false;
    int fewest = 0, most = 0;
    decimalColumnAdditionCarryBounds(level, columns, fewest, most);
    for (int draw = 0; draw < kDecimalColumnDrawCap && !accepted; ++draw) {
        if (!makeOperands(n, highMode, lowMode, first, second, fewest, most))
            continue;
        // Swapping changes only which number stands on top in the layout; the line of text and the
        // signature keep first before second.
        if (randomChance(50))
            calculation.setOperands(first, second);
        else
            calculation.setOperands(second, first);
        int carries = 0;
        sum = calculation.sumDigits(carries);
        accepted = decimalColumnAdditionRegroupMet(level, carries, columns);
    }
    if (!accepted) {
        requestRestart();
        return false;
    }
    stripTrailingZeros(first);
    stripTrailingZeros(second);
    stripTrailingZeros(sum);
    if (sum.Find('.') < 0) {
        requestRestart();
        return false;
    }
    stripLeadingZeros(sum);

    if (fields.complexity == 0 || fields.complexity == 1)
        showDecimalColumnLayout(*m_current, calculation.additionLayout(), fields.complexity, "Sum");
    else
        writeDecimalColumnLine(m_questionContent, first, " + ", second);
    lastAnswer = sum;
    m_signatureInts = { decimalColumnHash(first), decimalColumnHash(second), 0, 0, 0, 0 };
    return true;
}
