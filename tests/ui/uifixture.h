#pragma once

#include "core/gamecontext.h"
#include "render/scenegraph.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "resources/atlas.h"
#include "resources/i18n.h"
#include "support/fakes.h"
#include "support/tempdir.h"
#include "support/testpack.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Velkor::Tests {

// One surface as it was handed to the renderer: its place in grid cells, its look, and
// the shift of the view matrix in force, in screen units.
struct Draw {
  const Surface* surface;
  std::string resource;  // empty for a solid colour
  std::string track;     // empty without an animation
  float x, y, z;         // as given to Surface::translateGrid
  float width, height;   // grid cells
  float rotation;
  bool flipped;
  bool visible;
  glm::vec4 color;  // alpha last
  float viewX, viewY;
};

// Takes every draw of the headless renderer, advancing animations as the real one does.
class RecordingTarget : public SceneDrawTarget {
public:
  void pushViewMatrix(const glm::mat4& view) override { views_.push_back(view); }
  void draw(Surface* surface, double dt) override;
  void popViewMatrix() override { views_.pop_back(); }
  void shaderParam(const std::string& name, float value) override { shaderParams.emplace_back(name, value); }

  // The draws of visible surfaces of that resource ("" for solid colours).
  std::vector<Draw> of(const std::string& resource) const;
  // Draws of visible glyphs (any font).
  std::vector<Draw> glyphs() const;
  void clear() { draws.clear(); }
  // The view matrix in force.
  const glm::mat4& view() const { return views_.back(); }

  std::vector<Draw> draws;
  // Scene-shader uniforms in the order they were set.
  std::vector<std::pair<std::string, float>> shaderParams;

private:
  std::vector<glm::mat4> views_{glm::mat4(1.0f)};
};

// Every widget picture, each frame its own colour, in the corners of the first 128 x 64
// pixels that the glyph pack leaves free.
void AddWidgetPictures(TestPack& pack);
// The glyph pack with the widget pictures.
TestPack UiPack();

// The services widgets need, on a small pack holding the fonts and every widget picture:
// drawing goes to the recording target, with an English language pack and a recording
// audio player.
struct UiContext {
  UiContext();
  // On a pack of the caller's, which must hold what UiPack holds.
  explicit UiContext(const TestPack& pack);
  ~UiContext();

  TempDir packDir;
  std::unique_ptr<Pak::Atlas> atlas;
  std::unique_ptr<SurfaceComposer> composer;
  RecordingTarget target;
  SurfaceRenderer renderer{&target};
  RecordingAudio sounds;
  std::unique_ptr<I18n> english;
  GameContext context;
};

class UiTest : public ::testing::Test, public UiContext {};

} // namespace Velkor::Tests
