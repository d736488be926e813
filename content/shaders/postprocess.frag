#version 120
#include "shaders/color.glsl"

uniform sampler2D image;
uniform float contrast;

varying vec2 vTexcoord;

void main() {
  vec4 c = texture2D(image, vTexcoord);
  gl_FragColor = vec4(applyContrast(c.rgb, contrast), 1.0);
}
