// The player's parts on their own: health, bottles, loot, the camera follower, gold amounts.
#include "playerfixture.h"

#include "gameplay/player/camerascriptproxy.h"
#include "profile/chancerandomizer.h"
#include "gameplay/player/fixedloot.h"
#include "gameplay/player/fixedlootstep.h"
#include "gameplay/player/goldtext.h"
#include "gameplay/player/healingbottle.h"
#include "gameplay/player/lootgenerator.h"
#include "gameplay/player/minorloot.h"
#include "gameplay/player/ordinarylootstep.h"
#include "gameplay/player/playerhealth.h"
#include "resources/playerkeys.h"
#include "gameplay/player/weigheddistribution.h"
#include "render/surface.h"

#include <cmath>
#include <limits>
#include <map>

namespace Velkor::Tests {
namespace {

// A hit is charged to the temporary points first, and what they do not cover goes on to the main
// pool. Defence is subtracted once per pool, and a main pool that is reached loses at least one
// point. With 2 temporary points, 6 main points and a damage of 3, the temporary pool gives 2 and
// the main one falls to 5.
TEST(PlayerHealthTest, HitsTakeTheTemporaryPoolFirst) {
  struct Case {
    int temporary, main, defence, damage;
    int temporaryAfter, mainAfter;
  } cases[] = {
      {2, 6, 0, 3, 0, 5}, // the rest reaches the main pool
      {4, 6, 0, 3, 1, 6}, // absorbed
      {3, 6, 2, 5, 0, 5}, // defence on each pool: 3 from the temporary, rest 2 - 2 raised to 1
      {1, 6, 0, 0, 0, 6}, // a hit of 0 still takes one temporary point
      {0, 6, 0, 0, 0, 6}, // and nothing without temporary points
      {0, 6, 4, 1, 0, 5}, // never less than one point
      {0, 2, 0, 9, 0, 0}, // never below 0
  };
  for (const Case& c : cases) {
    // A fresh object per row keeps damage from carrying over. The temporary points and the defence
    // must be in place before the hit that is measured.
    PlayerHealth health(10, c.main);
    health.healTemp(c.temporary);
    health.defence(c.defence);
    health.hit(c.damage);
    EXPECT_EQ(health.getTempHitPoints(), c.temporaryAfter) << c.temporary << " " << c.damage;
    EXPECT_EQ(health.getHitPoints(), c.mainAfter) << c.temporary << " " << c.damage;
  }
  // Killing empties the main pool and leaves the 3 temporary points, so the check for remaining
  // health has to look at the main pool alone.
  PlayerHealth health(6, 6);
  health.healTemp(3);
  health.kill();
  EXPECT_TRUE(health.noHealthLeft());
  EXPECT_EQ(health.getTempHitPoints(), 3);
}

// A carrier that keeps nothing but its health and profile.
class Carrier : public ItemOwner {
public:
  explicit Carrier(Profile* profile) : profile_(profile) {}
  Point centerGrid() const override { return {}; }
  Point center() const override { return {}; }
  BoundingBox getBoundingBox() const override { return {}; }
  int direction() const override { return 1; }
  void renderEquippedItem(Surface*) override {}
  void setAnimationTrack(const std::string&, bool) override {}
  bool inAir() const override { return false; }
  Profile* getProfile() const override { return profile_; }
  PlayerTypes::State state() const override { return PlayerTypes::NORMAL; }
  // Healing stops at the maximum: from 6 of 10 points, 8 more give 10 and not 14.
  void heal(int n) override { stats_.hitPoints = std::min(stats_.hitPoints + n, stats_.maxHitPoints); }
  PlayerStats stats() const override { return stats_; }

