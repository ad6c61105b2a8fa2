/*
 * Turns curves and figures of a coordinate plane into English phrases. For a curve, the function
 * is sampled at whole-number steps, the samples decide between "line" and "curve", and a few of
 * them are named. For a drawn figure, the element's dynamic type selects the wording, and its
 * positions are divided by the twips per unit. Both paths end in the same number format, and an
 * empty string means there is nothing to say. Nothing is kept between calls.
 */
#include "graphs/PlaneDescription.h"

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MPointElement.h"
#include "figures/MPolyLine.h"
#include "figures/MPolygon.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolyLine.h"
#include "figures/MSimplePolygon.h"
#include "graphs/MMathList.h"
#include "math/tree/MExpression.h"
#include "math/tree/MValueInterval.h"

#include <charconv>
#include <cmath>
#include <typeinfo>
#include <vector>

namespace {

const char* const kPi = "\xCF\x80";

// The tolerance is absolute, and NaN or an infinity gives false because the difference is then
// NaN.
bool nearWhole(double v, double tolerance)
{
    return std::fabs(v - std::round(v)) < tolerance;
}

// One evaluated point of a curve. The sampled variable and the result are kept apart from x and y,
// since ofX decides which is which only when the text is written.
struct Sample
{
    double at;
    double value;
    bool inWindow;
    bool whole;
};

// Halves go up, not away from zero: 0.125 becomes 0.13, but -0.125 becomes -0.12.
CString samplePointText(const Sample& s, int ofX)
{
    // Whole values stay whole; others are shown to two decimals, halves rounded up.
    const double v = s.whole ? std::round(s.value) : std::floor(s.value * 100 + 0.5) / 100;
    const double x = ofX ? s.at : v;
    const double y = ofX ? v : s.at;
    return CString("x = ") + numberText(x) + ", y = " + numberText(y);
}

// The sample step for an integer span, so that no more than about 40 samples are needed.
int sampleStep(int span)
{
    // A span of 100 fails with 2 (50 steps) and takes 5 (20 steps). Past the table the step is
    // computed: 20000 gives 500.
    if (span <= 40)
        return 1;
    for (int g : { 2, 5, 10, 15, 30, 45, 90, 180, 360 })
        if (span / g <= 40)
            return g;
    return (span + 39) / 40;
}

// "a", "a and b" or "a, b, and c".
CString seriesText(const QList<CString>& parts)
{
    CString out;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            out += parts.size() == 2 ? " and " : (i + 1 == parts.size() ? ", and " : ", ");
        out += parts.at(i);
    }
    return out;
}

// The corners of a polyline or an outline, in plane units.
template <class Primitive> QList<CString> cornerTexts(const Primitive& primitive, double sx, double sy)
{
    // Relies on getPoint returning false past the last corner to end the loop. The scales must not
    // be zero, which drawnElementItem checks first.
    QList<CString> corners;
    MPoint p;
    for (int i = 0; primitive.getPoint(i, p); ++i)
        corners << pointText(p.x / sx, p.y / sy);
    return corners;
}

// The letter a polygon's vertex carries ("A"), empty when it has none.
CString vertexLetter(const MPolygon& polygon, int i)
{
    // The name the polygon gave the label, trimmed as every element name is.
    CString name = formatString("%s Point %i Label", polygon.name.data(), i);
    name.Trim(" \t\n");
    for (ListPosition pos = polygon.elements.GetHeadPosition(); pos; pos = pos->next) {
        // Each entry is taken as a geometry element unchecked; the dynamic_cast then passes over
        // those that are not labels.
        const auto* label = dynamic_cast<const MLabel*>(static_cast<const MGeometryElement*>(pos->data));
        if (label && label->name == name)
            return label->content().toInputText();
    }
    return CString();
}

// Looks only at the shape's direct elements and does not descend into nested shapes.
bool holdsFilledOutline(const MShape& shape)
{
    for (ListPosition pos = shape.elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* outline = dynamic_cast<const MSimplePolygon*>(static_cast<const MGeometryElement*>(pos->data));
        if (outline && outline->filled)
            return true;
    }
    return false;
}

CString polygonItem(const MPolygon& polygon, double sx, double sy)
{
    QList<CString> vertices;
    // Vertices are numbered from 1 here, and vertexLetter builds the label name from the same
    // number.
    for (int i = 1; i <= polygon.count; ++i) {
        const MPoint v = polygon.vertex(i);
        const CString letter = vertexLetter(polygon, i);
        vertices << (letter.IsEmpty() ? CString() : letter + " ") + pointText(v.x / sx, v.y / sy);
    }
    // The class phrase ("a triangle") without its article, so that "shaded" can go before it.
    CString noun = polygon.altText();
    noun = noun.Mid(noun.Find(' ') + 1);
    return CString(holdsFilledOutline(polygon) ? "a shaded " : "a ") + noun + " with vertices at " + seriesText(vertices);
}

} // namespace

