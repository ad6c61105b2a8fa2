#include "math/objects/MMathObject.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/drawing/TextMeasure.h"
#include "core/util/TextPredicates.h"
#include "core/util/TextUtils.h"
#include "figures/BarOutlines.h"
#include "figures/MElementStyle.h"
#include "figures/MShape.h"
#include "graphs/MGraph.h"
#include "graphs/MCompoundInequality.h"
#include "graphs/MLineGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MVerticalList.h"
#include "core/model/ArchiveChecks.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MFancyText.h"
#include "math/objects/MOrderedPair.h"
#include "math/objects/MSolutionSet.h"
#include "math/printing/MathText.h"

#include <QtGui/QFont>
#include <QtGui/QPen>

ZV_IMPLEMENT_SERIAL(MMathObject, "CObject", 1)

namespace {

constexpr qint32 kNewestSchema = 3;
constexpr int kDefaultSize = 240;
constexpr int kNormalWeight = 400;
constexpr int kExpandedForm = 600;
constexpr int kRed = 255;
// Emphasised figures turn this red (0xBBGGRR) but keep their alpha; the near-white fill
// colour stays, so filled regions do not turn into blobs.
constexpr int kFigureRed = 240;
constexpr int kKeptFigureColor = 0xFFFEFE;

template <class T> std::unique_ptr<T> copyOf(const std::unique_ptr<T>& p)
{
    return p ? std::make_unique<T>(*p) : nullptr;
}

// The magnitude of any stored 32-bit size; the most negative one has none that fits.
qint32 magnitude(qint32 v)
{
    if (v >= 0)
        return v;
    return v == std::numeric_limits<qint32>::min() ? std::numeric_limits<qint32>::max() : -v;
}

bool isDefaultSize(qint32 size)
{
    return size == 0 || magnitude(size) == kDefaultSize;
}

CString expressionDescription(const MExpression& e, bool brackets)
{
    // The description writer tidies the tree it writes; the holder's stays as it is.
    MExpression copy(e);
    CString out;
    copy.toDescriptionText(out, brackets, 0);
    return out;
}

std::unique_ptr<CString> heldText(CString text)
{
    // Loading takes bytes that are not UTF-8 for Windows-1252 text and converts them; text
    // is held in that form from the start, so that what is saved reloads byte for byte.
    text.RepairEncoding();
    return std::make_unique<CString>(text);
}

} // namespace

// ---------------------------------------------------------------- construction and copies

MMathObject::MMathObject() = default;

MMathObject::MMathObject(const CString& text)
    : m_type(Text)
    , m_text(heldText(text))
{
}

MMathObject::MMathObject(const char* text)
    : m_type(Text)
    , m_text(heldText(CString(text)))
{
}

MMathObject::MMathObject(const MExpression& expression)
    : m_type(Expression)
    , m_expression(std::make_unique<MExpression>(expression))
{
}

MMathObject::MMathObject(const MEquation& equation)
    : m_type(Equation)
    , m_equation(std::make_unique<MEquation>(equation))
{
}

MMathObject::MMathObject(const MInequality& inequality)
    : m_type(Inequality)
    , m_inequality(std::make_unique<MInequality>(inequality))
{
}

MMathObject::MMathObject(const MOrderedPair& pair)
    : m_type(OrderedPair)
    , m_pair(std::make_unique<MOrderedPair>(pair))
{
}

MMathObject::MMathObject(const MVerticalList& list)
    : m_type(VerticalList)
    , m_verticalList(std::make_unique<MVerticalList>(list))
{
}

MMathObject::MMathObject(const MFancyText& text)
    : m_type(FancyText)
    , m_fancyText(std::make_unique<MFancyText>(text))
{
}

MMathObject::MMathObject(const MOrderedNTuple& tuple)
    : m_type(OrderedNTuple)
    , m_tuple(std::make_unique<MOrderedNTuple>(tuple))
{
}

MMathObject::MMathObject(const MApproximation& approximation)
    : m_type(Approximation)
    , m_approximation(std::make_unique<MApproximation>(approximation))
{
}

