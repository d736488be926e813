#pragma once

#include "gameplay/objects/consumable.h"

namespace Velkor {

// Gold: a coin (1) or a stack (10). A placed coin stays where the level put it; a
// spawned one falls and bounces twice.
class Currency : public Consumable {
public:
  Currency(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
           const std::string& levelFile, int value);

  void update(double dt) override;
  int value() const { return value_; }

protected:
  void onConsumed() override;

private:
  int value_;
  int bouncesLeft_ = 3;
};

} // namespace Velkor
