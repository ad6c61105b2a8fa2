#pragma once

#include <memory>
#include <vector>

class CString;
class MExpression;
class MGeometryGraph;
class MInequality;
class MMathList;
class MMathObject;
class MMathSet;

// A function given by pieces, each an expression that applies where its condition holds.
// Read from the bracket notation "piecewise [f1] if [c1], [f2] if [c2], ..." and used within
// one call: the text, not the object, is what persists.
//
// The conditions that evaluation understands hold exactly one item: an equation
// variable = value, an inequality between the variable and a value, or a compound
// inequality. Other conditions are kept and printed but never hold.
class MPiecewiseFunction
{
public:
    MPiecewiseFunction();
    MPiecewiseFunction(const MPiecewiseFunction&) = delete;
    MPiecewiseFunction& operator=(const MPiecewiseFunction&) = delete;
    ~MPiecewiseFunction();

    void clear();
    // Replaces the pieces by those read from the text; false when not one piece is found.
    bool parse(const CString& text);
    // 90 degrees or 91 radians, on every piece.
    void setPrintStyleAll(int style);

    // Draws every piece on the plane in the colour, then the end dots: open where a piece
    // stops short of its bound or skips a point, closed where it reaches it. A closed dot
    // fills another piece's gap, and where the pieces meet continuously no dot is drawn.
    // swapped 1 draws x as a function of y.
    void plot(MGeometryGraph* plane, int color, int swapped) const;
    // Draws the piece under its condition and gathers the end points it leaves open or closed.
    void plotPiece(MGeometryGraph& plane, const MExpression& piece, const MMathObject& condition, int color,
        int swapped, MMathSet& open, MMathSet& closed) const;

    // The first piece whose condition holds at the value, evaluated there; false when none.
    bool valueAt(const MExpression& value, const MExpression& variable, MExpression& out) const;
    // The values just left and right of the point lie within 0.1 of the value there.
    bool isContinuousAt(const MExpression& value, const MExpression& variable) const;

    // Replaces the list's items by one figure: a brace before a table of the pieces, named
    // with the description text so that the figure reads back as the function.
    void toMathList(MMathList& out) const;
    // Notation 0 LaTeX (2 counts as 0 here), any other AsciiMath.
    bool canWriteText(int notation) const;
    void toText(CString& out, int notation) const;
    // The bracket notation that parse reads back; empty when a condition cannot be edited
    // as text.
    void toDescriptionText(CString& out) const;

    int pieceCount() const { return int(m_pieces.size()); }
    const MExpression& pieceAt(int index) const { return *m_pieces.at(index); }
    const MMathList& conditionAt(int index) const { return *m_conditions.at(index); }

private:
    void plotInequalityPiece(MGeometryGraph& plane, const MExpression& piece, const MInequality& inequality,
        int color, int swapped, MMathSet& open, MMathSet& closed) const;

    // Parallel lists: piece i applies under condition i.
    std::vector<std::unique_ptr<MExpression>> m_pieces;
    std::vector<std::unique_ptr<MMathList>> m_conditions;
};
