/*
 * Joins boxes along a shared baseline and formats their measures.
 */
#include "core/drawing/MLayoutBox.h"

#include "core/model/CString.h"
#include <algorithm>

MLayoutBox& MLayoutBox::operator+=(const MLayoutBox& o)
{
    // Taken before m_descent changes, as ascent() depends on it: heights 10 and 8, descents 3 and
    // 4, give 7 + 4 = 11.
    const int asc = std::max(ascent(), o.ascent());
    m_width += o.m_width;
    m_descent = std::max(m_descent, o.m_descent);
    m_height = m_descent + asc;
    return *this;
}

CString MLayoutBox::toDebugString() const
{
    CString s;
    s.Format("H:%i (%i/%i)  W:%i", m_height, ascent(), m_descent, m_width);
    return s;
}
