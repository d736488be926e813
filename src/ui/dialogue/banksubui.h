#pragma once

#include "ui/element.h"

#include <memory>

namespace Velkor {

struct GameContext;

namespace UI {

class TradingPlayer;

struct BankSubUIImpl;

// The bank's window around its slider; done once a transfer was carried out.
class BankSubUI : public DisposableElement {
public:
  // Plays the opening sound.
  BankSubUI(GameContext* context, TradingPlayer* player);
  ~BankSubUI() override;

  void update(double dt) override;
  void actionKeyPressed(GuiAction action) override;
  void actionKeyReleased(GuiAction action) override;
  bool isBlocking() const override { return false; }
  bool isDisposed() const override;

private:
  std::unique_ptr<BankSubUIImpl> impl_;
};

} // namespace UI
} // namespace Velkor
