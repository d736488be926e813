/*
 * Sets an arrow and its label side by side and sways the arrow on a sine. setGridPosition fixes
 * the rest position and the sign of the sway; update computes x from these and the total time
 * instead of adding to the last x, so no drift builds up.
 */
#include "ui/decoratedarrow.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

#include <cmath>

namespace Velkor::UI {

namespace {
constexpr float DEPTH = 1.0f;
constexpr float LABEL_WIDTH = 1.0f;
constexpr double SWAY = 0.01;
constexpr double SWAY_RATE = 5.0;
} // namespace

DecoratedArrow::DecoratedArrow(GameContext* context, const std::string& text, Direction direction)
    : arrow_(MakeGuiSurface(context, Keys::ProfileMenu::ARROW)),
      context_(context),
      label_(std::make_unique<Text>(context, Keys::Glyph::DEFAULT_FONT)),
      direction_(direction) {
  // Gives the label its text, which setGridPosition reads back; the position written here is
  // replaced by that call.
  label_->write(text, 1.0f, 0.0f, 1.0f);
  setGridPosition(0.0f, 0.0f);
}

DecoratedArrow::~DecoratedArrow() = default;

void DecoratedArrow::setGridPosition(float x, float y) {
  const std::string text = label_->toString();
  if (direction_ == LEFT) {
    arrow_->flip(FLIP_HORIZONTAL, false);
    arrow_->translateGrid(x, y, DEPTH);
    label_->maxWidth(LABEL_WIDTH);
    label_->align(Text::ALIGN_CENTER);
    label_->write(text, x + 1.0f, y - 0.25f, DEPTH);
    amplitude_ = SWAY;
  } else if (direction_ == RIGHT) {
    arrow_->flip(FLIP_HORIZONTAL, true);
    // The arrow clears half the label plus half a cell: a length of 3 gives half = 1.5 and puts
    // the arrow at x + 2.
    const float half = static_cast<float>(static_cast<int>(label_->length())) * 0.5f;
    label_->maxWidth(LABEL_WIDTH);
    label_->align(Text::ALIGN_CENTER);
    label_->write(text, x, y - 0.25f, DEPTH);
    arrow_->translateGrid(x + half + 0.5f, y, DEPTH);
    amplitude_ = -SWAY;
  }
  // Read back after the arrow is placed, because update works in translation units and not in grid
  // cells; taken earlier, it would make the arrow sway about its old place.
  baseX_ = arrow_->translation(AXIS_X);
}

// The two directions sway in opposite phase, 2 pi / 5 s a period.
void DecoratedArrow::update(double dt) {
  elapsed_ += dt;
  arrow_->translate(AXIS_X, static_cast<float>(baseX_ + amplitude_ * std::sin(SWAY_RATE * elapsed_)));
  context_->renderer->draw(arrow_.get(), dt);
  label_->update(dt);
}

} // namespace Velkor::UI
