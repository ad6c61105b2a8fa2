// The flattened nets of the prisms: a strip of rectangles side by side, one end face on
// each long edge of the strip, the measurements labelled on the faces. The strip is built
// upright along the y axis and turned a quarter turn, so it reads as a row, before its labels
// are placed: each keeps clear of the rest as the net is seen.

#include "figures/solids/MPrismEx.h"

#include "core/drawing/MPoint.h"
#include "core/util/GeometryUtils.h"
#include "core/util/RandomHelpers.h"
#include "core/util/IndefiniteArticle.h"
#include "core/util/TextUtils.h"
#include "figures/MLabel.h"
#include "figures/MLineSegment.h"
#include "figures/MPointElement.h"
#include "figures/MQuadrilaterals.h"
#include "figures/MSimpleLineSegment.h"
#include "figures/MTriangle.h"
#include "figures/solids/SolidMarks.h"
#include "figures/solids/SolidMeasures.h"

#include <memory>

namespace {

constexpr double kRowTurn = 90;

// Turns the net, and the bare net when one was asked for, into a row.
void turnPrismNet(MShape& net, MShape* bare)
{
    net.rotate(MPoint(0, 0), kRowTurn);
    if (bare)
        bare->rotate(MPoint(0, 0), kRowTurn);
}

// The strip's long edges lie on x = 0 and x = width, and top is the larger y. The net owns the
// rectangle; the pointer is returned for labelling.
MRectangle* appendStripRectangle(MShape& net, double width, double top, double bottom)
{
    auto* r = new MRectangle(0, width, top, bottom, CString());
    net.addElement(r);
    return r;
}

} // namespace

MShape* MPolygonPrismEx::makeNet(MLabel l1, MLabel l2, MLabel l3, int layout, MShape** bareNet) const
{
    // On this early return bareNet is left unwritten, so the caller's pointer keeps the value it
    // had.
    if (layout > 2 || !solidmeasures::isRegularBase(sideCount, sideLength)
        || !solidmarks::isPositiveMeasure(prismHeight))
        return nullptr;
    const int n = sideCount;
    const double s = sideLength;
    const double w = prismHeight;
    auto net = std::make_unique<MShape>(CString());
    MRectangle* last = nullptr;
    // Rectangle k spans k * s to (k + 1) * s: with n = 6 and s = 20 the strip is 120 long and last
    // is the one from 100 to 120.
    for (int k = 0; k < n; ++k)
        last = appendStripRectangle(*net, w, (k + 1) * s, k * s);

    auto* p = new MPolygon(n, s, CString());
    p->rotate(MPoint(0, 0), 90);
    // Layout 2 draws nothing: counted from 0, n = 6 gives 3 and n = 5 gives 2. Other layouts draw
    // j here, and layout 1 draws again for j2.
    const int j = layout == 2 ? n / 2 : randomInt(0, n - 1);
    p->translate(0, j * s);
    net->addElement(p);

    auto* q = new MPolygon(*p);
    // q copies p after its shift, so the shift is undone first. The half turn about vertex 1
    // swings the attached side from above that vertex to below it, hence the lift by (j2 + 1) * s:
    // j2 = 2 and s = 20 give 60.
    q->translate(0, -j * s);
    const int j2 = layout == 1 ? randomInt(0, n - 1) : j;
    q->rotate(q->vertex(1), 180);
    q->translate(w, (j2 + 1) * s);
    net->addElement(q);

    // Copied once both polygons are in but before the labels and the height line, so the bare net
    // holds the faces alone.
    std::unique_ptr<MShape> bare(bareNet ? new MShape(*net) : nullptr);
    turnPrismNet(*net, bare.get());

    solidmarks::labelSideClear(*net, last->side(1), l2, true);
    solidmarks::labelSideClear(*net, p->side(n), l1, false);
    if (!solidmarks::isEmptyLabel(l3)) {
        // In a regular polygon the line from the centre to the middle of a side meets it at a
        // right angle, so no foot needs computing. p owns the line and the dot, though their
        // points come from q.
        const MPoint c = q->centroid();
        const MPoint m = q->side(n)->midpoint();
        MLineSegment* h = solidmarks::newHeightLine(c, m);
        solidmarks::labelBeside(h, l3, false);
        solidmarks::markRightAngle(*h, c, m, q->vertex(n));
        p->addElement(h);
        p->addElement(solidmarks::newCentreDot(c));
    }
    net->descriptionText = solidmarks::netDescription(
        formatString("A flattened net: %i rectangles side by side, with %s %i-sided polygon attached above and below.",
            n, indefiniteArticleFor(formatString("%i", n)).data(), n),
        { &l1, &l2, &l3 });
    if (bareNet)
        *bareNet = bare.release();
    return net.release();
}

