/*
 * Tests water, the water line, wind, its spawner and ladders in small rooms that share one floor.
 * The fixture registers the resources; each test adds its records after the floor, enters the room
 * and reads bodies, sounds, messages and spawned objects. Water and wind act on the player through
 * gravity and speed limits, while wind and spawner stay idle until a script trigger overlaps them.
 * Things spawned in play take the next free ids, which is how the tests find them.
 */
#include "core/atomicfile.h"
#include "gameplay/objects/breakable.h"
#include "gameplay/objects/ladder.h"
#include "gameplay/objects/water.h"
#include "gameplay/objects/watersurface.h"
#include "gameplay/objects/wind.h"
#include "gameplay/objects/windspawner.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "gameplay/player/player.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/luastack.h"
#include "scriptvalues/luatypes.h"
#include "scripting/physicslua.h"
#include "support/logcapture.h"
#include "support/playerharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

constexpr double STEP = 0.01;
// Also the first id after the floor, which the tests write out as 12; a change here has to be
// carried into them.
constexpr int FLOOR_TILES = 12;

// With type 6 the behaviour number picks the class: 25 and 26 are water, 30 the water line, 27
// wind, 45 its spawner and 24 a ladder.
SurfaceProperty Native(int32_t behaviour, int32_t physics = 0) {
  SurfaceProperty property;
  property.type = 6;
  property.behaviour = behaviour;
  property.physics = physics;
  property.resolve = false;
  property.activated = true;
  return property;
}

std::string ContentScript(const std::string& path) {
  return IO::ReadWholeFile(std::string(DUSK_SAMPLE_CONTENT) + "/" + path);
}

// Water, wind and ladders over a floor of twelve tiles (ids 0 to 11), with the harness's
// player.
class LiquidsTest : public ::testing::Test {
protected:
  LiquidsTest() {
    room.addResource("TILE");
    // A pool on a falling body: it must stay put all the same.
    SurfaceProperty falling = Native(25, Physics::DYNAMIC);
    falling.gravity = true;
    room.addResource("POOL", 16, 16, falling);
    room.addResource("DEEP", 16, 16, Native(26));
    room.addResource("LINE", 16, 16, Native(30));
    SurfaceProperty splash;
    splash.type = 38;
    splash.script = "scripts/entities/splash.lua";
    room.addResource(WaterSurface::SPLASH, 128, 48, splash, {{"default", 0, 3, 12}}, 32, 48);
    // The splash runs the sample content's own script, since a test follows it until it is gone.
    room.writeFile(splash.script, ContentScript(splash.script));
    room.addResource("WIND", 16, 16, Native(27));
    room.addResource("SPAWNER", 16, 16, Native(45));
    // Three tracks of one still frame each; the spawner names one of them in every particle's
    // arguments.
    room.addResource(WindSpawner::PARTICLES, 64, 16, Native(46, Physics::DYNAMIC),
                     {{"default", 0, 0, 1}, {"_1", 1, 1, 1}, {"_2", 2, 2, 1}, {"_3", 3, 3, 1}}, 16, 16);
    room.addResource("LADDER", 32, 16, Native(24));
    SurfaceProperty cover;
    cover.physics = Physics::DYNAMIC;
    cover.resolve = false;
    room.addResource("COVER", 16, 16, cover);
    room.addResource("BLOCK", 80, 16, Native(15),
                     {{"default", 0, 0, 1}, {"part_1", 1, 1, 1}, {"part_2", 2, 2, 1}, {"part_3", 3, 3, 1},
                      {"part_4", 4, 4, 1}},
                     16, 16);
    room.makePlayer();
  }

  // The floor's top is the top of row -3; records placed after it get ids from 12 on.
  Content::LevelBuilder floor(const std::string& name) const {
    Content::LevelBuilder level(name);
    // Tiles two cells wide at x = -12, -10 and so on up to 10 leave no gap between -12 and 12.
    for (int x = 0; x < FLOOR_TILES; ++x) level.place("TILE", float(2 * x - 12), -4, 2, 1);
    return level;
  }

  Surface& surfaceOf(int id) { return *room.room->surfaceOf(room.room->objectById(id)); }

