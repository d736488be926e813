/*
 * Runs a real room in 0.01 s frames with one Lua-scripted enemy in it, and checks what the enemy
 * does to its body, surface, hit points, sounds and script. The script turns its callbacks into
 * "foe-log" messages on the room's event bus; a listener in the fixture records them as text, so a
 * test compares lists of strings instead of looking into Lua. A test usually enters a room, notes
 * how many entries exist, acts on the enemy directly or through an event, runs frames and reads
 * the entries since. Pool and subscriber counts taken before and after show what a room leaves
 * behind.
 */
#include "core/exceptions.h"
#include "core/poolallocator.h"
#include "gameplay/enemies/dummy.h"
#include "gameplay/enemies/scriptedenemy.h"
#include "physics/phys.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"
#include "support/logcapture.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using Scripting::LuaMember;

// Waits in the tests are frame counts times this step, so changing it moves them across the stun,
// flash and track limits they probe: 16 frames are 0.16 s, just past the 0.14 s cooldown.
constexpr double STEP = 0.01;

// Logs every callback as a "foe-log" message; answers "ping" with "pong"; "echo" republishes itself.
const char* const FOE_SCRIPT = R"(
local function log(what, n) event:notify("foe-log", {what = what, n = n}) end
local lateRegistered = false

function main(args)
  log("main", next(args) == nil and "empty" or args.tag)
  entity:onMessage("poke", function(data) log("poke", data and data.n or "nil") end)
  entity:onMessage("poke", function(data) log("second poke") end)
  entity:onMessage("ping", function(data) event:notify("pong", {n = data.n}) end)
  entity:onMessage("echo", function() log("echo"); event:notify("echo") end)
  if args.hitInMain then entity:hit(1) end
end

function init() log("init") end
function update(dt)
  if not lateRegistered then
    lateRegistered = true
    entity:onMessage("late", function() log("late") end)
  end
end
function onHit() log("onHit") end
function onDamage(n) log("onDamage", n) end
function onDeath() log("onDeath") end
function onPlayerCollision() log("onPlayerCollision") end
function onAttackBlocked() log("onAttackBlocked") end
function acceptDamage(t)
  log("acceptDamage", t)
  if t == 5 then return end
  return t ~= 7
end
function onCollide(o) log("onCollide", o.type) end
)";

// Builds the resource properties for the test objects. The body is dynamic in each case; type,
// behaviour and script path are what the callers vary.
SurfaceProperty Typed(int32_t type, int32_t behaviour = 0, const std::string& script = "") {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  property.physics = Physics::DYNAMIC;
  property.script = script;
  return property;
}

// What the pools hold, to compare before and after a room.
struct PoolUse {
  // The initialisers read the pools at construction, so declaring a PoolUse takes the snapshot.
  // Declare it before the room is entered, or the room's own objects become part of the baseline.
  uint64_t surfaces = PoolAllocator<Surface>::get().bytesUsed();
  uint64_t bodies = PoolAllocator<PhysicalProperties>::get().bytesUsed();
  uint64_t animations = PoolAllocator<Animation>::get().bytesUsed();
  uint64_t scripts = PoolAllocator<ScriptEnvironment>::get().bytesUsed();
  uint64_t enemies = PoolAllocator<ScriptedEnemy>::get().bytesUsed();
  uint64_t values = PoolAllocator<LuaMember>::get().bytesUsed();
};

// Takes a second snapshot and compares it byte for byte. Pool objects the test itself still holds
// count as well, so release them first.
void ExpectSameUse(const PoolUse& before) {
  const PoolUse now;
  EXPECT_EQ(now.surfaces, before.surfaces);
  EXPECT_EQ(now.bodies, before.bodies);
  EXPECT_EQ(now.animations, before.animations);
  EXPECT_EQ(now.scripts, before.scripts);
  EXPECT_EQ(now.enemies, before.enemies);
  EXPECT_EQ(now.values, before.values);
}

// A scripted enemy (id 0, "scripts/foe.lua") and a dummy (id 1) in a room with the player at
// the left, frames of 0.01 s.
// A field's value as a number, whether the field is a flag, an integer or a float.
struct AsNumber {
  // Implicit on purpose: an entry of the key table can name a bool, int or float field directly.
  // Brace initialisation of a plain double would reject a non-constant int as narrowing. A flag
  // becomes 0 or 1.
  template <typename T> AsNumber(T v) : value(static_cast<double>(v)) {}
  double value;
};

// Owns the room, the message listener and the weapon bodies for one test. Entering a new room does
// not clear the recorded messages, so tests slice the log by a start index.
class ScriptedEnemyTest : public ::testing::Test {
protected:
  // Sets up resources and player but enters no room, so a test can take baselines first. The foe
  // has a "dies" track, which its death sequence plays; the dummy has just "default".
  ScriptedEnemyTest() {
    room.writeFile("scripts/foe.lua", FOE_SCRIPT);
    room.addResource("FOE", 32, 16, Typed(39, 0, "scripts/foe.lua"), {{"default", 0, 0, 1}, {"dies", 1, 1, 4}}, 16, 16);
    room.addResource("DUMMY", 16, 16, Typed(6, 6), {{"default", 0, 0, 1}});
    room.addPlayer(-0.8f, -0.5f);
  }

  // Placement order fixes the ids that foe() and dummy() look up, 0 then 1. The tag is set between
  // the two placements so that it belongs to the foe; without it the script's main gets an empty
  // table and logs "empty".
  Content::LevelBuilder level(bool withArguments = true) const {
    Content::LevelBuilder level("test/foes.level");
    level.place("FOE", 2, 0, 2, 1);
    if (withArguments) level.text("tag", "first");
    level.place("DUMMY", 6, 0);
    return level;
  }

  // Looks the object up on each call, so after a second enter it yields the new room's foe. Call
  // it only while object 0 exists; an object of another class makes the reference cast throw
  // std::bad_cast.
  ScriptedEnemy& foe() { return dynamic_cast<ScriptedEnemy&>(*room.room->objectById(0)); }
  Dummy& dummy() { return dynamic_cast<Dummy&>(*room.room->objectById(1)); }

