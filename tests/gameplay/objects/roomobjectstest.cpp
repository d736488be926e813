/*
 * Runs coins, chests, checkpoints, doors, camera zones and scripted colliders through a room with
 * real physics, one behaviour a test. The fixture registers the resources and level() gives five
 * common records, so records a test appends start at id 5. Effects are read from several sides:
 * the profile in memory, a second one loaded from disk, sound counts, tracks and the messages
 * MessageLog collects. A listener has to exist before enter() when the building of the room itself
 * sends something. Entering again rebuilds the objects against the same profile, which shows what
 * they remember.
 */
#include "gameplay/objects/camsnap.h"
#include "gameplay/objects/checkpoint.h"
#include "gameplay/objects/chest.h"
#include "gameplay/objects/currency.h"
#include "gameplay/objects/door.h"
#include "gameplay/objects/health.h"
#include "gameplay/objects/platform.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/objects/softcollider.h"
#include "physics/phys.h"
#include "gameplay/player/goldtext.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "support/fakes.h"
#include "support/roomharness.h"

#include "resources/playerkeys.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Velkor {
namespace {

constexpr const char* LEVEL = "test/room.level";

// Defaults to a body that is neither solid nor activated, so the player can walk into it; only the
// floor asks to be solid.
SurfaceProperty Body(int32_t type, bool solid = false, int32_t physics = 0, bool activated = false, int signal = 0) {
  SurfaceProperty property;
  property.type = type;
  property.resolve = solid;
  property.physics = physics;
  property.activated = activated;
  property.signal = signal;
  return property;
}

// Shared by chest and door. "triggered" shows 4 frames at 8 a second, which gives the 0.5 s of
// opening before "idle_stop".
const std::vector<Track> CHEST_TRACKS = {
    {"idle_start", 0, 0, 1}, {"triggered", 0, 3, 8}, {"idle_stop", 3, 3, 1}, {"default", 0, 0, 1}};

// Script messages as they came, with the "tag" entry of their data when there is one.
class MessageLog : public SubscribeTo<Event::ScriptEvent> {
public:
  // Hears what is published from here on, so the place where a test creates the log decides what
  // it counts. The destructor still calls the aggregator, which must therefore outlive it.
  explicit MessageLog(EventAggregator* events) : events_(events) { events_->subscribe<Event::ScriptEvent>(this); }
  ~MessageLog() override { events_->unsubscribe<Event::ScriptEvent>(this); }
  // The text is copied out at once, since the data belongs to the sender. "tick" with the tag
  // "true" is kept as "tick:true"; null data, a value that is no table or an empty tag leaves just
  // the name.
  void handle(const Event::ScriptEvent& event) override {
    std::string tag;
    if (event.data != nullptr && event.data->is(Scripting::LuaTypeInfo::TABLE) && event.data->table().count("tag"))
      tag = event.data->at("tag")->text();
    entries.push_back(tag.empty() ? event.name : event.name + ":" + tag);
  }
  // The test's own marks between frames.
  void mark(const std::string& text) { entries.push_back("|" + text); }
  int count(const std::string& entry) const { return static_cast<int>(std::count(entries.begin(), entries.end(), entry)); }

  std::vector<std::string> entries;

private:
  EventAggregator* events_;
};

// A room of real physics and the player, with one object of each kind this suite checks.
// The floor's top is row -4's top edge; the player stands on it at row -3.
class RoomObjectsTest : public ::testing::Test {
protected:
  RoomObjectsTest() {
    room.addResource("FLOOR", 16, 16, Body(0, true));
    SurfaceProperty coin = Body(27, false, 1, true, 1);
    coin.gravity = true;  // a placed coin stays put all the same
    room.addResource("COIN", 16, 16, coin);
    room.addResource("CHEST", 64, 16, Body(28), CHEST_TRACKS, 16, 16);
    room.addResource("CHECKPOINT", 32, 32, Body(8), {{"default", 0, 0, 1}, {"enabled", 1, 1, 1}}, 16, 32);
    room.addResource("DOOR", 64, 32, Body(2, false, 0, true, 1), CHEST_TRACKS, 16, 32);
    room.addResource("SCRIPTED", 16, 16, Body(38));
    // Loot is spawned by key and not placed by the level, so each key needs a resource of its own;
    // the expiry test spawns Keys::COIN this way.
    for (const std::string& loot : {Keys::COIN, Keys::COIN_COLLECTION, Keys::SMALL_HEALTH, Keys::MAGNUS_AMMO,
                                    Keys::FLINTLOCK_AMMO, Keys::RUBY, Keys::EMERALD})
      room.addResource(loot, 16, 16, Body(27, false, 1, true, 1));
  }

