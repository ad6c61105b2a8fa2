/*
 * Stores the settings and two lists of lines that make up a question's graph, and turns them into
 * figures on request. applyToQuestion has two paths chosen by partOfQuestion: either the figure is
 * stacked with the question's content, or it becomes the work shape with a separate answer shape.
 * Serialize writes and reads the fields in one fixed order.
 */
#include "custom/MUserQuestionGraph.h"

#include "core/model/ArchiveChecks.h"
#include "core/model/CArchive.h"
#include "custom/UserGraphFigures.h"
#include "document/MExpQuestion.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"

#include <algorithm>
#include <memory>

namespace {

constexpr qint32 kQuestionGraphVersion = 1;
constexpr double kStandardSize = 2880; // twips, 2 inches
constexpr qint32 kQuestionLineColor = 0xAA0000;
constexpr qint32 kAnswerLineColor = 255; // red, as 0xBBGGRR

// Four bytes must be available before the read. Other values are forced into range, so 7 becomes 1
// and -3 becomes 0.
qint32 readFlag(CArchive& ar)
{
    requireArchiveBytes(ar, 4);
    qint32 flag = 0;
    ar >> flag;
    return std::clamp<qint32>(flag, 0, 1);
}

} // namespace

MUserQuestionGraph::MUserQuestionGraph() = default;

MUserQuestionGraph::MUserQuestionGraph(const MUserQuestionGraph& other)
    : settings(other.settings)
    , partOfQuestion(other.partOfQuestion)
    , always(other.always)
    , below(other.below)
    , questionElements(other.questionElements)
    , answerElements(other.answerElements)
{
}

MUserQuestionGraph& MUserQuestionGraph::operator=(const MUserQuestionGraph& other)
{
    if (this != &other) {
        settings = other.settings;
        partOfQuestion = other.partOfQuestion;
        always = other.always;
        below = other.below;
        questionElements = other.questionElements;
        answerElements = other.answerElements;
    }
    return *this;
}

MUserQuestionGraph::~MUserQuestionGraph() = default;

void MUserQuestionGraph::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kQuestionGraphVersion << partOfQuestion << always << below;
        settings.Serialize(ar);
        questionElements.Serialize(ar);
        answerElements.Serialize(ar);
        return;
    }
    // Read whole before anything is replaced, so that a refused record changes nothing.
    readSchema(ar, kQuestionGraphVersion);
    // The three flags are told apart only by position and must be read in the order they are
    // written above.
    const qint32 readPart = readFlag(ar);
    const qint32 readAlways = readFlag(ar);
    const qint32 readBelow = readFlag(ar);
    MGraphSettings readSettings;
    readSettings.Serialize(ar);
    MUserGraphElementList readQuestion;
    readQuestion.Serialize(ar);
    MUserGraphElementList readAnswer;
    readAnswer.Serialize(ar);
    // Nothing below reads from the archive; the locals now replace the fields together.
    partOfQuestion = readPart;
    always = readAlways;
    below = readBelow;
    settings = readSettings;
    questionElements = readQuestion;
    answerElements = readAnswer;
}

// The always flag and the answer lines matter only when partOfQuestion is 0, and below only when
// it is not.
void MUserQuestionGraph::applyToQuestion(MExpQuestion& question)
{
    std::unique_ptr<MGeometryGraph> figure(UserGraphFigures::plottedGraph(settings, questionElements));
    if (partOfQuestion == 0) {
        question.setWorkShape(figure.release());
        // Only the window and size of the plane stay, so the answer lines land where they
        // belong on the work shape below them.
        std::unique_ptr<MGeometryGraph> answer(settings.makeGraph());
        // The same settings give the answer the same plane as the work shape; clearing its
        // elements leaves just the answer lines to be drawn.
        answer->deleteAllElements();
        answerElements.plotOn(answer.get());
        question.setAnswerShape(answer.release());
        question.setAlwaysShowWorkShape(always);
        return;
    }
    // The figure is passed by reference here and not released, so it is destroyed on return. The
    // question's present content is read and replaced, so it has to be set beforehand.
    question.setQuestion(UserGraphFigures::stackedWithText(question.getQuestion(), *figure, below != 0));
}

void MUserQuestionGraph::reset()
{
    settings.setPhysicalSize(kStandardSize, kStandardSize);
    settings.setWindow(-8, 8, -8, 8);
    settings.setOptions(1, 1, 0, 1, 0);
    // With this value applyToQuestion takes the stacking path, though the answer lines are
    // prepared too.
    partOfQuestion = 1;
    below = 1;
    always = 1;
    UserGraphFigures::blankLines(questionElements, kQuestionLineColor);
    UserGraphFigures::blankLines(answerElements, kAnswerLineColor);
}
