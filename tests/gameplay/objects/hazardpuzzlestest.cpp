/*
 * Plays puzzle and hazard objects in a simulated room and checks what a script, a save file or a
 * player would notice. The fixture registers a resource for each kind of object, and a test then
 * builds a level, enters it, places the player and steps frames of a fixed length. Objects are
 * driven through published script messages, through real contacts, or by handing a made-up body
 * straight to their collision handler. Results are read from bodies, animations, recorded sounds,
 * messages, log lines and the profile. Objects exist after entering a level and may be removed
 * during play, so pointers to them must not be used past that point.
 */
#include "sound/sounds.h"
#include "gameplay/objects/blockingslime.h"
#include "gameplay/objects/chainlink.h"
#include "gameplay/objects/conduitmagnetblock.h"
#include "gameplay/objects/damageblock.h"
#include "gameplay/objects/endlink.h"
#include "gameplay/objects/iceblock.h"
#include "gameplay/objects/magnetblock.h"
#include "gameplay/objects/rootfire.h"
#include "gameplay/objects/roots.h"
#include "gameplay/objects/sawblade.h"
#include "gameplay/objects/singleshard.h"
#include "gameplay/objects/solidparticle.h"
#include "gameplay/objects/spikebase.h"
#include "gameplay/objects/spikeblock.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "profile/profileapi.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/logcapture.h"
#include "support/playerharness.h"
#include "ui/messagepump.h"
#include "worlddata/mapreader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaString;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

constexpr double STEP = 0.125; // binary-exact, so that waits end on a known frame
// Also exact in binary. Used where contact or motion matters: a body at speed 1 moves 1/64 =
// 0.015625 a frame.
constexpr double FINE = 1.0 / 64.0;

const std::string ROOTS = "ROOTS";
// This name and the next form a pair: the shards of a block with this sheet are expected to carry
// the next one as their resource name, so change both together.
const std::string ICE = "RESOURCES\\DUSKSPIRE\\CRYSTAL-32X32";
const std::string ICE_PIECES = "RESOURCES\\DUSKSPIRE\\CRYSTAL-PARTS-16X16";
const std::string MAGNET = "MAGNET";
const std::string ORB = "ORB";
const std::string ANCHOR = "ANCHOR";
const std::string PROP = "PROP"; // a plain moving body the tests give a script type
// Marks the PROP body among all others in the physics world; it must differ from every behaviour
// number handed to Native.
constexpr int32_t PROP_MARK = 4242;

// The behaviour number decides which object class the room builds for a resource: 38 gives Roots,
// 67 an IceBlock, 32 a MagnetBlock. The body is dynamic and lets others through unless the caller
// says otherwise.
SurfaceProperty Native(int32_t behaviour, bool solid = false, int32_t physics = Physics::DYNAMIC) {
  SurfaceProperty property;
  property.type = 6;
  property.behaviour = behaviour;
  property.physics = physics;
  property.resolve = solid;
  property.activated = true;
  return property;
}

// Takes the list by value, so the caller's own list stays as it was; the fixture hands the same
// piece tracks in twice and each sheet gets a single "dies".
std::vector<Track> WithDies(std::vector<Track> tracks) {
  tracks.push_back(Track{"dies", 0, 1, 8});
  return tracks;
}

// A recording UI hub: it holds the meters a test names and records every reduction.
class RecordingPump : public UI::MessagePump {
public:
  explicit RecordingPump(GameContext* context) : UI::MessagePump(context) {}
  // Only names put into the map exist, so clearing it is how a test plays a level without a boss
  // meter.
  bool hasBossMeter(const std::string& name) const override { return meters.count(name) != 0; }
  // at() throws on an unknown name instead of creating an entry, so a reduction of a meter that is
  // not there fails the test loudly.
  void reduceBossMeter(const std::string& name, int amount) override { meters.at(name) -= amount; }
  int bossMeterValue(const std::string& name) const override { return meters.at(name); }

  // Points left per meter name, set and read directly by the test.
  std::map<std::string, int> meters;
};

// The trigger puzzles and contact hazards over a floor, with the fixture player.
class HazardPuzzlesTest : public ::testing::Test {
protected:
  HazardPuzzlesTest() {
    room.addResource("TILE");
    SurfaceProperty prop;
    // PROP has no script type of its own here; a test finds the body with prop() and sets type,
    // gravity and box itself.
    prop.physics = Physics::DYNAMIC;
    prop.activated = true;
    prop.behaviour = PROP_MARK;
    room.addResource(PROP, 16, 16, prop);
    room.addResource(ROOTS, 16, 16, Native(38, true), WithDies({}), 16, 16);
    room.addResource(Roots::FLAME, 64, 16, Native(68),
                     {{"default", 0, 1, 8}, {"dies", 2, 3, 8}, {"dies_dummy", 3, 3, 1}}, 16, 16);
    room.addResource(ICE, 16, 16, Native(67, true), WithDies({}), 16, 16);
    std::vector<Track> pieces;
    // Track names count from 1 and frames from 0: "piece_1" shows frame 0 and "piece_12" frame 11.
    for (int n = 1; n <= IceBlock::PIECES; ++n) pieces.push_back(Track{"piece_" + std::to_string(n), n - 1, n - 1, 1});
    room.addResource(ICE_PIECES, 256, 16, Native(66), WithDies(pieces), 16, 16);
    // The fallback sheet exists as well, so a shard that wrongly took it would still be made and
    // would be caught by the check of its resource name.
    room.addResource(IceBlock::DEFAULT_PIECES, 256, 16, Native(66), WithDies(pieces), 16, 16);
    SurfaceProperty magnet = Native(32, true);
    // Starts with gravity on, which lets the reset test see it go off during the fade and come
    // back afterwards.
    magnet.gravity = true;
    const std::vector<Track> magnetTracks = WithDies({{"default", 0, 0, 1}, {"phase", 0, 3, 8}, {"invisible", 3, 3, 1}});
    room.addResource(MAGNET, 64, 16, magnet, magnetTracks, 16, 16);
    SurfaceProperty orb = Native(72, true);
    orb.gravity = true;
    room.addResource(ORB, 64, 16, orb, WithDies({{"default", 0, 0, 1}, {"elec", 1, 2, 8}}), 16, 16);
    room.addResource(ConduitMagnetBlock::EXPLOSION, 16, 16);
    room.addResource(ConduitMagnetBlock::MAGNET_PARTS, 64, 16, Native(46),
                     WithDies({{"default", 0, 3, 4}, {"_0", 0, 0, 1}, {"_1", 1, 1, 1}, {"_2", 2, 2, 1}, {"_3", 3, 3, 1}}), 16, 16);
    room.addResource(ANCHOR, 16, 16, Native(54), WithDies({}), 16, 16);
    room.addResource(SpikeBase::CHAIN_LINK, 16, 16, Native(55), WithDies({}), 16, 16);
    room.addResource(SpikeBase::SPIKE_BALL, 16, 16, Native(56), WithDies({}), 16, 16);
    room.makePlayer();
  }

