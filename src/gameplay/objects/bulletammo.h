#pragma once

#include "gameplay/objects/consumable.h"

namespace Velkor {

// One bullet for the flintlock, up to its maximum.
class BulletAmmo : public Consumable {
public:
  BulletAmmo(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
             const std::string& levelFile);

protected:
  void onConsumed() override;
};

} // namespace Velkor
