#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

struct AudioMenuImpl;

// The audio page: master, music and effects volume, and a reset to the defaults. A
// slider step is heard at once and saved when its key is released.
class AudioMenu : public DisposableElement {
public:
  AudioMenu(GameContext* context, bool inGame);
  ~AudioMenu() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  bool isBlocking() const override;
  // True after a cancel.
  bool isDisposed() const override;

  void resetUI();

private:
  std::unique_ptr<AudioMenuImpl> impl_;
};

} // namespace UI
} // namespace Velkor
