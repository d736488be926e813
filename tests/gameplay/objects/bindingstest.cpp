/*
 * Runs short Lua snippets as room scripts and checks what the profile, quest, items and
 * achievements globals do and which errors they raise. A snippet leaves its findings in
 * localStore, which is backed by the fixture's store, and stored() turns them into text for
 * comparison. The profile, the room and its event bus belong to the harness and last for the whole
 * test, so one run() sees what an earlier one changed. Whether something was really saved is
 * checked with reloaded(), which opens the same profile slot a second time.
 */
#include "gameplay/objects/interactiveobject.h"
#include "profile/profile.h"
#include "profile/profileevents.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"
#include "scripting/store.h"
#include "support/fakes.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Velkor {
namespace {

// The profile, quest, items and achievements globals as a room script sees them: the
// script stores what it finds in localStore, the test reads it back.
class BindingsTest : public ::testing::Test {
protected:
  // The coin placed here becomes object 0, so the first item a script spawns gets id 1.
  BindingsTest() {
    SurfaceProperty coin;
    coin.type = 27;
    room.addResource("COIN", 16, 16, coin);
    Content::LevelBuilder level("test/room.level");
    level.place("COIN", 0, 5);
    room.enter(level);
  }

  // Runs the source as a room script's main, with the profile and spawner when given.
  void run(const std::string& source, bool withProfile = true, bool withSpawner = true) {
    // try() turns a raised error into text, so a snippet can record it and carry on with its next
    // line. A call that succeeds gives the text of its first result instead, or "nil". Methods
    // passed to it need their object as an explicit first argument. The line break before "end"
    // keeps a comment on the snippet's last line from swallowing it.
    const std::string text = "local function try(f, ...) local ok, err = pcall(f, ...); return tostring(err) end\n"
                             "function main(args)\n" + source + "\nend\n";
    // The environment is a temporary and is gone when this statement ends. Results therefore have
    // to leave through the store, and the tests can read them right after run().
    ScriptEnvironment(text, "test/room.level", nullptr, ScriptEnvironment::TEXT, nullptr, &room.events,
                      withProfile ? room.profile.get() : nullptr, nullptr,
                      withSpawner ? room.room->itemSpawner() : nullptr, nullptr, &store, nullptr, nullptr,
                      "quests.json");
  }

  std::string stored(const std::string& key) const {
    // A marker of its own tells a key the script never wrote from one it wrote with an empty or
    // false value.
    if (!store.hasItem(key)) return "<unset>";
    const Scripting::LuaMember* value = store.getItem(key);
    switch (value->type()) {
    case Scripting::LuaTypeInfo::BOOLEAN: return value->boolean() ? "true" : "false";
    case Scripting::LuaTypeInfo::NUMBER: {
      // std::to_string writes six decimals, so 12 comes as "12.000000", loses its zeros to become
      // "12." and then its point. Zeros before the point survive, since the trimming stops there:
      // 100 stays "100".
      std::string text = std::to_string(value->number());
      text.erase(text.find_last_not_of('0') + 1);
      if (text.back() == '.') text.pop_back();
      return text;
    }
    default: return value->text();
    }
  }

  // A separate Profile on the same slot knows only what has been written to disk, not what
  // room.profile still holds in memory.
  Profile reloaded() const { return Profile(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false); }

