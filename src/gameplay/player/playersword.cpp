/*
 * Keeps one hit box and one sprite for the carried sword and moves the box according to the
 * current stance. The position from updatePlayerState and the stance from setStance are only
 * stored; advance turns them into a box and switches it on or off. The sword level drives both
 * sprite and base damage through setupSword, which the constructor calls and a later level change
 * can call again.
 */
#include "gameplay/player/playersword.h"

#include "core/logger.h"
#include "physics/tilephysicsengine.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/surface.h"

#include <algorithm>

namespace Velkor::Equippable {

namespace {

constexpr int32_t PLAYER_WEAPON = 99999999;
constexpr int32_t SWORD_SCRIPT_TYPE = 1001;

// The forward strike reaches from half a cell in front of the centre, from 0.16 above it
// to 0.05 below; the downward one hangs from 0.08 to 0.23 below it.
constexpr float FORWARD_GAP = 0.04f;
constexpr float FORWARD_TOP = 0.16f;
constexpr float FORWARD_HEIGHT = 0.21f;
constexpr float DOWN_WIDTH = 0.063f;
constexpr float DOWN_TOP = -0.08f;
constexpr float DOWN_HEIGHT = 0.15f;

} // namespace

PlayerSword::PlayerSword(ItemOwner* owner, GameContext* context) : owner_(owner), context_(context) {
  body_.collisionMode = Physics::ALL_FACES;
  body_.damageMultiplier = 1;
  body_.mass = 0.0f;
  body_.physicsType = Physics::DYNAMIC;
  body_.interactionType = PLAYER_WEAPON;
  body_.behaviour = 0;
  body_.signal = 0;
  body_.bb = BoundingBox::ZeroedBox;
  body_.activated = false;
  body_.gravity = false;
  // Nothing pushes the box and it pushes nothing.
  body_.resolveStatic = false;
  body_.resolveDynamic = false;
  body_.affectedByLiquids = true;
  body_.interactsWithPlayer = false;
  body_.interactsWithPlayerSword = true;
  body_.damagesPlayer = false;
  body_.damagesEnemy = true;
  body_.consumesLoot = true;
  body_.type = SWORD_SCRIPT_TYPE;
  body_.owner = nullptr;
  const Profile* profile = owner->getProfile();
  setupSword(profile != nullptr ? profile->sword() : 0);
}

PlayerSword::~PlayerSword() = default;

void PlayerSword::setupSword(int level) {
  const int last = static_cast<int>(Keys::SWORDS.size()) - 1;
  // The clamped value picks both the sheet and the damage, so they stay in step: level 0 gives
  // damage 1, and a level of -3 is logged and then treated as 0.
  const int look = std::clamp(level, 0, last);
  if (look != level)
    Log::Write(Log::warn, "Sword level " + std::to_string(level) + " is outside 0 to " + std::to_string(last) +
                              "; the player carries level " + std::to_string(look));
  sprite_ = MakeItemSprite(context_, Keys::SWORDS[look], SPRITE_DEPTH);
  body_.baseDamage = static_cast<float>(look + 1);
}

void PlayerSword::updatePlayerState(bool facingLeft, float x, float y) {
  facingLeft_ = facingLeft;
  x_ = x;
  y_ = y;
}

std::string PlayerSword::iconTrack() const { return owner_->getProfile()->swordTrack(); }

void PlayerSword::advance(double, const PlayerTypes::State&) {
  switch (stance_) {
  // Only the flag is cleared; the box keeps its last place and size until the next strike
  // overwrites them.
  case NO_STRIKE: body_.activated = false; break;
  case FORWARD_STRIKE:
  case FORWARD_STRIKE_ALT: {
    // The box is stored by its left edge, so facing left must also subtract the length. With x_ at
    // 1.0 it spans 1.04 to 1.19 facing right and 0.81 to 0.96 facing left.
    const float left = facingLeft_ ? x_ - FORWARD_GAP - SWORD_LENGTH : x_ + FORWARD_GAP;
    body_.bb = BoundingBox{left, y_ + FORWARD_TOP, SWORD_LENGTH, FORWARD_HEIGHT};
    body_.activated = true;
    break;
  }
  case DOWNWARD_STRIKE:
    // Half the width is taken off to centre the box under the carrier, so the facing does not
    // matter here.
    body_.bb = BoundingBox{x_ - DOWN_WIDTH / 2.0f, y_ + DOWN_TOP, DOWN_WIDTH, DOWN_HEIGHT};
    body_.activated = true;
    break;
  default: break;
  }
}

void PlayerSword::render() { owner_->renderEquippedItem(sprite_.get()); }

void PlayerSword::addToGraph(TilePhysicsEngine* engine, ItemSpawner*) { engine->addNonOwnedProperty(&body_); }

void PlayerSword::detachFromGraph(TilePhysicsEngine* engine) { engine->removeNonOwnedProperty(&body_); }

void PlayerSword::renderDebugOutlines(Surface* outline, SceneDrawTarget* target, const ViewPort&, const Point&,
                                      const Vector2&) const {
  DrawBoxOutline(outline, target, body_.bb);
}

// Takes effect at the event itself, without waiting for the next advance.
void PlayerSword::handle(const Event::PlayerDied&) { body_.activated = false; }

} // namespace Velkor::Equippable
