// The player script's calls and the bindings through which scripts drive the player.
#include "playerfixture.h"

#include "gameplay/player/camerascriptproxy.h"
#include "gameplay/player/playersword.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/scriptedplayer.h"
#include "scripting/scriptenvironment.h"

#include <stdexcept>

namespace Velkor::Tests {
namespace {

// A room script given the player; each test function returns one value to check.
class PlayerBindingTest : public PlayerTest {
protected:
  // The player has already been through three updates in the room when a test loads its script.
  PlayerBindingTest() {
    makePlayer();
    frames(3);
  }

  // Loads a script in place of the previous one, with a helper in front of it. The helper calls a
  // function in protected mode and returns the error message, or nil when the call succeeds, so a
  // test can check a failure as an ordinary result.
  void run(const std::string& source) {
    script = std::make_unique<ScriptEnvironment>(
        "local function try(f, ...) local ok, err = pcall(f, ...); return err end\n" + source,
        "test/room.level", nullptr, ScriptEnvironment::TEXT, player, &events, profile, &audio, nullptr,
        nullptr, nullptr, nullptr, nullptr, ProfileConst::QUEST_FILE);
  }

  // The first result of a global function.
  std::unique_ptr<Scripting::LuaMember> result(const std::string& function) {
    // The results are listed from the top of the Lua stack down, so the first value a function
    // returns is the last in the list.
    Scripting::LuaResults results = script->call(function, {});
    EXPECT_FALSE(results.empty()) << function;
    return results.empty() ? nullptr : std::move(results.back());
  }
  std::string text(const std::string& function) { return result(function)->text(); }
  double number(const std::string& function) { return result(function)->number(); }
  bool flag(const std::string& function) { return result(function)->boolean(); }

