/*
 * Holds one displayable item of a math document: a type code, one owned payload whose class
 * matches that code, a size, colour, weight, italic and underline, and a cached expanded form used
 * to compare expressions. Nearly every method switches on the type code and hands the work to the
 * payload, so the code and the payload have to change together. Loading builds a separate object
 * first and moves it in once it has been read whole. Drawing goes from layout(), which prepares
 * font and pen, to layoutPayload(), while measure() takes the same path with drawing turned off.
 * Style is applied by this class around the payload, except that vertical lists also get it passed
 * down by the setters.
 */
#include "math/objects/MMathObject.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/MathFonts.h"
#include "core/util/NumericUtils.h"
#include "core/util/SpokenParts.h"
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
#include <algorithm>
#include <type_traits>
#include <variant>

ZV_IMPLEMENT_SERIAL(MMathObject, "CObject", 1)

namespace {

// Schema 2 added size and colour after the payload, and schema 3 added weight, italic and
// underline. A further field needs a higher number here and its own guarded read in Serialize().
constexpr qint32 kNewestSchema = 3;
// Sizes are kept in twentieths of a point, so 240 is 12 points.
constexpr int kDefaultSize = 240;
// A weight above this counts as bold throughout; one at or below it is drawn as normal.
constexpr int kNormalWeight = 400;
constexpr int kExpandedForm = 600;
constexpr int kRed = 255;
// Emphasised figures turn this red (0xBBGGRR) but keep their alpha; the near-white fill
// colour stays, so filled regions do not turn into blobs.
constexpr int kFigureRed = 240;
constexpr int kKeptFigureColor = 0xFFFEFE;

// A null owner stays null. The copy is built as T itself, so an object of a class derived from T
// is reduced to its T part.
template <class T> std::unique_ptr<T> copyOf(const std::unique_ptr<T>& p)
{
    return p ? std::make_unique<T>(*p) : nullptr;
}

// Deep copy of whichever alternative the variant holds; the result holds the same alternative, so
// it still fits the type code copied beside it.
template <class... Owners> std::variant<Owners...> copyOf(const std::variant<Owners...>& payload)
{
    return std::visit(
        [](const auto& owner) -> std::variant<Owners...> {
            // The empty state is no pointer and has no copyOf overload, so it needs a branch
            // settled at compile time; the other branch would not compile for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(owner)>, std::monostate>)
                return std::monostate {};
            else
                return copyOf(owner);
        },
        payload);
}

// The magnitude of any stored 32-bit size; the most negative one has none that fits.
qint32 magnitude(qint32 v)
{
    if (v >= 0)
        return v;
    // Negating the most negative value would overflow, which is undefined for signed integers. So
    // -360 gives 360, while -2147483648 gives 2147483647.
    return v == std::numeric_limits<qint32>::min() ? std::numeric_limits<qint32>::max() : -v;
}

// Zero means that no size was set. With 0, 240 and -240 the item follows the default font and no
// size is written out; 280 counts as a size of its own.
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

// The text is taken by value, so the repair changes this copy and leaves the caller's string as it
// was.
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

// Here and in the constructors below, the type code and the payload are set as a pair. The
// switches fetch the payload by that code alone, so a code paired with another class would make
// them fetch something that is not there.
MMathObject::MMathObject(const CString& text)
    : m_type(Text)
    , m_payload(heldText(text))
{
}

MMathObject::MMathObject(const char* text)
    : m_type(Text)
    , m_payload(heldText(CString(text)))
{
}

// Stores a deep copy of the expression. The comparison form is not built here but waits for the
// first comparison that needs it.
MMathObject::MMathObject(const MExpression& expression)
    : m_type(Expression)
    , m_payload(std::make_unique<MExpression>(expression))
{
}

MMathObject::MMathObject(const MEquation& equation)
    : m_type(Equation)
    , m_payload(std::make_unique<MEquation>(equation))
{
}

MMathObject::MMathObject(const MInequality& inequality)
    : m_type(Inequality)
    , m_payload(std::make_unique<MInequality>(inequality))
{
}

MMathObject::MMathObject(const MOrderedPair& pair)
    : m_type(OrderedPair)
    , m_payload(std::make_unique<MOrderedPair>(pair))
{
}

MMathObject::MMathObject(const MVerticalList& list)
    : m_type(VerticalList)
    , m_payload(std::make_unique<MVerticalList>(list))
{
}

MMathObject::MMathObject(const MFancyText& text)
    : m_type(FancyText)
    , m_payload(std::make_unique<MFancyText>(text))
{
}

MMathObject::MMathObject(const MOrderedNTuple& tuple)
    : m_type(OrderedNTuple)
    , m_payload(std::make_unique<MOrderedNTuple>(tuple))
{
}

MMathObject::MMathObject(const MApproximation& approximation)
    : m_type(Approximation)
    , m_payload(std::make_unique<MApproximation>(approximation))
{
}

// Copies the MShape part; a figure of a derived class loses what it adds. The pointer constructor
// below keeps such a figure whole.
MMathObject::MMathObject(const MShape& shape)
    : m_type(Shape)
    , m_payload(std::make_unique<MShape>(shape))
{
}

MMathObject::MMathObject(const MGraph& graph)
    : m_type(Graph)
    , m_payload(std::make_unique<MGraph>(graph))
{
}

// Takes over the pointer without copying, so the caller must not delete it. It must not be null,
// because the other methods use the payload of a vertical list without testing it.
MMathObject::MMathObject(MVerticalList* list)
    : m_type(VerticalList)
    , m_payload(std::unique_ptr<MVerticalList>(list))
{
}

// Takes over the pointer under the same terms as the list above. A derived figure stays whole in
// this item, but copies of the item and its stored form keep the plain shape part.
MMathObject::MMathObject(MShape* shape)
    : m_type(Shape)
    , m_payload(std::unique_ptr<MShape>(shape))
{
}

// The bases are built fresh and all state comes through copyFrom(), so a new member has to be
// added there to be copied at all.
MMathObject::MMathObject(const MMathObject& other)
    : CObject()
    , MPrintable()
{
    copyFrom(other);
}

MMathObject& MMathObject::operator=(const MMathObject& other)
{
    // Without this test, assigning an item to itself would clear the payload before copying it.
    if (this != &other) {
        clear();
        copyFrom(other);
    }
    return *this;
}

MMathObject::~MMathObject() = default;

// Overwrites every field without looking at the old values. An expanded form that already exists
// is copied too, which saves the copy from expanding the expression again.
void MMathObject::copyFrom(const MMathObject& other)
{
    m_type = other.m_type;
    m_payload = copyOf(other.m_payload);
    m_comparisonForm = copyOf(other.m_comparisonForm);
    m_textSize = other.m_textSize;
    m_textColor = other.m_textColor;
    m_weight = other.m_weight;
    m_italic = other.m_italic;
    m_underline = other.m_underline;
}

// Returns to the empty, unstyled state. The comparison form has to go with the payload: left
// behind, it would answer equality for the next expression with the tree of the previous one.
void MMathObject::clear()
{
    m_payload = std::monostate {};
    m_comparisonForm.reset();
    m_type = Empty;
    m_textSize = 0;
    m_textColor = 0;
    m_weight = kNormalWeight;
    m_italic = 0;
    m_underline = 0;
}

// Gives the payload untyped, still owned by this item; null for an empty item or an unknown code.
// The caller must cast it back to the exact class named by the type code, since a cast straight to
// a base class can give a wrong address.
void* MMathObject::payload() const
{
    switch (m_type) {
    case Expression:
        return expression();
    case Equation:
        return equation();
    case Inequality:
        return inequality();
    case SolutionSet:
        return solutionSet();
    case Text:
        return held<CString>();
    case OrderedPair:
        return orderedPair();
    case VerticalList:
        return verticalList();
    case FancyText:
        return fancyText();
    case Shape:
        return shape();
    case OrderedNTuple:
        return orderedNTuple();
    case Approximation:
        return approximation();
    case Graph:
        return graph();
    case CompoundInequality:
        return compoundInequality();
    case NumberLine:
        return numberLine();
    default:
        return nullptr;
    }
}

// The same payloads seen through their common text interface. Plain text, graphs and number lines
// give null here although they do have a payload, so callers have to test the result.
MPrintable* MMathObject::printablePayload() const
{
    switch (m_type) {
    case Expression:
        return expression();
    case Equation:
        return equation();
    case Inequality:
        return inequality();
    case SolutionSet:
        return solutionSet();
    case OrderedPair:
        return orderedPair();
    case VerticalList:
        return verticalList();
    case FancyText:
        return fancyText();
    case Shape:
        return shape();
    case OrderedNTuple:
        return orderedNTuple();
    case Approximation:
        return approximation();
    case CompoundInequality:
        return compoundInequality();
    default:
        return nullptr;
    }
}

// ---------------------------------------------------------------- stored form

void MMathObject::Serialize(CArchive& ar)
{
    // Both directions use one field order: schema, type code, payload, then the five style fields.
    // Nothing marks where the payload ends, so each kind must read back exactly what it wrote or
    // the style fields after it are misread.
    if (ar.IsStoring()) {
        ar << kNewestSchema << m_type;
        switch (m_type) {
        case Expression:
            ar << *expression();
            // The flag tells the reader whether a comparison form follows, so a form already built
            // is kept across saving and need not be expanded again.
            ar << qint32(m_comparisonForm ? 1 : 0);
            if (m_comparisonForm)
                ar << *m_comparisonForm;
            break;
        case Equation:
            ar << *equation();
            break;
        case Inequality:
            ar << *inequality();
            break;
        case SolutionSet:
            ar << *solutionSet();
            break;
        case Text:
            ar << *text();
            break;
        case OrderedPair:
            orderedPair()->Serialize(ar);
            break;
        case VerticalList:
            verticalList()->Serialize(ar);
            break;
        case FancyText:
            fancyText()->Serialize(ar);
            break;
        case Shape:
            // The record a reader makes of it is a plain shape, so a figure of a derived kind
            // held here (a plane, say) writes only its shape part, as its copies do.
            shape()->MShape::Serialize(ar);
            break;
        case OrderedNTuple:
            orderedNTuple()->Serialize(ar);
            break;
        case Approximation:
            ar << *approximation();
            break;
        case Graph:
            graph()->Serialize(ar);
            break;
        case CompoundInequality:
            compoundInequality()->Serialize(ar);
            break;
        case NumberLine:
            numberLine()->Serialize(ar);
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
    // Tested before clear(), so a record with a newer schema is turned away while the present
    // content is still in place.
    if (schema > kNewestSchema)
        throwLoadingFutureVersion();
    clear();
    requireArchiveBytes(ar, 4);
    qint32 type = Empty;
    ar >> type;
    // The payload is read into its own object and put in place only when it is whole.
    MMathObject read;
    // The code is kept even when no case below knows it, so saving the item again writes the same
    // code back.
    read.m_type = type;
    switch (type) {
    case Empty:
        break;
    case Expression: {
        // In each case an object of the right class goes in first, because the accessor on the
        // next line must have something to read into.
        read.m_payload = std::make_unique<MExpression>();
        ar >> *read.expression();
        requireArchiveBytes(ar, 4);
        // Nonzero when a comparison form was stored behind the expression; otherwise the form
        // stays null and is built on demand.
        qint32 hasForm = 0;
        ar >> hasForm;
        if (hasForm) {
            read.m_comparisonForm = std::make_unique<MExpression>();
            ar >> *read.m_comparisonForm;
        }
        break;
    }
    case Equation:
        read.m_payload = std::make_unique<MEquation>();
        ar >> *read.equation();
        break;
    case Inequality:
        read.m_payload = std::make_unique<MInequality>();
        ar >> *read.inequality();
        break;
    case SolutionSet:
        read.m_payload = std::make_unique<MSolutionSet>();
        ar >> *read.solutionSet();
        break;
    case Text:
        read.m_payload = std::make_unique<CString>();
        ar >> *read.held<CString>();
        break;
    case OrderedPair:
        read.m_payload = std::make_unique<MOrderedPair>();
        read.orderedPair()->Serialize(ar);
        break;
    case VerticalList:
        read.m_payload = std::make_unique<MVerticalList>();
        read.verticalList()->Serialize(ar);
        break;
    case FancyText:
        read.m_payload = std::make_unique<MFancyText>(CString(), 0, 12, CString("Times New Roman"), 0);
        read.fancyText()->Serialize(ar);
        break;
    case Shape:
        read.m_payload = std::make_unique<MShape>(CString());
        read.shape()->Serialize(ar);
        break;
    case OrderedNTuple:
        read.m_payload = std::make_unique<MOrderedNTuple>();
        read.orderedNTuple()->Serialize(ar);
        break;
    case Approximation:
        read.m_payload = std::make_unique<MApproximation>();
        ar >> *read.approximation();
        break;
    case Graph:
        read.m_payload = std::make_unique<MGraph>();
        read.graph()->Serialize(ar);
        break;
    case CompoundInequality:
        read.m_payload = std::make_unique<MCompoundInequality>();
        read.compoundInequality()->Serialize(ar);
        break;
    case NumberLine:
        read.m_payload = std::make_unique<MLineGraph>();
        read.numberLine()->Serialize(ar);
        break;
    default:
        // A payload this build cannot read (or an unknown code that claims to be one):
        // skipping it would misread every later field.
        if (type % 100 == 8 && type >= 108 && type <= 1408)
            MArchiveCorruptData().raise();
        // Any other code reads no payload and stays an item that shows nothing.
        break;
    }
    // Asks for exactly the style bytes the schema promises: 20 for schema 3 (five fields of 4
    // bytes), 8 for schema 2 and none for schema 1.
    requireArchiveBytes(ar, schema >= 3 ? 5 * 4 : schema >= 2 ? 2 * 4 : 0);
    // Fields that an older schema lacks keep the values of the freshly built object.
    if (schema >= 2)
        ar >> read.m_textSize >> read.m_textColor;
    if (schema >= 3)
        ar >> read.m_weight >> read.m_italic >> read.m_underline;
    // Handed over rather than copied: a copy would build every tree just read a second time.
    m_type = read.m_type;
    m_payload = std::move(read.m_payload);
    m_comparisonForm = std::move(read.m_comparisonForm);
    // A size past any the program sets is held at the largest, its sign kept.
    constexpr qint32 kLargest = kLargestStoredTextPoints * 20;
    // Only the size is limited; colour, weight and the two flags are taken as stored. A negative
    // size is allowed to stay, since the code that uses the size takes its magnitude.
    m_textSize = std::clamp(read.m_textSize, -kLargest, kLargest);
    m_textColor = read.m_textColor;
    m_weight = read.m_weight;
    m_italic = read.m_italic;
    m_underline = read.m_underline;
}

// ---------------------------------------------------------------- equality

const MExpression& MMathObject::ensureComparisonForm() const
{
    // Expands a copy on first use and keeps it, even though the method is const; the held
    // expression itself is not changed. Valid for items of type Expression alone. The form lasts
    // until clear(), assignment or loading replaces it, so it must not outlive a change to the
    // expression.
    if (!m_comparisonForm) {
        m_comparisonForm = std::make_unique<MExpression>(*expression());
        m_comparisonForm->transform(kExpandedForm, nullptr);
    }
    return *m_comparisonForm;
}

bool MMathObject::operator==(const MMathObject& other) const
{
    // Items of different kinds are unequal even if they would look the same on the page. Size,
    // colour, weight, italic and underline play no part, so the same text in two sizes is equal.
    if (m_type != other.m_type)
        return false;
    switch (m_type) {
    case Expression:
        // Identical trees expand alike. Most comparisons are of that kind (the tick labels of
        // two figures of one line), and answering them without the expanded forms keeps both
        // the expansion and a stored copy of each form out of every such item.
        if (MExpression::isIdentical(*expression(), *other.expression()))
            return true;
        // Reached when the trees differ in shape. Both items then build and keep their expanded
        // form, so comparing either of them again is cheaper.
        return MExpression::isEqual(ensureComparisonForm(), other.ensureComparisonForm());
    case Equation:
        return *equation() == *other.equation();
    case Inequality:
        return *inequality() == *other.inequality();
    case SolutionSet:
        return *solutionSet() == *other.solutionSet();
    case Text:
        return *text() == *other.text();
    case OrderedPair:
        return *orderedPair() == *other.orderedPair();
    case VerticalList:
        return verticalList()->isEqual(*other.verticalList());
    case FancyText:
        return *fancyText() == *other.fancyText();
    case Shape:
        return shape()->isSameAs(*other.shape());
    case OrderedNTuple:
        return *orderedNTuple() == *other.orderedNTuple();
    case Approximation:
        return *approximation() == *other.approximation();
    case Graph:
        return *graph() == *other.graph();
    case CompoundInequality:
        return *compoundInequality() == *other.compoundInequality();
    case NumberLine:
        return *numberLine() == *other.numberLine();
    default:
        // Empty items and unknown codes end here, so two empty items are unequal, and an empty
        // item is unequal even to itself.
        return false;
    }
}

// ---------------------------------------------------------------- layout

QFont MMathObject::layoutFont() const
{
    // An unstyled item gets the default font untouched. Otherwise the weight is reduced to bold or
    // normal: 401 and 900 both give bold.
    QFont font = defaultMathFont();
    if (isDefaultSize(m_textSize) && m_weight <= kNormalWeight && !m_italic && !m_underline)
        return font;
    font.setWeight(m_weight > kNormalWeight ? QFont::Bold : QFont::Normal);
    font.setItalic(m_italic != 0);
    font.setUnderline(m_underline != 0);
    // The stored twentieths of a point go in directly as pixels, so an 18 point item, stored as
    // 360, gets a pixel size of 360. A default size leaves the default font's own size standing.
    if (!isDefaultSize(m_textSize))
        font.setPixelSize(magnitude(m_textSize));
    return font;
}

MLayoutBox MMathObject::layoutPayload(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly)
{
    // Lays the payload out at the pen position and returns its box; with measureOnly the same
    // calls measure instead of drawing. Lists, fancy text, shapes, graphs and number lines are not
    // given the font, so this item's size and weight do not reach them from here.
    MLayoutBox box;
    switch (m_type) {
    case Expression:
        expression()->draw(box, context, position, font, false, false, false, measureOnly, false);
        return box;
    case Equation:
        return equation()->draw(context, position, font, measureOnly);
    case Inequality:
        return inequality()->draw(context, position, font, measureOnly);
    case SolutionSet:
        return solutionSet()->draw(context, position, font, measureOnly);
    case Text:
        // The held bytes are UTF-8 and are decoded with their explicit length rather than up to a
        // terminator.
        return layoutText(context, font, QString::fromUtf8(text()->data(), text()->GetLength()), position, measureOnly);
    case OrderedPair:
        return orderedPair()->draw(context, position, font, measureOnly);
    case OrderedNTuple:
        return orderedNTuple()->draw(context, position, font, measureOnly);
    case Approximation:
        return approximation()->draw(context, position, font, measureOnly);
    case CompoundInequality:
        return compoundInequality()->draw(context, position, font, measureOnly);
    case VerticalList:
        verticalList()->layout(&box, &context, &position, measureOnly);
        return box;
    case FancyText:
        fancyText()->layout(&box, &context, &position, measureOnly);
        return box;
    case Shape:
        shape()->layoutInText(&box, &context, &position, measureOnly);
        return box;
    case Graph:
        // The graph hangs below the baseline and leaves advancing the pen to its holder.
        graph()->layout(&box, &context, &position, measureOnly);
        // The pen moves on by the width only when drawing; a measuring pass adds nothing to it.
        if (!measureOnly)
            position.x += box.width();
        return box;
    case NumberLine: {
        // The line draws down from its top edge; the holder's pen is on the baseline.
        MIntPoint scratch(0, 0);
        // A measuring pass with its own pen comes first, because the ascent has to be known before
        // the line can be placed and the holder's pen must not move meanwhile.
        numberLine()->layout(&box, &context, &scratch, 1);
        if (!measureOnly) {
            MLayoutBox drawn;
            // With the baseline at y 1000 and an ascent of 300, the line is drawn from 1300.
            // Subtracting the ascent afterwards, instead of restoring a saved point, keeps
            // whatever advance the line itself made.
            position.y += box.ascent();
            numberLine()->layout(&drawn, &context, &position, 0);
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
    // Saved and restored around the payload so that the pen colour set below does not leak into
    // whatever is drawn next.
    context->save();
    // The item's own colour is applied only over a black pen. A holder that has already chosen
    // another colour therefore overrides it for the whole item.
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
    // Measures from a pen of its own, so the caller's position is not involved. Without a context
    // it sets one up locally, which lets an item be measured when nothing is being drawn.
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
    // Whether any style differs from the defaults. A size of 240 or -240, a weight of 400 or less
    // and colour 0 all count as unstyled.
    return !isDefaultSize(m_textSize) || m_weight > kNormalWeight || m_italic || m_underline || m_textColor != 0;
}

bool MMathObject::payloadCanWriteText(int notation) const
{
    const MPrintable* p = printablePayload();
    return p && p->canWriteText(notation);
}

bool MMathObject::canWriteText(int notation) const
{
    // Styled math is refused in the same cases where delimitedText() gives an empty string: italic
    // or underlined in every notation, bold in notation 1. Plain text has no math content by this
    // measure and passes even when italic.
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
    // An empty result means that the payload has no text in this notation. Printable math is asked
    // whether it can write before it is made to.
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
        // A solution set has a text only when it is an explicit list with at least one member.
        return solutionSet()->state() == MSolutionSet::List && solutionSet()->count() > 0
            ? solutionSet()->text(notation)
            : CString();
    // Words, and typed text that could not be read as math, are written as words: an export
    // must not drop what a teacher typed.
    case Text: {
        if (text()->IsEmpty())
            return CString();
        // A number with its unit or an operation is math, whatever item holds it.
        const CString math = wordsAsMathText(notation == 1, *text());
        return math.IsEmpty() ? wrapMathText(notation == 1, *text()) : math;
    }
    case FancyText:
        // Fancy text is written only in its unparsed style and when not empty; its other styles
        // give an empty string.
        return fancyText()->isUnparsedStyle() && !fancyText()->text.IsEmpty()
            ? wrapMathText(notation == 1, fancyText()->text)
            : CString();
    default:
        return CString();
    }
}

CString MMathObject::text(int notation) const
{
    // This form has no place for style, so a styled item gives nothing rather than losing its look
    // unnoticed; delimitedText() is the form that carries style.
    return hasStyle() ? CString() : payloadText(notation);
}

CString MMathObject::delimitedText(int notation) const
{
    // Bold math cannot be written in notation 1, and notation 2 is changed to 0 for it: a bold
    // equation asked for in notation 2 comes out as notation 0 inside a bold span. Text and other
    // items without math content skip these limits and carry their style in the span.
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
    // Converts to points: a stored 270 becomes 13.5 and gives "font-size:13.5pt;", while 360 gives
    // "font-size:18pt;" since %g drops trailing zeros.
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
    // Each part above ends in a semicolon so that they can be joined in any combination; the last
    // one is dropped here.
    if (style.GetLength() > 0 && style.GetAt(style.GetLength() - 1) == ';')
        style.RemoveRight(1);

    CString part;
    switch (m_type) {
    case Text:
        // Typed text goes into HTML, so its special characters have to be escaped. The other kinds
        // build their own markup and are not escaped.
        part = escapeMathHtml(*text());
        break;
    case Empty:
    case Graph:
    case NumberLine:
        // A graph, number line or empty item yields this fixed message instead of an empty string.
        // It returns before the span is added, and canWriteText() is false for these kinds, so
        // callers should ask that first.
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
    // An expression is itself the one sub-item, whereas other math hands on the parts inside it.
    // The pointers still belong to this item and are valid only as long as its payload.
    switch (m_type) {
    case Expression:
        return { expression() };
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
    // This item keeps the magnitude, while a list gets the size as passed, sign included. The
    // setters pass style down because layoutPayload() gives a list no font; a list put in place
    // later does not receive style set earlier.
    m_textSize = magnitude(size);
    if (m_type == VerticalList)
        verticalList()->setTextSize(size);
}

void MMathObject::setTextColor(int color)
{
    // The colour is packed as 0xBBGGRR. Zero is black and also counts as having no colour, so it
    // is not written to styled text.
    m_textColor = color;
    if (m_type == VerticalList)
        verticalList()->setTextColor(color);
}

void MMathObject::setWeight(int weight)
{
    m_weight = weight;
    if (m_type == VerticalList)
        verticalList()->setTextWeight(weight);
}

void MMathObject::setItalic(int on)
{
    m_italic = on;
    if (m_type == VerticalList)
        verticalList()->setItalic(on);
}

void MMathObject::setUnderline(int on)
{
    m_underline = on;
    if (m_type == VerticalList)
        verticalList()->setUnderline(on);
}

// ---------------------------------------------------------------- queries

bool MMathObject::hasText(const CString& text, int exact) const
{
    // Only plain and fancy text can match; an expression that shows the same characters does not.
    // With exact at 0, letter case is ignored.
    const CString* own = m_type == Text ? held<CString>() : m_type == FancyText ? &fancyText()->text : nullptr;
    if (!own)
        return false;
    return exact ? *own == text : own->CompareNoCase(text) == 0;
}

bool MMathObject::containsKind(int kind) const
{
    // For a shape the search covers the expressions in its labels. Plain and fancy text, graphs
    // and number lines hold nothing that is searched here and answer false.
    switch (m_type) {
    case Expression:
        return expression()->containsKind(kind);
    case Equation:
        return equation()->containsKind(kind);
    case Inequality:
        return inequality()->containsKind(kind);
    case SolutionSet:
        return solutionSet()->containsKind(kind);
    case OrderedPair:
        return orderedPair()->containsKind(kind);
    case VerticalList:
        return verticalList()->containsKind(kind);
    case Shape:
        return shape()->labelsContainExpressionKind(kind);
    case OrderedNTuple:
        return orderedNTuple()->containsKind(kind);
    case Approximation:
        return approximation()->containsKind(kind);
    case CompoundInequality:
        return compoundInequality()->containsKind(kind);
    default:
        return false;
    }
}

bool MMathObject::isInvalid() const
{
    // An expression reports whether it is well formed, the opposite sense, hence the negation.
    // Kinds with no check of their own, the empty item among them, are not reported as invalid.
    switch (m_type) {
    case Expression:
        return !expression()->isWellFormed();
    case Equation:
        return equation()->isInvalid();
    case Inequality:
        return inequality()->isInvalid();
    case SolutionSet:
        return solutionSet()->isInvalid();
    case OrderedPair:
        return orderedPair()->isInvalid();
    case VerticalList:
        return verticalList()->hasInvalidItem();
    case Shape:
        return shape()->hasInvalidLabel();
    case OrderedNTuple:
        return orderedNTuple()->isInvalid();
    case Approximation:
        return approximation()->isInvalid();
    case CompoundInequality:
        return compoundInequality()->hasInvalidSide();
    default:
        return false;
    }
}

bool MMathObject::hasMathContent() const
{
    // Decides whether italic, underline or bold stands in the way of a text form. Plain text
    // answers false even when payloadText() would write it as math, such as a number with its
    // unit.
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
        return solutionSet()->state() == MSolutionSet::List && solutionSet()->count() > 0;
    case VerticalList:
        return verticalList()->hasMathContent();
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
        return fancyText()->isUnparsedStyle();
    case CompoundInequality:
        return compoundInequality()->isValid();
    case Shape:
        return shape()->isManualEdit();
    case VerticalList: {
        // A described list is its bare lines, so one with delimiters around it has no description.
        if (verticalList()->delimiterKind() != MVerticalList::SURROUND_NONE)
            return false;
        for (int l = 0; l < verticalList()->lineCount(); ++l) {
            const MMathList* line = verticalList()->lineAt(l);
            for (int i = 0; line && i < line->count(); ++i) {
                // One nested list, or one item without a description, rules out the whole list. A
                // list with no lines or only empty ones passes.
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
        return verticalList()->hasLineArt();
    return m_type == Shape && shape()->hasLineArt();
}

bool MMathObject::largestMagnitude(double& out) const
{
    // False means that no value was found; for the kinds that are not listed, out is left
    // untouched, so the caller must test the result before using it.
    switch (m_type) {
    case Expression:
        return expression()->largestMagnitude(out);
    case Equation:
        return equation()->largestMagnitude(out);
    case Inequality:
        return inequality()->largestMagnitude(out);
    case SolutionSet:
        return solutionSet()->largestMagnitude(out);
    case OrderedPair:
        return orderedPair()->largestMagnitude(out);
    case VerticalList:
        return verticalList()->largestMagnitude(out);
    case Shape:
        return shape()->maxLabelValue(out);
    case OrderedNTuple:
        return orderedNTuple()->largestMagnitude(out);
    case Approximation:
        return approximation()->largestMagnitude(out);
    case CompoundInequality:
        return compoundInequality()->largestMagnitude(out);
    default:
        return false;
    }
}

quint32 MMathObject::hash() const
{
    // Style is left out, just as operator== leaves it out: the same text in two colours is equal
    // and has to hash alike.
    switch (m_type) {
    case Expression:
        return MExpression::hash(*expression());
    case Equation:
        return equation()->hash();
    case Inequality:
        return inequality()->hash();
    case SolutionSet:
        return solutionSet()->hash();
    case Text:
        return simpleStringHash(*text());
    case Graph:
        // Graphs all share one value, and number lines and shapes each have a constant of their
        // own. Such items collide in a hash table and are told apart by operator== alone.
        return 608;
    case NumberLine:
        return 708;
    case OrderedPair:
        return orderedPair()->hash();
    case VerticalList:
        return verticalList()->hash();
    case FancyText:
        return simpleStringHash(fancyText()->text);
    case Shape:
        return 1208;
    case OrderedNTuple:
        return orderedNTuple()->hash();
    case Approximation:
        return approximation()->hash();
    case CompoundInequality:
        return compoundInequality()->hash();
    default:
        return 99;
    }
}

void MMathObject::clearLayoutCache()
{
    // Passes the request to payloads that cache measurements in themselves or their labels. The
    // comparison form is not a layout and stays.
    switch (m_type) {
    case Expression:
        expression()->clearLayoutCache();
        break;
    case Equation:
        equation()->clearLayoutCache();
        break;
    case Inequality:
        inequality()->clearLayoutCache();
        break;
    case SolutionSet:
        solutionSet()->clearLayoutCache();
        break;
    case OrderedPair:
        orderedPair()->clearLayoutCache();
        break;
    case VerticalList:
        verticalList()->clearLayoutCache();
        break;
    case Shape:
        shape()->invalidateLabelLayouts();
        break;
    case OrderedNTuple:
        orderedNTuple()->clearLayoutCache();
        break;
    case Approximation:
        approximation()->clearLayoutCache();
        break;
    case CompoundInequality:
        compoundInequality()->clearLayoutCache();
        break;
    default:
        break;
    }
}

void MMathObject::colorRed()
{
    // Recolours the kinds that carry colours of their own. Expressions, relations and plain text
    // are left as they are, since layout() colours them through the pen.
    switch (m_type) {
    case Graph:
        graph()->setRedMode();
        break;
    case VerticalList:
        verticalList()->colorRed();
        break;
    case FancyText:
        fancyText()->textColor = kRed;
        break;
    case Shape:
        MShape::setColorRecursive(shape(), kFigureRed, &kKeptFigureColor, 1);
        // Has to follow the recolouring: colours that differed before may now be the same red,
        // which would let a bar's outline vanish into its neighbour.
        keepBarOutlinesApart(*shape());
        break;
    case NumberLine:
        numberLine()->setColorMode(MLineGraph::AllRed);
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
        return expressionDescription(*expression(), true);
    case Equation:
        return equation()->toDescriptionText();
    case Inequality:
        return inequality()->toDescriptionText();
    case SolutionSet:
        return solutionSet()->toDescriptionText();
    case Text: {
        CString t(*text());
        // An opening bracket gets a backslash, so "a[1]" becomes "a\[1]". A lone closing bracket
        // stays as it is, and the replacement below acts only where a backslash already stands
        // before one.
        t.Replace("[", "\\[");
        // A backslash the text holds before "]" is doubled, since "\]" reads as "]".
        t.Replace("\\]", "\\\\]");
        return t;
    }
    case OrderedPair:
        return orderedPair()->toDescriptionText();
    case VerticalList:
        return verticalList()->toDescriptionText();
    case FancyText:
        return fancyText()->text;
    case Shape:
        return shape()->manualEditText();
    case OrderedNTuple:
        return orderedNTuple()->toDescriptionText();
    case Approximation:
        return approximation()->toDescriptionText();
    case CompoundInequality:
        return compoundInequality()->toDescriptionText();
    default:
        // Reached by empty items, graphs and number lines. hasDescriptionText() is false for them,
        // so it should be asked before this method.
        return "Internal error 76.";
    }
}

CString MMathObject::toInputText() const
{
    // Math gives text in typed form and plain text comes back unchanged. Graphs, number lines,
    // lists and shapes give a fixed marker that says nothing of their content, so two different
    // graphs give the same result.
    switch (m_type) {
    case Expression: {
        CString out;
        expression()->toInputText(out);
        return out;
    }
    case Equation:
        return equation()->toInputText();
    case Inequality:
        return inequality()->toInputText();
    case SolutionSet:
        return solutionSet()->toInputText();
    case Text:
        return *text();
    case Graph:
        return "(GRAPH)";
    case NumberLine:
        return "(LINE GRAPH)";
    case OrderedPair:
        return orderedPair()->toInputText();
    case VerticalList:
        return "(VERTICAL LIST)";
    case FancyText:
        return fancyText()->text;
    case Shape:
        return "(Shape)";
    case OrderedNTuple:
        return orderedNTuple()->toInputText();
    case Approximation:
        return approximation()->toInputText();
    case CompoundInequality:
        return compoundInequality()->toInputText();
    default:
        return "ILLEGAL MMATHOBJECT (55.3)";
    }
}

CString MMathObject::accessibleText(int showAnswers) const
{
    // Covers figures and lists; math and text items give an empty string here. A list joins the
    // spoken text of its lines in order, passing showAnswers down to each.
    switch (m_type) {
    case Graph:
        return "a coordinate plane";
    case NumberLine:
        return "a number line";
    case VerticalList: {
        CString out;
        for (int l = 0; l < verticalList()->lineCount(); ++l) {
            appendSpokenPart(out, verticalList()->lineAt(l)->accessibleText(showAnswers));
        }
        return out;
    }
    case Shape:
        return shape()->description(showAnswers);
    default:
        return CString();
    }
}
