/*
 * Checks how guides set the velocity of bodies that touch them, first one contact at a time and
 * then in whole rooms where a platform circles a loop. steer() hands a guide a made-up body and
 * calls onCollide() itself, so a rule can be tried at an exact offset without a physics step. The
 * loop tests let the room run and note each change of velocity as a leg. Directed guides take
 * their kind from an animation track and swap to the opposite rule on ToggleReversePlatform. An
 * object's id is the index of its record, so the order of the place() calls matters throughout.
 */
#include "gameplay/objects/allguides.h"
#include "gameplay/objects/directedguide.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "scriptvalues/scriptevents.h"
#include "support/logcapture.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

namespace Velkor {
namespace {

constexpr float S = Guide::SPEED;
constexpr double STEP = 0.01; // one physics sub-step per frame

SurfaceProperty GuideBody(int32_t type) {
  SurfaceProperty property;
  property.type = type;
  property.resolve = false;
  property.activated = true;
  return property;
}

// A body the guides steer, of object type 20 unless told otherwise, centred on (x, y).
PhysicalProperties Guided(float x, float y, Vector2 velocity, int32_t type = 20, int32_t scriptType = 0) {
  // The flags are left at their defaults. The tests rely on resolveStatic starting as true, since
  // a guide clearing it is one of the things they look for.
  PhysicalProperties body;
  body.interactionType = type;
  body.type = scriptType;
  body.bb = BoundingBox::Centered(x, y, 0.16f, 0.0667f);
  body.velocity = velocity;
  return body;
}

class GuidesTest : public ::testing::Test {
protected:
  GuidesTest() {
    // These types each get a resource of their own, named by number, so a test can place a guide
    // by its type.
    for (int32_t type = 9; type <= 19; ++type) room.addResource("GUIDE-" + std::to_string(type), 16, 16, GuideBody(type));
    std::vector<Track> kinds;
    // Track number n is also named n, so a record's initial track picks the directed kind of the
    // same number.
    for (int kind = 0; kind < DirectedGuide::KINDS; ++kind) kinds.push_back(Track{std::to_string(kind), 0, 0, 1});
    room.addResource("DIRECTED", 16, 16, GuideBody(47), kinds);
    // The loop tests need both settings: type 20 is one the guides steer, and dynamic physics lets
    // the platform travel at the velocity it is given.
    SurfaceProperty platform;
    platform.type = 20;
    platform.physics = Physics::DYNAMIC;
    platform.activated = true;
    room.addResource("PLATFORM", 32, 8, platform);
    room.addResource("TILE");
  }

  Guide& guide(int id) { return room.objectAs<Guide>(id); }
  // Nothing is checked for null here, so the id must belong to a living object with a body. The
  // result refers to the live body and follows it from frame to frame.
  PhysicalProperties& body(int id) { return *room.room->surfaceOf(room.room->objectById(id))->body; }

  // The guide's steering of a body at (dx, dy) from its centre.
  Vector2 steer(int id, float dx, float dy, Vector2 velocity) {
    // Offsets count from the centre the guide itself reports, so a test need not know where the
    // room put it.
    const Point c = guide(id).centre();
    PhysicalProperties moving = Guided(c.x + dx, c.y + dy, velocity);
    // Only the velocity written by this one call comes back. The body is not part of the room, so
    // nothing moves it or collides with it.
    guide(id).onCollide(&body(id), &moving);
    return moving.velocity;
  }

