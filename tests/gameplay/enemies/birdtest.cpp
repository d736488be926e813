/*
 * Drives a bird through falling, pausing, its random actions and its flight away, and checks
 * state, animation track and velocity at counted frames. Random choices are made repeatable by
 * searching for a seed whose first draw falls in the wanted range and seeding again just before
 * the bird draws. The bird is looked up by id on each use, so entering a new level within one test
 * leaves no old reference in the helpers.
 */
#include "gameplay/enemies/bird.h"
#include "physics/phys.h"
#include "render/surface.h"
#include "support/creatureharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace Velkor {
namespace {

using State = Bird::EntityState;
using Tests::CreatureHarness;

class BirdTest : public ::testing::Test {
protected:
  // A bird at the cell: on the floor at row FLOOR + 1, in the air above it, or over nothing
  // beyond the floor's ends.
  Bird& enter(float gx, float gy) {
    Content::LevelBuilder level = room.level();
    level.place(CreatureHarness::BIRD, gx, gy);
    // The object's id is the index of its record, and the bird's record is the one just placed.
    id_ = static_cast<int>(level.data.records.size()) - 1;
    room.enter(level);
    return bird();
  }

  Bird& bird() { return room.object<Bird>(id_); }
  std::string track() { return CreatureHarness::TrackOf(bird().enemySurface()); }

  // A seed after which the bird's next draw falls in [low, high).
  unsigned seedFor(float low, float high) {
    // Tries seeds on the bird's own draw, so a bird must have been entered. The generator is left
    // one draw further on: a caller has to seed again with the result.
    for (unsigned seed = 1;; ++seed) {
      std::srand(seed);
      const float r = bird().rand();
      if (r >= low && r < high) return seed;
    }
  }

  // Touches the bird with the player; answers the frames until it flies.
  int touch() {
    // Laying centre on centre makes the boxes overlap whatever their sizes. An answer of 5 means
    // it never flew.
    const auto [x, y] = GetCenterOfBB(bird().body()->bb);
    room.holdPlayerCentre(x, y);
    return room.framesUntil([this] { return bird().state() == State::Flying; }, 5);
  }

