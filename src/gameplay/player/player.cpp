/*
 * Joins the body that physics moves, the sprite drawn over it, the equipment and the Lua player
 * script. The body's box holds the position: rendering places the sprite from it, and items copy
 * the sprite. advance runs timers, script, jump grace, camera and equip cycle and stores the frame
 * time, with which render then moves the sprite's animation, warp, sword and notices. addToGraph
 * and detachFromGraph link body, script and items to a room; with no room joined, the ground
 * checks report air.
 */
#include "gameplay/player/player.h"

#include "core/aggregatetimer.h"
#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "physics/tilephysicsengine.h"
#include "gameplay/player/allitems.h"
#include "gameplay/player/camerascriptproxy.h"
#include "gameplay/player/checkpointwarp.h"
#include "gameplay/player/compass.h"
#include "gameplay/player/developerview.h"
#include "profile/chancerandomizer.h"
#include "gameplay/player/equipcycle.h"
#include "gameplay/player/goldtext.h"
#include "gameplay/player/healingbottle.h"
#include "gameplay/player/inputlock.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/playerevents.h"
#include "resources/playerkeys.h"
#include "gameplay/player/playerloot.h"
#include "gameplay/player/playernotices.h"
#include "gameplay/player/playersword.h"
#include "gameplay/player/smallshield.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/camera.h"
#include "render/gridcoordsystem.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "scripting/luastack.h"
#include "scripting/scripteventaggregator.h"
#include "scripting/scriptenvironment.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

const std::string Player::SCRIPT = "scripts/special/player.lua";

namespace {

// The centre the engine reports sits this far above the body's middle.
constexpr float CENTER_RAISE = 0.034f;
// The player picture stands this far above its body on screen.
constexpr float DRAW_RAISE = 0.0995f;
constexpr float RAY_SPREAD = 0.025f;
constexpr float RAY_SLANT = 0.005f;
constexpr float ON_GROUND_REACH = 0.001f;
constexpr float LANDING_REACH = 0.5f;
constexpr float INTERACTION_WIDTH = 0.75f;
constexpr float INTERACTION_HEIGHT = 0.7f;
constexpr float BODY_MASS = 10.0f;
constexpr float BODY_CELLS = 1.5f;
constexpr float BODY_WIDTH_FACTOR = 1.3f;
constexpr float SPRITE_CELLS = 5.0f;
constexpr float SPRITE_DEPTH = 0.001f;
constexpr float SPRITE_START_Y = 0.2f;
constexpr int START_HIT_POINTS = 6;
constexpr int NATIVE_ENTITY = 6;
constexpr int SCRIPTED_ENEMY = 39;

const std::string HEART_EXTRA = "heart_extra";
const std::string DAMAGE_REDUCE = "dmg_reduce";
const std::string COMPASS_OWNED = "e982c10d-745c-40f6-8941-03dad6afc009";
const std::string DESPAWN_BONE_EVT = "5858ef07-f24c-4695-9722-6664460bba20";

const Distribution::ChanceRandomizer random;

uint32_t Bits(InputAction action) { return static_cast<uint32_t>(action); }

} // namespace

