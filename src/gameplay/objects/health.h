#pragma once

#include "gameplay/objects/consumable.h"

namespace Velkor {

// A heart: heals the player.
class Health : public Consumable {
public:
  Health(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player, const std::string& levelFile,
         int amount);

protected:
  void onConsumed() override;

private:
  int amount_;
};

} // namespace Velkor
