#include "gameplay/player/goldtext.h"

#include "gameplay/player/player.h"
#include "render/inputoverlay.h"

#include <algorithm>
#include <string>

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 0.99f;
constexpr float WIDTH_CELLS = 10.0f;
constexpr float RISE_PER_SECOND = 1.25f;
constexpr float RIGHT_OF_ORIGIN = 0.5f;
} // namespace

GoldText::GoldText(GameContext* context, Player* player, int amount)
    : text_(context, Keys::Glyph::SMALL_GUI_FONT), amount_(amount) {
  const Point origin = player->centerGrid();
  origin_ = Vector2{origin.x, origin.y};
  text_.maxWidth(WIDTH_CELLS);
  text_.align(Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER);
  writeAmount();
}

void GoldText::writeAmount() { text_.write(std::to_string(amount_), 0.0f, 0.0f, DEPTH); }

void GoldText::update(double dt, SceneDrawTarget* target) {
  livedFor_ += dt;
  // Above 1 for the first quarter second: fully opaque, then fading to nothing at LIFETIME.
  alpha_ = static_cast<float>(LIFETIME - livedFor_);
  const Vector2 at = position();
  text_.translateGrid(at.x, at.y);
  // A colour alpha above 1 would darken what lies behind the glyphs when blended.
  text_.style().alpha = std::min(alpha_, 1.0f);
  text_.update(dt, target);
}

void GoldText::increase(int amount) {
  amount_ += amount;
  writeAmount();
}

Vector2 GoldText::position() const {
  return Vector2{origin_.x + RIGHT_OF_ORIGIN, origin_.y + RISE_PER_SECOND * static_cast<float>(livedFor_)};
}

} // namespace Velkor::UI
