#pragma once

#include "core/boundingbox.h"
#include "core/eventaggregator.h"
#include "core/vec.h"
#include "sound/audiotype.h"
#include "sound/sounds.h"
#include "gameplay/enemies/entity.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/culling.h"
#include "physics/phys.h"
#include "gameplay/player/itemspawner.h"
#include "scriptvalues/scriptevents.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Velkor {

class AudioPlayer;
class PlayerPresence;
class Surface;

// The base of everything hostile or destructible in a room: one map surface and its body,
// hit points, the decision whether a contact hurts, hit stun, cooldown and colour flash,
// knockback, per-track collision shapes, facing, and the death sequence with its loot.
// A kind supplies updateEnemy (its life while alive) and overrides a few hooks.
class Enemy : public Collider, public InteractiveObject, public SubscribeTo<Event::EnemyMassDestruction> {
public:
  // Countdown ids.
  static constexpr int FLASH_TIMER = 1;
  static constexpr int COOLDOWN_TIMER = 2;
  static constexpr int FLASH_STEP_TIMER = 3;
  static constexpr double FLASH_SECONDS = 0.3;
  static constexpr double COOLDOWN_SECONDS = 0.14;
  static constexpr double FLASH_STEP_SECONDS = 0.03;
  static constexpr double HIT_STUN_SECONDS = 0.15;

  // Object types, behaviour and script type numbers the contact rules compare.
  static constexpr int32_t PLAYER_PROJECTILE = 37;
  static constexpr int32_t PLAYER_WEAPON = 99999999;
  static constexpr int32_t PLAYER_SHIELD = 14;
  static constexpr int32_t HURTS_ENEMIES = 13;
  // Minor loot drops thrown at death.
  static constexpr int LOOT_DROPS = 6;
  // The player counts as near (for the death sound and playSound) inside this distance.
  static constexpr float NEAR_X = 1.7f;
  static constexpr float NEAR_Y = 2.0f;

  // The surface must carry a body; the enemy owns neither. The hub subscription is the
  // last step, so a kind whose own construction fails leaves none behind.
  Enemy(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events, ItemSpawner* spawner,
        int hitPoints, float knockbackX, float knockbackY, bool invertFacing, bool damagedByBlocks,
        bool immuneToMassDestruction);
  ~Enemy() override;

  // InteractiveObject: the per-frame step, while alive and while dying.
  void update(double dt) override;

  // Collider
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  bool insideActionArea(const BoundingBox& box) override;

  // Hooks of the kinds.
  virtual void blockedByPlayer(Surface* self, PhysicalProperties* shield);
  // distance is the player's body centre less the own one, or +infinity on both axes while
  // the player's body is inactive; direction is it scaled to length 1 ((0, 0) when there is none).
  virtual void updateEnemy(Surface* self, Surface* playerSurface, const Point* distance, Vector2* direction,
                           double dt) = 0;
  virtual void collidedWithPlayer(Surface* self, Point* distance);
  virtual bool canDamageEnemy(const BoundingBox& attacker, bool useShapes);
  virtual void killed();
  virtual void dropLoot(ItemSpawner* spawner, const Point& at, ItemSpawner::Direction side);
  virtual bool acceptDamageType(int scriptType) const;
  void handle(const Event::EnemyMassDestruction& event) override;

  // Damage.
  void tryDamage(PhysicalProperties* attacker, bool useShapes);
  // True when the hit got through and the enemy survived; false when the cooldown dropped it
  // or it killed the enemy.
  bool damage(int n);
  // The amount truncated; survivors are knocked back from source (which may be null).
  void damage(PhysicalProperties* source, float amount);
  Vector2 applyKnockback(PhysicalProperties* other);
  Vector2 calculateDirectionTo(PhysicalProperties* other) const;
  void playSound(AudioType::Type type) const;
  void notifyDamageOccured(int n) const;
  // A flash without cooldown, sound or damage.
  void startFlash();
  bool isFlashing() const;

  // Collision shapes.
  void setAnimation(const std::string& track);
  void bindCollisionShape(const std::vector<BoundingBox>& shapes, const std::string& track);
  void registerDamageShape(const std::vector<BoundingBox>& shapes);
  bool insideDefaultBox(const BoundingBox& box) const;
  bool hasAdditionalShape(const std::vector<BoundingBox>& shapes) const;
  bool overlapsAny(const BoundingBox& box, const std::vector<BoundingBox>& shapes) const;

