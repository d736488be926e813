#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/player/equippable.h"

#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace Equippable {

// Slot 1: throws fire. Each use plays the fire sound, holds a short pose and puts one
// lantern fire a little ahead of the carrier; half a second separates uses. What the fire
// does is the fire object's.
class Lantern : public SecondaryItem {
public:
  static constexpr double COOLDOWN_SECONDS = 0.5;
  static constexpr float FIRE_STEP = 1.5f;
  static constexpr float FIRE_DEPTH = 0.1f;
  static constexpr int POSE_TIMER = 1;
  static constexpr int COOLDOWN_TIMER = 2;
  static const std::string TRACK_USE;
  static const std::string TRACK_USE_AIR;
  static const std::string TRACK_USE_LADDER;

  // std::out_of_range when the lantern's sheet is missing.
  Lantern(ItemOwner* owner, GameContext* context);
  ~Lantern() override;
  Lantern(const Lantern&) = delete;
  Lantern& operator=(const Lantern&) = delete;

  // SecondaryItem
  std::string iconTrack() const override { return "lantern"; }
  void advance(double dt, const PlayerTypes::State& state) override;
  void render() override;
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) override;
  void detachFromGraph(TilePhysicsEngine* engine) override;
  void renderDebugOutlines(Surface*, SceneDrawTarget*, const ViewPort&, const Point&,
                           const Vector2&) const override {}
  bool active() const override { return timers_.isRunning(POSE_TIMER); }
  void keyUp() override {}
  void keyDown() override;
  void stateChange(PlayerTypes::State) override {}
  void unequip() override {}

  Surface* sprite() const { return sprite_.get(); }

private:
  std::unique_ptr<Surface> sprite_;
  AggregateTimer timers_;
  ItemOwner* owner_;
  GameContext* context_;
  RoomSpawners rooms_;
};

} // namespace Equippable
} // namespace Velkor
