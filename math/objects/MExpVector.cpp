/*
 * Holds a vector of two or three expressions as a one-column matrix and gives it arithmetic,
 * hashing, text, drawing and storage. The shared base does the work by looping over 1..dimension;
 * the two concrete classes fix the dimension, fill the column and pass Serialize on to
 * serializeComponents(). The base's loops use component(i) without a null test, so the matrix must
 * keep a row for each dimension. Drawing measures the contents before placing them, because the
 * brackets are sized to that measurement.
 */
#include "math/objects/MExpVector.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MPoint.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/MathFonts.h"
#include "core/drawing/StretchedDelimiters.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MLineSegment.h"
#include "figures/MSimpleLineSegment.h"
#include "math/tree/MExpression.h"
#include "math/printing/MathText.h"
#include "core/model/ArchiveChecks.h"

#include <QtCore/QString>
#include <memory>

ZV_IMPLEMENT_SERIAL(MExpVector2D, "CObject", 1)
ZV_IMPLEMENT_SERIAL(MExpVector3D, "CObject", 1)

namespace {
constexpr qint32 kExpVectorSchema = 1;
}

MExpVectorBase::MExpVectorBase(int dimension)
    : m_components(dimension, 1)
    , m_dimension(dimension)
{
}

MExpVectorBase::MExpVectorBase(const MExpVectorBase& other)
    : CObject()
    , MPrintable(other)
    , m_components(other.m_components)
    , m_dimension(other.m_dimension)
{
}

// The dimension travels with the table, so loops over 1..dimension stay in step with the rows.
MExpVectorBase& MExpVectorBase::operator=(const MExpVectorBase& other)
{
    if (this != &other) {
        m_components = other.m_components;
        m_dimension = other.m_dimension;
    }
    return *this;
}

MExpVectorBase::~MExpVectorBase() = default;

MExpVectorBase& MExpVectorBase::multiplyBy(const MExpression& factor)
{
    m_components.scaleBy(factor);
    return *this;
}

// The sum is built in a separate matrix and taken over only on success, so a failed addition
// leaves the components as they were.
MExpVectorBase& MExpVectorBase::add(const MExpVectorBase& other)
{
    MMatrix sum;
    if (other.m_dimension == m_dimension && m_components.add(other.m_components, sum))
        m_components = sum;
    return *this;
}

// For components 3 and 4 this builds the expression sqrt(3^2 + 4^2); it does not evaluate it to 5.
// The first square starts the sum and the later ones are added to it.
MExpression MExpVectorBase::magnitude() const
{
    MExpression squares;
    for (int i = 1; i <= m_dimension; ++i) {
        MExpression square;
        MExpression::makePower(*component(i), square, MExpression::two());
        if (i == 1)
            squares = square;
        else
            squares.addInPlace(square);
    }
    MExpression root;
    MExpression::makeSquareRoot(root, squares);
    return root;
}

bool MExpVectorBase::isFlat() const
{
    for (int i = 1; i <= m_dimension; ++i) {
        if (!component(i)->isFlat())
            return false;
    }
    return true;
}

bool MExpVectorBase::containsKind(int kind) const
{
    return m_components.containsKind(kind);
}

quint32 MExpVectorBase::hash() const
{
    quint32 a = 0, b = 0, c = 0;
    m_components.hashParts(a, b, c);
    // Unsigned arithmetic, so overflow and the subtraction wrap. With a = 2, b = 1, c = 3 and two
    // dimensions the result is 111 + 4 - 17 = 98.
    return c * 37u + a * quint32(m_dimension) - b * 17u;
}

CString MExpVectorBase::toDescriptionText() const
{
    CString out("vector(");
    for (int i = 1; i <= m_dimension; ++i) {
        if (i > 1)
            out += ", ";
        CString part;
        // The description is made from a copy, so whatever the call does to its expression cannot
        // reach the stored component.
        MExpression copy(*component(i));
        copy.toDescriptionText(part, false, 0);
        out += part;
    }
    return out + ")";
}

// The call the expression reader takes back to this vector; the angle brackets it is drawn
// with read as relation signs.
CString MExpVectorBase::toInputText() const
{
    CString out("vector(");
    for (int i = 1; i <= m_dimension; ++i) {
        if (i > 1)
            out += ", ";
        CString part;
        component(i)->toInputText(part);
        out += part;
    }
    return out + ")";
}

MLayoutBox* MExpVectorBase::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    return draw(result, context, position, defaultMathFont(), measureOnly);
}

