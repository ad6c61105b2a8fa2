/*
 * Holds an integral as an integrand, a variable and two optional limits, and compares, stores,
 * describes, writes and draws it. The object owns the four parts; isComplete() is tested before
 * the integrand and variable are used together, while either limit may be null on its own. A limit
 * is a list rather than an expression, so code that needs one expression asks singleExpression()
 * and must handle null. hasDefaultVariable() decides whether texts name the variable, and
 * differentialProduct() gives drawing and math text the same form of the differential. Drawing
 * measures the parts first and then places them from those measurements.
 */
#include "math/objects/MIntegral.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextUtils.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MMathObject.h"
#include "math/numbers/MVariableFactor.h"
#include "math/printing/MathText.h"
#include "core/model/ArchiveChecks.h"

#include <QtGui/QFont>
#include <algorithm>

ZV_IMPLEMENT_SERIAL(MIntegral, "CObject", 1)

namespace {

constexpr qint32 kSchema = 1;
constexpr int kIntegralSymbol = 79;
constexpr int kRed = 255;
// Text colours keep red in the lowest byte, so 255 is pure red.
constexpr int kLimitTextWidth = 8640;

std::unique_ptr<MMathList> limitList(const MExpression& value)
{
    return std::make_unique<MMathList>(MMathObject(value));
}

// Takes the variable from the integrand, so a caller that names none still gets both parts of a
// complete integral.
std::unique_ptr<MExpression> defaultVariable(const MExpression& integrand)
{
    auto out = std::make_unique<MExpression>();
    integrand.firstVariable(*out, MVariableFactor('x', 1, nullptr));
    return out;
}

// A limit's text in the notation, from a copy whose text size no longer enters it.
CString limitText(const MMathList& limit, int notation)
{
    MMathList copy(limit);
    copy.setTextSize(0);
    return copy.text(notation);
}

CString describe(const MExpression& e, bool bracketed)
{
    CString out;
    MExpression copy(e);
    copy.toDescriptionText(out, bracketed, 0);
    return out;
}

CString integralPartInput(const MExpression& e)
{
    CString out;
    e.toInputText(out);
    return out;
}

} // namespace

MIntegral::MIntegral() = default;

MIntegral::MIntegral(const MIntegral& other)
    : CObject()
    , MPrintable(other)
{
    copyFrom(other);
}

// The copy is finished before anything is cleared, so an exception while copying leaves this
// integral unchanged. The parts are then moved over without a second copy.
MIntegral& MIntegral::operator=(const MIntegral& other)
{
    if (this != &other) {
        MIntegral copy(other);
        clear();
        integrand = std::move(copy.integrand);
        variable = std::move(copy.variable);
        lowerLimit = std::move(copy.lowerLimit);
        upperLimit = std::move(copy.upperLimit);
    }
    return *this;
}

// Each part is copied in depth and an absent one stays null, so the two integrals share nothing
// that either could delete.
void MIntegral::copyFrom(const MIntegral& other)
{
    integrand = other.integrand ? std::make_unique<MExpression>(*other.integrand) : nullptr;
    variable = other.variable ? std::make_unique<MExpression>(*other.variable) : nullptr;
    lowerLimit = other.lowerLimit ? std::make_unique<MMathList>(*other.lowerLimit) : nullptr;
    upperLimit = other.upperLimit ? std::make_unique<MMathList>(*other.upperLimit) : nullptr;
}

MIntegral::MIntegral(const MExpression& f, const MExpression& x, const MExpression& lower, const MExpression& upper)
    : integrand(std::make_unique<MExpression>(f))
    , variable(std::make_unique<MExpression>(x))
    , lowerLimit(limitList(lower))
    , upperLimit(limitList(upper))
{
}

MIntegral::MIntegral(const MExpression& f, const MExpression& lower, const MExpression& upper)
    : integrand(std::make_unique<MExpression>(f))
    , variable(defaultVariable(f))
    , lowerLimit(limitList(lower))
    , upperLimit(limitList(upper))
{
}

