#include "app/exceptions.h"
#include "app/poolallocator.h"
#include "objects/interactiveobject.h"
#include "objects/interactiveobjectfactory.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "support/logcapture.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

SurfaceProperty Typed(int32_t type, int32_t behaviour = 0) {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  return property;
}

class PlayableAreaTest : public ::testing::Test {
protected:
  PlayableAreaTest() {
    room.addResource("TILE");
    room.addResource("PROXY", 16, 16, Typed(20));
    room.addResource("STOPPER", 16, 16, Typed(26));
    room.addResource("SWITCH", 16, 32, Typed(22));
    room.addResource("NO-BEHAVIOUR", 16, 16, Typed(6, 0));
  }

  // Scenery first, then one object of each sort, above the floor.
  Content::LevelBuilder level() const {
    Content::LevelBuilder level("test/room.level");
    level.place("TILE", -2, -3);
    level.place("PROXY", 0, 0, 1, 1, 0.5f);
    level.place("STOPPER", 1, 0, 1, 1, 0.5f);
    level.place("SWITCH", 2, 0, 1, 2, 0.5f);
    level.place("SWITCH", 3, 0, 1, 2, 0.5f);
    return level;
  }

  Tests::RoomHarness room;
};

TEST_F(PlayableAreaTest, EverySurfaceUsesAnIdAndScenerySurfacesGetNoObject) {
  const Tests::LogCapture log;
  PlayableArea& area = room.enter(level());

  EXPECT_EQ(area.objectById(0), nullptr); // the floor tile is scenery
  for (int id : {1, 2, 3, 4}) {
    ASSERT_NE(area.objectById(id), nullptr) << id;
    EXPECT_EQ(area.objectById(id)->id, id);
  }
  // Guides steer the proxy's body; the stopper is an invisible wall of its own script type.
  EXPECT_EQ(area.surfaceOf(area.objectById(1))->body->type, 1000);
  const Surface* stopper = area.surfaceOf(area.objectById(2));
  EXPECT_EQ(stopper->body->type, 22);
  EXPECT_FALSE(stopper->visible);
  // Two switches, one warning: their class is not built yet.
  EXPECT_EQ(log.count("Room object Activator (type 22) is not built yet"), 1);
}

TEST_F(PlayableAreaTest, SpawnedObjectsTakeTheNextIdAndLeaveAtTheNextRender) {
  PlayableArea& area = room.enter(level());
  int id = -1;
  Surface* spawned = area.itemSpawner()->spawnGrid("PROXY", &id, 4, 0, 0.5f, nullptr, "");
  EXPECT_EQ(id, 5);
  ASSERT_NE(area.objectById(5), nullptr);
  EXPECT_EQ(spawned->body->type, 1000);

  const auto proxiesDrawn = [this] {
    int n = 0;
    for (const auto& draw : room.draws.draws) n += draw.surface->resourceName == "PROXY";
    return n;
  };
  room.frame();
  EXPECT_EQ(proxiesDrawn(), 2);
  room.draws.clear();
  PhysicalProperties* body = spawned->body;
  area.tryRemove(5);
  area.tryRemove(42); // never handed out: nothing happens
  area.tryRemove(0);  // scenery: nothing happens
  room.frame();
  EXPECT_EQ(area.objectById(5), nullptr);
  EXPECT_TRUE(body->removed);
  EXPECT_EQ(body->owner, nullptr);
  EXPECT_EQ(proxiesDrawn(), 1) << "the removed object's surface is drawn no more";
  EXPECT_NE(area.objectById(1), nullptr);
}

TEST_F(PlayableAreaTest, FactoryMapsTypesAndBehaviours) {
  struct Case {
    int32_t type, behaviour;
    bool object;
  };
  // Types with no row, outside 0..48, or without a body get nothing; listed ones get their
  // class or, until it is built, a placeholder. A scripted object without a script is scenery,
  // and so is a directed guide without a track to take its kind from.
  const Case cases[] = {{0, 0, false},  {1, 0, false},  {2, 0, true},   {20, 0, true},  {21, 0, false},
                        {26, 0, true},  {36, 0, false}, {38, 0, false},  {41, 0, true},  {47, 0, false},
                        {48, 0, true},  {49, 0, false}, {-1, 0, false}, {6, 4, true},   {6, 79, true},
                        {6, 62, true}};
  room.addResource("PROBE", 16, 16, {});
  for (const Case& c : cases) {
    room.context.resources["PROBE"].property = Typed(c.type, c.behaviour);
    Content::LevelBuilder level("test/probe.level");
    level.place("PROBE", 0, 0, 1, 1, 0.5f);
    PlayableArea& area = room.enter(level);
    EXPECT_EQ(area.objectById(0) != nullptr, c.object) << "type " << c.type << " behaviour " << c.behaviour;
  }
}

TEST_F(PlayableAreaTest, AnEnemyWithoutBehaviourFailsTheRoomAndLeavesNothingBehind) {
  Content::LevelBuilder broken = level();
  broken.place("NO-BEHAVIOUR", 5, 0, 1, 1, 0.5f);
  const uint64_t surfaces = PoolAllocator<Surface>::get().bytesUsed();
  const uint64_t bodies = PoolAllocator<PhysicalProperties>::get().bytesUsed();
  try {
    room.enter(broken);
    FAIL() << "the room was built";
  } catch (const EntityException& e) {
    EXPECT_STREQ(e.what(), "Enemies must have a set behaviour");
  }
  EXPECT_EQ(PoolAllocator<Surface>::get().bytesUsed(), surfaces);
  EXPECT_EQ(PoolAllocator<PhysicalProperties>::get().bytesUsed(), bodies);
  // Nothing of the failed room still listens.
  EXPECT_EQ(room.events.subscriberCount<Event::DoorStartTransition>(), 0u);
}

} // namespace
} // namespace Velkor
