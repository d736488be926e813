/*
 * Carries out the entity operations of a script on a surface and its body, and brings script
 * messages to that script. Operations on the body go through liveBody, which decides for all of
 * them what a missing body means; those on the surface or its animation do not and work without a
 * body. A published message enters through handle and is only queued in the mailbox; the owning
 * class decides when the mailbox runs and in what order the pieces are torn down.
 */
#include "gameplay/objects/scriptedentitycore.h"

#include "core/eventaggregator.h"
#include "core/exceptions.h"
#include "physics/phys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "scripting/scriptenvironment.h"

#include <utility>

namespace Velkor {

ScriptedEntityCore::ScriptedEntityCore(Surface* surface, EventAggregator* hub, WithoutBody withoutBody,
                                       ScriptMailbox::Cap cap)
    : surface_(surface), hub_(hub), withoutBody_(withoutBody), scriptName_(surface->script()),
      mailbox_(cap, scriptName_) {
  // Before the subscription: a surface without a body leaves nothing behind.
  if (const PhysicalProperties* own = liveBody()) initialBox_ = own->bb;
  hub_->subscribe<Event::ScriptEvent>(this);
}

ScriptedEntityCore::~ScriptedEntityCore() { stopListening(); }

// An owner may call this early in its own teardown; the destructor then calls it again, so a
// second unsubscribe has to be harmless.
void ScriptedEntityCore::stopListening() { hub_->unsubscribe<Event::ScriptEvent>(this); }

// Owners empty the mailbox first, because dropping the handlers runs their release callbacks while
// the script still exists.
void ScriptedEntityCore::closeScript() { script_.reset(); }

void ScriptedEntityCore::startScript(ScriptFactory* scripts) {
  // script_ is set only once createEntityScript returns, so script() is still null while main
  // runs, and a message queued in that time is copied without a receiver.
  script_.reset(scripts->createEntityScript(scriptName_, surface_->scriptArguments(), this));
}

PhysicalProperties* ScriptedEntityCore::liveBody() const {
  if (surface_->body == nullptr && withoutBody_ == WithoutBody::THROW)
    throw EngineException("The scripted object of '" + scriptName_ +
                          "' has no body any more (entity:destroy was called)");
  return surface_->body;
}

// The factor applies to the box kept at construction, so calls do not add up: with an original
// width of 2, scaling by 0.5 twice leaves 1, not 0.5. Only x and width are taken over, which keeps
// an earlier scaleHeight intact.
void ScriptedEntityCore::scaleWidth(float s) {
  PhysicalProperties* own = liveBody();
  if (own == nullptr) return;
  const BoundingBox scaled = ScaleBBFromOrigSize(initialBox_, own->bb, s, 1.0f);
  own->bb.x = scaled.x;
  own->bb.width = scaled.width;
}

void ScriptedEntityCore::scaleHeight(float s) {
  PhysicalProperties* own = liveBody();
  if (own == nullptr) return;
  const BoundingBox scaled = ScaleBBFromOrigSize(initialBox_, own->bb, 1.0f, s);
  own->bb.y = scaled.y;
  own->bb.height = scaled.height;
}

void ScriptedEntityCore::handle(const Event::ScriptEvent& event) { mailbox_.post(event, script_.get()); }

void ScriptedEntityCore::addEventHandler(const std::string& name,
                                         std::function<void(Scripting::LuaMember*)> handler,
                                         std::function<void()> release) {
  mailbox_.addHandler(name, std::move(handler), std::move(release));
}

void ScriptedEntityCore::addCollisionBit(CollisionMode bit) {
  if (PhysicalProperties* own = liveBody()) own->collisionMode |= bit;
}

void ScriptedEntityCore::clearCollisionBits() {
  if (PhysicalProperties* own = liveBody()) own->collisionMode = 0;
}

void ScriptedEntityCore::setAnimationTrack(const std::string& name) {
  if (surface_->animation) surface_->animation->setTrack(name, false, true, false);
}

void ScriptedEntityCore::rotate(float degrees) { surface_->rotate(degrees); }

// Moves the centre to (x, y) rather than by that amount. The box is stored by its left and top
// edges with y upwards: centre (10, 5) and size 2 by 1 give x 9 and y 5.5.
void ScriptedEntityCore::translate(float x, float y) {
  PhysicalProperties* own = liveBody();
  if (own == nullptr) return;
  own->bb.x = x - 0.5f * own->bb.width;
  own->bb.y = y + 0.5f * own->bb.height;
}

void ScriptedEntityCore::setVisibility(bool visible) { surface_->visible = visible; }

Point ScriptedEntityCore::getGraphCenter() {
  const PhysicalProperties* own = liveBody();
  return own != nullptr ? GetCenterPointOfBB(own->bb) : Point{};
}

double ScriptedEntityCore::animationTimeForTrack(std::string name) {
  return surface_->animation ? surface_->animation->trackLength(name) : 0.0;
}

void ScriptedEntityCore::show() { surface_->visible = true; }

std::string ScriptedEntityCore::currentTrack() {
  return surface_->animation ? surface_->animation->currentTrack() : std::string();
}

void ScriptedEntityCore::updateVelocityX(float vx) {
  if (PhysicalProperties* own = liveBody()) own->velocity.x = vx;
}

void ScriptedEntityCore::updateVelocityY(float vy) {
  if (PhysicalProperties* own = liveBody()) own->velocity.y = vy;
}

void ScriptedEntityCore::updateVelocity(float vx, float vy) {
  updateVelocityX(vx);
  updateVelocityY(vy);
}

Vector2 ScriptedEntityCore::getVelocity() {
  const PhysicalProperties* own = liveBody();
  return own != nullptr ? own->velocity : Vector2();
}

bool ScriptedEntityCore::isVisible() { return surface_->visible; }

BoundingBox ScriptedEntityCore::getBoundingBox() {
  const PhysicalProperties* own = liveBody();
  return own != nullptr ? own->bb : BoundingBox{};
}

void ScriptedEntityCore::setContrast(float contrast) { surface_->contrast = contrast; }

// Leaves initialBox_ alone, so later scaling still starts from the size at construction.
void ScriptedEntityCore::setBoundingBox(const BoundingBox& box) {
  if (PhysicalProperties* own = liveBody()) own->bb = box;
}

bool ScriptedEntityCore::hasTrack(const std::string& name) {
  return surface_->animation && surface_->animation->containsTrack(name);
}

} // namespace Velkor