  // The "foe-log" entries so far, as "what n".
  std::vector<std::string> logged() const {
    // Rebuilt from all recorded messages on each call. An entry without a number is just its name,
    // such as "init"; one with a number reads "onDamage 2".
    std::vector<std::string> entries;
    for (const auto& message : messages.received) {
      if (message.name != "foe-log") continue;
      std::string entry = message.what;
      if (!message.n.empty()) entry += " " + message.n;
      entries.push_back(entry);
    }
    return entries;
  }
  std::vector<std::string> loggedSince(size_t from) const {
    const std::vector<std::string> all = logged();
    // The start is clamped to the size, so an index past the end gives an empty list rather than
    // an invalid iterator. With five entries, loggedSince(2) holds the last three.
    return std::vector<std::string>(all.begin() + static_cast<long>(std::min(from, all.size())), all.end());
  }

  // A body of the player's weapon over the enemy, slightly to its left.
  PhysicalProperties* sword(const Enemy& target, float damage = 1.0f) {
    // The fixture keeps ownership and the caller gets a plain pointer. It stays valid when the
    // vector grows, because the vector moves the unique_ptr and not the body.
    auto body = std::make_unique<PhysicalProperties>();
    body->interactionType = Enemy::PLAYER_WEAPON;
    body->activated = true;
    body->baseDamage = damage;
    body->bb = target.body()->bb;
    // The shift decides the knockback direction: with the blade's centre left of the enemy's, the
    // enemy is pushed to positive x.
    body->bb.x -= 0.02f;
    attackers.push_back(std::move(body));
    return attackers.back().get();
  }

  void configure(const std::string& key, LuaMember* value) {
    // The unique_ptr destroys the temporary table even when configure throws, which the wrong-kind
    // checks of the key test rely on.
    const std::unique_ptr<LuaMember> table(Scripting::CreateLuaTable({{key, value}}));
    foe().configure(table.get());
  }

  void publish(const std::string& name, LuaMember* data = nullptr) {
    // The event carries the caller's pointer without taking ownership, and null stands for a
    // message with no payload. The caller must keep the table alive during the call.
    room.events.publish(Event::ScriptEvent{name, data});
  }

  // The script messages seen, with "what" and "n" of their tables as text.
  struct Seen {
    std::string name, what, n;
  };
  // Subscribes its own address for as long as it lives, so the aggregator must outlive it and the
  // object must not be copied or moved.
  class Messages : public SubscribeTo<Event::ScriptEvent> {
  public:
    explicit Messages(EventAggregator* events) : events_(events) { events_->subscribe<Event::ScriptEvent>(this); }
    ~Messages() override { events_->unsubscribe<Event::ScriptEvent>(this); }
    void handle(const Event::ScriptEvent& event) override {
      Seen seen{event.name, "", ""};
      // The null test comes first because a message may have no payload. It is still recorded
      // then, with empty texts, so count() sees it.
      if (event.data != nullptr && event.data->is(Scripting::LuaTypeInfo::TABLE)) {
        for (const auto& [key, value] : event.data->table()) {
          std::string text;
          if (value->is(Scripting::LuaTypeInfo::STRING)) text = value->text();
          // Converts through an integer, so a Lua 2.0 reads "2" and a fraction is cut off. Values
          // that are neither string nor number leave the text empty.
          if (value->is(Scripting::LuaTypeInfo::NUMBER)) text = std::to_string(static_cast<long long>(value->number()));
          if (key == "what") seen.what = text;
          if (key == "n") seen.n = text;
        }
      }
      received.push_back(seen);
    }
    int count(const std::string& name) const {
      int n = 0;
      // Each comparison adds 0 or 1 to the total.
      for (const Seen& seen : received) n += seen.name == name;
      return n;
    }
    std::vector<Seen> received;

  private:
    EventAggregator* events_;
  };

  Tests::RoomHarness room;
  // Declared after the room because members are destroyed in reverse order: the listener must
  // unsubscribe while room.events still exists.
  Messages messages{&room.events};
  std::vector<std::unique_ptr<PhysicalProperties>> attackers;
};

TEST_F(ScriptedEnemyTest, TheScriptRunsMainThenInitAndGetsItsArguments) {
  // No frame runs before the check, so main and init are both called while the room is being
  // entered, in that order.
  room.enter(level());
  EXPECT_EQ(logged(), (std::vector<std::string>{"main first", "init"}));
  EXPECT_EQ(foe().scriptName(), "scripts/foe.lua");

  Content::LevelBuilder bare = level(false);
  room.enter(bare);
  // The first room already left two entries in the record, so the second room's start at index 2.
  EXPECT_EQ(loggedSince(2), (std::vector<std::string>{"main empty", "init"})) << "no arguments: main({})";
}

