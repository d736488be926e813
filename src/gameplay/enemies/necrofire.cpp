/*
 * Queues the flame's whole life as storyboard steps in the constructor; after that updateEntity
 * only advances the story, and the steps change the surface and its body in the order they were
 * chained.
 */
#include "gameplay/enemies/necrofire.h"

#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr float WAITING_HEIGHT = 0.25f;
constexpr float BURNING_HEIGHT = 0.5f;
constexpr float CELL_HEIGHT = 0.13333334f;

} // namespace

NecroFire::NecroFire(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), story_(surface) {
  const float delay = getArg("delay", 0.0f);
  const int damage = getArg("damage", 0);
  PhysicalProperties* own = surface->body;
  own->g = 0.0f;
  own->baseDamage = static_cast<float>(damage);
  // Sprite and contact damage are both off through the delay and come on in the same step, so an
  // unseen flame does not hurt.
  surface->visible = false;
  own->damagesPlayer = false;
  own->interactsWithPlayerSword = false;
  setDamageMode(false);
  // The box keeps this height through the wait and "burn_up"; it doubles from 0.25 to 0.5 when the
  // first "burn" begins.
  bbScaleY(WAITING_HEIGHT);
  own->resolveStatic = false;
  own->resolveDynamic = false;
  own->bbOffsetY = -CELL_HEIGHT;
  story_.waitFor(delay)
      .then([this] {
        surface_->visible = true;
        surface_->body->damagesPlayer = true;
      })
      .play("burn_up")
      .then([this] { bbScaleY(BURNING_HEIGHT); })
      .play("burn")
      .play("burn")
      // The dying flame keeps the burning one's box.
      .then([this] { bbScaleY(BURNING_HEIGHT); })
      .playSkipLast("burn_down")
      .then([this] {
        surface_->visible = false;
        removeEntity();
      });
}

void NecroFire::updateEntity(double dt) { story_.tick(dt); }

} // namespace Velkor
