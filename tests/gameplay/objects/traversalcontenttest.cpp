/*
 * Loads the sample content's traversal level, resource pack and four scripts into the shared
 * player harness, then checks that the built room behaves as a whole. The constructor only parses
 * and copies; enter() builds the room, so it has to run before built() or resourceOf(), which both
 * read that room. The tests pick objects out by class or resource name instead of fixed ids. They
 * then step frames and compare body positions, animation tracks, the log and recorded events with
 * what stood there before.
 */
#include "core/atomicfile.h"
#include "gameplay/objects/allguides.h"
#include "gameplay/objects/conveyor.h"
#include "gameplay/objects/directedguide.h"
#include "gameplay/objects/interactiveproxy.h"
#include "gameplay/objects/ladder.h"
#include "gameplay/objects/movingblock.h"
#include "gameplay/objects/retractblock.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/objects/selfdestructingblock.h"
#include "gameplay/objects/spiketrap.h"
#include "gameplay/objects/springboard.h"
#include "gameplay/objects/thunderwindow.h"
#include "gameplay/objects/trapmechanics.h"
#include "gameplay/objects/water.h"
#include "gameplay/objects/watersurface.h"
#include "gameplay/objects/wind.h"
#include "gameplay/objects/windspawner.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "resources/atlas.h"
#include "samplecontent/traversal.h"
#include "samplecontent/rooms.h"
#include "support/logcapture.h"
#include "support/recorder.h"
#include "support/playerharness.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Velkor {
namespace {

const std::string CONTENT = DUSK_SAMPLE_CONTENT;

// The generated traversal room with the sample pack and scripts, in the player harness.
class TraversalContentTest : public ::testing::Test {
protected:
  TraversalContentTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(Sample::TRAVERSAL_LEVEL, 0),
                                       Sample::TRAVERSAL_LEVEL),
                         Sample::TRAVERSAL_LEVEL)) {
    // A resource the harness already holds keeps its place and the pack fills in just the names
    // that are absent. The atlas entries below work the other way round: a pack entry replaces one
    // of the same name.
    for (const auto& [name, resource] : pack->resourceIndex())
      if (room.context.resources.count(name) == 0) room.context.resources[name] = resource;
    for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
    // The scripts go into the harness's files under the same relative paths, because the level
    // refers to them by those paths.
    for (const std::string& script :
         {Sample::TRAVERSAL_SCRIPT, Sample::TRIGGER_ZONE_SCRIPT, Sample::SPLASH_SCRIPT, Sample::DOOR_SCRIPT})
      room.writeFile(script, IO::ReadWholeFile(CONTENT + "/" + script));
    room.makePlayer();
  }

  PlayableArea& enter() {
    Content::LevelBuilder builder(Sample::TRAVERSAL_LEVEL);
    // The builder is created just for its name; its data is replaced by the parsed level. The
    // member stays as it was, so built() can still count its records.
    builder.data = level;
    return room.enter(builder);
  }

  // The objects the room built, by id: one per record but the springboard's collision
  // block, which it places while it is built.
  std::vector<std::pair<int, InteractiveObject*>> built() const {
    std::vector<std::pair<int, InteractiveObject*>> objects;
    // The bound is inclusive to leave room for the one extra object: with 30 records, ids 0 to 30
    // are tried. Ids with no object are skipped.
    for (int id = 0; id <= static_cast<int>(level.records.size()); ++id)
      if (InteractiveObject* object = room.room->objectById(id)) objects.emplace_back(id, object);
    return objects;
  }
  const std::string& resourceOf(const InteractiveObject* object) const {
    return room.room->surfaceOf(object)->resourceName;
  }

  std::unique_ptr<Pak::Atlas> pack;
  LevelData level;
  Tests::PlayerHarness room;
};

