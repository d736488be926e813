#pragma once

#include "core/aggregatetimer.h"
#include "render/text.h"

#include <string>

namespace Velkor {

struct GameContext;

// The name of the area the player enters, under a translated heading, in the middle of
// the screen: it fades in over about a second, holds a second and fades out over about a
// second of room time, then stays invisible until its room replaces it.
class NameBanner {
public:
  NameBanner(GameContext* context, const std::string& nameKey);
  // The fade's callbacks hold this banner's address.
  NameBanner(const NameBanner&) = delete;
  NameBanner& operator=(const NameBanner&) = delete;
  NameBanner(NameBanner&&) = delete;
  NameBanner& operator=(NameBanner&&) = delete;

  // Advances the fade by dt, then draws both lines.
  void render(double dt);
  float alpha() const { return alpha_; }

private:
  void show(float alpha);

  Text heading_;
  Text areaName_;
  AggregateTimer timers_;
  float alpha_ = 0.0f;
};

} // namespace Velkor