MIntegral::MIntegral(const MExpression& f)
    : integrand(std::make_unique<MExpression>(f))
    , variable(defaultVariable(f))
{
}

MIntegral::~MIntegral() = default;

// Reads the keyword form. "[integral of [x^2] from [0] to [1]]" loses its outer brackets, then
// "of" gives x^2, "from" gives 0 and "to" gives 1; with no "respect to" the variable comes from
// the integrand. Text that does not start with the keyword, or has no "of" group, leaves the four
// parts null.
MIntegral::MIntegral(const char* source)
{
    CString text(source ? source : "");
    text.Trim(' ');
    // Both ends must be brackets. "integral of [x]" only ends in one, so the bracket that closes
    // its group is kept.
    if (text.StartsWith("[") && text.EndsWith("]"))
        text = text.Mid(1, text.GetLength() - 2);
    text.Trim(' ');
    // One pass turns four spaces into two, so it repeats until no pair is left. The keyword
    // "respect to" is looked up with a single space.
    while (text.Replace("  ", " ") > 0) { }
    // The lower-case copy serves only this test. The groups are cut from text, so the case of
    // variable names survives.
    CString lowered(text);
    lowered.MakeLower();
    if (!lowered.StartsWith("integrate") && !lowered.StartsWith("integral"))
        return;
    auto group = [](const CString& in, const char* keyword, CString& inside) {
        int start = 0, end = 0;
        if (!findBracketGroup(in, keyword, start, end, 0))
            return false;
        // start and end are the bracket positions. In "of [x^2]" they are 3 and 7, so three
        // characters are taken from position 4.
        inside = in.Mid(start + 1, end - start - 1);
        return true;
    };
    CString body, withRespect, from, to;
    const bool hasBody = group(text, "of", body);
    // The reader of typed relations has taken the spaces out: "respectto" is the same keyword.
    const bool hasVariable = group(text, "respect to", withRespect) || group(text, "respectto", withRespect);
    const bool hasFrom = group(text, "from", from);
    // Same length, so the "to" of "respect to" is never taken for the upper limit.
    CString masked(text);
    masked.ReplaceNoCase("respect to", "####### ##");
    masked.ReplaceNoCase("respectto", "#########");
    const bool hasTo = group(masked, "to", to);
    // Checked before any part is set, so limits without an integrand leave nothing behind.
    if (!hasBody)
        return;
    integrand = std::make_unique<MExpression>(body);
    integrand->transform(605, nullptr);
    if (hasVariable) {
        variable = std::make_unique<MExpression>(withRespect);
        variable->transform(605, nullptr);
    } else {
        // Comes after the integrand's transform, so the variable is taken from the form that is
        // kept.
        variable = defaultVariable(*integrand);
    }
    // The text goes into a whole list, so a limit need not come out as a single expression.
    // toInputText() has its keyword form for such limits.
    auto makeLimit = [](const CString& limitText) {
        auto list = std::make_unique<MMathList>();
        list->setText(limitText, kLimitTextWidth, nullptr);
        list->transformAll(605, nullptr);
        return list;
    };
    if (hasFrom)
        lowerLimit = makeLimit(from);
    if (hasTo)
        upperLimit = makeLimit(to);
}

// Takes ownership of both pointers and leaves the limits alone. Neither may be a part this object
// already owns, since reset() would delete it.
void MIntegral::setIntegrand(MExpression* newIntegrand, MExpression* newVariable)
{
    integrand.reset(newIntegrand);
    variable.reset(newVariable);
}

void MIntegral::clear()
{
    integrand.reset();
    variable.reset();
    lowerLimit.reset();
    upperLimit.reset();
}