MMathObject::MMathObject(const MShape& shape)
    : m_type(Shape)
    , m_shape(std::make_unique<MShape>(shape))
{
}

MMathObject::MMathObject(const MGraph& graph)
    : m_type(Graph)
    , m_graph(std::make_unique<MGraph>(graph))
{
}

MMathObject::MMathObject(MVerticalList* list)
    : m_type(VerticalList)
    , m_verticalList(list)
{
}

MMathObject::MMathObject(MShape* shape)
    : m_type(Shape)
    , m_shape(shape)
{
}

MMathObject::MMathObject(const MMathObject& other)
    : CObject()
    , MPrintable()
{
    copyFrom(other);
}

MMathObject& MMathObject::operator=(const MMathObject& other)
{
    if (this != &other) {
        clear();
        copyFrom(other);
    }
    return *this;
}

MMathObject::~MMathObject() = default;

void MMathObject::copyFrom(const MMathObject& other)
{
    m_type = other.m_type;
    m_expression = copyOf(other.m_expression);
    m_equation = copyOf(other.m_equation);
    m_inequality = copyOf(other.m_inequality);
    m_solutionSet = copyOf(other.m_solutionSet);
    m_text = copyOf(other.m_text);
    m_pair = copyOf(other.m_pair);
    m_verticalList = copyOf(other.m_verticalList);
    m_fancyText = copyOf(other.m_fancyText);
    m_tuple = copyOf(other.m_tuple);
    m_shape = copyOf(other.m_shape);
    m_approximation = copyOf(other.m_approximation);
    m_graph = copyOf(other.m_graph);
    m_compound = copyOf(other.m_compound);
    m_numberLine = copyOf(other.m_numberLine);
    m_comparisonForm = copyOf(other.m_comparisonForm);
    m_textSize = other.m_textSize;
    m_textColor = other.m_textColor;
    m_weight = other.m_weight;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
}

void MMathObject::clear()
{
    m_expression.reset();
    m_equation.reset();
    m_inequality.reset();
    m_solutionSet.reset();
    m_text.reset();
    m_pair.reset();
    m_verticalList.reset();
    m_fancyText.reset();
    m_tuple.reset();
    m_shape.reset();
    m_approximation.reset();
    m_graph.reset();
    m_compound.reset();
    m_numberLine.reset();
    m_comparisonForm.reset();
    m_type = Empty;
    m_textSize = 0;
    m_textColor = 0;
    m_weight = kNormalWeight;
    m_italic = 0;
    m_underline = 0;
}

void* MMathObject::payload() const
{
    switch (m_type) {
    case Expression:
        return m_expression.get();
    case Equation:
        return m_equation.get();
    case Inequality:
        return m_inequality.get();
    case SolutionSet:
        return m_solutionSet.get();
    case Text:
        return m_text.get();
    case OrderedPair:
        return m_pair.get();
    case VerticalList:
        return m_verticalList.get();
    case FancyText:
        return m_fancyText.get();
    case Shape:
        return m_shape.get();
    case OrderedNTuple:
        return m_tuple.get();
    case Approximation:
        return m_approximation.get();
    case Graph:
        return m_graph.get();
    case CompoundInequality:
        return m_compound.get();
    case NumberLine:
        return m_numberLine.get();
    default:
        return nullptr;
    }
}

