#pragma once

#include "gameplay/objects/consumable.h"

namespace Velkor {

// Two shots for the gauntlet, up to its maximum.
class MagnusAmmo : public Consumable {
public:
  MagnusAmmo(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
             const std::string& levelFile);

protected:
  void onConsumed() override;
};

} // namespace Velkor