void MIntegral::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kSchema;
        // A 1 or 0 before each part says whether it follows, so absent parts keep their place. The
        // order is integrand, variable, lower limit, upper limit, and reading relies on it.
        for (const MExpression* e : { integrand.get(), variable.get() }) {
            ar << qint32(e ? 1 : 0);
            if (e)
                ar << *e;
        }
        for (MMathList* list : { lowerLimit.get(), upperLimit.get() }) {
            ar << qint32(list ? 1 : 0);
            if (list)
                list->Serialize(ar);
        }
        return;
    }
    readSchema(ar, kSchema);
    // The old parts go before reading starts, so a read that throws leaves an empty integral
    // rather than the former one.
    clear();
    // Read aside; only a whole record replaces the parts.
    std::unique_ptr<MExpression> parts[2];
    for (auto& part : parts) {
        qint32 present = 0;
        ar >> present;
        if (present) {
            part = std::make_unique<MExpression>();
            ar >> *part;
        }
    }
    std::unique_ptr<MMathList> limits[2];
    for (auto& limit : limits) {
        qint32 present = 0;
        ar >> present;
        if (present) {
            limit = std::make_unique<MMathList>();
            limit->Serialize(ar);
        }
    }
    integrand = std::move(parts[0]);
    variable = std::move(parts[1]);
    lowerLimit = std::move(limits[0]);
    upperLimit = std::move(limits[1]);
}

// An absent limit does not count against the integral; a present one must have no invalid item.
bool MIntegral::isValid() const
{
    return isComplete() && integrand->isWellFormed() && variable->isWellFormed()
        && !(lowerLimit && lowerLimit->hasInvalidItem()) && !(upperLimit && upperLimit->hasInvalidItem());
}

// An incomplete integral equals nothing, not even itself. A limit missing on both sides counts as
// equal, one missing on a single side as different.
bool MIntegral::operator==(const MIntegral& other) const
{
    if (!isComplete() || !other.isComplete())
        return false;
    if (!MExpression::isEqual(*integrand, *other.integrand) || !MExpression::isEqual(*variable, *other.variable))
        return false;
    auto sameLimit = [](const MMathList* a, const MMathList* b) {
        if (!a || !b)
            return !a && !b;
        return !(*a != *b);
    };
    return sameLimit(lowerLimit.get(), other.lowerLimit.get()) && sameLimit(upperLimit.get(), other.upperLimit.get());
}

bool MIntegral::isIdentical(const MIntegral& other) const
{
    if (!isComplete() || !other.isComplete())
        return false;
    if (!MExpression::isIdentical(*integrand, *other.integrand)
        || !MExpression::isIdentical(*variable, *other.variable))
        return false;
    auto sameLimit = [](const MMathList* a, const MMathList* b) {
        if (!a || !b)
            return !a && !b;
        const MExpression* x = a->singleExpression();
        const MExpression* y = b->singleExpression();
        // Limits without a single expression are not identical here, even when operator== finds
        // the two lists equal.
        return x && y && MExpression::isIdentical(*x, *y);
    };
    return sameLimit(lowerLimit.get(), other.lowerLimit.get()) && sameLimit(upperLimit.get(), other.upperLimit.get());
}

bool MIntegral::containsKind(int kind) const
{
    return (integrand && integrand->containsKind(kind)) || (variable && variable->containsKind(kind))
        || (lowerLimit && lowerLimit->containsKind(kind)) || (upperLimit && upperLimit->containsKind(kind));
}

// The variable takes no part. One present part without a magnitude makes the whole call fail, and
// out is written only on success. An integrand of 3 with limits 0 and 10 gives 10.
bool MIntegral::largestMagnitude(double& out) const
{
    bool any = false;
    double best = 0.0;
    auto take = [&](double value) {
        // The first value is taken as it is, so the starting 0.0 does not enter the comparison.
        best = any ? std::max(best, value) : value;
        any = true;
    };
    if (integrand) {
        double value = 0;
        if (!integrand->largestMagnitude(value))
            return false;
        take(value);
    }
    for (const MMathList* list : { lowerLimit.get(), upperLimit.get() }) {
        if (!list)
            continue;
        double value = 0;
        if (!list->largestMagnitude(value))
            return false;
        take(value);
    }
    if (any)
        out = best;
    return any;
}

