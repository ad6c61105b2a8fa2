#pragma once

class QColor;
class QFont;
class QPen;

// The pen of fraction bars and radical signs: width = pixel size / 24 (0, a cosmetic pen,
// below 24), flat cap, miter join. Returns pen.
QPen& makeExpressionPen(QPen& pen, const QFont& font, const QColor& colour);
