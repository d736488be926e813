/*
 * Drives a NativeEntity through the Probe subclass, which logs the hooks it receives as strings,
 * so a test can compare what ran and in what order. A test puts a body on a surface with Placed,
 * builds a Probe on it, then calls the probe or publishes a message on the room's events, and
 * reads back the log, the body or the captured warnings. Declare the Placed before its Probe,
 * which works on that surface. The fixture's room outlives both, since a probe unsubscribes from
 * its events when destroyed.
 */
#include "gameplay/objects/nativeentity.h"
#include "physics/phys.h"
#include "resources/playerkeys.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "support/logcapture.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

// A native entity of one trigger kind that records what reaches its hooks.
class Probe : public NativeEntity, public SubscribeTo<Event::ScriptEvent> {
public:
  Probe(Surface* surface, Tests::RoomHarness& room, std::string kind)
      : NativeEntity(surface, 7, room.presence, &room.context, room.room->itemSpawner(), "test/native.level"),
        kind_(std::move(kind)), events_(room.context.events) {
    events_->subscribe<Event::ScriptEvent>(this);
  }
  // The aggregator was given a bare this, so without the unsubscribe a later message would be
  // delivered to a destroyed probe.
  ~Probe() override { events_->unsubscribe<Event::ScriptEvent>(this); }

  // Passes every script event on with the probe's own kind; handleTriggers weighs the name and the
  // box and calls back triggerRespond or triggerInitial, which is how a message gets into calls.
  void handle(const Event::ScriptEvent& event) override { handleTriggers(event, kind_); }

  std::vector<std::string> calls;

protected:
  // These overrides only log and call no base version, so the loot drops and the switched-off body
  // that the death test sees come from NativeEntity's code around onDeath.
  void updateEntity(double) override { calls.push_back("update"); }
  void onDeath() override { calls.push_back("death"); }
  void onAttackBlocked() override { calls.push_back("blocked"); }
  void triggerRespond(const Event::ScriptEvent&, const std::string& kind) override { calls.push_back("respond:" + kind); }
  void triggerInitial(const Event::ScriptEvent&, bool activated) override {
    calls.push_back(activated ? "initial:on" : "initial:off");
  }

private:
  std::string kind_;
  EventAggregator* events_;
};

// A map surface with a body of 0.08 x 0.1 whose top-left corner is (x, y).
struct Placed {
  Placed(float x, float y, LuaMember* arguments = nullptr)
      : surface(ScriptParameters("", std::unique_ptr<LuaMember>(arguments)), glm::vec4(1.0f), nullptr) {
    surface.body = &body;
    surface.translate(x, y, 0.25f);
    body.bb = BoundingBox{x, y, 0.08f, 0.1f};
  }
  Surface surface;
  PhysicalProperties body;
};

class NativeEntityTest : public ::testing::Test {
protected:
  NativeEntityTest() {
    room.addPlayer(0.0f, -0.8f);
    room.enter(Content::LevelBuilder("test/native.level"));
  }

  // Publishes a trigger message with a box (none when box is null) and more entries.
  void trigger(const std::string& name, const BoundingBox* box, LuaMember* activated = nullptr) {
    std::unordered_map<std::string, LuaMember*> entries;
    if (box != nullptr)
      entries["box"] = CreateLuaTable({{"x", CreateLuaNumber(box->x)},
                                       {"y", CreateLuaNumber(box->y)},
                                       {"width", CreateLuaNumber(box->width)},
                                       {"height", CreateLuaNumber(box->height)}});
    if (activated != nullptr) entries["activated"] = activated;
    // The table is freed when this function returns, so handlers may use the event's data only
    // while publish runs.
    std::unique_ptr<LuaMember> data(CreateLuaTable(entries));
    room.events.publish(Event::ScriptEvent{name, data.get()});
  }

  Tests::RoomHarness room;
};

