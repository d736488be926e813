#include "gameplay/player/player.h"

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "physics/tilephysicsengine.h"
#include "gameplay/player/allitems.h"
#include "gameplay/player/camerascriptproxy.h"
#include "profile/chancerandomizer.h"
#include "gameplay/player/equipcycle.h"
#include "gameplay/player/healingbottle.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/playerevents.h"
#include "gameplay/player/playerkeys.h"
#include "gameplay/player/playersword.h"
#include "gameplay/player/smallshield.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/fontcache.h"
#include "render/gridcoordsystem.h"
#include "render/inputoverlay.h"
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
constexpr double GOLD_MERGE_SECONDS = 0.2;
constexpr int NATIVE_ENTITY = 6;
constexpr int SCRIPTED_ENEMY = 39;
constexpr float NOTIFICATION_WIDTH = 10.0f;
constexpr float TEXT_DEPTH = 1.0f;
constexpr float LEVEL_INFO_X = -11.0f;
constexpr float LEVEL_INFO_Y = -6.0f;

const std::string HEART_EXTRA = "heart_extra";
const std::string DAMAGE_REDUCE = "dmg_reduce";
const std::string COMPASS_OWNED = "e982c10d-745c-40f6-8941-03dad6afc009";
const std::string DESPAWN_BONE_EVT = "5858ef07-f24c-4695-9722-6664460bba20";

const Distribution::ChanceRandomizer random;

uint32_t Bits(InputAction action) { return static_cast<uint32_t>(action); }

} // namespace

Player::Loot::Loot(Profile* profile)
    : coin(0.5, Keys::COIN, 1.0f, true),
      coinStack(0.1, Keys::COIN_COLLECTION, 1.0f, true),
      nothing(0.75, "", 1.0f, true),
      smallHealth(0.0, Keys::SMALL_HEALTH, 0.35f, true),
      magnusAmmo(0, profile, MAGNUS_MAX_AMMO, MAGNUS_AMMO, Keys::MAGNUS_AMMO, 0.5f),
      flintlockAmmo(4, profile, FLINT_MAX_AMMO, FLINT_AMMO, Keys::FLINTLOCK_AMMO, 0.5f) {}

std::vector<Inventory::LootCategory*> Player::Loot::generateTable() {
  return {&coin, &coinStack, &smallHealth, &nothing, &magnusAmmo, &flintlockAmmo};
}

Player::Player(GameContext* context, Profile* profile, Camera* camera, Scripting::UIHost* pump)
    : notificationText_(context, Keys::Glyph::DEFAULT_FONT),
      levelInfoText_(context, Keys::Glyph::DEFAULT_FONT),
      profile_(profile),
      context_(context),
      camera_(camera),
      pump_(pump),
      health_(profile->getMaxHitpoints(), START_HIT_POINTS),
      loot_(profile),
      compass_(this, context),
      ownTarget_(std::make_unique<RendererTarget>(context->renderer)),
      target_(ownTarget_.get()) {
  const int colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}};
  for (int i = 0; i < 4; ++i) {
    outlines_[i].reset(context->composer->createSolidColor(colours[i][0], colours[i][1], colours[i][2]));
    outlines_[i]->alpha(0.5f);
  }

  sword_ = std::make_unique<Equippable::PlayerSword>(this, context);
  container_ = std::make_unique<SecondaryItemContainer>(this, context);

  timers_.registerTimer(HEAL_COOLDOWN_TIMER, profile->getNumber(HEALTH_MAX_COOLDOWN),
                        [this] { Equippable::HealingBottle(this).disableCooldown(); });
  timers_.registerTimer(JUMP_GRACE_TIMER, JUMP_GRACE_SECONDS);
  warpTimers_.registerTimer(WARP_TIMER, WARP_SECONDS, [this] { warpFinished(); });

  cycle_ = std::make_unique<Equippable::EquipCycle>(container_->items(), container_->shield(), profile, context);

  setupArmor(profile->armor());
  sword_->changeTo(profile->sword());

  cameraProxy_ = std::make_unique<CameraScriptProxy>(camera, sprite_.get());
  cameraProxy_->setGroundPosition(sprite_->translation(AXIS_Y));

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
  readPositionFromProfile();

  setupConfigure();
  script_ = std::make_unique<ScriptEnvironment>(SCRIPT, "", nullptr, ScriptEnvironment::PATH, this, context->events,
                                                profile, context->audio, nullptr, pump_, nullptr, context->i18n,
                                                nullptr, ProfileConst::QUEST_FILE);
  sword_->setStance(Equippable::NO_STRIKE);

  const int extra = Scripting::ToInt(2.0 * profile->getNumber(HEART_EXTRA));
  const int missing = health_.getMaxHitpoints() - health_.getHitPoints();
  heal(extra);
  if (extra - missing > 0) healTemp(extra - missing);
}

