#include "core/exceptions.h"
#include "scriptfixture.h"
#include "scriptvalues/scriptevents.h"
#include "support/standin.h"

#include <boost/filesystem.hpp>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::Scripting;
using Velkor::Tests::Describe;
using Velkor::Tests::LUA_TRY;
using Velkor::Tests::Recorder;

namespace {

using ScriptEnvironmentTest = Velkor::Tests::ScriptTest;
using ScriptEnvironmentDeathTest = Velkor::Tests::ScriptTest;

TEST_F(ScriptEnvironmentTest, RoomScriptRunsMainWithAnEmptyTable) {
  script("helper", "return {answer = 42}");
  auto env = room("room", R"(
    local helper = require("helper")
    function main(args)
      localStore:set("args", type(args))
      localStore:set("empty", next(args) == nil)
      localStore:set("helper", helper.answer)
      localStore:set("level", scene:levelFile())
    end)");
  EXPECT_EQ(stored("args"), "'table'");
  EXPECT_EQ(stored("empty"), "true");
  EXPECT_EQ(stored("helper"), "42") << "found through ./scripts/?.lua";
  EXPECT_EQ(stored("level"), "'test/room.level'");
  EXPECT_NE(logText().find("[trace] Script 'scripts/room.lua' ("), std::string::npos);
}

TEST_F(ScriptEnvironmentTest, EntityScriptGetsItsArgumentTableWhichStaysTheCallers) {
  std::unique_ptr<LuaMember> args(CreateLuaTable({{"name", CreateLuaString("door")}}));
  auto env = room("entity", "function main(args) localStore:set('name', args.name) end", args.get());
  EXPECT_EQ(stored("name"), "'door'");
  EXPECT_EQ(Describe(args.get()), "{name='door'}");
}

TEST_F(ScriptEnvironmentTest, AllGlobalsExistWithTheirMethods) {
  auto env = room("globals", R"(
    function main()
      for _, name in ipairs({"player", "i18n", "weapon", "camera", "effect", "controller", "profile", "event",
                             "audio", "bb", "overlay", "ui", "localStore", "system", "transition", "log", "scene",
                             "quest", "shader", "equipped", "physics", "items", "entity", "achievements"}) do
        local n = 0
        for k, v in pairs(_G[name]) do if type(v) == "function" then n = n + 1 end end
        localStore:set(name, n)
      end
    end)");
  const std::pair<const char*, int> expected[] = {
      {"player", 47}, {"i18n", 1},    {"weapon", 1},    {"camera", 2},     {"effect", 4},     {"controller", 5},
      {"profile", 35}, {"event", 2},  {"audio", 3},     {"bb", 5},         {"overlay", 3},    {"ui", 20},
      {"localStore", 2}, {"system", 3}, {"transition", 1}, {"log", 7},     {"scene", 5},      {"quest", 5},
      {"shader", 1},  {"equipped", 6}, {"physics", 2},  {"items", 4},      {"entity", 38},    {"achievements", 1}};
  for (const auto& [name, count] : expected) EXPECT_EQ(stored(name), std::to_string(count)) << name;
}

TEST_F(ScriptEnvironmentTest, UpdateRunsQueuedMessagesThenUpdate) {
  auto env = room("room", R"(
    order = ""
    function main()
      scene:onMessage("ping", function(t) order = order .. "m" .. tostring(t and t.n) end)
    end
    function update(dt)
      order = order .. "u" .. dt
      localStore:set("order", order)
    end)");
  std::unique_ptr<LuaMember> data(CreateLuaTable({{"n", CreateLuaNumber(1)}}));
  DispatchSoftEvent("ping", data.get(), &events);
  data.reset(); // the queued copy is the scene's own
  DispatchSoftEvent("ping", nullptr, &events);
  DispatchSoftEvent("nobody", nullptr, &events);
  EXPECT_EQ(stored("order"), "<unset>") << "nothing runs inside the publication";
  env->update(0.5);
  EXPECT_EQ(stored("order"), "'m1mnilu0.5'");
  env->update(0.25);
  EXPECT_EQ(stored("order"), "'m1mnilu0.5u0.25'");
}

TEST_F(ScriptEnvironmentTest, ReplacedHandlerGetsQueuedMessagesAndReRegisteringWhileRunningIsSafe) {
  auto env = room("room", R"(
    calls = ""
    local function second(t) calls = calls .. "b" localStore:set("calls", calls) end
    local function first(t)
      calls = calls .. "a"
      scene:onMessage("go", second)  -- replaces the running handler
      collectgarbage()
    end
    function main() scene:onMessage("go", first) end)");
  DispatchSoftEvent("go", nullptr, &events);
  DispatchSoftEvent("go", nullptr, &events);
  env->update(0.1);
  EXPECT_EQ(stored("calls"), "'ab'");
}

TEST_F(ScriptEnvironmentTest, HandlerErrorsAreLoggedAndTheQueueGoesOn) {
  auto env = room("room", R"(
    function main()
      scene:onMessage("a", function() error("broken handler") end)
      scene:onMessage("b", function() localStore:set("b", true) end)
    end)");
  DispatchSoftEvent("a", nullptr, &events);
  DispatchSoftEvent("b", nullptr, &events);
  env->update(0.1);
  EXPECT_EQ(stored("b"), "true");
  EXPECT_NE(logText().find("broken handler"), std::string::npos);
}

TEST_F(ScriptEnvironmentTest, ScriptEventByNameReachesEngineSubscribers) {
  Recorder<Event::AdjustTimeScale> scale(&events);
  Recorder<Event::DoorPortalTransition> door(&events);
  Recorder<Event::NewSceneLoaded> scene(&events);
  auto env = room("room", R"(
    function main()
      event:raise("AdjustTimeScale", {scale = 0.5})
      event:raise("DoorPortalTransition", {targetId = "t", sourceId = "s", source = "a.level", destination = "b.level"})
      scene:load("town/square.level", 3, 4.5)
    end)");
  ASSERT_EQ(scale.received.size(), 1u);
  EXPECT_EQ(scale.received[0].scale, 0.5);
  ASSERT_EQ(door.received.size(), 1u);
  const GenericPortalData& d = door.received[0].data;
  EXPECT_EQ(d.sourceId + "|" + d.targetId + "|" + d.source + "|" + d.destination, "s|t|a.level|b.level");
  ASSERT_EQ(scene.received.size(), 1u);
  EXPECT_EQ(scene.received[0].level, "town/square.level");
  EXPECT_EQ(scene.received[0].x, 3.0f);
  EXPECT_EQ(scene.received[0].y, 4.5f);
}

TEST_F(ScriptEnvironmentTest, NotificationReachesAnotherEnvironmentAtItsNextUpdate) {
  auto receiver = room("receiver", R"(
    function main()
      scene:onMessage("hello", function(t)
        localStore:set("v", t.v)
        localStore:set("hasF", t.f ~= nil)
        t.v = 0
      end)
    end)");
  auto sender = room("sender", R"(
    function main() event:notify("hello", {v = 7, f = function() end}) end)");
  EXPECT_EQ(stored("v"), "<unset>");
  receiver->update(0.1);
  EXPECT_EQ(stored("v"), "7");
  EXPECT_EQ(stored("hasF"), "false") << "function values stay in their own state";
}

TEST_F(ScriptEnvironmentTest, EnvironmentsShareOnlyTheStore) {
  auto a = room("a", "secret = 1; function main() localStore:set('shared', 'from a') end");
  auto b = room("b", "function main() localStore:set('seen', localStore:get('shared')); localStore:set('g', secret == nil) end");
  EXPECT_EQ(stored("seen"), "'from a'");
  EXPECT_EQ(stored("g"), "true");
}

TEST_F(ScriptEnvironmentTest, LogLinesLandInTheEngineLog) {
  auto env = room("room", R"(function main() log:info("hello from lua"); log:warn(12) end)");
  EXPECT_NE(logText().find("[info] hello from lua"), std::string::npos);
  EXPECT_NE(logText().find("[warn] 12"), std::string::npos);
}

TEST_F(ScriptEnvironmentTest, EntryPoints) {
  EXPECT_THROW(room("nomain", "x = 1"), EngineException);
  // The exception names only the function; the log names the script that lacks it.
  EXPECT_NE(logText().find("[error] Script 'scripts/nomain.lua' has no function main"), std::string::npos);
  auto env = room("calls", R"(
    inits = 0
    t = {}
    function init() inits = inits + 1 end
    function pair() return 1, "a" end
    function main() end
    function count() return inits end)");
  EXPECT_FALSE(env->hasGlobal("t"));
  EXPECT_FALSE(env->hasGlobal("inits"));
  EXPECT_TRUE(env->hasGlobal("pair"));
  const auto results = env->call("pair", {});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(Describe(results[0].get()) + Describe(results[1].get()), "'a'1");
  env->callLateInit();
  env->callLateInit();
  EXPECT_EQ(env->call("count", {})[0]->number(), 1.0);
  try {
    env->call("missing", {});
    FAIL();
  } catch (const EngineException& e) {
    EXPECT_STREQ(e.what(), "The global function missing could not be found");
  }
  env->update(0.1); // no update function: nothing happens
}

TEST_F(ScriptEnvironmentTest, BindingMisuseRaisesScriptErrors) {
  auto env = room("room", LUA_TRY + R"(
    function main()
      localStore:set("dot", try(log.info, "x"))
      localStore:set("wrongTable", try(log.info, event, "x"))
      localStore:set("later", try(player.move, player, 1))
      localStore:set("exception", try(event.raise, event, "ShowInventoryItem"))
      localStore:set("unknown", try(event.raise, event, "restartgame"))
      localStore:set("storeType", try(localStore.set, localStore, "k", {}))
      localStore:set("handler", try(scene.onMessage, scene, "n", 5))
      localStore:set("name", try(scene.onMessage, scene, {}, function() end))
      localStore:set("nested", try(event.notify, event, "x", {[1e9] = 1}))
    end)");
  EXPECT_EQ(stored("dot"), "'Did you mean 'log:info(...)' instead of 'log.info(...)'?'");
  EXPECT_EQ(stored("wrongTable"), "'Did you mean 'log:info(...)' instead of 'log.info(...)'?'");
  EXPECT_EQ(stored("later"), "''player:move' needs the player, which this script was not given'");
  EXPECT_EQ(stored("exception"), "'Expected table as input value when raising event ShowInventoryItem'");
  EXPECT_EQ(stored("unknown"), "'Unknown event name 'restartgame''");
  EXPECT_EQ(stored("storeType"), "'localStore.set called with unexpected value type (table)'");
  EXPECT_EQ(stored("handler"), "'scene.onMessage called with unexpected value of type (number) as param #2'");
  EXPECT_EQ(stored("name"), "'scene.onMessage called with unexpected value of type (table) as param #1'");
  EXPECT_NE(stored("nested").find("beyond the largest supported one"), std::string::npos);
}

TEST_F(ScriptEnvironmentTest, ReferencesAndPoolBlocksReturnToBaseline) {
  auto& values = PoolAllocator<LuaMember>::get();
  auto& environments = PoolAllocator<ScriptEnvironment>::get();
  const uint64_t valuesBefore = values.bytesUsed();
  const uint64_t environmentsBefore = environments.bytesUsed();
  LuaResults kept;
  {
    auto env = room("room", R"(
      function main()
        scene:onMessage("m", function(t) end)
        scene:onMessage("m", function(t) localStore:set("got", t.k) end)
      end
      function give() return function() return 1 end end)");
    EXPECT_EQ(environments.bytesUsed() - environmentsBefore, environments.objectSize());
    std::unique_ptr<LuaMember> data(CreateLuaTable({{"k", CreateLuaNumber(3)}}));
    DispatchSoftEvent("m", data.get(), &events);
    DispatchSoftEvent("m", data.get(), &events);
    kept = env->call("give", {});
    // destroyed with messages still queued: their copies are dropped unrun
  }
  EXPECT_EQ(stored("got"), "<unset>");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0]->function()->call({}).empty()) << "its state is closed";
  kept.clear();
  EXPECT_EQ(values.bytesUsed(), valuesBefore);
  EXPECT_EQ(environments.bytesUsed(), environmentsBefore);
}

