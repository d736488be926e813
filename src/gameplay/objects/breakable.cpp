/*
 * Implements a block that shatters, remembers that it is broken and can pass the break along its
 * row. A hit reaches kill() straight from onCollide, while a chain message first starts a
 * countdown whose end runs chainStep(), which messages both neighbours and then calls kill(). The
 * same class also serves as the flying fragments, which kill() spawns with "mode" 1 and which just
 * fall until their timer removes them. The profile flag under persistentId_ links visits: kill()
 * sets it and lateInit() reads it.
 */
#include "gameplay/objects/breakable.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "physics/phys.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/playerpresence.h"
#include "resources/playerkeys.h"
#include "profile/profile.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scripteventaggregator.h"

#include <cmath>

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

// The body types that can break a block; onCollide ignores the rest. Only the sword has further
// conditions there.
const std::unordered_set<int32_t> Breakable::Allowed = {TYPE_SWORD, 13, 3, 36};
const std::string Breakable::EVT_CONDUIT_START_FIGHT = "cond_start";
const std::string Breakable::EVT_CHAIN_BREAK_BLOCK = "badfbc25-0039-45d3-a424-10d3669534bb";

namespace {

constexpr float FRAGMENT_SPEED_X = 0.5f;
constexpr float FRAGMENT_SPEED_Y = 2.0f;
constexpr float FRAGMENT_DEPTH = 0.1f;
constexpr float DUST_DEPTH = 0.0001f;
constexpr float FIRE_DEPTH = 0.5f;
constexpr float CHAIN_REACH = 0.001f;

// The number of a message's table under the key, when it is one.
const LuaMember* NumberIn(const LuaMember* data, const std::string& key) {
  if (data == nullptr || !data->is(LuaTypeInfo::TABLE)) return nullptr;
  const auto found = data->table().find(key);
  if (found == data->table().end() || found->second == nullptr || !found->second->is(LuaTypeInfo::NUMBER))
    return nullptr;
  return found->second;
}

} // namespace

// The mode must be read before the setup is chosen, and the boss block changes must follow it, as
// setupOrdinary() turns sword contact on. A fragment that setupParticle() rejects still runs
// through to the subscription, which the destructor undoes.
Breakable::Breakable(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile) {
  countdowns_.registerTimer(LIFE_TIMER, FRAGMENT_SECONDS, [this] { removeEntity(); });
  countdowns_.registerTimer(CHAIN_TIMER, CHAIN_SECONDS, [this] { chainStep(); });
  mode_ = getArg("mode", 0);
  if (mode_ != 0)
    setupParticle();
  else
    setupOrdinary();
  PhysicalProperties* own = surface->body;
  if (getArg("boss_block", false)) {
    bossBlock_ = true;
    // A boss block ignores hits until the EVT_CONDUIT_START_FIGHT message arms it in handle().
    armed_ = false;
    own->interactsWithPlayerSword = false;
  }
  respawn_ = getArg("respawn", false);
  own->type = TYPE_BREAKABLE;
  own->typeWhitelist.insert({TYPE_BREAKABLE, TYPE_LADDER, TYPE_ARROW_UPGRADE, TYPE_PRESSURE_PLATE});
  const Point grid = entityGrid();
  // A script may spawn a block anywhere: far out, a cell has no int and takes the nearest.
  const std::string key = levelFile + "-" + std::to_string(Scripting::ToInt(std::floor(grid.x))) + "-" +
                          std::to_string(Scripting::ToInt(std::floor(grid.y)));
  persistentId_ = getArg("id", key.c_str());
  context->events->subscribe<Event::ScriptEvent>(this);
}

Breakable::~Breakable() { context_->events->unsubscribe<Event::ScriptEvent>(this); }

