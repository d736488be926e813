#pragma once

#include "core/aggregatetimer.h"
#include "physics/phys.h"
#include "gameplay/player/equippable.h"

#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace Equippable {

// The player's shield, the special item of the equip cycle. Holding block raises it: a
// short raising pose, then the blocking pose, with a narrow box in front of the carrier
// that hostile things treat as a block (they know it by its behaviour number). Its look
// follows the armour level.
class SmallShield : public SecondaryItem {
public:
  enum ShieldState : int32_t { BLOCKING = 0, LOWERED = 1, RAISING = 2 };

  static constexpr float SHIELD_OFFSET_X = 0.044f;
  static constexpr float SHIELD_WIDTH = 0.04f;
  static constexpr float SHIELD_OFFSET_Y = 0.093333f;
  static constexpr float SHIELD_HEIGHT = 0.2f;
  static constexpr float SPRITE_DEPTH = 0.00111f;
  static constexpr int32_t PLAYER_SHIELD = 14;
  static constexpr int RAISE_TIMER = 1;
  static const std::string TRACK_ENGAGE;
  static const std::string TRACK_BLOCKING;
  static const std::string TRACK_ENGAGE_AIR;
  static const std::string TRACK_BLOCKING_AIR;

  // std::out_of_range when the sheet of the owner's armour level is missing.
  SmallShield(ItemOwner* owner, GameContext* context);
  ~SmallShield() override;
  SmallShield(const SmallShield&) = delete;
  SmallShield& operator=(const SmallShield&) = delete;

  void setupShield(int level);
  void changeTo(int level) { setupShield(level); }

  // SecondaryItem
  std::string iconTrack() const override;
  void advance(double dt, const PlayerTypes::State& state) override;
  void render() override;
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) override;
  void detachFromGraph(TilePhysicsEngine* engine) override;
  void renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort& view, const Point& offset,
                           const Vector2& translation) const override;
  bool active() const override { return state_ != LOWERED; }
  void keyUp() override { unequip(); }
  void keyDown() override;
  void stateChange(PlayerTypes::State) override {}
  void unequip() override;

  ShieldState shieldState() const { return state_; }
  const PhysicalProperties& body() const { return body_; }
  Surface* sprite() const { return sprite_.get(); }

private:
  ShieldState state_ = LOWERED;
  AggregateTimer timers_;
  ItemOwner* owner_;
  GameContext* context_;
  std::unique_ptr<Surface> sprite_;
  PhysicalProperties body_;
};

} // namespace Equippable
} // namespace Velkor
