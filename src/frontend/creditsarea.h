#pragma once

#include "app/area.h"
#include "profile/creditsstats.h"

namespace Velkor {

struct GameContext;

// The credits, as yet only their way out: ok, cancel or start closes them, back to the
// title or, after the ending, on to the ending.
class CreditsArea : public Area {
public:
  CreditsArea(GameContext* context, bool ending, const CreditsStats& stats);

  void advance(double dt) override;
  void render() override;
  void guiActionKeyPressed(GuiAction action) override;

  bool ending() const { return ending_; }
  const CreditsStats& stats() const { return stats_; }

private:
  GameContext* context_;
  bool ending_;
  CreditsStats stats_;
  bool closed_ = false;
};

} // namespace Velkor
