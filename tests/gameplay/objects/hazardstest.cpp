/*
 * Tests traps, thunder windows, a springboard and a conveyor in a small made-up room. The fixture
 * registers resources whose type and behaviour numbers select the class to build, and level()
 * places them in a fixed order, so that tests can address objects by id. Each test enters the
 * room, drives it with published events, direct calls or played frames, and then reads bodies,
 * tracks, sounds and flags. Played frames last a hundredth of a second, so 100 of them make one
 * second.
 */
#include "gameplay/objects/conveyor.h"
#include "gameplay/objects/spiketrap.h"
#include "gameplay/objects/springboard.h"
#include "gameplay/objects/thunderwindow.h"
#include "gameplay/objects/trapmechanics.h"
#include "physics/phys.h"
#include "physics/tilephysicsengine.h"
#include "gameplay/player/player.h"
#include "render/animation.h"
#include "render/effectframework.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "support/logcapture.h"
#include "support/playerharness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Velkor {
namespace {

using Scripting::CreateLuaBoolean;
using Scripting::CreateLuaTable;

constexpr double STEP = 0.01;
// The first id after the floor, whose 25 tiles take 0 to 24.
constexpr int SPIKES = 25;

// Type and behaviour together choose the class: type 6 gives a spike trap with behaviour 8 and a
// conveyor with 63. The result is active, and not solid unless asked.
SurfaceProperty Typed(int32_t type, int32_t behaviour = 0, int32_t physics = 0, bool solid = false) {
  SurfaceProperty property;
  property.type = type;
  property.behaviour = behaviour;
  property.physics = physics;
  property.resolve = solid;
  property.activated = true;
  return property;
}

// Spike traps with their machinery, thunder windows, a springboard and a conveyor belt over
// a floor, with the harness's player.
class HazardsTest : public ::testing::Test {
protected:
  HazardsTest() {
    room.addResource("TILE");
    // A track is a name, its first and last frame and its frames per second. The sheet is cut into
    // cells of 16 by 16, so 48 pixels hold frames 0 to 2, and "moving" plays 1 and 2.
    room.addResource("SPIKES", 48, 16, Typed(6, 8, Physics::DYNAMIC),
                     {{"default", 0, 0, 1}, {"moving", 1, 2, 8}, {"dies", 0, 0, 1}}, 16, 16);
    room.addResource("GEARS", 32, 16, Typed(29), {{"default", 0, 0, 1}, {"moving", 0, 1, 8}}, 16, 16);
    room.addResource("WINDOW", 64, 16, Typed(25), {{"default", 0, 0, 1}, {"thunder", 1, 3, 10}}, 16, 16);
    room.addResource("BOARD", 64, 16, Typed(35), {{"default", 0, 0, 1}, {"spring", 1, 3, 12}}, 16, 16);
    // level() never places this one: the springboard spawns it by this name, so it has to be
    // registered with the others.
    room.addResource(Springboard::COLLISION_BLOCK, 16, 16, SurfaceProperty{});
    // A belt on a falling body: it must stay put all the same.
    SurfaceProperty belt = Typed(6, 63, Physics::DYNAMIC, true);
    belt.gravity = true;
    room.addResource("BELT", 64, 16, belt, {{"running", 0, 3, 10}}, 16, 16);
    room.makePlayer();
  }

  Content::LevelBuilder level() const {
    Content::LevelBuilder level("test/hazards.level");
    // Ids follow the order of placement, and the tests write them as numbers. A record inserted
    // above another shifts every id after it.
    for (int x = -12; x <= 12; ++x) level.place("TILE", float(x), -4); // 0..24
    level.place("SPIKES", -8, -3);                                       // 25
    level.place("SPIKES", -7, -3);                                       // 26
    level.place("GEARS", -6, 0);                                         // 27
    level.place("WINDOW", -4, 3);                                        // 28
    level.place("BOARD", 0, -3);                                         // 29, spawns 30
    for (int x = 4; x <= 7; ++x) level.place("BELT", float(x), -3);    // 31..34
    return level;
  }

  // The room, with the player standing clear of everything in it.
  void enter() {
    room.enter(level());
    room.placePlayer(-0.2f, -0.6f);
  }

