/*
 * Runs whole Lua scripts in a ScriptEnvironment and checks what they do to the engine around them.
 * Building an environment runs the script's main at once; the script reports back through
 * localStore, read here with stored, and through the engine log. Messages published on the event
 * bus are queued and reach their handlers at the next update. Errors come in two kinds: those that
 * a script can catch or a caller sees as an exception, and those that halt the process, which the
 * death tests provoke in a child and read back from the log.
 */
#include "core/exceptions.h"
#include "scriptfixture.h"
#include "scriptvalues/scriptevents.h"
#include "support/standin.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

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
  // No arguments are given, yet main receives an empty table and not nil, so scripts may index
  // args without a check.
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
  // The environment works from args without taking it over: the tree is still whole and owned here
  // after main has run.
  std::unique_ptr<LuaMember> args(CreateLuaTable({{"name", CreateLuaString("door")}}));
  auto env = room("entity", "function main(args) localStore:set('name', args.name) end", args.get());
  EXPECT_EQ(stored("name"), "'door'");
  EXPECT_EQ(Describe(args.get()), "{name='door'}");
}

TEST_F(ScriptEnvironmentTest, AllGlobalsExistWithTheirMethods) {
  // Counts just the functions that pairs finds in each global table, so one reached through a
  // metatable would not count. A name with no table behind it makes pairs raise an error in main.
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
  // These counts have to follow each binding that is added or removed. A name must be in the Lua
  // list too, or it is never stored and reads as <unset>.
  const std::pair<const char*, int> expected[] = {
      {"player", 47}, {"i18n", 1},    {"weapon", 1},    {"camera", 2},     {"effect", 4},     {"controller", 5},
      {"profile", 35}, {"event", 2},  {"audio", 3},     {"bb", 5},         {"overlay", 3},    {"ui", 20},
      {"localStore", 2}, {"system", 3}, {"transition", 1}, {"log", 7},     {"scene", 5},      {"quest", 5},
      {"shader", 1},  {"equipped", 6}, {"physics", 2},  {"items", 4},      {"entity", 38},    {"achievements", 1}};
  for (const auto& [name, count] : expected) EXPECT_EQ(stored(name), std::to_string(count)) << name;
}

TEST_F(ScriptEnvironmentTest, UpdateRunsQueuedMessagesThenUpdate) {
  // Each handler run appends m and t.n, or nil when the message has no table; each update appends
  // u and dt.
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
  // Both pings run in the order they were published, giving m1 and mnil, then update adds u0.5.
  // The message nobody has no handler and leaves no trace.
  env->update(0.5);
  EXPECT_EQ(stored("order"), "'m1mnilu0.5'");
  // The queue was emptied by the first update, so this one adds u0.25 alone.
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
  // Both messages are queued while first is the handler. The handler is looked up at delivery, not
  // at publication, so the second message goes to second. The forced collection happens while the
  // replaced function is still running.
  DispatchSoftEvent("go", nullptr, &events);
  DispatchSoftEvent("go", nullptr, &events);
  env->update(0.1);
  EXPECT_EQ(stored("calls"), "'ab'");
}

TEST_F(ScriptEnvironmentTest, HandlerErrorsAreLoggedAndTheQueueGoesOn) {
  // An error inside a message handler is caught for that message alone, unlike one in update,
  // which halts the process.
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
  // The recorders subscribe before the room exists, because main raises its events while the room
  // is being built.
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
  // The receiver comes first so that its handler is in place when the sender's main notifies.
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
  // Building the sender has run its main, but the message waits in the receiver's queue until the
  // receiver is updated.
  receiver->update(0.1);
  EXPECT_EQ(stored("v"), "7");
  EXPECT_EQ(stored("hasF"), "false") << "function values stay in their own state";
}