  // Public so that a test can set the health before a use and read it afterwards. The first number
  // is the current points, the second the maximum.
  PlayerStats stats_{6, 10, 0};

private:
  // Borrowed, not owned: the profile has to outlive the carrier.
  Profile* profile_;
};

// Drives a bottle through a plain carrier instead of a real player: counts and level are written
// to the profile, health lives in the carrier. These tests do not call makePlayer, so the
// inherited player pointer stays null in them.
class BottleTest : public PlayerTest {
protected:
  // Leaving out the level writes 0, so such a call also resets a level stored earlier in the test.
  void bottles(int max, int filled, int level = 0) {
    profile->setNumber(MAX_BOTTLES, max, false);
    profile->setNumber(FILLED_BOTTLES, filled, false);
    profile->setNumber(BOTTLE_LEVEL, level, false);
  }
  Carrier carrier{profile};
  Equippable::HealingBottle bottle{&carrier};
};

// Scripts and edited saves may store any number as a bottle count.
TEST_F(BottleTest, StoredCountsOfAnySizeReadAsTheNearestInt) {
  const int lowest = std::numeric_limits<int>::min(), highest = std::numeric_limits<int>::max();
  const double inf = std::numeric_limits<double>::infinity();
  // Converting a double outside the range of int is undefined in C++, so the range has to be
  // settled before the conversion. NaN reads as 0, infinities and 1e12 stop at the limits of int,
  // and a fraction is cut off, so 2.9 reads as 2.
  const struct {
    double stored;
    int read;
  } cases[] = {{std::numeric_limits<double>::quiet_NaN(), 0}, {inf, highest}, {-inf, lowest}, {1e12, highest},
               {-1e12, lowest}, {2.9, 2}};
  for (const auto& c : cases) {
    profile->setNumber(MAX_BOTTLES, c.stored, false);
    profile->setNumber(FILLED_BOTTLES, c.stored, false);
    EXPECT_EQ(bottle.maxBottles(), c.read) << c.stored;
    EXPECT_EQ(bottle.filledBottles(), c.read) << c.stored;
  }
}

TEST_F(BottleTest, UsesRefusalsAndTheCooldown) {
  // Bottles are filled here, so full health is the one reason to refuse, and the refusal must not
  // cost a bottle.
  bottles(3, 3);
  carrier.stats_.hitPoints = 10;
  EXPECT_FALSE(bottle.useBottle()) << "at full health";
  EXPECT_EQ(bottle.filledBottles(), 3);

  // A level 0 bottle heals 4 points, which takes the health from 2 to 6 and the filled count from
  // 1 to 0.
  carrier.stats_.hitPoints = 2;
  bottles(3, 1);
  EXPECT_TRUE(bottle.useBottle());
  EXPECT_EQ(carrier.stats_.hitPoints, 6);
  EXPECT_EQ(bottle.filledBottles(), 0);
  EXPECT_FALSE(bottle.cooldownEnabled()) << "the last bottle starts no cooldown";
  EXPECT_FALSE(bottle.useBottle()) << "none filled";

  // Level 2 would heal 8 points, but from 6 the carrier's maximum stops it at 10. One filled
  // bottle remains, and that is what lets the cooldown start.
  bottles(3, 2, 2);
  EXPECT_TRUE(bottle.useBottle());
  EXPECT_EQ(carrier.stats_.hitPoints, 10);
  EXPECT_TRUE(bottle.cooldownEnabled());
  // Health is low and a bottle is still filled, which leaves the cooldown as the only ground for
  // refusing. Once it is disabled, the same call succeeds.
  carrier.stats_.hitPoints = 1;
  EXPECT_FALSE(bottle.useBottle()) << "during the cooldown";
  bottle.disableCooldown();
  EXPECT_TRUE(bottle.useBottle());

  // Filling sets the count rather than adding to it, with the maximum as its limit: 10 becomes 3,
  // and a following 2 lowers it to 2.
  bottle.fill(10);
  EXPECT_EQ(bottle.filledBottles(), 3);
  bottle.fill(2);
  EXPECT_EQ(bottle.filledBottles(), 2);
  EXPECT_EQ(bottle.iconTrack(), "bottle_full");
  // With a maximum of 0 the icon is the empty one even though the stored filled count is 2.
  bottles(0, 2);
  EXPECT_EQ(bottle.iconTrack(), "bottle_empty");
}

TEST_F(BottleTest, LevelsGiveHeartsAndNames) {
  // Hearts are the level plus 2, with the level held between 0 and 3, and a heart is worth two
  // points. Level 7 therefore counts as 3 and gives 5 hearts or 10 points, while -3 counts as 0
  // and gives 2 hearts or 4 points.
  const struct {
    int level, hearts, healed;
    const char* type;
  } levels[] = {{0, 2, 4, "inventory.potion.small"},  {1, 3, 6, "inventory.potion.medium"},
                {2, 4, 8, "inventory.potion.large"},  {3, 5, 10, "inventory.potion.grand"},
                {7, 5, 10, "inventory.potion.grand"}, {-3, 2, 4, "inventory.potion.small"}};
  for (const auto& l : levels) {
    // The single bottle is also the last one, so using it starts no cooldown that would block the
    // next row.
    bottles(1, 1, l.level);
    // Starting from 0 of 20 keeps the cap out of the way, as the largest bottle heals 10.
    carrier.stats_ = {0, 20, 0};
    EXPECT_EQ(bottle.heartsPerBottle(), l.hearts) << l.level;
    EXPECT_EQ(bottle.bottleType(), l.type) << l.level;
    ASSERT_TRUE(bottle.useBottle());
    EXPECT_EQ(carrier.stats_.hitPoints, l.healed) << l.level;
  }
}

// Reseeds the shared stream so that rolls repeat.
void Reseed(unsigned seed) { Distribution::Detail::chanceGenerator.seed(seed); }

// The expected odds are those of a uniform roll raised to the given power and scaled to the range.
// With power 2 and four indices, index 0 needs a roll below the square root of 1/4, a chance of
// 0.5, and the others get about 0.207, 0.159 and 0.134. Power 1 leaves the odds even.
TEST(LootTest, WeighedIndexFavoursTheStart) {
  Reseed(7);
  const Distribution::WeighedDistribution distribution;
  for (int i = 0; i < 100; ++i) EXPECT_EQ(distribution.weighedIndex(0, 0, 2), 0);
  std::map<int, int> uniform, squared;
  constexpr int ROLLS = 60000;
  for (int i = 0; i < ROLLS; ++i) {
    ++uniform[distribution.weighedIndex(3, 5, 1)];
    ++squared[distribution.weighedIndex(0, 3, 2)];
  }
  // The size is checked before the lookups because reading a missing key from a map would insert
  // it. Exactly three keys also means that no roll fell outside 3 to 5.
  ASSERT_EQ(uniform.size(), 3u);
  for (int index = 3; index <= 5; ++index) EXPECT_NEAR(uniform[index] / double(ROLLS), 1.0 / 3, 0.01);
  ASSERT_EQ(squared.size(), 4u);
  for (int index = 0; index < 4; ++index)
    EXPECT_NEAR(squared[index] / double(ROLLS), std::sqrt((index + 1) / 4.0) - std::sqrt(index / 4.0), 0.01);
}

TEST(LootTest, CategoriesFallIntoGroupsOfEqualWeight) {
  // The first number decides the group: a gap of 0.0005 is close enough to share one, a gap of
  // 0.0015 is not. The disabled entry has the highest number, so it would come first if it were
  // counted.
  Inventory::FixedLoot a(0.5, "A", 1.0f, true), b(0.5005, "B", 1.0f, true), c(0.502, "C", 1.0f, true),
      off(0.9, "OFF", 1.0f, false);
  const auto groups = Inventory::OrdinaryLootStep({&a, &b, &c, &off}).groups();
  ASSERT_EQ(groups.size(), 2u) << "0.5 and 0.5005 share a group, 0.502 has its own, the disabled one none";
  // Groups run from the highest number down, so 0.502 comes before the pair around 0.5. They hold
  // the same pointers that were passed in.
  EXPECT_EQ(groups[0].size(), 1u);
  EXPECT_EQ(groups[0][0], &c);
  EXPECT_EQ(groups[1].size(), 2u);
}

TEST_F(PlayerTest, ThePlayersLootTableAndItsOdds) {
  makePlayer();
  const auto table = player->weighedLootTable();
  ASSERT_EQ(table.size(), 6u);
  // The empty key is a real entry that stands for dropping nothing.
  const std::string order[] = {Keys::COIN, Keys::COIN_COLLECTION, Keys::SMALL_HEALTH, "", Keys::MAGNUS_AMMO,
                               Keys::FLINTLOCK_AMMO};
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(table[i]->key(), order[i]);

  // Locked ammunition stays out of a step even when it is unlocked later.
  Inventory::OrdinaryLootStep locked(table);
  ASSERT_EQ(locked.groups().size(), 4u);
  profile->unlockSecondary(0);
  // Unlocked ammunition joins the group of small health, so the number of groups is 4 for the old
  // step and the new one alike. The rolls below show the difference: in the old step small health
  // still has its group's whole share, about 0.134.
  EXPECT_EQ(locked.groups().size(), 4u);
  const auto groups = Inventory::OrdinaryLootStep(player->weighedLootTable()).groups();
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[3].size(), 2u) << "small health and the gauntlet's ammunition";

