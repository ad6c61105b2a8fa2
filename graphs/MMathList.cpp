#include "graphs/MMathList.h"

#include "core/model/CArchive.h"
#include "core/model/CString.h"
#include "core/drawing/MDrawContext.h"
#include "core/model/MException.h"
#include "core/drawing/MIntRect.h"
#include "core/util/MGlobalObject.h"
#include "core/util/NumericUtils.h"
#include "core/util/SpokenParts.h"
#include "core/export/PrintableExport.h"
#include "core/drawing/TextMeasure.h"
#include "figures/MShape.h"
#include "graphs/LargestMagnitude.h"
#include "graphs/MVerticalList.h"
#include "core/model/ArchiveChecks.h"
#include "math/objects/MBinaryRelation.h"
#include "math/tree/MExpression.h"
#include "math/objects/MMathObject.h"
#include "math/printing/MathText.h"

#include <QtCore/QByteArray>
#include <QtCore/QHash>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QTransform>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

ZV_IMPLEMENT_SERIAL(MMathList, "CObject", 1)

namespace {

constexpr qint32 kMathListSchema = 1;
constexpr unsigned kMaxStoredItems = 1u << 20;

enum ItemKind : int
{
    kExpressionItem = 108,
    kEquationItem = 208,
    kInequalityItem = 308,
    kTextItem = 508,
    kCompoundInequalityItem = 808,
    kVerticalListItem = 1008,
    kShapeItem = 1208,
    kApproximationItem = 1408,
};

MMathObject* itemOf(ListPosition pos)
{
    return static_cast<MMathObject*>(pos->data);
}

// Walks the items of a list in order.
template <class F> void forEachItem(const CObList& items, F&& f)
{
    for (ListPosition pos = items.m_head; pos; pos = pos->next)
        f(*itemOf(pos));
}

template <class F> bool anyItem(const CObList& items, F&& f)
{
    for (ListPosition pos = items.m_head; pos; pos = pos->next)
        if (f(*itemOf(pos)))
            return true;
    return false;
}

// Lists and holders keep boxes measured on other devices; the SVG generator measures anew.
void resetLayoutForSvg(MPrintable& printable)
{
    if (auto* list = dynamic_cast<MMathList*>(&printable))
        list->clearLayoutCache(1);
    else if (auto* item = dynamic_cast<MMathObject*>(&printable))
        item->clearLayoutCache();
}

[[maybe_unused]] const bool layoutResetInstalled = (setPrintableLayoutReset(&resetLayoutForSvg), true);

} // namespace

MMathList::MMathList() = default;

MMathList::MMathList(const MMathList& other)
    : CObject()
    , MPrintable()
{
    appendList(other);
    takeCachedLayout(other);
}

MMathList::MMathList(MMathList&& other) noexcept
    : CObject()
    , MPrintable()
{
    *this = std::move(other);
}

MMathList::MMathList(const MMathObject& item)
{
    append(item);
}

MMathList::~MMathList()
{
    deleteItems();
}

void MMathList::deleteItems()
{
    while (!m_items.IsEmpty())
        delete static_cast<MMathObject*>(m_items.RemoveHead());
}

MMathList& MMathList::operator=(const MMathList& other)
{
    if (this == &other)
        return *this;
    clear();
    appendList(other);
    takeCachedLayout(other);
    return *this;
}

MMathList& MMathList::operator=(MMathList&& other) noexcept
{
    if (this == &other)
        return *this;
    deleteItems();
    m_items.swap(other.m_items);
    takeCachedLayout(other);
    other.m_layoutValid = 0;
    other.m_cachedBox = MLayoutBox();
    other.m_inkValid = false;
    return *this;
}

void MMathList::takeCachedLayout(const MMathList& other)
{
    m_layoutValid = other.m_layoutValid;
    m_cachedBox = m_layoutValid ? other.m_cachedBox : MLayoutBox();
    m_inkValid = m_layoutValid && other.m_inkValid;
    if (m_inkValid) {
        m_cachedInk = other.m_cachedInk;
        m_inkSettings = other.m_inkSettings;
    }
}