// The order in the body matters. The container must exist before the equip cycle borrows its items
// and shield, setupArmor must make the sprite before the camera follower takes it, and the sword
// must exist before its level and stance are set.
Player::Player(GameContext* context, Profile* profile, Camera* camera, Scripting::UIHost* pump)
    : timers_(std::make_unique<AggregateTimer>()),
      profile_(profile),
      context_(context),
      camera_(camera),
      pump_(pump),
      input_(std::make_unique<InputLock>()),
      health_(profile->getMaxHitpoints(), START_HIT_POINTS),
      loot_(std::make_unique<PlayerLoot>(profile)),
      notices_(std::make_unique<PlayerNotices>(context, this)),
      warp_(std::make_unique<CheckpointWarp>(this, context, [this] { warpFinished(); })),
      ownTarget_(std::make_unique<RendererTarget>(context->renderer)),
      target_(ownTarget_.get()) {
  developerView_ = std::make_unique<DeveloperView>(context);

  sword_ = std::make_unique<Equippable::PlayerSword>(this, context);
  container_ = std::make_unique<SecondaryItemContainer>(this, context);

  timers_->registerTimer(HEAL_COOLDOWN_TIMER, profile->getNumber(HEALTH_MAX_COOLDOWN),
                         [this] { Equippable::HealingBottle(this).disableCooldown(); });
  timers_->registerTimer(JUMP_GRACE_TIMER, JUMP_GRACE_SECONDS);

  cycle_ = std::make_unique<Equippable::EquipCycle>(container_->items(), container_->shield(), profile, context);

  // Calls setupArmor directly because changeArmor would also reach cameraProxy_, which does not
  // exist yet.
  setupArmor(profile->armor());
  sword_->changeTo(profile->sword());

  cameraProxy_ = std::make_unique<CameraScriptProxy>(camera, sprite_.get());
  // A first ground height taken from the sprite; readPositionFromProfile replaces it with the
  // spawn height once the body is set up.
  cameraProxy_->setGroundPosition(sprite_->translation(AXIS_Y));

  // The result serves as half extents. The box becomes twice half.h high but just 1.3 times half.w
  // wide, so halves of 0.1 give a body 0.13 wide and 0.2 high.
  const auto half = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, BODY_CELLS, BODY_CELLS});
  body_.collisionMode = Physics::ALL_FACES;
  body_.physicsType = Physics::DYNAMIC;
  body_.interactionType = Physics::PLAYER_BODY;
  body_.behaviour = 0;
  body_.signal = 0;
  body_.mass = BODY_MASS;
  body_.gravity = true;
  body_.affectedByDynamicStoppers = false;
  body_.affectedByLiquids = true;
  body_.activated = true;
  body_.resolveDynamic = false;
  body_.resolveStatic = true;
  body_.owner = this;
  body_.bb = BoundingBox{0.0f, 0.0f, BODY_WIDTH_FACTOR * half.w, 2.0f * half.h};
  // Must follow the assignment of the box, which would put the position back to zero, and the
  // making of the camera follower, whose ground height it sets.
  readPositionFromProfile();

  // The actions are registered before the script is built, so that they are in place for whatever
  // it configures.
  setupConfigure();
  script_ = std::make_unique<ScriptEnvironment>(SCRIPT, "", nullptr, ScriptEnvironment::PATH, this, context->events,
                                                profile, context->audio, nullptr, pump_, nullptr, context->i18n,
                                                nullptr, ProfileConst::QUEST_FILE);
  sword_->setStance(Equippable::NO_STRIKE);

  // An extra heart is worth two hit points. They first go towards what is missing and the surplus
  // becomes temporary: with 2 points missing and 1.5 extra hearts, extra is 3 and healTemp
  // receives 1.
  const int extra = Scripting::ToInt(2.0 * profile->getNumber(HEART_EXTRA));
  const int missing = health_.getMaxHitpoints() - health_.getHitPoints();
  heal(extra);
  if (extra - missing > 0) healTemp(extra - missing);
}

Player::~Player() = default;

// Binds the names a script may set through configure to fields of the body, the sprite, the sword
// and the player. The lambdas capture this and look up sprite_ when they run, so they still reach
// the right sprite after changeArmor has replaced it. Capturing the sprite pointer itself would
// leave it dangling.
void Player::setupConfigure() {
  const auto number = [](LuaMember* value) { return value->number(); };
  const auto flag = [](LuaMember* value) { return value->boolean(); };
  createAction("speedDownFactor", LuaTypeInfo::NUMBER,
               [this, number](LuaMember* v) { body_.speedDownFactor = static_cast<float>(number(v)); });
  createAction("portals", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { portalsEnabled_ = flag(v); });
  createAction("visible", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { sprite_->visible = flag(v); });
  createAction("accX", LuaTypeInfo::NUMBER,
               [this, number](LuaMember* v) { body_.acceleration.x = static_cast<float>(number(v)); });
  createAction("accY", LuaTypeInfo::NUMBER,
               [this, number](LuaMember* v) { body_.acceleration.y = static_cast<float>(number(v)); });
  createAction("gravity", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { body_.gravity = flag(v); });
  createAction("dropDown", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { body_.dropDown = flag(v); });
  createAction("invincible", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { invincible_ = flag(v); });
  createAction("attackRecoil", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { attackRecoil_ = flag(v); });
  createAction("resolveStatic", LuaTypeInfo::BOOLEAN, [this, flag](LuaMember* v) { body_.resolveStatic = flag(v); });
  createAction("resolveDynamic", LuaTypeInfo::BOOLEAN,
               [this, flag](LuaMember* v) { body_.resolveDynamic = flag(v); });
  createAction("alpha", LuaTypeInfo::NUMBER,
               [this, number](LuaMember* v) { sprite_->alpha(static_cast<float>(number(v))); });
  createAction("type", LuaTypeInfo::NUMBER, [this, number](LuaMember* v) { body_.type = Scripting::ToInt(number(v)); });
  createAction("swordModifier", LuaTypeInfo::NUMBER,
               [this, number](LuaMember* v) { sword_->setDamageModifier(Scripting::ToInt(number(v))); });
}

// The look.

