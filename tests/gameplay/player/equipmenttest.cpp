// The player's equipment in rooms of the shared harness: sword, shield, the equip cycle and
// its items, with real physics and the real item scripts.
#include "playerfixture.h"

#include "sound/sounds.h"
#include "gameplay/objects/afterimages.h"
#include "gameplay/objects/scriptedinteractivecollider.h"
#include "gameplay/player/allitems.h"
#include "gameplay/player/equipcycle.h"
#include "gameplay/player/gauntlet.h"
#include "gameplay/player/lantern.h"
#include "resources/playerkeys.h"
#include "gameplay/player/playerprojectile.h"
#include "gameplay/player/playersword.h"
#include "gameplay/player/scriptedequippable.h"
#include "gameplay/player/smallshield.h"
#include "profile/profileevents.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "support/logcapture.h"

#include <boost/filesystem.hpp>
#include <fstream>
#include <set>
#include <sstream>

namespace Velkor::Tests {
namespace {

using Equippable::EquipCycle;
using Equippable::SmallShield;

// Tolerance for positions and sizes that come out of float arithmetic. It is far smaller than the
// offsets under test, such as the shield box's width of 0.04, so a box placed from the wrong point
// still fails.
constexpr float EPS = 1e-4f;

// A box's y is its top edge and y grows upward, so half the height is subtracted. A box at x 1, y
// 2, 0.4 wide and 0.6 high has its centre at (1.2, 1.7).
Point Centre(const BoundingBox& box) { return Point{box.x + box.width / 2.0f, box.y - box.height / 2.0f}; }

// Tests fill the profile first and then call makePlayer, which builds the player from it. The down
// and up helpers call the cycle directly, so the player script's key routing takes no part; only
// the last test goes through press and release.
class EquipmentTest : public PlayerTest {
protected:
  // Unlocked and in the cycle.
  void equip(std::initializer_list<int> slots) {
    // Both calls are needed. A slot that is merely unlocked stays out of the cycle, which leaves
    // the index at -1 if no other slot is in it.
    for (int slot : slots) {
      profile->unlockSecondary(slot);
      profile->setEquipCycleFor(slot, true);
    }
  }
  // Looks the cycle up on each call, so it stays right in tests that call makePlayer again inside
  // a loop. A player must exist first.
  EquipCycle& cycle() { return *player->getEquipCycle(); }
  void down(InputAction action) { cycle().actionKeyPressed(action); }
  void up(InputAction action) { cycle().actionKeyReleased(action); }
  // One frame without the room's physics: what the items did in the player's advance.
  void advanceOnly(double dt = FRAME) { player->advance(dt); }
  std::string pose() const { return player->surface()->animation->currentTrack(); }
  // The unflipped surface faces right, so facing left is a horizontal flip.
  void face(bool left) { player->surface()->flip(FLIP_HORIZONTAL, left); }

  // The room's objects of a kind, pending ones included.
  template <typename T>
  std::vector<T*> live() const {
    std::vector<T*> found;
    // The room is searched by id, so an object with an id of 4000 or more would be missed. Ids
    // without an object give null, which dynamic_cast passes through as null. The result is in
    // ascending id order, which callers using the front or back of the vector rely on.
    for (int id = 0; id < 4000; ++id)
      if (auto* object = dynamic_cast<T*>(harness.room->objectById(id))) found.push_back(object);
    return found;
  }
  // Scripted objects share one C++ type whatever item made them, so the resource name of the
  // surface tells a wand bolt from a magnet pull.
  std::vector<ScriptedInteractiveCollider*> spawnedOf(const std::string& resource) const {
    std::vector<ScriptedInteractiveCollider*> found;
    for (auto* object : live<ScriptedInteractiveCollider>())
      if (harness.room->surfaceOf(object)->resourceName == resource) found.push_back(object);
    return found;
  }
  Surface* surfaceOf(const InteractiveObject* object) const { return harness.room->surfaceOf(object); }

