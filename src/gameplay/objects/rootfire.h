#pragma once

#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

namespace Velkor {

// A harmless flame (behaviour 68): it plays "default" three times and goes out, unless it
// was placed with the argument "persistent" (whatever its value), when it burns for good.
class RootFire : public NativeEntity {
public:
  static constexpr int PLAYS = 3;

  RootFire(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
           const std::string& levelFile);

  bool persistent() const { return persistent_; }

protected:
  void updateEntity(double dt) override;

private:
  Storyboard story_;
  bool persistent_;
};

} // namespace Velkor