  // Kept between calls, so what one script function changes is still there for the next.
  std::unique_ptr<ScriptEnvironment> script;
};

TEST_F(PlayerBindingTest, ArgumentsAreCountedFromTheTop) {
  // The move with three arguments uses the last two: the player shifts by 2 and 3, and the leading
  // 1 is ignored. The stat keys are sorted before they are joined because pairs promises no order.
  run(R"(
function main() end
function moved()
  local before = player:getBoundingBox()
  player:move(1, 2, 3)
  local after = player:getBoundingBox()
  return string.format("%.3f %.3f", after.x - before.x, after.y - before.y)
end
function stays()
  local before = player:getBoundingBox()
  player:translate(player:position())
  player:move(0, 0)
  local after = player:getBoundingBox()
  return math.abs(after.x - before.x) + math.abs(after.y - before.y)
end
function statKeys()
  local keys = {}
  for k, v in pairs(player:stats()) do keys[#keys + 1] = k .. "=" .. v end
  table.sort(keys)
  return table.concat(keys, " ")
end
function hurt() player:hit(1.5, 2); return player:stats().health end
function grid()
  local gx, gy = player:positionGrid()
  local x, y = player:position()
  return string.format("%.4f %.4f %.4f %.4f", gx, gy, x, y)
end
)");
  EXPECT_EQ(text("moved"), "2.000 3.000");
  EXPECT_NEAR(number("stays"), 0.0, 1e-5);
  EXPECT_EQ(text("statKeys"), "health=6 maxHealth=6 tempHealth=0");
  // The hit takes 1.5 times 2, which is 3 of the 6 points. It has to come after the check of the
  // stats, which expects full health.
  EXPECT_EQ(number("hurt"), 3.0);
  // Read after the script's moves, so both sides describe the same position. The same format on
  // both sides lets the texts be compared exactly.
  const Point c = player->center();
  const auto g = GridCoordSystem::TranslateNdcToGrid({c.x, c.y, 0.0f, 0.0f, 0.0f});
  char expected[96];
  std::snprintf(expected, sizeof expected, "%.4f %.4f %.4f %.4f", g.x, g.y, c.x, c.y);
  EXPECT_EQ(text("grid"), expected);
}

TEST_F(PlayerBindingTest, TracksAndTheirOptions) {
  // The second call passes an empty table to show that reversing does not linger from the first.
  // The function without a name hands over the player alone, so the track name is missing and the
  // binding has to raise an error.
  run(R"(
function main() end
function backwards() player:setTrack("walk", {reverse = true}); return player:currentTrack() end
function forwards() player:setTrack("fall", {}); return player:currentTrack() end
function noName() return try(player.setTrack, player) end
function hotswap() player:hotswapTrack("jump"); return player:currentTrack() end
function length() return player:trackTime("walk") end
)");
  EXPECT_EQ(text("backwards"), "walk");
  EXPECT_TRUE(player->surface()->animation->isReversing());
  EXPECT_EQ(text("forwards"), "fall");
  EXPECT_FALSE(player->surface()->animation->isReversing());
  EXPECT_NE(text("noName").find("Expected a string as the first argument"), std::string::npos);
  EXPECT_EQ(text("hotswap"), "jump");
  EXPECT_DOUBLE_EQ(number("length"), 2.0 / 8.0);
}

TEST_F(PlayerBindingTest, ControllerPressesCountWhileLocked) {
  // The recorders are set up before the script runs so that no menu event is missed.
  Recorder<Event::LockMenu> locks(&events);
  Recorder<Event::UnlockMenu> unlocks(&events);
  run(R"(
function main() end
function pressed() player:lock(); controller:press(0x10); return controller:hasBit(0x10) end
function released() controller:release(0x10); return controller:hasBit(0x10) end
function menus() controller:lockMenus(); controller:unlockMenus(); controller:lockMenus() end
)");
  // The press is made after the player is locked and its bit must still be set. The release comes
  // from a separate call and relies on that bit, so the order of these checks matters.
  EXPECT_TRUE(flag("pressed"));
  EXPECT_TRUE(player->isLocked());
  EXPECT_FALSE(flag("released"));
  script->call("menus", {});
  // Two locks and one unlock arrive, one event per call.
  EXPECT_EQ(locks.received.size(), 2u);
  EXPECT_EQ(unlocks.received.size(), 1u);
}

TEST_F(PlayerBindingTest, TheStateMachineAndConfiguration) {
  run(R"(
function main() end
function withTable() player:fsmInput("jump", {set = "x"}); return player:fsmState() end
function withoutTable() player:fsmInput("run"); return player:fsmState() end
function configured() player:configure({alpha = 0.25, invincible = true, type = 7.9}); return player:isInvincible() end
)");
  EXPECT_EQ(text("withTable"), "jump") << "the first of the script's results";
  EXPECT_EQ(text("withoutTable"), "run");
  // Messages keep the order of the calls, so the first belongs to the jump with a table and the
  // second to the run without one.
  const auto inputs = messages.named("fixture-input");
  ASSERT_EQ(inputs.size(), 2u);
  EXPECT_TRUE(inputs[0]->at("fields")->boolean());
  EXPECT_FALSE(inputs[1]->at("fields")->boolean()) << "an empty table when none is given";
  EXPECT_TRUE(flag("configured"));
  EXPECT_FLOAT_EQ(player->surface()->color().a, 0.25f);
  // A fractional type is cut to a whole number, so 7.9 becomes 7.
  EXPECT_EQ(player->getProperty()->type, 7);
}

TEST_F(PlayerBindingTest, TheCameraAndTheEquipment) {
  // The tracking mode is set before the ground height because switching to the fixed height stores
  // the body's own height, which would replace the 0.9.
  run(R"(
function main() end
function fixed() camera:setTrackingMode(1); camera:setGroundPosition(0.9) end
function sword() weapon:setState(2) end
function cycle() return equipped:index() end
function bottles() player:fillBottles() end
)");
  script->call("fixed", {});
  EXPECT_EQ(player->cameraProxy()->trackingMode(), FIXED_HEIGHT);
  EXPECT_FLOAT_EQ(player->lastKnownGroundPosition().y, 0.9f);
  script->call("sword", {});
  EXPECT_EQ(player->getSword()->stance(), Equippable::DOWNWARD_STRIKE);
  EXPECT_EQ(number("cycle"), -1) << "nothing in the cycle";
  // Three bottles with none filled, so a filled count of 3 afterwards can only come from the
  // script's call.
  profile->setNumber(MAX_BOTTLES, 3, false);
  profile->setNumber(FILLED_BOTTLES, 0, false);
  script->call("bottles", {});
  EXPECT_EQ(profile->getNumber(FILLED_BOTTLES), 3.0);
}

// Uses no fixture, because the point is an environment built with a null player. The script's
// globals still exist then, and a method called on one must raise an error that names the method
// and the thing it needs.
TEST(PlayerBindingWithoutPlayerTest, MethodsNameWhatTheScriptLacks) {
  TempDir dir;
  // Declared after the directory and so destroyed before it: the working directory is left before
  // the directory goes away.
  ScopedCwd cwd(dir.path());
  EventAggregator events;
  ScriptEnvironment script(R"(
local function try(f, ...) local ok, err = pcall(f, ...); return err end
function main() end
function position() return try(player.position, player) end
function press() return try(controller.press, controller, 1) end
function mode() return try(camera.setTrackingMode, camera, 1) end
function sword() return try(weapon.setState, weapon, 1) end
function cycle() return try(equipped.index, equipped) end
)",
                           "", nullptr, ScriptEnvironment::TEXT, nullptr, &events, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr, nullptr, ProfileConst::QUEST_FILE);
  const std::pair<const char*, const char*> cases[] = {{"position", "'player:position' needs the player"},
                                                        {"press", "'controller:press' needs the player"},
                                                        {"mode", "'camera:setTrackingMode' needs the player's camera"},
                                                        {"sword", "'weapon:setState' needs the player's sword"},
                                                        {"cycle", "'equipped:index' needs the player's equip cycle"}};
  for (const auto& [function, message] : cases) {
    const Scripting::LuaResults results = script.call(function, {});
    ASSERT_EQ(results.size(), 1u);
    // Searching for the text instead of comparing it allows for the position that Lua may put in
    // front of an error message.
    EXPECT_NE(results[0]->text().find(message), std::string::npos) << results[0]->text();
  }
}

TEST_F(PlayerTest, UnusableScriptResultsRaiseARangeErrorNamingTheScript) {
  makePlayer();
  // Tells a script range error from others: an out_of_range without the script's path, such as one
  // from a container, counts as no match. Exceptions of other types are not caught here and fail
  // the test.
  const auto fails = [](const std::function<void()>& call) {
    try {
      call();
    } catch (const std::out_of_range& e) {
      return std::string(e.what()).find("'scripts/special/player.lua'") != std::string::npos;
    }
    return false;
  };
  // The input puts the script into a state in which its answer is nothing or a table, neither of
  // which can be read as a state name.
  for (const char* state : {"give-nothing", "give-table"}) {
    player->fsmInput(state, nullptr);
    EXPECT_TRUE(fails([&] { player->fsmState(); })) << state;
  }

  // A valid charm is read first, which shows that the lookup works and that the failures below
  // come from what was asked for.
  const Charm edge = player->charmMeta(CharmType::Combat, 0);
  EXPECT_EQ(edge.title, "Edge");
  EXPECT_EQ(edge.description, "Cuts deeper");
  EXPECT_TRUE(fails([&] { player->charmMeta(CharmType::Combat, 1); })) << "past the end";
  EXPECT_TRUE(fails([&] { player->charmMeta(CharmType::Magic, 0); })) << "an empty list";
  EXPECT_TRUE(fails([&] { player->charmMeta(CharmType::Movement, 0); })) << "no description";
  EXPECT_TRUE(fails([&] { player->charmMeta(static_cast<CharmType>(3), 0); })) << "no such kind";
  // These inputs replace the script's charm list as a whole, so they come after the checks that
  // need the normal one. Even index 0, valid before, must now fail.
  for (const char* set : {"none", "number"}) {
    // The table stays owned here and is lent to the call, so it must live until the input has been
    // handled.
    std::unique_ptr<Scripting::LuaMember> args(
        Scripting::CreateLuaTable({{"set", Scripting::CreateLuaString(set)}}));
    player->fsmInput("charms", args.get());
    EXPECT_TRUE(fails([&] { player->charmMeta(CharmType::Combat, 0); })) << set;
  }
}

TEST_F(PlayerTest, RecoilDependsOnTheAttackRecoilFlag) {
  makePlayer();
  frames(3);
  PhysicalProperties other;
  // Four different numbers, so the 0.3 that reaches the script can only be the width.
  other.bb = BoundingBox{0.1f, 0.2f, 0.3f, 0.4f};
  other.triggersRecoil = false;
  player->recoil(&other);
  const auto recoils = messages.named("fixture-recoil");
  ASSERT_EQ(recoils.size(), 1u);
  EXPECT_FLOAT_EQ(static_cast<float>(recoils[0]->at("w")->number()), 0.3f);
  EXPECT_FALSE(recoils[0]->at("triggers")->boolean());

  // With the flag off, the script is not called for a player on the ground, and the count stays at
  // 1 from the call made before.
  configure("attackRecoil", Scripting::CreateLuaBoolean(false));
  player->recoil(&other);
  EXPECT_EQ(messages.count("fixture-recoil"), 1) << "on the ground";
  // The bottom edge at 0.5 is far above the floor at -0.4667. No frame runs in between, so the
  // recoil has to notice the new position by itself.
  placeAt(0.0f, 0.5f);
  player->recoil(&other);
  EXPECT_EQ(messages.count("fixture-recoil"), 2) << "in the air";
}

} // namespace
} // namespace Velkor::Tests
