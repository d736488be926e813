/*
 * Answers how many floats and bytes one vertex input takes and that they are GL_FLOAT, refusing
 * out-of-range values before any arithmetic.
 */
#include "render/glshadermapping.h"

#include "core/exceptions.h"

#include <epoxy/gl.h>

namespace Velkor::ShaderMapping {

namespace {

void CheckInput(ShaderInput input) {
  if (input < FLOAT1 || input > FLOAT4) throw UnknownShaderInputException(input);
}

} // namespace

int ComponentSizeOf(ShaderInput input) {
  CheckInput(input);
  // FLOAT3 is stored as 2, giving 3 components, thus 12 bytes.
  return static_cast<int>(input) + 1;
}

int ByteSizeOf(ShaderInput input) {
  return ComponentSizeOf(input) * static_cast<int>(sizeof(GLfloat));
}

unsigned GlTypeOf(ShaderInput input) {
  CheckInput(input);
  return GL_FLOAT;
}

} // namespace Velkor::ShaderMapping