Player::~Player() = default;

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
  const int last = static_cast<int>(Keys::ARMORS.size()) - 1;
  const int look = std::clamp(level, 0, last);
  if (look != level)
    Log::Write(Log::warn, "Armour level " + std::to_string(level) + " is outside 0 to " + std::to_string(last) +
                              "; the player wears level " + std::to_string(look));
  sprite_.reset(context_->composer->create(context_->resources.at(Keys::ARMORS[look]), nullptr));
  const auto size = GridCoordSystem::TranslateGridToNdc({0.0f, 0.0f, 0.0f, SPRITE_CELLS, SPRITE_CELLS});
  sprite_->translate(0.0f, SPRITE_START_Y, SPRITE_DEPTH);
  sprite_->scale(size.w, size.h);
  sprite_->disableParallaxState();
  sprite_->body = &body_;
  health_.defence(2 * look);
}

void Player::changeArmor(int level) {
  setupArmor(level);
  container_->shield()->changeTo(level);
  cameraProxy_->replaceSurface(sprite_.get());
}

void Player::changeSword(int level) { sword_->changeTo(level); }

bool Player::isVisible() const { return sprite_->visible; }

void Player::setVisibility(bool visible) const { sprite_->visible = visible; }

void Player::setContrast(float contrast) const { sprite_->contrast = contrast; }

void Player::setAnimationTrack(const std::string& name, bool keepTime) {
  if (sprite_->animation) sprite_->animation->setTrack(name, false, !keepTime, false);
}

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
    const std::string track = own->currentTrack();
    // A sheet without the pose would keep showing its last one over the new pose.
    if (!overlay.containsTrack(track)) return;
    if (own->isFrozen())
      overlay.freeze();
    else
      overlay.thaw();
    overlay.setTrack(track, false, true, own->isReversing());
    overlay.forceTime(own->totalTime());
  }
  target_->draw(item, 0.0);
}

// Frame and stage.

void Player::advance(double dt) {
  timers_.reduceTick(dt);
  lastFrameTime_ = dt;
  script_->update(dt);
  if ((inputMask_ & Bits(InputAction::Jump)) == 0) graceCancelled_ = false;
  const bool air = inAir();
  if (air && !wasInAir_ && body_.velocity.y <= 0.0f) {
    // Walked off an edge rather than jumped: a short time in which a jump still counts.
    graceCancelled_ = false;
    timers_.restart(JUMP_GRACE_TIMER);
  }
  if (!air) {
    graceCancelled_ = true;
    timers_.disable(JUMP_GRACE_TIMER);
  }
  wasInAir_ = air;
  cameraProxy_->advance(dt, !air);
  cycle_->advance(dt);
}

void Player::advanceAnimationOnly(double dt) { lastFrameTime_ = dt; }

void Player::render() { renderTimeBased(lastFrameTime_); }

void Player::renderStatic() { renderTimeBased(0.0); }

