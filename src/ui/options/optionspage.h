#pragma once

#include "render/text.h"
#include "ui/winbgelement.h"

#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

// What every options page draws the same way: its title and, in game only, its window.

// The translated title key between tildes, centred on x 0 at depth 1.
class PageTitle {
public:
  PageTitle(GameContext* context, std::string key, float y);

  // Translates the key again, after a language change.
  void updateText();
  void update(double dt);

private:
  GameContext* context_;
  std::string key_;
  float y_;
  Text text_;
};

// A page's framed window. On the title screen nothing is drawn and the title screen's
// backdrop shows through.
class PageFrame {
public:
  PageFrame(GameContext* context, bool inGame, float x, float y, int width, int height);

  void update(double dt);
  bool inGame() const { return inGame_; }

private:
  bool inGame_;
  WinBgElement window_;
};

} // namespace UI
} // namespace Velkor
