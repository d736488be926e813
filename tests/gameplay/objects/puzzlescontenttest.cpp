// The generated puzzle room with the sample pack and our room script, in the player harness:
// every kind stands in it with its class, and the room script drives them.
#include "core/atomicfile.h"
#include "gameplay/objects/ardurforcefield.h"
#include "gameplay/objects/breakable.h"
#include "gameplay/objects/fakespike.h"
#include "gameplay/objects/gem.h"
#include "gameplay/objects/hueblock.h"
#include "gameplay/objects/poisonlock.h"
#include "gameplay/objects/timeblock.h"
#include "gameplay/objects/timeblockswitch.h"
#include "physics/phys.h"
#include "physics/physicsservice.h"
#include "render/animation.h"
#include "render/surface.h"
#include "resources/atlas.h"
#include "samplecontent/puzzles.h"
#include "samplecontent/rooms.h"
#include "support/logcapture.h"
#include "support/playerharness.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace Velkor {
namespace {

const std::string CONTENT = DUSK_SAMPLE_CONTENT;
// A power of two, so frame times add up exactly: 64 frames are one second.
constexpr double FRAME = 1.0 / 64.0;

class PuzzlesContentTest : public ::testing::Test {
protected:
  PuzzlesContentTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(Sample::PUZZLES_LEVEL, 0), Sample::PUZZLES_LEVEL),
                         Sample::PUZZLES_LEVEL)) {
    // Resources the harness already has keep their own version and the pack fills in the rest,
    // whereas atlas entries from the pack replace those of the same name.
    for (const auto& [name, resource] : pack->resourceIndex())
      if (room.context.resources.count(name) == 0) room.context.resources[name] = resource;
    for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
    for (const std::string& script :
         {Sample::PUZZLES_SCRIPT, std::string("scripts/lib/timeblocks.lua"), Sample::DOOR_SCRIPT})
      room.writeFile(script, IO::ReadWholeFile(CONTENT + "/" + script));
    room.makePlayer();
  }

  PlayableArea& enter() {
    Content::LevelBuilder builder(Sample::PUZZLES_LEVEL);
    // The builder merely carries the parsed level: its data is replaced whole, so what the room
    // builds comes from the generated file.
    builder.data = level;
    PlayableArea& area = room.enter(builder);
    room.placePlayerInCell(0.0f, -5.0f);
    return area;
  }

  // Walks the ids of the level's own records, which match their index, so objects spawned in play
  // with later ids are left out. A record whose object is gone or of another class fails the cast
  // and is skipped. The loops below call it afresh, because objects may leave the room between
  // frames.
  template <typename T>
  std::vector<std::pair<int, T*>> all() const {
    std::vector<std::pair<int, T*>> found;
    for (int id = 0; id < static_cast<int>(level.records.size()); ++id)
      if (auto* object = dynamic_cast<T*>(room.room->objectById(id))) found.emplace_back(id, object);
    return found;
  }
  Surface& surfaceOf(int id) { return *room.room->surfaceOf(room.room->objectById(id)); }

  // Declared before room, so the pack outlives the room that was handed its resources.
  std::unique_ptr<Pak::Atlas> pack;
  LevelData level;
  Tests::PlayerHarness room;
};

TEST_F(PuzzlesContentTest, EveryKindStandsInTheRoomAndTheScriptDrivesThem) {
  // Opened before the room is built and read at the very end, so a warning or error from building
  // or from play fails the test.
  const Tests::LogCapture log;
  enter();
  std::map<std::type_index, int> kinds;
  std::set<int32_t> fieldBehaviours;
  for (int id = 0; id < static_cast<int>(level.records.size()); ++id)
    if (InteractiveObject* object = room.room->objectById(id)) {
      // typeid of the dereferenced object gives its actual class, and a kind that did not turn up
      // reads as 0 from the map.
      ++kinds[typeid(*object)];
      if (dynamic_cast<ArdurForceField*>(object) != nullptr) fieldBehaviours.insert(surfaceOf(id).body->behaviour);
    }
  for (const std::type_index kind : {std::type_index(typeid(HueBlock)), std::type_index(typeid(FakeSpike)),
                                     std::type_index(typeid(ArdurForceField)), std::type_index(typeid(PoisonLock)),
                                     std::type_index(typeid(TimeBlockSwitch)), std::type_index(typeid(TimeBlock)),
                                     std::type_index(typeid(Gem)), std::type_index(typeid(Breakable))})
    EXPECT_GT(kinds[kind], 0) << kind.name();
  EXPECT_EQ(fieldBehaviours, (std::set<int32_t>{19, 20, 21}));

  // Torches are lit one by one, the lock closes, the fields come on.
  std::set<std::string> hues;
  bool lockClosed = false, fieldOn = false;
  const auto hue = all<HueBlock>().front().first;
  // 8 * 64 frames are 8 s. Lock and field are polled each frame and gathered with |=, because
  // either state may be over again by the end.
  for (int i = 0; i < 8 * 64; ++i) {
    room.playFrame(FRAME);
    hues.insert(surfaceOf(hue).animation->currentTrack());
    for (const auto& [id, lock] : all<PoisonLock>()) lockClosed |= lock->state() == PoisonLock::EntityState::ENABLED;
    for (const auto& [id, field] : all<ArdurForceField>()) fieldOn |= surfaceOf(id).visible;
  }
  EXPECT_EQ(hues, (std::set<std::string>{"hue_0", "hue_1", "hue_2", "hue_3"}));
  EXPECT_TRUE(lockClosed);
  EXPECT_TRUE(fieldOn);

  // The hidden gem comes out of its block.
  Gem* hidden = nullptr;
  for (const auto& [id, gem] : all<Gem>())
    if (!gem->revealed()) hidden = gem;
  ASSERT_NE(hidden, nullptr) << "one gem waits in its block";
  for (const auto& [id, block] : all<Breakable>()) {
    // Strikes the block without a player swinging: a body with the block's own box, which neither
    // falls nor is resolved against static bodies, lives for two frames and is then marked for
    // removal.
    SurfaceProperty property;
    property.physics = 1;
    property.type = 5;
    property.activated = true;
    PhysicalProperties* hammer = nullptr;
    PhysicsService::RegisterBody(property, room.room->physics(), {surfaceOf(id).body->bb, 0.0f, 0, 0, &hammer});
    hammer->gravity = false;
    hammer->resolveStatic = false;
    hammer->type = Enemy::HURTS_ENEMIES;
    hammer->activated = true;
    room.playFrames(2, FRAME);
    hammer->owner = nullptr;
    hammer->removed = true;
  }
  room.playFrames(3 * 64, FRAME);
  EXPECT_TRUE(hidden->revealed());

  // A switch's announcement comes back from the room script over its area.
  const auto [switchId, first] = all<TimeBlockSwitch>().front();
  // The hit is a direct call to damage with no sword involved, so the flag is set by hand first
  // instead of relying on what the room has made of it.
  surfaceOf(switchId).body->interactsWithPlayerSword = true;
  first->damage(1);
  // A few frames let the announcement pass through the room script and back to the blocks.
  room.playFrames(4, FRAME);
  int solid = 0;
  for (const auto& [id, block] : all<TimeBlock>()) solid += block->active();
  EXPECT_GT(solid, 0);
  EXPECT_EQ(room.messages.count("__trigger-time-block"), 1);

  EXPECT_EQ(log.count("is not built yet"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
  EXPECT_EQ(log.count("[warn]"), 0);
}

} // namespace
} // namespace Velkor
