/*
 * Holds sigma notation as three owned parts and converts it between text, archive, picture and
 * math markup. Parts arrive together, by parsing the bracketed keyword form, by copying or by
 * reading an archive, and most other methods test isComplete first because they dereference the
 * pointers. Drawing measures the pieces, derives the positions from those sizes and then paints,
 * so a measuring call and a painting call report the same box. Screen positions here grow upward:
 * adding to y raises a piece.
 */
#include "math/objects/MSummation.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextUtils.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MSummation, "CObject", 1)

namespace {

constexpr qint32 kSchema = 1;
constexpr int kSigmaSymbol = 74;
// Packed colour with red in the low byte.
constexpr int kRed = 255;

// The text strictly inside the bracket group after the keyword, searched from the start.
bool groupAfter(const CString& text, const char* keyword, CString& inside)
{
    int start = 0, end = 0;
    if (!findBracketGroup(text, keyword, start, end, 0))
        return false;
    // Both ends are bracket positions, so they are left out. In "from [n=1]" the brackets stand at
    // 5 and 9, and Mid(6, 3) gives "n=1".
    inside = text.Mid(start + 1, end - start - 1);
    return true;
}

CString bracketedDescription(const MExpression& e)
{
    // Works on a copy, so describing a const expression cannot alter the caller's tree.
    CString out;
    MExpression copy(e);
    copy.toDescriptionText(out, true, 0);
    return out;
}

} // namespace

MSummation::MSummation() = default;

MSummation::MSummation(const MSummation& other)
    : CObject()
    , MPrintable(other)
{
    copyFrom(other);
}

MSummation& MSummation::operator=(const MSummation& other)
{
    if (this != &other) {
        // The copy is finished before a member changes, so a failed allocation leaves the target
        // as it was. Assigning an incomplete summation empties this one.
        MSummation copy(other);
        indexEquation = std::move(copy.indexEquation);
        upperBound = std::move(copy.upperBound);
        summand = std::move(copy.summand);
    }
    return *this;
}

MSummation::~MSummation() = default;

void MSummation::copyFrom(const MSummation& other)
{
    // A source with just one or two parts counts as incomplete and yields an empty copy, not a
    // partial one.
    if (!other.isComplete())
        return;
    indexEquation = std::make_unique<MEquation>(*other.indexEquation);
    upperBound = std::make_unique<MExpression>(*other.upperBound);
    summand = std::make_unique<MExpression>(*other.summand);
}

MSummation::MSummation(const char* source)
{
    CString text(source ? source : "");
    text.Trim(' ');
    // Drops the outer pair that toInputText writes; the form without it is accepted too.
    if (text.StartsWith("[") && text.EndsWith("]"))
        text = text.Mid(1, text.GetLength() - 2);
    // The lowered text serves just the keyword test. The groups are cut from the original, so the
    // case of variable names survives.
    CString lowered(text);
    lowered.MakeLower();
    if (!lowered.StartsWith("sum") && !lowered.StartsWith("the sum") && !lowered.StartsWith("thesum"))
        return;
    // The three groups must be found before a part is created, so failed parsing leaves the
    // summation empty. The caller learns of it through isComplete.
    CString equation, upper, body;
    if (!groupAfter(text, "from", equation) || !groupAfter(text, "to", upper) || !groupAfter(text, "of", body))
        return;
    indexEquation = std::make_unique<MEquation>(equation.data());
    upperBound = std::make_unique<MExpression>(upper);
    summand = std::make_unique<MExpression>(body);
    indexEquation->transform(605, nullptr);
    upperBound->transform(605, nullptr);
    summand->transform(605, nullptr);
}

void MSummation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The flag tells the reader whether parts follow. A partly filled summation is stored as 0
        // and reads back empty.
        ar << kSchema << qint32(isComplete() ? 1 : 0);
        if (isComplete())
            ar << *indexEquation << *upperBound << *summand;
        return;
    }
    readSchema(ar, kSchema);
    // The flag is a qint32, hence the four bytes demanded before it is read.
    requireArchiveBytes(ar, 4);
    qint32 present = 0;
    ar >> present;
    indexEquation.reset();
    upperBound.reset();
    summand.reset();
    if (!present)
        return;
    // Read aside, so a refused record leaves the summation empty rather than half read.
    auto equation = std::make_unique<MEquation>();
    auto upper = std::make_unique<MExpression>();
    auto body = std::make_unique<MExpression>();
    // Must keep the order used for storing: equation, upper bound, summand.
    ar >> *equation >> *upper >> *body;
    indexEquation = std::move(equation);
    upperBound = std::move(upper);
    summand = std::move(body);
}