  // Reads the files afresh, so it shows what has been saved and nothing that the room's profile
  // merely holds in memory.
  Profile reloadedProfile() const { return Profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false); }

  // Follows the pointers unchecked, as body() does, so both are for ids whose object is still in
  // the room.
  std::string track(int id) const { return room.room->surfaceOf(room.room->objectById(id))->animation->currentTrack(); }
  PhysicalProperties* body(int id) const { return room.room->surfaceOf(room.room->objectById(id))->body; }

  // Record i gets id i: the floor is 0.
  Content::LevelBuilder level() const {
    Content::LevelBuilder level(LEVEL);
    level.place("FLOOR", -12, -4, 25, 1);
    level.place("COIN", -6, -3);
    level.place("CHEST", 0, -3);
    level.place("CHECKPOINT", 4, -2, 1, 2);
    level.place("CHECKPOINT", 8, -2, 1, 2);
    return level;
  }

  template <typename T>
  T* object(int id) const {
    return dynamic_cast<T*>(room.room->objectById(id));
  }

  Tests::RoomHarness room;
  Tests::Recorder<Event::CheckpointEnabled> checkpoints{&room.events};
};

TEST_F(RoomObjectsTest, ATouchedCoinGivesGoldAndStaysGone) {
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-9, -3);
  room.enter(level());
  ASSERT_NE(object<Currency>(1), nullptr);
  const std::string key = object<Currency>(1)->persistentId();
  EXPECT_EQ(key, "CO_" + std::string(LEVEL) + "_-6_-3");
  const BoundingBox placed = body(1)->bb;
  room.frames(30);
  EXPECT_EQ(body(1)->bb, placed) << "where the level put it";

  room.placePlayerInCell(-6, -3);
  room.frames(3);
  EXPECT_EQ(room.profile->gold(), 1u);
  EXPECT_EQ(room.player->goldTexts().size(), 1u);
  EXPECT_TRUE(room.profile->hasBoolean(key));
  // Dirty means the coin is recorded in the profile but not yet written out, unlike the chest and
  // the checkpoint below, which save at once.
  EXPECT_TRUE(room.profile->dirty());
  EXPECT_EQ(room.audio.count(12), 1);
  EXPECT_EQ(room.room->objectById(1), nullptr) << "the room dropped the coin";

  // The next visit builds no coin.
  room.enter(level());
  room.frame();
  EXPECT_EQ(room.room->objectById(1), nullptr);
  EXPECT_EQ(room.profile->gold(), 1u);
}