void Player::renderTimeBased(double dt) {
  if (health_.noHealthLeft()) return;

  const Point middle = GetCenterPointOfBB(body_.bb);
  const auto [sx, sy] = sprite_->scaling();
  sprite_->translate(middle.x - sx, middle.y + sy);

  camera_->getViewPort(&viewPort_);
  const float a = viewPort_.x + renderOffset_.x - renderTranslation_.x;
  const float b = viewPort_.y + renderOffset_.y - renderTranslation_.y - DRAW_RAISE;
  const Point c = center();
  screenCoords_ = Point{c.x - a, c.y - DRAW_RAISE - b};

  target_->pushViewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(-a, -b, 0.0f)));
  target_->draw(sprite_.get(), dt);
  if (!inTransition_ && inputEnabled_ == 1) {
    warpTimers_.reduceTick(dt);
    compass_.render(dt, target_);
  }
  // The sword's box follows one frame behind: placed from where the body stood last time.
  sword_->render();
  sword_->advance(dt, PlayerTypes::NORMAL);
  sword_->updatePlayerState(sprite_->flipped(FLIP_HORIZONTAL), middle.x, middle.y);
  cycle_->render();
  if (notificationShown_ && !inTransition_) {
    keepNotificationOnScreen(a, b);
    notificationText_.update(dt, target_);
    notificationShown_ = false;
  }
  if (!goldTexts_.empty() && goldTexts_.back().done()) goldTexts_.pop_back();
  for (UI::GoldText& text : goldTexts_) text.update(dt, target_);
  if (outlineRendering_) drawOutlines(lastFrameTime_);
  target_->popViewMatrix();

  renderDebugText();
}

void Player::drawOutlines(double dt) {
  const BoundingBox boxes[2] = {body_.bb, getInteractionBox()};
  const float depths[2] = {1.1f, 1.2f};
  for (int i = 0; i < 2; ++i) {
    Surface* outline = outlines_[i].get();
    outline->translate(boxes[i].x, boxes[i].y - DRAW_RAISE, depths[i]);
    outline->scale(boxes[i].width / 2.0f, boxes[i].height / 2.0f);
    target_->draw(outline, dt);
  }
  const Point offset = renderOffset_;
  sword_->renderDebugOutlines(outlines_[2].get(), target_, viewPort_, offset, renderTranslation_);
  cycle_->renderDebugOutlines(outlines_[3].get(), target_, viewPort_, offset, renderTranslation_);
}

void Player::renderDebugText() {
  if (!levelInfoOverlay_) return;
  levelInfoText_.write(currentLevel_, LEVEL_INFO_X, LEVEL_INFO_Y, TEXT_DEPTH);
  levelInfoText_.update(0.0, target_);
}

void Player::updateCameraOnPlayer(double dt) { cameraProxy_->updateCameraOnPlayer(dt); }

void Player::setDrawTarget(SceneDrawTarget* target) { target_ = target != nullptr ? target : ownTarget_.get(); }

void Player::setOffset(const Point& offset) { renderOffset_ = offset; }

void Player::setTranslation(const Vector2& translation) { renderTranslation_ = translation; }

// Rooms.

void Player::addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) {
  physicsQuery_.setEngine(engine);
  roomEngine_ = engine;
  roomSpawner_ = spawner;
  script_->setSpawner(spawner);
  engine->addNonOwnedProperty(&body_);
  sword_->addToGraph(engine, spawner);
  cycle_->addToGraph(engine, spawner);
}

void Player::detachFromGraph(TilePhysicsEngine* engine) {
  engine->removeNonOwnedProperty(&body_);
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
  if (level == "icepeak/rannok-path-02.level") {
    profile_->visitMapRoom("icepeak/rannok-path-01.level", "P1");
    profile_->visitMapRoom("icepeak/rannok-path-02.level", "P0");
  } else if (level == "duskspire/duskspire-inside-10-gargoyle.level") {
    profile_->visitMapRoom("duskspire/duskspire-inside-09.level", "P1");
  }
  if (script_->hasGlobal("onAreaChanged")) {
    LuaMember name = LuaMember::String(level);
    script_->call("onAreaChanged", {&name});
  }
  currentLevel_ = level;
}

std::string Player::currentlyIn() const { return currentLevel_; }

void Player::publishScriptEvent(const std::string& name) {
  Scripting::DispatchSoftEvent(name, nullptr, context_->events);
}

