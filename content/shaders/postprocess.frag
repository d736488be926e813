#version 120
#include "shaders/color.glsl"

// Also built with NO_EFFECTS defined, for a contrast of 0, which leaves colours alone.

uniform sampler2D image;
#ifndef NO_EFFECTS
uniform float contrast;
#endif

varying vec2 vTexcoord;

void main() {
  vec4 c = texture2D(image, vTexcoord);
#ifdef NO_EFFECTS
  gl_FragColor = vec4(c.rgb, 1.0);
#else
  gl_FragColor = vec4(applyContrast(c.rgb, contrast), 1.0);
#endif
}
