/*
 * Builds small rooms in memory and checks what the play area makes of them: which surfaces become
 * objects, how they are spawned and removed, and how the room answers events. One fixture works
 * with a room alone, the other adds a player, a profile and a map. Ids are given to surfaces in
 * the order they are placed, scenery included, so the tests address objects by counting the
 * surfaces before them. Most tests publish an event or call the area, run frames, and then read
 * what the harness recorded as draws, messages, sounds and log lines.
 */
#include "core/exceptions.h"
#include "core/logger.h"
#include "core/poolallocator.h"
#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/interactiveobjectfactory.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "resources/i18n.h"
#include "support/logcapture.h"
#include "support/playerharness.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

namespace Velkor {
namespace {

// A property that differs from the defaults only in type and behaviour, the two values the object
// factory is tested on here.
SurfaceProperty Typed(int32_t type, int32_t behaviour = 0) {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  return property;
}

class PlayableAreaTest : public ::testing::Test {
protected:
  // TILE keeps the default property and so stays scenery. The last resource is an enemy type
  // without behaviour; only the test of the failing room places it.
  PlayableAreaTest() {
    room.addResource("TILE");
    room.addResource("PROXY", 16, 16, Typed(20));
    room.addResource("STOPPER", 16, 16, Typed(26));
    room.addResource("SAW", 16, 32, Typed(6, 74));
    room.addResource("NO-BEHAVIOUR", 16, 16, Typed(6, 0));
  }

  // Scenery first, then one object of each sort, above the floor.
  Content::LevelBuilder level() const {
    // The order fixes the ids the tests rely on: the tile is 0, the proxy 1, the stopper 2 and the
    // saws 3 and 4. Anything added later starts at 5.
    Content::LevelBuilder level("test/room.level");
    level.place("TILE", -2, -3);
    level.place("PROXY", 0, 0, 1, 1, 0.5f);
    level.place("STOPPER", 1, 0, 1, 1, 0.5f);
    level.place("SAW", 2, 0, 1, 2, 0.5f);
    level.place("SAW", 3, 0, 1, 2, 0.5f);
    return level;
  }