  Content::LevelBuilder level() const {
    // The level name is part of what tests compare: it appears in the ice block's profile key and
    // in the logged warnings.
    Content::LevelBuilder level("test/puzzles.level");
    level.setBounds(-20, 30, -10, 12);
    // A floor of 51 tiles whose top edge lies at y = -4, so a block two cells high placed at y =
    // -2 stands on it.
    for (int x = -20; x <= 30; ++x) level.place("TILE", float(x), -4);
    return level;
  }

  // Surfaces of 1 x 1 cells are placed by their top-left corner: this puts the centre on (gx, gy).
  static void placeCentred(Content::LevelBuilder& level, const std::string& resource, float gx, float gy) {
    // For example, roots meant for (10, 5) go in at (9.5, 5.5). Their profile key "burnroot_10_5"
    // names the centre, so a plain place() would change it.
    level.place(resource, gx - 0.5f, gy + 0.5f);
  }

  // Collects every object of class T in ascending id order. A derived class matches too: an
  // EndLink is also counted as a ChainLink, so chain counts include the ball. Unused ids give a
  // null cast and are skipped, and ids from 400 up are not looked at, so raise the bound if a test
  // needs more objects.
  template <typename T>
  std::vector<T*> all() const {
    std::vector<T*> found;
    for (int id = 0; id < 400; ++id)
      if (auto* object = dynamic_cast<T*>(room.room->objectById(id))) found.push_back(object);
    return found;
  }

  // The lookup is dereferenced without a check, so pass only objects that are still in the room.
  Surface& surfaceOf(const InteractiveObject* object) { return *room.room->surfaceOf(object); }
  PhysicalProperties& bodyOf(const InteractiveObject* object) { return *surfaceOf(object).body; }

  // The body of the one PROP placed.
  PhysicalProperties* prop() {
    // The box is in world units, where a cell measures 0.08, so 10 by 10 covers the whole level.
    // The first match is returned, hence one PROP per level; without one the result is null, which
    // callers assert on.
    for (PhysicalProperties* body : room.room->physics()->boxCast(nullptr, BoundingBox{-5, 5, 10, 10}))
      if (body->behaviour == PROP_MARK) return body;
    return nullptr;
  }

  // Listeners have run by the time this returns, as tests read object states right after it. The
  // caller keeps ownership of the data, which may be null.
  void publish(const std::string& name, LuaMember* data) { room.events.publish(Event::ScriptEvent{name, data}); }

  // Builds the four-number table that a fire message carries. The unique_ptr must outlive each
  // publish that uses it.
  static std::unique_ptr<LuaMember> BoxTable(const BoundingBox& box) {
    return std::unique_ptr<LuaMember>(CreateLuaTable({{"x", CreateLuaNumber(box.x)},
                                                      {"y", CreateLuaNumber(box.y)},
                                                      {"width", CreateLuaNumber(box.width)},
                                                      {"height", CreateLuaNumber(box.height)}}));
  }

  Tests::PlayerHarness room;
};

// Fire and roots.

TEST_F(HazardPuzzlesTest, OneFireBurnsARowOfRootsInOneFrameAndTheyStayGone) {
  Content::LevelBuilder built = level();
  // The gaps are 2, 2 and 3 cells, which puts the last roots just beyond the spread.
  for (const float x : {10.0f, 12.0f, 14.0f, 17.0f}) placeCentred(built, ROOTS, x, 5);
  room.enter(built);
  room.placePlayer(-5, -3);
  room.playFrame(STEP);
  std::vector<Roots*> roots = all<Roots>();
  ASSERT_EQ(roots.size(), 4u);
  EXPECT_TRUE(bodyOf(roots[0]).resolveDynamic && bodyOf(roots[0]).typeWhitelist.count(16));
  EXPECT_EQ(roots[0]->pos().x, 10.0f);
  // Starts listening before the fire, so the later count covers every quake the burning causes.
  Tests::Recorder<Event::QuakeOccured> quakes(&room.events);

  // The fire touches the first only; the burn passes on to cells two apart, not three.
  const auto box = BoxTable(bodyOf(roots[0]).bb);
  publish(Roots::EVT_DMG_FIRE, box.get());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(roots[i]->state(), Roots::EntityState::BURNING) << i;
  EXPECT_EQ(roots[3]->state(), Roots::EntityState::INTACT);
  EXPECT_EQ(room.messages.count(Roots::EVT_BURN), 3) << "scripts hear every spread";
  // A second Profile on the same slot reads what has been stored, apart from the room's copy in
  // memory, so the key must already have reached the file.
  Profile saved(ProfileNumber::One, ProfileConst::QUEST_FILE, Map::MAP_FILE, false);
  for (const char* key : {"burnroot_10_5", "burnroot_12_5", "burnroot_14_5"}) {
    EXPECT_TRUE(room.profile->getBoolean(key)) << key;
    EXPECT_TRUE(saved.getBoolean(key)) << key << " is written at once";
  }
  EXPECT_FALSE(room.profile->hasBoolean("burnroot_17_5"));

  // Burning roots ignore more fire.
  publish(Roots::EVT_DMG_FIRE, box.get());
  EXPECT_EQ(room.messages.count(Roots::EVT_BURN), 3);

  room.playFrames(2, STEP);
  std::vector<RootFire*> flames = all<RootFire>();
  ASSERT_EQ(flames.size(), 12u) << "four flames each";
  // Flames spawned by roots burn out by themselves, unlike one placed with the "persistent" key.
  EXPECT_FALSE(flames[0]->persistent());

  // The flames join in the first of the two frames above, so nine more make 10 x 0.125 = 1.25 s,
  // still short of 1.5 s. The four frames after that lead to 1.75 s, safely past it.
  room.playFrames(9, STEP); // 1.25 s after the flames
  EXPECT_EQ(all<Roots>().size(), 4u);
  EXPECT_TRUE(quakes.received.empty());
  room.playFrames(4, STEP);
  EXPECT_EQ(all<Roots>().size(), 1u) << "gone 1.5 s after the flames";
  // One quake for each burnt root, not one per flame.
  EXPECT_EQ(quakes.received.size(), 3u);

  // The flames go out after three plays of "default" and "dies".
  room.playFrames(10, STEP);
  EXPECT_TRUE(all<RootFire>().empty());

  // The same level is entered again with the same profile; the stored keys are what keep the three
  // burnt roots out.
  room.enter(built);
  room.playFrame(STEP);
  ASSERT_EQ(all<Roots>().size(), 1u) << "burnt roots are gone on the next visit";
  EXPECT_EQ(all<Roots>()[0]->pos().x, 17.0f);
}

