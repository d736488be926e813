#pragma once

#include "core/boundingbox.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/phys.h"
#include "scriptvalues/configurable.h"
#include "scripting/scene.h"
#include "scripting/scriptedentity.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace Velkor {

class AudioPlayer;
class Player;
class ScriptEnvironment;
class ScriptFactory;
class Surface;

// A map object whose behaviour is a Lua entity script (object types 38 and 44): the
// script drives the surface and its body through the `entity` binding, configures the
// body, hears script messages through its handlers and is told when the player touches it.
class ScriptedInteractiveCollider : public InteractiveObject,
                                    public Collider,
                                    public ScriptedEntity,
                                    private Configurable {
public:
  // Handlers run per update at most this often; a message that keeps raising itself
  // waits for the next update instead of hanging the game.
  static constexpr int MAX_MESSAGES_PER_UPDATE = 256;

  // Runs the surface's script and its main, which may already configure the object.
  ScriptedInteractiveCollider(Surface* surface, int id, AudioPlayer* audio, EventAggregator* events,
                              ScriptFactory* scripts, Player* player);
  ~ScriptedInteractiveCollider() override;

  // InteractiveObject
  void update(double dt) override;
  void lateInit() override;
  bool updateZero() const override { return updateZero_; }

  // Collider: the script's onPlayerCollision, when it has one.
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  // ScriptedEntity
  void handle(const Event::ScriptEvent& event) override;
  void addCollisionBit(CollisionMode bit) override;
  void clearCollisionBits() override;
  void configure(Scripting::LuaMember* table) override;
  // The first handler of a name stays; a later one is released at once.
  void addEventHandler(const std::string& name, std::function<void(Scripting::LuaMember*)> handler,
                       std::function<void()> release) override;
  void setAnimationTrack(const std::string& name) override;
  void rotate(float degrees) override;
  void translate(float x, float y) override;
  void setVisibility(bool visible) override;
  Point getGraphCenter() override;
  double animationTimeForTrack(std::string name) override;
  void show() override;
  std::string currentTrack() override;
  void makeSound(AudioType::Type type) override;
  void destroy() override;
  void remove() override;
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
  bool damageFlash() override { return false; }

  void queueEvent(const Event::ScriptEvent& event);

private:
  void setupConfigurationActions();
  // The body the surface carries; EngineException once the script destroyed it.
  PhysicalProperties& body() const;

  BoundingBox initialBox_;
  Surface* surface_;
  AudioPlayer* audio_;
  std::unordered_map<std::string, std::unique_ptr<Callback>> handlers_;
  std::deque<std::pair<Callback*, std::unique_ptr<Scripting::LuaMember>>> queue_;
  EventAggregator* events_;
  std::unique_ptr<ScriptEnvironment> environment_;
  Player* player_;
  bool updateZero_ = false;
  std::string script_;
};

} // namespace Velkor