bool MSummation::isValid() const
{
    // Stricter than isComplete, which has to stay first because it guards the three dereferences.
    return isComplete() && !indexEquation->isInvalid() && upperBound->isWellFormed() && summand->isWellFormed();
}

bool MSummation::operator==(const MSummation& other) const
{
    if (!isComplete() || !other.isComplete())
        return true;
    return *indexEquation == *other.indexEquation && MExpression::isEqual(*upperBound, *other.upperBound)
        && MExpression::isEqual(*summand, *other.summand);
}

bool MSummation::containsKind(int kind) const
{
    // Tests the pointers one by one, so it also works on a partly filled summation.
    return (summand && summand->containsKind(kind)) || (indexEquation && indexEquation->containsKind(kind))
        || (upperBound && upperBound->containsKind(kind));
}

bool MSummation::largestMagnitude(double& out) const
{
    if (!isComplete())
        return false;
    // The output is written after the three parts have succeeded; on failure the caller's value
    // stays. Magnitudes 1, 10 and 3 give 10.
    double e = 0, u = 0, s = 0;
    if (!indexEquation->largestMagnitude(e) || !upperBound->largestMagnitude(u) || !summand->largestMagnitude(s))
        return false;
    out = std::max({ e, u, s });
    return true;
}

quint32 MSummation::hash() const
{
    if (!isComplete())
        return 0;
    const quint32 e = indexEquation->hash();
    const quint32 u = MExpression::hash(*upperBound);
    const quint32 b = MExpression::hash(*summand);
    // Unsigned arithmetic wraps on overflow. The weights make the roles count: hashes 1, 2, 3 give
    // (150 + 2) * 200 + 3 = 30403, while swapping the last two gives 30602.
    return (e * 150u + u) * 200u + b;
}

void MSummation::clearLayoutCache()
{
    if (summand)
        summand->clearLayoutCache();
    if (indexEquation)
        indexEquation->clearLayoutCache();
    if (upperBound)
        upperBound->clearLayoutCache();
}

// The keyword form as one bracket group, which is how the expression reader takes it, with
// each part in its input text, so that it reads back to this very summation.
CString MSummation::toInputText() const
{
    if (!isComplete())
        return "Invalid Summation";
    CString upper, body;
    upperBound->toInputText(upper);
    summand->toInputText(body);
    return "[sum from [" + indexEquation->toInputText() + "] to [" + upper + "] of [" + body + "]]";
}

CString MSummation::toDescriptionText() const
{
    if (!isComplete())
        return "[Invalid Summation]";
    CString out;
    // The text pointers come from temporaries, which live until this statement ends, so they must
    // not be stored for later use.
    out.Format("[sum from %s to %s of %s]", indexEquation->toDescriptionText().data(),
        bracketedDescription(*upperBound).data(), bracketedDescription(*summand).data());
    return out;
}

MLayoutBox* MSummation::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    return draw(result, context, position, defaultMathFont(), measureOnly);
}