TEST_F(TraversalContentTest, EveryKindStandsInTheRoomWithItsClass) {
  // The capture has to exist before enter(), since the messages checked at the end are logged
  // while the room is built.
  const Tests::LogCapture log;
  PlayableArea& area = enter();
  std::map<std::type_index, int> found;
  std::set<std::string> directedTracks;
  for (const auto& [id, object] : built()) {
    // Dereferencing gives the dynamic type, so an object counts for its exact class and not for a
    // base class. The cast below is wider and takes in whatever derives from DirectedGuide.
    ++found[typeid(*object)];
    if (dynamic_cast<const DirectedGuide*>(object) != nullptr)
      directedTracks.insert(area.surfaceOf(object)->animation->currentTrack());
  }
  const std::type_index kinds[] = {
      typeid(VerticalGuide),    typeid(HorizontalGuide),   typeid(AngledGuideSW),     typeid(AngledGuideSE),
      typeid(AngledGuideNW),    typeid(AngledGuideNE),     typeid(StopperGuideLeft),  typeid(StopperGuideRight),
      typeid(StopperGuideUp),   typeid(StopperGuideDown),  typeid(IntersectionGuide), typeid(InteractiveProxy),
      typeid(ThunderWindow),    typeid(TrapMechanics),     typeid(SelfDestructingBlock), typeid(Springboard),
      typeid(SpikeTrap),        typeid(Ladder),            typeid(Water),             typeid(WaterSurface),
      typeid(Wind),             typeid(WindSpawner),       typeid(MovingBlock),       typeid(RetractBlock),
      typeid(Conveyor),         typeid(ScriptedInteractiveCollider)};
  // Indexing the map adds a zero for a class that was not found, so an absent kind fails here
  // under its own name.
  for (const std::type_index& kind : kinds) EXPECT_GT(found[kind], 0) << kind.name();
  EXPECT_EQ(directedTracks.size(), 12u) << "every directed kind";
  EXPECT_EQ(log.count("is not built yet"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
  for (const auto& [id, object] : built())
    if (const auto* block = dynamic_cast<const MovingBlock*>(object)) {
      EXPECT_EQ(block->puzzle(), "totem-1");
    }
}

TEST_F(TraversalContentTest, TheRoomRunsItsScriptAndItsTracks) {
  const Tests::LogCapture log;
  PlayableArea& area = enter();
  std::map<int, BoundingBox> platforms;
  // The boxes are copied before any frame is played; a reference would move along with the
  // platform and hide the ride.
  for (const auto& [id, object] : built())
    if (resourceOf(object) == Sample::GUIDED_PLATFORM) platforms[id] = area.surfaceOf(object)->body->bb;
  ASSERT_EQ(platforms.size(), 5u);
  // The recorders start after the room is built, so they count only what is published during the
  // fifteen seconds. Reversals at about 6 and 12 seconds give two, and the next would come at 18.
  Tests::Recorder<Event::ToggleReversePlatform> reversals(&room.events);
  Tests::Recorder<Event::TrapTriggered> traps(&room.events);
  Tests::Recorder<Event::ThunderStruck> strikes(&room.events);
  room.playFrames(900, 1.0 / 60.0); // fifteen seconds
  for (const auto& [id, placed] : platforms) {
    const BoundingBox now = area.surfaceOf(area.objectById(id))->body->bb;
    EXPECT_TRUE(now.x != placed.x || now.y != placed.y) << "platform " << id << " rides its track";
  }
  EXPECT_EQ(reversals.received.size(), 2u) << "every six seconds";
  EXPECT_TRUE(traps.received.empty()) << "the traps wait for the player to come near";
  EXPECT_GE(strikes.received.size(), 1u) << "thunder at most twelve seconds apart";
  EXPECT_EQ(log.count("[error]"), 0);
}

TEST_F(TraversalContentTest, ThePlayerComingNearSetsTheSpikeTrapsSinkingAndTheScriptStopsThemOnceInThePit) {
  PlayableArea& area = enter();
  std::vector<SpikeTrap*> traps;
  std::vector<TrapMechanics*> machinery;
  const Surface* zone = nullptr;
  for (const auto& [id, object] : built()) {
    if (auto* trap = dynamic_cast<SpikeTrap*>(object)) traps.push_back(trap);
    if (auto* gears = dynamic_cast<TrapMechanics*>(object)) machinery.push_back(gears);
    // The arguments are read only for trigger zones, as the resource name is compared first. The
    // event name then tells this zone from the other trigger zones in the room.
    const Scripting::LuaMember* arguments = area.surfaceOf(object)->scriptArguments();
    if (resourceOf(object) == Sample::TRIGGER_ZONE && arguments->table().at("event")->text() == "traps-near")
      zone = area.surfaceOf(object);
  }
  ASSERT_EQ(traps.size(), 3u);
  ASSERT_EQ(machinery.size(), 2u);
  ASSERT_NE(zone, nullptr);
  // One height stands for all three traps in the final check, so the level must hang them in the
  // same row.
  const float hanging = traps[0]->body()->bb.y;
  const auto gearsTurn = [&] {
    for (TrapMechanics* gears : machinery)
      if (area.surfaceOf(gears)->animation->currentTrack() != "moving") return false;
    return true;
  };
  Tests::Recorder<Event::TrapTriggered> triggers(&room.events);

  // Into the zone: one trigger sets them sinking and the machinery turning...
  room.placePlayer(zone->body->bb.x, zone->body->bb.y - zone->body->bb.height);
  // The loop ends in the frame the first trigger arrives, so the count of sinking frames below
  // starts from there.
  int frames = 0;
  for (; frames < 60 && triggers.received.empty(); ++frames) room.playFrame();
  ASSERT_EQ(triggers.received.size(), 1u);
  EXPECT_TRUE(gearsTurn());
  // ...and the next, once they have sunk the two rows into the pit, stops them there.
  for (frames = 0; frames < 120 && triggers.received.size() < 2; ++frames) room.playFrame();
  ASSERT_EQ(triggers.received.size(), 2u);
  // Both are distances on the screen: the height of a row, about 0.133, and how far a trap sinks
  // in one frame, about 0.0058. Two rows take some 46 frames, well inside the limit of 120. The
  // tolerance is one frame's sinking, since a trap can stop only on a whole step.
  const float row = 2.0f / 15.0f, frame = 0.35f / 60.0f;
  EXPECT_NEAR(frames * frame, Sample::TRAP_DROP * row, frame);
  // A further 120 frames would carry a trap that had not stopped far past the expected depth.
  room.playFrames(120);
  EXPECT_FALSE(gearsTurn());
  for (SpikeTrap* trap : traps) EXPECT_NEAR(hanging - trap->body()->bb.y, Sample::TRAP_DROP * row, frame);
  // Once is all: the zone and the script set nothing off again.
  room.placePlayer(zone->body->bb.x, zone->body->bb.y - zone->body->bb.height);
  room.playFrames(300);
  EXPECT_EQ(triggers.received.size(), 2u);
}

TEST_F(TraversalContentTest, TheWindTriggerZoneStartsTheWindAndItsParticles) {
  PlayableArea& area = enter();
  int zone = -1;
  Wind* wind = nullptr;
  for (const auto& [id, object] : built()) {
    if (resourceOf(object) == Sample::WIND_ZONE) wind = dynamic_cast<Wind*>(object);
    // The first trigger zone by id is taken, so the level must place the wind's zone ahead of the
    // one for the traps.
    if (resourceOf(object) == Sample::TRIGGER_ZONE && zone < 0) zone = id;
  }
  ASSERT_NE(wind, nullptr);
  ASSERT_GE(zone, 0);
  const BoundingBox box = area.surfaceOf(area.objectById(zone))->body->bb;
  room.placePlayer(box.x + 0.05f, box.y - box.height);
  // Objects spawned during play get ids from here on. The count below stops at the first id
  // without an object, so it covers one unbroken run of spawned objects.
  const int next = static_cast<int>(level.records.size()) + 1; // the room's own ids run to here
  room.playFrames(90, 1.0 / 60.0);
  EXPECT_TRUE(wind->blowing());
  int particles = 0;
  for (int id = next; area.objectById(id) != nullptr; ++id)
    particles += area.surfaceOf(area.objectById(id))->resourceName == Sample::WIND_PARTICLES;
  EXPECT_GT(particles, 0);
}

} // namespace
} // namespace Velkor
