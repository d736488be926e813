#version 120

attribute vec4 position;
attribute vec4 color;
attribute vec2 texcoord;
attribute float texunit;

varying vec4 vColor;
varying vec2 vTexcoord;
#ifndef ONE_TEXTURE
varying float vTexunit;
#endif

void main() {
  // Vertices arrive already transformed to the off-screen image's coordinates.
  gl_Position = position;
  vColor = color;
  vTexcoord = texcoord;
#ifndef ONE_TEXTURE
  vTexunit = texunit;
#endif
}