TEST_F(ScriptedEnemyTest, HitsFollowTheEnemyRulesAndCallTheScriptInOrder) {
  room.enter(level());
  // Ten points let the enemy survive the two hits of 2 below: 10, then 8, then 6.
  configure("maxHitPoints", Scripting::CreateLuaNumber(10));
  configure("knockbackX", Scripting::CreateLuaNumber(0.5));
  room.frame(STEP);
  const size_t start = logged().size();
  ScriptedEnemy& e = foe();
  // A distinct starting velocity tells replacing from adding: if knockback were added, y would
  // stay at 3 instead of becoming 0.
  e.body()->velocity = Vector2(3.0f, 3.0f);

  PhysicalProperties* blade = sword(e, 2.0f);
  e.onCollide(e.body(), blade);
  // The script is asked before anything is applied. The 0 is the blade's type, left at its
  // default; the 2 is its base damage.
  EXPECT_EQ(loggedSince(start), (std::vector<std::string>{"acceptDamage 0", "onHit", "onDamage 2"}));
  EXPECT_EQ(e.hitpointsLeft(), 8);
  ASSERT_FALSE(room.audio.effects.empty());
  // 13 is also what hurtSound() returns before customHitSound is configured, as the key table
  // below checks.
  EXPECT_EQ(room.audio.effects.back().type, 13);
  EXPECT_TRUE(room.audio.effects.back().force);
  EXPECT_GT(e.body()->velocity.x, 0.4f) << "knockback replaces the velocity, away from the blade";
  EXPECT_EQ(e.body()->velocity.y, 0.0f) << "knockback y is 0";
  EXPECT_EQ(messages.count("player-recoil"), 1);
  // Four frames bring the time to 0.04 s after the hit, past the 0.03 s at which the first flash
  // colour shows.
  room.frames(4, STEP);
  EXPECT_EQ(e.surface()->color(), glm::vec4(1.0f, 0.25f, 0.25f, 1.0f)) << "the flash's first colour from 0.03 s";

  // Now 0.10 s after the hit, inside both the hit stun for contacts and the cooldown for direct
  // damage.
  room.frames(6, STEP);
  e.onCollide(e.body(), blade);
  EXPECT_EQ(e.hitpointsLeft(), 8) << "a contact 0.1 s later is ignored (hit stun)";
  EXPECT_FALSE(e.damage(1)) << "a direct hit within 0.14 s is dropped (cooldown)";
  // 0.16 s after the first hit the blade counts again: 8 - 2 = 6.
  room.frames(6, STEP);
  e.onCollide(e.body(), blade);
  EXPECT_EQ(e.hitpointsLeft(), 6) << "0.16 s after the first";
  // 0.32 s after the second hit, so the flash is over and the colour must be back to white.
  room.frames(32, STEP);
  EXPECT_FALSE(e.damageFlash());
  EXPECT_EQ(e.surface()->color(), glm::vec4(1.0f)) << "opaque white after 0.3 s";

  PhysicalProperties* refused = sword(e);
  // The script's acceptDamage returns t ~= 7, so type 7 is the one it answers with false.
  refused->type = 7;
  // Waits out stun and cooldown, so that the refusal alone can explain the unchanged hit points.
  room.frames(20, STEP);
  e.onCollide(e.body(), refused);
  EXPECT_EQ(e.hitpointsLeft(), 6) << "acceptDamage said no";
}

TEST_F(ScriptedEnemyTest, AtDeathOnDeathRunsOnceThenTheSequenceThrowsSixDropsAwayAndCounts) {
  // Fixes the loot rolls before the room exists, since the test counts the drops exactly.
  Tests::RoomHarness::FixLootRolls();
  room.enter(level());
  room.frame(STEP);
  const int killed = room.profile->enemiesKilled();
  ScriptedEnemy& e = foe();
  const size_t start = logged().size();
  e.onCollide(e.body(), sword(e, 5.0f));
  // The enemy has one hit point, so 5 damage is lethal and onDeath takes the place of onDamage
  // here. An "onDamage 0" follows from the first dying frame.
  EXPECT_EQ(loggedSince(start), (std::vector<std::string>{"acceptDamage 0", "onHit", "onDeath"}));
  EXPECT_FALSE(e.body()->activated);
  // A second call while already dying must not reach the script again.
  e.killed();
  EXPECT_EQ(loggedSince(start).size(), 3u) << "onDeath runs once";

  // Clears the earlier draws so that the drops are collected from a single frame and not counted
  // twice.
  room.draws.clear();
  room.frame(STEP);
  EXPECT_EQ(loggedSince(start).back(), "onDamage 0") << "the first dying frame";
  std::vector<Surface*> drops;
  for (const auto& draw : room.draws.draws)
    if (draw.surface->resourceName == Keys::RUBY) drops.push_back(draw.surface);
  ASSERT_EQ(drops.size(), 6u);
  for (Surface* drop : drops) EXPECT_GT(drop->body->velocity.x, 0.0f) << "away from the player at the left";
  EXPECT_EQ(e.currentTrack(), "dies");

  // With the frame above this makes 24 frames, 0.24 s, one short of the track's 0.25 s.
  room.frames(23, STEP);
  ASSERT_NE(room.room->objectById(0), nullptr) << "the 0.25 s track still plays";
  EXPECT_EQ(room.profile->enemiesKilled(), killed);
  // At 0.27 s the track has ended. The kill is counted at this point and not at the lethal hit.
  room.frames(3, STEP);
  EXPECT_EQ(room.profile->enemiesKilled(), killed + 1);
  room.frame(STEP);
  // The enemy is deleted by now and e dangles, so the check goes through the id.
  EXPECT_EQ(room.room->objectById(0), nullptr) << "removed and deleted";
  EXPECT_EQ(room.profile->enemiesKilled(), killed + 1);
}

TEST_F(ScriptedEnemyTest, MassDestructionKillsEveryEnemyOfTheRoom) {
  room.enter(level());
  room.frame(STEP);
  // One event reaches both kinds of enemy, the scripted one and the dummy, without a weapon or a
  // contact.
  room.events.publish(Event::EnemyMassDestruction{});
  EXPECT_EQ(foe().hitpointsLeft(), 0);
  EXPECT_FALSE(foe().body()->activated);
  EXPECT_FALSE(dummy().body()->activated);
  // 0.4 s is longer than the foe's 0.25 s death track, so both objects have had time to be
  // removed.
  room.frames(40, STEP);
  EXPECT_EQ(room.room->objectById(0), nullptr);
  EXPECT_EQ(room.room->objectById(1), nullptr);
}

