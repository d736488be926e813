#version 120
#include "shaders/color.glsl"

// The renderer also builds this program with NO_EFFECTS defined, for frames in which the
// curtain, green and fade uniforms all leave colours alone, and with ONE_TEXTURE as well,
// for batches that use texture unit 0 only: the same pixels, with less work per fragment.
// NO_DISCARD (with NO_EFFECTS) is for batches drawn without the depth test, where a clear
// texel, blended, leaves the pixel as it was.

uniform sampler2D tex[4];
#ifndef NO_EFFECTS
uniform float curtainAmount;
uniform float curtainRightEdge;
uniform float curtainTopEdge;
uniform float greenContrast;
uniform float fadeContrast;
#endif

varying vec4 vColor;
varying vec2 vTexcoord;
#ifndef ONE_TEXTURE
varying float vTexunit;
#endif

vec4 sampleUnit() {
#ifdef ONE_TEXTURE
  return texture2D(tex[0], vTexcoord);
#else
  // GLSL 1.20 indexes sampler arrays with constants only.
  int unit = int(vTexunit + 0.5);
  if (unit == 0) return texture2D(tex[0], vTexcoord);
  if (unit == 1) return texture2D(tex[1], vTexcoord);
  if (unit == 2) return texture2D(tex[2], vTexcoord);
  return texture2D(tex[3], vTexcoord);
#endif
}

void main() {
  vec4 c = sampleUnit() * vColor;
  // A clear texel must not write depth, or it would hide what is drawn behind it later.
#ifndef NO_DISCARD
  if (c.a <= 0.0) discard;
#endif

#ifndef NO_EFFECTS
  // The curtain closes from the left and right edges towards the middle, and
  // proportionally from the top and bottom.
  float closedY = curtainAmount * curtainTopEdge / max(curtainRightEdge, 1.0);
  if (gl_FragCoord.x < curtainAmount || gl_FragCoord.x > curtainRightEdge - curtainAmount ||
      gl_FragCoord.y < closedY || gl_FragCoord.y > curtainTopEdge - closedY) {
    c.rgb = vec3(0.0);
  }

  // Unset uniforms are 0, which leaves the colour as it is.
  c.rgb = mix(c.rgb, vec3(0.0, luminance(c.rgb), 0.0), clamp(greenContrast, 0.0, 1.0));
  c.rgb *= 1.0 - clamp(fadeContrast, 0.0, 1.0);
#endif
  gl_FragColor = c;
}