MPrintable* MMathObject::printablePayload() const
{
    switch (m_type) {
    case Expression:
        return m_expression.get();
    case Equation:
        return m_equation.get();
    case Inequality:
        return m_inequality.get();
    case SolutionSet:
        return m_solutionSet.get();
    case OrderedPair:
        return m_pair.get();
    case VerticalList:
        return m_verticalList.get();
    case FancyText:
        return m_fancyText.get();
    case Shape:
        return m_shape.get();
    case OrderedNTuple:
        return m_tuple.get();
    case Approximation:
        return m_approximation.get();
    case CompoundInequality:
        return m_compound.get();
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- stored form

void MMathObject::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kNewestSchema << m_type;
        switch (m_type) {
        case Expression:
            ar << *m_expression;
            ar << qint32(m_comparisonForm ? 1 : 0);
            if (m_comparisonForm)
                ar << *m_comparisonForm;
            break;
        case Equation:
            ar << *m_equation;
            break;
        case Inequality:
            ar << *m_inequality;
            break;
        case SolutionSet:
            ar << *m_solutionSet;
            break;
        case Text:
            ar << *m_text;
            break;
        case OrderedPair:
            m_pair->Serialize(ar);
            break;
        case VerticalList:
            m_verticalList->Serialize(ar);
            break;
        case FancyText:
            m_fancyText->Serialize(ar);
            break;
        case Shape:
            // The record a reader makes of it is a plain shape, so a figure of a derived kind
            // held here (a plane, say) writes only its shape part, as its copies do.
            m_shape->MShape::Serialize(ar);
            break;
        case OrderedNTuple:
            m_tuple->Serialize(ar);
            break;
        case Approximation:
            ar << *m_approximation;
            break;
        case Graph:
            m_graph->Serialize(ar);
            break;
        case CompoundInequality:
            m_compound->Serialize(ar);
            break;
        case NumberLine:
            m_numberLine->Serialize(ar);
            break;
        default:
            break;
        }
        ar << m_textSize << m_textColor << m_weight << m_italic << m_underline;
        return;
    }

    // The fixed fields are asked for before they are read, so that a record cut short is
    // refused instead of loading as an empty or unstyled item.
    requireArchiveBytes(ar, 4);
    qint32 schema = 0;
    ar >> schema;
    if (schema > kNewestSchema)
        throwLoadingFutureVersion();
    clear();
    requireArchiveBytes(ar, 4);
    qint32 type = Empty;
    ar >> type;
    // The payload is read into its own object and put in place only when it is whole.
    MMathObject read;
    read.m_type = type;
    switch (type) {
    case Empty:
        break;
    case Expression: {
        read.m_expression = std::make_unique<MExpression>();
        ar >> *read.m_expression;
        requireArchiveBytes(ar, 4);
        qint32 hasForm = 0;
        ar >> hasForm;
        if (hasForm) {
            read.m_comparisonForm = std::make_unique<MExpression>();
            ar >> *read.m_comparisonForm;
        }
        break;
    }
    case Equation:
        read.m_equation = std::make_unique<MEquation>();
        ar >> *read.m_equation;
        break;
    case Inequality:
        read.m_inequality = std::make_unique<MInequality>();
        ar >> *read.m_inequality;
        break;
    case SolutionSet:
        read.m_solutionSet = std::make_unique<MSolutionSet>();
        ar >> *read.m_solutionSet;
        break;
    case Text:
        read.m_text = std::make_unique<CString>();
        ar >> *read.m_text;
        break;
    case OrderedPair:
        read.m_pair = std::make_unique<MOrderedPair>();
        read.m_pair->Serialize(ar);
        break;
    case VerticalList:
        read.m_verticalList = std::make_unique<MVerticalList>();
        read.m_verticalList->Serialize(ar);
        break;
    case FancyText:
        read.m_fancyText = std::make_unique<MFancyText>(CString(), 0, 12, CString("Times New Roman"), 0);
        read.m_fancyText->Serialize(ar);
        break;
    case Shape:
        read.m_shape = std::make_unique<MShape>(CString());
        read.m_shape->Serialize(ar);
        break;
    case OrderedNTuple:
        read.m_tuple = std::make_unique<MOrderedNTuple>();
        read.m_tuple->Serialize(ar);
        break;
    case Approximation:
        read.m_approximation = std::make_unique<MApproximation>();
        ar >> *read.m_approximation;
        break;
    case Graph:
        read.m_graph = std::make_unique<MGraph>();
        read.m_graph->Serialize(ar);
        break;
    case CompoundInequality:
        read.m_compound = std::make_unique<MCompoundInequality>();
        read.m_compound->Serialize(ar);
        break;
    case NumberLine:
        read.m_numberLine = std::make_unique<MLineGraph>();
        read.m_numberLine->Serialize(ar);
        break;
    default:
        // A payload this build cannot read (or an unknown code that claims to be one):
        // skipping it would misread every later field.
        if (type % 100 == 8 && type >= 108 && type <= 1408)
            MArchiveCorruptData().raise();
        // Any other code reads no payload and stays an item that shows nothing.
        break;
    }
    requireArchiveBytes(ar, schema >= 3 ? 5 * 4 : schema >= 2 ? 2 * 4 : 0);
    if (schema >= 2)
        ar >> read.m_textSize >> read.m_textColor;
    if (schema >= 3)
        ar >> read.m_weight >> read.m_italic >> read.m_underline;
    // Handed over rather than copied: a copy would build every tree just read a second time.
    m_type = read.m_type;
    m_expression = std::move(read.m_expression);
    m_equation = std::move(read.m_equation);
    m_inequality = std::move(read.m_inequality);
    m_solutionSet = std::move(read.m_solutionSet);
    m_text = std::move(read.m_text);
    m_pair = std::move(read.m_pair);
    m_verticalList = std::move(read.m_verticalList);
    m_fancyText = std::move(read.m_fancyText);
    m_tuple = std::move(read.m_tuple);
    m_shape = std::move(read.m_shape);
    m_approximation = std::move(read.m_approximation);
    m_graph = std::move(read.m_graph);
    m_compound = std::move(read.m_compound);
    m_numberLine = std::move(read.m_numberLine);
    m_comparisonForm = std::move(read.m_comparisonForm);
    m_textSize = read.m_textSize;
    m_textColor = read.m_textColor;
    m_weight = read.m_weight;
    m_italic = read.m_italic;
    m_underline = read.m_underline;
}