  Tests::RoomHarness room;
};

void ExpectVelocity(const Vector2& actual, const Vector2& expected, const std::string& what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
}

TEST_F(GuidesTest, EachKindSteersByItsRule) {
  Content::LevelBuilder level("test/guides.level");
  // Placing the types in order gives type t the id t - 9. They stand two cells apart, at x from
  // -10 for type 9 to 10 for type 19.
  for (int32_t type = 9; type <= 19; ++type) level.place("GUIDE-" + std::to_string(type), float(2 * (type - 9) - 10), 0);
  room.enter(level);
  // The names fit a body moving right or up, whose offset grows from negative to positive. For one
  // moving left or down the sign turns, hence -before and -past in the table.
  const float before = -0.01f, past = 0.01f;
  struct Case {
    int32_t type;
    Vector2 velocity;
    float dx, dy;
    Vector2 expected;
  };
  // Type 9 keeps a body rising if it already rises and otherwise sends it down; type 10 does the
  // same with left and right. A corner example: type 11 meets a body going down. At 0.01 above the
  // centre it keeps falling, at 0.01 below it is sent right. A corner leaves alone a diagonal
  // velocity or a direction it has no turn for, and type 19 leaves everything as it is.
  const Case cases[] = {
      {9, {0, 0}, 0, 0, {0, -S}},          {9, {S, 0}, 0, 0, {0, -S}},        {9, {0, S}, 0, 0, {0, S}},
      {10, {0, 0}, 0, 0, {S, 0}},          {10, {0, -S}, 0, 0, {S, 0}},       {10, {-S, 0}, 0, 0, {-S, 0}},
      // Corners turn once the centre reaches the guide's on the axis of travel.
      {11, {0, -S}, 0, -before, {0, -S}},  {11, {0, -S}, 0, -past, {S, 0}},   {11, {-S, 0}, -before, 0, {-S, 0}},
      {11, {-S, 0}, -past, 0, {0, S}},     {11, {-S, -S}, -past, -past, {-S, -S}},
      {12, {0, -S}, 0, -past, {-S, 0}},    {12, {S, 0}, before, 0, {S, 0}},   {12, {S, 0}, past, 0, {0, S}},
      {13, {0, S}, 0, before, {0, S}},     {13, {0, S}, 0, past, {S, 0}},     {13, {-S, 0}, -past, 0, {0, -S}},
      {14, {0, S}, 0, past, {-S, 0}},      {14, {S, 0}, before, 0, {S, 0}},   {14, {S, 0}, past, 0, {0, -S}},
      {14, {0, -S}, 0, -past, {0, -S}},
      // Stoppers write their one component, whatever the other.
      {15, {-S, 0.2f}, 0, 0, {S, 0.2f}},   {16, {S, 0.1f}, 0, 0, {-S, 0.1f}},
      {17, {0.1f, S}, 0, 0, {0.1f, -S}},   {18, {0.2f, -S}, 0, 0, {0.2f, S}},
      {19, {S, 0}, 0, 0, {S, 0}},          {19, {0, 0}, 0, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    const int id = c.type - 9;
    ExpectVelocity(steer(id, c.dx, c.dy, c.velocity), c.expected,
                   "type " + std::to_string(c.type) + " from (" + std::to_string(c.velocity.x) + ", " +
                       std::to_string(c.velocity.y) + ") at (" + std::to_string(c.dx) + ", " + std::to_string(c.dy) +
                       ")");
  }
  // Ids 0 and 10 are types 9 and 19, the two ends of the range.
  EXPECT_EQ(typeid(guide(0)), typeid(VerticalGuide));
  EXPECT_EQ(typeid(guide(10)), typeid(IntersectionGuide));
}

TEST_F(GuidesTest, OnlyGuidedBodiesWhoseCentreIsStrictlyInsideAreSteered) {
  Content::LevelBuilder level("test/guides.level");
  level.place("GUIDE-10", 0, 0);
  room.enter(level);
  const Point c = guide(0).centre();
  const BoundingBox box = body(0).bb;

  // Type 38 is not steered for itself; the script type is what makes this body a guided one. It
  // starts at rest, so a horizontal guide sends it right.
  PhysicalProperties scripted = Guided(c.x, c.y, {}, 38, Guide::GUIDED_SCRIPT_TYPE);
  guide(0).onCollide(&body(0), &scripted);
  ExpectVelocity(scripted.velocity, {S, 0}, "script type 1000");
  EXPECT_FALSE(scripted.resolveStatic) << "a steered body passes through scenery";

  PhysicalProperties player = Guided(c.x, c.y, {}, Physics::PLAYER_BODY);
  guide(0).onCollide(&body(0), &player);
  ExpectVelocity(player.velocity, {0, 0}, "the player");
  EXPECT_TRUE(player.resolveStatic) << "flags of other bodies are left alone";

  // box.x is the left edge, so this centre lies exactly on the border. The body is of a guided
  // type, which is enough to clear resolveStatic, but the velocity is written only for a centre
  // inside the box.
  PhysicalProperties onEdge = Guided(box.x, c.y, {});
  guide(0).onCollide(&body(0), &onEdge);
  ExpectVelocity(onEdge.velocity, {0, 0}, "centre on the box's edge");
  EXPECT_FALSE(onEdge.resolveStatic) << "but already freed from the scenery";
}

TEST_F(GuidesTest, GuidesAreInvisibleAndStayPutEvenOnAMovingBody) {
  // The resource asks for a falling, dynamic body, so staying put has to come from the guide
  // overriding it and not from harmless settings.
  SurfaceProperty falling = GuideBody(9);
  falling.physics = Physics::DYNAMIC;
  falling.gravity = true;
  room.addResource("FALLING-GUIDE", 16, 16, falling);
  Content::LevelBuilder level("test/guides.level");
  level.place("FALLING-GUIDE", 0, 0);
  room.enter(level);
  PhysicalProperties& own = body(0);
  const Surface* surface = room.room->surfaceOf(&guide(0));
  EXPECT_FALSE(surface->visible);
  EXPECT_NEAR(surface->translation(AXIS_Z), -0.0001f, 0.0001f) << "and the room's small jitter";
  EXPECT_EQ(own.owner, &guide(0));
  EXPECT_EQ(own.signal, Physics::SIGNAL_ON);
  EXPECT_TRUE(own.resolveOptOut && own.activated);
  EXPECT_FALSE(own.resolveStatic || own.resolveDynamic || own.gravity);
  // A copy of the box; own refers to the live body and would show any movement on both sides of
  // the comparison.
  const BoundingBox placed = own.bb;
  room.frames(60, STEP);
  EXPECT_EQ(own.bb, placed);
  ExpectVelocity(own.velocity, {0, 0}, "the guide's own body");
}

// A platform starting at rest in a horizontal guide runs a loop of four corners clockwise,
// through a tile in its way, for three laps.
TEST_F(GuidesTest, APlatformRunsTheRectangularLoop) {
  Content::LevelBuilder level("test/loop.level");
  level.place("GUIDE-13", -4, 3);   // 0 north-west
  level.place("GUIDE-14", 4, 3);    // 1 north-east
  level.place("GUIDE-12", 4, -3);   // 2 south-east
  level.place("GUIDE-11", -4, -3);  // 3 south-west
  level.place("GUIDE-10", -1, 3, 2, 1);
  level.place("PLATFORM", -1, 3, 2, 0.5f); // 5
  level.place("TILE", 4, 0);               // on the way down
  room.enter(level);
  PhysicalProperties& platform = body(5);

  // A leg begins in the frame where the velocity differs from the last one noted, and turns keeps
  // the platform's box at that moment. Exact comparison works because guides write fixed values of
  // S and 0.
  std::vector<Vector2> legs;
  std::vector<BoundingBox> turns;
  // Thirteen legs are three laps of four and the first leg of the next. The 4000 frames are 40
  // seconds, a limit for a platform that gets stuck.
  for (int frame = 0; frame < 4000 && legs.size() < 13; ++frame) {
    room.frame(STEP);
    if (legs.empty() || legs.back().x != platform.velocity.x || legs.back().y != platform.velocity.y) {
      legs.push_back(platform.velocity);
      turns.push_back(platform.bb);
    }
  }
  const Vector2 lap[] = {{S, 0}, {0, -S}, {-S, 0}, {0, S}};
  // Asserted before the loops, since the second one reads the legs' boxes up to index 12.
  ASSERT_EQ(legs.size(), 13u);
  for (size_t i = 0; i < legs.size(); ++i) ExpectVelocity(legs[i], lap[i % 4], "leg " + std::to_string(i));
  // From the second lap on (the first started off the corners' line), each lap turns where
  // the one before did, give or take one step.
  for (size_t i = 9; i < 13; ++i) {
    // Turn 9 is compared with turn 5, and so on up to turn 12 with turn 8. A turn is noticed only
    // at a step, so two laps may differ by the distance of one step, S * STEP.
    EXPECT_NEAR(turns[i].x, turns[i - 4].x, S * STEP + 1e-5f) << "turn " << i;
    EXPECT_NEAR(turns[i].y, turns[i - 4].y, S * STEP + 1e-5f) << "turn " << i;
  }
  // Contact must change the platform alone; the guides' own bodies stay at rest.
  for (int id = 0; id < 5; ++id) ExpectVelocity(body(id).velocity, {0, 0}, "guide " + std::to_string(id));
}

TEST_F(GuidesTest, TheTrackNameChoosesTheDirectedKind) {
  struct Case {
    const char* track;
    const std::type_info* kind; // null: no object
    const char* logged;         // null: nothing logged
  };
  // The kind is the number the name starts with, so "4ab" counts as 4. Valid kinds run from 0 to
  // 11: 12 and -1 are numbers but name no kind, and they give no object and no message. A name
  // without a leading number, or with one too large for an int, is logged as well.
  const Case cases[] = {{"4", &typeid(LeftGuide), nullptr},
                        {"4ab", &typeid(LeftGuide), nullptr},
                        {"0", &typeid(UpRightGuide), nullptr},
                        {"11", &typeid(DownGuide), nullptr},
                        {"12", nullptr, nullptr},
                        {"-1", nullptr, nullptr},
                        {"x", nullptr, "its track 'x' does not start with a number"},
                        {"99999999999", nullptr, "its track '99999999999' holds a number beyond the int range"}};
  Content::LevelBuilder level("test/directed.level");
  int id = 0;
  for (const Case& c : cases) {
    // One resource per name, with that name on its only track. They are placed in the order of the
    // table, so case i is object i.
    room.addResource(std::string("TRACK-") + c.track, 16, 16, GuideBody(47), {Track{c.track, 0, 0, 1}});
    level.place(std::string("TRACK-") + c.track, float(id++), 0);
  }
  // This resource has no tracks at all, which is a different failure from a bad name. Its record
  // follows the cases, so id now holds its object id.
  room.addResource("STILL", 16, 16, GuideBody(47));
  level.place("STILL", float(id), 0);
  level.place("TILE", 0, -2);
  // The messages come while the room is built, so the capture has to start before enter().
  const Tests::LogCapture log;
  PlayableArea& area = room.enter(level);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const InteractiveObject* made = area.objectById(static_cast<int>(i));
    const Case& c = cases[i];
    if (c.kind == nullptr) {
      EXPECT_EQ(made, nullptr) << c.track;
    } else {
      ASSERT_NE(made, nullptr) << c.track;
      EXPECT_EQ(typeid(*made), *c.kind) << c.track;
    }
    if (c.logged != nullptr) {
      EXPECT_EQ(log.count("(TRACK-" + std::string(c.track) + ") of level test/directed.level is skipped: " + c.logged),
                1)
          << c.track;
    }
  }
  EXPECT_EQ(area.objectById(id), nullptr);
  EXPECT_EQ(log.count("(STILL) of level test/directed.level is skipped: it has no animation to take its kind from"), 1);
  // The three are "x", the oversized number and STILL.
  EXPECT_EQ(log.count("is skipped"), 3) << "the other names are skipped silently";
}

TEST_F(GuidesTest, DirectedKindsSteerByTheirRuleAndTheReverseOneTogether) {
  Content::LevelBuilder level("test/directed.level");
  for (int kind = 0; kind < DirectedGuide::KINDS; ++kind) {
    // Guides two cells wide at a spacing of three leave a gap between neighbours; x runs from -18
    // for kind 0 to 15 for kind 11. Placed in order, each kind has its own number as id.
    level.place("DIRECTED", float(3 * kind - 18), 0, 2, 1);
    level.last().hasInitialTrack = true;
    level.last().initialTrack = kind;
  }
  room.enter(level);
  const float before = -0.01f, past = 0.01f;
  // Both offsets matter for a corner, since the normal rule watches one axis and the reverse rule
  // the other. Take kind 0 with the body right of and below the centre: going up then right, it
  // has not reached the centre's height and goes up. Reversed, it goes left then down, and being
  // still right of the centre it goes left.
  struct Case {
    int kind;
    float dx, dy;
    Vector2 normal, reversed;
  };
  // Normal rule / reverse rule: 0 UpRight / LeftDown, 1 RightDown / UpLeft, 2 LeftDown / UpRight,
  // 3 UpLeft / RightDown, 4 Left / Right, 5 Up / Down, 6 LeftUp / DownRight, 7 DownLeft / RightUp,
  // 8 DownRight / LeftUp, 9 RightUp / DownLeft, 10 Right / Left, 11 Down / Up.
  const Case cases[] = {
      {0, past, before, {0, S}, {-S, 0}},   {0, before, past, {S, 0}, {0, -S}},
      {1, before, before, {S, 0}, {0, S}},  {1, past, past, {0, -S}, {-S, 0}},
      {2, past, before, {-S, 0}, {0, S}},   {2, before, past, {0, -S}, {S, 0}},
      {3, before, before, {0, S}, {S, 0}},  {3, past, past, {-S, 0}, {0, -S}},
      {4, past, past, {-S, 0}, {S, 0}},     {5, before, before, {0, S}, {0, -S}},
      {6, past, past, {-S, 0}, {0, -S}},    {6, before, before, {0, S}, {S, 0}},
      {7, before, past, {0, -S}, {S, 0}},   {7, past, before, {-S, 0}, {0, S}},
      {8, past, past, {0, -S}, {-S, 0}},    {8, before, before, {S, 0}, {0, S}},
      {9, before, past, {S, 0}, {0, -S}},   {9, past, before, {0, S}, {-S, 0}},
      {10, past, past, {S, 0}, {-S, 0}},    {11, before, before, {0, -S}, {0, S}},
  };
  // Run three times, so that the second event is shown to restore the normal rules and not merely
  // to set the reversed ones again. One event has to reach every directed guide in the room.
  const auto check = [&](bool reversed) {
    for (const Case& c : cases) {
      EXPECT_EQ(room.objectAs<DirectedGuide>(c.kind).reversed(), reversed);
      // A body coming in diagonally still gets both components written.
      ExpectVelocity(steer(c.kind, c.dx, c.dy, {0.1f, 0.1f}), reversed ? c.reversed : c.normal,
                     "kind " + std::to_string(c.kind) + (reversed ? " reversed" : "") + " at (" +
                         std::to_string(c.dx) + ", " + std::to_string(c.dy) + ")");
    }
  };
  check(false);
  room.events.publish(Event::ToggleReversePlatform{});
  check(true);
  room.events.publish(Event::ToggleReversePlatform{});
  check(false);
}

// A platform on a clockwise loop of directed corners turns round on one ToggleReversePlatform
// and back on the second.
TEST_F(GuidesTest, ADirectedLoopReversesAndReturns) {
  Content::LevelBuilder level("test/directedloop.level");
  // Sets the track on the record just added, so it has to follow its place() call directly.
  const auto directed = [&](float gx, float gy, int kind) {
    level.place("DIRECTED", gx, gy, 2, 1);
    level.last().hasInitialTrack = true;
    level.last().initialTrack = kind;
  };
  // Five guides take ids 0 to 4, which makes the platform object 5. The one of kind 10 lies under
  // the platform's starting place and sets it moving.
  directed(-6, 3, 0);  // up, then right
  directed(-1, 3, 10); // right
  directed(4, 3, 1);   // right, then down
  directed(4, -3, 7);  // down, then left
  directed(-6, -3, 6); // left, then up
  level.place("PLATFORM", -1, 3, 2, 0.5f);
  room.enter(level);
  PhysicalProperties& platform = body(5);

  std::vector<Vector2> legs;
  // Adds to legs without clearing it. With an empty list the first frame notes the velocity the
  // platform already has, so legs[0] is the leg under way and not a turn.
  const auto run = [&](int frames) {
    for (int frame = 0; frame < frames; ++frame) {
      room.frame(STEP);
      if (legs.empty() || legs.back().x != platform.velocity.x || legs.back().y != platform.velocity.y)
        legs.push_back(platform.velocity);
    }
  };
  // Until it runs down the right side, clear of the corner.
  for (int frame = 0; frame < 500 && !(platform.velocity.y < 0.0f); ++frame) room.frame(STEP);
  // The loop above also ends when its 500 frames run out, so this makes sure that the platform is
  // really on its way down.
  ASSERT_FLOAT_EQ(platform.velocity.y, -S);
  room.frames(50, STEP);

  // Quarter turns of a velocity: clockwise takes right (S, 0) to down (0, -S), and anticlockwise
  // takes up (0, S) to left (-S, 0).
  const auto clockwise = [](const Vector2& v) { return Vector2(v.y, -v.x); };
  const auto anticlockwise = [](const Vector2& v) { return Vector2(-v.y, v.x); };
  // Reversing changes the guides' rules and not the platform, which keeps its velocity until it
  // meets the next guide.
  room.events.publish(Event::ToggleReversePlatform{});
  run(1500);
  ASSERT_GE(legs.size(), 5u);
  // It finishes its leg, goes back up from the next corner and round the other way.
  ExpectVelocity(legs[0], {0, -S}, "the leg it was on");
  ExpectVelocity(legs[1], {0, S}, "back up");
  // Starts at 2 because the step from leg 0 to leg 1 is a full about-turn, from down to up, and
  // not a quarter turn.
  for (size_t i = 2; i < legs.size(); ++i) ExpectVelocity(legs[i], anticlockwise(legs[i - 1]), "reversed leg");

  // Cleared so that the legs below belong to the run after the second event alone.
  legs.clear();
  room.events.publish(Event::ToggleReversePlatform{});
  run(1500);
  ASSERT_GE(legs.size(), 5u);
  // Only the last three legs are compared, because the first ones still include the leg under way
  // and the turn back. At least five legs means that legs[i - 1] is there for each of them.
  for (size_t i = legs.size() - 3; i < legs.size(); ++i)
    ExpectVelocity(legs[i], clockwise(legs[i - 1]), "clockwise again, leg " + std::to_string(i));
}

} // namespace
} // namespace Velkor
