/*
 * Connects an enemy to its Lua script in both directions. The engine's hooks (damage, contacts,
 * blocks, death, update) look up an optional global function in the script and call it; the script
 * in turn changes the enemy through configuration keys and the entity methods at the end.
 * Construction registers the keys before it starts the script, and destruction stops the event
 * flow before it closes the script. Messages wait in a mailbox that is run after the script's own
 * update.
 */
#include "gameplay/enemies/scriptedenemy.h"

#include "core/logger.h"
#include "core/poolallocator.h"
#include "gameplay/player/playerpresence.h"
#include "render/animation.h"
#include "render/gridcoordsystem.h"
#include "render/surface.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"
#include "scripting/physicslua.h"
#include "scripting/scriptenvironment.h"

#include <cmath>
#include <new>

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

namespace {

// Bodies whose contacts no scripted enemy reports to its script.
constexpr InteractionType SILENT_SCRIPTED_OBJECT = 44;
constexpr InteractionType SILENT_SCRIPTED_ENEMY = 46;
// Values of notifyMode_; with another value, such as the default 0, neither filter applies and
// both kinds of body are reported.
constexpr int32_t STATIC_BODIES_ONLY = 1;
constexpr int32_t DYNAMIC_BODIES_ONLY = 2;
// destroy() is a hit of this much.
constexpr float DESTROY_DAMAGE = 99999.0f;

// The full pool's error: a std::bad_alloc, as allocation failures must be, that names the pool.
class PoolFull : public std::bad_alloc {
public:
  // The exception owns its text, so the pointer from what() stays valid as long as the exception
  // object does, although the message was built from temporaries.
  explicit PoolFull(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
};

Point ToGrid(float x, float y) {
  const auto grid = GridCoordSystem::TranslateNdcToGrid({x, y, 0.0f, 0.0f, 0.0f});
  return Point{grid.x, grid.y};
}

} // namespace

// Defined here because sizeof needs the complete class, which is not available inside its own
// definition.
const size_t ScriptedEnemy::POOL_BYTES = POOL_BLOCKS * sizeof(ScriptedEnemy);

// The size argument is ignored, since the pool's blocks are those of a ScriptedEnemy. A derived
// class with more fields would need its own operator new.
void* ScriptedEnemy::operator new(size_t) {
  try {
    return PoolAllocator<ScriptedEnemy>::get().allocate();
  } catch (const std::bad_alloc&) {
    throw PoolFull(std::string("The pool '") + POOL_NAME + "' is full: no more scripted enemies can be made");
  }
}

void ScriptedEnemy::operator delete(void* pointer, size_t) { PoolAllocator<ScriptedEnemy>::get().release(pointer); }

ScriptedEnemy::ScriptedEnemy(Surface* surface, int id, PlayerPresence* player, AudioPlayer* audio, EventAggregator* events,
                             ItemSpawner* spawner, ScriptFactory* scripts, const Bounds& levelBounds)
    : Enemy(surface, id, player, audio, events, spawner, 1, 0.0f, 0.0f, false, false, false),
      ScriptedEntityCore(surface, events, WithoutBody::SKIP, {ScriptMailbox::Cap::PER_NAME, MESSAGE_RUNS_PER_UPDATE}),
      scriptPlayer_(player) {
  // The level's bounds arrive in normalised device coordinates and are kept in grid cells,
  // converted corner by corner.
  const Point low = ToGrid(levelBounds.minX, levelBounds.minY);
  const Point high = ToGrid(levelBounds.maxX, levelBounds.maxY);
  bounds_ = Bounds{low.x, low.y, high.x, high.y};

  // Both hooks look the function up at the time of the hit, so a script may define it after
  // construction. The argument is passed as a raw pointer and must live until the call returns.
  Enemy::onDamage([this](int n) {
    if (!defines("onDamage")) return;
    const std::unique_ptr<LuaMember> amount(Scripting::CreateLuaNumber(n));
    script()->call("onDamage", {amount.get()});
  });
  Enemy::onHit([this] {
    if (defines("onHit")) script()->call("onHit", {});
  });
  // The keys have to exist before startScript, because the script's main runs inside it and may
  // already configure the enemy.
  setupConfigurationActions();
  setConfigurationSource(scriptName());
  // A failure unwinds the bases too: the core unsubscribes, and the block returns.
  startScript(scripts);
}

// Listening stops first so that no event can queue a message for a script that is being closed.
ScriptedEnemy::~ScriptedEnemy() {
  stopListening();
  closeScript();
  // Queued payloads go unrun, then the handlers (each runs its release).
  mailbox().clear();
}

// Fields that take a value as it is are bound directly; values that need a conversion or a side
// effect go through an action. The bindings hold pointers into the body and the surface, so no
// configuration may run once either is gone.
void ScriptedEnemy::setupConfigurationActions() {
  PhysicalProperties* own = body();
  Surface* sprite = surface();
  bindField("resolveOptOut", &own->resolveOptOut);
  bindField("needsUpdate", &own->needsUpdate);
  bindField("visible", &sprite->visible);
  bindField("alpha", &sprite->color().a);
  bindField("canBeDamagedByPlayer", &damageMode_, true);
  bindField("triggersRecoil", &own->triggersRecoil);
  // This key and the next write the same field, so whichever is applied last decides.
  bindField("canDamagePlayer", &own->damagesPlayer);
  bindField("damagesPlayer", &own->damagesPlayer);
  bindField("damagesEnemy", &own->damagesEnemy);
  bindField("consumesLoot", &own->consumesLoot);
  bindField("resolveStatic", &own->resolveStatic);
  bindField("resolveDynamic", &own->resolveDynamic);
  bindField("gravity", &own->gravity);
  bindField("inheritGravity", &own->inheritGravity);
  bindField("isLiquidOrGas", &own->isLiquidOrGas);
  bindField("affectedByDynamicStoppers", &own->affectedByDynamicStoppers);
  bindField("affectedByLiquids", &own->affectedByLiquids);
  bindField("interactsWithPlayer", &own->interactsWithPlayer);
  bindField("interactsWithPlayerSword", &own->interactsWithPlayerSword);
  bindField("spawnLoot", &spawnLoot_, true);
  bindField("invincible", &invincible_, false);
  bindField("damagedByBlocks", &damagedByBlocks_, false);
  bindField("baseDamage", &own->baseDamage);
  bindField("friction", &own->friction);
  bindField("mass", &own->mass);
  createAction("maxHitPoints", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { setMaxHitPoints(Scripting::ToInt(v->number())); });
  bindField("onCollide", &collideNotify_, false);
  bindField("onCollideWhitelist", &collideWhitelist_, false);
  bindField("onCollideNotify", &notifyMode_, 0);
  bindField("customDeathSound", &deathSound_, 14);
  bindField("customInvincibleSound", &invincibleSound_, 38);
  bindField("customHitSound", &hurtSound_, 13);
  bindField("knockbackX", &knockbackX_, 0.0f);
  bindField("knockbackY", &knockbackY_, 0.0f);
  bindField("ignoreKnockback", &ignoreKnockback_, false);
  bindField("damageFlash", &damageFlash_, true);
  bindField("contrast", &sprite->contrast);
  createAction("bbScaleX", LuaTypeInfo::NUMBER, [this](LuaMember* v) { scaleWidth(static_cast<float>(v->number())); });
  createAction("bbScaleY", LuaTypeInfo::NUMBER, [this](LuaMember* v) { scaleHeight(static_cast<float>(v->number())); });
  createAction("zValue", LuaTypeInfo::NUMBER,
               [sprite](LuaMember* v) { sprite->translate(AXIS_Z, static_cast<float>(v->number())); });
  createAction("blockable", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) {
    const bool on = v->boolean();
    // A change lets the enemy hurt by contact again.
    if (on != blockable_ && body() != nullptr) body()->blocked = false;
    blockable_ = on;
  });
  bindField("overrideDeath", &overrideDeath_, false);
  bindField("bindDirection", &bindDirection_, true);
  bindField("updateStatic", &updateStatic, false);
  bindField("hidePause", &sprite->hideInStaticRender);
  // Converts cells to sprite units: an offset of 0.5 cells becomes 0.5 * 0.08 = 0.04. The vertical
  // key uses its own factor.
  createAction("bbOffsetX", LuaTypeInfo::NUMBER,
               [own](LuaMember* v) { own->bbOffsetX = static_cast<float>(v->number() * OFFSET_X_PER_CELL); });
  createAction("bbOffsetY", LuaTypeInfo::NUMBER,
               [own](LuaMember* v) { own->bbOffsetY = static_cast<float>(v->number() * OFFSET_Y_PER_CELL); });
  bindField("type", &own->type);
  bindField("softCollider", &own->softCollider);
  bindField("updateZero", &updateZero_, false);
  bindField("magnus", &magnusDamage_, true);
  bindField("viscosity", &own->viscosity);
  bindField("g", &own->g);
  bindField("maxSpeedDown", &own->maxSpeedDown);
  bindField("maxSpeedUp", &own->maxSpeedUp);
}

