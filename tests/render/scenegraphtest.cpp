/*
 * Checks which surfaces a scene graph draws, in what order and with what view shift, without a
 * window: the composer is headless and a recording target takes the renderer's place. A test fills
 * the layout, calls build(), renders, and inspects the recorded draws. Surfaces added after
 * build() must go through the graph itself. The camera starts at the origin with its bounds off,
 * so box coordinates equal screen coordinates until a test moves it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/gamecontext.h"
#include "physics/phys.h"
#include "render/scenegraph.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "resources/atlas.h"

namespace Velkor {
namespace {

struct Draw {
  Surface* surface;
  float vx;
  float vy;
};

// Records every draw with the view shift in force.
class RecordingTarget : public SceneDrawTarget {
public:
  void pushViewMatrix(const glm::mat4& view) override { view_ = view; }
  // glm stores the translation in column 3. The view moves the world against the camera, so
  // negating it gives the camera's shift: a camera at x = 2 records vx = 2.
  void draw(Surface* surface, double) override { draws.push_back({surface, -view_[3][0], -view_[3][1]}); }
  // Goes back to identity instead of the previous matrix, so the recorder handles one pushed view
  // at a time, not nested ones.
  void popViewMatrix() override { view_ = glm::mat4(1.0f); }

  std::vector<Surface*> surfaces() const {
    std::vector<Surface*> result;
    for (const Draw& d : draws) result.push_back(d.surface);
    return result;
  }
  const Draw* find(const Surface* surface) const {
    for (const Draw& d : draws) {
      if (d.surface == surface) return &d;
    }
    return nullptr;
  }

  std::vector<Draw> draws;

private:
  glm::mat4 view_{1.0f};
};

class SceneGraphTest : public ::testing::Test {
protected:
  SceneGraphTest() : atlas_({}, {}, nullptr, 0), composer_(&atlas_, COMPOSER_HEADLESS) {
    context_.composer = &composer_;
    camera_.respectBounds(false, false);
    camera_.lookAt({0, 0});
  }

  // A surface whose box is (x, y, w, h) at depth z.
  Surface* add(float x, float y, float w, float h, float z = 0.0f) {
    // The fixture owns the surface; the layout and the graph only hold raw pointers. The position
    // is the top left corner and the box extends downwards.
    auto& surface = surfaces_.emplace_back(new Surface(ScriptParameters(), glm::vec4(1.0f), nullptr));
    surface->translate(x, y, z);
    surface->scale(w / 2, h / 2);
    layout_.surfaces.push_back(surface.get());
    return surface.get();
  }

  PhysicalProperties* bodyFor(Surface* surface, BoundingBox box) {
    auto& body = bodies_.emplace_back(std::make_unique<PhysicalProperties>());
    body->bb = box;
    surface->body = body.get();
    return body.get();
  }

  // The graph points at the fixture's context and target, so it must not outlive the fixture.
  std::unique_ptr<SceneGraph> build() { return std::make_unique<SceneGraph>(&context_, layout_, &target_); }

  Pak::Atlas atlas_;
  SurfaceComposer composer_;
  GameContext context_;
  Camera camera_;
  SurfaceLayout layout_;
  RecordingTarget target_;
  std::vector<std::unique_ptr<Surface>> surfaces_;
  std::vector<std::unique_ptr<PhysicalProperties>> bodies_;
};

TEST_F(SceneGraphTest, CullsWithSideAndBottomMarginsOnly) {
  Surface* sideMargin = add(1.2f, 0.5f, 0.1f, 0.1f);
  Surface* beyondSide = add(1.3f, 0.5f, 0.1f, 0.1f);
  // Spans y from 1.05 down to 1.01, just over the top edge at 1. It is culled, while a surface at
  // -1.6, much further below the bottom edge, is still drawn.
  Surface* above = add(0.0f, 1.05f, 0.1f, 0.04f);
  Surface* belowScreen = add(0.0f, -1.6f, 0.1f, 0.1f);
  Surface* outsideRoot = add(20.0f, 0.0f, 0.1f, 0.1f);
  build()->render(0.0, &camera_, true);
  EXPECT_TRUE(target_.find(sideMargin));
  EXPECT_FALSE(target_.find(beyondSide));
  EXPECT_FALSE(target_.find(above));
  EXPECT_TRUE(target_.find(belowScreen));
  EXPECT_FALSE(target_.find(outsideRoot));
}

TEST_F(SceneGraphTest, BackdropFirstThenDepthOrderWithParallax) {
  Surface* backdrop = surfaces_.emplace_back(new Surface(ScriptParameters(), glm::vec4(1.0f), nullptr)).get();
  layout_.backdrop = backdrop;
  Surface* front = add(0, 0, 0.1f, 0.1f, 0.2f);
  Surface* back = add(0.5f, 0, 0.1f, 0.1f, 0.1f);
  // At x = 10 this lies far outside both views used here, yet both renders draw it: position does
  // not cull a parallax surface.
  Surface* distant = add(10, 0, 0.1f, 0.1f, 0.15f);
  distant->setParallaxState(true);
  distant->setParallaxAmount(0.5f);

  camera_.lookAt({2.0f, 0.5f});
  auto scene = build();
  scene->setBackdropTranslation(Vector2(0.3f, 0.0f));
  *scene->getViewPortOffsetPtr() = Point{0.1f, 0.0f};
  scene->render(0.0, &camera_, true);

  ASSERT_EQ(target_.surfaces(), (std::vector<Surface*>{backdrop, distant}));
  // The backdrop ignores the camera at (2, 0.5). Only the viewport offset and its own translation
  // count: 0.1 - 0.3 = -0.2.
  EXPECT_FLOAT_EQ(target_.draws[0].vx, 0.1f - 0.3f);
  EXPECT_FLOAT_EQ(target_.draws[0].vy, 0.0f);
  EXPECT_FLOAT_EQ(target_.draws[1].vx, 2.0f * 0.5f + 0.1f); // parallax on x only
  EXPECT_FLOAT_EQ(target_.draws[1].vy, 0.5f);

  target_.draws.clear();
  camera_.lookAt({0.0f, 0.0f});
  scene->setTranslation(Vector2(0.2f, 0.0f));
  scene->render(0.0, &camera_, true);
  // Sorted by depth, 0.1, 0.15, 0.2, although the front surface was added first.
  ASSERT_EQ(target_.surfaces(), (std::vector<Surface*>{backdrop, back, distant, front}));
  EXPECT_FLOAT_EQ(target_.find(back)->vx, 0.1f - 0.2f);
  // The parallax amount scales the scene translation too: 0.1 - 0.5 * 0.2 = 0, against -0.1 for
  // the ordinary surface.
  EXPECT_FLOAT_EQ(target_.find(distant)->vx, 0.1f - 0.5f * 0.2f);
}

TEST_F(SceneGraphTest, OneFrameKindAndDuplicatesAreDrawnOnce) {
  Surface* flash = add(0, 0, 0.1f, 0.1f);
  // Kind 4 is shown for a single frame: after the render the graph has cleared its visible flag.
  flash->kind = 4;
  auto scene = build();
  flash->setParallaxState(true);
  scene->addToRenderTree(flash); // now in the tree and in the parallax list
  scene->render(0.0, &camera_, true);
  EXPECT_EQ(target_.surfaces(), (std::vector<Surface*>{flash}));
  EXPECT_FALSE(flash->visible);
}

TEST_F(SceneGraphTest, RemovedSurfacesLeaveEveryDrawList) {
  Surface* tiled = add(0, 0, 0.1f, 0.1f);
  Surface* parallax = add(0.5f, 0, 0.1f, 0.1f);
  parallax->setParallaxState(true);
  Surface* backdrop = surfaces_.emplace_back(new Surface(ScriptParameters(), glm::vec4(1.0f), nullptr)).get();
  layout_.backdrop = backdrop;
  auto scene = build();
  scene->render(0.0, &camera_, true);
  EXPECT_EQ(target_.draws.size(), 3u);

  // Each of the three sits in a different place: the tree, the parallax list and the backdrop
  // slot.
  for (Surface* surface : {tiled, parallax, backdrop}) scene->removeFromRenderTree(surface);
  scene->removeFromRenderTree(tiled); // not there any more: nothing happens
  target_.draws.clear();
  scene->render(0.0, &camera_, true);
  EXPECT_TRUE(target_.draws.empty());
}

TEST_F(SceneGraphTest, StillFrameHidesEnemiesAndBodiesPlaceSurfaces) {
  Surface* enemy = add(0, 0, 0.2f, 0.2f);
  bodyFor(enemy, {0.0f, 0.0f, 0.2f, 0.2f})->interactionType = 39;
  Surface* shown = add(0, 0, 0.2f, 0.2f);
  bodyFor(shown, {0.0f, 0.0f, 0.2f, 0.2f})->interactionType = 39;
  // Overrides the hiding that interaction type 39 otherwise brings in a still frame, which is what
  // passing false to render() asks for.
  shown->hideInStaticRender = false;
  Surface* flipped = add(0, 0, 0.1f, 0.1f);
  PhysicalProperties* body = bodyFor(flipped, {0.4f, 0.4f, 0.2f, 0.2f});
  body->bbOffsetX = 0.08f;
  body->bbOffsetY = 0.1f;
  flipped->flip(FLIP_HORIZONTAL, true);

  auto scene = build();
  scene->render(0.0, &camera_, false);
  EXPECT_FALSE(target_.find(enemy));
  EXPECT_TRUE(target_.find(shown));
  // Centred on the body, then the offset mirrored: 0.5 - 0.05 - 0.08.
  EXPECT_FLOAT_EQ(flipped->translation(AXIS_X), 0.37f);
  // The body's box runs down from 0.4, so its centre is at 0.3; adding half the surface height and
  // taking off the offset gives 0.25. The vertical offset is not mirrored.
  EXPECT_FLOAT_EQ(flipped->translation(AXIS_Y), 0.3f + 0.05f - 0.1f);

  flipped->flip(FLIP_HORIZONTAL, false);
  target_.draws.clear();
  scene->render(0.0, &camera_, true);
  EXPECT_TRUE(target_.find(enemy));
  // Without the flip the offset is added: 0.45 + 0.08 = 0.53.
  EXPECT_FLOAT_EQ(flipped->translation(AXIS_X), 0.37f + 0.16f);
}

TEST_F(SceneGraphTest, OutlinesCoverBodiesOfSolidSurfacesOnly) {
  Surface* solid = add(0, 0, 0.2f, 0.2f);
  bodyFor(solid, {0.0f, 0.0f, 0.2f, 0.2f});
  Surface* box = add(0.5f, 0, 0.2f, 0.2f);
  bodyFor(box, {0.5f, 0.0f, 0.2f, 0.2f});
  box->kind = 2;
  add(-0.5f, 0, 0.2f, 0.2f);
  auto scene = build();
  scene->setOutlineRendering(true);
  scene->render(0.0, &camera_, true);
  // Three surfaces and one outline: kind 2 gets none despite its body, and the last surface has no
  // body. The outline comes after the surfaces.
  ASSERT_EQ(target_.draws.size(), 4u);
  Surface* outline = target_.draws[3].surface;
  EXPECT_EQ(outline->translation(AXIS_X), 0.0f);
  EXPECT_EQ(outline->scaling(), std::make_pair(0.1f, 0.1f));
}

} // namespace
} // namespace Velkor
