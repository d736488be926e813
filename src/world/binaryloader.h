#pragma once

#include <memory>
#include <string>

#include "core/resource.h"
#include "render/layout.h"

namespace Velkor {

class SurfaceComposer;
struct LevelData;

// Turns one level file into a SurfaceLayout: ready-made surfaces, bounds, names and
// portal tables. One loader serves one room build; it caches one prototype animation
// per animated resource, which every placed surface of that resource copies.
class BinaryLoader {
public:
  BinaryLoader(SurfaceComposer* composer, ResourceIndex* resources);
  ~BinaryLoader();
  BinaryLoader(const BinaryLoader&) = delete;
  BinaryLoader& operator=(const BinaryLoader&) = delete;

  // Reads the level's file for that state from "data/bin".
  SurfaceLayout load(const std::string& level, int state);
  SurfaceLayout load(const std::string& path);
  // Builds the layout of parsed level data. On any error every surface made so far is
  // freed before the error leaves.
  SurfaceLayout build(const LevelData& data, const std::string& level);

private:
  class BinaryLoaderImpl;
  std::unique_ptr<BinaryLoaderImpl> impl_;
};

} // namespace Velkor