  // A "wind" trigger (or any other name) with a box and more entries.
  void trigger(const std::string& name, const BoundingBox* box, std::unordered_map<std::string, LuaMember*> entries) {
    // Table entries are raw pointers, so the box is released from its owner into the map. A null
    // box leaves the entry out, which is how the tests send a malformed trigger.
    if (box != nullptr) entries["box"] = Scripting::CreateObject(*box).release();
    std::unique_ptr<LuaMember> data(CreateLuaTable(entries));
    // The event only borrows the table: it is freed when this function returns, so a handler must
    // not keep the pointer.
    room.events.publish(Event::ScriptEvent{name, data.get()});
  }

  // The surfaces of the objects made since the id, in the order they were made.
  std::vector<Surface*> spawnedFrom(int first) {
    std::vector<Surface*> made;
    // Stops at the first free id. The list is complete only while none of the earlier spawned
    // objects has been removed.
    for (int id = first; room.room->objectById(id) != nullptr; ++id) made.push_back(&surfaceOf(id));
    return made;
  }

  Tests::PlayerHarness room;
};

TEST_F(LiquidsTest, WaterBodiesAreLiquidZonesOfTheirScaleThatStayPut) {
  Content::LevelBuilder level = floor("test/water.level");
  level.place("POOL", -4, 0, 2, 2); // 12
  level.place("DEEP", 2, 0, 2, 2);  // 13
  room.enter(level);
  const float w = 2 * 0.08f, h = 2 * 0.13333334f;
  struct Case {
    int id;
    float scale;
  };
  // The zone is smaller than what is drawn: of a width of 0.16 the pool keeps half, 0.08, and the
  // deep water nine tenths, 0.144.
  for (const Case c : {Case{12, 0.5f}, Case{13, 0.9f}}) {
    EXPECT_NE(dynamic_cast<Water*>(room.room->objectById(c.id)), nullptr);
    const PhysicalProperties& body = *surfaceOf(c.id).body;
    EXPECT_EQ(body.type, Water::SCRIPT_TYPE);
    EXPECT_TRUE(body.isLiquidOrGas && body.resolveOptOut);
    EXPECT_FLOAT_EQ(body.viscosity, 1.2f);
    EXPECT_FLOAT_EQ(body.g, -3.5f);
    EXPECT_FLOAT_EQ(body.maxSpeedDown, 0.8f);
    EXPECT_FLOAT_EQ(body.maxSpeedUp, 2.45f);
    EXPECT_FALSE(body.resolveStatic || body.resolveDynamic || body.interactsWithPlayer ||
                 body.interactsWithPlayerSword || body.damagesPlayer || surfaceOf(c.id).hideInStaticRender);
    EXPECT_NEAR(body.bb.width, c.scale * w, 1e-6f);
    EXPECT_NEAR(body.bb.height, c.scale * h, 1e-6f);
  }
  const BoundingBox pool = surfaceOf(12).body->bb;
  room.playFrames(60, STEP);
  EXPECT_EQ(surfaceOf(12).body->bb, pool) << "a pool on a falling body stays put";

  // Falling into the deep water, the player sinks at 0.8 at most.
  const BoundingBox deep = surfaceOf(13).body->bb;
  room.placePlayer(deep.x + 0.04f, deep.y + 0.3f);
  // Well above the water's limit, so the limit has something to hold back.
  room.player->updateVelocityY(-3.0f);
  float slowest = 0.0f;
  for (int frame = 0; frame < 40; ++frame) {
    room.playFrame(STEP);
    const PhysicalProperties* player = room.player->getProperty();
    // Only frames with the player's lower edge more than 0.05 under the surface count, because the
    // fall at 3.0 is still allowed above it. Down is negative, so min keeps the fastest sinking
    // seen.
    if (player->bb.y - player->bb.height < deep.y - 0.05f) slowest = std::min(slowest, player->velocity.y);
  }
  EXPECT_FLOAT_EQ(slowest, -0.8f);

  // Water taken out of the room (a script's items:rm) holds nothing back any more.
  room.room->tryRemove(13);
  room.playFrame(STEP);
  ASSERT_EQ(room.room->objectById(13), nullptr);
  room.placePlayer(deep.x + 0.04f, deep.y - 0.02f);
  room.playFrames(2, STEP);
  const PhysicalProperties* player = room.player->getProperty();
  // The player now stands where the water was. Both values are back at their defaults, so the
  // zone's limits do not stick to a body once the water is gone.
  EXPECT_FLOAT_EQ(player->maxSpeedDown, Physics::DEFAULT_MAX_SPEED);
  EXPECT_FLOAT_EQ(player->g, Physics::DEFAULT_GRAVITY);
}