void Player::setupArmor(int level) {
  // A level outside the table is clamped and logged, not refused: with four looks, level 5 wears
  // look 3. Defence at the end follows the clamped look, so it is 6 there and not 10.
  const int last = static_cast<int>(Keys::ARMORS.size()) - 1;
  const int look = std::clamp(level, 0, last);
  if (look != level)
    Log::Write(Log::warn, "Armour level " + std::to_string(level) + " is outside 0 to " + std::to_string(last) +
                              "; the player wears level " + std::to_string(look));
  // This destroys the previous sprite, so a holder of its raw pointer has to be given the new one.
  sprite_.reset(context_->composer->create(context_->resources.at(Keys::ARMORS[look]), nullptr));
  const auto size = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, SPRITE_CELLS, SPRITE_CELLS});
  sprite_->translate(0.0f, SPRITE_START_Y, SPRITE_DEPTH);
  sprite_->scale(size.w, size.h);
  sprite_->disableParallaxState();
  sprite_->body = &body_;
  health_.defence(2 * look);
}

// setupArmor frees the sprite the camera follower still points to, so replaceSurface has to follow
// before the follower is used again. The shield receives the level as given, not the clamped look.
void Player::changeArmor(int level) {
  setupArmor(level);
  container_->shield()->changeTo(level);
  cameraProxy_->replaceSurface(sprite_.get());
}

void Player::changeSword(int level) { sword_->changeTo(level); }

bool Player::isVisible() const { return sprite_->visible; }

void Player::setVisibility(bool visible) const { sprite_->visible = visible; }

void Player::setContrast(float contrast) const { sprite_->contrast = contrast; }

// Does nothing when the sprite has no animation.
void Player::setAnimationTrack(const std::string& name, bool keepTime) {
  if (sprite_->animation) sprite_->animation->setTrack(name, false, !keepTime, false);
}

// Placement and look are copied afresh at each draw, so an item needs no position of its own and
// follows a turn, fade or change of visibility at once. Just x and y are taken over, which leaves
// the item its own depth relative to the player.
void Player::renderEquippedItem(Surface* item) {
  const Vector3& at = sprite_->translation();
  item->translate(at.x, at.y);
  item->flip(FLIP_HORIZONTAL, sprite_->flipped(FLIP_HORIZONTAL));
  const auto [sx, sy] = sprite_->scaling();
  item->scale(sx, sy);
  item->visible = sprite_->visible;
  item->contrast = sprite_->contrast;
  item->alpha(sprite_->color().a);
  const Animation* own = sprite_->animation.get();
  if (own != nullptr && item->animation) {
    Animation& overlay = *item->animation;
    // The early return below also skips the draw, so an item whose sheet lacks the pose disappears
    // while that pose lasts.
    const std::string track = own->currentTrack();
    // A sheet without the pose would keep showing its last one over the new pose.
    if (!overlay.containsTrack(track)) return;
    // Frozen state, track, direction and time are all taken from the player, which keeps the
    // overlay on the same frame even if it was equipped in the middle of a pose.
    if (own->isFrozen())
      overlay.freeze();
    else
      overlay.thaw();
    overlay.setTrack(track, false, true, own->isReversing());
    overlay.forceTime(own->totalTime());
  }
  // A step of zero, because forceTime has already set the moment to show; a real step would run
  // the overlay ahead of the player.
  target_->draw(item, 0.0);
}

// Frame and stage.

void Player::advance(double dt) {
  timers_->reduceTick(dt);
  // Kept for render, which takes no time argument of its own.
  lastFrameTime_ = dt;
  script_->update(dt);
  // Clears the flag while jump is not held, but the ground branch further down sets it again, so
  // the clearing lasts only in the air.
  if (!input_->holds(Bits(InputAction::Jump))) graceCancelled_ = false;
  // Asked once, after the script has had its chance to change the body, and reused below, since
  // each call casts rays.
  const bool air = inAir();
  // Grace starts on the first frame off the ground and only without upward speed. A jump leaves
  // the ground rising and fails the speed test; when it later starts to fall, wasInAir_ is already
  // true and blocks it. That is why wasInAir_ is updated after this test.
  if (air && !wasInAir_ && body_.velocity.y <= 0.0f) {
    // Walked off an edge rather than jumped: a short time in which a jump still counts.
    graceCancelled_ = false;
    timers_->restart(JUMP_GRACE_TIMER);
  }
  // Landing stops the timer, so grace left over from one edge cannot carry into the next jump.
  if (!air) {
    graceCancelled_ = true;
    timers_->disable(JUMP_GRACE_TIMER);
  }
  wasInAir_ = air;
  cameraProxy_->advance(dt, !air);
  cycle_->advance(dt);
}

// Stores the step without running timers, script or jump grace, so the next render still animates
// a player who is otherwise held still.
void Player::advanceAnimationOnly(double dt) { lastFrameTime_ = dt; }

void Player::render() { renderTimeBased(lastFrameTime_); }

// The zero step reaches the sprite, warp, sword and notices alike, so drawing this way does not
// move them on.
void Player::renderStatic() { renderTimeBased(0.0); }