TEST_F(RoomObjectsTest, UpAtTheChestOpensItAndThrowsFifteenWavesOfLoot) {
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(0, -3);
  room.enter(level());
  Chest* chest = object<Chest>(2);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(track(2), "idle_start");
  room.frames(3);
  // Ids handed out meanwhile count the drops that made an object (a roll can give nothing).
  const auto nextId = [this] {
    int id = -1;
    room.room->itemSpawner()->spawn("FLOOR", &id, 0.0f, 0.9f, 0.5f, nullptr, "");
    return id;
  };
  const int first = nextId();

  room.player->actionKeyPressed(InputAction::Up, false);
  room.frame();
  room.player->actionKeyReleased(InputAction::Up, false);
  EXPECT_EQ(room.audio.count(11), 1);
  EXPECT_EQ(track(2), "triggered");
  EXPECT_FALSE(room.profile->hasBoolean(chest->persistentId())) << "nothing is written while it opens";

  // The opening lasts 0.5 s; then one wave a frame.
  std::vector<int> waves;
  for (int i = 0; i < 60; ++i) {
    room.frame();
    // Repeats are folded, so the counts from 15 down to 0 leave 16 entries. A frame that threw two
    // waves would skip a count and leave fewer.
    if (waves.empty() || waves.back() != chest->lootWavesLeft()) waves.push_back(chest->lootWavesLeft());
  }
  EXPECT_EQ(waves.size(), 16u);
  EXPECT_EQ(waves.back(), 0);
  EXPECT_EQ(track(2), "idle_stop");
  EXPECT_TRUE(reloadedProfile().hasBoolean(chest->persistentId())) << "saved at once";
  // Both probes take an id themselves, hence the extra 1: with a first probe of 7 and three drops
  // on 8, 9 and 10, the second gets 11, and 11 - 7 - 1 = 3. The upper bound allows two drops for
  // each of the fifteen waves.
  const int drops = nextId() - first - 1;
  EXPECT_GT(drops, 0);
  EXPECT_LE(drops, 30);

  // Up again does nothing.
  room.player->actionKeyPressed(InputAction::Up, false);
  room.frame();
  EXPECT_EQ(room.audio.count(11), 1);

  // The next visit builds it open.
  room.enter(level());
  // Read through the id, since the pointer chest belongs to the object of the earlier visit.
  EXPECT_EQ(track(2), "idle_stop");
  EXPECT_TRUE(body(2)->activated);
}

TEST_F(RoomObjectsTest, AClosedChestPromptsThePlayerStandingAtIt) {
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-6, -3);
  room.enter(level());
  // What the player draws in a frame: its sprite and, when renewed this frame, the prompt.
  const auto drawn = [this] {
    room.frame();
    // Cleared after the frame, so that just the player's own render is counted; what it draws
    // beyond the count taken far from the chest is the prompt.
    room.draws.clear();
    room.player->render();
    return room.draws.draws.size();
  };
  const size_t away = drawn();
  room.placePlayerInCell(0, -3);
  room.frames(2);
  EXPECT_GT(drawn(), away) << "the prompt shows at the chest";
  // Storing false is enough: the presence of the key marks the chest as opened, not its value.
  room.profile->setBoolean(object<Chest>(2)->persistentId(), false, false);
  EXPECT_EQ(drawn(), away) << "no prompt once the chest counts as opened";
}

TEST_F(RoomObjectsTest, SpawnedLootWaitsBlinksAndExpires) {
  constexpr double STEP = 1.0 / 64.0; // binary-exact frames
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-9, -3);
  room.enter(level());
  int id = -1;
  room.room->itemSpawner()->spawnGrid(Keys::COIN, &id, 6, -3, 0.0f, nullptr, "");
  Consumable* coin = object<Consumable>(id);
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(coin->persistentId().empty());
  Surface* surface = room.room->surfaceOf(coin);

  // Totals are frames over 64: 19 give 0.296875 s, 20 give 0.3125 s, and 20 + 188 = 208 give 3.25
  // s. Two more fall in the first dark phase at about 3.28 s, and seven more, 217 in all, in the
  // light one after it at about 3.39 s.
  room.frames(19, STEP); // 0.296875 s
  EXPECT_FALSE(coin->collectable());
  room.frame(STEP); // 0.3125 s
  EXPECT_TRUE(coin->collectable());

  room.frames(188, STEP); // 3.25 s
  EXPECT_TRUE(surface->visible);
  room.frames(2, STEP);
  EXPECT_FALSE(surface->visible) << "blinking from 3.25 s";
  room.frames(7, STEP);
  EXPECT_TRUE(surface->visible) << "every 0.1 s";

  // 320 frames are exactly 5 s, and the coin is still there: the limit has to be exceeded, not
  // just reached. The next frame consumes it and a further one lets the room delete it.
  room.frames(320 - 217, STEP); // 5 s
  EXPECT_FALSE(coin->consumed());
  room.frame(STEP);
  EXPECT_TRUE(coin->consumed());
  room.frame(STEP);
  EXPECT_EQ(room.room->objectById(id), nullptr);
  EXPECT_EQ(room.profile->gold(), 0u);
}