TEST_F(LiquidsTest, FastCrossingsOfTheWaterLineSplashOncePerCooldown) {
  Content::LevelBuilder level = floor("test/water.level");
  level.place("LINE", 0, 0); // 12
  room.enter(level);
  WaterSurface& line = room.objectAs<WaterSurface>(12);
  PhysicalProperties* own = surfaceOf(12).body;
  EXPECT_EQ(own->type, WaterSurface::SCRIPT_TYPE);
  EXPECT_TRUE(own->interactsWithPlayer && own->resolveOptOut);
  EXPECT_NEAR(own->bb.width, 0.04f, 1e-6f);

  PhysicalProperties body;
  // Centred on the line, which is 0.04 wide, and two cells of 0.08 wide itself; the splash's place
  // below is worked out from that width.
  body.bb = BoundingBox::Centered(own->bb.x + 0.02f, own->bb.y, 0.16f, 0.2f);
  struct Case {
    float vy;
    double wait;
    int sounds;
  };
  // 1.5 is too slow; 1.51 splashes; a second crossing within 0.2 s does not, whichever way.
  const Case cases[] = {{-1.5f, 0.0, 0}, {1.5f, 0.0, 0}, {-1.51f, 0.0, 1}, {1.6f, 0.1, 1}, {2.0f, 0.11, 2}};
  for (const Case& c : cases) {
    // Adding a half rounds to the nearest frame; a quotient such as 0.11 / 0.01 could fall just
    // short of 11 and be cut to 10.
    room.playFrames(static_cast<int>(c.wait / STEP + 0.5), STEP);
    body.velocity.y = c.vy;
    line.onCollide(own, &body);
    EXPECT_EQ(room.audio.count(1003), c.sounds) << c.vy;
  }
  for (const auto& effect : room.audio.effects) EXPECT_TRUE(effect.force);

  // The first splash: its sprite's top-left corner as many cells left of the body's centre
  // as the body is wide, 3.4 cells above the line's centre; its body shrunk to nothing.
  const std::vector<Surface*> splashes = spawnedFrom(13);
  // The first splash is only 0.21 s old, so it has not yet played out and both are there to be
  // counted.
  ASSERT_EQ(splashes.size(), 2u);
  const auto [cx, cy] = GetCenterOfBB(body.bb);
  const auto bodyCell = GridCoordSystem::TranslateNdcToGrid({cx, cy, 0, 0, 0});
  const Point lineCell = line.entityGrid();
  // The 2 is the body's width in cells, 0.16 / 0.08.
  const auto corner = GridCoordSystem::TranslateGridToNdc({bodyCell.x - 2.0f, lineCell.y + 3.4f, 0, 0, 0});
  const BoundingBox splash = splashes[0]->body->bb;
  EXPECT_EQ(splashes[0]->resourceName, WaterSurface::SPLASH);
  EXPECT_NEAR(splash.x, corner.x + 0.08f, 1e-5f) << "the middle of the two-cell sprite";
  // The sprite is 48 pixels high, which is three cells or 0.4, so its middle lies 0.2 under the
  // corner.
  EXPECT_NEAR(splash.y, corner.y - 0.2f, 1e-5f);
  EXPECT_FLOAT_EQ(splash.width, 0.0f);
  EXPECT_FLOAT_EQ(splash.height, 0.0f);
  // Played once through (a third of a second), it goes.
  room.playFrames(45, STEP);
  EXPECT_EQ(room.room->objectById(13), nullptr);
}