  // Made anew for each test, so ids, draws and changed resources do not carry over.
  Tests::RoomHarness room;
};

TEST_F(PlayableAreaTest, EverySurfaceUsesAnIdAndScenerySurfacesGetNoObject) {
  // Has to exist before the room is entered, since the check at the end counts messages logged
  // while building.
  const Tests::LogCapture log;
  PlayableArea& area = room.enter(level());

  EXPECT_EQ(area.objectById(0), nullptr); // the floor tile is scenery
  for (int id : {1, 2, 3, 4}) {
    // Stops here if the object is absent, because the next line reads through the pointer.
    ASSERT_NE(area.objectById(id), nullptr) << id;
    EXPECT_EQ(area.objectById(id)->id, id);
  }
  // Guides steer the proxy's body; the stopper is an invisible wall of its own script type.
  EXPECT_EQ(area.surfaceOf(area.objectById(1))->body->type, 1000);
  const Surface* stopper = area.surfaceOf(area.objectById(2));
  EXPECT_EQ(stopper->body->type, 22);
  EXPECT_FALSE(stopper->visible);
  // Two saw blades, each an object of its own kind.
  EXPECT_EQ(log.count("is not built yet"), 0);
}

TEST_F(PlayableAreaTest, SpawnedObjectsTakeTheNextIdAndLeaveAtTheNextRender) {
  PlayableArea& area = room.enter(level());
  // Starts at a value no object has, so the check shows that spawnGrid wrote the id. The level
  // used 0 to 4, which makes this one 5.
  int id = -1;
  Surface* spawned = area.itemSpawner()->spawnGrid("PROXY", &id, 4, 0, 0.5f, nullptr, "");
  EXPECT_EQ(id, 5);
  ASSERT_NE(area.objectById(5), nullptr);
  EXPECT_EQ(spawned->body->type, 1000);

  // Counts the recorded draws of proxies, so it covers all frames since the list was last cleared.
  const auto proxiesDrawn = [this] {
    int n = 0;
    for (const auto& draw : room.draws.draws) n += draw.surface->resourceName == "PROXY";
    return n;
  };
  room.frame();
  // The proxy from the level and the spawned one.
  EXPECT_EQ(proxiesDrawn(), 2);
  room.draws.clear();
  // Kept now because the object can no longer be looked up after the removal; the body itself is
  // still read then, to see that it was marked and lost its owner.
  PhysicalProperties* body = spawned->body;
  area.tryRemove(5);
  area.tryRemove(42); // never handed out: nothing happens
  area.tryRemove(0);  // scenery: nothing happens
  // tryRemove only flags the object. It is this frame that takes it out, so checking before it
  // would find the object still there.
  room.frame();
  EXPECT_EQ(area.objectById(5), nullptr);
  EXPECT_TRUE(body->removed);
  EXPECT_EQ(body->owner, nullptr);
  EXPECT_EQ(proxiesDrawn(), 1) << "the removed object's surface is drawn no more";
  EXPECT_NE(area.objectById(1), nullptr);
}

TEST_F(PlayableAreaTest, FactoryMapsTypesAndBehaviours) {
  // One row for each combination; object says whether the factory should make something of it.
  struct Case {
    int32_t type, behaviour;
    bool object;
  };
  // Types with no row, outside 0..48, or without a body get nothing; listed ones get their
  // class. A scripted object without a script is scenery, and so is a directed guide without
  // a track to take its kind from.
  const Case cases[] = {{0, 0, false},  {1, 0, false},  {2, 0, true},   {20, 0, true},  {21, 0, false},
                        {26, 0, true},  {36, 0, false}, {38, 0, false},  {41, 0, true},  {47, 0, false},
                        {48, 0, true},  {49, 0, false}, {-1, 0, false}, {6, 4, true},   {6, 79, true},
                        {6, 62, true}};
  room.addResource("PROBE", 16, 16, {});
  for (const Case& c : cases) {
    // The same resource is changed for each row before the room is entered, so every room sees the
    // new type. Its single surface always has id 0, which makes a null object mean scenery.
    room.context.resources["PROBE"].property = Typed(c.type, c.behaviour);
    Content::LevelBuilder level("test/probe.level");
    level.place("PROBE", 0, 0, 1, 1, 0.5f);
    PlayableArea& area = room.enter(level);
    EXPECT_EQ(area.objectById(0) != nullptr, c.object) << "type " << c.type << " behaviour " << c.behaviour;
  }
}

TEST_F(PlayableAreaTest, AnEnemyWithoutBehaviourFailsTheRoomAndLeavesNothingBehind) {
  Content::LevelBuilder broken = level();
  // Placed last, with id 5, so the objects before it already exist when building fails and have to
  // be cleaned up too.
  broken.place("NO-BEHAVIOUR", 5, 0, 1, 1, 0.5f);
  // The pools are measured before the attempt. Equal numbers afterwards mean that the surfaces and
  // bodies of the half built room were all given back.
  const uint64_t surfaces = PoolAllocator<Surface>::get().bytesUsed();
  const uint64_t bodies = PoolAllocator<PhysicalProperties>::get().bytesUsed();
  try {
    room.enter(broken);
    // Reached only if nothing was thrown; FAIL also leaves the test at once.
    FAIL() << "the room was built";
  } catch (const EntityException& e) {
    EXPECT_STREQ(e.what(), "Enemies must have a set behaviour");
  }
  EXPECT_EQ(PoolAllocator<Surface>::get().bytesUsed(), surfaces);
  EXPECT_EQ(PoolAllocator<PhysicalProperties>::get().bytesUsed(), bodies);
  // Nothing of the failed room still listens.
  EXPECT_EQ(room.events.subscriberCount<Event::DoorStartTransition>(), 0u);
}

// The room with the player in it.
class LiveRoomTest : public ::testing::Test {
protected:
  LiveRoomTest() {
    // Of the two named areas only "town" carries the town flag. The map below has two rooms in
    // each, so a test can tell rooms revealed by the flag from rooms that stay hidden.
    h.writeFile("data/config.json", R"({
      "areas": {"town": {"name": "area.town", "banner": "banner.town", "town": true},
                "test": {"name": "area.test", "banner": "banner.test"}},
      "config": {"default": {"name": "area.unknown", "banner": "banner.unknown",
                             "map_color": {"r": 1, "g": 2, "b": 3}, "map_highlight": {"r": 4, "g": 5, "b": 6}}}})");
    h.writeFile("data/map.json", R"({"worlds": [{
      "town/square.level": {"placement": 0, "x": 0, "y": 0, "width": 1, "height": 1},
      "town/market.level": {"placement": 0, "x": 1, "y": 0, "width": 1, "height": 1},
      "test/room.level": {"placement": 0, "x": 2, "y": 0, "width": 1, "height": 1},
      "test/cellar.level": {"placement": 0, "x": 3, "y": 0, "width": 1, "height": 1}}]})");
    // Made after the files are written, because it is given the name of the map file.
    h.profile = std::make_unique<Profile>(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, true);
    h.addResource("TILE");
    h.addResource("SKY", 32, 32);
    // A dynamic body with gravity and a type that gets an object: it falls when physics runs and
    // is not scenery.
    SurfaceProperty crate;
    crate.physics = Physics::DYNAMIC;
    crate.gravity = true;
    crate.type = 20;
    h.addResource("CRATE", 16, 16, crate);
    SurfaceProperty door;
    door.type = 44;
    h.addResource("DOOR", 16, 32, door);
    h.writeFile("scripts/door.lua", "function main(args) end\n");
    // Sends one message for each update, so counting them tells how often the room's script ran.
    h.writeFile("scripts/room.lua", R"(
      function main(args) end
      function update(dt) event:notify("room-tick") end
    )");
    // Set before the player is made, so the texts are there from the start.
    h.context.i18n = &english;
    h.makePlayer();
  }

  Content::LevelBuilder room(const std::string& level = "test/room.level") const {
    Content::LevelBuilder room(level);
    // Lays 25 floor tiles, which take the ids 0 to 24. The next surface a test places is therefore
    // 25.
    for (int gx = -12; gx <= 12; ++gx) room.place("TILE", static_cast<float>(gx), -3.0f);
    return room;
  }

  // Declared before the harness, which keeps a pointer to it: members are destroyed in reverse
  // order, so the texts outlive their user.
  I18n english{{{Intl::DEFAULT_LANG, {{"__langname", "English"}, {"area.test", "Test grounds"}}}}, Intl::DEFAULT_LANG};
  Tests::PlayerHarness h;
};

