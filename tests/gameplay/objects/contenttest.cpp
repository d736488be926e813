/*
 * Checks the sample content's start room: that its pack holds the expected pictures and bodies,
 * that each listed kind of record becomes the right class, and that the platform and the first
 * coin work in play. The fixture reads pack and level from disk and feeds them to the room
 * harness, and enter() then builds the room. Objects are found through the level's records,
 * because a record's index is also the id of its object. An id can have no object behind it, so
 * lookups are checked for null or go through dynamic_cast, which passes null on.
 */
#include "gameplay/objects/camsnap.h"
#include "gameplay/objects/bulletammo.h"
#include "gameplay/objects/checkpoint.h"
#include "gameplay/objects/chest.h"
#include "gameplay/objects/currency.h"
#include "gameplay/objects/door.h"
#include "gameplay/objects/health.h"
#include "gameplay/objects/magnusammo.h"
#include "gameplay/objects/platform.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/objects/softcollider.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "resources/playerkeys.h"
#include "profile/profiledata.h"
#include "render/animation.h"
#include "render/surface.h"
#include "resources/atlas.h"
#include "samplecontent/objects.h"
#include "samplecontent/tradecontent.h"
#include "support/logcapture.h"
#include "support/roomharness.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <typeinfo>

namespace Velkor {
namespace {

const std::string CONTENT = DUSK_SAMPLE_CONTENT;

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives empty text
// and no error.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The start room of the sample content, as a new profile enters it, in the room harness.
class ObjectContentTest : public ::testing::Test {
protected:
  // Members are initialised in the order they are declared, and the level is read by way of
  // levelName, so levelName has to stay declared before level. Its value is the checkpoint area of
  // a default ProfileData.
  ObjectContentTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")), levelName(ProfileData{}.checkpointArea),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(levelName, 0), levelName), levelName)) {
    // The pack's index, its atlas entries and the scripts all have to be in the harness before
    // enter(), since the room is built from them.
    room.context.resources = pack->resourceIndex();
    for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
    for (const std::string& script :
         {Sample::SIGNPOST_SCRIPT, Sample::READING_SCRIPT, Sample::KEEPER_SCRIPT, Sample::SHRINE_SCRIPT,
          std::string("scripts/lib/okat.lua"), std::string("scripts/special/player.lua"),
          std::string("scripts/rooms/c01.lua"), Sample::GATE_SCRIPT, std::string("scripts/entities/figure.lua")})
      room.writeFile(script, FileText(CONTENT + "/" + script));
    room.addPlayer(-0.9f, -0.6f);
  }

  PlayableArea& enter() {
    Content::LevelBuilder builder(levelName);
    // The builder works on a copy, so level stays as read and the tests can go on matching its
    // records to object ids.
    builder.data = level;
    return room.enter(builder);
  }

