/*
 * Drives a player through a simulated room and checks movement, camera, damage, healing, warps,
 * input, drawing and room changes. Profile values that shape a new player are set before
 * makePlayer; others are changed while the player runs, to see whether it notices. Input enters
 * through press and release, and time passes through frame and frames. Results are read back from
 * the player and the profile, and from what the fixture recorded: events, script messages, sounds
 * and draws. Draw counts accumulate, so a test clears the target before the frames it wants to
 * measure.
 */
#include "playerfixture.h"

#include "core/aggregatetimer.h"
#include "core/logger.h"
#include "core/utf8.h"
#include "gameplay/player/camerascriptproxy.h"
#include "gameplay/player/checkpointwarp.h"
#include "gameplay/player/compass.h"
#include "gameplay/player/goldtext.h"
#include "gameplay/player/playerevents.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "physics/tilephysicsengine.h"
#include "render/inputoverlay.h"
#include "render/surface.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>
#include <limits>

namespace Velkor::Tests {
namespace {

// Tolerance for positions and matrix entries after float arithmetic; checks on distances walked or
// timed by frames bring their own, wider one.
constexpr float EPS = 1e-4f;

TEST_F(PlayerTest, WalksJumpsLandsAndFallsOffTheLedge) {
  makePlayer();
  frames(10);
  ASSERT_FALSE(player->inAir());
  EXPECT_NEAR(bottom(), FLOOR_TOP, EPS);

  // Right held moves the body right at the fixture's speed.
  const float startX = player->position().x;
  press(InputAction::Right);
  frames(30);
  release(InputAction::Right);
  frame();
  // At 60 frames a second this is 0.6 * 0.5 = 0.3 units. One frame of walking is 0.01, so 0.02
  // allows a frame's difference at the start and at the stop.
  EXPECT_NEAR(player->position().x - startX, 0.6f * 30 * FRAME, 0.02f);

  // A jump rises, is out of reach of the ground near its top and lands again.
  press(InputAction::Jump);
  frame();
  release(InputAction::Jump);
  bool sawHigh = false, sawComingDown = false;
  float highest = bottom();
  int landedAfter = 0;
  // The limit of 120 ends the loop when the player never lands; the check for not being in the air
  // then fails instead of the test hanging.
  for (int i = 1; i < 120 && player->inAir(); ++i) {
    frame();
    highest = std::max(highest, bottom());
    if (player->inAir() && !player->aboutToLand()) sawHigh = true;
    // Being about to land counts only after sawHigh, because the body is also close to the ground
    // just after take-off.
    if (sawHigh && player->inAir() && player->aboutToLand()) sawComingDown = true;
    EXPECT_FALSE(player->isGraced()) << "a jump gives no grace";
    landedAfter = i;
  }
  EXPECT_GT(highest, FLOOR_TOP + 0.3f);
  EXPECT_TRUE(sawHigh);
  EXPECT_TRUE(sawComingDown);
  EXPECT_FALSE(player->inAir());
  EXPECT_GT(landedAfter, 10);
  EXPECT_NEAR(bottom(), FLOOR_TOP, EPS);

  // Walking off the ledge: a grace of 0.1 s while falling.
  placeAt(LEDGE_X - player->getBoundingBox().width - 0.01f, FLOOR_TOP);
  frames(3);
  press(InputAction::Right);
  int graced = 0;
  bool left = false;
  for (int i = 0; i < 60; ++i) {
    frame();
    if (player->inAir()) left = true;
    if (player->isGraced()) ++graced;
  }
  release(InputAction::Right);
  EXPECT_TRUE(left);
  // Seen in the frame that left the ground and for 0.1 s of frames after it.
  EXPECT_NEAR((graced - 1) * FRAME, Player::JUMP_GRACE_SECONDS, FRAME / 2);
  frames(60);
  EXPECT_NEAR(bottom(), LOWER_FLOOR_TOP, EPS);
}

TEST_F(PlayerTest, ASoftPlatformIsNoGroundOnTheWayUpButIsWhenLandedOn) {
  makePlayer();
  placeAt(PLATFORM_LEFT + 0.15f, FLOOR_TOP);
  frames(3);
  press(InputAction::Jump);
  frame();
  release(InputAction::Jump);
  bool passedThrough = false;
  for (int i = 0; i < 120; ++i) {
    // Taken before the frame and compared with the height after it, so a crossing is noticed even
    // when no frame ends exactly at the platform's top.
    const bool below = bottom() < PLATFORM_TOP;
    frame();
    if (below && bottom() > PLATFORM_TOP) passedThrough = true;
    // While the body still rises it must count as airborne, even in the frames where it overlaps
    // the platform; otherwise the jump would end halfway through.
    if (player->getVelocity().y > 0.0f) {
      EXPECT_TRUE(player->inAir()) << "frame " << i;
    }
  }
  EXPECT_TRUE(passedThrough);
  EXPECT_FALSE(player->inAir());
  EXPECT_NEAR(bottom(), PLATFORM_TOP, EPS);
}

TEST_F(PlayerTest, TheCameraLooksAheadAndHoldsTheGroundHeightThroughAJump) {
  makePlayer();
  // The camera moves smoothly, so it gets a second to come to rest before its position is compared
  // exactly.
  frames(60);
  const float standingTop = player->getBoundingBox().y;
  ViewPort view;
  camera.getViewPort(&view);
  EXPECT_NEAR(view.x, player->position().x + 0.05f, EPS);
  EXPECT_NEAR(view.y, standingTop, EPS);

  // Facing left at rest looks the other way.
  player->surface()->flip(FLIP_HORIZONTAL, true);
  frames(60);
  camera.getViewPort(&view);
  EXPECT_NEAR(view.x, player->position().x - 0.05f, EPS);

  press(InputAction::Jump);
  frame();
  release(InputAction::Jump);
  float highest = 0.0f;
  // The checks run after the frame and before the loop condition, so the landing frame is covered
  // too. A jump that never left the ground would end the loop at once and fail the height check
  // below.
  do {
    frame();
    highest = std::max(highest, player->getBoundingBox().y - standingTop);
    camera.getViewPort(&view);
    EXPECT_NEAR(player->lastKnownGroundPosition().y, standingTop, EPS);
    EXPECT_NEAR(view.y, standingTop, EPS);
    EXPECT_EQ(player->cameraProxy()->verticalMode(), CameraScriptProxy::SMOOTH_TO_GROUND);
  } while (player->inAir());
  EXPECT_GT(highest, 0.3f);

  // Falling off the ledge below the ground height: the camera follows the body down.
  placeAt(LEDGE_X + 0.01f, FLOOR_TOP + 0.01f);
  bool tracked = false;
  for (int i = 0; i < 60; ++i) {
    frame();
    // Collected over the whole fall, because the mode needs to show up in one frame at least and
    // may change again after landing.
    tracked |= player->cameraProxy()->verticalMode() == CameraScriptProxy::TRACK_BODY;
  }
  EXPECT_TRUE(tracked);
  EXPECT_FALSE(player->inAir());
  // The ground position holds the top edge of the standing body, not its feet, hence the floor's
  // height plus the body's.
  EXPECT_NEAR(player->lastKnownGroundPosition().y, LOWER_FLOOR_TOP + player->getBoundingBox().height, EPS);
}

TEST_F(PlayerTest, HostileBodiesCostTemporaryPointsFirstLessTheArmoursDefence) {
  profile->data().armor = 1;               // defence 2
  profile->data().maxHitpoints = 10;
  profile->setNumber("heart_extra", 4.0, false); // 8 more: 4 to fill up, 4 temporary
  makePlayer();
  ASSERT_EQ(player->stats().hitPoints, 10);
  ASSERT_EQ(player->stats().tempHitPoints, 4);
  // Listens before the hazard exists, so the event of the very first contact is counted.
  Recorder<Event::PlayerHurt> hurt(&events);

  addHazard(6, 1.0f, 5);
  frame();
  // 5 - 2 from the temporary 4 leaves 1; nothing is left over for the main pool.
  EXPECT_EQ(player->stats().tempHitPoints, 1);
  EXPECT_EQ(player->stats().hitPoints, 10);
  ASSERT_EQ(hurt.received.size(), 1u) << "the script turns invincible after a hit";
  // The event carries the main pool, which is still full although the temporary pool has just lost
  // 3.
  EXPECT_EQ(hurt.received[0].hitPoints, 10);
  const auto reported = messages.named("fixture-hurt");
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0]->at("hp")->number(), 10.0);
  ASSERT_EQ(audio.effects.size(), 1u);
  EXPECT_EQ(audio.effects[0].type, 8);
  EXPECT_TRUE(audio.effects[0].force);

