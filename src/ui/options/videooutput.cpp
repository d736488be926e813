/*
 * Passes the video page's window operations straight to the surface renderer, adding no state or
 * checks. The renderer is borrowed: it has to outlive the returned output, which never deletes it.
 */
#include "ui/options/videooutput.h"

#include "render/surfacerenderer.h"

namespace Velkor::UI {

namespace {

class RendererVideoOutput : public VideoOutput {
public:
  explicit RendererVideoOutput(SurfaceRenderer* renderer) : renderer_(renderer) {}
  std::vector<VideoMode> resolutions() const override { return renderer_->resolutions(); }
  void refreshWindow() override { renderer_->refreshWindow(); }
  void contrast(int value) override { renderer_->contrast(value); }

private:
  SurfaceRenderer* renderer_;
};

} // namespace

std::unique_ptr<VideoOutput> RendererOutput(SurfaceRenderer* renderer) {
  return std::make_unique<RendererVideoOutput>(renderer);
}

} // namespace Velkor::UI
