/*
 * Does exact arithmetic on side lengths held as fractions and turns the results into labels,
 * captions, worked solutions and wrong choices. Measures stay integer pairs in lowest terms while
 * they are drawn, multiplied and tested, so no rounding enters; fractionSideValue makes an
 * expression of such a pair and fractionSideParts reads one back. The wrong choices build on that
 * reading: wrongFractionMeasure moves the numerator, wrongFractionMeasureCrossesOne goes through
 * the same steps to judge the result, and offerWrongFractionMeasure keeps the list of values
 * already used.
 */
#include "generators/area/FractionSideSteps.h"

#include "core/model/CString.h"
#include "core/util/RandomHelpers.h"
#include "core/util/TextUtils.h"
#include "document/MExpQuestion.h"
#include "figures/MLabel.h"
#include "figures/MShape.h"
#include "graphs/GeometryNotation.h"
#include "graphs/MMathList.h"
#include "kit/values/DrawLimit.h"
#include "kit/words/WordProblemTexts.h"
#include "math/numbers/MNumber.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QCoreApplication>

#include <numeric>
#include <utility>
#include <vector>

FractionSideMeasure randomFractionSideMeasure(int largest)
{
    // largest must be at least 2. As n stays in 1..d - 1, the length is never whole: d = 6, n = 4,
    // w = 2 gives 16/6, reduced to 8/3.
    const int d = randomInt(2, largest);
    const int n = randomInt(1, d - 1);
    const int w = randomInt(1, largest);
    FractionSideMeasure m { qint64(w) * d + n, d };
    const qint64 common = std::gcd(m.n, m.d);
    return { m.n / common, m.d / common };
}

FractionSideMeasure fractionSideProduct(const FractionSideMeasure& a, const FractionSideMeasure& b)
{
    // 3/2 by 4/3 gives 12/6 and then 2/1, so two fractions can have a whole product.
    const qint64 n = a.n * b.n;
    const qint64 d = a.d * b.d;
    const qint64 common = std::gcd(n, d);
    return { n / common, d / common };
}

bool fractionSideMeasureOfKind(const FractionSideMeasure& m, int kind)
{
    // This relies on lowest terms: 6/2 would not count as whole. The limit of 100 below applies to
    // fractions alone.
    const bool whole = m.d == 1;
    return kind == 0 ? whole : (!whole && m.n < 100);
}

bool keepFractionSidePair(FractionSideMeasure& length, FractionSideMeasure& width)
{
    // a / b against p / q as a·q against p·b.
    const qint64 top = length.n * width.d;
    const qint64 bottom = width.n * length.d;
    // Cross products keep the test in integers, given positive measures. 5/2 by 9/4 gives 20 and
    // 18, and 200 lies between 126 and 234, so the pair is refused as nearly square. 7/2 by 5/2
    // gives 14 and 10, and 140 is not below 130, so it is kept.
    if (top > 4 * bottom || 4 * top < bottom || (10 * top > 7 * bottom && 10 * top < 13 * bottom))
        return false;
    // A pair with the shorter side first has a ratio of at most 0.7 here, so swapping makes it at
    // least 10/7. A refused pair keeps its order.
    if (top <= bottom)
        std::swap(length, width);
    return true;
}

MExpression fractionSideValue(qint64 numerator, qint64 denominator)
{
    // The sign moves to the numerator: 6/-4 becomes -6/4 and then -3/2. The common factor is never
    // negative, so reducing keeps the sign, and 0/5 becomes the whole number 0.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const qint64 common = std::gcd(numerator, denominator);
    if (common > 1) {
        numerator /= common;
        denominator /= common;
    }
    MExpression value(denominator == 1 ? MNumber::fromInteger(numerator) : MNumber(numerator, denominator, 0, 0));
    value.transform(600, nullptr);
    return value;
}

// Works on a normalised copy and writes the two results at the very end, so a false return leaves
// the caller's values as they were.
bool fractionSideParts(const MExpression& value, qint64& numerator, qint64& denominator)
{
    MExpression normal(value);
    normal.transform(600, nullptr);
    qint64 n = 0;
    qint64 d = 1;
    if (normal.isLeaf()) {
        const MNumber c = normal.term.coefficient();
        if (normal.term.countVariables(false, false) != 0 || c.isImaginary() || !c.isDefined())
            return false;
        if (c.kind == MNumber::Integer) {
            n = c.integer;
        } else if (c.kind == MNumber::Fraction || c.kind == MNumber::Mixed) {
            n = c.numerator;
            d = c.denominator;
        } else {
            return false;
        }
    } else {
        MExpression top, bottom;
        if (!normal.isConstantFraction() || !normal.numerator(top) || !normal.denominator(bottom) || !top.asInteger(n)
            || !bottom.asInteger(d))
            return false;
        // A leading factor of -1 carries the sign of the quotient.
        double v = 0;
        // If -(3/4) is read as 3 and 4, v is -0.75, the signs disagree and n becomes -3. A zero
        // numerator counts as not negative, so zero is no mismatch.
        if (normal.evaluate(v, 0, 0.0) && (v < 0) != (n != 0 && (n < 0) != (d < 0)))
            n = -n;
    }
    if (d == 0)
        return false;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    const qint64 common = std::gcd(n, d);
    numerator = n / common;
    denominator = d / common;
    return true;
}

CString fractionStyleText(const MExpression& value, int fractions)
{
    return wordProblemNumberText(value, fractions != 0);
}

MMathList fractionSideTextList(const CString& text)
{
    MMathList list;
    list.setText(text, kFractionSideTextWidth, nullptr);
    return list;
}