// Each broken message must be logged once, must not throw and must leave the roots intact. The
// well-formed burn at the end shows that the roots are still listening after all of them.
TEST_F(HazardPuzzlesTest, MalformedFireMessagesAreLoggedAndIgnored) {
  Content::LevelBuilder built = level();
  placeCentred(built, ROOTS, 10, 5);
  room.enter(built);
  room.playFrame(STEP);
  Roots& roots = *all<Roots>().at(0);
  // The broken fires keep the roots' real x or y and the broken burns name their real cell, so
  // staying intact is due to the bad field and not to a message aimed elsewhere.
  const BoundingBox bb = bodyOf(&roots).bb;
  const auto point = [](LuaMember* x, LuaMember* y) { return CreateLuaTable({{"x", x}, {"y", y}}); };

  struct Case {
    const char* what;
    const char* name;
    // A raw pointer, null for a message without data; the loop below takes ownership of each one.
    LuaMember* data;
  };
  const Case cases[] = {
      {"fire without data", Roots::EVT_DMG_FIRE, nullptr},
      {"fire without a height", Roots::EVT_DMG_FIRE,
       CreateLuaTable({{"x", CreateLuaNumber(bb.x)}, {"y", CreateLuaNumber(bb.y)}, {"width", CreateLuaNumber(1)}})},
      {"fire with a text for a number", Roots::EVT_DMG_FIRE,
       CreateLuaTable({{"x", CreateLuaString("left")},
                       {"y", CreateLuaNumber(bb.y)},
                       {"width", CreateLuaNumber(1)},
                       {"height", CreateLuaNumber(1)}})},
      {"burn without data", Roots::EVT_BURN, nullptr},
      {"burn without 'right'", Roots::EVT_BURN,
       CreateLuaTable({{"above", point(CreateLuaNumber(10), CreateLuaNumber(5))},
                       {"below", point(CreateLuaNumber(10), CreateLuaNumber(5))},
                       {"left", point(CreateLuaNumber(10), CreateLuaNumber(5))}})},
      {"burn with a text for a number", Roots::EVT_BURN,
       CreateLuaTable({{"above", point(CreateLuaNumber(10), CreateLuaNumber(5))},
                       {"below", point(CreateLuaNumber(10), CreateLuaNumber(5))},
                       {"left", point(CreateLuaNumber(10), CreateLuaNumber(5))},
                       {"right", point(CreateLuaString("ten"), CreateLuaNumber(5))}})},
  };
  for (const Case& c : cases) {
    Tests::LogCapture log;
    // The count runs on through the whole test and names repeat between cases, so each case
    // compares with the number heard before it.
    const int heard = room.messages.count(c.name);
    // Takes over the case's table and deletes it at the end of the round, after the publish has
    // finished with it.
    std::unique_ptr<LuaMember> data(c.data);
    EXPECT_NO_THROW(publish(c.name, data.get())) << c.what;
    EXPECT_EQ(room.messages.count(c.name), heard + 1) << c.what << ": the other listeners still hear it";
    EXPECT_EQ(roots.state(), Roots::EntityState::INTACT) << c.what;
    // The quotes are part of the search, so the log line must name the message exactly. The
    // capture is new for each case, so one means one for this message.
    EXPECT_EQ(log.count(std::string("'") + c.name + "'"), 1) << c.what;
  }

  // A script's own "burn" naming the cell sets the roots alight like the roots' own.
  std::unique_ptr<LuaMember> burn(CreateLuaTable({{"above", point(CreateLuaNumber(0), CreateLuaNumber(0))},
                                                   {"below", point(CreateLuaNumber(0), CreateLuaNumber(0))},
                                                   {"left", point(CreateLuaNumber(10), CreateLuaNumber(5))},
                                                   {"right", point(CreateLuaNumber(0), CreateLuaNumber(0))}}));
  // Only "left" names cell (10, 5) and the other three point elsewhere: a match on one of the four
  // directions is enough.
  publish(Roots::EVT_BURN, burn.get());
  EXPECT_EQ(roots.state(), Roots::EntityState::BURNING);
}

TEST_F(HazardPuzzlesTest, APlacedPersistentFireNeverGoesOut) {
  Content::LevelBuilder built = level();
  built.place(Roots::FLAME, 0, 0);
  // Arguments belong to the surface placed last, so this one goes to the flame at x = 0 and the
  // flame at x = 2 has none.
  built.boolean("persistent", false); // only the key counts
  built.place(Roots::FLAME, 2, 0);
  room.enter(built);
  // 40 x 0.125 = 5 s, long enough for the flame without the key to burn out.
  room.playFrames(40, STEP);
  std::vector<RootFire*> flames = all<RootFire>();
  ASSERT_EQ(flames.size(), 1u);
  EXPECT_TRUE(flames[0]->persistent());
  EXPECT_EQ(surfaceOf(flames[0]).animation->currentTrack(), "default");
}

// Ice.

