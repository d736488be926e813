/*
 * Gives derived creatures two shared ways to end: the matching script event destroys them, and a
 * collision is sorted into onHarpoon() or onTouch() by the other body's type. A kind joins the
 * event stream through listen(), and the destructor leaves it only if that happened.
 */
#include "gameplay/enemies/sunkencreature.h"

#include "core/gamecontext.h"
#include "gameplay/enemies/creaturekit.h"
#include "physics/phys.h"
#include "render/surface.h"

namespace Velkor {

const std::string SunkenCreature::BANSHEE_KILLED_EVENT = "ban_killed";

SunkenCreature::SunkenCreature(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                               const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {}

SunkenCreature::~SunkenCreature() {
  if (listening_) context_->events->unsubscribe<Event::ScriptEvent>(this);
}

void SunkenCreature::listen() {
  context_->events->subscribe<Event::ScriptEvent>(this);
  listening_ = true;
}

void SunkenCreature::handle(const Event::ScriptEvent& event) {
  if (event.name == BANSHEE_KILLED_EVENT) destroyEntity();
}

void SunkenCreature::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  Enemy::onCollide(self, other);
  // The enemy's own handling runs even without a second body; the hooks need one.
  if (other == nullptr) return;
  if (other->type == HARPOON_TYPE)
    onHarpoon();
  else
    onTouch(other);
}

void SunkenCreature::splash() {
  const auto [x, y] = GetCenterOfBB(surface_->body->bb);
  Creature::Spawn(spawner_, levelFile_, Res::Particles::Explosion::Water, Creature::At::CENTRE, x, y, entityZValue());
}

} // namespace Velkor