MLabel fractionMeasureLabel(const MExpression& value, const CString& unit, int fractions, int color)
{
    qint64 n = 0;
    qint64 d = 1;
    // 7/2 is rebuilt as a mixed number here, while 3/4, whole numbers and values without exact
    // parts go on to the plain label.
    if (fractions == 0 && fractionSideParts(value, n, d) && d > 1 && n > d)
        return makeExpressionLabel(MExpression(MNumber(n, d, 1, 0)), unit, 9, color);
    return makeExpressionLabel(value, unit, 9, color);
}

void addAreaCaption(MShape& figure, const MExpression& area, const CString& unit, int fractions)
{
    // The two escaped bytes are the superscript 2 in UTF-8. The temporary text lives until the
    // whole call ends, so its data() pointer holds while it is formatted.
    addFractionSideCaption(
        figure, formatString("Area = %s %s\xC2\xB2", fractionStyleText(area, fractions).data(), unit.data()));
}

void addFractionSideCaption(MShape& figure, const CString& captionText)
{
    const MMathList text = fractionSideTextList(captionText);
    const MLabel caption(text, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString());
    auto* captionShape = new MShape(CString());
    captionShape->addLabelAt(caption, MPoint(0, 0), MVector(1, 0), 0, 40, CString());
    // Placed before it is added, so the figure is measured without its own caption.
    figure.placeBelow(*captionShape, 100);
    figure.addElement(captionShape);
}

void attachWorkedSolution(MExpQuestion& question, const MMathList& work)
{
    auto* answer = new MShape(CString());
    answer->addLabelCopy(MLabel(work, MPoint(0, 0), MLabel::AnchorCentreX | MLabel::AnchorCentreY, CString()));
    MShape::setColorRecursive(answer, kFractionSideRed, nullptr, 1);
    // The work figure is always shown, so an empty one is given and the solution appears just
    // once, as the answer figure.
    question.setWorkShape(new MShape(CString()));
    question.setAnswerShape(answer);
    question.setAlwaysShowWorkShape(1);
    question.setStillShowAnswerWithWorkShape(1);
}

MExpression wrongFractionMeasure(const MExpression& answer, int lowestStep)
{
    qint64 n = 0;
    qint64 d = 1;
    // Without exact parts there is no numerator to move, and the answer itself comes back.
    if (!fractionSideParts(answer, n, d))
        return answer;
    for (int draw = 0; draw < kMaxKitDraws; ++draw) {
        const int k
            = randomEnabledOption11(true, true, true, true, true, false, true, true, true, true, true) - lowestStep;
        // For 7/4 and lowestStep 6 the candidates run from 1 to 11 without 6. 1 and 2 are not
        // above 1/2, and 4 and 8 would be whole; 3, 5, 7, 9, 10 and 11 are kept, 10/4 being
        // reduced to 5/2.
        const qint64 candidate = n + k;
        // candidate / d > 1/2, and whole exactly when the answer is: a lone fraction among
        // whole numbers (or the other way round) gives the answer away by its form.
        if (2 * candidate > d && (d == 1 || candidate % d != 0))
            return fractionSideValue(candidate, d);
    }
    // For 7/4 this tries 8, which is whole, and settles on 9/4. One extra step is enough, since
    // multiples of d lie at least 2 apart.
    qint64 fallback = n + 1;
    while (d > 1 && fallback % d == 0)
        ++fallback;
    return fractionSideValue(fallback, d);
}

bool wrongFractionMeasureCrossesOne(const MExpression& answer, const MExpression& wrong, int lowestStep)
{
    qint64 n = 0;
    qint64 d = 1;
    qint64 wn = 0;
    qint64 wd = 1;
    if (!fractionSideParts(answer, n, d) || !fractionSideParts(wrong, wn, wd) || d == 1)
        return false;
    const bool answerAbove = n > d;
    if ((wn > wd) == answerAbove)
        return false;
    // The steps of the draw, the sixth (k = -1) left out and k = 0 the answer itself.
    for (int option = 0; option < 11; ++option) {
        // These tests have to follow those of wrongFractionMeasure. For 7/9 with the wrong value
        // 10/9 and lowestStep 6, option 4 gives 5, and 5/9 is above 1/2 and below 1, so the result
        // is true. For 3/4 with 5/4 no numerator but 3 itself lies between 2 and 4, so it is
        // false.
        const qint64 candidate = n + option - lowestStep;
        if (option == 5 || candidate == n || 2 * candidate <= d || candidate % d == 0)
            continue;
        if ((candidate > d) == answerAbove)
            return true;
    }
    return false;
}

bool offerWrongFractionMeasure(std::vector<MExpression>& shown, const MExpression& wrong)
{
    // A repeat leaves the list unchanged, so the caller can draw again with the same list.
    for (const MExpression& value : shown) {
        if (MExpression::isEqual(value, wrong))
            return false;
    }
    shown.push_back(wrong);
    return true;
}

QString fractionSideWiderChoice(int numRange, int sides, const QString& sidesTitle)
{
    // Each side is a whole part and a fraction whose denominator the size bounds.
    if (numRange < 6)
        return QCoreApplication::translate("FractionSideSteps", "choose a larger \"Size of numbers\"");
    // Reached with the size slider at its top. One whole side and one fraction (sides 1) gets no
    // advice and falls through to the empty string. sidesTitle is inserted as given, so it should
    // arrive translated.
    if (sides == 0)
        return QCoreApplication::translate("FractionSideSteps", "choose \"Both fractions\" under \"%1\"")
            .arg(sidesTitle);
    return QString();
}
