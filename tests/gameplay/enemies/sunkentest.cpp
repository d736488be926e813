/*
 * Checks the underwater creatures: a fish that chases the player, a drifting fish that can turn
 * into it, notes, the bubble that bursts into notes, and a rising spew. Lifetimes are measured by
 * counting frames at 60 a second, and contacts are mostly reported by hand so that no real overlap
 * is needed. Objects a creature makes get higher ids than its own, so a search from the creature's
 * id plus one finds just the later ones. Creatures in one test share the room, its events and its
 * sound record.
 */
#include "core/exceptions.h"
#include "gameplay/enemies/bubblespew.h"
#include "gameplay/enemies/bulbfish.h"
#include "gameplay/enemies/creaturekit.h"
#include "gameplay/enemies/glowfish.h"
#include "gameplay/enemies/notesbubble.h"
#include "gameplay/enemies/thalianote.h"
#include "physics/phys.h"
#include "gameplay/player/playerevents.h"
#include "resources/playerkeys.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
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
    // The same seed before every test, so that random choices drawn from rand repeat from run to
    // run and do not depend on the tests that ran before.
    std::srand(11);
    room.enter(room.level());
  }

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
    room.presence->getProperty()->bb.x = creature.body()->bb.x;
    room.presence->getProperty()->bb.y = creature.body()->bb.y;
  }

  CreatureHarness room;
};

TEST_F(SunkenTest, ABulbFishChasesAtPointFourAndBacksOffOnceFromAHurtCloseBy) {
  // Placed: a spawn would set its own depth over the fish's.
  Content::LevelBuilder level = room.level();
  level.place(BULB, 0, 3);
  const int id = static_cast<int>(level.data.records.size()) - 1;
  room.enter(level);
  BulbFish& fish = room.object<BulbFish>(id);
  EXPECT_TRUE(fish.body()->damagesPlayer);
  // Only the test hurts the player.
  fish.body()->damagesPlayer = false;
  EXPECT_EQ(fish.hitpointsLeft(), 2);
  EXPECT_FLOAT_EQ(fish.body()->baseDamage, 6.0f);
  EXPECT_NEAR(fish.enemySurface()->translation(AXIS_Z), 0.5f, 1e-3);
  room.holdPlayerAt(-5, 3);
  room.frame();
  const Vector2 v = fish.body()->velocity;
  // The speed is the length of the whole vector, so it is 0.4 in whatever direction the player
  // lies. The player is held to the left, hence the negative x.
  EXPECT_NEAR(std::hypot(v.x, v.y), 0.4f, 1e-5);
  EXPECT_LT(v.x, 0.0f);
  EXPECT_EQ(CreatureHarness::TrackOf(fish.enemySurface()), "swimming");

  // Far from the player a hurt changes nothing.
  room.events.publish(Event::PlayerHurt{1});
  EXPECT_EQ(fish.state(), BulbFish::EntityState::Swimming);

  // Close: 1.3 s away from the player, a second hurt does not extend it.
  // Its own update alone: a frame's physics would first move it off the spot.
  playerOn(fish);
  // With the player exactly on the fish the direction has length 0, and dividing by it would give
  // NaN.
  fish.update(1.0 / 60.0);
  EXPECT_TRUE(Tests::Same(fish.body()->velocity, Vector2())) << "on the player: still, no NaN";
  // 0.1 to the right at equal height: near enough for a hurt to count, and the way back is purely
  // to the left. The retreat runs at 0.3, slower than the chase.
  room.presence->getProperty()->bb.x += 0.1f;
  room.events.publish(Event::PlayerHurt{1});
  ASSERT_EQ(fish.state(), BulbFish::EntityState::Chilling);
  room.frame();
  EXPECT_NEAR(fish.body()->velocity.x, -0.3f, 1e-4) << "straight away from the player";
  EXPECT_TRUE(fish.enemySurface()->flipped(FLIP_HORIZONTAL));
  room.frames(30);
  // The fish has backed away for 31 frames, so the player is put on it again. Otherwise the second
  // hurt might be ignored for distance and prove nothing about the timer.
  room.presence->getProperty()->bb.x = fish.body()->bb.x;
  room.presence->getProperty()->bb.y = fish.body()->bb.y;
  room.events.publish(Event::PlayerHurt{1});
  const int back = room.framesUntil([&fish] { return fish.state() == BulbFish::EntityState::Swimming; }, 120);
  // One frame and then 30 ran since the first hurt. Together with the rest they should make 1.3 s,
  // 78 frames; a timer restarted by the second hurt would give about 109.
  EXPECT_NEAR(31 + back, 78, 2) << "1.3 s from the first hurt";
}