void Player::renderTimeBased(double dt) {
  // With no health left nothing below runs: besides the picture, the sword, warp and notices stop
  // as well, since they are driven from here.
  if (health_.noHealthLeft()) return;

  const Point middle = GetCenterPointOfBB(body_.bb);
  const auto [sx, sy] = sprite_->scaling();
  // The sprite is placed by its top-left corner and its scaling is half its size, so this centres
  // it on the body: a middle of (1, 1) with scaling 0.5 puts the corner at (0.5, 1.5).
  sprite_->translate(middle.x - sx, middle.y + sy);

  ViewPort view{};
  camera_->getViewPort(&view);
  // a and b are the point of the world that lands on the view's origin, with the offset and
  // translation worked in. Taking DRAW_RAISE off b lifts everything drawn under the matrix,
  // because the matrix moves by -b.
  const float a = view.x + renderOffset_.x - renderTranslation_.x;
  const float b = view.y + renderOffset_.y - renderTranslation_.y - DRAW_RAISE;
  const Point c = center();
  // The DRAW_RAISE taken off here cancels the one inside b, so the stored y is free of the lift:
  // with c.y 0.5, view.y 0.2 and no offsets, b is 0.1005 and the result is 0.3.
  screenCoords_ = Point{c.x - a, c.y - DRAW_RAISE - b};

  // This shift applies to all drawing up to popViewMatrix, so a return added in between would
  // leave the matrix on the target.
  target_->pushViewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(-a, -b, 0.0f)));
  target_->draw(sprite_.get(), dt);
  // A warp makes progress only through this call, so it stands still during a room transition.
  if (!inTransition_ && !input_->locked()) warp_->advance(dt, target_);
  // The sword's box follows one frame behind: placed from where the body stood last time.
  sword_->render();
  sword_->advance(dt, PlayerTypes::NORMAL);
  sword_->updatePlayerState(sprite_->flipped(FLIP_HORIZONTAL), middle.x, middle.y);
  cycle_->render();
  notices_->render(dt, target_, a, b, inTransition_);
  if (developerView_->showsOutlines())
    developerView_->drawOutlines(target_, lastFrameTime_, body_.bb, getInteractionBox(), DRAW_RAISE, *sword_, *cycle_,
                                 view, renderOffset_, renderTranslation_);
  target_->popViewMatrix();

  // Comes after the pop, so the text is not shifted along with the player's view.
  renderDebugText();
}

void Player::renderDebugText() { developerView_->drawLevelInfo(currentLevel_, target_); }

void Player::updateCameraOnPlayer(double dt) { cameraProxy_->updateCameraOnPlayer(dt); }

// Null goes back to the player's own target, so target_ can be used without a check. A target
// passed in is borrowed and must live until it is replaced.
void Player::setDrawTarget(SceneDrawTarget* target) { target_ = target != nullptr ? target : ownTarget_.get(); }

// Like setTranslation, changes where the next render draws and leaves the body where it is.
void Player::setOffset(const Point& offset) { renderOffset_ = offset; }

void Player::setTranslation(const Vector2& translation) { renderTranslation_ = translation; }

// Rooms.

void Player::addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) {
  // The query, the engine and spawner pointers and the script's spawner are set as one group;
  // detachFromGraph clears the same four together.
  physicsQuery_.setEngine(engine);
  roomEngine_ = engine;
  roomSpawner_ = spawner;
  script_->setSpawner(spawner);
  // The body is a member of the player and the engine merely borrows it, so it has to be removed
  // again before the player is destroyed.
  engine->addNonOwnedProperty(&body_);
  sword_->addToGraph(engine, spawner);
  cycle_->addToGraph(engine, spawner);
}

void Player::detachFromGraph(TilePhysicsEngine* engine) {
  engine->removeNonOwnedProperty(&body_);
  // Sent while the sword, the equip cycle and the script's spawner are still linked to the room.
  publishScriptEvent("_detach_player");
  sword_->detachFromGraph(engine);
  cycle_->detachFromGraph(engine);
  // A room that joined meanwhile stays; the one left must not be reached once it is gone.
  if (engine == roomEngine_) {
    roomEngine_ = nullptr;
    roomSpawner_ = nullptr;
    physicsQuery_.setEngine(nullptr);
    script_->setSpawner(nullptr);
  }
}

void Player::setAreaName(const std::string& level) {
  // These levels also mark a map room filed under a neighbouring level. The comparison needs the
  // full name, path and extension included.
  if (level == "icepeak/rannok-path-02.level") {
    profile_->visitMapRoom("icepeak/rannok-path-01.level", "P1");
    profile_->visitMapRoom("icepeak/rannok-path-02.level", "P0");
  } else if (level == "duskspire/duskspire-inside-10-gargoyle.level") {
    profile_->visitMapRoom("duskspire/duskspire-inside-09.level", "P1");
  }
  // The handler is optional in the script, so it is looked up before the call.
  if (script_->hasGlobal("onAreaChanged")) {
    LuaMember name = LuaMember::String(level);
    script_->call("onAreaChanged", {&name});
  }
  // Changed last, so currentlyIn still names the level being left while onAreaChanged runs.
  currentLevel_ = level;
}

