#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/vec.h"
#include "render/camera.h"
#include "render/layout.h"

namespace Velkor {

struct GameContext;
class Surface;
template <typename T>
class QuadTree;
class SurfaceComposer;
class SurfaceRenderer;

// What the scene graph needs of a renderer: the SurfaceRenderer in the game, a
// recorder in tests.
class SceneDrawTarget {
public:
  virtual ~SceneDrawTarget() = default;
  virtual void pushViewMatrix(const glm::mat4& view) = 0;
  virtual void draw(Surface* surface, double dt) = 0;
  virtual void popViewMatrix() = 0;
  // A scene-shader uniform set while drawing goes here (a recorder keeps it).
  virtual void shaderParam(const std::string& /*name*/, float /*value*/) {}
};

// The game's renderer as a draw target.
class RendererTarget : public SceneDrawTarget {
public:
  explicit RendererTarget(SurfaceRenderer* renderer) : renderer_(renderer) {}
  void pushViewMatrix(const glm::mat4& view) override;
  void draw(Surface* surface, double dt) override;
  void popViewMatrix() override;

private:
  SurfaceRenderer* renderer_;
};

// Moves a surface with a body onto it: centred on the body's box, shifted by the body's
// drawing offsets (mirrored when the surface is flipped).
void PlaceOnBody(Surface* surface);

// Orders a list by a float key; items with equal keys end up in no defined order.
template <typename T>
class BucketSort {
public:
  explicit BucketSort(std::function<float(T)> key) : key_(std::move(key)) {}
  void sort(std::vector<T>* items) const;

private:
  std::function<float(T)> key_;
};

// The draw list of one room: culls its surfaces through a quadtree around the camera,
// draws parallax surfaces every frame, orders by depth, places surfaces on their bodies
// and draws the backdrop first. It owns none of the room's surfaces.
class SceneGraph {
public:
  SceneGraph(GameContext* context, const SurfaceLayout& layout);
  // Draws through target in place of the context's renderer.
  SceneGraph(GameContext* context, const SurfaceLayout& layout, SceneDrawTarget* target);
  ~SceneGraph();
  SceneGraph(const SceneGraph&) = delete;
  SceneGraph& operator=(const SceneGraph&) = delete;

  void addToRenderTree(Surface* surface);
  // Takes the surface out of every draw list, so its owner may free it.
  void removeFromRenderTree(Surface* surface);
  void updateInQuadTree(Surface* surface);

  void render(double dt, Camera* camera, bool live);
  void readVisibleSurfaces();
  void drawAllSurfaces(double dt, bool live);

  Point* getViewPortOffsetPtr() { return &viewPortOffset_; }
  Point getViewPortOffset() const { return viewPortOffset_; }
  void setTranslation(const Vector2& translation) { translation_ = translation; }
  void setBackdropTranslation(const Vector2& translation) { backdropTranslation_ = translation; }
  void setOutlineRendering(bool on) { outlineRendering_ = on; }

private:
  void populateQuadTree();
  void drawWithView(Surface* surface, double dt, float vx, float vy);

  bool outlineRendering_ = false;
  std::unique_ptr<SceneDrawTarget> ownTarget_;
  SceneDrawTarget* target_;
  std::unique_ptr<Surface> outlineSurface_;
  ViewPort viewPort_;
  Point viewPortOffset_;
  // Behind a pointer: the tree's header is long and the scene graph's is widely included.
  std::unique_ptr<QuadTree<Surface*>> quadTree_;
  std::vector<Surface*> visibleSurfaces_;
  std::vector<Surface*> parallaxSurfaces_;
  BucketSort<Surface*> depthSort_;
  SurfaceLayout layout_;
  Vector2 translation_;
  Vector2 backdropTranslation_;
};

} // namespace Velkor
