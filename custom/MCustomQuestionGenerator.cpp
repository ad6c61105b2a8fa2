#include "custom/MCustomQuestionGenerator.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "core/util/ContentHash.h"
#include "core/util/MGlobalObject.h"
#include "custom/CustomQuestionText.h"
#include "custom/MCustomQuestionEditorFields.h"
#include "document/MExpQuestion.h"
#include "document/MQueryOptions.h"
#include "document/assignment/MDocument.h"
#include "graphs/MMathList.h"
#include "math/objects/MMathObject.h"

#include <algorithm>
#include <array>
#include <vector>

ZV_IMPLEMENT_SERIAL(MCustomQuestionGenerator, "CObject", 1)

// makeEditor is defined with the editor it makes (MCustomQuestionOptions.cpp).

namespace {

// The record keeps the answer among the wrong choices: five places, with the index of the
// answer.
constexpr int kStoredPlaces = 5;

qint32 readInt(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 value = 0;
    ar >> value;
    return value;
}

// Signature numbers from the question's bytes, so that the same typed question is one
// question; read as signed bytes.
std::array<qint32, 6> textSignature(const CString& text)
{
    std::array<qint32, 6> numbers {};
    const int n = text.GetLength();
    if (n < 2) {
        numbers[0] = static_cast<signed char>(text.GetAt(0));
        return numbers;
    }
    for (int k = 0; k < 6; ++k)
        numbers[k] = static_cast<signed char>(text.GetAt((5 * (k + 1)) % (n - 1)));
    return numbers;
}

} // namespace

MCustomQuestionGenerator::MCustomQuestionGenerator() { setDescription("Custom Question"); }

MCustomQuestionGenerator::~MCustomQuestionGenerator() = default;

void MCustomQuestionGenerator::Serialize(CArchive& ar)
{
    MGenerator::Serialize(ar);
    if (ar.IsStoring()) {
        ar << kSchema << fields.multipleChoice << qint32(0) << fields.questionText << fields.answerText;
        for (const CString& text : fields.choiceText)
            ar << text;
        ar << fields.pageWrap << fields.questionHasGraph;
        fields.questionGraph.Serialize(ar);
        ar << fields.answerHasGraph;
        for (const qint32 attached : fields.choiceHasGraph)
            ar << attached;
        fields.answerGraph.Serialize(ar);
        for (MUserChoiceGraph& graph : fields.choiceGraph)
            graph.Serialize(ar);
        return;
    }

    // Read whole before anything is replaced, so that a refused record changes nothing.
    const qint32 schema = readSchema(ar, kSchema);
    MCustomQuestionFields read = fields;
    read.multipleChoice = readInt(ar);
    const qint32 answerPlace = readInt(ar);
    ar >> read.questionText;
    std::array<CString, kStoredPlaces> texts;
    for (CString& text : texts)
        ar >> text;
    read.pageWrap = schema >= 2 ? readInt(ar) : 1;

    std::array<qint32, kStoredPlaces> flags {};
    // Older records have no graphs: the graphs keep what they hold, attached to nothing.
    std::array<MUserChoiceGraph, kStoredPlaces> graphs;
    std::copy(read.choiceGraph.begin(), read.choiceGraph.end(), graphs.begin());
    if (schema >= 3) {
        read.questionHasGraph = readInt(ar);
        read.questionGraph.Serialize(ar);
        for (qint32& flag : flags)
            flag = readInt(ar);
        for (MUserChoiceGraph& graph : graphs)
            graph.Serialize(ar);
    } else {
        read.questionHasGraph = 0;
    }

    // The place of the answer among the five; the others are the wrong choices in their
    // stored order. An index out of range moves nothing and the fifth place is dropped.
    const bool answerStored = answerPlace >= 0 && answerPlace < kStoredPlaces;
    if (answerStored) {
        read.answerText = texts[answerPlace];
        read.answerHasGraph = flags[answerPlace];
        read.answerGraph = graphs[answerPlace];
    }
    int choice = 0;
    for (int place = 0; place < kStoredPlaces && choice < MCustomQuestionFields::kWrongChoices; ++place) {
        if (answerStored && place == answerPlace)
            continue;
        read.choiceText[choice] = texts[place];
        read.choiceHasGraph[choice] = flags[place];
        read.choiceGraph[choice] = graphs[place];
        ++choice;
    }
    read.keepWithinRules();
    read.lastModified = fields.lastModified;
    fields = read;
    optionsToDialog();
}

int MCustomQuestionGenerator::setAnswerFormat(int code)
{
    if (code == MQuestion::FreeResponse) {
        fields.multipleChoice = 0;
    } else if (code == MQuestion::MultipleChoice) {
        if (!fields.anyChoiceFilled())
            return 0;
        fields.multipleChoice = 1;
    } else {
        return MGenerator::setAnswerFormat(code);
    }
    if (MCustomQuestionEditorFields* e = editor())
        e->fields.multipleChoice = fields.multipleChoice;
    return MGenerator::setAnswerFormat(code);
}

