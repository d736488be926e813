/*
 * Builds a framed window once, in the constructor, as a list of surfaces: the scaled black
 * interior first, then a rotated sprite for each border cell. Each update pushes the window's view
 * matrix, draws the list in that order with the current alpha and pops the matrix. Fading and
 * shifting only change stored values and leave the surfaces' own positions alone.
 */
#include "ui/winbgelement.h"

#include "core/gamecontext.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacecomposer.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"

#include <glm/gtc/matrix_transform.hpp>

#include <vector>

namespace Velkor::UI {

namespace {
const std::string CORNER = "0";
const std::string EDGE = "1";

struct BorderTile {
  const std::string* track;  // null inside the frame
  float degrees;
};

// The tile of cell (i, j) of a width x height window, column i from the left, row j from the top.
BorderTile TileAt(int i, int j, int width, int height) {
  // Rows are tested before columns, so that a corner is not taken for a side edge. In a 4 x 3
  // window (0, 0) is a corner at 0 degrees, (3, 0) a corner at -90, (0, 1) an edge at 90 and (1,
  // 1) has no tile.
  const bool left = i == 0;
  const bool right = i == width - 1;
  if (j == 0) {
    if (left) return {&CORNER, 0.0f};
    return right ? BorderTile{&CORNER, -90.0f} : BorderTile{&EDGE, 0.0f};
  }
  if (j == height - 1) {
    if (left) return {&CORNER, 90.0f};
    return right ? BorderTile{&CORNER, -180.0f} : BorderTile{&EDGE, -180.0f};
  }
  if (left) return {&EDGE, 90.0f};
  return right ? BorderTile{&EDGE, -90.0f} : BorderTile{nullptr, 0.0f};
}
} // namespace

struct WinBgElementImpl {
  GameContext* context;
  float x, y, z;
  float width, height;
  // The inverse of the window's shift; the identity until translate is called.
  glm::mat4 view{1.0f};
  float alpha = 1.0f;
  std::string resource;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  std::vector<std::unique_ptr<Surface>> surfaces;

  WinBgElementImpl(GameContext* context_, float x_, float y_, float z_, int width_, int height_,
                   const std::string& resource_)
      : context(context_), x(x_), y(y_), z(z_), width(static_cast<float>(width_)),
        height(static_cast<float>(height_)), resource(resource_) {
    // The border keeps one cell on each side: a 10 x 6 window gets an 8 x 4 interior that starts
    // one cell to the right and one down.
    std::unique_ptr<Surface> interior(context->composer->createSolidColor(0, 0, 0));
    interior->scaleGrid(width - 2.0f, height - 2.0f);
    interior->translateGrid(x + 1.0f, y - 1.0f, z);
    surfaces.push_back(std::move(interior));

    for (int i = 0; i < width_; ++i) {
      for (int j = 0; j < height_; ++j) {
        const BorderTile cell = TileAt(i, j, width_, height_);
        // The interior already fills these cells. A 10 x 6 window thus makes 60 - 32 = 28 border
        // tiles.
        if (cell.track == nullptr) continue;
        std::unique_ptr<Surface> tile = MakeGuiSurface(context, resource);
        tile->translateGrid(x + static_cast<float>(i), y - static_cast<float>(j), z);
        if (tile->animation) tile->animation->setTrack(*cell.track, false, true, false);
        tile->rotate(cell.degrees);
        surfaces.push_back(std::move(tile));
      }
    }
  }
};

WinBgElement::WinBgElement(GameContext* context, float x, float y, float z, int width, int height,
                           const std::string& border)
    : impl_(std::make_unique<WinBgElementImpl>(context, x, y, z, width, height, border)) {}

WinBgElement::~WinBgElement() = default;
WinBgElement::WinBgElement(WinBgElement&&) noexcept = default;
WinBgElement& WinBgElement::operator=(WinBgElement&&) noexcept = default;

void WinBgElement::update(double dt) {
  SurfaceRenderer* renderer = impl_->context->renderer;
  // Must be matched by the pop below, or whatever is drawn next would be shifted along with this
  // window.
  renderer->pushViewMatrix(impl_->view);
  for (const auto& surface : impl_->surfaces) {
    surface->alpha(impl_->alpha);
    renderer->draw(surface.get(), dt);
  }
  renderer->popViewMatrix();
}

float WinBgElement::width() const { return impl_->width; }
float WinBgElement::height() const { return impl_->height; }
float WinBgElement::x() const { return impl_->x; }
float WinBgElement::y() const { return impl_->y; }

void WinBgElement::alpha(float a) { impl_->alpha = a; }

void WinBgElement::translateOffset(float ox, float oy) {
  impl_->offsetX = ox;
  impl_->offsetY = oy;
}

// Replaces the previous shift instead of adding to it. With offset (5, 0), translate(10, 0) stores
// the inverse of a shift by 15.
void WinBgElement::translate(float dx, float dy) {
  const glm::vec3 shift(dx + impl_->offsetX, dy + impl_->offsetY, 0.0f);
  impl_->view = glm::inverse(glm::translate(glm::mat4(1.0f), shift));
}

} // namespace Velkor::UI
