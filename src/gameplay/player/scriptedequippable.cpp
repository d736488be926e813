/*
 * Runs an equippable item whose behaviour lives in a script. Each item has its own script
 * environment; key presses, state changes and queries become calls to named script functions,
 * while drawing goes through the owner with a sprite kept here. Queries check the kind of the
 * script's answer and fall back to a default. Entering or leaving a room updates the set of rooms
 * first and then gives the script the spawner that is current.
 */
#include "gameplay/player/scriptedequippable.h"

#include "core/gamecontext.h"
#include "core/logger.h"
#include "gameplay/player/itemspawner.h"
#include "gameplay/player/player.h"
#include "profile/profile.h"
#include "render/surface.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"

namespace Velkor::Equippable {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

namespace {
constexpr float SPRITE_DEPTH = 0.00111f;
} // namespace

struct ScriptedEquippableImpl {
  ItemOwner* owner;
  Player* player;
  GameContext* context;
  std::string resource;
  std::string script;
  std::unique_ptr<Surface> sprite;
  std::unique_ptr<ScriptEnvironment> environment;
  RoomSpawners rooms;

  // Left to themselves, members are destroyed in reverse order of declaration, which would take
  // rooms before the environment. Resetting the environment in the body keeps rooms and sprite
  // alive while the script shuts down.
  ~ScriptedEquippableImpl() {
    // The script first: it may still hold on to what the item lends it.
    environment.reset();
    sprite.reset();
  }

  // The first result of a required function when it is of the kind asked for; otherwise
  // the script broke its contract, which is logged, and the caller uses its default.
  std::unique_ptr<LuaMember> first(const std::string& function, LuaTypeInfo kind) const {
    Scripting::LuaResults results = environment->call(function, {});
    // Results come last first.
    if (!results.empty() && results.back() && results.back()->is(kind)) return std::move(results.back());
    Log::Write(Log::error, "The item script '" + script + "' gave no " + Scripting::KindName(kind) + " from " +
                               function);
    return nullptr;
  }

  void callIfDefined(const std::string& function) const {
    // For functions a script may leave out: the lookup comes first, so a missing one is skipped
    // without a call.
    if (environment->hasGlobal(function)) environment->call(function, {});
  }
};

// The player is passed twice, once as the owner that draws the item and once as the player the
// script can reach.
ScriptedEquippable::ScriptedEquippable(Player* player, GameContext* context, const std::string& resource,
                                       const std::string& script)
    : ScriptedEquippable(player, player, context, resource, script) {}

ScriptedEquippable::ScriptedEquippable(ItemOwner* owner, GameContext* context, const std::string& resource,
                                       const std::string& script)
    : ScriptedEquippable(owner, nullptr, context, resource, script) {}

ScriptedEquippable::ScriptedEquippable(ItemOwner* owner, Player* player, GameContext* context,
                                       const std::string& resource, const std::string& script)
    : impl_(std::make_unique<ScriptedEquippableImpl>()) {
  ScriptedEquippableImpl& i = *impl_;
  i.owner = owner;
  i.player = player;
  i.context = context;
  i.resource = resource;
  i.script = script;
  // The members set above start out unset, since the impl is created empty, so nothing may use
  // them before this body has filled them in.
  i.sprite = MakeItemSprite(context, resource, SPRITE_DEPTH);
  i.environment = std::make_unique<ScriptEnvironment>(
      script, "", nullptr, ScriptEnvironment::PATH, player, context->events,
      player != nullptr ? player->getProfile() : nullptr, context->audio, nullptr, nullptr, nullptr, context->i18n,
      nullptr, ProfileConst::QUEST_FILE);
}

ScriptedEquippable::~ScriptedEquippable() = default;

std::string ScriptedEquippable::iconTrack() const {
  const std::unique_ptr<LuaMember> track = impl_->first("icon_track", LuaTypeInfo::STRING);
  return track ? track->text() : std::string();
}

int ScriptedEquippable::ammoCount() const {
  const std::unique_ptr<LuaMember> count = impl_->first("ammo_count", LuaTypeInfo::NUMBER);
  // -1 stands for no usable answer and so differs from 0, an empty supply reported by the script.
  return count ? Scripting::ToInt(count->number()) : -1;
}

bool ScriptedEquippable::active() const {
  const std::unique_ptr<LuaMember> on = impl_->first("active", LuaTypeInfo::BOOLEAN);
  // A missing or wrongly typed answer counts as inactive.
  return on && on->boolean();
}

void ScriptedEquippable::advance(double dt, const PlayerTypes::State&) { impl_->environment->update(dt); }

void ScriptedEquippable::render() { impl_->owner->renderEquippedItem(impl_->sprite.get()); }

void ScriptedEquippable::keyDown() { impl_->environment->call("key_down", {}); }

void ScriptedEquippable::keyUp() { impl_->environment->call("key_up", {}); }

void ScriptedEquippable::unequip() { impl_->callIfDefined("unequip"); }

void ScriptedEquippable::stateChange(PlayerTypes::State state) {
  // Every state other than climbing is reported as "normal", so the script cannot tell those apart
  // from this call.
  impl_->callIfDefined(state == PlayerTypes::CLIMBING ? "climb" : "normal");
}

void ScriptedEquippable::addToGraph(TilePhysicsEngine* engine, ItemSpawner* spawner) {
  impl_->rooms.join(engine, spawner);
  // Must follow join, or the script would get the spawner that was current before this room was
  // added.
  impl_->environment->setSpawner(impl_->rooms.current());
}

void ScriptedEquippable::detachFromGraph(TilePhysicsEngine* engine) {
  // A room left must not be reached once it is gone.
  impl_->rooms.leave(engine);
  impl_->environment->setSpawner(impl_->rooms.current());
}

Surface* ScriptedEquippable::sprite() const { return impl_->sprite.get(); }

const std::string& ScriptedEquippable::script() const { return impl_->script; }

} // namespace Velkor::Equippable