TEST_F(HazardPuzzlesTest, AnIceBlockShattersOnceOnAScriptType13ContactAndStaysBroken) {
  Content::LevelBuilder built = level();
  placeCentred(built, ICE, 0, -2);
  placeCentred(built, PROP, 0, 3);
  room.enter(built);
  room.placePlayer(-8, -3);
  room.playFrame(FINE);
  IceBlock& ice = *all<IceBlock>().at(0);
  // The key is built from the level name and the block's cell, so moving the block or renaming the
  // level gives a different entry in the profile.
  EXPECT_EQ(ice.persistentId(), "__crystal_test/puzzles.level_0_-2");

  // The sword only rings on it.
  PhysicalProperties sword;
  sword.interactionType = Enemy::PLAYER_WEAPON;
  sword.activated = true;
  // Far above the block's single hit point, so surviving shows that the damage was refused and not
  // merely too small.
  sword.baseDamage = 5.0f;
  sword.bb = bodyOf(&ice).bb;
  // Clears the sounds of the level start, so the count below covers this one contact.
  room.audio.clear();
  ice.onCollide(&bodyOf(&ice), &sword);
  EXPECT_TRUE(ice.intact());
  EXPECT_EQ(ice.hitpointsLeft(), 1);
  ASSERT_EQ(room.audio.effects.size(), 1u) << "the invincible sound only";
  EXPECT_NE(room.audio.effects[0].type, Sounds::BREAKING);

  // A body of script type 13 falls on it.
  PhysicalProperties* falling = prop();
  ASSERT_NE(falling, nullptr);
  falling->type = IceBlock::TYPE_SHATTERS;
  falling->gravity = true;
  Tests::Recorder<Event::QuakeOccured> quakes(&room.events);
  room.audio.clear();
  // Waits for the fall, at most 120 / 64 = 1.875 s. The assertion after the loop tells a
  // shattering from a timeout.
  for (int i = 0; i < 120 && ice.intact(); ++i) room.playFrame(FINE);
  ASSERT_FALSE(ice.intact());
  // Copied while the block still exists; the reference goes stale once the death sequence has
  // removed it.
  const std::string key = ice.persistentId();
  // Further frames with the falling body still around: the quake and the breaking sound must each
  // stay at one.
  room.playFrames(30, FINE);
  EXPECT_EQ(quakes.received.size(), 1u);
  EXPECT_EQ(room.audio.count(Sounds::BREAKING), 1);
  EXPECT_TRUE(room.profile->getBoolean(key));

  const std::vector<SingleShard*> shards = all<SingleShard>();
  ASSERT_EQ(shards.size(), 12u);
  // A set, so twelve entries mean that every shard shows a different piece; "piece_12" being among
  // them confirms that the numbering runs from 1 to 12 and not from 0.
  std::set<std::string> frames;
  for (SingleShard* shard : shards) {
    EXPECT_EQ(surfaceOf(shard).resourceName, ICE_PIECES);
    frames.insert(surfaceOf(shard).animation->currentTrack());
  }
  EXPECT_EQ(frames.size(), 12u);
  EXPECT_EQ(frames.count("piece_12"), 1u);

  room.playFrames(200, FINE);
  EXPECT_TRUE(all<IceBlock>().empty()) << "the death sequence removes it";
  room.enter(built);
  room.playFrame(FINE);
  EXPECT_TRUE(all<IceBlock>().empty()) << "broken on the next visit";
  // A block already broken is left out quietly on a return visit: it does not shatter a second
  // time.
  EXPECT_TRUE(all<SingleShard>().empty());
}

// The lookup is static, so no level is entered. A listed sheet gives its matching pieces and an
// unlisted one the default.
TEST_F(HazardPuzzlesTest, AnIceBlockSheetOutsideTheTableThrowsIcePeakPieces) {
  EXPECT_EQ(IceBlock::parts("RESOURCES\\VOZADIDER\\DARK-CRYSTAL-32X32"), "RESOURCES\\VOZADIDER\\DARK-CRYSTAL-PARTS-16X16");
  EXPECT_EQ(IceBlock::parts("SOMETHING ELSE"), IceBlock::DEFAULT_PIECES);
}

// Magnets.