CString numberText(double value)
{
    CString t;
    // The integer form only where the value fits one; anything larger is written as "%g".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e18) {
        // Written directly: every point of a plane brings two, and a format call costs more
        // than the rest of its item.
        char digits[24];
        // At most 19 digits and a sign are written, so the terminator fits in the 24 characters.
        // Negative zero becomes 0 in the cast and prints without a sign.
        const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
        *end = '\0';
        t = digits;
    } else
        t.Format("%g", value);
    return t;
}

CString pointText(double x, double y)
{
    return CString("(") + numberText(x) + ", " + numberText(y) + ")";
}

// For kind 3, a step of 2π gives "2π" and π/4 gives "π/4". Other fractions of π fall through to a
// decimal, so 3π/4 reads "2.35619 radians".
CString stepText(double step, int kind)
{
    if (kind == 2)
        return numberText(step) + (step == 1 ? " degree" : " degrees");
    if (kind == 3) {
        const double b = step / M_PI;
        if (nearWhole(b, 1e-6)) {
            const double c = std::round(b);
            return c == 1 ? CString(kPi) : numberText(c) + kPi;
        }
        if (b != 0 && nearWhole(1 / b, 1e-6))
            return CString(kPi) + "/" + numberText(std::round(1 / b));
        return numberText(step) + " radians";
    }
    return numberText(step) + (step == 1 ? " unit" : " units");
}

CString describeCurveInWindow(const MExpression& function, int ofX, int xmin, int xmax, int ymin, int ymax,
    const MValueInterval* domain, const char* styleWord)
{
    // The transform and the evaluations work on a copy, so the caller's function is left alone.
    MExpression f(function);
    f.transform(610, nullptr);
    if (f.countVariables(true, true) > 1)
        return CString();
    // The function's own letter is the one sampled, whatever it is; ofX alone decides which axis
    // it runs along.
    const char variable = f.countVariables(true, true) == 1 ? f.singleVariable() : (ofX ? 'x' : 'y');
    const CString prefix = styleWord && *styleWord ? CString(styleWord) + " " : CString();

    // A constant is answered before any sampling, so neither the window nor the domain affects its
    // sentence.
    if (f.countVariables(true, true) == 0) {
        double value = 0;
        if (!f.evaluate(value, 0, 0))
            return CString();
        return CString("a ") + prefix + (ofX ? "horizontal line at y = " : "vertical line at x = ") + numberText(value);
    }

    double start = ofX ? xmin : ymin;
    double end = ofX ? xmax : ymax;
    const double otherLow = ofX ? ymin : xmin;
    const double otherHigh = ofX ? ymax : xmax;
    if (domain) {
        start = std::max(start, domain->low);
        end = std::min(end, domain->high);
    }
    // The slack lets a bound such as 3.0000000001 still count as 3. A domain from 0.2 to 0.8 holds
    // no whole number (1 to 0) and gets the bare noun.
    const double firstWhole = std::ceil(start - 1e-9);
    const double lastWhole = std::floor(end + 1e-9);
    if (!(firstWhole <= lastWhole))
        return CString("a ") + prefix + "curve";
    // The window is integral, so the span fits an int unless a domain is absurdly wide.
    const int first = static_cast<int>(std::max(firstWhole, -1.0e9));
    const int last = static_cast<int>(std::min(lastWhole, 1.0e9));
    const int g = sampleStep(last - first);
    // Moves the start up to a multiple of the step, so that samples fall on round values: with
    // step 5, 7 starts at 10 and -7 at -5.
    int at = first % g == 0 ? first : first + (first > 0 ? g - first % g : -(first % g));

    std::vector<Sample> samples;
    bool clean = true;
    for (int n = 0; at <= last && n < 64; at += g, ++n) {
        double v = 0;
        // A point without a usable value is left out but sampling goes on. The gap alone rules out
        // "line", even if the remaining points are collinear.
        if (!f.evaluateAt(at, v, variable) || std::isnan(v) || std::fabs(v) > 1e12) {
            clean = false;
            continue;
        }
        samples.push_back({ double(at), v, v >= otherLow - 1e-9 && v <= otherHigh + 1e-9, nearWhole(v, 1e-6) });
    }

    // Two points would always fit a chord, so a line needs at least three samples. This also keeps
    // the chord's divisor above zero.
    bool isLine = clean && samples.size() >= 3;
    if (isLine) {
        const Sample& a = samples.front();
        const Sample& b = samples.back();
        for (size_t i = 1; i + 1 < samples.size() && isLine; ++i) {
            const Sample& s = samples[i];
            // Each inner sample is compared with the chord between the outer two. For x squared at
            // -1, 0 and 1 the chord gives 1 at 0 where the value is 0, so it is a curve. The
            // tolerance is relative, but never below 1e-6.
            const double chord = a.value + (b.value - a.value) * (s.at - a.at) / (b.at - a.at);
            isLine = std::fabs(s.value - chord) <= std::max(std::fabs(s.value), 1.0) * 1e-6;
        }
    }

    // Only samples inside the window may be named, though the line test above used them all. The
    // whole-valued ones are preferred because they can be stated exactly.
    std::vector<Sample> inside;
    std::vector<Sample> exact;
    for (const Sample& s : samples) {
        if (!s.inWindow)
            continue;
        inside.push_back(s);
        if (s.whole)
            exact.push_back(s);
    }
    bool approximate = exact.size() < 2;
    // Whole values that are all equal, such as the zeros of a wave, would make a curve sound flat,
    // so the wider set is used instead. A line is exempt, as it may really be flat.
    if (!approximate && !isLine) {
        bool allSame = true;
        for (const Sample& s : exact)
            allSame = allSame && std::fabs(s.value - exact.front().value) <= 1e-9;
        approximate = allSame;
    }
    const std::vector<Sample>& points = approximate ? inside : exact;

    std::vector<Sample> mentioned;
    if (points.size() >= 2) {
        if (approximate) {
            mentioned.push_back(points.front());
            if (points.size() > 2) {
                // Between the two ends, the sample largest in absolute value is named. The search
                // starts from the middle one, which stays unless another is strictly larger.
                size_t best = points.size() / 2;
                for (size_t i = 1; i + 1 < points.size(); ++i)
                    if (std::fabs(points[i].value) > std::fabs(points[best].value))
                        best = i;
                mentioned.push_back(points[best]);
            }
            mentioned.push_back(points.back());
        } else {
            // Doubles the stride until at most 24 strides fit: 25 points give a stride of 2 and 13
            // named points.
            size_t j = 1;
            if (points.size() >= 25)
                while (points.size() / j > 24)
                    j *= 2;
            size_t i = 0;
            for (; i < points.size(); i += j)
                mentioned.push_back(points[i]);
            // After the loop, i - j is the last index named. With 26 points that is 24, so point
            // 25 is added; with 25 points the end is already there and is not repeated.
            if (i - j != points.size() - 1)
                mentioned.push_back(points.back());
        }
    }

    CString text = CString("a ") + prefix + (isLine ? "line" : "curve");
    if (mentioned.size() >= 2) {
        text += approximate ? " passing approximately through " : " passing through ";
        // Each point contains a comma of its own, so points are parted by semicolons.
        for (size_t i = 0; i < mentioned.size(); ++i) {
            if (i > 0)
                text += i + 1 == mentioned.size() ? "; and " : "; ";
            text += samplePointText(mentioned[i], ofX);
        }
    }
    return text;
}

