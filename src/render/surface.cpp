/*
 * Keeps the transform, colour, clipping and texture rectangle of one quad. The setters store their
 * value, rebuild the translation, scale or rotation matrix it affects and mark the product dirty;
 * transformation() multiplies the three only when one has changed. Changing the scale also
 * rebuilds the translation, because the centre of the quad depends on its half extents. The grid
 * forms convert their units and then follow the same path. Colour, clipping and parallax stay
 * outside the matrices and need no rebuild.
 */
#include "render/surface.h"

#include "render/animation.h"
#include "render/color.h"
#include "render/gridcoordsystem.h"
#include "render/luamember.h"
#include "render/vertex.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace Velkor {

namespace {

// Shrinks the left and top edges of a sampled rectangle so that nearest filtering
// never picks a texel of the neighbouring atlas entry.
constexpr float TEXEL_EPSILON = 1e-6f;
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

GridCoordSystem::NdcElement GridToNdc(float x, float y, float w, float h) {
  return GridCoordSystem::TranslateGridToNdc(GridCoordSystem::GridElement{x, y, 0.0f, w, h});
}

GridCoordSystem::GridElement NdcToGrid(float x, float y, float w, float h) {
  return GridCoordSystem::TranslateNdcToGrid(GridCoordSystem::NdcElement{x, y, 0.0f, w, h});
}

} // namespace

// The special members are defined here because deleting the arguments needs the complete LuaMember
// type, which the header only declares.
ScriptParameters::ScriptParameters() = default;
ScriptParameters::ScriptParameters(std::string script_, std::unique_ptr<Scripting::LuaMember> arguments_)
    : script(std::move(script_)), arguments(std::move(arguments_)) {}
ScriptParameters::ScriptParameters(ScriptParameters&& other) noexcept
    : script(std::move(other.script)), arguments(std::move(other.arguments)) {
  // A moved-from string has unspecified content. Clearing it makes sure the source no longer
  // counts as having a script.
  other.script.clear();
}
ScriptParameters& ScriptParameters::operator=(ScriptParameters&& other) noexcept {
  script = std::move(other.script);
  arguments = std::move(other.arguments);
  other.script.clear();
  return *this;
}
ScriptParameters::~ScriptParameters() = default;

Surface::Surface(ScriptParameters&& parameters, const glm::vec4& color, PhysicalProperties* body_)
    : scriptParameters_(std::move(parameters)), color_(color), body(body_) {
  precalcTranslation();
  precalcScale();
  precalcRotation();
}

// Defined here, where Animation is complete, so that its unique_ptr can delete it. The body is a
// plain pointer and is left alone.
Surface::~Surface() = default;

void Surface::translate(float x, float y, float z) {
  translation_ = Vector3(x, y, z);
  precalcTranslation();
}

// Keeps the depth that was set before.
void Surface::translate(float x, float y) {
  translation_.x = x;
  translation_.y = y;
  precalcTranslation();
}

void Surface::translate(Axis axis, float value) {
  if (axis == AXIS_X) translation_.x = value;
  if (axis == AXIS_Y) translation_.y = value;
  if (axis == AXIS_Z) translation_.z = value;
  precalcTranslation();
}

const Vector3& Surface::translation() const {
  return translation_;
}

float Surface::translation(Axis axis) const {
  if (axis == AXIS_X) return translation_.x;
  if (axis == AXIS_Y) return translation_.y;
  return translation_.z;
}

void Surface::scale(float x, float y) {
  scaleX_ = x;
  scaleY_ = y;
  precalcScale();
  // The centre is the top-left corner plus the half extents. Without this step a resized quad
  // would grow around its old centre and its corner would move.
  precalcTranslation();
}

void Surface::scale(Axis axis, float value) {
  if (axis == AXIS_X) scaleX_ = value;
  if (axis == AXIS_Y) scaleY_ = value;
  precalcScale();
  precalcTranslation();
}

std::pair<float, float> Surface::scaling() const {
  return {scaleX_, scaleY_};
}

// Sets the absolute angle; it does not add to the previous one.
void Surface::rotate(float degrees) {
  rotationAngle_ = degrees;
  precalcRotation();
}

float Surface::rotation() const {
  return rotationAngle_;
}

void Surface::flip(FlipDirection direction, bool on) {
  bool& flag = direction == FLIP_HORIZONTAL ? flippedHorizontally_ : flippedVertically_;
  if (flag == on) return;
  flag = on;
  precalcRotation();
}

bool Surface::flipped(FlipDirection direction) const {
  return direction == FLIP_HORIZONTAL ? flippedHorizontally_ : flippedVertically_;
}

void Surface::precalcTranslation() {
  // Centred on the quad so that its top-left corner lands on the translation.
  translationMatrix_ = glm::translate(
      glm::mat4(1.0f), glm::vec3(translation_.x + scaleX_, translation_.y - scaleY_, 0.5f * translation_.z));
  dirty_ = true;
}

void Surface::precalcScale() {
  scaleMatrix_ = glm::scale(glm::mat4(1.0f), glm::vec3(scaleX_, scaleY_, 1.0f));
  dirty_ = true;
}

