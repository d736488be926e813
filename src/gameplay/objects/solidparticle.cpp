/*
 * Turns an entity's arguments into a short-lived moving body. The constructor reads them, prepares
 * the body and starts life_, which advances only when updateEntity passes it the frame time. Two
 * paths here end in removeEntity: that timer's callback and, with impactStop_ set, a collision
 * with a dynamic stopper.
 */
#include "gameplay/objects/solidparticle.h"

#include "gameplay/objects/particlebody.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"

namespace Velkor {

SolidParticle::SolidParticle(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                             const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  const double trackLife = surface->animation ? surface->animation->trackLength("default") : 0.0;
  // The fallback is measured on "default" even if "track" names another one: with a "default" of
  // 0.8 s and a chosen track of 2 s, the particle goes after 0.8 s.
  const double lifetime = getArg("lifetime", trackLife);
  const bool gravity = getArg("gravity", true);
  surface->flip(FLIP_HORIZONTAL, getArg("flip", false));

  PhysicalProperties* body = surface->body;
  MakeInertParticle(body);
  body->affectedByDynamicStoppers = false;
  body->gravity = gravity;
  body->resolveOptOut = true;
  SetCustomSoundWhenDies(0);
  spawnLoot(false);
  setOverrideDeath(true);
  bindDirectionToSpeed(false);

  impactStop_ = getArg("impact_stop", false);
  const std::string track = getArg("track", "default");
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
  setVelocityX(getArg("vx", 0.0f));
  setVelocityY(getArg("vy", 0.0f));
  life_.registerAndStart(LIFE_TIMER, lifetime, [this] {
    surface_->visible = false;
    removeEntity();
  });
}

void SolidParticle::updateEntity(double dt) { life_.reduceTick(dt); }

void SolidParticle::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  NativeEntity::onCollide(self, other);
  if (impactStop_ && other != nullptr && other->type == DYNAMIC_STOPPER) removeEntity();
}

} // namespace Velkor