TEST_F(HazardPuzzlesTest, AMagnetBlockSlidesTowardThePlayerWhilePulledAndGrindsOnlyWhileMoving) {
  Content::LevelBuilder built = level();
  placeCentred(built, MAGNET, 4, -3);
  built.number("speed", 1); // an integer is taken as a speed
  placeCentred(built, PROP, 8, -3);
  room.enter(built);
  room.placePlayer(-8, -3);
  // Gives the block time to settle on the floor before its start position is noted.
  room.playFrames(10, FINE);
  MagnetBlock& magnet = *all<MagnetBlock>().at(0);
  PhysicalProperties& block = bodyOf(&magnet);
  EXPECT_EQ(block.type, MagnetBlock::TYPE_MAGNET_BLOCK);
  EXPECT_FLOAT_EQ(magnet.speed(), 1.0f);
  const Point start = magnet.startGrid();
  // World units, while startGrid() counts in cells. Both are noted before any pull, and the reset
  // is checked against each.
  const float x0 = block.bb.x;
  room.audio.clear();
  EXPECT_FLOAT_EQ(block.velocity.x, 0.0f) << "nothing pulls yet";

  PhysicalProperties* pull = prop();
  ASSERT_NE(pull, nullptr);
  // A pulling body that stays put over the block and a little to its left.
  pull->type = MagnetBlock::TYPE_PULLS;
  // Without gravity and updates the body keeps the box given to it, and with both resolves off the
  // block can slide through it instead of being pushed.
  pull->gravity = false;
  pull->needsUpdate = false;
  pull->resolveStatic = false;
  pull->resolveDynamic = false;
  // The box gains 0.1 on the left and keeps its right edge. At speed 1 the block covers 1/64 a
  // frame, so with a cell width of 0.08 it has left the 0.18 of reach after about 12 frames.
  pull->bb = BoundingBox{block.bb.x - 0.1f, block.bb.y, block.bb.width + 0.1f, block.bb.height};
  room.playFrame(FINE);
  EXPECT_FLOAT_EQ(block.velocity.x, -1.0f) << "toward the player on its left";
  // The pull is noticed in the frame above; six more make 6 / 64 = 0.094 s, just under 0.1 s.
  // Another six bring it to 0.188 s, when the grind must have been heard.
  room.playFrames(6, FINE);
  EXPECT_EQ(room.audio.count(Sounds::SWORD_CLASH), 0) << "the first grind comes 0.1 s after the pull began";
  room.playFrames(6, FINE);
  EXPECT_GE(room.audio.count(Sounds::SWORD_CLASH), 1);
  EXPECT_LT(block.bb.x, x0 - 0.05f);

  // Out of the pull's reach it stops, and so does the grinding.
  room.playFrames(60, FINE);
  EXPECT_FLOAT_EQ(block.velocity.x, 0.0f);
  room.audio.clear();
  room.playFrames(20, FINE);
  EXPECT_EQ(room.audio.count(Sounds::SWORD_CLASH), 0);

  // The player (script type 2) beside it stops a pull.
  const float stopped = block.bb.x;
  // Puts the pull back over the block, so that it would move again if the player were not in the
  // way.
  pull->bb.x = block.bb.x;
  // The player stands on the right with a gap of 0.002, the same figure as the tolerance below:
  // the block may close the gap but go no further.
  room.placePlayer(block.bb.x + block.bb.width + 0.002f, block.bb.y - block.bb.height);
  room.playFrames(5, FINE);
  EXPECT_FLOAT_EQ(block.velocity.x, 0.0f);
  EXPECT_NEAR(block.bb.x, stopped, 0.002f);

  // "magnet-reset" fades it out, puts it back and fades it in.
  room.placePlayer(-8, -3);
  // Moves the pulling body well away first, so that it cannot drag the block during or after the
  // reset.
  pull->bb.x = -5.0f;
  room.playFrames(2, FINE);
  publish(MagnetBlock::EVT_MAGNET_RESET, nullptr);
  publish("magnet-reset ", nullptr);
  room.playFrames(2, FINE);
  // While it fades the block is neither solid nor falling, so it blocks nobody and does not drop.
  EXPECT_FALSE(block.resolveDynamic || block.gravity);
  EXPECT_TRUE(surfaceOf(&magnet).animation->isReversing());
  // 40 frames are 0.625 s, by which time the block is hidden and already back at its start cell.
  // The 100 after the checks, about 1.56 s, cover the fade in.
  room.playFrames(40, FINE);
  EXPECT_FALSE(surfaceOf(&magnet).visible);
  EXPECT_NEAR(magnet.entityGrid().x, start.x, 0.01f);
  room.playFrames(100, FINE);
  EXPECT_TRUE(surfaceOf(&magnet).visible && block.resolveDynamic && block.gravity);
  EXPECT_EQ(surfaceOf(&magnet).animation->currentTrack(), "default");
  EXPECT_NEAR(block.bb.x, x0, 0.005f);
}

TEST_F(HazardPuzzlesTest, AConduitOrbReportsItselfAndBurstsOnceLoweringTheBossMeter) {
  RecordingPump pump(&room.context);
  pump.meters["boss.conduit"] = 200;
  // The first round has the meter and the second has none; the burst must run the same way in
  // both, apart from a reduction in one and a warning in the other.
  for (const bool meter : {true, false}) {
    if (!meter) pump.meters.clear();
    room.pump = &pump;
    Content::LevelBuilder built = level();
    placeCentred(built, ORB, 4, -3);
    built.text("color", "blue");
    room.enter(built);
    room.placePlayer(-8, -3);
    // Names and data are separate lists, so both are emptied to keep them in step and to start
    // each round's counts at zero.
    room.messages.names.clear();
    room.messages.data.clear();
    room.playFrames(3, FINE);
    ConduitMagnetBlock& orb = *all<ConduitMagnetBlock>().at(0);
    const auto positions = room.messages.named(ConduitMagnetBlock::EVT_POSITION);
    ASSERT_EQ(positions.size(), 3u) << "one report a frame";
    EXPECT_EQ(positions[2]->at("color")->text(), "blue");
    EXPECT_NEAR(positions[2]->at("x")->number(), 4.0, 0.01);

    // Two contacts with an electrifying body: one burst.
    PhysicalProperties spark;
    spark.type = ConduitMagnetBlock::TYPE_ELECTRIFIES;
    spark.activated = true;
    spark.bb = bodyOf(&orb).bb;
    Tests::LogCapture log;
    room.audio.clear();
    orb.onCollide(&bodyOf(&orb), &spark);
    orb.onCollide(&bodyOf(&orb), &spark);
    EXPECT_TRUE(orb.electrified());
    // The discharge comes some time after the contact, so this waits for the message, at most 60 /
    // 64 = 0.94 s. The extra frame after it lets the fragments join the room.
    for (int i = 0; i < 60 && room.messages.count(ConduitMagnetBlock::EVT_DISCHARGED) == 0; ++i) room.playFrame(FINE);
    room.playFrame(FINE);
    EXPECT_EQ(all<SolidParticle>().size(), 4u) << "four fragments";
    // The orb is gone after this, so everything below reads messages and sounds and no longer
    // touches the orb reference.
    room.playFrames(10, FINE);
    EXPECT_EQ(room.messages.count(ConduitMagnetBlock::EVT_DISCHARGED), 1);
    EXPECT_EQ(room.messages.named(ConduitMagnetBlock::EVT_DISCHARGED)[0]->at("color")->text(), "blue");
    EXPECT_EQ(room.audio.count(Sounds::THUNDER_CHARGE), 1);
    EXPECT_EQ(room.audio.count(1009), 1);
    EXPECT_TRUE(all<ConduitMagnetBlock>().empty());
    const int reports = room.messages.count(ConduitMagnetBlock::EVT_POSITION);
    room.playFrames(3, FINE);
    EXPECT_EQ(room.messages.count(ConduitMagnetBlock::EVT_POSITION), reports) << "no reports once gone";
    if (meter) {
      // One burst takes 50: 200 - 50 = 150. Two bursts from the two contacts would have left 100.
      EXPECT_EQ(pump.meters.at("boss.conduit"), 150);
      EXPECT_EQ(log.count("boss.conduit"), 0);
    } else {
      EXPECT_EQ(log.count("\"boss.conduit\""), 1) << "a warning naming the meter";
    }
  }
  // The pump is local to this test while the room belongs to the fixture and outlives it, so the
  // level is left first and the pointer cleared before the pump is destroyed.
  room.leave();
  room.pump = nullptr;
}

