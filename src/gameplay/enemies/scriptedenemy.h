#pragma once

#include "gameplay/enemies/enemy.h"
#include "gameplay/objects/scriptedentitycore.h"
#include "render/camera.h"
#include "scriptvalues/configurable.h"
#include "scripting/scriptedentity.h"

#include <cstddef>
#include <string>

namespace Velkor {

class ScriptFactory;

// An enemy or boss whose behaviour lives in a Lua entity script (object types 39 and 46).
// It owns the script, calls its optional callbacks on hits, damage, death, contacts and
// blocks, runs the message handlers the script registered in its next update, and takes
// 55 configuration keys through the `entity` binding. Objects come from the "Entity heap" pool.
class ScriptedEnemy : public Enemy, public ScriptedEntityCore, public ScriptedHostile, private Configurable {
public:
  // The pool holds this many at once, however large one object is.
  static constexpr size_t POOL_BLOCKS = 6362;
  static const size_t POOL_BYTES;
  static constexpr const char* POOL_NAME = "Entity heap";
  // A full pool throws an exception (a std::bad_alloc) that names the pool.
  static void* operator new(size_t size);
  static void operator delete(void* pointer, size_t size);

  // Queued messages one name may run within one update; the rest wait for the next.
  static constexpr int MESSAGE_RUNS_PER_UPDATE = 64;
  // Sprite offsets are given in grid cells.
  static constexpr float OFFSET_X_PER_CELL = 0.08f;
  static constexpr float OFFSET_Y_PER_CELL = 0.13333334f;

  // Runs the surface's script and its main(arguments) before it returns; a failure (a full
  // pool, a script without main) leaves no subscription, script or pool block behind.
  ScriptedEnemy(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
                ItemSpawner* spawner, ScriptFactory* scripts, const Bounds& levelBounds);
  ~ScriptedEnemy() override;

  // InteractiveObject
  void lateInit() override;
  bool updateZero() const override { return updateZero_; }

  // Enemy
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;
  void blockedByPlayer(Surface* self, PhysicalProperties* shield) override;
  void updateEnemy(Surface* self, Surface* playerSurface, const Point* distance, Vector2* direction,
                   double dt) override;
  void collidedWithPlayer(Surface* self, Point* distance) override;
  void killed() override;
  void dropLoot(ItemSpawner* spawner, const Point& at, ItemSpawner::Direction side) override;
  bool acceptDamageType(int scriptType) const override;
  using Enemy::handle;

  // ScriptedEntity: the rest is the core's, on a body that may be gone (nothing happens).
  using ScriptedEntityCore::handle;
  void configure(Scripting::LuaMember* table) override;
  void setAnimationTrack(const std::string& name) override;
  bool controllable() override;
  int hitPointsLeft() const override;
  void makeSound(AudioType::Type type) override;
  void destroy() override;
  void remove() override;
  void updateVelocityX(float vx) override;
  void updateVelocityY(float vy) override;
  Vector2 getVelocity() override;
  bool damageFlash() override;
  ScriptedHostile* hostile() override { return this; }

  // ScriptedHostile
  void startFlash() override { Enemy::startFlash(); }
  Bounds bounds() const override { return bounds_; }
  void hit(int n) override;

  bool listeningToEvent(const std::string& name) const { return mailbox().listensTo(name); }
  // The script's settings, as configured.
  bool spawnsLoot() const { return spawnLoot_; }
  bool notifiesCollisions() const { return collideNotify_; }
  bool filtersWhitelistedCollisions() const { return collideWhitelist_; }
  int32_t collisionNotifyMode() const { return notifyMode_; }
  bool isBlockable() const { return blockable_; }
  bool overridesDeath() const { return overrideDeath_; }
  // Messages waiting for the next update.
  size_t pendingMessages() const { return mailbox().pending(); }

private:
  void setupConfigurationActions();
  // Whether the script defines the global function; false while main still runs.
  bool defines(const std::string& callback) const;

  bool collideWhitelist_ = false;
  bool collideNotify_ = false;
  int32_t notifyMode_ = 0;
  bool deathNotified_ = false;
  bool spawnLoot_ = true;
  PlayerPresence* scriptPlayer_;
  bool blockable_ = false;
  bool overrideDeath_ = false;
  bool updateZero_ = false;
  Bounds bounds_;
  // acceptDamage answered with nothing once: logged, and not again.
  mutable bool emptyAnswerLogged_ = false;
};

} // namespace Velkor
