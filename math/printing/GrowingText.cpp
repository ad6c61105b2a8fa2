#include "math/printing/GrowingText.h"

#include <algorithm>
#include <cstring>
#include <limits>

GrowingText& GrowingText::operator+=(const char* text)
{
    if (text) {
        reserveFor(static_cast<int>(std::min<size_t>(std::strlen(text), std::numeric_limits<int>::max())));
        m_out += text;
    }
    return *this;
}

void GrowingText::reserveFor(int bytes)
{
    const qint64 needed = static_cast<qint64>(m_out.GetLength()) + bytes + 1;
    if (needed <= m_out.capacity())
        return;
    // Past the largest length a string holds, the append itself refuses as it always did.
    const qint64 doubled = std::max<qint64>(needed, 2 * static_cast<qint64>(m_out.capacity()));
    const qint64 limit = std::numeric_limits<int>::max();
    if (needed <= limit)
        m_out.Reserve(static_cast<int>(std::min(doubled, limit)));
}
