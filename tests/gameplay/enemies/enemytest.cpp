/*
 * Checks the shared enemy base, its hit point counter, the AI helpers and the state machine,
 * mostly without a running room. EnemyTest makes sprites with bodies of their own beside a player;
 * TestEnemy records what the base passes to its overrides, and the listeners write to the same
 * event log, so order can be compared. Contacts are delivered by calling onCollide() and time
 * passes only through update(). AITest reuses that fixture and enters a level where ground and
 * cover need real bodies. The state machine tests use logging states and no room.
 */
#include "gameplay/enemies/ai.h"
#include "gameplay/enemies/enemy.h"
#include "gameplay/enemies/entity.h"
#include "gameplay/enemies/fsm.h"
#include "physics/phys.h"
#include "gameplay/player/player.h"
#include "physics/physicsquery.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "support/roomharness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Velkor {
namespace {

constexpr double STEP = 0.01;

// The base alone: records what updateEnemy is handed.
class TestEnemy : public Enemy {
public:
  // 1.0f and 2.0f are the knockback factors for x and y, which the expected pushes below rely on.
  TestEnemy(Surface* surface, Player* player, AudioPlayer* audio, EventAggregator* events, int hitPoints = 3,
            bool invertFacing = false, bool immune = false)
      : Enemy(surface, 7, player, audio, events, nullptr, hitPoints, 1.0f, 2.0f, invertFacing, false, immune) {}

  // Copies the values behind the pointers, one entry in each list per call, so back() shows what
  // the latest update handed over.
  void updateEnemy(Surface*, Surface*, const Point* distance, Vector2* direction, double) override {
    distances.push_back(*distance);
    directions.push_back(*direction);
  }
  // Noted in events as well as drops, so a test can check that loot comes after the damage
  // listener.
  void dropLoot(ItemSpawner*, const Point& at, ItemSpawner::Direction side) override {
    drops.push_back({at, side});
    events.push_back("loot");
  }

  std::vector<Point> distances;
  std::vector<Vector2> directions;
  std::vector<std::pair<Point, ItemSpawner::Direction>> drops;
  std::vector<std::string> events;
};

// Sprites with bodies of their own, outside any room, beside a player standing at the origin.
class EnemyTest : public ::testing::Test {
protected:
  EnemyTest() {
    // FOE has a "dies" track, which gives a death of 0.5 s; STILL has none, for the enemy that
    // must vanish in its first dying frame.
    room.addResource("FOE", 32, 16, {}, {{"default", 0, 0, 1}, {"dies", 1, 1, 2}}, 16, 16);
    room.addResource("STILL", 16, 16);
    player = &room.addPlayer(-0.05f, -0.1f);
  }

  // A sprite of the resource whose body box is (x, y, 0.1, 0.1).
  Surface* sprite(float x, float y, const std::string& resource = "FOE") {
    auto body = std::make_unique<PhysicalProperties>();
    body->bb = BoundingBox{x, y, 0.1f, 0.1f};
    body->gravity = false;
    Surface* surface = room.composer.create(room.context.resources.at(resource), nullptr);
    // The surface only borrows its body. The fixture's bodies list owns it, and since each body is
    // a separate heap object, the pointer stays valid when the list grows.
    surface->body = body.get();
    bodies.push_back(std::move(body));
    sprites.emplace_back(surface);
    return surface;
  }

  std::unique_ptr<TestEnemy> enemy(float x, float y, int hitPoints = 3, bool invert = false, bool immune = false) {
    auto made = std::make_unique<TestEnemy>(sprite(x, y), player, &room.audio, &room.events, hitPoints, invert, immune);
    // The listeners capture the raw pointer, which stays right after the return because moving a
    // unique_ptr does not move the enemy.
    made->onDamage([e = made.get()](int n) { e->events.push_back("damage " + std::to_string(n)); });
    made->onHit([e = made.get()] { e->events.push_back("hit"); });
    return made;
  }

  // A body of the given object type over the enemy's box.
  PhysicalProperties* attacker(const Enemy& target, int32_t interactionType, float baseDamage = 1.0f) {
    auto body = std::make_unique<PhysicalProperties>();
    body->bb = target.body()->bb;
    body->interactionType = interactionType;
    body->baseDamage = baseDamage;
    // Has to be set: a contact from an inactive body does no damage, as the spent weapon case
    // shows.
    body->activated = true;
    bodies.push_back(std::move(body));
    // body is empty after the move, so the pointer is taken from the list that now owns it.
    return bodies.back().get();
  }

  void steps(Enemy& e, int n) {
    for (int i = 0; i < n; ++i) e.update(STEP);
  }

