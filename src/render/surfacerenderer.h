#pragma once

#include "render/renderwindow.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class SceneDrawTarget;
class Surface;
struct DrawRecording;
struct SurfaceRendererImpl;

// The game's one drawing service: between begin() and end() every surface handed
// to draw() goes into the off-screen image, which end() presents to the window.
class SurfaceRenderer {
public:
  explicit SurfaceRenderer(RenderWindow* window);
  // Hands every draw and view matrix to target and touches no GL: what widgets and
  // texts draw can then be recorded without a window.
  explicit SurfaceRenderer(SceneDrawTarget* target);
  ~SurfaceRenderer();
  SurfaceRenderer(const SurfaceRenderer&) = delete;
  SurfaceRenderer& operator=(const SurfaceRenderer&) = delete;

  void begin();
  void draw(Surface* surface, double dt);
  // Draws the last batch and presents; a screenshot asked for is taken here,
  // before the main loop swaps the buffers.
  void end();

  // Until record(nullptr), every draw's quad is also kept in into (cleared first), for
  // replay() to hand to the driver again in a later frame. Without GL nothing is kept.
  void record(DrawRecording* into);
  // Batches the recorded quads again, as their draws did, and returns true; returns false,
  // drawing nothing, without GL or when the recording is not still or was placed with
  // another view matrix than the current one.
  bool replay(const DrawRecording& recording);

  void pushViewMatrix(const glm::mat4& view);
  void popViewMatrix();

  void setCurtainLimit(float amount);
  void setShaderParam(const std::string& name, float value);
  void contrast(int value);

  void refreshWindow();
  std::vector<VideoMode> resolutions() const;
  // Takes the screenshot at the end of the next frame, while the picture is still there.
  void screenshot();

  // Binds the off-screen image for reading; between end() and the next begin()
  // it holds the last frame as drawn, before post-processing.
  void bindOffscreenImageForReading();
  // Batches drawn before the end of their frame, since construction.
  int earlyFlushes() const;
  // Whether the renderer may take its shortcuts (on by default): lighter variants of the two
  // programs for what needs no effects, no depth test for a last batch drawn in depth order
  // (BatchRenderer::setOrderedVariants) and no depth clear for a frame that tests no depth,
  // and the cheaper filter choice and no window clear when presenting (FrameBuffer::present).
  // Both ways give the same pixels.
  void allowFastPaths(bool allowed);

private:
  std::unique_ptr<SurfaceRendererImpl> impl_;
};

} // namespace Velkor
