#pragma once

class MMathList;
class QColor;
class QImage;
class QString;

// The pictures of the preference pages, drawn here rather than shipped: the notations by
// the program's own math layout (so they show what printing will give), the question
// layouts as small page sketches. Each has a light and a dark variant.
namespace PreferencePictures {

// Names: "Int Floor", "Int Bracket", "Int Hollow", "Combinatorics Subscript",
// "Combinatorics Function", "Vector Bold", "Vector Arrow", "Layout Spacious", "Layout Tight".
// An unknown name gives a null image. At a ratio above 1 the image has that many pixels per
// unit and says so (its device pixel ratio), so that it shows at the same size, sharper.
QImage draw(const QString& name, bool dark, double ratio = 1.0);
// Lays the list out in the ink on a transparent ground, scaled so that its longer side is
// longSide pixels. Other pictures of laid-out math (the math palette's) are drawn here too.
// A ratio of 2 or more gives that many times the pixels (rounded to a whole factor), marked
// with it as the image's device pixel ratio.
QImage drawMath(MMathList& list, const QColor& ink, int longSide, double ratio = 1.0);
// A PNG file of the picture, drawn on first use and kept for the life of the program;
// empty when it cannot be written.
QString path(const QString& name, bool dark);

} // namespace PreferencePictures