MShape* MTriangularPrismEx::makeNet(
    MLabel l1, MLabel l2, MLabel l3, MLabel l4, MLabel l5, int layout, MShape** bareNet) const
{
    if (layout > 2 || !solidmeasures::isTriangle(sideA, sideB, sideC) || !solidmarks::isPositiveMeasure(prismLength))
        return nullptr;
    const double a = sideA, b = sideB, c = sideC, w = prismLength;
    auto net = std::make_unique<MShape>(CString());
    // The strip runs c, b, a from the bottom, against the numbering of the sides: for 3, 4, 5, r1
    // spans 0 to 5, r2 5 to 9 and r3 9 to 12. Hence r3 takes the label of side a.
    MRectangle* r3 = appendStripRectangle(*net, w, a + b + c, b + c);
    MRectangle* r2 = appendStripRectangle(*net, w, c + b, c);
    MRectangle* r1 = appendStripRectangle(*net, w, c, 0);
    // Copied while the net holds just the strip; each triangle is added to it separately once in
    // place, before the common quarter turn.
    std::unique_ptr<MShape> bare(bareNet ? new MShape(*net) : nullptr);

    auto* t = new MTriangle(c, a, b, 1, CString());
    int k = 2;
    int k2 = 2;
    // k and k2 name the triangle side that touches the strip. For 3, 4, 5 layout 0 gives 3 for
    // both; layout 2 keeps side 2 and draws nothing.
    if (layout == 0) {
        k = k2 = t->longestSideIndex();
    } else if (layout != 2) {
        k = randomInt(1, 3);
        k2 = randomInt(1, 3);
    }
    const double angle2 = t->angle2();
    const double angle3 = t->angle3();

    // Side 3 lies on R1 after the quarter turn; each further turn about a vertex rolls the
    // triangle onto the next rectangle up the strip.
    t->rotate(MPoint(0, 0), 90);
    // The two tests build on each other: k = 2 takes one roll, k = 1 both. For 3, 4, 5 the angle
    // at vertex 3 is about 36.87 degrees, so the first roll turns by -143.13 and lays side 2 on
    // r2; the second turns by 90 - 180 = -90 and lays side 1 on r3.
    if (k < 3)
        t->rotate(t->vertex(3), angle3 - 180);
    if (k < 2)
        t->rotate(t->vertex(2), angle2 - 180);
    net->addElement(t);
    if (bare)
        bare->addTriangleCopy(*t);

    auto* u = new MTriangle(c, a, b, 1, CString());
    u->rotate(MPoint(0, 0), 90);
    // The mirror line runs up the middle of the strip, so what touched x = 0 now touches x = w. It
    // also reverses the sense of the rolls, which is why their signs are opposite to those for t.
    u->reflect(MSimpleLineSegment(w / 2, 0, w / 2, 1000, CString()));
    // The mirror renumbered the vertices: the turns go by the mirrored triangle's own angles.
    const double mirroredAngle1 = u->angle1();
    const double mirroredAngle2 = u->angle2();
    if (k2 < 3)
        u->rotate(u->vertex(2), 180 - mirroredAngle2);
    if (k2 < 2)
        u->rotate(u->vertex(1), 180 - mirroredAngle1);
    net->addElement(u);
    if (bare)
        bare->addTriangleCopy(*u);
    turnPrismNet(*net, bare.get());

    solidmarks::labelSideClear(*net, r3->side(2), l1, false);
    solidmarks::labelSideClear(*net, r2->side(2), l2, false);
    solidmarks::labelSideClear(*net, r1->side(2), l3, false);
    solidmarks::labelSideClear(*net, r3->side(1), l4, true);
    const MLabel* sideLabels[3] = { &l1, &l2, &l3 };
    for (int i = 1; i <= 3; ++i)
        if (i != k)
            solidmarks::labelSideClear(*net, t->side(i), *sideLabels[i - 1], true);
    for (int i = 1; i <= 3; ++i)
        if (i != k2)
            solidmarks::labelSideClear(*net, u->side(i), *sideLabels[i - 1], true);

    if (!solidmarks::isEmptyLabel(l5)) {
        // The foot of the triangle's height, from the measures rather than the drawing.
        const MTriangle shape(c, a, b, 1, CString());
        // Layout 2 drops the height from vertex 1 onto side 2, the touching one; the others go
        // from vertex 2 onto side 3. For 13, 14, 15 the foot is 5/14 along side 2, nearer endA, or
        // 8.4/15 = 0.56 along side 3, nearer endB.
        const bool fromVertex1 = layout == 2;
        const int apexIndex = fromVertex1 ? 1 : 2;
        const int footSide = fromVertex1 ? 2 : 3;
        const MPoint endA = t->vertex(fromVertex1 ? 2 : 3);
        const MPoint endB = t->vertex(fromVertex1 ? 3 : 1);
        const MPoint foot = t->side(footSide)->pointAt(shape.altitudeFootRatio(apexIndex));
        MLineSegment* h = solidmarks::newHeightLine(t->vertex(apexIndex), foot);
        t->addElement(h);
        // The mark points to the nearer end of the foot's side; the label stands across the line.
        const bool nearerB = foot.distanceTo(endA) > foot.distanceTo(endB);
        solidmarks::markRightAngle(*h, h->startPoint(), foot, nearerB ? endB : endA);
        solidmarks::labelBesideHeight(*net, h, l5, nearerB, 0.65);
    }
    net->descriptionText = solidmarks::netDescription(
        CString("A flattened net: three rectangles side by side, with a triangle attached above and a triangle "
                "attached below."),
        { &l1, &l2, &l3, &l4, &l5 });
    if (bareNet)
        *bareNet = bare.release();
    return net.release();
}

