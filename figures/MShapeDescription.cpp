// The two texts of a figure: the sentence read to those who cannot see it, and the geometry
// notation of a figure that stands for a named object.

#include "figures/MShape.h"

#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "figures/DrawnLabelNames.h"
#include "figures/GridDrawingDescription.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleLineSegment.h"
#include "graphs/MPiecewiseFunction.h"
#include "math/printing/MathText.h"

#include <QtCore/QtGlobal>
#include <array>
#include <cstring>

namespace {

constexpr int kNumberedAngles = 12;
const char* const kManualEditPrefix = "ManualEdit=";
const char* const kBlankNumberLine = "A blank number line";
const char* const kBlankLead = "A blank ";

struct ClassPhrase
{
    const char* className;
    const char* phrase;
};

const ClassPhrase kClassPhrases[] = {
    { "MTriangle", "a triangle" },
    { "MRectangle", "a rectangle" },
    { "MSquare", "a square" },
    { "MParallelogram", "a parallelogram" },
    { "MRhombus", "a rhombus" },
    { "MTrapezoid", "a trapezoid" },
    { "MKite", "a kite" },
    { "MQuadrilateral", "a quadrilateral" },
    { "MPolygon", "a polygon" },
    { "MCircle", "a circle" },
    { "MArc", "an arc" },
    { "MLineSegment", "a line segment" },
    { "MPolyLine", "a curve" },
    { "MBezierFigure", "a figure" },
    { "MSpiral", "a spiral" },
    { "MCone", "a cone" },
    { "MCylinder", "a cylinder" },
    { "MSphere", "a sphere" },
    { "MPrism", "a prism" },
    { "MRectangularPrism", "a rectangular prism" },
    { "MPyramid", "a pyramid" },
    { "MRectangularPyramid", "a pyramid" },
    { "MParallelAndTransversal", "parallel lines cut by a transversal" },
    { "MBarGraph", "a bar graph" },
    { "MHistogram", "a histogram" },
    { "MCumulativeHistogram", "a cumulative histogram" },
    { "MScatterPlot", "a scatter plot" },
    { "MBoxWhiskersPlot", "a box-and-whisker plot" },
    { "MDotPlot", "a dot plot" },
    { "MStemAndLeafPlot", "a stem-and-leaf plot" },
    { "MFrequencyTable", "a frequency table" },
    { "MGeometryGraph", "a coordinate plane" },
    { "MPolarGraph", "a polar graph" },
    { "M3DGraph", "a three-dimensional graph" },
};

bool contains(const CString& text, const char* part)
{
    return text.Find(part, 0) >= 0;
}

void joinInto(CString& list, const CString& piece, const char* separator)
{
    if (piece.IsEmpty())
        return;
    if (!list.IsEmpty())
        list += separator;
    list += piece;
}

CString plural(int count)
{
    return count == 1 ? CString() : CString("s");
}

// The number after the first "Angle " when digits follow it; 0 when none.
long angleNumber(const CString& name)
{
    const int at = name.Find("Angle ", 0);
    if (at < 0)
        return 0;
    long n = 0;
    int digits = 0;
    for (int i = at + 6; i < name.GetLength() && isAsciiDigit(name.GetAt(i)) && digits < 9; ++i, ++digits)
        n = n * 10 + (name.GetAt(i) - '0');
    return digits ? n : 0;
}

CString sideText(const MLineSegment& side, int showAnswers)
{
    CString text;
    for (MLabel* label : side.labelList())
        joinInto(text, label->description(showAnswers), " ");
    int ticks = 0;
    for (MSimpleLineSegment* s : side.simpleSegmentList())
        if (contains(s->name, " Tick "))
            ++ticks;
    if (ticks > 0) {
        const CString phrase = formatString("%i tick mark%s", ticks, plural(ticks).data());
        text = text.IsEmpty() ? "an unlabeled side with " + phrase : text + " with " + phrase;
    }
    return text;
}

} // namespace

CString MShape::altText() const
{
    const char* className = GetRuntimeClass()->className();
    for (const ClassPhrase& entry : kClassPhrases)
        if (std::strcmp(entry.className, className) == 0)
            return CString(entry.phrase);
    return CString();
}

