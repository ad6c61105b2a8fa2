/*
 * Holds a question's text, choices and figures, stores and reads them as a versioned record,
 * compares questions by what they show, and shuffles the choices and fits them to the page.
 * Choices are meant to be set in rising order; setting the last place starts the page fit, which
 * measures the question text and work shape as they are at that moment. Two cached hash codes
 * stand for the visible content, and the methods here that replace such content or hand it out for
 * change drop them.
 */
#include "document/MExpQuestion.h"

#include "core/drawing/MDrawContext.h"
#include "core/drawing/MIntRect.h"
#include "core/drawing/MLayoutBox.h"
#include "core/drawing/ZvPaintSink.h"
#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/NumericUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/MGlobalObject.h"
#include "document/FigureDescriptions.h"
#include "document/MGenerationSettings.h"
#include "figures/MShape.h"
#include "figures/solids/SolidMarks.h"
#include "graphs/MGraph.h"
#include "graphs/MLineGraph.h"
#include "math/objects/MMathObject.h"
#include "math/tree/MExpression.h"

#include <QtCore/QByteArray>
#include <QtCore/QHashFunctions>
#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QPainterPath>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>
#include <QtGui/QTransform>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

ZV_IMPLEMENT_SERIAL_MADE_AS(MExpQuestion, "MQuestion", 4, new MExpQuestion(ToBeRead {}))

namespace {

constexpr qint32 kExpQuestionSchema = 4;
// A shuffle repeats until the answer moves; an answer that cannot move must not hang it.
constexpr int kMaxShufflePasses = 64;

MMathList zeroList()
{
    MMathList list;
    list.appendOwned(new MMathObject(MExpression(0)));
    return list;
}

template <class T> std::unique_ptr<T> copyOf(const std::unique_ptr<T>& p)
{
    return p ? std::make_unique<T>(*p) : nullptr;
}

void storePresence(CArchive& ar, const CObject* object)
{
    ar << static_cast<qint32>(object ? 1 : 0);
}

// The presence flag of an embedded record: a value other than 0 or 1 is corrupt.
bool loadPresence(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 flag = 0;
    ar >> flag;
    if (flag != 0 && flag != 1)
        MArchiveCorruptData().raise();
    return flag == 1;
}

template <class T> std::unique_ptr<T> loadEmbedded(CArchive& ar)
{
    if (!loadPresence(ar))
        return nullptr;
    auto object = std::make_unique<T>();
    object->Serialize(ar);
    return object;
}

// A figure of a question may be a derived shape (a triangle, a rectangle). A plain shape keeps
// the embedded form every stored question has (flag 1, the record without its class); a
// derived one is written with its class (flag 2) so that the reader makes the same class and
// reads all of its record.
constexpr qint32 kShapeWithClass = 2;

// copyOf would build a plain MShape from a derived one and lose the derived part, so shapes go
// through copyOfShape instead.
std::unique_ptr<MShape> questionShapeCopy(const std::unique_ptr<MShape>& shape)
{
    return shape ? std::unique_ptr<MShape>(MShape::copyOfShape(*shape)) : nullptr;
}

void storeQuestionShape(CArchive& ar, MShape* shape)
{
    // The class is compared exactly: a shape of a derived class must not take the plain form,
    // because the reader would then make an MShape and misread the fields that follow.
    if (!shape || shape->GetRuntimeClass() == &MShape::classMShape) {
        storePresence(ar, shape);
        if (shape)
            shape->Serialize(ar);
        return;
    }
    ar << kShapeWithClass;
    ar.WriteObject(shape);
}

std::unique_ptr<MShape> loadQuestionShape(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 flag = 0;
    ar >> flag;
    if (flag == 0)
        return nullptr;
    if (flag == 1) {
        auto shape = std::make_unique<MShape>();
        shape->Serialize(ar);
        return shape;
    }
    if (flag != kShapeWithClass)
        MArchiveCorruptData().raise();
    std::unique_ptr<MShape> shape(ar.ReadOwnedAs<MShape>());
    // A missing shape is stored as flag 0, so a null object after the class flag means a damaged
    // record.
    if (!shape)
        MArchiveCorruptData().raise();
    return shape;
}

int listHeight(MMathList& list, MDrawContext& context)
{
    MLayoutBox box;
    MIntPoint position;
    list.layout(&box, &context, &position, 1);
    return box.height();
}

} // namespace

