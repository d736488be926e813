// Every place the README names is reachable by play from a new game: the sample's table of
// places and routes, checked against the crossings the generated rooms really hold.
#include "profile/profiledata.h"
#include "render/camera.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "samplecontent/pictures.h"
#include "samplecontent/places.h"
#include "scriptvalues/luatypes.h"
#include "support/sampleslot.h"
#include "world/binaryloader.h"
#include "render/layout.h"
#include "worlddata/levelfile.h"
#include "worlddata/areainfoconfiguration.h"
#include "worlddata/levelpath.h"
#include "worlddata/mapreader.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace Velkor {
namespace {

using Kind = Sample::Crossing::Kind;

// The switch has no default, which lets a compiler warn when a new kind is left out; the final
// return covers values outside the enumeration.
std::string KindName(Kind kind) {
  switch (kind) {
  case Kind::EdgePortal: return "edge portal";
  case Kind::Door: return "door";
  case Kind::Gate: return "gate";
  case Kind::EndStone: return "end stone";
  }
  return "?";
}

// A door d1 from a.level to b.level reads "a.level --door d1--> b.level".
std::string Describe(const std::string& from, const Sample::Crossing& c) {
  return from + " --" + KindName(c.kind) + " " + c.via + "--> " + c.to;
}

// Gives null when the surface has no arguments, when they are no table, or when the name is
// absent. The result points into the surface's own data, so it must be read before the surfaces
// are freed.
const Scripting::LuaMember* Argument(const Surface& surface, const std::string& name) {
  const Scripting::LuaMember* arguments = surface.scriptArguments();
  if (arguments == nullptr || !arguments->is(Scripting::LuaTypeInfo::TABLE)) return nullptr;
  const auto found = arguments->table().find(name);
  return found == arguments->table().end() ? nullptr : found->second;
}

// What a room's level file holds that the route graph needs.
struct Room {
  // Stays false for a level without a file, and everything else in the record is then empty.
  bool exists = false;
  Bounds bounds, view;
  std::set<std::string> edgePortals, doors, resources;
  // A crossing's position in this vector is its key in the two maps below. Entries may therefore
  // only be appended; removing or sorting them would pair crossings with the wrong arrivals.
  std::vector<Sample::Crossing> crossings;
  // A gate's arrival, in grid cells, by the crossing's index.
  std::map<size_t, std::pair<float, float>> gateArrivals;
  // Edge portals and doors keep the id they arrive at here, gates use the cell above, and end
  // stones have no arrival at all.
  std::map<size_t, std::string> arrivalIds;
};

class ReachabilityTest : public Tests::SampleSlotTest {
protected:
  ReachabilityTest() { context.composer = &composer; }

  // Loads a level once and keeps the extract. Callers hold the returned reference while they ask
  // for further rooms, which works because inserting into a std::map never moves the entries
  // already there.
  const Room& room(const std::string& level) {
    auto known = rooms_.find(level);
    if (known != rooms_.end()) return known->second;
    // The entry is made before the file is looked for, so a missing level is remembered too and
    // not searched for again.
    Room& room = rooms_[level];
    if (!boost::filesystem::exists(LevelFilePath(level, 0))) return room;
    BinaryLoader loader(context.composer, &context.resources);
    SurfaceLayout layout = loader.load(level, 0);
    room.exists = true;
    room.bounds = layout.levelBounds;
    room.view = layout.viewBounds;
    for (const auto& [id, surface] : layout.edgePortals) room.edgePortals.insert(id);
    // Every doorway counts as a possible arrival, even one without a destination of its own, which
    // the loop over doors below leaves out of the crossings.
    for (const auto& [id, surface] : layout.portalsBySourceId) room.doors.insert(id);
    for (const auto& [surface, portal] : layout.edgePortalData) {
      // The arrival must be stored before the push: the vector's size is then the index the new
      // crossing is about to get. With two crossings present, the arrival goes under 2 and so does
      // the crossing.
      room.arrivalIds[room.crossings.size()] = portal.targetId;
      room.crossings.push_back({Kind::EdgePortal, portal.sourceId, portal.targetLevel});
    }
    for (const auto& [id, surface] : layout.portalsBySourceId) {
      const Scripting::LuaMember* destination = Argument(*surface, "destination");
      const Scripting::LuaMember* target = Argument(*surface, "targetId");
      // Without both arguments the doorway offers no way out, so it adds neither a crossing nor an
      // arrival.
      if (destination == nullptr || target == nullptr) continue;
      room.arrivalIds[room.crossings.size()] = target->text();
      room.crossings.push_back({Kind::Door, id, destination->text()});
    }
    for (const Surface* surface : layout.surfaces) {
      // Collected for every surface, gates and stones included, since a route may end at any
      // resource name.
      room.resources.insert(surface->resourceName);
      if (surface->resourceName == Sample::TOWN_GATE) {
        const Scripting::LuaMember* to = Argument(*surface, "level");
        const Scripting::LuaMember* x = Argument(*surface, "x");
        const Scripting::LuaMember* y = Argument(*surface, "y");
        if (to == nullptr) continue;
        // A gate that leaves out x or y arrives at 0 on that axis; only a missing level makes it
        // no crossing.
        room.gateArrivals[room.crossings.size()] = {x != nullptr ? static_cast<float>(x->number()) : 0.0f,
                                                    y != nullptr ? static_cast<float>(y->number()) : 0.0f};
        room.crossings.push_back({Kind::Gate, Sample::TOWN_GATE, to->text()});
      } else if (surface->resourceName == Sample::END_STONE) {
        // The end credits always go on to the ending.
        room.crossings.push_back({Kind::EndStone, Sample::END_STONE, Sample::ENDING_LEVEL});
      }
    }
    // By now all that is needed has been copied into the record, so nothing in it refers to the
    // surfaces released here.
    FreeSurfaces(layout);
    return room;
  }

