/*
 * Makes conversion exercises in which one drawn value appears as a percent, a decimal, a fraction
 * or a shaded grid and is to be written in other forms. drawValues draws numerators until one fits
 * the range, the decimal places and the kind of denominator, and fills a Draw. buildQuestion
 * derives the percent and the decimal from that Draw, so the forms agree, then writes the given
 * form and the requested answers. If no value fits or the fraction cannot be evaluated, it
 * requests a restart before writing anything.
 */
#include "generators/percents/MPercentsFractionsDecimalsGenerator.h"

#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "generators/percents/PercentTopicSteps.h"
#include "kit/diagrams/MPercentGrid.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <array>
#include <memory>
#include <utility>

ZV_IMPLEMENT_SERIAL(MPercentsFractionsDecimalsGenerator, "CObject", 1)

namespace {

// These two codes select the form that transform produces: the first is used for the fraction, the
// second for single numbers.
constexpr int kFractionsExpanded = 600;
constexpr int kFractionsFactored = 601;
// How near a percent must lie to a whole number or to tenths to count as one.
constexpr double kPercentPlacesTolerance = 0.00001;
// Every setting has many suitable draws; the cap only keeps a broken setting from hanging.
constexpr int kFractionsDrawCap = 2000;

bool denominatorIsPowerOfTen(const MExpression& denominator)
{
    // The list ends at 100000 because that is the largest denominator drawn: 100 × 1000 for a
    // percent below 1% with a decimal place. 1 is not needed, since the numerator is never a
    // multiple of the base m.
    static constexpr std::array<int, 5> kPowers { 10, 100, 1000, 10000, 100000 };
    for (int power : kPowers) {
        if (MExpression::isEqual(denominator, MExpression(power)))
            return true;
    }
    return false;
}

} // namespace

MPercentsFractionsDecimalsGenerator::MPercentsFractionsDecimalsGenerator()
    : MTopicGenerator(kPercentsFractionsDecimalsTable, kKindCode, WrongAnswersFromQuestions)
{
}

bool MPercentsFractionsDecimalsGenerator::drawValues(Draw& draw) const
{
    const PercentsFractionsDecimalsFields& f = fields;
    // Hundredths are enough for whole percents. For tenths of a percent m is 1000 if a power of
    // ten is wanted; otherwise the enabled options, counted from 0, are 2, 4, 5 and 10, giving
    // 200, 400, 500 or 1000.
    int m = 100;
    if (f.percentDecimals != 0)
        m = f.denominatorPowerOfTen ? 1000
                                    : 100 * randomEnabledOption11(false, false, true, false, true, true, false, false,
                                              false, false, true);
    for (int attempt = 0; attempt < kFractionsDrawCap; ++attempt) {
        // The numerator stays below m for percents under 100, and the next step replaces it by one
        // between m and 2m for percents between 100 and 200.
        int u = randomInt(1, m - 1);
        if (f.percentRange == PercentAboveHundred)
            u = m + randomInt(1, m - 1);
        // For the range below 1% this is still the base percent, a hundred times too large; the
        // denominator below and buildQuestion each bring in the missing factor of 100.
        const double x = static_cast<double>(u) / m * 100;
        const bool whole = equalWithin(x, roundToFraction(x, 1), kPercentPlacesTolerance);
        const bool tenths = equalWithin(x, roundToFraction(x, 10), kPercentPlacesTolerance);
        // A base below 1 with a decimal place would leave the range: under 0.01% below 1%,
        // under 1% from 1% to 100%.
        if (f.percentDecimals != 0 && x < 1)
            continue;
        if (f.percentDecimals == 0 && !whole)
            continue;
        // With a decimal place wanted, 25/200 gives 12.5 and passes, 24/200 gives 12 and is
        // dropped as whole, and 49/400 gives 12.25 and is dropped as finer than tenths.
        if (f.percentDecimals != 0 && (whole || !tenths))
            continue;
        MExpression n(u);
        MExpression d(f.percentRange == PercentBelowOne ? 100 * m : m);
        MExpression fraction;
        MExpression::makeQuotient(n, fraction, d);
        fraction.transform(kFractionsExpanded, nullptr);
        MExpression reduced;
        if (!fraction.denominator(reduced))
            continue;
        // The test looks at the denominator after simplification: 125/1000 becomes 1/8 and does
        // not count as a power of ten, while 123/1000 does.
        if (denominatorIsPowerOfTen(reduced) != (f.denominatorPowerOfTen != 0))
            continue;
        n.transform(kFractionsFactored, nullptr);
        d.transform(kFractionsFactored, nullptr);
        // The result is filled in only after every test has passed. The numbers are moved out, so
        // n and d must not be read after this point.
        draw.numerator = std::move(n);
        draw.denominator = std::move(d);
        draw.fraction = std::move(fraction);
        // The division leaves noise (29 / 100 × 100 is 28.999…), and the grid shades the
        // whole part of the percent: keep the places the tests accepted.
        draw.percent = roundToFraction(x, f.percentDecimals != 0 ? 10 : 1);
        return true;
    }
    return false;
}