  template <typename T>
  T& object(int id) {
    return room.objectAs<T>(id);
  }
  // Dereferences without a check, so the id must belong to an object that is still in the room.
  Surface& surfaceOf(int id) { return *room.room->surfaceOf(room.room->objectById(id)); }

  Tests::PlayerHarness room;
};

TEST_F(HazardsTest, ASpikeTrapKillsOnTouchWhateverTheGodModeUnlessThePlayerIsInvincible) {
  enter();
  SpikeTrap& trap = object<SpikeTrap>(SPIKES);
  Surface& surface = surfaceOf(SPIKES);
  EXPECT_NEAR(surface.translation(AXIS_Z), 0.05f, 0.0001f);
  EXPECT_FALSE(trap.body()->resolveStatic || trap.body()->damagesPlayer || surface.hideInStaticRender);

  struct Case {
    bool god, invincible, survives;
  };
  // Player and room are made anew for each case, since the one before may have ended in death. God
  // mode alone does not help; the case that survives also has invincible set.
  for (const Case c : {Case{false, false, false}, Case{true, false, false}, Case{true, true, true}}) {
    room.makePlayer();
    enter();
    room.player->debug_setGodMode(c.god);
    if (c.invincible) {
      // Invincibility is set through configure, from a table like the ones scripts pass, and not
      // through the debug switch.
      std::unique_ptr<Scripting::LuaMember> table(CreateLuaTable({{"invincible", CreateLuaBoolean(true)}}));
      room.player->configure(table.get());
    }
    // Looked up again in the new room; the trap and surface references above belong to the room
    // before it.
    const BoundingBox spikes = surfaceOf(SPIKES).body->bb;
    room.placePlayer(spikes.x, spikes.y - spikes.height);
    room.playFrames(3, STEP);
    EXPECT_EQ(room.player->stats().hitPoints > 0, c.survives) << "god " << c.god << " invincible " << c.invincible;
  }
}

TEST_F(HazardsTest, EveryTrapTriggeredTogglesTheTrapsAndTheirMachinery) {
  enter();
  SpikeTrap& first = object<SpikeTrap>(SPIKES);
  PhysicalProperties* body = first.body();
  TrapMechanics& gears = object<TrapMechanics>(27);
  room.playFrame(STEP);
  EXPECT_EQ(surfaceOf(27).animation->currentTrack(), "default");

  // Two in one frame cancel out, with two forced sounds.
  room.events.publish(Event::TrapTriggered{});
  room.events.publish(Event::TrapTriggered{});
  room.playFrame(STEP);
  // Each event flips the state at once, so an even number leaves traps and gears at rest, although
  // every flip still makes its sound.
  EXPECT_FALSE(first.moving() || gears.moving());
  EXPECT_EQ(room.audio.count(25), 4) << "two traps, two events";
  for (const auto& effect : room.audio.effects)
    if (effect.type == 25) {
      EXPECT_TRUE(effect.force);
    }
  EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);

  // One sets every trap sinking through the floor until the next.
  const float top = body->bb.y;
  room.events.publish(Event::TrapTriggered{});
  room.playFrames(100, STEP);
  EXPECT_TRUE(object<SpikeTrap>(SPIKES + 1).moving());
  EXPECT_EQ(surfaceOf(SPIKES).animation->currentTrack(), "moving");
  EXPECT_EQ(surfaceOf(27).animation->currentTrack(), "moving");
  // Exactly the sinking speed after a whole second, so neither gravity nor the floor has changed
  // it on the way.
  EXPECT_FLOAT_EQ(body->velocity.y, SpikeTrap::SINK_SPEED);
  EXPECT_LT(body->bb.y, top - 0.3f) << "through the floor below it";
  room.events.publish(Event::TrapTriggered{});
  room.playFrame(STEP);
  EXPECT_FLOAT_EQ(body->velocity.y, 0.0f);
  EXPECT_EQ(surfaceOf(27).animation->currentTrack(), "default");

  // Nothing of the player's hurts it.
  PhysicalProperties sword;
  // A sword made by hand, laid over the trap's own box and passed straight to onCollide. Its
  // damage of 5 against 1 hit point would destroy the trap if it counted.
  sword.interactionType = Enemy::PLAYER_WEAPON;
  sword.activated = true;
  sword.baseDamage = 5.0f;
  sword.bb = body->bb;
  first.onCollide(body, &sword);
  EXPECT_EQ(first.hitpointsLeft(), 1);
}