quint32 MIntegral::hash() const
{
    const quint32 i = integrand ? MExpression::hash(*integrand) : 0u;
    const quint32 v = variable ? MExpression::hash(*variable) : 0u;
    const quint32 l = lowerLimit ? lowerLimit->hash() : 0u;
    const quint32 u = upperLimit ? upperLimit->hash() : 0u;
    // The weights tell the parts apart: a lower limit hashing to 1 and an upper to 2 add 12, the
    // reverse adds 21. An absent part counts as 0 and overflow wraps.
    return u + l * 10u + v * 100u + i * 10000u;
}

void MIntegral::clearLayoutCache()
{
    if (integrand)
        integrand->clearLayoutCache();
    if (variable)
        variable->clearLayoutCache();
    if (lowerLimit)
        lowerLimit->clearLayoutCache(1);
    if (upperLimit)
        upperLimit->clearLayoutCache(1);
}

bool MIntegral::foldNegativeFactors()
{
    if (!isComplete())
        return false;
    bool changed = integrand->foldNegativeFactors();
    // The call stands before the || so that it runs even when changed is already true; the other
    // order would skip the folding. The limits below follow the same rule.
    changed = variable->foldNegativeFactors() || changed;
    for (const MMathList* list : { lowerLimit.get(), upperLimit.get() }) {
        // A limit that is not a single expression is passed over.
        if (MExpression* limit = list ? list->singleExpression() : nullptr)
            changed = limit->foldNegativeFactors() || changed;
    }
    return changed;
}

// Tells whether a text may leave the variable out because the integrand implies it. For x^2 with
// respect to x, the factor found has exponent 2; set to 1 it equals x, so the answer is true. When
// no single factor is found the variable has to be written out.
bool MIntegral::hasDefaultVariable() const
{
    if (!isComplete())
        return false;
    MVariableFactor only;
    if (!integrand->singleVariableFactor(only, true, true, false))
        return false;
    only.exponent = 1;
    return MExpression::isEqual(MExpression(MTerm(only)), *variable);
}

// Builds d times the variable as one expression when the variable is a single one. Otherwise it
// returns false with out untouched, and draw() and text() put a separate d before the variable.
// The variable must not be null, so callers check isComplete() first.
bool MIntegral::differentialProduct(MExpression& out) const
{
    if (!variable->isSingleVariable(false, false))
        return false;
    MExpression::makeProduct(MExpression(MTerm('d', 1)), out, *variable);
    out.transform(600, nullptr);
    return true;
}

// The call form where the limits allow it, else the keyword form as one bracket group, which
// is how the expression reader takes it; each part in its input text, so that the text reads
// back to this very integral.
CString MIntegral::toInputText() const
{
    if (!isComplete())
        return "Invalid integral (AM77)";
    const MExpression* lower = lowerLimit ? lowerLimit->singleExpression() : nullptr;
    const MExpression* upper = upperLimit ? upperLimit->singleExpression() : nullptr;
    const bool ownVariable = !hasDefaultVariable();
    // The call form needs two single-expression limits or none at all. x^2 from 0 to 1 gives
    // integral(x^2, 0, 1), while a lower limit alone gives [integral of [x^2] from [0]].
    if ((lower && upper) || (!lowerLimit && !upperLimit)) {
        CString out = "integral(" + integralPartInput(*integrand);
        // The number of arguments tells the call forms apart: one is the integrand, two add the
        // variable, three are the integrand and limits, four have everything.
        if (ownVariable)
            out += ", " + integralPartInput(*variable);
        if (lower && upper)
            out += ", " + integralPartInput(*lower) + ", " + integralPartInput(*upper);
        return out + ")";
    }
    CString out = "[integral of [" + integralPartInput(*integrand) + "]";
    if (ownVariable)
        out += " with respect to [" + integralPartInput(*variable) + "]";
    if (lowerLimit)
        out += " from [" + lowerLimit->toInputMarkup() + "]";
    if (upperLimit)
        out += " to [" + upperLimit->toInputMarkup() + "]";
    return out + "]";
}

