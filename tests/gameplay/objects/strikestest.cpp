// What the player's equipment strikes: breakable blocks, switches and switch blocks, and
// the particles that breaking leaves, in rooms of the shared harness with real physics.
#include "core/gamecontext.h"
#include "sound/sounds.h"
#include "gameplay/objects/activator.h"
#include "gameplay/objects/activatorblocks.h"
#include "gameplay/objects/afterimages.h"
#include "gameplay/objects/blinkparticle.h"
#include "gameplay/objects/breakable.h"
#include "gameplay/objects/chimneysmoke.h"
#include "gameplay/objects/explosion.h"
#include "gameplay/objects/singleshard.h"
#include "gameplay/objects/solidparticle.h"
#include "physics/physicsservice.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "gameplay/player/playersword.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scripteventaggregator.h"
#include "support/logcapture.h"
#include "support/playerharness.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace Velkor::Tests {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

// The default step of frame() and frames(), so a bare count reads as sixtieths of a second:
// frames(150) is 2.5 s. Tests that measure times pass a shorter step of their own.
constexpr double FRAME = 1.0 / 60.0;
constexpr float EPS = 1e-4f;
// Also the prefix of the profile keys under which broken blocks are remembered, so the tests build
// those keys from it.
const std::string LEVEL = "test/strikes.level";

// Type 6 leaves the choice of class to the behaviour number: the casts below expect 15 to come out
// as a Breakable and 46 as a SolidParticle.
SurfaceProperty Native(int behaviour) {
  SurfaceProperty property;
  property.type = 6;
  property.behaviour = behaviour;
  return property;
}

// Here the type number itself selects the object, such as 22 for a switch, and solid decides
// whether its body pushes others away.
SurfaceProperty ObjectType(int type, bool solid) {
  SurfaceProperty property;
  property.type = type;
  property.resolve = solid;
  return property;
}

// The player stands in row -2 on a floor in row -3; what it strikes is placed around it.
class StrikeTest : public ::testing::Test {
protected:
  // The column start() puts the player in. Most placements are offsets from it, and STAND_X + 1 is
  // the neighbouring cell that strike() hits without moving the player.
  static constexpr float STAND_X = -4.0f;

  // Only resources and the floor are set up here. The room is built later by start(), so that a
  // test can first add its own records to the level.
  StrikeTest() {
    harness.addResource("TILE");
    // Five frames of 16 pixels: the whole block and one for each of four parts, in line with the
    // four fragments the sword test counts.
    harness.addResource("BLOCK", 80, 16, Native(15),
                        {{"default", 0, 0, 1}, {"part_1", 1, 1, 1}, {"part_2", 2, 2, 1}, {"part_3", 3, 3, 1},
                         {"part_4", 4, 4, 1}},
                        16, 16);
    harness.addResource("SWITCH", 48, 16, ObjectType(22, true), {{"on", 0, 0, 1}, {"off", 1, 1, 1}, {"stun", 2, 2, 1}},
                        16, 16);
    harness.addResource("GATE-A", 16, 16, ObjectType(23, true));
    harness.addResource("GATE-B", 16, 16, ObjectType(24, true));
    for (int gx = -13; gx <= 13; ++gx) level.place("TILE", static_cast<float>(gx), -3.0f);
    level.setBounds(-40.0f, 40.0f, -25.0f, 25.0f);
  }

  // A record of the level; its object gets the returned id.
  int place(const std::string& resource, float gx, float gy) {
    return Place(level, resource, gx, gy);
  }

  // Records must be placed before this call, as entering the level turns them into objects. The
  // camera bounds are read from the room and so have to follow enter(). The three frames at the
  // end let the player settle before a test acts.
  void start() {
    harness.makePlayer();
    harness.enter(level);
    harness.camera.setLevelBounds(harness.room->levelBounds());
    harness.camera.setViewBounds(harness.room->viewBounds());
    stand(STAND_X);
    frames(3);
  }
  // Moves the player without running a frame; callers run a few frames afterwards before they
  // strike.
  void stand(float gx) { harness.placePlayerInCell(gx, -2.0f); }
  void frame(double dt = FRAME) { harness.playFrame(dt); }
  void frames(int count, double dt = FRAME) { harness.playFrames(count, dt); }
  Player& player() { return *harness.player; }
  PlayableArea& room() { return *harness.room; }

