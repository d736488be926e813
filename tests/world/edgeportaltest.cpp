/*
 * Checks when an edge portal publishes its transition and when it stays silent. A case makes a
 * player, enters a room, moves the player and reads what published has recorded. Whether a portal
 * works shows on its body as soon as the room is entered: with an arrival id and a target level it
 * has an owner and a signal, otherwise neither.
 */
#include "content/levelbuilder.h"
#include "gameplay/objects/edgeportal.h"
#include "gameplay/objects/objectevents.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "render/surface.h"
#include "support/playerharness.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

// A floor with a portal at its right end; the player starts left of it.
class EdgePortalTest : public ::testing::Test {
protected:
  EdgePortalTest() {
    h.addResource("TILE");
    SurfaceProperty loot;
    loot.physics = Physics::DYNAMIC;
    loot.gravity = true;
    loot.type = 20;
    h.addResource("CRATE", 16, 16, loot);
    // Columns -14 to 14 make 29 tiles with the ids 0 to 28, so the portal placed next has id 29.
    // FLOOR_TILES has to follow a change of this range.
    for (int gx = -14; gx <= 14; ++gx) level.place("TILE", static_cast<float>(gx), -3.0f);
  }

  // The floor with a portal at its right end, after the 29 floor tiles.
  Content::LevelBuilder withPortal(const std::string& arrival, const std::string& target) const {
    // A copy, so the fixture's own level stays a bare floor for the next case.
    Content::LevelBuilder room = level;
    LevelRecord& portal = room.place("", 6.0f, 5.0f, 1.0f, 8.0f);
    portal.kind = 7;
    portal.name0 = "EAST";
    portal.name1 = arrival;
    portal.name2 = target;
    return room;
  }

  EdgePortal* portal() const { return dynamic_cast<EdgePortal*>(h.room->objectById(FLOOR_TILES)); }

  void walkRightFor(int frames) {
    h.player->actionKeyPressed(InputAction::Right, false);
    h.playFrames(frames);
    // Releasing the key keeps the walk from running on into the next step of a test.
    h.player->actionKeyReleased(InputAction::Right, false);
  }

  static constexpr int FLOOR_TILES = 29;
  Tests::PlayerHarness h;
  Content::LevelBuilder level{"test/room.level"};
  Tests::Recorder<Event::EdgePortalTransition> published{&h.events};
};

TEST_F(EdgePortalTest, ThePlayersTouchPublishesTheFourStringsInEverySubStep) {
  h.makePlayer();
  h.enter(withPortal("WEST", "test/next.level"));
  ASSERT_NE(portal(), nullptr);
  const PhysicalProperties* body = h.room->surfaceOf(portal())->body;
  EXPECT_EQ(body->owner, portal());
  EXPECT_EQ(body->signal, Physics::SIGNAL_ON);
  EXPECT_FALSE(body->resolveDynamic);

  h.player->setPosition(Vector2(0.3f, 0.0f));
  // Near the portal but not in it, the player must cause no event; otherwise the walk below would
  // prove nothing.
  h.playFrames(20);
  EXPECT_TRUE(published.received.empty());
  walkRightFor(40);
  ASSERT_FALSE(published.received.empty());
  const EdgePortalData& data = published.received.front().data;
  EXPECT_EQ(data.sourceId, "EAST");
  EXPECT_EQ(data.targetId, "WEST");
  EXPECT_EQ(data.sourceLevel, "test/room.level");
  EXPECT_EQ(data.targetLevel, "test/next.level");

  // Standing in it: at least once per 0.01 s sub-step, and the portal is never pushed.
  const float portalX = body->bb.x;
  h.player->setPosition(Vector2(portalX, 0.0f));
  h.playFrames(20);
  // Drops the events of settling in, so that the next frame is counted alone: 0.05 s holds five
  // sub-steps of 0.01 s.
  published.received.clear();
  h.playFrame(0.05);
  EXPECT_GE(published.received.size(), 5u);
  EXPECT_EQ(body->bb.x, portalX);
}

TEST_F(EdgePortalTest, APortalThatLeadsNowhereAndOtherBodiesPublishNothing) {
  struct Case {
    const char* arrival;
    const char* target;
  };
  // Either string missing is enough to switch the portal off, and so are both.
  for (const Case& c : {Case{"", "test/next.level"}, Case{"WEST", ""}, Case{"", ""}}) {
    SCOPED_TRACE(std::string(c.arrival) + " / " + c.target);
    h.makePlayer();
    h.enter(withPortal(c.arrival, c.target));
    const PhysicalProperties* body = h.room->surfaceOf(portal())->body;
    EXPECT_EQ(body->owner, nullptr);
    EXPECT_EQ(body->signal, 0);
    EXPECT_TRUE(body->resolveDynamic);
    h.player->setPosition(Vector2(0.3f, 0.0f));
    // Longer than the 40 frames that reach the working portal in the test above.
    walkRightFor(60);
    EXPECT_TRUE(published.received.empty());
  }

  h.makePlayer();
  // This portal works, so the silence that follows is due to the crate not being the player.
  h.enter(withPortal("WEST", "test/next.level"));
  // A crate falls through the portal; the player stays away.
  h.room->itemSpawner()->spawnGrid("CRATE", nullptr, 6.0f, 3.0f, 0.0f, nullptr, "");
  h.playFrames(60);
  EXPECT_TRUE(published.received.empty());
}

} // namespace
} // namespace Velkor