TEST_F(ScriptedEnemyTest, MessagesRunAtTheNextUpdateWithCopiesAndTheFirstHandlerWins) {
  room.enter(level());
  room.frame(STEP);
  const size_t start = logged().size();

  {
    // The sender's table lives only while it is published.
    std::unique_ptr<LuaMember> data(Scripting::CreateLuaTable({{"n", Scripting::CreateLuaNumber(1)}}));
    // The table is destroyed at the end of this block, before the frame that runs the handler.
    // "poke 1" can therefore only come from a copy made during the publication.
    publish("poke", data.get());
  }
  publish("poke");
  EXPECT_TRUE(loggedSince(start).empty()) << "nothing runs inside the publication";
  // Publishing just queues the messages; the next update drains them in the order they came.
  EXPECT_EQ(foe().pendingMessages(), 2u);
  room.frame(STEP);
  EXPECT_EQ(loggedSince(start), (std::vector<std::string>{"poke 1", "poke nil"}))
      << "a copy of the payload, a missing payload as nil, and only the first handler of the name";

  std::unique_ptr<LuaMember> ping(Scripting::CreateLuaTable({{"n", Scripting::CreateLuaNumber(4)}}));
  publish("ping", ping.get());
  // The handler's own notify is published during this frame, so the reply is there without another
  // one.
  room.frame(STEP);
  ASSERT_EQ(messages.count("pong"), 1) << "the script answers";
  EXPECT_EQ(messages.received.back().n, "4");
}

TEST_F(ScriptedEnemyTest, AMessageBeforeItsHandlerIsLost) {
  room.enter(level());
  // A message with no handler is not kept for one registered afterwards: the script adds "late" in
  // its first update, and two frames later nothing has been logged for it.
  publish("late"); // the handler comes in the first update
  room.frame(STEP);
  room.frame(STEP);
  EXPECT_EQ(messages.count("foe-log"), 2) << "only main and init logged";
  publish("late");
  // The same message now finds its handler, which shows that the earlier silence was a matter of
  // timing.
  room.frame(STEP);
  EXPECT_EQ(logged().back(), "late");
}

TEST_F(ScriptedEnemyTest, AHandlerRepublishingItsOwnMessageIsCappedPerUpdate) {
  const Tests::LogCapture log;
  room.enter(level());
  room.frame(STEP);
  const size_t start = logged().size();
  // Each run of the handler publishes "echo" again, so one message would keep a single update busy
  // forever without the cap.
  publish("echo");
  room.frame(STEP);
  EXPECT_EQ(loggedSince(start).size(), static_cast<size_t>(ScriptedEnemy::MESSAGE_RUNS_PER_UPDATE));
  EXPECT_EQ(log.count("The message 'echo' was handled 64 times in one update of 'scripts/foe.lua'"), 1);
  room.frame(STEP);
  // The message still queued at the cap carries on in the next frame: 64 runs, then 64 more, 128
  // in all. The warning is not repeated.
  EXPECT_EQ(loggedSince(start).size(), 2u * ScriptedEnemy::MESSAGE_RUNS_PER_UPDATE) << "the rest runs next update";
  EXPECT_EQ(log.count("was handled 64 times"), 1) << "logged once";
}

TEST_F(ScriptedEnemyTest, QueuedMessagesOfADyingEnemyNeverRun) {
  room.enter(level());
  room.frame(STEP);
  publish("poke");
  // The destroy hits for more than the single hit point, so the enemy is already dying when the
  // queue would be handled.
  foe().destroy();
  const size_t start = logged().size();
  room.frames(3, STEP);
  // Dying frames may log other entries, such as "onDamage 0", so just the queued message is ruled
  // out.
  for (const std::string& entry : loggedSince(start)) EXPECT_NE(entry, "poke nil");
}

TEST_F(ScriptedEnemyTest, OverrideDeathKeepsTheBodyActiveUntilTheScriptRemovesIt) {
  room.enter(level());
  configure("overrideDeath", Scripting::CreateLuaBoolean(true));
  room.frame(STEP);
  ScriptedEnemy& e = foe();
  e.onCollide(e.body(), sword(e, 3.0f));
  EXPECT_EQ(e.hitpointsLeft(), 0);
  // An ordinary death deactivates the body at once. With overrideDeath the enemy stays in the room
  // at 0 hit points and its script decides when it goes.
  EXPECT_TRUE(e.body()->activated);
  const auto dead = logged();
  EXPECT_EQ(std::count(dead.begin(), dead.end(), "onDeath"), 1);
  room.frames(5, STEP);
  // A handled message shows that updates go on after death, unlike for an enemy in its normal
  // death sequence.
  publish("poke");
  room.frame(STEP);
  EXPECT_EQ(logged().back(), "poke nil") << "still updated";
  room.events.publish(Event::EnemyMassDestruction{});
  const auto all = logged();
  EXPECT_EQ(std::count(all.begin(), all.end(), "onDeath"), 1) << "no second onDeath";
  EXPECT_TRUE(e.body()->activated);
  // Ends the enemy explicitly; it leaves the room with the next frame.
  e.remove();
  room.frame(STEP);
  EXPECT_EQ(room.room->objectById(0), nullptr);
}

TEST_F(ScriptedEnemyTest, DestroyIsAnOrdinaryHitOf99999) {
  room.enter(level());
  room.frame(STEP);
  // With this off the hit still flashes and calls onDamage, but takes no hit points.
  configure("canBeDamagedByPlayer", Scripting::CreateLuaBoolean(false));
  const size_t start = logged().size();
  foe().destroy();
  EXPECT_EQ(foe().hitpointsLeft(), 1);
  EXPECT_TRUE(foe().damageFlash());
  EXPECT_EQ(loggedSince(start), std::vector<std::string>{"onDamage 99999"});
  foe().destroy();
  EXPECT_EQ(loggedSince(start).size(), 1u) << "the cooldown drops it";
  // 0.2 s passes the 0.14 s cooldown that swallowed the second call, so the next destroy is judged
  // by the setting alone.
  room.frames(20, STEP);
  configure("canBeDamagedByPlayer", Scripting::CreateLuaBoolean(true));
  foe().destroy();
  EXPECT_FALSE(foe().body()->activated);
}

