/*
 * Raises script events by name and checks which typed events reach an EventAggregator. The tests
 * attach Recorders before they dispatch, then read what those kept, in order of arrival. failure()
 * turns an exception into its text and gives "" for success, so one comparison covers both the
 * outcome and the wording. A Recorder keeps collecting for the whole test, so the expected sizes
 * are running totals and not counts per dispatch.
 */
#include "core/exceptions.h"
#include "scriptfixture.h"
#include "scriptvalues/scriptevents.h"

#include <cmath>
#include <functional>
#include <limits>
#include <gtest/gtest.h>

using namespace Velkor;
using namespace Velkor::Scripting;
using Velkor::Tests::Recorder;

namespace {

using Table = std::unordered_map<std::string, LuaMember*>;

class ScriptEventsTest : public ::testing::Test {
protected:
  // Dispatches and returns the exception text, or "" when nothing was thrown.
  std::string failure(const std::string& name, LuaMember* data) {
    // Owned before the dispatch, so the value is freed on both ways out. It is gone once this
    // returns: a test that looks at the data pointer of a received event has to hold the value
    // itself, as SoftEventsCarryTheSendersData does.
    std::unique_ptr<LuaMember> owned(data);
    try {
      DispatchEvent(name, &events, owned.get());
    } catch (const std::exception& e) {
      return e.what();
    }
    return "";
  }
  EventAggregator events;
};

// A missing table and a missing key both lead to the default, but a key of the wrong kind is an
// error and does not fall back to it.
TEST_F(ScriptEventsTest, OptionalNumbersUseTheirDefaultsAndSinglePrecision) {
  Recorder<Event::Scroll> scroll(&events);
  Recorder<Event::AdjustTimeScale> scale(&events);
  EXPECT_EQ(failure("Scroll", nullptr), "");
  EXPECT_EQ(failure("Scroll", CreateLuaTable({})), "");
  EXPECT_EQ(failure("Scroll", CreateLuaTable({{"amount", CreateLuaNumber(2)}})), "");
  ASSERT_EQ(scroll.received.size(), 3u);
  EXPECT_EQ(scroll.received[0].amount, 0.1f);
  EXPECT_EQ(scroll.received[1].amount, 0.1f);
  EXPECT_EQ(scroll.received[2].amount, 2.0f);
  EXPECT_EQ(failure("AdjustTimeScale", CreateLuaTable({{"scale", CreateLuaNumber(0.3)}})), "");
  ASSERT_EQ(scale.received.size(), 1u);
  // The comparison is exact. 0.3f widened to double is about 0.300000012 and not 0.3, so this
  // passes only if the script's number went through a float on its way.
  EXPECT_EQ(scale.received[0].scale, static_cast<double>(0.3f));
  EXPECT_EQ(failure("AdjustTimeScale", CreateLuaTable({{"scale", CreateLuaString("fast")}})),
            "Event AdjustTimeScale expected scale to be a number");
  // This event does accept null, as the name list in PlainEventsIgnoreTheirDataAndNamesAreExact
  // shows; a number in place of the table is still refused.
  EXPECT_EQ(failure("LowerContrastStep", CreateLuaNumber(1)),
            "Expected table as input value when raising event LowerContrastStep");
}

TEST_F(ScriptEventsTest, ShowInventoryItemTruncatesAndChecks) {
  Recorder<Event::ShowInventoryItem> shown(&events);
  EXPECT_EQ(failure("ShowInventoryItem", CreateLuaTable({{"x", CreateLuaNumber(2.9)}, {"y", CreateLuaNumber(-1.7)}})),
            "");
  ASSERT_EQ(shown.received.size(), 1u);
  // Fractions are cut toward zero: 2.9 gives 2 and -1.7 gives -1, where rounding down would give
  // -2.
  EXPECT_EQ(shown.received[0].x, 2);
  EXPECT_EQ(shown.received[0].y, -1);
  // rfind with position 0 can match only at the start, so this tests the prefix and leaves the
  // rest of the message open. Here x has the wrong kind and y is absent, and the absence wins.
  EXPECT_EQ(failure("ShowInventoryItem", CreateLuaTable({{"x", CreateLuaString("1")}})).rfind("Missing key entry: ", 0),
            0u)
      << "a missing key is reported before any kind check";
  EXPECT_EQ(failure("ShowInventoryItem", CreateLuaTable({{"x", CreateLuaString("1")}, {"y", CreateLuaNumber(1)}})),
            "Event ShowInventoryItem expected x to be a number");
  // Still the one event from the first dispatch: neither refused table published anything.
  EXPECT_EQ(shown.received.size(), 1u);
  // Converting a double outside the int range is undefined in C++, so the limits have to be
  // applied before the conversion.
  EXPECT_EQ(failure("ShowInventoryItem", CreateLuaTable({{"x", CreateLuaNumber(1e30)}, {"y", CreateLuaNumber(-1e30)}})),
            "");
  ASSERT_EQ(shown.received.size(), 2u);
  EXPECT_EQ(shown.received[1].x, std::numeric_limits<int>::max()) << "numbers beyond an int give its nearest end";
  EXPECT_EQ(shown.received[1].y, std::numeric_limits<int>::min());
}

struct FailureCase {
  const char* name;
  // A factory and not a value, because failure() frees what it is given: the value is made when
  // its row runs and is owned at once.
  std::function<LuaMember*()> data;
  const char* message;
};

TEST_F(ScriptEventsTest, CheckedEventsPublishNothingOnBadTables) {
  Recorder<Event::DoorPortalTransition> doors(&events);
  Recorder<Event::ReduceEnemyHud> huds(&events);
  // Builds a table with all four keys in which sourceId and destination are valid, so a row can
  // spoil targetId or source alone and meet just that check.
  const auto door = [](LuaMember* targetId, LuaMember* source) {
    return CreateLuaTable({{"targetId", targetId}, {"sourceId", CreateLuaString("s")}, {"source", source},
                           {"destination", CreateLuaString("d")}});
  };
  // An array is refused like a null, even an empty one. The two door tables differ in wording
  // because source is reported apart from the other three keys.
  const FailureCase cases[] = {
      {"DoorPortalTransition", [] { return nullptr; },
       "Expected table as input value when raising event DoorPortalTransition"},
      {"ReduceEnemyHud", [] { return nullptr; }, "Expected table as input value when raising event ReduceEnemyHud"},
      {"ShowInventoryItem", [] { return CreateLuaArray({}); },
       "Expected table as input value when raising event ShowInventoryItem"},
      {"DoorPortalTransition", [&] { return door(CreateLuaNumber(1), CreateLuaString("a")); },
       "Expected 'targetId', 'sourceId' and 'destination' to be of type 'string' when raising event "
       "DoorPortalTransition"},
      {"DoorPortalTransition", [&] { return door(CreateLuaString("t"), CreateLuaNumber(3)); },
       "Expected 'source' to be of type 'string' when raising event DoorPortalTransition"},
      {"ReduceEnemyHud", [] { return CreateLuaTable({{"hitpoints", CreateLuaBoolean(true)}}); },
       "Expected 'hitpoints' to be of type 'number' when raising event ReduceEnemyHud"},
  };
  for (const auto& c : cases) EXPECT_EQ(failure(c.name, c.data()), c.message) << c.name;
  EXPECT_TRUE(doors.received.empty());
  EXPECT_TRUE(huds.received.empty());
  // A good table after the bad ones shows that the recorder was listening, which gives the empty
  // lists above their meaning.
  EXPECT_EQ(failure("ReduceEnemyHud", CreateLuaTable({{"hitpoints", CreateLuaNumber(4.8)}})), "");
  ASSERT_EQ(huds.received.size(), 1u);
  EXPECT_EQ(huds.received[0].hitpoints, 4);
  // NaN is a number and so passes the kind check, but converting it to int is undefined in C++;
  // the expected result is 0.
  EXPECT_EQ(failure("ReduceEnemyHud", CreateLuaTable({{"hitpoints", CreateLuaNumber(std::nan(""))}})), "");
  ASSERT_EQ(huds.received.size(), 2u);
  EXPECT_EQ(huds.received[1].hitpoints, 0) << "NaN has no integer part";
}

TEST_F(ScriptEventsTest, PlainEventsIgnoreTheirDataAndNamesAreExact) {
  Recorder<Event::RestartGame> restarts(&events);
  Recorder<Event::Transition> transitions(&events);
  EXPECT_EQ(failure("RestartGame", nullptr), "");
  // A string would be refused by an event that expects a table; here it is ignored and the event
  // is published a second time.
  EXPECT_EQ(failure("RestartGame", CreateLuaString("anything")), "");
  EXPECT_EQ(failure("Transition1", nullptr), "");
  EXPECT_EQ(restarts.received.size(), 2u);
  ASSERT_EQ(transitions.received.size(), 1u);
  EXPECT_EQ(transitions.received[0].which, 1);
  // Called directly because failure() would reduce the exception to text and lose its type. Only
  // the case of the first letter differs from the known name.
  EXPECT_THROW(DispatchEvent("restartGame", &events, nullptr), std::out_of_range);
  // These names are checked only for being known and for accepting null; what they publish is not
  // looked at.
  for (const char* name : {"TrapTriggered", "EnemyMassDestruction", "FirstBossEncounterPhaseIn",
                           "FirstBossEncounterDisappear", "FirstBossEncounterHide", "FirstBossSwitchForm",
                           "Transition0", "BuildRoomDivider", "TearDownRoomDivider", "PlayerTriggered",
                           "PlayerPressedUp", "DoorStartTransition", "PlayerDied", "ToggleReversePlatform",
                           "StartBossFight", "EndBossFight", "DisableCamSnaps", "LowerContrastStep"})
    EXPECT_EQ(failure(name, nullptr), "") << name;
}

TEST_F(ScriptEventsTest, SoftEventsCarryTheSendersData) {
  Recorder<Event::ScriptEvent> messages(&events);
  // Held by the test because the event carries the sender's pointer itself, which is compared by
  // address below.
  std::unique_ptr<LuaMember> data(CreateLuaTable({}));
  // The argument order differs from DispatchEvent: here the data comes before the aggregator.
  DispatchSoftEvent("OnGuiOk", nullptr, &events);
  DispatchSoftEvent("x", data.get(), &events);
  ASSERT_EQ(messages.received.size(), 2u);
  EXPECT_EQ(messages.received[0].name, "OnGuiOk");
  EXPECT_EQ(messages.received[0].data, nullptr);
  EXPECT_EQ(messages.received[1].data, data.get());
}

} // namespace
