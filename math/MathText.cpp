#include "math/MathText.h"

#include "core/CString.h"

CString latexExponentText(qint64 value)
{
    CString text;
    text.Format(value >= 0 && value <= 9 ? "%lld" : "{%lld}", static_cast<long long>(value));
    return text;
}
