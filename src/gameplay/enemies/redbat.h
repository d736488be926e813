#pragma once

#include "gameplay/enemies/ai.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

#include <string>

namespace Velkor {

// A bat that hangs from the ceiling until the player comes close below it, then squeaks and
// dives at the player in a straight line through everything.
class RedBat : public NativeEntity {
public:
  // A profile flag: the quest this bat guards is done, and a bat placed with the argument
  // "sentinel_quest" is gone for good.
  static const std::string KNOT_KILLED;

  RedBat(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
         const std::string& levelFile);

protected:
  void updateEntity(double dt) override;

private:
  Storyboard redBatStory_;
  AI redBatAI_;
};

} // namespace Velkor
