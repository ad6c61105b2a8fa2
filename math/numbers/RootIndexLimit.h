#pragma once

// Beyond this index the completing power of any radicand above 1 no longer fits in 64 bits,
// so a radical of a higher index is not cleared from a denominator. The index comes from
// typed text (x^(1/536870912)), so the cap also bounds the work of clearing it.
constexpr int kMaxRationalizedRootIndex = 64;
