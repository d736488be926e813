#pragma once

#include "render/text.h"
#include "ui/element.h"

#include <memory>
#include <string>
#include <vector>

namespace Velkor {

struct Color;
class Surface;
struct GameContext;

namespace UI {

// Something the player reads: a picture with texts on it and a help line, blocking the
// game until ok (cancel does not close it). Texts are shown as given, with markup.
class ReadingPopup : public DisposableElement {
public:
  ~ReadingPopup() override;

  // Draws the picture, then the texts in the order added, then the help line.
  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool isBlocking() const override { return true; }
  bool isDisposed() const override { return disposed_; }

protected:
  // The picture at its natural size, top-left at grid (x, y), depth 1; std::out_of_range
  // when the pack lacks it.
  ReadingPopup(GameContext* context, const std::string& picture, float x, float y);

  // A new text block drawn after those added before it, in the given colour.
  Text& addText(const Color& colour);

private:
  GameContext* context_;
  std::unique_ptr<Surface> board_;
  std::vector<std::unique_ptr<Text>> texts_;
  Text helpText_;
  bool disposed_ = false;
};

} // namespace UI
} // namespace Velkor
