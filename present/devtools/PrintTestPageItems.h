#pragma once

// Shared by the two halves of the print test pages; not for other users.

#include <QtCore/QString>
#include <memory>
#include <vector>

class MDrawContext;
class MIntPoint;
class MPrintable;

namespace PrintTestPages {

using Items = std::vector<std::unique_ptr<MPrintable>>;

// Draws each item with drawTestItem, in order.
void drawItems(MDrawContext& context, Items& items, MIntPoint& pen);

// The figure and plane pages, 19 to 24, below their title.
void drawFigurePage(MDrawContext& context, int page, MIntPoint& pen);

} // namespace PrintTestPages
