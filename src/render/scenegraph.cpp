/*
 * Draws a room's visible surfaces from far to near. Surfaces enter either the quadtree or the
 * parallax list; render() fetches the camera's viewport, collects and sorts what it covers, then
 * draws backdrop, surfaces and optional outlines. Those steps share viewPort_ and
 * visibleSurfaces_, so their order matters. Moving surfaces must be passed to updateInQuadTree(),
 * and a surface about to be freed to removeFromRenderTree(), since only raw pointers to them are
 * kept.
 */
#include "render/scenegraph.h"

#include <algorithm>
#include <unordered_set>

#include <glm/gtc/matrix_transform.hpp>

#include "core/gamecontext.h"
#include "physics/phys.h"
#include "physics/quadtree.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"

namespace Velkor {

namespace {

const BoundingBox ROOT_BOX{-15.0f, 15.0f, 30.0f, 30.0f};
constexpr int32_t KIND_INVISIBLE_BOX = 2;
constexpr int32_t KIND_ONE_FRAME = 4;
constexpr int32_t KIND_CAMERA_SNAP = 8;
// Objects that vanish from the still frame shown behind a blocking UI element.
constexpr int32_t INTERACTION_NATIVE_ENTITY = 6;
constexpr int32_t INTERACTION_SCRIPTED_ENEMY = 39;

BoundingBox SurfaceBox(Surface* surface) {
  if (surface->body != nullptr) return surface->body->bb;
  const auto [sx, sy] = surface->scaling();
  return BoundingBox{surface->translation(AXIS_X), surface->translation(AXIS_Y), 2.0f * sx, 2.0f * sy};
}

} // namespace

void RendererTarget::pushViewMatrix(const glm::mat4& view) { renderer_->pushViewMatrix(view); }
void RendererTarget::draw(Surface* surface, double dt) { renderer_->draw(surface, dt); }
void RendererTarget::popViewMatrix() { renderer_->popViewMatrix(); }

template <typename T>
void BucketSort<T>::sort(std::vector<T>* items) const {
  std::sort(items->begin(), items->end(), [this](const T& a, const T& b) { return key_(a) < key_(b); });
}

SceneGraph::SceneGraph(GameContext* context, const SurfaceLayout& layout)
    : SceneGraph(context, layout, nullptr) {}

// ownTarget_ is declared before target_ and so is built first; swapping the two members would make
// target_ read an unbuilt pointer.
SceneGraph::SceneGraph(GameContext* context, const SurfaceLayout& layout, SceneDrawTarget* target)
    : ownTarget_(target == nullptr ? std::make_unique<RendererTarget>(context->renderer) : nullptr),
      target_(target == nullptr ? ownTarget_.get() : target),
      quadTree_(std::make_unique<QuadTree<Surface*>>(ROOT_BOX, SurfaceBox, 0)),
      depthSort_([](Surface* surface) { return surface->translation(AXIS_Z); }),
      layout_(layout) {
  populateQuadTree();
  outlineSurface_.reset(context->composer->createSolidColor(255, 0, 0));
  outlineSurface_->alpha(0.5f);
}

SceneGraph::~SceneGraph() = default;

void SceneGraph::populateQuadTree() {
  for (Surface* surface : layout_.surfaces) addToRenderTree(surface);
}

void SceneGraph::addToRenderTree(Surface* surface) {
  // Parallax surfaces are drawn with a shifted view, so a box test in room coordinates could cull
  // ones that are on screen.
  if (surface->parallaxEnabled()) {
    parallaxSurfaces_.push_back(surface);
  } else {
    // A box outside the root is not indexed and never drawn.
    quadTree_->insert(surface);
  }
}

// The tree finds the surface without its box, so this works after it has moved. visibleSurfaces_
// outlives a frame and would otherwise keep a dangling pointer.
void SceneGraph::removeFromRenderTree(Surface* surface) {
  quadTree_->remove(surface);
  parallaxSurfaces_.erase(std::remove(parallaxSurfaces_.begin(), parallaxSurfaces_.end(), surface),
                          parallaxSurfaces_.end());
  visibleSurfaces_.erase(std::remove(visibleSurfaces_.begin(), visibleSurfaces_.end(), surface),
                         visibleSurfaces_.end());
  if (layout_.backdrop == surface) layout_.backdrop = nullptr;
}

void SceneGraph::updateInQuadTree(Surface* surface) {
  if (surface->body == nullptr || surface->body->physicsType != Physics::DYNAMIC) return;
  // The node was chosen by the old box, so the surface is taken out and placed again. Outside the
  // root it stays unindexed until a later update finds it inside.
  quadTree_->remove(surface);
  quadTree_->insert(surface);
}

void SceneGraph::render(double dt, Camera* camera, bool live) {
  camera->getViewPort(&viewPort_);
  readVisibleSurfaces();
  drawAllSurfaces(dt, live);
}

void SceneGraph::readVisibleSurfaces() {
  // The visible screen widened by 0.25 on both sides and 0.75 below, none above.
  BoundingBox& box = viewPort_.box;
  // This changes viewPort_.box in place, so each call needs a freshly fetched viewport. With no
  // translation a corner at (-1.5, 1.5) becomes (-1.25, 1.0), and the area spans x -1.25 to 1.25
  // and y 1.0 down to -1.75.
  box.width = 2.5f;
  box.height = 2.75f;
  box.x = box.x - (translation_.x - 0.25f);
  box.y = box.y - (0.5f + translation_.y);

  std::unordered_set<Surface*> found;
  quadTree_->query(box, &found, true);
  visibleSurfaces_.assign(found.begin(), found.end());
  visibleSurfaces_.insert(visibleSurfaces_.end(), parallaxSurfaces_.begin(), parallaxSurfaces_.end());
  depthSort_.sort(&visibleSurfaces_);
}

void SceneGraph::drawWithView(Surface* surface, double dt, float vx, float vy) {
  target_->pushViewMatrix(glm::translate(glm::mat4(1.0f), glm::vec3(-vx, -vy, 0.0f)));
  target_->draw(surface, dt);
  target_->popViewMatrix();
}

void PlaceOnBody(Surface* surface) {
  const PhysicalProperties* body = surface->body;
  const auto [cx, cy] = GetCenterOfBB(body->bb);
  const auto [sx, sy] = surface->scaling();
  const BoundingBox box = CreateCenteredBB(cx, cy, 2.0f * sx, 2.0f * sy);
  // With box.x 0.5 and an offset of 0.1, x is 0.6, or 0.4 when flipped.
  const float x = surface->flipped(FLIP_HORIZONTAL) ? box.x - body->bbOffsetX : box.x + body->bbOffsetX;
  surface->translate(x, box.y - body->bbOffsetY);
}

void SceneGraph::drawAllSurfaces(double dt, bool live) {
  if (layout_.backdrop != nullptr) {
    drawWithView(layout_.backdrop, dt, viewPortOffset_.x - backdropTranslation_.x,
                 viewPortOffset_.y - backdropTranslation_.y);
  }

  // A parallax amount of 0.5 makes a surface shift half as far as the camera: viewPort_.x 2
  // contributes 1. viewPortOffset_ is not scaled, so it moves all layers alike, and the vertical
  // view ignores parallax.
  const auto viewX = [this](const Surface* surface) {
    const float p = surface->parallaxAmount();
    return viewPort_.x * p + viewPortOffset_.x - p * translation_.x;
  };
  const float viewY = viewPort_.y + viewPortOffset_.y - translation_.y;

  std::unordered_set<Surface*> drawn;
  for (Surface* surface : visibleSurfaces_) {
    // A parallax surface with a dynamic body can also enter the tree through updateInQuadTree()
    // and be listed twice.
    if (!drawn.insert(surface).second) continue;
    if (surface->body != nullptr) {
      const int32_t type = surface->body->interactionType;
      if (!live && surface->hideInStaticRender &&
          (type == INTERACTION_SCRIPTED_ENEMY || type == INTERACTION_NATIVE_ENTITY)) {
        continue;
      }
      PlaceOnBody(surface);
    }
    drawWithView(surface, dt, viewX(surface), viewY);
    // Cleared only after the draw, so a surface outside the view keeps its flag until it has been
    // drawn once.
    if (surface->kind == KIND_ONE_FRAME) surface->visible = false;
  }

  if (!outlineRendering_) return;
  // A second pass puts the outlines after all the surfaces, each with its surface's own parallax
  // view.
  for (Surface* surface : visibleSurfaces_) {
    if (surface->kind == KIND_CAMERA_SNAP || surface->kind == KIND_INVISIBLE_BOX || surface->body == nullptr) continue;
    const BoundingBox& box = surface->body->bb;
    outlineSurface_->translate(box.x, box.y);
    outlineSurface_->scale(0.5f * box.width, 0.5f * box.height);
    drawWithView(outlineSurface_.get(), 0.0, viewX(surface), viewY);
  }
}

} // namespace Velkor