  // A script of ours replaced by a test's own, before the player is made.
  void itemScript(const std::string& path, const std::string& source) { harness.writeFile(path, source); }
};

// The cycle.

TEST_F(EquipmentTest, NextAndPrevSkipSlotsThatAreNotEligible) {
  // Slots 1 and 2 are neither unlocked nor in the cycle. With just two eligible slots, Next and
  // Prev both land on the other one: Next from 0 skips to 3, and Next from 3 wraps round to 0.
  equip({0, 3});
  struct Case {
    int from;
    InputAction action;
    int to;
  } cases[] = {{0, InputAction::Next, 3}, {3, InputAction::Next, 0}, {0, InputAction::Prev, 3},
               {3, InputAction::Prev, 0}};
  for (const Case& c : cases) {
    // The selection is saved before the player is made because the new cycle takes its starting
    // slot from the profile.
    profile->saveEquipped(c.from);
    makePlayer();
    audio.clear();
    EXPECT_EQ(cycle().activeItem(), cycle().itemAt(c.from));
    down(c.action);
    up(c.action);
    EXPECT_EQ(cycle().index(), c.to) << c.from;
    EXPECT_EQ(profile->getEquippedIndex(), c.to);
    EXPECT_EQ(cycle().activeItem(), cycle().itemAt(c.to));
    EXPECT_EQ(audio.count(Sounds::ITEM_TOGGLE), 1);
  }
}

TEST_F(EquipmentTest, WithNothingInTheCycleStepsGoRoundAndKeepTheShield) {
  // Slot 0 is unlocked but not in the cycle, and the saved slot 2 is neither. No slot is eligible,
  // so the index is -1 while the profile keeps its stored 2.
  profile->unlockSecondary(0);
  profile->saveEquipped(2);
  makePlayer();
  EXPECT_EQ(cycle().index(), -1);
  for (InputAction action : {InputAction::Next, InputAction::Prev, InputAction::Secondary}) down(action);
  // Three keys went down but just Next and Prev are steps, hence two toggle sounds. Secondary adds
  // none.
  EXPECT_EQ(audio.count(Sounds::ITEM_TOGGLE), 2) << "even when nothing changed";
  EXPECT_EQ(profile->getEquippedIndex(), 2);
  EXPECT_EQ(cycle().activeItem(), player->getShield());
  EXPECT_EQ(cycle().iconTrack(), "");
  EXPECT_EQ(cycle().begin(), cycle().end());
}

TEST_F(EquipmentTest, TheShieldStaysInUseWhileRaisedAndAnAddedItemTakesOver) {
  // The special item is the shield. Without this unlock, Block would leave it lowered and the
  // first half of the test would prove nothing.
  profile->unlockSpecial();
  equip({0, 3});
  makePlayer();
  down(InputAction::Block);
  down(InputAction::Next);
  EXPECT_EQ(cycle().index(), 3) << "the selection moves";
  EXPECT_EQ(cycle().activeItem(), player->getShield()) << "the raised shield stays in use";
  up(InputAction::Block);
  EXPECT_EQ(cycle().activeItem(), player->getShield()) << "drawn lowered until an item is used";
  // Stepping round to the only selected slot with the shield lowered makes the item active.
  profile->setEquipCycleFor(0, false);
  down(InputAction::Next);
  EXPECT_EQ(cycle().activeItem(), cycle().itemAt(3));

  // Adding an item while the shield is in use makes it active, the selection staying.
  profile->unlockSecondary(1);
  // A press and release puts the shield back in use, since the step before made slot 3's item
  // active.
  down(InputAction::Block);
  up(InputAction::Block);
  cycle().toggleCycle(1);
  EXPECT_TRUE(cycle().isAddedToCycle(1));
  EXPECT_EQ(cycle().activeItem(), cycle().itemAt(1));
  EXPECT_EQ(cycle().index(), 3);

  // Taking the selected item out moves the selection on; a locked slot changes nothing.
  cycle().toggleCycle(3);
  // Slot 0 was taken out earlier and slot 3 has just gone, so slot 1 is the one left to move to.
  EXPECT_EQ(cycle().index(), 1);
  const uint32_t mask = profile->data().equipCycle;
  // Slot 2 was never unlocked, so toggling it must leave every bit of the mask as it was.
  cycle().toggleCycle(2);
  EXPECT_EQ(profile->data().equipCycle, mask);
  std::vector<int> walked;
  for (auto it = cycle().begin(); it != cycle().end(); ++it) walked.push_back(it.slot());
  EXPECT_EQ(walked, std::vector<int>{1});
}

TEST_F(EquipmentTest, BlockWithoutTheShieldNeitherRaisesNorDrawsIt) {
  // The shield is deliberately left locked: there is no unlockSpecial call. Block still makes it
  // the active item, but its state stays lowered and its sprite is never drawn.
  equip({0});
  makePlayer();
  down(InputAction::Block);
  frames(20);
  const auto* shield = player->getShield();
  EXPECT_EQ(cycle().activeItem(), shield);
  EXPECT_EQ(shield->shieldState(), SmallShield::LOWERED);
  EXPECT_EQ(harness.drawCount(shield->sprite()), 0);
  EXPECT_EQ(player->specialHudItemTrack(), "");
}

TEST_F(EquipmentTest, DamagedSavesAndNegativeAmmunitionNeverCrash) {
  // The indexes cover a value past the eight slots, a negative one, and slots that are in range
  // but hold no item, as items exist for slots 0 to 4. The last case has nothing but such empty
  // slots in its cycle.
  struct Case {
    int index;
    std::vector<int> slots;
  } cases[] = {{9, {0, 3}}, {-1, {1}}, {6, {0, 5, 6, 7}}, {5, {5, 6, 7}}};
  for (const Case& c : cases) {
    // The fields are written directly to get combinations a damaged save could hold.
    profile->data().equippedIndex = c.index;
    profile->data().unlockedSecondary = 0;
    profile->data().equipCycle = 0;
    for (int slot : c.slots) {
      // A slot's bit is one above its number. Slots 0 and 3 set bits 1 and 4, which makes the mask
      // 2 + 16 = 18.
      profile->data().unlockedSecondary |= 1u << (slot + 1);
      profile->data().equipCycle |= 1u << (slot + 1);
    }
    profile->setNumber(MAGNUS_AMMO, -3, false);
    makePlayer();
    EXPECT_EQ(profile->getEquippedIndex(), c.index) << "the stored value stays until the selection changes";
    for (InputAction action : {InputAction::Secondary, InputAction::Next, InputAction::Prev, InputAction::Block}) {
      down(action);
      frames(2);
      up(action);
    }
    // Toggles all eight slots, so locked ones and ones without an item are tried as well.
    for (int slot = 0; slot < 8; ++slot) cycle().toggleCycle(slot);
    const HudInfo hud = player->getHudInfo();
    EXPECT_GE(cycle().index(), -1);
    EXPECT_LT(cycle().index(), 8);
    EXPECT_GE(hud.ammoCount, -3);
    // The iterator has to pass over slots whose bit is set but which have no item, or a caller
    // would dereference null.
    for (auto it = cycle().begin(); it != cycle().end(); ++it) EXPECT_NE(*it, nullptr);
    EXPECT_NE(cycle().activeItem(), nullptr);
  }
  EXPECT_TRUE(live<PlayerProjectile>().empty()) << "no arrow on negative ammunition";
}

// The shield.

TEST_F(EquipmentTest, BlockRaisesTheShieldThenHoldsItWithABoxInFront) {
  profile->unlockSpecial();
  makePlayer();
  frames(5);
  struct Case {
    bool air, left;
    double held;
    const char* pose;
  } cases[] = {{false, false, 0.0, "engage_blocking"}, {false, false, 0.3, "blocking"},
               {false, true, 0.0, "engage_blocking"},  {false, true, 0.3, "blocking"},
               {true, false, 0.0, "engage_blocking_air"}, {true, true, 0.3, "blocking_air"}};
  for (const Case& c : cases) {
    // Three units above the floor keeps the player airborne for the whole hold of up to 0.3 s. On
    // the ground, a few frames are run to let the physics settle the player first.
    placeAt(START_X, c.air ? FLOOR_TOP + 3.0f : FLOOR_TOP);
    if (!c.air) frames(3);
    face(c.left);
    down(InputAction::Block);
    // The small margin keeps rounding in the summed steps from adding an extra frame. A hold of
    // 0.3 runs six frames of 0.05, and a hold of 0 runs none.
    for (double t = 0.0; t + 1e-9 < c.held; t += 0.05) frame(0.05);
    // A last tiny advance without physics refreshes the pose and the box while the player stands
    // still, so the box can be compared with the player's present centre.
    advanceOnly(0.001);
    const SmallShield* shield = player->getShield();
    EXPECT_EQ(pose(), c.pose) << c.air << c.left << c.held;
    EXPECT_TRUE(shield->active());
    const BoundingBox box = shield->body().bb;
    const Point centre = Centre(player->getBoundingBox());
    // The gap from the player's centre to the nearer edge of the box. Facing right that is the
    // box's left edge; facing left it is the right edge, x plus width, and the difference is
    // reversed to stay positive.
    const float near = c.left ? centre.x - box.x - box.width : box.x - centre.x;
    EXPECT_NEAR(near, SmallShield::SHIELD_OFFSET_X, EPS);
    EXPECT_NEAR(box.width, 0.04f, EPS);
    // The top edge is 0.0933 above the centre and the box is 0.2 high, so it reaches about 0.107
    // below the centre.
    EXPECT_NEAR(box.y - centre.y, 0.093333f, EPS);
    EXPECT_NEAR(box.height, 0.2f, EPS);
    EXPECT_EQ(shield->body().behaviour, SmallShield::PLAYER_SHIELD);
    up(InputAction::Block);
    EXPECT_EQ(shield->body().bb, BoundingBox::ZeroedBox);
    EXPECT_FALSE(shield->active());
  }
}

TEST_F(EquipmentTest, AShortPressNeverBlocksAndClimbingHoldsTheRaisedShield) {
  profile->unlockSpecial();
  makePlayer();
  frames(3);
  const SmallShield* shield = player->getShield();
  down(InputAction::Block);
  // Six frames of 0.02 hold the key for 0.12 s, too short to finish the raise. The 0.4 s after the
  // release show that the raise is dropped and does not complete late.
  frames(6, 0.02);
  up(InputAction::Block);
  frames(20, 0.02);
  EXPECT_EQ(shield->shieldState(), SmallShield::LOWERED);

  down(InputAction::Block);
  advanceOnly(0.05);
  const BoundingBox raised = shield->body().bb;
  cycle().climb();
  // The player is moved so that a box still following them would differ from the one recorded
  // before the climb.
  placeAt(START_X + 0.3f, FLOOR_TOP);
  // Half a second is longer than the 0.3 s hold that reaches blocking in the test above, so a
  // raise that kept running would show. The same wait after normal() lets it finish.
  for (int i = 0; i < 10; ++i) advanceOnly(0.05);
  EXPECT_EQ(shield->shieldState(), SmallShield::RAISING) << "the raise stands still while climbing";
  EXPECT_EQ(shield->body().bb, raised);
  cycle().normal();
  for (int i = 0; i < 10; ++i) advanceOnly(0.05);
  EXPECT_EQ(shield->shieldState(), SmallShield::BLOCKING);
}

// The sword.

TEST_F(EquipmentTest, StancesPlaceTheStrikeBoxFromWhereThePlayerStoodAFrameEarlier) {
  makePlayer();
  frames(5);
  Equippable::PlayerSword* sword = player->getSword();
  // Facing left mirrors the forward box about the centre: it spans 0.04 to 0.19 on the right, so
  // its left edge becomes -(0.04 + 0.15) = -0.19. The downward box is centred, with its edge at
  // -0.063 / 2 = -0.0315, and is the same both ways.
  struct Case {
    Equippable::FightStance stance;
    bool left;
    float dx, top, width, height;  // the box's left edge and top from the centre
  } cases[] = {{Equippable::FORWARD_STRIKE, false, 0.04f, 0.16f, 0.15f, 0.21f},
               {Equippable::FORWARD_STRIKE, true, -0.19f, 0.16f, 0.15f, 0.21f},
               {Equippable::FORWARD_STRIKE_ALT, false, 0.04f, 0.16f, 0.15f, 0.21f},
               {Equippable::FORWARD_STRIKE_ALT, true, -0.19f, 0.16f, 0.15f, 0.21f},
               {Equippable::DOWNWARD_STRIKE, false, -0.0315f, -0.08f, 0.063f, 0.15f},
               {Equippable::DOWNWARD_STRIKE, true, -0.0315f, -0.08f, 0.063f, 0.15f}};
  float x = START_X - 0.3f;
  for (const Case& c : cases) {
    face(c.left);
    // One frame without a strike ends the previous case and lets the sword see the player where
    // they now stand, the position the next strike is placed from.
    sword->setStance(Equippable::NO_STRIKE);
    frame();
    const Point before = Centre(player->getBoundingBox());
    // Each case moves the player by 0.05, far more than EPS, so a box placed from the new position
    // would fail. After six cases x is back at START_X.
    x += 0.05f;
    placeAt(x, FLOOR_TOP);
    sword->setStance(c.stance);
    frame();
    const BoundingBox box = sword->body().bb;
    EXPECT_TRUE(sword->body().activated);
    EXPECT_NEAR(box.x, before.x + c.dx, EPS) << c.stance << c.left;
    EXPECT_NEAR(box.y, before.y + c.top, EPS);
    EXPECT_NEAR(box.width, c.width, EPS);
    EXPECT_NEAR(box.height, c.height, EPS);
  }
  const BoundingBox last = sword->body().bb;
  sword->setStance(Equippable::NO_STRIKE);
  frame();
  EXPECT_FALSE(sword->body().activated);
  EXPECT_EQ(sword->body().bb, last) << "the box stays where it was";
  sword->setStance(Equippable::FORWARD_STRIKE);
  frame();
  sword->setStance(static_cast<Equippable::FightStance>(5));
  placeAt(x + 0.2f, FLOOR_TOP);
  // Recorded before the frames run, while the player has already been moved by 0.2. An unknown
  // stance must leave the box both active and in place.
  const BoundingBox struck = sword->body().bb;
  frames(2);
  EXPECT_TRUE(sword->body().activated) << "an unknown stance changes nothing";
  EXPECT_EQ(sword->body().bb, struck);
}

TEST_F(EquipmentTest, TheSwordsDamageFollowsItsLevelAndTheScriptsModifier) {
  profile->data().sword = 2;
  makePlayer();
  // A reference, so the checks after the modifier and the event read the sword's current values
  // without fetching the body again.
  const PhysicalProperties& body = player->getSword()->body();
  EXPECT_EQ(body.interactionType, 99999999);
  EXPECT_EQ(body.type, 1001);
  EXPECT_FLOAT_EQ(body.baseDamage, 3.0f);
  // The modifier is cut to a whole number, not rounded: 2.7 gives 2.
  configure("swordModifier", Scripting::CreateLuaNumber(2.7));
  EXPECT_EQ(body.damageMultiplier, 2);
  // The event alone changes the damage, from 3 at level 2 to 1 at level 0, and the sprite. The
  // profile still says 2, which is what the icon reads.
  events.publish(Event::SwordChanged{0});
  EXPECT_FLOAT_EQ(body.baseDamage, 1.0f);
  EXPECT_EQ(player->getSword()->sprite()->resourceName, Keys::SWORDS[0]);
  EXPECT_EQ(player->getSword()->iconTrack(), "sword_2") << "the icon is the profile's level";
}

TEST_F(EquipmentTest, ARoomTransitionLeavesTheSwordWithoutABox) {
  makePlayer();
  frames(2);
  player->getSword()->setStance(Equippable::FORWARD_STRIKE);
  frame();
  ASSERT_TRUE(player->getSword()->body().activated);
  // The transition drops the strike itself and does not just pause it: ending the transition
  // brings no box back until a stance is set again.
  player->setInTransition(true);
  frame();
  EXPECT_FALSE(player->getSword()->body().activated);
  player->setInTransition(false);
  frames(3);
  EXPECT_FALSE(player->getSword()->body().activated) << "until the script strikes again";
}

TEST_F(EquipmentTest, AnArmourChangeSwapsTheShieldsLookAtOnce) {
  profile->unlockSpecial();
  makePlayer();
  // The event carries the new armour, but the profile is not changed, so the shield's look and its
  // icon come from different levels here.
  events.publish(Event::ArmorChanged{2});
  EXPECT_EQ(player->getShield()->sprite()->resourceName, Keys::SHIELDS[2]);
  EXPECT_EQ(player->surface()->resourceName, Keys::ARMORS[2]);
  EXPECT_EQ(player->specialHudItemTrack(), "shield_0") << "the icon is the profile's level";
  // A press and release makes the lowered shield the item in use, which is what gets it drawn. The
  // target is cleared afterwards so that one frame's drawing is counted.
  down(InputAction::Block);
  up(InputAction::Block);
  target.clear();
  frame();
  EXPECT_EQ(harness.drawCount(player->getShield()->sprite()), 1) << "the lowered shield is drawn";
}

// The gauntlet and its arrows.

TEST_F(EquipmentTest, TheGauntletShootsAtTheEndOfItsPoseAndUsesOneArrow) {
  equip({0});
  makePlayer();
  frames(5);
  EXPECT_EQ(profile->getNumber(MAGNUS_AMMO), 5.0) << "a new profile's first arrows";
  int ammo = 5;
  for (bool left : {false, true}) {
    face(left);
    audio.clear();
    down(InputAction::Secondary);
    // The key is let go at once: the shot comes from the pose running out, not from holding the
    // key.
    up(InputAction::Secondary);
    EXPECT_EQ(audio.count(Sounds::GAUNTLET), 1);
    const Point centre = player->center();
    int steps = 0;
    // The limit of 20 steps turns an arrow that never appears into a failed check instead of an
    // endless loop.
    while (live<PlayerProjectile>().empty() && steps < 20) {
      advanceOnly(0.03);
      EXPECT_EQ(pose(), "gauntlet_shoot");
      ++steps;
    }
    // Six steps of 0.03 reach 0.18 s and the seventh reaches 0.21 s, the first past the 0.2 s
    // pose.
    EXPECT_EQ(steps, 7) << "0.2 s of pose";
    EXPECT_EQ(profile->getNumber(MAGNUS_AMMO), --ammo);
    std::vector<PlayerProjectile*> arrows = live<PlayerProjectile>();
    ASSERT_EQ(arrows.size(), 1u);
    Surface* arrow = surfaceOf(arrows[0]);
    EXPECT_EQ(arrow->flipped(FLIP_HORIZONTAL), left);
    EXPECT_NEAR(arrow->translation(AXIS_X), centre.x + (left ? -0.08f : 0.0f), EPS);
    EXPECT_NEAR(arrow->translation(AXIS_Y), centre.y + 0.065f, EPS);
    EXPECT_FLOAT_EQ(arrow->body->velocity.x, left ? -1.5f : 1.5f);
    EXPECT_EQ(arrow->body->type, 3);
    EXPECT_FLOAT_EQ(arrow->body->baseDamage, 1.0f);
    // The flight is followed by id because the room removes the arrow, after which the pointer
    // must not be used.
    const int id = arrows[0]->id;
    int flew = 0;
    while (harness.room->objectById(id) != nullptr && flew < 300) {
      frame();
      ++flew;
    }
    EXPECT_LT(flew, 300) << "out of view, it is removed";
    frames(3);
  }
}

TEST_F(EquipmentTest, WithoutArrowsOrItsRoomTheGauntletShootsNothing) {
  equip({0});
  for (double ammo : {0.0, -2.0}) {
    profile->setNumber(MAGNUS_AMMO, ammo, false);
    makePlayer();
    audio.clear();
    down(InputAction::Secondary);
    EXPECT_EQ(audio.effects.size(), 0u);
    EXPECT_FALSE(cycle().active());
  }
  profile->setNumber(MAGNUS_AMMO, 3, false);
  makePlayer();
  down(InputAction::Secondary);
  // The player leaves the room between the key press and the shot. The 0.6 s that follow are well
  // past the 0.2 s pose, and the count stays at 3 because an arrow is spent when it is shot, not
  // when the key goes down.
  harness.room->detachPlayer();
  for (int i = 0; i < 20; ++i) advanceOnly(0.03);
  EXPECT_EQ(profile->getNumber(MAGNUS_AMMO), 3.0) << "the room was left before the shot";
  EXPECT_TRUE(live<PlayerProjectile>().empty());
}

TEST_F(EquipmentTest, WhileClimbingTheArrowLeavesHigher) {
  equip({0});
  makePlayer();
  frames(5);
  float heights[2];
  for (int climbing = 0; climbing < 2; ++climbing) {
    if (climbing == 1) cycle().climb();
    down(InputAction::Secondary);
    const float centre = player->center().y;
    while (live<PlayerProjectile>().empty()) advanceOnly(0.03);
    EXPECT_EQ(pose(), climbing ? "gauntlet_shoot_ladder" : "gauntlet_shoot");
    // Measured from the player's centre at the key press, so the two heights compare even if the
    // player stands elsewhere the second time.
    heights[climbing] = surfaceOf(live<PlayerProjectile>()[0])->translation(AXIS_Y) - centre;
    // The empty pose replaces the shooting pose on the advance after the arrow has left.
    advanceOnly(0.001);
    EXPECT_EQ(pose(), climbing ? "gauntlet_empty_ladder" : "gauntlet_empty");
    // Gives the first arrow time to go. Were it still there, the next wait would end at once and
    // its height would be read as the climbing one.
    frames(200);
  }
  EXPECT_NEAR(heights[1] - heights[0], 0.05f, EPS);
}

TEST_F(EquipmentTest, AnUpgradedArrowLeavesSixAfterImagesAtMost) {
  equip({0});
  profile->setBoolean(Equippable::Gauntlet::ARROW_UPGRADE, true, false);
  makePlayer();
  frames(5);
  audio.clear();
  down(InputAction::Secondary);
  EXPECT_EQ(audio.count(Sounds::FIGHT), 1);
  EXPECT_EQ(audio.count(Sounds::GROWL), 1);
  while (live<PlayerProjectile>().empty()) advanceOnly(0.03);
  PlayerProjectile* arrow = live<PlayerProjectile>()[0];
  EXPECT_FLOAT_EQ(surfaceOf(arrow)->body->baseDamage, 2.0f);
  EXPECT_EQ(surfaceOf(arrow)->resourceName, Keys::GAUNTLET_ARROW_2);
  // Images already seen are kept by id, so one that has since vanished still counts and each gets
  // a single time, that of the first frame it was found in.
  std::set<int> seen;
  std::vector<double> times;
  double t = 0.0;
  // 0.6 s is about twice what six images at 0.05 s apart need, so a seventh would have time to
  // appear.
  for (int i = 0; i < 60; ++i) {
    frame(0.01);
    t += 0.01;
    for (const AfterImages* image : live<AfterImages>())
      if (seen.insert(image->id).second) times.push_back(t);
  }
  EXPECT_EQ(seen.size(), 6u);
  // Times are sampled every 0.01 s, so a gap can look one step too long or short. The tolerance is
  // that step plus a little for rounding.
  for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.05, 0.011);
}

// The lantern.

TEST_F(EquipmentTest, TheLanternThrowsFireAheadWithHalfASecondBetween) {
  equip({1});
  profile->saveEquipped(1);
  makePlayer();
  frames(5);
  std::set<int> thrown;
  // Adds the ids of the fires now in the room and returns how many have been thrown so far,
  // including those already gone. It has to run while a fire is alive, which is why the frame loop
  // below calls it too.
  const auto throws = [&] {
    for (const auto* fire : spawnedOf(Keys::Particles::LANTERN_FIRE)) thrown.insert(fire->id);
    return thrown.size();
  };
  for (bool left : {false, true}) {
    face(left);
    const float gx = player->centerGrid().x;
    const float gy = player->centerGrid().y;
    audio.clear();
    const size_t before = throws();
    down(InputAction::Secondary);
    EXPECT_EQ(audio.count(Sounds::FIREBALL), 1);
    ASSERT_EQ(throws(), before + 1);
    // The last of the list has the highest id. An older fire may still be in the room, so the
    // first would not do.
    Surface* fire = surfaceOf(spawnedOf(Keys::Particles::LANTERN_FIRE).back());
    const auto [fx, fy] = fire->translationGrid();
    EXPECT_NEAR(fx, gx + (left ? -2.0f : 1.0f), EPS);
    EXPECT_NEAR(fy, gy + 0.5f, EPS);
    EXPECT_EQ(fire->flipped(FLIP_HORIZONTAL), left);
    advanceOnly(0.001);
    EXPECT_EQ(pose(), "lantern_use");
    // Six frames of 0.05 bring the clock to 0.3 s, inside the half-second wait. The five after the
    // refused press bring it to 0.55 s, just beyond it, and the refused press does not restart the
    // wait.
    for (int i = 0; i < 6; ++i) {
      frame(0.05);
      throws();
    }
    down(InputAction::Secondary);
    EXPECT_EQ(throws(), before + 1) << "0.3 s: still cooling down";
    for (int i = 0; i < 5; ++i) frame(0.05);
    EXPECT_FALSE(cycle().active()) << "the pose lasts its track, 0.2 s";
    down(InputAction::Secondary);
    EXPECT_EQ(throws(), before + 2) << "0.55 s: a second fire";
    // Lets the wait from the second fire run out before the other direction is tried.
    frames(60);
  }
}

// Scripted items.

const char* const PROBE_ITEM = R"(
function main(args) event:notify("probe-main", {profile = profile:loaded()}) end
function key_down() event:notify("probe-down") end
function key_up() event:notify("probe-up") end
function active() return true end
function ammo_count() return 2.9 end
function icon_track() return "probe" end
)";

