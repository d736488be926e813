#pragma once

#include <functional>
#include <memory>

namespace Velkor {

class AggregateTimer;
class Compass;
class Player;
class SceneDrawTarget;
struct GameContext;

// The countdown of a warp back to the checkpoint, shown by the compass above the player.
// It counts only in the drawing pass, so it pauses wherever the player is drawn still.
class CheckpointWarp {
public:
  static constexpr int TIMER = 3;
  static constexpr double SECONDS = 4.5;

  // arrived runs when the countdown ends, once the compass is hidden. std::out_of_range
  // when the compass picture is missing.
  CheckpointWarp(Player* player, GameContext* context, std::function<void()> arrived);
  ~CheckpointWarp();
  CheckpointWarp(const CheckpointWarp&) = delete;
  CheckpointWarp& operator=(const CheckpointWarp&) = delete;

  // Starts the countdown again from its full length.
  void start();
  void abort();
  // A boss fight cancels a running countdown and refuses new ones until it ends.
  void inBossFight(bool inFight);
  bool canStart() const;
  bool running() const;
  double timeLeft() const;
  void advance(double dt, SceneDrawTarget* target);
  const Compass& compass() const { return *compass_; }

private:
  std::unique_ptr<AggregateTimer> timers_;
  std::unique_ptr<Compass> compass_;
  bool bossFight_ = false;
};

} // namespace Velkor
