#pragma once

#include "content/packwriter.h"

#include <string>
#include <vector>

namespace Velkor::Sample {

// Collects the pictures of one atlas and lays them out once all are known: tallest first,
// in rows, which keeps the picture (and the texture the game makes of it) small.
class AtlasBuilder {
public:
  explicit AtlasBuilder(int width) : width_(width) {}

  // Adds the picture under its atlas entry; the entry is mapped in the pack by `build`.
  void place(const std::string& entry, const Content::Image& picture, Content::ResourcePack& pack);
  // Lays out every picture, maps each entry in its pack, in the order placed, and paints the atlas.
  Content::Image build();

private:
  struct Placed {
    std::string entry;
    Content::Image picture;
    Content::ResourcePack* pack;
    int x = 0, y = 0;
  };
  int width_;
  std::vector<Placed> placed_;
};

} // namespace Velkor::Sample
