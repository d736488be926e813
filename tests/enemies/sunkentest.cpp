/*
 * Follows two sunken creatures from spawn to removal: a note that flies at the velocity given in
 * its arguments, and a spew that speeds up as it rises. Tests spawn them by kind through the
 * room's item spawner and keep the id, because once a creature is removed only a lookup in the
 * room can tell. Time is counted in frames, 60 to the second, and the random seed is fixed before
 * the room is entered.
 */
#include "app/exceptions.h"
#include "enemies/bubblespew.h"
#include "enemies/bulbfish.h"
#include "enemies/creaturekit.h"
#include "enemies/glowfish.h"
#include "enemies/notesbubble.h"
#include "enemies/thalianote.h"
#include "physics/phys.h"
#include "player/player.h"
#include "player/playerevents.h"
#include "player/playerkeys.h"
#include "render/surface.h"
#include "scripting/luatypes.h"
#include "scripting/scriptevents.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;
using Tests::CreatureHarness;
const std::string& BULB = Res::Enemies::Sunken::BulbFish;
const std::string& NOTE = Res::Enemies::Sunken::Note;
const std::string& WATER = Res::Particles::Explosion::Water;

class SunkenTest : public ::testing::Test {
protected:
  SunkenTest() {
    std::srand(11);
    room.enter(room.level());
  }

  // The arguments go straight into a unique_ptr, so they are freed even when spawning throws, as
  // the bad notes below do.
  int spawn(const std::string& kind, float gx, float gy, LuaMember* args) {
    int id = -1;
    room.room->itemSpawner()->spawnGrid(kind, &id, gx, gy, 0.2f, std::unique_ptr<LuaMember>(args), "");
    return id;
  }
  template <typename T>
  T& at(int id) {
    return room.object<T>(id);
  }
  bool gone(int id) const { return room.room->objectById(id) == nullptr; }
  // gone() has to come first: it stops the surface lookup from running on an object that no longer
  // exists. A creature still in the room counts as dead once its body is deactivated.
  bool dead(int id) const { return gone(id) || !room.room->surfaceOf(room.room->objectById(id))->body->activated; }
  // A body of the script type touching the creature, as the physics reports a contact.
  static void Touch(NativeEntity& creature, int32_t type) {
    PhysicalProperties other;
    other.type = type;
    other.activated = true;
    other.interactsWithPlayerSword = false;
    other.bb = BoundingBox{-50.0f, -50.0f, 0.01f, 0.01f};
    creature.onCollide(creature.body(), &other);
  }
  // The player's box corner on the creature's own.
  void playerOn(const NativeEntity& creature) {
    room.holdPlayerAt(0, 0);
    room.player->getProperty()->bb.x = creature.body()->bb.x;
    room.player->getProperty()->bb.y = creature.body()->bb.y;
  }

  CreatureHarness room;
};

TEST_F(SunkenTest, ANoteFliesItsTrackAndFailsWithoutANumericVelocity) {
  const int id = spawn(NOTE, 0, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"vy", CreateLuaNumber(0.0)}}));
  ThaliaNote& note = at<ThaliaNote>(id);
  EXPECT_TRUE(Tests::Same(note.body()->velocity, Vector2(0.5f, 0.0f)));
  EXPECT_EQ(CreatureHarness::TrackOf(note.enemySurface()), "_0");
  EXPECT_FLOAT_EQ(note.body()->baseDamage, 8.0f);
  EXPECT_TRUE(note.body()->damagesPlayer);

  struct Case {
    LuaMember* args;
    const char* key;
  };
  // The rows are a missing key, a value of the wrong type and no table at all; the last is
  // reported under vx. Each table is a raw pointer until spawn takes it over, so a row can be used
  // only once.
  const Case cases[] = {{CreateLuaTable({{"vx", CreateLuaNumber(0.5)}}), "vy"},
                        {CreateLuaTable({{"vx", CreateLuaBoolean(true)}, {"vy", CreateLuaNumber(0.5)}}), "vx"},
                        {nullptr, "vx"}};
  for (const Case& c : cases) {
    try {
      spawn(NOTE, 0, 3, c.args);
      ADD_FAILURE() << "no exception for " << c.key;
    } catch (const EntityException& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string("'") + c.key + "'"), std::string::npos) << message;
      EXPECT_NE(message.find("test/creatures.level"), std::string::npos) << message;
    }
  }
  // The failed notes left no subscriber behind.
  room.events.publish(Event::ScriptEvent{"other", nullptr});

  // 20 s on, it goes without a splash or sound.
  const int frames = room.framesUntil([this, id] { return gone(id); }, 1300);
  // No frame has run since the note was spawned, so this counts its whole life: 20 * 60 = 1200.
  EXPECT_NEAR(frames, 1200, 2);
  EXPECT_TRUE(room.made(WATER).empty());
  EXPECT_EQ(room.audio.count(1001), 0);
}

TEST_F(SunkenTest, ASpewRisesEverFasterAndTheShieldStopsItOnce) {
  const int id = spawn(CreatureHarness::SPEW, 0, 3, CreateLuaTable({{"vx", CreateLuaNumber(-0.2)}}));
  BubbleSpew& spew = at<BubbleSpew>(id);
  room.frames(60);
  // The two speed checks fit 0.1 * t * t: 0.1 at 1 s, and about 0.393 after 119 frames, which is
  // within 0.01 of 0.4.
  EXPECT_NEAR(spew.body()->velocity.y, 0.1f, 1e-4);
  EXPECT_FLOAT_EQ(spew.body()->velocity.x, -0.2f);
  // Stops one frame short of 2 s, while the spew is still there to be read.
  room.frames(59);
  EXPECT_NEAR(spew.body()->velocity.y, 0.4f, 0.01f);
  EXPECT_LE(room.framesUntil([this, id] { return dead(id); }, 10), 2) << "gone at 2 s";

  // Unlike a note, a spew can be spawned without arguments.
  const int blocked = spawn(CreatureHarness::SPEW, 0, 3, nullptr);
  BubbleSpew& other = at<BubbleSpew>(blocked);
  room.frames(10);
  other.blockedByPlayer(other.enemySurface(), other.body());
  // The repeated block must not play the sound again, so the count below stays at 1.
  other.blockedByPlayer(other.enemySurface(), other.body());
  EXPECT_EQ(room.audio.count(54), 1);
  EXPECT_FALSE(other.body()->damagesPlayer);
  EXPECT_EQ(CreatureHarness::TrackOf(other.enemySurface()), "block");
  room.frame();
  EXPECT_TRUE(Tests::Same(other.body()->velocity, Vector2()));
  // 0.25 * 60 = 15 frames; the tolerance of 2 also covers the frame already run above.
  EXPECT_NEAR(room.framesUntil([this, blocked] { return dead(blocked); }, 60), 15, 2) << "its 0.25 s \"block\"";
}

} // namespace
} // namespace Velkor
