/*
 * Uploads the four corners and six indices of a screen-covering rectangle once, then binds them on
 * request. Construction, binding and destruction each need the OpenGL context to be current.
 */
#include "render/quad.h"

#include "render/vertex.h"

#include <epoxy/gl.h>

namespace Velkor {

struct QuadImpl {
  GLuint indexBuffer = 0;
  GLuint vertexBuffer = 0;
};

Quad::Quad(int textureUnit) : impl_(std::make_unique<QuadImpl>()) {
  const float unit = static_cast<float>(textureUnit);
  // The off-screen image is stored bottom row first, so v 1 is its top.
  const Vertex vertices[4] = {
      {-1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 1.0f, unit},
      {1.0f, 1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, unit},
      {1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, unit},
      {-1.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f, unit},
  };
  // Triangles 0-1-2 and 0-2-3 share the diagonal from top left to bottom right; a draw call takes
  // 6 indices of type GL_UNSIGNED_INT.
  const GLuint indices[6] = {0, 1, 2, 0, 2, 3};

  glGenBuffers(1, &impl_->vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(vertices), vertices, GL_STATIC_DRAW);
  glGenBuffers(1, &impl_->indexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof(indices), indices, GL_STATIC_DRAW);
  unbind();
}

Quad::~Quad() {
  glDeleteBuffers(1, &impl_->vertexBuffer);
  glDeleteBuffers(1, &impl_->indexBuffer);
}

void Quad::bind() {
  // An attribute pointer records the buffer bound to GL_ARRAY_BUFFER when it is set, so this bind
  // must come before SetVertexAttributes().
  glBindBuffer(GL_ARRAY_BUFFER, impl_->vertexBuffer);
  SetVertexAttributes();
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, impl_->indexBuffer);
}

void Quad::unbind() {
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

} // namespace Velkor