// The chain.

TEST_F(HazardPuzzlesTest, AChainSwingsAsOneRodByThePendulumFormula) {
  struct Case {
    int length;
    // Seconds for a full swing, 2 * pi / sqrt(49 / length). For length 5 that is 6.283 / 3.130 =
    // 2.007.
    double period;
  };
  for (const Case c : {Case{1, 0.898}, Case{5, 2.007}, Case{10, 2.838}}) {
    Content::LevelBuilder built = level();
    placeCentred(built, ANCHOR, 0, 6);
    built.number("length", c.length);
    room.enter(built);
    room.placePlayer(-12, -3);
    room.playFrame(FINE); // the spawned links join
    std::vector<ChainLink*> links = all<ChainLink>();
    // The count includes the ball, so length 5 means four plain links and a ball with index 4.
    ASSERT_EQ(int(links.size()), c.length) << c.length;
    std::vector<EndLink*> balls = all<EndLink>();
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_EQ(balls[0]->linkIndex(), c.length - 1);
    EXPECT_FLOAT_EQ(bodyOf(balls[0]).baseDamage, 1.0f) << "the anchor's default";
    const double omega = std::sqrt(49.0 / c.length);

    // The period as the swing shows it: twice the time between the outermost link's first
    // two passes under the anchor.
    const ChainLink* outer = links[0];
    for (ChainLink* link : links)
      if (link->linkIndex() > outer->linkIndex()) outer = link;
    std::vector<double> passes;
    double t = FINE; // the links moved in the frame they joined
    double lastX = outer->entityGrid().x;
    // 150 frames are 2.34 s. The longest chain passes under the anchor at a quarter and at three
    // quarters of its period, 0.71 s and 2.13 s, so both passes fit.
    for (int frame = 1; frame <= 150; ++frame) {
      room.playFrame(FINE);
      t += FINE;
      // The angle runs between +90 and -90 degrees and is the same for every link, which is what
      // makes the chain a rigid rod.
      const double theta = std::cos(omega * t) * M_PI / 2;
      for (ChainLink* link : links) {
        const Point at = link->entityGrid();
        EXPECT_NEAR(at.x, 0.0 + link->linkIndex() * std::sin(theta), 0.002) << c.length << " frame " << frame;
        // The pivot lies a quarter cell under the anchor's centre, at y = 5.75, and link n hangs n
        // cells from it. Straight down, link 4 is at 5.75 - 4 = 1.75.
        EXPECT_NEAR(at.y, 6.0 - 0.25 + link->linkIndex() * -std::cos(theta), 0.002) << c.length << " frame " << frame;
      }
      const double x = outer->entityGrid().x;
      // A change of sign marks a pass, and its time is interpolated within the frame. From x = 0.3
      // to -0.1 the share is -0.1 / -0.4 = 0.25, so the pass lies a quarter of a frame before t.
      if ((lastX > 0.0) != (x > 0.0)) passes.push_back(t - FINE * x / (x - lastX));
      lastX = x;
    }
    if (outer->linkIndex() == 0) continue; // one link hangs at the anchor: nothing swings
    ASSERT_GE(passes.size(), 2u) << c.length;
    // Two passes in a row are half a period apart, hence the factor of two.
    EXPECT_NEAR(2.0 * (passes[1] - passes[0]), c.period, 0.002) << c.length;
  }
}

TEST_F(HazardPuzzlesTest, AChainOfNoLengthCountsAsOneWithAWarning) {
  // Created before the level is entered, so that warnings given while the objects are set up are
  // caught as well.
  Tests::LogCapture log;
  Content::LevelBuilder built = level();
  placeCentred(built, ANCHOR, 0, 6);
  built.number("length", 0);
  placeCentred(built, SpikeBase::SPIKE_BALL, 6, 6); // placed by hand: no segments
  room.enter(built);
  room.placePlayer(-12, -3);
  room.playFrames(30, FINE);
  std::vector<EndLink*> balls = all<EndLink>();
  ASSERT_EQ(balls.size(), 2u);
  for (EndLink* ball : balls) {
    EXPECT_EQ(ball->segmentCount(), 1);
    const Point at = ball->entityGrid();
    // The swing formula divides by the length, so a zero that got through would show up here as a
    // position that is not finite.
    EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
    EXPECT_TRUE(std::isfinite(bodyOf(ball).bb.x));
  }
  // These two are the balls themselves, since an EndLink is a ChainLink too.
  EXPECT_EQ(all<ChainLink>().size(), 2u) << "no links";
  EXPECT_EQ(log.count("A chain link of test/puzzles.level at cell (6, 6) has 'segments' 0"), 1);
  EXPECT_EQ(log.count("A chain anchor of test/puzzles.level at cell (0, 6) has 'length' 0"), 1);
  // Adding the two avoids relying on which ball comes first in the list.
  EXPECT_FLOAT_EQ(bodyOf(balls[0]).baseDamage + bodyOf(balls[1]).baseDamage, 1.0f + 3.0f)
      << "a ball placed by hand deals 3";
}

