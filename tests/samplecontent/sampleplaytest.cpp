// The sample rooms played as a player meets them: the real stage, player script, physics
// and Lua on the generated content, headless, driven by the player's keys.
#include "core/events.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/notesbubble.h"
#include "gameplay/objects/conduitmagnetblock.h"
#include "gameplay/objects/spiketrap.h"
#include "gameplay/player/compass.h"
#include "resources/playerkeys.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "render/gridcoordsystem.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/enemies.h"
#include "samplecontent/equipment.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/objects.h"
#include "samplecontent/pictures.h"
#include "samplecontent/places.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/sampleplay.h"
#include "samplecontent/sheetframe.h"
#include "samplecontent/tradecontent.h"
#include "samplecontent/traversal.h"
#include "scripting/scripteventaggregator.h"
#include "scriptvalues/luatypes.h"
#include "support/logcapture.h"
#include "support/recorder.h"
#include "resources/screenkeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using Tests::SamplePlayTest;

constexpr int SECOND = SamplePlayTest::SECOND;

// Whether the box (top-left corner, y up) reaches into the screen the camera shows.
bool InView(const ViewPort& view, const BoundingBox& box) {
  return box.x <= view.x + 1.0f && box.x + box.width >= view.x - 1.0f && box.y >= view.y - 1.0f &&
         box.y - box.height <= view.y + 1.0f;
}

// The live objects of a room, by id; spawned ones lie past the level's records.
std::vector<InteractiveObject*> Objects(const PlayableArea& room) {
  std::vector<InteractiveObject*> found;
  for (int id = 0; id < 4000; ++id)
    if (InteractiveObject* object = room.objectById(id)) found.push_back(object);
  return found;
}

// What of the room a player can strike overlaps the box, by picture; empty when nothing does.
std::string StrikableOverlapping(const PlayableArea& room, const BoundingBox& box) {
  std::string found;
  for (InteractiveObject* object : Objects(room)) {
    const auto* enemy = dynamic_cast<const Enemy*>(object);
    if (enemy == nullptr || !enemy->damageMode() || enemy->body() == nullptr || !enemy->body()->activated) continue;
    const BoundingBox& b = enemy->body()->bb;
    if (box.x < b.x + b.width && b.x < box.x + box.width && box.y - box.height < b.y && b.y - b.height < box.y)
      found += " " + room.surfaceOf(object)->resourceName;
  }
  return found;
}

const Sample::ShowcaseDoor& Showcase(const std::string& level) {
  for (const Sample::ShowcaseDoor& door : Sample::ShowcaseDoors())
    if (door.level == level) return door;
  throw std::logic_error("no showcase room " + level);
}

TEST_F(SamplePlayTest, WalkingRightThroughARoomTheCameraKeepsThePlayerInView) {
  for (const std::string& level : {Sample::MARKET_LEVEL, Sample::TRAINING_LEVEL, Sample::END_SHRINE_LEVEL,
                                   Sample::CAVERN_LEVEL, Sample::PUZZLES_LEVEL}) {
    SCOPED_TRACE(level);
    Tests::Recorder<Event::GameOver> deaths(&events);
    GameStage& stage = start(level);
    ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
    stage.actionKeyPressed(InputAction::Right);
    for (int i = 0; i < 5 * SECOND && deaths.received.empty(); ++i) {
      frame();
      ASSERT_TRUE(playerInView()) << "frame " << i << ": " << where();
    }
    stage.actionKeyReleased(InputAction::Right);
  }
}

TEST_F(SamplePlayTest, ARoomThatShowsCreaturesOrTrapsLetsAPlayerStandAndLook) {
  // Where a game started in the room puts the player, and where its doorway from the
  // cavern does: the player lands clear of what it can strike (standing in a creature, its
  // touches cancel a warp), and a second ticks by the script's own clocks, and 20 of them
  // pass untouched.
  for (const Sample::ShowcaseDoor& door : Sample::ShowcaseDoors()) {
    SCOPED_TRACE(door.level);
    {
      Tests::Recorder<Event::GameOver> deaths(&events);
      GameStage& stage = start(door.level);
      ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
      EXPECT_EQ("", StrikableOverlapping(*stage.room(), stage.player()->getBoundingBox()))
          << "where the game starts in it: " << where();
      for (int i = 0; i < 20 * SECOND && deaths.received.empty(); ++i) frame();
      EXPECT_TRUE(deaths.received.empty()) << "standing where the game starts in it: " << where();
    }
    {
      GameStage& stage = start(Sample::CAVERN_LEVEL);
      ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
      goThroughDoor(door.cavernDoor, door.level);
      ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
      EXPECT_EQ("", StrikableOverlapping(*stage.room(), stage.player()->getBoundingBox()))
          << "at the doorway from the cavern: " << where();
      Tests::Recorder<Event::GameOver> deaths(&events);
      for (int i = 0; i < 20 * SECOND && deaths.received.empty(); ++i) frame();
      EXPECT_TRUE(deaths.received.empty()) << "standing at the doorway from the cavern: " << where();
      goThroughDoor(door.roomDoor, Sample::CAVERN_LEVEL);
    }
  }
}

