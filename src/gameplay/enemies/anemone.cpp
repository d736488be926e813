/*
 * Configures a ground body that damages on contact, starts its sway after a random delay and
 * leaves a splash on death.
 */
#include "gameplay/enemies/anemone.h"

#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creaturekit.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

namespace {

constexpr int HIT_POINTS = 6;
constexpr float CONTACT_DAMAGE = 10.0f;
constexpr float BOX_SCALE = 0.8f;
constexpr int WOBBLE_TIMER = 1;

} // namespace

Anemone::Anemone(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                 const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* own = surface->body;
  BodyPreset::Walker(own);
  // Set after the preset, so this value stands whatever the preset wrote.
  own->baseDamage = CONTACT_DAMAGE;
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  setMaxHitPoints(HIT_POINTS);
  bindDirectionToSpeed(false);
  // A random start keeps neighbours from swaying in step.
  anemoneTimers_.registerAndStart(WOBBLE_TIMER, rand(), [this] {
    if (surface_->animation) surface_->animation->setTrack("wobble", false, true, false);
  });
}

// Without this tick the delay would never run out and the wobble track would never be set.
void Anemone::updateEntity(double dt) { anemoneTimers_.reduceTick(dt); }

void Anemone::onDeath() {
  const Point at = entityGrid();
  // The splash is offset from the grid position: an anemone at (10, 5) spawns it at (9, 6.5).
  Creature::Spawn(spawner_, levelFile_, Res::Particles::Explosion::Water, Creature::At::GRID, at.x - 1.0f, at.y + 1.5f,
                  entityZValue());
}

} // namespace Velkor
