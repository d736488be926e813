#pragma once

#include <random>

namespace Velkor::Distribution {

namespace Detail {
// One stream for the whole process, seeded once before main runs.
inline std::mt19937 chanceGenerator{std::random_device("default")()};
inline std::uniform_real_distribution<double> chanceDistribution{0.0, 1.0};
} // namespace Detail

// Uniform numbers in [0, 1). Instances hold nothing; all draw from the same stream.
class ChanceRandomizer {
public:
  double next() const { return Detail::chanceDistribution(Detail::chanceGenerator); }
};

} // namespace Velkor::Distribution
