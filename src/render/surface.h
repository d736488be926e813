/*
 * Describes one drawable quad in two layers. The private members hold the transform, colour,
 * clipping, parallax and script, and change through methods so that the cached matrices stay in
 * step. The public fields hold texture placement and per-surface switches that other code sets
 * directly, without any matrix being rebuilt. A surface cannot be copied, since it owns its
 * animation and script arguments.
 */
#pragma once

#include "core/poolallocator.h"
#include "core/vec.h"
#include "render/cliprectangle.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Velkor {

namespace Scripting {
class LuaMember;
}
// Declarations are enough for pointers and references; the members that need the complete types
// are defined in the source file.
class Animation;
struct Color;
class PhysicalProperties;
struct Vertex;

// The script attached to a surface and its argument table.
struct ScriptParameters {
  std::string script;
  // Null when the script has no arguments. Being a unique_ptr, it makes the struct movable but not
  // copyable.
  std::unique_ptr<Scripting::LuaMember> arguments;

  ScriptParameters();
  ScriptParameters(std::string script, std::unique_ptr<Scripting::LuaMember> arguments);
  ScriptParameters(ScriptParameters&& other) noexcept;
  ScriptParameters& operator=(ScriptParameters&& other) noexcept;
  ~ScriptParameters();
};

enum Axis : int32_t { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };
enum FlipDirection : int32_t { FLIP_HORIZONTAL = 0, FLIP_VERTICAL = 1 };

// The one drawable thing: a textured quad in NDC with colour, transform, clip
// rectangle and an optional sprite-sheet animation. Its translation is its
// top-left corner, its scale its half extents, translation z its depth.
class Surface {
public:
  // 15 MiB, which is 15728640 bytes.
  static constexpr size_t POOL_BYTES = 15 * 1024 * 1024;
  static constexpr const char* POOL_NAME = "Surface heap";
  VELKOR_POOLED(Surface)

public:
  Surface(ScriptParameters&& parameters, const glm::vec4& color, PhysicalProperties* body);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  void translate(float x, float y, float z);
  void translate(float x, float y);
  void translate(Axis axis, float value);
  const Vector3& translation() const;
  float translation(Axis axis) const;

  void scale(float x, float y);
  void scale(Axis axis, float value);
  std::pair<float, float> scaling() const;

  void rotate(float degrees);
  float rotation() const;

  void flip(FlipDirection direction, bool on);
  bool flipped(FlipDirection direction) const;

  // The setters call these themselves. The first three each rebuild one matrix and mark the
  // product stale; the fourth multiplies them if needed.
  void precalcTranslation();
  void precalcScale();
  void precalcRotation();
  void precalcTransformation();
  // Not const, because it may first have to refresh the cached product. The reference shows later
  // changes once they have been recomputed.
  const glm::mat4& transformation();

  // Grid-unit forms of the transform (one cell is 0.08 x 0.13333334 in NDC).
  void translateGrid(float x, float y, float z);
  void moveGrid(float dx, float dy);
  void scaleGrid(float w, float h);
  std::pair<float, float> gridSize() const;
  std::pair<float, float> translationGrid() const;

  glm::vec4& color();
  void color(const Color& c);
  void alpha(float a);

  void enableClipping();
  void disableClipping();
  void clipBounds(float top, float right, float bottom, float left);
  void clip(Vertex* vertex, const float* span) const;

  // Writes (width span, height span, left, top) of the texture rectangle to sample.
  void texel(double dt, float* out);

  void setParallaxState(bool enabled);
  void enableParallaxState();
  void disableParallaxState();
  bool parallaxEnabled() const;
  void setParallaxAmount(float amount);
  float parallaxAmount() const;

  bool scripted() const;
  std::string script() const;
  Scripting::LuaMember* scriptArguments() const;

private:
  bool parallaxEnabled_ = false;
  float parallaxAmount_ = 1.0f;
  ScriptParameters scriptParameters_;
  glm::vec4 color_;
  // The starting bounds cover the whole NDC square from -1 to 1.
  ClipRectangle clipRectangle_{1.0f, 1.0f, -1.0f, -1.0f};
  float rotationAngle_ = 0.0f;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  Vector3 translation_;
  bool flippedHorizontally_ = false;
  bool flippedVertically_ = false;
  // True while transformationMatrix_ lags behind the three matrices it is made from. Code that
  // changes one of those must set it, or the old transform stays in use.
  bool dirty_ = true;
  glm::mat4 transformationMatrix_{1.0f};
  glm::mat4 translationMatrix_{1.0f};
  glm::mat4 rotationMatrix_{1.0f};
  glm::mat4 scaleMatrix_{1.0f};

public:
  // Size in pixels of the texture picture; for an animated surface this is the whole sheet, not
  // one frame.
  int32_t pixelHeight = 0;
  int32_t pixelWidth = 0;
  // Left, top, width and height of the picture as fractions of its texture. A surface that uses a
  // full texture has 0, 0, 1, 1.
  float texU = 0.0f;
  float texV = 0.0f;
  float texWidth = 0.0f;
  float texHeight = 0.0f;
  std::string atlasKey;
  uint32_t texture = 0;
  // Not owned: the surface never deletes it, so its lifetime is managed elsewhere.
  PhysicalProperties* body = nullptr;
  // Null for a still picture, in which case texel() uses the whole texture rectangle.
  std::unique_ptr<Animation> animation;
  bool drawable = true;
  bool visible = true;
  // Matters to texel() only when an animation is present; clearing it then holds the cached frame.
  bool animated = true;
  float contrast = 1.0f;
  bool spawned = false;
  int32_t kind = 0;
  int32_t physicsOverride = 0;
  bool hideInStaticRender = true;
  std::string resourceName;
  float cameraSnapHeight = 0.0f;
};

} // namespace Velkor
