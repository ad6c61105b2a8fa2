#pragma once

#include <QtCore/QList>

class MLabel;
class MLineGraph;
class MShape;

// A number line with a blue, half-transparent dot at each value and, where one is given,
// a label standing above its dot: a new figure the caller owns, holding the line's figure
// (every tick labelled "x = %i Label") and then the dots' figure ("Interval 1 Group",
// "Interval 2 Group" ...). sizeAndOrientation is the line's size code (0 small, 1 large); the line is
// consumed. Null when the line cannot be drawn.
MShape* numberLineWithDots(MLineGraph& line, const QList<double>& values, const QList<MLabel>& labels,
    int sizeAndOrientation);

// Removes every tick label of the figure except the one at 0, for integer ticks from -range to range.
void keepOnlyZeroLabel(MShape& figure, int range);
