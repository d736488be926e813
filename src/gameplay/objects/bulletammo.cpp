/*
 * Turns a pickup into ammunition: when consumed it plays a sound, if there is an audio player, and
 * adds one round through AddAmmunition, which is handed the maximum as well.
 */
#include "gameplay/objects/bulletammo.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"

namespace Velkor {

BulletAmmo::BulletAmmo(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
                       const std::string& levelFile)
    : Consumable(surface, id, audio, profile, player, levelFile, true) {}

void BulletAmmo::onConsumed() {
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::HEART_LOOT, 1.0f, true);
  AddAmmunition(profile_, FLINT_AMMO, FLINT_MAX_AMMO, 1.0);
}

} // namespace Velkor