CString MShape::markingsDescription(int showAnswers, int& structured) const
{
    structured = 0;
    CString vertices, sides, angles, others;
    std::array<int, kNumberedAngles + 1> arcMarks {};
    std::array<int, kNumberedAngles + 1> rightMarks {};
    int looseArcs = 0;
    int looseRights = 0;
    bool found = false;

    auto countMark = [](std::array<int, kNumberedAngles + 1>& numbered, int& loose, const CString& n) {
        const long k = angleNumber(n);
        if (k >= 1 && k <= kNumberedAngles)
            ++numbered[k];
        else
            ++loose;
    };

    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        const CString& n = e->name;
        const auto* side = dynamic_cast<const MLineSegment*>(e);
        if (side && (contains(n, " Side ") || n.StartsWith("Side ")) && !contains(n, "Bisector")) {
            const CString text = sideText(*side, showAnswers);
            if (text.IsEmpty()) {
                structured = 1;
            } else {
                joinInto(sides, text, ", ");
                found = true;
            }
            continue;
        }
        const auto* label = dynamic_cast<const MLabel*>(e);
        if (label && contains(n, "Label") && contains(n, "Point")) {
            const CString d = label->description(showAnswers);
            if (!d.IsEmpty()) {
                joinInto(vertices, d, ", ");
                found = true;
            }
            continue;
        }
        if (label && contains(n, "Label") && contains(n, "Angle")) {
            const CString d = label->description(showAnswers);
            if (!d.IsEmpty()) {
                joinInto(angles, d, ", ");
                found = true;
            }
            continue;
        }
        if (dynamic_cast<const MSimpleArc*>(e) && contains(n, "Arc")) {
            countMark(arcMarks, looseArcs, n);
            found = true;
            continue;
        }
        if (!contains(n, "Right Angle Bracket") || contains(n, " Part ")) {
            const CString d = e->description(showAnswers);
            if (d != "a line segment")
                joinInto(others, d, ", ");
            continue;
        }
        countMark(rightMarks, looseRights, n);
        found = true;
    }

    if (!found && !structured)
        return CString();
    structured = 1;
    CString result;
    if (!vertices.IsEmpty())
        joinInto(result, "vertices labeled " + vertices, "; ");
    if (!sides.IsEmpty())
        joinInto(result, "sides: " + sides, "; ");
    if (!angles.IsEmpty())
        joinInto(result, "angles labeled " + angles, "; ");
    for (int k = 1; k <= kNumberedAngles; ++k) {
        if (arcMarks[k])
            joinInto(
                result, formatString("%i arc mark%s on angle %i", arcMarks[k], plural(arcMarks[k]).data(), k), "; ");
        if (rightMarks[k])
            joinInto(result, formatString("a right-angle mark at angle %i", k), "; ");
    }
    if (looseArcs)
        joinInto(result, formatString("%i angle arc mark%s", looseArcs, plural(looseArcs).data()), "; ");
    if (looseRights)
        joinInto(result, formatString("%i right-angle mark%s", looseRights, plural(looseRights).data()), "; ");
    joinInto(result, others, "; ");
    return result;
}

CString MShape::description(int showAnswers) const
{
    if (showAnswers == 0 && style.color.red() == 200 && style.color.green() == 0 && style.color.blue() == 0)
        return CString();
    const CString& stored = descriptionText;
    if (!stored.EndsWith(".")) {
        int structured = 0;
        CString parts = markingsDescription(showAnswers, structured);
        if (!structured) {
            for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
                const CString d = static_cast<const MGeometryElement*>(pos->data)->description(showAnswers);
                if (d.IsEmpty() || d == "a line segment")
                    continue;
                if (!parts.IsEmpty())
                    parts += parts.EndsWith(".") ? "  " : ", ";
                parts += d;
            }
        }
        if (contains(parts, kBlankNumberLine) && contains(parts, "On the number line:"))
            parts.Replace(kBlankNumberLine, "A number line");
        const CString lead = stored.IsEmpty() ? altText() : stored;
        if (lead.IsEmpty())
            return parts;
        if (parts.IsEmpty())
            return lead;
        // A figure that holds one of its own kind and what goes with it (a measure line around
        // its segment) is said once.
        if (parts.StartsWith(lead + " with "))
            return parts;
        return lead + " with " + parts;
    }
    CString sentences;
    for (ListPosition pos = elements.GetHeadPosition(); pos; pos = pos->next) {
        const auto* e = static_cast<const MGeometryElement*>(pos->data);
        if (e->descriptionText.IsEmpty() || !e->descriptionText.EndsWith("."))
            continue;
        joinInto(sentences, e->description(showAnswers), "  ");
    }
    CString result = stored;
    if (!sentences.IsEmpty()) {
        result.Replace(kBlankNumberLine, "A number line");
        result += "  " + sentences;
    }
    // A grid's own sentence is made with the grid, before anything is drawn on it.
    const CString onGrid = GridDrawingDescription::describe(*this, showAnswers);
    if (!onGrid.IsEmpty()) {
        if (result.StartsWith(kBlankLead))
            result = "A " + result.Mid(int(std::strlen(kBlankLead)));
        result += "  " + onGrid;
    }
    return DrawnLabelNames::withNames(*this, showAnswers, result, [](const MGeometryElement&) { return CString(); });
}

