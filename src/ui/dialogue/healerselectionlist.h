#pragma once

#include "ui/element.h"

#include <functional>
#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

struct HealerSelectionListImpl;

// The healer's three options, heal and boost (for gold), heal (free) and leave, with the
// arrow and the two prices beside coins. Ok on a heal hands (points, price, boost) from
// the player's health at that moment to the choice callback; leave and cancel close the
// list. Owned and driven by the healer; once closed it takes no more input.
class HealerSelectionList : public Element {
public:
  // The boost's price shown is taken from the player's health now.
  // std::out_of_range when the pack lacks the HUD icons or the arrow.
  HealerSelectionList(GameContext* context, TradingPlayer* player, int pricePerPoint,
                      std::function<void(int points, int price, bool boost)> onChoice);
  ~HealerSelectionList() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool isDisposed() const;
  void closeInterface();

  // What the boost costs: the missing boost points at the price per point, held to
  // 0 .. the largest int.
  static int BoostPrice(int maxHitPoints, int tempHitPoints, int pricePerPoint);

private:
  std::unique_ptr<HealerSelectionListImpl> impl_;
};

} // namespace UI
} // namespace Velkor
