/*
 * Both spawn calls follow one path: pick a resource, let the composer create the surface, size and
 * place it, then hand it to the room's graph, which owns it from then on. The returned pointer is
 * therefore not the caller's to delete. Placement comes before the hand-over, so the graph
 * receives a surface that is already in position.
 */
#include "worlddata/objectspawner.h"

#include "core/exceptions.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/luamember.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "worlddata/modifygraph.h"

namespace Velkor {

namespace {

constexpr float PIXELS_PER_CELL = 16.0f;

// One frame of the surface's picture, in grid cells.
GridCoordSystem::GridElement FrameSize(const Surface& surface, float gx, float gy) {
  // A picture 64 pixels wide is 4 cells; with 4 frames per row, one frame is 1 cell wide. Without
  // a usable frame grid the whole picture counts as one frame, which also avoids dividing by zero.
  float w = static_cast<float>(surface.pixelWidth) / PIXELS_PER_CELL;
  float h = static_cast<float>(surface.pixelHeight) / PIXELS_PER_CELL;
  if (surface.animation && surface.animation->framesPerRow() > 0 && surface.animation->framesPerColumn() > 0) {
    w /= static_cast<float>(surface.animation->framesPerRow());
    h /= static_cast<float>(surface.animation->framesPerColumn());
  }
  return {gx, gy, 0.0f, w, h};
}

int Hand(ModifyGraph* graph, Surface* surface, const SurfaceProperty& property, int* id) {
  // The id is written only after add returns, so it stays untouched when add throws.
  const int given = graph->add(surface, property);
  if (id != nullptr) *id = given;
  return given;
}

} // namespace

ObjectSpawner::ObjectSpawner(ModifyGraph* graph, const ResourceIndex& resources, SurfaceComposer* composer)
    : graph_(graph), resources_(resources), composer_(composer) {}

Surface* ObjectSpawner::spawnToRealCoords(const std::string& name, int* id, float x, float y,
                                          std::unique_ptr<Scripting::LuaMember> args,
                                          const std::string& script) const {
  // Works on a copy, so a script given for this spawn does not change the stored resource.
  Resource resource = resources_.at(name);
  if (!script.empty()) resource.property.script = script;
  Surface* surface = composer_->create(resource, std::move(args));
  surface->spawned = true;
  // Only the size is taken from the conversion, as x and y are screen coordinates already.
  const auto ndc = GridCoordSystem::TranslateGridToNdc(FrameSize(*surface, 0.0f, 0.0f));
  surface->scale(ndc.w, ndc.h);
  surface->translate(x, y, 0.0f);
  Hand(graph_, surface, resource.property, id);
  return surface;
}

Surface* ObjectSpawner::spawnToGrid(const std::string& name, int* id, float gx, float gy,
                                    std::unique_ptr<Scripting::LuaMember> args, const std::string& script) const {
  Resource resource;
  if (name.empty()) {
    resource.property.type = 39;
  } else {
    const auto found = resources_.find(name);
    if (found == resources_.end()) throw EngineException("Resource key '" + name + "' not found");
    resource = found->second;
  }
  // Applies to named and empty spawns alike and overrides what the resource says.
  resource.property.physics = 1;
  if (!script.empty()) resource.property.script = script;

  Surface* surface;
  if (name.empty()) {
    surface = composer_->createEmpty(resource.property.script, std::move(args));
    // There is no picture to measure, so 16 by 16 pixels are set to make FrameSize give one cell.
    surface->pixelWidth = static_cast<int32_t>(PIXELS_PER_CELL);
    surface->pixelHeight = static_cast<int32_t>(PIXELS_PER_CELL);
  } else {
    surface = composer_->create(resource, std::move(args));
  }
  surface->spawned = true;
  const auto ndc = GridCoordSystem::TranslateGridToNdc(FrameSize(*surface, gx, gy));
  surface->scale(ndc.w, ndc.h);
  surface->translate(ndc.x, ndc.y, 0.0f);
  Hand(graph_, surface, resource.property, id);
  return surface;
}

void ObjectSpawner::tryRemove(int id) const { graph_->tryRemove(id); }

} // namespace Velkor