// The pack is outside data: a piece, flame or link it cannot make is reported once per level
// and resource, and the object finishes what it was doing.
TEST_F(HazardPuzzlesTest, ASpawnThePackCannotMakeIsReportedOnceAndTheStepGoesOn) {
  // One capture for all four scenes below, so a count of one holds over everything that happens in
  // this test.
  Tests::LogCapture log;
  const auto reports = [&log](const std::string& resource) {
    // The trailing " (" ends the resource name, so a longer name that starts the same way is not
    // counted.
    return log.count("An object of test/puzzles.level could not spawn " + resource + " (");
  };
  for (const std::string& missing :
       {ICE_PIECES, Roots::FLAME, ConduitMagnetBlock::EXPLOSION, ConduitMagnetBlock::MAGNET_PARTS,
        SpikeBase::CHAIN_LINK})
    room.context.resources.erase(missing);

  {
    SCOPED_TRACE("ice block");
    Content::LevelBuilder built = level();
    placeCentred(built, ICE, 0, -2);
    room.enter(built);
    room.playFrame(FINE);
    IceBlock& ice = *all<IceBlock>().at(0);
    PhysicalProperties falling;
    falling.type = IceBlock::TYPE_SHATTERS;
    falling.activated = true;
    falling.bb = bodyOf(&ice).bb;
    room.audio.clear();
    EXPECT_NO_THROW(ice.onCollide(&bodyOf(&ice), &falling));
    EXPECT_FALSE(ice.intact());
    EXPECT_EQ(room.audio.count(Sounds::BREAKING), 1);
    // Read before the frames are played, as the block may be removed during them.
    const std::string key = ice.persistentId();
    room.playFrames(2, FINE);
    EXPECT_TRUE(room.profile->getBoolean(key));
    EXPECT_EQ(reports(ICE_PIECES), 1) << "twelve pieces, one report";
    EXPECT_TRUE(all<SingleShard>().empty());
  }
  {
    SCOPED_TRACE("roots");
    Content::LevelBuilder built = level();
    placeCentred(built, ROOTS, 10, 5);
    placeCentred(built, ROOTS, 12, 5);
    room.enter(built);
    room.playFrame(STEP);
    const auto box = BoxTable(bodyOf(all<Roots>().at(0)).bb);
    publish(Roots::EVT_DMG_FIRE, box.get());
    // 16 x 0.125 = 2 s, past the time burning roots need to disappear. Only the first roots were
    // in the fire, so the spread has to work without flames too.
    room.playFrames(16, STEP);
    EXPECT_TRUE(all<Roots>().empty()) << "burnt away without flames";
    EXPECT_EQ(reports(Roots::FLAME), 1);
  }
  {
    SCOPED_TRACE("conduit orb");
    Content::LevelBuilder built = level();
    placeCentred(built, ORB, 4, -3);
    built.text("color", "red");
    room.enter(built);
    room.playFrame(FINE);
    ConduitMagnetBlock& orb = *all<ConduitMagnetBlock>().at(0);
    PhysicalProperties spark;
    spark.type = ConduitMagnetBlock::TYPE_ELECTRIFIES;
    spark.activated = true;
    spark.bb = bodyOf(&orb).bb;
    orb.onCollide(&bodyOf(&orb), &spark);
    for (int i = 0; i < 60 && room.messages.count(ConduitMagnetBlock::EVT_DISCHARGED) == 0; ++i) room.playFrame(FINE);
    room.playFrames(2, FINE);
    EXPECT_EQ(room.messages.count(ConduitMagnetBlock::EVT_DISCHARGED), 1);
    EXPECT_TRUE(all<ConduitMagnetBlock>().empty());
    // The two missing resources are reported separately, one line each, although several fragments
    // were wanted.
    EXPECT_EQ(reports(ConduitMagnetBlock::EXPLOSION), 1);
    EXPECT_EQ(reports(ConduitMagnetBlock::MAGNET_PARTS), 1);
  }
  {
    SCOPED_TRACE("chain anchor");
    Content::LevelBuilder built = level();
    placeCentred(built, ANCHOR, 0, 6);
    // Each "length" goes to the anchor placed just before it, so both anchors need their own.
    built.number("length", 3);
    placeCentred(built, ANCHOR, 8, 6);
    built.number("length", 3);
    room.enter(built);
    room.playFrame(FINE);
    EXPECT_EQ(all<EndLink>().size(), 2u) << "the balls still hang";
    EXPECT_EQ(all<ChainLink>().size(), 2u) << "no links";
    EXPECT_EQ(reports(SpikeBase::CHAIN_LINK), 1) << "two anchors, four links, one report";
  }
}

// Arguments of the wrong kind, such as text for a number, must leave the class default in place
// and give one warning per key.
TEST_F(HazardPuzzlesTest, ArgumentsOfAnotherKindGiveTheDefault) {
  Tests::LogCapture log;
  Content::LevelBuilder built = level();
  placeCentred(built, ANCHOR, 0, 6);
  built.text("length", "long").boolean("damage", true);
  placeCentred(built, MAGNET, 8, -3);
  built.text("speed", "fast");
  room.enter(built);
  room.placePlayer(-12, -3);
  room.playFrame(FINE);
  // LENGTH counts the ball as well, which fits all() finding it among the links.
  EXPECT_EQ(all<ChainLink>().size(), size_t(SpikeBase::LENGTH));
  EXPECT_FLOAT_EQ(bodyOf(all<EndLink>().at(0)).baseDamage, float(SpikeBase::DAMAGE));
  EXPECT_FLOAT_EQ(all<MagnetBlock>().at(0)->speed(), MagnetBlock::SPEED);
  for (const char* key : {"'length'", "'damage'", "'speed'"})
    EXPECT_EQ(log.count(std::string("Level argument ") + key + " of test/puzzles.level"), 1) << key;
}

// Contact hazards.

TEST_F(HazardPuzzlesTest, ADamageBlockTakesThreeAtEveryArmourLevelUnlessItNamesItsDamage) {
  room.addResource("DAMAGE", 16, 16, Native(47, false, Physics::STATIC));
  struct Case {
    int armour;
    int damage; // 0: none given
    float base;
    int toll;
  };
  // Without an argument the base is 3 + 2 * armour and each armour level takes 2 off again: at
  // level 3, 9 - 6 = 3. A named damage is not raised, so 5 at level 3 would give 5 - 6 = -1, and
  // the toll is 1 instead.
  const Case cases[] = {{0, 0, 3, 3}, {1, 0, 5, 3}, {2, 0, 7, 3}, {3, 0, 9, 3}, {0, 5, 5, 5}, {3, 5, 5, 1}};
  for (const Case& c : cases) {
    room.profile->data().armor = c.armour;
    room.makePlayer();
    Content::LevelBuilder built = level();
    // Three cells high from y = -1 down to the floor at -4, so a player standing on the floor is
    // inside it.
    built.place("DAMAGE", 2, -1, 2, 3);
    if (c.damage != 0) built.number("damage", c.damage);
    room.enter(built);
    // The player starts well away, so the base damage is checked before any contact and the hit
    // points read below are still untouched by the block.
    room.placePlayer(-8, -3);
    room.playFrames(5, FINE);
    DamageBlock& block = *all<DamageBlock>().at(0);
    PhysicalProperties& body = bodyOf(&block);
    EXPECT_FLOAT_EQ(body.baseDamage, c.base) << "armour " << c.armour;
    EXPECT_FALSE(surfaceOf(&block).visible || body.resolveDynamic || body.interactsWithPlayerSword);

    const int before = room.player->stats().hitPoints;
    room.placePlayer(body.bb.x + 0.02f, body.bb.y - body.bb.height);
    // Three frames of overlap cost a single toll, not one per frame.
    room.playFrames(3, FINE);
    EXPECT_EQ(before - room.player->stats().hitPoints, c.toll) << "armour " << c.armour << " damage " << c.damage;
  }
}

