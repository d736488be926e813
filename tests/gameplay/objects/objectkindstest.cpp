/*
 * Tests how map resources become room objects and what the separate kinds of object do. Factory
 * and scripted-object tests write one resource into a level, enter it and use the object the room
 * made; the others build an object straight on a Loose surface and step it by hand, then read the
 * body, surface, profile or sound counts. The pickup tests collide with collector, a body marked
 * as taking loot, so the player need not touch anything. Profile and sound counts carry over from
 * step to step inside a test, so the order of its steps matters.
 */
#include "core/exceptions.h"
#include "gameplay/objects/activator.h"
#include "gameplay/objects/activatorblocks.h"
#include "gameplay/objects/afterimages.h"
#include "gameplay/objects/allguides.h"
#include "gameplay/objects/blinkparticle.h"
#include "gameplay/objects/breakable.h"
#include "gameplay/objects/bulletammo.h"
#include "gameplay/objects/camsnap.h"
#include "gameplay/objects/checkpoint.h"
#include "gameplay/objects/chest.h"
#include "gameplay/objects/chimneysmoke.h"
#include "gameplay/objects/currency.h"
#include "gameplay/objects/door.h"
#include "gameplay/objects/edgeportal.h"
#include "gameplay/objects/dynstopper.h"
#include "gameplay/objects/explosion.h"
#include "gameplay/objects/health.h"
#include "gameplay/objects/interactiveproxy.h"
#include "gameplay/objects/magnusammo.h"
#include "gameplay/objects/platform.h"
#include "gameplay/objects/sawblade.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/objects/singleshard.h"
#include "gameplay/objects/softcollider.h"
#include "gameplay/objects/solidparticle.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "gameplay/player/playerprojectile.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaNumber;
using Scripting::CreateLuaTable;
using Scripting::LuaMember;

SurfaceProperty Typed(int32_t type, int32_t behaviour = 0) {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  property.resolve = false;
  return property;
}

// A surface of its own with a body, outside any room, for objects tested on their own.
struct Loose {
  explicit Loose(float x = 0.0f, float y = 0.0f, bool spawned = false)
      : surface(ScriptParameters(), glm::vec4(1.0f), nullptr) {
    surface.body = &body;
    // The Currency constructor acts on this flag, so it has to be set before the object is built:
    // a coin on a spawned surface gets gravity and takes part in resolving, one on a placed
    // surface opts out of it.
    surface.spawned = spawned;
    surface.translate(x, y, 0.0f);
    body.bb = BoundingBox{x, y, 0.08f, 0.13333334f};
    body.activated = true;
  }
  Surface surface;
  PhysicalProperties body;
};

class ObjectKindsTest : public ::testing::Test {
protected:
  ObjectKindsTest() {
    room.addPlayer(0.0f, 0.0f);
    room.placePlayerInCell(0, 0);
    room.writeFile("scripts/probe.lua", "function main(args) end");
    collector.activated = true;
    collector.consumesLoot = true;
  }

  // The object the factory makes in a fresh room for a resource of that type.
  const InteractiveObject* made(int32_t type, int32_t behaviour = 0, const std::string& script = "") {
    // The script goes in through the returned reference, before the level is entered and the
    // object made. The one placed cell gives the room's first object, id 0, or null when the type
    // makes none. Use the pointer before calling made again, which enters another level.
    Resource& probe = room.addResource("PROBE", 16, 16, Typed(type, behaviour));
    probe.property.script = script;
    Content::LevelBuilder level("test/probe.level");
    level.place("PROBE", 3, 3);
    return room.enter(level).objectById(0);
  }

  Tests::RoomHarness room;
  PhysicalProperties collector; // a body that takes loot
};