void MPercentsFractionsDecimalsGenerator::buildQuestion(bool answerOnly)
{
    const PercentsFractionsDecimalsFields& f = fields;
    Draw draw;
    if (!drawValues(draw)) {
        requestRestart();
        return;
    }
    // Below 1% the fraction was built over 100 × m, so the percent is divided by 100 to match: a
    // base of 12.5 becomes 0.125%, beside the fraction 1/800 and the decimal 0.00125.
    MExpression percent(f.percentRange == PercentBelowOne ? draw.percent / 100 : draw.percent);
    percent.transform(kFractionsFactored, nullptr);
    const MExpression& fraction = draw.fraction;
    double value = 0;
    if (!fraction.evaluate(value, 'x', 0)) {
        requestRestart();
        return;
    }
    const MExpression decimal(value);

    m_signatureInts = { static_cast<qint32>(MExpression::hash(draw.numerator)),
        static_cast<qint32>(MExpression::hash(percent)), static_cast<qint32>(MExpression::hash(draw.denominator)),
        f.givenForm, 0, 0 };

    // With answerOnly the given form is not written, but the answers further down still are.
    if (!answerOnly) {
        switch (f.givenForm) {
        case GivenPercent:
            m_questionContent.append(MMathObject(percent));
            m_questionContent.append(MMathObject("%"));
            break;
        case GivenDecimal: m_questionContent.append(MMathObject(decimal)); break;
        case GivenFraction: m_questionContent.append(MMathObject(fraction)); break;
        default: {
            std::unique_ptr<MShape> grid;
            std::unique_ptr<MShape> unusedAnswer;
            makePercentGridDiagrams(2, draw.percent, true, false, grid, unusedAnswer);
            // release gives up ownership, so the grid is not deleted at the end of this block; the
            // second shape is not needed and is freed there.
            m_questionContent.appendShape(grid.release());
            break;
        }
        }
    }

    // The flag puts a comma only between forms that are present, as in 12.5%, 0.125, 1/8. The
    // fraction comes last and so does not set it.
    bool written = false;
    if (f.findPercent) {
        m_answerContent.append(MMathObject(percent));
        m_answerContent.append(MMathObject("%"));
        written = true;
    }
    if (f.findDecimal) {
        if (written)
            m_answerContent.append(MMathObject(", "));
        m_answerContent.append(MMathObject(decimal));
        written = true;
    }
    if (f.findFraction) {
        if (written)
            m_answerContent.append(MMathObject(", "));
        m_answerContent.append(MMathObject(fraction));
    }
    if (!answerOnly)
        setStandardSpaceAfter();
}

void MPercentsFractionsDecimalsGenerator::setDirections()
{
    setDescription("Relating Percents, Fractions, and Decimals");
    static constexpr const char* kPrefixes[] = { "Write each percent as ", "Write each decimal as ",
        "Write each fraction as ", "Find the shaded region and write it as " };
    const PercentsFractionsDecimalsFields& f = fields;
    // This text stays in place when neither percent nor decimal is asked for; the branches below
    // replace it in the other cases.
    const char* tail = "a fraction.";
    if (f.findPercent) {
        if (f.findDecimal)
            tail = f.findFraction ? "a percent, a decimal, and a fraction." : "a percent and a decimal.";
        else
            tail = f.findFraction ? "a percent and a fraction." : "a percent.";
    } else if (f.findDecimal) {
        tail = f.findFraction ? "a decimal and a fraction." : "a decimal.";
    }
    // The code is an index into kPrefixes, whose texts must keep the order of the codes. One
    // outside the span falls back to the percent text instead of reading past the array.
    const int given = f.givenForm >= GivenPercent && f.givenForm <= GivenGrid ? f.givenForm : GivenPercent;
    setGeneratedDirections(CString(kPrefixes[given]) + tail);
}
