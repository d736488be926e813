/*
 * Advances the HUD on every update but renders it only while visible.
 */
#include "ui/hud/hudguielement.h"

namespace Velkor::UI {

HudGuiElement::HudGuiElement(GameContext* context, HudPlayer* player) : hud_(context, player) {}

void HudGuiElement::update(double dt) {
  hud_.advance(dt);
  if (visible_) hud_.render();
}

} // namespace Velkor::UI
