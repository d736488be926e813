#pragma once

#include "core/aggregatetimer.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"

#include <string>

namespace Velkor {

class AudioPlayer;
class PlayerPresence;
class Profile;
class Surface;

// The profile key of something placed in a level: prefix, level, "_", then the grid cell
// of the surface's top-left corner, each coordinate truncated toward zero.
std::string CellKey(const std::string& prefix, const std::string& levelFile, const Surface& surface);

// Adds amount to the profile number key, never above the number maxKey; marks the
// profile dirty without saving.
void AddAmmunition(Profile* profile, const std::string& key, const std::string& maxKey, double amount);

// A pickup taken by touch. A placed one stays taken across visits through its profile
// key; a spawned one (loot) cannot be taken for its first 0.3 s and, when it expires,
// blinks from 3.25 s and is gone at 5 s. With the loot magnet it flies to the player.
class Consumable : public InteractiveObject, public Collider {
public:
  static constexpr int EXPIRE_TIMER = 1;
  static constexpr int BLINK_START_TIMER = 2;
  static constexpr int BLINK_TIMER = 3;
  static constexpr int DELAY_TIMER = 4;
  static constexpr float MAGNET_REACH = 0.5f;
  static constexpr float MAGNET_SPEED = 2.00001f;

  Consumable(Surface* surface, int id, AudioPlayer* audio, Profile* profile, PlayerPresence* player,
             const std::string& levelFile, bool expires);

  void update(double dt) override;
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  void generateId();
  // Hides the pickup and asks the room to drop it; the profile is not touched.
  void consume();
  void disposeIfAlreadyConsumed();

  const std::string& persistentId() const { return persistentId_; }
  bool consumed() const { return consumed_; }
  bool collectable() const { return collectable_; }
  bool attracted() const { return attracted_; }

protected:
  // The kind's effect, once, when the pickup is taken.
  virtual void onConsumed() = 0;

  std::string levelFile_;
  std::string persistentId_;
  bool consumed_ = false;
  AggregateTimer timers_;
  bool collectable_ = true;
  bool attracted_ = false;
  Surface* surface_;
  AudioPlayer* audio_;
  Profile* profile_;
  PlayerPresence* player_;
};

} // namespace Velkor