  // A forward strike to the right that lasts a few frames.
  void strike(Equippable::FightStance stance = Equippable::FORWARD_STRIKE) {
    // The flip is cleared first because the strike goes the way the player faces. The stance is
    // held for three frames and then taken back, with one more frame so that what the strike
    // spawned or removed shows in the room: four frames, about 0.07 s.
    player().surface()->flip(FLIP_HORIZONTAL, false);
    player().getSword()->setStance(stance);
    frames(3);
    player().getSword()->setStance(Equippable::NO_STRIKE);
    frame();
  }

  // A moving body of the room with an object type and a script type, at rest over the box.
  PhysicalProperties* probe(int objectType, int scriptType, const BoundingBox& box) {
    // A body carries two separate types: property.type is the object type, body->type the script
    // type. Tests pass 0 for the one they do not examine. Registration fills in the pointer, so
    // the remaining settings can only follow it. Without gravity and static resolving the body
    // stays where it was put.
    SurfaceProperty property;
    property.physics = 1;
    property.type = objectType;
    property.resolve = false;
    property.activated = true;
    PhysicalProperties* body = nullptr;
    PhysicsService::RegisterBody(property, room().physics(), {box, 0.0f, 0, 0, &body});
    body->gravity = false;
    body->resolveStatic = false;
    body->type = scriptType;
    body->activated = true;
    return body;
  }
  // The body is marked for removal, not deleted here, and its pointer should not be used after
  // this call.
  void drop(PhysicalProperties* body) {
    body->owner = nullptr;
    body->removed = true;
  }
  BoundingBox boxOf(int id) { return room().surfaceOf(room().objectById(id))->body->bb; }

  // Finds objects by asking for each id from 0 to 3999, so the result is in id order and an object
  // with a higher id would be missed. The pointers are good only until a frame removes the object.
  template <typename T>
  std::vector<T*> live() const {
    std::vector<T*> found;
    for (int id = 0; id < 4000; ++id)
      if (auto* object = dynamic_cast<T*>(harness.room->objectById(id))) found.push_back(object);
    return found;
  }
  // Whole blocks and their fragments share one class; mode 1 tells a fragment apart, the same
  // value a level record can give as "mode".
  std::vector<Breakable*> fragments() const {
    std::vector<Breakable*> found;
    for (Breakable* block : live<Breakable>())
      if (block->mode() == 1) found.push_back(block);
    return found;
  }
  bool gone(int id) const { return harness.room->objectById(id) == nullptr; }

  // Takes ownership of data, which may be null for a message without content. The value lives
  // until the dispatch returns and is freed then.
  void publish(const std::string& name, LuaMember* data) {
    const std::unique_ptr<LuaMember> owned(data);
    Scripting::DispatchSoftEvent(name, owned.get(), &harness.events);
  }
  // The coordinates are in grid cells and have to match a block's entityGrid(), not the cell it
  // was placed in.
  void chain(float x, float y) {
    publish(Breakable::EVT_CHAIN_BREAK_BLOCK, CreateLuaTable({{"x", CreateLuaNumber(x)}, {"y", CreateLuaNumber(y)}}));
  }

  PlayerHarness harness;
  // The same level can be entered several times in a test. The profile outlives each visit, which
  // is how the tests tell blocks that come back from those that stay broken.
  Content::LevelBuilder level{LEVEL};
};

// Breakable blocks.