// Input.

void Player::actionKeyPressed(InputAction action, bool virtualKey) {
  if (!virtualKey && inputEnabled_ == 0) return;
  switch (action) {
  case InputAction::Heal:
    if (health_.noHealthLeft()) return;
    healAction();
    break;
  case InputAction::Up:
    context_->events->publish(Event::PlayerPressedUp{});
    publishScriptEvent("PlayerPressedUp");
    if (!inAir()) {
      context_->events->publish(Event::PlayerTriggered{});
      publishScriptEvent("PlayerTriggered");
    }
    break;
  default:
    if (virtualKey && action == InputAction::Pause) context_->events->publish(Event::VirtualKeyEvent{action});
    break;
  }
  if (virtualKey || inputFrozen_ == 0) inputMask_ |= Bits(action);
}

void Player::actionKeyReleased(InputAction action, bool virtualKey) {
  if (!virtualKey && (inputEnabled_ == 0 || inputFrozen_ != 0)) return;
  inputMask_ &= ~Bits(action);
}

bool Player::hasInputBit(int mask) const { return (inputMask_ & static_cast<uint32_t>(mask)) != 0; }

void Player::releaseAllKeys() { inputMask_ = 0; }

void Player::lock() {
  if (inputEnabled_ != 1) return;
  abortWarp();
  inputEnabled_ = 0;
  inputFrozen_ = 1;
  inputMask_ = 0;
  publishScriptEvent(DESPAWN_BONE_EVT);
}

void Player::unlock() {
  if (inputEnabled_ == 1) return;
  inputEnabled_ = 1;
  inputFrozen_ = 0;
  inputMask_ = 0;
}

void Player::setInTransition(bool inTransition) {
  inTransition_ = inTransition;
  // The script sets a stance again when it strikes next.
  if (inTransition) sword_->setStance(Equippable::NO_STRIKE);
}

// Healing.

void Player::healAction() {
  Equippable::HealingBottle bottle(this);
  if (bottle.useBottle()) script_->call("onHealthBottle", {});
  if (bottle.cooldownEnabled() && !timers_.isRunning(HEAL_COOLDOWN_TIMER)) startHealCooldown();
}

void Player::startHealCooldown() { timers_.restart(HEAL_COOLDOWN_TIMER, profile_->getNumber(HEALTH_MAX_COOLDOWN)); }

void Player::fillBottles() { Equippable::HealingBottle(this).fill(); }

// Warp to the checkpoint.

void Player::inBossFight(bool inFight) {
  bossFight_ = inFight;
  if (inFight) abortWarp();
}

void Player::warpToCheckpoint() {
  warpTimers_.restart(WARP_TIMER);
  compass_.show();
}

bool Player::canWarp() const { return !bossFight_ && !warpTimers_.isRunning(WARP_TIMER); }

void Player::abortWarp() {
  warpTimers_.disable(WARP_TIMER);
  compass_.hide();
}

bool Player::hasCompass() const { return profile_->hasBoolean(COMPASS_OWNED); }

void Player::warpFinished() {
  compass_.hide();
  container_->shield()->unequip();
  publishScriptEvent("warp-checkpoint");
}

// Placement.

Vector2 Player::position() const { return Vector2{body_.bb.x, body_.bb.y}; }

float Player::getPositionX() const { return body_.bb.x; }

float Player::getPositionY() const { return body_.bb.y; }

void Player::setPosition(const Vector2& position) {
  body_.bb.x = position.x;
  body_.bb.y = position.y;
}

void Player::setPositionX(float x) { body_.bb.x = x; }

void Player::setPositionY(float y) { body_.bb.y = y; }

void Player::translate(float x, float y) {
  body_.bb.x = x - body_.bb.width / 2.0f;
  body_.bb.y = y + body_.bb.height / 2.0f - CENTER_RAISE;
}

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

BoundingBox Player::boundingBoxFromSurface() const {
  const auto [sx, sy] = sprite_->scaling();
  return BoundingBox{sprite_->translation(AXIS_X), sprite_->translation(AXIS_Y), 2.0f * sx, 2.0f * sy};
}