  // Nothing, coin, coin stack and small health by the odds of their groups.
  Reseed(11);
  // Both random streams are seeded, so the rolls repeat whichever of them a step draws from.
  std::srand(11);
  std::map<std::string, int> seen;
  constexpr int ROLLS = 40000;
  for (int i = 0; i < ROLLS; ++i) {
    // A new string per roll matters because a step can leave its content untouched, and a key from
    // the previous roll would then be counted again.
    std::string item;
    locked.pickItem(item);
    ++seen[item];
  }
  EXPECT_NEAR(seen[""] / double(ROLLS), 0.5, 0.01);
  EXPECT_NEAR(seen[Keys::COIN] / double(ROLLS), std::sqrt(0.5) - 0.5, 0.01);
  EXPECT_NEAR(seen[Keys::COIN_COLLECTION] / double(ROLLS), std::sqrt(0.75) - std::sqrt(0.5), 0.01);
  EXPECT_NEAR(seen[Keys::SMALL_HEALTH] / double(ROLLS), 1 - std::sqrt(0.75), 0.01);
}

TEST_F(PlayerTest, MinorLootIsRarelyAGem) {
  makePlayer();
  Reseed(3);
  std::srand(3);
  std::map<std::string, int> seen;
  // The rare keys need this many rolls: 0.0005 of 200000 is 100 rubies with a spread of about 10,
  // and the tolerance of 0.0002 allows 40 either way.
  constexpr int ROLLS = 200000;
  for (int i = 0; i < ROLLS; ++i) ++seen[MinorLoot::Roll(player)];
  EXPECT_NEAR(seen[Keys::RUBY] / double(ROLLS), 0.0005, 0.0002);
  EXPECT_NEAR(seen[Keys::EMERALD] / double(ROLLS), 0.995 * 0.005, 0.0006);
  // Small health passes its own chance of 0.35 once picked.
  EXPECT_NEAR(seen[Keys::SMALL_HEALTH] / double(ROLLS), 0.995 * 0.35 * (1 - std::sqrt(0.75)), 0.004);
}

TEST(LootTest, AGeneratorWhoseStepsFailGivesNothing) {
  // A step that leaves a key but reports failure.
  class Leaves : public Inventory::LootStep {
  public:
    bool pickItem(std::string& item) override {
      item = "LEFT-BEHIND";
      return false;
    }
  } leaves;
  Inventory::FixedLootStep never("NEVER", 0.0f);
  // When the last step fails, the key it left is dropped.
  EXPECT_EQ((Inventory::LootGenerator{&never, &leaves}.pickItem()), "");
  // A fixed step only adds its chance to what the string holds.
  EXPECT_EQ((Inventory::LootGenerator{&leaves, &never}.pickItem()), "LEFT-BEHIND");
  // The step after this one would overwrite the key if it ran, so the result shows that the first
  // success ends the walk through the steps.
  Inventory::FixedLootStep always("ALWAYS", 1.0f);
  EXPECT_EQ((Inventory::LootGenerator{&never, &always, &leaves}.pickItem()), "ALWAYS");
}

class CameraFollowerTest : public ::testing::Test {
protected:
  // The follower is a member and is therefore built before these lines run: it gets the sprite
  // first, and the body is attached to that sprite afterwards.
  CameraFollowerTest() {
    const Bounds bounds{-5.0f, -5.0f, 5.0f, 5.0f};
    camera.setLevelBounds(bounds);
    camera.setViewBounds(bounds);
    camera.realignForNewScene(Point{0.0f, 0.0f});
    sprite.body = &body;
    body.bb = BoundingBox{0.0f, 0.0f, 0.1f, 0.2f};
  }