TEST_F(EquipmentTest, AnItemScriptWithoutItsOptionalGlobalsWorks) {
  // The script has to be in place before makePlayer, which loads it and runs its main once. This
  // one leaves out the functions for climbing, returning to normal and unequipping.
  itemScript(ITEM_SKELETON_WAND, PROBE_ITEM);
  equip({2, 3});
  profile->saveEquipped(2);
  makePlayer();
  EXPECT_EQ(messages.count("probe-main"), 1);
  EXPECT_TRUE(messages.named("probe-main")[0]->at("profile")->boolean());
  down(InputAction::Secondary);
  up(InputAction::Secondary);
  EXPECT_EQ(messages.count("probe-down"), 1);
  EXPECT_EQ(messages.count("probe-up"), 1);
  // Neither call has a function in the script to go to, and both must pass without harm.
  cycle().climb();
  cycle().normal();
  frames(5);
  EXPECT_TRUE(cycle().active());
  // The script's 2.9 is cut to a whole count, 2.
  EXPECT_EQ(cycle().equippedAmmoCount(), 2);
  EXPECT_EQ(player->currentHudItemTrack(), "probe");
  EXPECT_TRUE(player->getHudInfo().hasAmmo);
  down(InputAction::Next);
  EXPECT_EQ(cycle().index(), 3) << "moved away without an unequip to call";
}