// ---------------------------------------------------------------- equality

const MExpression& MMathObject::ensureComparisonForm() const
{
    if (!m_comparisonForm) {
        m_comparisonForm = std::make_unique<MExpression>(*m_expression);
        m_comparisonForm->transform(kExpandedForm, nullptr);
    }
    return *m_comparisonForm;
}

bool MMathObject::operator==(const MMathObject& other) const
{
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Expression:
        // Identical trees expand alike. Most comparisons are of that kind (the tick labels of
        // two figures of one line), and answering them without the expanded forms keeps both
        // the expansion and a stored copy of each form out of every such item.
        if (MExpression::isIdentical(*m_expression, *other.m_expression))
            return true;
        return MExpression::isEqual(ensureComparisonForm(), other.ensureComparisonForm());
    case Equation:
        return *m_equation == *other.m_equation;
    case Inequality:
        return *m_inequality == *other.m_inequality;
    case SolutionSet:
        return *m_solutionSet == *other.m_solutionSet;
    case Text:
        return *m_text == *other.m_text;
    case OrderedPair:
        return *m_pair == *other.m_pair;
    case VerticalList:
        return m_verticalList->isEqual(*other.m_verticalList);
    case FancyText:
        return *m_fancyText == *other.m_fancyText;
    case Shape:
        return m_shape->isSameAs(*other.m_shape);
    case OrderedNTuple:
        return *m_tuple == *other.m_tuple;
    case Approximation:
        return *m_approximation == *other.m_approximation;
    case Graph:
        return *m_graph == *other.m_graph;
    case CompoundInequality:
        return *m_compound == *other.m_compound;
    case NumberLine:
        return *m_numberLine == *other.m_numberLine;
    default:
        return false;
    }
}

// ---------------------------------------------------------------- layout

QFont MMathObject::layoutFont() const
{
    QFont font = defaultMathFont();
    if (isDefaultSize(m_textSize) && m_weight <= kNormalWeight && !m_italic && !m_underline)
        return font;
    font.setWeight(m_weight > kNormalWeight ? QFont::Bold : QFont::Normal);
    font.setItalic(m_italic != 0);
    font.setUnderline(m_underline != 0);
    if (!isDefaultSize(m_textSize))
        font.setPixelSize(magnitude(m_textSize));
    return font;
}

