#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// Shortening of the path data the vector paint device writes: absolute moveto, lineto and
// cubic curveto commands, every point as "x,y", separated by spaces. Anything else comes
// back unchanged.

// Each lineto and curveto in the shortest of its absolute and relative forms; a final lineto
// back to the start becomes "z" when closing is allowed.
QString rewriteSvgPathData(const QString& data, bool closingAllowed);
// One "L" or "C" token; the current point moves to the command's end point.
QString compactLineTo(const QString& token, double& currentX, double& currentY);
QString compactCurveTo(const QString& token, double& currentX, double& currentY);
// A new token at every letter after the first character, each trimmed.
QStringList tokenizePathData(const QString& data);
// Polyline points ("x,y x,y ...") as path data, and the same compacted but never closed.
QString pointsToPathData(const QString& points);
QString pointsToCompactPathData(const QString& points);
