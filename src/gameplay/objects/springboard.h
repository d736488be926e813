#pragma once

#include "core/boundingbox.h"
#include "core/timer.h"
#include "gameplay/objects/interactiveobject.h"
#include "physics/culling.h"
#include "physics/phys.h"

#include <string>

namespace Velkor {

class AudioPlayer;
class ItemSpawner;
class Surface;

// Throws up any body that lands in its middle. Its own body is not solid: it places a
// collision block under its upper part when built, so bodies stand on its lower half.
class Springboard : public InteractiveObject, public Collider {
public:
  static constexpr float LAUNCH_SPEED = 4.0f;
  static constexpr const char* COLLISION_BLOCK = "RESOURCES\\SPECIAL\\COLLISION-BLOCK";
  static constexpr int32_t PLAYER_PROJECTILE = 37;
  static constexpr int32_t PLAYER_WEAPON = 99999999;

  Springboard(Surface* surface, int id, AudioPlayer* audio, ItemSpawner* spawner);

  void update(double dt) override;
  void onCollide(PhysicalProperties* self, PhysicalProperties* other) override;

  const BoundingBox& triggerBox() const { return triggerBox_; }

private:
  Surface* surface_;
  AudioPlayer* audio_;
  ItemSpawner* spawner_;
  CountdownTimer springTimer_;
  BoundingBox triggerBox_;
  Culling culling_;
};

} // namespace Velkor
