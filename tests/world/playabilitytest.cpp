// Every sample room, entered at every place a player arrives, played for a minute with a
// seeded random mix of keys and for a minute with none: the player stays in the room and
// out of its walls, the camera shows the player, and standing still is safe.
//
// A failure names the room, the arrival and the seed. To replay one:
//   DUSK_PLAYABILITY_SEED=<seed> test_world --gtest_filter='*Playability*<room's test name>*'
#include "gameplay/player/player.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "profile/checkpointsteps.h"
#include "render/surface.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/creditscontent.h"
#include "samplecontent/enemies.h"
#include "samplecontent/equipment.h"
#include "samplecontent/hazardpuzzles.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "samplecontent/storyshrine.h"
#include "samplecontent/tradecontent.h"
#include "samplecontent/traversal.h"
#include "scriptvalues/luatypes.h"
#include "scriptvalues/scriptevents.h"
#include "support/samplestage.h"
#include "world/binaryloader.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"
#include "worlddata/mapreader.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace Velkor {
namespace {

// The one level that keeps its spawn arrival even when a story restart names it too.
const std::string START = "duskspire/c01.level";

constexpr double DT = 1.0 / 60.0;
// One minute of play: 3600 steps of DT.
constexpr int RUN_FRAMES = 60 * 60;
// The first 20 seconds, 1200 frames. A player standing still who dies later than that ends the run
// without a failure.
constexpr int STILL_SAFE_FRAMES = 20 * 60;
// Frames in a row the player's box may reach into a wall before that counts.
constexpr int STUCK_FRAMES = 10;
// How far into a wall's box counts as in it; resting on a floor touches it.
constexpr float WALL_DEPTH = 0.01f;
// Tolerance when the player's box is compared with the left, right and lower bounds of the room,
// so that touching an edge does not count as leaving.
constexpr float EDGE_SLACK = 0.01f;

// Rooms meant to kill a player who stands still where they arrive.
const std::set<std::string> kTrapRooms = {};

// Paths in the sample content are relative to the folder that the build passes in as
// DUSK_SAMPLE_CONTENT.
std::string Content(const std::string& path) { return std::string(DUSK_SAMPLE_CONTENT) + "/" + path; }

// Every room of the sample content: the map's, the story's restart rooms and the rooms
// the map leaves out.
std::vector<std::string> SampleRooms() {
  // A set, because the constants, the map and the restarts may name the same room. It also sorts
  // the names, so the tests and their arrivals come in the same order on each run.
  std::set<std::string> rooms{Sample::BESTIARY_LEVEL,  Sample::BESTIARY2_LEVEL, Sample::ENDING_LEVEL,
                              Sample::END_SHRINE_LEVEL, Sample::TRAINING_LEVEL,  Sample::ARMOURY_LEVEL,
                              Sample::HAZARDS_LEVEL,    Sample::PUZZLES_LEVEL,   Sample::CAVERN_LEVEL,
                              Sample::VAULT_LEVEL,      Sample::STORY_SHRINE_LEVEL, Sample::MARKET_LEVEL,
                              Sample::TRAVERSAL_LEVEL};
  const Map::MapReader map(Content(Map::MAP_FILE));
  for (std::size_t world = 0; world < map.worldCount(); ++world)
    for (const auto& entry : map.rooms(static_cast<int>(world))) rooms.insert(entry.first);
  for (const Progress::Restart& restart : Progress::Restarts()) rooms.insert(restart.level);
  // Only names whose level file for state 0 exists are kept, since arrivals() loads each room
  // returned here.
  std::vector<std::string> found;
  for (const std::string& room : rooms)
    if (boost::filesystem::exists(Content(LevelFilePath(room, 0)))) found.push_back(room);
  return found;
}

// gtest allows only letters, digits and underscores in a parameter name: "duskspire/c01.level"
// becomes "duskspire_c01_level". Two rooms that differ only in punctuation would get the same
// name, which gtest refuses.
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name;
  for (char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

// One way into a room.
struct Arrival {
  // The kind decides which other fields count: arrive() reads from and id for edge portals, also
  // arrivalId for doors, from with x and y for scene loads, and x and y alone for CHECKPOINT and
  // RESTART. SPAWN needs nothing but the label.
  enum Kind { SPAWN, EDGE_PORTAL, DOOR, SCENE_LOAD, CHECKPOINT, RESTART } kind;
  std::string label;
  std::string from = {};  // the room left, for portals, doors and scene loads
  std::string id = {};    // the portal or door id in the room left; the arrival id
  std::string arrivalId = {};
  float x = 0.0f, y = 0.0f;  // scene loads and checkpoints: grid cell
};

// True when the story can restart the player in this room; arrivals() then leaves out the plain
// spawn, except for START.
bool storyRoom(const std::string& room) {
  for (const Progress::Restart& restart : Progress::Restarts())
    if (restart.level == room) return true;
  return false;
}

// Each room is one test parameter. arrivals() lists the ways in, arrive() takes one of them on a
// fresh stage, and play() runs the frames and checks them.
class PlayabilityTest : public Tests::SampleStageTest, public ::testing::WithParamInterface<std::string> {
protected:
  // The caller owns the surfaces in the layout and has to hand it to FreeSurfaces.
  SurfaceLayout load(const std::string& level) {
    BinaryLoader loader(&composer, &context.resources);
    return loader.load(level, 0);
  }

  // The ways into `room` from every sample room.
  std::vector<Arrival> arrivals(const std::string& room) {
    std::vector<Arrival> found;
    // Loads each sample room in turn, the target included, because a portal, door or scene load
    // may lead from a room back into itself.
    for (const std::string& from : SampleRooms()) {
      SurfaceLayout layout = load(from);
      // A game started in the room begins at (0, 0); rooms made around a story restart are
      // entered only there.
      if (from == room && (room == START || !storyRoom(room)))
        found.push_back({Arrival::SPAWN, "the level's spawn"});
      for (const auto& [surface, portal] : layout.edgePortalData)
        if (portal.targetLevel == room)
          found.push_back({Arrival::EDGE_PORTAL, "edge portal " + portal.sourceId + " from " + from, from,
                           portal.sourceId, portal.targetId});
      for (const auto& [id, surface] : layout.portalsBySourceId) {
        // Both arguments are read with at(), so a door without a destination throws and fails the
        // test instead of being passed over.
        const auto& arguments = surface->scriptArguments()->table();
        if (arguments.at("destination")->text() == room)
          found.push_back({Arrival::DOOR, "door " + id + " from " + from, from, id, arguments.at("targetId")->text()});
      }
      for (const Surface* surface : layout.surfaces) {
        const Scripting::LuaMember* arguments = surface->scriptArguments();
        if (arguments == nullptr) continue;
        // Any surface whose script has a "level" argument equal to the room counts as a scene
        // load, whatever its resource. Without "x" or "y" the player arrives at 0 on that axis.
        const auto& table = arguments->table();
        const auto level = table.find("level");
        if (level == table.end() || level->second->text() != room) continue;
        Arrival load{Arrival::SCENE_LOAD, "", from};
        load.x = table.count("x") ? static_cast<float>(table.at("x")->number()) : 0.0f;
        load.y = table.count("y") ? static_cast<float>(table.at("y")->number()) : 0.0f;
        load.label = "scene load from " + from + " (" + surface->resourceName + ")";
        found.push_back(load);
      }
      if (from == room)
        for (const Surface* surface : layout.surfaces)
          if (context.resources.count(surface->resourceName) &&
              context.resources.at(surface->resourceName).property.type == 8) {
            // The arrival lies one cell right of the surface's grid position and 2.5 below it: a
            // surface at (4, 3) gives (5, 0.5). Each such surface yields two arrivals, one by
            // continuing and one by dying.
            const auto [tx, ty] = surface->translationGrid();
            for (Arrival::Kind kind : {Arrival::CHECKPOINT, Arrival::RESTART}) {
              Arrival at{kind, ""};
              at.x = tx + 1.0f;
              at.y = ty - 2.5f;
              std::ostringstream label;
              label << (kind == Arrival::CHECKPOINT ? "Continue at the checkpoint" : "the restart after a death at")
                    << " (" << at.x << ", " << at.y << ")";
              at.label = label.str();
              found.push_back(at);
            }
          }
      // The arrivals hold copies of the strings and numbers, so nothing in them points into the
      // layout freed here.
      FreeSurfaces(layout);
    }
    // Story restarts come from a table, not from a surface, so they are added once, after the loop
    // over the rooms.
    for (const Progress::Restart& restart : Progress::Restarts())
      if (restart.level == room) {
        Arrival at{Arrival::CHECKPOINT, ""};
        at.x = static_cast<float>(restart.x);
        at.y = static_cast<float>(restart.y);
        std::ostringstream label;
        label << "the story's restart at (" << at.x << ", " << at.y << ")";
        at.label = label.str();
        found.push_back(at);
      }
    return found;
  }

  // A fresh slot, then the way in; whether the player got into the room.
  ::testing::AssertionResult arrive(const std::string& room, const Arrival& at) {
    // The stage of the previous run goes before the profile is emptied, so no old room is alive
    // while its saved values disappear.
    stage.reset();
    profile->clear();
    switch (at.kind) {
    case Arrival::SPAWN: start(room); break;
    case Arrival::CHECKPOINT:
      profile->checkpointAreaGrid(room, at.x, at.y);
      start(room);
      break;
    // Sets the checkpoint, enters the room and kills the player there. The counter is made after
    // start() and before the event, so it sees just this death, which must end exactly one game.
    // The second start() takes its room from the profile, as a real restart would.
    case Arrival::RESTART: {
      profile->checkpointAreaGrid(room, at.x, at.y);
      start(room);
      Tests::GameOverCount over(&events);
      events.publish(Event::PlayerDied{});
      if (over.count != 1) return ::testing::AssertionFailure() << "the death ends no game";
      start(profile->checkpointArea());
      break;
    }
    case Arrival::EDGE_PORTAL: {
      start(at.from);
      const PhysicalProperties* portal = stage->room()->edgePortalById(at.id)->body;
      // Standing in the portal, its bottom under the player's feet.
      const BoundingBox box = stage->player()->getBoundingBox();
      // Positions and boxes give the top left corner, with y growing upwards. Across, the player
      // is centred: a portal at x 0.8, 0.2 wide, and a box 0.1 wide give 0.85. Down, a portal top
      // at 0.5 and height 1 put its bottom at -0.5; a box 0.3 high then starts at -0.2 and also
      // ends at -0.5.
      stage->player()->setPosition(
          Vector2(portal->bb.x + portal->bb.width / 2 - box.width / 2, portal->bb.y - portal->bb.height + box.height));
      if (!until([&] { return stage->transition() != nullptr; }, 10))
        return ::testing::AssertionFailure() << "the portal takes the player nowhere";
      break;
    }
    case Arrival::DOOR:
      start(at.from);
      // The event is published directly, so the player need not walk to the door or open it.
      events.publish(Event::DoorPortalTransition{{at.id, at.arrivalId, at.from, room}});
      break;
    case Arrival::SCENE_LOAD:
      start(at.from);
      events.publish(Event::NewSceneLoaded{room, at.x, at.y});
      break;
    }
    // Shared by every kind of arrival. Where no room change is running the condition already
    // holds. The file check after it catches a change that ended in another room.
    if (!until([&] { return stage->transition() == nullptr; }, 600))
      return ::testing::AssertionFailure() << "the room change never ends";
    if (stage->room()->file() != room) return ::testing::AssertionFailure() << "in " << stage->room()->file();
    return ::testing::AssertionSuccess();
  }

  // Looks only at static bodies that block from all faces: removed ones, those owned by an object,
  // soft colliders and bodies solid from some sides only are left out, as the player may rightly
  // overlap them.
  bool inWall() const {
    const BoundingBox p = stage->player()->getBoundingBox();
    for (const auto& [key, body] : stage->room()->physics()->staticBodies()) {
      if (body->removed || body->owner != nullptr || !body->resolveDynamic || body->softCollider ||
          body->collisionMode != Physics::ALL_FACES || body->interactionType == Physics::SOFT_COLLIDER)
        continue;
      const BoundingBox& b = body->bb;
      // Length shared by the two boxes on each axis, negative when they are apart. A player with
      // top 0.3 and height 0.3 on a wall with top 0 and height 0.2 gives min(0.3, 0) - max(0,
      // -0.2) = 0 down, so standing on it is not being in it.
      const float across = std::min(p.x + p.width, b.x + b.width) - std::max(p.x, b.x);
      const float down = std::min(p.y, b.y) - std::max(p.y - p.height, b.y - b.height);
      if (across > WALL_DEPTH && down > WALL_DEPTH) return true;
    }
    return false;
  }

  // Plays the run and checks after every frame; the first broken check ends it.
  void play(const std::string& room, const Arrival& at, bool keys, unsigned seed) {
    std::ostringstream replay;
    replay << "room " << room << ", arrival: " << at.label << ", "
           << (keys ? "random keys, seed " + std::to_string(seed) : std::string("no key")) << "; replay with "
           << "DUSK_PLAYABILITY_SEED=" << seed << " --gtest_filter='*Playability*" << TestName({room, 0}) << "'";
    SCOPED_TRACE(replay.str());
    // All choices of the run come from this one generator, so a seed replays the same keys only
    // while the number and order of the draws below stay as they are.
    std::mt19937 random(seed);
    const InputAction moves[] = {InputAction::Left, InputAction::Right, InputAction::Jump, InputAction::Down,
                                 InputAction::Up,   InputAction::Fight, InputAction::Block};
    InputAction held = InputAction::Right;
    // Starting at 0 makes the first frame choose a new key at once, since the countdown drops to
    // -1 there.
    int holdFor = 0, stuck = 0;
    Tests::GameOverCount over(&events);
    if (keys) stage->actionKeyPressed(held);
    for (int frame = 0; frame < RUN_FRAMES; ++frame) {
      if (keys && --holdFor <= 0) {
        // Mostly walking one way or the other, now and then something else, held a while.
        stage->actionKeyReleased(held);
        // Picks 0 to 6 walk, even ones left and odd ones right: 4 gives moves[0], 5 gives
        // moves[1].
        const int pick = std::uniform_int_distribution<int>(0, 9)(random);
        held = pick < 7 ? moves[pick % 2] : moves[2 + pick % 5];
        // Held for a sixth of a second to one and a half: the count is lowered once a frame, so 10
        // means exactly ten frames.
        holdFor = std::uniform_int_distribution<int>(10, 90)(random);
        stage->actionKeyPressed(held);
        // One choice in four also taps jump, pressed and released before the frame runs, while the
        // chosen key stays down.
        if (std::uniform_int_distribution<int>(0, 3)(random) == 0) {
          stage->actionKeyPressed(InputAction::Jump);
          stage->actionKeyReleased(InputAction::Jump);
        }
        if (std::uniform_int_distribution<int>(0, 5)(random) == 0) {
          stage->guiActionKeyPressed(GuiAction::Ok);
          stage->guiActionKeyReleased(GuiAction::Ok);
        }
      }
      this->frame(DT);
      // With random keys a death is a fair end of the run. Standing still it fails only early and
      // outside the trap rooms, judged by the room the player is in now, which may differ from the
      // one entered.
      if (over.count > 0) {
        if (!keys && frame < STILL_SAFE_FRAMES && !kTrapRooms.count(stage->room()->file()))
          ADD_FAILURE() << "standing still, the player died after " << frame * DT << " s";
        return;
      }
      // During a room change the player, the bounds and the camera may belong to different rooms,
      // so nothing is checked, but the frame still counts towards the run.
      if (stage->transition() != nullptr) continue;
      const std::string where = stage->room()->file();
      const Bounds bounds = stage->room()->levelBounds();
      const BoundingBox box = stage->player()->getBoundingBox();
      // The top is left out on purpose of the check: a jump may carry the player above maxY. The
      // box's lower edge is y minus height.
      const bool inside = box.x >= bounds.minX - EDGE_SLACK && box.x + box.width <= bounds.maxX + EDGE_SLACK &&
                          box.y - box.height >= bounds.minY - EDGE_SLACK;
      if (!inside) {
        ADD_FAILURE() << "frame " << frame << ": the player's box (" << box.x << ", " << box.y
                      << ") is outside the bounds of " << where;
        return;
      }
      // One frame clear of walls starts the count again, so brief contact passes; the eleventh
      // frame in a row fails.
      stuck = inWall() ? stuck + 1 : 0;
      if (stuck > STUCK_FRAMES) {
        ADD_FAILURE() << "frame " << frame << ": the player's box (" << box.x << ", " << box.y
                      << ") has been inside a wall of " << where << " for " << stuck << " frames";
        return;
      }
      ViewPort view;
      stage->camera().getViewPort(&view);
      const Point centre = stage->player()->center();
      // The view centre may lag behind the player, but by no more than 1.0 on either axis.
      if ((std::abs(centre.x - view.x) > 1.0f || std::abs(centre.y - view.y) > 1.0f)) {
        ADD_FAILURE() << "frame " << frame << ": the player at (" << centre.x << ", " << centre.y
                      << ") is out of the view centred on (" << view.x << ", " << view.y << ") in " << where;
        return;
      }
    }
    // Reached only when all frames were played. A run that returns early leaves the key down, and
    // the next arrive() drops that stage.
    if (keys) stage->actionKeyReleased(held);
  }
};

TEST_P(PlayabilityTest, AtEveryArrivalThePlayerStaysInTheRoomOutOfItsWallsInViewAndSafeStandingStill) {
  const std::string& room = GetParam();
  const char* given = std::getenv("DUSK_PLAYABILITY_SEED");
  // Without the variable the seeds count up from 1, one for each arrival, so the third arrival
  // plays with 3. A given seed is used for all arrivals, which lets the failing one meet the seed
  // from its message.
  unsigned seed = given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : 1u;
  for (const Arrival& at : arrivals(room)) {
    // Standing still comes first, then the keys. Each run arrives anew, so the second does not
    // begin where the first stopped.
    for (bool keys : {false, true}) {
      {
        SCOPED_TRACE("room " + room + ", arrival: " + at.label);
        // An arrival that fails ends the whole test for this room, while a failure inside play()
        // only ends that run and lets the next ones go on.
        ASSERT_TRUE(arrive(room, at));
      }
      play(room, at, keys, seed);
    }
    if (given == nullptr) ++seed;
  }
}

// SampleRooms() runs when gtest registers the tests, before any of them starts, so the content
// folder must be readable by then.
INSTANTIATE_TEST_SUITE_P(SampleRooms, PlayabilityTest, ::testing::ValuesIn(SampleRooms()), TestName);

} // namespace
} // namespace Velkor
