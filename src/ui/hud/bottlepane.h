#pragma once

#include "gameplay/player/healingbottle.h"
#include "render/text.h"
#include "ui/element.h"
#include "ui/hud/lorescroller.h"

#include <memory>

namespace Velkor {

class Surface;
struct GameContext;

namespace UI {

class InventoryPlayer;

// The healing bottle's detail pane: its kind, a heart per heart a bottle heals, the heal
// button, the cooldown and the bottles filled, and scrolling lore. Everything is read
// from the profile every frame.
class BottlePane : public Element {
public:
  BottlePane(InventoryPlayer* player, GameContext* context, float x, float y, float width);
  ~BottlePane() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;

  const Text& titleText() const { return titleText_; }
  const Text& pressToHealText() const { return pressToHealText_; }
  const Text& labelsText() const { return labelsText_; }
  const Text& valuesText() const { return valuesText_; }
  const LoreScroller& lore() const { return lore_; }

private:
  void updateComponents(double dt);

  InventoryPlayer* player_;
  GameContext* context_;
  Equippable::HealingBottle bottle_;
  Text titleText_;
  Text pressToHealText_;
  Text labelsText_;
  Text valuesText_;
  LoreScroller lore_;
  std::unique_ptr<Surface> heart_;
  float x_, y_, width_;
};

} // namespace UI
} // namespace Velkor
