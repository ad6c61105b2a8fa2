#pragma once

class MShape;

// Tick labels of a number-line figure (as MLineGraph::toShape names them: "x = %i Label",
// ticks from min to max every step) that would run into each other on a short line.

// The least spacing, in ticks, at which the labels of the ticks at multiples of spacing x
// step keep a third of a label apart from their neighbours: 1 when every label has room;
// else the least that still labels both ends, or failing that 2, 4, 8 ...
int tickLabelSpacing(MShape& figure, int min, int max, int step);

// Removes the labels of the ticks that are not multiples of spacing x step; 0 keeps its label.
void keepTickLabelsEvery(MShape& figure, int min, int max, int step, int spacing);
