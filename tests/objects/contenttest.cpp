/*
 * Builds the start room from the sample content and checks that its records become objects of the
 * right classes and that the room runs. The fixture loads the resource pack and level, hands both
 * to the room harness and adds a player; enter then builds the room. A record's index in the level
 * is also its object's id, which is how the tests match the two.
 */
#include "objects/camsnap.h"
#include "objects/checkpoint.h"
#include "objects/chest.h"
#include "objects/door.h"
#include "objects/platform.h"
#include "objects/scriptedinteractivecollider.h"
#include "objects/softcollider.h"
#include "physics/phys.h"
#include "player/player.h"
#include "profile/profiledata.h"
#include "render/animation.h"
#include "render/surface.h"
#include "resources/atlas.h"
#include "samplecontent/objects.h"
#include "support/logcapture.h"
#include "support/roomharness.h"
#include "world/levelfile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <typeinfo>

namespace Velkor {
namespace {

const std::string CONTENT = DUSK_SAMPLE_CONTENT;

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string
// rather than an error.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The start room of the sample content, as a new profile enters it, in the room harness.
class ObjectContentTest : public ::testing::Test {
protected:
  ObjectContentTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")), levelName(ProfileData{}.checkpointArea),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(levelName, 0), levelName), levelName)) {
    room.context.resources = pack->resourceIndex();
    for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
    room.writeFile(Sample::SIGNPOST_SCRIPT, FileText(CONTENT + "/" + Sample::SIGNPOST_SCRIPT));
    room.addPlayer(-0.9f, -0.6f);
  }

  // The builder gets a copy of the level, so the tests can still compare the original records with
  // the built objects.
  PlayableArea& enter() {
    Content::LevelBuilder builder(levelName);
    builder.data = level;
    return room.enter(builder);
  }

  // Members are initialised in this order, and level is read with the help of levelName, so it has
  // to stay behind it.
  std::unique_ptr<Pak::Atlas> pack;
  std::string levelName;
  LevelData level;
  Tests::RoomHarness room;
};

TEST_F(ObjectContentTest, EveryPlacedKindGetsItsClass) {
  // Must exist before the room is built, since placeholder messages would be logged during enter.
  const Tests::LogCapture log;
  PlayableArea& area = enter();
  // By object type; a camera-snap record is found by its level kind.
  const std::map<int, const std::type_info*> classes = {
      {2, &typeid(Door)},     {7, &typeid(Platform)},     {8, &typeid(Checkpoint)},
      {28, &typeid(Chest)},   {38, &typeid(ScriptedInteractiveCollider)}, {43, &typeid(SoftCollider)}};
  std::map<std::string, int> found;
  for (size_t id = 0; id < level.records.size(); ++id) {
    const LevelRecord& record = level.records[id];
    const std::string& resource = level.resourceNames[record.resourceIndex];
    const InteractiveObject* object = area.objectById(static_cast<int>(id));
    // Checked before the type table, because a camera snap is recognised by the record's kind and
    // not by its resource's type.
    if (record.kind == 8) {
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(typeid(*object), typeid(CamSnap));
      ++found["camera snap"];
      continue;
    }
    const auto kind = classes.find(room.context.resources.at(resource).property.type);
    // Types outside the table are skipped here; the log check below covers those that would only
    // get a placeholder.
    if (kind == classes.end()) continue;
    ASSERT_NE(object, nullptr) << resource;
    EXPECT_EQ(typeid(*object), *kind->second) << resource;
    ++found[resource];
  }
  EXPECT_EQ(found["camera snap"], 1);
  EXPECT_EQ(found[Sample::CHEST_SHEET], 1);
  EXPECT_EQ(found[Sample::DOOR_SHEET], 1);
  EXPECT_EQ(found[Sample::CHECKPOINT_SHEET], 2);
  EXPECT_EQ(found[Sample::ONE_WAY_STRIP], 4);
  EXPECT_EQ(found[Sample::PLATFORM_SPRITE], 1);
  EXPECT_EQ(found[Sample::SIGNPOST], 1);
  EXPECT_EQ(log.count("is not built yet"), 0) << "no placeholder in the start room";

  // The checkpoint at a new profile's spawn is lit as the room is built; the other is not.
  int lit = 0;
  for (size_t id = 0; id < level.records.size(); ++id)
    if (const auto* checkpoint = dynamic_cast<const Checkpoint*>(area.objectById(static_cast<int>(id))))
      lit += area.surfaceOf(checkpoint)->animation->currentTrack() == "enabled";
  EXPECT_EQ(lit, 1);
}

TEST_F(ObjectContentTest, TheRoomRunsAndItsObjectsAct) {
  PlayableArea& area = enter();
  Surface* platform = nullptr;
  for (size_t id = 0; id < level.records.size(); ++id)
    if (const auto* object = dynamic_cast<const Platform*>(area.objectById(static_cast<int>(id))))
      platform = area.surfaceOf(object);
  ASSERT_NE(platform, nullptr);
  // Read before the room runs. Two seconds of frames must then move the platform sideways, while
  // its height has to stay below 1.
  const float start = platform->body->bb.x;
  room.frames(120);
  EXPECT_NE(platform->body->bb.x, start) << "the platform rides";
  EXPECT_LT(platform->body->bb.y, 1.0f);
}

} // namespace
} // namespace Velkor
