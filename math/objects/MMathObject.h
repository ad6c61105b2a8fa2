#pragma once

#include "core/model/CObject.h"
#include "core/drawing/MPrintable.h"
#include <QtCore/QtGlobal>
#include <memory>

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
    const CString* text() const { return m_text.get(); }
    MExpression* expression() const { return m_expression.get(); }
    MEquation* equation() const { return m_equation.get(); }
    MInequality* inequality() const { return m_inequality.get(); }
    MSolutionSet* solutionSet() const { return m_solutionSet.get(); }
    MOrderedPair* orderedPair() const { return m_pair.get(); }
    MVerticalList* verticalList() const { return m_verticalList.get(); }
    MFancyText* fancyText() const { return m_fancyText.get(); }
    MOrderedNTuple* orderedNTuple() const { return m_tuple.get(); }
    MApproximation* approximation() const { return m_approximation.get(); }
    MShape* shape() const { return m_shape.get(); }
    MGraph* graph() const { return m_graph.get(); }
    MCompoundInequality* compoundInequality() const { return m_compound.get(); }
    MLineGraph* numberLine() const { return m_numberLine.get(); }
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
    // One owning pointer per kind; only the one of the current type is set.
    std::unique_ptr<MExpression> m_expression;
    std::unique_ptr<MEquation> m_equation;
    std::unique_ptr<MInequality> m_inequality;
    std::unique_ptr<MSolutionSet> m_solutionSet;
    std::unique_ptr<CString> m_text;
    std::unique_ptr<MOrderedPair> m_pair;
    std::unique_ptr<MVerticalList> m_verticalList;
    std::unique_ptr<MFancyText> m_fancyText;
    std::unique_ptr<MOrderedNTuple> m_tuple;
    std::unique_ptr<MShape> m_shape;
    std::unique_ptr<MApproximation> m_approximation;
    std::unique_ptr<MGraph> m_graph;
    std::unique_ptr<MCompoundInequality> m_compound;
    std::unique_ptr<MLineGraph> m_numberLine;
    // Written by the equality test of a const holder; see operator==.
    mutable std::unique_ptr<MExpression> m_comparisonForm;
    qint32 m_textSize = 0;
    qint32 m_textColor = 0;
    qint32 m_weight = 400;
    qint32 m_italic = 0;
    qint32 m_underline = 0;
};
