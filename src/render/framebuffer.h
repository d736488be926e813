#pragma once

#include <memory>

namespace Velkor {

class ShaderProgram;
struct FrameBufferImpl;

// The fixed 2000x1200 off-screen image every frame is drawn into, and the
// post-process pass that presents it. Depth is reversed: a larger z is nearer.
class FrameBuffer {
public:
  static constexpr int WIDTH = 2000;
  static constexpr int HEIGHT = 1200;

  explicit FrameBuffer(ShaderProgram* sceneProgram);
  ~FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // Clears colour, and depth too unless fast paths are allowed: then depth is cleared by
  // prepareDepth(), before the first batch of the frame that tests it.
  void begin();
  void prepareDepth();
  void end();
  void present();
  // The same into a viewport of that size, clearing the window first unless the fast path
  // covers it. When the image is shrunk along either axis the minification filter decides
  // every pixel, so the magnification filter is made the same (linear) and the sampler is
  // spared choosing between them per pixel.
  void present(int width, int height);
  // Sets the post-process uniform on the current program: (c - 50) * 1.5 / 100.
  void contrast(float c);
  // Whether the pass may use its shortcuts (on by default): the program without the
  // contrast term for a contrast of 0, no depth test or blending for its opaque quad, no
  // clearing of the window that quad covers, the filter choice of present(width, height), and
  // the depth image cleared only for a frame that tests depth (prepareDepth).
  void allowFastPaths(bool allowed);

  // Binds the off-screen image for reading (glReadPixels).
  void bindForReading();

private:
  void storeDepth();

  std::unique_ptr<FrameBufferImpl> impl_;
};

} // namespace Velkor