TEST_F(ObjectKindsTest, FactoryMapsEveryTypeAndBehaviourToItsClass) {
  struct Case {
    int32_t type, behaviour;
    const std::type_info* kind; // null: no object
    const char* script;
  };
  // In these rows the type alone settles the class, except for type 6, where the behaviour picks
  // it. Types 27 and 32 share Currency and are told apart by value further down.
  const Case cases[] = {
      {0, 0, nullptr, ""},
      {1, 0, nullptr, ""},
      {2, 0, &typeid(Door), ""},
      {4, 0, &typeid(Health), ""},
      {5, 0, nullptr, ""},
      {7, 0, &typeid(Platform), ""},
      {8, 0, &typeid(Checkpoint), ""},
      {9, 0, &typeid(VerticalGuide), ""},
      {19, 0, &typeid(IntersectionGuide), ""},
      {20, 0, &typeid(InteractiveProxy), ""},
      {21, 0, nullptr, ""},
      {22, 0, &typeid(Activator), ""},
      {23, 0, &typeid(FirstActivatorBlock), ""},
      {24, 0, &typeid(SecondActivatorBlock), ""},
      {26, 0, &typeid(DynStopper), ""},
      {27, 0, &typeid(Currency), ""},
      {28, 0, &typeid(Chest), ""},
      {31, 0, &typeid(MagnusAmmo), ""},
      {32, 0, &typeid(Currency), ""},
      {36, 0, nullptr, ""},
      {37, 0, &typeid(PlayerProjectile), ""},
      {38, 0, &typeid(ScriptedInteractiveCollider), "scripts/probe.lua"},
      {41, 0, &typeid(EdgePortal), ""},
      {42, 0, &typeid(CamSnap), ""},
      {43, 0, &typeid(SoftCollider), ""},
      {44, 0, &typeid(ScriptedInteractiveCollider), "scripts/probe.lua"},
      {45, 0, nullptr, ""},
      {47, 0, nullptr, ""}, // a directed guide needs a track to take its kind from
      {48, 0, &typeid(BulletAmmo), ""},
      {49, 0, nullptr, ""},
      {-1, 0, nullptr, ""},
      {6, 15, &typeid(Breakable), ""},
      {6, 46, &typeid(SolidParticle), ""},
      {6, 60, &typeid(AfterImages), ""},
      {6, 62, &typeid(Explosion), ""},
      {6, 65, &typeid(BlinkParticle), ""},
      {6, 66, &typeid(SingleShard), ""},
      {6, 73, &typeid(ChimneySmoke), ""},
      {6, 74, &typeid(SawBlade), ""},
  };
  for (const Case& c : cases) {
    const InteractiveObject* object = made(c.type, c.behaviour, c.script);
    if (c.kind == nullptr) {
      EXPECT_EQ(object, nullptr) << "type " << c.type;
    } else {
      ASSERT_NE(object, nullptr) << "type " << c.type << " behaviour " << c.behaviour;
      // typeid of the dereferenced pointer gives the dynamic class and needs an exact match, where
      // dynamic_cast would also accept a subclass. The ASSERT above has to come first: typeid on a
      // dereferenced null pointer throws std::bad_typeid.
      EXPECT_EQ(typeid(*object), *c.kind) << "type " << c.type << " behaviour " << c.behaviour;
    }
  }
  EXPECT_EQ(dynamic_cast<const Currency*>(made(27))->value(), 1);
  EXPECT_EQ(dynamic_cast<const Currency*>(made(32))->value(), 10);
  // Unlike a type without an object, which quietly gives null, these behaviours of type 6 make the
  // call throw.
  for (int32_t behaviour : {0, 3, 5, 7, 9, 10, 12, 13, 14, 57, 58, 80})
    EXPECT_THROW(made(6, behaviour), EntityException) << behaviour;
}

