#pragma once

#include "core/vec.h"
#include "gameplay/player/goldtext.h"
#include "render/text.h"

#include <deque>
#include <string>

namespace Velkor {

class Player;
class SceneDrawTarget;
struct GameContext;

// The texts that float above the player: a notice shown in each frame it was set for, and
// the gold amounts picked up, newest at the back.
class PlayerNotices {
public:
  PlayerNotices(GameContext* context, Player* player);

  // grid is where the notice is centred, in grid cells.
  void setNotice(const std::string& text, const Point& grid);
  void addGold(int amount);
  // Inside the player's view matrix, (viewX, viewY) its translation. A notice set during a
  // room transition waits for the first frame after it.
  void render(double dt, SceneDrawTarget* target, float viewX, float viewY, bool inTransition);
  const std::deque<UI::GoldText>& goldTexts() const { return gold_; }

private:
  void keepNoticeOnScreen(float viewX, float viewY);

  GameContext* context_;
  Player* player_;
  Text notice_;
  bool noticeShown_ = false;
  std::deque<UI::GoldText> gold_;
};

} // namespace Velkor
