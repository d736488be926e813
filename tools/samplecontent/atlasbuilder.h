#pragma once

#include "content/packwriter.h"

#include <string>
#include <vector>

namespace Velkor::Sample {

// Places pictures side by side in rows of one atlas image.
class AtlasBuilder {
public:
  explicit AtlasBuilder(int width) : width_(width) {}

  // Adds the picture under its atlas entry and maps it in the pack.
  void place(const std::string& entry, const Content::Image& picture, Content::ResourcePack& pack);
  Content::Image image() const;

private:
  struct Placed {
    Content::Image picture;
    int x, y;
  };
  int width_;
  int cursorX_ = 0, cursorY_ = 0, rowHeight_ = 0;
  std::vector<Placed> placed_;
};

} // namespace Velkor::Sample
