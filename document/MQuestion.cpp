/*
 * Keeps a question's state apart from its content, stores and loads it as a versioned record, and
 * makes pictures of the question. Setters for things such as the number, format, letters and lead
 * text clear m_layoutValid, the flag that lets a measured size be reused. Copies share the
 * signature but get their own serial. Loading gathers a whole record in locals, checks it, and
 * only then assigns the fields. The states preview draws clones, while printedPicture lays out the
 * question itself and then puts its placement and flag back.
 */
#include "document/MQuestion.h"

#include "core/drawing/MIntRect.h"
#include "core/export/PrintableExport.h"
#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/model/MSerializeHelper.h"
#include "core/util/RandomHelpers.h"
#include "core/util/MGlobalObject.h"
#include "document/DocumentPrompts.h"
#include "document/MQuestionPrintable.h"
#include "document/MQuestionStates.h"

#include <QtGui/QImage>
#include <algorithm>
#include <atomic>
#include <memory>

namespace {

// Written first in each record. Loading reads the choice count from schema 2 on, the numbered flag
// from 3 and the keyed list from 4, so a new fixed field needs a higher number and its own branch
// in serializeRecord.
constexpr qint32 kQuestionSchema = 4;

// The names of the keyed fields every question stores, made once: loading looks each up by name.
struct QuestionFieldNames
{
    // These texts are the lookup keys for saved records, so changing a spelling would stop older
    // entries from being found.
    const CString noneOfThese { "choiceIsNoneOfThese" };
    const CString modified { "lastModifiedDateTime" };
    const CString noneOfTheseAllowed { "allowChoiceIsNoneOfThese" };
    const CString status { "modificationStatus" };
    const CString units { "preferenceUnits" };
    const CString variables { "preferenceVariablePreference" };
    const CString figureDescriptions { "figureDescriptions" };
};

// The local static is built on the first call, and the language makes that initialization
// thread-safe, which matters because questions are also made on worker threads.
const QuestionFieldNames& questionFieldNames()
{
    static const QuestionFieldNames names;
    return names;
}

// The upper limit matches the five places in m_letters.
bool validChoiceLimit(int n) { return n >= 2 && n <= 5; }

// Stored values that would index past the choice places or print garbage labels make the
// record corrupt; the setters keep every value made here inside these ranges.
void checkLoadedRanges(int format, int shown, int count, int noneOfThese, const std::array<char, 5>& letters)
{
    // The cast keeps bytes from 0x80 up valid where char is signed: 0xE9 would otherwise be
    // negative and fail the test. 0x1F and 0x7F are refused.
    const bool lettersOk = std::all_of(letters.begin(), letters.end(),
        [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F; });
    if (format < MQuestion::MultipleChoice || format > MQuestion::FormatNotSet || !validChoiceLimit(shown)
        || !validChoiceLimit(count) || noneOfThese < -1 || noneOfThese > 4 || !lettersOk)
        MArchiveCorruptData().raise();
}

} // namespace

MQuestion::MQuestion() = default;

// m_serial and m_life are not copied, so their member initializers give the new question its own
// identity and lifetime token.
MQuestion::MQuestion(const MQuestion& other)
    : CObject(other)
{
    copyFrom(other);
}

MQuestion& MQuestion::operator=(const MQuestion& other)
{
    // Assigning a question to itself must not give it a new serial, or the page flow would take it
    // for a different question.
    if (this != &other) {
        copyFrom(other);
        m_serial = nextSerial();
    }
    return *this;
}