CString MIntegral::keywordDescription() const
{
    if (!isComplete())
        return "Invalid integral (AM77)";
    CString out;
    // The described string is a temporary that lives until the Format() call ends, which is long
    // enough for its data() to be used.
    out.Format("Integral of %s", describe(*integrand, true).data());
    if (!hasDefaultVariable()) {
        CString part;
        part.Format(" with respect to %s", describe(*variable, true).data());
        out += part;
    }
    if (lowerLimit) {
        CString part;
        part.Format(" from [%s]", lowerLimit->toDescriptionText().data());
        out += part;
    }
    if (upperLimit) {
        CString part;
        part.Format(" to [%s]", upperLimit->toDescriptionText().data());
        out += part;
    }
    return out;
}

// Chooses between call and keyword form as toInputText() does, but with described parts. An
// incomplete integral also takes the last line and so shows its message in brackets.
CString MIntegral::toDescriptionText() const
{
    const MExpression* lower = lowerLimit ? lowerLimit->singleExpression() : nullptr;
    const MExpression* upper = upperLimit ? upperLimit->singleExpression() : nullptr;
    const bool bothLimits = lower && upper;
    const bool noLimits = !lowerLimit && !upperLimit;
    if (isComplete() && (bothLimits || noLimits)) {
        CString out("integral(");
        out += describe(*integrand, false);
        if (!hasDefaultVariable())
            out += ", " + describe(*variable, false);
        if (bothLimits)
            out += ", " + describe(*lower, false) + ", " + describe(*upper, false);
        return out + ")";
    }
    return CString("[") + keywordDescription() + "]";
}

MLayoutBox* MIntegral::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    return draw(result, context, position, defaultMathFont(), measureOnly);
}

