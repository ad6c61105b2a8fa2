#pragma once

#include "core/drawing/MIntRect.h"
#include "core/model/CString.h"
#include "generators/number-lines/MPlottingPointsOnPlaneOptions.h"
#include "generators/frame/MTopicGenerator.h"
#include "math/objects/MOrderedPair.h"

#include <array>
#include <memory>
#include <vector>

class MGeometryElement;
class MGeometryGraph;
class MLabel;
class MPoint;
class MShape;
class MVector;

// One, three or five lettered points with whole coordinates: plot them on a blank plane,
// state the coordinates of plotted points, or name the quadrant or axis of each point,
// plotted or given by its coordinates.
class MPlottingPointsOnPlaneGenerator : public MTopicGenerator<MPlottingPointsOnPlaneOptions>
{
    ZV_DECLARE_SERIAL(MPlottingPointsOnPlaneGenerator)

public:
    static constexpr qint32 kKindCode = 741;
    static constexpr int kMaxPoints = 10;

    MPlottingPointsOnPlaneGenerator();
    ~MPlottingPointsOnPlaneGenerator() override;

    void buildQuestion(bool answerOnly) override;
    void setDirections() override;
    MMathList makeWrongAnswer() override;

    // The reach of the coordinates (5, 10 or 20) and the side of one grid square in twips,
    // for a range choice and the first-quadrant setting.
    static int rangeFor(int rangeOfPoints);
    static double unitSizeFor(int rangeOfPoints, bool firstQuadrantOnly);
    // The points of a question for a choice of numberOfPoints: 1, 3, 5 (10 past the choices).
    static int pointCountFor(int numberOfPoints);

    // A blank plane of that side in twips over the setting's window, axes labelled x and y,
    // with grid, tick numbers and whole steps.
    std::unique_ptr<MGeometryGraph> makePlane(double side) const;
    // Draws the points of a question into `points`: distinct, inside the window, and off
    // the origin for the quadrant questions. False when the draws ran out.
    bool choosePoints();
    // The first pointCount points as dots of that colour (0xBBGGRR), lettered from
    // pointNames where a letter is needed, each letter outside its dot on a side where it
    // covers no other letter, dot or number of the plane. labelBounds, where given, are the
    // bounds of the plane's own labels (those of the blank plane it is a fresh copy of).
    void plotPoints(MGeometryGraph& plane, const MOrderedPair* pairs, int color,
        const std::vector<MIntRect>* labelBounds = nullptr) const;
    // The points as lettered pairs in columns: on the question side of the plotting
    // questions as many columns as the plane's width suits, else three.
    MMathList coordinateList(const MOrderedPair* pairs, bool questionSide) const;
    // The quadrant or axis of each point: the name alone for one point, else lettered lines
    // in three columns.
    MMathList quadrantAnswers(const MOrderedPair* pairs) const;
    MMathList makeQuestionList() const;
    MMathList makeAnswerList(const MOrderedPair* pairs) const;
    // The blank plane of the answer key, smaller than the question's.
    std::unique_ptr<MGeometryGraph> makeAnswerPlane() const;
    // A different point a careless student might give for p, inside the window. False, with
    // out untouched, when the draws ran out.
    bool wrongPoint(const MOrderedPair& p, MOrderedPair& out) const;

    // The wrong answers of several points, made together: each point is given one wrong
    // place, and the k-th wrong answer keeps the points of every third index from k and moves
    // all others, the last one moving every point. Each point (so each line) stands as the
    // key has it in at most one wrong answer, so no line marks the key by being the commonest,
    // and every moved point shares its wrong place with another choice. False when the draws
    // ran out.
    bool makeSharedWrongAnswers();
    static constexpr int kSharedWrongAnswers = 4;

    // The working state of the question built last, read by the wrong answers and tests.
    int pointCountOfLast() const { return pointCount; }
    const MOrderedPair& pointOfLast(int i) const { return points.at(static_cast<size_t>(i)); }
    const CString& pointNamesOfLast() const { return pointNames; }

private:
    // Twips from a dot to its letter's anchor, and the least gap between a letter and
    // anything else it must not cover: words are measured to their ink, so the gap takes in
    // the descent and the line's top a printed word's box has beyond it.
    static constexpr double kLetterDistance = 80;
    static constexpr int kLetterClearance = 60;
    // Half the width of a plane's axis, with a sliver of paper.
    static constexpr int kAxisHalfWidth = 20;
    // Puts the letter beside the dot: diagonally away from the axes when that side is free of
    // the taken boxes and meets none of the lines, else on the first such side; on the away
    // side when none is free.
    static void placeLetter(MLabel& label, const MPoint& dot, const MVector& away, const std::vector<MIntRect>& taken,
        const std::vector<MIntRect>& lines);
    // No two words of the plane (letters, numbers, axis names) meet, no point's letter
    // covers a dot and no number comes near one; true without a plane.
    static bool lettersApart(const MShape* plane);
    // No letter or dot of the overlay meets a word of the plane it is drawn over. A letter added to
    // a plane moves the plane's axis name out of its way, but the blank plane printed under
    // the overlay keeps its names where they were.
    static bool lettersClearOf(const MShape& overlay, const MShape& plane);
    // No number or word of the plane (a point's letter aside, which stands its own step from
    // its dot) comes nearer a dot of the drawing than the least clearance of a text from ink:
    // a number on a dot hides it, or reads as the point's. The dots are the drawing's own
    // parts; the plane may be the drawing itself or the one it is printed over.
    static bool wordsClearOfDots(const MShape& drawing, const MShape& plane);
    // Adds the element's laid-out box joined with its ink, when it has one.
    static void appendBounds(const MGeometryElement& element, std::vector<MIntRect>& boxes);

    // Of the last build, for the wrong answers; never stored.
    qint32 range = 10;
    qint32 pointCount = 3;
    std::array<MOrderedPair, kMaxPoints> points;
    CString pointNames;
    double unitSize = 432;
    // The wrong answers made together for that question and how many have been given.
    std::vector<MMathList> sharedWrongs;
    size_t sharedWrongsGiven = 0;
    // The blank planes of the settings the last build used: the one the student plots on
    // (also the question's plane when the points are shown) and the answer key's smaller one,
    // copied for each question and choice. They depend only on the window, the plane sizes and
    // the line thickness, so they are laid out again only when one of those changes.
    void refreshBlankPlanes();
    struct BlankPlaneKey
    {
        qint32 range = 0;
        double unitSize = 0;
        bool firstQuadrantOnly = false;
        double answerFactor = 0;
        double lineThickness = 0;
        // A minus sign is measured in the symbol font, which posting to a classroom switches.
        bool unicodeSymbols = false;
        bool operator==(const BlankPlaneKey&) const = default;
    };
    BlankPlaneKey blankKey;
    std::unique_ptr<MGeometryGraph> blankWorkPlane;
    std::unique_ptr<MGeometryGraph> blankAnswerPlane;
    bool blankWorkLabelsOverlap = false;
    // The bounds of each blank plane's labels, which every copy has: a lettered plot starts
    // from them rather than measuring the copy's numbers again.
    std::vector<MIntRect> blankWorkLabelBounds;
    std::vector<MIntRect> blankAnswerLabelBounds;
};
