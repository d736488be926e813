/*
 * Draws a vertical arrow of variable length from three reusable segments. set() only stores the
 * place and length; update() walks down from the top, choosing a segment for each row.
 */
#include "ui/hud/looparrow.h"

#include "core/gamecontext.h"
#include "resources/playerkeys.h"
#include "render/animation.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"

namespace Velkor::UI {

namespace {
std::unique_ptr<Surface> Segment(GameContext* context, const std::string& track) {
  std::unique_ptr<Surface> surface = MakeGuiSurface(context, Keys::Hud::HUD_ELEMS);
  if (surface->animation) surface->animation->setTrack(track, false, true, false);
  return surface;
}
} // namespace

LoopArrow::LoopArrow(GameContext* context, float depth)
    : context_(context), bottom_(Segment(context, "arrow_bottom")), middle_(Segment(context, "arrow_middle")),
      top_(Segment(context, "arrow_top")), depth_(depth) {}

LoopArrow::~LoopArrow() = default;

void LoopArrow::set(float x, float y, float length) {
  x_ = x;
  y_ = y;
  length_ = length;
}

void LoopArrow::update(double dt) {
  for (int i = 0; static_cast<float>(i) < length_; ++i) {
    // Length 3 draws top, middle and bottom at y, y - 1 and y - 2; length 1 draws the top alone,
    // and 0 nothing. The bottom is found by an exact comparison, so length must be a whole number.
    // One middle surface serves all the inner rows, being moved before each draw.
    Surface* segment = i == 0 ? top_.get() : static_cast<float>(i) == length_ - 1.0f ? bottom_.get() : middle_.get();
    segment->translateGrid(x_, y_ - static_cast<float>(i), depth_);
    context_->renderer->draw(segment, dt);
  }
}

} // namespace Velkor::UI
