#pragma once

#include "custom/MGraphSettings.h"
#include "graphs/MUserGraphElement.h"

class CArchive;
class MExpQuestion;

// The graph of a custom question: stacked with the question's text, or the question's work
// shape with the answer drawn over it by a second list of lines. Never kept as a figure: the
// figures are built anew each time the question is made.
class MUserQuestionGraph
{
public:
    MUserQuestionGraph();
    MUserQuestionGraph(const MUserQuestionGraph& other);
    MUserQuestionGraph& operator=(const MUserQuestionGraph& other);
    virtual ~MUserQuestionGraph();

    virtual void Serialize(CArchive& ar);

    // Puts the graph into the question, which owns the figures made for it.
    void applyToQuestion(MExpQuestion& question);
    // Back to the defaults with at least two blank lines in each list; no line is removed.
    void reset();

    MGraphSettings settings;
    qint32 partOfQuestion = 1;
    qint32 always = 1;
    qint32 below = 1;
    MUserGraphElementList questionElements;
    MUserGraphElementList answerElements;
};