TEST_F(StrikeTest, TheSwordBreaksABlockFromLevelHeightOnly) {
  struct Case {
    float column, row;  // the block's top-left cell; the player stands left of it in row -2
    // With the player in row -2, a block level with it or half a row higher breaks, while one 1.5
    // rows higher does not. The columns lie four apart, so each strike meets one block.
    bool breaks;
  } cases[] = {{-3.0f, -2.0f, true}, {1.0f, -1.5f, true}, {5.0f, -0.5f, false}};
  std::vector<int> blocks;
  for (const Case& c : cases) blocks.push_back(place("BLOCK", c.column, c.row));
  start();
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    stand(c.column - 1.0f);
    frames(3);
    harness.audio.clear();
    strike();
    // Looked up again by id, since a pointer taken before the strike would dangle once the block
    // is broken.
    auto* object = dynamic_cast<Breakable*>(room().objectById(blocks[i]));
    EXPECT_EQ(object == nullptr, c.breaks) << c.row;
    EXPECT_EQ(harness.audio.count(Sounds::ENEMY_HURT), c.breaks ? 1 : 0);
    if (c.breaks) {
      // Spawned from the physics step: fragments and dust join the room in the next pass.
      EXPECT_EQ(fragments().size(), 4u);
      ASSERT_EQ(live<Explosion>().size(), 1u);
      EXPECT_EQ(room().surfaceOf(live<Explosion>()[0])->resourceName, Keys::Particles::EXPLOSION_DUST);
      // 2.5 s, longer than the 2 s a fragment lasts, so the next case counts only its own
      // fragments and dust.
      frames(150);
    } else {
      ASSERT_NE(object, nullptr);
      EXPECT_TRUE(room().surfaceOf(object)->body->triggersRecoil) << "the strike bounces off";
    }
  }
  // The key is the level, a dash, the column, a dash and the row. Column -3 gives "--3"; the block
  // placed in row -2 is stored with row -3.
  EXPECT_TRUE(harness.profile->getBoolean(LEVEL + "--3--3")) << "broken for good, under the level and cell";
}

TEST_F(StrikeTest, WhatBreaksABlockByScriptType) {
  // Well above the player, and back on every visit.
  const int block = place("BLOCK", STAND_X + 3.0f, -0.5f);
  // Attributes go to the record placed last. Without this one the first case that breaks the block
  // would keep it from returning for the cases after it.
  level.boolean("respawn", true);
  start();
  struct Case {
    int scriptType;
    bool breaks;
  } cases[] = {{4, false}, {10, false}, {1, false}, {3, true}, {13, true}, {36, true}};
  for (const Case& c : cases) {
    // A new visit for each case brings the block back under the same id. The probe has object type
    // 0, so only its script type can make the difference.
    harness.enter(level);
    frame();
    PhysicalProperties* body = probe(0, c.scriptType, boxOf(block));
    frames(2);
    EXPECT_EQ(gone(block), c.breaks) << c.scriptType;
    if (!gone(block)) drop(body);
  }
}

// Three blocks, three ways to be remembered: all break, but on the second visit only the
// respawning one is back.
TEST_F(StrikeTest, ABossBlockWaitsForItsFightAndBurnsRespawningAndNamedBlocks) {
  const int boss = place("BLOCK", STAND_X + 1.0f, -2.0f);
  // Each attribute belongs to the block placed just above it, so these pairs must keep their
  // order.
  level.boolean("boss_block", true);
  const int respawning = place("BLOCK", STAND_X + 4.0f, -2.0f);
  level.boolean("respawn", true);
  const int named = place("BLOCK", STAND_X + 7.0f, -2.0f);
  level.text("id", "gate-block");
  start();
  strike();
  EXPECT_FALSE(gone(boss)) << "not armed yet";
  // The message carries no data; its arrival alone arms the block, and the same strike that failed
  // before now breaks it.
  publish(Breakable::EVT_CONDUIT_START_FIGHT, nullptr);
  strike();
  EXPECT_TRUE(gone(boss));
  ASSERT_EQ(live<Explosion>().size(), 1u);
  EXPECT_EQ(room().surfaceOf(live<Explosion>()[0])->resourceName, Keys::Particles::EXPLOSION_FIRE);

  // The player is put one cell left of each block: the respawning one is at STAND_X + 4, so it is
  // struck from STAND_X + 3.
  for (const auto& [id, at] : {std::pair{respawning, STAND_X + 3.0f}, {named, STAND_X + 6.0f}}) {
    stand(at);
    frames(2);
    strike();
    EXPECT_TRUE(gone(id));
  }
  // A block with an id is remembered under that id instead of the level and cell.
  EXPECT_TRUE(harness.profile->getBoolean("gate-block"));
  frames(150);
  EXPECT_TRUE(fragments().empty()) << "each fragment is gone 2 s after it appeared";

  harness.enter(level);
  frame();
  EXPECT_FALSE(gone(respawning)) << "back on the next visit";
  EXPECT_TRUE(gone(named));
  EXPECT_TRUE(gone(boss));
}