TEST_F(LiquidsTest, WindBlowsOnceATriggerOverlapsIt) {
  Content::LevelBuilder level = floor("test/wind.level");
  level.place("WIND", -2, 6, 4, 9); // 12
  room.enter(level);
  Wind& wind = room.objectAs<Wind>(12);
  const PhysicalProperties& body = *surfaceOf(12).body;
  const BoundingBox inside = ScaleBB(body.bb, 0.5f, 0.5f);
  const BoundingBox beside{body.bb.x + body.bb.width + 0.1f, body.bb.y, 0.2f, 0.2f};

  const Tests::LogCapture log;
  // Four triggers that must leave the wind still: one beside it, an initial one that is not
  // activated, one of another name and one without a box. Only the last is worth a log line.
  trigger("__trigger-wind", &beside, {});
  trigger("__trigger_initial", &inside, {{"activated", CreateLuaBoolean(false)}});
  trigger("__trigger-poison", &inside, {});
  trigger("__trigger-wind", nullptr, {});
  EXPECT_EQ(log.count("Trigger message '__trigger-wind' without a usable box"), 1);
  EXPECT_FALSE(wind.blowing());
  EXPECT_FLOAT_EQ(body.g, Physics::DEFAULT_GRAVITY);

  trigger("__trigger-wind", &inside, {{"disable", CreateLuaBoolean(true)}});
  EXPECT_TRUE(wind.blowing()) << "disable is the spawner's";
  EXPECT_EQ(body.type, Wind::SCRIPT_TYPE);
  EXPECT_FLOAT_EQ(body.viscosity, 1.2f);
  EXPECT_FLOAT_EQ(body.g, -3.0f);
  EXPECT_FLOAT_EQ(body.maxSpeedDown, 0.8f);
  EXPECT_FLOAT_EQ(body.maxSpeedUp, 2.4f);

  // The player inside falls at 0.8 at most.
  room.placePlayer(body.bb.x + 0.1f, body.bb.y - 0.1f);
  room.playFrames(60, STEP);
  EXPECT_FLOAT_EQ(room.player->getProperty()->velocity.y, -0.8f);

  Content::LevelBuilder again = floor("test/wind.level");
  again.place("WIND", -2, 6, 4, 9);
  // A new room, because wind that already blows could not show that the initial trigger starts it.
  // The box in inside is a copy and still fits, as the wind stands in the same place; wind and
  // body belong to the room left behind.
  room.enter(again);
  trigger("__trigger_initial", &inside, {{"activated", CreateLuaBoolean(true)}});
  EXPECT_TRUE(room.objectAs<Wind>(12).blowing());
}

TEST_F(LiquidsTest, TheWindSpawnerEmitsFromItsStartTriggerUntilDisabled) {
  // A fixed seed makes the random intervals, speeds and tracks repeat from run to run. The checks
  // below still allow the whole range of each.
  std::srand(20);
  Content::LevelBuilder level = floor("test/wind.level");
  level.place("SPAWNER", 0, -3); // 12
  // Nine seconds outlast the time the particles are watched, a little over five, so none expires
  // and opens a gap that would cut spawnedFrom short.
  level.number("delay", 0.3).number("max_time", 9.0);
  room.enter(level);
  const int first = 13;
  WindSpawner& spawner = room.objectAs<WindSpawner>(12);
  EXPECT_FALSE(surfaceOf(12).visible);
  EXPECT_DOUBLE_EQ(spawner.maxTime(), 9.0);
  const BoundingBox box = surfaceOf(12).body->bb;

  room.playFrames(100, STEP);
  EXPECT_TRUE(spawnedFrom(first).empty()) << "nothing before a start trigger";

  trigger("__trigger-wind", &box, {});
  // 29 steps make 0.29 s, just under the delay of 0.3.
  room.playFrames(29, STEP);
  EXPECT_TRUE(spawnedFrom(first).empty()) << "the delay";
  // Frame by frame: a particle moves once it has had a frame of its own.
  for (int frame = 0; frame < 2 && spawnedFrom(first).empty(); ++frame) room.playFrames(1, STEP);
  ASSERT_EQ(spawnedFrom(first).size(), 1u);
  const Point cell = spawner.entityGrid();
  const auto corner = GridCoordSystem::TranslateGridToNdc({cell.x - 0.5f, cell.y + 1.5f, 0, 0, 0});
  EXPECT_NEAR(spawnedFrom(first)[0]->body->bb.x, corner.x, 1e-5f);
  EXPECT_NEAR(spawnedFrom(first)[0]->body->bb.y, corner.y, 1e-5f);
  room.playFrames(300, STEP);
  const std::vector<Surface*> particles = spawnedFrom(first);
  // Three seconds at 0.75 s apart give 4 more particles, and at 0.25 s apart 12, with one allowed
  // for the edges. The 1 is the particle already seen.
  EXPECT_GE(particles.size(), 1u + 4u) << "one every 0.25 to 0.75 s";
  EXPECT_LE(particles.size(), 1u + 13u);

  std::set<std::string> tracks;
  for (Surface* particle : particles) {
    EXPECT_EQ(particle->resourceName, WindSpawner::PARTICLES);
    const LuaMember* args = particle->scriptArguments();
    ASSERT_NE(args, nullptr);
    EXPECT_EQ(args->at("vx")->number(), 0.0);
    EXPECT_GE(args->at("vy")->number(), 1.0);
    EXPECT_LT(args->at("vy")->number(), 5.0);
    tracks.insert(args->at("track")->text());
    EXPECT_FALSE(args->at("gravity")->boolean());
    // The level's max_time, handed on to each particle as its lifetime.
    EXPECT_EQ(args->at("lifetime")->number(), 9.0);
    EXPECT_TRUE(args->at("impact_stop")->boolean());
    EXPECT_NEAR(particle->translation(AXIS_Z), surfaceOf(12).translation(AXIS_Z), 0.0002f);
  }
  for (const std::string& track : tracks) EXPECT_TRUE(track == "_1" || track == "_2" || track == "_3") << track;

  // "disable" pauses it; a trigger without it starts it again after the delay.
  trigger("__trigger-wind", &box, {{"disable", CreateLuaBoolean(true)}});
  const size_t paused = spawnedFrom(first).size();
  // Two seconds are more than twice the longest interval, so a spawner still running would have
  // added particles.
  room.playFrames(200, STEP);
  EXPECT_EQ(spawnedFrom(first).size(), paused);
  trigger("__trigger-wind", &box, {{"disable", CreateLuaBoolean(false)}});
  // 0.31 s passes the delay of 0.3 once, and the next particle is at least 0.25 s further off, so
  // exactly one is due.
  room.playFrames(31, STEP);
  EXPECT_EQ(spawnedFrom(first).size(), paused + 1);
}