  // Once the temporary pool is empty the rest reaches the main one, at least one point.
  configure("invincible", Scripting::CreateLuaBoolean(false));
  frame();
  EXPECT_EQ(player->stats().tempHitPoints, 0);
  EXPECT_EQ(player->stats().hitPoints, 8); // rest 4 - 2
}

// Read together, the rows say that a body hurts when it damages the player, is not blocked and has
// type 6 or 39. Type 39 must also interact with the player; type 6 hurts without that.
TEST_F(PlayerTest, WhichBodiesHurt) {
  struct Case {
    int type;
    bool interacts;
    bool damages;
    bool blocked;
    bool hurts;
  } cases[] = {
      {6, false, true, false, true},  {39, true, true, false, true}, {39, false, true, false, false},
      {6, true, false, false, false}, {6, true, true, true, false},  {12, true, true, false, false},
  };
  makePlayer();
  frames(2);
  for (const Case& c : cases) {
    PhysicalProperties other;
    other.interactionType = c.type;
    other.interactsWithPlayer = c.interacts;
    other.damagesPlayer = c.damages;
    other.blocked = c.blocked;
    other.baseDamage = 1.0f;
    const int before = player->stats().hitPoints;
    // Called directly rather than through a physics step, so the outcome depends on the flags of
    // the row and not on where the bodies are.
    player->onCollide(player->getProperty(), &other);
    EXPECT_EQ(player->stats().hitPoints < before, c.hurts) << c.type << " " << c.interacts << c.damages << c.blocked;
    // A hit leaves the player invincible and short of points. Without this reset the next row
    // would look harmless whatever its flags are.
    configure("invincible", Scripting::CreateLuaBoolean(false));
    player->heal(100);
  }
}