TEST_F(NativeEntityTest, LevelArgumentsAreReadAsTheKindAskedFor) {
  Placed placed(0.0f, 0.0f,
                CreateLuaTable({{"speed", CreateLuaNumber(2)},
                                {"count", CreateLuaNumber(2.9)},
                                {"drop", CreateLuaNumber(-2.9)},
                                {"name", CreateLuaString("ember")},
                                {"lit", CreateLuaBoolean(true)},
                                {"shape", CreateLuaTable({{"w", CreateLuaNumber(3)}})}}));
  Probe probe(&placed.surface, room, "wind");
  EXPECT_FLOAT_EQ(probe.getArg("speed", 1.5f), 2.0f);
  EXPECT_FLOAT_EQ(probe.getArg("slow", 1.5f), 1.5f);
  EXPECT_EQ(probe.getArg("count", 0), 2);
  // Truncation goes towards zero: -2.9 gives -2, where rounding down would give -3. The int
  // default asks for an int; with a double default, as in the next check, the fraction is kept.
  EXPECT_EQ(probe.getArg("drop", 0), -2);
  EXPECT_DOUBLE_EQ(probe.getArg("count", 0.0), 2.9);
  EXPECT_EQ(probe.getArg("name", ""), "ember");
  EXPECT_TRUE(probe.getArg("lit", false));
  EXPECT_TRUE(probe.hasArg("shape"));
  const LuaMember* shape = placed.surface.scriptArguments()->at("shape");
  EXPECT_EQ(probe.getArg(shape, "w", 0), 3);
  EXPECT_FALSE(probe.hasArg(shape, "h"));
  EXPECT_EQ(probe.getArg(nullptr, "w", 9), 9);

  const Tests::LogCapture log;
  EXPECT_EQ(probe.getArg("name", 4), 4) << "a string where a number is asked gives the default";
  EXPECT_TRUE(probe.getArg("speed", true));
  EXPECT_EQ(log.count("Level argument 'name' of test/native.level is a string, not a number"), 1);
  EXPECT_EQ(log.count("Level argument 'speed' of test/native.level is a number, not a boolean"), 1);

  Placed bare(0.5f, 0.0f);
  Probe without(&bare.surface, room, "wind");
  EXPECT_FALSE(without.hasArg("speed"));
  EXPECT_FLOAT_EQ(without.getArg("speed", 1.5f), 1.5f);
  EXPECT_EQ(without.getArg("name", "none"), "none");
}

TEST_F(NativeEntityTest, TriggersReachTheOverlappingEntitiesOfTheirKind) {
  // A box hangs down from its top-left corner, so the box over spans x -0.1 to 0.2 and y 0.1 to
  // -0.2. That covers windy (x 0 to 0.08, y 0 to -0.1) and poisoned (x 0.02 to 0.1, y -0.02 to
  // -0.12), while far starts at x 1.0.
  Placed windy(0.0f, 0.0f), poisoned(0.02f, -0.02f), far(1.0f, 0.0f);
  Probe wind(&windy.surface, room, "wind"), poison(&poisoned.surface, room, "poison"), away(&far.surface, room, "wind");
  const BoundingBox over{-0.1f, 0.1f, 0.3f, 0.3f};
  trigger("__trigger-wind", &over);
  EXPECT_EQ(wind.calls, std::vector<std::string>{"respond:wind"});
  EXPECT_TRUE(poison.calls.empty()) << "another kind";
  EXPECT_TRUE(away.calls.empty()) << "outside the box";

  trigger("__trigger-wind", &BoundingBox::ZeroedBox);
  EXPECT_EQ(wind.calls.size(), 1u) << "the zero box overlaps nothing";

  // This name carries no kind, so both overlapping probes answer; the first message has no
  // activated entry and is taken as off.
  trigger("__trigger_initial", &over);
  trigger("__trigger_initial", &over, CreateLuaBoolean(true));
  EXPECT_EQ(wind.calls, (std::vector<std::string>{"respond:wind", "initial:off", "initial:on"}));
  EXPECT_EQ(poison.calls, (std::vector<std::string>{"initial:off", "initial:on"}));

  // Without a box, or without data: a warning, and the other listeners still hear it.
  const Tests::LogCapture log;
  Tests::Recorder<Event::ScriptEvent> after(&room.events);
  trigger("__trigger-wind", nullptr);
  room.events.publish(Event::ScriptEvent{"__trigger-poison", nullptr});
  EXPECT_EQ(after.received.size(), 2u);
  // The kind is checked before the box, so poison stays silent here; away warns as well, because
  // without a box its distance cannot rule it out.
  EXPECT_EQ(log.count("Trigger message '__trigger-wind' without a usable box"), 2) << "one per wind entity";
  EXPECT_EQ(log.count("Trigger message '__trigger-poison' without a usable box"), 1);
}

