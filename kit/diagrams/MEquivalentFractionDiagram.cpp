/*
 * Draws a fraction whose top and bottom are both multiplied or divided by one factor, set equal to
 * a second fraction, and can reduce that drawing to selected parts. The constructor stores copies
 * of the values, units and sign choice. Building lays out the whole equation first, then the part
 * number decides which pieces are boxed or removed and which description is set. Pieces are picked
 * by name, so the names given during layout and those listed in the switch must change together.
 */
#include "kit/diagrams/MEquivalentFractionDiagram.h"

#include "core/util/TextUtils.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPieces.h"
#include "math/tree/MExpression.h"

namespace {

constexpr int kEquivalentUnitGap = 100;

// A value with its unit: the given fraction's units stand beside their values; a result
// unit, which callers leave empty, stands beside its value the same way when given.
MShape* equivalentValueWithUnit(
    MShape* valuePiece, const CString& unit, const char* unitName, const char* groupName)
{
    // The unit piece is made and named even when the unit is empty, so the group has the same
    // structure either way; it is then just not shifted.
    MShape* unitPiece = makeDiagramTextPiece(unit, CString(unitName));
    if (!unit.IsEmpty())
        unitPiece->translate(diagramWidth(*valuePiece) + kEquivalentUnitGap, 0);
    auto* group = new MShape(CString(groupName));
    group->addElement(valuePiece);
    group->addElement(unitPiece);
    return group;
}

// value × factor: the group, the sign 100 to its right, the factor 200 beyond the sign.
MShape* equivalentTimesFactor(MShape* value, MShape* sign, MShape* factor, const char* name)
{
    // All three are aligned by the same corner before any shift, so the offsets below start from a
    // common position.
    value->alignCorner(1);
    sign->alignCorner(1);
    factor->alignCorner(1);
    const int valueWidth = diagramWidth(*value);
    sign->translate(valueWidth + 100, 0);
    // The 200 covers both gaps around the sign: a value 300 wide and a sign 80 wide give shifts of
    // 400 and 580, leaving 100 on each side of the sign.
    factor->translate(valueWidth + diagramWidth(*sign) + 200, 0);
    auto* group = new MShape(CString(name));
    group->addElement(value);
    group->addElement(sign);
    group->addElement(factor);
    return group;
}

} // namespace

MEquivalentFractionDiagram::MEquivalentFractionDiagram(const MExpression& a, const MExpression& c,
    const MExpression& e, const MExpression& f, const CString& au, const CString& cu, const CString& eu,
    const CString& fu, const MExpression& k, bool times, const CString& rel)
    : aValue(std::make_unique<MExpression>(a))
    , cValue(std::make_unique<MExpression>(c))
    , eValue(std::make_unique<MExpression>(e))
    , fValue(std::make_unique<MExpression>(f))
    , factor(std::make_unique<MExpression>(k))
    , aUnit(au)
    , cUnit(cu)
    , eUnit(eu)
    , fUnit(fu)
    , multiply(times)
    , relation(rel)
{
    // For division the stored factor is rebuilt from 1 and k, since the drawing and the
    // descriptions show this stored value beside the division sign. The quotient reads the
    // parameter k, which stays unchanged while the member is rewritten.
    if (!multiply) {
        MExpression::makeQuotient(MExpression(1), *factor, k);
        factor->transform(600, nullptr);
    }
}

// Defined here, where MExpression is a complete type, because a unique_ptr needs that to delete
// what it owns.
MEquivalentFractionDiagram::~MEquivalentFractionDiagram() = default;

