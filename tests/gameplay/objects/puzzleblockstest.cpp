/*
 * Builds small rooms with moving, retracting and self-destructing blocks and a scripted trigger
 * zone, drives them with published events and checks their states, tracks, bodies and quakes. The
 * fixture registers the resources, level() lays out the records and enter() builds the room from
 * them. Profile flags have to be stored before enter(), because they decide how a block starts
 * out. From then on a test publishes an event and plays frames of fixed length, so elapsed time is
 * the frame count times STEP.
 */
#include "core/atomicfile.h"
#include "gameplay/objects/movingblock.h"
#include "gameplay/objects/retractblock.h"
#include "gameplay/objects/selfdestructingblock.h"
#include "physics/phys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/luastack.h"
#include "support/logcapture.h"
#include "support/playerharness.h"
#include "worlddata/mapreader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velkor {
namespace {

using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

// 0.01 has no exact binary form, so sums of it drift slightly. Timing checks therefore keep clear
// of the limit itself: around one second they play 99 frames, then 2 more.
constexpr double STEP = 0.01;

SurfaceProperty Typed(int32_t type, int32_t behaviour = 0, bool solid = true) {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  property.resolve = solid;
  property.activated = true;
  return property;
}

std::string ContentScript(const std::string& path) {
  return IO::ReadWholeFile(std::string(DUSK_SAMPLE_CONTENT) + "/" + path);
}

// Blocks that story moments and puzzles move out of the way, in a room of the harness.
class PuzzleBlocksTest : public ::testing::Test {
protected:
  PuzzleBlocksTest() {
    room.addResource("TILE");
    // "moving_in" lasts 1 s, "retracting" 1 s, "explode" 0.5 s.
    room.addResource("TOTEM", 64, 16, Typed(6, 29), {{"state_out", 0, 0, 1}, {"moving_in", 0, 3, 4}, {"state_in", 3, 3, 1}},
                     16, 16);
    // A track lists its first frame, last frame and frames per second: "retracting" shows frames 0
    // to 3 at 4 a second, 4 / 4 = 1 s, and "explode" at 8 a second takes 4 / 8 = 0.5 s.
    room.addResource("RETRACT", 64, 16, Typed(6, 31), {{"default", 0, 0, 1}, {"retracting", 0, 3, 4}, {"retracted", 3, 3, 1}},
                     16, 16);
    room.addResource("CRACKED", 64, 16, Typed(30), {{"default", 0, 0, 1}, {"explode", 0, 3, 8}}, 16, 16);
    SurfaceProperty zone = Typed(38, 0, false);
    zone.script = "scripts/entities/triggerzone.lua";
    room.addResource("ZONE", 16, 16, zone);
    room.writeFile(zone.script, ContentScript(zone.script));
    room.makePlayer();
  }

  // Records get ids 0 to 4 in this order, and text() adds its argument to the record placed last.
  // Tests append further blocks after these, so the bare ids used below stay valid.
  Content::LevelBuilder level() const {
    Content::LevelBuilder level("test/puzzle.level");
    level.place("TOTEM", -6, 0);
    level.text("puzzle", "totem-1"); // 0
    level.place("TOTEM", -4, 0);
    level.text("puzzle", "totem-1"); // 1
    level.place("TOTEM", -2, 0);
    level.text("puzzle", "totem-2"); // 2
    level.place("RETRACT", 2, 0);    // 3
    level.place("CRACKED", 5, 0);    // 4
    return level;
  }

  void enter() {
    room.enter(level());
    room.placePlayer(0.5f, 0.6f);
  }

  // Takes ownership of data, which may be null, and frees it on return. The event carries a bare
  // pointer, so a subscriber can't keep it beyond publish().
  void message(const std::string& name, LuaMember* data) {
    std::unique_ptr<LuaMember> owned(data);
    room.events.publish(Event::ScriptEvent{name, owned.get()});
  }

  // Follows both pointers unchecked, so the object must still be in the room. A test that expects
  // a block to be gone compares objectById with null instead.
  Surface& surfaceOf(int id) { return *room.room->surfaceOf(room.room->objectById(id)); }
  std::string track(int id) { return surfaceOf(id).animation->currentTrack(); }