MLayoutBox* MSummation::draw(
    MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly)
{
    if (!isComplete()) {
        MFancyText message("Invalid summation", font);
        message.textColor = kRed;
        return message.layout(result, context, position, measureOnly);
    }
    QFont limitFont = font;
    // The limits take 7/12 of the body size and the sign twice that size: a 24 pixel font gives 14
    // and 48.
    limitFont.setPixelSize(fontPixelSize(font) * 7 / 12);
    QFont sigmaFont = symbolFont(font, QFont::StyleNormal);
    sigmaFont.setPixelSize(2 * fontPixelSize(font));
    const QString sigma = symbolToUnicode(kSigmaSymbol);
    // A sum as the summand needs parentheses, or its later terms would seem to lie outside the
    // sigma. The text form follows the same rule.
    const bool bodyInParentheses = summand->kind == MExpression::Sum;

    // Measuring runs on a copy of the pen, so the caller's position is untouched.
    MIntPoint origin = *position;
    const MLayoutBox S = layoutText(*context, sigmaFont, sigma, origin, true);
    const MLayoutBox E = indexEquation->draw(*context, origin, limitFont, true);
    MLayoutBox U;
    // The fourth of the five flags asks for measuring; the painting calls below repeat the others
    // unchanged so that the sizes agree.
    upperBound->draw(U, *context, origin, limitFont, false, false, false, true, false);
    MLayoutBox B;
    summand->draw(B, *context, origin, font, bodyInParentheses, false, false, true, false);

    const int cw = std::max({ S.width(), E.width(), U.width() });
    const int x = position->x;
    const int y = position->y;
    // With y = 100, a sign of height 48, ascent 40 and descent 8, an equation ascent of 10 and a
    // bound descent of 3, the baselines are 94 for the sign, 86 for the equation and 125 for the
    // bound.
    const int sigmaBaseline = y - S.height() / 8;
    const int equationBaseline = y - (5 * S.descent()) / 10 - E.ascent();
    const int upperBaseline = sigmaBaseline + (7 * S.ascent()) / 10 + U.descent();
    const int bodyX = x + cw + S.width() / 5;

    // The limits can reach beyond the body both ways. In the example above, a bound ascent of 10
    // needs 125 - 100 + 10 = 35 above the main baseline.
    const int ascent = std::max(B.ascent(), upperBaseline - y + U.ascent());
    const int descent = std::max(B.descent(), y - equationBaseline + E.descent());
    *result = MLayoutBox(cw + S.width() / 5 + B.width(), ascent + descent, descent);
    if (measureOnly)
        return result;

    // Centres a piece in the column as wide as the widest of sign, equation and bound. A width of
    // 13 in a column of 30 starts at x + 15 - 6.
    auto centred = [&](int width) { return x + cw / 2 - width / 2; };
    MIntPoint at(centred(S.width()), sigmaBaseline);
    layoutText(*context, sigmaFont, sigma, at, false);
    at = MIntPoint(centred(E.width()), equationBaseline);
    indexEquation->draw(*context, at, limitFont, false);
    at = MIntPoint(centred(U.width()), upperBaseline);
    // The boxes returned while painting are dropped, since the layout already rests on the
    // measured ones.
    MLayoutBox ignored;
    upperBound->draw(ignored, *context, at, limitFont, false, false, false, false, false);
    at = MIntPoint(bodyX, y);
    summand->draw(ignored, *context, at, font, bodyInParentheses, false, false, false, false);
    // The caller's pen moves once, by the full width, because the pieces were painted with a
    // separate pen.
    position->x += result->width();
    return result;
}

bool MSummation::canWriteText(int notation) const
{
    return isValid() && indexEquation->canWriteText(notation) && upperBound->canWriteText(notation)
        && summand->canWriteText(notation);
}

CString MSummation::text(int notation) const
{
    if (!isComplete())
        return CString();
    const CString equation = indexEquation->text(notation);
    const CString upper = upperBound->text(notation);
    CString body;
    summand->toMathText(body, notation, summand->kind == MExpression::Sum ? 1 : 0, 0, 0, 0, 0);
    if (notation == 0) {
        // LaTeX raises just the next token after ^, so a bound such as 10 needs braces to stay
        // whole.
        const CString u = isAtomicLatex(upper) ? upper : CString("{") + upper + "}";
        return CString("\\sum_{") + equation + "}^" + u + body;
    }
    const CString u = isAtomicAsciiMath(upper, true, true) ? upper : CString("(") + upper + ")";
    return joinMathText(notation, CString("sum_(") + equation + ")^" + u, body);
}

QList<MPrintable*> MSummation::subItems() const
{
    if (!isComplete())
        return {};
    // The equation contributes its own sub-items instead of itself. The pointers remain owned by
    // the summation and dangle once its parts are replaced.
    QList<MPrintable*> items = indexEquation->subItems();
    items.append(upperBound.get());
    items.append(summand.get());
    return items;
}
