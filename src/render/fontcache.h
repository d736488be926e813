#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace Velkor {

class Surface;
class SurfaceComposer;
struct Resource;

namespace Font {

// Character unit (packed UTF-8) to the name of its glyph track: "_0x" + hex.
extern const std::unordered_map<uint32_t, std::string> FontMap;
extern const std::string SPACE;

// The glyph track of a unit; units without a glyph show as a space.
const std::string& GlyphTrack(uint32_t unit);

// A sheet surface for a glyph resource (a font or a button-glyph set), sized to one
// glyph cell and placed at grid (0, 0, 0). The caller owns it.
std::unique_ptr<Surface> MakeGlyphSheet(SurfaceComposer* composer, const Resource& resource);

// What a text block keeps of its font.
struct FontFace {
  FontFace(float scale, Surface* sheet);
  float scale;  // glyph advance and drawn size, in grid cells
  Surface* sheet;  // owned by the cache
};

// The process's font registry: name to glyph sheet and scale.
class Cache {
public:
  struct MetaData {
    float scale = 0.0f;
  };

  static Cache& get();

  // Registers a font; a name already registered keeps its sheet and scale.
  void add(const std::string& name, float scale, std::unique_ptr<Surface> sheet);
  // std::out_of_range for a name not registered.
  FontFace font(const std::string& name) const;
  // Forgets every font, e.g. before a new OpenGL context replaces the sheets' textures.
  void clear();

private:
  Cache() = default;

  std::unordered_map<std::string, std::unique_ptr<Surface>> sheets_;
  std::unordered_map<std::string, MetaData> metadata_;
};

} // namespace Font
} // namespace Velkor
