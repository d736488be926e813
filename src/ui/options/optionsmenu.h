#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct OptionsMenuImpl;

// The settings screen of the title screen and the pause menu: a top page and the video,
// audio, input bindings and language pages, one of them shown at a time. The pages apply
// and save their own changes.
//
// Its owner closes it on a cancel while closeable() holds, and otherwise hands it every
// menu action press and release, raw key and button presses, the frame's step, and a
// call of updateTexts() after each language change.
class OptionsMenu : public Element {
public:
  // inGame: the pages draw their windows (on the title screen the backdrop shows through).
  OptionsMenu(GameContext* context, bool inGame);
  ~OptionsMenu() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  // Every page, whichever is shown.
  void updateTexts() override;

  // Back to the top page's first row; the language page keeps its selection.
  void resetUI();
  // True while the top page is shown.
  bool closeable() const;
  // Reach the input bindings page only.
  void keyPressed(KeyInput key);
  void buttonPressed(JoystickInput button);

private:
  std::unique_ptr<OptionsMenuImpl> impl_;
};

} // namespace UI
} // namespace Velkor