TEST_F(ScriptEnvironmentDeathTest, DotCallHalts) {
  const std::string path = script("dot", "function main() player.move(1) end");
  EXPECT_EXIT(ScriptEnvironment(path, "", nullptr, ScriptEnvironment::PATH, nullptr, &events, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, "quests.json"),
              ::testing::KilledBySignal(SIGABRT), "");
  const std::string log = logText();
  EXPECT_NE(log.find("[error] Stacktrace:"), std::string::npos);
  EXPECT_NE(log.find("[error] Script engine halted in 'scripts/dot.lua'"), std::string::npos);
  EXPECT_NE(log.find("Did you mean 'player:move(...)' instead of 'player.move(...)'?"), std::string::npos);
}

TEST_F(ScriptEnvironmentDeathTest, ScriptErrorInUpdateHalts) {
  auto env = room("broken", "function main() end\nfunction update(dt) local x = nil; return x.field end");
  EXPECT_EXIT(env->update(0.1), ::testing::KilledBySignal(SIGABRT), "");
  const std::string log = logText();
  EXPECT_NE(log.find("[error] Script engine halted in 'scripts/broken.lua'"), std::string::npos);
  EXPECT_NE(log.find("[error] scripts/broken.lua:2: attempt to index local 'x' (a nil value)"), std::string::npos);
}

