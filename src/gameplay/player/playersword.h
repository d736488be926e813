#pragma once

#include "core/eventaggregator.h"
#include "physics/phys.h"
#include "gameplay/player/equippable.h"
#include "scripting/scriptedequipment.h"
#include "scriptvalues/scriptevents.h"

#include <memory>
#include <string>

namespace Velkor {

class Surface;
struct GameContext;

namespace Equippable {

// The player's sword: a sheet drawn over the player and an invisible hit box that the
// room's physics tests against everything else. The player script sets the stance; the
// sword places its box beside or below the carrier for it, from where the carrier stood
// one frame earlier. Whatever the box touches decides for itself what a sword hit does.
class PlayerSword : public SecondaryItem, public SubscribeTo<Event::PlayerDied>, public ScriptedSword {
public:
  // The width of the forward strike.
  static constexpr float SWORD_LENGTH = 0.15f;
  static constexpr float SPRITE_DEPTH = 0.0011f;

  // std::out_of_range when the sheet of the owner's sword level is missing.
  PlayerSword(ItemOwner* owner, GameContext* context);
  ~PlayerSword() override;
  PlayerSword(const PlayerSword&) = delete;
  PlayerSword& operator=(const PlayerSword&) = delete;

  // The look and the base damage (level + 1) of a sword level.
  void setupSword(int level);
  void changeTo(int level) { setupSword(level); }
  void setStance(FightStance stance) override { stance_ = stance; }
  FightStance stance() const { return stance_; }
  void setDamageModifier(int multiplier) { body_.damageMultiplier = multiplier; }
  // Where the carrier stands now: the box follows in the next advance.
  void updatePlayerState(bool facingLeft, float x, float y);

  // SecondaryItem
  std::string iconTrack() const override;
  void advance(double dt, const PlayerTypes::State& state) override;
  void render() override;
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) override;
  void detachFromGraph(TilePhysicsEngine* engine) override;
  void renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort& view, const Point& offset,
                           const Vector2& translation) const override;
  bool active() const override { return true; }
  void keyUp() override {}
  void keyDown() override {}
  void stateChange(PlayerTypes::State) override {}
  void unequip() override {}

  void handle(const Event::PlayerDied& event) override;

  const PhysicalProperties& body() const { return body_; }
  Surface* sprite() const { return sprite_.get(); }

private:
  ItemOwner* owner_;
  GameContext* context_;
  PhysicalProperties body_;
  float x_ = 0.0f;
  float y_ = 0.0f;
  bool facingLeft_ = false;
  std::unique_ptr<Surface> sprite_;
  FightStance stance_ = NO_STRIKE;
};

} // namespace Equippable
} // namespace Velkor
