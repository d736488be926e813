/*
 * Shared helpers for equipment: loading a sprite, remembering which spawner belongs to which room,
 * and outlining a box. An item joins and leaves rooms through the room record and asks it for the
 * current spawner when it needs to create something.
 */
#include "gameplay/player/equippable.h"

#include "core/gamecontext.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"

namespace Velkor::Equippable {

namespace {
// The carrier's picture stands this far above its body; its outlines are drawn as high.
constexpr float DRAW_RAISE = 0.0995f;
} // namespace

std::unique_ptr<Surface> MakeItemSprite(GameContext* context, const std::string& key, float z) {
  std::unique_ptr<Surface> sprite(context->composer->create(context->resources.at(key), nullptr));
  sprite->translate(AXIS_Z, z);
  return sprite;
}

void RoomSpawners::join(TilePhysicsEngine* engine, ItemSpawner* spawner) {
  // emplace does not overwrite, so joining a known room again only makes it current.
  spawners_.emplace(engine, spawner);
  engine_ = engine;
}

void RoomSpawners::leave(TilePhysicsEngine* engine) {
  spawners_.erase(engine);
  // Leaving an older room after joining a new one keeps the new one current.
  if (engine_ == engine) engine_ = nullptr;
}

ItemSpawner* RoomSpawners::current() const {
  const auto found = spawners_.find(engine_);
  return engine_ != nullptr && found != spawners_.end() ? found->second : nullptr;
}

void DrawBoxOutline(Surface* outline, SceneDrawTarget* target, const BoundingBox& box) {
  if (outline == nullptr || target == nullptr) return;
  // A box at y 1.0 is drawn at 0.9005.
  outline->translate(box.x, box.y - DRAW_RAISE);
  outline->scale(box.width / 2.0f, box.height / 2.0f);
  target->draw(outline, 0.0);
}

} // namespace Velkor::Equippable