TEST_F(LiveRoomTest, BuildingARoomLogsItsStepsAndMarksTownsOnTheMap) {
  {
    const Tests::LogCapture log;
    h.enter(room("town/square.level"));
    const std::vector<std::string> lines = log.lines();
    // Index of the first line that contains the text, or -1. With the first index at least 0, each
    // larger one proves both that its line exists and that it came later.
    const auto at = [&lines](const std::string& text) {
      for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
      return -1;
    };
    const int entered = at("[trace] Entered area [town/square.level]");
    const int state = at("[trace] Area state [0]");
    const int time = at("[trace] Level load time (milliseconds): ");
    EXPECT_GE(entered, 0);
    EXPECT_GT(state, entered);
    EXPECT_GT(time, state);
  }
  EXPECT_TRUE(h.profile->roomVisible("town/market.level")) << "a town shows all its rooms";
  EXPECT_FALSE(h.profile->roomVisited("town/market.level"));
  EXPECT_TRUE(h.profile->dirty());
  EXPECT_FALSE(h.profile->roomVisible("test/cellar.level"));

  h.profile->flush();
  Log::MaxLevel(Log::info);
  const Tests::LogCapture quiet; // turns tracing on again: count only what came before
  h.enter(room());
  EXPECT_FALSE(h.profile->roomVisible("test/cellar.level")) << "no town, nothing shown";
}