TEST_F(SamplePlayTest, WalkingRightFromThePuzzleRoomsSpawnAPlayerStopsUnhurtBeforeItsForceFields) {
  Tests::Recorder<Event::GameOver> deaths(&events);
  GameStage& stage = start(Sample::PUZZLES_LEVEL);
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  const int hp = stage.player()->health().getHitPoints();
  stage.actionKeyPressed(InputAction::Right);
  for (int i = 0; i < 3 * SECOND; ++i) frame();
  EXPECT_TRUE(deaths.received.empty()) << where();
  EXPECT_EQ(stage.player()->health().getHitPoints(), hp) << where();
}

TEST_F(SamplePlayTest, FromTheStartRoomsPortalThePlayerWalksTheCavernToTheVaultDoorAndBackOffItsLeftEdge) {
  Tests::Recorder<Event::GameOver> deaths(&events);
  const Tests::LogCapture log;
  // Arrived from the start room: standing at the cavern's west edge.
  GameStage& stage = start(Sample::CAVERN_LEVEL);
  stage.player()->setPosition(Vector2(-0.9f, -0.2f));
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  const Surface* door = stage.room()->genericPortalById(Sample::CAVERN_DOOR);
  stage.actionKeyPressed(InputAction::Right);
  EXPECT_TRUE(until([&] { return stage.player()->getBoundingBox().x >= door->body->bb.x; }, 15 * SECOND))
      << "held up on the way east: " << where();
  stage.actionKeyReleased(InputAction::Right);
  EXPECT_TRUE(deaths.received.empty());
  stage.actionKeyPressed(InputAction::Left);
  EXPECT_TRUE(until([&] { return stage.room()->file() == profile->checkpointArea() || !deaths.received.empty(); },
                    20 * SECOND))
      << "held up on the way back west: " << where();
  stage.actionKeyReleased(InputAction::Left);
  EXPECT_TRUE(deaths.received.empty());
  EXPECT_EQ(log.count("[error]"), 0);
}