  Tests::RoomHarness room;
  Scripting::Store store;
};

TEST_F(BindingsTest, ProfileMethodsFollowTheirRules) {
  struct Case {
    const char* script; // sets "r"
    const char* expected;
  };
  // The profile is shared by all cases, so order matters: the gold case expects 7 - 2 = 5 and
  // depends on the refused -5 before it having changed nothing. Other rules shown are that a new
  // value replaces one of another type under the same key, and that a sword of 5 is brought down
  // to 2.
  const Case cases[] = {
      {"profile:set('flag', true); localStore:set('r', profile:get('flag'))", "true"},
      {"profile:set('count', '12'); localStore:set('r', profile:get('count'))", "12"},
      {"localStore:set('r', tostring(profile:get('never')) .. ' ' .. tostring(profile:has('never')))", "nil false"},
      {"profile:set('both', 3); profile:set('both', false); localStore:set('r', profile:get('both'))", "false"},
      {"localStore:set('r', try(profile.set, profile, 'k', {}))", "Unsupported type when calling profile:set"},
      {"local x, y, level = profile:getCheckpoint(); localStore:set('r', type(x) .. type(y) .. type(level))",
       "numbernumberstring"},
      {"localStore:set('r', profile:maxHitPoints() .. ' ' .. tostring(profile.maxHitpoints))", "6 nil"},
      {"localStore:set('r', profile:loaded())", "true"},
      {"localStore:set('r', try(profile.unlockCharm, profile, 7, 0))", "Unknown charm type 7 (valid 0 to 2)"},
      {"localStore:set('r', try(profile.addGold, profile, -5))", "Negative gold amount -5"},
      {"profile:addGold(7); profile:removeGold(2); localStore:set('r', profile:gold())", "5"},
      {"profile:setSword(5); localStore:set('r', profile:getSword())", "2"},
      {"profile:setLevelState('test/room.level', 2); localStore:set('r', profile:getLevelState('test/room.level'))",
       "2"},
  };
  for (const Case& c : cases) {
    // A fresh store keeps a script that fails to set "r" from passing on the previous case's
    // answer.
    store = Scripting::Store();
    run(c.script);
    EXPECT_EQ(stored("r"), c.expected) << c.script;
  }
}

TEST_F(BindingsTest, ProfileSetSavesUnlessToldNot) {
  // Flushing first makes sure that the dirty flag seen below comes from this set() and not from
  // the fixture's setup.
  room.profile->flush();
  run("profile:set('later', 3, false)");
  EXPECT_TRUE(room.profile->dirty());
  EXPECT_FALSE(reloaded().hasNumber("later"));
  run("profile:set('now', true)");
  EXPECT_TRUE(reloaded().getBoolean("now"));
  EXPECT_TRUE(reloaded().hasNumber("later")) << "the save writes the whole slot";
}

TEST_F(BindingsTest, ShowMapTakesWorldZeroUnlessGivenOne) {
  // The world that does not exist has to be tried first, since the room stays visible once it has
  // been shown.
  run("profile:showMap('test', 3)");
  EXPECT_FALSE(room.profile->roomVisible("test/room.level")) << "the map has no world 3";
  run("profile:showMap('test')");
  EXPECT_TRUE(room.profile->roomVisible("test/room.level"));
}

TEST_F(BindingsTest, WithoutAProfileOnlyLoadedAnswers) {
  // The globals exist even without a profile. Calls that need one raise an error naming the
  // method, and loaded() answers false so that a script can ask beforehand.
  run("localStore:set('loaded', profile:loaded())\n"
      "localStore:set('get', try(profile.get, profile, 'x'))\n"
      "localStore:set('quest', try(quest.unlock, quest, 'TEST_QUEST'))",
      false);
  EXPECT_EQ(stored("loaded"), "false");
  EXPECT_NE(stored("get").find("'profile:get' needs a profile"), std::string::npos) << stored("get");
  EXPECT_NE(stored("quest").find("'quest:unlock' needs a profile"), std::string::npos) << stored("quest");
}

TEST_F(BindingsTest, QuestObjectivesAndCompletion) {
  // The recorder has to be listening before the script runs, or it would miss the event.
  Tests::Recorder<Event::ObjectiveCompleted> completed(&room.events);
  // Asking without a list gives true even before anything is completed, while {0} asks about that
  // one objective. Completing it also leaves the quest unlocked, though the script never unlocks
  // it. A Lua table with a hole has no reliable length, so {0, nil, 2} is refused like an empty
  // list or one of words.
  run("localStore:set('none', quest:objectivesCompleted('TEST_QUEST'))\n"
      "localStore:set('before', quest:objectivesCompleted('TEST_QUEST', {0}))\n"
      "localStore:set('done before', quest:completed('TEST_QUEST'))\n"
      "quest:completeObjective('TEST_QUEST', 0)\n"
      "localStore:set('after', quest:objectivesCompleted('TEST_QUEST', {0}))\n"
      "localStore:set('unlocked', quest:questUnlocked('TEST_QUEST'))\n"
      "localStore:set('done', quest:completed('TEST_QUEST'))\n"
      "localStore:set('empty', try(quest.objectivesCompleted, quest, 'TEST_QUEST', {}))\n"
      "localStore:set('holes', try(quest.objectivesCompleted, quest, 'TEST_QUEST', {0, nil, 2}))\n"
      "localStore:set('words', try(quest.objectivesCompleted, quest, 'TEST_QUEST', {'a'}))");
  EXPECT_EQ(stored("none"), "true");
  EXPECT_EQ(stored("before"), "false");
  EXPECT_EQ(stored("done before"), "false");
  EXPECT_EQ(stored("after"), "true");
  EXPECT_EQ(stored("unlocked"), "true");
  EXPECT_EQ(stored("done"), "true");
  EXPECT_EQ(completed.received.size(), 1u);
  for (const char* key : {"empty", "holes", "words"})
    EXPECT_NE(stored(key).find("'quest:objectivesCompleted' needs its objectives"), std::string::npos)
        << key << ": " << stored(key);
}

TEST_F(BindingsTest, ItemsSpawnIntoTheRoomWithTheirTableAndScript) {
  room.writeFile("scripts/coin.lua", "function main(args) end");
  // The optional table comes before the optional script, and either may be left out. In the
  // misplaced call the table stands where the third number belongs; it is the fifth argument
  // because items itself counts as the first.
  run("localStore:set('plain', items:spawn('COIN', 0.1, 0.2, 0.5))\n"
      "localStore:set('script', items:spawn('COIN', 0.1, 0.2, 0.5, 'scripts/coin.lua'))\n"
      "localStore:set('both', items:spawnGrid('COIN', 1, 2, 0.5, {value = 4}, 'scripts/coin.lua'))\n"
      "localStore:set('unknown', try(items.spawnGrid, items, 'NOPE', 1, 2, 0.5))\n"
      "localStore:set('misplaced', try(items.spawn, items, 'COIN', 1, 2, {value = 1}))\n"
      "items:rm(1)");
  // The level's coin is id 0.
  EXPECT_EQ(stored("plain"), "1");
  EXPECT_EQ(stored("script"), "2");
  EXPECT_EQ(stored("both"), "3");
  EXPECT_EQ(stored("unknown"), "Resource key 'NOPE' not found");
  EXPECT_NE(stored("misplaced").find("fifth argument"), std::string::npos) << stored("misplaced");
  // Removal only marks the object. The test runs no frame after it, so object 1 can still be
  // looked up and inspected below.
  EXPECT_TRUE(room.room->objectById(1)->removed);

  const Surface* plain = room.room->surfaceOf(room.room->objectById(1));
  EXPECT_FLOAT_EQ(plain->translation().x, 0.1f);
  EXPECT_EQ(plain->scriptArguments(), nullptr);
  const Surface* scripted = room.room->surfaceOf(room.room->objectById(2));
  EXPECT_EQ(scripted->script(), "scripts/coin.lua");
  EXPECT_EQ(scripted->scriptArguments(), nullptr);
  const Surface* both = room.room->surfaceOf(room.room->objectById(3));
  EXPECT_EQ(both->script(), "scripts/coin.lua");
  ASSERT_NE(both->scriptArguments(), nullptr);
  EXPECT_EQ(both->scriptArguments()->at("value")->number(), 4.0);

  // This run has a profile but no spawner, the reverse of the test without a profile.
  run("localStore:set('none', try(items.spawn, items, 'COIN', 0, 0, 0))\n"
      "achievements:set('first-coin')",
      true, false);
  EXPECT_NE(stored("none").find("'items:spawn' needs the room's item spawner"), std::string::npos) << stored("none");
}

} // namespace
} // namespace Velkor