TEST_F(StrikeTest, ABlockBrokenBeforeIsGoneInTheFirstFrameWithoutEffects) {
  const int block = place("BLOCK", STAND_X + 1.0f, -2.0f);
  // Written before the level is entered, as the block has to find it on its first frame. STAND_X +
  // 1 is -3, so this is the key ending in "--3--3".
  harness.profile->setBoolean(LEVEL + "-" + std::to_string(static_cast<int>(STAND_X) + 1) + "--3", true, false);
  // start() is not used here because it runs three frames, and this test is about the very first
  // one.
  harness.makePlayer();
  harness.enter(level);
  harness.audio.clear();
  frame();
  EXPECT_TRUE(gone(block));
  EXPECT_EQ(harness.audio.count(Sounds::ENEMY_HURT), 0);
  EXPECT_TRUE(fragments().empty());
}

TEST_F(StrikeTest, AChainBreaksARowOutwardsFromTheBlockNamed) {
  std::vector<int> row;
  for (int gx = 0; gx < 5; ++gx) row.push_back(place("BLOCK", static_cast<float>(gx), -2.0f));
  start();
  // The message has to name the position the block itself reports, so it is taken from the block
  // instead of being worked out from its cell.
  const Point middle = dynamic_cast<Breakable*>(room().objectById(row[2]))->entityGrid();
  chain(middle.x + 0.002f, middle.y);
  // 0.2 s, enough for the whole row to break if the message had reached any block.
  frames(10, 0.02);
  for (int id : row) EXPECT_FALSE(gone(id)) << "0.002 cells off reaches no block";

  chain(middle.x, middle.y);
  std::map<int, double> broke;
  double t = 0.0;
  for (int i = 0; i < 30; ++i) {
    frame(0.02);
    t += 0.02;
    // Only the first frame in which a block is missing is recorded, so the times are multiples of
    // 0.02 s and up to one frame late.
    for (int id : row)
      if (broke.count(id) == 0 && gone(id)) broke[id] = t;
  }
  ASSERT_EQ(broke.size(), 5u);
  // In steps of 0.02 s the delay of 0.05 s is first passed at 0.06, and the removal shows one pass
  // later, at 0.08. The tolerance is one frame and a little for rounding.
  EXPECT_NEAR(broke[row[2]], 0.08, 0.021) << "0.05 s after the message, in the pass after";
  // The break travels both ways at once: blocks 1 and 3 follow the middle one by about 0.05 s, and
  // blocks 0 and 4 follow those by as much again.
  for (int side : {-1, 1}) {
    const double inner = broke[row[2 + side]];
    const double outer = broke[row[2 + 2 * side]];
    EXPECT_NEAR(inner - broke[row[2]], 0.05, 0.021) << side;
    EXPECT_NEAR(outer - inner, 0.05, 0.021) << side;
  }
}

TEST_F(StrikeTest, BadChainMessagesAndFragmentsAreLeftOutWithAWarning) {
  const int block = place("BLOCK", STAND_X + 3.0f, -2.0f);
  const int fragment = place("BLOCK", STAND_X + 5.0f, -2.0f);
  // Mode 1 asks for a fragment, but vx is the only other value given; such a record is dropped
  // with a warning when the level is entered.
  level.number("mode", 1).number("vx", 0.2);
  start();
  const LogCapture log;
  // Listens on the same events as the blocks, to show that a message they reject is still passed
  // on to others.
  Recorder<Event::ScriptEvent> heard(&harness.events);
  publish(Breakable::EVT_CHAIN_BREAK_BLOCK, nullptr);
  // Wrong in two ways: x is a string, and y is absent.
  publish(Breakable::EVT_CHAIN_BREAK_BLOCK, CreateLuaTable({{"x", CreateLuaString("3")}}));
  EXPECT_EQ(heard.received.size(), 2u) << "every listener still hears both";
  EXPECT_GE(log.count("A chain message to the blocks of " + LEVEL), 2);
  frames(5);
  EXPECT_FALSE(gone(block));

  // A second capture, opened just before the level is entered again, so that the warning from
  // start() is not in its count.
  const LogCapture placed;
  harness.enter(level);
  frame();
  EXPECT_TRUE(gone(fragment));
  EXPECT_EQ(placed.count("A block fragment of " + LEVEL), 1);
}

// Switches and switch blocks.