TEST_F(LiveRoomTest, LookupsAndMusicComeFromTheLevel) {
  Content::LevelBuilder level = room();
  // The level's own bounds take the first four values of data.bounds and the view's the last four,
  // so maxX is read back from index 1 and the view's minY from index 6.
  level.setBounds(-12, 30, -7, 7);
  level.data.backgroundTrack = 7;
  level.data.backdropName = "SKY";
  // An edge portal has no picture, hence the empty name. The area finds it by name0.
  LevelRecord& portal = level.place("", 13, 5, 1, 8);
  portal.kind = 7;
  portal.name0 = "EAST";
  level.place("DOOR", 2, -1, 1, 2);
  level.last().script = "scripts/door.lua";
  // Added to the record placed last, the door; genericPortalById looks it up by this argument, not
  // by the resource name.
  level.text("sourceId", "D");
  PlayableArea& area = h.enter(level);

  EXPECT_EQ(area.edgePortalById("EAST")->kind, 7);
  EXPECT_EQ(area.genericPortalById("D")->resourceName, "DOOR");
  // The lookups throw for an unknown id, while the has... calls below answer false. Doors and edge
  // portals are kept apart, so "EAST" is no door.
  EXPECT_THROW(area.edgePortalById("WEST"), std::out_of_range);
  EXPECT_THROW(area.genericPortalById("E"), std::out_of_range);
  EXPECT_TRUE(area.hasEdgePortal("EAST"));
  EXPECT_FALSE(area.hasDoor("EAST"));
  EXPECT_FLOAT_EQ(area.levelBounds().maxX, level.data.bounds[1]);
  EXPECT_FLOAT_EQ(area.viewBounds().minY, level.data.bounds[6]);
  EXPECT_EQ(area.getBackdropKey(), "SKY");
  EXPECT_EQ(area.backgroundTrack(), 7);
  EXPECT_TRUE(h.audio.music.empty()) << "built without music";
  area.startBackgroundMusic();
  area.stopBackgroundMusic();
  // Stops the test if the count is wrong, since the entries are read by index next. Stopping the
  // music is recorded as an entry of type -1.
  ASSERT_EQ(h.audio.music.size(), 2u);
  EXPECT_EQ(h.audio.music[0].type, 7);
  EXPECT_EQ(h.audio.music[0].volume, 1.0f);
  EXPECT_EQ(h.audio.music[1].type, -1);
  area.showAreaNameBanner("area.test");
  EXPECT_EQ(area.bannerName(), "area.test");
}

TEST_F(LiveRoomTest, HandlersFreezeClearAndDressTheRoom) {
  Content::LevelBuilder level = room();
  level.data.hasRoomScript = true;
  level.data.roomScript = "scripts/room.lua";
  level.place("CRATE", 4, 3);
  PlayableArea& area = h.enter(level);
  // The crate follows the 25 floor tiles, so its id is 25.
  const InteractiveObject* crate = area.objectById(25);
  ASSERT_NE(crate, nullptr);
  const PhysicalProperties* body = area.surfaceOf(crate)->body;

  h.events.publish(Event::ArmorChanged{2});
  EXPECT_EQ(h.player->surface()->resourceName, Keys::ARMORS[2]);

  // Behind a door the room's physics stands still; its script and drawing go on.
  h.events.publish(Event::DoorStartTransition{});
  EXPECT_TRUE(area.paused());
  // The crate was placed at height 3, well above the floor at -3, and no frame has run yet. With
  // physics running it would fall, so an unchanged height shows the pause.
  const float y = body->bb.y;
  const int ticks = h.messages.count("room-tick");
  h.frames(10);
  EXPECT_EQ(body->bb.y, y);
  // Compared with the count before the pause: ten frames must bring exactly ten more messages.
  EXPECT_EQ(h.messages.count("room-tick"), ticks + 10);

  // Cleared scenery leaves the drawing at the next advance; objects stay.
  h.events.publish(Event::ClearStatic{});
  // Emptied after the event, so the counts below come from one single frame. The crate, being an
  // object, must still be in it.
  h.draws.clear();
  h.frame();
  int tiles = 0, crates = 0;
  for (const auto& draw : h.draws.draws) {
    tiles += draw.surface->resourceName == "TILE";
    crates += draw.surface->resourceName == "CRATE";
  }
  EXPECT_EQ(tiles, 0);
  EXPECT_EQ(crates, 1);
}

