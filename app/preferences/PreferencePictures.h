#pragma once

class QImage;
class QString;

// The pictures of the preference pages, drawn here rather than shipped: the notations by
// the program's own math layout (so they show what printing will give), the question
// layouts as small page sketches. Each has a light and a dark variant.
namespace PreferencePictures {

// Names: "Int Floor", "Int Bracket", "Int Hollow", "Combinatorics Subscript",
// "Combinatorics Function", "Vector Bold", "Vector Arrow", "Layout Spacious", "Layout Tight".
// An unknown name gives a null image.
QImage draw(const QString& name, bool dark);
// A PNG file of the picture, drawn on first use and kept for the life of the program;
// empty when it cannot be written.
QString path(const QString& name, bool dark);

} // namespace PreferencePictures
