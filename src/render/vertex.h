#pragma once

namespace Velkor {

// The vertex format of every buffer the renderer fills: 44 bytes, four attributes.
struct Vertex {
  float x, y, z, w;  // location 0: position
  float r, g, b, a;  // location 1: colour
  float u, v;        // location 2: texture coordinate
  float unit;        // location 3: texture unit index 0..3
};

static_assert(sizeof(Vertex) == 44, "the shaders are fed with a 44-byte stride");

// Points the four attributes of the bound array buffer at the Vertex layout.
void SetVertexAttributes();

} // namespace Velkor
