#pragma once

class MShape;

// Steps on number-line figures that the number-line topics share. The figures are those of
// numberLineWithDots: a line whose tick labels are named "x = %i Label" and a sub-figure
// "Intervals" holding the dots.

// Takes every tick label other than those at -tickStep, 0 and tickStep off the figure, for
// the integers -halfRange to halfRange: into target, or deleted when target is null.
void moveLabelsAwayFromZero(MShape& figure, int halfRange, int tickStep, MShape* target);

// Moves the dots' sub-figures ("Intervals", at any depth) from the figure into target,
// leaving the bare line.
void moveDotsInto(MShape& figure, MShape& target);

// Recolours an answer overlay (the dots, letters, labels and texts that only the answer shows)
// red, each element keeping its alpha. Labels drawn as styled text carry a colour of their
// own that the figure's recolouring leaves alone; they turn red as well.
void colorAnswerOverlayRed(MShape& overlay);

// Tick labels that would run into each other on a short line (ticks from min to max every
// step).

// The least spacing, in ticks, at which the labels of the ticks at multiples of spacing x
// step keep a third of a label apart from their neighbours: 1 when every label has room;
// else the least that still labels both ends, or failing that 2, 4, 8 ...
int tickLabelSpacing(MShape& figure, int min, int max, int step);

// Removes the labels of the ticks that are not multiples of spacing x step; 0 keeps its label.
void keepTickLabelsEvery(MShape& figure, int min, int max, int step, int spacing);
