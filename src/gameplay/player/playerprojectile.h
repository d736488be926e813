#pragma once

#include "gameplay/objects/interactiveobject.h"

#include <cstdint>

namespace Velkor {

class Camera;
class ItemSpawner;
class Player;
class Surface;

// The gauntlet's arrow (object type 37): flies straight without gravity, hurts what accepts
// it, and is gone once something takes its hit or it leaves the view. An upgraded arrow hits
// twice as hard and leaves a short trail of after-images.
class PlayerProjectile : public InteractiveObject {
public:
  static constexpr int32_t SCRIPT_TYPE = 3;
  static constexpr int MAX_AFTER_IMAGES = 6;
  static constexpr double AFTER_IMAGE_SECONDS = 0.05;
  static constexpr float DEPTH = 0.0009f;

  PlayerProjectile(Surface* surface, int id, Player* player, Camera* camera, ItemSpawner* spawner);

  void update(double dt) override;

  int afterImages() const { return afterImages_; }
  bool upgraded() const { return upgraded_; }

private:
  int32_t afterImages_ = 0;
  double sinceAfterImage_ = 0.0;
  bool upgraded_ = false;
  Surface* surface_;
  Camera* camera_;
  ItemSpawner* spawner_;
};

} // namespace Velkor