MExpQuestion::MExpQuestion()
    : m_question(zeroList())
{
    // Copies of the one zero, built once rather than for each of the places.
    for (MMathList& c : m_choices)
        c = m_question;
}

// Skips building the zero lists of the default constructor, since Serialize fills the question and
// the choices.
MExpQuestion::MExpQuestion(ToBeRead) { }

// Members are listed by hand, so a new one must be added here or copies lose it. The two cached
// codes are left out on purpose of the list's meaning: a copy starts without them and works them
// out when asked.
MExpQuestion::MExpQuestion(const MExpQuestion& other)
    : MQuestion(other)
    , questionGraph(copyOf(other.questionGraph))
    , numberLine(copyOf(other.numberLine))
    , answerGraph(copyOf(other.answerGraph))
    , multipleChoiceShape(questionShapeCopy(other.multipleChoiceShape))
    , specialFreeResponseAnswer(other.specialFreeResponseAnswer)
    , questionDirections(other.questionDirections)
    , m_question(other.m_question)
    , m_choices(other.m_choices)
    , m_workShape(questionShapeCopy(other.m_workShape))
    , m_alwaysShowWorkShape(other.m_workShape ? other.m_alwaysShowWorkShape : 0)
    , m_answerShape(questionShapeCopy(other.m_answerShape))
    , m_stillShowAnswerWithWorkShape(other.m_stillShowAnswerWithWorkShape)
    , m_answerIndex(other.m_answerIndex)
{
}

MExpQuestion::~MExpQuestion() = default;

void MExpQuestion::Serialize(CArchive& ar)
{
    // When storing, the descriptions are collected before the record is written. When loading, the
    // bytes are held back until the end of this method, because they refer to elements that exist
    // only once the lists and figures have been read.
    const QByteArray descriptions
        = serializeRecord(ar, ar.IsStoring() ? FigureDescriptions::collect(*this) : QByteArray());
    if (ar.IsStoring()) {
        ar << kExpQuestionSchema;
        m_question.Serialize(ar);
        for (MMathList& c : m_choices)
            c.Serialize(ar);
        ar << m_answerIndex;
        // The reader expects the three graphs in exactly this order; each has its own presence
        // flag and nothing that names which graph it is.
        for (CObject* graph : { static_cast<CObject*>(questionGraph.get()), static_cast<CObject*>(numberLine.get()),
                 static_cast<CObject*>(answerGraph.get()) }) {
            storePresence(ar, graph);
            if (graph)
                graph->Serialize(ar);
        }
        storeQuestionShape(ar, m_workShape.get());
        if (m_workShape)
            ar << m_alwaysShowWorkShape;
        storeQuestionShape(ar, m_answerShape.get());
        storeQuestionShape(ar, multipleChoiceShape.get());
        specialFreeResponseAnswer.Serialize(ar);
        ar << m_stillShowAnswerWithWorkShape;
        return;
    }

    const qint32 schema = readSchema(ar, kExpQuestionSchema);
    m_question.Serialize(ar);
    for (MMathList& c : m_choices)
        c.Serialize(ar);
    requireArchiveBytes(ar, 4);
    qint32 answer = 0;
    ar >> answer;
    // Other methods use this index on the choices without a test, so a value outside the places is
    // refused here.
    if (answer < 0 || answer >= kChoicePlaces)
        MArchiveCorruptData().raise();
    m_answerIndex = answer;
    questionGraph = loadEmbedded<MGraph>(ar);
    numberLine = loadEmbedded<MLineGraph>(ar);
    answerGraph = loadEmbedded<MGraph>(ar);
    // Each later schema only appends fields, and a field absent from an older record keeps the
    // value it was constructed with. A schema 2 record, for example, ends after the answer shape,
    // so the two blocks that follow are skipped.
    if (schema >= 2) {
        m_workShape = loadQuestionShape(ar);
        // This value is in the record only when there is a work shape, just as it was written;
        // reading it regardless would shift everything after it.
        if (m_workShape) {
            requireArchiveBytes(ar, 4);
            ar >> m_alwaysShowWorkShape;
        }
        m_answerShape = loadQuestionShape(ar);
    }
    if (schema >= 3) {
        multipleChoiceShape = loadQuestionShape(ar);
        specialFreeResponseAnswer.Serialize(ar);
    }
    if (schema >= 4) {
        requireArchiveBytes(ar, 4);
        ar >> m_stillShowAnswerWithWorkShape;
    }
    // An earlier build could leave the measures of a net over its bare copy where, at the size
    // stored, they meet its lines or each other; they read only once placed again. A set saved
    // now keeps clear already and reads back as it was stored.
    if (m_workShape && m_answerShape) {
        if (std::unique_ptr<MShape> placed = solidmarks::measuresPlacedClear(*m_workShape, *m_answerShape))
            m_answerShape = std::move(placed);
    }
    // Comes after the answer shape may have been replaced above, so that the texts land on the
    // elements the question keeps.
    FigureDescriptions::restore(*this, descriptions);
    forgetSeenCodes();
}

