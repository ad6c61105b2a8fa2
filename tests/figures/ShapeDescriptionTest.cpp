// The description sentences of figures and the geometry notation of manually edited ones.

#include "core/drawing/MPoint.h"
#include "core/model/CString.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPolygon.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MShape.h"
#include "figures/MSimpleArc.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MSimplePolygon.h"
#include "figures/MTriangle.h"
#include "figures/solids/MPrism.h"
#include "figures/solids/MPyramid.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A label whose description is the given text, so the sentences do not depend on how
// content writes itself.
MLabel* describedLabel(const char* name, const char* text)
{
    auto* label = new MLabel(MPoint(0, 0), 68, CString(name));
    label->descriptionText = CString(text);
    return label;
}

// Builds the figure's nth side by name alone: each one lies from (0, 0) to (1000, 0), so position
// cannot be what tells a base from a height. A null text adds no label and a count of 0 adds no
// ticks, which is how an unlabeled side is made.
MLineSegment* side(int n, const char* labelText, int ticks)
{
    auto* s = new MLineSegment(0, 0, 1000, 0, CString("T Side ") + CString(QByteArray::number(n).constData()));
    if (labelText)
        s->addElement(describedLabel("T Side Label", labelText));
    if (ticks)
        s->addTicks(ticks, 0.5, 1, 0, MVector());
    return s;
}

// Which angle an arc belongs to is carried by its name, since every mark made here has the same
// centre, radius and sweep.
MSimpleArc* arcMark(const char* name)
{
    return new MSimpleArc(MPoint(0, 0), 200, 0, 60, CString(name), 1);
}

MShape* rightMark(MShape& into, const char* name)
{
    return into.addRightAngleBracket(MPoint(1, 0), MPoint(0, 0), MPoint(0, 1), 1, 0, CString(name));
}

// A shape whose class phrase is "a triangle", as the triangle figure would give it, without
// needing that figure here.
class PhrasedShape : public MShape
{
public:
    // A plain MShape has an empty phrase here and, without a stored text, can end up with an empty
    // description; the sentences under test need a class phrase to open with.
    CString altText() const override { return CString("a triangle"); }
};

} // namespace

