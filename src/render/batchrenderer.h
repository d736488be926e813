#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace Velkor {

class FrameBuffer;
class ShaderProgram;
class Surface;
struct DrawRecording;
struct BatchRendererImpl;

// Turns surfaces into quads written straight into a mapped vertex buffer and
// draws each batch with one call. A batch uses at most four textures and holds
// at most MAX_QUADS quads; it is flushed early when either would be exceeded. The
// buffers are made small and grow with the batches they meet, up to MAX_QUADS.
class BatchRenderer {
public:
  static constexpr int MAX_QUADS = 50000;
  static constexpr int TEXTURE_UNITS = 4;

  explicit BatchRenderer(ShaderProgram* program);
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  // Programs made from the same shader files that draw the same pixels for less work:
  // without the effect uniforms (used while plain is set), and without them for batches
  // of one texture. Either may be null; they are not owned.
  void setVariants(ShaderProgram* noEffects, ShaderProgram* oneTexture);
  // The same two without the discard of clear texels, for the last batch of a plain frame when
  // each of its quads lies nearer than every quad drawn before it in the frame: the depth test
  // then passes every fragment, so the batch is drawn without it, and a clear texel, blended,
  // leaves the pixel as it was. Either may be null; they are not owned.
  void setOrderedVariants(ShaderProgram* noEffects, ShaderProgram* oneTexture);
  // The frame buffer whose depth image a batch that tests depth needs cleared; may be null.
  void setDepthTarget(FrameBuffer* frameBuffer);
  void plain(bool on);

  void begin();
  void batch(Surface* surface, double dt, const glm::mat4& view);
  // While set, every batch() call is also kept in it; null stops keeping.
  void record(DrawRecording* into);
  // Batches recorded quads as batch() did, with the texture units of this frame.
  void replay(const DrawRecording& recording);
  void end();
  void draw();

  // Batches drawn before the end of their frame, since construction.
  int earlyFlushes() const;

private:
  void startBatch();
  void bindNewTexture(unsigned texture);
  void flush();
  void grow();

  std::unique_ptr<BatchRendererImpl> impl_;
};

} // namespace Velkor