TEST_F(RoomObjectsTest, TheSecondCheckpointStoresItsSpawnSavesAndUnlightsTheFirst) {
  // The file of the room's state 2 records the state in its header name.
  Content::LevelBuilder stated = level();
  stated.data.levelName = "test/room.2.level";
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-9, -3);
  // The profile's spawn is the first checkpoint's: (4 + 1, -2 - 2.5).
  room.profile->checkpointAreaGrid("test/room.level", 5.0f, -4.5f);
  // Both this log and the recorder exist before enter(), because a checkpoint that matches the
  // stored spawn lights itself and reports it while the room is built.
  MessageLog messages(&room.events);
  // Several names are in play: the header's goes into the coin's key, the last argument is what
  // file() reports, and the checkpoint later stores a name without the ".2".
  room.enter(stated, "", 0, "test/loaded-as.level");
  EXPECT_EQ(object<Currency>(1)->persistentId(), "CO_test/room.2.level_-6_-3") << "the header's name, not the room's";
  EXPECT_EQ(room.room->file(), "test/loaded-as.level");
  ASSERT_NE(object<Checkpoint>(3), nullptr);
  EXPECT_EQ(track(3), "enabled");
  EXPECT_TRUE(body(3)->activated);
  EXPECT_EQ(track(4), "default");
  ASSERT_EQ(checkpoints.received.size(), 1u);
  EXPECT_EQ(checkpoints.received[0].id, 3);
  EXPECT_EQ(messages.count("CheckpointEnabled"), 1);

  room.placePlayerInCell(8, -3);
  room.frames(3);
  EXPECT_EQ(track(4), "enabled");
  EXPECT_EQ(track(3), "default");
  EXPECT_FALSE(body(3)->activated);
  EXPECT_EQ(room.audio.count(16), 1);
  EXPECT_EQ(messages.count("CheckpointEnabled"), 2);
  const Profile saved = reloadedProfile();
  EXPECT_EQ(saved.checkpointArea(), "test/room.level") << "without the room state";
  // The spawn is again one to the right of the checkpoint's place and 2.5 below it: 8 + 1 = 9 and
  // -2 - 2.5 = -4.5.
  EXPECT_NEAR(saved.spawnPositionGrid().x, 9.0f, 1e-4);
  EXPECT_NEAR(saved.spawnPositionGrid().y, -4.5f, 1e-4);
  EXPECT_TRUE(saved.getBoolean(Checkpoint::HAS_USED_CP_BEFORE));

  // Standing on the lit checkpoint saves nothing more.
  room.frames(10);
  EXPECT_EQ(room.audio.count(16), 1);
  EXPECT_EQ(checkpoints.received.size(), 2u);
}

TEST_F(RoomObjectsTest, CameraSnapZoneHoldsTheCameraAtItsRow) {
  Content::LevelBuilder snap = level();
  snap.place("FLOOR", -10, 0, 4, 4);
  // This kind makes the record a CamSnap although it names the floor resource. Four rows down from
  // row 0 reach row -3, so the zone covers the cell the player stands in.
  snap.last().kind = 8;
  snap.last().cameraSnapHeight = 5.0f;
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-9, -3);
  room.enter(snap);
  CamSnap* zone = object<CamSnap>(5);
  ASSERT_NE(zone, nullptr);
  EXPECT_FLOAT_EQ(zone->snapY(), 0.6f);
  // The player's camera follower takes the height the zone asked for at its next step.
  const auto frames = [this](int n) {
    for (int i = 0; i < n; ++i) {
      room.player->advance(1.0 / 60.0);
      room.frame();
    }
  };
  frames(3);
  EXPECT_FLOAT_EQ(room.player->lastKnownGroundPosition().y, 0.7f) << "box height 0.2: 0.1 + 0.6";

  // The player has not left the zone, so it is the event alone that lets the height fall back to
  // the floor, below zero.
  room.events.publish(Event::DisableCamSnaps{});
  frames(3);
  EXPECT_LT(room.player->lastKnownGroundPosition().y, 0.0f) << "back on its own ground";
}