TEST_F(NativeEntityTest, DeathRunsOnceAndDropsLootUnlessToldNot) {
  Tests::RoomHarness::FixLootRolls();
  Placed first(0.3f, 0.0f), second(0.6f, 0.0f);
  Probe looting(&first.surface, room, "wind"), bare(&second.surface, room, "wind");
  bare.spawnLoot(false);
  // Counts spawns through the ids the spawner hands out: it spawns an item of its own and returns
  // that id. The call uses up an id itself, hence the extra -1 in the differences: if before is
  // 10, six drops take 11 to 16 and the next call returns 17, so 17 - 10 - 1 = 6.
  const auto spawnedSoFar = [this] {
    int id = -1;
    room.room->itemSpawner()->spawn(Keys::COMPASS_PROGRESS, &id, 0.0f, 0.9f, 0.5f, nullptr, "");
    return id;
  };
  const int before = spawnedSoFar();

  looting.destroyEntity();
  looting.destroyEntity();
  looting.update(0.01);
  EXPECT_EQ(std::count(looting.calls.begin(), looting.calls.end(), "death"), 1);
  EXPECT_EQ(spawnedSoFar() - before - 1, 6) << "six minor loot drops";

  const int middle = spawnedSoFar();
  bare.destroyEntity();
  bare.update(0.01);
  EXPECT_EQ(spawnedSoFar() - middle - 1, 0);

  // Scenery entities are not spared by a mass destruction.
  Placed third(0.9f, 0.0f);
  Probe scenery(&third.surface, room, "wind");
  room.events.publish(Event::EnemyMassDestruction{});
  EXPECT_EQ(scenery.calls, std::vector<std::string>{"death"});
  // Checked without an update in between: the hook and the switching off of the body both happen
  // while the message is being published.
  EXPECT_FALSE(third.body.activated);

  // Overriding death keeps the body.
  Placed fourth(1.2f, 0.0f);
  Probe kept(&fourth.surface, room, "wind");
  kept.setOverrideDeath(true);
  kept.destroyEntity();
  EXPECT_TRUE(fourth.body.activated);
}

TEST_F(NativeEntityTest, HelpersPlaceScaleAndDraw) {
  Placed placed(0.2f, 0.3f);
  Probe probe(&placed.surface, room, "wind");
  // Scaling is about the centre of the box: the width goes from 0.08 to 0.16 while the centre
  // stays at 0.2 + 0.04 = 0.24, so the left edge moves to 0.16.
  probe.bbScaleX(2.0f);
  EXPECT_FLOAT_EQ(placed.body.bb.width, 0.16f);
  EXPECT_FLOAT_EQ(placed.body.bb.x + placed.body.bb.width / 2, 0.24f);
  probe.bbScaleY(0.5f);
  EXPECT_FLOAT_EQ(placed.body.bb.height, 0.05f);
  // Factors apply to the original size, not the current one: 1.0 brings the width back from 0.16
  // to 0.08.
  probe.bbScaleX(1.0f);
  EXPECT_FLOAT_EQ(placed.body.bb.width, 0.08f);
  // translate takes the centre of the box, so the corner lands half a width to the left, -0.08 / 2
  // = -0.04, and half a height up, 0.05 / 2 = 0.025.
  probe.translate(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(placed.body.bb.x, -0.04f);
  EXPECT_FLOAT_EQ(placed.body.bb.y, 0.025f);
  EXPECT_FLOAT_EQ(probe.entityZValue(), 0.25f);
  for (int i = 0; i < 10000; ++i) {
    const float r = probe.rand();
    ASSERT_TRUE(r >= 0.0f && r < 1.0f) << r;
  }

  probe.update(0.01);
  EXPECT_EQ(probe.calls, std::vector<std::string>{"update"});
  PhysicalProperties shield;
  probe.blockedByPlayer(&placed.surface, &shield);
  EXPECT_FALSE(placed.body.blocked) << "not blockable by default";
  probe.blockable(true);
  probe.blockedByPlayer(&placed.surface, &shield);
  EXPECT_TRUE(placed.body.blocked);
  EXPECT_EQ(probe.calls.back(), "blocked");
}

} // namespace
} // namespace Velkor
