/*
 * Builds rooms from level files and checks which stored state is read, that two rooms of one level
 * stay apart, and that a failed build leaves nothing behind. The write helper stores one state on
 * disk, the state recorded in the profile picks the file, and create passes the harness's camera
 * and player to the factory. The profile therefore has to be set before create.
 */
#include "core/exceptions.h"
#include "core/poolallocator.h"
#include "content/levelbuilder.h"
#include "content/levelwriter.h"
#include "render/surface.h"
#include "support/playerharness.h"
#include "world/areafactory.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

const std::string LEVEL = "test/room.level";

class AreaFactoryTest : public ::testing::Test {
protected:
  AreaFactoryTest() {
    h.addResource("TILE");
    h.makePlayer();
  }

  // The room of the level as stored for that state, told apart by its music.
  void write(int state, int track) {
    Content::LevelBuilder level(LEVEL);
    level.place("TILE", 0, -3);
    level.data.backgroundTrack = track;
    Content::WriteLevel(".", LEVEL, state, level.data);
  }

  std::unique_ptr<PlayableArea> create(bool startMusic = false, const std::string& arrival = "") {
    return factory.create(LEVEL, arrival, &h.camera, h.player, nullptr, nullptr, startMusic);
  }

  // The player stays with the harness, so it is detached before the room is destroyed. The
  // reference leaves the caller's pointer empty.
  static void drop(std::unique_ptr<PlayableArea>& room) {
    room->detachPlayer();
    room.reset();
  }

  Tests::PlayerHarness h;
  AreaFactory factory{&h.context};
};

TEST_F(AreaFactoryTest, RoomsAreReadInTheStateTheProfileRecords) {
  write(0, 5);
  write(2, 6);
  auto plain = create(true, "P1");
  EXPECT_EQ(plain->backgroundTrack(), 5);
  EXPECT_EQ(plain->file(), LEVEL);
  ASSERT_EQ(h.audio.music.size(), 1u);
  EXPECT_EQ(h.audio.music[0].type, 5);
  EXPECT_TRUE(h.profile->mapPortalUsed(LEVEL, "P1"));
  drop(plain);

  h.profile->setLevelState(LEVEL, 2, nullptr);
  auto changed = create();
  EXPECT_EQ(changed->backgroundTrack(), 6);
  EXPECT_EQ(changed->file(), LEVEL) << "the room keeps the plain name";
  EXPECT_EQ(h.audio.music.size(), 1u) << "no music asked for";
  drop(changed);
  EXPECT_EQ(factory.getEventAggregator(), &h.events);
}

TEST_F(AreaFactoryTest, TwoRoomsOfOneLevelShareNothing) {
  write(0, 5);
  auto first = create();
  auto second = create();
  // The level's one tile has id 0, so the first object spawned gets 1 in either room; a counter
  // common to both would give the second room another number.
  int a = -1, b = -1;
  first->itemSpawner()->spawnGrid("TILE", &a, 0, 0, 0, nullptr, "");
  EXPECT_EQ(a, 1);
  second->itemSpawner()->spawnGrid("TILE", &b, 0, 0, 0, nullptr, "");
  EXPECT_EQ(b, 1);
  EXPECT_NE(first->physics(), second->physics());
  drop(first);
  EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), 1u);
  drop(second);
}

TEST_F(AreaFactoryTest, ALevelThatCannotBeReadFreesWhatItMade) {
  write(0, 5);
  Content::LevelBuilder broken(LEVEL);
  broken.place("TILE", 0, -3);
  broken.place("UNKNOWN", 1, -3);
  Content::WriteLevel(".", LEVEL, 3, broken.data);
  h.profile->setLevelState(LEVEL, 3, nullptr);
  // Measured here and not assumed to be zero, since the harness may hold surfaces. State 3 fails
  // on its second placement, after a good one, and state 4 has no file at all.
  const uint64_t surfaces = PoolAllocator<Surface>::get().bytesUsed();
  EXPECT_THROW(create(), std::out_of_range);
  h.profile->setLevelState(LEVEL, 4, nullptr); // no file
  EXPECT_THROW(create(), EngineException);
  EXPECT_EQ(PoolAllocator<Surface>::get().bytesUsed(), surfaces);
  EXPECT_EQ(h.events.subscriberCount<Event::PlayerDied>(), 0u);
}

} // namespace
} // namespace Velkor
