#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/nativeentity.h"
#include "gameplay/objects/storyboard.h"

#include <cstdint>

namespace Velkor {

// A heavy block (behaviour 32) that a magnetic pull drags sideways: while a body of script
// type 28 overlaps it (a little widened) it slides toward the player, unless a body of
// script type 2 is there too. It grinds while it moves. "magnet-reset" fades every magnet
// block of the room out and back in where it started.
class MagnetBlock : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  static constexpr const char* EVT_MAGNET_RESET = "magnet-reset";
  static constexpr int32_t TYPE_STOPS = 2;
  static constexpr int32_t TYPE_PULLS = 28;
  static constexpr int32_t TYPE_PASSES = 24;
  static constexpr int32_t TYPE_MAGNET_BLOCK = 29;
  static constexpr int GRIND_TIMER = 1;
  static constexpr double GRIND_STEP = 0.1;
  static constexpr float REACH = 1.1f;
  static constexpr float SPEED = 0.4f;
  static constexpr double RESET_PAUSE = 0.5;

  MagnetBlock(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
              const std::string& levelFile);
  ~MagnetBlock() override;

  void handle(const Event::ScriptEvent& event) override;
  void handleXCollision();
  // Toward the player; to the right when level with it.
  float getBlockVelocity() const;
  void createStory();

  const Point& startGrid() const { return startGrid_; }
  float speed() const { return speed_; }
  bool shakes() const { return shake_; }

protected:
  void updateEntity(double dt) override;

private:
  void grind();

  Point startGrid_;
  float speed_;
  bool shake_;
  AggregateTimer timers_;
  Storyboard story_;
};

} // namespace Velkor
