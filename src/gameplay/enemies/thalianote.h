#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/enemies/sunkencreature.h"

namespace Velkor {

// A musical note flung by the boss: a straight flight through everything at the velocity of
// its arguments, one track all the way, gone after 20 s. Shield, sword and harpoon end it.
class ThaliaNote : public SunkenCreature {
public:
  // The velocity keys are required: without them construction fails with EntityException.
  ThaliaNote(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);

  const std::string& track() const { return track_; }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;
  void onAttackBlocked() override;

private:
  float requiredNumber(const std::string& key) const;

  AggregateTimer lifetime_;
  std::string track_ = "_0";
};

} // namespace Velkor
