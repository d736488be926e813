// Colour helpers shared by the scene and the post-process pass.

float luminance(vec3 c) {
  return dot(c, vec3(0.299, 0.587, 0.114));
}

// Stretches (amount > 0) or flattens (amount < 0) the colours around mid grey.
vec3 applyContrast(vec3 c, float amount) {
  return clamp((c - 0.5) * (1.0 + amount) + 0.5, 0.0, 1.0);
}
