/*
 * Sets up a damaging body that gravity and collision resolving leave alone, then on each update
 * only asks for its sound.
 */
#include "gameplay/objects/sawblade.h"

#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "render/surface.h"

namespace Velkor {

SawBlade::SawBlade(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                   const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  PhysicalProperties* body = surface_->body;
  // The object's own baseDamage argument wins over the default of 6.
  body->baseDamage = static_cast<float>(getArg("baseDamage", DAMAGE));
  body->resolveStatic = false;
  body->resolveDynamic = false;
  body->gravity = false;
  body->type = TYPE_GUIDED;
  bindDirectionToSpeed(false);
  setInvincibility(true);
  bbScaleX(BOX_SCALE);
  bbScaleY(BOX_SCALE);
}

// Needs no elapsed time; without an audio player the blade is silent.
void SawBlade::updateEntity(double) {
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::FLUTTERING, 1.0f, false);
}

} // namespace Velkor
