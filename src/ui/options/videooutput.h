#pragma once

#include "render/renderwindow.h"

#include <memory>
#include <vector>

namespace Velkor {

class SurfaceRenderer;

namespace UI {

// What the video page and the resolution list do to the window, apart so that tests
// can offer screen sizes of their own and see what was applied.
class VideoOutput {
public:
  virtual ~VideoOutput() = default;
  // The screen sizes the monitor offers.
  virtual std::vector<VideoMode> resolutions() const = 0;
  // Applies the stored size, display mode and vertical sync.
  virtual void refreshWindow() = 0;
  virtual void contrast(int value) = 0;
};

// The game's window, through the renderer.
std::unique_ptr<VideoOutput> RendererOutput(SurfaceRenderer* renderer);

} // namespace UI
} // namespace Velkor