  CreatureHarness room;
  int id_ = -1;
};

TEST_F(BirdTest, ItFallsShowingFlyAndActsOnlyOnceItHasLanded) {
  enter(0, 2);
  const PhysicalProperties* body = bird().body();
  EXPECT_FALSE(body->interactsWithPlayerSword || body->interactsWithPlayer || body->damagesPlayer ||
               body->resolveDynamic);
  EXPECT_TRUE(body->gravity && body->resolveStatic);
  EXPECT_FALSE(bird().enemySurface()->hideInStaticRender);
  EXPECT_FALSE(bird().bindsDirection());

  room.frames(8);
  EXPECT_LT(body->velocity.y, -0.01f);
  EXPECT_EQ(track(), "fly") << "falling";
  // The eight frames above have given it a falling speed. Without them the zero it starts with
  // could pass for a landing.
  const int landing = room.framesUntil([body] { return body->velocity.y == 0.0f; }, 120);
  ASSERT_LT(landing, 120);
  room.frame();
  EXPECT_EQ(track(), "default");
  EXPECT_EQ(bird().state(), State::Idle);
  // One second is 60 frames; five more are allowed.
  EXPECT_LE(room.framesUntil([this] { return bird().state() != State::Idle; }, 120), 65) << "a pause of up to 1 s";

  // One that never lands never acts.
  enter(40, 2);
  // Three seconds, well beyond the longest pause, so a bird that acted in the air would show it.
  room.frames(180);
  EXPECT_EQ(bird().state(), State::Idle);
  EXPECT_EQ(track(), "fly");
}

TEST_F(BirdTest, ASeededDrawPicksWhatItDoesNext) {
  struct Case {
    float low, high;
    State next;
  };
  // The ranges together cover 0 to 1. The small 1e-6 keeps 0.5 and 0.75 themselves out of the
  // upper ranges, since they belong to the range below.
  const Case cases[] = {{0.0f, 0.1f, State::Flying},
                        {0.75f + 1e-6f, 1.0f, State::Looking},
                        {0.5f + 1e-6f, 0.75f, State::Walking},
                        {0.1f, 0.5f, State::SmallJump}};
  for (const Case& c : cases) {
    enter(0, CreatureHarness::FLOOR + 1.0f);
    const unsigned seed = seedFor(c.low, c.high);
    // Replays the draws that follow the choice: a walk's length, then its side; or the side
    // of a hop or a flight.
    std::srand(seed);
    bird().rand();
    const float second = bird().rand();
    const float third = bird().rand();
    // The first draw from here on must be the bird's choice; anything else drawing before it would
    // shift the choice and the side.
    std::srand(seed);
    room.framesUntil([this] { return bird().state() != State::Idle; }, 120);
    EXPECT_EQ(bird().state(), c.next) << c.low;
    room.frames(3);
    const PhysicalProperties* body = bird().body();
    switch (c.next) {
    case State::Walking:
      EXPECT_EQ(track(), "walk");
      // A walk uses the second draw for its length, so its side comes from the third. A hop and a
      // flight have no length to draw and use the second.
      EXPECT_FLOAT_EQ(body->velocity.x, third < 0.5f ? -0.1f : 0.1f);
      break;
    case State::SmallJump:
      EXPECT_FLOAT_EQ(body->velocity.x, second < 0.5f ? -0.75f : 0.75f);
      // Three frames into the hop the clock reads 3/60 = 0.05, and the upward speed equals it.
      EXPECT_NEAR(body->velocity.y, 3.0 / 60.0, 1e-5) << "the hop clock itself";
      EXPECT_FALSE(body->gravity || body->resolveStatic);
      // With the three frames before, 33 frames or 0.55 s have passed, just over the hop's length.
      room.frames(30);
      EXPECT_EQ(bird().state(), State::Idle) << "after the 0.5 s hop";
      EXPECT_TRUE(body->gravity && body->resolveStatic);
      break;
    case State::Looking:
      EXPECT_EQ(track(), "look");
      room.frames(60);
      EXPECT_EQ(bird().state(), State::Idle) << "after the 1 s of \"look\"";
      break;
    default:
      EXPECT_FLOAT_EQ(body->velocity.x, second < 0.5f ? -0.75f : 0.75f);
      break;
    }
  }
}

TEST_F(BirdTest, TouchedItFliesOffClimbingToItsCapAndIsGoneAfterFiveSeconds) {
  enter(0, CreatureHarness::FLOOR + 1.0f);
  room.frames(3);
  ASSERT_LT(touch(), 5);
  const PhysicalProperties* body = bird().body();
  EXPECT_EQ(track(), "fly");
  // The frame in which it took off counts as well: 1 + 29 = 30 frames, or 0.5 s.
  room.frames(29);
  EXPECT_NEAR(body->velocity.y, 1.0f, 1e-4) << "at 0.5 s";
  EXPECT_FLOAT_EQ(std::fabs(body->velocity.x), 0.75f);
  room.frames(30);
  EXPECT_NEAR(body->velocity.y, 3.0f, 1e-4) << "at 1 s";
  room.frames(60);
  EXPECT_FLOAT_EQ(body->velocity.y, 3.0f) << "capped";
  EXPECT_FALSE(body->gravity || body->resolveStatic);
  // 120 + 173 = 293 frames, about 4.88 s; the next 12 make 305, about 5.08 s, so the removal falls
  // between the two checks.
  room.frames(173);
  ASSERT_NE(room.room->objectById(id_), nullptr) << "at 4.9 s";
  room.frames(12);
  EXPECT_EQ(room.room->objectById(id_), nullptr) << "at 5.1 s";
}

TEST_F(BirdTest, ATouchInAnyOtherStateSendsItFlyingAtOnce) {
  for (const auto& [low, high] : {std::pair{0.75f + 1e-6f, 1.0f}, {0.5f + 1e-6f, 0.75f}, {0.1f, 0.5f}}) {
    enter(0, CreatureHarness::FLOOR + 1.0f);
    std::srand(seedFor(low, high));
    room.framesUntil([this] { return bird().state() != State::Idle; }, 120);
    // Kept before the touch changes it, so that a failure tells which state did not react.
    const State was = bird().state();
    EXPECT_LE(touch(), 1) << static_cast<int>(was);
  }
  enter(0, CreatureHarness::FLOOR + 1.0f);
  room.frames(3);
  EXPECT_LE(touch(), 1) << "idle";
}

} // namespace
} // namespace Velkor