std::string Player::currentlyIn() const { return currentLevel_; }

void Player::publishScriptEvent(const std::string& name) {
  Scripting::DispatchSoftEvent(name, nullptr, context_->events);
}

// Input.

void Player::actionKeyPressed(InputAction action, bool virtualKey) {
  if (!input_->admits(virtualKey)) return;
  switch (action) {
  case InputAction::Heal:
    // Returns instead of breaking, so a heal key pressed with no health left is not recorded as
    // held.
    if (health_.noHealthLeft()) return;
    healAction();
    break;
  case InputAction::Up:
    // Each of the two signals goes out twice, as a typed event and as a script event. The second
    // signal, PlayerTriggered, needs ground underfoot; pressing up in mid-air sends just the
    // first.
    context_->events->publish(Event::PlayerPressedUp{});
    publishScriptEvent("PlayerPressedUp");
    if (!inAir()) {
      context_->events->publish(Event::PlayerTriggered{});
      publishScriptEvent("PlayerTriggered");
    }
    break;
  default:
    // A pause pressed by a script is passed on as an event; a real one merely sets its bit here.
    if (virtualKey && action == InputAction::Pause) context_->events->publish(Event::VirtualKeyEvent{action});
    break;
  }
  input_->press(Bits(action), virtualKey);
}

void Player::actionKeyReleased(InputAction action, bool virtualKey) {
  input_->release(Bits(action), virtualKey);
}

// True when at least one of the given bits is held, not only when all of them are.
bool Player::hasInputBit(int mask) const { return input_->holds(static_cast<uint32_t>(mask)); }

void Player::releaseAllKeys() { input_->releaseAll(); }

uint32_t Player::heldKeys() const { return input_->mask(); }

void Player::lock() {
  // Tested first so that locking twice does not abort a warp or publish the event a second time.
  if (input_->locked()) return;
  abortWarp();
  input_->lock();
  publishScriptEvent(DESPAWN_BONE_EVT);
}

void Player::unlock() { input_->unlock(); }

bool Player::isLocked() const { return input_->locked(); }

void Player::setInTransition(bool inTransition) {
  inTransition_ = inTransition;
  // The script sets a stance again when it strikes next.
  if (inTransition) sword_->setStance(Equippable::NO_STRIKE);
}

// Healing.

void Player::healAction() {
  // A bottle object is made for each use and dropped afterwards, so nothing may be kept in it
  // between calls.
  Equippable::HealingBottle bottle(this);
  if (bottle.useBottle()) script_->call("onHealthBottle", {});
  // A timer that is already running is left alone; pressing heal again does not push its end back.
  if (bottle.cooldownEnabled() && !timers_->isRunning(HEAL_COOLDOWN_TIMER)) startHealCooldown();
}

// The length is read from the profile at each start, so a changed value applies from the next
// cooldown on.
void Player::startHealCooldown() { timers_->restart(HEAL_COOLDOWN_TIMER, profile_->getNumber(HEALTH_MAX_COOLDOWN)); }

void Player::fillBottles() { Equippable::HealingBottle(this).fill(); }

// Warp to the checkpoint.

void Player::inBossFight(bool inFight) { warp_->inBossFight(inFight); }

void Player::warpToCheckpoint() { warp_->start(); }

bool Player::canWarp() const { return warp_->canStart(); }

void Player::abortWarp() { warp_->abort(); }

const Compass& Player::compass() const { return warp_->compass(); }

bool Player::hasCompass() const { return profile_->hasBoolean(COMPASS_OWNED); }

// The compass is hidden by then.
void Player::warpFinished() {
  // Reached through the callback handed to warp_ in the constructor. The shield is put away before
  // the event goes out.
  container_->shield()->unequip();
  publishScriptEvent("warp-checkpoint");
}

// Placement.

Vector2 Player::position() const { return Vector2{body_.bb.x, body_.bb.y}; }

float Player::getPositionX() const { return body_.bb.x; }

float Player::getPositionY() const { return body_.bb.y; }

// Takes the top-left corner of the body's box, whereas translate takes the centre.
void Player::setPosition(const Vector2& position) {
  body_.bb.x = position.x;
  body_.bb.y = position.y;
}

void Player::setPositionX(float x) { body_.bb.x = x; }

void Player::setPositionY(float y) { body_.bb.y = y; }