MLayoutBox MMathObject::layoutPayload(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    MLayoutBox box;
    switch (m_type) {
    case Expression:
        m_expression->draw(box, context, position, font, false, false, false, measureOnly, false);
        return box;
    case Equation:
        return m_equation->draw(context, position, font, measureOnly);
    case Inequality:
        return m_inequality->draw(context, position, font, measureOnly);
    case SolutionSet:
        return m_solutionSet->draw(context, position, font, measureOnly);
    case Text:
        return layoutText(context, font, QString::fromUtf8(m_text->data(), m_text->GetLength()), position, measureOnly);
    case OrderedPair:
        return m_pair->draw(context, position, font, measureOnly);
    case OrderedNTuple:
        return m_tuple->draw(context, position, font, measureOnly);
    case Approximation:
        return m_approximation->draw(context, position, font, measureOnly);
    case CompoundInequality:
        return m_compound->draw(context, position, font, measureOnly);
    case VerticalList:
        m_verticalList->layout(&box, &context, &position, measureOnly);
        return box;
    case FancyText:
        m_fancyText->layout(&box, &context, &position, measureOnly);
        return box;
    case Shape:
        m_shape->layoutInText(&box, &context, &position, measureOnly);
        return box;
    case Graph:
        // The graph hangs below the baseline and leaves advancing the pen to its holder.
        m_graph->layout(&box, &context, &position, measureOnly);
        if (!measureOnly)
            position.x += box.width();
        return box;
    case NumberLine: {
        // The line draws down from its top edge; the holder's pen is on the baseline.
        MIntPoint scratch(0, 0);
        m_numberLine->layout(&box, &context, &scratch, 1);
        if (!measureOnly) {
            MLayoutBox drawn;
            position.y += box.ascent();
            m_numberLine->layout(&drawn, &context, &position, 0);
            position.y -= box.ascent();
        }
        return box;
    }
    default:
        return box;
    }
}

MLayoutBox* MMathObject::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    const QFont font = layoutFont();
    context->save();
    if (context->pen().color() == QColor(Qt::black)) {
        QPen pen = context->pen();
        pen.setColor(MElementStyle::colorFromPacked(m_textColor));
        context->setPen(pen);
    }
    *result = layoutPayload(*context, *position, font, measureOnly != 0);
    context->restore();
    return result;
}

MLayoutBox* MMathObject::measure(MLayoutBox* result, MDrawContext* context)
{
    MIntPoint origin(0, 0);
    if (context)
        return layout(result, context, &origin, 1);
    MDrawContext own;
    own.setTwipsMapping(0, 1.0);
    return layout(result, &own, &origin, 1);
}

// ---------------------------------------------------------------- text forms

bool MMathObject::hasStyle() const
{
    return !isDefaultSize(m_textSize) || m_weight > kNormalWeight || m_italic || m_underline || m_textColor != 0;
}

bool MMathObject::payloadCanWriteText(int notation) const
{
    const MPrintable* p = printablePayload();
    return p && p->canWriteText(notation);
}

bool MMathObject::canWriteText(int notation) const
{
    if (hasMathContent() && ((m_weight > kNormalWeight && notation == 1) || m_italic || m_underline))
        return false;
    switch (m_type) {
    case Text:
        return true;
    case Empty:
    case Graph:
    case NumberLine:
        return false;
    default:
        return payloadCanWriteText(notation);
    }
}

CString MMathObject::payloadText(int notation) const
{
    switch (m_type) {
    case Expression:
    case Equation:
    case Inequality:
    case CompoundInequality:
    case OrderedPair:
    case VerticalList:
    case OrderedNTuple:
    case Approximation:
        return payloadCanWriteText(notation) ? printablePayload()->text(notation) : CString();
    case SolutionSet:
        return m_solutionSet->state() == MSolutionSet::List && m_solutionSet->count() > 0
            ? m_solutionSet->text(notation)
            : CString();
    // Words, and typed text that could not be read as math, are written as words: an export
    // must not drop what a teacher typed.
    case Text:
        return m_text->IsEmpty() ? CString() : wrapMathText(notation == 1, *m_text);
    case FancyText:
        return m_fancyText->isUnparsedStyle() && !m_fancyText->text.IsEmpty()
            ? wrapMathText(notation == 1, m_fancyText->text)
            : CString();
    default:
        return CString();
    }
}

