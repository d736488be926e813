#pragma once

#include <memory>

namespace Velkor {

namespace UI {
class HudPlayer;
}
struct GameContext;
struct HudImpl;

// The heads-up display: hearts and temporary hearts, gold with a coin, the secondary and
// special item icons with their buttons and ammunition, and the healing bottle with its
// button, cooldown and count. It reads the player every frame and keeps no game state.
class Hud {
public:
  // std::out_of_range when the pack lacks the HUD icon sheet. A null player draws nothing.
  Hud(GameContext* context, UI::HudPlayer* player);
  ~Hud();
  Hud(const Hud&) = delete;
  Hud& operator=(const Hud&) = delete;

  // Keeps the frame time for the coin's animation; draws nothing.
  void advance(double dt);
  void render();

private:
  std::unique_ptr<HudImpl> impl_;
};

} // namespace Velkor
