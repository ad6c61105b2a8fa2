#pragma once

#include "core/drawing/MIntRect.h"
#include "core/drawing/MPoint.h"

#include <QtCore/QList>
#include <utility>

class MGeometryElement;
class MLabel;
class MPolygon;
class MShape;

// What the texts of a figure must keep clear of, as the figure is drawn now: every piece of its
// ink (segments, the outlines of polygons and polylines such as arrowheads, curves, dots),
// whether it crosses a text's box or lies wholly inside it, and the boxes of the other texts.
// The leaders (a part holding a text and an arrowhead) must besides cross no other leader, or
// a reader follows one to the other's face. The clearances are those MShape::labelsCollide
// asks; nothing here is scaled, so a figure is judged at the size it is drawn.
//
// The figure is read once, on construction; its labels and faces are kept by pointer (the figure
// owns them and must outlive the judgement), the rest as plain copies.
class MLabelClearance
{
public:
    using Piece = std::pair<MPoint, MPoint>;

    explicit MLabelClearance(const MShape& figure);

    // The layout box of the label as it stands; false for an empty label.
    static bool labelBox(const MLabel& label, MIntRect& box);

    // Whether the box, grown by the least clearance, meets a piece of the figure's ink.
    bool boxMeetsInk(const MIntRect& box) const;
    // The same for a box grown by the clearance given: a text's ink box, which needs less
    // room than the layout box around it.
    bool boxMeetsInk(const MIntRect& box, int clearance) const;
    // The ink box of the label as it stands; false for an empty label.
    static bool inkBox(const MLabel& label, MIntRect& box);
    // Whether the box comes nearer than the least gap to the box of a text of the figure other
    // than the one excepted.
    bool boxMeetsText(const MIntRect& box, const MLabel* except = nullptr) const;
    // Whether the piece, grown by the least clearance, meets the box of a text of the figure.
    bool pieceMeetsText(const Piece& piece) const;
    // Whether the piece crosses a leader of the figure or comes nearer to one than the distance.
    bool pieceNearLeader(const Piece& piece, double distance) const;
    // Whether the point lies inside a closed face (a polygon at any depth) of the figure.
    bool insideFace(const MPoint& point) const;

    // Every text clear of all the ink and of the other texts, and no leader across another.
    bool allClear() const;
    // What is not clear, one line a fault ("'4 in' meets a line"); empty when all is clear.
    QList<QString> faults() const;

    const QList<Piece>& inkPieces() const { return m_ink; }

private:
    void gather(const MGeometryElement& element, bool inLeader);

    QList<Piece> m_ink;
    QList<MIntRect> m_dots;
    QList<Piece> m_leaders;
    // Pieces of each leader, grouped, so that two pieces of one leader never count as crossing.
    QList<std::pair<int, int>> m_leaderRuns;
    QList<std::pair<const MLabel*, MIntRect>> m_texts;
    QList<const MPolygon*> m_faces;
};
