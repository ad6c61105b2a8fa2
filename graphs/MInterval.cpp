/*
 * Turns explicit ends or a linear inequality into an interval, and stores, restores and compares
 * the result. Both of those constructors begin with the member defaults, which form the empty
 * interval, and assign only once the input has passed its checks, so an early return leaves the
 * empty interval in place.
 */
#include "graphs/MInterval.h"

#include "core/model/CArchive.h"
#include "core/model/MException.h"
#include "core/util/NumericUtils.h"
#include "core/model/ArchiveChecks.h"
#include "math/objects/MBinaryRelation.h"

#include <cmath>

ZV_IMPLEMENT_SERIAL(MInterval, "CObject", 1)

namespace {

constexpr qint32 kIntervalSchema = 1;

} // namespace

MInterval::MInterval() = default;

MInterval::MInterval(int leftClosed, double left, double right, int rightClosed)
{
    // NaN is tested by itself because right < left is false when either side is NaN. Equal ends
    // pass and give a point.
    if (std::isnan(left) || std::isnan(right) || right < left)
        return;
    m_left = left;
    m_right = right;
    m_leftClosed = leftClosed;
    m_rightClosed = rightClosed;
}

MInterval::MInterval(const MInequality& inequality)
{
    MInequality solved;
    if (!inequality.solveLinear(solved))
        return;
    double value = 0;
    if (!solved.right.evaluate(value, 0, 0) || std::isnan(value))
        return;
    switch (solved.relation()) {
    case MInequality::Greater:
    case MInequality::GreaterOrEqual:
        // For x >= 3 this gives 3, closed, up to the open marker 9999999.9.
        m_left = value;
        m_leftClosed = solved.relation() == MInequality::GreaterOrEqual ? 1 : 0;
        m_right = kPlusInfinity;
        m_rightClosed = 0;
        break;
    case MInequality::Less:
    case MInequality::LessOrEqual:
        m_right = value;
        m_rightClosed = solved.relation() == MInequality::LessOrEqual ? 1 : 0;
        m_left = kMinusInfinity;
        m_leftClosed = 0;
        break;
    default:
        // "not equal" is two rays, not one interval; it stays empty.
        break;
    }
}

MInterval::MInterval(const MInterval& other) = default;
MInterval& MInterval::operator=(const MInterval& other) = default;
MInterval::~MInterval() = default;

void MInterval::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << kIntervalSchema << m_left << m_right << m_leftClosed << m_rightClosed;
        return;
    }
    readSchema(ar, kIntervalSchema);
    // Two doubles and two 32-bit flags, 24 bytes, are asked for before the first member is
    // overwritten.
    requireArchiveBytes(ar, 8 + 8 + 4 + 4);
    ar >> m_left >> m_right >> m_leftClosed >> m_rightClosed;
}

void MInterval::getEnds(int& leftClosed, double& left, double& right, int& rightClosed) const
{
    leftClosed = m_leftClosed;
    left = m_left;
    right = m_right;
    rightClosed = m_rightClosed;
}

bool MInterval::isLeftUnbounded() const
{
    return nearlyEqual(m_left, kMinusInfinity, 4);
}

bool MInterval::isRightUnbounded() const
{
    return nearlyEqual(m_right, kPlusInfinity, 4);
}

bool MInterval::operator==(const MInterval& other) const
{
    // Flags are reduced to closed or open first, so 1 and 2 match.
    return m_left == other.m_left && m_right == other.m_right && (m_leftClosed != 0) == (other.m_leftClosed != 0)
        && (m_rightClosed != 0) == (other.m_rightClosed != 0);
}