// Sizes the parts with scratch pens, then places sign, limits, integrand and differential from
// left to right along work. The same path runs in both modes, so the measured and the drawn box
// agree. An incomplete integral is replaced by a red message in the given font.
MLayoutBox* MIntegral::draw(
    MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly)
{
    if (!isComplete()) {
        MFancyText message("Invalid Integral (XN2)", font);
        message.textColor = kRed;
        return message.layout(result, context, position, measureOnly);
    }
    const int s = fontPixelSize(font);
    const int startX = position->x;
    const int y = position->y;
    MIntPoint work = *position;
    const bool anyLimit = lowerLimit || upperLimit;
    const QFont limitFont = scaledFont(font, 25, 36);
    MLayoutBox lo, up;
    for (auto [list, box] : { std::pair { lowerLimit.get(), &lo }, std::pair { upperLimit.get(), &up } }) {
        if (!list)
            continue;
        // This changes the stored list even when only measuring: a 240-pixel font sets 166.
        // limitText() therefore clears the size on its own copy before writing a limit.
        list->setTextSize((s * 25) / 36);
        MIntPoint at = work;
        list->layout(box, context, &at, 1);
    }

    // A sum gets parentheses so that the differential visibly applies to all of it; text() makes
    // the same choice.
    const bool integrandInParentheses = integrand->kind == MExpression::Sum;
    MLayoutBox I;
    MIntPoint at = work;
    integrand->draw(I, *context, at, font, integrandInParentheses, false, false, true, false);
    const int space = measureSpaceWidth(*context, font);
    MExpression product;
    const bool productForm = differentialProduct(product);
    const MExpression d(MTerm('d', 1));
    MLayoutBox Dx;
    if (productForm) {
        product.draw(Dx, *context, at, font, false, false, false, true, false);
    } else {
        MLayoutBox part;
        MExpression(d).draw(part, *context, at, font, false, false, false, true, false);
        Dx += part;
        variable->draw(part, *context, at, font, false, false, false, true, false);
        Dx += part;
    }
    MLayoutBox X;
    // A plain x in the limit font gives the limits a common reference height, whatever they
    // contain.
    if (anyLimit)
        MExpression("x").draw(X, *context, at, limitFont, false, false, false, true, false);

    // The box of 1/x, enlarged by a tenth, sets the least size of the sign, so a low integrand
    // such as x still gets a tall one.
    MExpression reciprocal;
    MExpression::makeQuotient(MExpression::one(), reciprocal, MExpression("x"));
    MLayoutBox R;
    reciprocal.draw(R, *context, at, font, false, false, false, true, false);
    R.grow(0, R.height() / 10, R.descent() / 10);

    // If 1/x has ascent 200 and descent 100, and the integrand 300 and 80, dsc is 100 and H is 300
    // + 100 = 400.
    const int dsc = std::max(R.descent(), I.descent());
    const int H = std::max(R.ascent(), I.ascent() + dsc);
    const QString sign = symbolToUnicode(kIntegralSymbol);
    const QFont signFont = scaledFont(symbolFont(font, QFont::StyleNormal), 29, 12);
    MIntPoint signAt = work;
    // This pass only measures the upright sign; its width and height are needed to work out the
    // box of the slanted one.
    const MLayoutBox G
        = layoutStretchedText(*context, signFont, sign, signAt, MLayoutBox(1977, H, dsc), false, true, 5, 0);
    const double w = G.width();
    const double h = G.height();
    const MPoint centre(0, 0);
    // Three corners of the upright box are turned by the slant about the origin, and their
    // extremes give the width and height of the slanted sign.
    const MPoint rw = rotatePointAbout(MPoint(w, 0), centre, -12);
    const MPoint rh = rotatePointAbout(MPoint(0, -h), centre, -12);
    const MPoint rwh = rotatePointAbout(MPoint(w, -h), centre, -12);
    const int rotW = roundToInt(rw.x - rh.x);
    const int rotH = roundToInt(-rwh.y);
    // Half of the height gained by slanting goes below the baseline: H 400, rotH 412 and dsc 100
    // give 106.
    const int rotDsc = (rotH - H) / 2 + dsc;
    const MLayoutBox T(rotW, rotH, rotDsc);

    // The upright glyph is centred in the wider slanted box and lowered by a fortieth of its
    // height.
    MIntPoint drawnAt(work.x + (rotW - G.width()) / 2, y - rotH / 40);
    const MLayoutBox G2 = layoutStretchedText(*context, signFont, sign, drawnAt,
        MLayoutBox(rotW, mulDiv(rotH, 104, 100), rotDsc), false, measureOnly != 0, 5, 12);
    // The sign had its own pen, so work is moved here by the sign's width and the same centring
    // shift.
    work.x += G2.width() + (rotW - G.width()) / 2;

    // Heights grow upwards, so top can only rise and bottom only fall as limits are added. With y
    // at 0, top 300 and bottom -120, the final box is 420 high with a descent of 120.
    int top = y + T.ascent();
    int bottom = y - T.descent();
    work.x += space / 4;
    const int x1 = work.x;
    int right = x1;
    if (lowerLimit) {
        // The sign leans to the right, so its foot lies further left: the lower limit starts four
        // tenths of the slanted width before the upper one.
        MIntPoint p(x1 - (4 * rotW) / 10, y - T.descent() + X.ascent() - lo.ascent());
        bottom = std::min(bottom, p.y - lo.descent());
        right = std::max(right, p.x + lo.width());
        MLayoutBox ignored;
        lowerLimit->layout(&ignored, context, &p, measureOnly);
    }
    if (upperLimit) {
        MIntPoint p(x1, y - X.ascent() + T.ascent() + up.descent());
        top = std::max(top, p.y + up.ascent());
        right = std::max(right, p.x + up.width());
        MLayoutBox ignored;
        upperLimit->layout(&ignored, context, &p, measureOnly);
    }
    // The integrand starts after the wider limit, or directly after the sign's gap when there is
    // none.
    work.x = right;

    MLayoutBox ignored;
    MIntPoint p(work.x, y);
    integrand->draw(ignored, *context, p, font, integrandInParentheses, false, false, measureOnly != 0, false);
    // Advances by the width measured earlier rather than by the pen, which keeps both modes in
    // step.
    work.x += I.width() + space;
    p = MIntPoint(work.x, y);
    if (productForm) {
        product.draw(ignored, *context, p, font, false, false, false, measureOnly != 0, false);
    } else {
        MExpression dLeaf(d);
        MLayoutBox dBox;
        dLeaf.draw(dBox, *context, p, font, false, false, false, measureOnly != 0, false);
        // When measuring, the draw call does not move the pen, so it is moved by hand to put the
        // variable after the d.
        if (measureOnly)
            p.x += dBox.width();
        variable->draw(ignored, *context, p, font, false, false, false, measureOnly != 0, false);
    }
    work.x += Dx.width();

    *result = MLayoutBox(work.x - startX, top - bottom, y - bottom);
    if (!measureOnly)
        position->x = work.x;
    return result;
}

