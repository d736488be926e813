/*
 * Fades an area's name in and out by a chain of timers, each callback restarting the next.
 * render() drives the chain, and show() applies the resulting alpha to both lines.
 */
#include "ui/hud/namebanner.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "resources/i18n.h"

namespace Velkor {

namespace {
constexpr int FADE_IN = 2;
constexpr int HOLD = 3;
constexpr int FADE_OUT = 4;
constexpr double STEP_SECONDS = 0.1;
constexpr double HOLD_SECONDS = 1.0;
constexpr float STEP = 0.1f;
constexpr int CENTRED = Text::ALIGN_BLOCK_CENTER_X | Text::ALIGN_CENTER;
} // namespace

NameBanner::NameBanner(GameContext* context, const std::string& nameKey)
    : heading_(context, Keys::Glyph::DEFAULT_FONT), areaName_(context, Keys::Glyph::DEFAULT_FONT) {
  heading_.write(context->i18n->t("world.entering"));
  areaName_.write(context->i18n->t(nameKey), 0.0f, -1.0f, 1.0f);
  for (Text* line : {&heading_, &areaName_}) {
    line->align(CENTRED);
    line->style().alpha = 0.0f;
    // Nothing shows until the first step, 0.1 seconds in, when show() makes the lines visible.
    line->style().visible = false;
  }
  timers_.registerAndStart(FADE_IN, STEP_SECONDS, [this] {
    // Single-precision steps of 0.1 pass 1 on the tenth step.
    const float next = alpha_ + STEP;
    show(next > 1.0f ? 1.0f : next);
    timers_.restart(next > 1.0f ? HOLD : FADE_IN);
  });
  // Registered without being started; the last fade-in step sets it going.
  timers_.registerTimer(HOLD, HOLD_SECONDS, [this] { timers_.restart(FADE_OUT); });
  timers_.registerTimer(FADE_OUT, STEP_SECONDS, [this] {
    const float next = alpha_ - STEP;
    show(next < 0.0f ? 0.0f : next);
    // The first step below zero is shown as 0 and restarts nothing, which ends the chain.
    if (next >= 0.0f) timers_.restart(FADE_OUT);
  });
}

void NameBanner::show(float alpha) {
  alpha_ = alpha;
  for (Text* line : {&heading_, &areaName_}) {
    line->style().visible = true;
    line->style().alpha = alpha;
  }
}

void NameBanner::render(double dt) {
  // Ticks first, so an alpha changed in this frame is the one drawn.
  timers_.reduceTick(dt);
  heading_.update(dt);
  areaName_.update(dt);
}

} // namespace Velkor