MMathList& MMathList::operator=(const CString& text)
{
    clear();
    appendOwned(new MMathObject(text));
    return *this;
}

// --- Stored form ---------------------------------------------------------------------------

void MMathList::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kMathListSchema;
        m_items.Serialize(ar);
        return;
    }
    // A list cut inside its schema or count would otherwise load as an empty list.
    readSchema(ar, kMathListSchema);
    requireArchiveBytes(ar, 2);
    // Every item reference costs at least its two-byte tag. The items are read aside, so a
    // bad stream leaves the list as it was.
    const unsigned n = ar.ReadCheckedCount(2, kMaxStoredItems);
    std::vector<std::unique_ptr<MMathObject>> read;
    for (unsigned i = 0; i < n; ++i) {
        read.emplace_back(ar.ReadOwnedAs<MMathObject>());
        // A null item would leave a hole that every later walk dereferences.
        if (!read.back())
            MArchiveCorruptData().raise();
    }
    clear();
    for (auto& item : read)
        m_items.AddTail(item.release());
}

CArchive& MMathList::serializeTo(CArchive& ar, MMathList& list)
{
    list.Serialize(ar);
    return ar;
}

// --- Items ---------------------------------------------------------------------------------

void MMathList::append(const MMathObject& item)
{
    appendOwned(new MMathObject(item));
}

void MMathList::appendOwned(MMathObject* item)
{
    m_items.AddTail(item);
    m_layoutValid = 0;
}

void MMathList::appendShape(MShape* shape)
{
    appendOwned(new MMathObject(shape));
}

void MMathList::appendList(const MMathList& other)
{
    // A list appended to itself copies the items it had before.
    const int n = other.count();
    ListPosition pos = other.m_items.m_head;
    for (int i = 0; i < n && pos; ++i, pos = pos->next)
        m_items.AddTail(new MMathObject(*itemOf(pos)));
    m_layoutValid = 0;
}

void MMathList::clear()
{
    deleteItems();
    m_layoutValid = 0;
}

MMathObject* MMathList::itemAt(int index) const
{
    ListPosition pos = m_items.FindIndex(index);
    return pos ? itemOf(pos) : nullptr;
}

MMathObject* MMathList::verticalListItem() const
{
    if (m_items.GetCount() != 1)
        return nullptr;
    MMathObject* item = itemOf(m_items.m_head);
    return item->type() == kVerticalListItem && item->verticalList() ? item : nullptr;
}

int MMathList::lineCount() const
{
    if (m_items.IsEmpty())
        return 0;
    if (MMathObject* item = verticalListItem())
        return item->verticalList()->lineCount();
    return 1;
}

MMathList* MMathList::line(int index)
{
    if (index < 0)
        return nullptr;
    if (!verticalListItem()) {
        auto lines = std::make_unique<MVerticalList>();
        if (!m_items.IsEmpty()) {
            // The items move into the first line; copying them would copy any figure twice.
            MMathList& first = *lines->lineAt(0, true);
            while (!m_items.IsEmpty())
                first.m_items.AddTail(m_items.RemoveHead());
            first.m_layoutValid = 0;
        }
        clear();
        appendOwned(new MMathObject(lines.release()));
    }
    return verticalListItem()->verticalList()->lineAt(index, true);
}

void MMathList::appendLine(const MMathList& other)
{
    // A copy first: the other list may be one of this list's own lines. Its items are then
    // handed over rather than copied a second time (a line may hold a large figure).
    MMathList copy(other);
    appendLine(std::move(copy));
}

void MMathList::appendLine(MMathList&& other)
{
    if (MMathList* target = line(lineCount())) {
        while (!other.m_items.IsEmpty())
            target->m_items.AddTail(other.m_items.RemoveHead());
        target->m_layoutValid = 0;
        // Measuring, adding a line and measuring again must not reuse the one-line box.
        m_layoutValid = 0;
    }
    other.m_layoutValid = 0;
}

