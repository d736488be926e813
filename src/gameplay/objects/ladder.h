#pragma once

#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/luatypes.h"

#include <memory>

namespace Velkor {

// A climbable zone (behaviour 24). It moves nothing: every contact with the player is
// told to the scripts as the message "ladder" {id, bb, type 1}, unless a breakable block
// (or a body of script type 11) still covers its middle. Climbing is the player script's.
class Ladder : public NativeEntity {
public:
  static constexpr const char* EVT_ON_LADDER = "ladder";
  static constexpr int32_t SCRIPT_TYPE = 4;

  Ladder(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
         const std::string& levelFile);

  void collidedWithPlayer(Surface*, Point*) override;
  bool isCovered() const;

  const Scripting::LuaMember& payload() const { return *eventPayload_; }

private:
  std::unique_ptr<Scripting::LuaMember> eventPayload_;
};

} // namespace Velkor
