#pragma once

#include <memory>

namespace Velkor {

struct QuadImpl;

// The full-screen quad of the post-process pass.
class Quad {
public:
  explicit Quad(int textureUnit);
  ~Quad();
  Quad(const Quad&) = delete;
  Quad& operator=(const Quad&) = delete;

  void bind();
  void unbind();

private:
  std::unique_ptr<QuadImpl> impl_;
};

} // namespace Velkor