// The hazard room's boss fight as a player sees it: the orbs' meter shown in the minimap's
// place, and the warp to the checkpoint refused. Looked at a second after the room shows.
class HazardFightTest : public SamplePlayTest {
protected:
  ::testing::AssertionResult inFight(bool expected) {
    for (int i = 0; i < SECOND; ++i) frame();
    const bool meter = stage->messagePump().hasBossMeter("boss.conduit");
    const bool minimap = !screen.of(UI::BORDER_MINIMAP).empty();
    const bool warp = stage->player()->canWarp();
    if (meter == expected && minimap != expected && warp != expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "in " << stage->room()->file() << ": meter " << meter << ", minimap "
                                         << minimap << ", warp open " << warp;
  }

  const Sample::ShowcaseDoor& door = Showcase(Sample::HAZARDS_LEVEL);
};

TEST_F(HazardFightTest, TheFightIsOnHoweverAGameEntersTheRoomAndEndsHoweverThePlayerLeavesIt) {
  const Tests::LogCapture log;
  // By the cavern's doorway, twice: each visit's meter fills up anew.
  GameStage& stage = start(Sample::CAVERN_LEVEL);
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  for (int visit = 1; visit <= 2; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    goThroughDoor(door.cavernDoor, Sample::HAZARDS_LEVEL);
    EXPECT_TRUE(inFight(true));
    for (int i = 0; i < 2 * SECOND; ++i) frame();
    EXPECT_EQ(stage.messagePump().bossMeterValue("boss.conduit"), 100);
    goThroughDoor(door.roomDoor, Sample::CAVERN_LEVEL);
    EXPECT_TRUE(inFight(false)) << "the doorway ends it";
  }

  // A game started in the room, as its level argument or a console jump starts one, builds
  // the room before the stage listens.
  GameStage& started = start(Sample::HAZARDS_LEVEL);
  EXPECT_TRUE(inFight(true)) << "started in the room";
  goThroughDoor(door.roomDoor, Sample::CAVERN_LEVEL);
  EXPECT_TRUE(inFight(false)) << "the doorway ends it";

  // A warp whose countdown ends in the frame the doorway's curtain opens (the player's
  // message goes out as it is drawn) leaves the room before the room first runs.
  goThroughDoor(door.cavernDoor, Sample::HAZARDS_LEVEL);
  Scripting::DispatchSoftEvent("warp-checkpoint", nullptr, &events);
  ASSERT_TRUE(until([&] { return started.room()->file() == profile->checkpointArea(); }, SECOND));
  EXPECT_TRUE(inFight(false)) << "warped out of the room as it showed";

  // A death ends the stage; Continue starts where no fight is.
  Tests::Recorder<Event::GameOver> deaths(&events);
  start(Sample::HAZARDS_LEVEL);
  ASSERT_TRUE(inFight(true));
  events.publish(Event::PlayerDied{});
  EXPECT_EQ(deaths.received.size(), 1u);
  start(profile->checkpointArea());
  EXPECT_TRUE(inFight(false)) << "after Continue";
  EXPECT_EQ(log.count("[warn]"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(HazardFightTest, TheMagnetDragsEachOrbOntoTheSparkCoilWhereItBurstsAndTheLastBurstEndsTheFight) {
  const Tests::LogCapture log;
  // The magnet, chosen on the items page.
  constexpr int MAGNET = 3;
  profile->unlockSecondary(MAGNET);
  profile->setEquipCycleFor(MAGNET, true);
  profile->saveEquipped(MAGNET);
  GameStage& stage = start(Sample::CAVERN_LEVEL);
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  goThroughDoor(door.cavernDoor, Sample::HAZARDS_LEVEL);
  ASSERT_TRUE(inFight(true));
  for (int i = 0; i < 2 * SECOND; ++i) frame();
  ASSERT_EQ(stage.messagePump().bossMeterValue("boss.conduit"), 100);

  std::vector<ConduitMagnetBlock*> orbs;
  const Surface* coil = nullptr;
  for (InteractiveObject* object : Objects(*stage.room())) {
    if (auto* orb = dynamic_cast<ConduitMagnetBlock*>(object)) orbs.push_back(orb);
    if (stage.room()->surfaceOf(object)->resourceName == Sample::SPARK_COIL) coil = stage.room()->surfaceOf(object);
  }
  ASSERT_EQ(orbs.size(), 2u);
  ASSERT_NE(coil, nullptr) << "nothing in the room bursts an orb";
  const BoundingBox spark = coil->body->bb;
  for (size_t n = 0; n < orbs.size(); ++n) {
    SCOPED_TRACE("orb " + std::to_string(n + 1));
    ConduitMagnetBlock* orb = orbs[n];
    // The room frees the orb once it has burst: only its id is asked after that.
    const int id = orb->id;
    const BoundingBox box = stage.room()->surfaceOf(orb)->body->bb;
    // On the coil, turned to the orb as a step toward it turns.
    const bool west = box.x < spark.x;
    Player& player = *stage.player();
    player.setPosition(Vector2(spark.x + (spark.width - player.getBoundingBox().width) / 2, box.y));
    ASSERT_TRUE(until([&] { return !player.inAir(); }, 2 * SECOND));
    const InputAction toward = west ? InputAction::Left : InputAction::Right;
    stage.actionKeyPressed(toward);
    frame();
    stage.actionKeyReleased(toward);
    frame();
    // The magnet held until the orb is gone.
    stage.actionKeyPressed(InputAction::Secondary);
    const bool burst = until([&] { return stage.room()->objectById(id) == nullptr; }, 5 * SECOND);
    stage.actionKeyReleased(InputAction::Secondary);
    ASSERT_TRUE(burst) << "the orb did not burst: orb at " << Describe(stage.room()->surfaceOf(orb)->body->bb)
                       << ", coil at " << Describe(spark) << ", " << where();
    frame();
    if (n + 1 < orbs.size()) {
      EXPECT_EQ(stage.messagePump().bossMeterValue("boss.conduit"), 50) << "the burst lowers the meter";
      EXPECT_TRUE(inFight(true)) << "an orb is left";
    }
  }
  EXPECT_TRUE(inFight(false)) << "with the last orb gone the fight is over";
  EXPECT_EQ(log.count("[warn]"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(SamplePlayTest, AtTheEndOfTheCompasssCountdownThePlayerStandsAtItsCheckpointAsContinueWouldPlaceIt) {
  const Tests::LogCapture log;
  // The start room's checkpoint by its doorway, lit as a player lights it, by walking in.
  const std::string checkpointRoom = profile->checkpointArea();
  GameStage& lit = start(checkpointRoom);
  const Vector2 first = profile->spawnPosition();
  const Surface* checkpoint = nullptr;
  for (InteractiveObject* object : Objects(*lit.room())) {
    const Surface* surface = lit.room()->surfaceOf(object);
    if (surface->resourceName == Sample::CHECKPOINT_SHEET &&
        (checkpoint == nullptr || surface->body->bb.x > checkpoint->body->bb.x))
      checkpoint = surface;
  }
  ASSERT_NE(checkpoint, nullptr);
  lit.player()->setPosition(Vector2(checkpoint->body->bb.x, checkpoint->body->bb.y));
  ASSERT_TRUE(until([&] { return profile->spawnPosition().x != first.x; }, 2 * SECOND));
  const Vector2 spawn = profile->spawnPosition();

  // Where Continue starts the game.
  const Vector2 continued = start(checkpointRoom).player()->position();
  EXPECT_NEAR(continued.x, spawn.x, 1e-5f);
  EXPECT_NEAR(continued.y, spawn.y, 1e-5f);

  // The items page's warp from every room a player can carry the compass to, narrow or
  // wide, near the checkpoint or far from it. The hazard room's fight closes the warp.
  std::vector<std::string> rooms;
  for (const Sample::Place& place : Sample::Places())
    if (place.level != Sample::HAZARDS_LEVEL && std::find(rooms.begin(), rooms.end(), place.level) == rooms.end())
      rooms.push_back(place.level);
  // Standing where a player arrives: a showcase room by its doorway from the cavern.
  const auto doors = Sample::ShowcaseDoors();
  for (const std::string& room : rooms) {
    SCOPED_TRACE(room);
    const auto door = std::find_if(doors.begin(), doors.end(), [&](const auto& d) { return d.level == room; });
    start(door == doors.end() ? room : Sample::CAVERN_LEVEL);
    if (door != doors.end()) goThroughDoor(door->cavernDoor, room);
    GameStage& stage = *this->stage;
    ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
    ASSERT_TRUE(stage.player()->canWarp());
    const int hp = stage.player()->health().getHitPoints();
    events.publish(Event::WarpToCheckpoint{});
    for (int i = 0; i < 4 * SECOND; ++i) frame();
    EXPECT_EQ(stage.room()->file(), room) << "still counting down";
    ASSERT_TRUE(stage.player()->compass().shown()) << "the countdown stopped; hit points " << hp << " then "
                                                   << stage.player()->health().getHitPoints() << ", " << where();
    ASSERT_TRUE(until([&] { return stage.room()->file() == checkpointRoom && stage.transition() == nullptr; }, SECOND))
        << "the warp left the player in " << stage.room()->file() << ": " << where();
    EXPECT_NEAR(stage.player()->position().x, continued.x, 1e-5f) << where();
    EXPECT_NEAR(stage.player()->position().y, continued.y, 1e-5f) << where();
    // And the player stays there, on the floor.
    ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND)) << where();
    EXPECT_NEAR(stage.player()->position().x, continued.x, 0.05f) << where();
  }
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(SamplePlayTest, TheTraversalRoomsSpikeTrapsStrikeInViewOfAPlayerRunningUpAndRestInThePitBeforeThePlayerGetsThere) {
  Tests::Recorder<Event::TrapTriggered> triggers(&events);
  Tests::Recorder<Event::GameOver> deaths(&events);
  GameStage& stage = start(Sample::TRAVERSAL_LEVEL);
  std::vector<const SpikeTrap*> traps;
  const Surface* zone = nullptr;
  for (InteractiveObject* object : Objects(*stage.room())) {
    if (const auto* trap = dynamic_cast<const SpikeTrap*>(object)) traps.push_back(trap);
    const Scripting::LuaMember* arguments = stage.room()->surfaceOf(object)->scriptArguments();
    if (arguments != nullptr && arguments->table().count("event") != 0 &&
        arguments->table().at("event")->text() == "traps-near")
      zone = stage.room()->surfaceOf(object);
  }
  ASSERT_EQ(traps.size(), 3u);
  ASSERT_NE(zone, nullptr);
  // Eight cells short of the zone, standing.
  stage.player()->setPosition(Vector2(zone->body->bb.x - 8 * 0.08f, zone->body->bb.y));
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 3 * SECOND));
  EXPECT_TRUE(triggers.received.empty()) << "unsprung until the player comes near";

  const float pitEdge = traps[0]->body()->bb.x;
  stage.actionKeyPressed(InputAction::Right);
  ASSERT_TRUE(until([&] { return !triggers.received.empty(); }, 3 * SECOND)) << where();
  for (const SpikeTrap* trap : traps) EXPECT_TRUE(InView(view(), trap->body()->bb)) << "set off in view; " << where();
  ASSERT_TRUE(until([&] { return triggers.received.size() == 2; }, 3 * SECOND));
  // The pit's kerb is the cell before it.
  const BoundingBox player = stage.player()->getBoundingBox();
  EXPECT_LT(player.x + player.width, pitEdge - 0.08f) << "at rest before a running player reaches the pit's kerb";
  stage.actionKeyReleased(InputAction::Right);
  EXPECT_TRUE(deaths.received.empty());
}

TEST_F(SamplePlayTest, TheArmourysParticlesAndTheTrainingGroundsSkullAreSeenSoonAfterArrivingAndAgainLater) {
  struct Thing {
    const std::string& level;
    const std::string& resource;
  };
  const Thing things[] = {
      {Sample::ARMOURY_LEVEL, Sample::EMBER},
      {Sample::ARMOURY_LEVEL, Sample::SPARK},
      {Sample::ARMOURY_LEVEL, Sample::SHARD},
      {Sample::ARMOURY_LEVEL, Sample::SMOKE},
      {Sample::ARMOURY_LEVEL, Keys::Particles::ARROW_AFTER_IMAGES},
      {Sample::ARMOURY_LEVEL, Keys::Particles::EXPLOSION_DUST},
      {Sample::ARMOURY_LEVEL, Keys::Particles::EXPLOSION_FIRE},
      {Sample::TRAINING_LEVEL, Sample::GHOST_SKULL},
  };
  constexpr int SOON = 6 * SECOND, LATER = 12 * SECOND, UNTIL = 18 * SECOND;
  for (const std::string& level : {Sample::ARMOURY_LEVEL, Sample::TRAINING_LEVEL}) {
    SCOPED_TRACE(level);
    GameStage& stage = start(Sample::CAVERN_LEVEL);
    ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
    goThroughDoor(Showcase(level).cavernDoor, level);
    // Frames after the entry transition in which each thing was alive, shown and in view.
    std::map<std::string, std::vector<int>> seen;
    for (int i = 0; i < UNTIL; ++i) {
      frame();
      for (InteractiveObject* object : Objects(*stage.room())) {
        const Surface* surface = stage.room()->surfaceOf(object);
        const auto* enemy = dynamic_cast<const Enemy*>(object);
        if (object->removed || !surface->visible || (enemy != nullptr && enemy->hitpointsLeft() <= 0)) continue;
        if (InView(view(), surface->body->bb)) seen[surface->resourceName].push_back(i);
      }
    }
    for (const Thing& thing : things) {
      if (thing.level != level) continue;
      const std::vector<int>& frames = seen[thing.resource];
      EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](int f) { return f < SOON; }))
          << thing.resource << " is seen soon after arriving";
      EXPECT_TRUE(std::any_of(frames.begin(), frames.end(), [&](int f) { return f >= LATER; }))
          << thing.resource << " is seen again later";
    }
  }
}

TEST_F(SamplePlayTest, AHeldJumpFromTheFloorClearsEachStartRoomWallWithRoomToSpare) {
  // On the floor beside a wall, on either side: walking at it stops there, and space held
  // from the floor carries the player over its top with at least half a cell to spare (the
  // top of the player's rise against the wall's top). East of the east wall is the room's
  // last column, where a player from the cavern arrives.
  constexpr float CELL_WIDTH = 0.08f, CELL_HEIGHT = 2.0f / 15.0f, FLOOR_TOP = -0.6f, EPSILON = 0.001f;
  for (int column : Sample::START_WALL_COLUMNS)
    for (int direction : {1, -1}) {
      SCOPED_TRACE("the wall in column " + std::to_string(column) + (direction > 0 ? ", from the west" : ", from the east"));
      GameStage& stage = start(profile->checkpointArea());
      TilePhysicsEngine& physics = *stage.room()->physics();
      const float left = -1.0f + column * CELL_WIDTH, right = left + CELL_WIDTH;
      // Its top: the stones stacked on the floor in its column.
      float top = FLOOR_TOP;
      for (bool stacked = true; stacked;) {
        stacked = false;
        for (const auto& [key, body] : physics.staticBodies())
          if (body->bb.x < right - EPSILON && body->bb.x + body->bb.width > left + EPSILON &&
              std::abs(body->bb.y - body->bb.height - top) < EPSILON) {
            top = body->bb.y;
            stacked = true;
          }
      }
      ASSERT_GT(top, FLOOR_TOP + CELL_HEIGHT) << "no wall there";

      Player& player = *stage.player();
      const float width = player.getBoundingBox().width;
      player.setPosition(Vector2(direction > 0 ? left - EPSILON - width : right + EPSILON, -0.3f));
      ASSERT_TRUE(until([&] { return !player.inAir(); }, 2 * SECOND));
      // The platform rides between the walls: on their inner sides the player waits until it
      // has gone by, as a player would.
      const auto clearOverhead = [&] {
        const BoundingBox box = player.getBoundingBox();
        for (const auto& [key, body] : physics.dynamicBodies())
          if (body->interactionType == 7 && body->bb.x < box.x + box.width + CELL_WIDTH / 2 &&
              body->bb.x + body->bb.width > box.x - CELL_WIDTH / 2)
            return false;
        return true;
      };
      ASSERT_TRUE(until(clearOverhead, 10 * SECOND));
      const auto past = [&] {
        const BoundingBox box = player.getBoundingBox();
        return direction > 0 ? box.x >= right : box.x + box.width <= left;
      };
      const InputAction toward = direction > 0 ? InputAction::Right : InputAction::Left;
      stage.actionKeyPressed(toward);
      for (int i = 0; i < SECOND / 2; ++i) frame();
      EXPECT_FALSE(past()) << "walked over it without a jump";

      stage.actionKeyPressed(InputAction::Jump);
      frame();
      float rise = FLOOR_TOP;
      ASSERT_TRUE(until([&] {
        const BoundingBox box = player.getBoundingBox();
        rise = std::max(rise, box.y - box.height);
        return !player.inAir();
      }, 2 * SECOND)) << where();
      stage.actionKeyReleased(InputAction::Jump);
      stage.actionKeyReleased(toward);
      EXPECT_TRUE(past()) << "the jump did not clear it: " << where();
      EXPECT_GE(rise - top, CELL_HEIGHT / 2) << "the rise topped the wall by " << (rise - top) / CELL_HEIGHT << " cells";
    }
}

TEST_F(SamplePlayTest, TheMinimapsWindowIsTheScreenAreaTheChecksCountAsHidden) {
  // Shown by default: its border tiles, drawn where the window stands, span the area the
  // fixture leaves out, and nothing more.
  start(Sample::CAVERN_LEVEL);
  frame();
  const std::vector<Tests::Draw> tiles = screen.of(UI::BORDER_MINIMAP);
  ASSERT_FALSE(tiles.empty()) << "no minimap drawn";
  ScreenArea drawn{1e9f, 1e9f, -1e9f, -1e9f};
  for (const Tests::Draw& tile : tiles) {
    const Vector3& corner = tile.surface->translation();
    drawn.left = std::min(drawn.left, corner.x);
    drawn.top = std::max(drawn.top, corner.y);
    drawn.right = std::max(drawn.right, corner.x + tile.width * GridCoordSystem::Unit.w);
    drawn.bottom = std::min(drawn.bottom, corner.y - tile.height * GridCoordSystem::Unit.h);
  }
  const ScreenArea hidden = Minimap();
  constexpr float EPSILON = 1e-4f;
  EXPECT_NEAR(drawn.left, hidden.left, EPSILON);
  EXPECT_NEAR(drawn.right, hidden.right, EPSILON);
  EXPECT_NEAR(drawn.bottom, hidden.bottom, EPSILON);
  EXPECT_NEAR(drawn.top, hidden.top, EPSILON);
}

// The conduit bullets drop their trail at depth 1, nearer than the minimap's window (0.999),
// which is drawn after the room: in the second bestiary they fly below the window, so no
// bullet is drawn over it.
TEST_F(SamplePlayTest, TheSecondBestiarysConduitBulletsFlyBelowTheMinimap) {
  start(Sample::BESTIARY2_LEVEL);
  const ScreenArea map = Minimap();
  constexpr float EPSILON = 1e-4f;
  int nearer = 0;
  // Four bullets, one after another on each of the room's rows.
  for (int i = 0; i < 8 * SECOND; ++i) {
    frame();
    const std::vector<Tests::Draw> window = screen.of(UI::BORDER_MINIMAP);
    ASSERT_FALSE(window.empty()) << "no minimap drawn";
    for (const Tests::Draw& bullet : screen.of(Sample::CONDUIT_BULLET)) {
      if (bullet.z <= window.front().z) continue;
      ++nearer;
      const float left = GridCoordSystem::Unit.w * bullet.x - 0.5f * GridCoordSystem::Unit.w + bullet.viewX;
      const float top = GridCoordSystem::Unit.h * bullet.y + 0.5f * GridCoordSystem::Unit.h + bullet.viewY;
      const float right = left + bullet.width * GridCoordSystem::Unit.w;
      const float bottom = top - bullet.height * GridCoordSystem::Unit.h;
      ASSERT_FALSE(right > map.left + EPSILON && left < map.right - EPSILON && top > map.bottom + EPSILON &&
                   bottom < map.top - EPSILON)
          << "a bullet drawn over the minimap, from (" << left << ", " << top << ") to (" << right << ", " << bottom
          << ") on the screen, frame " << i;
    }
  }
  EXPECT_GT(nearer, 0) << "no bullet's trail drawn";
}

// The grasping arm lies in wait on the second bestiary's floor, its idle picture drawn on its
// body: the claw rises from the top of the grass, not from inside it.
TEST_F(SamplePlayTest, TheGraspingArmWaitsWithItsClawOutOfTheFloor) {
  start(Sample::BESTIARY2_LEVEL);
  for (int i = 0; i < SECOND; ++i) frame();
  const std::vector<Tests::Draw> arms = screen.of(Sample::GRASPING_ARM);
  ASSERT_EQ(1u, arms.size()) << where();
  const Tests::Draw& arm = arms.front();
  ASSERT_EQ("idle", arm.track);
  float floor = -1e9f;
  for (const Tests::Draw& grass : screen.of(Sample::GRASS_TILE))
    if (grass.x < arm.x + arm.width && grass.x + grass.width > arm.x) floor = std::max(floor, grass.y);
  ASSERT_GT(floor, -1e9f) << "no grass drawn under the arm";

  const Pak::AtlasPixels pixels = Pak::DecodeImage(*pack, "resources.pak");
  const Resource& resource = pack->resourceIndex().at(Sample::GRASPING_ARM);
  int idle = -1;
  for (const Track& track : resource.trackCollection.tracks)
    if (track.name == "idle") idle = track.start;
  ASSERT_GE(idle, 0);
  const Tests::SheetFrame picture(*pack, pixels, resource, idle);
  const Tests::SheetFrame::Ink ink = picture.ink();
  const float pixel = arm.height / static_cast<float>(picture.height);
  const float inkTop = arm.y - ink.top * pixel, inkBottom = arm.y - (ink.bottom + 1) * pixel;
  EXPECT_NEAR(floor, inkBottom, pixel) << "the arm's foot " << (floor - inkBottom) / pixel << " pixels into the floor";
  EXPECT_GE(inkTop - floor, 8 * pixel) << "the claw shows " << (inkTop - floor) / pixel << " pixels above the floor";
}

// What a player watches of one kind of thing in the second bestiary room: the longest spell in
// which one of them was alive and in view, and whether one ended in view.
struct Watched {
  const char* readme;
  const std::string* resource;
  double seconds;  // the shortest spell that is long enough to watch
  const char* endedBy = nullptr;  // what the room shows ending one, in view
  int frames = 0;
  int longest = 0;
  int unseen = 0;
  bool endedInView = false;
};

TEST_F(SamplePlayTest, ThePlayerWalkingTheSecondBestiaryRoomWatchesEachCreatureAliveAndSeesTheRoomEndSome) {
  // A spell of blinking (0.1 s off) or a frame between one thing and the next does not end it.
  constexpr int BLINK = SECOND / 4;
  std::vector<Watched> watched{
      {"conduit bullets", &Sample::CONDUIT_BULLET, 1.5},
      {"fish in a tank", &Sample::BULB_FISH, 3.0, "the zone by the glass"},
      {"fish in a tank", &Sample::GLOW_FISH, 3.0},
      {"note bubbles", &Sample::NOTE_BUBBLE, 1.5},
      {"eyes", &Sample::SMALL_EYE, 1.5},
      {"a gear walker on guides", &Sample::GEAR_WALKER, 3.0, "the brazier"},
      {"a brazier", &Sample::BRAZIER, 3.0},
      {"a harpoon", &Sample::HARPOON, 3.0},
      {"necro fire", &Sample::NECRO_FIRE, 1.5},
      {"the grasping arm", &Sample::GRASPING_ARM, 3.0},
      {"bubble spews", &Sample::BUBBLE_SPEW, 1.0},
  };
  bool poppedInView = false;

  GameStage& stage = start(Sample::CAVERN_LEVEL);
  ASSERT_TRUE(until([&] { return !stage.player()->inAir(); }, 2 * SECOND));
  goThroughDoor("c02-bestiary2", Sample::BESTIARY2_LEVEL);
  stage.player()->debug_setGodMode(true);

  std::map<int, bool> wasInView;
  int highest = 0;
  const auto look = [&] {
    std::vector<bool> seen(watched.size(), false);
    for (int id = 0; id <= highest + 1024; ++id) {
      InteractiveObject* object = stage.room()->objectById(id);
      const Surface* surface = object != nullptr ? stage.room()->surfaceOf(object) : nullptr;
      if (surface == nullptr || surface->body == nullptr) continue;
      highest = std::max(highest, id);
      for (size_t k = 0; k < watched.size(); ++k) {
        if (surface->resourceName != *watched[k].resource) continue;
        const auto* enemy = dynamic_cast<const Enemy*>(object);
        const bool alive = enemy == nullptr || surface->body->activated;
        const bool shown = wholeOnScreen(surface->body->bb);
        if (alive && shown && surface->visible) seen[k] = true;
        if (!alive && wasInView[id] && shown) watched[k].endedInView = true;
        wasInView[id] = alive && shown;
        if (const auto* bubble = dynamic_cast<const NotesBubble*>(object))
          poppedInView = poppedInView || (bubble->popped() && shown);
      }
    }
    for (size_t k = 0; k < watched.size(); ++k) {
      Watched& w = watched[k];
      if (seen[k]) {
        w.frames += w.unseen + 1;
        w.unseen = 0;
      } else if (w.frames > 0 && ++w.unseen > BLINK) {
        w.frames = 0;
        w.unseen = 0;
      }
      w.longest = std::max(w.longest, w.frames);
    }
  };
  const auto wait = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      frame();
      look();
    }
  };
  const auto walk = [&](InputAction key, const std::function<bool(float)>& arrived) {
    stage.actionKeyPressed(key);
    for (int i = 0; i < 10 * SECOND && !arrived(stage.player()->getBoundingBox().x / GridCoordSystem::Unit.w); ++i) {
      frame();
      look();
    }
    stage.actionKeyReleased(key);
    EXPECT_TRUE(arrived(stage.player()->getBoundingBox().x / GridCoordSystem::Unit.w)) << where();
  };

  // Arrived on the gallery, the player looks about, walks down to the tank, onto the zone by
  // its glass, and stays, then walks to the far wall past the fires and the brazier.
  wait(2 * SECOND);
  walk(InputAction::Left, [](float column) { return column <= -11.0f; });
  wait(10 * SECOND);
  walk(InputAction::Right, [](float column) { return column >= 22.0f; });
  wait(15 * SECOND);

  for (const Watched& w : watched) {
    EXPECT_GE(w.longest, static_cast<int>(w.seconds * SECOND))
        << w.readme << " (" << *w.resource << "): watched alive for " << w.longest / double(SECOND) << " s at most";
    if (w.endedBy != nullptr) {
      EXPECT_TRUE(w.endedInView) << w.endedBy << " ended no " << *w.resource << " in view";
    }
  }
  EXPECT_TRUE(poppedInView) << "the harpoon popped no bubble in view";
}

} // namespace
} // namespace Velkor