// The pointers let the caller change the lists, so the cached codes are dropped in advance. The
// order, question first, then choices, then special answer, also numbers the elements for the
// stored figure descriptions; another order would give old texts to the wrong elements. The
// pointers lead into this object and must not outlive it.
QList<MMathList*> MExpQuestion::contentLists()
{
    forgetSeenCodes();
    QList<MMathList*> lists { &m_question };
    for (MMathList& c : m_choices)
        lists << &c;
    lists << &specialFreeResponseAnswer;
    return lists;
}

// Absent shapes are left out rather than returned as null. The order matters as in contentLists,
// for these elements are numbered after those of the lists.
QList<MShape*> MExpQuestion::figures() const
{
    QList<MShape*> shapes;
    for (MShape* shape : { m_workShape.get(), m_answerShape.get(), multipleChoiceShape.get() }) {
        if (shape)
            shapes << shape;
    }
    return shapes;
}

void MExpQuestion::setQuestion(const MMathList& list)
{
    m_question = list;
    forgetSeenCodes();
    stampPreferences();
    MQuestion::clearLayoutCache();
}

bool MExpQuestion::acceptsChoice(int i, const MMathList& list) const
{
    if (i < 0 || i >= kChoicePlaces)
        return false;
    // Only the places before i are compared. Later ones may still hold the constructor's zero,
    // which would make a real choice of 0 look like a duplicate. Place 2 is thus checked against 0
    // and 1 but not against 3, which is why places should be filled from the first upwards.
    for (int k = 0; k < i; ++k) {
        if (m_choices[k].isEqual(list))
            return false;
    }
    return true;
}

// Common end of both setChoice forms. A false isAnswer does not clear an answer index that already
// points to this place.
void MExpQuestion::choicePlaced(int i, bool isAnswer)
{
    forgetSeenCodes();
    if (isAnswer)
        m_answerIndex = i;
    // The last place is taken as the sign that all the choices are in. A refused last choice never
    // gets here, so the page fit does not run for it.
    if (i == kChoicePlaces - 1)
        fitChoicesToPage();
    MQuestion::clearLayoutCache();
}

bool MExpQuestion::setChoice(int i, const MMathList& list, bool isAnswer)
{
    if (!acceptsChoice(i, list))
        return false;
    m_choices[i] = list;
    choicePlaced(i, isAnswer);
    return true;
}

// On refusal the list has not been moved from, so the caller can still use it.
bool MExpQuestion::setChoice(int i, MMathList&& list, bool isAnswer)
{
    if (!acceptsChoice(i, list))
        return false;
    m_choices[i] = std::move(list);
    choicePlaced(i, isAnswer);
    return true;
}

bool MExpQuestion::setChoiceObject(int i, const MMathObject& item, bool isAnswer)
{
    return setChoice(i, MMathList(item), isAnswer);
}

// Takes ownership and deletes the shape held before; null just removes it.
void MExpQuestion::setWorkShape(MShape* shape)
{
    m_workShape.reset(shape);
    forgetSeenCodes();
}

void MExpQuestion::setWorkShapeCopy(const MShape& shape)
{
    m_workShape.reset(MShape::copyOfShape(shape));
    forgetSeenCodes();
}

