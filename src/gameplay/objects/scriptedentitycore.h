#pragma once

#include "core/boundingbox.h"
#include "gameplay/objects/scriptmailbox.h"
#include "scripting/scriptedentity.h"

#include <memory>
#include <string>

namespace Velkor {

class EventAggregator;
class ScriptEnvironment;
class ScriptFactory;
struct PhysicalProperties;

// What the scripted map object and the scripted enemy share: the surface and body the
// `entity` binding drives, the script itself and the mailbox of its message handlers.
// The classes built on it tell how a body operation meets a retired body and how many
// messages one update runs; they implement the rest of the interface their own way.
//
// Why the two users differ. Body: a map object must carry a body when it is made and its
// entity:destroy detaches it for good, so a script that drives it afterwards is at fault and
// THROW names the script; an enemy's destroy is a lethal hit that keeps the body, and its
// enemy base already does nothing without one, so its scripted side SKIPs alike.
// Caps: both run the messages their handlers raise within the same pass, which a handler that
// re-raises its own message would never end, so each bounds it. The enemy caps each name, so a
// looping name waits while the rest still run in the frame they arrived, as its pass promises;
// the map object caps the whole pass, which is all its single pass needs.
class ScriptedEntityCore : public ScriptedEntity {
public:
  // What a body operation does once entity:destroy took the body away.
  enum class WithoutBody {
    SKIP,  // nothing, and a query answers with zeros
    THROW, // an EngineException naming the script
  };

  ~ScriptedEntityCore() override;

  void handle(const Event::ScriptEvent& event) override;
  void addEventHandler(const std::string& name, std::function<void(Scripting::LuaMember*)> handler,
                       std::function<void()> release) override;
  void addCollisionBit(CollisionMode bit) override;
  void clearCollisionBits() override;
  void setAnimationTrack(const std::string& name) override;
  void rotate(float degrees) override;
  void translate(float x, float y) override;
  void setVisibility(bool visible) override;
  Point getGraphCenter() override;
  double animationTimeForTrack(std::string name) override;
  void show() override;
  std::string currentTrack() override;
  void updateVelocityX(float vx) override;
  void updateVelocityY(float vy) override;
  void updateVelocity(float vx, float vy) override;
  Vector2 getVelocity() override;
  bool isVisible() override;
  BoundingBox getBoundingBox() override;
  void setContrast(float contrast) override;
  void setBoundingBox(const BoundingBox& box) override;
  bool hasTrack(const std::string& name) override;
  Surface* surface() const override { return surface_; }

  // The surface's script file.
  const std::string& scriptName() const { return scriptName_; }

protected:
  // Subscribes to script messages and keeps the body's box as the size reference of
  // scaleWidth and scaleHeight.
  ScriptedEntityCore(Surface* surface, EventAggregator* hub, WithoutBody withoutBody, ScriptMailbox::Cap cap);

  // The surface's body; without one, null or the exception, as withoutBody says.
  PhysicalProperties* liveBody() const;
  // Relative to the box at construction, about the current centre.
  void scaleWidth(float s);
  void scaleHeight(float s);

  // Runs the surface's script and its main(arguments), with this object as its entity.
  void startScript(ScriptFactory* scripts);
  ScriptEnvironment* script() const { return script_.get(); }
  ScriptMailbox& mailbox() { return mailbox_; }
  const ScriptMailbox& mailbox() const { return mailbox_; }

  // Pieces of the teardown, for the order each owner keeps.
  void stopListening();
  void closeScript();

private:
  Surface* surface_;
  EventAggregator* hub_;
  WithoutBody withoutBody_;
  std::string scriptName_;
  BoundingBox initialBox_;
  ScriptMailbox mailbox_;
  std::unique_ptr<ScriptEnvironment> script_;
};

} // namespace Velkor
