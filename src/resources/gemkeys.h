#pragma once

#include <string>

// The sparkles a gem leaves where it was taken.
namespace Velkor::Res::Particles::Sparkle {

inline const std::string Green = "RESOURCES\\INVENTORIAL\\JEWEL_SPARKLES_CYAN-GREEN_16X16";
inline const std::string Blue = "RESOURCES\\INVENTORIAL\\JEWEL_SPARKLES_BLUE_16X16";
inline const std::string Red = "RESOURCES\\INVENTORIAL\\JEWEL_SPARKLES_RED_16X16";
inline const std::string Purple = "RESOURCES\\INVENTORIAL\\JEWEL_SPARKLES_PURPLE_16X16";

} // namespace Velkor::Res::Particles::Sparkle