  // Why the crossing leads nowhere, or empty when its room and arrival are there.
  std::string leadsNowhere(const Room& from, size_t index) {
    const Sample::Crossing& crossing = from.crossings[index];
    // This may load the target room and grow the cache, while the caller's room stays valid.
    const Room& to = room(crossing.to);
    // Existence comes first, because the arrival checks below would otherwise blame a portal or a
    // cell of a room that was never loaded.
    if (!to.exists) return "no level file of " + crossing.to;
    switch (crossing.kind) {
    case Kind::EdgePortal:
      if (to.edgePortals.count(from.arrivalIds.at(index)) == 0) return "no edge portal " + from.arrivalIds.at(index);
      break;
    case Kind::Door:
      if (to.doors.count(from.arrivalIds.at(index)) == 0) return "no doorway " + from.arrivalIds.at(index);
      break;
    case Kind::Gate: {
      const auto [gx, gy] = from.gateArrivals.at(index);
      // Room bounds are in screen units and gates in grid cells, so the cell is converted before
      // comparing. An arrival exactly on an edge still counts as inside.
      const auto at = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 1.0f, 1.0f});
      if (at.x < to.bounds.minX || at.x > to.bounds.maxX || at.y < to.bounds.minY || at.y > to.bounds.maxY) {
        std::ostringstream text;
        text << "the arrival at cell (" << gx << ", " << gy << ") lies outside the room";
        return text.str();
      }
      break;
    }
    case Kind::EndStone: break;
    }
    return "";
  }

  SurfaceComposer composer{pack.get(), COMPOSER_HEADLESS};
  std::map<std::string, Room> rooms_;
};

// Every room a player can reach from the start room.
std::set<std::string> Reached(const std::function<const Room&(const std::string&)>& room) {
  // Walks breadth first from a new profile's starting area. Unlike the first test, it follows a
  // crossing as soon as the target has a level file and ignores whether the arrival exists.
  const std::string start = ProfileData{}.checkpointArea;
  std::set<std::string> reached{start};
  std::deque<std::string> open{start};
  while (!open.empty()) {
    // The reference is to the cached room and not to the queue's string, so it survives the pop on
    // the next line.
    const Room& from = room(open.front());
    open.pop_front();
    for (const Sample::Crossing& c : from.crossings)
      if (room(c.to).exists && reached.insert(c.to).second) open.push_back(c.to);
  }
  return reached;
}

