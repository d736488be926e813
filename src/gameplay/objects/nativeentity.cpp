/*
 * Adapts the enemy base to map entities by forwarding its update, death, loot and block callbacks
 * to hooks and flags that a kind can set. Level arguments come from the surface's script arguments
 * and fall back to a default, while message readers report failure so that the caller can drop the
 * message. Trigger messages pass a name test and then an overlap test before they reach a hook.
 * The position helpers work directly on the body's box, so they need a surface with a body.
 */
#include "gameplay/objects/nativeentity.h"

#include "core/exceptions.h"
#include "core/gamecontext.h"
#include "core/logger.h"
#include "physics/culling.h"
#include "physics/phys.h"
#include "gameplay/player/playerpresence.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/luastack.h"
#include "scriptvalues/luatypes.h"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

namespace {

constexpr float DESTROYING_DAMAGE = 99999.0f;
const std::string TRIGGER_PREFIX = "__trigger-";
const std::string TRIGGER_INITIAL = "__trigger_initial";

// The value under the key of a table; null when there is no table or no such key.
const LuaMember* Member(const LuaMember* table, const std::string& key) {
  // A null table counts as an absent key, so lookups into nested tables can be chained without a
  // test at each level.
  if (table == nullptr || !table->is(LuaTypeInfo::TABLE)) return nullptr;
  const auto found = table->table().find(key);
  return found != table->table().end() ? found->second : nullptr;
}

// A value of another kind looks the same as a missing one here, and nothing is logged; the caller
// decides whether to warn.
const LuaMember* MemberOfKind(const LuaMember* table, const std::string& key, LuaTypeInfo kind) {
  const LuaMember* found = Member(table, key);
  return found != nullptr && found->is(kind) ? found : nullptr;
}

Point ToGrid(float x, float y) {
  const auto grid = GridCoordSystem::TranslateNdcToGrid({x, y, 0.0f, 0.0f, 0.0f});
  return Point{grid.x, grid.y};
}

} // namespace

// The context is read at once and must not be null. originalBox_ is declared ahead of surface_ and
// so initialised first, which is why it reads the parameter and not the member. It keeps the box
// as it was before a derived constructor could change it, and bbScaleX and bbScaleY measure from
// it.
NativeEntity::NativeEntity(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                           const std::string& levelFile)
    : Enemy(surface, id, player, context->audio, context->events, spawner, 1, 0.0f, 0.0f, false, false, false),
      originalBox_(surface->body != nullptr ? surface->body->bb : BoundingBox::ZeroedBox), surface_(surface),
      player_(player), context_(context), spawner_(spawner), levelFile_(levelFile) {}

void NativeEntity::updateEnemy(Surface*, Surface*, const Point*, Vector2*, double dt) { updateEntity(dt); }

// Repeated calls run onDeath a single time. overrideDeath_ is read after the hook, so onDeath can
// still set it and hold back the base death; the entity then has to be removed by its own kind.
void NativeEntity::killed() {
  if (!deathNotified_) {
    onDeath();
    deathNotified_ = true;
  }
  if (!overrideDeath_) Enemy::killed();
}

void NativeEntity::dropLoot(ItemSpawner* spawner, const Point& at, ItemSpawner::Direction direction) {
  if (spawnLoot_) Enemy::dropLoot(spawner, at, direction);
}

void NativeEntity::blockedByPlayer(Surface* surface, PhysicalProperties*) {
  // Entities are not blockable by default, so a kind must call blockable(true) before a block has
  // an effect.
  if (!blockable_ || surface->body == nullptr) return;
  surface->body->blocked = true;
  // The body is marked as blocked before the player recoils from it, and the hook runs last, when
  // both have happened.
  if (player_ != nullptr) player_->recoil(surface->body);
  onAttackBlocked();
}

// Goes through the damage path of the enemy base, unlike removeEntity, which just sets the removed
// flag.
void NativeEntity::destroyEntity() { damage(nullptr, DESTROYING_DAMAGE); }

// Level arguments.

const LuaMember* NativeEntity::argument(const LuaMember* table, const std::string& key) const {
  return Member(table, key);
}

bool NativeEntity::hasArg(const std::string& key) const { return hasArg(surface_->scriptArguments(), key); }

bool NativeEntity::hasArg(const LuaMember* table, const std::string& key) const {
  return argument(table, key) != nullptr;
}

