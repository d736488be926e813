#pragma once

#include "core/vec.h"
#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/nativeentity.h"
#include "scriptvalues/luatypes.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velkor::Tests {

// A room harness for the native creatures: a sheet per kind with the tracks its class plays
// (below), the resources the creatures spawn, a "TILE" and a shield body (behaviour 14), and
// the player standing on the floor far to the left.
class CreatureHarness : public RoomHarness {
public:
  // Sheets: type 6, a dynamic body that pushes nothing, no gravity.
  static constexpr const char* BAT = "BAT";                 // 11: default, hurt, dies
  static constexpr const char* RED_BAT = "RED-BAT";         // 59: hangs, default
  static constexpr const char* ANEMONE = "ANEMONE";         // 16: default, wobble, dies (0.25 s)
  static constexpr const char* JELLY = "JELLY";             // 23: default, bobbing, panicking
  static constexpr const char* EYE_V = "EYE-V";             // 39, 2 x 2 cells
  static constexpr const char* EYE_H = "EYE-H";             // 40
  static constexpr const char* EYE_B = "EYE-B";             // 41
  static constexpr const char* PROJECTILE = "PROJECTILE";   // 64: spawn (0.5 s), default, block (0.25 s)
  static constexpr const char* BOLT = "BOLT";               // 64: default only
  static constexpr const char* BARE_SHOT = "BARE-SHOT";     // 64 without any animation
  static constexpr const char* SPIKE = "SPIKE";             // 28, 1 x 2: rumble, go_up (0.5 s), up, go_down (0.5 s)
  static constexpr const char* ZOMBIE = "ZOMBIE";           // 33, 1 x 2: appear (0.5 s), walk, dies (0.5 s)
  static constexpr const char* LARVA = "LARVA";             // 34, 2 x 1: moving, writhe
  static constexpr const char* BIRD = "BIRD";               // 35: default, fly, look (1 s), walk
  static constexpr const char* DROP = "DROP";               // 61: default
  static constexpr const char* ARM = "ARM";                 // 53: idle, prepare, attack (0.5 s), dummy
  static constexpr const char* GLOW_FISH = "GLOW-FISH";     // 70: default, materialize
  static constexpr const char* SMALL_EYE = "SMALL-EYE";     // 78: invisible, phase_in (0.5 s), default, dies
  static constexpr const char* GEAR_WALKER = "GEAR-WALKER"; // 76: default
  static constexpr const char* NECRO_FIRE = "NECRO-FIRE";   // 75: burn_up, burn (0.5 s each), burn_down (4 frames, 0.5 s)
  static constexpr const char* BUBBLE = "BUBBLE";           // 77: default
  static constexpr const char* SPEW = "SPEW";               // 79: default, block (0.25 s)
  // The conduit bullet ("fade_out", 4 frames, 0.5 s), the bulb fish ("swimming") and the notes
  // ("_0" to "_6") under their resource names; the lantern flame as a plain picture.
  static constexpr const char* SHIELD = "SHIELD";           // behaviour 14, a static body that pushes nothing
  // The floor's row: creatures standing on it are placed in row FLOOR + 1.
  static constexpr int FLOOR = -6;

  CreatureHarness();
  ~CreatureHarness();

  // A level with a floor of tiles along row FLOOR from x = -30 to 30.
  Content::LevelBuilder level(const std::string& name = "test/creatures.level") const;

  template <typename T>
  T& object(int id) const {
    T* found = dynamic_cast<T*>(room->objectById(id));
    if (found == nullptr) throw std::runtime_error("no such object: " + std::to_string(id));
    return *found;
  }

  // Spawns the kind at the cell with the arguments, as a script would; answers its id.
  int spawn(const std::string& kind, float gx, float gy, Scripting::LuaMember* args);
  // Whether the object has left the room.
  bool gone(int id) const { return room->objectById(id) == nullptr; }
  // Whether it has left the room or its body is inactive (it died).
  bool dead(int id) const;

  // The surfaces of the live objects made of the resource (of any, for ""), from object id
  // `from` on, in id order.
  std::vector<Surface*> made(const std::string& resource, int from = 0) const;
  // The ids of those objects.
  std::vector<int> idsMade(const std::string& resource, int from = 0) const;
  // The grid cell a spawned surface's top-left corner was put at, from its body's centre (which
  // the creatures keep when they scale their box) and its frame size.
  static Point SpawnCell(const Surface* surface);
  // Keeps the player still (no gravity) with its centre (Player::center) at grid position (gx, gy).
  void holdPlayerAt(float gx, float gy);
  // The same at the screen point (x, y).
  void holdPlayerCentre(float x, float y);
  // The same (dx, dy) cells from the creature as it measures (NativeEntity::playerGrid less
  // entityGrid); where rounding would leave the player a hair nearer, it is moved out.
  void holdPlayerFrom(const NativeEntity& creature, float dx, float dy);
  // Runs frames of 1/60 s until the condition holds, at most limit; the frames run.
  int framesUntil(const std::function<bool()>& condition, int limit);
  // The current track of the surface's animation.
  static std::string TrackOf(const Surface* surface);
  // Runs a frame and counts the surfaces of the resource it drew: for what is no object with
  // an id to look up (loot, pickups and plain pictures such as flames).
  int drawnNextFrame(const std::string& resource);
  // A raised player's shield in the current room, its top-left corner at grid position
  // (gx, gy): like the player's, a body the physics walks itself (so it meets bodies that run
  // no search of their own), behaviour 14, pushing nothing.
  PhysicalProperties& raiseShieldAt(float gx, float gy);

private:
  std::deque<PhysicalProperties> shields_;
};

// Both components exactly equal, for EXPECT_TRUE.
::testing::AssertionResult Same(const Vector2& actual, const Vector2& expected);

} // namespace Velkor::Tests