TEST_F(ObjectKindsTest, TheLootMagnetPullsPickupsAndHoldsOneOnThePlayer) {
  room.profile->setBoolean("loot_magnet", true, false);
  const Point centre = room.player->center();
  struct Case {
    float dx, dy;
    bool attracted;
    float vx, vy;
  };
  // At offsets 0.3 and 0.4 the pull has the same speed, so distance settles whether a coin is
  // caught, not how fast it flies; 0.6 is out of reach. At 0 the coin is caught but stays still:
  // the offset counts from the coordinates given to Loose, not from the middle of the 0.08 wide
  // box, which lies 0.04 further right and would give a pull.
  const Case cases[] = {{0.3f, 0.0f, true, -2.00001f, 0.0f},
                        {0.0f, -0.4f, true, 0.0f, 2.00001f},
                        {0.6f, 0.0f, false, 0.0f, 0.0f},
                        {0.0f, 0.0f, true, 0.0f, 0.0f}};
  for (const Case& c : cases) {
    Loose coin(centre.x + c.dx, centre.y + c.dy);
    Currency currency(&coin.surface, 1, &room.audio, room.profile.get(), room.player, "lvl", 1);
    currency.update(0.01);
    EXPECT_EQ(currency.attracted(), c.attracted) << c.dx << " " << c.dy;
    EXPECT_FLOAT_EQ(coin.body.velocity.x, c.vx) << c.dx << " " << c.dy;
    EXPECT_FLOAT_EQ(coin.body.velocity.y, c.vy) << c.dx << " " << c.dy;
    if (c.attracted) {
      EXPECT_FALSE(coin.body.resolveStatic);
      EXPECT_FLOAT_EQ(coin.surface.translation(AXIS_Z), 0.99f);
    }
  }
  // Once caught, a pickup keeps flying when the magnet goes.
  Loose coin(centre.x + 0.3f, centre.y);
  Currency currency(&coin.surface, 1, &room.audio, room.profile.get(), room.player, "lvl", 1);
  currency.update(0.01);
  room.profile->setBoolean("loot_magnet", false, false);
  // Cleared so that the speed checked below can only have been set by the second update, made with
  // the magnet off.
  coin.body.velocity = Vector2(0.0f, 0.0f);
  currency.update(0.01);
  EXPECT_FLOAT_EQ(coin.body.velocity.x, -2.00001f);
}

TEST_F(ObjectKindsTest, PickupEffectsAndAmmunitionLimits) {
  struct Case {
    const char* key;
    double count, max, expected;
    std::function<Consumable*(Surface*)> make;
  };
  Profile* profile = room.profile.get();
  const auto magnus = [&](Surface* s) { return new MagnusAmmo(s, 1, &room.audio, profile, room.player, "lvl"); };
  const auto bullet = [&](Surface* s) { return new BulletAmmo(s, 1, &room.audio, profile, room.player, "lvl"); };
  // A magnus pickup adds two and a bullet pickup one, cut off at the maximum: 3 + 2 = 5, but 5 + 2
  // = 7 becomes 6. A count already above the maximum comes down to it: 9 ends at 6.
  const Case cases[] = {{"magnus-ammo", 3, 6, 5, magnus},  {"magnus-ammo", 5, 6, 6, magnus},
                        {"magnus-ammo", 9, 6, 6, magnus},  {"flint-ammo", 0, 4, 1, bullet},
                        {"flint-ammo", 4, 4, 4, bullet}};
  float x = -1.0f; // a cell of its own for each, so that none is taken already
  for (const Case& c : cases) {
    const std::string max = std::string(c.key) + "-max";
    profile->setNumber(c.key, c.count, false);
    profile->setNumber(max, c.max, false);
    Loose loot(x += 0.2f, -0.6f);
    std::unique_ptr<Consumable> pickup(c.make(&loot.surface));
    pickup->onCollide(&loot.body, &collector);
    EXPECT_EQ(profile->getNumber(c.key), c.expected) << c.key << " from " << c.count;
    // The pickup is used up even when nothing could be added, as in the row starting at 4 of 4,
    // and that row still counts towards the five sounds below.
    EXPECT_TRUE(pickup->removed);
  }
  EXPECT_EQ(room.audio.count(30), 5);

  // A heart heals; a coin stack gives ten.
  room.player->hit(1.0f, 2);
  const int hurt = room.player->stats().hitPoints;
  Loose heart(1.0f, 1.0f);
  Health health(&heart.surface, 1, &room.audio, profile, room.player, "lvl", 1);
  health.onCollide(&heart.body, &collector);
  EXPECT_EQ(room.player->stats().hitPoints, hurt + 1);
  Loose stack(2.0f, 1.0f);
  Currency coins(&stack.surface, 1, &room.audio, profile, room.player, "lvl", 10);
  coins.onCollide(&stack.body, &collector);
  // A second touch must change nothing: 10, not 20. The earlier pickups in this test gave
  // ammunition and health, so all the gold comes from this stack.
  coins.onCollide(&stack.body, &collector);
  EXPECT_EQ(profile->gold(), 10u) << "taken once";
}

