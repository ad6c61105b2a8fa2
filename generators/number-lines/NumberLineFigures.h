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

// Recolours the figure in the answer red, every element keeping its alpha.
void colourAsAnswer(MShape& figure);