TEST_F(EquipmentTest, ResultsOfAnotherKindOrNoneAreLoggedAndGiveTheDefault) {
  itemScript(ITEM_MAGNET, R"(
function main(args) end
function key_down() end
function key_up() end
function active() end
function ammo_count() return "seven" end
function icon_track() return {} end
)");
  makePlayer();
  // Capturing starts once the player is made, so the count covers the three queries below: nothing
  // for active, text for the ammunition and a table for the icon.
  const LogCapture log;
  // Slot 3 is neither unlocked nor in the cycle. Its item exists all the same and can be asked
  // directly.
  Equippable::SecondaryItem* magnet = cycle().itemAt(3);
  EXPECT_FALSE(magnet->active());
  EXPECT_EQ(magnet->ammoCount(), -1);
  EXPECT_EQ(magnet->iconTrack(), "");
  EXPECT_EQ(log.count("The item script '" + ITEM_MAGNET + "' gave no"), 3);
}

TEST_F(EquipmentTest, OurItemScriptsThrowTheirBodies) {
  equip({2, 3, 4});
  profile->saveEquipped(2);
  makePlayer();
  frames(5);
  EXPECT_EQ(cycle().iconTrackFor(2), "wand");
  EXPECT_EQ(cycle().iconTrackFor(3), "magnet");
  EXPECT_EQ(cycle().iconTrackFor(4), "flintlock");

  // The wand: a bolt of script type 13 flying ahead.
  down(InputAction::Secondary);
  up(InputAction::Secondary);
  frames(2);
  std::vector<ScriptedInteractiveCollider*> bolts = spawnedOf("RESOURCES\\EQUIPPABLE\\WAND-BOLT");
  ASSERT_EQ(bolts.size(), 1u);
  EXPECT_EQ(surfaceOf(bolts[0])->body->type, 13);
  EXPECT_GT(surfaceOf(bolts[0])->body->velocity.x, 0.0f);
  // -1 means that the item uses no ammunition, as opposed to 0 for having run out.
  EXPECT_EQ(cycle().equippedAmmoCount(), -1);

  // The magnet: a pull of script type 28 ahead while the key is held.
  down(InputAction::Next);
  ASSERT_EQ(cycle().index(), 3);
  down(InputAction::Secondary);
  frames(3);
  std::vector<ScriptedInteractiveCollider*> pulls = spawnedOf("RESOURCES\\EQUIPPABLE\\MAGNET-PULL");
  ASSERT_EQ(pulls.size(), 1u);
  const PhysicalProperties* pull = surfaceOf(pulls[0])->body;
  EXPECT_EQ(pull->type, 28);
  EXPECT_GT(Centre(pull->bb).x, player->center().x);
  EXPECT_TRUE(cycle().active());
  // The pull lasts only as long as the key is held, so releasing it must remove the body from the
  // room.
  up(InputAction::Secondary);
  frames(2);
  EXPECT_TRUE(spawnedOf("RESOURCES\\EQUIPPABLE\\MAGNET-PULL").empty());

  // The flintlock: one "flint-ammo" for a shot of script type 36.
  down(InputAction::Next);
  ASSERT_EQ(cycle().index(), 4);
  EXPECT_EQ(cycle().equippedAmmoCount(), 5);
  down(InputAction::Secondary);
  frames(2);
  std::vector<ScriptedInteractiveCollider*> shots = spawnedOf("RESOURCES\\EQUIPPABLE\\FLINT-SHOT");
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(surfaceOf(shots[0])->body->type, 36);
  EXPECT_EQ(profile->getNumber(FLINT_AMMO), 4.0);
  EXPECT_EQ(player->getHudInfo().ammoCount, 4);
}