TEST_F(RoomObjectsTest, ADoorOpensOnContactAndAFrozenRoomUpdatesOnlyStaticObjects) {
  room.writeFile("scripts/ticker.lua", R"(
function main(args) end
function update(dt) event:notify("tick", {tag = tostring(dt > 0)}) end
)");
  Content::LevelBuilder doors = level();
  doors.place("DOOR", -8, -3, 1, 2);
  doors.place("SCRIPTED", 10, 2).script = "scripts/ticker.lua";
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-6, -3);
  room.enter(doors);
  Door* door = object<Door>(5);
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(track(5), "idle_start");
  room.frames(2);
  EXPECT_EQ(room.audio.count(11), 0);

  room.placePlayerInCell(-8, -3);
  room.frames(2);
  EXPECT_EQ(room.audio.count(11), 1);
  EXPECT_EQ(track(5), "triggered");
  room.frames(40);
  EXPECT_EQ(track(5), "idle_stop") << "a contact once its track has run";

  auto* ticker = object<ScriptedInteractiveCollider>(6);
  ASSERT_NE(ticker, nullptr);
  std::unique_ptr<Scripting::LuaMember> config(
      Scripting::CreateLuaTable({{"updateStatic", Scripting::CreateLuaBoolean(true)}}));
  // Marks the ticker as static, so it goes on running when the transition freezes the room; the
  // door is not configured this way and has to stand still.
  ticker->configure(config.get());
  // Created after the earlier frames, so it counts the ticks of the frozen room alone: three
  // frames, three entries.
  MessageLog messages(&room.events);
  room.events.publish(Event::DoorStartTransition{});
  // Taken after the event and compared exactly, since a frozen door may not gain even part of a
  // frame.
  const double elapsed = door->elapsed();
  room.frames(3);
  EXPECT_EQ(door->elapsed(), elapsed) << "frozen";
  EXPECT_EQ(messages.count("tick:true"), 3) << "static objects still run";
}

TEST_F(RoomObjectsTest, ObjectsSpawnedDuringAFrameFirstUpdateInTheNextRenderPass) {
  room.writeFile("scripts/spawner.lua", R"(
local walked, hit = false, false
function main(args) items:spawn("SCRIPTED", 0.5, 0.5, 0.5, {tag = "main"}, "scripts/probe.lua") end
function update(dt)
  if walked then return end
  walked = true
  items:spawn("SCRIPTED", 0.5, 0.5, 0.5, {tag = "walk"}, "scripts/probe.lua")
  event:notify("spawned", {tag = "walk"})
end
function onPlayerCollision()
  if hit then return end
  hit = true
  items:spawn("SCRIPTED", 0.5, 0.5, 0.5, {tag = "hit"}, "scripts/probe.lua")
  event:notify("spawned", {tag = "hit"})
end
)");
  room.writeFile("scripts/probe.lua", R"(
local tag
function main(args) tag = args.tag end
function init() event:notify("init", {tag = tag}) end
function update(dt) event:notify("update", {tag = tag}) end
)");
  Content::LevelBuilder spawning = level();
  // Last, so the level's records keep their ids; its main spawns while it is made.
  spawning.place("SCRIPTED", -9, -3).script = "scripts/spawner.lua";
  room.addPlayer(0.0f, 0.0f);
  // Away from the spawner, so frame 1 brings just the spawn from its update. The player is moved
  // onto it before frame 2, whose physics then sets off the collision.
  room.placePlayerInCell(6, -3);
  MessageLog messages(&room.events);
  room.enter(spawning);

  // The spawner took id 5 before the factory ran its main; the spawn of main took 6.
  EXPECT_NE(object<ScriptedInteractiveCollider>(5), nullptr);
  EXPECT_NE(object<ScriptedInteractiveCollider>(6), nullptr);
  EXPECT_EQ(messages.count("init:main"), 1) << "the spawn of main was made while the room was built";

  messages.mark("frame 1");
  room.frame();
  room.placePlayerInCell(-9, -3);
  messages.mark("frame 2");
  room.frame();
  messages.mark("frame 3");
  room.frame();
  const auto at = [&](const std::string& entry) {
    // Gives the first place of an entry, or the length of the log if it is missing. A missing
    // entry would pass a greater-than check, so each of those is paired with a less-than check
    // that it fails.
    return std::find(messages.entries.begin(), messages.entries.end(), entry) - messages.entries.begin();
  };
  const auto frame2 = at("|frame 2"), frame3 = at("|frame 3");
  // Spawned in an update: first updated in the next render.
  EXPECT_LT(at("spawned:walk"), frame2);
  EXPECT_GT(at("update:walk"), frame2);
  EXPECT_LT(at("update:walk"), frame3);
  // Spawned in a collision callback of frame 2's physics: first updated in frame 2's render.
  EXPECT_GT(at("spawned:hit"), frame2);
  EXPECT_LT(at("spawned:hit"), at("update:hit"));
  EXPECT_LT(at("update:hit"), frame3);
  // Objects spawned in play get no late initialisation.
  EXPECT_EQ(messages.count("init:walk") + messages.count("init:hit"), 0);
}