// Runs the same sequence of bracket, components and bracket for measuring and for drawing. The
// result box is filled in both modes, but the caller's position moves only when something is
// drawn.
MLayoutBox* MExpVectorBase::draw(
    MLayoutBox* result, MDrawContext* context, MIntPoint* position, const QFont& font, int measureOnly)
{
    const QString separator = QStringLiteral(", ");
    // The content is measured first so that both brackets can be sized to it.
    MLayoutBox content;
    {
        // This pen belongs to the measuring pass alone. The size comes from adding up the boxes,
        // and the pass that places things starts again from the caller's position.
        MIntPoint pen = *position;
        for (int i = 1; i <= m_dimension; ++i) {
            if (i > 1)
                content += layoutText(*context, font, separator, pen, true);
            MLayoutBox box;
            component(i)->draw(box, *context, pen, font, false, false, false, true, false);
            content += box;
        }
    }
    MIntPoint pen = *position;
    MLayoutBox total = layoutAngleBracket(content, true, *context, pen, font, measureOnly != 0);
    if (!measureOnly) {
        for (int i = 1; i <= m_dimension; ++i) {
            if (i > 1)
                layoutText(*context, font, separator, pen, false);
            MLayoutBox box;
            component(i)->draw(box, *context, pen, font, false, false, false, false, false);
        }
    }
    // The contents' box is the one measured earlier, so the total is left bracket, contents and
    // right bracket in both modes.
    total += content;
    total += layoutAngleBracket(content, false, *context, pen, font, measureOnly != 0);
    *result = total;
    if (!measureOnly)
        position->x = pen.x;
    return result;
}

bool MExpVectorBase::canWriteText(int notation) const
{
    return m_components.canWriteText(notation);
}

// Notation 1 gets the (: and :) brackets, any other value the LaTeX ones. One component that is
// not flat is enough to switch to the \left and \right pair, which LaTeX stretches to the height
// of the contents.
CString MExpVectorBase::text(int notation) const
{
    bool flat = true;
    for (int i = 1; i <= m_dimension; ++i)
        flat = flat && component(i)->isFlat();
    const bool latex = notation != 1;
    CString out;
    if (latex)
        out = flat ? "\\langle" : "\\left\\langle";
    else
        out = "(:";
    for (int i = 1; i <= m_dimension; ++i) {
        if (i > 1)
            out += ",";
        CString part;
        component(i)->toMathText(part, notation, 0, 0, 0, 0, 0);
        out = joinMathText(notation, out, part);
    }
    if (latex)
        return out + (flat ? "\\rangle" : "\\right\\rangle");
    return joinMathText(notation, out, ":)");
}

QList<MPrintable*> MExpVectorBase::subItems() const
{
    return m_components.subItems();
}

// Both concrete classes store the same record, a schema number and then the matrix; nothing in it
// repeats the dimension. Reading goes into a separate matrix, so a refused table does not replace
// the current components.
void MExpVectorBase::serializeComponents(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kExpVectorSchema;
        m_components.Serialize(ar);
        return;
    }
    readSchema(ar, kExpVectorSchema);
    MMatrix read;
    read.Serialize(ar);
    // Every consumer reads components 1..dimension: a table of another shape would leave
    // them without a cell, so it is refused rather than kept.
    if (read.rows() != m_dimension || read.columns() != 1)
        MArchiveCorruptData().raise();
    m_components = read;
}

MExpVector2D::MExpVector2D()
    : MExpVectorBase(2)
{
}

MExpVector2D::MExpVector2D(const MExpression& x, const MExpression& y)
    : MExpVectorBase(2)
{
    components().setColumn(1, x, y);
}

void MExpVector2D::Serialize(CArchive& ar)
{
    serializeComponents(ar);
}

MExpVector3D::MExpVector3D()
    : MExpVectorBase(3)
{
}

MExpVector3D::MExpVector3D(const MExpression& x, const MExpression& y, const MExpression& z)
    : MExpVectorBase(3)
{
    components().setColumn(1, x, y, z);
}

void MExpVector3D::Serialize(CArchive& ar)
{
    serializeComponents(ar);
}

// With both points at the origin the components give the direction: 3 and 4 with length 2 have the
// unit vector (0.6, 0.8), so the arrow is (1200, 1600). If a component is null or does not
// evaluate, a default MVector takes the place of the pair. With other points the components are
// not used.
MLineSegment* MExpVector2D::toArrowFigure(double length, const MPoint& start, const MPoint& end, double width) const
{
    const MPoint origin(0.0, 0.0);
    MVector arrow(start, end);
    if (start == origin && end == origin) {
        double x = 0.0, y = 0.0;
        const bool known = component(1) && component(2) && component(1)->evaluate(x, 0, 0.0)
            && component(2)->evaluate(y, 0, 0.0);
        arrow = (known ? MVector(x, y) : MVector()).unit() * (length * 1000.0);
    }
    // The unique_ptr owns the figure while it is being styled, so an exception on the way does not
    // leak it; release() then hands it to the caller.
    auto figure = std::make_unique<MLineSegment>(start, start + arrow, CString("Vector"));
    if (MSimpleLineSegment* line = figure->segment())
        line->style.setWidth(toInt32(width * 10.0));
    figure->addEndArrow(1.0, 0);
    // Colouring comes after addEndArrow(), so the arrow head is already attached when the colour
    // is applied through the figure.
    MShape::setColorRecursive(figure.get(), 0xFF0000, nullptr, 1);
    return figure.release();
}
