#include "gameplay/objects/scriptedinteractivecollider.h"

#include "core/exceptions.h"
#include "core/logger.h"
#include "sound/audioplayer.h"
#include "gameplay/player/player.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scripting/luafunction.h"
#include "scripting/luastack.h"
#include "scripting/scriptenvironment.h"

namespace Velkor {

using Scripting::LuaMember;
using Scripting::LuaTypeInfo;

ScriptedInteractiveCollider::ScriptedInteractiveCollider(Surface* surface, int id, AudioPlayer* audio,
                                                         EventAggregator* events, ScriptFactory* scripts,
                                                         Player* player)
    : InteractiveObject(id), surface_(surface), audio_(audio), handlers_(Scripting::TABLE_BUCKETS), events_(events),
      player_(player), script_(surface->script()) {
  events_->subscribe<Event::ScriptEvent>(this);
  try {
    initialBox_ = body().bb;
    setupConfigurationActions();
    environment_.reset(scripts->createEntityScript(script_, surface_->scriptArguments(), this));
  } catch (...) {
    // No destructor runs for an object that was never made.
    events_->unsubscribe<Event::ScriptEvent>(this);
    queue_.clear();
    handlers_.clear();
    throw;
  }
  body().owner = this;
  body().signal = Physics::SIGNAL_ON;
}

ScriptedInteractiveCollider::~ScriptedInteractiveCollider() {
  events_->unsubscribe<Event::ScriptEvent>(this);
  // Queued messages go unrun; their tables go before the handlers and the script.
  queue_.clear();
  handlers_.clear();
  environment_.reset();
}

PhysicalProperties& ScriptedInteractiveCollider::body() const {
  if (surface_->body == nullptr)
    throw EngineException("The scripted object of '" + script_ + "' has no body any more (entity:destroy was called)");
  return *surface_->body;
}

void ScriptedInteractiveCollider::setupConfigurationActions() {
  const auto flag = [this](const char* key, bool PhysicalProperties::*field) {
    createAction(key, LuaTypeInfo::BOOLEAN, [this, field](LuaMember* v) { body().*field = v->boolean(); });
  };
  flag("resolveOptOut", &PhysicalProperties::resolveOptOut);
  flag("needsUpdate", &PhysicalProperties::needsUpdate);
  createAction("visible", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) { surface_->visible = v->boolean(); });
  flag("resolveStatic", &PhysicalProperties::resolveStatic);
  flag("resolveDynamic", &PhysicalProperties::resolveDynamic);
  flag("gravity", &PhysicalProperties::gravity);
  flag("affectedByDynamicStoppers", &PhysicalProperties::affectedByDynamicStoppers);
  createAction("contrast", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { surface_->contrast = static_cast<float>(v->number()); });
  createAction("alpha", LuaTypeInfo::NUMBER, [this](LuaMember* v) { surface_->alpha(static_cast<float>(v->number())); });
  createAction("updateStatic", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) { updateStatic = v->boolean(); });
  createAction("type", LuaTypeInfo::NUMBER, [this](LuaMember* v) { body().type = Scripting::ToInt(v->number()); });
  createAction("updateZero", LuaTypeInfo::BOOLEAN, [this](LuaMember* v) { updateZero_ = v->boolean(); });
  createAction("zValue", LuaTypeInfo::NUMBER,
               [this](LuaMember* v) { surface_->translate(AXIS_Z, static_cast<float>(v->number())); });
  // Both scale the size the body had before the script ran, about its current centre.
  createAction("bbScaleX", LuaTypeInfo::NUMBER, [this](LuaMember* v) {
    BoundingBox& box = body().bb;
    const BoundingBox scaled = ScaleBBFromOrigSize(initialBox_, box, static_cast<float>(v->number()), 1.0f);
    box.x = scaled.x;
    box.width = scaled.width;
  });
  createAction("bbScaleY", LuaTypeInfo::NUMBER, [this](LuaMember* v) {
    BoundingBox& box = body().bb;
    const BoundingBox scaled = ScaleBBFromOrigSize(initialBox_, box, 1.0f, static_cast<float>(v->number()));
    box.y = scaled.y;
    box.height = scaled.height;
  });
}

void ScriptedInteractiveCollider::update(double dt) {
  environment_->update(dt);
  for (int run = 0; !queue_.empty(); ++run) {
    if (run == MAX_MESSAGES_PER_UPDATE) {
      Log::Write(Log::error, "The scripted object of '" + script_ + "' received more than " +
                                 std::to_string(MAX_MESSAGES_PER_UPDATE) +
                                 " messages in one update; the rest wait for the next one");
      return;
    }
    auto message = std::move(queue_.front());
    queue_.pop_front();
    message.first->handler(message.second.get());
  }
}