TEST_F(LiveRoomTest, ThePlayersDeathIsAnsweredInFullOnlyByTheCurrentRoom) {
  // Both recorders listen before any room is entered and catch what either room sends.
  Tests::Recorder<Event::GameOver> over(&h.events);
  Tests::Recorder<Event::AdjustTimeScale> scale(&h.events);
  // Two bottles at most and none filled, so a refill shows as a change from 0 to 2.
  h.profile->setNumber("bottle-count-max", 2.0, false);
  h.profile->setNumber("bottle-count-filled", 0.0, false);
  PlayableArea& area = h.enter(room());
  h.frames(20);
  // The room still receives the event, but as it is not current it must not end the game, change
  // the time scale or fill bottles.
  area.setCurrent(false);
  h.events.publish(Event::PlayerDied{});
  EXPECT_TRUE(over.received.empty());
  EXPECT_TRUE(scale.received.empty());
  EXPECT_EQ(h.profile->getNumber("bottle-count-filled"), 0.0);
  const float x = h.player->position().x;
  // A held key alone must not move the player. The position was read after the twenty frames
  // above, so leftover movement from the arrival does not blur the comparison.
  h.player->actionKeyPressed(InputAction::Right, false);
  h.playFrames(10);
  EXPECT_EQ(h.player->position().x, x) << "out of the room's physics, nothing moves the player";

  // The same event in a newly entered room, which is current: now the game ends once, the bottles
  // are filled and the room is remembered as the place of death.
  h.enter(room());
  h.events.publish(Event::PlayerDied{});
  ASSERT_EQ(scale.received.size(), 1u);
  EXPECT_EQ(scale.received[0].scale, 1.0);
  EXPECT_EQ(over.received.size(), 1u);
  EXPECT_EQ(h.profile->getNumber("bottle-count-filled"), 2.0);
  EXPECT_EQ(h.profile->getRoomOfDeath(), "test/room.level");
  EXPECT_EQ(h.profile->deathPosition().x, 0.0f) << "no minimap: the map's origin";
}