TEST(ShapeDescription, SentencesFromLabelsAndMarkings)
{
    // stored goes into descriptionText before build runs. When it is empty the sentence opens with
    // the class phrase, otherwise the stored text takes the lead.
    struct Case
    {
        const char* what;
        std::function<void(MShape&)> build;
        const char* stored;
        const char* expected;
    };
    const Case cases[] = {
        { "triangle with vertices, sides, ticks and a right angle",
            [](MShape& s) {
                s.addElement(describedLabel("T Label Point 1", "P"));
                s.addElement(describedLabel("T Label Point 2", "Q"));
                s.addElement(describedLabel("T Label Point 3", "R"));
                s.addElement(side(1, "5", 0));
                s.addElement(side(2, "7", 0));
                s.addElement(side(3, nullptr, 2));
                // With this mark at angle 2, side 1 is read as the base and side 2 as the height.
                // In the next row, which has no such mark, the labelled side is listed under
                // sides.
                rightMark(s, "T Angle 2 Right Angle Bracket");
            },
            "",
            "a triangle with vertices labeled P, Q, R; a base of 5; sides: an unlabeled side with 2 tick marks; "
            "a height of 7; a right-angle mark" },
        { "labelled side with one tick, angle labels and numbered arcs",
            [](MShape& s) {
                s.addElement(side(1, "x", 1));
                s.addElement(describedLabel("T Label Angle 1", "40 degrees"));
                s.addElement(arcMark("T Angle 1 Arc"));
                // The 2 at the end of the name is not the angle's number, so angle 1 counts both
                // arcs.
                s.addElement(arcMark("T Angle 1 Arc 2"));
                s.addElement(arcMark("T Angle 3 Arc"));
            },
            "",
            "a triangle with sides: x with 1 tick mark; angles labeled 40 degrees; 2 arc marks on angle 1; "
            "1 arc mark on angle 3" },
        { "marks of angles without numbers or above 12 are counted apart",
            [](MShape& s) {
                s.addElement(arcMark("Arc"));
                s.addElement(arcMark("T Angle 13 Arc"));
                rightMark(s, "T Angle 14 Right Angle Bracket");
                rightMark(s, "Right Angle Bracket");
            },
            "", "a triangle with 2 angle arc marks; 2 right-angle marks" },
        { "sides without labels or ticks still make it structured",
            [](MShape& s) {
                // This side has nothing to say, yet its name is enough to make the figure
                // structured. The extra element's phrase is still appended.
                s.addElement(side(1, nullptr, 0));
                auto* other = new MSimpleLineSegment(0, 0, 1, 1, CString("extra"));
                other->descriptionText = "a dashed line";
                s.addElement(other);
            },
            "", "a triangle with a dashed line" },
        { "a stored lead replaces the class phrase",
            [](MShape& s) { s.addElement(describedLabel("T Label Point 1", "A")); }, "A tilted figure",
            "A tilted figure with vertices labeled A" },
        { "unstructured figures list their elements' descriptions",
            [](MShape& s) {
                // The word blank disappears from this sentence once another element says what is
                // on the line. The descriptions are joined by two spaces.
                auto* a = new MSimpleLineSegment(0, 0, 1, 1, CString("a"));
                a->descriptionText = "A blank number line.";
                s.addElement(a);
                auto* b = new MSimpleLineSegment(0, 0, 1, 1, CString("b"));
                b->descriptionText = "On the number line: 3";
                s.addElement(b);
                auto* c = new MSimpleLineSegment(0, 0, 1, 1, CString("c"));
                c->descriptionText = "a line segment";
                s.addElement(c);
            },
            "", "a triangle with A number line.  On the number line: 3" },
        { "a stored sentence keeps only the elements' full sentences",
            [](MShape& s) {
                auto* a = new MSimpleLineSegment(0, 0, 1, 1, CString("a"));
                a->descriptionText = "One mark.";
                s.addElement(a);
                auto* b = new MSimpleLineSegment(0, 0, 1, 1, CString("b"));
                // After a stored sentence the closing full stop decides: the text One mark. is
                // kept and this one is dropped.
                b->descriptionText = "no full stop";
                s.addElement(b);
                // A label's name closes the description in a sentence of its own. It does not
                // count as something on the line: in the next row, where the label is the only
                // element, the word blank stays.
                s.addElement(describedLabel("T Label Point 1", "A"));
            },
            "A blank number line.", "A number line.  One mark.  A point is labeled A." },
        { "a stored sentence without element sentences stands alone",
            [](MShape& s) { s.addElement(describedLabel("T Label Point 1", "A")); }, "A blank number line.",
            "A blank number line.  A point is labeled A." },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhrasedShape shape;
        shape.descriptionText = CString(c.stored);
        c.build(shape);
        EXPECT_EQ(shape.description(1), CString(c.expected));
    }
}

TEST(ShapeDescription, AnswersAndPlainShapes)
{
    MShape plain;
    plain.addElement(new MSimpleLineSegment(0, 0, 1, 1, CString("x")));
    EXPECT_EQ(plain.description(1), CString());

    PhrasedShape answer;
    // Colour 200 with 255 marks answer content here. Argument 0 asks for the description without
    // answers, so the whole shape falls silent, and 1 includes them.
    answer.style.setColor(200, 255);
    EXPECT_EQ(answer.description(0), CString());
    EXPECT_EQ(answer.description(1), CString("a triangle"));

    // An answer-coloured vertex label is left out unless answers are shown.
    PhrasedShape withAnswer;
    withAnswer.addElement(describedLabel("T Label Point 1", "A"));
    withAnswer.addElement(describedLabel("T Label Point 2", "B"))->style.setColor(200, 255);
    EXPECT_EQ(withAnswer.description(0), CString("a triangle with vertices labeled A"));
    EXPECT_EQ(withAnswer.description(1), CString("a triangle with vertices labeled A, B"));

    EXPECT_EQ(MLineSegment(0, 0, 1, 1, CString()).altText(), CString("a line segment"));
    EXPECT_EQ(plain.altText(), CString());
}

