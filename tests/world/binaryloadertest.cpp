/*
 * Gives level data to the loader, through files in a temporary folder or directly with build, and
 * checks the layout that comes back. Index supplies the resources, Record and Room the level, and
 * the fixture joins them to a headless composer. Surfaces come out in the order of the records, so
 * the order in Room fixes the indices used by the tests. A layout that loaded has to be passed to
 * FreeSurfaces, while a load that throws has to release what it made by itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

#include "core/atomicfile.h"
#include "core/exceptions.h"
#include "core/logger.h"
#include "content/levelwriter.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"
#include "world/binaryloader.h"
#include "worlddata/levelfile.h"
#include "scriptvalues/luatypes.h"
#include "support/tempdir.h"

namespace Velkor {
namespace {

const std::string LEVEL = "graveyard/grave-hub.level";

Resource MakeResource(const std::string& name, const std::string& atlasKey) {
  Resource r;
  r.name = name;
  r.atlasKey = atlasKey;
  return r;
}

ResourceIndex Index() {
  ResourceIndex index;
  index["BACKDROP"] = MakeResource("BACKDROP", "bg");
  Resource torch = MakeResource("TORCH", "torch");
  torch.animated = true;
  // The track named "2" is second in the list, so the initial track 2 in Room shows that the
  // number is matched with the name and not used as an index.
  torch.trackCollection = {16, 16, {{"default", 0, 1, 4}, {"2", 2, 3, 4}}};
  index["TORCH"] = torch;
  Resource door = MakeResource("DOOR", "door");
  door.property.type = 44;
  door.property.script = "scripts/door.lua";
  index["DOOR"] = door;
  return index;
}

// Height and scale are the same for all records; kind, resource and x tell them apart.
LevelRecord Record(int32_t kind, int32_t resourceIndex, float x) {
  LevelRecord r;
  r.kind = kind;
  r.resourceIndex = resourceIndex;
  r.x = x;
  r.y = 0.5f;
  r.scaleX = 0.04f;
  r.scaleY = 0.0666f;
  return r;
}

// Backdrop, invisible box, colour rectangle, two edge portals, a camera-snap zone,
// an animated resource placed three times with an initial track, a door arrival and
// number, boolean and string arguments. State 2 differs in its music only.
LevelData Room(int32_t music) {
  LevelData data;
  data.backgroundTrack = music;
  data.levelName = LEVEL;
  data.backdropName = "BACKDROP";
  // Read back as x from -1 to 3 and y from -1 to 1; the same four values fill both halves of the
  // array.
  const float bounds[8] = {-1, 3, -1, 1, -1, 3, -1, 1};
  std::memcpy(data.bounds, bounds, sizeof(bounds));
  // Records name their resource by its position here. Position 0 serves records without a picture,
  // and position 1 is a colour: FF, 80, 00 become 1, 128 / 255 and 0.
  data.resourceNames = {"", "#FF8000", "TORCH", "DOOR"};
  // The order matters to the tests: 0 is the box, 1 the colour, 2 and 3 the portals, 4 the snap
  // zone, 5 to 7 the torches and 8 the door.
  data.records.push_back(Record(2, 0, 0.0f));
  data.records.push_back(Record(3, 1, 0.1f));
  LevelRecord west = Record(7, 0, -1.0f);
  west.name0 = "A";
  west.name1 = "B";
  west.name2 = "graveyard/west.level";
  LevelRecord east = Record(7, 0, 2.9f);
  east.name0 = "C";
  east.name1 = "D";
  east.name2 = "graveyard/east.level";
  data.records.push_back(west);
  data.records.push_back(east);
  LevelRecord snap = Record(8, 0, 1.0f);
  snap.cameraSnapHeight = 4.0f;
  data.records.push_back(snap);
  for (float x : {0.2f, 0.3f, 0.4f}) {
    LevelRecord torch = Record(1, 2, x);
    torch.hasInitialTrack = true;
    torch.initialTrack = 2;
    // The list mixes good entries with awkward ones: a number with a leading blank, a second entry
    // of the same name, a capitalised boolean and a type that is none of the three used above it.
    torch.arguments = {{"speed", " 2", ParsedArg::NUMBER}, {"speed", "9", ParsedArg::NUMBER},
                       {"lit", "False", ParsedArg::BOOLEAN}, {"name", "torch", ParsedArg::STRING},
                       {"odd", "x", 5}};
    data.records.push_back(torch);
  }
  LevelRecord door = Record(1, 3, 1.5f);
  door.arguments = {{"sourceId", "S", ParsedArg::STRING}};
  data.records.push_back(door);
  return data;
}

class BinaryLoaderTest : public ::testing::Test {
protected:
  BinaryLoaderTest()
      : index_(Index()),
        atlas_(index_, {{"torch", {0, 0, 64, 16}}, {"bg", {0, 0, 2000, 1200}}, {"door", {0, 0, 16, 32}}}, nullptr,
               0),
        composer_(&atlas_, COMPOSER_HEADLESS), cwd_(dir_.path()) {}

  // Members are built in this order and destroyed in reverse. The folder must exist before the
  // working directory moves into it, and the index and atlas before the composer that draws on
  // them.
  Tests::TempDir dir_;
  ResourceIndex index_;
  Pak::Atlas atlas_;
  SurfaceComposer composer_;
  Tests::ScopedCwd cwd_;
};

TEST_F(BinaryLoaderTest, GeneratedRoomLoadsInBothStates) {
  // The level is written to the current directory, which the fixture has moved into its temporary
  // folder.
  Content::WriteLevel(".", LEVEL, 0, Room(3));
  Content::WriteLevel(".", LEVEL, 2, Room(9));

  BinaryLoader loader(&composer_, &index_);
  SurfaceLayout layout = loader.load(LEVEL, 0);
  EXPECT_EQ(layout.backgroundTrack, 3);
  EXPECT_EQ(layout.levelName, LEVEL);
  EXPECT_FALSE(layout.hasRoomScript);
  EXPECT_EQ(layout.levelBounds.minX, -1.0f);
  EXPECT_EQ(layout.levelBounds.minY, -1.0f);
  EXPECT_EQ(layout.levelBounds.maxX, 3.0f);
  EXPECT_EQ(layout.levelBounds.maxY, 1.0f);
  ASSERT_NE(layout.backdrop, nullptr);
  EXPECT_EQ(layout.backdrop->translation().z, -0.99f);
  EXPECT_EQ(layout.backdrop->translation().x, -1.0f);
  ASSERT_EQ(layout.surfaces.size(), 9u);
  EXPECT_FALSE(layout.surfaces[0]->drawable);
  EXPECT_EQ(layout.surfaces[1]->color(), glm::vec4(1.0f, 128 / 255.0f, 0.0f, 1.0f));
  EXPECT_TRUE(layout.surfaces[1]->atlasKey.empty());
  EXPECT_EQ(layout.surfaces[4]->cameraSnapHeight, 4.0f);
  EXPECT_FALSE(layout.surfaces[4]->drawable);

  Surface* west = layout.edgePortals.at("A");
  EXPECT_EQ(west, layout.surfaces[2]);
  // Portals are found by their own id and their data by surface. The record's three names become
  // source id, target id and target level; the source level is the level's own name.
  const EdgePortalData& data = layout.edgePortalData.at(west);
  EXPECT_EQ(data.sourceId, "A");
  EXPECT_EQ(data.targetId, "B");
  EXPECT_EQ(data.sourceLevel, LEVEL);
  EXPECT_EQ(data.targetLevel, "graveyard/west.level");
  EXPECT_EQ(layout.edgePortals.at("C"), layout.surfaces[3]);

  for (size_t i = 5; i < 8; ++i) {
    Surface* torch = layout.surfaces[i];
    ASSERT_TRUE(torch->animation);
    EXPECT_EQ(torch->animation->currentTrack(), "2");
    const Scripting::LuaTable& arguments = torch->scriptArguments()->table();
    // The first "speed" wins: " 2" is read as 2 and the later 9 is ignored. The entry of type 5 is
    // dropped without failing the load.
    EXPECT_EQ(arguments.at("speed")->number(), 2.0);
    EXPECT_FALSE(arguments.at("lit")->boolean());
    EXPECT_EQ(arguments.at("name")->text(), "torch");
    EXPECT_EQ(arguments.count("odd"), 0u);
  }
  // Three copies of one prototype.
  EXPECT_NE(layout.surfaces[5]->animation.get(), layout.surfaces[6]->animation.get());
  EXPECT_NE(layout.surfaces[6]->animation.get(), layout.surfaces[7]->animation.get());
  EXPECT_EQ(layout.portalsBySourceId.at("S"), layout.surfaces[8]);
  EXPECT_EQ(layout.surfaces[8]->script(), "scripts/door.lua");
  // The keys here are atlas keys, "torch" and not "TORCH"; the empty key stands for surfaces that
  // have none.
  EXPECT_EQ(layout.properties.count("torch"), 1u);
  EXPECT_EQ(layout.properties.at("door").type, 44);
  EXPECT_EQ(layout.properties.count(""), 1u);
  // The layout does not release its surfaces on its own, so each successful load in these tests
  // ends with this call.
  FreeSurfaces(layout);

  SurfaceLayout second = loader.load(LEVEL, 2);
  EXPECT_EQ(second.backgroundTrack, 9);
  FreeSurfaces(second);
}

TEST_F(BinaryLoaderTest, FailedLoadsNameTheLevelAndFreeTheirSurfaces) {
  const uint64_t before = PoolAllocator<Surface>::get().bytesUsed();
  BinaryLoader loader(&composer_, &index_);

  LevelData unknown = Room(3);
  // Name 3 is used by the last record, so eight good records come before the one that fails.
  unknown.resourceNames[3] = "NO-SUCH-RESOURCE";
  LevelData badNumber = Room(3);
  // Record 5 is the first torch and its argument 0 the first "speed".
  badNumber.records[5].arguments[0].value = "abc";
  EXPECT_THROW(loader.build(unknown, LEVEL), std::out_of_range);
  try {
    loader.build(badNumber, LEVEL);
    FAIL() << "a number argument without a number loaded";
  } catch (const EngineException& e) {
    EXPECT_EQ(std::string(e.what()), "Level " + LEVEL + ": argument \"speed\" is not a number (\"abc\")");
  }
  EXPECT_EQ(PoolAllocator<Surface>::get().bytesUsed(), before);

  try {
    // This test has written no file, so the load fails on reading; the level's name must still be
    // in the message.
    loader.load(LEVEL, 5);
    FAIL() << "a missing level loaded";
  } catch (const EngineException& e) {
    EXPECT_NE(std::string(e.what()).find(LEVEL), std::string::npos) << e.what();
  }
}

} // namespace
} // namespace Velkor

namespace Velkor {
namespace {

TEST_F(BinaryLoaderTest, NumberArgumentsThatAreNotFiniteTakeTheirDefault) {
  BinaryLoader loader(&composer_, &index_);
  // The last text is a number too large for a double and becomes infinite, so it is treated like
  // the spelled-out ones.
  for (const char* text : {"inf", "-Infinity", "nan", "1e999"}) {
    LevelData data = Room(3);
    // The refused "speed" still uses up its name: the 9 behind it does not step in. 1e-400 is too
    // small for a double and becomes 0, which is finite and therefore kept.
    data.records[5].arguments = {{"speed", text, ParsedArg::NUMBER}, {"speed", "9", ParsedArg::NUMBER},
                                 {"far", "1e-400", ParsedArg::NUMBER}};
    SurfaceLayout layout = loader.build(data, LEVEL);
    const Scripting::LuaTable& arguments = layout.surfaces[5]->scriptArguments()->table();
    EXPECT_EQ(arguments.count("speed"), 0u) << text; // left to the object's default
    ASSERT_EQ(arguments.count("far"), 1u) << text;
    EXPECT_EQ(arguments.at("far")->number(), 0.0) << text;
    FreeSurfaces(layout);
  }
  // The warning is looked up in the log file itself, for the last of the four texts.
  const std::string log = IO::ReadWholeFile(Tests::UserFolder() + "/" + Log::LOG_FILE);
  EXPECT_NE(log.find("[warn] Level " + LEVEL + ": argument \"speed\" (\"1e999\") is not a finite number"),
            std::string::npos);
}

} // namespace
} // namespace Velkor
