#pragma once

#include "core/drawing/MIntRect.h"

class CString;

// The size of a laid-out item: width, height and the descent below the baseline,
// so that items set side by side line up on their baselines.
class MLayoutBox
{
public:
    MLayoutBox() = default;
    MLayoutBox(int width, int height, int descent) : m_width(width), m_height(height), m_descent(descent) {}

    int width() const { return m_width; }
    int height() const { return m_height; }
    int descent() const { return m_descent; }
    int ascent() const { return m_height - m_descent; }
    void setWidth(int w) { m_width = w; }
    void setHeight(int h) { m_height = h; }
    void setDescent(int d) { m_descent = d; }
    void setAscent(int a) { m_height = a + m_descent; }
    void grow(int dw, int dh, int dd)
    {
        m_width += dw;
        m_height += dh;
        m_descent += dd;
    }

    // Side-by-side join: as deep as the deeper box, as tall above the baseline as the taller.
    MLayoutBox& operator+=(const MLayoutBox& o);
    MLayoutBox operator+(const MLayoutBox& o) const
    {
        MLayoutBox r(*this);
        r += o;
        return r;
    }
    bool operator==(const MLayoutBox& o) const = default;

    MIntSize toSize() const { return MIntSize(m_width, m_height); }
    CString toDebugString() const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_descent = 0;
};

// Direction of an options dialog's data exchange: nonzero reads the controls into the fields.
class DataExchangeContext
{
public:
    explicit DataExchangeContext(int direction) : direction(direction) {}
    bool isSaving() const { return direction != 0; }
    int direction;
};
