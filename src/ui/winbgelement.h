#pragma once

#include "ui/element.h"

#include <memory>
#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

struct WinBgElementImpl;

// A framed window: a black interior inside a border of 16 x 16 pixel tiles, placed and
// sized in grid cells. It can fade and be shifted as a whole (carousel pages slide so).
class WinBgElement : public RawElement {
public:
  // (x, y) is the top-left cell; a window is at least 2 x 2 cells. border names the tile
  // resource, whose track "0" is a corner and "1" an edge.
  WinBgElement(GameContext* context, float x, float y, float z, int width, int height, const std::string& border);
  ~WinBgElement() override;
  WinBgElement(WinBgElement&&) noexcept;
  WinBgElement& operator=(WinBgElement&&) noexcept;

  void update(double dt) override;

  float width() const;
  float height() const;
  float x() const;
  float y() const;

  // Applies from the next update on, to the border and the interior alike.
  void alpha(float a);
  // Taken into account by the next translate.
  void translateOffset(float ox, float oy);
  // The window is drawn moved by (-(dx + offset x), -(dy + offset y)) screen units.
  void translate(float dx, float dy);

private:
  std::unique_ptr<WinBgElementImpl> impl_;
};

} // namespace UI
} // namespace Velkor
