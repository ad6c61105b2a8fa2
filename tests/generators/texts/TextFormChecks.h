#pragma once

#include <QtCore/QString>
#include <array>
#include <string>

class MExpQuestion;
class MMathList;
class MShape;

namespace zvtest {

// The texts behind one question as a strict renderer and a listener meet them: each LaTeX text
// is one a strict renderer takes, spoken texts are plain words without the page's markup, a
// spoken text with the answers hidden does not say the answer, and the division and column
// figures speak the numbers the question states and an answer once; "a" or "an" goes with a
// number as it is said, no two words items bring a blank each to one gap, and no number in
// words has a hyphen for its minus sign. A listener hears no sentence twice, no "?" for an
// unknown and no plural after a count of one; parts meet at one pause, with no blank at either
// end. A figure that labels a height or a diagonal says so, a solid says its edges as edges and
// a right triangle its height. A grid with a shape on it is not said blank, every point name
// and every measure drawn is said, as is every label an answer draws over the work figure and
// every number an answer's drawing says of what it draws, and choices drawn differently are
// said differently. What a listener works out from a figure's
// words is the key, a part that introduces something says it, and a sign is said as its words.
//
// One checker keeps the tally of the questions it was given; the first few faults of each kind
// fail the running test, naming where the question came from.
class TextFormChecks
{
public:
    enum Fault
    {
        BadLatex,
        MarkupSpoken,
        HiddenAnswerSpoken,
        OtherNumberSpoken,
        AnswerNotOnce,
        RepeatedPhrase,
        WrongArticle,
        NumberArticle,
        DoubledBlank,
        HyphenForMinus,
        SaidTwice,
        MeasureUnnamed,
        UnknownAsQuestionMark,
        PluralAfterOne,
        BlankGridDrawnOn,
        DrawnNameUnsaid,
        DifferentChoicesAlike,
        StrayBlank,
        HeardAreaDiffers,
        IntroducesNothing,
        SignSpoken,
        AnswerFigureUndrawn,
        DrawnMeasureUnsaid,
        DrawnAnswerUnsaid,
        kFaultKinds
    };

    static const char* faultName(Fault kind);
    // The first measure written on the figure (a number with its unit) as shown at that stage
    // whose number the figure's words do not say; empty when every one is said.
    static QString unsaidMeasureFault(const MShape& figure, int shown, const QString& said);

    // Reads every text of the question, with its answers hidden and shown; leaves them shown or
    // hidden as they were.
    void checkQuestion(MExpQuestion& q, const QString& where);

    int questions() const { return m_questions; }
    int faults(Fault kind) const { return m_faults[kind]; }
    // "N questions, M texts; <fault>: n; ..." for every kind.
    std::string counts() const;

private:
    void fault(Fault kind, const QString& where, const QString& what);
    void checkLatex(const MMathList& list, const QString& where);
    void checkSpoken(const QString& spoken, const QString& where);
    void checkFigureNumbers(MExpQuestion& q, const QString& hidden, const QString& shown, const QString& where);
    void checkHiddenAnswer(MExpQuestion& q, const QString& hidden, const QString& where);
    void checkSaidOnce(const QString& spoken, const QString& where);
    void checkWords(const QString& spoken, const QString& where);
    void checkHeard(const QString& spoken, const QString& where);
    void checkBlanks(const QString& spoken, const QString& where);
    void checkMeasuresNamed(const MShape& figure, const QString& where);
    void checkDrawnMeasuresSaid(const MShape& figure, int shown, const QString& said, const QString& where);
    void checkDrawnAnswerSaid(MExpQuestion& q, const QString& shown, const QString& where);
    void checkGridNotBlank(const MShape& figure, int shown, const QString& said, const QString& where);
    void checkDrawnNamesSaid(const MShape& figure, int shown, const QString& said, const QString& where);
    void checkChoicesTellApart(MExpQuestion& q, const QString& where);
    void checkFiguresSayWhatIsDrawn(MExpQuestion& q, const QString& where);

    int m_questions = 0;
    int m_texts = 0;
    std::array<int, kFaultKinds> m_faults {};
    std::array<int, kFaultKinds> m_reported {};
};

} // namespace zvtest