// Returns a newly allocated shape on each call and leaves the stored values as they are. The
// layout is the same for every part, so shapes built for different parts from one diagram start
// from matching positions.
MShape* MEquivalentFractionDiagram::build(int part) const
{
    // These texts serve both the drawn pieces and the descriptions, so the two agree. The factor
    // differs: it is drawn as a math piece and only described by its plain text.
    const CString aText = diagramSeparatedText(*aValue);
    const CString cText = diagramSeparatedText(*cValue);
    const CString eText = diagramExactText(*eValue);
    const CString fText = diagramExactText(*fValue);
    const CString factorText = diagramPlainText(*factor);
    // The word goes into the descriptions and the sign into the drawing; both follow the same
    // flag.
    const CString signWord = multiply ? "times" : "divided by";
    const CString sign = multiply ? "\xC3\x97" : "\xC3\xB7";

    MShape* a = equivalentValueWithUnit(makeDiagramTextPiece(aText, CString("a_v")), aUnit, "a_u", "a");
    MShape* c = equivalentValueWithUnit(makeDiagramTextPiece(cText, CString("c_v")), cUnit, "c_u", "c");
    // The factor is drawn twice, once for the top and once for the bottom, under separate names so
    // that each copy can be boxed or removed by itself.
    MShape* axb = equivalentTimesFactor(a, makeDiagramTextPiece(sign, CString("Mult")),
        new MShape(makeDiagramMathPiece(*factor, CString("b_v")), CString("b")), "axb");
    MShape* cxd = equivalentTimesFactor(c, makeDiagramTextPiece(sign, CString("Mult2")),
        new MShape(makeDiagramMathPiece(*factor, CString("d_v")), CString("d")), "cxd");
    MShape* left = stackDiagramFraction(axb, CString("Div"), cxd, CString("QuotientWithConversion"));

    MShape* e = equivalentValueWithUnit(makeDiagramTextPiece(eText, CString("e_v")), eUnit, "e_u", "e");
    MShape* f = equivalentValueWithUnit(makeDiagramTextPiece(fText, CString("f_v")), fUnit, "f_u", "f");
    e->alignCorner(1);
    f->alignCorner(1);
    // Measured from the top of the right fraction before it is stacked. With integer heights, an e
    // 240 high gives -120 - 100 = -220 as the vertical shift of the relation sign.
    const int v = -diagramHeight(*e) / 2 - 100;
    MShape* right = stackDiagramFraction(e, CString("Div2"), f, CString("Quotient2"));
    MShape* equal = makeDiagramTextPiece(formatString(" %s ", static_cast<const char*>(relation)), CString("PEqual"));

    const int leftWidth = diagramWidth(*left);
    // The left fraction stays in place and the others follow by width: a left side 900 wide and a
    // sign 150 wide put them at 900 and 1050.
    equal->translate(leftWidth, v);
    right->translate(leftWidth + diagramWidth(*equal), 0);

    auto* shape = new MShape(CString("Equivalent fraction diagram"));
    shape->addElement(left);
    shape->addElement(equal);
    shape->addElement(right);

    // The format strings use %s, which needs a plain character pointer. It points into the CString
    // passed in, so that string must outlive the formatting call; the members and locals used
    // below do.
    const auto text = [](const CString& s) { return static_cast<const char*>(s); };
    switch (part) {
    case 0:
        removeDiagramPieces(*shape, { "a_v", "a_u", "Mult", "b_v", "c_v", "c_u", "Mult2", "d_v", "Div", "PEqual",
                                        "e_v", "e_u", "f_v", "f_u", "Div2" });
        shape->descriptionText = "A blank work area for an equivalent-fraction conversion.";
        break;
    case 1:
        shape->descriptionText = formatString("An equivalent-fraction diagram: the fraction %s %s over %s %s, with top "
                                              "and bottom each %s %s, equals %s %s over %s %s.",
            text(aText), text(aUnit), text(cText), text(cUnit), text(signWord), text(factorText), text(eText),
            text(eUnit), text(fText), text(fUnit));
        break;
    case 2:
        // Boxes are requested by the names of the values, so they have to be added before those
        // values are removed. Units, signs and fraction bars stay.
        addDiagramBox(*shape, "a_v", "Box1");
        addDiagramBox(*shape, "b_v", "Box2N");
        addDiagramBox(*shape, "c_v", "Box2D");
        addDiagramBox(*shape, "d_v", "Box3");
        addDiagramBox(*shape, "e_v", "Box4");
        addDiagramBox(*shape, "f_v", "Box5");
        removeDiagramPieces(*shape, { "a_v", "b_v", "c_v", "d_v", "e_v", "f_v" });
        shape->descriptionText = formatString("An equivalent-fraction diagram with blank boxes for the values: blank %s "
                                              "over blank %s, with top and bottom each %s the same blank number, "
                                              "equals blank %s over blank %s.",
            text(aUnit), text(cUnit), text(signWord), text(eUnit), text(fUnit));
        break;
    case 3:
        // The counterpart of part 2: it drops the units, signs and bars and keeps just the six
        // values.
        removeDiagramPieces(*shape, { "a_u", "Mult", "Mult2", "c_u", "Div", "PEqual", "e_u", "Div2", "f_u" });
        shape->descriptionText = formatString(
            "The values filled into the equivalent-fraction diagram: %s %s %s over %s %s %s, equals %s over %s.",
            text(aText), text(signWord), text(factorText), text(cText), text(signWord), text(factorText), text(eText),
            text(fText));
        break;
    case 4:
        // Only the two result values are blanked; the left fraction and its factor stay readable.
        addDiagramBox(*shape, "e_v", "Box4");
        addDiagramBox(*shape, "f_v", "Box5");
        removeDiagramPieces(*shape, { "e_v", "f_v" });
        shape->descriptionText = formatString("An equivalent-fraction diagram: the fraction %s %s over %s %s, with top "
                                              "and bottom each %s %s, equals a blank box %s over a blank box %s.",
            text(aText), text(aUnit), text(cText), text(cUnit), text(signWord), text(factorText), text(eUnit),
            text(fUnit));
        break;
    case 5:
        // The counterpart of part 4: the left fraction goes as a whole under its group name, and
        // only the result values e_v and f_v remain.
        removeDiagramPieces(*shape, { "QuotientWithConversion", "PEqual", "e_u", "Div2", "f_u" });
        shape->descriptionText = formatString(
            "The final answer filled into the equivalent-fraction diagram: %s over %s.", text(eText), text(fText));
        break;
    // Any other part number returns the complete drawing, as part 1 does, but with no description
    // set here.
    default:
        break;
    }
    return shape;
}
