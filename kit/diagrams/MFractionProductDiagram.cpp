/*
 * Lays out two fractions multiplied on one line, with their product as a fraction and as a
 * decimal, and derives partial versions of that picture from the full one. The terms become text
 * first, the pieces are then placed from left to right, and at the end the part number picks which
 * named pieces are taken out or replaced by boxes. Positions are settled before that choice, so a
 * question part and its answer part line up when laid over each other. The removal and box steps
 * find pieces by name, so a piece renamed here must be renamed there too.
 */
#include "kit/diagrams/MFractionProductDiagram.h"

#include "core/model/CString.h"
#include "core/util/TextUtils.h"
#include "figures/MShape.h"
#include "kit/diagrams/DiagramPieces.h"
#include "kit/words/NumberTexts.h"
#include "math/tree/MExpression.h"

namespace {

// The numerator piece alone, or numerator over denominator; a denominator of 1 is not shown.
MShape* productFactorPiece(const MExpression& numerator, const MExpression& denominator, const char* topName,
    const char* barName, const char* bottomName, const char* quotientName)
{
    MShape* top = makeDiagramTextPiece(diagramSeparatedText(numerator), CString(topName));
    // The single number is still wrapped under the quotient name, so build can place either form
    // the same way. The bar and bottom names then belong to no piece.
    if (denominator.isLeafEqualTo(1))
        return new MShape(top, CString(quotientName));
    MShape* bottom = makeDiagramTextPiece(diagramSeparatedText(denominator), CString(bottomName));
    return stackDiagramFraction(top, CString(barName), bottom, CString(quotientName));
}

// Wording for the description: 3 and 10 give "3 over 10", 2 and 1 give just "2". It tests for a
// denominator of 1 exactly as the drawn piece does, so text and picture agree.
CString productFactorText(const MExpression& numerator, const MExpression& denominator)
{
    CString text = diagramSeparatedText(numerator);
    if (!denominator.isLeafEqualTo(1))
        text += CString(" over ") + diagramSeparatedText(denominator);
    return text;
}

// The product's terms are written as exact numbers without separators.
CString productTermText(const MExpression& a, const MExpression& b)
{
    MExpression product;
    MExpression::makeProduct(a, product, b);
    product.transform(606, nullptr);
    return diagramExactText(product);
}

} // namespace

// Copies the four expressions. The decimal is kept as given and is not worked out from them, so
// the caller must pass the value of the product.
MFractionProductDiagram::MFractionProductDiagram(const MExpression& a, const MExpression& b, const MExpression& c,
    const MExpression& d, bool dot, double decimal)
    : firstNumerator(std::make_unique<MExpression>(a))
    , firstDenominator(std::make_unique<MExpression>(b))
    , secondNumerator(std::make_unique<MExpression>(c))
    , secondDenominator(std::make_unique<MExpression>(d))
    , middleDot(dot)
    , decimalValue(decimal)
{
}

// Defined here because the header only declares MExpression, and unique_ptr needs the complete
// type to delete it.
MFractionProductDiagram::~MFractionProductDiagram() = default;