TEST_F(PlayerTest, HealUsesABottleTellsTheScriptAndStartsTheCooldown) {
  profile->setNumber(MAX_BOTTLES, 2, false);
  profile->setNumber(FILLED_BOTTLES, 2, false);
  makePlayer();
  // Leaves 6 - 5 = 1 point, so the bottle's 4 points show in full as 5.
  player->hit(1.0f, 5);
  ASSERT_EQ(player->stats().hitPoints, 1);

  press(InputAction::Heal);
  EXPECT_EQ(player->stats().hitPoints, 5);
  EXPECT_EQ(messages.count("fixture-bottle"), 1);
  EXPECT_EQ(profile->getNumber(FILLED_BOTTLES), 1.0);
  EXPECT_TRUE(profile->getBoolean(HEALTH_COOLDOWN));
  EXPECT_TRUE(player->timers().isRunning(Player::HEAL_COOLDOWN_TIMER));
  EXPECT_FLOAT_EQ(player->getHudInfo().healProgress, 0.0f);
  EXPECT_TRUE(player->hasInputBit(static_cast<int>(InputAction::Heal)));

  // During the cooldown no bottle is used and the cooldown runs on.
  release(InputAction::Heal);
  frames(60);
  // One filled bottle is left, so it is the cooldown and not an empty stock that refuses this
  // press.
  press(InputAction::Heal);
  EXPECT_EQ(messages.count("fixture-bottle"), 1);
  EXPECT_NEAR(player->timers().timeLeft(Player::HEAL_COOLDOWN_TIMER), 4.0, 1e-6);
  // 60 frames are 1 s of a 5 s cooldown: 1 - 4 / 5 = 0.2.
  EXPECT_NEAR(player->getHudInfo().healProgress, 0.2f, 1e-5f);
  // The remaining 4 s are 240 frames; one more absorbs rounding in the summed frame times.
  frames(241);
  EXPECT_FALSE(profile->getBoolean(HEALTH_COOLDOWN));

  // With no hit points left, heal does nothing at all.
  release(InputAction::Heal);
  // The hit at the start left the player invincible, so that is cleared before the kill.
  configure("invincible", Scripting::CreateLuaBoolean(false));
  player->tryKill(true);
  ASSERT_EQ(player->stats().hitPoints, 0);
  press(InputAction::Heal);
  EXPECT_EQ(messages.count("fixture-bottle"), 1);
  // The press is dropped before it is even recorded as held, unlike the refused press during a
  // cooldown, which is not checked here.
  EXPECT_FALSE(player->hasInputBit(static_cast<int>(InputAction::Heal)));
}