MExpQuestion* MCustomQuestionGenerator::makeQuestion()
{
    MDocument& document = theGlobalObject.document();
    const int questionWidth = fields.pageWrap != 0 ? document.pageDrawingWidth() : document.columnDrawingWidth();
    MMathList questionList;
    if (!CustomQuestionText::parseTyped(questionList, fields.questionText, questionWidth))
        return nullptr;

    const bool answerFilled = fields.answerFilled();
    MMathList answer;
    if (answerFilled) {
        if (!CustomQuestionText::parseTyped(answer, fields.answerText, kChoiceWidth))
            return nullptr;
        if (fields.answerHasGraph != 0)
            answer = fields.answerGraph.combineWithText(answer);
    } else {
        answer = MMathList(MMathObject(" "));
    }
    // The answer first, then the wrong choices unlike every list before them: a repeat would
    // be refused its place, and counting it would offer a blank choice instead.
    std::vector<MMathList> offered { answer };
    int filled = answerFilled ? 1 : 0;
    for (int i = 0; i < MCustomQuestionFields::kWrongChoices; ++i) {
        if (!fields.choiceFilled(i))
            continue;
        MMathList choice;
        if (!CustomQuestionText::parseTyped(choice, fields.choiceText[i], kChoiceWidth))
            return nullptr;
        if (fields.choiceHasGraph[i] != 0)
            choice = fields.choiceGraph[i].combineWithText(choice);
        ++filled;
        const auto repeats = [&choice](const MMathList& earlier) { return earlier.isEqual(choice); };
        if (std::none_of(offered.begin(), offered.end(), repeats))
            offered.push_back(std::move(choice));
    }
    filled = std::min(filled, int(offered.size()));

    auto q = std::make_unique<MExpQuestion>();
    q->setAnswerFormat(fields.multipleChoice != 0 ? MQuestion::MultipleChoice : MQuestion::FreeResponse);
    q->setAnswersRevealed(answersRevealed());
    int shown = filled;
    if (filled < 2) {
        q->setAnswerFormat(MQuestion::FreeResponse);
    } else {
        q->setChoiceCount(filled);
        shown = std::min(filled, theGlobalObject.preferences.NumChoices.load());
    }
    const std::array<qint32, 6> s = textSignature(fields.questionText);
    q->setSignature(kKindCode, s[0], s[1], s[2], s[3], s[4], s[5]);
    q->setQuestion(questionList);
    if (fields.questionHasGraph != 0) {
        fields.questionGraph.applyToQuestion(*q);
        // The answer drawn on the graph leaves the typed answer unseen unless it is asked for:
        // what the teacher typed shows beside it on the page and in the key.
        if (fields.questionGraph.partOfQuestion == 0 && !fields.answerText.IsEmpty())
            q->setStillShowAnswerWithWorkShape(1);
    }
    // Before any choice is placed: the question moves its answer when this is set.
    q->setChoicesShown(shown);
    for (int place = 0; place < int(offered.size()); ++place)
        q->setChoice(place, offered[place], place == 0);

    // Samples in the open editor show the answer first; questions for the assignment are
    // shuffled once.
    if (!m_samplesForEditor)
        q->shuffleChoices(true);
    return q.release();
}

MCustomQuestionEditorFields* MCustomQuestionGenerator::editor() const
{
    return dynamic_cast<MCustomQuestionEditorFields*>(existingOptionsDialog());
}

void MCustomQuestionGenerator::optionsToDialog()
{
    if (MCustomQuestionEditorFields* e = editor())
        e->fields = fields;
}

void MCustomQuestionGenerator::optionsFromDialog()
{
    MCustomQuestionEditorFields* e = editor();
    if (!e)
        return;
    fields = e->fields;
    fields.keepWithinRules();
    m_samplesForEditor = e->isEditorShown();
}

QByteArray MCustomQuestionGenerator::getSettings() { return computeSha256(MGenerator::getSettings()); }

void MCustomQuestionGenerator::lockEditor()
{
    m_editorLocked = true;
    if (MCustomQuestionEditorFields* e = editor())
        e->locked = 1;
}

std::unique_ptr<MQueryOptions> MCustomQuestionGenerator::createOptionsDialog()
{
    std::unique_ptr<MQueryOptions> made = makeEditor ? makeEditor() : nullptr;
    if (auto* e = dynamic_cast<MCustomQuestionEditorFields*>(made.get())) {
        e->locked = m_editorLocked ? 1 : 0;
        e->fields = fields;
    }
    return made;
}