MShape* MFractionProductDiagram::build(int part) const
{
    // For 2 × 7/10 the stored denominators are 1 and 10, so the product reads 14 over 10 although
    // the first factor shows no denominator.
    const CString productTop = productTermText(*firstNumerator, *secondNumerator);
    const CString productBottom = productTermText(*firstDenominator, *secondDenominator);
    const CString decimalText = plainNumberText(decimalValue);
    const bool firstWhole = firstDenominator->isLeafEqualTo(1);
    const bool secondWhole = secondDenominator->isLeafEqualTo(1);

    MShape* quotient1 = productFactorPiece(*firstNumerator, *firstDenominator, "a", "FirstDiv", "b", "Quotient1");
    MShape* mult = makeDiagramTextPiece(CString(middleDot ? "\xC2\xB7" : "\xC3\x97"), CString("Mult"));
    MShape* quotient2 = productFactorPiece(*secondNumerator, *secondDenominator, "c", "SecondDiv", "d", "Quotient2");
    MShape* equal = makeDiagramTextPiece(CString("="), CString("PEqual"));
    MShape* numeratorPiece = makeDiagramTextPiece(productTop, CString("e"));
    // Vertical shift for whatever is not stacked (signs, decimal, whole factors), to set it level
    // with the fractions. A numerator 300 high gives -300 / 2 - 100 = -250.
    const int v = -diagramHeight(*numeratorPiece) / 2 - 100;
    MShape* quotient3 = stackDiagramFraction(numeratorPiece, CString("ThirdDiv"),
        makeDiagramTextPiece(productBottom, CString("f_v")), CString("Quotient3"));
    MShape* equal2 = makeDiagramTextPiece(CString(" = "), CString("PEqual2"));
    MShape* decimal = makeDiagramTextPiece(decimalText, CString("Decimal"));

    if (firstWhole)
        quotient1->translate(0, v);
    // x runs along the line as the left edge of the next piece, with a gap of 100 between pieces.
    // The 200 added after the sign covers the gap on both of its sides.
    int x = diagramWidth(*quotient1);
    mult->translate(x + 100, v);
    x += diagramWidth(*mult) + 200;
    quotient2->translate(x, secondWhole ? v : 0);
    x += diagramWidth(*quotient2) + 100;
    equal->translate(x, v);
    x += diagramWidth(*equal) + 100;
    quotient3->translate(x, 0);
    x += diagramWidth(*quotient3) + 100;
    equal2->translate(x, v);
    x += diagramWidth(*equal2) + 100;
    decimal->translate(x, v);

    auto* shape = new MShape(CString("Equivalent fraction diagram"));
    for (MShape* piece : { quotient1, mult, quotient2, equal, quotient3, equal2, decimal })
        shape->addElement(piece);

    const CString first = productFactorText(*firstNumerator, *firstDenominator);
    const CString second = productFactorText(*secondNumerator, *secondDenominator);
    switch (part) {
    case 0:
        // The list is the same for whole factors, so "b" or "d" may name a piece that was not
        // made.
        removeDiagramPieces(*shape,
            { "a", "FirstDiv", "b", "Mult", "c", "SecondDiv", "d", "PEqual", "e", "ThirdDiv", "f_v", "PEqual2",
                "Decimal" });
        shape->descriptionText = "A blank work area for multiplying with equivalent fractions.";
        break;
    case 1:
        shape->descriptionText = formatString("An equivalent-fraction diagram: %s times %s equals %s over %s, equals %s.",
            static_cast<const char*>(first), static_cast<const char*>(second), static_cast<const char*>(productTop),
            static_cast<const char*>(productBottom), static_cast<const char*>(decimalText));
        break;
    case 2:
        // A whole-number factor has no denominator piece, so it gets no box there.
        addDiagramBox(*shape, "a", "Box1");
        // Boxes are added before the values are removed, because a box depends on the piece it
        // stands for still being in the shape.
        addDiagramBox(*shape, "b", "Box2N");
        addDiagramBox(*shape, "c", "Box2D");
        addDiagramBox(*shape, "d", "Box3");
        addDiagramBox(*shape, "e", "Box4");
        addDiagramBox(*shape, "f_v", "Box5");
        removeDiagramPieces(*shape, { "a", "b", "c", "d", "e", "f_v" });
        shape->descriptionText = "An equivalent-fraction diagram with blank boxes for every value.";
        break;
    case 4:
        addDiagramBox(*shape, "e", "Box4");
        addDiagramBox(*shape, "f_v", "Box5");
        addDiagramBox(*shape, "Decimal", "Box6");
        removeDiagramPieces(*shape, { "e", "f_v", "Decimal" });
        shape->descriptionText
            = formatString("An equivalent-fraction diagram: %s times %s equals a blank fraction, equals a blank box.",
                static_cast<const char*>(first), static_cast<const char*>(second));
        break;
    case 5:
        // Leaves "e", "f_v" and "Decimal" where the full layout put them, which is where part 4
        // has its boxes.
        removeDiagramPieces(
            *shape, { "a", "Mult", "b", "FirstDiv", "SecondDiv", "c", "d", "PEqual", "ThirdDiv", "PEqual2" });
        shape->descriptionText = formatString("The final answer filled into the diagram: %s over %s, equals %s.",
            static_cast<const char*>(productTop), static_cast<const char*>(productBottom),
            static_cast<const char*>(decimalText));
        break;
    default:
        break;
    }
    return shape;
}