// A limit whose text comes out empty makes the whole integral unwritable, even when integrand and
// variable can be written. For notation 2 the limits are tried in notation 0.
bool MIntegral::canWriteText(int notation) const
{
    if (!isValid() || !integrand->canWriteText(notation) || !variable->canWriteText(notation))
        return false;
    const int n = notation == 2 ? 0 : notation;
    for (const MMathList* list : { lowerLimit.get(), upperLimit.get() }) {
        if (list && limitText(*list, n).IsEmpty())
            return false;
    }
    return true;
}

CString MIntegral::text(int notation) const
{
    if (!isComplete())
        return CString();
    CString body;
    integrand->toMathText(body, notation, integrand->kind == MExpression::Sum ? 1 : 0, 0, 0, 0, 0);
    const bool latex = notation == 0;
    auto limit = [&](const MMathList* list, const char* mark) {
        if (!list)
            return CString();
        const CString t = limitText(*list, notation);
        // A LaTeX mark takes only the next token, so _10 would lower just the 1; anything not
        // atomic is put in braces. The other notations group with parentheses instead.
        if (latex)
            return CString(mark) + (isAtomicLatex(t) ? t : CString("{") + t + "}");
        return CString(mark) + (isAtomicAsciiMath(t, false, false) ? t : CString("(") + t + ")");
    };
    const CString lower = limit(lowerLimit.get(), "_");
    const CString upper = limit(upperLimit.get(), "^");
    // The spacing command after the body keeps the differential apart from the integrand.
    CString out = latex ? joinMathText(0, CString("\\int") + lower + upper, body + "\\,")
                        : joinMathText5(notation, "int", lower, upper, body, "\\ ");
    MExpression product;
    if (differentialProduct(product)) {
        out = joinMathText(notation, out, product.text(notation));
    } else {
        out = joinMathText(notation, out, "d");
        out = joinMathText(notation, out, variable->text(notation));
    }
    return out;
}

// The pointers still belong to the integral and are good only until its parts are replaced or
// cleared. A limit contributes the items of its list, not the list itself.
QList<MPrintable*> MIntegral::subItems() const
{
    if (!isComplete())
        return {};
    QList<MPrintable*> items { integrand.get(), variable.get() };
    if (lowerLimit)
        items.append(lowerLimit->subItems());
    if (upperLimit)
        items.append(upperLimit->subItems());
    return items;
}
