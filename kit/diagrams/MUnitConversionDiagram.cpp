/*
 * Lays out a value times a fraction and its result on one line, then removes or boxes pieces to
 * make the figure for one part. build places every piece before it looks at the part, so the
 * figures of all parts share the same positions and an answer's values fall where the question has
 * its blanks. The pieces are picked out by name after that, so the names given at creation must
 * match those in the switch.
 */
#include "kit/diagrams/MUnitConversionDiagram.h"

#include "core/util/TextUtils.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPieces.h"
#include "math/tree/MExpression.h"

namespace {

constexpr int kConversionUnitGap = 120;

// Places the unit to the right of the value, 120 beyond its measured width, and groups both under
// one name so that they can be stacked as one half of the fraction.
MShape* conversionValueWithUnit(const CString& value, const CString& unit, const char* valueName,
    const char* unitName, const char* groupName)
{
    MShape* valuePiece = makeDiagramTextPiece(value, CString(valueName));
    MShape* unitPiece = makeDiagramTextPiece(unit, CString(unitName));
    unitPiece->translate(diagramWidth(*valuePiece) + kConversionUnitGap, 0);
    auto* group = new MShape(CString(groupName));
    group->addElement(valuePiece);
    group->addElement(unitPiece);
    return group;
}

} // namespace

// Values and units both come in the order c, b, a, d, and the compiler cannot notice a swap
// between arguments of one type. For 3 feet × 12 inches / 1 foot = 36 inches, c is 1, b is 12, a
// is 3 and d is 36.
MUnitConversionDiagram::MUnitConversionDiagram(const MExpression& c, const MExpression& b, const MExpression& a,
    const MExpression& d, const CString& cu, const CString& bu, const CString& au, const CString& du,
    const CString& rel)
    : cValue(std::make_unique<MExpression>(c))
    , bValue(std::make_unique<MExpression>(b))
    , aValue(std::make_unique<MExpression>(a))
    , dValue(std::make_unique<MExpression>(d))
    , cUnit(cu)
    , bUnit(bu)
    , aUnit(au)
    , dUnit(du)
    , relation(rel)
{
}

// Defined where MExpression is a complete type, as the owning pointers need.
MUnitConversionDiagram::~MUnitConversionDiagram() = default;

