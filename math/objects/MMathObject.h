#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include <QtCore/QtGlobal>
#include <memory>
#include <variant>

class CString;
class MApproximation;
class MCompoundInequality;
class MEquation;
class MExpression;
class MFancyText;
class MGraph;
class MInequality;
class MLineGraph;
class MMathList;
class MOrderedNTuple;
class MOrderedPair;
class MShape;
class MSolutionSet;
class MVerticalList;
class QFont;

// The unit of question content: one math item of one of the payload kinds below, with a
// small text style (size in twips, colour 0xBBGGRR, weight, italic, underline) applied
// around it. The type code is the discriminator in memory and in the stored form.
class MMathObject : public CObject, public MPrintable
{
    ZV_DECLARE_SERIAL(MMathObject)

public:
    enum Type : qint32
    {
        Empty = 8,
        Expression = 108,
        Equation = 208,
        Inequality = 308,
        SolutionSet = 408,
        Text = 508,
        Graph = 608,
        NumberLine = 708,
        CompoundInequality = 808,
        OrderedPair = 908,
        VerticalList = 1008,
        FancyText = 1108,
        Shape = 1208,
        OrderedNTuple = 1308,
        Approximation = 1408
    };

    MMathObject();
    explicit MMathObject(const CString& text);
    explicit MMathObject(const char* text);
    // Deep copies of the item.
    explicit MMathObject(const MExpression& expression);
    explicit MMathObject(const MEquation& equation);
    explicit MMathObject(const MInequality& inequality);
    explicit MMathObject(const MOrderedPair& pair);
    explicit MMathObject(const MVerticalList& list);
    explicit MMathObject(const MFancyText& text);
    explicit MMathObject(const MOrderedNTuple& tuple);
    explicit MMathObject(const MApproximation& approximation);
    explicit MMathObject(const MShape& shape);
    explicit MMathObject(const MGraph& graph);
    // Adopt the list or figure (the holder deletes it).
    explicit MMathObject(MVerticalList* list);
    explicit MMathObject(MShape* shape);
    MMathObject(const MMathObject& other);
    MMathObject& operator=(const MMathObject& other);
    ~MMathObject() override;

    void Serialize(CArchive& ar) override;

    // Deletes the payload and the comparison form and resets the style.
    void clear();
    qint32 type() const { return m_type; }
    // The payload of the current type, untyped; null for an empty holder. Owned by the holder.
    void* payload() const;
    // Typed payloads: null unless the holder holds that kind. Owned by the holder.
    const CString* text() const { return held<CString>(); }
    MExpression* expression() const { return held<MExpression>(); }
    MEquation* equation() const { return held<MEquation>(); }
    MInequality* inequality() const { return held<MInequality>(); }
    MSolutionSet* solutionSet() const { return held<MSolutionSet>(); }
    MOrderedPair* orderedPair() const { return held<MOrderedPair>(); }
    MVerticalList* verticalList() const { return held<MVerticalList>(); }
    MFancyText* fancyText() const { return held<MFancyText>(); }
    MOrderedNTuple* orderedNTuple() const { return held<MOrderedNTuple>(); }
    MApproximation* approximation() const { return held<MApproximation>(); }
    MShape* shape() const { return held<MShape>(); }
    MGraph* graph() const { return held<MGraph>(); }
    MCompoundInequality* compoundInequality() const { return held<MCompoundInequality>(); }
    MLineGraph* numberLine() const { return held<MLineGraph>(); }
    // The expanded canonical form kept beside an expression payload once it was compared.
    const MExpression* comparisonForm() const { return m_comparisonForm.get(); }

    // Different kinds, and two empty holders, are unequal. The first comparison of an
    // expression holder keeps its canonical form for every later one, so a holder must not
    // be compared from two threads at once.
    bool operator==(const MMathObject& other) const;
    bool operator!=(const MMathObject& other) const { return !(*this == other); }

    // ---- printable
    ZV_DECLARE_PRINTABLE
    CString delimitedText(int notation) const override;
    using MPrintable::measure;
    // The box at pen (0, 0), measured on the context, or on a fresh twips-mapped measuring
    // context when none is given.
    MLayoutBox* measure(MLayoutBox* result, MDrawContext* context);