// The cached codes stay valid because seenCode does not include the answer shape.
void MExpQuestion::setAnswerShape(MShape* shape) { m_answerShape.reset(shape); }
void MExpQuestion::setAnswerShapeCopy(const MShape& shape) { m_answerShape.reset(MShape::copyOfShape(shape)); }

bool MExpQuestion::getChoice(int i, MMathList& out) const
{
    if (i < 0 || i >= kChoicePlaces)
        return false;
    out = m_choices[i];
    return true;
}

CString MExpQuestion::questionInputText() const
{
    if (!m_question.canEditAsText(1))
        return "This question can not be manually edited.";
    return m_question.toDescriptionText();
}

CString MExpQuestion::choiceInputText(int i) const
{
    if (i < 0 || i >= kChoicePlaces)
        return "Internal error 75";
    if (!m_choices[i].canEditAsText(1))
        return "This choice can not be manually edited.";
    if (i >= choiceCount())
        return CString();
    return m_choices[i].toDescriptionText();
}

bool MExpQuestion::hasOnlyPlainText() const
{
    if (questionGraph || numberLine || m_workShape || !m_question.canEditAsText(1))
        return false;
    return std::all_of(
        m_choices.begin(), m_choices.end(), [](const MMathList& choice) { return choice.canEditAsText(1); });
}

namespace {
// Everything a question shows, in one fixed order, gathered as bytes and hashed once: texts as
// they are held, then the stored bytes of each figure, graph and number line (everything it
// draws). Storing reads the object and changes nothing; Serialize is one function for both
// ways (a figure's signature would snap its points).
// What a figure draws, as bytes: every line, outline, fill, text and picture in drawn
// coordinates rounded to whole twips, with its colour and width. Two figures a student
// cannot tell apart give the same bytes, whatever values they were built from (a solid drawn
// to the same width from sides twice as long, say); a record keeps those values.
class DrawnBytes : public ZvPaintSink
{
public:
    explicit DrawnBytes(QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    void drawPolyline(MDrawContext& c, const QPolygonF& points) override
    {
        addStroke(c, 'p');
        for (const QPointF& p : points)
            addPoint(c, p);
    }
    void fillPath(MDrawContext& c, const QPainterPath& path, const QBrush& brush) override
    {
        addMark('f');
        addInt(static_cast<qint32>(brush.color().rgba()));
        addInt(brush.style());
        addPath(c, path);
    }
    void drawTextAt(MDrawContext& c, const QPointF& point, const QString& text) override
    {
        addText(c, text);
        addPoint(c, point);
    }
    void drawTextInRect(MDrawContext& c, const QRectF& rect, int flags, const QString& text) override
    {
        addText(c, text);
        addInt(flags);
        addPoint(c, rect.topLeft());
        addPoint(c, rect.bottomRight());
    }
    void drawLine(MDrawContext& c, const QLineF& line) override
    {
        addStroke(c, 'l');
        addPoint(c, line.p1());
        addPoint(c, line.p2());
    }
    void drawPath(MDrawContext& c, const QPainterPath& path) override
    {
        addStroke(c, 'o');
        addInt(static_cast<qint32>(c.brush().color().rgba()));
        addInt(c.brush().style());
        addPath(c, path);
    }
    void drawEllipse(MDrawContext& c, const QRectF& rect) override
    {
        // Told by the three corners of its box as drawn, which fix the curve.
        addStroke(c, 'e');
        addInt(static_cast<qint32>(c.brush().color().rgba()));
        addInt(c.brush().style());
        addPoint(c, rect.topLeft());
        addPoint(c, rect.topRight());
        addPoint(c, rect.bottomLeft());
    }
    void drawPicture(MDrawContext& c, const QRectF& target, const CString& name) override
    {
        addMark('s');
        m_bytes.append(name.data(), name.GetLength());
        addPoint(c, target.topLeft());
        addPoint(c, target.bottomRight());
    }

private:
    // Each drawing operation opens with its own letter, so a line and an outline with the same
    // numbers still give different bytes.
    void addMark(char mark) { m_bytes.append(mark); }
    void addInt(qint32 value) { m_bytes.append(reinterpret_cast<const char*>(&value), sizeof value); }
    void addPoint(MDrawContext& c, const QPointF& p)
    {
        // The transform comes before the rounding, so figures are compared where their points
        // land: 99.6 and 100.3 both become 100.
        const QPointF drawn = c.transform().map(p);
        addInt(toInt32(std::round(drawn.x())));
        addInt(toInt32(std::round(drawn.y())));
    }
    void addStroke(MDrawContext& c, char kind)
    {
        addMark(kind);
        const QPen pen = c.pen();
        addInt(static_cast<qint32>(pen.color().rgba()));
        addInt(pen.style());
        addInt(toInt32(std::round(pen.widthF())));
    }
    void addText(MDrawContext& c, const QString& text)
    {
        addMark('t');
        const QFont font = c.font();
        m_bytes.append(font.family().toUtf8());
        // The size is kept in tenths of a point, so 10.5 gives 105 and differs from 10.
        addInt(toInt32(std::round(font.pointSizeF() * 10)));
        addInt(font.bold() ? 1 : 0);
        addInt(font.italic() ? 1 : 0);
        addInt(static_cast<qint32>(c.pen().color().rgba()));
        m_bytes.append(text.toUtf8());
        // The end mark keeps the text apart from the coordinates and flags appended after it.
        addMark('\0');
    }
    void addPath(MDrawContext& c, const QPainterPath& path)
    {
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            addInt(e.type);
            addPoint(c, QPointF(e.x, e.y));
        }
    }

