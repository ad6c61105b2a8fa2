/*
 * Puts together the parts a question with a typed graph is made of, with no state kept between
 * calls. Each function works on what the caller passes in and leaves the result with the caller.
 */
#include "custom/UserGraphFigures.h"

#include "custom/MGraphSettings.h"
#include "figures/MShape.h"
#include "graphs/MGeometryGraph.h"
#include "graphs/MMathList.h"
#include "graphs/MUserGraphElement.h"
#include "graphs/MVerticalList.h"
#include "math/objects/MMathObject.h"

namespace UserGraphFigures {

MGeometryGraph* plottedGraph(const MGraphSettings& settings, MUserGraphElementList& elements)
{
    MGeometryGraph* graph = settings.makeGraph();
    elements.plotOn(graph);
    return graph;
}

MMathList stackedWithText(const MMathList& text, const MShape& figure, bool textFirst)
{
    // The stack goes to the item built at the end and that item to the result list, so nothing
    // here deletes it.
    auto* stack = new MVerticalList;
    // The figure is copied once, straight into its line.
    auto addFigureLine = [&] { stack->lineAt(stack->lineCount(), true)->appendOwned(new MMathObject(figure)); };
    if (textFirst) {
        stack->addLine(text);
        addFigureLine();
    } else {
        addFigureLine();
        stack->addLine(text);
    }
    MMathList result;
    result.appendOwned(new MMathObject(stack));
    return result;
}

void blankLines(MUserGraphElementList& elements, int color)
{
    constexpr int kBlankLines = 2;
    // Resizing comes first so that the setters below also reach the lines it adds.
    elements.resize(kBlankLines);
    elements.setColorAll(color);
    elements.setCommandAll(CString());
    elements.setThicknessAll(1.0);
}

} // namespace UserGraphFigures