TEST_F(SunkenTest, GlowFishDriftsHarmlesslyAndATypeTwoBodyTurnsItIntoABulbFishUnlessKilledFirst) {
  const int id = room.spawn(CreatureHarness::GLOW_FISH, 0, 3, nullptr);
  GlowFish& glow = room.object<GlowFish>(id);
  room.frame();
  EXPECT_TRUE(Tests::Same(glow.body()->velocity, Vector2(1.0f, 1.0f)));
  EXPECT_FALSE(glow.body()->damagesPlayer || glow.body()->interactsWithPlayerSword || glow.body()->interactsWithPlayer);

  // Speed 0 on both axes keeps this one in place, so the cell read below still holds when the bulb
  // fish appears.
  const int woken = room.spawn(CreatureHarness::GLOW_FISH, -10, 0, CreateLuaTable({{"vx", CreateLuaNumber(0.0)},
                                                                              {"vy", CreateLuaNumber(0.0)}}));
  GlowFish& other = room.object<GlowFish>(woken);
  Touch(other, 2);
  EXPECT_EQ(other.state(), GlowFish::EntityState::Materialize);
  // A frame each: it stops, growls, takes its track.
  room.frames(2);
  EXPECT_EQ(room.audio.count(1017), 1);
  EXPECT_EQ(room.audio.count(1021), 1);
  Touch(other, 2);
  room.frame();
  EXPECT_EQ(CreatureHarness::TrackOf(other.enemySurface()), "materialize");
  // Read before the wait, since the glow fish is gone after it.
  const Point g = other.entityGrid();
  const int frames = room.framesUntil([this, woken] { return room.gone(woken); }, 120);
  EXPECT_NEAR(frames, 61, 2) << "a second of materialising";
  const auto bulbs = room.idsMade(BULB, woken + 1);
  ASSERT_EQ(bulbs.size(), 1u);
  BulbFish& bulb = room.object<BulbFish>(bulbs[0]);
  // Unlike a placed bulb fish, with 2 hitpoints and 6 damage, the one made here has 3 and 10.
  EXPECT_EQ(bulb.hitpointsLeft(), 3);
  EXPECT_FLOAT_EQ(bulb.body()->baseDamage, 10.0f);
  const Point cell = CreatureHarness::SpawnCell(bulb.enemySurface());
  // It appears one column to the left and one row up from the glow fish.
  EXPECT_NEAR(cell.x, g.x - 1.0f, 0.02f);
  EXPECT_NEAR(cell.y, g.y + 1.0f, 0.02f);
  // The rolls are fixed so that the missing ruby does not come down to chance.
  Tests::RoomHarness::FixLootRolls();
  bulb.destroyEntity();
  EXPECT_EQ(room.drawnNextFrame(Keys::RUBY), 0) << "no loot";
  room.frame();

  // Killed while materialising: no bulb fish.
  const int doomed = room.spawn(CreatureHarness::GLOW_FISH, 10, 0, nullptr);
  Touch(room.object<GlowFish>(doomed), 2);
  Touch(room.object<GlowFish>(doomed), SunkenCreature::HARPOON_TYPE);
  // 90 frames are well past the 61 or so that materialising takes, so a bulb fish that was still
  // to come would be there by now.
  room.frames(90);
  EXPECT_TRUE(room.idsMade(BULB, doomed + 1).empty());

  // Left alone it goes silently at 20 s.
  const int sounds = static_cast<int>(room.audio.effects.size());
  const int splashes = static_cast<int>(room.made(WATER).size());
  const int rest = room.framesUntil([this, id] { return room.gone(id); }, 1300);
  // Adds up all frames since the first glow fish was spawned: 1 at the start, 2 and 1 around the
  // touches, the materialising, 2 around the loot check, 90 after the harpoon and the rest. 20 s
  // are 1200 frames.
  EXPECT_NEAR(1 + 3 + frames + 2 + 90 + rest, 1201, 2);
  EXPECT_EQ(static_cast<int>(room.audio.effects.size()), sounds);
  EXPECT_EQ(static_cast<int>(room.made(WATER).size()), splashes);
}