CString MMathObject::text(int notation) const
{
    return hasStyle() ? CString() : payloadText(notation);
}

CString MMathObject::delimitedText(int notation) const
{
    if (hasMathContent()) {
        if (m_weight > kNormalWeight) {
            if (notation == 1)
                return CString();
            if (notation == 2)
                notation = 0;
        }
        if (m_italic || m_underline)
            return CString();
    }

    CString style;
    if (!isDefaultSize(m_textSize))
        style += formatString("font-size:%gpt;", roundToFraction(magnitude(m_textSize) / 20.0, 10));
    if (m_textColor != 0)
        style += "color:" + colorToCssText(m_textColor) + ";";
    if (m_weight > kNormalWeight)
        style += "font-weight:bold;";
    if (m_italic)
        style += "font-style:italic;";
    if (m_underline)
        style += "text-decoration:underline;";
    if (style.GetLength() > 0 && style.GetAt(style.GetLength() - 1) == ';')
        style.RemoveRight(1);

    CString part;
    switch (m_type) {
    case Text:
        part = escapeMathHtml(*m_text);
        break;
    case Empty:
    case Graph:
    case NumberLine:
        return "Internal error 76.";
    default: {
        const MPrintable* p = printablePayload();
        if (!p)
            return "Internal error 76.";
        part = p->delimitedText(notation);
        break;
    }
    }
    if (style.IsEmpty())
        return part;
    return "<span style=\"" + style + "\">" + part + "</span>";
}

QList<MPrintable*> MMathObject::subItems() const
{
    switch (m_type) {
    case Expression:
        return { m_expression.get() };
    case Text:
    case FancyText:
        return {};
    default: {
        const MPrintable* p = printablePayload();
        return p ? p->subItems() : QList<MPrintable*>();
    }
    }
}

// ---------------------------------------------------------------- style

void MMathObject::setTextSize(int size)
{
    m_textSize = magnitude(size);
    if (m_type == VerticalList)
        m_verticalList->setTextSize(size);
}

void MMathObject::setTextColor(int color)
{
    m_textColor = color;
    if (m_type == VerticalList)
        m_verticalList->setTextColor(color);
}

void MMathObject::setWeight(int weight)
{
    m_weight = weight;
    if (m_type == VerticalList)
        m_verticalList->setTextWeight(weight);
}

void MMathObject::setItalic(int on)
{
    m_italic = on;
    if (m_type == VerticalList)
        m_verticalList->setItalic(on);
}

void MMathObject::setUnderline(int on)
{
    m_underline = on;
    if (m_type == VerticalList)
        m_verticalList->setUnderline(on);
}

// ---------------------------------------------------------------- queries

bool MMathObject::hasText(const CString& text, int exact) const
{
    const CString* own = m_type == Text ? m_text.get() : m_type == FancyText ? &m_fancyText->text : nullptr;
    if (!own)
        return false;
    return exact ? *own == text : own->CompareNoCase(text) == 0;
}

bool MMathObject::containsKind(int kind) const
{
    switch (m_type) {
    case Expression:
        return m_expression->containsKind(kind);
    case Equation:
        return m_equation->containsKind(kind);
    case Inequality:
        return m_inequality->containsKind(kind);
    case SolutionSet:
        return m_solutionSet->containsKind(kind);
    case OrderedPair:
        return m_pair->containsKind(kind);
    case VerticalList:
        return m_verticalList->containsKind(kind);
    case Shape:
        return m_shape->labelsContainExpressionKind(kind);
    case OrderedNTuple:
        return m_tuple->containsKind(kind);
    case Approximation:
        return m_approximation->containsKind(kind);
    case CompoundInequality:
        return m_compound->containsKind(kind);
    default:
        return false;
    }
}

