#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/scriptevents.h"

#include <string>

namespace Velkor {

// A clockwork walker steered by the room's guides (script type 1000), untouched by the sword.
// Fire announced over an area that overlaps it ("dmg-fire") stops it and sets it alight; a
// second after the last fire it bursts and earns an achievement.
class GearWalker : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static const std::string EVT_DMG_FIRE;
  static const std::string ACHIEVEMENT;
  static constexpr int32_t GUIDED_TYPE = 1000;

  GearWalker(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
             const std::string& levelFile);
  ~GearWalker() override;

  using NativeEntity::handle;
  void handle(const Event::ScriptEvent& event) override;

  bool burning() const { return timer_.isRunning(BURN_TIMER); }

protected:
  void updateEntity(double dt) override;
  void onDeath() override;

private:
  static constexpr int BURN_TIMER = 1;
  void burnOut();

  AggregateTimer timer_;
};

} // namespace Velkor