TEST_F(SunkenTest, ANoteFliesItsTrackAndFailsWithoutANumericVelocity) {
  const int id = room.spawn(NOTE, 0, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.5)}, {"vy", CreateLuaNumber(0.0)}}));
  ThaliaNote& note = room.object<ThaliaNote>(id);
  EXPECT_TRUE(Tests::Same(note.body()->velocity, Vector2(0.5f, 0.0f)));
  // Without a track argument the note takes the first track.
  EXPECT_EQ(CreatureHarness::TrackOf(note.enemySurface()), "_0");
  EXPECT_FLOAT_EQ(note.body()->baseDamage, 8.0f);
  EXPECT_TRUE(note.body()->damagesPlayer);

  struct Case {
    LuaMember* args;
    const char* key;
  };
  // One component missing, one of the wrong type, and no arguments at all. The last names "vx", so
  // that key is looked at before "vy".
  const Case cases[] = {{CreateLuaTable({{"vx", CreateLuaNumber(0.5)}}), "vy"},
                        {CreateLuaTable({{"vx", CreateLuaBoolean(true)}, {"vy", CreateLuaNumber(0.5)}}), "vx"},
                        {nullptr, "vx"}};
  // Counted while the first note is alive, so its subscription is in both numbers. A subscriber
  // left by a failed note would be called for an object that was never finished.
  const size_t listeners = room.events.subscriberCount<Event::ScriptEvent>();
  for (const Case& c : cases) {
    try {
      room.spawn(NOTE, 0, 3, c.args);
      ADD_FAILURE() << "no exception for " << c.key;
    } catch (const EntityException& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find(std::string("'") + c.key + "'"), std::string::npos) << message;
      EXPECT_NE(message.find("test/creatures.level"), std::string::npos) << message;
    }
  }
  EXPECT_EQ(room.events.subscriberCount<Event::ScriptEvent>(), listeners) << "the failed notes left no subscriber";

  // 20 s on, it goes without a splash or sound.
  const int frames = room.framesUntil([this, id] { return room.gone(id); }, 1300);
  EXPECT_NEAR(frames, 1200, 2);
  EXPECT_TRUE(room.made(WATER).empty());
  EXPECT_EQ(room.audio.count(1001), 0);
}

TEST_F(SunkenTest, ABubbleBurstsIntoSevenNotesAndAHarpoonLeavesOneHeart) {
  const double offset = 0.1;
  const int id = room.spawn(CreatureHarness::BUBBLE, 0, 3, CreateLuaTable({{"offset", CreateLuaNumber(offset)},
                                                                     {"burst_time", CreateLuaNumber(1.0)},
                                                                     {"warn_time", CreateLuaNumber(0.5)},
                                                                     {"v_scale", CreateLuaNumber(0.5)}}));
  NotesBubble& bubble = room.object<NotesBubble>(id);
  EXPECT_EQ(bubble.damage(), 10) << "\"note_damage\" 0 and no \"damage\"";
  room.frame();
  EXPECT_FLOAT_EQ(bubble.body()->velocity.x, 0.25f);
  // Frame 30 is 0.5 s, where the warning half second before the burst begins, and the bubble is
  // still shown. 8 frames later it is in a hidden phase of the blinking.
  room.frames(29);
  EXPECT_TRUE(bubble.enemySurface()->visible);
  room.frames(8);
  EXPECT_FALSE(bubble.enemySurface()->visible) << "blinking";
  room.framesUntil([this, id] { return room.dead(id); }, 60);
  const auto notes = room.idsMade(NOTE, id + 1);
  ASSERT_EQ(notes.size(), 7u);
  for (int i = 0; i < 7; ++i) {
    const LuaMember* args = room.room->surfaceOf(room.room->objectById(notes[i]))->scriptArguments();
    // The offset is added to every step and not just once, so it grows with the index. The step is
    // 0.8976 + 0.1 = 0.9976: note 0 goes straight up with (0, 0.5), note 1 gets about (0.420,
    // 0.271), and note 6 is turned by 0.6 in all.
    const double theta = i * (2.0 * M_PI / 7.0 + offset);
    EXPECT_NEAR(args->at("vx")->number(), 0.5 * std::sin(theta), 1e-6) << i;
    EXPECT_NEAR(args->at("vy")->number(), 0.5 * std::cos(theta), 1e-6) << i;
    EXPECT_EQ(room.object<ThaliaNote>(notes[i]).track(), "_" + std::to_string(i));
    // The bubble's damage of 10 is handed on and replaces the note's own 8.
    EXPECT_FLOAT_EQ(room.object<ThaliaNote>(notes[i]).body()->baseDamage, 10.0f);
  }
  EXPECT_EQ(room.made(WATER).size(), 1u);

  // Two harpoon contacts in one frame: one heart, no notes.
  const int popped = room.spawn(CreatureHarness::BUBBLE, -10, 3, nullptr);
  // Both contacts come before the next update, so the first must already mark the bubble as
  // finished. Otherwise the second would drop another heart.
  Touch(room.object<NotesBubble>(popped), SunkenCreature::HARPOON_TYPE);
  Touch(room.object<NotesBubble>(popped), SunkenCreature::HARPOON_TYPE);
  EXPECT_EQ(room.drawnNextFrame(Keys::SMALL_HEALTH), 1);
  room.frames(300);
  EXPECT_TRUE(room.idsMade(NOTE, popped + 1).empty());
}

