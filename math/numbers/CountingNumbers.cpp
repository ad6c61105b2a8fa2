#include "math/numbers/CountingNumbers.h"

#include "math/numbers/MNumber.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A running product that is exact while it fits 64 bits and a double after that. Every step
// multiplies by a factor and divides by a divisor that the exact product is known to be a
// multiple of, so the exact phase never rounds.
class CountingProduct
{
public:
    // False once the value is no longer finite, which ends every loop here: each factor
    // after the first few at least doubles the value, so that happens within a few
    // thousand steps.
    bool step(qint64 factor, qint64 divisor)
    {
        if (!m_wide) {
            const __int128 p = __int128(m_exact) * factor / divisor;
            if (p <= __int128(std::numeric_limits<qint64>::max())) {
                m_exact = qint64(p);
                return true;
            }
            m_wide = true;
            m_approx = double(p);
        } else {
            m_approx = m_approx * double(factor) / double(divisor);
        }
        return std::isfinite(m_approx);
    }
    MNumber value() const { return m_wide ? MNumber(m_approx) : MNumber::fromInteger(m_exact); }

private:
    qint64 m_exact = 1;
    double m_approx = 0;
    bool m_wide = false;
};

} // namespace

bool factorialNumber(int n, MNumber& out)
{
    if (n < 0)
        return false;
    CountingProduct p;
    for (int i = 2; i <= n; ++i) {
        if (!p.step(i, 1))
            return false;
    }
    out = p.value();
    return true;
}

bool permutationsNumber(int n, int k, MNumber& out)
{
    if (n <= 0 || k < 0 || k > n)
        return false;
    CountingProduct p;
    for (int i = 0; i < k; ++i) {
        if (!p.step(n - i, 1))
            return false;
    }
    out = p.value();
    return true;
}

bool combinationsNumber(int n, int k, MNumber& out)
{
    if (n <= 0 || k < 0 || k > n)
        return false;
    // After step i the product is (n - m + i choose i), a whole number at every step.
    const int m = std::min(k, n - k);
    CountingProduct p;
    for (int i = 1; i <= m; ++i) {
        if (!p.step(qint64(n) - m + i, i))
            return false;
    }
    out = p.value();
    return true;
}
