/*
 * Checks the sample pack and three of its levels twice over: first as data (types, behaviours,
 * tracks, scripts), then alive, by playing the rooms frame by frame in a harness. A test parses
 * pack and level, gives the harness the resources, atlas entries, scripts and player, and then
 * enters the room. A record's index in the level is the id of the object made from it, so placed
 * things are found by index and spawned ones from records.size() upward. The bestiary tests share
 * one table from behaviour number to expected class.
 */
#include "gameplay/enemies/anemone.h"
#include "gameplay/enemies/bat.h"
#include "gameplay/enemies/bird.h"
#include "gameplay/enemies/bulbfish.h"
#include "gameplay/enemies/conduitbullet.h"
#include "gameplay/enemies/bossspike.h"
#include "gameplay/enemies/dummy.h"
#include "gameplay/enemies/fireballround.h"
#include "gameplay/enemies/fireeyeskullboth.h"
#include "gameplay/enemies/fireeyeskullhorizontal.h"
#include "gameplay/enemies/fireeyeskullvertical.h"
#include "gameplay/enemies/gearwalker.h"
#include "gameplay/enemies/ghostskull.h"
#include "gameplay/enemies/glowfish.h"
#include "gameplay/enemies/graspingarm.h"
#include "gameplay/enemies/jellyfish.h"
#include "gameplay/enemies/larva.h"
#include "gameplay/enemies/necrofire.h"
#include "gameplay/enemies/notesbubble.h"
#include "gameplay/enemies/poisondrop.h"
#include "gameplay/enemies/projectile.h"
#include "gameplay/enemies/redbat.h"
#include "gameplay/enemies/scriptedenemy.h"
#include "gameplay/enemies/bubblespew.h"
#include "gameplay/enemies/smalleye.h"
#include "gameplay/enemies/thalianote.h"
#include "gameplay/enemies/zombie.h"
#include "core/partner.h"
#include "gameplay/objects/guide.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "resources/atlas.h"
#include "samplecontent/bestiary.h"
#include "samplecontent/bestiary2.h"
#include "samplecontent/enemies.h"
#include "samplecontent/pictures.h"
#include "samplecontent/rooms.h"
#include "samplecontent/traversal.h"
#include "support/logcapture.h"
#include "support/recorder.h"
#include "support/roomharness.h"
#include "worlddata/levelfile.h"
#include "worlddata/levelpath.h"