TEST_F(StrikeTest, ASwordHitFlipsBothSwitchesAndSwapsTheBlockSets) {
  const int first = place("SWITCH", STAND_X + 1.0f, -2.0f);
  // Eight columns away and a row higher, out of the sword's reach: it can change only by following
  // the first switch.
  const int second = place("SWITCH", STAND_X + 8.0f, -1.0f);
  std::vector<int> a, b;
  for (int gy = -2; gy <= 0; ++gy) {
    a.push_back(place("GATE-A", STAND_X + 4.0f, static_cast<float>(gy)));
    b.push_back(place("GATE-B", STAND_X + 6.0f, static_cast<float>(gy)));
  }
  start();
  // Besides answering whether a block is solid, this checks that its static and dynamic resolving
  // agree and that its opacity fits: 1.0 when solid, 0.3 when open.
  const auto solid = [&](int id) {
    const Surface* surface = room().surfaceOf(room().objectById(id));
    const bool on = surface->body->resolveDynamic;
    EXPECT_EQ(surface->body->resolveStatic, on);
    EXPECT_FLOAT_EQ(const_cast<Surface*>(surface)->color().a, on ? 1.0f : 0.3f);
    return on;
  };
  for (int id : a) EXPECT_FALSE(solid(id));
  for (int id : b) EXPECT_TRUE(solid(id));

  harness.audio.clear();
  strike();
  // Both switches change, but only the one that was struck makes a sound.
  EXPECT_EQ(harness.audio.count(Sounds::SWITCH_BLOCK), 1);
  EXPECT_TRUE(dynamic_cast<Activator*>(room().objectById(first))->state());
  EXPECT_TRUE(dynamic_cast<Activator*>(room().objectById(second))->state()) << "every switch follows";
  EXPECT_EQ(room().surfaceOf(room().objectById(second))->animation->currentTrack(), "off");
  // The struck switch shows its stun track for now, while the one that merely followed is already
  // on "off".
  EXPECT_EQ(room().surfaceOf(room().objectById(first))->animation->currentTrack(), "stun");
  EXPECT_EQ(harness.messages.count("fixture-recoil"), 1) << "the sword bounces off the switch";
  for (int id : a) EXPECT_TRUE(solid(id));
  for (int id : b) EXPECT_FALSE(solid(id));
}

// The room frees a removed object's surface before the object itself (a script's items:rm).
TEST_F(StrikeTest, ASwitchRemovedDuringPlayGoesQuietlyAndTheOtherKeepsListening) {
  // This local hides the fixture's gone(), which is why the test asks the room for the object
  // directly.
  const int gone = place("SWITCH", STAND_X + 1.0f, -2.0f);
  const int kept = place("SWITCH", STAND_X + 8.0f, -1.0f);
  start();
  room().tryRemove(gone);
  frames(2);
  EXPECT_EQ(room().objectById(gone), nullptr);
  strike();
  auto* other = dynamic_cast<Activator*>(room().objectById(kept));
  ASSERT_NE(other, nullptr);
  EXPECT_FALSE(other->state()) << "the removed switch was out of the sword's reach";
  // Sent straight to the listeners, so it would also reach the removed switch if that were still
  // subscribed after its surface was freed.
  harness.events.publish(Event::ActivatorStateChanged{true});
  EXPECT_TRUE(other->state());
}