TEST_F(ReachabilityTest, EveryCrossingFromTheStartRoomLeadsToARoomAndItsArrival) {
  const std::string start = ProfileData{}.checkpointArea;
  std::set<std::string> reached{start};
  std::deque<std::string> open{start};
  while (!open.empty()) {
    // Copied, because popping destroys the string in the queue and the name is still needed for
    // messages.
    const std::string level = open.front();
    open.pop_front();
    const Room& from = room(level);
    // Only the start room can fail here; any other level entered the queue after its file was
    // found.
    ASSERT_TRUE(from.exists) << level;
    for (size_t i = 0; i < from.crossings.size(); ++i) {
      const std::string why = leadsNowhere(from, i);
      EXPECT_EQ(why, "") << Describe(level, from.crossings[i]);
      // A broken crossing is reported but not followed. Inserting into the set tells whether the
      // level is new, so loops between rooms end and each level is visited once.
      if (why.empty() && reached.insert(from.crossings[i].to).second) open.push_back(from.crossings[i].to);
    }
  }
  for (const Sample::Place& place : Sample::Places())
    EXPECT_EQ(reached.count(place.level), 1u) << place.name << " (" << place.level << ") cannot be reached";
}

TEST_F(ReachabilityTest, EachPlacesRouteRunsThroughCrossingsTheRoomsHold) {
  const std::string start = ProfileData{}.checkpointArea;
  for (const Sample::Place& place : Sample::Places()) {
    SCOPED_TRACE(place.name);
    std::string at = start;
    for (const Sample::Crossing& step : place.route) {
      const Room& from = room(at);
      ASSERT_TRUE(from.exists) << at;
      bool found = false;
      for (size_t i = 0; i < from.crossings.size() && !found; ++i) {
        const Sample::Crossing& c = from.crossings[i];
        // A step matches on kind, origin and target, and its arrival must exist too. The search
        // goes on past a broken twin, so one working crossing is enough.
        found = c.kind == step.kind && c.via == step.via && c.to == step.to && leadsNowhere(from, i).empty();
      }
      // The test stops here, since later steps would be looked up in a room the player never left.
      ASSERT_TRUE(found) << "no such crossing: " << Describe(at, step);
      at = step.to;
    }
    EXPECT_EQ(at, place.level) << "the route ends elsewhere";
    if (!place.thing.empty()) {
      EXPECT_EQ(room(at).resources.count(place.thing), 1u) << place.thing << " in " << at;
    }
  }
}

TEST_F(ReachabilityTest, InEveryReachableRoomTheCameraShowsAPlayerAnywhereAcrossIt) {
  // The screen is 2 units wide around the camera's centre; the camera pins it by the room's
  // level and view bounds, and a player standing anywhere between the room's edges must
  // stay on it.
  const std::set<std::string> reached = Reached([this](const std::string& level) -> const Room& { return room(level); });
  for (const std::string& level : reached) {
    const Room& r = room(level);
    // A new camera for each room, so no bounds or position carry over from the last one.
    Camera camera;
    camera.setLevelBounds(r.bounds);
    camera.setViewBounds(r.view);
    const float y = (r.bounds.minY + r.bounds.maxY) / 2.0f;
    // The walk covers the room's width in steps of 0.01, about two hundred to a screen, at the
    // middle height.
    for (float x = r.bounds.minX; x <= r.bounds.maxX; x += 0.01f) {
      camera.lookAt(Point{x, y});
      ViewPort view;
      camera.getViewPort(&view);
      // With the view centred on 0.5, a player at 1.6 is 1.1 away and beyond the half screen of
      // 1.0. One failure a room is enough, hence the break.
      if (std::abs(view.x - x) > 1.0f) {
        ADD_FAILURE() << level << ": a player at x " << x << " is off the screen around " << view.x;
        break;
      }
    }
  }
}

TEST_F(ReachabilityTest, EveryReachableRoomIsOnTheMapAsLargeAsItsScreens) {
  // Off the map the minimap is an empty frame and the big map reads "~ ??? ~". A screen of
  // 25 columns by 15 rows is 40 x 24 map units.
  constexpr float CELL_WIDTH = 0.08f, CELL_HEIGHT = 2.0f / 15.0f, SLACK = 0.01f;
  const Map::MapReader map(Map::MAP_FILE);
  const AreaInfoConfiguration areas("data/config.json");
  // The lambda's return type must be spelled out: without it the lambda would return a copy, and
  // the function wrapper would hand on a reference to a temporary.
  const std::set<std::string> reached = Reached([this](const std::string& level) -> const Room& { return room(level); });
  for (const std::string& level : reached) {
    const AreaInfo area = areas.resolveFromPath(level);
    // The cast turns a negative world into a huge number, so this one comparison guards both ends
    // before the rooms are fetched.
    ASSERT_LT(static_cast<size_t>(area.world), map.worldCount()) << level;
    const auto rooms = map.rooms(area.world);
    const auto found = rooms.find(level);
    if (found == rooms.end()) {
      ADD_FAILURE() << level << " can be reached but is not on the map of world " << area.world;
      continue;
    }
    const Bounds& bounds = room(level).bounds;
    // A room 4.0 wide has 4.0 / 0.08 = 50 columns and so must be 50 / 25 * 40 = 80 map units wide.
    // The slack absorbs rounding in the floats.
    const float columns = (bounds.maxX - bounds.minX) / CELL_WIDTH;
    const float rows = (bounds.maxY - bounds.minY) / CELL_HEIGHT;
    EXPECT_NEAR(found->second.width, columns / 25.0f * 40.0f, SLACK) << level << " is " << columns << " columns wide";
    EXPECT_NEAR(found->second.height, rows / 15.0f * 24.0f, SLACK) << level << " is " << rows << " rows high";
  }
}

