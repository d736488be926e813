/*
 * Checks the built sample content itself. The fixture parses the resource pack and the training
 * room from the content directory, anew for each test. One test reads the parsed properties,
 * tracks and names; the other moves the same data into a RoomHarness, runs the room for 300 frames
 * and watches how its creatures behave. The content therefore has to be built before these tests
 * run.
 */
#include "enemies/dummy.h"
#include "enemies/ghostskull.h"
#include "enemies/scriptedenemy.h"
#include "physics/phys.h"
#include "player/player.h"
#include "resources/atlas.h"
#include "samplecontent/enemies.h"
#include "support/roomharness.h"
#include "world/levelfile.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace Velkor {
namespace {

const std::string CONTENT = DUSK_SAMPLE_CONTENT;

bool HasTrack(const Resource& resource, const std::string& track) {
  const auto& tracks = resource.trackCollection.tracks;
  return std::any_of(tracks.begin(), tracks.end(), [&track](const Track& t) { return t.name == track; });
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened gives an empty
// string, not an error.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class EnemyContentTest : public ::testing::Test {
protected:
  EnemyContentTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(Sample::TRAINING_LEVEL, 0), Sample::TRAINING_LEVEL),
                         Sample::TRAINING_LEVEL)) {}

  std::unique_ptr<Pak::Atlas> pack;
  LevelData level;
};

TEST_F(EnemyContentTest, TheSamplePackHoldsTheThreeKindsAndTheirRoom) {
  const ResourceIndex& index = pack->resourceIndex();
  const Resource& sentry = index.at(Sample::SENTRY);
  EXPECT_EQ(sentry.property.type, 39);
  EXPECT_EQ(sentry.property.physics, 1);
  EXPECT_EQ(sentry.property.script, Sample::SENTRY_SCRIPT);
  EXPECT_TRUE(HasTrack(sentry, "default") && HasTrack(sentry, "dies"));
  const Resource& dummy = index.at(Sample::TRAINING_DUMMY);
  EXPECT_EQ(dummy.property.type, 6);
  EXPECT_EQ(dummy.property.behaviour, 6);
  EXPECT_TRUE(HasTrack(dummy, "default"));
  const Resource& skull = index.at(Sample::GHOST_SKULL);
  EXPECT_EQ(skull.property.type, 6);
  EXPECT_EQ(skull.property.behaviour, 4);
  EXPECT_TRUE(HasTrack(skull, "default"));

  EXPECT_TRUE(boost::filesystem::exists(CONTENT + "/" + Sample::SENTRY_SCRIPT)) << "copied into the content";
  for (const std::string& kind : {Sample::SENTRY, Sample::TRAINING_DUMMY, Sample::GHOST_SKULL})
    EXPECT_NE(std::find(level.resourceNames.begin(), level.resourceNames.end(), kind), level.resourceNames.end())
        << kind;
}

TEST_F(EnemyContentTest, TheirRoomComesAliveInTheHarness) {
  Tests::RoomHarness room;
  room.context.resources = pack->resourceIndex();
  // Entries are merged one by one, so whatever else the harness's atlas already holds stays in
  // place.
  for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
  // Written under the same relative path that the sentry's resource names as its script, and
  // before the room is entered.
  room.writeFile(Sample::SENTRY_SCRIPT, FileText(CONTENT + "/" + Sample::SENTRY_SCRIPT));
  room.addPlayer(-0.9f, -0.75f);
  Content::LevelBuilder builder(Sample::TRAINING_LEVEL);
  builder.data = level;
  PlayableArea& area = room.enter(builder);

  ScriptedEnemy* sentry = nullptr;
  Dummy* dummy = nullptr;
  GhostSkull* skull = nullptr;
  // An id without an object gives null, and dynamic_cast passes null through, so gaps do no harm.
  // The null checks keep the first object of each type.
  for (int id = 0; id < static_cast<int>(level.records.size()); ++id) {
    InteractiveObject* object = area.objectById(id);
    if (sentry == nullptr) sentry = dynamic_cast<ScriptedEnemy*>(object);
    if (dummy == nullptr) dummy = dynamic_cast<Dummy*>(object);
    if (skull == nullptr) skull = dynamic_cast<GhostSkull*>(object);
  }
  ASSERT_TRUE(sentry != nullptr && dummy != nullptr && skull != nullptr);
  EXPECT_EQ(sentry->hitpointsLeft(), 4) << "it configured itself";

  // A copy, not a reference: the body's box can change in place, and the check after the run needs
  // the starting one.
  const BoundingBox dummyAt = dummy->body()->bb;
  const float skullX = skull->body()->bb.x;
  // A single frame shows just one direction, so both flags gather over the whole run.
  bool walkedLeft = false, walkedRight = false;
  for (int frame = 0; frame < 300; ++frame) {
    room.frame();
    walkedLeft = walkedLeft || sentry->body()->velocity.x < 0.0f;
    walkedRight = walkedRight || sentry->body()->velocity.x > 0.0f;
  }
  EXPECT_TRUE(walkedLeft && walkedRight) << "the sentry paces to and fro";
  EXPECT_EQ(dummy->body()->bb, dummyAt);
  EXPECT_LT(skull->body()->bb.x, skullX - 0.5f) << "the skull flies toward the player's side";

  Tests::Recorder<Event::ScriptEvent> answers(&room.events);
  // The event carries only a raw pointer to this table, so the owner has to outlive the publish
  // and the frame after it.
  std::unique_ptr<Scripting::LuaMember> ping(Scripting::CreateLuaTable({{"id", Scripting::CreateLuaNumber(3)}}));
  room.events.publish(Event::ScriptEvent{"sentry-ping", ping.get()});
  room.frame();
  // The recorder listens for the same event type that the ping uses, so the answer is picked out
  // by name.
  const auto pong = std::find_if(answers.received.begin(), answers.received.end(),
                                 [](const Event::ScriptEvent& e) { return e.name == "sentry-pong"; });
  EXPECT_NE(pong, answers.received.end()) << "the sentry answers its message";
}

} // namespace
} // namespace Velkor
