/*
 * Swings a link by formula instead of physics: each update adds to the elapsed time, derives the
 * angle from it and places the link from pivot and index. As the position comes from the total
 * time, errors do not build up from step to step.
 */
#include "gameplay/objects/chainlink.h"

#include "core/logger.h"
#include "render/surface.h"

#include <cmath>

namespace Velkor {

// The arc cosine of 0 is a quarter turn, pi / 2.
const double ChainLink::ANGULAR_DISP_INITIAL = std::acos(0.0);

ChainLink::ChainLink(Surface* surface, int id, PlayerPresence* player, GameContext* context, ItemSpawner* spawner,
                     const std::string& levelFile)
    : NativeEntity(surface, id, player, context, spawner, levelFile), pivotX_(getArg("base_x", 0.0f)),
      pivotY_(getArg("base_y", 0.0f) - PIVOT_DROP), segmentCount_(getArg("segments", 0)),
      linkIndex_(getArg("idx", 0)) {
  PhysicalProperties* body = surface_->body;
  body->interactsWithPlayerSword = false;
  body->interactsWithPlayer = false;
  body->damagesPlayer = false;
  body->resolveDynamic = false;
  body->resolveStatic = false;
  body->gravity = false;
  surface_->hideInStaticRender = true;
  if (segmentCount_ < 1) {
    // The swing's speed divides by the count: a chain of one is the sound reading.
    const Point at = entityGrid();
    Log::Write(Log::warn, "A chain link of " + levelFile_ + " at cell (" + std::to_string(int(std::floor(at.x))) +
                              ", " + std::to_string(int(std::floor(at.y))) + ") has 'segments' " +
                              std::to_string(segmentCount_) + ": it counts as 1");
    segmentCount_ = 1;
  }
}

// Longer chains swing more slowly: 5 segments give about 3.13 rad/s, a full swing in 2 s; 20
// segments give half that speed and take 4 s. A count of 0 would divide by zero, hence the minimum
// of 1.
double ChainLink::angularFrequency() const { return std::sqrt(9.8 / segmentCount_ * 5.0); }

double ChainLink::angularDisplacement(double t) const {
  return std::cos(angularFrequency() * t) * ANGULAR_DISP_INITIAL;
}

void ChainLink::updateEntity(double dt) {
  elapsedTime_ += dt;
  const double theta = angularDisplacement(elapsedTime_);
  // With the pivot at (10, 8), link 3 starts at (13, 8) and passes (10, 5) at the bottom; link 0
  // stays on the pivot.
  translateGrid(static_cast<float>(pivotX_ + linkIndex_ * std::sin(theta)),
                static_cast<float>(pivotY_ - linkIndex_ * std::cos(theta)));
}

} // namespace Velkor