quint64 MQuestion::nextSerial()
{
    // Questions are made on worker threads too.
    static std::atomic<quint64> last { 0 };
    // Relaxed order is enough because the serials only have to differ. The first call returns 0 +
    // 1 = 1, so 0 is not the first serial handed out.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

MQuestion::~MQuestion() = default;

void MQuestion::copyFrom(const MQuestion& other)
{
    // The target keeps its own page: 0 for a newly constructed copy, the former page for an
    // assigned question.
    const int page = m_placement.page;
    m_spaceAfter = other.m_spaceAfter;
    m_number = other.m_number;
    m_numbered = other.m_numbered;
    m_answerFormat = other.m_answerFormat;
    m_choicesShown = other.m_choicesShown;
    m_choiceCount = other.m_choiceCount;
    m_noneOfThesePlace = other.m_noneOfThesePlace;
    m_noneOfTheseAllowed = other.m_noneOfTheseAllowed;
    m_letters = other.m_letters;
    m_leadText = other.m_leadText;
    m_answersRevealed = other.m_answersRevealed;
    m_showLeadText = other.m_showLeadText;
    m_layoutValid = other.m_layoutValid;
    m_placement.position = other.m_placement.position;
    // A size measured for an outdated layout would mislead hit testing.
    m_placement.size = other.m_layoutValid ? other.m_placement.size : MIntSize();
    m_placement.page = page;
    m_modificationStatus = other.m_modificationStatus;
    m_modificationTime = other.m_modificationTime;
    m_unitsPreference = other.m_unitsPreference;
    m_variablePreference = other.m_variablePreference;
    m_signature = other.m_signature;
}

// Writes the six standard keyed entries and drops any figure descriptions found when reading; a
// class that needs them has to call serializeRecord itself.
void MQuestion::Serialize(CArchive& ar) { serializeRecord(ar, QByteArray()); }

QByteArray MQuestion::serializeRecord(CArchive& ar, const QByteArray& figureDescriptions)
{
    if (ar.IsStoring()) {
        // The fields before the keyed list carry no names, so their order and widths here must
        // match the reads below exactly.
        ar << kQuestionSchema << m_spaceAfter << m_number << m_answerFormat << m_choicesShown;
        for (char c : m_letters)
            ar << c;
        ar << m_leadText << m_answersRevealed << m_showLeadText;
        for (qint32 v : m_signature)
            ar << v;
        ar << m_choiceCount << m_numbered;
        // Every question writes this list: straight from the fields, no entries built.
        const QuestionFieldNames& names = questionFieldNames();
        // The entry count is given before the entries, so it must equal the number of add calls
        // that follow; a new entry raises both 6 and 7.
        MKeyedListWriter keyed(ar, figureDescriptions.isEmpty() ? 6 : 7);
        keyed.addInt(names.noneOfThese, m_noneOfThesePlace);
        keyed.addDateTime(names.modified, m_modificationTime);
        keyed.addInt(names.noneOfTheseAllowed, m_noneOfTheseAllowed);
        keyed.addInt(names.status, m_modificationStatus);
        keyed.addInt(names.units, m_unitsPreference);
        keyed.addInt(names.variables, m_variablePreference);
        if (!figureDescriptions.isEmpty())
            keyed.addBuffer(names.figureDescriptions, figureDescriptions);
        return QByteArray();
    }

    const qint32 schema = readSchema(ar, kQuestionSchema);
    // Read into locals first, so a refused record leaves the question as it was.
    qint32 spaceAfter = 0, number = 0, format = 0, shown = 0;
    // Four 32-bit integers and five letters make 21 bytes. The lead text that follows has no fixed
    // length, so the fields after it get a check of their own.
    requireArchiveBytes(ar, 4 * 4 + 5);
    ar >> spaceAfter >> number >> format >> shown;
    std::array<char, 5> letters {};
    for (char& c : letters)
        ar >> c;
    CString lead;
    ar >> lead;
    qint32 revealed = 0, showLead = 0;
    Signature signature {};
    // Two flags and seven signature values, 4 * 9 = 36 bytes.
    requireArchiveBytes(ar, 4 * (2 + kSignatureSize));
    ar >> revealed >> showLead;
    for (qint32& v : signature)
        ar >> v;
    // Records too old to hold these values load as a numbered question with five choices.
    qint32 count = 5, numbered = 1;
    if (schema >= 2) {
        requireArchiveBytes(ar, 4);
        ar >> count;
    }
    if (schema >= 3) {
        requireArchiveBytes(ar, 4);
        ar >> numbered;
    }

    qint32 noneOfThese = -1, allowed = 1, status = NoHistory, units = 0, variables = 0;
    QDateTime modified;
    QByteArray descriptions;
    if (schema >= 4) {
        // These three start from the question's present values, not from the defaults that older
        // schemas get.
        noneOfThese = m_noneOfThesePlace;
        allowed = m_noneOfTheseAllowed;
        modified = m_modificationTime;
        const QuestionFieldNames& names = questionFieldNames();
        MSerializeHelper keyed;
        keyed.load(ar);
        keyed.getInt(names.noneOfThese, noneOfThese);
        keyed.getDateTime(names.modified, modified);
        keyed.getInt(names.noneOfTheseAllowed, allowed);
        // -1 matches no status, so it leads to NoHistory below unless there is a modification
        // time.
        int stored = -1;
        keyed.getInt(names.status, stored);
        // A modification time outweighs the stored status: 1 with a time loads as
        // ChangedByTeacher, 1 without one as MadeByGenerator. Unknown numbers without a time
        // become NoHistory, so the status stays within the enum.
        if (stored == ChangedByTeacher || !modified.isNull())
            status = ChangedByTeacher;
        else
            status = stored == MadeByGenerator ? MadeByGenerator : NoHistory;
        keyed.getInt(names.units, units);
        keyed.getInt(names.variables, variables);
        keyed.getBuffer(names.figureDescriptions, descriptions, true);
    }
    // Must come before the first assignment: it raises on a corrupt record, and the question then
    // still has its former state.
    checkLoadedRanges(format, shown, count, noneOfThese, letters);

    m_spaceAfter = spaceAfter;
    m_number = number;
    m_answerFormat = format;
    m_choicesShown = shown;
    m_letters = letters;
    m_leadText = lead;
    m_answersRevealed = revealed;
    m_showLeadText = showLead;
    m_signature = signature;
    m_choiceCount = count;
    m_numbered = numbered;
    m_noneOfThesePlace = noneOfThese;
    m_modificationTime = modified;
    m_noneOfTheseAllowed = allowed;
    m_modificationStatus = status;
    m_unitsPreference = units;
    m_variablePreference = variables;
    // The record holds no layout, so whatever was measured for the former contents must not be
    // reused.
    m_layoutValid = 0;
    return descriptions;
}

CString MQuestion::accessibleText() const { return CString(); }

int MQuestion::setChoicesShown(int n)
{
    if (!validChoiceLimit(n))
        return 0;
    // Asking for 5 when the question has 3 choices shows 3. The layout is dropped even if the
    // number stays the same.
    m_choicesShown = std::min(n, static_cast<int>(m_choiceCount));
    m_layoutValid = 0;
    return m_choicesShown;
}

void MQuestion::clearLayoutCache() { m_layoutValid = 0; }
bool MQuestion::containsKind(int) const { return false; }
bool MQuestion::hasLineArt() const { return false; }

int MQuestion::setNumber(int number)
{
    // 0 is the starting value of a question without a number yet; it comes from construction,
    // resetDefaults, a copy or a record, not from this setter.
    if (number <= 0)
        return 0;
    if (number != m_number) {
        m_number = number;
        m_layoutValid = 0;
    }
    return 1;
}

int MQuestion::setSpaceAfter(int twips)
{
    if (twips != m_spaceAfter) {
        m_spaceAfter = twips;
        m_layoutValid = 0;
    }
    return 1;
}

void MQuestion::addSpaceAfter(int twips)
{
    // Added in 64 bits so that large values cannot overflow, then clamped: 480 with -600 added
    // gives -120, stored as 0.
    const qint64 sum = static_cast<qint64>(m_spaceAfter) + twips;
    m_spaceAfter = static_cast<qint32>(std::clamp<qint64>(sum, 0, INT32_MAX));
    m_layoutValid = 0;
}

int MQuestion::setAnswerFormat(int format)
{
    // The three formats are the consecutive values 8 to 10, so a range test covers them. Unfilled
    // choices are not looked at here; trySetAnswerFormat does that.
    if (format < MultipleChoice || format > FormatNotSet)
        return 0;
    if (format != m_answerFormat) {
        m_answerFormat = format;
        m_layoutValid = 0;
    }
    return 1;
}

int MQuestion::trySetAnswerFormat(int format)
{
    // Free response needs no choices, so it is accepted before hasUnfilledChoices is asked.
    if (format == FreeResponse)
        return setAnswerFormat(format);
    if ((format == MultipleChoice || format == FormatNotSet) && !hasUnfilledChoices())
        return setAnswerFormat(format);
    return 0;
}

bool MQuestion::canSwitchToMultipleChoice() const
{
    return m_answerFormat == FreeResponse && !hasUnfilledChoices();
}

int MQuestion::setChoiceCount(int count)
{
    if (!validChoiceLimit(count))
        return 0;
    // The choices shown are not adjusted here. After lowering the count, call setChoicesShown:
    // with a count of 3, asking for 4 brings the shown number to 3.
    m_choiceCount = count;
    return 1;
}

void MQuestion::placeNoneOfThese()
{
    // When the choice is not allowed, or there are only two choices, the former place stays as it
    // is and is not reset to -1. With 4 shown, the bounds passed are 0 and 3.
    if (m_noneOfTheseAllowed && m_choiceCount > 2)
        m_noneOfThesePlace = randomInt(0, m_choicesShown - 1);
}

void MQuestion::setSignature(int kind, int s1, int s2, int s3, int s4, int s5, int s6)
{
    // hasSameSignature compares place by place, so the same numbers in another order make a
    // different signature.
    m_signature = { kind, s1, s2, s3, s4, s5, s6 };
}

// The length is passed because the array has no terminating zero.
CString MQuestion::getLetters() const { return CString(m_letters.data(), 5); }

void MQuestion::setLetters(const CString& letters)
{
    if (letters.GetLength() < 5)
        return;
    // Every renumbering gives every question its letters: the same ones keep its layout.
    bool changed = false;
    for (int i = 0; i < 5; ++i) {
        // The comparison must come before the assignment, which overwrites the old letter.
        // Characters after the fifth are ignored.
        changed = changed || m_letters[i] != letters.GetAt(i);
        m_letters[i] = letters.GetAt(i);
    }
    if (changed)
        m_layoutValid = 0;
}

void MQuestion::setModificationTime(const QDateTime& time)
{
    m_modificationTime = time;
    // Set together with the time because loading also reads a question with a time as
    // ChangedByTeacher.
    m_modificationStatus = ChangedByTeacher;
}

void MQuestion::stampPreferences()
{
    m_unitsPreference = theGlobalObject.preferences.Units;
    m_variablePreference = theGlobalObject.preferences.VariablePreference;
}

bool MQuestion::hitTest(int page, const MIntPoint& point, MIntRect& rect) const
{
    // The rectangle is written only on a hit; on a miss the caller's value is left alone.
    if (!m_placement.contains(page, point))
        return false;
    rect = m_placement.rect();
    return true;
}

void MQuestion::resetDefaults()
{
    // These values repeat the member initializers in the class, so a changed default must be
    // changed in both places. The page, serial and lifetime token are left as they are.
    m_spaceAfter = 480;
    m_number = 0;
    m_numbered = 1;
    m_answerFormat = FormatNotSet;
    m_choicesShown = 4;
    m_choiceCount = 5;
    m_noneOfThesePlace = -1;
    m_noneOfTheseAllowed = 1;
    m_letters = { 'A', 'B', 'C', 'D', 'E' };
    m_leadText = CString();
    m_answersRevealed = 0;
    m_showLeadText = 0;
    m_layoutValid = 0;
    m_placement.position = MIntPoint();
    m_placement.size = MIntSize();
    m_modificationStatus = MadeByGenerator;
    m_modificationTime = QDateTime();
    m_unitsPreference = 0;
    m_variablePreference = 0;
    m_signature = {};
}

void MQuestion::setAnswersRevealed(int revealed)
{
    // Undo hands back questions already laid out with the answers as they are: their layout stays.
    if (revealed == m_answersRevealed)
        return;
    m_answersRevealed = revealed;
    m_layoutValid = 0;
}

void MQuestion::setLeadText(const CString& text, bool show)
{
    m_leadText = text;
    // The text is kept even when it is not to be shown.
    m_showLeadText = show ? 1 : 0;
    m_layoutValid = 0;
}

MQuestionStates MQuestion::renderStates() const
{
    struct Form
    {
        int format;
        int revealed;
    };
    // The row order must follow MQuestionStates::Form, since the row index is also the picture
    // index: row 2 is multiple choice with the answer hidden.
    static constexpr Form kForms[MQuestionStates::kForms] = {
        { FreeResponse, 0 },
        { FreeResponse, 1 },
        { MultipleChoice, 0 },
        { MultipleChoice, 1 },
    };
    MQuestionStates states;
    for (int i = 0; i < MQuestionStates::kForms; ++i) {
        // Through the stored form, as every copy of a question is made: the copy draws what
        // a saved and reopened question would.
        std::unique_ptr<CObject> copied(cloneObject(this));
        auto* copy = dynamic_cast<MQuestion*>(copied.get());
        if (!copy)
            continue;
        // Uses the setter that does not ask about unfilled choices, so the multiple choice forms
        // are attempted for every question.
        copy->setAnswerFormat(kForms[i].format);
        copy->setAnswersRevealed(kForms[i].revealed);
        MQuestionPrintable printable(*copy);
        MIntRect margins(20, 20, 20, 20);
        states.images[static_cast<size_t>(i)] = renderPrintableToImage(printable, 100, margins, 18, 10);
    }
    return states;
}

QImage MQuestion::printedPicture(int zoomPercent)
{
    // Laying the question out for the picture overwrites where the page placed it and marks
    // its size as known: both go back, or a page laid out next would take the size the
    // placement held before (the size of a layout since cleared) for the question's. The
    // margins grow until the ink stands clear of them, so a figure reaching above or beside
    // the laid-out box comes whole.
    const MPlacement placed = m_placement;
    const qint32 valid = m_layoutValid;
    MQuestionPrintable printable(*this);
    // The blank margin scales with the zoom: 400 gives 50 pixels. Below 8 the division gives 0, so
    // 1 is the least.
    const int blank = std::max(1, zoomPercent / 8);
    MIntRect margins(blank, blank, blank, blank);
    QImage picture = renderPrintableToImage(printable, zoomPercent, margins, blank, kPictureBorder);
    m_placement = placed;
    // Written directly because setLayoutValid can only turn the flag on, and it may have been off
    // before.
    m_layoutValid = valid;
    return picture;
}

bool MQuestion::copyPictureToClipboard(int zoomPercent)
{
    // Dividing by 100.0 keeps the fraction: 250 becomes 2.5, where integer division would give 2.
    return copyImageToClipboardScaled(printedPicture(zoomPercent), zoomPercent / 100.0);
}

void MQuestion::showStatesDialog() { DocumentPrompts::showStates(renderStates()); }