TEST_F(PlayerTest, AWarpEndsAfterFourAndAHalfSecondsOfDrawingAndAHitCancelsIt) {
  makePlayer();
  player->warpToCheckpoint();
  EXPECT_FALSE(player->canWarp());
  EXPECT_TRUE(player->compass().shown());
  // Advancing alone does not count, nor does the still picture behind a dialog; drawing does.
  for (int i = 0; i < 300; ++i) {
    player->advance(FRAME);
    player->renderStatic();
  }
  EXPECT_EQ(messages.count("warp-checkpoint"), 0);
  // 4.5 s are 270 frames. Checking after 269 and again after 271 brackets the end without
  // depending on how the frame times round.
  frames(269);
  EXPECT_EQ(messages.count("warp-checkpoint"), 0);
  EXPECT_GT(harness.drawCount(player->compass().surface()), 0);
  frames(2);
  EXPECT_EQ(messages.count("warp-checkpoint"), 1);
  EXPECT_FALSE(player->compass().shown());
  EXPECT_TRUE(player->canWarp());

  // A hit, even one the profile lets the player avoid, cancels a running warp.
  profile->setNumber("dmg_reduce", 100, false);
  player->warpToCheckpoint();
  frames(100);
  player->hit(1.0f, 1);
  // The full reduction leaves the 6 points untouched, yet the script still hears of the hit and
  // the warp is cancelled.
  EXPECT_EQ(player->stats().hitPoints, 6);
  EXPECT_EQ(messages.count("fixture-hurt"), 1);
  // After the first 100 frames an uncancelled warp would need 170 more, so 300 are plenty to show
  // that no second message comes.
  frames(300);
  EXPECT_EQ(messages.count("warp-checkpoint"), 1);

  player->inBossFight(true);
  EXPECT_FALSE(player->canWarp());
}

