/*
 * Flies a projectile in a straight line: the constructor sets up the body, takes the velocity from
 * the arguments, starts a countdown and only then listens for events. Updates do nothing but run
 * the countdown. Running out of time calls removeEntity(), a blocked attack calls destroyEntity(),
 * and the death handler adds the splash.
 */
#include "gameplay/enemies/thalianote.h"

#include "core/exceptions.h"
#include "gameplay/enemies/bodypreset.h"
#include "gameplay/enemies/creatureargs.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"

#include <cmath>
#include <limits>

namespace Velkor {

namespace {

constexpr int LIFETIME_TIMER = 1;
constexpr double LIFETIME_SECONDS = 20.0;
constexpr float CONTACT_DAMAGE = 8.0f;
constexpr float BOX_SCALE = 0.75f;

} // namespace

ThaliaNote::ThaliaNote(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                       const std::string& levelFile)
    : SunkenCreature(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* own = surface->body;
  BodyPreset::Flier(own);
  bindDirectionToSpeed(false);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
  spawnLoot(false);
  SetCustomSoundWhenDies(Sounds::BOUNCE);
  blockable(true);
  ReadArgs(*this, {{"damage", &own->baseDamage, CONTACT_DAMAGE}, {"track", &track_, "_0"}});
  if (surface->animation) surface->animation->setTrack(track_, false, true, false);
  // Both numbers are read before either is applied, so a missing key throws while the velocity is
  // still untouched.
  const float vx = requiredNumber("vx");
  const float vy = requiredNumber("vy");
  setVelocityX(vx);
  setVelocityY(vy);
  lifetime_.registerTimer(LIFETIME_TIMER, LIFETIME_SECONDS, [this] { removeEntity(); });
  lifetime_.restart(LIFETIME_TIMER);
  listen();
}

// A note without its velocity cannot fly: the maker of the note is told, naming key and level.
float ThaliaNote::requiredNumber(const std::string& key) const {
  // NaN as the default marks a missing key, since no usable velocity equals it. A given 0 passes
  // the test below, while an infinite value is refused too.
  const float value = getArg(key, std::numeric_limits<float>::quiet_NaN());
  if (!std::isfinite(value))
    throw EntityException("Note of " + levelFile_ + " needs the number argument '" + key + "'");
  return value;
}

void ThaliaNote::updateEntity(double dt) { lifetime_.reduceTick(dt); }

void ThaliaNote::onDeath() { splash(); }

void ThaliaNote::onAttackBlocked() { destroyEntity(); }

} // namespace Velkor