void Surface::precalcRotation() {
  const glm::mat4 turn =
      glm::rotate(glm::mat4(1.0f), rotationAngle_ * DEGREES_TO_RADIANS, glm::vec3(0.0f, 0.0f, 1.0f));
  // Mirroring is a half turn about the y axis, which negates x and also reverses the winding of
  // the quad.
  const glm::mat4 mirror = flippedHorizontally_
                               ? glm::rotate(glm::mat4(1.0f), glm::pi<float>(), glm::vec3(0.0f, 1.0f, 0.0f))
                               : glm::mat4(1.0f);
  // The turn applies first and the mirror second, so a mirrored surface appears to rotate the
  // opposite way.
  rotationMatrix_ = mirror * turn;
  dirty_ = true;
}

void Surface::precalcTransformation() {
  if (!dirty_) return;
  // Read from right to left: the unit quad is turned, then stretched, then moved. Since scaling
  // follows the turn, a quad turned by 90 degrees still fills the same box.
  transformationMatrix_ = translationMatrix_ * scaleMatrix_ * rotationMatrix_;
  dirty_ = false;
}

const glm::mat4& Surface::transformation() {
  precalcTransformation();
  return transformationMatrix_;
}

// The position is in grid units, but z is stored unconverted.
void Surface::translateGrid(float x, float y, float z) {
  const auto ndc = GridToNdc(x - 1.0f, y + 1.0f, 0.0f, 0.0f);
  translation_ = Vector3(ndc.x, ndc.y, z);
  precalcTranslation();
}

// Adds to the current position, unlike translateGrid(), which replaces it.
void Surface::moveGrid(float dx, float dy) {
  const auto ndc = GridToNdc(dx - 0.5f, dy + 0.5f, 0.0f, 0.0f);
  translation_.x += ndc.x;
  translation_.y += ndc.y;
  precalcTranslation();
}

void Surface::scaleGrid(float w, float h) {
  const auto ndc = GridToNdc(0.0f, 0.0f, w, h);
  // Going through scale() keeps the top-left corner in place.
  scale(ndc.w, ndc.h);
}

std::pair<float, float> Surface::gridSize() const {
  const auto grid = NdcToGrid(0.0f, 0.0f, scaleX_, scaleY_);
  return {grid.w, grid.h};
}

std::pair<float, float> Surface::translationGrid() const {
  const auto grid = NdcToGrid(translation_.x, translation_.y, 0.0f, 0.0f);
  return {grid.x, grid.y};
}

// Hands out the stored colour itself, so callers can change it directly.
glm::vec4& Surface::color() {
  return color_;
}

// Maps 0..255 to 0..1 and leaves alpha as it was.
void Surface::color(const Color& c) {
  color_.r = c.red / 255.0f;
  color_.g = c.green / 255.0f;
  color_.b = c.blue / 255.0f;
}

void Surface::alpha(float a) {
  color_.a = a;
}

void Surface::enableClipping() {
  clipRectangle_.enable();
}

void Surface::disableClipping() {
  clipRectangle_.disable();
}

void Surface::clipBounds(float top, float right, float bottom, float left) {
  clipRectangle_.bounds(top, right, bottom, left);
}

void Surface::clip(Vertex* vertex, const float* span) const {
  clipRectangle_.clip(vertex, Point{scaleX_, scaleY_}, span);
}

void Surface::texel(double dt, float* out) {
  if (!animation) {
    // The left edge moves in by the epsilon and the width shrinks by the same amount, so the right
    // edge stays at texU + texWidth. The same holds vertically.
    out[0] = texWidth - TEXEL_EPSILON;
    out[1] = texHeight - TEXEL_EPSILON;
    out[2] = texU + TEXEL_EPSILON;
    out[3] = texV + TEXEL_EPSILON;
    return;
  }
  // Time is passed on only while the surface is animated; otherwise the cached frame is used and
  // dt has no effect.
  const Texel sheet = animated ? animation->generateTexel(dt) : animation->getCachedTexel();
  // The frame is given as fractions of the sheet, which is itself a part of the atlas. With texU
  // 0.5, texWidth 0.25, frame u 0.5 and frame width 0.25, the left edge is 0.625 and the span
  // 0.0625, before the epsilon.
  out[0] = sheet.width * texWidth - TEXEL_EPSILON;
  out[1] = sheet.height * texHeight - TEXEL_EPSILON;
  out[2] = sheet.u * texWidth + texU + TEXEL_EPSILON;
  out[3] = sheet.v * texHeight + texV + TEXEL_EPSILON;
}

void Surface::setParallaxState(bool enabled) {
  parallaxEnabled_ = enabled;
}

void Surface::enableParallaxState() {
  parallaxEnabled_ = true;
}

void Surface::disableParallaxState() {
  parallaxEnabled_ = false;
}

bool Surface::parallaxEnabled() const {
  return parallaxEnabled_;
}

void Surface::setParallaxAmount(float amount) {
  parallaxAmount_ = amount;
}

float Surface::parallaxAmount() const {
  return parallaxAmount_;
}

// The script text alone decides; arguments without a script do not count.
bool Surface::scripted() const {
  return !scriptParameters_.script.empty();
}

std::string Surface::script() const {
  return scriptParameters_.script;
}

// The surface keeps ownership. The result is null when no arguments were given.
Scripting::LuaMember* Surface::scriptArguments() const {
  return scriptParameters_.arguments.get();
}

} // namespace Velkor
