#pragma once

#include "core/model/CObject.h"
#include "core/model/CString.h"
#include "core/util/LifeToken.h"
#include "document/MPlacement.h"
#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <array>

class CArchive;
class MDrawContext;
class MNimbraQuestion;
struct MQuestionStates;
class QImage;

// What a question is apart from its content: its place in its set, its answer format,
// its choice bookkeeping, the signature that tells it from other questions, and its
// modification record. The content and its layout belong to MExpQuestion.
class MQuestion : public CObject
{
public:
    enum AnswerFormat : int
    {
        MultipleChoice = 8,
        FreeResponse = 9,
        FormatNotSet = 10
    };
    enum ModificationStatus : int
    {
        ChangedByTeacher = 0,
        MadeByGenerator = 1,
        NoHistory = 2
    };
    static constexpr int kSignatureSize = 7;
    using Signature = std::array<qint32, kSignatureSize>;

    MQuestion();
    // Copies every field but the placement's page; the placement's size only while the
    // layout is valid.
    MQuestion(const MQuestion& other);
    MQuestion& operator=(const MQuestion& other);
    ~MQuestion() override;

    void Serialize(CArchive& ar) override;

    virtual CString accessibleText() const;
    // Shows the question's four forms side by side (free response and multiple choice, each
    // with the answer hidden and revealed) and returns when the view is closed. GUI thread.
    virtual void showStatesDialog();
    // 0 when n is outside 2..5; otherwise the choices shown become min(n, choice count)
    // and that value is returned.
    virtual int setChoicesShown(int n);
    virtual void clearLayoutCache();
    // True when the question must not join a set.
    virtual bool isInvalid(bool lenient) const = 0;
    // True when multiple choice is impossible because the choices are incomplete.
    virtual bool hasUnfilledChoices() const = 0;
    virtual bool containsKind(int kind) const;
    virtual bool hasLineArt() const;
    virtual void shuffleChoices(bool singlePass) = 0;
    // Lays the question out with its top-left corner at the position and, unless measuring,
    // draws it; the size includes the space after. Measuring without compact choices
    // answers from the layout cache while it is valid.
    virtual MIntSize printQuestion(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly,
        bool showNumber, bool compactChoices) = 0;
    // The answer-key entry, never cached.
    virtual MIntSize printAnswer(MIntSize& result, MDrawContext& dc, const MIntPoint& topLeft, bool measureOnly) = 0;
    // The question's record for the online classroom, owned by the caller. May run on a
    // worker thread, one thread per question: it renders the question in its four forms and
    // puts format, answers flag and layout cache back afterwards.
    virtual MNimbraQuestion* exportToNimbra() = 0;

    // Setters answer 1 when taken and 0 when the value is refused (the field is unchanged).
    int setNumber(int number);
    int setSpaceAfter(int twips);
    void addSpaceAfter(int twips);
    int setAnswerFormat(int format);
    // 9 is always taken; 8 and 10 only with filled choices.
    int trySetAnswerFormat(int format);
    bool canSwitchToMultipleChoice() const;
    int setChoiceCount(int count);
    void placeNoneOfThese();
    void setSignature(int kind, int s1, int s2, int s3, int s4, int s5, int s6);
    void setSignature(const Signature& signature) { m_signature = signature; }
    bool hasSameSignature(const MQuestion& other) const { return m_signature == other.m_signature; }
    const Signature& signature() const { return m_signature; }
    CString getLetters() const;
    // Five bytes; a shorter text leaves the letters as they are.
    void setLetters(const CString& letters);
    void setModificationTime(const QDateTime& time);
    // Records the units and variable preferences in force (whenever the text is set).
    void stampPreferences();
    bool hitTest(int page, const MIntPoint& point, MIntRect& rect) const;
    void resetDefaults();
    // The pictures of the states preview, drawn from deep copies: the question itself is not
    // touched, so its layout cache and placement stay as they are.
    MQuestionStates renderStates() const;
    // The question as the page prints it, without its number, at the zoom (400 is 384 dpi):
    // trimmed to its ink with kPictureBorder blank pixels on every side, on a transparent
    // ground. Where the page placed the question is kept. Null when it cannot be drawn.
    QImage printedPicture(int zoomPercent);
    static constexpr int kPictureBorder = 10;
    // Puts printedPicture on the clipboard at its zoom's resolution; false when it could not.
    bool copyPictureToClipboard(int zoomPercent);
    // Expires when the question is destroyed: widgets that show a question outside the
    // assignment view hold this instead of trusting their pointer.
    std::weak_ptr<const void> lifeWatch() const { return m_life.watch(); }

    int number() const { return m_number; }
    int spaceAfter() const { return m_spaceAfter; }
    int answerFormat() const { return m_answerFormat; }
    int choicesShown() const { return m_choicesShown; }
    int choiceCount() const { return m_choiceCount; }
    int noneOfThesePlace() const { return m_noneOfThesePlace; }
    bool noneOfTheseAllowed() const { return m_noneOfTheseAllowed != 0; }
    void setNoneOfTheseAllowed(bool allowed) { m_noneOfTheseAllowed = allowed ? 1 : 0; }
    bool isNumbered() const { return m_numbered != 0; }
    void setNumbered(bool numbered) { m_numbered = numbered ? 1 : 0; }
    bool answersRevealed() const { return m_answersRevealed != 0; }
    void setAnswersRevealed(int revealed);
    const CString& leadText() const { return m_leadText; }
    void setLeadText(const CString& text, bool show);
    bool showsLeadText() const { return m_showLeadText != 0; }
    bool layoutValid() const { return m_layoutValid != 0; }
    void setLayoutValid() { m_layoutValid = 1; }
    // Tells this question from every other made in this run, one made later at the same
    // address included; a copy or an assignment takes a new one. The page flow keeps it to
    // know a set it laid out before.
    quint64 serial() const { return m_serial; }
    const MPlacement& placement() const { return m_placement; }
    MPlacement& placement() { return m_placement; }
    int modificationStatus() const { return m_modificationStatus; }
    const QDateTime& modificationTime() const { return m_modificationTime; }
    int unitsPreference() const { return m_unitsPreference; }
    int variablePreference() const { return m_variablePreference; }

protected:
    // The choice places that the shuffle and the shown-choices rule move together.
    void setNoneOfThesePlace(int place) { m_noneOfThesePlace = place; }
    // The record Serialize writes or reads, with one more keyed entry for what the content
    // keeps outside its own records: the bytes are written when not empty, and the ones read
    // (empty when the record has none) are returned.
    QByteArray serializeRecord(CArchive& ar, const QByteArray& figureDescriptions);

private:
    void copyFrom(const MQuestion& other);
    static quint64 nextSerial();

    qint32 m_spaceAfter = 480;
    qint32 m_number = 0;
    qint32 m_numbered = 1;
    qint32 m_answerFormat = FormatNotSet;
    qint32 m_choicesShown = 4;
    qint32 m_choiceCount = 5;
    qint32 m_noneOfThesePlace = -1;
    qint32 m_noneOfTheseAllowed = 1;
    std::array<char, 5> m_letters { 'A', 'B', 'C', 'D', 'E' };
    CString m_leadText;
    qint32 m_answersRevealed = 0;
    qint32 m_showLeadText = 0;
    qint32 m_layoutValid = 0;
    quint64 m_serial = nextSerial();
    MPlacement m_placement;
    qint32 m_modificationStatus = MadeByGenerator;
    QDateTime m_modificationTime;
    qint32 m_unitsPreference = 0;
    qint32 m_variablePreference = 0;
    Signature m_signature {};
    MLifeToken m_life;
};
