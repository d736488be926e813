/*
 * Gives tests colours to compare from two sources: pixels OpenGL has drawn, and the texels a
 * resource's frame has in the pack.
 */
#include "support/readback.h"

#include "render/framebuffer.h"
#include "resources/atlas.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <set>

namespace Velkor::Tests {

std::vector<Rgb> Pixels(float x0, float y0, float x1, float y1) {
  // Grid 0 falls in the middle of the image; x = 12.5 reaches the right edge and, in row, y = 7.5
  // the top, since OpenGL counts rows from the bottom.
  const auto column = [](float x) { return static_cast<int>((x * 0.08f + 1.0f) * 0.5f * FrameBuffer::WIDTH); };
  const auto row = [](float y) { return static_cast<int>((y * 0.13333334f + 1.0f) * 0.5f * FrameBuffer::HEIGHT); };
  const int left = column(x0), bottom = row(y0), width = column(x1) - left, height = row(y1) - bottom;
  std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
  // OpenGL's default pads rows to 4 bytes: 5 pixels would take 16 bytes instead of 15 and overrun
  // the tightly sized buffer.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(left, bottom, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  std::vector<Rgb> pixels;
  for (size_t i = 0; i < rgb.size(); i += 3) pixels.push_back({rgb[i], rgb[i + 1], rgb[i + 2]});
  return pixels;
}

bool Near(const Rgb& a, const Rgb& b) {
  for (int i = 0; i < 3; ++i)
    if (std::abs(a[i] - b[i]) > 3) return false;
  return true;
}

std::vector<Rgb> FrameColours(const std::string& name, int frame) {
  const auto atlas = Pak::Atlas::Parse("resources.pak");
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*atlas, "resources.pak");
  const Resource& resource = atlas->resourceIndex().at(name);
  const Pak::AtlasTexel& sheet = atlas->atlasMap().at(resource.atlasKey);
  const TrackCollection& tracks = resource.trackCollection;
  const int frameWidth = resource.animated ? tracks.frameWidth : sheet.width;
  const int frameHeight = resource.animated ? tracks.frameHeight : sheet.height;
  const int perRow = sheet.width / frameWidth;
  std::set<Rgb> colours;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < frameWidth; ++x) {
      // Frames run left to right, then down: with 4 per row, frame 5 is column 1, row 1.
      const int px = sheet.x + frame % perRow * frameWidth + x;
      const int py = sheet.y + frame / perRow * frameHeight + y;
      const unsigned char* p = &pixels.rgba[(static_cast<size_t>(py) * pixels.width + px) * 4];
      // Partly transparent texels are left out, as blending would change their colour on screen.
      if (p[3] == 255) colours.insert({p[0], p[1], p[2]});
    }
  return {colours.begin(), colours.end()};
}

} // namespace Velkor::Tests