// The inverse of center, including its raise: for a box 0.2 high, y = 1 puts the top at 1 + 0.1 -
// 0.034 = 1.066, and center then gives 1.066 - 0.1 + 0.034 = 1 again. Changing the raise in one of
// the two alone would shift the player at each round trip.
void Player::translate(float x, float y) {
  body_.bb.x = x - body_.bb.width / 2.0f;
  body_.bb.y = y + body_.bb.height / 2.0f - CENTER_RAISE;
}

// Sets the follower's ground height as well, because setPosition moves the body alone and the
// camera would keep the old height.
void Player::readPositionFromProfile() {
  setPosition(profile_->spawnPosition());
  cameraProxy_->setGroundPosition(body_.bb.y);
}

Point Player::center() const {
  const Point middle = GetCenterPointOfBB(body_.bb);
  return Point{middle.x, middle.y + CENTER_RAISE};
}

Point Player::centerGrid() const {
  const Point c = center();
  const auto grid = GridCoordSystem::TranslateNdcToGrid({c.x, c.y, 0.0f, 0.0f, 0.0f});
  return Point{grid.x, grid.y};
}

BoundingBox Player::getBoundingBox() const { return body_.bb; }

BoundingBox Player::getInteractionBox() const {
  const Point c = center();
  const float w = INTERACTION_WIDTH * body_.bb.width;
  const float h = INTERACTION_HEIGHT * body_.bb.height;
  return BoundingBox{c.x - w / 2.0f, c.y + h / 2.0f, w, h};
}

// Describes the picture, not the body. The sprite catches up with the body when it is rendered, so
// between frames this can lag behind getBoundingBox.
BoundingBox Player::boundingBoxFromSurface() const {
  const auto [sx, sy] = sprite_->scaling();
  return BoundingBox{sprite_->translation(AXIS_X), sprite_->translation(AXIS_Y), 2.0f * sx, 2.0f * sy};
}

int Player::direction() const { return sprite_->flipped(FLIP_HORIZONTAL) ? 0 : 1; }

Vector2 Player::getVelocity() const { return body_.velocity; }

void Player::updateVelocity(float vx, float vy) { body_.velocity = Vector2{vx, vy}; }

void Player::updateVelocityX(float vx) { body_.velocity.x = vx; }

void Player::updateVelocityY(float vy) { body_.velocity.y = vy; }

// Gives 0 at the camera's left limit and 1 at its right one: limits 2 and 6 with the body at 3
// give 0.25. It is not clamped, so a body beyond the limits leaves that range. Equal limits give 0
// instead of a division by zero.
float Player::levelTraversalInX() const {
  const float span = camera_->maxX() - camera_->minX();
  return span != 0.0f ? (body_.bb.x - camera_->minX()) / span : 0.0f;
}

float Player::levelTraversalInY() const {
  const float span = camera_->maxY() - camera_->minY();
  return span != 0.0f ? (body_.bb.y - camera_->minY()) / span : 0.0f;
}

// Ground and jump grace.

bool Player::notColliding(float distance) const {
  // Having no room and dropping down both count as nothing below, so inAir is then true and
  // aboutToLand false.
  if (roomEngine_ == nullptr || body_.dropDown) return true;
  const float bottom = body_.bb.y - body_.bb.height;
  const float middle = body_.bb.x + body_.bb.width / 2.0f;
  const bool rising = body_.velocity.y > 0.0f;
  const auto counts = [rising](const PhysicalProperties* hit) {
    // One jumps up through soft platforms; bodies that push nothing out are no ground.
    if (rising && (hit->interactionType == Physics::SOFT_COLLIDER || hit->softCollider)) return false;
    return hit->resolveDynamic;
  };
  // Two rays leave the underside just left and right of the middle, leaning slightly outwards. One
  // hit that counts on either is enough, so a player at an edge still stands while one ray finds
  // ground.
  for (const float side : {-1.0f, 1.0f}) {
    const auto hits = roomEngine_->rayCast(&body_, Vector2{middle + side * RAY_SPREAD, bottom},
                                           Vector2{side * RAY_SLANT, -1.0f}, distance);
    if (std::any_of(hits.begin(), hits.end(), counts)) return false;
  }
  return true;
}

// Differs from aboutToLand in reach alone: 0.001 asks whether the player stands, 0.5 looks ahead
// for ground that is coming up.
bool Player::inAir() const { return notColliding(ON_GROUND_REACH); }

bool Player::aboutToLand() const { return !notColliding(LANDING_REACH); }

// False while rising even with time left on the timer, so a jump just taken does not itself count
// as graced.
bool Player::isGraced() const { return timers_->isRunning(JUMP_GRACE_TIMER) && body_.velocity.y <= 0.0f; }

bool Player::graceCancelled() const { return graceCancelled_; }

// Sets the flag as well as stopping the timer. advance clears the flag again once jump is let go
// in the air.
void Player::cancelGrace() {
  graceCancelled_ = true;
  timers_->disable(JUMP_GRACE_TIMER);
}

// The parts the bindings reach.