    // ---- style
    // Stored as a magnitude; a vertical list payload gets the value as given.
    void setTextSize(int size);
    void setTextColor(int color);
    void setWeight(int weight);
    void setItalic(int on);
    void setUnderline(int on);
    qint32 textSize() const { return m_textSize; }
    qint32 textColor() const { return m_textColor; }
    qint32 weight() const { return m_weight; }
    qint32 italic() const { return m_italic; }
    qint32 underline() const { return m_underline; }

    // ---- queries
    // A text run or styled text run with exactly this text (ignoring ASCII case unless exact).
    bool hasText(const CString& text, int exact) const;
    bool containsKind(int kind) const;
    bool isInvalid() const;
    bool hasMathContent() const;
    bool hasDescriptionText() const;
    bool hasLineArt() const;
    bool largestMagnitude(double& out) const;
    quint32 hash() const;
    void clearLayoutCache();
    // Recolours the payload to stand out as an answer.
    void colorRed();

    // ---- texts
    CString toDescriptionText() const;
    CString toInputText() const;
    CString accessibleText(int showAnswers) const;

    // ---- typed text
    // Never fails: text that is no math item becomes a styled text run in the unparsed style.
    void parse(CString text);
    // Top-level comma-separated entries, optionally in parentheses: a pair for two, a tuple
    // for more. False, and the holder unchanged, when an entry is not an expression.
    bool parseTuple(CString text);
    // y = f(x) gives kind 1, x = f(y) kind 0; false with a reason in error (when given).
    bool toGraphableFunction(MExpression& out, int& kind, CString* error) const;
    // Breaks a text run or styled text run before the given width (twips) at a word break.
    // The pieces are new holders owned by the caller (rest may be null); false, both null,
    // when no break fits (with forceWord the first word is kept whatever its width).
    bool splitToWidth(int width, MMathObject*& first, MMathObject*& rest, int forceWord) const;
    // Appends the holder to the list, a text run cut into its lines and newlines.
    void addLinesToList(MMathList& list) const;
    // The text of a text run or styled text run; null for every other kind.
    const CString* runText() const;
    // A new holder of the same kind as this text run or styled text run (same font and
    // colour, default holder style) carrying other text; null for every other kind.
    std::unique_ptr<MMathObject> runPiece(const CString& text) const;

private:
    using Payload = std::variant<std::monostate, std::unique_ptr<MExpression>, std::unique_ptr<MEquation>,
        std::unique_ptr<MInequality>, std::unique_ptr<MSolutionSet>, std::unique_ptr<CString>, std::unique_ptr<MOrderedPair>,
        std::unique_ptr<MVerticalList>, std::unique_ptr<MFancyText>, std::unique_ptr<MOrderedNTuple>, std::unique_ptr<MShape>,
        std::unique_ptr<MApproximation>, std::unique_ptr<MGraph>, std::unique_ptr<MCompoundInequality>,
        std::unique_ptr<MLineGraph>>;

    // The payload if it is of that kind, else null.
    template <class T>
    T* held() const
    {
        const auto* owner = std::get_if<std::unique_ptr<T>>(&m_payload);
        return owner ? owner->get() : nullptr;
    }
    void copyFrom(const MMathObject& other);
    bool hasStyle() const;
    QFont layoutFont() const;
    MLayoutBox layoutPayload(MDrawContext& context, MIntPoint& position, const QFont& font, bool measureOnly);
    CString payloadText(int notation) const;
    bool payloadCanWriteText(int notation) const;
    MPrintable* printablePayload() const;
    // The holder's own comparison form, made on first use.
    const MExpression& ensureComparisonForm() const;

    qint32 m_type = Empty;
    // The payload of the current type, one owner whatever its kind: a pointer per kind made
    // every item, of which a question holds dozens, more than a hundred bytes larger.
    Payload m_payload;
    // Written by the equality test of a const holder; see operator==.
    mutable std::unique_ptr<MExpression> m_comparisonForm;
    qint32 m_textSize = 0;
    qint32 m_textColor = 0;
    qint32 m_weight = 400;
    qint32 m_italic = 0;
    qint32 m_underline = 0;
};
