#pragma once

namespace Velkor::Distribution {

// An index biased towards the start of a range.
class WeighedDistribution {
public:
  // In [min, max]: a uniform roll raised to power (at least 1) and spread over the range.
  int weighedIndex(int min, int max, int power) const;
};

} // namespace Velkor::Distribution