ScriptedCamera* Player::scriptedCamera() { return cameraProxy_.get(); }

ScriptedSword* Player::scriptedSword() { return sword_.get(); }

ScriptedEquipCycle* Player::scriptedEquipCycle() { return cycle_.get(); }

Equippable::PlayerSword* Player::getSword() { return sword_.get(); }

// The constructor builds the sword before the container, so this can be asked too early and then
// gives null.
Equippable::SmallShield* Player::getShield() { return container_ ? container_->shield() : nullptr; }

Equippable::EquipCycle* Player::getEquipCycle() const { return cycle_.get(); }

// The player script.

void Player::configure(LuaMember* table) { runConfigurationFor(table); }

void Player::fsmInput(const std::string& name, LuaMember* args) {
  // Owns the empty table used when the caller gives no arguments and keeps it alive until the
  // script call has returned; args itself is borrowed.
  std::unique_ptr<LuaMember> empty;
  if (args == nullptr) {
    empty.reset(Scripting::CreateLuaTable({}));
    args = empty.get();
  }
  LuaMember input = LuaMember::String(name);
  script_->call("fsmInput", {&input, args});
}

std::string Player::fsmState() const {
  // A missing result or one that is not a string raises, so a caller never takes an empty name for
  // a state.
  const Scripting::LuaResults results = script_->call("fsmState", {});
  // Results come last first.
  if (results.empty() || !results.back() || !results.back()->is(LuaTypeInfo::STRING))
    throw std::out_of_range("The player script '" + SCRIPT + "' gave no state name from fsmState");
  return results.back()->text();
}

// Finds the charm as result[type][index], both counted from 0, and checks each level before
// stepping into it. A script that returns the wrong shape thus raises with the reason instead of
// causing a read past the end of a list.
Charm Player::charmMeta(CharmType type, int index) const {
  const auto fail = [&](const std::string& what) {
    return std::out_of_range("The player script '" + SCRIPT + "' describes no charm " + std::to_string(index) +
                             " of kind " + std::to_string(static_cast<int>(type)) + " in get_charm_meta: " + what);
  };
  const Scripting::LuaResults results = script_->call("get_charm_meta", {});
  if (results.empty() || !results.back()) throw fail("it gave nothing");
  const LuaMember& kinds = *results.back();
  if (!kinds.is(LuaTypeInfo::ARRAY)) throw fail("its result is no list");
  const auto kind = static_cast<size_t>(type);
  if (static_cast<int>(type) < 0 || kind >= kinds.array().size() || kinds.array()[kind] == nullptr ||
      !kinds.array()[kind]->is(LuaTypeInfo::ARRAY))
    throw fail("no list for the kind");
  const Scripting::LuaArray& charms = kinds.array()[kind]->array();
  if (index < 0 || static_cast<size_t>(index) >= charms.size() || charms[index] == nullptr ||
      !charms[index]->is(LuaTypeInfo::TABLE))
    throw fail("the list is shorter");
  const Scripting::LuaTable& entry = charms[index]->table();
  const auto text = [&](const std::string& key) {
    const auto found = entry.find(key);
    if (found == entry.end() || found->second == nullptr || !found->second->is(LuaTypeInfo::STRING))
      throw fail("the entry has no text '" + key + "'");
    return found->second->text();
  };
  return Charm{text("title"), text("description")};
}

void Player::debug_toggleFreeMode() { fsmInput("dbg_free_mode", nullptr); }

void Player::debug_setLevelInfoOverlay(bool on) { developerView_->showLevelInfo(on); }

void Player::debug_setOutlineRendering(bool on) { developerView_->showOutlines(on); }

// Notices.

void Player::setNotificationText(const std::string& text) { notices_->setNotice(text, centerGrid()); }

void Player::notifyGold(int amount) { notices_->addGold(amount); }

const std::deque<UI::GoldText>& Player::goldTexts() const { return notices_->goldTexts(); }

// Health and damage.

void Player::hit(float multiplier, int damage) {
  // Leaves before any side effect: no sound, no aborted warp and no playerHurt call.
  if (godMode_ || invincible_) return;
  // The hit costs health when the truncated roll is at least avoid. With avoid at 20, a random
  // value of 0.15 gives 14.85, cut to 14, and the health stays as it is; 0.5 gives 49 and the hit
  // lands. A profile without the number means 0.
  const double avoid = profile_->hasNumber(DAMAGE_REDUCE) ? profile_->getNumber(DAMAGE_REDUCE) : 0.0;
  if (static_cast<int>(random.next() * 99.0) >= avoid)
    health_.hit(Scripting::ToInt(static_cast<float>(damage) * multiplier));
  // From here on an avoided hit is treated like one that landed: it sounds, aborts the warp and is
  // reported with unchanged health. A hit that takes the last health makes no hurt sound.
  if (!health_.noHealthLeft() && context_->audio != nullptr)
    context_->audio->playSoundFx(Sounds::PLAYER_HURT, 1.0f, true);
  abortWarp();
  context_->events->publish(Event::PlayerHurt{health_.getHitPoints()});
  LuaMember left = LuaMember::Number(health_.getHitPoints());
  script_->call("playerHurt", {&left});
}

