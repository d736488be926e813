#pragma once

#include "core/boundingbox.h"
#include "core/inputtypes.h"
#include "core/vec.h"
#include "physics/phys.h"
#include "physics/physicsquery.h"
#include "gameplay/player/itemowner.h"
#include "gameplay/player/playerhealth.h"
#include "gameplay/player/playerinfo.h"
#include "gameplay/player/playerpresence.h"
#include "profile/profiledata.h"
#include "scriptvalues/configurable.h"
#include "scripting/scriptedplayer.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class AggregateTimer;
class Camera;
class CameraScriptProxy;
class CheckpointWarp;
class Compass;
class DeveloperView;
class InputLock;
class ItemSpawner;
class PlayerLoot;
class PlayerNotices;
class Profile;
class SceneDrawTarget;
class ScriptEnvironment;
class SecondaryItemContainer;
class Surface;
class TilePhysicsEngine;
struct GameContext;
namespace Scripting {
class UIHost;
}
namespace Equippable {
class EquipCycle;
class PlayerSword;
class SmallShield;
} // namespace Equippable
namespace Inventory {
class LootCategory;
}
namespace UI {
class GoldText;
}

// The character the user steers. It lives as long as the in-game stage and moves from
// room to room; its movement and attacks are the player script's, which drives it through
// the script bindings. The engine side keeps the body, the sprite, the held keys, the
// timers, the ground tests and the calls into the script.
class Player : public Collider,
               public ItemOwner,
               private Configurable,
               public ScriptedPlayer,
               public PlayerPresence {
public:
  static const std::string SCRIPT;

  // Timer ids.
  static constexpr int HEAL_COOLDOWN_TIMER = 1;
  static constexpr int JUMP_GRACE_TIMER = 2;
  static constexpr double JUMP_GRACE_SECONDS = 0.1;

  // The ordinary minor-loot categories.
  using Loot = PlayerLoot;

  // Starts the player script; std::out_of_range when a picture the player needs is missing.
  Player(GameContext* context, Profile* profile, Camera* camera, Scripting::UIHost* pump);
  ~Player() override;
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  // Frame and stage.
  void advance(double dt);
  // During a room transition: only keeps dt for the next drawing.
  void advanceAnimationOnly(double dt);
  void render();
  // Draws without moving anything: behind a blocking dialog.
  void renderStatic();
  void renderTimeBased(double dt);
  void renderDebugText();
  void updateCameraOnPlayer(double dt);
  // Draws through target from now on; null goes back to the context's renderer.
  void setDrawTarget(SceneDrawTarget* target);

  // Rooms.
  void addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner);
  void detachFromGraph(TilePhysicsEngine* engine);
  // Whether the player is in the room of this physics world (the one it joined last).
  bool isIn(const TilePhysicsEngine* engine) const { return engine != nullptr && engine == roomEngine_; }
  void setAreaName(const std::string& level);
  std::string currentlyIn() const override;
  bool portalsEnabled() const { return portalsEnabled_; }

  // Input.
  void actionKeyPressed(InputAction action, bool virtualKey) override;
  void actionKeyReleased(InputAction action, bool virtualKey) override;
  bool hasInputBit(int mask) const override;
  void releaseAllKeys();
  uint32_t heldKeys() const;
  void lock() override;
  void unlock() override;
  bool isLocked() const;
  void setInTransition(bool inTransition);

  // Warp to the checkpoint.
  void inBossFight(bool inFight);
  void warpToCheckpoint();
  bool canWarp() const;
  void abortWarp();
  bool hasCompass() const;
  const Compass& compass() const;
  const CheckpointWarp& warp() const { return *warp_; }

  // Placement.
  Vector2 position() const;
  float getPositionX() const;
  float getPositionY() const;
  void setPosition(const Vector2& position);
  void setPositionX(float x);
  void setPositionY(float y);
  void translate(float x, float y) override;
  void readPositionFromProfile();
  Point centerGrid() const override;
  Point center() const override;
  BoundingBox getBoundingBox() const override;
  BoundingBox getInteractionBox() const override;
  BoundingBox boundingBoxFromSurface() const;
  int direction() const override;
  Vector2 getVelocity() const override;
  void updateVelocity(float vx, float vy) override;
  void updateVelocityX(float vx) override;
  void updateVelocityY(float vy) override;
  float levelTraversalInX() const;
  float levelTraversalInY() const;

  // Ground and jump grace.
  bool inAir() const override;
  bool aboutToLand() const override;
  bool isGraced() const override;
  bool graceCancelled() const override;
  void cancelGrace() override;

  // Owned parts, not handed over.
  Surface* surface() const override { return sprite_.get(); }
  PhysicalProperties* getProperty() const override { return bodyPointer_; }
  PhysicsQuery* physicsEngine() override { return &physicsQuery_; }
  CameraScriptProxy* cameraProxy() { return cameraProxy_.get(); }
  // The equipment, handed to the script bindings, the HUD and the inventory.
  Equippable::PlayerSword* getSword();
  Equippable::SmallShield* getShield();
  Equippable::EquipCycle* getEquipCycle() const;
  ScriptedCamera* scriptedCamera() override;
  ScriptedSword* scriptedSword() override;
  ScriptedEquipCycle* scriptedEquipCycle() override;
  Profile* getProfile() const override { return profile_; }
  const PlayerHealth& health() const { return health_; }
  const AggregateTimer& timers() const { return *timers_; }

  // The sprite.
  bool isVisible() const override;
  void setVisibility(bool visible) const override;
  void setContrast(float contrast) const override;
  void setAnimationTrack(const std::string& name, bool keepTime) override;
  void renderEquippedItem(Surface* item) override;
  PlayerTypes::State state() const override { return PlayerTypes::NORMAL; }
  void setupArmor(int level);
  void changeArmor(int level);
  void changeSword(int level);

  // The player script.
  void configure(Scripting::LuaMember* table) override;
  void fsmInput(const std::string& name, Scripting::LuaMember* args) override;
  // std::out_of_range naming the script when it gives no state name.
  std::string fsmState() const override;
  // std::out_of_range naming the script when it describes no such charm.
  Charm charmMeta(CharmType type, int index) const;

  // Notices above the player.
  void setNotificationText(const std::string& text) override;
  void notifyGold(int amount) override;
  const std::deque<UI::GoldText>& goldTexts() const;
  // The position relative to the view, as last drawn.
  Point screenCoords() const { return screenCoords_; }
  void setOffset(const Point& offset);
  void setTranslation(const Vector2& translation);

  // Health and damage.
  void hit(float multiplier, int damage) override;
  void tryKill(bool ignoreGodMode) override;
  void heal(int hitPoints) override;
  void healTemp(int hitPoints) override;
  PlayerStats stats() const override;
  bool isInvincible() const override { return invincible_; }
  void recoil(PhysicalProperties* other) override;
  void onCollide(PhysicalProperties* own, PhysicalProperties* other) override;
  void updateRoomOfDeath(const Point& at);
  HudInfo getHudInfo();
  std::string currentHudItemTrack() const;
  std::string specialHudItemTrack() const;
  void fillBottles() override;
  void setRegenerateFlag(bool on) override { regenerating_ = on; }
  bool isRegenerating() const override { return regenerating_; }

  // The camera follower.
  Vector2 lastKnownGroundPosition() const;
  void moveGroundPositionBy(float dy);
  void setGroundPosition(float y);
  float getDirectionOffset();
  void setPreferredCamSnap(float y) override;

  // Minor loot.
  std::vector<Inventory::LootCategory*> weighedLootTable();

  // Developer switches.
  void debug_setGodMode(bool on) { godMode_ = on; }
  void debug_setLevelInfoOverlay(bool on);
  void debug_setOutlineRendering(bool on);
  void debug_toggleFreeMode();

