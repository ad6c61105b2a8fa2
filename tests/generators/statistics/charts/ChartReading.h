#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <optional>

class MLabel;
class MShape;
class MSimplePolygon;

// Reading a built chart back as a reader sees it: texts of labels, boxes of bars, the rows of
// a table, found by the names and positions the chart drew them with.
namespace chartread {

// The text a label shows.
QString labelText(const MLabel& label);

// The element of that exact name at any depth, or null.
MLabel* labelNamed(MShape& chart, const QString& name);
MSimplePolygon* polygonNamed(MShape& chart, const QString& name);

struct Box
{
    double left = 0;
    double right = 0;
    double bottom = 0;
    double top = 0;
};
// The bounds of a polygon's vertices.
Box boxOf(const MSimplePolygon& polygon);

// Every label's text (empty ones left out), top row first and left to right within a row; a
// label whose middle lies within the height of a row's first label shares its row.
QList<QStringList> textRows(const MShape& chart);

// The number line of a one-axis chart as the figure draws it, read back from its ticks:
// x = origin + scale * v.
struct AxisReading
{
    double origin = 0;
    double scale = 0;
    double axisY = 0;

    double valueAt(double x) const { return (x - origin) / scale; }
    // Tick positions are whole twips: a value read back is good to about a twip.
    double tolerance() const { return 1.01 / scale; }
};
// Nothing when the chart has fewer than two ticks.
std::optional<AxisReading> readAxis(const MShape& chart);

// The value texts of a built data list in the list's own order: row by row for a plain grid;
// for a table of named values (name and value column pairs side by side), down each pair of
// columns in turn. Header and title texts are left out.
QStringList dataListValueTexts(const MShape& list, bool named);

// A number as the chart writes it ("1,234.5" or "-4"), commas removed; false for other text.
bool readNumber(const QString& text, double& value);

} // namespace chartread