TEST_F(ScriptedEnemyTest, ContactsReachOnCollideThroughItsFilters) {
  // One contact and whether the script should hear of it. The whitelisted flag picks the other
  // body's type.
  struct Case {
    int notifyMode;
    int32_t interactionType;
    int32_t physicsType;
    bool whitelisted;
    bool reported;
  };
  // Mode 1 passes static bodies and mode 2 dynamic ones; 0, 3 and -1 pass either kind in the rows
  // given. Interaction types 44 and 46 are held back while 38 and 39 go through, and a whitelisted
  // type is held back whatever the mode.
  const Case cases[] = {
      {0, 0, Physics::STATIC, false, true},   {3, 0, Physics::DYNAMIC, false, true},
      {-1, 0, Physics::STATIC, false, true},  {1, 0, Physics::STATIC, false, true},
      {1, 0, Physics::DYNAMIC, false, false}, {2, 0, Physics::DYNAMIC, false, true},
      {2, 0, Physics::STATIC, false, false},  {0, 44, Physics::STATIC, false, false},
      {0, 46, Physics::DYNAMIC, false, false}, {0, 38, Physics::STATIC, false, true},
      {0, 39, Physics::DYNAMIC, false, true}, {0, 0, Physics::STATIC, true, false},
  };
  room.enter(level());
  ScriptedEnemy& e = foe();
  e.body()->typeWhitelist.insert(21);
  PhysicalProperties other;
  other.bb = BoundingBox{5.0f, 5.0f, 0.1f, 0.1f};
  // Turns on the filter for whitelisted types. On its own it reports nothing, because onCollide is
  // still off.
  configure("onCollideWhitelist", Scripting::CreateLuaBoolean(true));

  const size_t silent = logged().size();
  e.onCollide(e.body(), &other);
  EXPECT_EQ(logged().size(), silent) << "off until the script asks";
  configure("onCollide", Scripting::CreateLuaBoolean(true));
  for (const Case& c : cases) {
    configure("onCollideNotify", Scripting::CreateLuaNumber(c.notifyMode));
    other.interactionType = c.interactionType;
    other.physicsType = c.physicsType;
    // 21 is the type put on the body's whitelist above; 3 is not on it and is the number the
    // script logs.
    other.type = c.whitelisted ? 21 : 3;
    const size_t before = logged().size();
    e.onCollide(e.body(), &other);
    const auto entries = loggedSince(before);
    EXPECT_EQ(!entries.empty(), c.reported) << "mode " << c.notifyMode << " type " << c.interactionType << " physics "
                                            << c.physicsType << " whitelisted " << c.whitelisted;
    // The guard matters because entries[0] does not exist for a contact that was filtered out.
    if (!entries.empty()) {
      EXPECT_EQ(entries[0], "onCollide 3");
    }
  }
}

TEST_F(ScriptedEnemyTest, PlayerContactAndShieldBlocks) {
  room.enter(level());
  room.frame(STEP);
  ScriptedEnemy& e = foe();
  e.onCollide(e.body(), room.presence->getProperty());
  EXPECT_EQ(logged().back(), "onPlayerCollision");

  PhysicalProperties shield;
  // A shield is recognised by the body's behaviour, whereas sword() marks its weapon by
  // interaction type.
  shield.behaviour = Enemy::PLAYER_SHIELD;
  shield.bb = e.body()->bb;
  const size_t start = logged().size();
  e.onCollide(e.body(), &shield);
  EXPECT_FALSE(e.body()->blocked) << "not blockable";
  EXPECT_EQ(logged().size(), start);

  configure("blockable", Scripting::CreateLuaBoolean(true));
  e.onCollide(e.body(), &shield);
  EXPECT_TRUE(e.body()->blocked);
  EXPECT_EQ(logged().back(), "onAttackBlocked");
  // The count covers the whole test, so neither the player contact nor the shield met while not
  // blockable caused a recoil.
  EXPECT_EQ(messages.count("player-recoil"), 1);
  // Scripts may configure the same value repeatedly; that must not wipe a block already recorded.
  configure("blockable", Scripting::CreateLuaBoolean(true));
  EXPECT_TRUE(e.body()->blocked) << "the same value again leaves the mark";
  configure("blockable", Scripting::CreateLuaBoolean(false));
  EXPECT_FALSE(e.body()->blocked) << "a change clears it";
}

TEST_F(ScriptedEnemyTest, AcceptDamageAnsweringNothingRefusesTheHitAndIsLoggedOnce) {
  const Tests::LogCapture log;
  room.enter(level());
  room.frame(STEP);
  ScriptedEnemy& e = foe();
  PhysicalProperties* odd = sword(e, 1.0f);
  // For type 5 the script returns no value at all, which differs from the explicit false for type
  // 7: both refuse the hit, but this one is also logged.
  odd->type = 5;
  e.onCollide(e.body(), odd);
  // Without the wait the second contact would be dropped by the hit stun, and the single log entry
  // would prove nothing.
  room.frames(20, STEP);
  e.onCollide(e.body(), odd);
  EXPECT_EQ(e.hitpointsLeft(), 1);
  EXPECT_EQ(log.count("acceptDamage of 'scripts/foe.lua' returned nothing"), 1);
}

TEST_F(ScriptedEnemyTest, CallbacksTriggeredInsideMainAreSkipped) {
  room.enter(level());
  Content::LevelBuilder hitting("test/hitting.level");
  hitting.place("FOE", 2, 0, 2, 1);
  // Makes the script hit itself for 1 from within main. No tag is given, so main logs no second
  // value and the entry is just "main".
  hitting.boolean("hitInMain", true);
  const size_t start = logged().size();
  room.enter(hitting);
  EXPECT_EQ(foe().hitpointsLeft(), 0) << "the hit itself counts: one point of one";
  EXPECT_EQ(loggedSince(start), (std::vector<std::string>{"main", "init"})) << "no onDamage, no onDeath";
}