// The spike block's box and damage are recomputed as the frames go by, so the test changes the
// player and the armour after the level has been entered and looks again one frame later.
TEST_F(HazardPuzzlesTest, ASpikeBlockHurtsWithThreeQuartersOfItsBoxUnlessThePlayerIsInvincible) {
  room.addResource("SPIKE-BLOCK", 16, 16, Native(48, true, Physics::STATIC));
  room.addResource("SLIME", 16, 16, Native(71, true, Physics::STATIC));
  Content::LevelBuilder built = level();
  built.place("SPIKE-BLOCK", 4, -2, 2, 2);
  built.place("SLIME", 10, -2, 2, 2);
  room.enter(built);
  room.placePlayer(-8, -3);
  room.playFrame(FINE);
  SpikeBlock& spikes = *all<SpikeBlock>().at(0);
  PhysicalProperties& body = bodyOf(&spikes);
  // Two cells of 0.08 make 0.16, so the hurting box is 0.75 * 0.16 = 0.12 wide.
  const float width = 2 * 0.08f;
  EXPECT_NEAR(body.bb.width, 0.75f * width, 1e-5f);
  EXPECT_TRUE(body.damagesPlayer);
  EXPECT_FLOAT_EQ(body.baseDamage, 4.0f);

  std::unique_ptr<LuaMember> on(CreateLuaTable({{"invincible", CreateLuaBoolean(true)}}));
  room.player->configure(on.get());
  room.playFrame(FINE);
  EXPECT_NEAR(body.bb.width, width, 1e-5f) << "the whole block while the player is invincible";
  EXPECT_FALSE(body.damagesPlayer);
  std::unique_ptr<LuaMember> off(CreateLuaTable({{"invincible", CreateLuaBoolean(false)}}));
  room.player->configure(off.get());
  // Changed in the profile while the level runs; the damage goes from 4 to 4 + 2 * 2 = 8 in the
  // next frame.
  room.profile->data().armor = 2;
  room.playFrame(FINE);
  EXPECT_NEAR(body.bb.width, 0.75f * width, 1e-5f);
  EXPECT_FLOAT_EQ(body.baseDamage, 8.0f) << "it follows the armour frame by frame";

  // The slime costs one, whatever the armour.
  BlockingSlime& slime = *all<BlockingSlime>().at(0);
  EXPECT_FLOAT_EQ(bodyOf(&slime).baseDamage, BlockingSlime::DAMAGE);
  const int before = room.player->stats().hitPoints;
  const BoundingBox goo = bodyOf(&slime).bb;
  // Places the player's right edge 0.004 inside the slime's left side and its feet level with the
  // slime's bottom, enough for a contact from the side.
  room.placePlayer(goo.x - room.player->getProperty()->bb.width + 0.004f, goo.y - goo.height);
  room.playFrames(3, FINE);
  EXPECT_EQ(before - room.player->stats().hitPoints, 1);
}

TEST_F(HazardPuzzlesTest, ASawBladeRidesTheGuidesAndWhirsWithoutForcing) {
  SurfaceProperty guide;
  guide.resolve = false;
  guide.activated = true;
  // Type 10 makes the straight track, type 15 closes its left end at x = 0 and type 16 its right
  // end at x = 6.
  for (const int32_t type : {10, 15, 16}) {
    guide.type = type;
    room.addResource("GUIDE-" + std::to_string(type), 16, 16, guide);
  }
  room.addResource("SAW", 16, 16, Native(74));
  Content::LevelBuilder built = level();
  built.place("GUIDE-15", 0, 2);
  for (int x = 1; x <= 5; ++x) built.place("GUIDE-10", float(x), 2);
  built.place("GUIDE-16", 6, 2);
  built.place("SAW", 1, 2);
  room.enter(built);
  room.placePlayer(-8, -3);
  room.playFrame(FINE);
  SawBlade& saw = *all<SawBlade>().at(0);
  PhysicalProperties& body = bodyOf(&saw);
  EXPECT_EQ(body.type, SawBlade::TYPE_GUIDED);
  EXPECT_FLOAT_EQ(body.baseDamage, 6.0f);
  EXPECT_NEAR(body.bb.width, 0.75f * 0.08f, 1e-5f);
  // lowest and top keep the starting position, while highest follows the saw as it moves right.
  float lowest = body.bb.x, highest = body.bb.x, top = body.bb.y;
  bool turned = false;
  for (int frame = 0; frame < 400; ++frame) {
    room.playFrame(FINE);
    highest = std::max(highest, body.bb.x);
    // 0.3 units are 3.75 cells, so a leftward speed counts as a turn only after the saw has come
    // most of the way along the track.
    if (body.velocity.x < 0.0f && highest > lowest + 0.3f) turned = true;
  }
  EXPECT_TRUE(turned) << "right along the track, back from its stopper";
  EXPECT_GT(highest, lowest + 0.3f);
  EXPECT_NEAR(body.bb.y, top, 1e-4f) << "no fall";
  EXPECT_GT(room.audio.count(Sounds::FLUTTERING), 0);
  for (const auto& effect : room.audio.effects)
    if (effect.type == Sounds::FLUTTERING) {
      EXPECT_FALSE(effect.force) << "one whir at a time";
    }

  // Invincible: the sword only rings.
  PhysicalProperties sword;
  sword.interactionType = Enemy::PLAYER_WEAPON;
  sword.activated = true;
  sword.baseDamage = 50.0f;
  sword.bb = body.bb;
  // Sword contact is switched on by hand, so what keeps the hit point is the saw's own handling of
  // the blow and not this flag.
  body.interactsWithPlayerSword = true;
  saw.onCollide(&body, &sword);
  EXPECT_EQ(saw.hitpointsLeft(), 1);
}

} // namespace
} // namespace Velkor