    QByteArray& m_bytes;
};

class SeenBytes
{
public:
    explicit SeenBytes(QByteArray& bytes)
        : m_bytes(bytes)
    {
        // The buffer passed in still holds the bytes of the question before; left there, they
        // would enter this hash.
        m_bytes.resize(0);
    }
    void addText(const CString& text) { m_bytes.append(text.data(), text.GetLength()); }
    void addMark(char mark) { m_bytes.append(mark); }
    template <class T> void addRecord(const T& item)
    {
        CArchive ar(&m_bytes, CArchive::store);
        const_cast<T&>(item).Serialize(ar);
        ar.Close();
    }
    // The words a figure is described by (unless the spoken text already added says them),
    // and what it draws.
    void addFigure(const MShape* shape, bool described = false)
    {
        // An absent figure leaves a mark, so the same figure held as work shape in one question
        // and as multiple choice shape in another gives different bytes.
        if (!shape) {
            addMark('-');
            return;
        }
        if (!described)
            addText(shape->description(0));
        addDrawing(*shape);
    }
    void addDrawing(const MShape& shape)
    {
        // A new context with a fixed mapping and a corner at the origin makes the bytes depend on
        // the shape alone, not on where or at what zoom a page shows it. The sink takes the
        // drawing calls and appends them to the same buffer.
        MDrawContext context;
        context.setTwipsMapping(0, 1.0);
        DrawnBytes drawn(m_bytes);
        context.setPaintSink(&drawn);
        MIntSize size;
        const MIntPoint corner(0, 0);
        const_cast<MShape&>(shape).drawAtTopLeft(&size, &context, &corner, 0);
    }
    void addCode(quint64 code) { m_bytes.append(reinterpret_cast<const char*>(&code), sizeof code); }
    // What a list says: its input text and its spoken text.
    void addWords(const MMathList& list)
    {
        // The separators keep neighbouring texts apart: "ab" followed by "c" would otherwise give
        // the same bytes as "a" followed by "bc".
        addText(list.toInputText());
        addMark('\x1f');
        addText(list.accessibleText(0));
        addMark('\x1e');
    }
    // What a list shows besides its words.
    void addFiguresOf(const MMathList& list)
    {
        // A figure's description is what its item says in the spoken text: working a figure's
        // words out again is most of the cost of reading a list of tables and planes.
        for (int i = 0; const MMathObject* item = list.itemAt(i); ++i) {
            if (item->shape())
                addFigure(item->shape(), !MMathList::spokenAsWords(*item));
            if (item->graph())
                addRecord(*item->graph());
            if (item->numberLine())
                addRecord(*item->numberLine());
        }
        addMark('\x1e');
    }
    // A fast 64-bit hash: the code is only compared within a run, never stored.
    quint64 code() const { return quint64(qHashBits(m_bytes.constData(), size_t(m_bytes.size()), kSeenSeed)); }

private:
    static constexpr size_t kSeenSeed = 0x5EE9C0DEu;
    QByteArray& m_bytes;
};
} // namespace

