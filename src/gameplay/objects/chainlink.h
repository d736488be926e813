#pragma once

#include "gameplay/objects/nativeentity.h"

namespace Velkor {

// A link of a spiked chain (behaviour 55), placed by its anchor: every frame it puts itself
// on the straight rod that swings about the pivot from horizontal to horizontal, at its
// distance from the pivot. Links of one anchor keep in phase as they start together.
class ChainLink : public NativeEntity {
public:
  // The swing's amplitude in radians.
  static const double ANGULAR_DISP_INITIAL;
  // The pivot lies this far below base_y.
  static constexpr float PIVOT_DROP = 0.75f;

  ChainLink(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
            const std::string& levelFile);

  // The swing angle t seconds after construction; 0 hangs straight down.
  double angularDisplacement(double t) const;
  // Radians per second of the swing.
  double angularFrequency() const;

  float pivotX() const { return pivotX_; }
  float pivotY() const { return pivotY_; }
  int segmentCount() const { return segmentCount_; }
  int linkIndex() const { return linkIndex_; }

protected:
  void updateEntity(double dt) override;

private:
  double elapsedTime_ = 0.0;
  float pivotX_;
  float pivotY_;
  int segmentCount_;
  int linkIndex_;
};

} // namespace Velkor
