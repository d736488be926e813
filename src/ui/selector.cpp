/*
 * Places and blinks a pair of mirrored brackets around a text. Time enters only through advance,
 * which runs the blink timer, while render positions both brackets and draws them. An owner
 * therefore calls both each frame: without advance the brackets stop blinking, without render they
 * are not drawn.
 */
#include "ui/selector.h"

#include "core/gamecontext.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {
constexpr int BLINK = 1;
// The length of one phase; a full blink takes two.
constexpr double BLINK_SECONDS = 0.1;
constexpr float DEFAULT_DEPTH = 0.5f;
// One grid cell as half extents.
constexpr float HALF_CELL_WIDTH = 0.04f;
constexpr float HALF_CELL_HEIGHT = 0.06666667f;
} // namespace

Selector::Selector(GameContext* context)
    : context_(context),
      left_(MakeGuiSurface(context, Keys::ProfileMenu::SELECTOR)),
      right_(MakeGuiSurface(context, Keys::ProfileMenu::SELECTOR)) {
  left_->scale(HALF_CELL_WIDTH, HALF_CELL_HEIGHT);
  right_->scale(HALF_CELL_WIDTH, HALF_CELL_HEIGHT);
  // Both brackets use the same image, so the right one is mirrored to face the text.
  right_->flip(FLIP_HORIZONTAL, true);
  timer_.registerAndStart(BLINK, BLINK_SECONDS, [this] { blink(); });
}

Selector::~Selector() = default;

void Selector::blink() {
  left_->visible = !left_->visible;
  // Copied from the left bracket, not toggled by itself, so the two cannot drift out of step.
  right_->visible = left_->visible;
  // Starts the countdown for the next phase.
  timer_.restart(BLINK);
}

void Selector::advance(double dt) { timer_.reduceTick(dt); }

void Selector::render(float x, float y, float width) const { render(x, y, DEFAULT_DEPTH, width); }

void Selector::render(float x, float y, float z, float width) const {
  updateSelectorBrackets(x, y, z, width);
  // Drawn with a time step of zero, since render receives no elapsed time.
  context_->renderer->draw(left_.get(), 0.0);
  context_->renderer->draw(right_.get(), 0.0);
}

void Selector::updateSelectorBrackets(float x, float y, float z, float width) const {
  left_->translateGrid(x, y, z);
  // At x = 2 with width 5 the right bracket's corner is at 7, just past the text.
  right_->translateGrid(x + width, y, z);
}

} // namespace Velkor::UI