// Adds to the words code the figures, graphs and number lines, and the answer with its figures.
// Wrong choices and the answer shape are left out, so two questions that differ only in those get
// the same code. The result is kept until forgetSeenCodes.
quint64 MExpQuestion::seenCode() const
{
    if (m_seenCode)
        return *m_seenCode;
    const quint64 words = wordsCode();
    // One buffer a thread, kept at its size: a set's questions gather about as many bytes each.
    thread_local QByteArray buffer;
    SeenBytes seen(buffer);
    seen.addCode(words);
    seen.addFiguresOf(m_question);
    if (questionGraph)
        seen.addRecord(*questionGraph);
    else
        seen.addMark('-');
    if (numberLine)
        seen.addRecord(*numberLine);
    else
        seen.addMark('-');
    seen.addFigure(m_workShape.get());
    seen.addFigure(multipleChoiceShape.get());
    if (const MMathList* answer = answerChoice()) {
        // Its input text is among the words already.
        seen.addText(answer->accessibleText(0));
        seen.addMark('\x1e');
        seen.addFiguresOf(*answer);
    }
    m_seenCode = seen.code();
    return *m_seenCode;
}

// Covers the question's words, the directions and the answer's input text, without drawing
// anything. Swapping choices leaves the code valid, because the answer index moves along with the
// answer's content.
quint64 MExpQuestion::wordsCode() const
{
    if (m_wordsCode)
        return *m_wordsCode;
    thread_local QByteArray buffer;
    SeenBytes words(buffer);
    words.addWords(m_question);
    words.addText(questionDirections);
    words.addMark('\x1e');
    if (const MMathList* answer = answerChoice())
        words.addText(answer->toInputText());
    else
        words.addMark('-');
    m_wordsCode = words.code();
    return *m_wordsCode;
}

const MMathList* MExpQuestion::answerChoice() const
{
    return m_answerIndex >= 0 && m_answerIndex < kChoicePlaces ? &m_choices[m_answerIndex] : nullptr;
}

bool MExpQuestion::looksLike(const MExpQuestion& other) const
{
    // The words code is compared first because it costs less; when it differs, no figure has to be
    // drawn. Equal means equal 64-bit codes, as the contents themselves are not compared.
    return wordsCode() == other.wordsCode() && seenCode() == other.seenCode();
}

void MExpQuestion::forgetSeenCodes()
{
    m_seenCode.reset();
    m_wordsCode.reset();
}

// The special answer counts only for a free response question with a multiple choice shape, and
// gives way when both a work shape and an answer shape are present.
bool MExpQuestion::usesSpecialFreeResponseAnswer() const
{
    return specialFreeResponseAnswer.count() > 0 && answerFormat() == FreeResponse && multipleChoiceShape
        && !(m_workShape && m_answerShape);
}

namespace {
bool listHoldsKind(const MMathList& list, qint32 type)
{
    for (int i = 0; i < list.count(); ++i) {
        if (list.itemAt(i)->type() == type)
            return true;
    }
    return false;
}
} // namespace

bool MExpQuestion::answerHasGraph() const { return listHoldsKind(m_choices[m_answerIndex], MMathObject::Graph); }
bool MExpQuestion::answerHasNumberLine() const
{
    return listHoldsKind(m_choices[m_answerIndex], MMathObject::NumberLine);
}

// A negative count stands for all the choices. Choices that are not a single expression, or that
// cannot be evaluated, are passed over. For 1/2, a graph and 0.5, the graph is skipped, 0.5 is
// compared with 1/2, and the result is true.
bool MExpQuestion::hasEqualChoiceValues(int count) const
{
    if (count < 0)
        count = choiceCount();
    if (count == 1)
        return true;
    count = std::min(count, kChoicePlaces);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) {
        const MExpression* expression = m_choices[i].singleExpression();
        if (!expression)
            continue;
        const MExpression copy(*expression);
        double value = 0;
        if (!copy.evaluate(value, 0, 0))
            continue;
        for (double earlier : values) {
            if (nearlyEqual(value, earlier, 4))
                return true;
        }
        values.push_back(value);
    }
    return false;
}

