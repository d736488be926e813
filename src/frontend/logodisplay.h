#pragma once

#include "core/aggregatetimer.h"
#include "core/area.h"
#include "sound/audiotype.h"

#include <deque>
#include <memory>
#include <string>

namespace Velkor {

struct GameContext;
class Surface;

// One centred logo that brightens over 1.5 s, holds 2 s and darkens over 1.5 s, by its
// contrast; its sound plays at the first advance.
class SplashLogo {
public:
  SplashLogo(GameContext* context, AudioType::Type sound, const std::string& resource, float scaleX, float scaleY);
  ~SplashLogo();
  SplashLogo(const SplashLogo&) = delete;
  SplashLogo& operator=(const SplashLogo&) = delete;

  void advance(double dt);
  void render();
  bool done() const { return finished_; }
  // Darkens from where the fade-in has got to; during the hold, ends at the next advance.
  void skip();

  int phase() const { return phase_; }
  Surface* surface() const { return surface_.get(); }

private:
  int phase_ = 0;
  GameContext* context_;
  std::unique_ptr<Surface> surface_;
  double elapsed_ = 0.0;
  AggregateTimer timers_;
  bool started_ = false;
  bool finished_ = false;
  AudioType::Type sound_;
};

// The maker's splash logo; any menu action but a direction skips it. When it is over,
// every advance asks for the title screen.
class LogoDisplay : public Area {
public:
  explicit LogoDisplay(GameContext* context);
  ~LogoDisplay() override;

  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

  const SplashLogo* current() const { return current_; }
  const SplashLogo& makerLogo() const { return makerLogo_; }

private:
  GameContext* context_;
  SplashLogo makerLogo_;
  SplashLogo secondLogo_;
  std::deque<SplashLogo*> queue_;
  SplashLogo* current_ = nullptr;
};

} // namespace Velkor