TEST_F(PlayerTest, LockedRealKeysAndVirtualKeys) {
  makePlayer();
  frames(2);
  Recorder<Event::VirtualKeyEvent> virtualKeys(&events);
  Recorder<Event::PlayerPressedUp> pressedUp(&events);
  Recorder<Event::PlayerTriggered> triggered(&events);
  const int jump = static_cast<int>(InputAction::Jump);

  player->lock();
  // Locking is not counted: the second call sends no further message, and one unlock further down
  // is enough to undo both.
  player->lock();
  EXPECT_EQ(messages.count("5858ef07-f24c-4695-9722-6664460bba20"), 1);
  press(InputAction::Jump);
  EXPECT_FALSE(player->hasInputBit(jump)) << "a real key while locked";
  // The third argument marks the key as virtual, which is how a script can steer the player while
  // real input is shut out.
  press(InputAction::Jump, true);
  EXPECT_TRUE(player->hasInputBit(jump)) << "a script's key while locked";
  release(InputAction::Jump);
  EXPECT_TRUE(player->hasInputBit(jump)) << "a real release while frozen";
  // Clears the scripted key that the real release could not, whether or not the player is locked.
  player->releaseAllKeys();
  EXPECT_FALSE(player->hasInputBit(jump));

  press(InputAction::Pause, true);
  press(InputAction::Pause);
  // The recorder has listened since before the virtual Jump, so a count of one also shows that
  // Jump raised no such event, and neither did the real Pause.
  ASSERT_EQ(virtualKeys.received.size(), 1u);
  EXPECT_EQ(virtualKeys.received[0].action, InputAction::Pause);

  player->unlock();
  press(InputAction::Right);
  // If this call cleared the keys as a real unlock may, a Right held at that moment would stop
  // working until pressed again.
  player->unlock();
  EXPECT_TRUE(player->hasInputBit(static_cast<int>(InputAction::Right))) << "unlocking unlocked keeps the keys";

  // Up on the ground triggers; up in the air only tells that it was pressed.
  press(InputAction::Up);
  EXPECT_EQ(pressedUp.received.size(), 1u);
  EXPECT_EQ(triggered.received.size(), 1u);
  EXPECT_EQ(messages.count("PlayerTriggered"), 1);
  // No frame runs before the next press, so the body must already count as airborne from being
  // placed here.
  placeAt(0.0f, 0.5f);
  press(InputAction::Up);
  EXPECT_EQ(pressedUp.received.size(), 2u);
  EXPECT_EQ(messages.count("PlayerPressedUp"), 2);
  EXPECT_EQ(triggered.received.size(), 1u);
}

TEST_F(PlayerTest, TheSpriteIsDrawnCentredOnTheBodyUnderTheViewMatrix) {
  makePlayer();
  frames(30);
  const Point offset{0.25f, -0.5f};
  player->setOffset(offset);
  // Drops the draws of the 30 frames before, so the first draw recorded is the player's sprite
  // from this one render.
  target.clear();
  player->render();
  ASSERT_FALSE(target.draws.empty());
  const RecordingDrawTarget::Draw& sprite = target.draws.front();
  ASSERT_EQ(sprite.surface, player->surface());
  const BoundingBox box = player->getBoundingBox();
  const auto [sx, sy] = player->surface()->scaling();
  // The sprite's position is its top left corner and the scaling is half its size, so adding sx
  // and subtracting sy gives the centre to compare with the body's.
  EXPECT_NEAR(sprite.x + sx, box.x + box.width / 2, EPS);
  EXPECT_NEAR(sprite.y - sy, box.y - box.height / 2, EPS);
  ViewPort view;
  camera.getViewPort(&view);
  // The view moves the world opposite to the camera: the camera position and the player's offset
  // are added and then negated, with a fixed vertical shift of 0.0995.
  const glm::mat4 expected =
      glm::translate(glm::mat4(1.0f), glm::vec3(-(view.x + offset.x), -(view.y + offset.y - 0.0995f), 0.0f));
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_NEAR(sprite.view[i][j], expected[i][j], EPS);
  EXPECT_NEAR(player->screenCoords().x, player->center().x - view.x - offset.x, EPS);
}

TEST_F(PlayerTest, ANotificationShowsForOneFrameAndGoldAmountsMerge) {
  makePlayer();
  Surface* notificationFont = fontSheet(Keys::Glyph::DEFAULT_FONT);
  Surface* goldFont = fontSheet(Keys::Glyph::SMALL_GUI_FONT);
  player->setNotificationText("ABC");
  target.clear();
  frame();
  // One draw for each letter of the text. Counting per font sheet keeps the sprite and the other
  // texts out of the number.
  EXPECT_EQ(harness.drawCount(notificationFont), 3);
  target.clear();
  frame();
  EXPECT_EQ(harness.drawCount(notificationFont), 0);

  // Held back during a room transition, shown once after it.
  player->setInTransition(true);
  player->setNotificationText("A");
  frame();
  player->setInTransition(false);
  target.clear();
  // Two frames but one draw: the text waited for the transition to end and then had its single
  // frame.
  frames(2);
  EXPECT_EQ(harness.drawCount(notificationFont), 1);

  player->notifyGold(10);
  frames(6);
  player->notifyGold(5);
  // Six frames, 0.1 s, after the first amount the second joins it as 15. After 18 more, 0.3 s, the
  // pop-up no longer takes new gold and a second one starts.
  ASSERT_EQ(player->goldTexts().size(), 1u);
  EXPECT_EQ(player->goldTexts().back().amount(), 15);
  frames(18);
  player->notifyGold(1);
  EXPECT_EQ(player->goldTexts().size(), 2u);
  target.clear();
  frame();
  EXPECT_EQ(harness.drawCount(goldFont), 3) << "1 and 5, then 1";

  // Once the newest is done the pop-ups leave, one per frame.
  frames(90);
  EXPECT_TRUE(player->goldTexts().empty());
}