TEST_F(HazardsTest, AThunderWindowRestartsItsCountdownNotItsTrack) {
  enter();
  ThunderWindow& window = object<ThunderWindow>(28);
  Animation& animation = *surfaceOf(28).animation;
  room.playFrames(100, STEP);
  EXPECT_EQ(animation.currentTrack(), "default") << "no strike, no flash";
  EXPECT_FALSE(window.flash().isEnabled());

  room.events.publish(Event::ThunderStruck{});
  // No frame is played in between: the window changes its track while the event is being
  // published.
  EXPECT_EQ(animation.currentTrack(), "thunder");
  // generateTexel moves the animation's clock and update moves the flash's countdown. Driving them
  // separately lets the test see that the second strike resets one and leaves the other running.
  animation.generateTexel(0.0);
  window.update(0.2);
  animation.generateTexel(0.2);
  room.events.publish(Event::ThunderStruck{});
  EXPECT_NEAR(window.flash().value(), 0.3, 1e-9) << "the full length again";
  animation.generateTexel(0.0);
  EXPECT_NEAR(animation.totalTime(), 0.2, 1e-9) << "the track plays on";
  // Counted from the second strike, 0.3 - 0.25 leaves 0.05, so the track stays, and the next 0.1
  // ends it. Without the restart only 0.1 would have been left, and this step would already have
  // ended the flash.
  window.update(0.25);
  EXPECT_EQ(animation.currentTrack(), "thunder");
  window.update(0.1);
  EXPECT_EQ(animation.currentTrack(), "default");
  EXPECT_FALSE(window.flash().isEnabled());
}

TEST_F(HazardsTest, TheSpringboardPlacesItsBlockAsTheRoomIsBuilt) {
  enter();
  const BoundingBox board = surfaceOf(29).body->bb;
  EXPECT_FALSE(surfaceOf(29).body->resolveStatic || surfaceOf(29).body->resolveDynamic ||
               surfaceOf(29).body->gravity);
  EXPECT_EQ(room.room->objectById(30), nullptr) << "the block is scenery";
  // One atlas frame, its top at the board's middle, then halved about its centre.
  const float cell = 0.13333334f;
  // A box of one cell hung from the board's middle has its centre half a cell lower. Halved about
  // that centre it is half a cell high, and its top lies a quarter of a cell under the middle. For
  // a board one cell high that is 0.0667 + 0.0333 = 0.1 below the board's top.
  const BoundingBox expected{board.x, board.y - 0.5f * board.height - 0.25f * cell, 0.08f, 0.5f * cell};
  PhysicalProperties* block = nullptr;
  // With no object to ask for, the block is recognised by its body: interaction type 0 and
  // resolveDynamic set. The board lies in the same box but has resolveDynamic off, as checked
  // above, so it cannot be taken for the block.
  for (PhysicalProperties* body : room.room->physics()->boxCast(nullptr, board))
    if (body->interactionType == 0 && body->resolveDynamic) block = body;
  ASSERT_NE(block, nullptr);
  EXPECT_NEAR(block->bb.x, expected.x, 1e-6f);
  EXPECT_NEAR(block->bb.y, expected.y, 1e-6f);
  EXPECT_NEAR(block->bb.width, expected.width, 1e-6f);
  EXPECT_NEAR(block->bb.height, expected.height, 1e-6f);
}