TEST_F(ScriptedEnemyTest, EntityOperations) {
  Content::LevelBuilder bounded = level();
  // The last two cells count in full, so the maximum x of 11 gives an edge at 12 and the minimum y
  // of -6 one at -7.
  bounded.setBounds(-13, 11, -6, 8); // (-1, -1, 1, 1) in screen units
  room.enter(bounded);
  ScriptedEnemy& e = foe();
  const Bounds b = e.bounds();
  EXPECT_NEAR(b.minX, -13.0f, 1e-4);
  EXPECT_NEAR(b.minY, -7.0f, 1e-4);
  EXPECT_NEAR(b.maxX, 12.0f, 1e-4);
  EXPECT_NEAR(b.maxY, 8.0f, 1e-4);

  e.translate(0.5f, -0.25f);
  EXPECT_FLOAT_EQ(e.getGraphCenter().x, 0.5f);
  EXPECT_FLOAT_EQ(e.getGraphCenter().y, -0.25f);
  // Bit 2 is set first to show that clearing works: without it the mode would combine to 6.
  e.addCollisionBit(2);
  e.clearCollisionBits();
  e.addCollisionBit(4);
  EXPECT_EQ(e.body()->collisionMode, 4);
  EXPECT_DOUBLE_EQ(e.animationTimeForTrack("dies"), 0.25);
  // An unknown track has length 0 and is not an error.
  EXPECT_DOUBLE_EQ(e.animationTimeForTrack("missing"), 0.0);
  EXPECT_TRUE(e.hasTrack("dies"));
  EXPECT_FALSE(e.hasTrack("missing"));
  e.setVisibility(false);
  EXPECT_FALSE(e.isVisible());
  e.show();
  EXPECT_TRUE(e.isVisible());
  // main registers a handler for "poke". "pong" is a name the script sends, which does not make it
  // a listener.
  EXPECT_TRUE(e.listeningToEvent("poke"));
  EXPECT_FALSE(e.listeningToEvent("pong"));
  EXPECT_EQ(e.hostile(), static_cast<ScriptedHostile*>(&e));
}

// The 55 keys: the value given, the field it sets, the field's value before any
// configuration, and the kind whose absence a wrong value reports.
TEST_F(ScriptedEnemyTest, TheFiftyFiveConfigurationKeys) {
  room.enter(level());
  ScriptedEnemy& e = foe();
  PhysicalProperties* b = e.body();
  Surface* s = e.surface();
  using Read = std::function<double()>;
  struct Key {
    const char* key;
    bool boolean; // else a number
    double value;
    // A getter run before and after configuring, so one loop can check fields of the body, the
    // surface and the enemy as plain numbers.
    Read read;
    // Read while the table is being built, before the first configure, so it holds the untouched
    // value.
    AsNumber before;
  };
  // Supplies the defaults for fields that the enemy is expected to leave as a new body has them.
  const PhysicalProperties fresh; // a body as the physics makes it, for the body defaults
  const double offsetX = b->bbOffsetX, offsetY = b->bbOffsetY;
  // The order matters because settings add up: damagesPlayer expects 0, as canDamagePlayer, which
  // sets the same flag, has just cleared it. The maxHitPoints getter packs two numbers into one,
  // maximum times 100 plus points left, so 1 and 1 read as 101.
  const Key keys[] = {
      {"resolveOptOut", true, 1, [b] { return b->resolveOptOut; }, b->resolveOptOut},
      {"needsUpdate", true, 0, [b] { return b->needsUpdate; }, b->needsUpdate},
      {"visible", true, 0, [s] { return s->visible; }, 1},
      {"alpha", false, 0.25, [s] { return s->color().a; }, 1},
      {"canBeDamagedByPlayer", true, 0, [&e] { return e.damageMode(); }, 1},
      {"triggersRecoil", true, 0, [b] { return b->triggersRecoil; }, fresh.triggersRecoil},
      {"canDamagePlayer", true, 0, [b] { return b->damagesPlayer; }, 1},
      {"damagesPlayer", true, 1, [b] { return b->damagesPlayer; }, 0}, // the flag canDamagePlayer cleared
      {"damagesEnemy", true, 1, [b] { return b->damagesEnemy; }, fresh.damagesEnemy},
      {"consumesLoot", true, 1, [b] { return b->consumesLoot; }, fresh.consumesLoot},
      {"resolveStatic", true, 0, [b] { return b->resolveStatic; }, b->resolveStatic},
      {"resolveDynamic", true, 0, [b] { return b->resolveDynamic; }, b->resolveDynamic},
      {"gravity", true, 1, [b] { return b->gravity; }, b->gravity},
      {"inheritGravity", true, 0, [b] { return b->inheritGravity; }, fresh.inheritGravity},
      {"isLiquidOrGas", true, 1, [b] { return b->isLiquidOrGas; }, fresh.isLiquidOrGas},
      {"affectedByDynamicStoppers", true, 1, [b] { return b->affectedByDynamicStoppers; }, b->affectedByDynamicStoppers},
      {"affectedByLiquids", true, 0, [b] { return b->affectedByLiquids; }, fresh.affectedByLiquids},
      {"interactsWithPlayer", true, 0, [b] { return b->interactsWithPlayer; }, fresh.interactsWithPlayer},
      {"interactsWithPlayerSword", true, 0, [b] { return b->interactsWithPlayerSword; }, fresh.interactsWithPlayerSword},
      {"spawnLoot", true, 0, [&e] { return e.spawnsLoot(); }, 1},
      {"invincible", true, 1, [&e] { return e.getInvincibility(); }, 0},
      {"damagedByBlocks", true, 1, [&e] { return e.damagedByBlocks(); }, 0},
      {"baseDamage", false, 2.5, [b] { return b->baseDamage; }, b->baseDamage},
      {"friction", false, 0.75, [b] { return b->friction; }, fresh.friction},
      {"mass", false, 3.5, [b] { return b->mass; }, b->mass},
      {"maxHitPoints", false, 2.9, [&e] { return e.entity().getMaxHitpoints() * 100 + e.hitpointsLeft(); }, 101},
      {"onCollide", true, 1, [&e] { return e.notifiesCollisions(); }, 0},
      {"onCollideWhitelist", true, 1, [&e] { return e.filtersWhitelistedCollisions(); }, 0},
      {"onCollideNotify", false, 2.7, [&e] { return e.collisionNotifyMode(); }, 0},
      {"customDeathSound", false, 1001, [&e] { return e.deathSound(); }, 14},
      {"customInvincibleSound", false, 1002, [&e] { return e.invincibleSound(); }, 38},
      {"customHitSound", false, 1003, [&e] { return e.hurtSound(); }, 13},
      {"knockbackX", false, 0.5, [&e] { return e.knockbackX(); }, 0},
      {"knockbackY", false, 0.75, [&e] { return e.knockbackY(); }, 0},
      {"ignoreKnockback", true, 1, [&e] { return e.ignoresKnockback(); }, 0},
      {"damageFlash", true, 0, [&e] { return e.flashesOnDamage(); }, 1},
      {"contrast", false, 1.5, [s] { return s->contrast; }, 1},
      {"bbScaleX", false, 0.5, [b] { return b->bb.width; }, b->bb.width},
      {"bbScaleY", false, 2, [b] { return b->bb.height; }, b->bb.height},
      {"zValue", false, 0.25, [s] { return s->translation(AXIS_Z); }, s->translation(AXIS_Z)},
      {"blockable", true, 1, [&e] { return e.isBlockable(); }, 0},
      {"overrideDeath", true, 1, [&e] { return e.overridesDeath(); }, 0},
      {"bindDirection", true, 0, [&e] { return e.bindsDirection(); }, 1},
      {"updateStatic", true, 1, [&e] { return e.updateStatic; }, 0},
      {"hidePause", true, 0, [s] { return s->hideInStaticRender; }, 1},
      {"bbOffsetX", false, 2, [b] { return b->bbOffsetX; }, offsetX},
      {"bbOffsetY", false, 3, [b] { return b->bbOffsetY; }, offsetY},
      {"type", false, 1000.9, [b] { return b->type; }, b->type},
      {"softCollider", true, 1, [b] { return b->softCollider; }, fresh.softCollider},
      {"updateZero", true, 1, [&e] { return e.updateZero(); }, 0},
      {"magnus", true, 0, [&e] { return e.magnusDamage(); }, 1},
      {"viscosity", false, 0.5, [b] { return b->viscosity; }, fresh.viscosity},
      {"g", false, -4, [b] { return b->g; }, fresh.g},
      {"maxSpeedDown", false, 2, [b] { return b->maxSpeedDown; }, fresh.maxSpeedDown},
      {"maxSpeedUp", false, 1.5, [b] { return b->maxSpeedUp; }, fresh.maxSpeedUp},
  };
  ASSERT_EQ(std::size(keys), 55u);
  // Taken before the loop, as bbScaleX and bbScaleY change the box that the expected sizes are
  // derived from.
  const float width = b->bb.width, height = b->bb.height;
  // Keys whose field does not end up with the value given. Whole-number fields drop the fraction:
  // 2.9 hit points become 2 of 2, read as 202, and type 1000.9 becomes 1000. Scales multiply the
  // box, and the x offset 2 becomes 0.16, the width of two cells.
  const std::pair<const char*, double> expected[] = {
      {"maxHitPoints", 202}, {"onCollideNotify", 2},       {"bbScaleX", 0.5 * width},  {"bbScaleY", 2 * height},
      {"bbOffsetX", 0.16},   {"bbOffsetY", 0.4},           {"type", 1000},
  };
  const auto after = [&](const Key& k) {
    for (const auto& [key, value] : expected)
      if (std::string(key) == k.key) return value;
    // Keys not in the list are stored as given, so alpha 0.25 reads back as 0.25.
    return k.value;
  };
  for (const Key& k : keys) {
    EXPECT_NEAR(k.read(), k.before.value, 1e-6) << k.key << " before";
    configure(k.key, k.boolean ? Scripting::CreateLuaBoolean(k.value != 0) : Scripting::CreateLuaNumber(k.value));
    EXPECT_NEAR(k.read(), after(k), 1e-5) << k.key;

    // Each key wants exactly its own kind.
    try {
      // No conversion takes place between the kinds, not even from 1 to true.
      configure(k.key, k.boolean ? Scripting::CreateLuaNumber(1) : Scripting::CreateLuaBoolean(true));
      // Records the failure and goes on, so one run reports each faulty key.
      ADD_FAILURE() << k.key << " took the wrong kind";
    } catch (const EngineException& error) {
      const std::string expectedKind = k.boolean ? "<boolean>" : "<number>";
      const std::string actualKind = k.boolean ? "<number>" : "<boolean>";
      // The whole text is compared. For alpha given a boolean it names the field 'alpha', expects
      // <number> and reports <boolean>.
      EXPECT_EQ(std::string(error.what()), std::string("Configuration failed: Expected field '") + k.key +
                                               "' to be of type " + expectedKind + ". Actual type was: " + actualKind);
    }
  }
}