TEST_F(StrikeTest, WhatFlipsASwitchByObjectType) {
  const int lever = place("SWITCH", STAND_X + 5.0f, -2.0f);
  start();
  auto* activator = dynamic_cast<Activator*>(room().objectById(lever));
  struct Case {
    int objectType;
    bool flips;
  } cases[] = {{99999999, true}, {37, true}, {9999999, false}, {6, false}, {39, false}, {0, false}};
  // The state expected so far, carried from case to case because the same switch is used
  // throughout.
  bool state = false;
  for (const Case& c : cases) {
    PhysicalProperties* body = probe(c.objectType, 0, boxOf(lever));
    // The probe overlaps the switch for 0.1 s, yet counts as one hit, since a stunned switch takes
    // no further one.
    frames(6);
    // Toggles the expectation when the case flips and keeps it otherwise: 99999999 makes it true,
    // 37 makes it false again, and the other four leave it there.
    state = state != c.flips;
    EXPECT_EQ(activator->state(), state) << c.objectType << ": once, the switch stunned meanwhile";
    if (c.objectType == 37) {
      EXPECT_FALSE(body->activated) << "the arrow is spent";
    }
    drop(body);
    // A quarter of a second without contact lets the stun wear off before the next case.
    frames(15);
  }
  // One swing over two switches flips twice.
  const int other = place("SWITCH", STAND_X + 2.0f, -2.0f);
  const int near = place("SWITCH", STAND_X + 1.0f, -2.0f);
  // The two switches were placed after start(), so they join the room only with this new visit.
  harness.enter(level);
  stand(STAND_X);
  frames(3);
  harness.audio.clear();
  strike();
  // Each hit flips every switch, so two hits in one swing go from false to true and back. The
  // sounds show that both hits happened.
  EXPECT_FALSE(dynamic_cast<Activator*>(room().objectById(near))->state());
  EXPECT_FALSE(dynamic_cast<Activator*>(room().objectById(other))->state());
  EXPECT_EQ(harness.audio.count(Sounds::SWITCH_BLOCK), 2) << "one sound per switch struck";
}

// Particles.

class ParticleTest : public StrikeTest {
protected:
  // Tracks are name, first frame, last frame and frames per second. Calling start() here means
  // that these tests begin in a running room and spawn their objects instead of placing them.
  ParticleTest() {
    harness.addResource("SOLID", 96, 16, Native(46), {{"default", 0, 1, 10}, {"long", 2, 5, 10}}, 16, 16);
    harness.addResource("AFTER", 48, 16, Native(60), {{"default", 0, 2, 20}, {"fade", 0, 1, 10}}, 16, 16);
    harness.addResource("BLINK", 64, 16, Native(65), {{"default", 0, 2, 10}, {"long", 0, 3, 5}}, 16, 16);
    harness.addResource("SHARD", 32, 16, Native(66), {{"default", 0, 0, 1}, {"piece_2", 1, 1, 1}}, 16, 16);
    harness.addResource("SMOKE", 80, 16, Native(73), {{"default", 0, 2, 10}, {"disappear", 3, 4, 10}}, 16, 16);
    harness.addResource("STOPPER", 16, 16, ObjectType(26, true));
    start();
  }

  // A particle spawned at grid (0, 2) high above the floor.
  template <typename T>
  T* spawn(const std::string& resource, std::unordered_map<std::string, LuaMember*> arguments = {}) {
    // The spawner writes the id, and the object can be asked for at once, without a frame in
    // between. The Lua values pass into a table that the spawner receives as its owner. A wrong
    // class gives null.
    int id = -1;
    room().itemSpawner()->spawnGrid(resource, &id, 0.0f, 2.0f, 0.1f,
                                    std::unique_ptr<LuaMember>(CreateLuaTable(arguments)), "");
    return dynamic_cast<T*>(room().objectById(id));
  }
  Surface* surfaceOf(const InteractiveObject* object) { return room().surfaceOf(object); }
  // Frames of dt until the object is gone; the time it lived.
  double lifeOf(int id, double dt = 0.01, double limit = 5.0) {
    // Takes an id because the object is freed on the way. An object still there at the limit gives
    // a time of at least about the limit.
    double t = 0.0;
    while (!gone(id) && t < limit) {
      frame(dt);
      t += dt;
    }
    return t;
  }
};