#include <boost/filesystem.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace Velkor {
namespace {

// Root folder of the sample content, fixed at compile time by a macro. Paths are joined to it with
// a slash.
const std::string CONTENT = DUSK_SAMPLE_CONTENT;

// The name must match exactly, case included; a resource without tracks gives false.
bool HasTrack(const Resource& resource, const std::string& track) {
  const auto& tracks = resource.trackCollection.tracks;
  return std::any_of(tracks.begin(), tracks.end(), [&track](const Track& t) { return t.name == track; });
}

// Reads in binary mode so that the copy keeps its bytes and line ends. A file that cannot be
// opened gives an empty string and no error, so a missing script is not noticed here.
std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class EnemyContentTest : public ::testing::Test {
protected:
  // The test framework builds a new fixture for each test, so pack and level are parsed afresh and
  // changes made by one test do not reach another.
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
  // The dummy and the skull share type 6 and differ in the behaviour number, 6 against 4; the
  // sentry has a type of its own and names a script instead.
  const Resource& dummy = index.at(Sample::TRAINING_DUMMY);
  EXPECT_EQ(dummy.property.type, 6);
  EXPECT_EQ(dummy.property.behaviour, 6);
  EXPECT_TRUE(HasTrack(dummy, "default"));
  const Resource& skull = index.at(Sample::GHOST_SKULL);
  EXPECT_EQ(skull.property.type, 6);
  EXPECT_EQ(skull.property.behaviour, 4);
  EXPECT_TRUE(HasTrack(skull, "default"));

  EXPECT_TRUE(boost::filesystem::exists(CONTENT + "/" + Sample::SENTRY_SCRIPT)) << "copied into the content";
  // Being listed among the level's resource names is enough here. That objects of these kinds
  // really stand in the room is shown by the next test.
  for (const std::string& kind : {Sample::SENTRY, Sample::TRAINING_DUMMY, Sample::GHOST_SKULL})
    EXPECT_NE(std::find(level.resourceNames.begin(), level.resourceNames.end(), kind), level.resourceNames.end())
        << kind;
}

TEST_F(EnemyContentTest, TheirRoomComesAliveInTheHarness) {
  Tests::RoomHarness room;
  room.context.resources = pack->resourceIndex();
  // The index is replaced whole, but atlas entries are added one by one: those under the same key
  // are overwritten and the harness's others stay.
  for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
  for (const std::string& script : {Sample::SENTRY_SCRIPT, Sample::DOOR_SCRIPT, Sample::SKULL_GATE_SCRIPT})
    room.writeFile(script, FileText(CONTENT + "/" + script));
  room.addPlayer(-0.9f, -0.75f);
  // The builder is just a carrier here: its data is replaced by the parsed level before the room
  // is entered.
  Content::LevelBuilder builder(Sample::TRAINING_LEVEL);
  builder.data = level;
  PlayableArea& area = room.enter(builder);

  ScriptedEnemy* sentry = nullptr;
  Dummy* dummy = nullptr;
  GhostSkull* skull = nullptr;
  // Keeps the first object of each class. An id without an object gives null, which the casts pass
  // on as null, so gaps need no check of their own.
  for (int id = 0; id < static_cast<int>(level.records.size()); ++id) {
    InteractiveObject* object = area.objectById(id);
    if (sentry == nullptr) sentry = dynamic_cast<ScriptedEnemy*>(object);
    if (dummy == nullptr) dummy = dynamic_cast<Dummy*>(object);
    if (skull == nullptr) skull = dynamic_cast<GhostSkull*>(object);
  }
  ASSERT_TRUE(sentry != nullptr && dummy != nullptr && skull != nullptr);
  // The skull gate names the placed skull by the id the room gave it.
  int gates = 0;
  // The argument holds the id as text, so "12" must lead to the same object the search above
  // found. Counting the gates keeps the check from passing when no record has such an argument.
  for (const LevelRecord& record : level.records)
    for (const ParsedArg& argument : record.arguments)
      if (record.script == Sample::SKULL_GATE_SCRIPT && argument.name == "skull") {
        ++gates;
        EXPECT_EQ(area.objectById(std::stoi(argument.value)), skull);
      }
  EXPECT_EQ(gates, 1);
  EXPECT_EQ(sentry->hitpointsLeft(), 4) << "it configured itself";

  // The box is copied, not referenced, because the body may change during the frames that follow
  // and the dummy must be compared with where it stood at first.
  const BoundingBox dummyAt = dummy->body()->bb;
  const float skullX = skull->body()->bb.x;
  bool walkedLeft = false, walkedRight = false;
  for (int frame = 0; frame < 300; ++frame) {
    room.frame();
    // The velocity is sampled after each frame and the flags stay set once raised, so both
    // directions must occur at some time in the 300 frames, in either order.
    walkedLeft = walkedLeft || sentry->body()->velocity.x < 0.0f;
    walkedRight = walkedRight || sentry->body()->velocity.x > 0.0f;
  }
  EXPECT_TRUE(walkedLeft && walkedRight) << "the sentry paces to and fro";
  EXPECT_EQ(dummy->body()->bb, dummyAt);
  // The player was put at the left, at x -0.9. A skull that began at x 0.4, for instance, must now
  // be left of -0.1; a slight drift does not pass.
  EXPECT_LT(skull->body()->bb.x, skullX - 0.5f) << "the skull flies toward the player's side";

  Tests::Recorder<Event::ScriptEvent> answers(&room.events);
  // The event carries a bare pointer to this table while the unique_ptr keeps ownership, so the
  // table has to live until the sentry has dealt with the message. The recorder is set up first,
  // so an answer given during publish is caught as well as one given in the next frame.
  std::unique_ptr<Scripting::LuaMember> ping(Scripting::CreateLuaTable({{"id", Scripting::CreateLuaNumber(3)}}));
  room.events.publish(Event::ScriptEvent{"sentry-ping", ping.get()});
  room.frame();
  const auto pong = std::find_if(answers.received.begin(), answers.received.end(),
                                 [](const Event::ScriptEvent& e) { return e.name == "sentry-pong"; });
  EXPECT_NE(pong, answers.received.end()) << "the sentry answers its message";
}

// The bestiary room: every native creature of the sample content.

template <typename T>
bool Is(InteractiveObject* object) {
  // A null object gives false, so callers can pass the result of an id lookup unchecked. Classes
  // derived from T count as T too.
  return dynamic_cast<T*>(object) != nullptr;
}

// By behaviour number: the class the factory must make.
const std::map<int32_t, std::function<bool(InteractiveObject*)>> CLASSES = {
    {11, Is<Bat1>},          {16, Is<Anemone>},       {23, Is<JellyFish>},
    {28, Is<BossSpike>},     {33, Is<Zombie>},        {34, Is<Larva>},
    {35, Is<Bird>},          {39, Is<FireEyeSkullVertical>}, {40, Is<FireEyeSkullHorizontal>},
    {41, Is<FireEyeSkullBoth>}, {42, Is<FireballRound>}, {59, Is<RedBat>},
    {61, Is<PoisonDrop>},    {64, Is<Projectile>},
    {36, Is<ThaliaNote>},    {37, Is<ConduitBullet>}, {53, Is<GraspingArm>},
    {69, Is<BulbFish>},      {70, Is<GlowFish>},      {75, Is<NecroFire>},
    {76, Is<GearWalker>},    {77, Is<NotesBubble>},   {78, Is<SmallEyeArdur>},
    {79, Is<BubbleSpew>}};

class BestiaryTest : public ::testing::Test {
protected:
  BestiaryTest()
      : pack(Pak::Atlas::Parse(CONTENT + "/resources.pak")),
        level(ParseLevel(ReadLevelFile(CONTENT + "/" + LevelFilePath(Sample::BESTIARY_LEVEL, 0), Sample::BESTIARY_LEVEL),
                         Sample::BESTIARY_LEVEL)) {}

