/*
 * Builds the content of area-diagram questions, where an outer factor times a sum of two or three
 * terms is the area of a split rectangle. drawAreaDiagramNumbers fills the numbers,
 * makeAreaDiagramParts turns them into expressions and may put x in place of one, and the form
 * builders then combine those parts into the factored form, the expansion or a slip. These stay
 * unsimplified for the page; sameAreaValue simplifies copies when values must be compared. The
 * numbers have to be set before the parts are made, since a fourth number of 0 is what marks two
 * rectangles in the form builders.
 */
#include "generators/expressions/AreaDiagramSteps.h"

#include "core/util/RandomHelpers.h"
#include "figures/MShape.h"
#include "kit/diagrams/MDiagramMaker.h"
#include "math/objects/MMathObject.h"
#include <QtCore/QList>

namespace {

// Product styles of the written expansions.
constexpr int kAreaCrossStyle = 202;
constexpr int kAreaDotStyle = 201;
// The engine's factored normal form: numbers worked out, polynomials collected.
constexpr int kAreaFactoredMode = 601;
// Redraws of the numbers before the build gives the question up to the frame. Even the
// sparsest setting (three rectangles) succeeds in about one draw of fourteen.
constexpr int kAreaNumberDraws = 1000;

// With two rectangles the fourth entry is left out of the comparison, and its 0 adds nothing to
// the sum. Outer 4 with 3 and 6 passes (9 against 9), while 4 with 3 and 5 fails (8 against 9).
bool areaNumbersUsable(const std::array<qint32, 4>& n, bool three)
{
    const int count = three ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        for (int j = 0; j < i; ++j) {
            if (n[i] == n[j])
                return false;
        }
    }
    return n[1] + n[2] + n[3] >= n[0] + 5;
}

// Folds from the left, so three terms give (f + s) + t. The first term is copied rather than added
// to an empty sum, which would put an extra addend on the page.
MExpression areaSumOf(std::initializer_list<const MExpression*> terms)
{
    MExpression sum;
    bool first = true;
    for (const MExpression* t : terms) {
        if (first)
            sum = *t;
        else {
            MExpression next;
            MExpression::makeSum(sum, next, *t);
            sum = std::move(next);
        }
        first = false;
    }
    return sum;
}

MExpression areaProductOf(std::initializer_list<const MExpression*> factors)
{
    MExpression product;
    bool first = true;
    for (const MExpression* f : factors) {
        if (first)
            product = *f;
        else {
            MExpression next;
            MExpression::makeProduct(product, next, *f);
            product = std::move(next);
        }
        first = false;
    }
    return product;
}

MMathList areaTextLine(const char* text) { return MMathList(MMathObject(text)); }
MMathList areaExpressionItem(const MExpression& e) { return MMathList(MMathObject(e)); }

} // namespace

bool drawAreaDiagramNumbers(bool threeRectangles, std::array<qint32, 4>& n)
{
    for (int draw = 0; draw < kAreaNumberDraws; ++draw) {
        // An outer 9 never passes the test: different inner numbers add up to at most 13 with two
        // rectangles and 12 with three, short of the 14 it needs.
        const int innerHigh = threeRectangles ? 5 : 7;
        n[0] = randomInt(2, 9);
        n[1] = randomInt(2, innerHigh);
        n[2] = randomInt(2, innerHigh);
        // Real numbers start at 2, so 0 can safely stand for "no third term".
        n[3] = threeRectangles ? randomInt(2, innerHigh) : 0;
        if (areaNumbersUsable(n, threeRectangles))
            return true;
    }
    return false;
}

void makeAreaDiagramParts(bool threeRectangles, bool withVariable, AreaDiagramParts& parts)
{
    // The order has to match the order of numbers, because one index picks both the part and its
    // number and is also stored as hiddenSlot.
    MExpression* partOf[] = { &parts.outer, &parts.first, &parts.second, &parts.third };
    for (int i = 0; i < 4; ++i)
        *partOf[i] = MExpression(parts.numbers[i]);
    parts.hiddenLength = 0;
    parts.hiddenSlot = -1;
    if (!withVariable)
        return;
    int hidden = 0;
    // Each chance applies only when the ones before it failed, which makes the slots nearly even:
    // about 25, 25, 28 and 23 percent with three rectangles, and a third each with two. The
    // two-rectangle draw never picks slot 3, so its constant 0 is never replaced by x.
    if (threeRectangles)
        hidden = randomChance(25) ? 0 : randomChance(33) ? 1 : randomChance(55) ? 2 : 3;
    else
        hidden = randomChance(33) ? 0 : randomChance(50) ? 1 : 2;
    *partOf[hidden] = MExpression("x");
    parts.hiddenLength = parts.numbers[hidden];
    parts.hiddenSlot = hidden;
}

MExpression areaFactoredForm(const AreaDiagramParts& p)
{
    // The count is read from the numbers, not from the third part, which may be x.
    const bool three = p.numbers[3] != 0;
    const MExpression inner = three ? areaSumOf({ &p.first, &p.second, &p.third }) : areaSumOf({ &p.first, &p.second });
    return areaProductOf({ &p.outer, &inner });
}

