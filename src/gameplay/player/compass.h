#pragma once

#include <memory>

namespace Velkor {

class Player;
class Surface;
class SceneDrawTarget;
struct GameContext;

// The small progress picture above the player while a warp to the checkpoint counts down.
class Compass {
public:
  // std::out_of_range when the compass picture is missing from the resources.
  Compass(Player* player, GameContext* context);
  ~Compass();
  Compass(const Compass&) = delete;
  Compass& operator=(const Compass&) = delete;

  void show();
  void hide();
  bool shown() const { return shown_; }
  // Above the player while shown.
  void render(double dt, SceneDrawTarget* target);
  Surface* surface() const { return sprite_.get(); }

private:
  Player* player_;
  std::unique_ptr<Surface> sprite_;
  bool shown_ = false;
};

} // namespace Velkor
