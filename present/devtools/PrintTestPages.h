#pragma once

#include <QtCore/QString>

class MDrawContext;
class MIntPoint;
class MPrintable;
class QFont;
class QPagedPaintDevice;

// Pages that show on paper how the fonts and printables measure and draw: a column of
// sample items, each with the outline of its measured box and, on its baseline at the left,
// its width, height and descent in twips. Every page expects a context that already has the
// twips mapping at scale 1 (origin at the top-left of the printable area, y up).
namespace PrintTestPages {

// The pages, numbered as the viewer's entries 1 to 24.
constexpr int kFirstPage = 1;
constexpr int kLastPage = 24;

// The title of a page, "Qt <version> (<platform>) - ... Print Test"; empty for other numbers.
QString title(int page);
// Draws one page; nothing for a number outside 1..24.
void draw(MDrawContext& context, int page);

// One printable: its box outline and the item at x 3500 from the pen's y down, the size line
// at x 360 on its baseline; the pen then moves below it by its height plus 360.
void drawTestItem(MDrawContext& context, MPrintable& printable, MIntPoint& pen);
// One text run in the font, its baseline at the pen's y; the pen then moves 700 down.
void drawTestText(MDrawContext& context, const QFont& font, const QString& text, MIntPoint& pen);

// Twelve pages of the "Basic MExpression" page, each drawn with the shared math font set to
// one style strategy and naming it beside the title; starts a new page on the device before
// every page but the first. The font is left with the strategy it is created with.
void drawStyleStrategySampler(MDrawContext& context, QPagedPaintDevice& device);

} // namespace PrintTestPages