TEST_F(LiquidsTest, AWindSpawnerWithoutDelayEmitsOnTheFirstUpdateAfterItsStart) {
  Content::LevelBuilder level = floor("test/wind.level");
  // Neither delay nor max_time is given, so the lifetime is the default and the first particle
  // needs no waiting.
  level.place("SPAWNER", 0, -3); // 12
  room.enter(level);
  const BoundingBox box = surfaceOf(12).body->bb;
  EXPECT_DOUBLE_EQ(room.objectAs<WindSpawner>(12).maxTime(), WindSpawner::DEFAULT_LIFETIME);
  trigger("__trigger_initial", &box, {{"activated", CreateLuaBoolean(true)}});
  room.playFrame(STEP);
  EXPECT_EQ(spawnedFrom(13).size(), 1u);
}

TEST_F(LiquidsTest, TheLadderTellsTheScriptsItIsTouchedUnlessItIsCovered) {
  Content::LevelBuilder level = floor("test/ladder.level");
  level.place("LADDER", 0, 0, 2, 3); // 12
  level.place("COVER", 8, 4);        // 13
  room.enter(level);
  Ladder& ladder = room.objectAs<Ladder>(12);
  PhysicalProperties* body = surfaceOf(12).body;
  const BoundingBox box = body->bb;
  EXPECT_EQ(body->type, Ladder::SCRIPT_TYPE);
  EXPECT_FALSE(body->resolveStatic || body->resolveDynamic || body->damagesPlayer || body->interactsWithPlayerSword);
  EXPECT_FALSE(ladder.damageMode());
  const LuaMember& payload = ladder.payload();
  // The id travels as text while the type is a number, and the box can be read back unchanged.
  EXPECT_EQ(payload.at("id")->text(), "12");
  EXPECT_EQ(payload.at("type")->number(), 1.0);
  EXPECT_EQ(Scripting::ToBoundingBox(payload.at("bb")), box);

  // The cover is scenery: found by its place.
  const auto corner = GridCoordSystem::TranslateGridToNdc({8.0f, 4.0f, 0, 0, 0});
  PhysicalProperties* cover = nullptr;
  // A small probe just inside the cell's top left corner. The physics type tells the cover from
  // whatever else lies there.
  for (PhysicalProperties* found : room.room->physics()->boxCast(nullptr, BoundingBox{corner.x + 0.01f, corner.y - 0.01f, 0.02f, 0.02f}))
    if (found->physicsType == Physics::DYNAMIC) cover = found;
  ASSERT_NE(cover, nullptr);
  struct Case {
    const char* what;
    int32_t type;
    BoundingBox where;
    bool told;
  };
  // Only what lies over the middle half covers the ladder; a quarter on each side may be
  // overlapped freely.
  const BoundingBox middle = ScaleBB(box, 0.5f, 0.5f);
  const BoundingBox band{box.x + 0.001f, box.y - 0.001f, 0.02f, 0.02f}; // in the outer quarter only
  const Case cases[] = {{"nothing over it", 0, BoundingBox{1.5f, 0.5f, 0.08f, 0.1f}, true},
                        {"a breakable block over its middle", 10, middle, false},
                        {"a body of script type 11 over its middle", 11, ScaleBB(middle, 0.5f, 0.5f), false},
                        {"a block over its edge only", 10, band, true}};
  for (const Case& c : cases) {
    // One body serves all cases, with its type and box rewritten in place.
    cover->type = c.type;
    cover->bb = c.where;
    room.placePlayer(-0.9f, -0.6f);
    room.playFrames(2, STEP); // the cover is re-indexed as it moves
    // Cleared after the player has been away for two frames, so a message left from the case
    // before cannot count for this one.
    room.messages.names.clear();
    room.messages.data.clear();
    room.placePlayer(box.x + 0.02f, box.y - box.height);
    room.playFrames(3, STEP);
    // The ladder may send its message in more than one of the three frames, so the test asks only
    // whether there was one.
    EXPECT_EQ(room.messages.count("ladder") > 0, c.told) << c.what;
    EXPECT_EQ(ladder.isCovered(), !c.told) << c.what;
  }
  const auto told = room.messages.named("ladder");
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back()->at("id")->text(), "12");

  // The sword does nothing to it, and it never hurts.
  PhysicalProperties sword;
  sword.interactionType = Enemy::PLAYER_WEAPON;
  sword.activated = true;
  sword.baseDamage = 3.0f;
  sword.bb = box;
  ladder.onCollide(body, &sword);
  EXPECT_EQ(ladder.hitpointsLeft(), 1);
  EXPECT_EQ(room.player->stats().hitPoints, room.player->stats().maxHitPoints);
}