bool ScriptedEnemy::defines(const std::string& callback) const { return script() && script()->hasGlobal(callback); }

void ScriptedEnemy::lateInit() {
  if (script()) script()->callLateInit();
}

// The script updates first, so message handlers see the state it has just left. With 100 messages
// queued under one name, 64 run now and 36 wait.
void ScriptedEnemy::updateEnemy(Surface*, Surface*, const Point*, Vector2*, double dt) {
  if (script()) script()->update(dt);
  mailbox().run();
}

// The base class handles the contact in every case; the checks only decide whether the script
// hears of it. They run before the Lua table is built, so a filtered contact costs no table. With
// mode 1 a dynamic body is dropped here.
void ScriptedEnemy::onCollide(PhysicalProperties* self, PhysicalProperties* other) {
  Enemy::onCollide(self, other);
  if (other == nullptr || !collideNotify_ || !defines("onCollide")) return;
  if (other->interactionType == SILENT_SCRIPTED_OBJECT || other->interactionType == SILENT_SCRIPTED_ENEMY) return;
  if (notifyMode_ == STATIC_BODIES_ONLY && other->physicsType != Physics::STATIC) return;
  if (notifyMode_ == DYNAMIC_BODIES_ONLY && other->physicsType != Physics::DYNAMIC) return;
  const PhysicalProperties* own = body();
  // The whitelist works as an exclusion here: when the filter is on, bodies whose type is listed
  // are not reported.
  if (collideWhitelist_ && own != nullptr && own->typeWhitelist.count(other->type) != 0) return;
  const std::unique_ptr<LuaMember> table = Scripting::CreateObject(other);
  script()->call("onCollide", {table.get()});
}