TEST_F(PlayerTest, NothingIsDrawnWithoutHitPointsLeft) {
  makePlayer();
  player->setNotificationText("A");
  player->notifyGold(3);
  player->tryKill(true);
  player->warpToCheckpoint();
  target.clear();
  // More than the 270 frames a warp takes, so a warp that kept running would have finished by now.
  frames(300);
  for (const Surface* own : {player->surface(), player->compass().surface(), fontSheet(Keys::Glyph::DEFAULT_FONT),
                             fontSheet(Keys::Glyph::SMALL_GUI_FONT)})
    EXPECT_EQ(harness.drawCount(own), 0);
  EXPECT_EQ(player->warp().timeLeft(), CheckpointWarp::SECONDS) << "the warp stands still";
}

TEST_F(PlayerTest, AnArmourLevelOutsideTheRangeTakesTheNearestLook) {
  // Sends the log into the test's own folder so that it can be read below. It is global state and
  // is put back after the reading for the tests that follow.
  Log::Path(Utf8::ToWide(harness.dir.path()));
  // The defence is twice the level actually worn: level 7 is worn as 3 and gives 6, level -2 as 0
  // and gives 0, level 2 as itself and gives 4.
  const struct {
    int level;
    const std::string& look;
    int defence;
  } cases[] = {{7, Keys::ARMORS[3], 6}, {-2, Keys::ARMORS[0], 0}, {2, Keys::ARMORS[2], 4}};
  for (const auto& c : cases) {
    profile->data().armor = c.level;
    makePlayer();
    EXPECT_EQ(player->surface()->resourceName, c.look) << c.level;
    EXPECT_EQ(player->health().getDefence(), c.defence) << c.level;
    EXPECT_EQ(profile->armor(), c.level) << "the save is left as it is";
  }
  const std::string log = harness.dir.read(Log::LOG_FILE);
  EXPECT_NE(log.find("[warn] Armour level 7 is outside 0 to 3; the player wears level 3"), std::string::npos);
  EXPECT_NE(log.find("[warn] Armour level -2 is outside 0 to 3; the player wears level 0"), std::string::npos);
  Log::Path(Utf8::ToWide(UserFolder()));

  // A later change of armour keeps the camera on the new picture.
  player->changeArmor(1);
  EXPECT_EQ(player->surface()->resourceName, Keys::ARMORS[1]);
  // The change of armour replaced the surface. Flipping the new one must reach the look-ahead,
  // which would not happen if the camera still held the old picture.
  player->surface()->flip(FLIP_HORIZONTAL, true);
  EXPECT_FLOAT_EQ(player->getDirectionOffset(), -0.05f);
}

