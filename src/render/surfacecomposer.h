#pragma once

#include "render/texturecache.h"

#include <memory>
#include <string>

namespace Velkor {

namespace Pak {
class Atlas;
}
namespace Scripting {
class LuaMember;
}
struct Resource;
class Surface;

// The factory of surfaces; every surface it makes belongs to the caller.
class SurfaceComposer {
public:
  SurfaceComposer(Pak::Atlas* atlas, ComposerMode mode);
  ~SurfaceComposer();
  SurfaceComposer(const SurfaceComposer&) = delete;
  SurfaceComposer& operator=(const SurfaceComposer&) = delete;

  // A textured surface for the resource, animated when the resource has tracks.
  Surface* create(const Resource& resource, std::unique_ptr<Scripting::LuaMember> arguments);
  // A rectangle of one colour (components 0..255): the white 1x1 texture, tinted.
  Surface* createSolidColor(int red, int green, int blue);
  // A surface that is never drawn and only carries a script and its arguments.
  Surface* createEmpty(const std::string& script, std::unique_ptr<Scripting::LuaMember> arguments);

  void textureData(const std::string& atlasKey, bool smoothed, Surface* surface);
  void textureDataBlank(Surface* surface);

private:
  std::unique_ptr<TextureCache> cache_;
};

} // namespace Velkor