  Camera camera;
  PhysicalProperties body;
  Surface sprite{ScriptParameters(), glm::vec4(1.0f), nullptr};
  // Declared last because it is given the addresses of the camera and the sprite.
  CameraScriptProxy follower{&camera, &sprite};
};

TEST_F(CameraFollowerTest, VerticalModesByTrackingModeAndBody) {
  // The ground height follows the body in two situations: on landing, and when it falls below the
  // known ground by itself, as from 0 to -0.4. Sinking with a platform, seen in the carried
  // velocity, leaves it alone. A preferred snap height wins over the body, so 1.25 is kept instead
  // of 0.5.
  struct Case {
    const char* what;
    TrackingMode mode;
    float ground, top, vy, carriedVy;
    bool onGround, snap;
    CameraScriptProxy::VerticalMode expected;
    float groundAfter;
  } cases[] = {
      {"rising from the ground", FOLLOW_GROUND, 0.0f, 0.3f, 1.0f, 0.0f, false, false,
       CameraScriptProxy::SMOOTH_TO_GROUND, 0.0f},
      {"falling above the ground", FOLLOW_GROUND, 0.0f, 0.3f, -1.0f, 0.0f, false, false,
       CameraScriptProxy::SMOOTH_TO_GROUND, 0.0f},
      {"falling below the ground", FOLLOW_GROUND, 0.0f, -0.4f, -1.0f, 0.0f, false, false,
       CameraScriptProxy::TRACK_BODY, -0.4f},
      {"riding a sinking platform", FOLLOW_GROUND, 0.0f, -0.4f, -1.0f, -0.5f, false, false,
       CameraScriptProxy::SMOOTH_TO_GROUND, 0.0f},
      {"landed", FOLLOW_GROUND, 0.0f, 0.5f, 0.0f, 0.0f, true, false, CameraScriptProxy::SMOOTH_TO_GROUND, 0.5f},
      {"landed in a snap zone", FOLLOW_GROUND, 0.0f, 0.5f, 0.0f, 0.0f, true, true,
       CameraScriptProxy::SMOOTH_TO_GROUND, 1.25f},
      {"fixed height", FIXED_HEIGHT, 0.0f, -0.4f, -1.0f, 0.0f, true, false, CameraScriptProxy::FIXED, 0.0f},
  };
  for (const Case& c : cases) {
    // Mode, ground height and snap height live in the proxy, so a new one per row starts without
    // those of the row before.
    CameraScriptProxy proxy(&camera, &sprite);
    // Switching to the fixed height takes the body's top as the ground height, so the body is put
    // there before the switch and moved to its tested place afterwards.
    if (c.mode == FIXED_HEIGHT) {
      body.bb.y = c.ground;
      proxy.setTrackingMode(FIXED_HEIGHT);
    }
    proxy.setGroundPosition(c.ground);
    body.bb.y = c.top;
    body.velocity.y = c.vy;
    body.carriedVelocity.y = c.carriedVy;
    if (c.snap) proxy.setPreferredCamSnap(1.25f);
    proxy.advance(1.0 / 60, c.onGround);
    EXPECT_EQ(proxy.verticalMode(), c.expected) << c.what;
    EXPECT_FLOAT_EQ(proxy.lastKnownGroundPosition().y, c.groundAfter) << c.what;
  }
}

TEST_F(CameraFollowerTest, LookAheadAndTrackingModeSwitches) {
  sprite.flip(FLIP_HORIZONTAL, true);
  EXPECT_FLOAT_EQ(follower.getDirectionOffset(), -0.05f);
  // Movement wins over facing: the sprite is still flipped, yet the offset turns positive.
  body.velocity.x = 0.5f;
  EXPECT_FLOAT_EQ(follower.getDirectionOffset(), 0.05f);
  body.velocity.x = -0.0005f;
  EXPECT_FLOAT_EQ(follower.getDirectionOffset(), -0.05f) << "at rest the facing decides";

  // To a fixed height and back: the ground height ends where the view is.
  body.bb.y = 0.7f;
  follower.setTrackingMode(FIXED_HEIGHT);
  EXPECT_FLOAT_EQ(follower.lastKnownGroundPosition().y, 0.7f);
  EXPECT_TRUE(camera.isLerpingY()) << "the camera sets off towards it";
  body.bb.y = -0.3f;
  follower.setTrackingMode(FIXED_HEIGHT);
  EXPECT_FLOAT_EQ(follower.lastKnownGroundPosition().y, 0.7f) << "setting the mode again does nothing";
  // Ground 2.0, body -0.3 and view 0.4 all differ, so the 0.4 expected after the switch can only
  // come from the view.
  follower.setGroundPosition(2.0f);
  camera.realignForNewScene(Point{0.0f, 0.4f});
  follower.setTrackingMode(FOLLOW_GROUND);
  EXPECT_FLOAT_EQ(follower.lastKnownGroundPosition().y, 0.4f) << "where the view stands";

  // Another number follows neither rule.
  follower.setTrackingMode(static_cast<TrackingMode>(5));
  // The body has landed and is also falling below the ground height, either of which would move
  // that height from 1.0 if the ground were followed.
  follower.setGroundPosition(1.0f);
  body.bb.y = -2.0f;
  body.velocity.y = -1.0f;
  follower.advance(1.0 / 60, true);
  EXPECT_FLOAT_EQ(follower.lastKnownGroundPosition().y, 1.0f);
}

TEST_F(PlayerTest, GoldAmountsRiseAndFade) {
  makePlayer();
  UI::GoldText text(&context, player, 4);
  // No game frame runs between the updates, so the player stays put and this point remains valid
  // as the origin.
  const Point origin = player->centerGrid();
  text.update(0.1, &target);
  text.increase(3);
  EXPECT_DOUBLE_EQ(text.livedFor(), 0.1) << "adding keeps the age";
  EXPECT_EQ(text.amount(), 7);
  // The age is now 0.1 + 0.525 = 0.625. The last update doubles it to 1.25, by which time the text
  // is done.
  text.update(0.525, &target);
  EXPECT_NEAR(text.position().y - origin.y, 0.78125f, 1e-5f);
  EXPECT_NEAR(text.position().x - origin.x, 0.5f, 1e-5f);
  EXPECT_NEAR(text.alpha(), 0.625f, 1e-5f);
  EXPECT_FALSE(text.done());
  text.update(0.625, &target);
  EXPECT_TRUE(text.done());
}

} // namespace
} // namespace Velkor::Tests