  Tests::PlayerHarness room;
  // Declared after room, whose events it is given: members are destroyed in reverse order, so the
  // recorder goes first.
  Tests::Recorder<Event::QuakeOccured> quakes{&room.events};
};

TEST_F(PuzzleBlocksTest, MovingBlocksOfTheSolvedPuzzleMoveIn) {
  enter();
  using State = MovingBlock::EntityState;
  MovingBlock& first = room.objectAs<MovingBlock>(0);
  PhysicalProperties* body = surfaceOf(0).body;
  EXPECT_EQ(first.state(), State::OUT);
  EXPECT_EQ(track(0), "state_out");
  EXPECT_TRUE(body->resolveDynamic && body->resolveOptOut);
  EXPECT_FALSE(body->damagesPlayer || body->interactsWithPlayerSword || surfaceOf(0).hideInStaticRender);

  message("totem-puzzle-solved", CreateLuaTable({{"puzzle", CreateLuaString("totem-1")}}));
  EXPECT_EQ(first.state(), State::MOVING_IN);
  EXPECT_EQ(room.objectAs<MovingBlock>(1).state(), State::MOVING_IN);
  EXPECT_EQ(room.objectAs<MovingBlock>(2).state(), State::OUT) << "another puzzle's block";
  ASSERT_EQ(quakes.received.size(), 2u);
  EXPECT_FLOAT_EQ(quakes.received[0].strength, 1.0f);
  EXPECT_DOUBLE_EQ(quakes.received[0].duration, 1.0);
  EXPECT_TRUE(quakes.received[0].sound);
  EXPECT_EQ(quakes.received[0].model, Event::QuakeOccured::SINE);
  EXPECT_EQ(track(0), "moving_in");
  EXPECT_TRUE(body->resolveDynamic) << "solid while moving in";

  // Sent again while the blocks are moving: a block already on its way ignores it, so the one
  // second is not started afresh either.
  message("totem-puzzle-solved", CreateLuaTable({{"puzzle", CreateLuaString("totem-1")}}));
  EXPECT_EQ(quakes.received.size(), 2u) << "no second shake";
  // 99 frames reach 0.99 s, just inside the one-second track; two more make 1.01 s, where the
  // block settles and stops being solid.
  room.playFrames(99, STEP);
  EXPECT_EQ(first.state(), State::MOVING_IN);
  room.playFrames(2, STEP);
  EXPECT_EQ(first.state(), State::IN);
  EXPECT_EQ(track(0), "state_in");
  EXPECT_FALSE(body->resolveDynamic);
  EXPECT_FLOAT_EQ(body->velocity.y, 0.0f) << "it stays in its socket";
}

TEST_F(PuzzleBlocksTest, ASolvedPuzzleBuildsItsBlocksIn) {
  room.profile->setBoolean("totem-1_solved", true, false);
  enter();
  EXPECT_EQ(room.objectAs<MovingBlock>(0).state(), MovingBlock::EntityState::IN);
  EXPECT_EQ(track(0), "state_in");
  EXPECT_FALSE(surfaceOf(0).body->resolveDynamic);
  EXPECT_EQ(room.objectAs<MovingBlock>(2).state(), MovingBlock::EntityState::OUT);
  EXPECT_TRUE(quakes.received.empty());
}

TEST_F(PuzzleBlocksTest, BadPuzzleArgumentsAndMessagesAreLoggedAndIgnored) {
  Content::LevelBuilder bad = level();
  bad.place("TOTEM", 8, 0); // 5: no puzzle
  bad.place("TOTEM", 10, 0);
  bad.number("puzzle", 3); // 6
  bad.place("TOTEM", 12, 0);
  bad.text("puzzle", ""); // 7
  // Capturing starts before the room is built, as the complaints about the argument come from
  // building. Blocks 5 and 6 account for both lines; the empty name of block 7 is still a string
  // and passes.
  const Tests::LogCapture log;
  room.enter(bad);
  EXPECT_EQ(log.count("has no string argument 'puzzle': it stays out"), 2);
  for (int id : {5, 6}) {
    EXPECT_EQ(room.objectAs<MovingBlock>(id).state(), MovingBlock::EntityState::OUT);
    EXPECT_TRUE(surfaceOf(id).body->resolveDynamic);
  }
  message("totem-puzzle-solved", nullptr);
  message("totem-puzzle-solved", CreateLuaTable({{"puzzle", CreateLuaNumber(1)}}));
  message("totem-puzzle-solved", CreateLuaTable({}));
  // Blocks 0, 1, 2, 5, 6 and 7 each report each bad message: six blocks times null data, a number
  // and an empty table give 18 lines.
  EXPECT_EQ(log.count("'totem-puzzle-solved' without a string 'puzzle' is ignored"), 3 * 6);
  EXPECT_TRUE(quakes.received.empty());
  // Having no name differs from having an empty one, so this message starts block 7 and leaves
  // block 5 alone.
  message("totem-puzzle-solved", CreateLuaTable({{"puzzle", CreateLuaString("")}}));
  EXPECT_EQ(room.objectAs<MovingBlock>(5).state(), MovingBlock::EntityState::OUT) << "matches no name";
  EXPECT_EQ(room.objectAs<MovingBlock>(7).state(), MovingBlock::EntityState::MOVING_IN) << "the empty name matches";
}

TEST_F(PuzzleBlocksTest, TheRetractBlockAnswersItsStoryMessage) {
  enter();
  RetractBlock& block = room.objectAs<RetractBlock>(3);
  PhysicalProperties* body = surfaceOf(3).body;
  EXPECT_TRUE(body->resolveDynamic && body->resolveStatic);
  EXPECT_FALSE(surfaceOf(3).hideInStaticRender);

  const Tests::LogCapture log;
  message("continue-story", CreateLuaTable({{"id", CreateLuaString("another-block")}}));
  message("continue-story", CreateLuaTable({{"chapter", CreateLuaNumber(2)}}));
  EXPECT_EQ(log.count("'continue-story' whose table has no string 'id' is ignored"), 1);
  EXPECT_TRUE(quakes.received.empty());

  message("continue-story", CreateLuaTable({{"id", CreateLuaString("retract-block")}}));
  ASSERT_EQ(quakes.received.size(), 1u);
  EXPECT_DOUBLE_EQ(quakes.received[0].duration, 4.0);
  EXPECT_EQ(track(3), "retracting");
  // At 1.01 s the one-second track is over, yet the block is solid. Another 100 frames make 2.01
  // s, past the two seconds after which both resolve flags go off and the surface sits at the
  // hidden depth.
  room.playFrames(101, STEP);
  EXPECT_EQ(track(3), "retracted") << "the track is shorter than the two seconds";
  EXPECT_TRUE(body->resolveDynamic) << "still solid";
  room.playFrames(100, STEP);
  EXPECT_FALSE(body->resolveDynamic || body->resolveStatic);
  EXPECT_FLOAT_EQ(surfaceOf(3).translation(AXIS_Z), RetractBlock::HIDDEN_DEPTH);

  // Without a table it triggers too, and shakes again; hidden it stays.
  message("continue-story", nullptr);
  EXPECT_EQ(quakes.received.size(), 2u);
  room.playFrames(10, STEP);
  EXPECT_FALSE(body->resolveDynamic);
  EXPECT_TRUE(block.listening());
}

TEST_F(PuzzleBlocksTest, TheStoryFlagBuildsTheRetractBlockRetracted) {
  room.profile->setBoolean(RetractBlock::RETRACTED_FLAG, true, false);
  enter();
  EXPECT_EQ(track(3), "retracted");
  EXPECT_FALSE(surfaceOf(3).body->resolveDynamic || surfaceOf(3).body->resolveStatic);
  EXPECT_NEAR(surfaceOf(3).translation(AXIS_Z), RetractBlock::HIDDEN_DEPTH, 0.0001f) << "and the room's small jitter";
  EXPECT_FALSE(room.objectAs<RetractBlock>(3).listening());
  message("continue-story", nullptr);
  EXPECT_TRUE(quakes.received.empty());
}

TEST_F(PuzzleBlocksTest, TheSelfDestructingBlockIsSavedAsItsExplosionStarts) {
  room.profile->checkpointAreaGrid("test/last-checkpoint.level", 0.0f, 0.0f);
  const std::string key = "test/last-checkpoint.levelselfdestructblock-destroyed";
  enter();
  EXPECT_EQ(room.objectAs<SelfDestructingBlock>(4).key(), key);
  PhysicalProperties* body = surfaceOf(4).body;
  EXPECT_FALSE(body->gravity);

  room.events.publish(Event::DestroyLockingBlocks{});
  room.playFrames(30, STEP);
  room.events.publish(Event::DestroyLockingBlocks{}); // starts the half second again
  // The wait began again at 0.30 s, so this is 0.49 s after the second event, though 0.79 s after
  // the first, and nothing is stored yet. Two more frames make 0.51 s and the explosion starts.
  room.playFrames(49, STEP);
  EXPECT_FALSE(room.profile->getBoolean(key));
  room.playFrames(2, STEP);
  EXPECT_TRUE(room.profile->getBoolean(key));
  EXPECT_FALSE(room.profile->dirty()) << "saved at once";
  // A second profile built from the same files shows what was written out, where the live one
  // could merely remember it.
  const Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  EXPECT_TRUE(saved.getBoolean(key));
  EXPECT_EQ(track(4), "explode");
  EXPECT_EQ(room.audio.count(20), 1);
  EXPECT_FALSE(room.audio.effects.back().force);
  EXPECT_TRUE(body->resolveDynamic) << "solid while it explodes";

  room.playFrames(53, STEP);
  EXPECT_EQ(room.room->objectById(4), nullptr) << "gone once the explosion has run";
}

TEST_F(PuzzleBlocksTest, TheSelfDestructingBlockFollowsTheLastCheckpointsKey) {
  room.profile->checkpointAreaGrid("test/elsewhere.level", 0.0f, 0.0f);
  room.profile->setBoolean("test/elsewhere.levelselfdestructblock-destroyed", true, false);
  enter();
  room.playFrame(STEP);
  EXPECT_EQ(room.room->objectById(4), nullptr) << "destroyed under this checkpoint";

  room.profile->checkpointAreaGrid("test/later.level", 0.0f, 0.0f);
  // The value matters here, not just the presence of the key: true removed the block above, false
  // leaves it standing.
  room.profile->setBoolean("test/later.levelselfdestructblock-destroyed", false, false);
  enter();
  room.playFrame(STEP);
  ASSERT_NE(room.room->objectById(4), nullptr) << "a key stored false counts as standing";
  EXPECT_TRUE(surfaceOf(4).body->resolveDynamic);
}

// The trigger zone of the sample content sends its message once, with its other level
// arguments and its box.
TEST_F(PuzzleBlocksTest, ATriggerZoneSendsItsMessageOnceOnTouch) {
  Content::LevelBuilder zones = level();
  zones.place("ZONE", 0, -2, 3, 2); // 5
  // "event" names the message and the other arguments travel in its table. With this id the
  // retract block accepts it, so one touch is followed from level argument through script to
  // another object.
  zones.text("event", "continue-story").text("id", "retract-block").number("chapter", 2);
  zones.place("ZONE", 8, -2);       // 6: sends nothing
  const Tests::LogCapture log;
  room.enter(zones);
  EXPECT_EQ(log.count("A trigger zone of test/puzzle.level names no message to send (argument 'event')"), 1);
  EXPECT_FALSE(surfaceOf(5).visible);
  const BoundingBox box = surfaceOf(5).body->bb;
  room.placePlayer(box.x + 0.05f, box.y - box.height);
  room.playFrames(5, STEP);
  // The player leaves and returns so that a second touch really takes place; staying inside would
  // not show that the zone fires once.
  room.placePlayer(-0.9f, box.y - box.height);
  room.playFrames(2, STEP);
  room.placePlayer(box.x + 0.05f, box.y - box.height);
  room.playFrames(5, STEP);

  const auto sent = room.messages.named("continue-story");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->at("id")->text(), "retract-block");
  EXPECT_EQ(sent[0]->at("chapter")->number(), 2.0);
  EXPECT_EQ(sent[0]->table().count("event"), 0u);
  const BoundingBox told = Scripting::ToBoundingBox(sent[0]->at("box"));
  EXPECT_NEAR(told.x, box.x, 1e-6f);
  EXPECT_NEAR(told.y, box.y, 1e-6f);
  EXPECT_NEAR(told.width, box.width, 1e-6f);
  EXPECT_NEAR(told.height, box.height, 1e-6f);
  EXPECT_EQ(quakes.received.size(), 1u) << "the retract block heard it";
}

} // namespace
} // namespace Velkor