TEST(ShapeTextForm, ManualEditNotation)
{
    struct Case
    {
        const char* name;
        const char* latex;
        const char* ascii;
    };
    // Keyword and kind are matched without regard to case, as the second row shows. An overline or
    // arrow takes braces round several letters and none round one. The measure of a segment is its
    // bare name with no bar. Missing brackets, an unknown kind or an empty name give no text at
    // all.
    const Case cases[] = {
        { "ManualEdit=[segment AB]", "\\overline{AB}", "bar(AB)" },
        { "manualedit=[Angle ABC]", "\\angle ABC", "/_ABC" },
        { "ManualEdit=[line PQ]", "\\overleftrightarrow{PQ}", "oversetharr(PQ)" },
        { "ManualEdit=[ray A]", "\\overrightarrow A", "vecA" },
        { "ManualEdit=[arc AB]", "\\overset{\\frown}{AB}", "oversetfrown(AB)" },
        { "ManualEdit=[arc A]", "\\overset{\\frown}A", "oversetfrownA" },
        { "ManualEdit=[triangle ABC]", "\\triangle ABC", "/_\\ABC" },
        { "ManualEdit=[circle O]", "\\odot O", "odotO" },
        { "ManualEdit=[measure of segment AB]", "AB", "AB" },
        { "ManualEdit=[measure of arc AB]", "m\\overset{\\frown}{AB}", "moversetfrown(AB)" },
        { "ManualEdit=[length of arc AB]", "l\\overset{\\frown}{AB}", "loversetfrown(AB)" },
        { "ManualEdit=[measure of angle B]", "m\\angle B", "m/_B" },
        // A name that is not all letters: italic words in LaTeX, upright words in AsciiMath.
        { "ManualEdit=[measure of angle 1]", "m\\angle\\textit{1}", "m/_text(1)" },
        { "ManualEdit=[circle 1]", "\\odot\\textit{1}", "odot text(1)" },
        { "ManualEdit=[congruent]", "\\cong", "~=" },
        { "ManualEdit=arc AB", "", "" },
        { "ManualEdit=[square ABCD]", "", "" },
        { "ManualEdit=[segment ]", "", "" },
        { "ManualEdit=", "", "" },
        { "Triangle", "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MShape shape(CString(c.name));
        EXPECT_EQ(shape.text(0), CString(c.latex));
        EXPECT_EQ(shape.text(1), CString(c.ascii));
        // Dereferencing the pointer reads the first character, so this tests for a non-empty
        // string. Format 2 follows the LaTeX column: in every row it can be written exactly when
        // format 0 can.
        EXPECT_EQ(shape.canWriteText(0), *c.latex != 0);
        EXPECT_EQ(shape.canWriteText(2), *c.latex != 0);
        EXPECT_EQ(shape.canWriteText(1), *c.ascii != 0);
    }

    MShape shape(CString("x"));
    // Clearing an edit that was never there leaves an ordinary name alone. Setting one, as below,
    // replaces the whole name, so x is gone afterwards.
    shape.setManualEdit(CString());
    EXPECT_EQ(shape.name, CString("x"));
    EXPECT_FALSE(shape.isManualEdit());
    shape.setManualEdit(CString("[angle A]"));
    EXPECT_EQ(shape.name, CString("ManualEdit=[angle A]"));
    EXPECT_EQ(shape.manualEditText(), CString("[angle A]"));
    EXPECT_TRUE(shape.isManualEdit());
}

// A measure is said with what it measures: a listener cannot tell a base from a height, or a
// diagonal's parts from sides, by the numbers alone; and a figure is named as it is drawn.
TEST(ShapeDescription, MeasuresSayWhatTheyMeasure)
{
    const auto label = [](const char* text) {
        MLabel l(MPoint(0, 0), 68, CString("Measure"));
        l.descriptionText = CString(text);
        return l;
    };
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<MShape>()> build;
        const char* expected;
    };
    // The last two rows turn on the angle: at 90 degrees, sides of 6000 and 4000 are named a
    // rectangle and two of 5000 a square.
    const Case cases[] = {
        { "a parallelogram's base and the height drawn to it",
            [&] {
                auto p = std::make_unique<MParallelogram>(6000, 60, 4000, CString("P"));
                MLineSegment* altitude = p->addAltitude(1, 1);
                p->side(3)->addSideLabel(label("6 ft"), 1, 0.5, 0, 40, CString(), 0);
                altitude->addSideLabel(label("4 ft"), 1, 0.5, 0, 40, CString(), 0);
                return p;
            },
            "a parallelogram with a base of 6 ft; a height of 4 ft" },
        { "a trapezoid's bases, one labeled in parts, and its height",
            [&] {
                auto t = std::make_unique<MTrapezoid>(6000, 4000, 5000, 2000, 0, CString("T"));
                t->addSideLabel(2, label("2 cm"), 0, 40, 0);
                // Two labels on one side are read as its parts and joined with plus, the one at
                // 0.3 before the one at 0.7. They remain one base and are not added up to 6 cm.
                t->side(4)->addSideLabel(label("2 cm"), 1, 0.3, 0, 40, CString(), 0);
                t->side(4)->addSideLabel(label("4 cm"), 1, 0.7, 0, 40, CString(), 0);
                t->addAltitude(0.5, 1, 1.0)->addSideLabel(label("5 cm"), 1, 0.5, 0, 40, CString(), 0);
                return t;
            },
            "a trapezoid with a base of 2 cm; a base of 2 cm plus 4 cm; a height of 5 cm" },
        { "a kite's diagonals measured in parts and whole",
            [&] {
                auto k = std::make_unique<MKite>(8000, 6000, 3000, 0, 0, CString("K"));
                MLineSegment* axis = k->addDiagonal(1);
                // 0.375 cuts the axis of 8000 into 3000 and 5000, in step with 3 m and 5 m. The
                // two dimension lines meet at that cut and are said as parts of one diagonal.
                axis->addDimensionLine(label("3 m"), 0, 0.375, 1, 0.5, 300, 40, 0);
                axis->addDimensionLine(label("5 m"), 0.375, 1, 1, 0.5, 300, 40, 0);
                k->addDiagonal(2)->addDimensionLine(label("6 m"), 0, 1, 0, 0.5, 300, 40, 0);
                return k;
            },
            "a kite with a diagonal of 3 m plus 5 m; a diagonal of 6 m" },
        { "a right triangle's legs: the level one the base, the upright one the height",
            [&] {
                // Corner 1 is the origin and holds the right angle. Side 1 runs level from it to
                // (4000, 0) and side 3 runs upright from (0, 3000) back to it, so they are the
                // base and the height.
                auto t = std::make_unique<MTriangle>(0, 0, 4000, 0, 0, 3000, CString("T"));
                t->addSideLabel(1, label("4 in"), 0, 40, 0);
                t->addSideLabel(3, label("3 in"), 0, 40, 0);
                t->addRightAngleBracket(1, 1.0, 0);
                return t;
            },
            "a triangle with a base of 4 in; a height of 3 in; a right-angle mark" },
        { "an upright trapezoid's leg at its right angles is its height",
            [&] {
                auto t = std::make_unique<MPolygon>(CString("U"));
                // Side 1 goes up from (0, 0) to (0, 4000), side 2 along the top for 3000 and side
                // 4 back along the bottom for 6000; side 3 is the slanted one. Side 1 stands at
                // right angles to both bases, so its 4 cm is the height, and it is said after them
                // although it is labelled first.
                for (const MPoint& v : { MPoint(0, 0), MPoint(0, 4000), MPoint(3000, 4000), MPoint(6000, 0) })
                    t->addVertex(v);
                t->descriptionText = CString("a trapezoid");
                t->addSideLabel(1, label("4 cm"), 0, 40, 0);
                t->addSideLabel(2, label("3 cm"), 0, 40, 0);
                t->addSideLabel(4, label("6 cm"), 0, 40, 0);
                t->addRightAngleBracket(1, 1.0, 0);
                return t;
            },
            "a trapezoid with a base of 3 cm; a base of 6 cm; a height of 4 cm; a right-angle mark" },
        { "a prism's length and width on its base and its height along an edge",
            [&] {
                auto p = std::make_unique<MRectangularPrism>(CString("P"), 3000.0, 5000.0, 4000.0);
                // Sides 1 and 4 meet at a corner of the base, so one label on each covers both
                // directions: side 1 is said as the length, side 4 as the width. The edge label
                // supplies the height.
                p->labelBaseOrTopSide(1, label("5 yd"), 0, 2005);
                p->labelBaseOrTopSide(4, label("4 yd"), 0, 2005);
                p->labelHeightEdge(label("7 yd"), 0.5, 0, 1);
                return p;
            },
            "a solid with two rectangular bases joined by 4 rectangular faces with a length of 5 yd, a width of 4 yd "
            "and a height of 7 yd" },
        { "a pyramid's base edges",
            [&] {
                auto p = std::make_unique<MRectangularPyramid>(4000.0, 4000.0, 5000.0, 10.0, 40.0, CString("Y"));
                // The labels go on the base face and not on the solid, so the description has to
                // look into its parts. Equal measures are both said, not merged into one.
                p->baseFace()->addSideLabel(1, label("6 km"), 0, 40, 0);
                p->baseFace()->addSideLabel(2, label("6 km"), 0, 40, 0);
                return p;
            },
            "a solid with a rectangular base and 4 triangular faces that meet at a point with base edges of 6 km and "
            "6 km" },
        { "a parallelogram drawn with right angles", [] { return std::make_unique<MParallelogram>(6000, 90, 4000, CString("R")); },
            "a rectangle" },
        { "a rhombus drawn with right angles", [] { return std::make_unique<MParallelogram>(5000, 90, 5000, CString("S")); },
            "a square" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.build()->description(1), CString(c.expected)) << c.what;
}

namespace {

// A grid of n squares a side, its lines the figure's own, as the grid builders draw it.
std::unique_ptr<MShape> squareGrid(int n, const char* sentence)
{
    auto grid = std::make_unique<MShape>(CString("Grid"));
    // A row of n squares is bounded by n + 1 lines, hence the <=: a grid of 10 has 22 lines, 11
    // upright and 11 level. Each square is one unit wide, so corners can be given in whole squares
    // before any scaling.
    for (int i = 0; i <= n; ++i) {
        grid->addElement(new MSimpleLineSegment(i, 0, i, n, CString()));
        grid->addElement(new MSimpleLineSegment(0, i, n, i, CString()));
    }
    grid->descriptionText = CString(sentence);
    return grid;
}

// filled decides the word shaded: polygons drawn with 1 are said with it, while the faces of the
// net, drawn with 0, are said without it.
MSimplePolygon* gridPolygon(const QList<MPoint>& corners, int filled)
{
    auto* polygon = new MSimplePolygon(filled, CString());
    for (const MPoint& p : corners)
        polygon->addPoint(p);
    return polygon;
}

} // namespace

// A shape on a grid is said by its kind and its corners counted in squares, however the grid
// was scaled and turned; a grid with nothing on it stays blank.
TEST(ShapeDescription, GridSaysTheShapesDrawnOnIt)
{
    const char* const kLead = "A 10 by 10 grid of squares.  On the grid, counting squares from its lower left "
                              "corner across and up: ";
    struct Case
    {
        QList<MPoint> corners;
        bool turned;
        const char* said;
    };
    // An upright rectangle is said by its size and lower left corner: from (1, 1) to (4, 3) is 3
    // wide and 2 tall. The other shapes list their corners in the order they were given.
    const Case cases[] = {
        { { { 1, 2 }, { 3, 6 }, { 7, 6 }, { 5, 2 } }, false,
            "a shaded parallelogram with vertices at (1, 2), (3, 6), (7, 6) and (5, 2)." },
        // A half turn about the grid's centre moves every corner to (10 - x, 10 - y).
        { { { 1, 2 }, { 3, 6 }, { 7, 6 }, { 5, 2 } }, true,
            "a shaded parallelogram with vertices at (9, 8), (7, 4), (3, 4) and (5, 8)." },
        { { { 1, 1 }, { 1, 3 }, { 4, 3 }, { 4, 1 } }, false,
            "a shaded rectangle 3 squares wide and 2 squares tall with its lower left corner at (1, 1)." },
        { { { 2, 1 }, { 4, 5 }, { 8, 1 } }, false, "a shaded triangle with vertices at (2, 1), (4, 5) and (8, 1)." },
        { { { 1, 1 }, { 2, 4 }, { 5, 4 }, { 8, 1 } }, false,
            "a shaded trapezoid with vertices at (1, 1), (2, 4), (5, 4) and (8, 1)." },
    };
    for (const Case& c : cases) {
        std::unique_ptr<MShape> grid = squareGrid(10, "A blank 10 by 10 grid of squares.");
        // The shape is drawn twice, as a filling and as an outline on the same corners, but must
        // be said once.
        grid->addElement(gridPolygon(c.corners, 1));
        grid->addElement(gridPolygon(c.corners, 0));
        // One square is now 280 units wide, so corner (3, 6) lies at (840, 1680) and has to be
        // counted back into squares. Scaling and turning come after the polygons are added, so
        // that these move with the grid.
        grid->scale(280);
        if (c.turned)
            grid->rotate(grid->centre(), 180);
        EXPECT_EQ(grid->description(0), CString(kLead) + c.said);
    }

    std::unique_ptr<MShape> blank = squareGrid(10, "A blank 10 by 10 grid of squares.");
    EXPECT_EQ(blank->description(1), CString("A blank 10 by 10 grid of squares."));

    // The faces of a net stand in a part of their own; a face in the answer colour is said
    // only with the answers.
    std::unique_ptr<MShape> net = squareGrid(8, "A grid showing faces.");
    // The faces sit one level down, so the search for shapes has to go into nested parts.
    auto* faces = new MShape;
    faces->addElement(gridPolygon({ { 1, 1 }, { 1, 3 }, { 3, 3 }, { 3, 1 } }, 0));
    faces->addElement(gridPolygon({ { 3, 1 }, { 3, 3 }, { 5, 3 }, { 5, 1 } }, 0))->style.setColor(200, 255);
    net->addElement(faces);
    const CString square1 = "a square 2 squares wide and 2 squares tall with its lower left corner at (1, 1)";
    const CString square2 = "a square 2 squares wide and 2 squares tall with its lower left corner at (3, 1)";
    const CString head = "A grid showing faces.  On the grid, counting squares from its lower left corner across and up: ";
    // Without answers the second face is passed over in silence; with them both are listed in the
    // order added, with a semicolon between.
    EXPECT_EQ(net->description(0), head + square1 + ".");
    EXPECT_EQ(net->description(1), head + square1 + "; " + square2 + ".");

    // Lines that close no square grid are no grid.
    MShape lines;
    // Two lines cannot bound a square, so the filled triangle added below goes unmentioned and the
    // stored text stands unchanged.
    lines.addElement(new MSimpleLineSegment(0, 0, 0, 5, CString()));
    lines.addElement(new MSimpleLineSegment(0, 0, 3, 0, CString()));
    lines.descriptionText = "Two lines.";
    lines.addElement(gridPolygon({ { 1, 1 }, { 2, 2 }, { 2, 1 } }, 1));
    EXPECT_EQ(lines.description(1), CString("Two lines."));
}

// A name drawn beside what a figure's sentence already says is said with it; a name marking
// nothing the sentence says closes it.
TEST(ShapeDescription, DrawnNamesJoinTheSentence)
{
    MShape dots(CString("Dots"));
    dots.descriptionText = "On the number line: a closed circle at -4, and a closed circle at -40.";
    // The dots are added in the opposite order to the sentence, and the phrase for -4 is also the
    // beginning of the one for -40. Each name must still land behind its own phrase.
    for (const char* phrase : { "a closed circle at -40", "a closed circle at -4" }) {
        auto* dot = new MShape;
        dot->descriptionText = phrase;
        // Index 21 is the 0 of -40. In the shorter phrase it is the terminating null character,
        // which still belongs to the array, so reading it is allowed.
        dot->addElement(describedLabel("", phrase[21] == '0' ? "P" : "S"));
        dots.addElement(dot);
    }
    EXPECT_EQ(dots.description(1),
        CString("On the number line: a closed circle at -4 labeled S, and a closed circle at -40 labeled P."));

    MShape loose;
    loose.descriptionText = "A picture.";
    loose.addElement(describedLabel("", "Q"));
    loose.addElement(describedLabel("", "R"))->style.setColor(200, 255);
    // 12 is a number and not a name, so it appears in neither description. R is answer content:
    // without it the closing sentence is singular, with it plural.
    loose.addElement(describedLabel("", "12"));
    EXPECT_EQ(loose.description(0), CString("A picture.  A point is labeled Q."));
    EXPECT_EQ(loose.description(1), CString("A picture.  Points are labeled Q and R."));
}

// A sentence says a name only as a word of its own: inside a longer word, beside a prime or
// a digit it is another name, which the figure still has to say.
TEST(ShapeDescription, ANameIsSaidOnlyAsAWordOfItsOwn)
{
    struct Case
    {
        const char* sentence;
        const char* name;
        bool said;
    };
    // In the text Point BA then A. the first hit lies inside BA, so the search has to go on to the
    // second. A' is a name of its own and is found whole, but not within A'', where the second
    // prime makes yet another name.
    const Case cases[] = {
        { "Side AB.", "A", false },
        { "Point A' is drawn.", "A", false },
        { "Point A1 is drawn.", "A", false },
        { "Point _A is drawn.", "A", false },
        { "Point BA then A.", "A", true },
        { "A is drawn.", "A", true },
        // The article opening a sentence is no name.
        { "A point is drawn.", "A", false },
        { "Drawn:  A line.", "A", false },
        { "Drawn at A", "A", true },
        { "Point (A) is drawn.", "A", true },
        { "Point A' is drawn.", "A'", true },
        { "Point A'' is drawn.", "A'", false },
    };
    for (const Case& c : cases) {
        MShape figure;
        figure.descriptionText = c.sentence;
        figure.addElement(describedLabel("", c.name));
        const CString heard = figure.description(0);
        // Find gives a negative index when the text is absent. No sentence in the table contains
        // the words is labeled, so finding them means that the name was added at the end.
        EXPECT_EQ(heard.Find(" is labeled ") < 0, c.said) << c.sentence << " / " << c.name << ": " << heard.data();
    }
}