// For outer 4 with 3 and 6 the forms are worth 36 (Expanded), 18 (OuterOnFirstOnly), 72
// (EverythingMultiplied), 13 (EverythingAdded) and 17 (OuterAddedTwice).
MExpression areaWrittenForm(const AreaDiagramParts& p, AreaForm form, int symbolIndex)
{
    const bool three = p.numbers[3] != 0;
    MExpression e;
    switch (form) {
    case AreaForm::Expanded: {
        const MExpression of = areaProductOf({ &p.outer, &p.first });
        const MExpression os = areaProductOf({ &p.outer, &p.second });
        const MExpression ot = areaProductOf({ &p.outer, &p.third });
        e = three ? areaSumOf({ &of, &os, &ot }) : areaSumOf({ &of, &os });
        break;
    }
    case AreaForm::OuterOnFirstOnly: {
        const MExpression of = areaProductOf({ &p.outer, &p.first });
        e = three ? areaSumOf({ &of, &p.second, &p.third }) : areaSumOf({ &of, &p.second });
        break;
    }
    case AreaForm::EverythingMultiplied:
        e = three ? areaProductOf({ &p.outer, &p.first, &p.second, &p.third })
                  : areaProductOf({ &p.outer, &p.first, &p.second });
        break;
    case AreaForm::EverythingAdded:
        e = three ? areaSumOf({ &p.outer, &p.first, &p.second, &p.third }) : areaSumOf({ &p.outer, &p.first, &p.second });
        break;
    case AreaForm::OuterAddedTwice:
        e = three ? areaSumOf({ &p.outer, &p.first, &p.second, &p.third, &p.outer })
                  : areaSumOf({ &p.outer, &p.first, &p.second, &p.outer });
        break;
    }
    e.setPrintStyle(symbolIndex == 1 ? kAreaDotStyle : kAreaCrossStyle, false);
    return e;
}

// The 50 splits what the 33 leaves, so each of the three forms comes up about a third of the time.
AreaForm drawComparedAreaForm()
{
    if (randomChance(33))
        return AreaForm::OuterOnFirstOnly;
    return randomChance(50) ? AreaForm::EverythingMultiplied : AreaForm::EverythingAdded;
}

AreaForm drawWrongAreaForm()
{
    if (randomChance(25))
        return AreaForm::OuterOnFirstOnly;
    if (randomChance(33))
        return AreaForm::EverythingMultiplied;
    return randomChance(50) ? AreaForm::EverythingAdded : AreaForm::OuterAddedTwice;
}

// Slips can coincide even for usable numbers: outer 2 with 4 and 3 gives 2×4 + 3 = 11 and 2 + 4 +
// 3 + 2 = 11, so the result is false.
bool areaSlipsDistinct(const AreaDiagramParts& parts)
{
    const AreaForm slips[] = { AreaForm::OuterOnFirstOnly, AreaForm::EverythingMultiplied, AreaForm::EverythingAdded,
        AreaForm::OuterAddedTwice };
    QList<MExpression> written;
    for (AreaForm slip : slips) {
        const MExpression e = areaWrittenForm(parts, slip, 0);
        for (const MExpression& before : written) {
            if (sameAreaValue(e, before))
                return false;
        }
        written.append(e);
    }
    return true;
}

// Works on copies because transform changes its expression and the originals may still go on the
// page. With x in place whole polynomials are compared: 2x + 3 and x + 7 differ, though both are
// 11 when x stands for 4.
bool sameAreaValue(const MExpression& a, const MExpression& b)
{
    MExpression x(a);
    MExpression y(b);
    x.transform(kAreaFactoredMode, nullptr);
    y.transform(kAreaFactoredMode, nullptr);
    return MExpression::isEqual(x, y);
}

// A null asked selects the open question; otherwise its expression is the one to judge.
MMathList areaDiagramQuestion(const AreaDiagramParts& parts, const MExpression& factored, const MExpression* asked)
{
    MMathList q;
    q = CString("The area of the outer rectangle can be");
    q.appendLine(areaTextLine("expressed as "));
    q.appendToLastLine(areaExpressionItem(factored));
    if (asked) {
        q.appendToLastLine(areaTextLine(".  Can we also "));
        q.appendLine(areaTextLine("express the area as "));
        q.appendToLastLine(areaExpressionItem(*asked));
        q.appendToLastLine(areaTextLine("?"));
    } else {
        q.appendToLastLine(areaTextLine(".  How can we "));
        q.appendLine(areaTextLine("express the same area as the sum of the"));
        q.appendLine(areaTextLine("areas of the smaller rectangles?"));
    }
    MDiagramMaker maker;
    MMathList figure;
    // The hidden length goes along with the parts because a part written as x carries no size to
    // draw.
    figure.appendShape(
        maker.distributiveAreaModel(parts.outer, parts.first, parts.second, parts.third, parts.hiddenLength));
    q.appendLine(figure);
    return q;
}
