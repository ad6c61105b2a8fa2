/*
 * Builds a blank n by n grid from n + 1 lines in each direction, since both outer edges are drawn:
 * an n of 3 takes eight segments.
 */
#include "kit/diagrams/MDiagramMaker.h"

#include "core/model/CString.h"
#include "figures/MShape.h"
#include "figures/MSimpleLineSegment.h"

MShape* MDiagramMaker::shapeGrid(int n) const
{
    auto* grid = new MShape(CString("Shape Grid"));
    for (int i = 0; i <= n; ++i) {
        grid->addElement(new MSimpleLineSegment(i, 0, i, n, CString()));
        grid->addElement(new MSimpleLineSegment(0, i, n, i, CString()));
    }
    grid->descriptionText.Format("A blank %i by %i grid of squares.", n, n);
    return grid;
}
