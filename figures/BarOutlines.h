#pragma once

class MShape;

// Makes every bar of the shape ("Bar %i" with its "Bar Outline %i") whose fill is its
// outline's colour (the whole shape drawn in an answer's red) a pale wash of that colour, so
// that the outlines part neighbouring bars again.
void keepBarOutlinesApart(MShape& shape);
