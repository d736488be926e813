#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class VideoOutput;
struct VideoMenuImpl;

// The video page: vertical sync, resolution, window mode, the frames-per-second counter
// and contrast. Every change applies at once; all but the counter are saved at once.
class VideoMenu : public DisposableElement {
public:
  VideoMenu(GameContext* context, bool inGame);
  // The window is reached through output, which must outlive the page.
  VideoMenu(GameContext* context, bool inGame, VideoOutput* output);
  ~VideoMenu() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  void updateTexts() override;
  bool isBlocking() const override;
  // True after a cancel outside the resolution list.
  bool isDisposed() const override;

  // Also closes the resolution list.
  void resetUI();

private:
  std::unique_ptr<VideoMenuImpl> impl_;
};

} // namespace UI
} // namespace Velkor