TEST_F(ObjectKindsTest, APickupKeyCountsByPresenceAndSpawnedLootWaits) {
  Loose placed(0.5f, -0.5f);
  Health first(&placed.surface, 1, &room.audio, room.profile.get(), room.player, "lvl", 1);
  EXPECT_FALSE(first.removed);
  room.profile->setBoolean(first.persistentId(), false, false);
  // Same surface, new object id: the persistent id does not depend on the object id, so it matches
  // the key just stored and the pickup is already removed when its constructor returns.
  Health again(&placed.surface, 2, &room.audio, room.profile.get(), room.player, "lvl", 1);
  EXPECT_TRUE(again.removed) << "a key stored as false still counts";
  EXPECT_FALSE(placed.surface.visible);

  // Cells -0.5 and 0.5 both truncate to 0: one key.
  Loose left(0.04f - 0.04f, 0.0f), right(0.04f + 0.04f, 0.0f);
  // The corners are 0 and 0.08, one box width apart, yet the ids are equal; once that key is in
  // the profile, a pickup built at either place starts out removed.
  Health a(&left.surface, 3, &room.audio, room.profile.get(), room.player, "lvl", 1);
  Health b(&right.surface, 4, &room.audio, room.profile.get(), room.player, "lvl", 1);
  EXPECT_EQ(a.persistentId(), b.persistentId());

  Loose spawned(0.0f, 0.0f, true);
  Currency loot(&spawned.surface, 5, &room.audio, room.profile.get(), room.player, "lvl", 1);
  EXPECT_TRUE(spawned.body.gravity);
  loot.onCollide(&spawned.body, &collector);
  EXPECT_FALSE(loot.consumed()) << "not even a loot-taking body within 0.3 s";
  loot.update(0.31);
  loot.onCollide(&spawned.body, &collector);
  EXPECT_TRUE(loot.consumed());
}

TEST_F(ObjectKindsTest, SpawnedCoinsBounceTwice) {
  Loose spawned(0.0f, 0.0f, true);
  Currency coin(&spawned.surface, 1, &room.audio, room.profile.get(), room.player, "lvl", 1);
  EXPECT_FALSE(spawned.body.resolveOptOut);
  std::vector<float> kicks;
  for (int i = 0; i < 5; ++i) {
    // Plays the floor stopping the coin. The update after the first stop kicks it up with 1.5, the
    // next with half of that, 0.75, and then no more; the later zeros are this line's own value
    // left untouched.
    spawned.body.velocity.y = 0.0f;
    coin.update(0.01);
    kicks.push_back(spawned.body.velocity.y);
  }
  EXPECT_EQ(kicks, (std::vector<float>{1.5f, 0.75f, 0.0f, 0.0f, 0.0f}));

  Loose placed;
  Currency still(&placed.surface, 2, &room.audio, room.profile.get(), room.player, "lvl", 1);
  EXPECT_TRUE(placed.body.resolveOptOut) << "a placed coin stays where the level put it";
}

TEST_F(ObjectKindsTest, PlatformsRestartWhenStoppedAndSoftCollidersAreThinAndHidden) {
  Loose moving;
  Platform platform(&moving.surface, 1, PLATFORM_HORIZONTAL);
  std::vector<float> speeds;
  for (int i = 0; i < 3; ++i) {
    // Without horizontal speed the platform starts again the other way at 0.3, first to the left,
    // and clears the vertical 0.2. Given a horizontal speed, as after the loop, it touches neither
    // component.
    moving.body.velocity = Vector2(0.0f, 0.2f); // stopped by a wall, every frame
    platform.update(0.01);
    speeds.push_back(moving.body.velocity.x);
    EXPECT_EQ(moving.body.velocity.y, 0.0f);
  }
  EXPECT_EQ(speeds, (std::vector<float>{-0.3f, 0.3f, -0.3f}));
  moving.body.velocity = Vector2(0.5f, 0.1f);
  platform.update(0.01);
  EXPECT_EQ(moving.body.velocity.x, 0.5f) << "a moving platform is left alone";
  EXPECT_EQ(moving.body.velocity.y, 0.1f);

  Loose strip(0.2f, 0.4f);
  SoftCollider soft(&strip.surface, 2);
  EXPECT_FALSE(strip.surface.visible);
  EXPECT_EQ(strip.body.collisionMode, Physics::TOP_FACE);
  EXPECT_EQ(strip.body.type, 1002);
  EXPECT_EQ(strip.body.owner, &soft);
  // Only the height shrinks, to a quarter (about 0.033); the corner stays at y 0.4, so the strip
  // lies along the top edge of the original box.
  EXPECT_FLOAT_EQ(strip.body.bb.height, 0.13333334f / 4.0f);
  EXPECT_FLOAT_EQ(strip.body.bb.y, 0.4f);
}