void MMathList::appendToLastLine(const MMathList& other)
{
    MMathList copy(other);
    const int n = lineCount();
    if (MMathList* target = line(n > 0 ? n - 1 : 0)) {
        while (!copy.m_items.IsEmpty())
            target->m_items.AddTail(copy.m_items.RemoveHead());
        target->m_layoutValid = 0;
        m_layoutValid = 0;
    }
}


const void* MMathList::singlePayload(int kind) const
{
    if (m_items.GetCount() != 1)
        return nullptr;
    const MMathObject* item = itemOf(m_items.m_head);
    return item->type() == kind ? item->payload() : nullptr;
}

MExpression* MMathList::singleExpression() const
{
    return static_cast<MExpression*>(const_cast<void*>(singlePayload(kExpressionItem)));
}
MEquation* MMathList::singleEquation() const
{
    return static_cast<MEquation*>(const_cast<void*>(singlePayload(kEquationItem)));
}
MInequality* MMathList::singleInequality() const
{
    return static_cast<MInequality*>(const_cast<void*>(singlePayload(kInequalityItem)));
}
MCompoundInequality* MMathList::singleCompoundInequality() const
{
    return static_cast<MCompoundInequality*>(const_cast<void*>(singlePayload(kCompoundInequalityItem)));
}
MShape* MMathList::singleShape() const
{
    return static_cast<MShape*>(const_cast<void*>(singlePayload(kShapeItem)));
}
MApproximation* MMathList::singleApproximation() const
{
    return static_cast<MApproximation*>(const_cast<void*>(singlePayload(kApproximationItem)));
}

// --- Printable -----------------------------------------------------------------------------

MLayoutBox* MMathList::layout(MLayoutBox* result, MDrawContext* context, MIntPoint* position, int measureOnly)
{
    if (measureOnly && m_layoutValid) {
        *result = m_cachedBox;
        return result;
    }
    MLayoutBox box;
    forEachItem(m_items, [&](MMathObject& item) {
        MLayoutBox itemBox;
        item.layout(&itemBox, context, position, measureOnly);
        box += itemBox;
    });
    if (!m_layoutValid) {
        m_cachedBox = box;
        m_layoutValid = 1;
        m_inkValid = false;
    }
    *result = m_cachedBox;
    return result;
}

bool MMathList::cachedMeasure(MLayoutBox& box) const
{
    if (!m_layoutValid)
        return false;
    box = m_cachedBox;
    return true;
}

bool MMathList::canWriteText(int notation) const
{
    return !anyItem(m_items, [&](const MMathObject& item) { return !item.canWriteText(notation); });
}

CString MMathList::delimitedText(int notation) const
{
    CString s;
    forEachItem(m_items, [&](const MMathObject& item) { s += item.delimitedText(notation); });
    return s;
}

CString MMathList::text(int notation) const
{
    if (m_items.GetCount() != 1)
        return CString();
    return itemOf(m_items.m_head)->text(notation);
}

QList<MPrintable*> MMathList::subItems() const
{
    QList<MPrintable*> all;
    forEachItem(m_items, [&](const MMathObject& item) { all += item.subItems(); });
    return all;
}

CString MMathList::toInputText() const
{
    CString s;
    forEachItem(m_items, [&](const MMathObject& item) { s += item.toInputText(); });
    return s;
}

CString MMathList::toInputMarkup() const
{
    CString s;
    forEachItem(m_items, [&](const MMathObject& item) {
        switch (item.type()) {
        case MMathObject::Expression:
        case MMathObject::Equation:
        case MMathObject::Inequality:
        case MMathObject::CompoundInequality:
        case MMathObject::Approximation:
        case MMathObject::OrderedPair:
        case MMathObject::OrderedNTuple:
            s += "[" + item.toInputText() + "]";
            break;
        default:
            // Words and figures are read from the markup their description gives.
            s += item.toDescriptionText();
            break;
        }
    });
    return s;
}

