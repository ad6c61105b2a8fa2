#pragma once

#include "core/model/CString.h"
#include "custom/MUserChoiceGraph.h"
#include "custom/MUserQuestionGraph.h"

#include <QtCore/QDateTime>
#include <QtCore/QtGlobal>
#include <array>

// The content of one question a teacher types: the texts in the math text language, the
// question type, the wrap, and the graphs with the flags that attach them. A custom question
// set holds these as its settings and its editor holds a copy of them while it is open; the
// two exchange them whole.
struct MCustomQuestionFields
{
    static constexpr int kWrongChoices = 4;

    qint32 multipleChoice = 0;
    CString questionText;
    CString answerText;
    std::array<CString, kWrongChoices> choiceText;
    // 0: the question wraps at the width of one of two page columns; 1: of the whole page.
    qint32 pageWrap = 0;
    qint32 questionHasGraph = 0;
    MUserQuestionGraph questionGraph;
    qint32 answerHasGraph = 0;
    MUserChoiceGraph answerGraph;
    std::array<qint32, kWrongChoices> choiceHasGraph {};
    std::array<MUserChoiceGraph, kWrongChoices> choiceGraph;
    // When the question this content was taken from was last changed; never stored.
    QDateTime lastModified;

    // The answer, or wrong choice i (0 to 3), says something: a text or an attached graph.
    bool answerFilled() const { return !answerText.IsEmpty() || answerHasGraph != 0; }
    bool choiceFilled(int i) const { return !choiceText[i].IsEmpty() || choiceHasGraph[i] != 0; }
    bool anyChoiceFilled() const;

    // Every switch and flag to 0 or 1, as the editor's controls can hold them.
    void keepWithinRules();
};