bool MMathObject::isInvalid() const
{
    switch (m_type) {
    case Expression:
        return !m_expression->isWellFormed();
    case Equation:
        return m_equation->isInvalid();
    case Inequality:
        return m_inequality->isInvalid();
    case SolutionSet:
        return m_solutionSet->isInvalid();
    case OrderedPair:
        return m_pair->isInvalid();
    case VerticalList:
        return m_verticalList->hasInvalidItem();
    case Shape:
        return m_shape->hasInvalidLabel();
    case OrderedNTuple:
        return m_tuple->isInvalid();
    case Approximation:
        return m_approximation->isInvalid();
    case CompoundInequality:
        return m_compound->hasInvalidSide();
    default:
        return false;
    }
}

bool MMathObject::hasMathContent() const
{
    switch (m_type) {
    case Expression:
    case Equation:
    case Inequality:
    case CompoundInequality:
    case OrderedPair:
    case OrderedNTuple:
    case Approximation:
        return true;
    case SolutionSet:
        return m_solutionSet->state() == MSolutionSet::List && m_solutionSet->count() > 0;
    case VerticalList:
        return m_verticalList->hasMathContent();
    default:
        return false;
    }
}

bool MMathObject::hasDescriptionText() const
{
    switch (m_type) {
    case Expression:
    case Equation:
    case Inequality:
    case SolutionSet:
    case Text:
    case OrderedPair:
    case OrderedNTuple:
    case Approximation:
        return true;
    case FancyText:
        return m_fancyText->isUnparsedStyle();
    case CompoundInequality:
        return m_compound->isValid();
    case Shape:
        return m_shape->isManualEdit();
    case VerticalList: {
        if (m_verticalList->delimiterKind() != MVerticalList::SURROUND_NONE)
            return false;
        for (int l = 0; l < m_verticalList->lineCount(); ++l) {
            const MMathList* line = m_verticalList->lineAt(l);
            for (int i = 0; line && i < line->count(); ++i) {
                const MMathObject* item = line->itemAt(i);
                if (item->type() == VerticalList || !item->hasDescriptionText())
                    return false;
            }
        }
        return true;
    }
    default:
        return false;
    }
}

bool MMathObject::hasLineArt() const
{
    if (m_type == VerticalList)
        return m_verticalList->hasLineArt();
    return m_type == Shape && m_shape->hasLineArt();
}

bool MMathObject::largestMagnitude(double& out) const
{
    switch (m_type) {
    case Expression:
        return m_expression->largestMagnitude(out);
    case Equation:
        return m_equation->largestMagnitude(out);
    case Inequality:
        return m_inequality->largestMagnitude(out);
    case SolutionSet:
        return m_solutionSet->largestMagnitude(out);
    case OrderedPair:
        return m_pair->largestMagnitude(out);
    case VerticalList:
        return m_verticalList->largestMagnitude(out);
    case Shape:
        return m_shape->maxLabelValue(out);
    case OrderedNTuple:
        return m_tuple->largestMagnitude(out);
    case Approximation:
        return m_approximation->largestMagnitude(out);
    case CompoundInequality:
        return m_compound->largestMagnitude(out);
    default:
        return false;
    }
}

quint32 MMathObject::hash() const
{
    switch (m_type) {
    case Expression:
        return MExpression::hash(*m_expression);
    case Equation:
        return m_equation->hash();
    case Inequality:
        return m_inequality->hash();
    case SolutionSet:
        return m_solutionSet->hash();
    case Text:
        return simpleStringHash(*m_text);
    case Graph:
        return 608;
    case NumberLine:
        return 708;
    case OrderedPair:
        return m_pair->hash();
    case VerticalList:
        return m_verticalList->hash();
    case FancyText:
        return simpleStringHash(m_fancyText->text);
    case Shape:
        return 1208;
    case OrderedNTuple:
        return m_tuple->hash();
    case Approximation:
        return m_approximation->hash();
    case CompoundInequality:
        return m_compound->hash();
    default:
        return 99;
    }
}

