#pragma once

#include "document/MQuestion.h"
#include "graphs/MMathList.h"
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <array>
#include <memory>
#include <optional>
#include <utility>

class MCustomQuestionGenerator;
class MGraph;
class MLineGraph;
class MMathObject;
class MShape;
class QImage;
class QRect;

// The one concrete question: a question text, five choices, the index of the right one,
// and optional graphs and figures. The question owns every graph and figure it points to.
class MExpQuestion : public MQuestion
{
    ZV_DECLARE_SERIAL(MExpQuestion)

public:
    static constexpr int kChoicePlaces = 5;

    MExpQuestion();
    MExpQuestion(const MExpQuestion& other);
    MExpQuestion& operator=(const MExpQuestion&) = delete;
    ~MExpQuestion() override;

    void Serialize(CArchive& ar) override;

    int setChoicesShown(int n) override;
    void clearLayoutCache() override;
    // The question as plain text: text, figures' descriptions, the choices, and with the
    // answers shown the right choice or the answer.
    CString accessibleText() const override;
    bool isInvalid(bool lenient) const override;
    bool hasUnfilledChoices() const override;
    bool containsKind(int kind) const override;
    bool hasLineArt() const override;
    void shuffleChoices(bool singlePass) override;
    MIntSize printQuestion(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly,
        bool showNumber, bool compactChoices) override;
    MIntSize printAnswer(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly) override;
    // How far the answer-key entry's baseline lies below its top: entries side by side in a
    // row of the key share one baseline.
    int answerAscent(MDrawContext& dc);
    MNimbraQuestion* exportToNimbra() override;
    // The four forms with the options that shape them listed below.
    void showStatesDialog() override;
    // The options present, in a fixed order, or the one line saying none is used.
    QStringList stateOptions() const;
    // Whether the two-column grid of the shown choices, measured alone, is narrower than limit.
    bool choiceGridNarrowerThan(int limit);
    // Draws the question, numbered, into a scratch picture at the zoom (percent) and gives
    // the pixels its ink covers relative to its top-left corner, y down, extended down to at
    // least its laid-out height without the space after. Empty for a zoom below 1. With
    // picture, that drawing itself comes back too, cut to the returned rectangle (transparent
    // where it reaches past the scratch picture), so that a caller shows what was measured
    // without drawing the question a second time.
    QRect renderToImage(int zoom, bool compactChoices, QImage* picture = nullptr);
    // How far the text of a question of that number starts right of the number's left, in
    // twips: the room the number takes before the words.
    static int numberRoom(int number);

    void setQuestion(const MMathList& list);
    // Refused (false) for i outside 0..4 and for a list equal to an earlier choice.
    bool setChoice(int i, const MMathList& list, bool isAnswer);
    // The same, taking the list over when it is placed (a refused list is left as it was).
    // Only for a list whose items nothing else refers to.
    bool setChoice(int i, MMathList&& list, bool isAnswer);
    bool setChoiceObject(int i, const MMathObject& item, bool isAnswer);
    // Adopts the figure (null allowed) and deletes the one held before.
    void setWorkShape(MShape* shape);
    void setWorkShapeCopy(const MShape& shape);
    void setAnswerShape(MShape* shape);
    void setAnswerShapeCopy(const MShape& shape);
    void setAlwaysShowWorkShape(int on) { m_alwaysShowWorkShape = on; }
    void setStillShowAnswerWithWorkShape(int on) { m_stillShowAnswerWithWorkShape = on; }

    MMathList getQuestion() const { return m_question; }
    // False, out untouched, for i outside 0..4.
    bool getChoice(int i, MMathList& out) const;
    bool copyChoice(int i, MMathList& out) const { return getChoice(i, out); }
    const MMathList& choice(int i) const { return m_choices[i]; }
    // The texts a teacher edits by hand: the description text when it reads back unchanged,
    // otherwise a sentence saying why it cannot be edited.
    CString questionInputText() const;
    CString choiceInputText(int i) const;
    // No graph, number line or work figure, and the question and every choice place editable.
    bool hasOnlyPlainText() const;
    int answerIndex() const { return m_answerIndex; }

    // Editing the question as a teacher's own question, in the custom question editor. The
    // three operations after the test are defined with the custom questions (custom/), so
    // only programs that link that layer call them.
    bool isCustomEditable() const { return hasOnlyPlainText(); }
    // A new set holding the question's texts, its editor locked; null unless editable. The
    // caller owns it.
    MCustomQuestionGenerator* toCustomQuestionGenerator() const;
    // Runs the editor on such a set and takes its question when accepted; whether the
    // question changed.
    bool editAsCustomQuestion();
    // Takes the content of the set's first question; false when it has none.
    bool applyCustomQuestion(MCustomQuestionGenerator& set);

