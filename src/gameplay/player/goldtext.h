#pragma once

#include "core/vec.h"
#include "render/text.h"

namespace Velkor {

class Player;
class SceneDrawTarget;
struct GameContext;

namespace UI {

// A gold amount rising from where the player picked it up and fading out.
class GoldText {
public:
  static constexpr double LIFETIME = 1.25;

  GoldText(GameContext* context, Player* player, int amount);
  GoldText(GoldText&&) noexcept = default;
  GoldText& operator=(GoldText&&) noexcept = default;
  GoldText(const GoldText&) = delete;
  GoldText& operator=(const GoldText&) = delete;

  // Ages, moves, fades and draws the amount; a null target draws with the context's renderer.
  void update(double dt, SceneDrawTarget* target = nullptr);
  bool done() const { return alpha_ <= 0.0f; }
  double livedFor() const { return livedFor_; }
  void increase(int amount);

  int amount() const { return amount_; }
  float alpha() const { return alpha_; }
  // Where the amount was drawn last, in grid cells.
  Vector2 position() const;

private:
  void writeAmount();

  Text text_;
  int amount_;
  Vector2 origin_;
  double livedFor_ = 0.0;
  float alpha_ = 1.0f;
};

} // namespace UI
} // namespace Velkor
