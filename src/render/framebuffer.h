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

  void begin();
  void end();
  void present();
  // Sets the post-process uniform on the current program: (c - 50) * 1.5 / 100.
  void contrast(float c);
  // Whether a contrast of 0 may use the pass without the contrast term (on by default).
  void allowPlainPass(bool allowed);

  // Binds the off-screen image for reading (glReadPixels).
  void bindForReading();

private:
  std::unique_ptr<FrameBufferImpl> impl_;
};

} // namespace Velkor
