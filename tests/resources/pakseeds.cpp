// Writes the pack fuzzer's seeds into the folder given: small packs with a 4 x 2 atlas, one
// per compression, so every input reaches the image path and still runs fast.
// Usage: make_pakseeds tests/resources/fuzzseeds/pak
#include "content/packwriter.h"

#include <iostream>
#include <string>

int main(int argc, char** argv) {
  using namespace Velkor;
  if (argc != 2) {
    std::cerr << "usage: make_pakseeds <folder>\n";
    return 2;
  }
  Resource tile;
  tile.name = "RESOURCES\\TILE\\GRASS";
  tile.atlasKey = "tiles/grass.png";
  tile.property.physics = 1;
  tile.property.script = "scripts/grass.lua";
  Resource bat;
  bat.name = "RESOURCES\\SPRITE\\BAT";
  bat.atlasKey = "sprites/bat.png";
  bat.animated = true;
  bat.trackCollection = {1, 1, {{"fly", 0, 1, 8}, {"default", 0, 0, 2}}};
  Content::ResourcePack pack;
  pack.add(tile);
  pack.add(bat);
  pack.map("tiles/grass.png", {0, 0, 2, 2});
  pack.map("sprites/bat.png", {2, 0, 2, 1});
  Content::Image image = Content::Image::Filled(4, 2, 10, 20, 30, 255);
  image.rgba[0] = 200;
  pack.image(image);
  const std::string folder = argv[1];
  pack.write(folder + "/raw.pak", Content::Compression::Raw);
  pack.write(folder + "/gzip.pak", Content::Compression::Gzip);
  pack.write(folder + "/zlib.pak", Content::Compression::Zlib);
  return 0;
}
