#pragma once

#include <glm/glm.hpp>

#include <memory>

namespace Velkor {

class ShaderProgram;
class Surface;
struct BatchRendererImpl;

// Turns surfaces into quads written straight into a mapped vertex buffer and
// draws each batch with one call. A batch uses at most four textures and holds
// at most MAX_QUADS quads; it is flushed early when either would be exceeded.
class BatchRenderer {
public:
  static constexpr int MAX_QUADS = 50000;
  static constexpr int TEXTURE_UNITS = 4;

  explicit BatchRenderer(ShaderProgram* program);
  ~BatchRenderer();
  BatchRenderer(const BatchRenderer&) = delete;
  BatchRenderer& operator=(const BatchRenderer&) = delete;

  void begin();
  void batch(Surface* surface, double dt, const glm::mat4& view);
  void end();
  void draw();

  // Batches drawn before the end of their frame, since construction.
  int earlyFlushes() const;

private:
  void bindNewTexture(unsigned texture);
  void flush();

  std::unique_ptr<BatchRendererImpl> impl_;
};

} // namespace Velkor