bool MExpQuestion::isInvalid(bool lenient) const
{
    // The test for unfilled choices has to come first: places still at their initial zero all have
    // the same value and would otherwise be reported as equal choices.
    return !hasUnfilledChoices() && !lenient && hasEqualChoiceValues(-1);
}

// A choice counts as filled when it is anything but a lone 0, and two filled ones settle the
// matter. Choices 7, 0, 0, 0 give true, while 7, 0, 3 give false at the third. With fewer than
// three choices the answer is false without looking.
bool MExpQuestion::hasUnfilledChoices() const
{
    if (choiceCount() < 3)
        return false;
    int filled = 0;
    for (int i = 0; i < choiceCount(); ++i) {
        const MExpression* expression = m_choices[i].singleExpression();
        const bool zero = m_choices[i].count() == 1 && expression && expression->isLeafEqualTo(0);
        if (!zero && ++filled >= 2)
            return false;
    }
    return true;
}

bool MExpQuestion::containsKind(int kind) const
{
    if (m_question.containsKind(kind) || specialFreeResponseAnswer.containsKind(kind))
        return true;
    for (const MMathList& c : m_choices) {
        if (c.containsKind(kind))
            return true;
    }
    for (const MShape* shape : { m_workShape.get(), m_answerShape.get(), multipleChoiceShape.get() }) {
        if (shape && shape->labelsContainExpressionKind(kind))
            return true;
    }
    return false;
}

bool MExpQuestion::hasLineArt() const
{
    if (m_question.hasLineArt() || specialFreeResponseAnswer.hasLineArt())
        return true;
    for (const MMathList& c : m_choices) {
        if (c.hasLineArt())
            return true;
    }
    for (const MShape* shape : { m_workShape.get(), m_answerShape.get(), multipleChoiceShape.get() }) {
        if (shape && shape->hasLineArt())
            return true;
    }
    return false;
}

// Reaches into the lists and the labels of the figures, whereas the setters above call only the
// base class version.
void MExpQuestion::clearLayoutCache()
{
    m_question.clearLayoutCache(1);
    for (MMathList& c : m_choices)
        c.clearLayoutCache(1);
    for (MShape* shape : { m_workShape.get(), m_answerShape.get(), multipleChoiceShape.get() }) {
        if (shape)
            shape->invalidateLabelLayouts();
    }
    specialFreeResponseAnswer.clearLayoutCache(1);
    MQuestion::clearLayoutCache();
}

// The answer index and the "None of these" place follow the contents they belong to. Both indexes
// must be valid places, as they are not tested here.
void MExpQuestion::swapChoices(int i, int j)
{
    if (i == j)
        return;
    std::swap(m_choices[i], m_choices[j]);
    if (m_answerIndex == i)
        m_answerIndex = j;
    else if (m_answerIndex == j)
        m_answerIndex = i;
    // The else matters: once the place has been moved from i to j, a second independent test would
    // find it at j and move it back.
    if (noneOfThesePlace() == i)
        setNoneOfThesePlace(j);
    else if (noneOfThesePlace() == j)
        setNoneOfThesePlace(i);
}

int MExpQuestion::setChoicesShown(int n)
{
    const int shown = MQuestion::setChoicesShown(n);
    if (shown == 0)
        return 0;
    // The answer is put at a random place among the shown ones, since it could otherwise lie
    // beyond them. With the answer at 4 and three shown, c is one of 0 to 2 and the answer trades
    // places with that choice.
    const int c = randomInt(0, shown - 1);
    if (c != m_answerIndex) {
        std::swap(m_choices[c], m_choices[m_answerIndex]);
        m_answerIndex = c;
    }
    return shown;
}