TEST_F(SunkenTest, ASpewRisesEverFasterAndTheShieldStopsItOnce) {
  const int id = room.spawn(CreatureHarness::SPEW, 0, 3, CreateLuaTable({{"vx", CreateLuaNumber(-0.2)}}));
  BubbleSpew& spew = room.object<BubbleSpew>(id);
  room.frames(60);
  EXPECT_NEAR(spew.body()->velocity.y, 0.1f, 1e-4);
  EXPECT_FLOAT_EQ(spew.body()->velocity.x, -0.2f);
  room.frames(59);
  // The rise fits 0.1 times the square of the seconds: 0.1 after 1 s, and after 119 frames, 1.983
  // s, about 0.393. A steady acceleration would have reached just 0.2.
  EXPECT_NEAR(spew.body()->velocity.y, 0.4f, 0.01f);
  EXPECT_LE(room.framesUntil([this, id] { return room.dead(id); }, 10), 2) << "gone at 2 s";

  const int blocked = room.spawn(CreatureHarness::SPEW, 0, 3, nullptr);
  BubbleSpew& other = room.object<BubbleSpew>(blocked);
  room.frames(10);
  // The second block comes before any frame has run, so the sound and the loss of damage must
  // happen within the first call. The speed is checked one frame later.
  other.blockedByPlayer(other.enemySurface(), other.body());
  other.blockedByPlayer(other.enemySurface(), other.body());
  EXPECT_EQ(room.audio.count(54), 1);
  EXPECT_FALSE(other.body()->damagesPlayer);
  EXPECT_EQ(CreatureHarness::TrackOf(other.enemySurface()), "block");
  room.frame();
  EXPECT_TRUE(Tests::Same(other.body()->velocity, Vector2()));
  EXPECT_NEAR(room.framesUntil([this, blocked] { return room.dead(blocked); }, 60), 15, 2) << "its 0.25 s \"block\"";
}

TEST_F(SunkenTest, BanKilledEndsEveryFishNoteAndBubbleButNoOtherName) {
  const int fish = room.spawn(BULB, 0, 3, nullptr);
  // A glow fish accepts a missing "vy", while a note needs both components.
  const int glow = room.spawn(CreatureHarness::GLOW_FISH, 3, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.0)}}));
  const int note = room.spawn(NOTE, 6, 3, CreateLuaTable({{"vx", CreateLuaNumber(0.0)}, {"vy", CreateLuaNumber(0.0)}}));
  const int bubble = room.spawn(CreatureHarness::BUBBLE, 9, 3, nullptr);
  // Near enough for their death sounds.
  room.holdPlayerAt(-5, 3);
  // Another case, a trailing space and a mere beginning of the name: the match has to be exact.
  for (const char* name : {"Ban_killed", "ban_killed ", "ban"}) room.events.publish(Event::ScriptEvent{name, nullptr});
  room.frame();
  for (int id : {fish, glow, note, bubble}) EXPECT_FALSE(room.dead(id)) << id;
  room.events.publish(Event::ScriptEvent{"ban_killed", nullptr});
  // No frame runs between the event and this check, so the creatures must die while the event is
  // being published.
  for (int id : {fish, glow, note, bubble}) EXPECT_TRUE(room.dead(id)) << id;
  EXPECT_EQ(room.made(WATER).size(), 4u);
  EXPECT_GE(room.audio.count(1001), 3) << "glow fish, note and bubble";
}

} // namespace
} // namespace Velkor