TEST_F(PlayerTest, AHealCooldownOfNoUsableLengthIsAlwaysOver) {
  const double inf = std::numeric_limits<double>::infinity();
  // Zero, negative, NaN and infinite lengths would spoil a division or a countdown, so none of
  // them may leave the player without healing.
  for (double length : {0.0, -3.0, std::numeric_limits<double>::quiet_NaN(), inf, -inf}) {
    profile->setNumber(HEALTH_MAX_COOLDOWN, length, false);
    profile->setNumber(FILLED_BOTTLES, 2, false);
    profile->setNumber(MAX_BOTTLES, 2, false);
    makePlayer();
    player->hit(1.0f, 4);
    press(InputAction::Heal);
    // Already full before a frame has passed, whereas an ordinary cooldown starts at 0.
    EXPECT_EQ(player->getHudInfo().healProgress, 1.0f) << length;
    frame();
    EXPECT_FALSE(profile->getBoolean(HEALTH_COOLDOWN)) << length;
    // NaN is unequal even to itself, so comparing it would fail although the profile kept the
    // value.
    if (!std::isnan(length)) {
      EXPECT_EQ(profile->getNumber(HEALTH_MAX_COOLDOWN), length);
    }
  }
}

TEST_F(PlayerTest, TheHudFollowsTheProfilesMaximum) {
  makePlayer();
  player->hit(1.0f, 3);
  profile->data().maxHitpoints = 12;
  // The hit left 3 points and no frame has run since the maximum changed, so this call itself has
  // to notice the 12 and fill up to it.
  const HudInfo info = player->getHudInfo();
  EXPECT_EQ(info.maxHitPoints, 12);
  EXPECT_EQ(info.hitPoints, 12) << "a grown maximum heals fully";
  EXPECT_FALSE(info.hasAmmo);
  EXPECT_EQ(player->currentHudItemTrack(), "");
  EXPECT_EQ(player->specialHudItemTrack(), "");
}

TEST_F(PlayerTest, ExtraHeartsFillUpThenGoToTheTemporaryPool) {
  // The player starts with 6 points and an extra heart is worth 2. With a maximum of 10, two
  // hearts fill 6 up to 10; with 6 they all become temporary; with 12, one and a half give 6 + 3 =
  // 9.
  const struct {
    int maximum;
    double extra;
    int main, temporary;
  } cases[] = {{6, 2.0, 6, 4}, {10, 2.0, 10, 0}, {12, 1.5, 9, 0}};
  for (const auto& c : cases) {
    profile->data().maxHitpoints = c.maximum;
    profile->setNumber("heart_extra", c.extra, false);
    makePlayer();
    EXPECT_EQ(player->stats().hitPoints, c.main) << c.maximum << " " << c.extra;
    EXPECT_EQ(player->stats().tempHitPoints, c.temporary) << c.maximum << " " << c.extra;
  }
}

TEST_F(PlayerTest, LeavingTheCurrentRoomLeavesNoWayIntoIt) {
  makePlayer();
  frames(3);
  ASSERT_FALSE(player->inAir());
  // Casts down from inside the start column through whatever engine the player currently has. It
  // must hit something now, or the empty result later would prove nothing.
  const auto castDown = [&] {
    return player->physicsEngine()->rayCast(player->getProperty(), {START_X + 0.03f, 0.0f}, {0.0f, -1.0f}, 2.0f);
  };
  ASSERT_FALSE(castDown().empty());

  // The next room joins before the old one lets go: the old one's leaving keeps the new one.
  TilePhysicsEngine next;
  player->addToGraph(&next, nullptr);
  harness.room->detachPlayer();
  EXPECT_TRUE(player->inAir()) << "the new room has no floor";
  EXPECT_EQ(messages.count("_detach_player"), 1);
  player->detachFromGraph(&next);
  EXPECT_TRUE(player->inAir());
  EXPECT_TRUE(castDown().empty());
  // The player belongs to no room here; moving and drawing it must still work without touching
  // either engine.
  for (int i = 0; i < 3; ++i) {
    player->advance(FRAME);
    player->render();
  }
  player->addToGraph(harness.room->physics(), harness.room->itemSpawner());
  frames(3);
  EXPECT_FALSE(player->inAir());
}

