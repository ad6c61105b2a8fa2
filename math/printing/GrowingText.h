#pragma once

#include "core/model/CString.h"

// A string grows to the exact new length at every append, so a printer that builds a long
// text from many small pieces would copy all it has written at each piece: the square of the
// text's length. GrowingText appends to a string while reserving room ahead (doubling), so
// the pieces cost the length of the text once. The text is the string's own; only its spare
// room differs.
class GrowingText
{
public:
    // out (not owned) must outlive this.
    explicit GrowingText(CString& out)
        : m_out(out)
    {
    }

    GrowingText& operator+=(const CString& text)
    {
        reserveFor(text.GetLength());
        m_out += text;
        return *this;
    }
    GrowingText& operator+=(const char* text);
    GrowingText& operator+=(char ch)
    {
        reserveFor(1);
        m_out += ch;
        return *this;
    }

    const CString& text() const { return m_out; }

private:
    void reserveFor(int bytes);

    CString& m_out;
};