  Tests::RoomHarness room;
  Player* player;
  // Members are destroyed in reverse order: first the sprites, then the bodies they point to, then
  // the room. Keep this order when adding members.
  std::vector<std::unique_ptr<PhysicalProperties>> bodies;
  std::vector<std::unique_ptr<Surface>> sprites;
};

TEST(EntityTest, DefenceHealingAndTheFloor) {
  // Maximum 10, current 8. With defence 3 a hit costs its strength less 3 but at least 1: hit(2)
  // gives 7, hit(0) gives 6, and hit(5) costs 2 and gives 4.
  Entity e(10, 8);
  e.defence(3);
  e.hit(2);
  EXPECT_EQ(e.getHitPoints(), 7) << "a hit at or below the defence still costs one point";
  e.hit(0);
  EXPECT_EQ(e.getHitPoints(), 6);
  e.hit(5);
  EXPECT_EQ(e.getHitPoints(), 4);
  e.heal(5);
  EXPECT_EQ(e.getHitPoints(), 9);
  e.heal(5);
  EXPECT_EQ(e.getHitPoints(), 10) << "healing stops at the maximum";
  e.heal(-50);
  EXPECT_EQ(e.getHitPoints(), 0) << "not even a negative healing goes below 0";
  // Lifts the points off zero first, so that the huge hit has something to take and must be
  // clamped at 0.
  e.heal(10);
  e.hit(1000);
  EXPECT_EQ(e.getHitPoints(), 0);
  EXPECT_TRUE(e.noHealthLeft());
  e.updateMaxHitPoints(20);
  EXPECT_EQ(e.getHitPoints(), 0) << "a new maximum leaves the hit points";
  // Without an argument, healing fills up to the maximum, here the new one of 20.
  e.heal();
  EXPECT_EQ(e.getHitPoints(), 20);
  e.kill();
  EXPECT_TRUE(e.noHealthLeft());
}

TEST_F(EnemyTest, ConstructionMarksTheBodyAndTheEnemyCanBeHitAtOnce) {
  auto e = enemy(0.5f, 0.5f);
  PhysicalProperties* body = e->body();
  EXPECT_TRUE(body->damagesPlayer);
  EXPECT_EQ(body->owner, e.get());
  EXPECT_EQ(body->signal, 1);
  EXPECT_TRUE(body->activated);
  EXPECT_TRUE(e->isControllable());
  EXPECT_DOUBLE_EQ(e->deathLength(), 0.5);
  EXPECT_EQ(room.events.subscriberCount<Event::EnemyMassDestruction>(), 1u);

  // No update has run yet, so the hit cooldown must start out expired for this contact to count.
  e->onCollide(body, attacker(*e, Enemy::PLAYER_WEAPON));
  EXPECT_EQ(e->hitpointsLeft(), 2) << "a hit in the very first frame";
  // Destroying the enemy has to end its subscription, or the event bus would call a dead object.
  e.reset();
  EXPECT_EQ(room.events.subscriberCount<Event::EnemyMassDestruction>(), 0u);
}

TEST_F(EnemyTest, FacingFollowsTheSpeedAboveItsThreshold) {
  struct Case {
    float vx;
    bool invert;
    bool flipped;
  };
  // Sprites start unflipped; a tiny speed leaves them so.
  const Case cases[] = {{0.000005f, false, false}, {0.001f, false, true}, {-0.001f, false, false},
                        {0.001f, true, false},     {-0.001f, true, true}, {0.000005f, true, false}};
  for (const Case& c : cases) {
    auto e = enemy(0.5f, 0.5f, 3, c.invert);
    e->enemySurface()->flip(FLIP_HORIZONTAL, false);
    e->body()->velocity.x = c.vx;
    e->update(STEP);
    EXPECT_EQ(e->enemySurface()->flipped(FLIP_HORIZONTAL), c.flipped) << c.vx << " invert " << c.invert;
  }
  auto stunned = enemy(0.5f, 0.5f);
  // Starts the hit stun; without it the speed of 0.5 would flip the sprite in the next update.
  stunned->damage(1);
  stunned->body()->velocity.x = 0.5f;
  stunned->update(STEP);
  EXPECT_FALSE(stunned->enemySurface()->flipped(FLIP_HORIZONTAL)) << "facing is frozen during the hit stun";
}

TEST_F(EnemyTest, DistanceIsInfiniteWhileThePlayerCannotBeSeenAndDirectionNeverNaN) {
  auto e = enemy(0.5f, 0.5f);
  e->update(STEP);
  const BoundingBox mine = e->body()->bb;
  const BoundingBox theirs = player->getProperty()->bb;
  // Measured from centre to centre, player less enemy. y is a box's top edge and grows upward, so
  // the centre lies half a height below it.
  EXPECT_FLOAT_EQ(e->distances.back().x, (theirs.x + theirs.width / 2) - (mine.x + mine.width / 2));
  EXPECT_FLOAT_EQ(e->distances.back().y, (theirs.y - theirs.height / 2) - (mine.y - mine.height / 2));
  EXPECT_NEAR(std::hypot(e->directions.back().x, e->directions.back().y), 1.0, 1e-6);

  // An inactive player body counts as unseen. It is switched back on afterwards, because the
  // centred case needs a finite distance.
  player->getProperty()->activated = false;
  e->update(STEP);
  EXPECT_TRUE(std::isinf(e->distances.back().x) && e->distances.back().x > 0);
  EXPECT_TRUE(std::isinf(e->distances.back().y) && e->distances.back().y > 0);
  player->getProperty()->activated = true;

  // Centred on the player: no direction, and a knockback from the player's body is (0, 0).
  e->body()->bb.x = theirs.x + theirs.width / 2 - 0.05f;
  // Half of the 0.1 box is added here and subtracted for x, because the position is the top-left
  // corner.
  e->body()->bb.y = theirs.y - theirs.height / 2 + 0.05f;
  e->update(STEP);
  EXPECT_EQ(e->directions.back().x, 0.0f);
  EXPECT_EQ(e->directions.back().y, 0.0f);
  // With zero distance there is nothing to normalise; dividing by the length would put NaN into
  // the velocity.
  const Vector2 push = e->applyKnockback(player->getProperty());
  EXPECT_EQ(push.x, 0.0f);
  EXPECT_EQ(push.y, 0.0f);
  EXPECT_FALSE(std::isnan(e->body()->velocity.x));
}

TEST_F(EnemyTest, CollisionShapesFollowTheTrackAndTheBody) {
  auto e = enemy(1.0f, 0.5f);
  const BoundingBox probe{1.02f, 0.48f, 0.02f, 0.02f};
  EXPECT_TRUE(e->insideActionArea(probe)) << "no shapes: the whole box";

  // Shapes are given where they lie at the body's position at binding time and then travel with
  // the body.
  e->bindCollisionShape({BoundingBox{1.0f, 0.5f, 0.05f, 0.05f}}, "default");
  // Had this empty list replaced the first one, the track would hurt nowhere and the probe below
  // would miss.
  e->bindCollisionShape({}, "default");
  EXPECT_TRUE(e->insideActionArea(probe)) << "the first binding of a track stays";
  // This probe lies inside the body box, which spans 1.0 to 1.1 across, but outside the 0.05 shape
  // at its corner.
  EXPECT_FALSE(e->insideActionArea(BoundingBox{1.07f, 0.43f, 0.02f, 0.02f}));

  // Moved by (+0.2, -0.1): the shape is tested at (1.2, 0.4).
  e->body()->bb.x += 0.2f;
  e->body()->bb.y -= 0.1f;
  EXPECT_TRUE(e->insideActionArea(BoundingBox{1.22f, 0.38f, 0.02f, 0.02f}));
  EXPECT_FALSE(e->insideActionArea(probe));

  // An empty list and no list are opposites: the first switches hurting off for the track, the
  // second falls back to the whole box.
  e->bindCollisionShape({}, "dies");
  e->setAnimation("dies");
  EXPECT_FALSE(e->insideActionArea(e->body()->bb)) << "an empty list never hurts";
  e->setAnimation("other");
  EXPECT_TRUE(e->insideActionArea(e->body()->bb)) << "a track without shapes hurts wherever the box overlaps";
  // An inactive body hurts nowhere, even on a track where the whole box counts.
  e->body()->activated = false;
  EXPECT_FALSE(e->insideActionArea(e->body()->bb));
}

TEST_F(EnemyTest, DamageShapesLimitWhereContactsHurt) {
  auto e = enemy(0.5f, 0.5f);
  e->registerDamageShape({BoundingBox{0.5f, 0.5f, 0.03f, 0.03f}});
  // With true the contact must touch a registered damage shape; with false the body box is enough.
  // The point at (0.58, 0.42) is in the box but not in the 0.03 shape, so the flag decides.
  EXPECT_TRUE(e->canDamageEnemy(BoundingBox{0.51f, 0.49f, 0.01f, 0.01f}, true));
  EXPECT_FALSE(e->canDamageEnemy(BoundingBox{0.58f, 0.42f, 0.01f, 0.01f}, true));
  EXPECT_TRUE(e->canDamageEnemy(BoundingBox{0.58f, 0.42f, 0.01f, 0.01f}, false));
  EXPECT_FALSE(e->canDamageEnemy(BoundingBox{0.7f, 0.5f, 0.1f, 0.1f}, false)) << "outside the box";
}

TEST_F(EnemyTest, ContactsHurtOnlyFromBodiesThatMay) {
  struct Case {
    const char* what;
    int32_t interactionType;
    int32_t scriptType;
    bool damagesEnemy;
    bool magnus;
    bool whitelist13;
    bool swordFlag;
    bool attackerActive;
    bool hurts;
  };
  // Rows that hurt are followed by the same attacker with one setting changed that stops it. Copy
  // a hurting row when adding a source, so that only one cause differs.
  const Case cases[] = {
      {"the player's weapon", Enemy::PLAYER_WEAPON, 0, false, true, false, true, true, true},
      {"the weapon, interactsWithPlayerSword off", Enemy::PLAYER_WEAPON, 0, false, true, false, false, true, false},
      {"a spent weapon body", Enemy::PLAYER_WEAPON, 0, false, true, false, true, false, false},
      {"an arrow", Enemy::PLAYER_PROJECTILE, 0, false, true, false, true, true, true},
      {"an arrow, magnus off", Enemy::PLAYER_PROJECTILE, 0, false, false, false, true, true, false},
      {"script type 13", 0, 13, false, true, false, true, true, true},
      {"script type 13, whitelisted", 0, 13, false, true, true, true, true, false},
      {"damagesEnemy", 0, 0, true, true, false, true, true, true},
      {"an ordinary body", 0, 5, false, true, false, true, true, false},
  };
  for (const Case& c : cases) {
    // A new enemy for each row, since a hit stun left from the row before would hide a hit.
    auto e = enemy(0.5f, 0.5f);
    e->magnusCanDamage(c.magnus);
    // The whitelist is on the enemy's own body and lists attacker types it ignores.
    if (c.whitelist13) e->body()->typeWhitelist.insert(13);
    e->body()->interactsWithPlayerSword = c.swordFlag;
    PhysicalProperties* other = attacker(*e, c.interactionType);
    other->type = c.scriptType;
    other->damagesEnemy = c.damagesEnemy;
    other->activated = c.attackerActive;
    e->onCollide(e->body(), other);
    EXPECT_EQ(e->hitpointsLeft() < 3, c.hurts) << c.what;
  }
}

TEST_F(EnemyTest, AKillingHitGivesNoHurtButTheContactStillKnocksBack) {
  auto e = enemy(0.5f, 0.5f);
  // Called directly, damage() has no attacking body, so nothing is pushed. It returns false when
  // the enemy dies, here with exactly its 3 points.
  EXPECT_FALSE(e->damage(3));
  EXPECT_EQ(e->hitpointsLeft(), 0);
  EXPECT_FALSE(e->body()->activated);
  EXPECT_EQ(room.audio.count(13), 0);
  EXPECT_TRUE(e->events.empty()) << "no damage listener for a killing hit";

  auto other = enemy(0.5f, 0.5f);
  PhysicalProperties* sword = attacker(*other, Enemy::PLAYER_WEAPON, 3.0f);
  sword->bb.x -= 0.05f; // left of the enemy: pushed right and, knockback y 2, by the vertical offset
  other->onCollide(other->body(), sword);
  EXPECT_FALSE(other->body()->activated);
  EXPECT_GT(other->body()->velocity.x, 0.0f) << "the contact knocks back whatever the hit did";
  // The push from the contact lasts only until the next update, when dying takes over the body.
  other->update(STEP);
  EXPECT_EQ(other->body()->velocity.x, 0.0f) << "the first dying frame freezes the body";
  EXPECT_FALSE(other->body()->gravity);
}

TEST_F(EnemyTest, InvincibleEnemiesOnlyRingAndTheWeaponStillRecoils) {
  Tests::Recorder<Event::ScriptEvent> messages(&room.events);
  auto e = enemy(0.5f, 0.5f);
  e->setInvincibility(true);
  // A speed other than zero, so that a knockback, which replaces the velocity, would show.
  e->body()->velocity = Vector2(0.1f, 0.2f);
  e->onCollide(e->body(), attacker(*e, Enemy::PLAYER_WEAPON, 2.0f));
  EXPECT_EQ(e->hitpointsLeft(), 3);
  // The hit listener fires for any contact that counts, the damage listener only when the blow is
  // not turned away.
  EXPECT_EQ(e->events, std::vector<std::string>{"hit"});
  ASSERT_EQ(room.audio.effects.size(), 1u);
  EXPECT_EQ(room.audio.effects[0].type, 38);
  EXPECT_FALSE(room.audio.effects[0].force);
  EXPECT_FLOAT_EQ(e->body()->velocity.x, 0.1f) << "no knockback";
  ASSERT_EQ(messages.received.size(), 1u);
  EXPECT_EQ(messages.received[0].name, "player-recoil");

  // Arrows are used up on contact and not on damage, so this one goes inactive although the enemy
  // loses nothing.
  PhysicalProperties* arrow = attacker(*e, Enemy::PLAYER_PROJECTILE);
  e->onCollide(e->body(), arrow);
  EXPECT_FALSE(arrow->activated) << "an arrow is spent on any enemy it reaches";
}

TEST_F(EnemyTest, WithoutDamageModeAHitFlashesSoundsAndKnocksBackButKeepsHitPoints) {
  auto e = enemy(0.5f, 0.5f);
  e->setDamageMode(false);
  PhysicalProperties* sword = attacker(*e, Enemy::PLAYER_WEAPON, 2.0f);
  // Shifted right, so the push must point left.
  sword->bb.x += 0.05f;
  e->onCollide(e->body(), sword);
  EXPECT_EQ(e->hitpointsLeft(), 3);
  EXPECT_TRUE(e->isFlashing());
  EXPECT_EQ(room.audio.count(13), 1);
  EXPECT_LT(e->body()->velocity.x, 0.0f);
  // The hit listener comes first. The damage listener is handed the attacker's 2 points even
  // though none are taken.
  EXPECT_EQ(e->events, (std::vector<std::string>{"hit", "damage 2"}));
}

TEST_F(EnemyTest, DirectHitsWithoutTheFlashHaveNoCooldown) {
  auto e = enemy(0.5f, 0.5f, 10);
  e->setDamageFlash(false);
  EXPECT_TRUE(e->damage(1));
  // 0.1 s is shorter than the hit stun of 0.15 s, so with the flash on the second hit would be
  // refused.
  e->update(0.1);
  EXPECT_TRUE(e->damage(1));
  EXPECT_FALSE(e->isFlashing());
  EXPECT_EQ(e->hitpointsLeft(), 8);
}

TEST_F(EnemyTest, TheDeathSoundPlaysOnlyNearThePlayer) {
  const BoundingBox p = player->getProperty()->bb;
  const float cx = p.x + p.width / 2, cy = p.y - p.height / 2;
  struct Case {
    float dx, dy;
    bool sound;
  };
  // The pairs bracket the hearing range, which ends between 1.6 and 1.75 across and between 1.9
  // and 2.05 vertically, so each axis has its own limit.
  const Case cases[] = {{1.6f, 0.0f, true}, {1.75f, 0.0f, false}, {0.0f, 1.9f, true}, {0.0f, -2.05f, false}};
  for (const Case& c : cases) {
    room.audio.clear();
    // The 0.05 offsets turn a wanted centre into the top-left corner of a 0.1 box, so dx and dy
    // are exact centre distances.
    auto e = enemy(cx + c.dx - 0.05f, cy + c.dy + 0.05f);
    // Runs before the kill so that the distance to the player has been measured for this position.
    e->update(STEP);
    e->killed();
    EXPECT_EQ(room.audio.count(14), c.sound ? 1 : 0) << c.dx << ", " << c.dy;
  }
}

TEST_F(EnemyTest, TheDeathSequenceListensThrowsLootAwayFromThePlayerThenLeaves) {
  const int killedBefore = room.profile->enemiesKilled();
  auto right = enemy(0.5f, 0.2f); // the player stands to its left
  right->update(STEP);
  right->damage(5);
  right->update(0.2);
  // A death is reported to the damage listener as 0, not as the 5 points dealt, and before the
  // loot is thrown.
  EXPECT_EQ(right->events, (std::vector<std::string>{"damage 0", "loot"}));
  ASSERT_EQ(right->drops.size(), 1u);
  EXPECT_EQ(right->drops[0].second, ItemSpawner::RIGHT);
  // Loot starts at the centre of the body: 0.5 plus half of the 0.1 width.
  EXPECT_FLOAT_EQ(right->drops[0].first.x, 0.55f);
  EXPECT_EQ(right->enemySurface()->animation->currentTrack(), "dies");
  EXPECT_FALSE(right->removed);
  // The dying time adds up over updates: 0.2 + 0.29 = 0.49 s is still within the track, and the
  // next 0.02 s takes it to 0.51 s.
  right->update(0.29);
  EXPECT_FALSE(right->removed) << "0.49 s of a 0.5 s track";
  right->update(0.02);
  EXPECT_TRUE(right->removed);
  EXPECT_FALSE(right->enemySurface()->visible);
  EXPECT_EQ(room.profile->enemiesKilled(), killedBefore + 1);
  // Further updates of a removed enemy must do nothing, or the kill count and the events would
  // grow.
  right->update(1.0);
  EXPECT_EQ(room.profile->enemiesKilled(), killedBefore + 1) << "counted once";
  EXPECT_EQ(right->events.size(), 2u) << "the listener hears 0 once";

  auto left = enemy(-0.8f, 0.2f);
  left->update(STEP);
  left->killed();
  left->update(STEP);
  EXPECT_EQ(left->drops.at(0).second, ItemSpawner::LEFT);

  auto plain = std::make_unique<TestEnemy>(sprite(0.5f, 0.2f, "STILL"), player, &room.audio, &room.events);
  plain->killed();
  plain->update(STEP);
  EXPECT_TRUE(plain->removed) << "without a \"dies\" track the first dying frame ends it";
}

TEST_F(EnemyTest, TheFlashStepsThroughItsColoursAndEndsOpaqueWhite) {
  auto e = enemy(0.5f, 0.5f, 10);
  const glm::vec4 before(0.2f, 0.3f, 0.4f, 0.5f);
  // An unusual starting colour, which shows that the flash ends in white and does not restore what
  // was there.
  e->enemySurface()->color() = before;
  ASSERT_TRUE(e->damage(1));
  // Every colour change, with the time it came.
  std::vector<std::pair<double, glm::vec4>> changes;
  glm::vec4 shown = before;
  for (int step = 1; step <= 40; ++step) {
    e->update(STEP);
    // Only changes are stored, so each entry marks the frame where a new colour first appeared.
    if (e->enemySurface()->color() != shown) {
      shown = e->enemySurface()->color();
      changes.emplace_back(step * STEP, shown);
    }
  }
  const glm::vec4 colours[3] = {{1.0f, 0.25f, 0.25f, 1.0f}, {0.25f, 1.0f, 0.25f, 1.0f}, {0.25f, 0.25f, 1.0f, 1.0f}};
  // At the slowest accepted pace of 0.04 s, seven tints fit into 0.3 s, and the final white makes
  // eight.
  ASSERT_GE(changes.size(), 8u);
  double last = 0.0;
  // Leaves out the last entry, which is the closing white and not part of the repeating three
  // colours.
  for (size_t i = 0; i + 1 < changes.size(); ++i) {
    EXPECT_EQ(changes[i].second, colours[i % 3]) << i;
    // Frames are 0.01 s, so a 0.03 s step may show after 0.03 or 0.04 s; 0.035 with this tolerance
    // accepts both.
    EXPECT_NEAR(changes[i].first - last, 0.035, 0.0051) << "one step every 0.03 s, to the frame: " << i;
    last = changes[i].first;
  }
  EXPECT_EQ(changes.back().second, glm::vec4(1.0f)) << "opaque white at the end";
  EXPECT_NEAR(changes.back().first, 0.305, 0.0051);
  EXPECT_FALSE(e->isFlashing());

  // Flash and cooldown are separate: damage() starts both, startFlash() only the first.
  e->startFlash();
  EXPECT_TRUE(e->isFlashing());
  EXPECT_TRUE(e->damage(1)) << "a flash alone starts no cooldown";
}

TEST_F(EnemyTest, MassDestructionSparesTheImmuneAndReplaysTheDeathSound) {
  auto mortal = enemy(-0.2f, 0.2f);
  auto immune = enemy(0.2f, 0.2f, 3, false, true);
  mortal->update(STEP);
  room.events.publish(Event::EnemyMassDestruction{});
  EXPECT_EQ(mortal->hitpointsLeft(), 0);
  EXPECT_FALSE(mortal->body()->activated);
  EXPECT_EQ(immune->hitpointsLeft(), 3);
  EXPECT_TRUE(immune->body()->activated);
  // The enemy is already dead, yet the sound plays again. Both sounds come from the mortal one, as
  // the immune enemy never dies.
  room.events.publish(Event::EnemyMassDestruction{});
  EXPECT_EQ(room.audio.count(14), 2);
}

TEST_F(EnemyTest, KnockbackReplacesTheVelocityAwayFromTheOtherBody) {
  auto e = enemy(0.5f, 0.5f);
  // Checks replacement: were the push added to this speed, the body would end at (3.6, 1.4) and
  // not at (0.6, -1.6).
  e->body()->velocity = Vector2(3.0f, 3.0f);
  PhysicalProperties* other = attacker(*e, 0);
  other->bb.x -= 0.3f;
  other->bb.y += 0.4f;
  // The offset (-0.3, 0.4) has length 0.5, so the unit direction to the other body is (-0.6, 0.8).
  // Reversed and multiplied by (1, 2), it gives (0.6, -1.6).
  const Vector2 push = e->applyKnockback(other);
  EXPECT_NEAR(push.x, 0.6f, 1e-5); // away from (-0.6, 0.8), times knockback (1, 2)
  EXPECT_NEAR(push.y, -1.6f, 1e-5);
  EXPECT_EQ(e->body()->velocity.x, push.x);
  e->setIgnoreKnockback(true);
  EXPECT_EQ(e->applyKnockback(other).x, 0.0f);
}

// AI: a creature beside the player, with the room's physics for the casts.
class AITest : public EnemyTest {
protected:
  AITest() { room.addResource("BLOCK"); }
};

TEST_F(AITest, DistancesRunBetweenBoxCorners) {
  Surface* self = sprite(player->getProperty()->bb.x - 0.3f, player->getProperty()->bb.y + 0.2f);
  // Widening moves the centre but not the corner, so a helper that measured from centres would
  // fail below.
  self->body->bb.width = 0.5f; // sizes do not matter
  AI ai(self, player);
  EXPECT_NEAR(ai.vectorDistToPlayer().x, 0.3f, 1e-6);
  EXPECT_NEAR(ai.vectorDistToPlayer().y, -0.2f, 1e-6);
  // The vector runs from the creature to the player, (0.3, -0.2), so its square is 0.09 + 0.04 =
  // 0.13. The two grid distances drop the sign.
  EXPECT_NEAR(ai.sqDistToPlayer(), 0.13f, 1e-6);
  EXPECT_NEAR(ai.gridDistXTooPlayer(), 0.3f, 1e-6);
  EXPECT_NEAR(ai.gridDistYTooPlayer(), 0.2f, 1e-6);
  EXPECT_TRUE(ai.gridDistXTooSmall(0.3001f));
  EXPECT_FALSE(ai.gridDistXTooSmall(0.29f));

  self->body->bb.x = player->getProperty()->bb.x;
  self->body->bb.y = player->getProperty()->bb.y;
  EXPECT_EQ(ai.dirToPlayer().x, 0.0f) << "coinciding corners have no direction";
  EXPECT_EQ(ai.dirToPlayer().y, 0.0f);
}

TEST_F(AITest, FacingRules) {
  const BoundingBox p = player->getProperty()->bb;
  struct Case {
    float dx; // player corner less own
    bool inverted;
    bool start, expected;
  };
  // A player to the left (dx < 0) flips the sprite; inverted, it unflips it.
  const Case faces[] = {{0.05f, false, true, true}, {-0.2f, false, false, true}, {0.2f, false, true, false},
                        {-0.2f, true, true, false},  {0.2f, true, false, true}};
  for (const Case& c : faces) {
    Surface* self = sprite(p.x - c.dx, p.y);
    self->flip(FLIP_HORIZONTAL, c.start);
    AI(self, player).tryFacePlayer(0.1f, c.inverted);
    EXPECT_EQ(self->flipped(FLIP_HORIZONTAL), c.expected) << c.dx << " inverted " << c.inverted;
  }
  struct Move {
    float vx;
    bool start, expected;
  };
  // 0.005 is under the threshold of 0.01 in both directions and changes nothing; 0.02 to the right
  // flips, to the left unflips.
  const Move moves[] = {{0.005f, true, true}, {-0.02f, true, false}, {0.02f, false, true}, {-0.005f, false, false}};
  for (const Move& m : moves) {
    Surface* self = sprite(0.0f, 0.0f);
    self->flip(FLIP_HORIZONTAL, m.start);
    self->body->velocity.x = m.vx;
    AI(self, player).tryFaceDirection(0.01f, true);
    EXPECT_EQ(self->flipped(FLIP_HORIZONTAL), m.expected) << m.vx;
  }
}

TEST_F(AITest, GroundAndCoverComeFromTheRoomsBodies) {
  Content::LevelBuilder level("test/ai.level");
  level.place("BLOCK", 0, -3);
  level.place("BLOCK", 5, 0);
  level.place("BLOCK", 8, 0);
  room.enter(level);
  // A small box in the middle of a grid cell.
  const auto cell = [](float gx, float gy) {
    // The insets keep the small box off the cell's edges, so a cast with it does not touch a
    // neighbouring block.
    const auto corner = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
    return BoundingBox{corner.x + 0.02f, corner.y - 0.0467f, 0.04f, 0.04f};
  };
  // The block at (5, 0) hides what is inside it.
  for (PhysicalProperties* block : player->physicsEngine()->boxCast(nullptr, cell(5, 0))) block->type = 10;

  Surface* standing = sprite(0.0f, 0.0f);
  // One cell above the block at (0, -3). The box does not touch the block, so the ground check has
  // to look below the box's own edge.
  standing->body->bb = cell(0, -2);
  EXPECT_TRUE(AI(standing, player).onGround());
  standing->body->velocity.y = 0.001f;
  EXPECT_FALSE(AI(standing, player).onGround()) << "moving vertically is never on the ground";
  Surface* floating = sprite(0.0f, 0.0f);
  // No block is near this cell, so it serves both as the airborne case and, further down, as the
  // uncovered one.
  floating->body->bb = cell(3, 7);
  EXPECT_FALSE(AI(floating, player).onGround());

  Surface* hidden = sprite(0.0f, 0.0f);
  hidden->body->bb = cell(5, 0);
  EXPECT_FALSE(AI(hidden, player).isRevealed());
  Surface* inBlock = sprite(0.0f, 0.0f);
  // Inside a block like the hidden one, but this block's type was not changed to 10.
  inBlock->body->bb = cell(8, 0);
  EXPECT_TRUE(AI(inBlock, player).isRevealed()) << "only script type 10 hides";
  EXPECT_TRUE(AI(floating, player).isRevealed());
}

// The state machine, with states that log what they are told.
enum class Door { CLOSED, OPENING, OPEN };
enum class Push { KNOCK, SHOVE, WAIT };
using Machine = FSM::FiniteAutomata<Door, Push>;

// Writes each call to a log shared by all states, so the log shows order across states. The log is
// borrowed and must outlive the state.
class Logged : public Machine::StateAdapter {
public:
  Logged(std::string name, std::vector<std::string>* log, bool chain = false)
      : name_(std::move(name)), log_(log), chain_(chain) {}
  void enter(Machine* machine) override {
    // Logged before triggering, because trigger() runs the next transition inside this call and
    // its leave and enter lines have to come after.
    log_->push_back("enter " + name_);
    if (chain_) machine->trigger(Push::WAIT);
  }
  void leave() override { log_->push_back("leave " + name_); }
  void update(double) override { log_->push_back("update " + name_); }

private:
  std::string name_;
  std::vector<std::string>* log_;
  bool chain_;
};

TEST(FiniteAutomataTest, TransitionsFollowTheTable) {
  std::vector<std::string> log;
  Logged opening("opening", &log, true), open("open", &log);
  // Each row maps a state to its accepted events with their targets, and to the object to notify.
  // The table borrows these objects, which are declared before the machine and so outlive it.
  Machine::Table table = {
      {Door::CLOSED, {{{Push::KNOCK, Door::OPENING}}, nullptr}},
      {Door::OPENING, {{{Push::WAIT, Door::OPEN}}, &opening}},
      {Door::OPEN, {{{Push::SHOVE, Door::OPEN}, {Push::KNOCK, Door::CLOSED}}, &open}},
  };
  Machine machine(std::move(table), Door::CLOSED);
  machine.update(0.1);
  EXPECT_TRUE(log.empty()) << "state 0 has no object: nothing entered, nothing updated";

  machine.trigger(Push::SHOVE);
  EXPECT_EQ(machine.currentState(), Door::CLOSED) << "an event the state does not list is ignored";
  // KNOCK enters OPENING, whose enter() raises WAIT; OPENING is then left and OPEN entered before
  // this call returns. The state must therefore be switched before enter() runs, or WAIT would be
  // looked up in CLOSED.
  machine.trigger(Push::KNOCK);
  EXPECT_EQ(machine.currentState(), Door::OPEN) << "enter triggered the next transition at once";
  EXPECT_EQ(log, (std::vector<std::string>{"enter opening", "leave opening", "enter open"}));
  // The nested event is the later one, so it is kept and not overwritten by KNOCK when the outer
  // call finishes.
  EXPECT_EQ(machine.lastEvent(), Push::WAIT);

  log.clear();
  machine.trigger(Push::SHOVE);
  machine.update(0.1);
  machine.trigger(Push::WAIT);
  EXPECT_EQ(log, (std::vector<std::string>{"leave open", "enter open", "update open"}))
      << "a self-transition leaves and re-enters; WAIT is not listed in OPEN";
}

TEST(FiniteAutomataTest, AStateMissingFromTheTableIsAProgrammingError) {
  // OPEN is named as a target but has no row. Construction accepts this, and the gap shows only
  // when an event leads there.
  Machine::Table table = {{Door::CLOSED, {{{Push::KNOCK, Door::OPEN}}, nullptr}}};
  Machine machine(std::move(table), Door::CLOSED);
  EXPECT_THROW(machine.trigger(Push::KNOCK), std::out_of_range);
}

} // namespace
} // namespace Velkor