TEST_F(PlayerTest, AreaNamesRecordTwoMapConnectionsAndTellTheScript) {
  makePlayer();
  // The name implies the room before it: entering 02 marks portal P1 of 01 and portal P0 of 02 as
  // used.
  player->setAreaName("icepeak/rannok-path-02.level");
  EXPECT_TRUE(profile->mapPortalUsed("icepeak/rannok-path-01.level", "P1"));
  EXPECT_TRUE(profile->mapPortalUsed("icepeak/rannok-path-02.level", "P0"));
  player->setAreaName("duskspire/duskspire-inside-10-gargoyle.level");
  EXPECT_TRUE(profile->mapPortalUsed("duskspire/duskspire-inside-09.level", "P1"));
  const size_t visited = profile->roomsVisited();
  // A name without a known connection adds nothing to the map but is still stored and reported to
  // the script.
  player->setAreaName("crypt/ossuary.level");
  EXPECT_EQ(profile->roomsVisited(), visited);
  EXPECT_EQ(player->currentlyIn(), "crypt/ossuary.level");
  const auto areas = messages.named("fixture-area");
  ASSERT_EQ(areas.size(), 4u) << "the room's own, then three";
  EXPECT_EQ(areas[0]->at("level")->text(), "test/room.level");
  EXPECT_EQ(areas[3]->at("level")->text(), "crypt/ossuary.level");
}

TEST_F(PlayerTest, EquipmentIsDrawnOverTheCurrentPoseOnlyWhenItsSheetHasIt) {
  makePlayer();
  frames(2);
  // The composer hands over ownership. An armour sheet stands in for a shield because it has a
  // walk track, which the compass sheet lacks.
  std::unique_ptr<Surface> shield(harness.composer.create(context.resources.at(Keys::ARMORS[2]), nullptr));
  std::unique_ptr<Surface> still(harness.composer.create(context.resources.at(Keys::COMPASS_PROGRESS), nullptr));
  player->setAnimationTrack("walk", false);
  player->surface()->flip(FLIP_HORIZONTAL, true);
  // A time other than zero shows that the item takes over the moment within the track and not just
  // its name.
  player->surface()->animation->forceTime(0.3);
  target.clear();
  player->renderEquippedItem(shield.get());
  player->renderEquippedItem(still.get());
  ASSERT_EQ(target.draws.size(), 1u) << "the compass sheet has no walking pose";
  EXPECT_EQ(target.draws[0].surface, shield.get());
  EXPECT_EQ(shield->animation->currentTrack(), "walk");
  EXPECT_DOUBLE_EQ(shield->animation->totalTime(), 0.3);
  EXPECT_TRUE(shield->flipped(FLIP_HORIZONTAL));
  EXPECT_FLOAT_EQ(shield->translation(AXIS_X), player->surface()->translation(AXIS_X));
}

TEST_F(PlayerTest, PlacementRoundTrips) {
  makePlayer();
  player->translate(0.3f, -0.1f);
  EXPECT_FLOAT_EQ(player->center().x, 0.3f);
  EXPECT_FLOAT_EQ(player->center().y, -0.1f);
  const BoundingBox hit = player->getInteractionBox();
  EXPECT_FLOAT_EQ(hit.x + hit.width / 2, 0.3f);
  EXPECT_FLOAT_EQ(hit.y - hit.height / 2, -0.1f);
  // The box keeps the body's centre while its sides shrink to 0.75 and 0.7: 0.0585 by 0.14.
  EXPECT_FLOAT_EQ(hit.width, 0.75f * 0.078f);
  EXPECT_FLOAT_EQ(hit.height, 0.7f * 0.2f);
  // The top left corner of the level: nothing traversed in x, everything in y, which grows
  // upwards.
  player->setPosition(Vector2(camera.minX(), camera.maxY()));
  EXPECT_FLOAT_EQ(player->levelTraversalInX(), 0.0f);
  EXPECT_FLOAT_EQ(player->levelTraversalInY(), 1.0f);
  // Empty bounds make the width zero, so the share must come out as 0 instead of a division by
  // zero.
  camera.setLevelBounds(Bounds{});
  EXPECT_FLOAT_EQ(player->levelTraversalInX(), 0.0f) << "a room of no width";
}

} // namespace
} // namespace Velkor::Tests
