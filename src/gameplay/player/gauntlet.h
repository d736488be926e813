#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/player/equippable.h"

#include <memory>
#include <string>

namespace Velkor {

class Profile;
class Surface;
struct GameContext;

namespace Equippable {

// Slot 0: shoots arrows. The secondary action puts the carrier into the shooting pose for
// the length of that pose; at its end an arrow leaves through the room's item spawner and
// one unit of "magnus-ammo" is used. Its timers run only while it is the cycle's item in use.
class Gauntlet : public SecondaryItem {
public:
  enum GauntletState : int32_t { SHOOTING = 0, SHOT = 1, IDLE = 2 };

  // A left-flying arrow starts one cell further left.
  static constexpr float OFFSET_X = -0.08f;
  static constexpr float ARROW_SPEED = 1.5f;
  static constexpr float ARROW_RISE = 0.065f;
  static constexpr float LADDER_RISE = 0.05f;
  static constexpr float ARROW_DEPTH = 0.1f;
  static constexpr double SHOT_SECONDS = 0.05;
  static constexpr int SHOOT_TIMER = 1;
  static constexpr int SHOT_TIMER = 2;
  static constexpr int STARTING_AMMO = 5;
  static const std::string TRACK_SHOOT;
  static const std::string TRACK_EMPTY_GAUNTLET;
  static const std::string TRACK_SHOOT_AIR;
  static const std::string TRACK_EMPTY_GAUNTLET_AIR;
  static const std::string TRACK_SHOOT_LADDER;
  static const std::string TRACK_EMPTY_LADDER;
  // The profile flag of the upgraded arrow.
  static const std::string ARROW_UPGRADE;

  // std::out_of_range when the gauntlet's sheet is missing. A profile without arrows
  // gets its first five.
  Gauntlet(ItemOwner* owner, GameContext* context);
  ~Gauntlet() override;
  Gauntlet(const Gauntlet&) = delete;
  Gauntlet& operator=(const Gauntlet&) = delete;

  // The end of the shooting pose: the arrow leaves, when the carrier is in a room.
  void shootArrow();

  // SecondaryItem
  std::string iconTrack() const override { return "magnus"; }
  void advance(double dt, const PlayerTypes::State& state) override;
  void render() override;
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) override;
  void detachFromGraph(TilePhysicsEngine* engine) override;
  void renderDebugOutlines(Surface*, SceneDrawTarget*, const ViewPort&, const Point&,
                           const Vector2&) const override {}
  bool active() const override { return state_ != IDLE; }
  void keyUp() override {}
  void keyDown() override;
  void stateChange(PlayerTypes::State) override {}
  void unequip() override {}
  int ammoCount() const override;

  GauntletState gauntletState() const { return state_; }
  Surface* sprite() const { return sprite_.get(); }

private:
  bool upgraded() const;

  ItemOwner* owner_;
  Profile* profile_;
  GameContext* context_;
  std::unique_ptr<Surface> sprite_;
  GauntletState state_ = IDLE;
  AggregateTimer timers_;
  RoomSpawners rooms_;
  float verticalOffset_ = 0.0f;
};

} // namespace Equippable
} // namespace Velkor