TEST_F(ScriptEnvironmentTest, EnvironmentsShareOnlyTheStore) {
  auto a = room("a", "secret = 1; function main() localStore:set('shared', 'from a') end");
  // Reads what a's main stored, so it must be built after a. The global secret lives in a's own
  // Lua state and is nil here.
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
  // A script without main throws to its caller, whereas a syntax error or a missing file halts the
  // process.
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
  // hasGlobal asks for a function: t and inits exist but are a table and a number.
  EXPECT_FALSE(env->hasGlobal("t"));
  EXPECT_FALSE(env->hasGlobal("inits"));
  EXPECT_TRUE(env->hasGlobal("pair"));
  // Results are ordered from the top of the Lua stack, so return 1, "a" arrives as 'a' and then 1.
  const auto results = env->call("pair", {});
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(Describe(results[0].get()) + Describe(results[1].get()), "'a'1");
  // The second call does nothing, so init has run once and count gives 1.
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
  // try calls its first argument with the rest and gives back the error text, so one main can
  // collect many misuses.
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
  // The binding exists even without a player and fails only when used. The doubled quote is
  // stored's own quote followed by the one in the message.
  EXPECT_EQ(stored("later"), "''player:move' needs the player, which this script was not given'");
  EXPECT_EQ(stored("exception"), "'Expected table as input value when raising event ShowInventoryItem'");
  EXPECT_EQ(stored("unknown"), "'Unknown event name 'restartgame''");
  EXPECT_EQ(stored("storeType"), "'localStore.set called with unexpected value type (table)'");
  // Parameters are numbered without the object before the colon, so the handler is #2 and the name
  // #1.
  EXPECT_EQ(stored("handler"), "'scene.onMessage called with unexpected value of type (number) as param #2'");
  EXPECT_EQ(stored("name"), "'scene.onMessage called with unexpected value of type (table) as param #1'");
  // The exception that the table reader throws for position 1e9 arrives in the script as an
  // ordinary Lua error.
  EXPECT_NE(stored("nested").find("beyond the largest supported one"), std::string::npos);
}

