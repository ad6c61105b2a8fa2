#pragma once

#include "generators/area/FractionSideSteps.h"
#include "math/tree/MExpression.h"
#include "tests/generators/ExactRational.h"

#include <gtest/gtest.h>

namespace zvtest {

// A measure of the fraction-side topics as the exact fraction it stands for.
inline ExactRational fractionSideExact(const MExpression& value)
{
    qint64 n = 0;
    qint64 d = 1;
    EXPECT_TRUE(fractionSideParts(value, n, d));
    return ExactRational(n, d);
}

} // namespace zvtest