CString MMathList::toDescriptionText() const
{
    CString s;
    forEachItem(m_items, [&](const MMathObject& item) { s += item.toDescriptionText(); });
    return s;
}

bool MMathList::spokenAsWords(const MMathObject& item)
{
    // A figure's spoken phrase is never empty, so only an author's own description may
    // take the place of the figure's notation.
    const bool describedFigure = item.shape() && !item.shape()->descriptionText.IsEmpty();
    // Lines are spoken apart, each by its own words; the page's line markup would run them
    // together. Words and math are said as the page shows them, without its markup.
    return !describedFigure && !item.verticalList() && item.canWriteText(2);
}

CString MMathList::spokenWords(const MMathObject& item)
{
    const CString said = plainTextFromHtml(item.delimitedText(2));
    // Words are said as typed, whatever marks they hold; only a formula names its relations.
    if (item.type() == MMathObject::Text || item.type() == MMathObject::FancyText)
        return said;
    return spokenRelationSigns(said);
}

CString MMathList::accessibleText(int notation) const
{
    CString result;
    bool afterPart = false;
    forEachItem(m_items, [&](const MMathObject& item) {
        if (spokenAsWords(item)) {
            // Words after a figure's sentence begin after one pause, whatever blanks they bring.
            const CString said = spokenWords(item);
            if (afterPart)
                appendSpokenPart(result, said);
            else
                result += said;
            afterPart = false;
            return;
        }
        CString t = item.accessibleText(notation);
        if (t.IsEmpty())
            t = item.toDescriptionText();
        if (t.IsEmpty())
            return;
        appendSpokenPart(result, t);
        afterPart = true;
    });
    // A wide gap the page prints between two items ("  and  ") is one pause when heard. A
    // question mark drawn for an unknown is judged in the whole line, where what follows it shows;
    // a number sign is said as its words there too.
    return spokenMarks(spokenTrimmed(spokenGaps(result)));
}

// --- Comparison and queries ----------------------------------------------------------------

bool MMathList::isEqual(const MMathList& other) const
{
    if (count() != other.count())
        return false;
    ListPosition b = other.m_items.m_head;
    for (ListPosition a = m_items.m_head; a; a = a->next, b = b->next)
        if (*itemOf(a) != *itemOf(b))
            return false;
    return true;
}

quint32 MMathList::hash() const
{
    quint32 h = 0;
    forEachItem(m_items, [&](const MMathObject& item) { h = item.hash() - 3u * h; });
    return h;
}

bool MMathList::containsKind(int kind) const
{
    return anyItem(m_items, [&](const MMathObject& item) { return item.containsKind(kind); });
}

bool MMathList::hasInvalidItem() const
{
    return anyItem(m_items, [](const MMathObject& item) { return item.isInvalid(); });
}

bool MMathList::hasLineArt() const
{
    return anyItem(m_items, [](const MMathObject& item) { return item.hasLineArt(); });
}

bool MMathList::hasMathContent() const
{
    return anyItem(m_items, [](const MMathObject& item) { return item.hasMathContent(); });
}

bool MMathList::largestMagnitude(double& value) const
{
    return largestMagnitudeOf<MMathObject>(m_items, value);
}

bool MMathList::canEditAsText(int topLevel) const
{
    const int n = count();
    return !anyItem(m_items, [&](const MMathObject& item) {
        if (item.type() == kVerticalListItem && (!topLevel || n > 1))
            return true;
        return !item.hasDescriptionText();
    });
}

// --- Style ---------------------------------------------------------------------------------

void MMathList::setTextSize(int size)
{
    forEachItem(m_items, [&](MMathObject& item) { item.setTextSize(size); });
    m_layoutValid = 0;
}

void MMathList::setTextWeight(int weight)
{
    forEachItem(m_items, [&](MMathObject& item) { item.setWeight(weight); });
    m_layoutValid = 0;
}