// A broken block's static body stays with the room until it goes: removed, it must stop
// covering the ladder, in the room it broke in and on every later visit.
TEST_F(LiquidsTest, ALadderUnderABrokenBlockCanBeClimbedAtOnceAndOnTheRevisit) {
  Content::LevelBuilder level = floor("test/ladder.level");
  level.place("LADDER", 0, 0, 2, 3); // 12
  level.place("BLOCK", 1, -1);       // 13
  // Takes the player away, clears the messages, then puts the player at the ladder's foot and
  // reports whether the ladder spoke. The box is looked up on every call, so this works after the
  // room has been entered again.
  const auto toldWhenTouched = [&] {
    const BoundingBox box = surfaceOf(12).body->bb;
    room.placePlayer(-0.9f, -0.6f);
    room.playFrames(2, STEP);
    room.messages.names.clear();
    room.messages.data.clear();
    room.placePlayer(box.x + 0.02f, box.y - box.height);
    room.playFrames(3, STEP);
    return room.messages.count("ladder") > 0;
  };
  room.enter(level);
  Ladder& ladder = room.objectAs<Ladder>(12);
  ASSERT_TRUE(ladder.isCovered());
  EXPECT_FALSE(toldWhenTouched());

  room.objectAs<Breakable>(13).kill();
  // Its fragments cover it too until they have gone, 2 s on.
  room.playFrames(220, STEP);
  EXPECT_FALSE(ladder.isCovered());
  EXPECT_TRUE(toldWhenTouched()) << "broken in play";

  // The second visit uses the same level, yet the broken block does not come back. The ladder
  // reference above belongs to the first visit, so the ladder is fetched by its id again.
  room.enter(level);
  room.playFrames(2, STEP);
  EXPECT_EQ(room.room->objectById(13), nullptr);
  EXPECT_FALSE(room.objectAs<Ladder>(12).isCovered());
  EXPECT_TRUE(toldWhenTouched()) << "broken before the visit";
}

} // namespace
} // namespace Velkor