MShape* MUnitConversionDiagram::build(int part) const
{
    const CString aText = diagramSeparatedText(*aValue);
    const CString bText = diagramSeparatedText(*bValue);
    const CString cText = diagramSeparatedText(*cValue);
    const CString dText = diagramExactText(*dValue);

    MShape* top = conversionValueWithUnit(bText, bUnit, "b_v", "b_u", "b");
    // The fraction keeps its height while the rest of the line is lowered by half the numerator's
    // height and 100 more: a numerator 300 high gives v = -250. It is measured before the
    // numerator goes into the fraction.
    const int v = -diagramHeight(*top) / 2 - 100;
    MShape* bottom = conversionValueWithUnit(cText, cUnit, "c_v", "c_u", "c");
    MShape* quotient = stackDiagramFraction(top, CString("Div"), bottom, CString("QuotientWithConversion"));
    MShape* aPiece = makeDiagramTextPiece(aText, CString("a_v"));
    MShape* aUnitPiece = makeDiagramTextPiece(aUnit, CString("a_u"));
    // The bytes are the multiplication sign in UTF-8. The blanks around it give the spacing, so no
    // gap is added on either side.
    MShape* mult = makeDiagramTextPiece(CString(" \xC3\x97 "), CString("Mult"));
    MShape* equal = makeDiagramTextPiece(formatString(" %s ", static_cast<const char*>(relation)), CString("PEqual"));
    MShape* dPiece = makeDiagramTextPiece(dText, CString("d_v"));
    MShape* dUnitPiece = makeDiagramTextPiece(dUnit, CString("d_u"));

    aPiece->translate(0, v);
    // From here x is the left edge of the next piece, and each step adds the width of what was
    // just placed.
    int x = diagramWidth(*aPiece) + kConversionUnitGap;
    aUnitPiece->translate(x, v);
    x += diagramWidth(*aUnitPiece);
    mult->translate(x, v);
    quotient->translate(x + diagramWidth(*mult), 0);
    x += diagramWidth(*mult) + diagramWidth(*quotient);
    equal->translate(x, v);
    // The result may get a blank box; the blank after " = " is narrower than the box's margin,
    // so the box's edge would stand on the sign.
    x += diagramWidth(*equal) + kDiagramBoxMarginX;
    dPiece->translate(x, v);
    dUnitPiece->translate(x + diagramWidth(*dPiece) + kConversionUnitGap, v);

    auto* shape = new MShape(CString("Dimensional Analysis Diagram"));
    for (MShape* piece : { aPiece, aUnitPiece, mult, quotient, equal, dPiece, dUnitPiece })
        shape->addElement(piece);

    // The format calls take %s arguments as character pointers. The strings they point into live
    // until build returns.
    const auto text = [](const CString& s) { return static_cast<const char*>(s); };
    switch (part) {
    case 0:
        // The groups "b" and "c" and the fraction are not in the list, just the pieces inside
        // them.
        removeDiagramPieces(
            *shape, { "a_v", "a_u", "Mult", "b_v", "b_u", "Div", "c_v", "c_u", "PEqual", "d_v", "d_u" });
        shape->descriptionText = "A blank work area for a unit conversion.";
        break;
    case 1:
        shape->descriptionText = formatString(
            "A unit-conversion diagram: %s %s times the fraction %s %s over %s %s, equals %s %s.", text(aText),
            text(aUnit), text(bText), text(bUnit), text(cText), text(cUnit), text(dText), text(dUnit));
        break;
    case 2:
        // Each box is requested by the name of its value piece, so the boxes are added before
        // those pieces are removed.
        addDiagramBox(*shape, "a_v", "Box1");
        addDiagramBox(*shape, "b_v", "Box2N");
        addDiagramBox(*shape, "c_v", "Box2D");
        addDiagramBox(*shape, "d_v", "Box3");
        removeDiagramPieces(*shape, { "a_v", "b_v", "c_v", "d_v" });
        shape->descriptionText = formatString("A unit-conversion diagram with blank boxes for the values: blank %s "
                                              "times blank %s over blank %s, equals blank %s.",
            text(aUnit), text(bUnit), text(cUnit), text(dUnit));
        break;
    case 3:
        // Leaves the four values where they stood, ready to fill the boxes of part 2.
        removeDiagramPieces(*shape, { "a_u", "Mult", "b_u", "Div", "c_u", "PEqual", "d_u" });
        shape->descriptionText
            = formatString("The values filled into the unit-conversion diagram: %s times %s over %s, equals %s.",
                text(aText), text(bText), text(cText), text(dText));
        break;
    case 4:
        addDiagramBox(*shape, "d_v", "Box3");
        removeDiagramPieces(*shape, { "d_v" });
        shape->descriptionText = formatString("A unit-conversion diagram: %s %s times the fraction %s %s over %s %s, "
                                              "equals a blank box labeled %s.",
            text(aText), text(aUnit), text(bText), text(bUnit), text(cText), text(cUnit), text(dUnit));
        break;
    case 5:
        // Removing the fraction by its own name takes both groups and the bar with it. The unit is
        // dropped from the drawing, where part 4 already shows it, but the description still names
        // it.
        removeDiagramPieces(*shape, { "a_v", "a_u", "Mult", "QuotientWithConversion", "PEqual", "d_u" });
        shape->descriptionText = formatString(
            "The final answer filled into the unit-conversion diagram: %s %s.", text(dText), text(dUnit));
        break;
    default:
        break;
    }
    return shape;
}
