/*
 * Describes the interleaved Vertex layout to OpenGL. Each pointer call records the buffer bound to
 * GL_ARRAY_BUFFER at that moment, so the caller binds that buffer, and the vertex array that keeps
 * this state, beforehand.
 */
#include "render/vertex.h"

#include <epoxy/gl.h>

#include <cstddef>

namespace Velkor {

void SetVertexAttributes() {
  const GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, unit)));
}

} // namespace Velkor
