#pragma once

#include <epoxy/gl.h>

namespace Velkor::Tests {

// A 1x1 opaque texture of one colour, made outside the composer; the caller deletes it.
inline unsigned SolidTexture(unsigned char red, unsigned char green, unsigned char blue) {
  const unsigned char rgba[4] = {red, green, blue, 255};
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return texture;
}

} // namespace Velkor::Tests