TEST_F(ObjectKindsTest, CameraSnapRowsAndOtherBodies) {
  Loose zone;
  zone.surface.cameraSnapHeight = 5.0f;
  CamSnap snap(&zone.surface, 1, &room.events, room.player);
  EXPECT_FLOAT_EQ(snap.snapY(), 0.6f);
  EXPECT_FALSE(zone.body.resolveStatic || zone.body.resolveDynamic || zone.body.gravity);
  EXPECT_EQ(zone.body.owner, &snap);
  room.events.publish(Event::DisableCamSnaps{});
  EXPECT_FALSE(snap.enabled());
}

TEST_F(ObjectKindsTest, ADoorWithoutActivationNeverOpens) {
  Loose shut;
  shut.body.activated = false;
  Door door(&shut.surface, 1, &room.audio);
  door.update(1.0);
  door.onCollide(&shut.body, &collector);
  // Time is not counted while the body is switched off: neither a whole second of update nor a
  // touch moves it from 0 or plays sound 11.
  EXPECT_EQ(door.elapsed(), 0.0);
  EXPECT_EQ(room.audio.count(11), 0);
}

// The scripted map object's configuration keys, its handlers and its body operations.
class ScriptedObjectTest : public ObjectKindsTest {
protected:
  ScriptedInteractiveCollider& object() {
    // made hands out a const pointer, but the tests configure and update the object, so const is
    // cast away. The room still owns the object, and each call enters a new level, so a test calls
    // this once and keeps the reference only until the room is left.
    return *const_cast<ScriptedInteractiveCollider*>(
        dynamic_cast<const ScriptedInteractiveCollider*>(made(38, 0, "scripts/probe.lua")));
  }

  void configure(ScriptedInteractiveCollider& target, const std::string& key, LuaMember* value) {
    std::unique_ptr<LuaMember> table(CreateLuaTable({{key, value}}));
    target.configure(table.get());
  }
};

