#pragma once

#include "core/area.h"

#include <memory>
#include <string>

namespace Velkor {

class Profile;
struct GameContext;
struct GameOverStageImpl;

// What a death costs: the share of the carried gold taken and the equation that shows it.
struct GoldPenalty {
  unsigned loss = 0;
  std::string amount;     // the gold carried
  std::string remainder;  // what is left
  std::string equation;   // amount - percent = remainder
};

// The penalty level is a profile number scripts can set to anything; outside 0 to 10 it
// would turn the loss into a gain, so it is held to that range.
int ClampPenaltyLevel(double level);
unsigned GoldLoss(unsigned gold, int penaltyLevel);
GoldPenalty ComputeGoldPenalty(unsigned gold, int penaltyLevel);

// The death screen: the gold carried, the penalty sliding in as an equation beside a coin,
// a hint, a fade to black; then the gold is taken (which saves the profile) and the game
// starts again in the same slot. Ok or start skips to the fade.
class GameOverStage : public Stage {
public:
  GameOverStage(GameContext* context, Profile* profile);
  ~GameOverStage() override;

  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

  // The animation step: 0 amount, 1 slide in, 2 hold, 3 slide back, 5 result, 6 fade,
  // 4 continue, 7 finished.
  int state() const;
  std::string amountText() const;
  std::string hintText() const;

private:
  std::unique_ptr<GameOverStageImpl> impl_;
};

} // namespace Velkor
