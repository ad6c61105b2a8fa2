#pragma once

#include "tests/generators/ExactRational.h"
#include <QtCore/QString>
#include <array>
#include <vector>

// The five summary numbers of a statistics question's signature worked out by the tests
// from exact values: count × 10000 + minimum × 100, then maximum, median, mean and population
// standard deviation × 100, each rounded half away from zero, a number wider than 32 bits
// folded (its high half mixed into its low half).
namespace summaryoracle {

// Empty when the program's five numbers are those of the values; else what differs. Where
// the exact hundredths end in one half the program, rounding a double, may land on either
// side, so either is taken there.
QString summaryMismatch(const std::vector<zvtest::ExactRational>& values, const std::array<qint32, 5>& program);

} // namespace summaryoracle