TEST_F(ScriptedObjectTest, ConfigurationKeysSetTheirField) {
  ScriptedInteractiveCollider& scripted = object();
  Surface* surface = scripted.surface();
  PhysicalProperties* body = surface->body;
  struct Flag {
    const char* key;
    std::function<bool()> read;
  };
  const Flag flags[] = {
      {"resolveOptOut", [&] { return body->resolveOptOut; }},
      {"needsUpdate", [&] { return body->needsUpdate; }},
      {"visible", [&] { return surface->visible; }},
      {"resolveStatic", [&] { return body->resolveStatic; }},
      {"resolveDynamic", [&] { return body->resolveDynamic; }},
      {"gravity", [&] { return body->gravity; }},
      {"affectedByDynamicStoppers", [&] { return body->affectedByDynamicStoppers; }},
      {"updateStatic", [&] { return scripted.updateStatic; }},
      {"updateZero", [&] { return scripted.updateZero(); }},
  };
  // Both values are tried, so each flag has to change at least once whatever it started as. All
  // end up false, which is the state the rest of the test works in.
  for (const Flag& flag : flags)
    for (bool value : {true, false}) {
      configure(scripted, flag.key, CreateLuaBoolean(value));
      EXPECT_EQ(flag.read(), value) << flag.key;
    }

  configure(scripted, "contrast", CreateLuaNumber(0.25));
  configure(scripted, "alpha", CreateLuaNumber(0.5));
  EXPECT_FLOAT_EQ(surface->contrast, 0.25f);
  EXPECT_FLOAT_EQ(surface->color()[3], 0.5f);
  EXPECT_FLOAT_EQ(surface->color()[0], 1.0f) << "alpha only";
  configure(scripted, "type", CreateLuaNumber(3.9));
  EXPECT_EQ(body->type, 3);
  configure(scripted, "zValue", CreateLuaNumber(0.7));
  EXPECT_FLOAT_EQ(surface->translation(AXIS_Z), 0.7f);

  const BoundingBox initial = body->bb;
  configure(scripted, "bbScaleX", CreateLuaNumber(2.0));
  configure(scripted, "bbScaleX", CreateLuaNumber(2.0));
  EXPECT_FLOAT_EQ(body->bb.width, 2.0f * initial.width) << "scaled from the initial size";
  EXPECT_FLOAT_EQ(body->bb.x + body->bb.width / 2, initial.x + initial.width / 2);
  EXPECT_FLOAT_EQ(body->bb.height, initial.height);
  configure(scripted, "bbScaleY", CreateLuaNumber(0.5));
  EXPECT_FLOAT_EQ(body->bb.height, 0.5f * initial.height);
  EXPECT_FLOAT_EQ(body->bb.width, 2.0f * initial.width);

  EXPECT_THROW(configure(scripted, "gravity", CreateLuaNumber(1)), EngineException);
  scripted.translate(0.0f, 0.0f);
  EXPECT_FLOAT_EQ(scripted.getGraphCenter().x, 0.0f);
  EXPECT_FLOAT_EQ(scripted.getGraphCenter().y, 0.0f);
}

TEST_F(ScriptedObjectTest, TheFirstHandlerStaysAndMessagesRunAtTheNextUpdate) {
  ScriptedInteractiveCollider& scripted = object();
  std::vector<std::string> calls;
  int released = 0;
  scripted.addEventHandler("open", [&](LuaMember* data) { calls.push_back(data ? "first:data" : "first"); },
                           [&] { ++released; });
  scripted.addEventHandler("open", [&](LuaMember*) { calls.push_back("second"); }, [&] { ++released; });
  EXPECT_EQ(released, 1) << "the second registration is dropped at once";

  room.events.publish(Event::ScriptEvent{"shut", nullptr}); // no handler: lost
  // Registered too late for the message just sent: no "shut" appears in calls, so a message
  // without a handler is not kept for one added later.
  scripted.addEventHandler("shut", [&](LuaMember*) { calls.push_back("shut"); }, [] {});
  {
    std::unique_ptr<LuaMember> data(CreateLuaTable({{"n", CreateLuaNumber(1)}}));
    room.events.publish(Event::ScriptEvent{"open", data.get()});
  } // the sender frees its table: the object kept a copy
  EXPECT_TRUE(calls.empty());
  // publish only queued the message; update runs the queue, so handlers run at a known point of
  // the frame and not inside the sender's call.
  scripted.update(0.01);
  EXPECT_EQ(calls, std::vector<std::string>{"first:data"});

  // A message still queued when the object goes is never run.
  room.events.publish(Event::ScriptEvent{"open", nullptr});
  // Destroys the object, which drops the queued message and releases the first handler, bringing
  // released to 2; the handler for "shut" has an empty release. It has to happen inside the test:
  // the callbacks refer to calls and released, which are gone by the time the fixture tears down
  // its room. scripted dangles from here on.
  room.leave();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(released, 2);
}

TEST_F(ScriptedObjectTest, ABodyDestroyedByTheScriptIsReportedNotDereferenced) {
  ScriptedInteractiveCollider& scripted = object();
  // Fetched before destroy, which clears surface->body and would leave the test no way to reach
  // the body and check its flags.
  PhysicalProperties* body = scripted.surface()->body;
  scripted.destroy();
  EXPECT_TRUE(body->removed);
  EXPECT_EQ(body->owner, nullptr);
  EXPECT_EQ(scripted.surface()->body, nullptr);
  EXPECT_THROW(scripted.updateVelocityX(1.0f), EngineException);
  EXPECT_THROW(scripted.getBoundingBox(), EngineException);
  room.frame(); // the room copes with an object without a body
}

} // namespace
} // namespace Velkor