void ScriptedEnemy::collidedWithPlayer(Surface*, Point*) {
  if (defines("onPlayerCollision")) script()->call("onPlayerCollision", {});
}

void ScriptedEnemy::blockedByPlayer(Surface* self, PhysicalProperties*) {
  if (!blockable_ || self->body == nullptr) return;
  // The flag is set and the player recoils before the script is told, so onAttackBlocked runs with
  // the block already in effect.
  self->body->blocked = true;
  if (scriptPlayer_ != nullptr) scriptPlayer_->recoil(self->body);
  if (defines("onAttackBlocked")) script()->call("onAttackBlocked", {});
}

// A script without acceptDamage accepts every type. Otherwise its first result decides: false, nil
// or no result refuses the hit, while the number 0 accepts it, as 0 is true in Lua.
bool ScriptedEnemy::acceptDamageType(int scriptType) const {
  if (!defines("acceptDamage")) return true;
  const std::unique_ptr<LuaMember> type(Scripting::CreateLuaNumber(scriptType));
  const Scripting::LuaResults answer = script()->call("acceptDamage", {type.get()});
  // The first result comes last; nothing at all reads as nil, which Lua counts as false.
  if (answer.empty()) {
    // Hits may come often, so the warning is logged once per enemy; the flag is mutable because
    // this method is const.
    if (!emptyAnswerLogged_) {
      Log::Write(Log::warn, "acceptDamage of '" + scriptName() + "' returned nothing; the hit is refused");
      emptyAnswerLogged_ = true;
    }
    return false;
  }
  const LuaMember* first = answer.back().get();
  if (first == nullptr) return false;
  if (first->is(LuaTypeInfo::BOOLEAN)) return first->boolean();
  // Lua truth: anything but nil and false accepts.
  return true;
}

void ScriptedEnemy::killed() {
  if (!deathNotified_ && script()) {
    // Set before the call, so a script that damages or destroys its enemy inside onDeath does not
    // get onDeath again.
    deathNotified_ = true;
    if (defines("onDeath")) script()->call("onDeath", {});
  }
  // Read after onDeath, so the script can still change "overrideDeath" there. While it is set the
  // base class's death is skipped, and a later killed() can complete it once the key is cleared.
  if (!overrideDeath_) Enemy::killed();
}

void ScriptedEnemy::dropLoot(ItemSpawner* spawner, const Point& at, ItemSpawner::Direction side) {
  if (spawnLoot_) Enemy::dropLoot(spawner, at, side);
}

void ScriptedEnemy::hit(int n) { Enemy::damage(n); }

void ScriptedEnemy::configure(LuaMember* table) { runConfigurationFor(table); }

void ScriptedEnemy::setAnimationTrack(const std::string& name) { setAnimation(name); }

bool ScriptedEnemy::controllable() { return isControllable(); }

int ScriptedEnemy::hitPointsLeft() const { return hitpointsLeft(); }

void ScriptedEnemy::makeSound(AudioType::Type type) { playSound(type); }

// Goes through the ordinary damage path with no source body, unlike remove().
void ScriptedEnemy::destroy() { Enemy::damage(nullptr, DESTROY_DAMAGE); }

// Only raises the flag: this call itself runs neither onDeath nor the loot drop.
void ScriptedEnemy::remove() { removed = true; }

void ScriptedEnemy::updateVelocityX(float vx) { setVelocityX(vx); }

void ScriptedEnemy::updateVelocityY(float vy) { setVelocityY(vy); }

Vector2 ScriptedEnemy::getVelocity() { return Enemy::getVelocity(); }

bool ScriptedEnemy::damageFlash() { return isFlashing(); }

} // namespace Velkor
