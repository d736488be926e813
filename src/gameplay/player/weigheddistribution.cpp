/*
 * Draws random whole numbers that favour the low end.
 */
#include "gameplay/player/weigheddistribution.h"

#include "profile/chancerandomizer.h"

#include <cmath>

namespace Velkor::Distribution {

namespace {
const ChanceRandomizer random;
} // namespace

int WeighedDistribution::weighedIndex(int min, int max, int power) const {
  const double r = random.next();
  double p = 1.0;
  for (int i = 0; i < power; ++i) p *= r;
  // With 0 to 9, power 2 and r 0.5, p is 0.25 and the result 2.
  return static_cast<int>(std::floor(min + p * (max - min + 1)));
}

} // namespace Velkor::Distribution