void Breakable::setupOrdinary() {
  // Level furniture: it stays in the picture while the room stands still behind a menu.
  surface_->hideInStaticRender = false;
  setDamageMode(false);
  setInvincibility(true);
  setDamageFlash(false);
  SetCustomSoundWhenInvincible(0);
  PhysicalProperties* own = surface_->body;
  own->resolveOptOut = true;
  own->damagesPlayer = false;
  own->resolveStatic = true;
  own->resolveDynamic = true;
  own->gravity = false;
  own->interactsWithPlayerSword = true;
  own->affectedByDynamicStoppers = false;
  own->needsUpdate = false;
  own->triggersRecoil = false;
}

// Expects the arguments that spawnParticle() packs, so the key names and value types must match in
// both places.
void Breakable::setupParticle() {
  countdowns_.restart(LIFE_TIMER);
  PhysicalProperties* own = surface_->body;
  own->resolveOptOut = true;
  own->damagesPlayer = false;
  own->resolveStatic = false;
  own->resolveDynamic = false;
  own->gravity = true;
  own->affectedByDynamicStoppers = false;
  own->interactsWithPlayerSword = false;
  own->interactsWithPlayer = false;
  const LuaMember* arguments = surface_->scriptArguments();
  const LuaMember* track = argument(arguments, "track");
  // Checked before use because a script can also create a fragment; one with bad arguments is
  // hidden and removed instead of flying with default values.
  if (NumberIn(arguments, "vx") == nullptr || NumberIn(arguments, "vy") == nullptr || track == nullptr ||
      !track->is(LuaTypeInfo::STRING)) {
    Log::Write(Log::warn, "A block fragment of " + levelFile_ + " lacks the number \"vx\" or \"vy\" or the text " +
                              "\"track\": it is left out");
    surface_->visible = false;
    removeEntity();
    return;
  }
  setVelocityX(getArg("vx", 0.0f));
  setVelocityY(getArg("vy", 0.0f));
  if (surface_->animation) surface_->animation->setTrack(track->text(), false, true, false);
}

// A block broken on an earlier visit is taken out silently here, without the sound, fragments or
// dust of kill().
void Breakable::lateInit() {
  if (!broken()) return;
  surface_->visible = false;
  removed = true;
}

bool Breakable::broken() const {
  const Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  return profile != nullptr && profile->getBoolean(persistentId_);
}

// Rows count upwards: with the block at 10, a player at 9 is 1 row below and too low, while one at
// 9.25 is exactly 0.75 below and can still strike.
bool Breakable::playerTooLow() const {
  return player_ != nullptr && entityGrid().y - playerGrid().y > TOO_LOW_ROWS;
}

void Breakable::updateEntity(double dt) {
  // Renewed each update as the player moves, so a sword strike from too far below recoils instead
  // of breaking the block.
  surface_->body->triggersRecoil = playerTooLow();
  countdowns_.reduceTick(dt);
}

void Breakable::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  NativeEntity::onCollide(self, other);
  if (!armed_ || !intact_ || other == nullptr) return;
  const PhysicalProperties* own = surface_->body;
  if (own == nullptr || own->typeWhitelist.count(other->type) != 0) return;
  if (Allowed.count(other->type) == 0) return;
  // The sword body counts only while it is activated, that is, during a strike, and only from a
  // fair height; the other types skip both tests.
  if (other->type == TYPE_SWORD && (!other->activated || playerTooLow())) return;
  // Cleared before kill() so that a second contact cannot break the block and throw its fragments
  // twice.
  intact_ = false;
  kill();
}