MShape* MRectangularPrismEx::makeNet(MLabel l1, MLabel l2, MLabel l3, int layout, MShape** bareNet) const
{
    if (layout > 1 || !solidmarks::isPositiveMeasure(baseLength) || !solidmarks::isPositiveMeasure(baseWidth)
        || !solidmarks::isPositiveMeasure(prismHeight))
        return nullptr;
    const double l = baseLength, w = baseWidth, h = prismHeight;
    auto net = std::make_unique<MShape>(CString());
    // The strip alternates l, h, l, h from the bottom, so equal faces are two places apart. For l
    // = 5 and h = 2, r1 spans 0 to 5, r2 5 to 7, r3 7 to 12 and r4 12 to 14.
    MRectangle* r4 = appendStripRectangle(*net, w, 2 * l + 2 * h, 2 * l + h);
    MRectangle* r3 = appendStripRectangle(*net, w, 2 * l + h, l + h);
    MRectangle* r2 = appendStripRectangle(*net, w, l + h, l);
    MRectangle* r1 = appendStripRectangle(*net, w, l, 0);

    // Positions count from the top of the strip, which the quarter turn makes the left end: 1 is
    // r4, 2 is r3, 3 is r2 and 4 is r1.
    int ga = 2, gb = 2;
    if (layout != 0) {
        ga = randomInt(1, 4);
        gb = randomInt(1, 4);
    }
    auto* a = new MRectangle(-h, 0, 2 * l + h, l + h, CString());
    // The face starts on r3 and rolls about its corners on the strip. With l = 5 and h = 2 it
    // starts at y 7 to 12; position 1 moves it to 12 to 14 and position 3 to 5 to 7. Position 4
    // rolls again about the corner the first roll brought onto the strip, ending at 0 to 5.
    if (ga == 1) {
        a->rotate(a->vertex(2), -90);
    } else if (ga == 3) {
        a->rotate(a->vertex(3), 90);
    } else if (ga == 4) {
        a->rotate(a->vertex(3), 90);
        a->rotate(a->vertex(4), 90);
    }
    net->addElement(a);
    auto* b = new MRectangle(w, w + h, 2 * l + h, l + h, CString());
    // Mirror image of the rolls for a: the pivots are corners on the right edge of the strip, and
    // the signs are reversed.
    if (gb == 1) {
        b->rotate(b->vertex(1), 90);
    } else if (gb == 3) {
        b->rotate(b->vertex(4), -90);
    } else if (gb == 4) {
        b->rotate(b->vertex(4), -90);
        b->rotate(b->vertex(3), -90);
    }
    net->addElement(b);
    std::unique_ptr<MShape> bare(bareNet ? new MShape(*net) : nullptr);
    turnPrismNet(*net, bare.get());

    solidmarks::labelSideClear(*net, r3->side(2), l1, false);
    solidmarks::labelSideClear(*net, r1->side(2), l1, false);
    // Positions 1 and 3 touch along an h side, leaving an l side free for l1; positions 2 and 4
    // touch along an l side and show h instead.
    if (ga == 1 || ga == 3)
        solidmarks::labelSideClear(*net, a->side(4), l1, true);
    if (gb == 1 || gb == 3)
        solidmarks::labelSideClear(*net, b->side(4), l1, true);
    solidmarks::labelSideClear(*net, r4->side(2), l3, false);
    solidmarks::labelSideClear(*net, r2->side(2), l3, false);
    if (ga == 2 || ga == 4)
        solidmarks::labelSideClear(*net, a->side(3), l3, true);
    if (gb == 2 || gb == 4)
        solidmarks::labelSideClear(*net, b->side(3), l3, true);
    solidmarks::labelSideClear(*net, r4->side(1), l2, true);

    // Three equal edges make every face a square: said as drawn, and a measure every edge has
    // is said once.
    const bool cube = l == w && w == h;
    // The label texts must agree too: a cube labelled 5, 5 and x still passes all three labels on.
    const bool oneMeasure = cube && l1.description(1) == l2.description(1) && l2.description(1) == l3.description(1);
    const CString faces(cube ? "A flattened net of six squares." : "A flattened net of six rectangles.");
    net->descriptionText = oneMeasure ? solidmarks::netDescription(faces, { &l1 })
                                      : solidmarks::netDescription(faces, { &l1, &l2, &l3 });
    if (bareNet)
        *bareNet = bare.release();
    return net.release();
}
