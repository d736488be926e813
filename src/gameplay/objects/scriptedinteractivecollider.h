#pragma once

#include "gameplay/objects/interactiveobject.h"
#include "gameplay/objects/scriptedentitycore.h"
#include "physics/phys.h"
#include "scriptvalues/configurable.h"
#include "scripting/scriptedentity.h"

namespace Velkor {

class AudioPlayer;
class PlayerPresence;
class ScriptFactory;
class Surface;

// A map object whose behaviour is a Lua entity script (object types 38 and 44): the
// script drives the surface and its body through the `entity` binding, configures the
// body, hears script messages through its handlers and is told when the player touches it.
class ScriptedInteractiveCollider : public InteractiveObject,
                                    public Collider,
                                    public ScriptedEntityCore,
                                    private Configurable {
public:
  // Handlers run per update at most this often; a message that keeps raising itself
  // waits for the next update instead of hanging the game.
  static constexpr int MAX_MESSAGES_PER_UPDATE = 256;

  // Runs the surface's script and its main, which may already configure the object.
  ScriptedInteractiveCollider(Surface* surface, int id, AudioPlayer* audio, EventAggregator* events,
                              ScriptFactory* scripts, PlayerPresence* player);
  ~ScriptedInteractiveCollider() override;

  // InteractiveObject
  void update(double dt) override;
  void lateInit() override;
  bool updateZero() const override { return updateZero_; }

  // Collider: the script's onPlayerCollision, when it has one.
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  // ScriptedEntity: the rest is the core's, on a body that must be there (EngineException).
  void configure(Scripting::LuaMember* table) override;
  void makeSound(AudioType::Type type) override;
  void destroy() override;
  void remove() override;
  bool damageFlash() override { return false; }

  void queueEvent(const Event::ScriptEvent& event) { handle(event); }

private:
  void setupConfigurationActions();

  AudioPlayer* audio_;
  PlayerPresence* player_;
  bool updateZero_ = false;
};

} // namespace Velkor
