#pragma once

#include <QtCore/QString>

class MShape;

namespace zvtest {

// Why a figure's description leaves a listener unable to tell its labelled lengths apart, or
// empty when it does not: where a figure labels lengths along two or more different lines,
// a bare run of them ("`6` ft, `7` ft") is heard only as a shape's own measures, one a side,
// when the figure is that one named shape and the run is no longer than its standard measures
// (a rectangle's length and width, a triangle's three sides); elsewhere each length is said
// with what it measures or where it lies.
QString unplacedMeasures(const MShape& figure, const QString& described);

} // namespace zvtest