  std::unique_ptr<Pak::Atlas> pack;
  std::string levelName;
  LevelData level;
  Tests::RoomHarness room;
};

TEST_F(ObjectContentTest, ThePackHoldsTheObjectPicturesWithTheirBodies) {
  struct Case {
    const std::string& name;
    int type;
    std::vector<std::string> tracks;
  };
  // An empty list means that only the type is checked. Tracks beyond the listed ones are allowed.
  const Case cases[] = {{Sample::CHEST_SHEET, 28, {"idle_start", "triggered", "idle_stop"}},
                        {Sample::DOOR_SHEET, 2, {"idle_start", "triggered", "idle_stop"}},
                        {Sample::CHECKPOINT_SHEET, 8, {"default", "enabled"}},
                        {Sample::ONE_WAY_STRIP, 43, {}},
                        {Sample::PLATFORM_SPRITE, 7, {}},
                        {Sample::PROXY_SPRITE, 20, {}},
                        {Sample::DYNAMIC_STOPPER, 26, {}},
                        {Sample::SIGNPOST, 38, {}},
                        {Sample::LECTERN, 44, {}},
                        {Sample::NOTE, 44, {}},
                        {Sample::KEEPER, 44, {}},
                        {Sample::SHRINE, 44, {}}};
  const ResourceIndex& index = pack->resourceIndex();
  for (const Case& c : cases) {
    const Resource& resource = index.at(c.name);
    EXPECT_EQ(resource.property.type, c.type) << c.name;
    for (const std::string& track : c.tracks) {
      const auto& tracks = resource.trackCollection.tracks;
      EXPECT_TRUE(std::any_of(tracks.begin(), tracks.end(), [&](const Track& t) { return t.name == track; }))
          << c.name << " " << track;
    }
  }
  EXPECT_TRUE(index.at(Sample::DOOR_SHEET).property.activated) << "a touch opens the door";
  EXPECT_EQ(index.at(Sample::SIGNPOST).property.script, Sample::SIGNPOST_SCRIPT);
  EXPECT_EQ(index.at(Sample::LECTERN).property.script, Sample::READING_SCRIPT);
  EXPECT_EQ(index.at(Sample::NOTE).property.script, Sample::READING_SCRIPT);
  EXPECT_EQ(index.at(Sample::KEEPER).property.script, Sample::KEEPER_SCRIPT);
  EXPECT_EQ(index.at(Sample::SHRINE).property.script, Sample::SHRINE_SCRIPT);
}

TEST_F(ObjectContentTest, EveryPlacedKindGetsItsClass) {
  // The capture has to exist before the room is built, or errors logged while building would be
  // missed.
  const Tests::LogCapture log;
  PlayableArea& area = enter();
  // By object type; a camera-snap record is found by its level kind.
  const std::map<int, const std::type_info*> classes = {
      {2, &typeid(Door)},     {7, &typeid(Platform)},     {8, &typeid(Checkpoint)},
      {28, &typeid(Chest)},   {38, &typeid(ScriptedInteractiveCollider)}, {43, &typeid(SoftCollider)},
      {44, &typeid(ScriptedInteractiveCollider)},
      {4, &typeid(Health)},   {27, &typeid(Currency)},    {31, &typeid(MagnusAmmo)},
      {32, &typeid(Currency)}, {48, &typeid(BulletAmmo)}};
  std::map<std::string, int> found;
  for (size_t id = 0; id < level.records.size(); ++id) {
    const LevelRecord& record = level.records[id];
    const std::string& resource = level.resourceNames[record.resourceIndex];
    const InteractiveObject* object = area.objectById(static_cast<int>(id));
    // A record's kind and a resource's type are separate numberings: kind 8 is a camera snap, type
    // 8 a checkpoint. The kind is therefore looked at first, and the record never reaches the
    // lookup by type.
    if (record.kind == 8) {
      ASSERT_NE(object, nullptr);
      EXPECT_EQ(typeid(*object), typeid(CamSnap));
      ++found["camera snap"];
      continue;
    }
    const auto kind = classes.find(room.context.resources.at(resource).property.type);
    // Types that are not in the table are skipped without a check.
    if (kind == classes.end()) continue;
    ASSERT_NE(object, nullptr) << resource;
    // typeid on the object itself gives its exact class, so a class derived from the expected one
    // would fail. It throws for a null pointer, hence the assertion before it.
    EXPECT_EQ(typeid(*object), *kind->second) << resource;
    ++found[resource];
  }
  // The counts show that the loop really met these objects; without them a level with none of them
  // would pass. A name never met reads as 0.
  EXPECT_EQ(found["camera snap"], 1);
  EXPECT_EQ(found[Sample::CHEST_SHEET], 1);
  EXPECT_EQ(found[Sample::DOOR_SHEET], 1);
  EXPECT_EQ(found[Sample::CHECKPOINT_SHEET], 2);
  EXPECT_EQ(found[Sample::ONE_WAY_STRIP], 4);
  EXPECT_EQ(found[Sample::PLATFORM_SPRITE], 1);
  for (const std::string& scripted : {Sample::SIGNPOST, Sample::LECTERN, Sample::NOTE, Sample::KEEPER, Sample::SHRINE})
    EXPECT_EQ(found[scripted], 1) << scripted;
  EXPECT_EQ(found[Keys::COIN], 3);
  for (const std::string& pickup : {Keys::COIN_COLLECTION, Keys::SMALL_HEALTH, Keys::MAGNUS_AMMO, Keys::FLINTLOCK_AMMO})
    EXPECT_EQ(found[pickup], 1) << pickup;
  EXPECT_EQ(log.count("[error]"), 0) << "every object of the start room builds";

  // The checkpoint at a new profile's spawn is lit as the room is built; the other is not.
  int lit = 0;
  // The comparison gives 0 or 1, so lit counts the checkpoints on their enabled track. Ids of
  // other objects, or of none, come out of the cast as null and are left out.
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
  // Copied as a number, because the body's box changes as the room runs. The 120 frames after it
  // are two seconds.
  const float start = platform->body->bb.x;
  room.frames(120);
  EXPECT_NE(platform->body->bb.x, start) << "the platform rides";
  EXPECT_LT(platform->body->bb.y, 1.0f);
}

TEST_F(ObjectContentTest, ThePlatformsBodyIsThePartOfItsPictureThatShows) {
  PlayableArea& area = enter();
  const Surface* platform = nullptr;
  for (size_t id = 0; id < level.records.size(); ++id)
    if (const auto* object = dynamic_cast<const Platform*>(area.objectById(static_cast<int>(id))))
      platform = area.surfaceOf(object);
  ASSERT_NE(platform, nullptr);
  ASSERT_NE(platform->body, nullptr);

  // The rows of its first frame that hold a pixel that shows.
  const Resource& resource = room.context.resources.at(Sample::PLATFORM_SPRITE);
  const Pak::AtlasTexel& texel = pack->atlasMap().at(resource.atlasKey);
  // A resource without a frame size of its own is a single picture, so the size of its atlas entry
  // is used.
  const int frameWidth = resource.trackCollection.frameWidth > 0 ? resource.trackCollection.frameWidth : texel.width;
  const int frameHeight =
      resource.trackCollection.frameHeight > 0 ? resource.trackCollection.frameHeight : texel.height;
  const Pak::AtlasPixels pixels = Pak::DecodeImage(*pack, CONTENT + "/resources.pak");
  // These starting values mean that no row has been found. If every pixel is transparent, last
  // stays below first and the assertion after the loops stops the test.
  int first = frameHeight, last = -1;
  // The fourth byte of a pixel is its alpha. The index counts whole atlas rows first: in an atlas
  // 64 wide, with the picture at (8, 2), pixel (1, 0) is number 2 * 64 + 8 + 1 = 137, and its
  // alpha is byte 137 * 4 + 3 = 551.
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < frameWidth; ++x)
      if (pixels.rgba[(static_cast<size_t>(texel.y + y) * pixels.width + texel.x + x) * 4 + 3] != 0) {
        first = std::min(first, y);
        last = std::max(last, y);
      }
  ASSERT_GE(last, first) << "the platform's picture shows nothing";

