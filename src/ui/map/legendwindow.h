#pragma once

#include "render/text.h"
#include "ui/winbgelement.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

// One row of the map legend: an icon and its translated caption.
class LegendEntry {
public:
  // row 0 is the top row; (dx, dy) shifts the icon in grid cells.
  LegendEntry(GameContext* context, const std::string& icon, const std::string& key, int row, float dx = 0.0f,
              float dy = 0.0f, const std::string& track = "default");
  ~LegendEntry();
  LegendEntry(LegendEntry&&) noexcept;
  LegendEntry& operator=(LegendEntry&&) noexcept;

  void update(double dt);
  void updateText();

private:
  GameContext* context_;
  std::unique_ptr<Surface> icon_;
  std::string key_;
  Text caption_;
  float captionY_;
};

// The map page's legend of the eleven kinds of map icons, in its own window. The page
// opens and closes it; it takes no input.
class LegendWindow {
public:
  explicit LegendWindow(GameContext* context);

  void open() { opened_ = true; }
  void close() { opened_ = false; }
  bool opened() const { return opened_; }
  // Nothing while closed.
  void update(double dt);
  void updateTexts();

private:
  GameContext* context_;
  WinBgElement window_;
  bool opened_ = false;
  std::vector<LegendEntry> rows_;
};

} // namespace UI
} // namespace Velkor
