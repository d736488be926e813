#pragma once

#include "render/text.h"
#include "ui/element.h"

#include <string>

namespace Velkor {

struct GameContext;

namespace UI {

// A one-line hint between tildes, each line centred within a width. The caller translates.
class MenuPane : public RawElement {
public:
  MenuPane(const std::string& text, GameContext* context, float x, float y, float width);

  void updateText(const std::string& text);
  void update(double dt) override;

  const Text& text() const { return text_; }

private:
  Text text_;
  float x_, y_;
  float width_;
};

} // namespace UI
} // namespace Velkor