// A still carrier without a profile, as on the save-slot screen.
class StillCarrier : public ItemOwner {
public:
  Point centerGrid() const override { return {}; }
  Point center() const override { return {}; }
  BoundingBox getBoundingBox() const override { return BoundingBox::ZeroedBox; }
  int direction() const override { return 1; }
  // Counts the calls, so the test can tell that each scripted item drew itself.
  void renderEquippedItem(Surface*) override { ++drawn; }
  void setAnimationTrack(const std::string&, bool) override {}
  bool inAir() const override { return false; }
  // The null is the point of this class: items have to be built, give their icons and render
  // without a profile to read.
  Profile* getProfile() const override { return nullptr; }
  PlayerTypes::State state() const override { return PlayerTypes::NORMAL; }
  void heal(int) override {}
  PlayerStats stats() const override { return {}; }
  int drawn = 0;
};

TEST_F(EquipmentTest, APreviewCarrierWithoutProfileBuildsEveryItem) {
  StillCarrier carrier;
  // The container is built on the carrier directly, with no player or cycle involved.
  SecondaryItemContainer container(&carrier, &context);
  const std::vector<Equippable::SecondaryItem*> items = container.items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0]->iconTrack(), "magnus");
  EXPECT_EQ(items[1]->iconTrack(), "lantern");
  const char* icons[] = {"wand", "magnet", "flintlock"};
  for (int slot = 2; slot < 5; ++slot) {
    EXPECT_EQ(items[slot]->iconTrack(), icons[slot - 2]);
    EXPECT_EQ(items[slot]->ammoCount(), -1) << "no count without a profile";
    items[slot]->render();
  }
  EXPECT_EQ(carrier.drawn, 3);
  EXPECT_NE(container.shield(), nullptr);
}

