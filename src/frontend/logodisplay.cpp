/*
 * Plays splash logos from a queue, one at a time. LogoDisplay::advance takes the next logo from
 * the queue, advances it until it reports done, and then drops it. Each SplashLogo moves through
 * phase 0 (brighten), 1 (hold) and 2 (darken) by its timers, while elapsed_ drives the contrast
 * along the smootherstep curve.
 */
#include "frontend/logodisplay.h"

#include "core/eventaggregator.h"
#include "core/gamecontext.h"
#include "sound/audioplayer.h"
#include "sound/sounds.h"
#include "frontend/frontendevents.h"
#include "resources/frontendkeys.h"
#include "frontend/frontendmath.h"
#include "render/surface.h"
#include "render/surfacerenderer.h"

namespace Velkor {

namespace {
constexpr double FADE = 1.5;
constexpr double HOLD = 2.0;
constexpr int FADE_IN_TIMER = 1;
constexpr int HOLD_TIMER = 2;
} // namespace

SplashLogo::SplashLogo(GameContext* context, AudioType::Type sound, const std::string& resource, float scaleX,
                       float scaleY)
    : context_(context), sound_(sound) {
  context_->audio->stopBackgroundMusic();
  surface_.reset(FrontEnd::MakeSurface(context_, resource));
  surface_->scaleGrid(scaleX, scaleY);
  const auto [hx, hy] = surface_->scaling();
  // The scaling also serves as the offset that centres the logo, so it has to be read after
  // scaleGrid.
  surface_->translate(-hx, hy);
  surface_->contrast = 0.0f;
  timers_.registerAndStart(FADE_IN_TIMER, FADE, [this] {
    phase_ = 1;
    timers_.restart(HOLD_TIMER);
  });
  timers_.registerTimer(HOLD_TIMER, HOLD, [this] { phase_ = 2; });
}

SplashLogo::~SplashLogo() = default;

void SplashLogo::advance(double dt) {
  if (finished_) return;
  if (!started_) {
    started_ = true;
    // A sound of 0 means that the logo is silent.
    if (sound_ != 0) context_->audio->playSoundFx(sound_, 1.0f, true);
  }
  timers_.reduceTick(dt);
  elapsed_ += dt;
  // Halfway through a fade, at 0.75 of 1.5 seconds, the curve gives 0.5.
  const double s = FrontEnd::Smootherstep(elapsed_ / FADE);
  switch (phase_) {
  case 1:
    surface_->contrast = 1.0f;
    // Kept at 0 during the hold, so that the darkening starts its curve from the beginning.
    elapsed_ = 0.0;
    break;
  case 0: surface_->contrast = s > 1.0 ? 1.0f : static_cast<float>(s); break;
  default:
    if (s > 1.0 || 1.0 - s <= 0.0) {
      surface_->contrast = 0.0f;
      finished_ = true;
    } else {
      surface_->contrast = static_cast<float>(1.0 - s);
    }
    break;
  }
}

void SplashLogo::render() {
  if (!finished_) context_->renderer->draw(surface_.get(), 0.0);
}

void SplashLogo::skip() {
  if (phase_ == 2) return;
  // A timer left running would later put the phase back to 1 or start the hold.
  timers_.disable({FADE_IN_TIMER, HOLD_TIMER});
  // The curve is symmetric, so mirroring the time keeps the brightness without a jump: 0.5 seconds
  // into the fade-in, elapsed_ becomes 1.0 and the logo darkens over the remaining 0.5. From the
  // hold it becomes 2.0, already past the 1.5 second fade.
  elapsed_ = phase_ == 0 ? FADE - elapsed_ : HOLD;
  phase_ = 2;
}

LogoDisplay::LogoDisplay(GameContext* context)
    : context_(context), makerLogo_(context, Sounds::SPLASH_JINGLE, Keys::SplashScreen::QUORV_LOGO, 12.0f, 4.0f),
      secondLogo_(context, 0, Keys::SplashScreen::SECOND_LOGO, 7.68f, 6.0f) {
  queue_.push_back(&makerLogo_);
}

LogoDisplay::~LogoDisplay() { queue_.clear(); }

void LogoDisplay::advance(double dt) {
  if (queue_.empty() && current_ == nullptr) {
    context_->events->publish(Event::IntroMovieDone{false});
    return;
  }
  if (current_ == nullptr) {
    current_ = queue_.front();
    queue_.pop_front();
  }
  current_->advance(dt);
  // Clearing current_ here means that the next advance takes another logo or, with an empty queue,
  // publishes the end.
  if (current_->done()) current_ = nullptr;
}

void LogoDisplay::render() {
  if (current_ != nullptr) current_->render();
}

void LogoDisplay::guiActionKeyPressed(GuiAction action) {
  const auto value = static_cast<uint32_t>(action);
  const bool direction = value == 0x1 || value == 0x2 || value == 0x4 || value == 0x8;
  // Before the first advance there is no current logo, and a key press does nothing.
  if (!direction && current_ != nullptr) current_->skip();
}

} // namespace Velkor
