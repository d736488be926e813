/*
 * Keeps a boss's health as a fractional number and draws it as a bar whose fill is stretched by
 * the share of the maximum. While the wind-up runs, each render raises the value by elapsed time
 * until it reaches the maximum; after that it changes through set and reduce.
 */
#include "ui/hud/bossmeter.h"

#include "core/gamecontext.h"
#include "render/inputoverlay.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"
#include "render/text.h"
#include "resources/i18n.h"
#include "ui/guisurface.h"
#include "resources/screenkeys.h"

#include <algorithm>

namespace Velkor {

namespace {
// Width of the fill at full health; half health gives 10.5 cells.
constexpr float FILL_CELLS = 21.0f;
// Of the maximum, per second.
constexpr double FILL_RATE = 0.4;
} // namespace

// A meter without a positive maximum has nothing to fill and shows an empty bar.
BossMeter::BossMeter(GameContext* context, const std::string& name, int maxValue, int row)
    : windingUp_(maxValue > 0),
      context_(context),
      name_(name),
      maxValue_(maxValue),
      row_(row),
      background_(UI::MakeGuiSurface(context, Keys::Hud::BOSS_METER_BG)),
      fill_(UI::MakeGuiSurface(context, Keys::Hud::BOSS_METER_FILL)),
      label_(std::make_unique<Text>(context, Keys::Glyph::SMALL_GUI_FONT)) {
  // Moves all three parts down together: row 1 puts the bar at y 5 and the caption at 4.15.
  const float r = static_cast<float>(row);
  background_->translateGrid(-11.0f, 6.0f - r, 1.0f);
  fill_->translateGrid(-9.5f, 6.0f - r, 1.1f);
  label_->write(context->i18n->t(name), -9.81f, 5.15f - r, 1.0f);
}

BossMeter::~BossMeter() = default;

void BossMeter::updateWindUp(double dt) {
  if (!windingUp_) return;
  // With a maximum of 500 this adds 200 a second. A long frame can overshoot, so the value is cut
  // back to the maximum below.
  current_ += static_cast<float>(maxValue_ * FILL_RATE * dt);
  if (current_ >= static_cast<float>(maxValue_)) {
    current_ = static_cast<float>(maxValue_);
    windingUp_ = false;
  }
}

void BossMeter::render(double dt) {
  context_->renderer->draw(background_.get(), dt);
  // Runs before the fraction is taken, so the bar shows this frame's value.
  updateWindUp(dt);
  const float shown = maxValue_ > 0 ? current_ / static_cast<float>(maxValue_) : 0.0f;
  fill_->scaleGrid(shown * FILL_CELLS, 1.0f);
  context_->renderer->draw(fill_.get(), dt);
  label_->update(dt);
}

void BossMeter::set(int value) {
  // The upper limit is applied first and zero last, so a negative maximum still yields 0.
  current_ = static_cast<float>(std::max(0, std::min(value, maxValue_)));
}

// A negative amount raises the value, past the maximum if need be.
void BossMeter::reduce(int amount) { current_ = std::max(0.0f, current_ - static_cast<float>(amount)); }

int BossMeter::value() const { return static_cast<int>(current_); }

} // namespace Velkor
