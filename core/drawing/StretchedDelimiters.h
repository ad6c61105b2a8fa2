#pragma once

#include "core/drawing/MLayoutBox.h"

class MDrawContext;
class QFont;
class QString;

// Brackets and big signs grown to the height of what they enclose. Positions are (left x,
// baseline y) in the context's logical units, y up, and advance by the returned width only
// when something is drawn.

// The glyph's natural box stretched to the target box's height (taller still with heightFix,
// so the visible ink rather than the glyph cell fills the box), widened by widenPercent of
// the height growth, narrowed to 82 % (46 % for the Symbol family), and turned by angle
// degrees about its top-left corner. Returns the target's height and descent with the new
// width. A font without a natural size gives width 0 and draws nothing.
MLayoutBox layoutStretchedText(MDrawContext& context, const QFont& font, const QString& text, MIntPoint& position,
    const MLayoutBox& box, bool heightFix, bool measureOnly, int widenPercent, double angle);
MLayoutBox layoutParenthesis(MDrawContext& context, MIntPoint& position, const QFont& font, const MLayoutBox& box,
    bool opening, bool measureOnly);
// The angle brackets around vector components, drawn as a polyline as wide as a space.
MLayoutBox layoutAngleBracket(const MLayoutBox& contentBox, bool opening, MDrawContext& context, MIntPoint& position,
    const QFont& font, bool measureOnly);