void Breakable::handle(const Event::ScriptEvent& event) {
  if (event.name == EVT_CONDUIT_START_FIGHT) {
    armed_ = true;
    if (surface_->body != nullptr) surface_->body->interactsWithPlayerSword = true;
    return;
  }
  if (event.name != EVT_CHAIN_BREAK_BLOCK) return;
  const LuaMember* x = NumberIn(event.data, "x");
  const LuaMember* y = NumberIn(event.data, "y");
  if (x == nullptr || y == nullptr) {
    // One bad message must not stop the other blocks hearing the publish.
    Log::Write(Log::warn, "A chain message to the blocks of " + levelFile_ +
                              " without the numbers \"x\" and \"y\" is ignored");
    return;
  }
  if (surface_->body == nullptr) return;
  const Point grid = entityGrid();
  // The message reaches every block, so each compares the target with its own position; the small
  // tolerance absorbs float rounding.
  if (std::fabs(grid.x - x->number()) <= CHAIN_REACH && std::fabs(grid.y - y->number()) <= CHAIN_REACH)
    countdowns_.restart(CHAIN_TIMER);
}

// The break travels one cell per countdown: if the block at x 5 breaks at 0.05 s, those at 4 and 6
// follow at about 0.10 s and those at 3 and 7 at about 0.15 s. A sword hit calls kill() directly
// and so starts no chain.
void Breakable::chainStep() {
  const Point grid = entityGrid();
  for (const float side : {1.0f, -1.0f}) {
    // The table is freed at the end of this pass, so its pointer must not be kept beyond it.
    const std::unique_ptr<LuaMember> next(Scripting::CreateLuaTable(
        {{"x", Scripting::CreateLuaNumber(grid.x + side)}, {"y", Scripting::CreateLuaNumber(grid.y)}}));
    Scripting::DispatchSoftEvent(EVT_CHAIN_BREAK_BLOCK, next.get(), context_->events);
  }
  kill();
}

void Breakable::kill() {
  // A fragment must not shatter in turn, or it would spawn further fragments.
  if (mode_ == 1) return;
  if (context_->audio != nullptr) context_->audio->playSoundFx(Sounds::ENEMY_HURT, 1.0f, true);
  // The first two pieces fly left and the next two right, each with its own track.
  for (const char* track : {"part_1", "part_2"}) spawnParticle(-FRAGMENT_SPEED_X * rand(), FRAGMENT_SPEED_Y * rand(), track);
  for (const char* track : {"part_3", "part_4"}) spawnParticle(FRAGMENT_SPEED_X * rand(), FRAGMENT_SPEED_Y * rand(), track);
  const Point grid = entityGrid();
  if (bossBlock_)
    spawnExplosion(Keys::Particles::EXPLOSION_FIRE, grid.x - 1.0f, grid.y + 1.25f, FIRE_DEPTH);
  else
    spawnExplosion(Keys::Particles::EXPLOSION_DUST, grid.x - 0.5f, grid.y + 0.5f, DUST_DEPTH);
  Profile* profile = player_ != nullptr ? player_->getProfile() : nullptr;
  // A respawning block leaves no flag, so lateInit() finds it whole next time. Without a profile
  // the break is not remembered either.
  if (!respawn_ && profile != nullptr) profile->setBoolean(persistentId_, true, false);
  removed = true;
}

void Breakable::spawnExplosion(const std::string& resource, float gx, float gy, float z) {
  if (spawner_ != nullptr) spawner_->spawnGrid(resource, nullptr, gx, gy, z, nullptr, "");
}

void Breakable::spawnParticle(float vx, float vy, const std::string& track) {
  if (spawner_ == nullptr) return;
  const Point grid = entityGrid();
  std::unique_ptr<LuaMember> arguments(Scripting::CreateLuaTable({{"vx", Scripting::CreateLuaNumber(vx)},
                                                                  {"vy", Scripting::CreateLuaNumber(vy)},
                                                                  {"track", Scripting::CreateLuaString(track)},
                                                                  {"mode", Scripting::CreateLuaNumber(1)}}));
  // Spawning the block's own resource with "mode" 1 yields another Breakable that takes the
  // fragment setup; the arguments' ownership passes to the spawner.
  spawner_->spawnGrid(surface_->resourceName, nullptr, grid.x - 0.5f, grid.y + 0.5f, FRAGMENT_DEPTH,
                      std::move(arguments), "");
}

} // namespace Velkor