private:
  bool notColliding(float distance) const;
  void setupConfigure();
  void startHealCooldown();
  void healAction();
  void warpFinished();
  void publishScriptEvent(const std::string& name);

  PhysicalProperties body_;
  PhysicalProperties* bodyPointer_ = &body_;
  PhysicsQuery physicsQuery_;
  std::unique_ptr<DeveloperView> developerView_;
  bool graceCancelled_ = false;
  bool wasInAir_ = false;
  bool attackRecoil_ = true;
  bool invincible_ = false;
  std::string currentLevel_;
  std::unique_ptr<ScriptEnvironment> script_;
  std::unique_ptr<AggregateTimer> timers_;
  bool godMode_ = false;
  Point screenCoords_;
  std::unique_ptr<Surface> sprite_;
  std::unique_ptr<CameraScriptProxy> cameraProxy_;
  Profile* profile_;
  GameContext* context_;
  Camera* camera_;
  Scripting::UIHost* pump_;
  double lastFrameTime_ = 0.0;
  std::unique_ptr<InputLock> input_;
  PlayerHealth health_;
  Vector2 renderTranslation_;
  Point renderOffset_;
  bool inTransition_ = false;
  std::unique_ptr<PlayerLoot> loot_;
  // Points into the container; goes after it.
  std::unique_ptr<Equippable::EquipCycle> cycle_;
  TilePhysicsEngine* roomEngine_ = nullptr;
  ItemSpawner* roomSpawner_ = nullptr;
  bool portalsEnabled_ = true;
  bool regenerating_ = false;
  std::unique_ptr<PlayerNotices> notices_;
  // Built in this order and released in the reverse one: the container before the sword.
  std::unique_ptr<Equippable::PlayerSword> sword_;
  std::unique_ptr<SecondaryItemContainer> container_;
  // Its compass draws the player's position; released first.
  std::unique_ptr<CheckpointWarp> warp_;
  std::unique_ptr<SceneDrawTarget> ownTarget_;
  SceneDrawTarget* target_ = nullptr;
};

} // namespace Velkor
