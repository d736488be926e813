/*
 * Draws a menu's arrow and toggles its visibility from a timer that the same update call advances,
 * so a menu that stops updating also freezes the blink. Moving the arrow leaves the blink phase as
 * it is.
 */
#include "ui/arrowselector.h"

#include "core/aggregatetimer.h"
#include "core/gamecontext.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

namespace Velkor::UI {

namespace {
constexpr int BLINK = 1;
constexpr double BLINK_SECONDS = 0.3;
constexpr float DEPTH = 1.0f;
} // namespace

struct ArrowSelectorImpl {
  GameContext* context;
  std::unique_ptr<Surface> arrow;
  AggregateTimer timer;

  explicit ArrowSelectorImpl(GameContext* context_)
      : context(context_), arrow(MakeGuiSurface(context_, Keys::Gui::SELECT_ARROW)) {
    arrow->translateGrid(0.0f, 0.0f, DEPTH);
    // The callback keeps this, which stays valid because the impl lives on the heap and does not
    // move. Each expiry is one toggle and rearms the timer, so a full blink takes two, 0.6 s.
    timer.registerAndStart(BLINK, BLINK_SECONDS, [this] {
      arrow->visible = !arrow->visible;
      timer.restart(BLINK);
    });
  }
};

ArrowSelector::ArrowSelector(GameContext* context) : impl_(std::make_unique<ArrowSelectorImpl>(context)) {}

ArrowSelector::~ArrowSelector() = default;

void ArrowSelector::update(double dt) {
  impl_->context->renderer->draw(impl_->arrow.get(), dt);
  impl_->timer.reduceTick(dt);
}

void ArrowSelector::place(float x, float y) { impl_->arrow->translateGrid(x, y, DEPTH); }

} // namespace Velkor::UI