int Player::direction() const { return sprite_->flipped(FLIP_HORIZONTAL) ? 0 : 1; }

Vector2 Player::getVelocity() const { return body_.velocity; }

void Player::updateVelocity(float vx, float vy) { body_.velocity = Vector2{vx, vy}; }

void Player::updateVelocityX(float vx) { body_.velocity.x = vx; }

void Player::updateVelocityY(float vy) { body_.velocity.y = vy; }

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
  if (roomEngine_ == nullptr || body_.dropDown) return true;
  const float bottom = body_.bb.y - body_.bb.height;
  const float middle = body_.bb.x + body_.bb.width / 2.0f;
  const bool rising = body_.velocity.y > 0.0f;
  const auto counts = [rising](const PhysicalProperties* hit) {
    // One jumps up through soft platforms; bodies that push nothing out are no ground.
    if (rising && (hit->interactionType == Physics::SOFT_COLLIDER || hit->softCollider)) return false;
    return hit->resolveDynamic;
  };
  for (const float side : {-1.0f, 1.0f}) {
    const auto hits = roomEngine_->rayCast(&body_, Vector2{middle + side * RAY_SPREAD, bottom},
                                           Vector2{side * RAY_SLANT, -1.0f}, distance);
    if (std::any_of(hits.begin(), hits.end(), counts)) return false;
  }
  return true;
}

bool Player::inAir() const { return notColliding(ON_GROUND_REACH); }

bool Player::aboutToLand() const { return !notColliding(LANDING_REACH); }

bool Player::isGraced() const { return timers_.isRunning(JUMP_GRACE_TIMER) && body_.velocity.y <= 0.0f; }

bool Player::graceCancelled() const { return graceCancelled_; }

void Player::cancelGrace() {
  graceCancelled_ = true;
  timers_.disable(JUMP_GRACE_TIMER);
}

// The parts the bindings reach.

ScriptedCamera* Player::scriptedCamera() { return cameraProxy_.get(); }

ScriptedSword* Player::scriptedSword() { return sword_.get(); }

ScriptedEquipCycle* Player::scriptedEquipCycle() { return cycle_.get(); }

Equippable::PlayerSword* Player::getSword() { return sword_.get(); }

Equippable::SmallShield* Player::getShield() { return container_ ? container_->shield() : nullptr; }

Equippable::EquipCycle* Player::getEquipCycle() const { return cycle_.get(); }

// The player script.

void Player::configure(LuaMember* table) { runConfigurationFor(table); }

void Player::fsmInput(const std::string& name, LuaMember* args) {
  std::unique_ptr<LuaMember> empty;
  if (args == nullptr) {
    empty.reset(Scripting::CreateLuaTable({}));
    args = empty.get();
  }
  LuaMember input = LuaMember::String(name);
  script_->call("fsmInput", {&input, args});
}

std::string Player::fsmState() const {
  const Scripting::LuaResults results = script_->call("fsmState", {});
  // Results come last first.
  if (results.empty() || !results.back() || !results.back()->is(LuaTypeInfo::STRING))
    throw std::out_of_range("The player script '" + SCRIPT + "' gave no state name from fsmState");
  return results.back()->text();
}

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

// Notices.

void Player::setNotificationText(const std::string& text) {
  notificationShown_ = true;
  const Point grid = centerGrid();
  notificationText_.write(text, grid.x + 0.5f, grid.y + 0.5f, TEXT_DEPTH);
  notificationText_.maxWidth(NOTIFICATION_WIDTH);
  notificationText_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
}