// ignoreGodMode passes over god mode alone; a player made invincible through configure survives
// either way.
void Player::tryKill(bool ignoreGodMode) {
  if (invincible_ || (godMode_ && !ignoreGodMode)) return;
  // Keeps the event and the script call from going out again for a player who already has no
  // health left.
  if (health_.noHealthLeft()) return;
  health_.kill();
  abortWarp();
  context_->events->publish(Event::PlayerHurt{0});
  LuaMember left = LuaMember::Number(0);
  script_->call("playerHurt", {&left});
}

void Player::heal(int hitPoints) { health_.heal(hitPoints); }

void Player::healTemp(int hitPoints) { health_.healTemp(hitPoints); }

PlayerStats Player::stats() const {
  return PlayerStats{health_.getHitPoints(), health_.getMaxHitpoints(), health_.getTempHitPoints()};
}

void Player::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  // A scripted enemy must also be marked as interacting with the player; a native one needs no
  // such mark. hit tests invincible_ again for its other callers and adds god mode.
  const bool hostile = other->interactionType == NATIVE_ENTITY ||
                       (other->interactionType == SCRIPTED_ENEMY && other->interactsWithPlayer);
  if (!hostile || other->blocked || !other->damagesPlayer || invincible_) return;
  // A body that pushes nothing out hurts only where its owner says it can strike.
  if (!other->resolveDynamic && other->owner != nullptr && !other->owner->insideActionArea(getInteractionBox()))
    return;
  hit(other->baseDamage, other->damageMultiplier);
}

void Player::recoil(PhysicalProperties* other) {
  // On the ground the script's attackRecoil setting decides; in the air recoil goes through
  // without asking it. The push itself is left to the script, which gets the other body's box.
  if (!attackRecoil_ && !inAir()) return;
  LuaMember x = LuaMember::Number(other->bb.x);
  LuaMember y = LuaMember::Number(other->bb.y);
  LuaMember w = LuaMember::Number(other->bb.width);
  LuaMember h = LuaMember::Number(other->bb.height);
  LuaMember triggers = LuaMember::Boolean(other->triggersRecoil);
  script_->call("recoil", {&x, &y, &w, &h, &triggers});
}

void Player::updateRoomOfDeath(const Point& at) { profile_->setRoomOfDeath(currentLevel_, at.x, at.y); }

// More than a read: when the profile's maximum has grown, asking for the HUD raises the health
// limit and heals. A profile maximum that is lower changes nothing.
HudInfo Player::getHudInfo() {
  if (profile_->getMaxHitpoints() > health_.getMaxHitpoints()) {
    health_.updateMaxHitPoints(profile_->getMaxHitpoints());
    health_.heal();
  }
  HudInfo info;
  info.maxHitPoints = health_.getMaxHitpoints();
  info.tempHitPoints = health_.getTempHitPoints();
  info.hitPoints = health_.getHitPoints();
  info.hasAmmo = cycle_->equippedHasAmmo();
  info.ammoCount = cycle_->equippedAmmoCount();
  info.gold = profile_->gold();
  // Progress is the share of the cooldown already over: 4 left of 10 gives 0.6. The clamp covers a
  // profile value that shrank while the timer ran, where 12 left of 10 would give -0.2.
  const double cooldown = profile_->getNumber(HEALTH_MAX_COOLDOWN);
  // A cooldown of no length (or none readable) is always over.
  info.healProgress = cooldown > 0.0
                          ? std::clamp(static_cast<float>(1.0 - timers_->timeLeft(HEAL_COOLDOWN_TIMER) / cooldown),
                                       0.0f, 1.0f)
                          : 1.0f;
  return info;
}

std::string Player::currentHudItemTrack() const { return cycle_->iconTrack(); }

std::string Player::specialHudItemTrack() const { return cycle_->specialIconTrack(); }

// The camera follower.

Vector2 Player::lastKnownGroundPosition() const { return cameraProxy_->lastKnownGroundPosition(); }

void Player::moveGroundPositionBy(float dy) { cameraProxy_->moveGroundPositionBy(dy); }

void Player::setGroundPosition(float y) { cameraProxy_->setGroundPosition(y); }

float Player::getDirectionOffset() { return cameraProxy_->getDirectionOffset(); }

void Player::setPreferredCamSnap(float y) { cameraProxy_->setPreferredCamSnap(y); }

std::vector<Inventory::LootCategory*> Player::weighedLootTable() { return loot_->generateTable(); }

} // namespace Velkor