TEST_F(LiveRoomTest, SpawnedObjectsTakeTheirSizeFromThePicture) {
  h.addResource("WIDE", 32, 16);
  // The picture is as large as WIDE, but its frames are 16 by 16, so a spawned object must be one
  // cell wide and not two.
  h.addResource("SHEET", 32, 16, {}, {{"idle", 0, 1, 2}}, 16, 16);
  PlayableArea& area = h.enter(room());
  ItemSpawner& spawner = *area.itemSpawner();
  // The size of one grid cell in the units surfaces use, so the expected sizes can be written in
  // cells.
  const auto cell = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, 1.0f, 1.0f});
  struct Case {
    const char* name;
    float w, h; // cells
  };
  for (const Case& c : {Case{"WIDE", 2, 1}, Case{"SHEET", 1, 1}}) {
    SCOPED_TRACE(c.name);
    // spawn takes a position in those units and spawnGrid takes a grid cell; the size must come
    // out the same either way.
    Surface* real = spawner.spawn(c.name, nullptr, 0.1f, 0.2f, 0.0f, nullptr, "");
    Surface* grid = spawner.spawnGrid(c.name, nullptr, 3.0f, 1.0f, 0.0f, nullptr, "");
    for (Surface* s : {real, grid}) {
      EXPECT_FLOAT_EQ(s->scaling().first, c.w * cell.w);
      EXPECT_FLOAT_EQ(s->scaling().second, c.h * cell.h);
      EXPECT_TRUE(s->spawned);
    }
    EXPECT_EQ(grid->body->physicsType, Physics::DYNAMIC) << "a grid spawn always moves";
  }

  // No name: an invisible scripted entity of one cell.
  int id = -1;
  Surface* entity = spawner.spawnGrid("", &id, 2.0f, 1.0f, 0.0f, nullptr, "scripts/door.lua");
  EXPECT_EQ(entity->body->interactionType, 39);
  EXPECT_EQ(entity->script(), "scripts/door.lua");
  EXPECT_FALSE(entity->drawable);
  EXPECT_FLOAT_EQ(entity->scaling().first, cell.w);
  // Translating the same cell by hand gives the expected position.
  const auto at = GridCoordSystem::TranslateGridToNdc({2.0f, 1.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_FLOAT_EQ(entity->translation(AXIS_X), at.x);
  EXPECT_EQ(area.surfaceOf(area.objectById(id)), entity);

  // Unknown names add nothing and use no id.
  const uint64_t members = PoolAllocator<Scripting::LuaMember>::get().bytesUsed();
  // The two calls report an unknown name differently: spawn with std::out_of_range, spawnGrid with
  // EngineException.
  EXPECT_THROW(spawner.spawn("NONE", nullptr, 0, 0, 0,
                             std::unique_ptr<Scripting::LuaMember>(Scripting::CreateLuaTable({})), ""),
               std::out_of_range);
  EXPECT_THROW(spawner.spawnGrid("NONE", nullptr, 0, 0, 0, nullptr, ""), EngineException);
  EXPECT_EQ(PoolAllocator<Scripting::LuaMember>::get().bytesUsed(), members) << "the argument table is released";
  int next = -1;
  spawner.spawnGrid("WIDE", &next, 0, 0, 0, nullptr, "");
  // The two failed calls lie between this spawn and the entity's, so the very next number shows
  // that they used up none.
  EXPECT_EQ(next, id + 1);
}

TEST_F(LiveRoomTest, AnObjectFlaggedBeforeItsTurnIsNeitherUpdatedNorDrawnOneFlaggedAfterGoesNextRender) {
  h.addResource("PROBE", 16, 16, {}, {});
  // Each update sends its tag before removing anything, so the remover's own update is counted
  // too. The done flag makes it remove only once, and the probes without "first" never do.
  h.writeFile("scripts/probe.lua", R"(
    local tag, first, second, done
    function main(args) tag = args.tag; first = args.first; second = args.second end
    function update(dt)
      event:notify("update", {tag = tag})
      if first ~= nil and not done then
        done = true
        items:rm(first)
        items:rm(second)
      end
    end
  )");
  Content::LevelBuilder level = room(); // ids 0 to 24
  // The probes follow the floor with ids 25, 26 and 27 and are updated in that order, so the
  // remover in the middle flags one object already updated and one still waiting.
  for (const char* tag : {"before", "remover", "after"}) {
    level.place("PROBE", 0, 2).script = "scripts/probe.lua";
    level.text("tag", tag);
    if (std::string(tag) == "remover") level.number("first", 25).number("second", 27);
  }
  PlayableArea& area = h.enter(level);
  // Counts the update messages that carry this tag, over all frames so far.
  const auto updates = [this](const std::string& tag) {
    int n = 0;
    for (const Scripting::LuaMember* data : h.messages.named("update")) n += data->table().at("tag")->text() == tag;
    return n;
  };
  const auto drawn = [&](int id) {
    const Surface* surface = area.surfaceOf(area.objectById(id));
    return surface != nullptr && h.draws.drew(surface);
  };
  h.draws.clear();
  // In this frame 25 is updated, then 26 flags 25 and 27, and 27 is skipped and taken out. 25 goes
  // only in the frame after.
  h.frame();
  EXPECT_EQ(updates("before"), 1);
  EXPECT_EQ(updates("remover"), 1);
  EXPECT_EQ(updates("after"), 0) << "flagged before its turn";
  EXPECT_EQ(area.objectById(27), nullptr);
  EXPECT_TRUE(drawn(25)) << "flagged after its turn, still drawn in this render";
  h.frame();
  EXPECT_EQ(updates("before"), 1) << "updated no more";
  EXPECT_EQ(area.objectById(25), nullptr);
  EXPECT_NE(area.objectById(26), nullptr);
  area.tryRemove(27); // gone already
  area.tryRemove(0);  // scenery
  h.frame();
  // Three frames have run and the remover was updated in each, untouched by the removals around
  // it.
  EXPECT_EQ(updates("remover"), 3);
}

} // namespace
} // namespace Velkor