void MMathObject::clearLayoutCache()
{
    switch (m_type) {
    case Expression:
        m_expression->clearLayoutCache();
        break;
    case Equation:
        m_equation->clearLayoutCache();
        break;
    case Inequality:
        m_inequality->clearLayoutCache();
        break;
    case SolutionSet:
        m_solutionSet->clearLayoutCache();
        break;
    case OrderedPair:
        m_pair->clearLayoutCache();
        break;
    case VerticalList:
        m_verticalList->clearLayoutCache();
        break;
    case Shape:
        m_shape->invalidateLabelLayouts();
        break;
    case OrderedNTuple:
        m_tuple->clearLayoutCache();
        break;
    case Approximation:
        m_approximation->clearLayoutCache();
        break;
    case CompoundInequality:
        m_compound->clearLayoutCache();
        break;
    default:
        break;
    }
}

void MMathObject::colorRed()
{
    switch (m_type) {
    case Graph:
        m_graph->setRedMode();
        break;
    case VerticalList:
        m_verticalList->colorRed();
        break;
    case FancyText:
        m_fancyText->textColor = kRed;
        break;
    case Shape:
        MShape::setColorRecursive(m_shape.get(), kFigureRed, &kKeptFigureColor, 1);
        keepBarOutlinesApart(*m_shape);
        break;
    case NumberLine:
        m_numberLine->setColorMode(MLineGraph::AllRed);
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- other texts

CString MMathObject::toDescriptionText() const
{
    switch (m_type) {
    case Expression:
        return expressionDescription(*m_expression, true);
    case Equation:
        return m_equation->toDescriptionText();
    case Inequality:
        return m_inequality->toDescriptionText();
    case SolutionSet:
        return m_solutionSet->toDescriptionText();
    case Text: {
        CString t(*m_text);
        t.Replace("[", "\\[");
        // A backslash the text holds before "]" is doubled, since "\]" reads as "]".
        t.Replace("\\]", "\\\\]");
        return t;
    }
    case OrderedPair:
        return m_pair->toDescriptionText();
    case VerticalList:
        return m_verticalList->toDescriptionText();
    case FancyText:
        return m_fancyText->text;
    case Shape:
        return m_shape->manualEditText();
    case OrderedNTuple:
        return m_tuple->toDescriptionText();
    case Approximation:
        return m_approximation->toDescriptionText();
    case CompoundInequality:
        return m_compound->toDescriptionText();
    default:
        return "Internal error 76.";
    }
}

CString MMathObject::toInputText() const
{
    switch (m_type) {
    case Expression: {
        CString out;
        m_expression->toInputText(out);
        return out;
    }
    case Equation:
        return m_equation->toInputText();
    case Inequality:
        return m_inequality->toInputText();
    case SolutionSet:
        return m_solutionSet->toInputText();
    case Text:
        return *m_text;
    case Graph:
        return "(GRAPH)";
    case NumberLine:
        return "(LINE GRAPH)";
    case OrderedPair:
        return m_pair->toInputText();
    case VerticalList:
        return "(VERTICAL LIST)";
    case FancyText:
        return m_fancyText->text;
    case Shape:
        return "(Shape)";
    case OrderedNTuple:
        return m_tuple->toInputText();
    case Approximation:
        return m_approximation->toInputText();
    case CompoundInequality:
        return m_compound->toInputText();
    default:
        return "ILLEGAL MMATHOBJECT (55.3)";
    }
}

CString MMathObject::accessibleText(int showAnswers) const
{
    switch (m_type) {
    case Graph:
        return "a coordinate plane";
    case NumberLine:
        return "a number line";
    case VerticalList: {
        CString out;
        for (int l = 0; l < m_verticalList->lineCount(); ++l) {
            const CString line = m_verticalList->lineAt(l)->accessibleText(showAnswers);
            if (line.IsEmpty())
                continue;
            if (!out.IsEmpty())
                out += "  ";
            out += line;
        }
        return out;
    }
    case Shape:
        return m_shape->description(showAnswers);
    default:
        return CString();
    }
}