TEST_F(ScriptedEnemyTest, BoxScalingIsRelativeToTheBoxAtConstruction) {
  room.enter(level());
  PhysicalProperties* b = foe().body();
  const BoundingBox start = b->bb; // 2 cells: 0.16 wide
  // x is the box's left edge and y its top edge with y pointing up, hence half the height is
  // subtracted to find the centre.
  const float cx = start.x + start.width / 2, cy = start.y - start.height / 2;
  configure("bbScaleX", Scripting::CreateLuaNumber(0.5));
  // Applied twice, 0.5 still gives 0.16 * 0.5 = 0.08; scaling the current width would give 0.04.
  // The centre stays put, so the edges move.
  configure("bbScaleX", Scripting::CreateLuaNumber(0.5));
  EXPECT_NEAR(b->bb.width, 0.08f, 1e-6) << "not cumulative";
  EXPECT_NEAR(b->bb.x + b->bb.width / 2, cx, 1e-6);
  configure("bbScaleY", Scripting::CreateLuaNumber(2));
  EXPECT_NEAR(b->bb.height, 2 * start.height, 1e-6);
  EXPECT_NEAR(b->bb.y - b->bb.height / 2, cy, 1e-6);
  // Scaling the height must keep the width scale set earlier.
  EXPECT_NEAR(b->bb.width, 0.08f, 1e-6);
  const std::unique_ptr<LuaMember> empty(Scripting::CreateLuaTable({}));
  foe().configure(empty.get());
  EXPECT_NEAR(b->bb.width, 0.08f, 1e-6) << "an empty table changes nothing";
}