TEST_F(RoomObjectsTest, LateInitComesBeforeTheFirstUpdateOfZero) {
  room.writeFile("scripts/order.lua", R"(
local tag
function main(args) tag = args.tag; entity:configure({updateZero = true}) end
function init()
  event:notify("init", {tag = tag})
  if tag == "leaving" then entity:remove() end
end
function update(dt) event:notify("update", {tag = tag .. (dt == 0 and "@0" or "")}) end
)");
  Content::LevelBuilder ordered = level();
  for (const char* tag : {"a", "leaving", "b"}) {
    // The three take ids 5, 6 and 7, so the one that removes itself is 6.
    ordered.place("SCRIPTED", 10, 5).script = "scripts/order.lua";
    ordered.text("tag", tag);
  }
  MessageLog messages(&room.events);
  room.enter(ordered);
  const std::vector<std::string> built = messages.entries;
  ASSERT_EQ(built.size(), 6u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(built[i].rfind("init:", 0), 0u) << "every lateInit first: " << built[i];
  for (const char* update : {"update:a@0", "update:leaving@0", "update:b@0"})
    EXPECT_EQ(messages.count(update), 1) << "one update(0), even after removal in lateInit: " << update;

  room.frame();
  EXPECT_EQ(room.room->objectById(6), nullptr) << "deleted in the first render";
  EXPECT_EQ(messages.count("update:a"), 1);
  // Removal takes effect late: update(0) still reached the object while the room was built, and
  // the first render deletes it before an ordinary update.
  EXPECT_EQ(messages.count("update:leaving"), 0);
}

TEST_F(RoomObjectsTest, AScriptedObjectHearsMessagesAndThePlayersTouch) {
  room.writeFile("scripts/sign.lua", R"(
local says = "hello"
function main(args)
  entity:configure({gravity = false, resolveDynamic = false})
  entity:onMessage("sign-say", function(data) says = data.text; event:notify("heard", {tag = says}) end)
end
function onPlayerCollision() event:notify("touched", {tag = says}) end
)");
  Content::LevelBuilder signed_ = level();
  signed_.place("SCRIPTED", -6, -3).script = "scripts/sign.lua";
  room.addPlayer(0.0f, 0.0f);
  room.placePlayerInCell(-9, -3);
  MessageLog messages(&room.events);
  room.enter(signed_);
  room.frames(2);
  EXPECT_EQ(messages.count("touched:hello"), 0) << "no touch from afar";

  std::unique_ptr<Scripting::LuaMember> data(
      Scripting::CreateLuaTable({{"text", Scripting::CreateLuaString("north")}}));
  room.events.publish(Event::ScriptEvent{"sign-say", data.get()});
  // The table is freed before the next frame, so the script must take what it needs during
  // publish(). It keeps the text in says, which the later touch reports.
  data.reset();
  room.frame();
  EXPECT_EQ(messages.count("heard:north"), 1);
  room.placePlayerInCell(-6, -3);
  room.frames(2);
  // The script has no guard against repeats, so two frames of contact may report the touch twice.
  EXPECT_GE(messages.count("touched:north"), 1);
}

} // namespace
} // namespace Velkor