TEST_F(ParticleTest, LifetimesOfEachKind) {
  // Without a lifetime the tracks decide. SOLID and BLINK last as long as their default track even
  // when another is named: 2 frames at 10 per second are 0.2 s, 3 at 10 are 0.3 s. AFTER goes by
  // the track named: 3 frames at 20 are 0.15 s, "fade" with 2 at 10 is 0.2 s.
  struct Case {
    const char* resource;
    // A function instead of a ready map, because the Lua values are raw pointers given away on
    // spawning; they are created only for the case that uses them.
    std::unordered_map<std::string, LuaMember*> (*arguments)();
    double life;  // seconds of frames until it is gone; < 0: never
  } cases[] = {
      {"SOLID", [] { return std::unordered_map<std::string, LuaMember*>{{"track", CreateLuaString("long")}}; }, 0.2},
      {"SOLID", [] { return std::unordered_map<std::string, LuaMember*>{{"lifetime", CreateLuaNumber(0.5)}}; }, 0.5},
      {"SOLID", [] { return std::unordered_map<std::string, LuaMember*>{{"lifetime", CreateLuaNumber(0)}}; }, 0.0},
      {"AFTER", [] { return std::unordered_map<std::string, LuaMember*>{}; }, 0.15},
      {"AFTER", [] { return std::unordered_map<std::string, LuaMember*>{{"track", CreateLuaString("fade")}}; }, 0.2},
      {"BLINK", [] { return std::unordered_map<std::string, LuaMember*>{{"track", CreateLuaString("long")}}; }, 0.3},
      {"SHARD", [] { return std::unordered_map<std::string, LuaMember*>{{"frame", CreateLuaString("piece_2")}}; }, -1},
      {Keys::Particles::EXPLOSION_DUST.c_str(), [] { return std::unordered_map<std::string, LuaMember*>{}; }, 0.16},
      {"SMOKE", [] { return std::unordered_map<std::string, LuaMember*>{}; }, 0.3},
  };
  for (const Case& c : cases) {
    InteractiveObject* particle = spawn<InteractiveObject>(c.resource, c.arguments());
    ASSERT_NE(particle, nullptr) << c.resource;
    // The removal shows a frame after the life is over, hence the extra 0.01 s expected below,
    // with two frames of tolerance.
    const double lived = lifeOf(particle->id, 0.01, 3.0);
    if (c.life < 0)
      EXPECT_GE(lived, 3.0) << c.resource << " never goes by itself";
    else
      EXPECT_NEAR(lived, c.life + 0.01, 0.021) << c.resource;
  }
}

TEST_F(ParticleTest, MotionOfEachKind) {
  auto* solid = spawn<SolidParticle>("SOLID", {{"vx", CreateLuaNumber(0.5)}, {"vy", CreateLuaNumber(1.0)},
                                               {"gravity", CreateLuaBoolean(false)}, {"flip", CreateLuaBoolean(true)},
                                               {"lifetime", CreateLuaNumber(1.0)}});
  auto* shard = spawn<SingleShard>("SHARD", {{"vx", CreateLuaNumber(-0.2)}});
  // Must come before the after-images are spawned: the first has no "flip" of its own and takes
  // the player's facing, the second overrides it.
  harness.player->surface()->flip(FLIP_HORIZONTAL, true);
  auto* drifting = spawn<AfterImages>("AFTER", {{"vx", CreateLuaNumber(0.3)}, {"vy", CreateLuaNumber(0.0)}});
  // Has vx but no vy. The velocity counts only when both are given, so this one stays in place.
  auto* still = spawn<AfterImages>("AFTER", {{"vx", CreateLuaNumber(0.3)}, {"flip", CreateLuaBoolean(false)}});
  auto* smoke = spawn<ChimneySmoke>("SMOKE");
  const BoundingBox smokeBox = surfaceOf(smoke)->body->bb;
  EXPECT_NEAR(smokeBox.x + smokeBox.width / 2, GridCoordSystem::TranslateGridToNdc({0.0f, 0, 0, 0, 0}).x, EPS)
      << "half a cell left of where it was put";
  const BoundingBox solidStart = surfaceOf(solid)->body->bb;
  const BoundingBox shardStart = surfaceOf(shard)->body->bb;
  const BoundingBox drift = surfaceOf(drifting)->body->bb;
  EXPECT_EQ(drift.width, 0.0f) << "after-images touch nothing";
  EXPECT_TRUE(surfaceOf(drifting)->flipped(FLIP_HORIZONTAL)) << "facing as the player";
  EXPECT_FALSE(surfaceOf(still)->flipped(FLIP_HORIZONTAL));
  // 0.1 s in all: at 0.5 and 1.0 per second the solid particle moves 0.05 across and 0.1 up,
  // undisturbed as its gravity is off.
  for (int i = 0; i < 10; ++i) frame(0.01);
  EXPECT_NEAR(surfaceOf(solid)->body->bb.x - solidStart.x, 0.05f, 0.002f);
  EXPECT_NEAR(surfaceOf(solid)->body->bb.y - solidStart.y, 0.1f, 0.002f);
  EXPECT_TRUE(surfaceOf(solid)->flipped(FLIP_HORIZONTAL));
  EXPECT_LT(surfaceOf(shard)->body->bb.y, shardStart.y) << "the shard falls";
  EXPECT_LT(surfaceOf(shard)->body->bb.x, shardStart.x);
  EXPECT_GT(surfaceOf(drifting)->body->bb.x, drift.x);
  EXPECT_EQ(surfaceOf(still)->body->velocity.x, 0.0f) << "one velocity key is none";

  // Smoke rises ever faster: at t its velocity is (0.05 t^2, 0.2 t).
  auto* later = spawn<ChimneySmoke>("SMOKE");
  (void)later;
  // The expected velocities are (0.0005, 0.02) at 0.1 s and (0.002, 0.04) at 0.2 s. The 1e-9
  // absorbs the rounding of summed steps, which could otherwise add a frame. Smoke lasts 0.3 s, so
  // it still exists at both times.
  for (double t : {0.1, 0.2}) {
    while (smoke->smokeTime() + 1e-9 < t) frame(0.01);
    EXPECT_NEAR(surfaceOf(smoke)->body->velocity.x, 0.05 * t * t, 1e-4);
    EXPECT_NEAR(surfaceOf(smoke)->body->velocity.y, 0.2 * t, 1e-4);
  }
}