void MMathList::setItalic(int on)
{
    forEachItem(m_items, [&](MMathObject& item) { item.setItalic(on); });
    m_layoutValid = 0;
}

// Colour and underline leave every box as it was, so the box stays; the ink is found again.
void MMathList::setUnderline(int on)
{
    forEachItem(m_items, [&](MMathObject& item) { item.setUnderline(on); });
    m_inkValid = false;
}

void MMathList::setTextColor(int color)
{
    forEachItem(m_items, [&](MMathObject& item) { item.setTextColor(color); });
    m_inkValid = false;
}

void MMathList::colorRed()
{
    forEachItem(m_items, [](MMathObject& item) { item.colorRed(); });
    m_inkValid = false;
}

void MMathList::resetTextStyle()
{
    forEachItem(m_items, [](MMathObject& item) {
        item.setTextSize(0);
        item.setTextColor(0);
        item.setWeight(400);
        item.setItalic(0);
        item.setUnderline(0);
    });
    m_layoutValid = 0;
}

void MMathList::transformAll(int mode, MTransformOptions* options)
{
    forEachItem(m_items, [&](MMathObject& item) {
        if (MExpression* expression = item.expression())
            expression->transform(mode, options);
        else if (MEquation* equation = item.equation())
            equation->transform(mode, options);
        else if (MInequality* inequality = item.inequality())
            inequality->transform(mode, options);
    });
    m_layoutValid = 0;
}

void MMathList::clearLayoutCache(int deep)
{
    if (deep)
        forEachItem(m_items, [](MMathObject& item) { item.clearLayoutCache(); });
    m_layoutValid = 0;
}

// --- Ink -----------------------------------------------------------------------------------

namespace {

// Renderings up to this many pixels reuse the thread's canvas; a larger one has its own.
constexpr std::size_t kMaxKeptInkPixels = std::size_t(4) << 20;

// This thread's ink canvas, kept between renderings: a fresh image of a wide label is mapped
// from the system and faulted in page by page on every measurement.
struct InkCanvas
{
    std::vector<quint32> pixels;
    bool lent = false; // an image on the pixels is alive
};

// A white-filled image of the size, on this thread's canvas when the canvas is free. Drawing a
// list can measure the ink of another (a plane's numbers inside a question), so a rendering
// that starts while an image lies on the canvas gets an image of its own; the canvas is free
// again when the last copy of its image is gone.
QImage inkCanvas(int width, int height)
{
    thread_local InkCanvas canvas;
    const std::size_t needed = std::size_t(width) * std::size_t(height);
    QImage image;
    if (canvas.lent || needed > kMaxKeptInkPixels) {
        image = QImage(width, height, QImage::Format_RGB32);
    } else {
        if (canvas.pixels.size() < needed)
            canvas.pixels.resize(needed);
        canvas.lent = true;
        image = QImage(reinterpret_cast<uchar*>(canvas.pixels.data()), width, height, qsizetype(width) * 4,
            QImage::Format_RGB32, [](void* lent) { *static_cast<bool*>(lent) = false; }, &canvas.lent);
    }
    image.fill(Qt::white);
    return image;
}

} // namespace

QImage MMathList::renderForInk(double scale, MLayoutBox& box, QTransform& toPixels)
{
    box = measure();
    // Pixels per layout unit only sizes the image; the margins are read back through the
    // mapping the painter really used.
    const int dpi = QImage(1, 1, QImage::Format_RGB32).logicalDpiX();
    const double pixelsPerUnit = scale > 0 ? dpi * scale / 1440.0 : 1.0;
    const auto pixels = [&](int units) { return qMax(toInt32(std::ceil((units + 100) * pixelsPerUnit)), 1); };
    QImage image = inkCanvas(pixels(box.width()), pixels(box.height()));
    MDrawContext context(&image);
    if (scale > 0) {
        context.setTwipsMapping(0, scale);
    } else {
        // One layout unit per pixel with y up, so that pixel counts are layout units.
        context.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, true);
        context.setTransform(QTransform(1, 0, 0, -1, 0, 0));
    }
    MIntPoint pen(50, -(box.ascent() + 50));
    MLayoutBox drawn;
    layout(&drawn, &context, &pen, 0);
    toPixels = context.painter() ? context.painter()->combinedTransform() : QTransform();
    context.end();
    return image;
}