TEST_F(ReachabilityTest, TheStartRoomsTownGateStandsWellClearOfTheStoneAPlayerJumps) {
  // Space both jumps and takes the gate: a jump over a wall must not start beside it.
  BinaryLoader loader(context.composer, &context.resources);
  // Loaded directly, because the cached record keeps only names and bounds while this test needs
  // the positions of surfaces still alive.
  SurfaceLayout layout = loader.load(ProfileData{}.checkpointArea, 0);
  // Surfaces stand at their top left corner; the gate is 2 cells by 3 on the floor.
  constexpr float CELL_WIDTH = 0.08f, CELL_HEIGHT = 2.0f / 15.0f;
  const Surface* gate = nullptr;
  for (const Surface* surface : layout.surfaces)
    if (surface->resourceName == Sample::TOWN_GATE) gate = surface;
  ASSERT_NE(gate, nullptr);
  const float left = gate->translation().x, right = left + 2 * CELL_WIDTH, top = gate->translation().y;
  const float floor = top - 3 * CELL_HEIGHT;
  int walls = 0;
  for (const Surface* surface : layout.surfaces) {
    if (surface->resourceName != Sample::STONE_TILE) continue;
    const float x = surface->translation().x, y = surface->translation().y;
    // With the gate's top at 0 the floor lies at -0.4. A floor stone's top is at -0.4 and is
    // skipped; stones topped at -0.267, -0.133 and 0 stand beside the gate and count.
    if (y < floor + 0.01f || y > top + 0.01f) continue; // under the floor, or over the gate
    ++walls;
    // One of the two differences is negative unless the stone overlaps the gate, so the larger is
    // the real gap. For a gate from 0 to 0.16 and a stone at 0.64 they are 0.48 and -0.72: six
    // cells, just enough.
    const float gap = std::max(x - right, left - (x + CELL_WIDTH));
    EXPECT_GE(gap, 6 * CELL_WIDTH - 0.001f) << "stone at x " << x << " stands " << gap / CELL_WIDTH
                                            << " cells from the gate at x " << left;
  }
  // Without this, a layout in which no stone passed the filter would satisfy the test.
  EXPECT_GT(walls, 0) << "the start room's walls were not found";
  FreeSurfaces(layout);
}

TEST_F(ReachabilityTest, ACrossingToAMissingRoomOrArrivalLeadsNowhere) {
  // Deliberately a copy: the made-up crossings below must not enter the cached room.
  Room start = room(ProfileData{}.checkpointArea);
  start.arrivalIds[start.crossings.size()] = "no-such-portal";
  start.crossings.push_back({Kind::EdgePortal, Sample::START_EAST, Sample::CAVERN_LEVEL});
  EXPECT_EQ(leadsNowhere(start, start.crossings.size() - 1), "no edge portal no-such-portal");
  start.arrivalIds[start.crossings.size()] = Sample::VAULT_DOOR;
  start.crossings.push_back({Kind::Door, "no-such-door", "duskspire/nowhere.level"});
  // The room is missing as well as the door, and the message shows that the room is reported
  // first.
  EXPECT_EQ(leadsNowhere(start, start.crossings.size() - 1), "no level file of duskspire/nowhere.level");
  start.gateArrivals[start.crossings.size()] = {40.0f, -3.0f};
  start.crossings.push_back({Kind::Gate, Sample::TOWN_GATE, Sample::MARKET_LEVEL});
  // The stream prints whole floats without decimals, which is why the expected text says 40 and
  // not 40.0.
  EXPECT_EQ(leadsNowhere(start, start.crossings.size() - 1), "the arrival at cell (40, -3) lies outside the room");
}

} // namespace
} // namespace Velkor