void MShape::setManualEdit(const CString& text)
{
    if (!text.IsEmpty())
        setName(kManualEditPrefix + text);
}

CString MShape::manualEditText() const
{
    const int prefixLength = int(std::strlen(kManualEditPrefix));
    if (name.GetLength() <= prefixLength || name.Left(prefixLength).CompareNoCase(kManualEditPrefix) != 0)
        return CString();
    return name.Mid(prefixLength);
}

bool MShape::isManualEdit() const
{
    return !manualEditText().IsEmpty();
}

CString MShape::text(int notation) const
{
    const CString manual = manualEditText();
    if (!isWhollyBracketed(manual.data()))
        return CString();
    const CString inner = manual.Mid(1, manual.GetLength() - 2);
    CString lower = inner;
    lower.MakeLower();
    const bool latex = notation == 0;
    const int n = latex ? 0 : 1;
    if (lower.StartsWith("piecewise")) {
        MPiecewiseFunction piecewise;
        if (!piecewise.parse(inner) || !piecewise.canWriteText(n))
            return CString();
        CString result;
        piecewise.toText(result, n);
        return result;
    }

    // The congruence sign names no points.
    if (lower == "congruent")
        return latex ? CString("\\cong") : CString("~=");

    struct Form
    {
        const char* prefix;
        const char* latexCommand; // null: the bare text
        bool latexBraced;
        const char* asciiCommand; // null: the bare text
        bool asciiGrouped;
    };
    // Longer prefixes that begin like shorter ones come first. Every command is one that web
    // math renderers know: an arc is a frown set over the name, a circle a dotted circle.
    static const Form kForms[] = {
        { "measure of segment ", nullptr, false, nullptr, false },
        { "measure of arc ", "m\\overset{\\frown}", true, "moversetfrown", true },
        { "length of arc ", "l\\overset{\\frown}", true, "loversetfrown", true },
        { "measure of angle ", "m\\angle", false, "m/_", false },
        { "line ", "\\overleftrightarrow", true, "oversetharr", true },
        { "ray ", "\\overrightarrow", true, "vec", true },
        { "segment ", "\\overline", true, "bar", true },
        { "arc ", "\\overset{\\frown}", true, "oversetfrown", true },
        { "triangle ", "\\triangle", false, "/_\\", false },
        { "angle ", "\\angle", false, "/_", false },
        { "circle ", "\\odot", false, "odot", false },
    };
    for (const Form& form : kForms) {
        if (!lower.StartsWith(form.prefix))
            continue;
        const CString rest = inner.Mid(int(std::strlen(form.prefix)));
        const CString x = italicMathText(n, rest);
        if (x.IsEmpty())
            return CString();
        const char* command = latex ? form.latexCommand : form.asciiCommand;
        if (!command)
            return x;
        CString argument = x;
        if (latex && form.latexBraced)
            argument = bracedLatex(x);
        else if (!latex && form.asciiGrouped && x.GetLength() != 1)
            argument = "(" + x + ")";
        return joinMathText(n, CString(command), argument);
    }
    return CString();
}

bool MShape::canWriteText(int notation) const
{
    return !text(notation == 2 ? 0 : notation).IsEmpty();
}
