#pragma once

#include "core/model/CObject.h"

#include <QtCore/QtGlobal>

class CArchive;
class MInequality;

// One interval of the real line: a point, a segment, a ray or the whole line, each end open
// or closed. Unbounded ends are ordinary values near the markers below. The empty interval
// (20 to 20, both ends open) stands in for anything that is no interval.
class MInterval : public CObject
{
    ZV_DECLARE_SERIAL(MInterval)

public:
    static constexpr double kPlusInfinity = 9999999.9;
    static constexpr double kMinusInfinity = -9999999.9;

    MInterval();
    // A reversed interval, or an end that is not a number, gives the empty interval.
    MInterval(int leftClosed, double left, double right, int rightClosed);
    // The solution set of a one-variable linear inequality (<, >, <= or >=); the empty
    // interval when it cannot be solved to a number, or for a relation that gives no ray.
    explicit MInterval(const MInequality& inequality);
    MInterval(const MInterval& other);
    MInterval& operator=(const MInterval& other);
    ~MInterval() override;

    void Serialize(CArchive& ar) override;

    double left() const { return m_left; }
    double right() const { return m_right; }
    // Any nonzero flag counts as closed.
    qint32 leftClosed() const { return m_leftClosed; }
    qint32 rightClosed() const { return m_rightClosed; }
    void getEnds(int& leftClosed, double& left, double& right, int& rightClosed) const;
    bool isLeftUnbounded() const;
    bool isRightUnbounded() const;

    // Exact end values (a NaN end never matches) and the same closedness at each end.
    bool operator==(const MInterval& other) const;
    bool operator!=(const MInterval& other) const { return !(*this == other); }

private:
    double m_right = 20.0;
    double m_left = 20.0;
    qint32 m_rightClosed = 0;
    qint32 m_leftClosed = 0;
};
