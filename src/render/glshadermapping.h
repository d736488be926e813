#pragma once

#include <cstdint>

namespace Velkor {

// The kind of one vertex input.
enum ShaderInput : int32_t {
  FLOAT1 = 0,
  FLOAT2 = 1,
  FLOAT3 = 2,
  FLOAT4 = 3,
};

namespace ShaderMapping {

// Each throws UnknownShaderInputException for a value outside 0..3.
int ComponentSizeOf(ShaderInput input);
int ByteSizeOf(ShaderInput input);
unsigned GlTypeOf(ShaderInput input);

} // namespace ShaderMapping
} // namespace Velkor