TEST_F(ScriptedEnemyTest, AScriptWithoutMainFailsTheRoomAndLeavesNothingBehind) {
  room.writeFile("scripts/nomain.lua", "function update(dt) end");
  room.addResource("NOMAIN", 16, 16, Typed(39, 0, "scripts/nomain.lua"));
  Content::LevelBuilder broken("test/broken.level");
  broken.place("NOMAIN", 0, 0);
  // No room has been entered yet, so both baselines describe the fixture alone and the subscriber
  // count includes its listener.
  const PoolUse before;
  const size_t listeners = room.events.subscriberCount<Event::ScriptEvent>();
  try {
    room.enter(broken);
    // FAIL leaves the test at once, since the checks below make sense only after a failed build.
    FAIL() << "the room was built";
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.what(), "The global function main could not be found");
  }
  EXPECT_EQ(room.events.subscriberCount<Event::ScriptEvent>(), listeners);
  // Zero shows that the half-built enemy did not stay subscribed to mass destruction either.
  EXPECT_EQ(room.events.subscriberCount<Event::EnemyMassDestruction>(), 0u);
  ExpectSameUse(before);
}

TEST_F(ScriptedEnemyTest, AFullPoolFailsWithItsNameAndLeavesNothingBehind) {
  room.enter(level());
  PoolAllocator<ScriptedEnemy>& pool = PoolAllocator<ScriptedEnemy>::get();
  std::vector<void*> taken;
  try {
    // Takes blocks until the pool throws, which is the expected way out of this loop.
    for (;;) taken.push_back(pool.allocate());
  } catch (const std::bad_alloc&) {
  }
  EXPECT_EQ(pool.bytesUsed() / pool.objectSize(), 6362u) << "the room's foes and the blocks taken";
  // Taken with the room's foe alive, so its subscription and its script belong to the baseline.
  const size_t listeners = room.events.subscriberCount<Event::ScriptEvent>();
  const uint64_t scripts = PoolAllocator<ScriptEnvironment>::get().bytesUsed();
  try {
    room.room->itemSpawner()->spawnGrid("FOE", nullptr, 4, 4, 0.0f, nullptr, "");
    ADD_FAILURE() << "made a scripted enemy from a full pool";
  } catch (const std::bad_alloc& e) {
    // The message must name the exhausted pool, so that a full one can be told from the others.
    EXPECT_NE(std::string(e.what()).find("'Entity heap'"), std::string::npos) << e.what();
  }
  EXPECT_EQ(room.events.subscriberCount<Event::ScriptEvent>(), listeners);
  EXPECT_EQ(PoolAllocator<ScriptEnvironment>::get().bytesUsed(), scripts);
  // The blocks are raw memory in which no enemy was ever constructed, so they go straight back to
  // the pool.
  for (void* block : taken) pool.release(block);
  // The same spawn must now succeed: the failure left the pool usable. An exception here would
  // fail the test.
  room.room->itemSpawner()->spawnGrid("FOE", nullptr, 4, 4, 0.0f, nullptr, "");
}

TEST_F(ScriptedEnemyTest, PoolsReturnToTheirBaselineAfterTheRoom) {
  Tests::RoomHarness::FixLootRolls();
  const PoolUse before;
  room.enter(level());
  room.frame(STEP);
  // Leaves a copied message in the queue of an enemy that the next line kills, so the copy's
  // memory has to be returned too.
  publish("poke");
  foe().onCollide(foe().body(), sword(foe(), 1.0f));
  room.events.publish(Event::EnemyMassDestruction{});
  // Five frames are 0.05 s, well inside the 0.25 s death track, so the room is left in the middle
  // of the sequence with its drops still around.
  room.frames(5, STEP);
  room.leave();
  // The sword bodies belong to the fixture and not to the room, so they are freed before the
  // comparison.
  attackers.clear();
  ExpectSameUse(before);
}

using ScriptedEnemyDeathTest = ScriptedEnemyTest;

TEST_F(ScriptedEnemyDeathTest, ALuaErrorInACallbackHalts) {
  room.writeFile("scripts/broken.lua", "function main() end\nfunction onHit() local x = nil; return x.y end");
  room.addResource("BROKEN", 16, 16, Typed(39, 0, "scripts/broken.lua"));
  Content::LevelBuilder broken("test/broken.level");
  broken.place("BROKEN", 0, 0);
  room.enter(broken);
  ScriptedEnemy& e = dynamic_cast<ScriptedEnemy&>(*room.room->objectById(0));
  const Tests::LogCapture log;
  // The statement runs in a child process that must abort; in this process the enemy is never hit.
  // The log lines checked below come from the child, so the capture has to exist before it starts.
  EXPECT_EXIT(e.onCollide(e.body(), sword(e)), ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_TRUE(log.contains("[error] Script engine halted in 'scripts/broken.lua'"));
  EXPECT_EQ(log.count("attempt to index local 'x' (a nil value)"), 1);
}

TEST_F(ScriptedEnemyDeathTest, AnUnknownKeyEndsTheGameWithStatusOneNamingTheScript) {
  // Key names are case sensitive: the valid one is maxHitPoints with a capital P.
  room.writeFile("scripts/typo.lua", "function main() entity:configure({maxHitpoints = 3}) end");
  room.addResource("TYPO", 16, 16, Typed(39, 0, "scripts/typo.lua"));
  Content::LevelBuilder typo("test/typo.level");
  typo.place("TYPO", 0, 0);
  const Tests::LogCapture log;
  // Unlike a value of the wrong kind, which throws when configured from C++, an unknown key ends
  // the process with status 1. It happens while the room is being entered, because main does the
  // configuring.
  EXPECT_EXIT(room.enter(typo), ::testing::ExitedWithCode(1), "");
  EXPECT_TRUE(log.contains("[error] 'maxHitpoints' is not a valid configuration name"));
  EXPECT_TRUE(log.contains("[error] The configuration came from 'scripts/typo.lua'"));
}

} // namespace
} // namespace Velkor
