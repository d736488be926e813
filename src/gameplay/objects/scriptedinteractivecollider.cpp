/*
 * Ties a Lua entity script to a map object: construction registers the configuration keys and runs
 * the script, and each update then runs the script followed by its waiting messages. Configuration
 * and body operations act on the live body, so after destroy they raise the core's exception,
 * while settings of the surface go on working. Taking the body away and removing the object are
 * separate steps, destroy and remove, and neither does the other's work.
 */
#include "gameplay/objects/scriptedinteractivecollider.h"

#include "sound/audioplayer.h"
#include "gameplay/player/playerpresence.h"
#include "render/surface.h"
#include "scripting/luafunction.h"
#include "scriptvalues/luatypes.h"
#include "scripting/scriptenvironment.h"

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

ScriptedInteractiveCollider::ScriptedInteractiveCollider(Surface* surface, int id, AudioPlayer* audio,
                                                         EventAggregator* events, ScriptFactory* scripts,
                                                         PlayerPresence* player)
    : InteractiveObject(id),
      ScriptedEntityCore(surface, events, WithoutBody::THROW, {ScriptMailbox::Cap::PER_RUN, MAX_MESSAGES_PER_UPDATE}),
      audio_(audio), player_(player) {
  // A failure unwinds the core too: it unsubscribes and drops the handlers main registered.
  setupConfigurationActions();
  // The actions above have to be registered by now, since main may already call configure.
  startScript(scripts);
  liveBody()->owner = this;
  liveBody()->signal = Physics::SIGNAL_ON;
}

ScriptedInteractiveCollider::~ScriptedInteractiveCollider() {
  // Comes first so that no published message can enter the mailbox while it is being emptied.
  stopListening();
  // Queued messages go unrun; their tables go before the handlers and the script.
  mailbox().clear();
  closeScript();
}

void ScriptedInteractiveCollider::setupConfigurationActions() {
  // Builds the action for one boolean of the body. The body is looked up when the action runs, not
  // when it is registered, so the action never holds a pointer to a body that destroy has
  // detached.
  const auto flag = [this](const char* key, bool PhysicalProperties::*field) {
    createAction(key, LuaTypeInfo::BOOLEAN, [this, field](LuaMember* v) { liveBody()->*field = v->boolean(); });
  };
  flag("resolveOptOut", &PhysicalProperties::resolveOptOut);
  flag("needsUpdate", &PhysicalProperties::needsUpdate);
  createAction("visible", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) { surface()->visible = v->boolean(); });
  flag("resolveStatic", &PhysicalProperties::resolveStatic);
  flag("resolveDynamic", &PhysicalProperties::resolveDynamic);
  flag("gravity", &PhysicalProperties::gravity);
  flag("affectedByDynamicStoppers", &PhysicalProperties::affectedByDynamicStoppers);
  createAction("contrast", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { surface()->contrast = static_cast<float>(v->number()); });
  createAction("alpha", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { surface()->alpha(static_cast<float>(v->number())); });
  createAction("updateStatic", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) { updateStatic = v->boolean(); });
  createAction("type", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { liveBody()->type = Scripting::ToInt(v->number()); });
  createAction("updateZero", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) { updateZero_ = v->boolean(); });
  createAction("zValue", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { surface()->translate(AXIS_Z, static_cast<float>(v->number())); });
  // Both scale the size the body had before the script ran, about its current centre.
  createAction("bbScaleX", LuaTypeInfo::NUMBER, [this](LuaMember* v) { scaleWidth(static_cast<float>(v->number())); });
  createAction("bbScaleY", LuaTypeInfo::NUMBER, [this](LuaMember* v) { scaleHeight(static_cast<float>(v->number())); });
}

void ScriptedInteractiveCollider::update(double dt) {
  // The script goes before the mailbox, so messages it raises in this step are handled in the same
  // update, as far as the cap of 256 allows.
  script()->update(dt);
  mailbox().run();
}

void ScriptedInteractiveCollider::lateInit() { script()->callLateInit(); }

void ScriptedInteractiveCollider::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  // Only the player's own body counts, compared by address; other bodies touching the object are
  // not reported to the script.
  if (player_ == nullptr || other != player_->getProperty()) return;
  // The callback is optional, so its presence is checked before the call.
  if (script()->hasGlobal("onPlayerCollision")) script()->call("onPlayerCollision", {});
}

void ScriptedInteractiveCollider::configure(LuaMember* table) { runConfigurationFor(table); }

void ScriptedInteractiveCollider::makeSound(AudioType::Type type) {
  if (audio_ != nullptr) audio_->playSoundFx(type, 1.0f, true);
}

// Flags the body as removed and cuts the links in both directions, so the body no longer points at
// this object. The object itself lives on and its script keeps updating; a second call finds no
// body and does nothing.
void ScriptedInteractiveCollider::destroy() {
  PhysicalProperties* retired = surface()->body;
  if (retired == nullptr) return;
  retired->removed = true;
  retired->owner = nullptr;
  surface()->body = nullptr;
}

void ScriptedInteractiveCollider::remove() { removed = true; }

} // namespace Velkor