namespace {

// The value when it is of the kind asked for; else null, with a warning naming key and level.
// A number must be finite: an infinity or NaN would reach a body's box or speed.
const LuaMember* OfKind(const LuaMember* value, LuaTypeInfo kind, const std::string& key, const std::string& level) {
  // A missing argument is normal and gives the default without a warning; the warnings below are
  // for values that are there but unusable.
  if (value == nullptr) return value;
  if (!value->is(kind)) {
    Log::Write(Log::warn, "Level argument '" + key + "' of " + level + " is a " + Scripting::KindName(value->type()) +
                              ", not a " + Scripting::KindName(kind) + ": its default is used");
    return nullptr;
  }
  if (kind == LuaTypeInfo::NUMBER && !std::isfinite(value->number())) {
    Log::Write(Log::warn, "Level argument '" + key + "' of " + level + " is not a finite number: its default is used");
    return nullptr;
  }
  return value;
}

} // namespace

bool NativeEntity::getArg(const LuaMember* table, const std::string& key, bool fallback) const {
  const LuaMember* value = OfKind(argument(table, key), LuaTypeInfo::BOOLEAN, key, levelFile_);
  return value != nullptr ? value->boolean() : fallback;
}

int NativeEntity::getArg(const LuaMember* table, const std::string& key, int fallback) const {
  const LuaMember* value = OfKind(argument(table, key), LuaTypeInfo::NUMBER, key, levelFile_);
  return value != nullptr ? Scripting::ToInt(value->number()) : fallback;
}

float NativeEntity::getArg(const LuaMember* table, const std::string& key, float fallback) const {
  const LuaMember* value = OfKind(argument(table, key), LuaTypeInfo::NUMBER, key, levelFile_);
  if (value == nullptr) return fallback;
  // The finite test is repeated after narrowing: 1e39 is finite as a double but lies beyond the
  // float range of about 3.4e38, so the default is used instead.
  const float number = static_cast<float>(value->number());
  if (std::isfinite(number)) return number;
  Log::Write(Log::warn,
             "Level argument '" + key + "' of " + levelFile_ + " is not a finite number: its default is used");
  return fallback;
}

double NativeEntity::getArg(const LuaMember* table, const std::string& key, double fallback) const {
  const LuaMember* value = OfKind(argument(table, key), LuaTypeInfo::NUMBER, key, levelFile_);
  return value != nullptr ? value->number() : fallback;
}

// The fallback is turned into a std::string when no usable text is found, so it must not be null.
std::string NativeEntity::getArg(const LuaMember* table, const std::string& key, const char* fallback) const {
  const LuaMember* value = OfKind(argument(table, key), LuaTypeInfo::STRING, key, levelFile_);
  return value != nullptr ? value->text() : std::string(fallback);
}

// The type of the fallback picks the overload and with it the kind of value expected: 1 asks for
// an int, 1.0f for a float, true for a boolean and "a" for text.
bool NativeEntity::getArg(const std::string& key, bool fallback) const {
  return getArg(surface_->scriptArguments(), key, fallback);
}

int NativeEntity::getArg(const std::string& key, int fallback) const {
  return getArg(surface_->scriptArguments(), key, fallback);
}

float NativeEntity::getArg(const std::string& key, float fallback) const {
  return getArg(surface_->scriptArguments(), key, fallback);
}

double NativeEntity::getArg(const std::string& key, double fallback) const {
  return getArg(surface_->scriptArguments(), key, fallback);
}

std::string NativeEntity::getArg(const std::string& key, const char* fallback) const {
  return getArg(surface_->scriptArguments(), key, fallback);
}

// Script message data.

bool NativeEntity::messageNumber(const LuaMember* table, const std::string& key, double& out) {
  const LuaMember* found = MemberOfKind(table, key, LuaTypeInfo::NUMBER);
  // On failure out is left as it was, so a caller may preset it.
  if (found == nullptr || !std::isfinite(found->number())) return false;
  out = found->number();
  return true;
}

const LuaMember* NativeEntity::messageText(const LuaMember* table, const std::string& key) {
  return MemberOfKind(table, key, LuaTypeInfo::STRING);
}

const LuaMember* NativeEntity::messageTable(const LuaMember* table, const std::string& key) {
  return MemberOfKind(table, key, LuaTypeInfo::TABLE);
}