CString drawnElementItem(const MGeometryElement& element, double sx, double sy)
{
    // Written as negated comparisons so that a NaN scale is refused along with zero and negative
    // ones, before any division.
    if (!(sx > 0) || !(sy > 0))
        return CString();
    // A plane gains its grid lines and numbers by the hundred and names none of them: they
    // skip the casts below, which cost more than the rest of adding them.
    const std::type_info& type = typeid(element);
    // typeid matches the exact class only, so a class derived from either one still goes through
    // the casts.
    if (type == typeid(MSimpleLineSegment) || type == typeid(MLabel))
        return CString();
    if (const auto* point = dynamic_cast<const MPointElement*>(&element))
        return CString("a point at ") + pointText(point->position.x / sx, point->position.y / sy);
    if (const auto* polygon = dynamic_cast<const MPolygon*>(&element))
        return polygon->count >= 2 ? polygonItem(*polygon, sx, sy) : CString();
    if (const auto* outline = dynamic_cast<const MSimplePolygon*>(&element)) {
        const QList<CString> corners = cornerTexts(*outline, sx, sy);
        if (corners.size() < 2)
            return CString();
        return CString(outline->filled ? "a shaded region with corners at " : "a polygon with vertices at ")
            + seriesText(corners);
    }
    const MSimplePolyLine* path = dynamic_cast<const MSimplePolyLine*>(&element);
    // A figure supplies the path it holds in place of itself; if it has none, the null check below
    // gives an empty text.
    if (const auto* figure = dynamic_cast<const MPolyLine*>(&element))
        path = figure->polyLine();
    if (!path)
        return CString();
    const QList<CString> corners = cornerTexts(*path, sx, sy);
    // A single corner makes no path, so at least two are required, as for the outlines above.
    return corners.size() < 2 ? CString() : CString("a path through ") + seriesText(corners);
}
