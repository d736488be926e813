#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

class BankSliderLogic;
struct BankSliderImpl;

// The bank's slider as drawn: the account after the transfer against its capacity with
// a coin, the amount between arrows for the directions still open, the direction's
// caption and the help line. Reports disposed once the transfer is done; from then on
// the texts keep their last contents.
class BankSlider : public DisposableElement {
public:
  // std::out_of_range when the pack lacks the gamepad glyphs or the coin.
  BankSlider(GameContext* context, TradingPlayer* player);
  ~BankSlider() override;
  BankSlider(BankSlider&&) noexcept;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction) override {}
  bool isBlocking() const override { return false; }
  bool isDisposed() const override;
  const BankSliderLogic& logic() const;

private:
  std::unique_ptr<BankSliderImpl> impl_;
};

} // namespace UI
} // namespace Velkor