TEST_F(ScriptEnvironmentTest, ReferencesAndPoolBlocksReturnToBaseline) {
  auto& values = PoolAllocator<LuaMember>::get();
  auto& environments = PoolAllocator<ScriptEnvironment>::get();
  // The pools are shared by the whole process, so usage is compared with what it was before, not
  // with zero.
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
  // EXPECT_EXIT runs the statement in a child process, which the halt ends with SIGABRT. The
  // child's memory is lost, so the evidence is read from the log it wrote. No try surrounds the
  // call in main, so the error reaches the engine.
  EXPECT_EXIT(ScriptEnvironment(path, "", nullptr, ScriptEnvironment::PATH, nullptr, &events, nullptr, nullptr,
                                nullptr, nullptr, nullptr, nullptr, nullptr, "quests.json"),
              ::testing::KilledBySignal(SIGABRT), "");
  const std::string log = logText();
  EXPECT_NE(log.find("[error] Stacktrace:"), std::string::npos);
  EXPECT_NE(log.find("[error] Script engine halted in 'scripts/dot.lua'"), std::string::npos);
  // No player was given either, but the missing object is reported first.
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
// file halts the way a missing script does, naming it and why; so do a script whose
// `require` meets one and a script that fails to be read.
TEST_F(ScriptEnvironmentDeathTest, AScriptThatIsMissingOrNoRegularFileHaltsNamingIt) {
  boost::filesystem::create_directories(dir.file("scripts/lib"));
  const Tests::StandIn pipe(Tests::StandIn::Pipe, dir.file("scripts/pipe.lua"), 0);
  const Tests::StandIn device(Tests::StandIn::Device, dir.file("scripts/device.lua"), 0);
  const Tests::StandIn module(Tests::StandIn::Pipe, dir.file("scripts/lib/piped.lua"), 0);
  script("require", "local piped = require('lib.piped')\nfunction main() end");
  // A regular file whose first read fails: its first page is not mapped.
  boost::filesystem::create_symlink("/proc/self/mem", dir.file("scripts/unreadable.lua"));
  // The halt logs its cause line by line, so each line of a longer error has its own [error]
  // prefix, as the two lines for require show.
  const struct {
    const char* name;
    std::vector<std::string> lines;  // in the log after the halt
  } cases[] = {
      {"missing", {"[error] cannot open scripts/missing.lua: " + std::string(std::strerror(ENOENT)) + "\n"}},
      {"pipe", {"[error] cannot open scripts/pipe.lua: " + pipe.reason() + "\n"}},
      {"device", {"[error] cannot open scripts/device.lua: " + device.reason() + "\n"}},
      {"unreadable", {"[error] cannot read scripts/unreadable.lua: " + std::string(std::strerror(EIO)) + "\n"}},
      {"require",
       {"[error] scripts/require.lua:1: module 'lib.piped' not found:\n",
        "[error] \tcannot open './scripts/lib/piped.lua': " + module.reason() + "\n"}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = std::string("scripts/") + c.name + ".lua";
    // The log grows from case to case; the offset keeps an earlier halt from satisfying a later
    // case.
    const size_t from = logText().size();
    EXPECT_EXIT(ScriptEnvironment(path, "", nullptr, ScriptEnvironment::PATH, nullptr, &events, nullptr, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, "quests.json"),
                ::testing::KilledBySignal(SIGABRT), "");
    const std::string log = logText().substr(from);
    EXPECT_NE(log.find("[error] Script engine halted in '" + path + "'\n"), std::string::npos) << log;
    for (const std::string& line : c.lines) EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
  }
}

// Bytes this process and the children it has waited for have read so far (the kernel's own
// count of what read() returned, holes of sparse files included), or -1.
long long BytesRead() {
  std::ifstream in("/proc/self/io");
  std::string key;
  long long value = 0;
  // A line such as "rchar: 4096" splits into a name with its colon and a number. Reading this file
  // adds to the count itself, a few bytes that the test's margin covers.
  while (in >> key >> value)
    if (key == "rchar:") return value;
  return -1;
}

// Twice the machine's memory, at least 8 GiB: no copy of such a file could be made.
long long LargerThanMemory() {
  // Widened before multiplying, so the product is computed in 64 bits. With 2 GiB of memory the
  // doubled 4 GiB lose to the 8 GiB floor; with 16 GiB the result is 32 GiB.
  const long long memory = static_cast<long long>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGE_SIZE);
  return std::max(2 * memory, 8LL << 30);
}

// prefix followed by a hole of zero bytes up to size: sparse, so it costs no disk.
void WriteSparse(const std::string& path, const std::string& prefix, long long size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << path << ": " << std::strerror(errno);
  const bool written = ::write(fd, prefix.data(), prefix.size()) == static_cast<ssize_t>(prefix.size());
  // Growing a file with ftruncate fills the new part with zeros without writing them. Both
  // outcomes are kept and checked after the close, so a failure does not leave the descriptor
  // open.
  const bool sized = ::ftruncate(fd, size) == 0;
  ::close(fd);
  ASSERT_TRUE(written && sized) << path << ": " << std::strerror(errno);
}

// Scripts and modules have no size limit of their own, so the parser is handed them a part at
// a time: one larger than memory is refused at its first bad token (a zero byte) after a part
// of it is read, with the parser's error naming it, instead of the start copying it whole.
TEST_F(ScriptEnvironmentDeathTest, AScriptOrModuleLargerThanMemoryIsRefusedWithoutBeingReadWhole) {
  const long long size = LargerThanMemory();
  // 16 MiB, against a file of at least 8 GiB: reading it whole would come to 512 times the limit
  // or more, while the parser's first parts and the process's other reads fit within it.
  constexpr long long READ_AT_MOST = 16 << 20;
  ASSERT_GE(BytesRead(), 0) << "the kernel counts no bytes read in /proc/self/io";
  boost::filesystem::create_directories(dir.file("scripts/lib"));
  WriteSparse(dir.file("scripts/huge.lua"), "function main() end\n", size);
  WriteSparse(dir.file("scripts/lib/huge.lua"), "", size);
  {
    SCOPED_TRACE("a room script");
    const size_t from = logText().size();
    // EXPECT_EXIT waits for its child, so what the child reads is part of the difference taken
    // here.
    const long long before = BytesRead();
    EXPECT_EXIT(ScriptEnvironment("scripts/huge.lua", "", nullptr, ScriptEnvironment::PATH, nullptr, &events, nullptr,
                                  nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, "quests.json"),
                ::testing::KilledBySignal(SIGABRT), "");
    EXPECT_LT(BytesRead() - before, READ_AT_MOST);
    const std::string log = logText().substr(from);
    EXPECT_NE(log.find("[error] Script engine halted in 'scripts/huge.lua'\n"), std::string::npos) << log;
    EXPECT_NE(log.find("[error] scripts/huge.lua:2: unexpected symbol\n"), std::string::npos) << log;
  }
  {
    SCOPED_TRACE("a required module");
    const long long before = BytesRead();
    // require raises a Lua error for a module that does not parse, which try catches; no child
    // process is needed and the room is built as usual.
    auto env = room("room", LUA_TRY + "function main() localStore:set('huge', try(require, 'lib.huge')) end");
    EXPECT_LT(BytesRead() - before, READ_AT_MOST);
    EXPECT_EQ(stored("huge"), "'error loading module 'lib.huge' from file './scripts/lib/huge.lua':\n\t"
                              "./scripts/lib/huge.lua:1: unexpected symbol'");
  }
}

// A module is found along the package paths as before, but only a regular file is one: the
// first candidate that is there and is anything else ends the search with the error of a
// missing module, naming it and why, for Lua files and native libraries alike. Nothing is
// read from it (the stand-in pipe would give an empty module).
TEST_F(ScriptEnvironmentTest, RequireRefusesAModuleThatIsNoRegularFileAsAMissingOne) {
  boost::filesystem::create_directories(dir.file("scripts/lib/folder.lua"));
  const Tests::StandIn pipe(Tests::StandIn::Pipe, dir.file("scripts/lib/pipe.lua"), 0);
  const Tests::StandIn device(Tests::StandIn::Device, dir.file("scripts/lib/device.lua"), 0);
  // Native libraries are looked for from the working folder first: "./?.so".
  const Tests::StandIn library(Tests::StandIn::Pipe, dir.file("native.so"), 0);
  // For root.part the last searcher looks for a library named after the part before the dot, hence
  // root.so.
  const Tests::StandIn root(Tests::StandIn::Pipe, dir.file("root.so"), 0);
  auto env = room("room", LUA_TRY + R"(
    function main()
      for _, name in ipairs({"lib.pipe", "lib.device", "lib.folder", "native", "root.part"}) do
        localStore:set(name, tostring(try(require, name)))
      end
    end)");
  // The pipes and the device give their own reason; folder.lua is a real folder, so its text is
  // written out.
  const struct {
    const char* module;
    std::string refusal;
  } cases[] = {{"lib.pipe", "cannot open './scripts/lib/pipe.lua': " + pipe.reason()},
               {"lib.device", "cannot open './scripts/lib/device.lua': " + device.reason()},
               {"lib.folder", "cannot open './scripts/lib/folder.lua': not a regular file but a folder"},
               {"native", "cannot open './native.so': " + library.reason()},
               {"root.part", "cannot open './root.so': " + root.reason()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.module);
    const std::string error = stored(c.module);
    EXPECT_NE(error.find(std::string("module '") + c.module + "' not found:"), std::string::npos) << error;
    EXPECT_NE(error.find("\n\t" + c.refusal), std::string::npos) << error;
  }
}

// Modules are opened through the guarded open and loaded as LuaJIT's own searcher loaded
// them: named by their file, a first line "#!..." skipped, the module's name as their
// argument, loaded once.
TEST_F(ScriptEnvironmentTest, RequiredModulesLoadAsLuaJitsOwnSearcherLoadedThem) {
  // The global loads counts how often the file runs, and ... inside a module is the argument the
  // loader passed, here the module's name.
  script("lib/counted", "#!/usr/bin/env luajit\nloads = (loads or 0) + 1\nreturn {name = ...}");
  script("lib/broken", "return {");
  script("lib/failing", "\nerror('fails')");
  // lib.counted is required three times in all, so loads would be 3 if each call ran the file
  // again.
  auto env = room("room", LUA_TRY + R"(
    function main()
      localStore:set("name", require("lib.counted").name)
      localStore:set("same", require("lib.counted") == require("lib.counted"))
      localStore:set("loads", loads)
      localStore:set("broken", try(require, "lib.broken"))
      localStore:set("failing", try(require, "lib.failing"))
    end)");
  EXPECT_EQ(stored("name"), "'lib.counted'");
  EXPECT_EQ(stored("same"), "true");
  EXPECT_EQ(stored("loads"), "1");
  EXPECT_EQ(stored("broken"), "'error loading module 'lib.broken' from file './scripts/lib/broken.lua':\n\t"
                              "./scripts/lib/broken.lua:1: unexpected symbol near '<eof>''");
  // An error raised while a module runs passes through unchanged, whereas one that stops it from
  // being parsed is wrapped with the module's name and file.
  EXPECT_EQ(stored("failing"), "'./scripts/lib/failing.lua:2: fails'");
}

// The start room's signpost, keeper and shrine and the puzzle room's own script, run from
// our content, end the start as a missing module does when the module they require is a
// named pipe, instead of waiting on it for good.
TEST_F(ScriptEnvironmentDeathTest, TheSampleRoomsScriptsHaltNamingAModuleThatIsANamedPipe) {
  // Builds a copy of the content's script folder from links, leaving out the two modules that are
  // replaced by pipes.
  const boost::filesystem::path sources(DUSK_CONTENT_SCRIPTS);
  const std::vector<std::string> piped = {"lib/okat.lua", "lib/timeblocks.lua"};
  // A folder is visited before what it holds, so it has been created by the time its files are
  // linked.
  for (boost::filesystem::recursive_directory_iterator it(sources), end; it != end; ++it) {
    const std::string relative = it->path().lexically_relative(sources).generic_string();
    const boost::filesystem::path target = boost::filesystem::path(dir.file("scripts")) / relative;
    if (boost::filesystem::is_directory(it->status())) boost::filesystem::create_directories(target);
    else if (std::find(piped.begin(), piped.end(), relative) == piped.end())
      boost::filesystem::create_symlink(it->path(), target);
  }
  // Placed after the loop, which creates scripts/lib and leaves these two names free.
  const Tests::StandIn okat(Tests::StandIn::Pipe, dir.file("scripts/lib/okat.lua"), 0);
  const Tests::StandIn timeblocks(Tests::StandIn::Pipe, dir.file("scripts/lib/timeblocks.lua"), 0);
  const struct {
    const char* script;
    const char* module;
    const char* file;
  } cases[] = {{"scripts/entities/signpost.lua", "lib.okat", "./scripts/lib/okat.lua"},
               {"scripts/entities/keeper.lua", "lib.okat", "./scripts/lib/okat.lua"},
               {"scripts/entities/shrine.lua", "lib.okat", "./scripts/lib/okat.lua"},
               {"scripts/rooms/puzzles.lua", "lib.timeblocks", "./scripts/lib/timeblocks.lua"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const size_t from = logText().size();
    EXPECT_EXIT(ScriptEnvironment(c.script, "duskspire/c01.level", nullptr, ScriptEnvironment::PATH, nullptr,
                                  &events, nullptr, nullptr, nullptr, nullptr, &store, nullptr, nullptr,
                                  "quests.json"),
                ::testing::KilledBySignal(SIGABRT), "");
    const std::string log = logText().substr(from);
    EXPECT_NE(log.find(std::string("[error] Script engine halted in '") + c.script + "'\n"), std::string::npos)
        << log;
    EXPECT_NE(log.find(std::string("module '") + c.module + "' not found:\n"), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("[error] \tcannot open '") + c.file + "': " + okat.reason() + "\n"),
              std::string::npos)
        << log;
  }
}

} // namespace
