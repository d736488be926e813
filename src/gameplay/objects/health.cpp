/*
 * Gives a consumed heart its effect, a sound and the healing, each skipped when its pointer is
 * null; when onConsumed runs is left to the Consumable base class.
 */
#include "gameplay/objects/health.h"

#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "gameplay/player/playerpresence.h"

namespace Velkor {

Health::Health(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
               const std::string& levelFile, int amount)
    : Consumable(surface, id, audio, profile, player, levelFile, true), amount_(amount) {}

void Health::onConsumed() {
  if (audio_ != nullptr) audio_->playSoundFx(Sounds::HEART_LOOT, 1.0f, true);
  if (player_ != nullptr) player_->heal(amount_);
}

} // namespace Velkor