void ScriptedInteractiveCollider::lateInit() { environment_->callLateInit(); }

void ScriptedInteractiveCollider::onCollide(PhysicalProperties*, PhysicalProperties* other) {
  if (player_ == nullptr || other != player_->getProperty()) return;
  if (environment_->hasGlobal("onPlayerCollision")) environment_->call("onPlayerCollision", {});
}

void ScriptedInteractiveCollider::handle(const Event::ScriptEvent& event) {
  if (handlers_.count(event.name) != 0) queueEvent(event);
}

void ScriptedInteractiveCollider::queueEvent(const Event::ScriptEvent& event) {
  const auto found = handlers_.find(event.name);
  if (found == handlers_.end()) return;
  // Function values of other scripts' states are left out of the copy.
  LuaMember* copy = environment_ != nullptr ? Scripting::CloneFor(event.data, environment_->state())
                                            : Scripting::Clone(event.data);
  queue_.emplace_back(found->second.get(), std::unique_ptr<LuaMember>(copy));
}

void ScriptedInteractiveCollider::addEventHandler(const std::string& name,
                                                  std::function<void(LuaMember*)> handler,
                                                  std::function<void()> release) {
  auto callback = std::make_unique<Callback>(std::move(handler), std::move(release));
  handlers_.emplace(name, std::move(callback));
}

void ScriptedInteractiveCollider::addCollisionBit(CollisionMode bit) { body().collisionMode |= bit; }

void ScriptedInteractiveCollider::clearCollisionBits() { body().collisionMode = 0; }

void ScriptedInteractiveCollider::configure(LuaMember* table) { runConfigurationFor(table); }

void ScriptedInteractiveCollider::setAnimationTrack(const std::string& name) {
  if (surface_->animation) surface_->animation->setTrack(name, false, true, false);
}

void ScriptedInteractiveCollider::rotate(float degrees) { surface_->rotate(degrees); }

void ScriptedInteractiveCollider::translate(float x, float y) {
  BoundingBox& box = body().bb;
  box.x = x - 0.5f * box.width;
  box.y = y + 0.5f * box.height;
}

void ScriptedInteractiveCollider::setVisibility(bool visible) { surface_->visible = visible; }

Point ScriptedInteractiveCollider::getGraphCenter() {
  const auto [x, y] = GetCenterOfBB(body().bb);
  return Point{x, y};
}

double ScriptedInteractiveCollider::animationTimeForTrack(std::string name) {
  return surface_->animation ? surface_->animation->trackLength(name) : 0.0;
}

void ScriptedInteractiveCollider::show() { surface_->visible = true; }

std::string ScriptedInteractiveCollider::currentTrack() {
  return surface_->animation ? surface_->animation->currentTrack() : std::string();
}

void ScriptedInteractiveCollider::makeSound(AudioType::Type type) {
  if (audio_ != nullptr) audio_->playSoundFx(type, 1.0f, true);
}

void ScriptedInteractiveCollider::destroy() {
  PhysicalProperties* retired = surface_->body;
  if (retired == nullptr) return;
  retired->removed = true;
  retired->owner = nullptr;
  surface_->body = nullptr;
}

void ScriptedInteractiveCollider::remove() { removed = true; }

void ScriptedInteractiveCollider::updateVelocityX(float vx) { body().velocity.x = vx; }

void ScriptedInteractiveCollider::updateVelocityY(float vy) { body().velocity.y = vy; }

void ScriptedInteractiveCollider::updateVelocity(float vx, float vy) {
  updateVelocityX(vx);
  updateVelocityY(vy);
}

Vector2 ScriptedInteractiveCollider::getVelocity() { return body().velocity; }

bool ScriptedInteractiveCollider::isVisible() { return surface_->visible; }

BoundingBox ScriptedInteractiveCollider::getBoundingBox() { return body().bb; }

void ScriptedInteractiveCollider::setContrast(float contrast) { surface_->contrast = contrast; }

void ScriptedInteractiveCollider::setBoundingBox(const BoundingBox& box) { body().bb = box; }

bool ScriptedInteractiveCollider::hasTrack(const std::string& name) {
  return surface_->animation && surface_->animation->containsTrack(name);
}

} // namespace Velkor
