#pragma once

#include "core/model/CString.h"

#include <array>
#include <memory>

class MExpression;
class MShape;

// Two parallel axes whose ticks pair the multiples of two values (a double number line).
// Not stored; it builds a new shape on request, once for the question and once for the answer.
//
// The step count is held to 0 .. kMaxSteps (0 draws the zero ticks only) and the length to
// 0 .. kMaxLengthInches.
class MDoubleNumberLine
{
public:
    MDoubleNumberLine(const CString& labelTop, const CString& labelBottom, const MExpression& valueTop,
        const MExpression& valueBottom, int count, double lengthInches);
    MDoubleNumberLine(const MDoubleNumberLine& other);
    MDoubleNumberLine& operator=(const MDoubleNumberLine& other);
    ~MDoubleNumberLine();

    void setPercentBottom(int value) { percentBottom = value; }
    void setMoneyTop(int value) { moneyTop = value; }
    void setWideRings(int value) { wideRings = value; }
    // Positions outside 0 .. 20 are ignored.
    void markPosition(int i);

    // Part bits: 1 axes and titles, 2 ticks, 4 rings, 8 top labels, 16 bottom labels.
    // A new "Line Graph Top" the caller owns.
    MShape* build(int parts, bool answer) const;

    static constexpr int kMarkablePositions = 21;
    static constexpr int kMaxSteps = 200;
    static constexpr double kMaxLengthInches = 50;

    CString labelTop;
    CString labelBottom;
    // Owned: the value of one step on each line.
    std::unique_ptr<MExpression> valueTop;
    std::unique_ptr<MExpression> valueBottom;
    qint32 percentBottom = 0;
    qint32 moneyTop = 0;
    qint32 count = 0;
    qint32 wideRings = 0;
    std::array<bool, kMarkablePositions> marked {};
    double lengthInches = 0;
};
