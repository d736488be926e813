/*
 * Consuming the pickup plays a sound if there is an audio player, then credits the profile with
 * ammunition; a missing audio player does not stop the credit.
 */
#include "gameplay/objects/magnusammo.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "profile/profile.h"

namespace Velkor {

MagnusAmmo::MagnusAmmo(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
                       const std::string& levelFile)
    : Consumable(surface, id, audio, profile, player, levelFile, true) {}

void MagnusAmmo::onConsumed() {
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::HEART_LOOT, 1.0f, true);
  AddAmmunition(profile_, MAGNUS_AMMO, MAGNUS_MAX_AMMO, 2.0);
}

} // namespace Velkor
