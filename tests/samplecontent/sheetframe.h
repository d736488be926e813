#pragma once

#include "core/resource.h"
#include "resources/atlas.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Velkor::Tests {

// One frame of a sheet in the decoded atlas: a resource's frame, or its whole picture when
// it has no animation.
struct SheetFrame {
  SheetFrame(const Pak::Atlas& atlas, const Pak::AtlasPixels& pixels, const Resource& resource, int frame = 0)
      : pixels(&pixels) {
    const Pak::AtlasTexel& sheet = atlas.atlasMap().at(resource.atlasKey);
    const TrackCollection& tracks = resource.trackCollection;
    width = resource.animated ? tracks.frameWidth : sheet.width;
    height = resource.animated ? tracks.frameHeight : sheet.height;
    const int perRow = sheet.width / width;
    left = sheet.x + frame % perRow * width;
    top = sheet.y + frame / perRow * height;
  }

  // The RGBA of a pixel of the frame.
  const unsigned char* at(int x, int y) const {
    return &pixels->rgba[(static_cast<size_t>(top + y) * pixels->width + left + x) * 4];
  }
  bool opaque(int x, int y) const { return x >= 0 && x < width && y >= 0 && y < height && at(x, y)[3] != 0; }

  // The bounds of the opaque pixels, inclusive; {width, height, -1, -1} for an empty frame.
  struct Ink {
    int left, top, right, bottom;
  };
  Ink ink() const {
    Ink box{width, height, -1, -1};
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        if (opaque(x, y))
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    return box;
  }

  // The frame's RGBA, row by row.
  std::vector<unsigned char> rgba() const {
    std::vector<unsigned char> all;
    for (int y = 0; y < height; ++y) all.insert(all.end(), at(0, y), at(0, y) + width * 4);
    return all;
  }

  const Pak::AtlasPixels* pixels;
  int left = 0, top = 0, width = 0, height = 0;
};

} // namespace Velkor::Tests
