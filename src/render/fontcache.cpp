/*
 * Turns character units into glyph track names and keeps the glyph sheets of the registered fonts.
 * MakeGlyphSheet() builds a sheet, Cache::add() takes ownership of it, and font() hands out a face
 * that only points to it.
 */
#include "render/fontcache.h"

#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/luamember.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "core/resource.h"

#include <cstdio>

namespace Velkor::Font {

namespace {

// Pixels of one grid cell on the atlas.
constexpr float CELL_PIXELS = 16.0f;

std::unordered_map<uint32_t, std::string> BuildFontMap() {
  std::unordered_map<uint32_t, std::string> map;
  const auto add = [&map](uint32_t unit) {
    char name[16];
    // Hex digits come out in lower case: 'A' becomes "_0x41" and 0xC3A5 becomes "_0xc3a5".
    std::snprintf(name, sizeof(name), "_0x%x", unit);
    map.emplace(unit, name);
  };
  // These characters get no entry, so GlyphTrack() falls back to the space for them.
  const std::string missing = ";<=>[]^`{}|";
  for (uint32_t c = 0x20; c <= 0x7e; ++c)
    if (missing.find(static_cast<char>(c)) == std::string::npos) add(c);
  for (uint32_t unit : {0xC384u, 0xC385u, 0xC389u, 0xC396u, 0xC3A4u, 0xC3A5u, 0xC3A9u, 0xC3B6u, 0xE28093u})
    add(unit);
  return map;
}

} // namespace

const std::unordered_map<uint32_t, std::string> FontMap = BuildFontMap();
const std::string SPACE = "_0x20";

const std::string& GlyphTrack(uint32_t unit) {
  const auto it = FontMap.find(unit);
  return it == FontMap.end() ? SPACE : it->second;
}

std::unique_ptr<Surface> MakeGlyphSheet(SurfaceComposer* composer, const Resource& resource) {
  std::unique_ptr<Surface> sheet(composer->create(resource, nullptr));
  float cellsWide = sheet->pixelWidth / CELL_PIXELS;
  float cellsHigh = sheet->pixelHeight / CELL_PIXELS;
  if (sheet->animation) {
    // An animated sheet holds many glyphs: 256 pixels are 16 cells, and with 16 frames per row one
    // glyph is 1 cell wide.
    cellsWide /= static_cast<float>(sheet->animation->framesPerRow());
    cellsHigh /= static_cast<float>(sheet->animation->framesPerColumn());
  }
  const auto ndc = GridCoordSystem::TranslateGridToNdc(GridCoordSystem::GridElement{0.0f, 0.0f, 0.0f, cellsWide, cellsHigh});
  sheet->scale(ndc.w, ndc.h);
  sheet->translateGrid(0.0f, 0.0f, 0.0f);
  return sheet;
}

FontFace::FontFace(float scale_, Surface* sheet_) : scale(scale_), sheet(sheet_) {}

Cache& Cache::get() {
  static Cache cache;
  return cache;
}

void Cache::add(const std::string& name, float scale, std::unique_ptr<Surface> sheet) {
  // The sheet passed in is destroyed here when the name is taken, so callers must not keep a
  // pointer to it.
  if (sheets_.count(name) != 0) return;
  sheets_.emplace(name, std::move(sheet));
  metadata_.emplace(name, MetaData{scale});
}

FontFace Cache::font(const std::string& name) const {
  return FontFace(metadata_.at(name).scale, sheets_.at(name).get());
}

void Cache::clear() {
  // Destroys the sheets, so every FontFace handed out earlier is left with a dangling pointer and
  // must be fetched again.
  sheets_.clear();
  metadata_.clear();
}

} // namespace Velkor::Font