TEST_F(ScriptEnvironmentDeathTest, SyntaxErrorHalts) {
  EXPECT_EXIT(room("syntax", "function main("), ::testing::KilledBySignal(SIGABRT), "");
  EXPECT_NE(logText().find("Script engine halted in 'scripts/syntax.lua'"), std::string::npos);
}

// Opening a named pipe would wait for ever for a writer: a script path that is no regular
// file halts the way a missing script does, naming it and why.
TEST_F(ScriptEnvironmentDeathTest, AScriptThatIsMissingOrNoRegularFileHaltsNamingIt) {
  boost::filesystem::create_directories(dir.file("scripts"));
  const Tests::StandIn pipe(Tests::StandIn::Pipe, dir.file("scripts/pipe.lua"), 0);
  const Tests::StandIn device(Tests::StandIn::Device, dir.file("scripts/device.lua"), 0);
  const struct {
    const char* name;
    std::string reason;  // after the path
  } cases[] = {{"missing", std::string(": ") + std::strerror(ENOENT)}, {"pipe", ": " + pipe.reason()}, {"device", ": " + device.reason()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("scripts/") + c.name + ".lua";
    EXPECT_EXIT(ScriptEnvironment(path, "", nullptr, ScriptEnvironment::PATH, nullptr, &events, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, "quests.json"),
                ::testing::KilledBySignal(SIGABRT), "");
    const std::string log = logText();
    EXPECT_NE(log.find("[error] Script engine halted in '" + path + "'\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[error] cannot open " + path + c.reason + "\n"), std::string::npos) << log;
  }
}

} // namespace