  // Drawn over the surface's box, those rows span this much of the screen.
  const float row = 2 * platform->scaling().second / frameHeight;
  // The surface's translation is its top edge and its scaling half its height. With a scaling of
  // 0.08 and 16 rows, a row is 0.01 high; if rows 4 to 11 show, the body's top lies 0.04 below the
  // surface's and its height is (11 + 1 - 4) * 0.01 = 0.08.
  const BoundingBox& body = platform->body->bb;
  EXPECT_NEAR(body.y, platform->translation().y - first * row, 1e-4f) << "the body's top";
  EXPECT_NEAR(body.height, (last + 1 - first) * row, 1e-4f)
      << "a body " << body.height / row << " picture rows high under " << last + 1 - first << " rows that show";
}

TEST_F(ObjectContentTest, WalkingOverTheFirstCoinAddsOneGold) {
  PlayableArea& area = enter();
  int firstCoin = -1;
  // The search stops at the first match, and -1 remains if the level has no coin; the assertion
  // after it keeps -1 from being used as an id.
  for (size_t id = 0; id < level.records.size() && firstCoin < 0; ++id)
    if (level.resourceNames[level.records[id].resourceIndex] == Keys::COIN) firstCoin = static_cast<int>(id);
  ASSERT_GE(firstCoin, 0);
  const float coinX = area.surfaceOf(area.objectById(firstCoin))->body->bb.x;
  // Two cells short of it, walking right with the sample player script.
  room.placePlayer(coinX - 0.16f, -0.6f);
  room.player->actionKeyPressed(InputAction::Right, false);
  // The player moves before the room's frame, so that the frame works with his new position. The
  // loop ends with the first gold, or after two seconds if the coin is never reached.
  for (int frame = 0; frame < 120 && room.profile->gold() == 0; ++frame) {
    room.player->advance(1.0 / 60.0);
    room.frame();
  }
  room.player->actionKeyReleased(InputAction::Right, false);
  EXPECT_EQ(room.profile->gold(), 1u);
  // The gold is counted at once, but the coin's object is looked for only after one more frame,
  // which clears it away.
  room.frame();
  EXPECT_EQ(area.objectById(firstCoin), nullptr) << "taken and gone";
}

} // namespace
} // namespace Velkor