    // What a student sees of the question, as one code: its words and its own directions, the
    // figures and graphs it shows, and its answer. Two questions a student tells apart have
    // different codes, and two that read and look the same have equal ones, whatever values
    // the topic drew them from: a set refuses a question whose code it holds already, as it
    // refuses one whose signature it holds. Worked out once and kept until the question's text,
    // answer, work figure or stored content changes through its setters: a set compares each
    // new question with every held one. The public figure members are set while a question is
    // built, before anything reads its code.
    quint64 seenCode() const;
    // The part of that reading that draws and describes no figure of the work or the answer:
    // the question's words as typed and as heard, its own directions and the answer as typed,
    // as one code, kept as seenCode is. seenCode is worked out from it, so questions whose
    // words codes differ never share a seen code.
    quint64 wordsCode() const;
    // Whether a student sees the two as one question: equal seen codes, worked out only when
    // the words codes agree, as most questions of a set differ in their words already.
    bool looksLike(const MExpQuestion& other) const;

    bool usesSpecialFreeResponseAnswer() const;
    bool answerHasGraph() const;
    bool answerHasNumberLine() const;
    // The key shows the answer drawn over the work figure alone, without the answer's own list.
    bool answerDrawnOverWork() const { return m_workShape && m_answerShape && m_stillShowAnswerWithWorkShape == 0; }
    // True when two of the first count choices (-1: the choice count) evaluate to nearly
    // the same number; always true for a count of 1.
    bool hasEqualChoiceValues(int count) const;
    // Cuts the choices so that the question listed with them fits one page.
    void fitChoicesToPage();

    // Assigned directly by the builders, handing over ownership.
    std::unique_ptr<MGraph> questionGraph;
    std::unique_ptr<MLineGraph> numberLine;
    std::unique_ptr<MGraph> answerGraph;
    std::unique_ptr<MShape> multipleChoiceShape;
    MMathList specialFreeResponseAnswer;
    // Transient: the multiple-choice form prints without its choices.
    bool omitChoices = false;
    // Transient: the width, in twips from the question's left edge, of a screen that shows the
    // question narrower than a page (0: none). The choices then flow within it, in the compact
    // grid only where that grid fits, so that every choice can be seen without scrolling
    // sideways. Set around one layout by whoever shows the question, and cleared after it.
    int widthInView = 0;
    // The question's own directions, besides its set's, where a topic words what each question
    // asks ("Find the median and mean."). Working text: not part of the stored record.
    CString questionDirections;

    // The lists and the figures the question holds, each in a fixed order (question, choices,
    // special answer; work, answer and choice figures), for walks over its content.
    QList<MMathList*> contentLists();
    QList<MShape*> figures() const;

    MShape* workShape() const { return m_workShape.get(); }
    MShape* answerShape() const { return m_answerShape.get(); }
    // The scale the work, answer and choice figures were last laid out at: below 1 where they
    // shrank to let the question share its page.
    double figureScale() const { return m_figureScale; }
    int alwaysShowWorkShape() const { return m_alwaysShowWorkShape; }
    int stillShowAnswerWithWorkShape() const { return m_stillShowAnswerWithWorkShape; }

private:
    // The text that opens the answer-key entry, and the answer list after it when there is one.
    std::pair<QString, const MMathList*> answerEntryParts() const;
    // Whether choice i may hold the list: in range and unlike the choices before it.
    bool acceptsChoice(int i, const MMathList& list) const;
    void choicePlaced(int i, bool isAnswer);

    // Made by name, to be read at once: its text and choices come from the record, so the
    // zeros of a new question are not built only to be replaced.
    struct ToBeRead
    {
    };
    explicit MExpQuestion(ToBeRead);

    // Moves choice i to j and back, with the answer and the "None of these" place following.
    void swapChoices(int i, int j);
    int choiceRowHeight(class MDrawContext& context, int i);
    struct ChoiceLayout;
    // The choices' block at its top-left corner: row, grid or one per line. Returns the
    // block's size; R grows only where the layout says so.
    MIntSize printChoices(MDrawContext& dc, const MIntPoint& blockTopLeft, int offeredWidth, bool measureOnly,
        bool compactChoices, int& rightEdge);
    bool layoutChoicesInGrid(ChoiceLayout& layout, int offeredWidth, bool compactChoices) const;
    // Whether the worksheet entry in the answer format shows the work figure.
    bool showsWorkShape(int format) const;
    // The least scale the figures shown in the answer format may shrink to and stay readable.
    double smallestReadableFigureScale(int format) const;
    // The worksheet entry with its figures at the scale; figureHeight receives their height.
    void layOutQuestion(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly, bool showNumber,
        bool compactChoices, double figureScale, int& figureHeight);
    void drawChoices(MDrawContext& dc, const ChoiceLayout& layout);
    void drawChoice(MDrawContext& dc, int i, const MIntPoint& labelBaseline);

    MMathList m_question;
    std::array<MMathList, kChoicePlaces> m_choices;
    std::unique_ptr<MShape> m_workShape;
    qint32 m_alwaysShowWorkShape = 0;
    std::unique_ptr<MShape> m_answerShape;
    double m_figureScale = 1.0;
    qint32 m_stillShowAnswerWithWorkShape = 0;
    qint32 m_answerIndex = 0;
    // seenCode's and wordsCode's results, until the content changes; never stored or copied.
    mutable std::optional<quint64> m_seenCode;
    mutable std::optional<quint64> m_wordsCode;
    void forgetSeenCodes();
    // The answer's place among the choices, or null when the index is outside them.
    const MMathList* answerChoice() const;
};