TEST_F(ParticleTest, ABlinkParticleShowsAndHidesEveryTwentiethOfASecond) {
  auto* blink = spawn<BlinkParticle>("BLINK");
  Surface* surface = surfaceOf(blink);
  EXPECT_EQ(surface->body->type, BlinkParticle::SCRIPT_TYPE);
  // Sampled in the middle of each twentieth of a second.
  std::vector<bool> shown;
  // Ten ticks of 0.005 s make a twentieth of a second; samples fall at 0.025, 0.075, 0.125 and
  // 0.175 s. The run ends at 0.2 s, before the particle's 0.3 s are over, so the surface is still
  // valid.
  for (int tick = 1; tick <= 40; ++tick) {
    frame(0.005);
    if (tick % 10 == 5) shown.push_back(surface->visible);
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ParticleTest, AnExplosionIsHiddenUntilItsStoryboardStartsAndShowsPostExplodeOnce) {
  auto* burst = spawn<Explosion>(Keys::Particles::EXPLOSION_DUST);
  // The room frees the particle as it ends: only its id is asked after it, of the room.
  const int id = burst->id;
  Surface* surface = surfaceOf(burst);
  EXPECT_FALSE(surface->visible) << "built hidden";
  EXPECT_EQ(surface->body->type, Explosion::SCRIPT_TYPE);
  frame(0.01);
  EXPECT_TRUE(surface->visible);
  std::vector<std::string> tracks;
  // The surface is read only after the room has confirmed that the particle exists. Hidden frames
  // get a suffix, so a track that is set but not visible is counted apart.
  while (!gone(id)) {
    tracks.push_back(surface->animation->currentTrack() + (surface->visible ? "" : "-hidden"));
    frame(0.01);
  }
  ASSERT_GE(tracks.size(), 2u);
  EXPECT_EQ(tracks[0], "explode");
  // Exactly one sampled frame shows this track; the last entry has the same track but is already
  // hidden.
  EXPECT_EQ(std::count(tracks.begin(), tracks.end(), "post_explode"), 1);
  EXPECT_EQ(tracks.back(), "post_explode-hidden");
}

TEST_F(ParticleTest, ImpactStopEndsASolidParticleOnADynamicStopper) {
  for (bool stop : {false, true}) {
    auto* solid = spawn<SolidParticle>("SOLID", {{"impact_stop", CreateLuaBoolean(stop)},
                                                 {"lifetime", CreateLuaNumber(1.0)}, {"gravity", CreateLuaBoolean(false)}});
    const int id = solid->id; // the particle may be freed by the frames below
    // Laid exactly over the particle, so they touch from the first frame and only impact_stop
    // decides the outcome.
    PhysicalProperties* stopper = probe(26, SolidParticle::DYNAMIC_STOPPER, surfaceOf(solid)->body->bb);
    frames(3, 0.01);
    EXPECT_EQ(gone(id), stop);
    drop(stopper);
    // 1.2 s, past the lifetime of 1.0 s, so the particle that was not stopped is gone before the
    // next round spawns another in the same place.
    frames(120, 0.01);
  }
}

} // namespace
} // namespace Velkor::Tests
