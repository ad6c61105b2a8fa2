#pragma once

#include "custom/MGraphSettings.h"
#include "graphs/MUserGraphElement.h"

class CArchive;
class MMathList;

// The graph of one answer or wrong choice of a custom question: its look and the lines typed
// onto it. Never kept as a figure: the figure is built anew each time the choice is made.
class MUserChoiceGraph
{
public:
    MUserChoiceGraph();
    MUserChoiceGraph(const MUserChoiceGraph& other);
    MUserChoiceGraph& operator=(const MUserChoiceGraph& other);
    virtual ~MUserChoiceGraph();

    virtual void Serialize(CArchive& ar);

    // The choice's text and the graph stacked (the text first when `below` is set) as one
    // item of a new list, which owns the figure. Each line keeps the message of its plotting.
    MMathList combineWithText(const MMathList& text);
    // Back to the defaults with at least two blank lines; no line is removed.
    void reset();

    static constexpr double kStandardSize = 1872; // twips, 1.3 inches

    MGraphSettings settings;
    qint32 below = 1;
    MUserGraphElementList elements;
};