void MExpQuestion::shuffleChoices(bool singlePass)
{
    const int before = m_answerIndex;
    const int shown = choicesShown();
    const bool mustMove = theGlobalObject.preferences.Scramble != 0 && !singlePass;
    for (int pass = 0; pass < kMaxShufflePasses; ++pass) {
        // Each place i takes a choice from the places i to shown - 1: with four shown and i at 1,
        // from 1, 2 or 3. Choices beyond the shown ones stay where they are.
        for (int i = 0; i + 1 < shown; ++i)
            swapChoices(i, i + zvRand() % (shown - i));
        // One pass is enough unless the Scramble preference is on and singlePass is off; then
        // passes go on until the answer has left its starting place or the pass limit is reached.
        if (!mustMove || m_answerIndex != before)
            break;
    }
    MQuestion::clearLayoutCache();
}

namespace {
// The boxes of the fixed texts of a choice row, measured once per thread: they never change.
const MLayoutBox& fixedTextBox(MDrawContext& context, const char* text, std::optional<MLayoutBox>& cache)
{
    // The cache does not record which text it was filled from, so every text needs a cache of its
    // own.
    if (!cache) {
        MMathList list { MMathObject(text) };
        MLayoutBox box;
        MIntPoint position;
        list.layout(&box, &context, &position, 1);
        cache = box;
    }
    return *cache;
}
} // namespace

int MExpQuestion::choiceRowHeight(MDrawContext& context, int i)
{
    thread_local std::optional<MLayoutBox> labelCache;
    thread_local std::optional<MLayoutBox> noneCache;
    MLayoutBox row = fixedTextBox(context, "A)", labelCache);
    // At this place the fixed words are measured and the list stored in m_choices is ignored.
    if (i == noneOfThesePlace()) {
        row += fixedTextBox(context, "None of these", noneCache);
    } else {
        MLayoutBox contentBox;
        MIntPoint position;
        m_choices[i].layout(&contentBox, &context, &position, 1);
        row += contentBox;
    }
    return row.height();
}

// Adds up the heights of the question, the work figure and the choice rows, drops trailing choices
// that do not fit, and trims the space after the question. Questions with a graph, a number line
// or a multiple choice shape are left alone.
void MExpQuestion::fitChoicesToPage()
{
    if (questionGraph || numberLine || answerGraph || multipleChoiceShape)
        return;
    MDrawContext context;
    context.setTwipsMapping(0, 1.0);
    const qint64 page = generationSettings().printableHeight;
    qint64 h = listHeight(m_question, context) + 85;
    if (m_workShape && m_alwaysShowWorkShape) {
        // The answer figure is drawn over the work figure: the height of both together is
        // that of their joined bounds, found without copying either.
        int left = 0, right = 0, bottom = 0, top = 0;
        bool found = m_workShape->getBounds(MIntPoint(), left, right, bottom, top, 0);
        int l = 0, r = 0, b = 0, t = 0;
        if (m_answerShape && m_answerShape->getBounds(MIntPoint(), l, r, b, t, 0)) {
            // Heights grow upwards here, so the joined bounds take the lower bottom and the higher
            // top. A work figure from 0 to 1000 and an answer figure from -200 to 800 join to -200
            // to 1000, which adds 1201.
            bottom = found ? std::min(bottom, b) : b;
            top = found ? std::max(top, t) : t;
            found = true;
        }
        if (found)
            h += static_cast<qint64>(top) - bottom + 1;
        h += 140;
    }
    for (int i = 0; i < choiceCount(); ++i) {
        h += choiceRowHeight(context, i) + (i > 0 ? 20 : 0);
        // At least two choices stay, and the answer is never cut. With the answer at 1, an
        // overflow at row 3 leaves choices 0 to 2; with the answer at 3, overflows up to row 3 are
        // accepted and only row 4 can be dropped.
        if (i >= 2 && i > m_answerIndex && h >= page) {
            setChoiceCount(i);
            // The number shown must not exceed the choices left; lowering it also draws a new
            // place for the answer within the smaller range.
            if (choicesShown() > i)
                setChoicesShown(i);
            MQuestion::clearLayoutCache();
            break;
        }
    }
    // The height still includes a row dropped above, so nothing is trimmed after a cut that went
    // past the page. With a page of 14000, a height of 13000 and a space of 1500, the space
    // becomes 1000.
    if (answerFormat() == MultipleChoice && h <= page && spaceAfter() > page - h)
        setSpaceAfter(static_cast<int>(page - h));
}