TEST_F(HazardsTest, TheSpringboardLaunchesBodiesInItsTriggerBoxOnly) {
  enter();
  Springboard& board = object<Springboard>(29);
  PhysicalProperties* own = surfaceOf(29).body;
  const BoundingBox trigger = board.triggerBox();
  struct Case {
    const char* what;
    int32_t type;
    bool resolveStatic;
    float dx;
    bool launched;
  };
  // The last body is shifted by the trigger's width and 0.001 more, so that the two boxes just
  // fail to touch.
  const Case cases[] = {{"a body in the middle", 0, true, 0.0f, true},
                        {"the player's arrow", 37, true, 0.0f, false},
                        {"the player's sword", 99999999, true, 0.0f, false},
                        {"a body that ignores tiles", 0, false, 0.0f, false},
                        {"a body beside the middle half", 0, true, trigger.width + 0.001f, false}};
  for (const Case& c : cases) {
    room.audio.clear();
    PhysicalProperties body;
    body.interactionType = c.type;
    body.resolveStatic = c.resolveStatic;
    // Falling, with some sideways speed: a launch replaces the vertical part and must leave the
    // 0.2 alone.
    body.velocity = Vector2(0.2f, -1.7f);
    body.bb = BoundingBox{trigger.x + c.dx, trigger.y, trigger.width, trigger.height};
    board.onCollide(own, &body);
    EXPECT_FLOAT_EQ(body.velocity.y, c.launched ? Springboard::LAUNCH_SPEED : -1.7f) << c.what;
    EXPECT_FLOAT_EQ(body.velocity.x, 0.2f) << c.what;
    EXPECT_EQ(room.audio.count(31), c.launched ? 1 : 0) << c.what;
    if (c.launched) {
      EXPECT_FALSE(room.audio.effects.back().force);
    }
  }
  // Only the first case launched, and no frame has been played since, so its track is still
  // showing.
  EXPECT_EQ(surfaceOf(29).animation->currentTrack(), "spring");
  // Three frames at 12 per second make 0.25 s, which 25 steps merely reach; the 26th passes it.
  room.playFrames(26, STEP); // the spring track lasts 0.25 s
  EXPECT_EQ(surfaceOf(29).animation->currentTrack(), "default");

  // The player dropped on it flies far above it.
  room.placePlayer(trigger.x - 0.02f, trigger.y + 0.3f);
  // The highest point is followed through the whole 0.8 s, as the player may be falling again by
  // the end.
  float highest = room.player->getProperty()->bb.y;
  for (int frame = 0; frame < 80; ++frame) {
    room.playFrame(STEP);
    highest = std::max(highest, room.player->getProperty()->bb.y);
  }
  EXPECT_GT(highest, trigger.y + 0.8f);
}

TEST_F(HazardsTest, TheConveyorCarriesTheGroundedPlayerOnly) {
  enter();
  // A copy, so that the last checks can compare it with where the belt then is.
  const BoundingBox belt = surfaceOf(31).body->bb;
  PhysicalProperties* player = room.player->getProperty();
  // On it, beside it within a tenth of its width, and jumping above it.
  room.placePlayer(belt.x + 0.01f, belt.y);
  room.playFrames(5, STEP);
  ASSERT_FALSE(room.player->inAir());
  EXPECT_FLOAT_EQ(player->carriedVelocity.x, Conveyor::CARRY_SPEED);
  const float x = player->bb.x;
  room.playFrames(30, STEP);
  EXPECT_LT(player->bb.x, x - 0.01f) << "carried left";

  // The player's right edge ends 0.004 short of the belt. A belt one cell wide measures 0.08, so a
  // tenth of it reaches 0.008 and the player is still carried.
  room.placePlayer(belt.x - player->bb.width - 0.004f, belt.y - belt.height);
  room.playFrame(STEP);
  EXPECT_FLOAT_EQ(player->carriedVelocity.x, Conveyor::CARRY_SPEED) << "within the tenth beyond its end";
  room.playFrames(5, STEP);
  EXPECT_FLOAT_EQ(player->carriedVelocity.x, 0.0f) << "until it has carried the player out of reach";

  room.placePlayer(belt.x + 0.01f, belt.y + 0.02f);
  // The upward speed lifts the player off before the belt is asked, so being right above it is not
  // enough.
  room.player->updateVelocityY(2.0f);
  room.playFrame(STEP);
  ASSERT_TRUE(room.player->inAir());
  EXPECT_FLOAT_EQ(player->carriedVelocity.x, 0.0f);

  room.placePlayer(-0.5f, belt.y);
  room.playFrames(5, STEP);
  EXPECT_FLOAT_EQ(player->carriedVelocity.x, 0.0f) << "far from it";
  EXPECT_FLOAT_EQ(belt.y, surfaceOf(31).body->bb.y) << "the belt stays put";
  EXPECT_EQ(surfaceOf(31).animation->currentTrack(), "running");
  EXPECT_TRUE(surfaceOf(31).animation->isReversing());
}

} // namespace
} // namespace Velkor