  // State and settings.
  bool isControllable() const;
  int hitpointsLeft() const;
  void setMaxHitPoints(int n);
  Vector2 getVelocity() const;
  void setVelocityX(float vx);
  void setVelocityY(float vy);
  void setDamageMode(bool on) { damageMode_ = on; }
  void setInvincibility(bool on) { invincible_ = on; }
  bool getInvincibility() const { return invincible_; }
  void setDamagedByBlocks(bool on) { damagedByBlocks_ = on; }
  void bindDirectionToSpeed(bool on) { bindDirection_ = on; }
  void setIgnoreKnockback(bool on) { ignoreKnockback_ = on; }
  void magnusCanDamage(bool on) { magnusDamage_ = on; }
  void setDamageFlash(bool on) { damageFlash_ = on; }
  void setKnockbackX(float k) { knockbackX_ = k; }
  void setKnockbackY(float k) { knockbackY_ = k; }
  void SetCustomSoundWhenHurt(AudioType::Type type) { hurtSound_ = type; }
  void SetCustomSoundWhenDies(AudioType::Type type) { deathSound_ = type; }
  void SetCustomSoundWhenInvincible(AudioType::Type type) { invincibleSound_ = type; }
  void onDamage(std::function<void(int)> listener) { damageListener_ = std::move(listener); }
  void onHit(std::function<void()> listener) { hitListener_ = std::move(listener); }

  // Read-outs for the kinds and for tests.
  const Entity& entity() const { return entity_; }
  bool damageMode() const { return damageMode_; }
  bool magnusDamage() const { return magnusDamage_; }
  bool bindsDirection() const { return bindDirection_; }
  bool ignoresKnockback() const { return ignoreKnockback_; }
  bool flashesOnDamage() const { return damageFlash_; }
  float knockbackX() const { return knockbackX_; }
  float knockbackY() const { return knockbackY_; }
  AudioType::Type hurtSound() const { return hurtSound_; }
  AudioType::Type deathSound() const { return deathSound_; }
  AudioType::Type invincibleSound() const { return invincibleSound_; }
  double sinceHit() const;
  double deathLength() const { return deathLength_; }
  bool lootDropped() const { return lootDropped_; }
  bool damagedByBlocks() const { return damagedByBlocks_; }
  bool immuneToMassDestruction() const { return immuneToMassDestruction_; }
  Surface* enemySurface() const { return surface_; }
  PhysicalProperties* body() const;

protected:
  // True when the player stands within NEAR_X and NEAR_Y of the last distance measured.
  bool playerNear() const;
  // The death sequence, once per frame while the body is inactive.
  void runDeathSequence(double dt);

  int32_t flashColorIndex_ = 0;
  bool magnusDamage_ = true;
  bool damageMode_ = true;
  double hitStunTime_ = HIT_STUN_SECONDS;
  float minFacingSpeed_ = 0.00001f;
  std::vector<BoundingBox> damageShapes_;
  const std::vector<BoundingBox>* currentShapes_ = nullptr;
  std::unordered_map<std::string, std::vector<BoundingBox>> collisionShapes_;
  // Time since the last hit and since death, and the flash and cooldown countdowns.
  struct Clocks;
  std::unique_ptr<Clocks> clocks_;
  double deathLength_ = 0.0;
  BoundingBox spawnBox_;
  Surface* surface_;
  PlayerPresence* player_;
  Culling culling_;
  Entity entity_;
  AudioPlayer* audio_;
  Point toPlayer_;
  Vector2 direction_;
  float knockbackX_;
  float knockbackY_;
  bool damagedByBlocks_;
  bool immuneToMassDestruction_;
  bool invertFacing_;
  std::function<void(int)> damageListener_;
  std::function<void()> hitListener_;
  EventAggregator* events_;
  AudioType::Type deathSound_ = Sounds::ENEMY_DEATH;
  AudioType::Type hurtSound_ = Sounds::ENEMY_HURT;
  AudioType::Type invincibleSound_ = Sounds::INVINCIBLE;
  bool lootDropped_ = false;
  ItemSpawner* spawner_;
  bool invincible_ = false;
  bool bindDirection_ = true;
  bool ignoreKnockback_ = false;
  bool damageFlash_ = true;

private:
  // A shape as it stands now: moved with the body since construction.
  BoundingBox placed(const BoundingBox& shape, const BoundingBox& body) const;
  bool anyPlacedOverlaps(const BoundingBox& box, const std::vector<BoundingBox>& shapes) const;
};

} // namespace Velkor
