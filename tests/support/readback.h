#pragma once

#include <array>
#include <string>
#include <vector>

namespace Velkor::Tests {

using Rgb = std::array<int, 3>;

// The off-screen image's pixels inside the grid rectangle [x0, x1] x [y0, y1], cell
// centres as the grid counts them (one cell is 80 x 80 pixels). The image must be bound
// for reading.
std::vector<Rgb> Pixels(float x0, float y0, float x1, float y1);

// Within 3 per channel.
bool Near(const Rgb& a, const Rgb& b);

// The opaque colours of one frame of a resource in "resources.pak" of the working
// directory, read afresh (the composer has handed the loaded image to the GPU). A still
// picture is frame 0.
std::vector<Rgb> FrameColours(const std::string& name, int frame);

} // namespace Velkor::Tests