bool NativeEntity::messageArg(const Event::ScriptEvent& event, const std::string& key, int& value) {
  // Absence is a success that keeps the caller's value. A key holding text, in contrast, is logged
  // and gives false, and the caller should then drop the whole message.
  if (Member(event.data, key) == nullptr) return true;
  double number = 0.0;
  if (!messageNumber(event.data, key, number)) {
    ignoreMessage(event, "whose '" + key + "' is no number");
    return false;
  }
  value = Scripting::ToInt(number);
  return true;
}

// A bad message is only logged: it must not stop the other listeners of the publish.
void NativeEntity::ignoreMessage(const Event::ScriptEvent& event, const std::string& why) {
  Log::Write(Log::warn, "Script message '" + event.name + "' " + why + " is ignored");
}

// Triggers.

void NativeEntity::handleTriggers(const Event::ScriptEvent& event, const std::string& kind) {
  const bool initial = event.name == TRIGGER_INITIAL;
  // With the kind "poison" this lets through "__trigger-poison" and "__trigger_initial"; the
  // initial message goes to entities of every kind. Other names are ordinary script messages and
  // are passed over silently.
  if (!initial && event.name != TRIGGER_PREFIX + kind) return;
  if (surface_->body == nullptr) return;
  BoundingBox box;
  try {
    const LuaMember* data = event.data;
    // Thrown to join the failures of the box conversion, so a missing table and a bad box share
    // the one warning below.
    if (data == nullptr || !data->is(LuaTypeInfo::TABLE)) throw std::out_of_range("no data table");
    box = Scripting::ToBoundingBox(data->at("box"));
  } catch (const std::exception& e) {
    // One bad message must not stop the other listeners of the publish.
    Log::Write(Log::warn, "Trigger message '" + event.name + "' without a usable box (" + e.what() + ") is ignored");
    return;
  }
  // The test uses the body's present box, so an entity that has moved answers for where it is now,
  // not for where it was placed.
  if (!Culling().hasPartialOverlap(box, surface_->body->bb)) return;
  if (!initial) {
    triggerRespond(event, kind);
    return;
  }
  // The key is optional and this line is outside the try block, so count keeps a missing key away
  // from at(). A missing or non-boolean value is passed on as false.
  const LuaMember* activated = event.data->table().count("activated") ? event.data->at("activated") : nullptr;
  triggerInitial(event, activated != nullptr && activated->is(LuaTypeInfo::BOOLEAN) && activated->boolean());
}

// Helpers.

Point NativeEntity::entityGrid() const {
  const auto [x, y] = GetCenterOfBB(surface_->body->bb);
  return ToGrid(x, y);
}

// Unlike blockedByPlayer, this does not test player_, so the entity must have been built with a
// player.
Point NativeEntity::playerGrid() const {
  const Point centre = player_->center();
  return ToGrid(centre.x, centre.y);
}

float NativeEntity::entityZValue() const { return surface_->translation(AXIS_Z); }

// The box is held by its left and top edges with y growing upwards, hence minus half the width but
// plus half the height. Centring a 0.2 by 0.4 box on (0.5, 0.5) gives x = 0.4 and y = 0.7.
void NativeEntity::translate(float x, float y) {
  BoundingBox& box = surface_->body->bb;
  box.x = x - box.width / 2.0f;
  box.y = y + box.height / 2.0f;
}

void NativeEntity::translateGrid(float gx, float gy) {
  const auto at = GridCoordSystem::TranslateGridToNdc({gx, gy, 0.0f, 0.0f, 0.0f});
  translate(at.x, at.y);
}

// The factor applies to the original width, so calls do not compound: 0.5 twice gives half the
// width, not a quarter.
void NativeEntity::bbScaleX(float s) {
  BoundingBox& box = surface_->body->bb;
  const BoundingBox scaled = ScaleBBFromOrigSize(originalBox_, box, s, 1.0f);
  // Just the horizontal part is copied back. The scaled box has the original height, and taking
  // that too would undo an earlier bbScaleY.
  box.x = scaled.x;
  box.width = scaled.width;
}

void NativeEntity::bbScaleY(float s) {
  BoundingBox& box = surface_->body->bb;
  const BoundingBox scaled = ScaleBBFromOrigSize(originalBox_, box, 1.0f, s);
  box.y = scaled.y;
  box.height = scaled.height;
}

float NativeEntity::rand() const {
  // The largest draw is just below 1, but rounds up to 1 in single precision.
  const float r = static_cast<float>(std::rand() / (RAND_MAX + 1.0));
  // nextafter gives the largest float under 1, which keeps the upper bound exclusive, so a result
  // scaled to an index range cannot land one past its end.
  return r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
}

} // namespace Velkor