// The player script routes the keys.

std::string SourceScript(const std::string& path) {
  // Reads the shipped script byte for byte. If the file cannot be opened the result is an empty
  // string, not an error, so a wrong path shows up as failing checks in the test that uses it.
  std::ifstream in(std::string(DUSK_CONTENT_SCRIPTS) + "/" + path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST_F(EquipmentTest, OurPlayerScriptRoutesStrikesAndEquipmentKeys) {
  // Written before makePlayer so that the player starts with the real script. From here keys go in
  // through press and release, and the script decides what reaches the sword, the shield and the
  // cycle.
  harness.writeFile("scripts/special/player.lua", SourceScript("special/player.lua"));
  profile->unlockSpecial();
  equip({0, 3});
  makePlayer();
  frames(5);
  press(InputAction::Fight);
  frames(2);
  EXPECT_TRUE(player->getSword()->body().activated);
  EXPECT_EQ(player->getSword()->stance(), Equippable::FORWARD_STRIKE);
  release(InputAction::Fight);
  // The strike ends by itself: these frames let the script finish it and take the sword's box
  // away.
  frames(30);
  EXPECT_FALSE(player->getSword()->body().activated) << "the strike is over";

  press(InputAction::Block);
  frames(2);
  EXPECT_TRUE(player->getShield()->active());
  EXPECT_EQ(pose(), "engage_blocking");
  release(InputAction::Block);
  frames(2);
  EXPECT_FALSE(player->getShield()->active());

  press(InputAction::Next);
  frames(1);
  release(InputAction::Next);
  frames(1);
  EXPECT_EQ(cycle().index(), 3);
  // With slots 0 and 3 in the cycle, Prev from 3 returns to 0, the gauntlet, which Secondary then
  // fires.
  press(InputAction::Prev);
  frames(1);
  release(InputAction::Prev);
  press(InputAction::Secondary);
  frames(2);
  release(InputAction::Secondary);
  EXPECT_EQ(cycle().index(), 0);
  EXPECT_TRUE(cycle().active()) << "the gauntlet shoots";
}

} // namespace
} // namespace Velkor::Tests
