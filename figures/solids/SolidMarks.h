#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <initializer_list>
#include <memory>

class CArchive;
class CString;
class MGeometryElement;
class MLabel;
class MLineSegment;
class MPoint;
class MPointElement;
class MShape;
class MSimpleEllipse;

// The marks that solids and their nets share: hidden edges, measured heights with their
// right-angle marks, centre dots, leaders to labels and the closing description. Every
// builder of the solids draws them through these, so the look is the same everywhere.
namespace solidmarks {

// Grey dashes, copied down to the element's own parts.
void drawHidden(MGeometryElement& element);
// The base of a round solid seen from above, centred on x = 0: the far part of its rim,
// between the points where the solid's outline touches it (rightTouch and its mirror image),
// is behind the body and dashed; the near part, from rightTouch round the front, is appended
// to the solid under the name as a curve in the base's own style, drawn over the dashes.
void hideFarRim(MShape& solid, MSimpleEllipse& base, const MPoint& rightTouch, const CString& name);
// A label with no content places nothing.
bool isEmptyLabel(const MLabel& label);
// A new red dashed measuring line with an empty name; the caller owns it.
MLineSegment* newHeightLine(const MPoint& from, const MPoint& to);
// A small red square corner at vertex, with legs towards first and third, added to the line.
void markRightAngle(MLineSegment& line, const MPoint& first, const MPoint& vertex, const MPoint& third);
// A new small red dot with an empty name; the caller owns it.
MPointElement* newCentreDot(const MPoint& at);
// A curve from p0 to p3 with an arrow head at p0 and a copy of the label beyond p3, appended
// to the target; returns the placed label.
MLabel* addCurvedLeader(
    MShape& target, const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, const MLabel& label);
// The same, kept clear of the drawing the target belongs to (its measures and lines): the
// curve as given when it keeps clear, else the first of it turned about p0 or reaching
// further that does; as given when none does.
MLabel* addCurvedLeaderClear(const MShape& drawing, MShape& target, const MPoint& p0, const MPoint& p1,
    const MPoint& p2, const MPoint& p3, const MLabel& label);
// A copy of the label beside the side, at t along it, outside (left of its direction) or
// inside; nothing for an empty label or a missing side.
MLabel* labelBeside(MLineSegment* side, const MLabel& label, bool outside, double t = 0.5);
// A copy of the label beside a side of a face, at t along it, outside (left of its
// direction) or inside, when it keeps clear there of every line and label of the drawing (the
// whole net it belongs to). Where it does not, as inside a face narrower than the measure, it
// stands outside the side at the end of a straight leader whose arrow touches the side: the
// first of a few directions and lengths where the label keeps clear outside every face, a
// leader that crosses no line before one that does; beside the side after all when none does.
// Nothing for an empty label or a missing side. Judged at the size the drawing has now.
MLabel* labelSideClear(const MShape& drawing, MLineSegment* side, const MLabel& label, bool outside, double t = 0.5);
// A copy of the label beside a measuring line inside a face (a height), on the side asked
// for, at t along it, when it keeps clear of every line and label of the drawing; else on the
// other side, or a little further along or back; else at the end of a leader that crosses out
// of the face. Nothing for an empty label or a missing line.
MLabel* labelBesideHeight(const MShape& drawing, MLineSegment* height, const MLabel& label, bool leftSide, double t);
// What is not clear among the measures of a net as drawn, one line a fault: a text on a line
// or on another text, two leaders crossing, a leader meeting a line not its own (MLabelClearance).
QList<QString> netMeasureFaults(const MShape& drawn);
// The measures of a net drawn over the bare net (a copy of the net whose sides have lent their
// lines to it, face by face in the same order), placed again where, at the size stored, they
// do not keep clear of the lines and of one another, as an earlier build could leave them:
// each side's measure beside its side, or out on a leader, as the net maker places it now.
// Null when the measures keep clear already, when nothing mirrors the net, or when placing
// them again clears nothing; the caller owns the new drawing.
std::unique_ptr<MShape> measuresPlacedClear(const MShape& net, const MShape& measures);
// The sentence, then "  Labeled measurements: " and the labels' descriptions when any exist.
CString netDescription(const CString& sentence, std::initializer_list<const MLabel*> labels);
// A measure fit to build from: finite and above zero.
bool isPositiveMeasure(double value);
// A stored measure: anything but NaN or an infinity; the bytes must be there.
double readFiniteDouble(CArchive& ar);

} // namespace solidmarks