// The notice floats over the player's head; by the edge of the view (a signpost by a room's
// wall) it slides along the edge to stay whole on the screen.
void Player::keepNotificationOnScreen(float viewX, float viewY) {
  const float scale = Font::Cache::get().font(Keys::Glyph::DEFAULT_FONT).scale;
  int widest = 0;
  for (const Text::GlyphRow& row : notificationText_.rows()) widest = std::max(widest, row.cells);
  const float width = static_cast<float>(widest) * scale;
  const auto [x, y] = notificationText_.origin();
  // Rows are centred half a cell right of the origin (a block of NOTIFICATION_WIDTH cells
  // centred on one cell); grid positions are the glyphs' top-left corners.
  const float centre = x + 0.5f;
  // The screen's corners where a glyph's top-left corner would lie (Surface::translateGrid's inverse).
  const auto gridOf = [](float ndcX, float ndcY) {
    const auto grid = GridCoordSystem::TranslateNdcToGrid({ndcX, ndcY, 0.0f, 0.0f, 0.0f});
    return Point{grid.x + 1.0f, grid.y - 1.0f};
  };
  const Point lowLeft = gridOf(viewX - 1.0f, viewY - 1.0f);
  const Point highRight = gridOf(viewX + 1.0f, viewY + 1.0f);
  const float shiftX =
      std::max(0.0f, lowLeft.x + 0.5f * width - centre) - std::max(0.0f, centre + 0.5f * width - highRight.x);
  const float top = std::max(std::min(y, highRight.y), lowLeft.y + notificationText_.height());
  notificationText_.translateGrid(x + shiftX, top);
}

void Player::notifyGold(int amount) {
  // Pickups in quick succession add up in one rising number.
  if (!goldTexts_.empty() && goldTexts_.back().livedFor() < GOLD_MERGE_SECONDS)
    goldTexts_.back().increase(amount);
  else
    goldTexts_.emplace_back(context_, this, amount);
}

// Health and damage.

void Player::hit(float multiplier, int damage) {
  if (godMode_ || invincible_) return;
  const double avoid = profile_->hasNumber(DAMAGE_REDUCE) ? profile_->getNumber(DAMAGE_REDUCE) : 0.0;
  if (static_cast<int>(random.next() * 99.0) >= avoid)
    health_.hit(Scripting::ToInt(static_cast<float>(damage) * multiplier));
  if (!health_.noHealthLeft() && context_->audio != nullptr)
    context_->audio->playSoundFx(Sounds::PLAYER_HURT, 1.0f, true);
  abortWarp();
  context_->events->publish(Event::PlayerHurt{health_.getHitPoints()});
  LuaMember left = LuaMember::Number(health_.getHitPoints());
  script_->call("playerHurt", {&left});
}

void Player::tryKill(bool ignoreGodMode) {
  if (invincible_ || (godMode_ && !ignoreGodMode)) return;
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
  const bool hostile = other->interactionType == NATIVE_ENTITY ||
                       (other->interactionType == SCRIPTED_ENEMY && other->interactsWithPlayer);
  if (!hostile || other->blocked || !other->damagesPlayer || invincible_) return;
  // A body that pushes nothing out hurts only where its owner says it can strike.
  if (!other->resolveDynamic && other->owner != nullptr && !other->owner->insideActionArea(getInteractionBox()))
    return;
  hit(other->baseDamage, other->damageMultiplier);
}

void Player::recoil(PhysicalProperties* other) {
  if (!attackRecoil_ && !inAir()) return;
  LuaMember x = LuaMember::Number(other->bb.x);
  LuaMember y = LuaMember::Number(other->bb.y);
  LuaMember w = LuaMember::Number(other->bb.width);
  LuaMember h = LuaMember::Number(other->bb.height);
  LuaMember triggers = LuaMember::Boolean(other->triggersRecoil);
  script_->call("recoil", {&x, &y, &w, &h, &triggers});
}

void Player::updateRoomOfDeath(const Point& at) { profile_->setRoomOfDeath(currentLevel_, at.x, at.y); }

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
  const double cooldown = profile_->getNumber(HEALTH_MAX_COOLDOWN);
  // A cooldown of no length (or none readable) is always over.
  info.healProgress = cooldown > 0.0
                          ? std::clamp(static_cast<float>(1.0 - timers_.timeLeft(HEAL_COOLDOWN_TIMER) / cooldown),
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

std::vector<Inventory::LootCategory*> Player::weighedLootTable() { return loot_.generateTable(); }

} // namespace Velkor