namespace {

// The settings that change the drawing of the same items.
void storeInkSettings(CArchive& ar)
{
    ar << int(theGlobalObject.unicodeSymbolOutput.load()) << int(theGlobalObject.preferences.GreatIntStyle.load())
       << int(theGlobalObject.preferences.VectorStyle.load());
    ar << theGlobalObject.preferences.LineThickness.load();
}

QByteArray inkSettings()
{
    QByteArray settings;
    CArchive ar(&settings, CArchive::store);
    storeInkSettings(ar);
    ar.Close();
    return settings;
}

// What a list draws: its stored form (every item with its text style) and the settings.
QByteArray inkKey(MMathList& list)
{
    QByteArray key;
    {
        CArchive ar(&key, CArchive::store);
        // Storing reads the list and changes nothing.
        MMathList::serializeTo(ar, list);
        storeInkSettings(ar);
        ar.Close();
    }
    return key;
}

// The ink found on this thread. A plane's numbers and titles come back in every plane of a
// set, and each is found by rendering it a pixel a layout unit, so its ink is rendered once
// and then read here; the cache is emptied when it grows large.
constexpr int kMaxCachedInkBoxes = 4096;

QHash<QByteArray, MIntRect>& inkCache()
{
    thread_local QHash<QByteArray, MIntRect> cache;
    return cache;
}

} // namespace

MIntRect MMathList::inkExtent()
{
    // A label tried at one place after another is a copy each time: the ink comes with the
    // copy's box, and only the settings that change the drawing are compared.
    const QByteArray settings = inkSettings();
    if (m_layoutValid && m_inkValid && m_inkSettings == settings)
        return m_cachedInk;
    const QByteArray key = inkKey(*this);
    QHash<QByteArray, MIntRect>& cache = inkCache();
    const auto found = cache.constFind(key);
    MIntRect ink;
    if (found != cache.cend()) {
        ink = *found;
    } else {
        ink = inkRect(0);
        if (cache.size() >= kMaxCachedInkBoxes)
            cache.clear();
        cache.insert(key, ink);
    }
    m_cachedInk = ink;
    m_inkSettings = settings;
    m_inkValid = true;
    return ink;
}

MLayoutBox MMathList::inkBox()
{
    const MIntRect ink = inkExtent();
    MLayoutBox box = measure();
    const int ascentGrowth = ink.top - box.ascent();
    const int descentGrowth = -ink.bottom - box.descent();
    box.grow(ink.right - box.width(), ascentGrowth + descentGrowth, descentGrowth);
    return box;
}

MIntRect MMathList::inkRect(double scale)
{
    MLayoutBox box;
    QTransform toPixels;
    const QImage image = renderForInk(scale, box, toPixels);
    int top = 0, bottom = 0, left = 0, right = 0;
    imageInkMargins(image, top, bottom, left, right, 0xFFFFFFFFu);
    // The white margins are pixel counts; at any scale but one unit per pixel they must go
    // back through the mapping before they mean anything next to the layout box.
    const QTransform toUnits = toPixels.inverted();
    const QPointF inkTopLeft = toUnits.map(QPointF(left, top));
    const QPointF inkBottomRight = toUnits.map(QPointF(image.width() - right, image.height() - bottom));
    // The pen sat at (50, -(ascent + 50)); y grows upwards from it.
    const double baseline = -(box.ascent() + 50.0);
    return MIntRect(roundToInt(inkTopLeft.x() - 50), roundToInt(inkTopLeft.y() - baseline),
        roundToInt(inkBottomRight.x() - 50), roundToInt(inkBottomRight.y() - baseline));
}
