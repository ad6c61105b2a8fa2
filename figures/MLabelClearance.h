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
    // The gap between a leader's end and its text, as a piece from the end to the nearest point
    // of the text's box: a line running through the gap reads as crossed by the leader.
    static Piece gapToText(const MPoint& end, const MLabel& text);
    // Whether the pieces of a leader, from its foot on, meet a line of the figure other than
    // the ink in the range excepted (the leader's own). One that may leave its face (a height's,
    // standing inside it) may cross one line once, away from that line's ends by the distance
    // given, and nothing besides; any other meets nothing past its foot.
    bool leaderMeetsLines(const QList<Piece>& leader, const MPoint& foot, bool mayLeaveFace, double cornerRoom,
        std::pair<int, int> except = { 0, 0 }) const;

    // Every text clear of all the ink and of the other texts, and no leader across another.
    bool allClear() const;
    // What is not clear, one line a fault ("'4 in' meets a line"); empty when all is clear.
    QList<QString> faults() const;
    // The leaders that meet a line other than their own, one line each ("the leader of '3 mi'
    // meets a line"): a leader starts on the line it measures, at the point of its arrow, and
    // from there on touches no other line, arrowhead or curve of the figure; a height's, which
    // starts inside its face, has no way out but across one of the face's sides, away from
    // its corners, and crosses nothing else. Not part of faults(): a solid's curved leaders
    // come out of its faces across their sides by design; a net's measures are judged by both.
    QList<QString> leaderLineFaults() const;

    // How near a leader's foot the lines that meet the measured one there may come (twips),
    // and how far from a line's ends a height's leader crosses it (twips, and as a share of it).
    static constexpr double kLeaderFootReach = 15;
    static constexpr double kLeaderCornerRoom = 120;
    // The least part of the crossed line's length a height's leader keeps from either end.
    static constexpr double kLeaderCornerShare = 0.2;

    const QList<Piece>& inkPieces() const { return m_ink; }

private:
    void gather(const MGeometryElement& element, bool inLeader);

    QList<Piece> m_ink;
    // The dashed lines among them: a net's heights, which stand inside their faces.
    QList<Piece> m_dashed;
    QList<MIntRect> m_dots;
    QList<Piece> m_leaders;
    // Pieces of each leader, grouped, so that two pieces of one leader never count as crossing.
    QList<std::pair<int, int>> m_leaderRuns;
    // For each leader run, the range of the ink it drew (its lines and arrowhead) and its text.
    QList<std::pair<int, int>> m_leaderInk;
    QList<const MLabel*> m_leaderTexts;
    QList<std::pair<const MLabel*, MIntRect>> m_texts;
    QList<const MPolygon*> m_faces;
};