  // The room in the harness with its scripts and the sample player script (unless the test
  // keeps the harness's own), the player standing with its bottom-left corner at (x, bottom).
  PlayableArea& enter(Tests::RoomHarness& room, float x, float bottom, bool samplePlayer = true) {
    // Everything the room draws on is in place before it is entered. The builder ends with this
    // call, while the returned area is used on by the caller, who must keep the harness alive as
    // long.
    room.context.resources = pack->resourceIndex();
    for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
    for (const std::string& script : {Sample::BESTIARY_SCRIPT, Sample::DOOR_SCRIPT, Sample::DRIP_SCRIPT})
      room.writeFile(script, FileText(CONTENT + "/" + script));
    // Written over the harness's own player script, under the path the room loads it from; with
    // samplePlayer false that script stays in force.
    if (samplePlayer) room.writeFile("scripts/special/player.lua", FileText(CONTENT + "/scripts/special/player.lua"));
    room.addPlayer(x, bottom);
    Content::LevelBuilder builder(Sample::BESTIARY_LEVEL);
    builder.data = level;
    return room.enter(builder);
  }

  std::unique_ptr<Pak::Atlas> pack;
  LevelData level;
};

TEST_F(BestiaryTest, ThePackHoldsEveryKindWithItsBodyAndTracks) {
  // What a kind must have at least: a resource may hold further tracks without failing. The name
  // is a pointer to the sample constant, so the string is not copied.
  struct Sheet {
    const std::string* name;
    int32_t behaviour;
    std::vector<const char*> tracks;
  };
  const Sheet sheets[] = {
      {&Sample::BAT, 11, {"default", "hurt", "dies"}},
      {&Sample::RED_BAT, 59, {"hangs", "default", "dies"}},
      {&Sample::ANEMONE, 16, {"wobble", "dies"}},
      {&Sample::JELLYFISH, 23, {"default", "bobbing", "panicking", "dies"}},
      {&Sample::FIRE_EYE_VERTICAL, 39, {"dies"}},
      {&Sample::FIRE_EYE_HORIZONTAL, 40, {"dies"}},
      {&Sample::FIRE_EYE_BOTH, 41, {"dies"}},
      {&Sample::PROJECTILE, 64, {"spawn", "default", "block", "dies"}},
      {&Sample::BOSS_SPIKE, 28, {"rumble", "go_up", "up", "go_down", "dies"}},
      {&Sample::ZOMBIE, 33, {"appear", "walk", "dies"}},
      {&Sample::LARVA, 34, {"moving", "writhe", "dies"}},
      {&Sample::BIRD, 35, {"default", "fly", "look", "walk", "dies"}},
      {&Sample::POISON_DROP, 61, {"dies"}},
      {&Sample::FIREBALL, 42, {"appear", "burn"}},
      {&Sample::SPLATTER, 62, {"explode", "post_explode"}},
      {&Sample::EXPLOSION_FIRE, 62, {"explode", "post_explode"}},
      {&Sample::EXPLOSION_WATER, 62, {"explode", "post_explode"}},
  };
  const ResourceIndex& index = pack->resourceIndex();
  for (const Sheet& sheet : sheets) {
    const Resource& resource = index.at(*sheet.name);
    EXPECT_EQ(resource.property.physics, 1) << *sheet.name;
    EXPECT_EQ(resource.property.type, 6) << *sheet.name;
    EXPECT_EQ(resource.property.behaviour, sheet.behaviour) << *sheet.name;
    for (const char* track : sheet.tracks) EXPECT_TRUE(HasTrack(resource, track)) << *sheet.name << " " << track;
  }
  EXPECT_TRUE(level.hasRoomScript);
  EXPECT_EQ(level.roomScript, Sample::BESTIARY_SCRIPT);
  // A plain text search, which shows that the script mentions the message and also fails when the
  // file is missing or empty. Whether spikes really rise is tested in the room below.
  EXPECT_NE(FileText(CONTENT + "/" + Sample::BESTIARY_SCRIPT).find("spike-spawn"), std::string::npos);
}

TEST_F(BestiaryTest, TheRoomGivesEveryPlacedCreatureItsClassAndComesAlive) {
  // Created before the room, so that messages logged while it loads are counted at the end as
  // well.
  Tests::LogCapture log;
  Tests::RoomHarness room;
  PlayableArea& area = enter(room, -0.1f, -0.75f);

  std::map<int32_t, int> placed;
  JellyFish* jelly = nullptr;
  for (int id = 0; id < static_cast<int>(level.records.size()); ++id) {
    // Two steps lead to the resource: the record holds an index into the level's name table, and
    // the name is the key in the pack.
    const Resource& resource = pack->resourceIndex().at(level.resourceNames[level.records[id].resourceIndex]);
    // The class table is keyed by the behaviour of type 6 resources, so other types are skipped
    // before their number is looked up.
    if (resource.property.type != 6) continue;
    const int32_t behaviour = resource.property.behaviour;
    // Stops at a behaviour the table does not know, since at() further down would throw for it.
    ASSERT_EQ(CLASSES.count(behaviour), 1u) << behaviour;
    InteractiveObject* object = area.objectById(id);
    // The sentinel red bat may be gone already; every other one is there.
    if (object == nullptr) continue;
    EXPECT_TRUE(CLASSES.at(behaviour)(object)) << resource.name;
    ++placed[behaviour];
    if (jelly == nullptr) jelly = dynamic_cast<JellyFish*>(object);
  }
  // Reading a missing key through operator[] yields 0, so a kind that was not found fails here.
  // For 59 this means that at least one red bat must still be there, even if the sentinel has
  // gone.
  for (const int32_t behaviour : {11, 16, 23, 28, 33, 34, 35, 39, 40, 41, 42, 59})
    EXPECT_GT(placed[behaviour], 0) << behaviour;
  EXPECT_EQ(placed[11], 4);
  EXPECT_EQ(placed[28], 3);

  // The room script raises spike "a" after a second and sends shots across.
  room.frames(6 * 60);
  // The 360 frames are six seconds at 60 a second. Risen spikes and shots are counted as they
  // stand at this moment: a shot that has already gone is not included.
  int risen = 0, shots = 0;
  // The range covers placed and spawned ids alike; ids without an object add nothing to either
  // count.
  for (int id = 0; id < 4096; ++id) {
    InteractiveObject* object = area.objectById(id);
    if (auto* spike = dynamic_cast<BossSpike*>(object)) risen += spike->state() != BossSpike::EntityState::Hidden;
    shots += Is<Projectile>(object);
  }
  EXPECT_GE(risen, 1);
  EXPECT_GE(shots, 1);

  // The sample player script tells that the player was hurt: the jellyfish beside it panics.
  ASSERT_NE(jelly, nullptr);
  const auto [x, y] = GetCenterOfBB(jelly->body()->bb);
  PhysicalProperties* body = room.player->getProperty();
  body->gravity = false;
  // The box's x is its left edge and y its top edge, so half the size is taken off x and added to
  // y. This puts the player's centre 0.1 right of and 0.034 below the jellyfish's. With the
  // jellyfish at x 0.2 and a player 0.1 wide, the left edge becomes 0.25 and the centre 0.3.
  body->bb.x = x + 0.1f - body->bb.width / 2.0f;
  body->bb.y = y - 0.034f + body->bb.height / 2.0f;
  // No frame runs between the hit and the check, so the hurt message must reach the jellyfish and
  // change its track within this call.
  room.player->hit(1.0f, 1);
  EXPECT_EQ(jelly->enemySurface()->animation->currentTrack(), "panicking");

  EXPECT_EQ(log.count("placeholder"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
}

// Takes the floor and the stalactites from the level records, follows the drops by id for eight
// seconds, and then traces each burst drop back to a stalactite by its x.
TEST_F(BestiaryTest, PoisonDripsFromEachStalactiteAndEveryDropFallsAliveToTheFloorHurtingThePlayerOnTheWay) {
  // A drop bursts at any update at which it is not falling, so each must have a physics step
  // before its first update: made by a stalactite's script in the objects' update, it has.
  float floor = -1.0f;
  std::vector<int> stalactiteIds;
  std::vector<BoundingBox> stalactites;
  for (size_t i = 0; i < level.records.size(); ++i) {
    const LevelRecord& record = level.records[i];
    const std::string& name = level.resourceNames[record.resourceIndex];
    // A record's y is the top edge, so the floor ends up as the top of the highest grass tile.
    if (name == Sample::GRASS_TILE) floor = std::max(floor, record.y);
    if (name != Sample::POISON_STALACTITE) continue;
    stalactiteIds.push_back(static_cast<int>(i));
    // Records store half sizes: a scaleX of 0.05 makes a box 0.1 wide.
    stalactites.push_back(BoundingBox{record.x, record.y, 2 * record.scaleX, 2 * record.scaleY});
  }
  // Two are needed because the player is stood under the one at index 1.
  ASSERT_GE(stalactites.size(), 2u);
  Tests::LogCapture log;
  Tests::RoomHarness room;
  // The harness's player script, which tells every hurt; standing under the second stalactite.
  PlayableArea& area = enter(room, stalactites[1].x, floor, false);
  for (const int id : stalactiteIds) EXPECT_TRUE(Is<ScriptedInteractiveCollider>(area.objectById(id))) << id;
  // Boxes reach from y down to y - height. The comparisons are strict, so boxes that merely touch
  // do not overlap: one from x 0 to 0.1 and one starting at 0.1 stay apart.
  const auto overlap = [](const BoundingBox& a, const BoundingBox& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y - a.height < b.y && b.y - b.height < a.y;
  };
  Tests::Recorder<Event::ScriptEvent> messages(&room.events);
  // A running total since the recorder was set up; a new hurt shows as a rise over the value taken
  // before the frame.
  const auto hurts = [&] {
    return std::count_if(messages.received.begin(), messages.received.end(),
                         [](const Event::ScriptEvent& e) { return e.name == "player-hurt"; });
  };

  // What was seen of one drop, kept after the object itself has gone. firstBottom is set once, at
  // the first live sighting, while x follows the drop as long as it lives.
  struct Drop {
    float x = 0.0f;
    bool seenAlive = false;
    float firstBottom = 0.0f;
    bool burst = false;
    float burstBottom = 0.0f;
  };
  std::map<int, Drop> drops;
  int hurtByADrop = 0;
  const int made = static_cast<int>(level.records.size());
  for (int frame = 0; frame < 8 * 60; ++frame) {
    const auto before = hurts();
    room.frame();
    bool onPlayer = false;
    // Ids below made belong to the placed records, so the search for drops starts after them.
    for (int id = made; id < made + 4096; ++id) {
      const auto* drop = dynamic_cast<PoisonDrop*>(area.objectById(id));
      if (drop == nullptr) continue;
      const BoundingBox& box = drop->body()->bb;
      Drop& d = drops[id];
      // An active body means the drop is still falling; the first sight of it inactive is taken as
      // the burst, and later sights do not overwrite the position.
      if (drop->body()->activated) {
        if (!d.seenAlive) d.firstBottom = box.y - box.height;
        d.x = box.x;
        d.seenAlive = true;
        onPlayer = onPlayer || overlap(box, room.player->getBoundingBox());
      } else if (!d.burst) {
        d.burst = true;
        d.burstBottom = box.y - box.height;
      }
    }
    // Both must fall in the same frame: a live drop over the player and a new hurt. A hurt from
    // elsewhere with no drop on the player is not counted.
    if (onPlayer && hurts() > before) ++hurtByADrop;
  }

  const float cell = GridCoordSystem::Unit.h;
  std::vector<int> dripped(stalactites.size(), 0);
  for (const auto& [id, drop] : drops) {
    // Drops still falling when the eight seconds end have no landing place to check.
    if (!drop.burst) continue;
    ASSERT_TRUE(drop.seenAlive) << "drop " << id << " burst at its first update";
    // A drop is taken to fall straight down, so its x equals that of its stalactite but for
    // rounding.
    const auto from = std::find_if(stalactites.begin(), stalactites.end(),
                                   [&](const BoundingBox& s) { return std::fabs(s.x - drop.x) < 0.001f; });
    ASSERT_NE(from, stalactites.end()) << "drop " << id << " fell at x " << drop.x << ", under no stalactite";
    ++dripped[from - stalactites.begin()];
    // The first sighting comes after a frame has run, so the drop may already have fallen a
    // little, at most one cell. With a tip at 0.6 and a cell of 0.1, its bottom must be at 0.5 or
    // higher.
    EXPECT_GE(drop.firstBottom, from->y - from->height - cell) << "drop " << id << " was first alive below the tip";
    // This holds for drops that passed through the player as well: hurting the player must not
    // burst them.
    EXPECT_NEAR(drop.burstBottom, floor, 0.01f) << "drop " << id << " burst off the floor";
  }
  for (size_t i = 0; i < stalactites.size(); ++i)
    EXPECT_GE(dripped[i], 1) << "stalactite " << i << " at x " << stalactites[i].x;
  EXPECT_GE(hurtByADrop, 1) << "no drop hurt the player it fell on";
  EXPECT_EQ(log.count("[error]"), 0);
}

// The second bestiary room: bullets, fish, notes, bubbles, eyes, the arm, fires, the walker on
// its guides past the brazier, the harpoon and the zone that ends the boss's creatures.
TEST(Bestiary2Test, ThePackHoldsEveryKindAndTheRoomGivesEachItsClassAndComesAlive) {
  const std::unique_ptr<Pak::Atlas> pack = Pak::Atlas::Parse(CONTENT + "/resources.pak");
  const LevelData level = ParseLevel(
      ReadLevelFile(CONTENT + "/" + LevelFilePath(Sample::BESTIARY2_LEVEL, 0), Sample::BESTIARY2_LEVEL),
      Sample::BESTIARY2_LEVEL);
  struct Sheet {
    const std::string* name;
    int32_t behaviour;
    std::vector<const char*> tracks;
  };
  const Sheet sheets[] = {
      {&Sample::CONDUIT_BULLET, 37, {"fade_out", "dies"}},
      {&Sample::GRASPING_ARM, 53, {"idle", "prepare", "attack", "dummy", "dies"}},
      {&Sample::BULB_FISH, 69, {"swimming", "dies"}},
      {&Sample::GLOW_FISH, 70, {"materialize", "dies"}},
      {&Sample::MUSIC_NOTE, 36, {"_0", "_1", "_2", "_3", "_4", "_5", "_6", "dies"}},
      {&Sample::SMALL_EYE, 78, {"invisible", "phase_in", "default", "dies"}},
      {&Sample::GEAR_WALKER, 76, {"dies"}},
      {&Sample::NECRO_FIRE, 75, {"burn_up", "burn", "burn_down", "dies"}},
      {&Sample::NOTE_BUBBLE, 77, {"dies"}},
      {&Sample::BUBBLE_SPEW, 79, {"block", "dies"}},
  };
  const ResourceIndex& index = pack->resourceIndex();
  for (const Sheet& sheet : sheets) {
    const Resource& resource = index.at(*sheet.name);
    EXPECT_EQ(resource.property.physics, 1) << *sheet.name;
    EXPECT_EQ(resource.property.type, 6) << *sheet.name;
    EXPECT_EQ(resource.property.behaviour, sheet.behaviour) << *sheet.name;
    for (const char* track : sheet.tracks) EXPECT_TRUE(HasTrack(resource, track)) << *sheet.name << " " << track;
  }
  EXPECT_EQ(index.count(Sample::LANTERN_FLAMES), 1u);
  EXPECT_EQ(index.at(Sample::HARPOON).property.type, 46);
  EXPECT_EQ(index.at(Sample::BRAZIER).property.type, 38);
  ASSERT_TRUE(level.hasRoomScript);
  EXPECT_EQ(level.roomScript, Sample::BESTIARY2_SCRIPT);

  Tests::LogCapture log;
  std::vector<std::string> achievements;
  // The sink refers to the local list, so it has to be taken away again before this test ends.
  Partner::SetAchievementSink([&achievements](const std::string& name) { achievements.push_back(name); });
  Tests::RoomHarness room;
  room.context.resources = pack->resourceIndex();
  for (const auto& [entry, texel] : pack->atlasMap()) room.atlas.atlasMap()[entry] = texel;
  for (const std::string& script : {Sample::BESTIARY2_SCRIPT, Sample::BRAZIER_SCRIPT, Sample::HARPOON_SCRIPT,
                                    Sample::TRIGGER_ZONE_SCRIPT, Sample::DOOR_SCRIPT,
                                    std::string("scripts/special/player.lua")})
    room.writeFile(script, FileText(CONTENT + "/" + script));
  // Out of everyone's way and far from the brazier: the zone by the glass stays untouched.
  room.addPlayer(-0.1f, -0.75f);
  Content::LevelBuilder builder(Sample::BESTIARY2_LEVEL);
  builder.data = level;
  PlayableArea& area = room.enter(builder);

  // Each placed surface gets its class: the creatures by behaviour, our scripted things, the
  // guides and the zone.
  std::map<int32_t, int> placed;
  // Ids start at -1, meaning not found, and are asserted before use. The walker is kept by id
  // rather than by pointer because it is destroyed later in the test.
  int walker = -1, harpoon = -1, guides = 0;
  for (int id = 0; id < static_cast<int>(level.records.size()); ++id) {
    const Resource& resource = index.at(level.resourceNames[level.records[id].resourceIndex]);
    InteractiveObject* object = area.objectById(id);
    if (resource.name == Sample::HARPOON) {
      harpoon = id;
      ASSERT_TRUE(Is<ScriptedEnemy>(object));
      // The body has a type of its own, 33, which is not the 46 that the harpoon's resource
      // carries.
      EXPECT_EQ(area.surfaceOf(object)->body->type, 33);
    } else if (resource.name == Sample::BRAZIER || resource.name == Sample::TRIGGER_ZONE) {
      EXPECT_TRUE(Is<ScriptedInteractiveCollider>(object)) << resource.name;
    } else if (std::count(Sample::GUIDES.begin(), Sample::GUIDES.end(), resource.name) > 0) {
      EXPECT_TRUE(Is<Guide>(object)) << resource.name;
      ++guides;
    }
    if (resource.property.type != 6) continue;
    const int32_t behaviour = resource.property.behaviour;
    ASSERT_EQ(CLASSES.count(behaviour), 1u) << behaviour;
    // Unlike in the first bestiary room, every placed creature must still exist here right after
    // entry.
    ASSERT_NE(object, nullptr) << resource.name;
    EXPECT_TRUE(CLASSES.at(behaviour)(object)) << resource.name;
    ++placed[behaviour];
    if (behaviour == 76) walker = id;
  }
  EXPECT_EQ(placed[69], 2);
  EXPECT_EQ(placed[75], 3);
  for (const int32_t behaviour : {53, 70, 76}) EXPECT_EQ(placed[behaviour], 1) << behaviour;
  EXPECT_EQ(guides, 5);
  ASSERT_GE(walker, 0);
  ASSERT_GE(harpoon, 0);

  // The script's spawns come, the guides carry the walker round past the brazier, which
  // leaves it alone while the player is far, and the harpoon pops a bubble.
  std::map<int32_t, int> spawned;
  // The id range is scanned again after each frame; this set makes each spawned object count once.
  std::set<int> seen;
  // These pointers may outlive their objects. They are first handed to surfaceOf, which gives null
  // for one that has left the room, and are followed only when it does not.
  std::vector<NotesBubble*> bubbles;
  bool guided = false, popped = false;
  int frame = 0;
  // More than a round of the walker's loop.
  constexpr int LOOP = 10 * 60;
  // True once each of the six kinds has spawned, a bubble has popped and 600 frames have passed.
  // The frame condition keeps the run going long enough for the walker's whole loop even if the
  // rest comes early.
  const auto allSeen = [&] {
    for (const int32_t behaviour : {37, 77, 79, 78, 36, 75})
      if (spawned[behaviour] == 0) return false;
    return popped && frame >= LOOP;
  };
  const auto step = [&] {
    room.frame();
    // Any vertical speed counts as having been turned by a guide. The flag stays set, as the
    // walker is level again on other stretches.
    if (auto* gear = dynamic_cast<GearWalker*>(area.objectById(walker)))
      guided = guided || gear->body()->velocity.y != 0.0f;
    for (NotesBubble* bubble : bubbles)
      if (area.surfaceOf(bubble) != nullptr) popped = popped || bubble->popped();
    // Gone bubbles are dropped after the popped check and before new ones are added, so the list
    // stays limited to those in the room.
    bubbles.erase(std::remove_if(bubbles.begin(), bubbles.end(),
                                 [&area](NotesBubble* b) { return area.surfaceOf(b) == nullptr; }),
                  bubbles.end());
    for (int id = static_cast<int>(level.records.size()); id < 16384; ++id) {
      InteractiveObject* object = area.objectById(id);
      Surface* surface = object != nullptr ? area.surfaceOf(object) : nullptr;
      // The surface is tested before the id is marked as seen, so an object without a surface yet
      // is looked at again in the next frame.
      if (surface == nullptr || !seen.insert(id).second) continue;
      if (auto* bubble = dynamic_cast<NotesBubble*>(object)) bubbles.push_back(bubble);
      ++spawned[index.at(surface->resourceName).property.behaviour];
    }
  };
  // Runs for 30 seconds at most, so a kind that does not come fails the expectations below instead
  // of looping without end.
  for (; frame < 30 * 60 && !allSeen(); ++frame) step();
  // The necro fires are lit again (75), beside the bullets, bubbles, spews, eyes and notes.
  for (const int32_t behaviour : {37, 77, 79, 78, 36, 75}) EXPECT_GT(spawned[behaviour], 0) << behaviour;
  EXPECT_TRUE(guided) << "the guides turned it";
  EXPECT_TRUE(popped) << "no bubble met the harpoon";
  // After at least one full loop with the player far away the walker must be whole; otherwise its
  // burning below would not show that the player's nearness matters.
  ASSERT_NE(area.objectById(walker), nullptr) << "burnt with no one near to watch";

  // The player comes near the brazier: the walker burns as it next comes by.
  room.player->debug_setGodMode(true);
  room.placePlayerInCell(21, -5);
  // One more loop's time is enough for the walker to come by the brazier from wherever it is; the
  // run stops as soon as it is gone.
  for (int i = 0; i < LOOP && area.objectById(walker) != nullptr; ++i) step();
  EXPECT_EQ(area.objectById(walker), nullptr) << "burnt out";
  // Compares the whole list, so the achievement must be reported exactly once and no other with
  // it.
  EXPECT_EQ(achievements, std::vector<std::string>{"fire_kill_orb"});
  Partner::SetAchievementSink(nullptr);

  // The player steps on the zone by the glass: "ban_killed" ends every fish, note and bubble;
  // a while later the tank is stocked again.
  const auto alive = [&area](const std::function<bool(InteractiveObject*)>& kind) {
    int count = 0;
    for (int id = 0; id < 16384; ++id) {
      // The kind test also rejects null, which keeps surfaceOf from being asked about an empty id.
      // Creatures whose bodies are switched off, though still in the room, are not counted as
      // alive.
      InteractiveObject* object = area.objectById(id);
      if (kind(object) && area.surfaceOf(object)->body->activated) ++count;
    }
    return count;
  };
  const auto sunken = [](InteractiveObject* object) {
    return Is<BulbFish>(object) || Is<GlowFish>(object) || Is<ThaliaNote>(object) || Is<NotesBubble>(object);
  };
  // Without this, finding none after the zone is touched would prove nothing.
  EXPECT_GT(alive(sunken), 0);
  room.placePlayerInCell(-12, -5);
  room.frames(2);
  EXPECT_EQ(alive(sunken), 0);
  // Four seconds later the fish are back in the numbers first placed: two of behaviour 69 and one
  // of 70.
  room.frames(4 * 60);
  EXPECT_EQ(alive([](InteractiveObject* object) { return Is<BulbFish>(object); }), 2);
  EXPECT_EQ(alive([](InteractiveObject* object) { return Is<GlowFish>(object); }), 1);

  EXPECT_EQ(log.count("placeholder"), 0);
  EXPECT_EQ(log.count("[error]"), 0);
  // The bracket is left open so that longer spellings of the level, such as "[warning]", match
  // too.
  EXPECT_EQ(log.count("[warn"), 0);
}

} // namespace
} // namespace Velkor
