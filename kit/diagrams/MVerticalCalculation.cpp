/*
 * Keeps the two operand strings and reads either one by column from the right through one shared
 * lookup.
 */
#include "kit/diagrams/MVerticalCalculation.h"

namespace {

int operandDigitAt(const CString& operand, int i)
{
    const int length = operand.GetLength();
    if (i < 0 || i >= length)
        return 0;
    // In "12.5", i = 0 reads the 5 and i = 1 the point, which gives -99.
    const char c = operand.GetAt(length - 1 - i);
    if (c == '.')
        return MVerticalCalculation::kDecimalPoint;
    if (c >= '0' && c <= '9')
        return c - '0';
    return 0;
}

} // namespace

void MVerticalCalculation::setOperands(const CString& top, const CString& bottom)
{
    m_top = top;
    m_bottom = bottom;
}

int MVerticalCalculation::topDigit(int i) const
{
    return operandDigitAt(m_top, i);
}

int MVerticalCalculation::bottomDigit(int i) const
{
    return operandDigitAt(m_bottom, i);
}
